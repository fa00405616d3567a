#!/usr/bin/env bash
# The code lookup window "zed" under X with the shipped table: there beside the main window with
# live hints when the default user starts; a Chinese line typed through the built-in Wubi, and after
# every character the window lists the next character's codes; its check box, hint button, box and
# menu items used as a person would. What the window shows is read from its trace file.
APP_DIR=$1
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8 # the line is cut into characters, not bytes

SHOTS=${MOSUO_E2E_SHOTS:-/tmp}
start_x
app=$(copy_app)
line="我们学习五笔，天天打字。"
# Every line the same: a Chinese test begins after the line its random start falls in, and from
# the last line it wraps to the first.
for _ in $(seq 41); do printf '%s\r\n' "$line"; done | iconv -f UTF-8 -t GBK >"$app/dj.ktq"

wubi_plan "$app/ktq.wb" "$line" >"$E2E_TMP/plan.txt"
[ "$(wc -l <"$E2E_TMP/plan.txt")" -eq 12 ] || fail "no way to type every character of the line"
mapfile -t plan <"$E2E_TMP/plan.txt"

trace="$E2E_TMP/lookup.txt"
export MOSUO_LOOKUP_TRACE="$trace"
# What the window shows: lookupBox, then the rows joined by "|".
shown() { [ -f "$trace" ] && { sed -n 1p "$trace"; sed -n '3,$p' "$trace" | paste -sd '|'; } | paste -sd '\t'; }
# Waits until the window shows this box and these rows.
wait_shown() {
  local want=$1
  for _ in $(seq 40); do [ "$(shown)" == "$want" ] && return 0; sleep 0.05; done
  fail "the lookup window shows '$(shown)', expected '$want'"
}

start_app "$app"
login_as "" "any"
main=$(wait_window "墨梭小子 2.1 <五笔>" 30) || fail "main window did not appear after the login"
zed=$(wait_window "zed" 20) || fail "the lookup window did not appear with the main window"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/M_/')"
eval "$(xdotool getwindowgeometry --shell "$zed" | sed 's/^/Z_/')"
[ "$Z_X" -eq $((M_X + M_WIDTH)) ] && [ "$Z_Y" -eq $((M_Y + 28)) ] ||
  fail "zed at $Z_X,$Z_Y is not docked right of the main window at $M_X,$M_Y (${M_WIDTH} wide)"
[ "$(sed -n 2p "$trace")" == 1 ] || fail "live hints are not on at start-up"

click_at "$main" 61 69 # 开始 (on the banner)
for i in "${!plan[@]}"; do
  ch=${line:$i:1}
  keys=${plan[$i]%%$'\t'*}
  rows=${plan[$i]#*$'\t'}
  box=$ch
  [[ "$rows" == " "* ]] && box=" $ch"
  wait_shown "$box"$'\t'"$rows"
  [ "$i" -eq 4 ] && import -window root "$SHOTS/mosuo-e2e-lookup-typing.png"
  xdotool type --delay 60 "$keys"
done
# The line is done: the first character of the next line is next.
wait_shown "${line:0:1}"$'\t'"${plan[0]#*$'\t'}"

# Live hints off: the hint button works again, and one hint comes on request.
click_at "$zed" 103 67 # 实时提示
for _ in $(seq 20); do [ "$(sed -n 2p "$trace")" == 0 ] && break; sleep 0.05; done
[ "$(sed -n 2p "$trace")" == 0 ] || fail "the check box did not switch live hints off"
xdotool mousemove "$((M_X + 200))" "$((M_Y + 150))"
xdotool type --delay 60 "${plan[0]%%$'\t'*}" # 我 typed: no live hint follows
sleep 0.3
[ "$(sed -n 1p "$trace")" == "${line:0:1}" ] || fail "a hint came with live hints off"
click_at "$zed" 100 47 # 提示
wait_shown "${line:1:1}"$'\t'"${plan[1]#*$'\t'}"

# The box: a character typed in lists its codes, Enter empties it, a space never goes in.
click_at "$zed" 60 25
# xdotool types a character outside the keymap by remapping a spare key for a moment; on a loaded
# machine the program may read the key after the mapping is gone, and nothing arrives. Try again.
for _ in 1 2 3; do
  xdotool key ctrl+a BackSpace
  xdotool type --delay 80 "天"
  for _ in $(seq 40); do [ "$(sed -n 1p "$trace")" == "天" ] && break 2; sleep 0.05; done
done
wait_shown "天"$'\t'"${plan[7]#*$'\t'}"
xdotool key space
xdotool key Return
wait_shown $'\t'
import -window root "$SHOTS/mosuo-e2e-lookup-box.png"

# "启动编码提示" from the command menu ticks live hints again; the next character is hinted.
click_at "$main" 202 69 # 操作
sleep 0.4
xdotool key Up Up Up Up Return # from the end: 关于, 用户, 查看成长历程, 启动编码提示
for _ in $(seq 20); do [ "$(sed -n 2p "$trace")" == 1 ] && break; sleep 0.05; done
[ "$(sed -n 2p "$trace")" == 1 ] || fail "启动编码提示 did not switch live hints on"
wait_shown "${line:1:1}"$'\t'"${plan[1]#*$'\t'}"

# "五笔编码查询" on the open window puts the keyboard into its box.
click_at "$main" 202 69 # 操作
sleep 0.4
xdotool key Up Up Up Up Up Right Down Return # 输入法 ▸ 五笔编码查询
sleep 0.3
xdotool key ctrl+a # the box keeps the hint: it is typed over
xdotool type --delay 80 "打"
wait_shown "打"$'\t'"${plan[9]#*$'\t'}"

click_at "$main" 113 69 # 停止
sleep 0.5
click_at "$zed" 103 67 # 实时提示 off, so the hint button can be pressed
sleep 0.3
windows=$(xdotool search --onlyvisible --name '.*' | wc -l)
click_at "$zed" 100 47 # 提示 while no test runs: refused with a message
sleep 0.8
[ "$(xdotool search --onlyvisible --name '.*' | wc -l)" -gt "$windows" ] ||
  fail "no message when asking for a hint while no test runs"
import -window root "$SHOTS/mosuo-e2e-lookup-refusal.png"
answer_focused_box
[ "$(xdotool search --onlyvisible --name '.*' | wc -l)" -eq "$windows" ] ||
  fail "the message did not close"

click_at "$main" 411 69 # 退出
for _ in $(seq 30); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after 退出"
APP_PID=""
echo "PASS"
