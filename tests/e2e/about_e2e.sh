#!/usr/bin/env bash
# The about box under a window manager: a click on the main window leaves it above the main
# window, and Esc dismisses it (it has no close button).
APP_DIR=$1
SHOTS=${2:-/tmp}
source "$(dirname "$0")/lib.sh"

start_x
start_window_manager  # the stacking is the window manager's
app=$(copy_app)
start_app "$app"
login_as "" ""
main=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window after the login"
sleep 1

# Client-area place on the screen (under a frame, xwininfo's absolute place).
client_at() {
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ {print "X=" $4}
    /Absolute upper-left Y:/ {print "Y=" $4}')"
  xdotool mousemove "$((X + $2))" "$((Y + $3))"
}
# Stacking order of the managed windows, bottom first, as the window manager keeps it.
stacking() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, / /g'
}
# True when the first window stands above the second.
above() {
  local upper=$1 lower=$2 pos=0 upperAt=-1 lowerAt=-1
  for w in $(stacking); do
    [ $((w)) -eq $((upper)) ] && upperAt=$pos
    [ $((w)) -eq $((lower)) ] && lowerAt=$pos
    pos=$((pos + 1))
  done
  [ "$upperAt" -ge 0 ] && [ "$lowerAt" -ge 0 ] && [ "$upperAt" -gt "$lowerAt" ]
}

open_about() {
  client_at "$main" 10 400 && xdotool click 3
  sleep 0.8
  xdotool key Up Return
  wait_window "墨梭小子2.1" 30 || fail "关于墨梭小子 opened no about box"
}

about=$(open_about)
sleep 0.8
above "$about" "$main" || fail "the about box opened below the main window"
# A click on the main window's text display (no command there).
client_at "$main" 200 150 && xdotool click 1
sleep 0.8
import -window root "$SHOTS/mosuo-e2e-about-after-click.png"
above "$about" "$main" || fail "a click on the main window put the about box behind it"
xdotool search --onlyvisible --name '^墨梭小子2\.1$' >/dev/null || fail "the about box went"

# Esc dismisses it (the keyboard focus is in its hidden name box).
xdotool windowactivate --sync "$about" 2>/dev/null || xdotool windowfocus --sync "$about"
xdotool key Escape
sleep 0.5
wait_window "墨梭小子2.1" 3 >/dev/null && fail "Esc did not close the about box"
xdotool search --onlyvisible --name '^墨梭小子 2\.1 <' >/dev/null || fail "Esc closed the main window"

client_at "$main" 411 69 && xdotool click 1 # 退出
wait_program_end "the program did not end after 退出" 30
echo "PASS"
