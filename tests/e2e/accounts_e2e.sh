#!/usr/bin/env bash
# Register a user through the real login window, start again, be refused with a wrong password
# and come in with the right one.
APP_DIR=$1
source "$(dirname "$0")/lib.sh"

start_x
app=$(copy_app)

start_app "$app"
login_as "amber" "secret7"
answer_box "注意"              # 没有此用户,是否注册为新用户?
answer_box "祝贺你"            # 注册成功！
# 你的选项还没设置,是否现在设置? has no title of its own: the title bar shows the program's name
# (the EWMH name; the old-style name stays empty), never the executable's file name. OK opens the
# settings window.
titles=""
for _ in $(seq 40); do
  titles=$(for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    xdotool getwindowname "$w"
  done)
  grep -qx "墨梭小子" <<<"$titles" && break
  sleep 0.1
done
grep -qx "墨梭小子" <<<"$titles" || fail "the untitled question shows the title: $titles"
answer_focused_box
wait_window "设置" 50 >/dev/null || fail "OK to the settings question opened no settings window"
xdotool key Escape            # closed without applying: the defaults stay
id=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window after registering"
click_at "$id" 411 69          # 退出 (on the banner)
for _ in $(seq 30); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after 退出"
APP_PID=""
[ -f "$app/yh.ktq" ] || fail "no user store"
sqlite3 "$app/yh.ktq" .dump | grep -q "secret7" && fail "the password is readable in the store"

start_app "$app"
wait_window "墨梭小子2.1" 50 >/dev/null || fail "login window did not appear again"
sleep 3
id=$(wait_window "墨梭小子2.1" 10) || fail "login window went away"
click_at "$id" 155 123         # open the name list: "岚舟", then the registered users
sleep 0.4
xdotool key Down Return        # the second entry
sleep 0.2
login_as "" "wrong"            # with "岚舟" any password would enter: a refusal shows amber was picked
answer_box "注意:"             # 密码有误!
wait_window "墨梭小子 2.1 <五笔>" 5 >/dev/null && fail "a wrong password was let in"
login_as "amber" "secret7"
answer_focused_box            # the exit stored the settings: no question (Return is harmless)
wait_window "墨梭小子 2.1 <五笔>" 50 >/dev/null || fail "the right password was refused"
echo "PASS"
