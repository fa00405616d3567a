#!/usr/bin/env bash
# The plain skin's banner on the real screen: its text moves, and at a pause a window shown again
# (unmapped and mapped, as a window uncovered) shows the text where it stands, not where the
# toolkit last painted it.
APP_DIR=$1
source "$(dirname "$0")/lib.sh"

start_x
app=$(copy_app)
start_app "$app"
login_as "" "any"
id=$(wait_window "墨梭小子 2.1 <五笔>" 100) || fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$id")"
# The text box: 282 x 35 at 168,13 in the window.
crop() { import -window root -crop "282x35+$((X + 168))+$((Y + 13))" +repage "$E2E_TMP/$1.png"; }
differ() { compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>&1; }
navy() {
  convert "$E2E_TMP/$1.png" -fill black -fuzz 25% +opaque "rgb(0,0,128)" -fill white -opaque \
    "rgb(0,0,128)" -format '%[fx:mean*w*h]' info:
}

moved=0 checked=0
for _ in $(seq 80); do
  crop a
  sleep 0.15
  crop b
  if [ "$(differ a b)" != 0 ]; then
    moved=1
    continue
  fi
  # Standing still: a pause (2.1 s). Shown again, the box must hold the same text.
  [ "$(navy b)" -gt 100 ] || fail "no navy text in the banner at a pause"
  xdotool windowunmap --sync "$id"
  sleep 0.2
  xdotool windowmap --sync "$id"
  sleep 0.15
  crop c
  crop d
  [ "$(differ c d)" = 0 ] || continue # the pause ended meanwhile: try the next one
  [ "$(differ b c)" = 0 ] || fail "after being shown again the banner stood elsewhere ($(differ b c) pixels)"
  checked=1
  [ "$moved" = 1 ] && break
done
[ "$moved" = 1 ] || fail "the banner text never moved"
[ "$checked" = 1 ] || fail "no pause of the banner was seen"
echo PASS
