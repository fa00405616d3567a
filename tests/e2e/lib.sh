# Helpers for end-to-end runs of the real program on a private X server.
# Expects APP_DIR (the built application directory) to be set by the caller.

set -euo pipefail

E2E_TMP=$(mktemp -d /tmp/mosuo-e2e-XXXXXX)
XVFB_PID=""
APP_PID=""

e2e_cleanup() {
  [ -f "$E2E_TMP/app.log" ] && cp "$E2E_TMP/app.log" "/tmp/mosuo-e2e-last-app.log"
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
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

start_app() {
  # The real window on the private X server, even when the test runner asks for offscreen Qt.
  QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$1/mosuo" >"$E2E_TMP/app.log" 2>&1 &
  APP_PID=$!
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

# A click (left, or the button given) at a point of a window's client area, framed or not.
click_client() {
  local id=$1 x=$2 y=$3 button=${4:-1}
  client_geometry "$id"
  xdotool mousemove "$((X + x))" "$((Y + y))" click "$button"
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
  for _ in $(seq 30); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after 退出"
  APP_PID=""
}

# A window manager (openbox) on a plain desktop: frames, Alt+F4 and placement as a user meets them.
start_window_manager() {
  local screen=${E2E_SCREEN:-1024x768x24}
  convert -size "${screen%x*}" gradient:'#7f98b8'-'#3b5274' "$E2E_TMP/desktop.png"
  display -window root "$E2E_TMP/desktop.png" 2>/dev/null || true
  openbox >/dev/null 2>&1 &
  sleep 1
}

