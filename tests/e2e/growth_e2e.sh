#!/usr/bin/env bash
# The growth chart reached as a user does: the default user with twenty results (made by
# learn_growth_fixture), the command menu opened with the right button, "查看成长历程" clicked,
# then "成长曲线" clicked in the history window. The chart must show its curves (the speed line's
# blue, the average's orange, the accuracy's green) for Chinese and, after a click on its tab, for
# English, and the report beside it; under the chart each step of the course's ladder with its
# forecast, some in days (their green). Then "弱字练习" from the menu opens with the code card of
# the fixture's leech (经, its frame red-brown). Screenshots go to SHOTS (default /tmp).
# Usage: growth_e2e.sh APP_DIR FIXTURE_PROGRAM [SHOTS]
APP_DIR=$1
FIXTURE=$2
SHOTS=${3:-${MOSUO_E2E_SHOTS:-/tmp}}
source "$(dirname "$0")/lib.sh"

# Pixels of a window's screenshot close to an RGB colour (magenta marks them; the program draws
# none of its own).
count_colour() {
  local shot=$1 r=$2 g=$3 b=$4
  convert "$shot" -fuzz 6% -fill "#FF00FF" -opaque "rgb($r,$g,$b)" \
    -fill black +opaque "#FF00FF" -fill white -opaque "#FF00FF" \
    -format "%[fx:round(mean*w*h)]" info:
}

start_x
app=$(copy_app)
"$FIXTURE" "$app" "默认用户" || fail "the fixture could not write the results"
[ "$(wc -l <"$app/jl/默认用户.jl")" -eq 20 ] || fail "the fixture did not write twenty results"
start_app "$app"
login_as "" ""
main=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window"
sleep 1

choose_history "$main"
history=$(wait_window " 成长经历－－默认用户" 40) || fail "查看成长历程 opened no history window"
sleep 0.5
import -window "$history" "$E2E_TMP/history.png"
cp "$E2E_TMP/history.png" "$SHOTS/growth-history-window.png"

click_at "$history" 371 322  # 成长曲线
growth=$(wait_window "成长曲线－－默认用户" 40) || fail "成长曲线 opened no growth window"
sleep 1
import -window "$growth" "$E2E_TMP/chinese.png"
cp "$E2E_TMP/chinese.png" "$SHOTS/growth-chart-chinese.png"
for colour in "40 100 200" "235 130 20" "30 150 80"; do
  n=$(count_colour "$E2E_TMP/chinese.png" $colour)
  [ "$n" -gt 150 ] || fail "the Chinese chart shows $n pixels of rgb($colour)"
done

# The forecast under the chart: the steps whose day count is known are written in green.
cp "$E2E_TMP/chinese.png" "$SHOTS/growth-forecast.png"
n=$(count_colour "$E2E_TMP/chinese.png" 30 110 60)
[ "$n" -gt 100 ] || fail "the growth window shows $n pixels of a forecast in days"

# The English tab: the second tab, right of the first, at the top left of the window.
eval "$(xdotool getwindowgeometry --shell "$growth")"
xdotool mousemove $((X + 130)) $((Y + 24)) && sleep 0.2 && xdotool click 1
sleep 0.8
import -window "$growth" "$E2E_TMP/english.png"
cp "$E2E_TMP/english.png" "$SHOTS/growth-chart-english.png"
cmp -s "$E2E_TMP/chinese.png" "$E2E_TMP/english.png" && fail "the English tab shows nothing new"
n=$(count_colour "$E2E_TMP/english.png" 40 100 200)
[ "$n" -gt 150 ] || fail "the English chart shows $n pixels of its speed line"

# Esc closes the growth window, then the history window; the main window stays.
close_with_escape "$growth" "成长曲线" || fail "the growth window did not close"
xdotool search --onlyvisible --name "成长经历" >/dev/null 2>&1 || fail "the history window went too"
close_with_escape "$history" "成长经历" || fail "the history window did not close"

# 弱字练习 (设置 > 测试文章, the sixth item): the leech is due and brings its card first.
sleep 0.5
choose_by_menu "$main" "Down Down Right" "Down Right" "Down Down Down Down Down Return"
cards=$(wait_window "编码卡片" 40) || fail "弱字练习 showed no code cards"
sleep 0.5
import -window "$cards" "$E2E_TMP/cards.png"
cp "$E2E_TMP/cards.png" "$SHOTS/review-leech-card.png"
n=$(count_colour "$E2E_TMP/cards.png" 200 70 30)
[ "$n" -gt 300 ] || fail "the code cards show $n pixels of a leech's frame"
xdotool windowfocus --sync "$cards" 2>/dev/null || true
xdotool key space
for _ in $(seq 40); do xdotool search --onlyvisible --name '^编码卡片$' >/dev/null 2>&1 || break; sleep 0.05; done
xdotool search --onlyvisible --name '^编码卡片$' >/dev/null 2>&1 && fail "a key did not put the cards away"
echo "PASS"
