#!/usr/bin/env bash
# The real program under X: start a test, type a line at human speed, stop, and read the record.
APP_DIR=$1
source "$(dirname "$0")/lib.sh"

start_x
app=$(copy_app)
# A text whose every line is the same, so the line to type is known wherever the test begins.
line="the quick brown fox jumps over the lazy dog"
for i in $(seq 60); do printf '%s\r\n' "$line"; done >"$app/dj.ktq"

start_app "$app"
login_as "" "any"
id=$(wait_window "墨梭小子 2.1 <五笔>" 30) || fail "main window did not appear after the login"

click_at "$id" 61 69          # 开始 (on the banner)
sleep 0.3
xdotool key --window "$id" ctrl   # English input: the letters go straight to the text
sleep 0.2
title=$(xdotool getwindowname "$id")
[[ "$title" == *"<英文>"* ]] || fail "Ctrl did not switch to English input: $title"
# Return, Esc and Delete in the middle of the line are no typed characters: nothing is counted or
# marked wrong, and the rest of the line still lines up.
xdotool type --delay 90 "${line:0:20}"
xdotool key --delay 90 Return Escape Delete KP_Enter
xdotool type --delay 90 "${line:20}"
sleep 0.3
click_at "$id" 113 69         # 停止
sleep 0.5

record="$app/jl/默认用户.jl"
[ -f "$record" ] || fail "no record file"
bytes=$(stat -c %s "$record")
[ "$bytes" -eq 65 ] || fail "record file holds $bytes bytes, expected one 65-byte line"
expect_full_record "$record" "${#line}"

exit_by_banner "$id"
echo "PASS"
