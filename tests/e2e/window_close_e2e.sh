#!/usr/bin/env bash
# Data that one click could lose, through the real program under a window manager:
# - the window manager's close (Alt+F4) during a test asks as 退出 does: 取消 goes on with the
#   test, 确定 and 确定 record it and end the program; while idle it closes at once;
# - "清空" in the history window asks first; Enter keeps the records, 确定 empties the file.
# Screenshots go to the directory given as the second argument (default: the run's own).
APP_DIR=$1
source "$(dirname "$0")/lib.sh"
SHOTS=${2:-$E2E_TMP/shots}
mkdir -p "$SHOTS"

main_window() { wait_window "墨梭小子 2.1 <五笔>" "${1:-50}"; }
records() { [ -f "$RECORD" ] && echo $(($(stat -c %s "$RECORD") / 65)) || echo 0; }
close_by_window_manager() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool key alt+F4
}

start_x
start_window_manager
app=$(copy_app)
RECORD="$app/jl/默认用户.jl"

# --- the window manager's close during a test ----------------------------------------------------
start_app "$app"
login_as "" "any"
id=$(main_window) || fail "no main window"
sleep 1
click_client "$id" 61 69 # 开始
sleep 0.8
xdotool type --delay 80 "ggtt"
sleep 1.5
close_by_window_manager "$id"
box=$(wait_window "注意：" 40) || fail "the window manager's close during a test did not ask"
sleep 0.4
import -window root "$SHOTS/close-during-test.png"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Escape # 取消: the test goes on
sleep 0.8
id=$(main_window 10) || fail "取消 did not keep the main window"
t1=$(import -window "$id" -crop 60x20+66+359 +repage png:- | md5sum)
sleep 2.2
t2=$(import -window "$id" -crop 60x20+66+359 +repage png:- | md5sum)
[ "$t1" != "$t2" ] || fail "the test's clock stands still after 取消"
[ "$(records)" -eq 0 ] || fail "取消 wrote a record"
close_by_window_manager "$id"
answer_box "注意：" # 你真的要退出测试吗？ — 确定
answer_box "注意:"  # 是否把测试结果存到记录文件中?? — 确定
wait_program_end "the program did not end after 确定 to both questions"
[ "$(records)" -eq 1 ] || fail "the test is not recorded after the window manager's close"
echo "record: $(iconv -f GBK -t UTF-8 <"$RECORD")"

# Idle: the close needs no question.
start_app "$app"
login_as "" "any"
id=$(main_window) || fail "no main window"
sleep 1
close_by_window_manager "$id"
wait_program_end "the idle window did not close at once"

# --- 清空 asks first -----------------------------------------------------------------------------
start_app "$app"
login_as "" "any"
id=$(main_window) || fail "no main window"
sleep 1
click_client "$id" 300 150 3
sleep 0.6
xdotool key Up Up Up Return # from the end: 关于, 用户, 查看成长历程
history=$(wait_window " 成长经历－－默认用户" 40) || fail "no history window"
sleep 0.5
click_client "$history" 379 22 # 清空
box=$(wait_window "注意" 40) || fail "清空 did not ask"
sleep 0.4
import -window root "$SHOTS/clear-question.png"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return # the default: 取消
sleep 0.6
[ "$(records)" -eq 1 ] || fail "Enter on the 清空 question emptied the records"
click_client "$history" 379 22
box=$(wait_window "注意" 40) || fail "清空 did not ask the second time"
sleep 0.4
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key shift+Tab Return # 确定
sleep 0.6
[ -f "$RECORD" ] && [ "$(stat -c %s "$RECORD")" -eq 0 ] || fail "确定 on the 清空 question did not empty the record file"
import -window root "$SHOTS/cleared-history.png"
echo "PASS"
