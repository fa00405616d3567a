#!/usr/bin/env bash
# The end of a session through the real program under a window manager. A registered user
# switches the music off and puts on the skin 黑金; SIGTERM (as at a logout) ends the program
# without a question; at the next login both choices are back. Then SIGTERM during a test, while
# 退出's question is open: the program ends and the test is in the record file.
# Screenshots go to the directory given as the second argument (default: the run's own).
APP_DIR=$1
source "$(dirname "$0")/lib.sh"
SHOTS=${2:-$E2E_TMP/shots}
mkdir -p "$SHOTS"

main_window() { wait_window "墨梭小子 2.1 <五笔>" "${1:-50}"; }
size_of() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

# A field of the user's stored settings text (■-separated, GBK in the store).
stored_field() {
  sqlite3 "$app/yh.ktq" "select hex(\"set\") from users where name = cast('$1' as blob)" |
    xxd -r -p | iconv -f GBK -t UTF-8 | awk -F'■' -v n="$2" '{ print $n }'
}

start_x
start_window_manager
app=$(copy_app)

# --- a registered user chooses; SIGTERM ends the session ----------------------------------------
start_app "$app" "$E2E_TMP/first.raw"
login_as "tern" "pw9"
answer_box "注意" # 没有此用户,是否注册为新用户?
answer_box "祝贺你"
# 你的选项还没设置, a box without a title of its own and the program's only window while it is
# open: 取消 keeps the defaults.
sleep 1.5
box=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | tail -1 || true)
[ -n "$box" ] || fail "no settings question for the new user"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Escape
id=$(main_window) || fail "no main window after registering"
if zed=$(wait_window "zed" 20); then
  xdotool windowactivate --sync "$zed" key alt+F4 2>/dev/null || true
  sleep 0.5
fi
sleep 1
echo "music before 音乐 is switched off: $(loud_percent "$E2E_TMP/first.raw")% loud"
# 音乐: the menu over the test text, 设置, 声音, then the second item.
click_client "$id" 300 150 3
sleep 0.6
xdotool key Down Down Right
sleep 0.3
xdotool key Right
sleep 0.3
xdotool key Down Return
sleep 0.5
silent_from=$(audio_size "$E2E_TMP/first.raw")
sleep 1
# 外观, then 黑金 (the skin menu's second item).
click_client "$id" 300 150 3
sleep 0.6
xdotool key Down Down Down Right
sleep 0.3
xdotool key Down Return
sleep 1.5
id=$(main_window 20) || fail "no main window in 黑金"
[ "$(size_of "$id")" = "470x445" ] || fail "黑金 did not come on: the window is $(size_of "$id")"
import -window root "$SHOTS/chosen-before-sigterm.png"
[ "$(loud_percent "$E2E_TMP/first.raw" "$silent_from")" -le 2 ] ||
  fail "the music still plays after 音乐 was switched off"
end_by_signal TERM
[ "$(stored_field tern 11)" = "黑金" ] || fail "the skin is not stored: $(stored_field tern 11)"
# The switch is the last field: "1" on, empty off.
[ "$(stored_field tern 12)" = "" ] || fail "the music switch is not stored: $(stored_field tern 12)"
echo "stored settings: $(stored_field tern 0)"

# Back again: 黑金 and no music, without a question.
start_app "$app" "$E2E_TMP/second.raw"
login_as "tern" "pw9"
id=$(main_window) || fail "no main window at the second login"
sleep 2
wait_window "注意" 5 >/dev/null && fail "a question at the second login"
[ "$(size_of "$id")" = "470x445" ] || fail "the skin is not back: the window is $(size_of "$id")"
[ "$(loud_percent "$E2E_TMP/second.raw")" -le 2 ] || fail "the music plays again at the second login"
import -window root "$SHOTS/after-sigterm-login.png"
end_by_signal HUP

# --- SIGTERM while 退出's question is open during a test -----------------------------------------
start_app "$app"
login_as "" "any"
id=$(main_window) || fail "no main window for the default user"
sleep 1
click_client "$id" 61 69 # 开始 (on the banner)
sleep 0.8
xdotool type --delay 80 "ggtt"
sleep 1.5
click_client "$id" 411 69 # 退出
wait_window "注意：" 40 >/dev/null || fail "退出 during the test did not ask"
sleep 0.5
import -window root "$SHOTS/exit-question-before-sigterm.png"
end_by_signal TERM
[ -f "$app/jl/默认用户.jl" ] || fail "no record file for the test"
[ "$(stat -c %s "$app/jl/默认用户.jl")" -eq 65 ] || fail "the test in progress is not recorded: $(stat -c %s "$app/jl/默认用户.jl") bytes"
echo "record: $(iconv -f GBK -t UTF-8 <"$app/jl/默认用户.jl")"
echo "PASS"
