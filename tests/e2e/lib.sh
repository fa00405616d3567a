# Helpers for end-to-end runs of the real program on a private X server.
# Expects APP_DIR (the built application directory) to be set by the caller.

set -euo pipefail

E2E_TMP=$(mktemp -d /tmp/mosuo-e2e-XXXXXX)
XVFB_PID=""
APP_PID=""
WESTON_PID=""

e2e_cleanup() {
  [ -f "$E2E_TMP/app.log" ] && cp "$E2E_TMP/app.log" "/tmp/mosuo-e2e-last-app.log"
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null && sleep 0.3 || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$E2E_TMP/failure.png" 2>/dev/null &&
    cp "$E2E_TMP/failure.png" "/tmp/mosuo-e2e-failure-$(basename "$0" .sh).png" &&
    echo "screenshot: /tmp/mosuo-e2e-failure-$(basename "$0" .sh).png" >&2
  exit 1
}

# A private X server on the first free display from 90 on, its screen E2E_SCREEN (1024x768x24
# unless set). Another run may take the same number at the same moment: then our server ends at
# once, and the next number is tried, so that no run ever types into another run's windows.
start_x() {
  local n=90
  for _ in $(seq 40); do
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    # -noreset: the server would otherwise reset, refusing connections, whenever a client leaves.
    Xvfb ":$n" -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      kill -0 "$XVFB_PID" 2>/dev/null || break
      # Answered, and ours still runs a moment later: the server that answered is ours.
      xdpyinfo >/dev/null 2>&1 && sleep 0.2 && kill -0 "$XVFB_PID" 2>/dev/null && return 0
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null || true
    n=$((n + 1))
  done
  XVFB_PID=""
  fail "X server did not start"
}

# A copy of the application directory, so the run's records and users stay out of the build.
copy_app() {
  mkdir -p "$E2E_TMP/app"
  cp -r "$APP_DIR"/. "$E2E_TMP/app/"
  echo "$E2E_TMP/app"
}

# The program of the application directory $1. With a file as $2 the sound goes there (SDL's disk
# driver) instead of nowhere, so that a run can tell music from silence.
start_app() {
  # The real window on the private X server, even when the test runner asks for offscreen Qt.
  if [ -n "${2:-}" ]; then
    QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$2" "$1/mosuo" >"$E2E_TMP/app.log" 2>&1 &
  else
    QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$1/mosuo" >"$E2E_TMP/app.log" 2>&1 &
  fi
  APP_PID=$!
}

# Waits up to $2 tenths of a second (default 50) for the program to end by itself and checks that
# it ended with status 0; fails with the message $1 otherwise.
wait_program_end() {
  local message=$1 limit=${2:-50} status=0
  for _ in $(seq "$limit"); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$APP_PID" 2>/dev/null && fail "$message"
  wait "$APP_PID" || status=$?
  APP_PID=""
  [ "$status" -eq 0 ] || fail "$message: the program ended with status $status"
}

# Sends the signal (TERM, HUP, INT) and waits for the program to end by itself, asking nothing.
end_by_signal() {
  kill "-$1" "$APP_PID"
  wait_program_end "the program did not end cleanly after SIG$1" 100
}

# Waits until a window with this exact title is mapped; prints its id.
wait_window() {
  local title=$1 limit=${2:-50}
  for _ in $(seq "$limit"); do
    local id
    id=$(xdotool search --onlyvisible --name "^$(printf '%s' "$title" | sed 's/[][\.*^$]/\\&/g')\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Esc in a window; true once no visible window's title contains this text any more.
close_with_escape() {
  local id=$1 title=$2
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key Escape
  for _ in $(seq 30); do
    xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Left click at a point of a window's client area.
click_at() {
  local id=$1 x=$2 y=$3
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove "$((X + x))" "$((Y + y))" click 1
}

# Where the window's client area is on the screen (sets X, Y, WIDTH, HEIGHT). Under a window
# manager that puts a frame round it, xwininfo's absolute place is the one to go by.
client_geometry() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ {print "X=" $4}
    /Absolute upper-left Y:/ {print "Y=" $4} /Width:/ {print "WIDTH=" $2}
    /Height:/ {print "HEIGHT=" $2}')"
}

# The outer (framed) place and size of a window (sets FX, FY, FW, FH): its client place less the
# frame the window manager reports, if any.
frame_of() {
  local id=$1 left=0 right=0 top=0 bottom=0 extents
  client_geometry "$id"
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
  [ -n "$extents" ] && IFS=', ' read -r left right top bottom <<<"$extents"
  FX=$((X - left)) FY=$((Y - top)) FW=$((WIDTH + left + right)) FH=$((HEIGHT + top + bottom))
}

# A click (left, or the button given) at a point of a window's client area, framed or not.
click_client() {
  local id=$1 x=$2 y=$3 button=${4:-1}
  client_geometry "$id"
  xdotool mousemove "$((X + x))" "$((Y + y))" click "$button"
}

# The command menu (the right button over the test display of the main window $1), then each
# further argument as one step of keys through it, the last choosing the item.
choose_by_menu() {
  local main=$1 step
  shift
  client_geometry "$main"
  xdotool mousemove "$((X + 300))" "$((Y + 150))" click 3
  sleep 0.5
  for step in "$@"; do
    # shellcheck disable=SC2086 # a step is several key names
    xdotool key $step
    sleep 0.3
  done
  sleep 0.2
}

# "查看成长历程" from the command menu (the right button over the test text, then the seventh of
# the menu's twelve rows) of the main window $1; the caller waits for the history window.
choose_history() {
  local main=$1 steady popup=""
  eval "$(xdotool getwindowgeometry --shell "$main")"
  steady=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null || true)
  xdotool mousemove $((X + 200)) $((Y + 150)) && sleep 0.2 && xdotool click 3
  for _ in $(seq 30); do
    popup=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vxF "$steady" | head -1 || true)
    [ -n "$popup" ] && break
    sleep 0.1
  done
  [ -n "$popup" ] || fail "the right button opened no menu"
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  xdotool mousemove $((X + WIDTH / 3)) $((Y + HEIGHT * 123 / 184))
  sleep 0.4
  xdotool click 1
}

# The login window after its splash: types a name and a password and presses "登陆".
# An empty name keeps the list's first entry, the built-in user.
login_as() {
  local name=$1 password=$2 id
  wait_window "墨梭小子2.1" 50 >/dev/null || fail "login window did not appear"
  sleep 3  # the splash (1.5 s) and the sliding credits panel, with room for a slow machine
  # Found again, in case the window went meanwhile.
  id=$(wait_window "墨梭小子2.1" 10) || fail "login window went away"
  if [ -n "$name" ]; then
    click_at "$id" 110 123
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 40 "$name"
  fi
  click_at "$id" 120 152
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 40 "$password"
  click_at "$id" 33 179
}

# The settings window: the visible "设置" window of 313 x 257 (its menu namesake is another size).
settings_window() {
  for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --name '^设置$' 2>/dev/null || true); do
      xdotool getwindowgeometry "$w" | grep -q 'Geometry: 313x257' && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Presses Enter on a message box with this title; fails when none appears.
answer_box() {
  local title=$1 id
  wait_window "$title" 40 >/dev/null || fail "no message box titled $title"
  sleep 0.3  # a box may get a new native window while it settles
  id=$(wait_window "$title" 10) || fail "the message box titled $title went away"
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key Return
  sleep 0.3
}

# Presses Enter on the message box that has the focus (for boxes without a title of their own).
answer_focused_box() {
  sleep 0.8
  xdotool key Return
  sleep 0.3
}

# The last line of the user's record file must show a whole line of this many characters at 100%.
expect_full_record() {
  local record=$1 count=$2 text
  [ -f "$record" ] || fail "no record file"
  text=$(tail -1 "$record" | iconv -f GBK -t UTF-8)
  echo "record: $text"
  [[ "$text" == *" ${count}字"* ]] || fail "the record does not show $count characters"
  [[ "$text" == *"100%"* ]] || fail "the record does not show 100% accuracy"
}

# 退出 on the banner of the plain skin; the program must end.
exit_by_banner() {
  click_at "$1" 411 69
  wait_program_end "the program did not end after 退出" 30
}

# A window manager (openbox) on a plain desktop: frames, Alt+F4 and placement as a user meets them.
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox is needed: frames, stacking and Alt+F4 are the window manager's"
  local screen=${E2E_SCREEN:-1024x768x24}
  convert -size "${screen%x*}" gradient:'#7f98b8'-'#3b5274' "$E2E_TMP/desktop.png"
  display -window root "$E2E_TMP/desktop.png" 2>/dev/null || true
  openbox >/dev/null 2>&1 &
  sleep 1
}

# For each character of a line ($2), a line of the keys that type it through the built-in Wubi of
# the table $1, a tab, and the rows the lookup window lists when it is the next character (all its
# codes in file order, or its key).
wubi_plan() {
  PYTHONPATH="$(dirname "${BASH_SOURCE[0]}")" python3 - "$1" "$2" <<'EOF'
import sys
import wubi_table
codes, words = wubi_table.read(sys.argv[1])
keys = {"，": ",", "。": "."}
for ch in sys.argv[2]:
    if ch in keys:
        print(keys[ch] + "\t " + keys[ch])
        continue
    for code in codes[ch]:
        offered = words[code][:5]
        if ch not in offered:
            continue
        pick = "" if len(code) == 4 and len(words[code]) == 1 else str(offered.index(ch) + 1)
        print(code + pick + "\t" + "|".join(codes[ch]))
        break
EOF
}

# A Wayland compositor (weston, its x11 backend) in a window filling the private X server, with
# Xwayland for X clients. Its screen is the X server's: a point on one is the same on the other,
# so xdotool on the X server gives it pointer and keys. Sets WAYLAND_DISPLAY, XDG_RUNTIME_DIR (a
# fresh 0700 folder, as a session has) and XWAYLAND, the display of its X server.
start_weston() {
  export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  # No on-screen keyboard: the keys come from xdotool, as from a real keyboard.
  printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n%s\n%s\n%s\n' \
    'background-color=0xff3b5274' '[input-method]' 'path=/bin/true' >"$E2E_TMP/weston.ini"
  # --debug: the scene graph, where windows stand, is read through weston-debug.
  weston --backend=x11-backend.so --use-pixman --xwayland --debug --width=1024 --height=768 \
    --socket=wayland-mosuo --config="$E2E_TMP/weston.ini" --log="$E2E_TMP/weston.log" \
    >/dev/null 2>&1 &
  WESTON_PID=$!
  export WAYLAND_DISPLAY=wayland-mosuo
  for _ in $(seq 100); do
    XWAYLAND=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_TMP/weston.log" 2>/dev/null || true)
    [ -n "$XWAYLAND" ] && [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && return 0
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.1
  done
  cat "$E2E_TMP/weston.log" >&2 2>/dev/null || true
  fail "weston did not start"
}

# The compositor's views of the program's surfaces, one a line: "role|left|top|right|bottom|title",
# the title empty for a child surface.
wayland_views() {
  timeout 5 weston-debug scene-graph 2>/dev/null | awk -v pid="PID $APP_PID," -v q="'" '
    /^\t*View [0-9]+ \(role / {
      mine = index($0, pid) > 0; role = $4; sub(/,$/, "", role); title = ""
      at = index($0, "top-level window " q)
      if (at) { title = substr($0, at + 18); title = substr(title, 1, index(title, q " of") - 1) }
      next }
    mine && /position:/ { gsub(/[(),]/, " "); print role "|" $2 "|" $3 "|" $5 "|" $6 "|" title; mine = 0 }'
}

# Waits until the program has a top-level window titled $1; prints "left top right bottom" of its
# view (its decorations included).
wayland_window() {
  local title=$1 line
  for _ in $(seq "${2:-50}"); do
    line=$(wayland_views | awk -F'|' -v t="$title" '$1 == "xdg_toplevel" && $6 == t {
      print $2, $3, $4, $5; exit }')
    [ -n "$line" ] && { echo "$line"; return 0; }
    sleep 0.1
  done
  return 1
}

# The program's child surfaces of this width and height; "left top right bottom" each.
wayland_children() {
  wayland_views | awk -F'|' -v w="$1" -v h="$2" '$1 == "wl_subsurface" && $4 - $2 == w &&
    $5 - $3 == h { print $2, $3, $4, $5 }'
}

# Audio SDL's disk driver wrote to file $1 (start_app's second argument): the share of what came
# after byte $2 (at most a second of it) that is clearly not silent, in percent; 0 when nothing
# was written.
loud_percent() {
  local from=${2:-0} size
  size=$(stat -c %s "$1" 2>/dev/null || echo 0)
  [ "$size" -gt "$from" ] || { echo 0; return; }
  tail -c +"$((from + 1))" "$1" | tail -c 176400 | od -An -v -td2 -w2 |
    awk '{ if ($1 > 64 || $1 < -64) n++ } END { print (NR ? int(100 * n / NR) : 0) }'
}
audio_size() { stat -c %s "$1" 2>/dev/null || echo 0; }
