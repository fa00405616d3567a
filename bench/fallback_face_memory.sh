#!/usr/bin/env bash
# What the fallback face for rare characters costs in resident memory, in the real program on a
# private X server: the default user starts a Chinese test, then types "aad", whose candidates
# hold 匞, a character the Song face lacks. Prints the fallback font file's resident pages and the
# whole process's resident memory before and after, median of RUNS runs.
# Usage: bench/fallback_face_memory.sh [BUILD_DIR] [RUNS]
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
RUNS=${2:-3}
APP_DIR=$BUILD/app
source "$(dirname "$0")/../tests/e2e/lib.sh"

# Resident kB of the mappings of the fallback face's file, and of the whole process.
face_kb() {
  awk '/wqy-zenhei/ { on = 1; next } /^[0-9a-f]+-[0-9a-f]+ / { on = 0 } on && /^Rss:/ { s += $2 }
    END { print s + 0 }' "/proc/$1/smaps"
}
rss_kb() { awk '/VmRSS/ { print $2 }' "/proc/$1/status"; }
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

start_x
app=$(copy_app)
: >"$E2E_TMP/figures"
for _ in $(seq "$RUNS"); do
  start_app "$app"
  login_as "" ""
  main=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window"
  sleep 1
  click_at "$main" 61 69 # 开始
  sleep 1
  xdotool type --delay 80 "gggg" # 王, drawn by the Song face
  sleep 1
  face0=$(face_kb "$APP_PID") rss0=$(rss_kb "$APP_PID")
  xdotool type --delay 80 "aad"
  sleep 1
  face1=$(face_kb "$APP_PID") rss1=$(rss_kb "$APP_PID")
  import -window root "${SHOTS:-/tmp}/mosuo-fallback-face-aad.png"
  echo "$face0 $face1 $rss0 $rss1" >>"$E2E_TMP/figures"
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  rm -rf "$app/jl" "$app/yh.ktq"
done
col() { awk -v c="$1" '{ print $c }' "$E2E_TMP/figures" | median; }
echo "fallback face resident before a rare character: $(col 1) kB, after: $(col 2) kB"
echo "process resident before: $(col 3) kB, after: $(col 4) kB (difference $(($(col 4) - $(col 3))) kB)"
