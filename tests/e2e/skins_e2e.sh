#!/usr/bin/env bash
# The three skins through the real program under a window manager: the default user is refused
# the picture skins; a registered user wears 黑金 (frameless, cut to its outline), drags it by its
# background (a tap on it moves nothing), types a Wubi line with its picture buttons, then 木材
# and 普通 again. Screenshots of every skin, idle and during a Wubi test, go to the directory
# given as the second argument (default /tmp/mosuo-e2e-skins).
APP_DIR=$1
SHOTS=${2:-/tmp/mosuo-e2e-skins}
# Asked for screenshots, the idle ones wait for the pause in which every line is shown.
IDLE_WAIT=${2:+11.4}
IDLE_WAIT=${IDLE_WAIT:-2.5}
source "$(dirname "$0")/lib.sh"

LINE="我们一直学习五笔打字，每天进步。"
# The Wubi codes of the line: four-letter codes commit themselves, the punctuation is typed as is.
CODES=(trwu ggfh ipnu ggtt rspb , txgd fjhi .)

start_x
mkdir -p "$SHOTS"
# A window manager gives the plain skin its frame and moves a frameless window on request.
if command -v openbox >/dev/null; then
  convert -size 1024x768 gradient:'#7f98b8'-'#3b5274' "$E2E_TMP/desktop.png"
  display -window root "$E2E_TMP/desktop.png" 2>/dev/null || true
  openbox >/dev/null 2>&1 &
  sleep 1
fi
app=$(copy_app)
for _ in $(seq 40); do printf '%s\r\n' "$LINE"; done | iconv -f UTF-8 -t GBK >"$app/dj.ktq"

main_window() { wait_window "墨梭小子 2.1 <五笔>" "${1:-50}"; }

click_at() { click_client "$@"; }

# The command menu over the test display, then 外观 (fourth: 综合设置, 设置, 外观) and its n-th
# skin item (0 普通, 1 黑金, 2 木材; the separator is skipped).
choose_skin() {
  local id=$1 n=$2
  click_at "$id" 300 150 3
  sleep 0.5
  xdotool key Down Down Down Right
  sleep 0.3
  for _ in $(seq "$n"); do xdotool key Down; done
  xdotool key Return
  sleep 1.5
}

# The window's size and whether X cuts it to a shape.
size_of() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
shaped() { xwininfo -id "$1" -shape | grep -q "Window shape extents"; }

# A screenshot of the window with a margin of desktop round it.
shot() {
  local id=$1 name=$2 top=${3:-0}
  client_geometry "$id"
  import -window root "$E2E_TMP/root.png"
  convert "$E2E_TMP/root.png" -crop "$((WIDTH + 24))x$((HEIGHT + top + 24))+$((X - 12))+$((Y - top - 12))" \
    +repage "$SHOTS/$name.png"
}

# The colour at a point of the window, as "r g b".
colour_at() {
  local id=$1 x=$2 y=$3
  client_geometry "$id"
  import -window root -crop "1x1+$((X + x))+$((Y + y))" -depth 8 txt:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -1
}

type_line() {
  local partial=${1:-}
  for code in "${CODES[@]}"; do
    xdotool type --delay 60 "$code"
    sleep 0.1
  done
  [ -n "$partial" ] && xdotool type --delay 60 "$partial"
  true
}

# A Wubi test in the current skin: one line and a pending code, a screenshot, then 停止 and the
# record's new line must show the line's 16 characters at 100%.
wubi_test() {
  local id=$1 name=$2 startX=$3 startY=$4 stopX=$5 stopY=$6 top=${7:-0}
  local before
  before=$(cat "$app/jl/amber.jl" 2>/dev/null | wc -l)
  click_at "$id" "$startX" "$startY"
  sleep 0.6
  type_line
  xdotool type --delay 60 "trw"
  sleep 1.2
  shot "$id" "$name-wubi" "$top"
  xdotool key BackSpace BackSpace BackSpace
  sleep 0.3
  click_at "$id" "$stopX" "$stopY"
  sleep 0.8
  local lines last
  lines=$(wc -l <"$app/jl/amber.jl")
  [ "$lines" -eq $((before + 1)) ] || fail "no new record line after the test in $name"
  last=$(tail -1 "$app/jl/amber.jl" | iconv -f GBK -t UTF-8)
  echo "record ($name): $last"
  [[ "$last" == *" 16字"* ]] || fail "the $name test did not count 16 characters"
  [[ "$last" == *"100%"* ]] || fail "the $name test was not typed without a fault"
}

# --- the default user: only the plain skin -------------------------------------------------------
start_app "$app"
login_as "" "any"
id=$(main_window) || fail "no main window for the default user"
sleep 0.5
[ "$(size_of "$id")" = "470x408" ] || fail "the plain window is $(size_of "$id"), not 470x408"
choose_skin "$id" 1
answer_box "对不起"
id=$(main_window 10) || fail "the main window went away after the refusal"
shaped "$id" && fail "the refused skin cut the window to a shape"
[ "$(size_of "$id")" = "470x408" ] || fail "the refusal changed the window's size"
click_at "$id" 411 69 # 退出 (on the banner)
for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after 退出"
APP_PID=""

# --- a registered user: 黑金 ----------------------------------------------------------------------
start_app "$app"
login_as "amber" "secret7"
answer_box "注意" # 没有此用户,是否注册为新用户?
answer_box "祝贺你"
sleep 0.8
xdotool key Escape # 你的选项还没设置: 取消 keeps the defaults
id=$(main_window) || fail "no main window after registering"
# A user without settings gets the code lookup window; closed, it leaves the pictures clear.
if zed=$(wait_window "zed" 20) && command -v openbox >/dev/null; then
  xdotool windowactivate --sync "$zed" key alt+F4 2>/dev/null || true
  sleep 0.5
fi
sleep 0.5

choose_skin "$id" 1
id=$(main_window 20) || fail "no main window in 黑金"
[ "$(size_of "$id")" = "470x445" ] || fail "黑金 is $(size_of "$id"), not 470x445"
shaped "$id" || fail "黑金 is not cut to its outline"
read -r r g b <<<"$(colour_at "$id" 235 5)" # the gold bump above the top edge
[ "$r" -gt 150 ] && [ "$g" -gt 100 ] && [ "$b" -lt 120 ] || fail "no gold at the bump: $r $g $b"
sleep "$IDLE_WAIT" # the idle animation brings in its lines
shot "$id" skin-blackgold-idle

# Dragged by the background picture (left of the canvases), the window follows the mouse. The
# window manager may still be placing the new frameless window: wait until it has stood still for
# a second (a loaded machine places late).
# One drag of the background: sets dx, dy (the move) and rx, ry (the pointer in the window after).
drag_background() {
  still=0
  client_geometry "$id"
  for _ in $(seq 40); do
    x0=$X y0=$Y
    sleep 0.25
    client_geometry "$id"
    if [ "$X" = "$x0" ] && [ "$Y" = "$y0" ]; then still=$((still + 1)); else still=0; fi
    [ "$still" -ge 4 ] && break
  done
  xdotool mousemove "$((X + 12))" "$((Y + 300))"
  sleep 0.2
  xdotool mousemove "$((X + 13))" "$((Y + 301))" mousedown 1
  for step in $(seq 1 10); do
    xdotool mousemove "$((X + 13 + step * 6))" "$((Y + 301 + step * 4))"
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.5
  client_geometry "$id"
  dx=$((X - x0)) dy=$((Y - y0))
  eval "$(xdotool getmouselocation --shell | sed 's/^/P/')"
  rx=$((PX - X)) ry=$((PY - Y))
  echo "dragged by $dx,$dy; the pointer ends at $rx,$ry in the window"
}
# The window keeps the point that was grabbed under the pointer, and it did move.
drag_followed() {
  [ "$rx" -ge 7 ] && [ "$rx" -le 19 ] && [ "$ry" -ge 295 ] && [ "$ry" -le 307 ] &&
    [ "$dx" -ge 30 ] && [ "$dy" -ge 20 ]
}
# The first drag after the window manager placed the window is the one that once jumped: the
# toolkit still believed the window elsewhere. Two drags in a row must both follow the pointer.
for drag in first second; do
  drag_background
  drag_followed ||
    fail "the $drag background drag moved the window by $dx,$dy (pointer at $rx,$ry in it) instead of following the pointer by 60,40"
done

# A tap on the background (press and release at once, as a touchpad sends it) is no drag: the
# window stays where it is while the pointer moves on with no button held.
client_geometry "$id"
tx=$X ty=$Y
xdotool mousemove "$((X + 12))" "$((Y + 300))" click 1
sleep 0.3
for step in $(seq 1 8); do
  xdotool mousemove "$((tx + 12 + step * 8))" "$((ty + 300 + step * 5))"
  sleep 0.05
done
sleep 0.5
client_geometry "$id"
echo "after a tap and a pointer move of 64,40 the window stands at $X,$Y (was $tx,$ty)"
[ "$X" = "$tx" ] && [ "$Y" = "$ty" ] || fail "a tap on the background started a move that followed the pointer"

wubi_test "$id" skin-blackgold 81 55 141 55

# --- 木材 -----------------------------------------------------------------------------------------
choose_skin "$id" 2
id=$(main_window 20) || fail "no main window in 木材"
[ "$(size_of "$id")" = "470x401" ] || fail "木材 is $(size_of "$id"), not 470x401"
shaped "$id" && fail "木材 is cut to a shape"
read -r r g b <<<"$(colour_at "$id" 5 200)" # the walnut frame
[ "$r" -gt "$b" ] && [ "$r" -gt 40 ] || fail "no wood at the frame: $r $g $b"
sleep "$IDLE_WAIT"
shot "$id" skin-wood-idle
wubi_test "$id" skin-wood 81 55 141 55

# --- back to 普通 ---------------------------------------------------------------------------------
choose_skin "$id" 0
id=$(main_window 20) || fail "no main window in 普通"
[ "$(size_of "$id")" = "470x408" ] || fail "普通 is $(size_of "$id"), not 470x408"
shaped "$id" && fail "普通 is still cut to a shape"
sleep "$IDLE_WAIT"
shot "$id" skin-plain-idle 24
wubi_test "$id" skin-plain 61 69 113 69 24

# The skin is kept for the user: leave in 黑金 and come back in it.
choose_skin "$id" 1
id=$(main_window 20) || fail "no main window in 黑金 again"
click_at "$id" 81 55 # 开始, a picture button now
sleep 0.5
click_at "$id" 399 55 # 退出: 你真的要退出测试吗? and whether to keep the result
answer_box "注意："
answer_box "注意:"
for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after 退出"
APP_PID=""
start_app "$app"
login_as "amber" "secret7"
id=$(main_window) || fail "no main window at the second login"
sleep 0.5
[ "$(size_of "$id")" = "470x445" ] || fail "the stored 黑金 was not worn at start-up"
shaped "$id" || fail "the stored 黑金 came back without its outline"
echo "screenshots: $SHOTS"
echo "PASS"
