#!/usr/bin/env bash
# Where the command menu opens: the right button over the bare window, the test text and the
# duration box opens it exactly once (never the edit box's own menu); over the typed text, the
# labels and the buttons nothing opens; the keyboard's menu key and Shift+F10 open it at the focus,
# idle and during a test. Then two commands chosen in the menu as a user does: "E 文" with the
# keyboard (the English text starts at once and takes English input) and "查看成长历程" with the mouse
# (the history window shows the English test); "关于墨梭小子" chosen twice shows one about box.
APP_DIR=$1
source "$(dirname "$0")/lib.sh"
SHOTS=${MOSUO_E2E_SHOTS:-/tmp}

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

# "E 文" with the keyboard: the menu key in the duration box, then down the tree.
at 306 67 && xdotool click 1
xdotool key Menu
wait_popup >/dev/null || fail "the menu key opened no menu for E 文"
sleep 0.3
xdotool key Down Down Right # 综合设置, 设置, into 设置 (声音)
sleep 0.3
xdotool key Down Right # 测试文章, into it (第一次亲密接触)
sleep 0.3
xdotool key Down Down # 雨衣, E 文
import -window root "$SHOTS/mosuo-e2e-menus-english-item.png"
xdotool key Return
wait_window " Quorvin Dj 2.1 <英文>  [ 英汉切换:Ctrl键 ]" 30 >/dev/null ||
  fail "E 文 did not switch the window to English input"
sleep 0.5
xdotool type --delay 60 "Abc de" # English input: every key is one character, none a Wubi code
sleep 0.5
import -window root "$SHOTS/mosuo-e2e-menus-english.png"
at 113 69 && xdotool click 1 # 停止: the result goes into the record file
record="$app/jl/默认用户.jl"
for _ in $(seq 20); do [ -s "$record" ] && break; sleep 0.1; done
line=$(iconv -f GBK -t UTF-8 "$record" | tail -1)
echo "record: $line"
case "$line" in
  *" 英文 "*" 6字 "*) ;;
  *) fail "the English test's record is not an English test of six characters: $line" ;;
esac

# "查看成长历程" with the mouse: the right button over the test text, then a click on the item.
at 200 150 && xdotool click 3
geometry=$(wait_popup) || fail "no menu for 查看成长历程"
[ "$geometry" = "$menu" ] || fail "the right button opened a menu of $geometry, not the command menu"
popup=$(popups | head -1)
eval "$(xdotool getwindowgeometry --shell "$popup")"
# The item's place in the menu: the seventh of its twelve rows, two thirds down (separators are thin).
xdotool mousemove $((X + WIDTH / 3)) $((Y + HEIGHT * 123 / 184))
sleep 0.4
import -window root "$SHOTS/mosuo-e2e-menus-history-item.png"
xdotool click 1
history=$(wait_window " 成长经历－－默认用户" 40) || fail "查看成长历程 opened no history window"
sleep 0.5
import -window root "$SHOTS/mosuo-e2e-menus-history.png"
close_with_escape "$history" "成长经历" || fail "the history window did not close"

# "关于墨梭小子" (the last item) twice: one about box, over the main window.
for _ in 1 2; do
  at 10 400 && xdotool click 3
  wait_popup >/dev/null || fail "no menu for 关于墨梭小子"
  sleep 0.3
  xdotool key Up Return
  about=$(wait_window "墨梭小子2.1" 30) || fail "关于墨梭小子 opened no about box"
  sleep 0.8
done
boxes=$(xdotool search --onlyvisible --name '^墨梭小子2\.1$' | wc -l)
[ "$boxes" -eq 1 ] || fail "关于墨梭小子 chosen twice opened $boxes about boxes"
import -window root "$SHOTS/mosuo-e2e-menus-about.png"
click_at "$about" 90 140 # on the credits: the about box closes
sleep 0.5
wait_window "墨梭小子2.1" 3 >/dev/null && fail "a click on the credits did not close the about box"

at 411 69 && xdotool click 1 # 退出
for _ in $(seq 30); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after 退出"
APP_PID=""
echo "PASS"
