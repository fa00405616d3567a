#!/usr/bin/env bash
# The program on a HiDPI screen (QT_SCALE_FACTOR, 2 unless the third argument says otherwise)
# under a window manager: the login window, a message box, the settings window, the code lookup
# window, 黑金 and the root keyboard "五笔字根". Every window is its window size times the scale;
# at scale 2 the pictures on the screen are their 2x drawings pixel for pixel (the logo, the
# program icon, the skin's background), not the 1x pictures blown up, and the
# root keyboard's glyphs are drawn at the screen's pixels. At scale 1 the same pictures are the
# 1x files, pixel for pixel. Screenshots go to the directory given as the second argument
# (default /tmp/mosuo-e2e-hidpi).
APP_DIR=$1
SHOTS=${2:-/tmp/mosuo-e2e-hidpi}
SCALE=${3:-2}
PICTURES="$(cd "$(dirname "$0")/../../data" && pwd)"
export E2E_SCREEN=2400x1800x24
source "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null || fail "openbox is needed: message boxes and frames as on a desktop"

# A length in window pixels as screen pixels.
s() { awk -v v="$1" -v f="$SCALE" 'BEGIN { printf "%d", v * f + 0.5 }'; }
# A click at a point of a window's client area, in window pixels.
cl() {
  client_geometry "$1"
  xdotool mousemove "$((X + $(s "$2")))" "$((Y + $(s "$3")))" click "${4:-1}"
}
shot() { import -window "$1" "$SHOTS/$2.png" || fail "no screenshot of $2"; }
size_of() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
# The window's size is its size in window pixels times the scale (give or take the rounding of a
# fractional scale).
expect_size() {
  local id=$1 what=$2 w=$3 h=$4 sw sh
  read -r sw sh <<<"$(size_of "$id" | tr x ' ')"
  [ $((sw - $(s "$w"))) -ge -1 ] && [ $((sw - $(s "$w"))) -le 1 ] &&
    [ $((sh - $(s "$h"))) -ge -1 ] && [ $((sh - $(s "$h"))) -le 1 ] ||
    fail "$what is ${sw}x$sh at scale $SCALE, not $(s "$w")x$(s "$h") (${w}x$h times $SCALE)"
}
# How many of the screen pixels of a part of a screenshot differ by more than a rounding (2 %) from
# a picture file cut to the same part. Only the file's opaque pixels count: where it is partly or
# wholly transparent, the screen's blend with the window's ground is taken as it is.
differing() {
  local shot=$1 geometry=$2 file=$3 offset=${4:-+0+0}
  convert "$SHOTS/$shot.png" -crop "$geometry" +repage "$E2E_TMP/seen.png"
  convert "$E2E_TMP/seen.png" \( "$file" -crop "${geometry%%+*}$offset" +repage -alpha on \
    -channel A -threshold 99% +channel \) -compose over -composite "$E2E_TMP/want.png"
  { compare -metric AE -fuzz 2% "$E2E_TMP/seen.png" "$E2E_TMP/want.png" null: 2>&1 || true; } |
    cut -d' ' -f1
}
# The picture a window shows at this scale: its 2x drawing at 2, the 1x file at 1. The part at
# left,top (w x h, window pixels) of the window is the picture's part at px,py (default 0,0).
expect_picture() {
  local what=$1 shot=$2 left=$3 top=$4 w=$5 h=$6 one=$7 two=$8 px=${9:-0} py=${10:-0} n
  case $SCALE in
    1) n=$(differing "$shot" "${w}x$h+$left+$top" "$one" "+$px+$py") ;;
    2) n=$(differing "$shot" "$((w * 2))x$((h * 2))+$((left * 2))+$((top * 2))" "$two" \
         "+$((px * 2))+$((py * 2))") ;;
    *) return 0 ;;
  esac
  echo "$what: $n of its pixels differ from its picture at scale $SCALE"
  [ "$n" = 0 ] || fail "$what is not its picture for scale $SCALE ($n pixels differ)"
}
# The share (per cent) of 2 x 2 blocks of a part of a screenshot whose pixels are not all alike:
# a picture blown up from 1x has none, one drawn at the screen's pixels has many where it has
# detail.
fine_share() {
  convert "$SHOTS/$1.png" -crop "$2" +repage -depth 8 rgb:- | python3 -c '
import sys
w, h = (int(v) for v in sys.argv[1].split("+")[0].split("x"))
data = sys.stdin.buffer.read()
px = lambda x, y: data[3 * (y * w + x):3 * (y * w + x) + 3]
blocks = fine = 0
for y in range(0, h - 1, 2):
    for x in range(0, w - 1, 2):
        four = {px(x, y), px(x + 1, y), px(x, y + 1), px(x + 1, y + 1)}
        blocks += 1
        fine += len(four) > 1
print(100 * fine // blocks)' "$2"
}

start_x
mkdir -p "$SHOTS"
start_window_manager
app=$(copy_app)
QT_SCALE_FACTOR=$SCALE QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$app/mosuo" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!

# --- the login window and its logo ---------------------------------------------------------------
login=$(wait_window "墨梭小子2.1" 50) || fail "no login window"
sleep 3.5 # the splash and the sliding credits panel
expect_size "$login" "the login window" 186 200
shot "$login" login
# The logo (151 x 56) stands in the middle of its 155 x 60 label at 14,12.
expect_picture "the login window's logo" login 16 14 151 56 "$PICTURES/image/logo.gif" \
  "$PICTURES/image/logo@2x.png"

cl "$login" 110 123
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 40 amber
cl "$login" 120 152
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 40 secret7
cl "$login" 33 179

# --- message boxes -------------------------------------------------------------------------------
box=$(wait_window "注意" 40) || fail "no question whether to register"
sleep 0.6
shot "$box" message-box
read -r bw bh <<<"$(size_of "$box" | tr x ' ')"
[ "$bw" -ge "$(s 200)" ] && [ "$bh" -ge "$(s 60)" ] || fail "the message box is only ${bw}x$bh"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
answer_box "祝贺你"
# 你的选项还没设置, a box with no title of its own, takes the keyboard: OK opens the settings at
# 关于. A scaled box comes late: Enter again while no settings window is there.
sleep 1.5
question=$(xdotool getactivewindow)
shot "$question" question-box
for _ in 1 2 3; do
  xdotool key Return
  settings=$(wait_window "设置" 30) && break
done

# --- the settings window and the program icon ----------------------------------------------------
[ -n "${settings:-}" ] || fail "OK to the settings question opened no settings window"
sleep 0.8
expect_size "$settings" "the settings window" 313 257
shot "$settings" settings
# The logo at the top left (left of its blue band, where the window writes its captions), and the
# program icon (32 x 32 at 260,179) on the window's own ground.
expect_picture "the settings window's logo" settings 0 0 133 56 "$PICTURES/image/logo.gif" \
  "$PICTURES/image/logo@2x.png"
expect_picture "the settings window's icon" settings 260 179 32 32 \
  "$PICTURES/image/program.ico[0]" "$PICTURES/image/program@2x.png"
if [ "$SCALE" = 2 ]; then
  share=$(fine_share settings "64x64+520+358")
  echo "the settings window's icon: $share% of its 2x2 blocks show detail"
  [ "$share" -ge 10 ] || fail "the icon looks blown up from 1x ($share% of its blocks show detail)"
fi
xdotool windowfocus --sync "$settings" 2>/dev/null || true
xdotool key Escape
sleep 1

# --- the main window, the lookup window ----------------------------------------------------------
main=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window"
sleep 1
expect_size "$main" "the main window" 470 408
if zed=$(wait_window "zed" 20); then
  sleep 0.5
  shot "$zed" lookup
  # The icon (32 x 32) at 86,73, in the middle of its 34 x 32 label's height, at its left.
  expect_picture "the lookup window's icon" lookup 86 73 32 32 "$PICTURES/image/program.ico[0]" \
    "$PICTURES/image/program@2x.png"
fi

# --- 黑金 ----------------------------------------------------------------------------------------
cl "$main" 300 150 3
sleep 0.5
xdotool key Down Down Down Right
sleep 0.3
xdotool key Down Return
sleep 2
main=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window in 黑金"
sleep 1
expect_size "$main" "黑金" 470 445
xwininfo -id "$main" -shape | grep -q "Window shape extents" || fail "黑金 is not cut to its outline"
client_geometry "$main"
import -window root -crop "$((WIDTH + 40))x$((HEIGHT + 40))+$((X - 20))+$((Y - 20))" +repage \
  "$SHOTS/blackgold.png"
shot "$main" blackgold-window
# The skin's background (pic1 starts at y = 2): its frame left and right of the canvases, below
# the bites out of its left edge.
expect_picture "黑金's left frame" blackgold-window 4 200 14 60 "$PICTURES/skins/hj/pic1.gif" \
  "$PICTURES/skins/hj/pic1@2x.png" 4 198
expect_picture "黑金's right frame" blackgold-window 450 250 14 60 "$PICTURES/skins/hj/pic1.gif" \
  "$PICTURES/skins/hj/pic1@2x.png" 450 248

# --- the root keyboard ---------------------------------------------------------------------------
cl "$main" 300 150 3
sleep 0.5
xdotool key Down Down Down Down Right
sleep 0.3
xdotool key Down Down Return
kb=$(wait_window "五笔字根" 30) || fail "the menu item did not open 五笔字根"
sleep 1
shot "$kb" root-keyboard
read -r kw _ <<<"$(size_of "$kb" | tr x ' ')"
[ $((kw - $(s 470))) -ge -1 ] && [ $((kw - $(s 470))) -le 1 ] ||
  fail "五笔字根 is $kw wide at scale $SCALE, not $(s 470)"
if [ "$SCALE" = 2 ]; then
  # Q's key (5,26, 44 x 60): its roots drawn at the screen's pixels.
  share=$(fine_share root-keyboard "88x120+10+52")
  echo "五笔字根's Q: $share% of its 2x2 blocks show detail"
  [ "$share" -ge 10 ] || fail "五笔字根 looks blown up from 1x ($share% of its blocks show detail)"
fi
echo "screenshots: $SHOTS"
echo "hidpi e2e at scale $SCALE: ok"
