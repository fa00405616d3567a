#!/usr/bin/env bash
# Kill test: the real program under Xvfb registers users, logs in, runs and stops tests, stores
# settings and exits, while it is killed with SIGKILL at random moments. After every kill:
#   - every record line the run saw reach a record file is still there, in order, and well formed
#     (65 bytes ending in CR LF), and no record file holds a torn line anywhere;
#   - the user store passes SQLite's integrity check and holds every account whose registration
#     the program acknowledged ("注册成功！");
#   - the program starts again to its login window.
# Not part of the test command (it runs for a long time).
#   bash tests/stress/kill_test.sh [APP_DIR [KILLS]]     (defaults: build/app, 1000)
# Prints a line per 50 kills and the totals; exits 1 at the first loss.
set -uo pipefail
APP_DIR=${1:-$(dirname "$0")/../../build/app}
KILLS=${2:-1000}
APP_DIR=$(cd "$APP_DIR" && pwd)
source "$(dirname "$0")/../e2e/lib.sh"
set +e

# -noreset: the program is started again and again on the same display.
start_x_noreset() {
  local n=140
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "X server did not start"
}

start_x_noreset
app=$(copy_app)
line="the quick brown fox"
for _ in $(seq 60); do printf '%s\r\n' "$line"; done >"$app/dj.ktq"
state=$E2E_TMP/state
mkdir -p "$state/lines"
: >"$state/acked"
next_user=1

# Record lines seen in a user's file: the whole file as it stood after a stopped test.
confirm_records() {
  local file=$1 user=$2
  [ -f "$file" ] && cp "$file" "$state/lines/$user.seen"
}

# One run of the program until it is killed: the actions a user takes, in a random mix.
scenario() {
  local kind=$((RANDOM % 3)) name password id
  case $kind in
    0) name="u$1"; password="pw$1" ;;
    # A recent user: old ones would pass the 10 KB question, whose OK empties the file.
    1) name=$(tail -20 "$state/acked" | shuf -n1 2>/dev/null); password="pw${name#u}"
       [ -z "$name" ] && name="" ;;
    2) name="" ;;
  esac
  # Past 10 KB the program asks at login whether to empty the record file, and a key typed below
  # may say yes: such a file is started anew here, so that an emptying the user asked for is
  # never taken for a loss.
  local big="$app/jl/${name:-默认用户}.jl"
  if [ -f "$big" ] && [ "$(stat -c %s "$big")" -gt 10240 ]; then
    rm -f "$big" "$state/lines/${name:-默认用户}.seen"
  fi
  login_as "$name" "${password:-x}" >/dev/null 2>&1 || return
  if [ "$kind" = 0 ] || { [ "$kind" = 1 ] && [ -z "$name" ]; }; then
    [ "$kind" = 0 ] || return
    answer_box "注意" >/dev/null 2>&1 || return
    wait_window "祝贺你" 40 >/dev/null || return
    # The program said the registration succeeded: the account it made is the newest one (keys
    # typed into a loaded machine's name box may have made it another name than meant).
    local made
    made=$(sqlite3 -cmd ".timeout 5000" "$app/yh.ktq" \
      'SELECT CAST(name AS TEXT) FROM users ORDER BY id DESC LIMIT 1' 2>/dev/null)
    [ "$made" = "$name" ] || echo "NOTE: registered '$made' where '$name' was typed" >&2
    echo "${made:-$name}" >>"$state/acked"
    answer_box "祝贺你" >/dev/null 2>&1
    answer_focused_box                  # no settings yet: OK stores the defaults
  elif [ "$kind" = 1 ]; then
    sleep 0.5
    xdotool key Return                  # a settings question, if any
  fi
  id=$(wait_window "墨梭小子 2.1 <五笔>" 50) || return
  local user=${name:-默认用户} record
  record="$app/jl/$user.jl"
  for _ in 1 2 3; do
    click_at "$id" 61 69                # 开始 (on the banner)
    sleep 0.3
    xdotool key --window "$id" ctrl
    xdotool type --delay 30 "the quick"
    local before
    before=$(stat -c %s "$record" 2>/dev/null || echo 0)
    click_at "$id" 113 69               # 停止
    for _ in $(seq 20); do
      [ "$(stat -c %s "$record" 2>/dev/null || echo 0)" -gt "$before" ] && break
      sleep 0.1
    done
    confirm_records "$record" "$user"
  done
  click_at "$id" 411 69                 # 退出: stores the settings
}

check_after_kill() {
  local f seen user
  # Record files: whole lines only, and everything seen before still there in order.
  for f in "$app"/jl/*.jl; do
    [ -f "$f" ] || continue
    local size
    size=$(stat -c %s "$f")
    if [ $((size % 65)) -ne 0 ] || LC_ALL=C grep -qavP '^.{63}\r$' "$f"; then
      torn=$((torn + 1)); echo "TORN: $f" >&2; return 1
    fi
    checked_lines=$((checked_lines + size / 65))
  done
  for seen in "$state"/lines/*.seen; do
    [ -f "$seen" ] || continue
    user=$(basename "$seen" .seen)
    f="$app/jl/$user.jl"
    if ! cmp -s -n "$(stat -c %s "$seen")" "$seen" "$f"; then
      losses=$((losses + 1)); echo "LOST records of $user" >&2; return 1
    fi
    tests_checked=$((tests_checked + $(stat -c %s "$seen") / 65))
  done
  # The store: whole, with every acknowledged account.
  if [ -f "$app/yh.ktq" ]; then
    [ "$(sqlite3 "$app/yh.ktq" 'PRAGMA integrity_check')" = ok ] ||
      { losses=$((losses + 1)); echo "STORE DAMAGED" >&2; return 1; }
    local names
    names=$(sqlite3 "$app/yh.ktq" 'SELECT CAST(name AS TEXT) FROM users')
    while read -r user; do
      [ -z "$user" ] && continue
      accounts_checked=$((accounts_checked + 1))
      grep -qx "$user" <<<"$names" || {
        losses=$((losses + 1))
        echo "LOST account $user; the store holds: $(tr '\n' ' ' <<<"$names")" >&2
        return 1
      }
    done <"$state/acked"
  fi
}

kills=0 starts=0 torn=0 losses=0 tests_checked=0 accounts_checked=0 checked_lines=0
started_at=$(date +%s)
while [ "$kills" -lt "$KILLS" ]; do
  start_app "$app"
  starts=$((starts + 1))
  wait_window "墨梭小子2.1" 100 >/dev/null || fail "the program did not start (start $starts)"
  scenario "$next_user" &
  scenario_pid=$!
  next_user=$((next_user + 1))
  # A random moment from 0 to 12 s into the run.
  sleep "$((RANDOM % 12)).$((RANDOM % 10))"
  killed=0
  kill -KILL "$APP_PID" 2>/dev/null && kills=$((kills + 1)) killed=1
  wait "$APP_PID" 2>/dev/null
  pkill -P "$scenario_pid" 2>/dev/null
  kill "$scenario_pid" 2>/dev/null; wait "$scenario_pid" 2>/dev/null
  APP_PID=""
  tests_checked=0 accounts_checked=0 checked_lines=0
  check_after_kill || fail "after kill $kills"
  # (a run that ended by itself before its moment is checked too, but not counted as a kill)
  [ "$killed" = 1 ] && [ $((kills % 50)) -eq 0 ] && echo "kills $kills, finished tests checked $tests_checked," \
    "accounts checked $accounts_checked, lines in record files $checked_lines," \
    "$(($(date +%s) - started_at)) s"
done
echo "kills: $kills; program starts: $starts; finished tests checked after the last kill:" \
  "$tests_checked; accounts checked: $accounts_checked; record lines: $checked_lines;" \
  "losses: $losses; torn lines: $torn; time: $(($(date +%s) - started_at)) s"
echo "PASS"
