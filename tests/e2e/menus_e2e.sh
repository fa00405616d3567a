#!/usr/bin/env bash
# Where the command menu opens: the right button over the bare window, the test text and the
# duration box opens it exactly once (never the edit box's own menu); over the typed text, the
# labels and the buttons nothing opens; the keyboard's menu key and Shift+F10 open it at the focus,
# idle and during a test.
APP_DIR=$1
source "$(dirname "$0")/lib.sh"

# The program's visible windows other than those open after the login: its pop-up menus.
popups() {
  xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vxF "$steady" || true
}
# Waits for a pop-up; prints its size.
wait_popup() {
  local p
  for _ in $(seq 30); do
    p=$(popups | head -1)
    [ -n "$p" ] && { xdotool getwindowgeometry "$p" | sed -n 's/.*Geometry: //p'; return 0; }
    sleep 0.1
  done
  return 1
}
# True when no pop-up shows for a while.
no_popup() {
  sleep 0.8
  [ -z "$(popups)" ]
}
at() { # client x y -> the pointer there
  xdotool mousemove $((MX + $1)) $((MY + $2))
  sleep 0.2
}
# One command menu, and no second one after it is dismissed.
expect_menu() {
  local what=$1 got
  got=$(wait_popup) || fail "$what opened no menu"
  [ "$got" = "$menu" ] || fail "$what opened a menu of $got, not the command menu ($menu)"
  xdotool key Escape
  no_popup || fail "$what opened a second menu after the first was dismissed"
}

start_x
app=$(copy_app)
start_app "$app"
login_as "" "any"
main=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "main window did not appear after the login"
eval "$(xdotool getwindowgeometry --shell "$main")"
MX=$X MY=$Y
sleep 1
steady=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null) # main and code lookup windows

at 202 69 && xdotool click 1 # 操作 (on the banner): the command menu, whose size tells it from any other
menu=$(wait_popup) || fail "操作 opened no menu"
echo "command menu: $menu"
xdotool key Escape
no_popup || fail "the menu of 操作 came back"

for place in "bare window:10:400" "test text:200:150" "duration box:306:67"; do
  IFS=: read -r what x y <<<"$place"
  at "$x" "$y" && xdotool click 3
  expect_menu "the right button over the $what"
done
for place in "typed text:200:260" "time label:80:368" "caption 测试时间:250:65" "start button:61:69"; do
  IFS=: read -r what x y <<<"$place"
  at "$x" "$y" && xdotool click 3
  no_popup || { xdotool key Escape; fail "the right button over the $what opened a menu"; }
done

at 306 67 && xdotool click 1 # the focus in the duration box
for key in Menu shift+F10; do
  xdotool key "$key"
  expect_menu "$key in the duration box"
done

at 61 69 && xdotool click 1 # 开始: the focus goes to the hidden input box
sleep 0.5
for key in Menu shift+F10; do
  xdotool key "$key"
  expect_menu "$key during a test"
done

at 113 69 && xdotool click 1 # 停止
at 411 69 && xdotool click 1 # 退出
for _ in $(seq 30); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after 退出"
APP_PID=""
echo "PASS"
