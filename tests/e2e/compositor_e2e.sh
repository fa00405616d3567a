#!/usr/bin/env bash
# 黑金's outline with and without a compositing manager (xcompmgr), at a HiDPI scale
# (QT_SCALE_FACTOR, 2 unless the third argument says otherwise), under openbox. Without a
# compositor the X server cuts the window to the mask, whole window pixels: at scale 2 its edge is
# stepped. With one (started while the program runs, the skin worn anew) the window is
# translucent: no bounding shape, a 32-bit visual, and on the screen the 2x picture lies over the
# desktop, its own alpha blending the edge; clicks just outside the outline reach the window
# beneath, just inside they do not. The compositor stopping brings the mask back at once, and
# starting again takes it away. A Wubi line is typed in the translucent window. Screenshots go to
# the directory given as the second argument (default /tmp/mosuo-e2e-compositor).
APP_DIR=$1
SHOTS=${2:-/tmp/mosuo-e2e-compositor}
SCALE=${3:-2}
PICTURES="$(cd "$(dirname "$0")/../../data" && pwd)"
export E2E_SCREEN=2400x1800x24
source "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null || fail "openbox is needed: the skin is worn under a window manager"
command -v xcompmgr >/dev/null || fail "xcompmgr is needed: the compositing manager"
command -v xev >/dev/null || fail "xev is needed: the window beneath that tells which clicks it got"

LINE="我们一直学习五笔打字，每天进步。"
CODES=(trwu ggfh ipnu ggtt rspb , txgd fjhi .)
COMPOSITOR_PID=""
XEV_PID=""
stop_helpers() {
  [ -n "$COMPOSITOR_PID" ] && kill "$COMPOSITOR_PID" 2>/dev/null || true
  [ -n "$XEV_PID" ] && kill "$XEV_PID" 2>/dev/null || true
  e2e_cleanup
}
trap stop_helpers EXIT

# A length in window pixels as screen pixels.
s() { awk -v v="$1" -v f="$SCALE" 'BEGIN { printf "%d", v * f + 0.5 }'; }
# A click at a point of a window's client area, in window pixels.
cl() {
  client_geometry "$1"
  xdotool mousemove "$((X + $(s "$2")))" "$((Y + $(s "$3")))" click "${4:-1}"
}
main_window() { wait_window "墨梭小子 2.1 <五笔>" "${1:-50}"; }
# The command menu over the test display, 外观, and its n-th skin (0 普通, 1 黑金, 2 木材).
choose_skin() {
  cl "$1" 300 150 3
  sleep 0.5
  xdotool key Down Down Down Right
  sleep 0.3
  for _ in $(seq "$2"); do xdotool key Down; done
  xdotool key Return
  sleep 2
}
# Cut by the X server (its bounding shape; xwininfo does not show the input shape: the clicks do).
# (Read whole first: grep -q leaving early would fail the pipe.)
bounding_shaped() { [[ $(xwininfo -id "$1" -shape) == *"Window shape extents"* ]]; }
depth_of() { xwininfo -id "$1" | awk '/Depth:/ { print $2 }'; }

# The compositing manager: runs once it owns the screen's selection (its window is there).
start_compositor() {
  # The desktop picture's pixmap is gone once display(1) has ended: a compositor that tiles the
  # desktop with it stops painting. Without one it tiles the desktop grey.
  xprop -root -remove _XSETROOT_ID 2>/dev/null || true
  xcompmgr >/dev/null 2>&1 &
  COMPOSITOR_PID=$!
  for _ in $(seq 50); do
    [[ $(xwininfo -root -tree 2>/dev/null) == *'"xcompmgr"'* ]] && sleep 0.5 && return 0
    sleep 0.1
  done
  fail "xcompmgr did not start"
}
stop_compositor() {
  kill "$COMPOSITOR_PID"
  wait "$COMPOSITOR_PID" 2>/dev/null || true
  COMPOSITOR_PID=""
  sleep 0.5
}

# The desktop's colour far from every window, as ImageMagick writes it.
desktop_colour() {
  import -window root -crop 1x1+5+5 -depth 8 txt:- | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p' | head -1
}

# The picture with the outline as this scale has it: the 2x picture and its alpha at scale 2; at
# scale 1 the 1x picture cut by the mask (its grey edge taken as the program takes it, at half).
outlined_picture() {
  if [ "$SCALE" = 2 ]; then
    cp "$PICTURES/skins/hj/pic1@2x.png" "$E2E_TMP/outlined.png"
  else
    convert "$PICTURES/skins/hj/pic1.gif" \( "$PICTURES/image/skin-mask.gif" -crop 469x397+0+2 \
      +repage -negate -threshold 50% \) -alpha off -compose copy_opacity -composite "$E2E_TMP/outlined.png"
  fi
}

# What the picture's place (469 x 397 window pixels at 0,2) must show along the outline, where the
# picture is laid over the desktop (colour $1) by its alpha: $E2E_TMP/blend.png, black away from
# the outline's edge (the controls stand there). The edge: every pixel less than opaque, and 3
# screen pixels round it.
make_blend() {
  outlined_picture
  convert "$E2E_TMP/outlined.png" -alpha extract -threshold 99.9% -negate \
    -morphology Dilate Disk:3 "$E2E_TMP/edge.png"
  convert "$E2E_TMP/outlined.png" -background "$1" -flatten "$E2E_TMP/edge.png" \
    -alpha off -compose multiply -composite "$E2E_TMP/blend.png"
}

# How many screen pixels along the outline's edge differ from that blend (a rounding of 3 %
# aside); the screen and the part of the window looked at go to the screenshots.
unblended() {
  local id=$1 name=$2
  client_geometry "$id"
  import -window root "$SHOTS/$name-screen.png"
  convert "$SHOTS/$name-screen.png" -crop "$(s 469)x$(s 397)+$X+$((Y + $(s 2)))" +repage \
    "$E2E_TMP/edge.png" -compose multiply -composite "$E2E_TMP/seen.png"
  convert "$SHOTS/$name-screen.png" -crop "$((WIDTH + 40))x$((HEIGHT + 40))+$((X - 20))+$((Y - 20))" \
    +repage "$SHOTS/$name.png"
  { compare -metric AE -fuzz 3% "$E2E_TMP/seen.png" "$E2E_TMP/blend.png" "$SHOTS/$name-edge.png" \
    2>&1 || true; } | cut -d' ' -f1
}

# A window beneath the main window's upper left corner that reports the buttons pressed in it.
start_window_beneath() {
  client_geometry "$1"
  xev -name beneath -event button -geometry "$(s 220)x$(s 150)+$((X - $(s 20)))+$((Y - $(s 20)))" \
    >"$E2E_TMP/xev.log" 2>&1 &
  XEV_PID=$!
  BENEATH=$(wait_window beneath 50) || fail "no window beneath"
  sleep 0.5
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowraise "$1"
  sleep 0.5
}
stop_window_beneath() {
  kill "$XEV_PID"
  wait "$XEV_PID" 2>/dev/null || true
  XEV_PID=""
  sleep 0.5
}
presses_beneath() { grep -c '^ButtonPress' "$E2E_TMP/xev.log" || true; }

# Clicks just outside and just inside the outline: the outside ones reach the window beneath,
# the inside ones the main window. Window pixels: a bite of the left edge begins at x 12 in row
# 112; the bump on the top edge begins at x 172 in row 3.
clicks_at_the_edge() {
  local id=$1 mode=$2 x y where before after bx by
  for click in "9 112 outside" "169 3 outside" "15 112 inside" "176 4 inside"; do
    read -r x y where <<<"$click"
    client_geometry "$id"
    bx=$((X + $(s "$x"))) by=$((Y + $(s "$y")))
    client_geometry "$BENEATH"
    [ "$bx" -ge "$X" ] && [ "$bx" -lt $((X + WIDTH)) ] && [ "$by" -ge "$Y" ] &&
      [ "$by" -lt $((Y + HEIGHT)) ] || fail "the window beneath does not reach $x,$y"
    # A click on the window beneath raised it: the main window goes on top again.
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowraise "$id"
    sleep 0.4
    before=$(presses_beneath)
    xdotool mousemove "$bx" "$by" click 1
    sleep 0.4
    after=$(presses_beneath)
    echo "$mode: a click $where the outline at $x,$y: $((after - before)) presses beneath"
    case $where in
      outside) [ "$after" -gt "$before" ] || fail "$mode: a click outside the outline at $x,$y did not pass through" ;;
      inside) [ "$after" = "$before" ] || fail "$mode: a click inside the outline at $x,$y went through the window" ;;
    esac
  done
}

# A Wubi line in 黑金: 开始 at 81,55, the codes, 停止 at 141,55; the record shows 16 characters at
# 100 %.
wubi_line() {
  local id=$1 before last
  before=$(cat "$app/jl/amber.jl" 2>/dev/null | wc -l)
  cl "$id" 81 55
  sleep 0.8
  for code in "${CODES[@]}"; do
    xdotool type --delay 60 "$code"
    sleep 0.1
  done
  sleep 0.5
  cl "$id" 141 55
  sleep 1
  [ "$(wc -l <"$app/jl/amber.jl")" -eq $((before + 1)) ] || fail "no record line after the test"
  last=$(tail -1 "$app/jl/amber.jl" | iconv -f GBK -t UTF-8)
  echo "record: $last"
  [[ "$last" == *" 16字"* && "$last" == *"100%"* ]] || fail "the line was not typed whole and right"
}

start_x
mkdir -p "$SHOTS"
convert -size "${E2E_SCREEN%x*}" xc:'#3b5274' "$E2E_TMP/desktop.png"
display -window root "$E2E_TMP/desktop.png" 2>/dev/null || true
openbox >/dev/null 2>&1 &
sleep 1
app=$(copy_app)
for _ in $(seq 40); do printf '%s\r\n' "$LINE"; done | iconv -f UTF-8 -t GBK >"$app/dj.ktq"
QT_SCALE_FACTOR=$SCALE QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$app/mosuo" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!

# --- a new user, who may wear 黑金 -----------------------------------------------------------------
login=$(wait_window "墨梭小子2.1" 50) || fail "no login window"
sleep 3.5 # the splash and the sliding credits panel
cl "$login" 110 123
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 40 amber
cl "$login" 120 152
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 40 secret7
cl "$login" 33 179
answer_box "注意" # 没有此用户,是否注册为新用户?
answer_box "祝贺你"
sleep 1
xdotool key Escape # 你的选项还没设置: 取消 keeps the defaults
main=$(main_window) || fail "no main window after registering"
if zed=$(wait_window "zed" 20); then
  xdotool windowactivate --sync "$zed" key alt+F4 2>/dev/null || true
  sleep 0.5
fi

# --- no compositor: the mask --------------------------------------------------------------------
choose_skin "$main" 1
main=$(main_window 20) || fail "no main window in 黑金"
sleep 1
bounding_shaped "$main" || fail "without a compositor 黑金 is not cut to its outline"
[ "$(depth_of "$main")" = 24 ] || fail "without a compositor 黑金 has a $(depth_of "$main")-bit visual"
make_blend "$(desktop_colour)"
if [ "$SCALE" = 2 ]; then
  partial=$(convert "$PICTURES/skins/hj/pic1@2x.png" -alpha extract \( -clone 0 -threshold 0 \) \
    \( -clone 0 -threshold 99.9% -negate \) -delete 0 -compose multiply -composite \
    -format '%[fx:round(mean*w*h)]' info:)
  echo "the 2x picture's edge: $partial pixels partly transparent"
  [ "$partial" -ge 100 ] || fail "the 2x picture has no soft edge to look for ($partial pixels)"
fi
n=$(unblended "$main" mask)
echo "mask: $n pixels of the picture's place differ from the picture laid over the desktop"
if [ "$SCALE" = 2 ]; then
  [ "$n" -ge 100 ] || fail "without a compositor the edge is not stepped ($n pixels differ from the blend)"
else
  [ "$n" -le 20 ] || fail "at scale 1 the mask is not the outline ($n pixels differ)"
fi
start_window_beneath "$main"
clicks_at_the_edge "$main" "mask"
stop_window_beneath

# --- a compositor: decided when the skin is worn again ---------------------------------------------
start_compositor
bounding_shaped "$main" || fail "the mask went while the skin was worn"
choose_skin "$main" 0
main=$(main_window 20) || fail "no main window in 普通"
choose_skin "$main" 1
main=$(main_window 20) || fail "no main window in 黑金 with a compositor"
sleep 1.5
bounding_shaped "$main" && fail "with a compositor 黑金 is still cut by the mask"
[ "$(depth_of "$main")" = 32 ] || fail "with a compositor 黑金 has a $(depth_of "$main")-bit visual"
make_blend "$(desktop_colour)"
n=$(unblended "$main" blended)
echo "compositor: $n pixels of the picture's place differ from the picture laid over the desktop"
[ "$n" -le 20 ] || fail "with a compositor the picture is not laid over the desktop by its alpha ($n pixels differ)"
start_window_beneath "$main"
clicks_at_the_edge "$main" "compositor"
stop_window_beneath

# --- the compositor stops and starts again while the skin is worn -----------------------------------
stop_compositor
for _ in $(seq 30); do bounding_shaped "$main" && break; sleep 0.1; done
bounding_shaped "$main" || fail "the compositor stopped, and the mask did not come"
import -window root "$SHOTS/stopped-screen.png"
start_compositor
for _ in $(seq 30); do bounding_shaped "$main" || break; sleep 0.1; done
bounding_shaped "$main" && fail "the compositor started again, and the mask stayed"
sleep 0.5
n=$(unblended "$main" restarted)
echo "compositor again: $n pixels differ from the blend"
[ "$n" -le 20 ] || fail "with the compositor back the edge is not blended ($n pixels differ)"

# --- typing in the translucent window -----------------------------------------------------------
wubi_line "$main"
echo "screenshots: $SHOTS"
echo "compositor e2e at scale $SCALE: ok"
