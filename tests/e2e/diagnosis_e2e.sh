#!/usr/bin/env bash
# Why characters went wrong, through the real window with the shipped table: a Chinese test with
# three planned mistakes (a slip onto a neighbouring key, a wrong identification code, a wrong
# candidate), then the detail file holds their causes, the character report's "错因" names them,
# the root keyboard's heat view names the key pressed instead of K, and "弱字练习" opens with the code card of the character whose identification code went wrong,
# put away with a key. Pictures go to the directory given as the second argument (default /tmp).
APP_DIR=$1
SHOTS=${2:-/tmp}
source "$(dirname "$0")/lib.sh"

start_x
mkdir -p "$SHOTS"
command -v openbox >/dev/null || fail "openbox is needed: the dialogs are closed through their frames"
command -v sqlite3 >/dev/null || fail "sqlite3 is needed to read the detail file"
start_window_manager
app=$(copy_app)
line="中文它好，中国人。"
for _ in $(seq 41); do printf '%s\r\n' "$line"; done | iconv -f UTF-8 -t GBK >"$app/dj.ktq"

# The line typed right: 中 k, 文 yygy (one word, no Space), 它 px by their shortest ways, and 好
# vbg, 国 lgyi, 人 wwww the long way (where vb, l and w do), so that the drill finds weak
# characters; the punctuation from its ASCII key.
right="k yygypx vbg ,k lgyiwwww ."
# The first line with three mistakes: jhk for 中 gives 申 (j beside k: a slip); pxb then 2 gives
# 宆, the second word of 它's code pxb (a wrong candidate); khj for 中 gives 踢 (only the last
# letter, 中's identification code k, is wrong).
planned="jhk yygypxb2vb ,khj l w ."

start_app "$app"
login_as "" "any"
main=$(wait_window "墨梭小子 2.1 <五笔>" 30) || fail "main window did not appear after the login"
sleep 0.5

# Enough lines for the drill, which wants 200 Chinese characters of detail.
click_client "$main" 61 69 # 开始
sleep 1.5
xdotool type --delay 60 "$planned"
for _ in $(seq 23); do xdotool type --delay 25 "$right"; done
sleep 0.5
import -window root "$SHOTS/diagnosis-typed.png"
click_client "$main" 113 69 # 停止
sleep 1.5

db=$(find "$app/jl" -name "*.db" 2>/dev/null | head -1)
[ -n "$db" ] || fail "no detail file after the test"
first=$(sqlite3 "$db" "SELECT cause FROM chars WHERE length(cause) > 0 ORDER BY test_id, seq LIMIT 3" | tr '\n' ' ')
[ "$first" == "neighbour choice last-key " ] || fail "the first line's causes are '$first'"
# Then 好, 国 and 人 the long way on each of the 23 lines.
causes=$(sqlite3 "$db" "SELECT cause, count(*) FROM chars WHERE length(cause) > 0 GROUP BY cause ORDER BY cause" | tr '\n' ' ')
[ "$causes" == "choice|1 last-key|1 long-way|69 neighbour|1 " ] || fail "the detail keeps the causes '$causes'"
confused=$(sqlite3 "$db" "SELECT expected || typed || count FROM confusions ORDER BY expected, typed" | tr '\n' ' ')
[ "$confused" == "kj2 " ] || fail "the detail keeps the confusions '$confused'"

# The report: 查看成长历程 from the command menu, then 成长曲线.
choose_history "$main"
history=$(wait_window " 成长经历－－默认用户" 40) || fail "查看成长历程 opened no history window"
sleep 0.5
click_client "$history" 371 322 # 成长曲线
growth=$(wait_window "成长曲线－－默认用户" 40) || fail "成长曲线 opened no growth window"
sleep 1
# The report's end, where 错因 is.
eval "$(xdotool getwindowgeometry --shell "$growth")"
xdotool mousemove $((X + WIDTH - 150)) $((Y + HEIGHT / 2))
xdotool click --repeat 40 --delay 20 5
sleep 0.5
import -window "$growth" "$SHOTS/diagnosis-report.png"
close_with_escape "$growth" "成长曲线" || fail "the growth window did not close"
close_with_escape "$history" "成长经历" || fail "the history window did not close"

# The root keyboard's heat view (五笔字根 is the third item of 输入法, the fourth row): with the
# pointer on K, the strip names the keys pressed instead of it.
choose_by_menu "$main" "Down Down Down Down Right" "Down Down Return"
kb=$(wait_window "五笔字根" 30) || fail "the menu item did not open 五笔字根"
sleep 0.5
click_client "$kb" 30 265 # 热度
sleep 0.5
eval "$(xwininfo -id "$kb" | awk '/Absolute upper-left X:/ {print "KX=" $4}
  /Absolute upper-left Y:/ {print "KY=" $4}')"
xdotool mousemove "$((KX + 5 + 11 + 7 * 46 + 20))" "$((KY + 26 + 54 + 26))"
sleep 0.5
import -window "$kb" "$SHOTS/diagnosis-heat.png"

# 弱字练习 (设置 > 测试文章, next to last): the code cards come first.
choose_by_menu "$main" "Down Down Right" "Down Right" "Up Up Return" # 弱字练习, above 五笔课程
cards=$(wait_window "编码卡片" 40) || fail "弱字练习 showed no code cards"
sleep 0.5
import -window "$cards" "$SHOTS/diagnosis-code-cards.png"
xdotool windowfocus --sync "$cards" 2>/dev/null || true
xdotool key space
for _ in $(seq 40); do xdotool search --onlyvisible --name '^编码卡片$' >/dev/null 2>&1 || break; sleep 0.05; done
xdotool search --onlyvisible --name '^编码卡片$' >/dev/null 2>&1 && fail "a key did not put the cards away"
sleep 1
import -window root "$SHOTS/diagnosis-drill.png"
echo "diagnosis e2e: ok"
