#!/usr/bin/env bash
# The course through the real window with the shipped table: "五笔课程" from the menu, Return on the
# course window starts lesson 1 (the window closes), the lesson is typed through the built-in Wubi
# with one character planned wrong on its last lines, and at its end "还要再来吗?" starts lesson 2.
# Then the record line has the kind "课程", lesson 2's focus is the character that went wrong and it
# comes more often than any other, and the course window shows the progress. Pictures go to the
# directory given as the second argument (default /tmp).
APP_DIR=$1
SHOTS=${2:-/tmp}
source "$(dirname "$0")/lib.sh"

start_x
mkdir -p "$SHOTS"
command -v openbox >/dev/null || fail "openbox is needed: the dialogs are framed and closed"
command -v sqlite3 >/dev/null || fail "sqlite3 is needed to read the detail file"
openbox >/dev/null 2>&1 &
sleep 1
app=$(copy_app)
export MOSUO_COURSE_TRACE="$E2E_TMP/lessons.txt"

# "五笔课程": 设置 > 测试文章, its last item.
open_course() {
  choose_by_menu "$main" "Down Down Right" "Down Right" "Up Return"
}

# Lesson n's lines (UTF-8) and its focus, from the trace.
lesson_lines() { awk -v n="$1" '/^lesson /{on = ($2 == n); next} on' "$MOSUO_COURSE_TRACE"; }
lesson_focus() { awk -v n="$1" '$1 == "lesson" && $2 == n {print $4}' "$MOSUO_COURSE_TRACE"; }

start_app "$app"
login_as "" "any"
main=$(wait_window "墨梭小子 2.1 <五笔>" 30) || fail "main window did not appear after the login"
sleep 0.5

open_course
course=$(wait_window "五笔课程" 40) || fail "五笔课程 opened no course window"
sleep 0.5
import -window "$course" "$SHOTS/course-window-first.png"
xdotool windowfocus --sync "$course" 2>/dev/null || true
xdotool key Return
for _ in $(seq 30); do xdotool search --onlyvisible --name '^五笔课程$' >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name '^五笔课程$' >/dev/null 2>&1 && fail "the course window stayed after Return"
sleep 1

[ -s "$MOSUO_COURSE_TRACE" ] || fail "no lesson was made"
lesson_lines 1 >"$E2E_TMP/lesson1.txt"
[ "$(wc -l <"$E2E_TMP/lesson1.txt")" -eq 14 ] || fail "lesson 1 has $(wc -l <"$E2E_TMP/lesson1.txt") lines"
level1="一地在要工上是中国同和的有人我主产不为这民了发以经"
others=$(tr -d '\n' <"$E2E_TMP/lesson1.txt" | sed "s/[$level1]//g")
[ -z "$others" ] || fail "lesson 1 holds more than the level-1 characters: '$others'"
focus1=$(lesson_focus 1)
# The character planned wrong: the first of the lesson that is not its focus.
wrong=$(head -1 "$E2E_TMP/lesson1.txt" | grep -o . | grep -vxF "$focus1" | head -1)
[ -n "$wrong" ] || fail "no character to get wrong in lesson 1"

# Each level-1 character is its letter and Space; the wrong one is typed as 一 (or 地 for 一) on the
# last four lines, so that its last attempts went wrong.
keys_for_line() {
  local line=$1 late=$2 out="" ch code
  local chars="一地在要工上是中国同和的有人我主产不为这民了发以经" letters="gfdsahjklmtrewqyuiopnbvcx"
  for ch in $(printf '%s' "$line" | grep -o .); do
    if [ "$late" -eq 1 ] && [ "$ch" == "$wrong" ]; then
      [ "$ch" == "一" ] && out+="f " || out+="g "
      continue
    fi
    local i=0
    while [ "${chars:$i:1}" != "$ch" ]; do i=$((i + 1)); done
    code=${letters:$i:1}
    out+="$code "
  done
  printf '%s' "$out"
}
n=0
while IFS= read -r line; do
  n=$((n + 1))
  late=0
  [ "$n" -gt 10 ] && late=1
  xdotool type --delay 30 "$(keys_for_line "$line" "$late")"
done <"$E2E_TMP/lesson1.txt"
again=$(wait_window "^O^" 60) || fail "the end of lesson 1's text did not ask 还要再来吗?"
sleep 0.5
import -window root "$SHOTS/course-lesson-end.png"
xdotool windowfocus --sync "$again" 2>/dev/null || true
xdotool key Return
sleep 1.5

record=$(find "$app/jl" -type f ! -name '*.db*' | head -1)
[ -n "$record" ] || fail "no record file after lesson 1"
iconv -f GBK -t UTF-8 "$record" | grep -q "课程" || fail "the record line has no kind 课程: $(iconv -f GBK -t UTF-8 "$record")"
grep -c . "$record" | grep -qx 1 || fail "lesson 1 left $(grep -c . "$record") record lines"

lesson_lines 2 >"$E2E_TMP/lesson2.txt"
[ "$(wc -l <"$E2E_TMP/lesson2.txt")" -eq 14 ] || fail "lesson 2 did not start after 还要再来吗?"
focus2=$(lesson_focus 2)
[ "$focus2" == "$wrong" ] || fail "lesson 2's focus is '$focus2', not '$wrong' that went wrong"
counts=$(tr -d '\n' <"$E2E_TMP/lesson2.txt" | grep -o . | sort | uniq -c | sort -rn)
top=$(echo "$counts" | head -1 | awk '{print $2}')
second=$(echo "$counts" | sed -n 2p | awk '{print $1}')
first=$(echo "$counts" | head -1 | awk '{print $1}')
[ "$top" == "$wrong" ] && [ "$first" -gt "$second" ] ||
  fail "lesson 2 does not prefer '$wrong': $(echo $counts)"
sleep 1
import -window root "$SHOTS/course-lesson-2.png"

# Lesson 2 stopped after a line; then the course window shows where the learner stands.
xdotool type --delay 30 "$(keys_for_line "$(head -1 "$E2E_TMP/lesson2.txt")" 0)"
sleep 0.5
eval "$(xwininfo -id "$main" | awk '/Absolute upper-left X:/ {print "AX=" $4}
  /Absolute upper-left Y:/ {print "AY=" $4}')"
xdotool mousemove "$((AX + 113))" "$((AY + 69))" click 1 # 停止
sleep 1.5
[ "$(iconv -f GBK -t UTF-8 "$record" | grep -c "课程")" -eq 2 ] || fail "lesson 2 left no record line"
db="$record.db"
[ -f "$db" ] || db=$(find "$app/jl" -name '*.db' | head -1)
lessons=$(sqlite3 "$db" "SELECT value FROM learn_state WHERE name = CAST('course_lessons' AS BLOB)")
[ "$lessons" == "2" ] || fail "the detail file counts '$lessons' lessons"
items=$(sqlite3 "$db" "SELECT count(*) FROM course_items")
[ "$items" -ge 5 ] || fail "the detail file keeps $items course items"

open_course
course=$(wait_window "五笔课程" 40) || fail "五笔课程 did not open again"
sleep 0.5
import -window "$course" "$SHOTS/course-window.png"
close_with_escape "$course" "五笔课程" || fail "Esc did not close the course window"
echo "course e2e: ok (wrong: $wrong, lesson 2 counts: $(echo $counts))"
