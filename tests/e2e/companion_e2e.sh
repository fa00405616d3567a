#!/usr/bin/env bash
# The code lookup window "zed" never takes the keys of a running test: under a window manager
# that hands it the keyboard (activated without a click) in the middle of a test, every key still
# reaches the test and the record shows the whole line at 100%. It opens docked beside the main
# window, clear of its buttons and text. A screenshot goes to $MOSUO_E2E_SHOTS (default /tmp).
APP_DIR=$1
source "$(dirname "$0")/lib.sh"
click_at() { click_client "$@"; }

SHOTS=${MOSUO_E2E_SHOTS:-/tmp}
start_x
command -v openbox >/dev/null || fail "openbox is needed to activate a window as a window manager does"
openbox >/dev/null 2>&1 &
sleep 1
app=$(copy_app)
line="the quick brown fox jumps over the lazy dog"
for _ in $(seq 60); do printf '%s\r\n' "$line"; done >"$app/dj.ktq"
trace="$E2E_TMP/lookup.txt"
export MOSUO_LOOKUP_TRACE="$trace"

start_app "$app"
login_as "" "any"
main=$(wait_window "墨梭小子 2.1 <五笔>" 30) || fail "main window did not appear after the login"
zed=$(wait_window "zed" 20) || fail "the lookup window did not appear with the main window"
sleep 0.8 # the window manager's placement and our check of it

# Docked right of the main window, over none of it.
client_geometry "$main"
mx=$X my=$Y mw=$WIDTH mh=$HEIGHT
client_geometry "$zed"
zx=$X zy=$Y zw=$WIDTH zh=$HEIGHT
echo "main window at $mx,$my ${mw}x$mh; zed at $zx,$zy ${zw}x$zh"
[ "$zx" -ge $((mx + mw)) ] || [ $((zx + zw)) -le "$mx" ] || [ "$zy" -ge $((my + mh)) ] ||
  fail "zed at $zx,$zy covers the main window at $mx,$my"

# Activates zed as a window manager would (no click in it) and waits until it has the keyboard.
hand_keyboard_to_zed() {
  xdotool windowactivate --sync "$zed" 2>/dev/null || true
  for _ in $(seq 20); do [ "$(xdotool getactivewindow)" = "$zed" ] && return 0; sleep 0.05; done
  fail "the window manager did not activate zed"
}

click_at "$main" 61 69 # 开始 (on the banner)
sleep 0.3
hand_keyboard_to_zed
xdotool key ctrl # English input, through zed
sleep 0.3
title=$(xdotool getwindowname "$main")
[[ "$title" == *"<英文>"* ]] || fail "Ctrl pressed in zed did not reach the test: $title"
xdotool type --delay 90 "${line:0:20}"
hand_keyboard_to_zed
import -window root "$SHOTS/mosuo-e2e-companion-keys.png"
xdotool type --delay 90 "${line:20}"
sleep 0.3
grep -q "quick" "$trace" && fail "the test's keys went into lookupBox: $(head -1 "$trace")"
click_at "$main" 113 69 # 停止
sleep 0.5

expect_full_record "$app/jl/默认用户.jl" "${#line}"
exit_by_banner "$main"
echo "PASS"
