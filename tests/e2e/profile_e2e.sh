#!/usr/bin/env bash
# The profile window through the real windows: register, finish a test, rename the account, log
# out, come back under the new name with the old password and find the old result in the history;
# then delete the account and find neither its record nor its record file.
# Screenshots of both stages of the window are kept in /tmp/mosuo-e2e-profile-*.png.
APP_DIR=$1
source "$(dirname "$0")/lib.sh"

SHOTS=/tmp/mosuo-e2e-profile

# The "用户" submenu sits second from the bottom of the command menu; its first item is
# "修改用户资料", its second "更改用户".
user_menu_item() {
  local main=$1 downs=$2
  click_at "$main" 202 69 # 操作 (on the banner)
  sleep 0.5
  xdotool key Up Up Right
  sleep 0.3
  for _ in $(seq "$downs"); do xdotool key Down; done
  xdotool key Return
}

users() { sqlite3 "$app/yh.ktq" "SELECT CAST(name AS TEXT) FROM users ORDER BY id" | tr '\n' ' '; }

start_x
app=$(copy_app)
start_app "$app"
login_as "amber" "amberpw"
answer_box "注意" # 没有此用户,是否注册为新用户?
answer_box "祝贺你"
sleep 0.8
xdotool key Escape # 你的选项还没设置: 取消 keeps the defaults and stores them
main=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window after registering"

click_at "$main" 61 69 # 开始
sleep 1.2
click_at "$main" 113 69 # 停止
sleep 0.5
old_line=$(cat "$app/jl/amber.jl" 2>/dev/null) || fail "no record file for amber"
[ "$(stat -c %s "$app/jl/amber.jl")" -eq 65 ] || fail "amber's record file does not hold one line"

# Rename: the password first, then the new name.
user_menu_item "$main" 0
edit=$(wait_window "修改用户资料" 30) || fail "the profile window did not open"
click_at "$edit" 100 19 # oldPasswordBox
xdotool type --delay 40 "amberpw"
import -window root "$SHOTS-stage1.png"
click_at "$edit" 99 90 # 确定
sleep 0.5
import -window root "$SHOTS-stage2.png"
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 40 "carol"
click_at "$edit" 99 90 # 修改
sleep 0.8
import -window root "$SHOTS-renamed.png"
answer_focused_box # " ★ 写入用户名成功!" (no title)
[ "$(users)" = "carol " ] || fail "the store holds: $(users)"
[ -e "$app/jl/amber.jl" ] && fail "the old record file is still there"
[ "$(cat "$app/jl/carol.jl")" = "$old_line" ] || fail "the record file did not move with the name"
click_at "$edit" 147 90 # 关闭
sleep 0.5
wait_window "修改用户资料" 3 >/dev/null && fail "关闭 did not close the profile window"

# Log out and back in under the new name with the old password.
user_menu_item "$main" 1
answer_box "注意：" # 你真的要退出测试吗？
login_as "carol" "amberpw"
main=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "carol could not log in with the old password"
click_at "$main" 202 69
sleep 0.5
xdotool key Up Up Up Return # 查看成长历程
history=$(wait_window " 成长经历－－carol" 30) || fail "no history window for carol"
sleep 0.3
import -window root "$SHOTS-history.png"
xdotool key Escape
sleep 0.4

# Delete the account: 注销用户, the password, OK to the question.
user_menu_item "$main" 0
edit=$(wait_window "修改用户资料" 30) || fail "the profile window did not open again"
click_at "$edit" 100 19
xdotool type --delay 40 "amberpw"
click_at "$edit" 100 61 # the second row of operationList: 注销用户
click_at "$edit" 99 90
answer_box "注意" # 你真的要退出江湖吗?
login=$(wait_window "墨梭小子2.1" 50) || fail "no login window after deleting the account"
[ -z "$(users)" ] || fail "the store still holds: $(users)"
[ -e "$app/jl/carol.jl" ] && fail "the record file of the deleted account is still there"
sleep 3
login=$(wait_window "墨梭小子2.1" 10) || fail "login window went away"
click_at "$login" 155 123 # the name list: only the built-in user is left
sleep 0.5
import -window root "$SHOTS-deleted.png"
xdotool key Escape
click_at "$login" 74 179 # 取消 ends the program
for _ in $(seq 30); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end"
APP_PID=""
echo "PASS"
