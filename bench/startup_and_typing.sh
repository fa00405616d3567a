#!/usr/bin/env bash
# Start-up time to the first visible window, idle memory, and CPU spent per 100 typed keys, for
# the real program on a private X server. Usage: bench/startup_and_typing.sh [build/app] [runs]
set -euo pipefail
APP_DIR=${1:-build/app}
RUNS=${2:-10}
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_x
app=$(copy_app)
title="墨梭小子2.1"
clk_tck=$(getconf CLK_TCK)

cpu_ms() {  # user + system time of a process, in ms
  awk -v t="$clk_tck" '{ print int(($14 + $15) * 1000 / t) }' "/proc/$1/stat"
}

starts=()
for run in $(seq "$RUNS"); do
  t0=$(date +%s%N)
  start_app "$app"
  for _ in $(seq 2500); do
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 && break
    sleep 0.005
  done
  t1=$(date +%s%N)
  starts+=($(((t1 - t0) / 1000000)))
  if [ "$run" -eq "$RUNS" ]; then
    sleep 2
    rss=$(awk '/VmRSS/ { print int($2 / 1024) }' "/proc/$APP_PID/status")
    idle_before=$(cpu_ms "$APP_PID")
    sleep 5
    idle_cpu=$(($(cpu_ms "$APP_PID") - idle_before))
    login_as "" "any"
    id=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window"
    click_at "$id" 81 55
    sleep 0.3
    xdotool key --window "$id" ctrl
    sleep 0.3
    xdotool type "a"  # the first key of a session may open the audio device: not measured
    sleep 0.5
    before=$(cpu_ms "$APP_PID")
    xdotool type --delay 30 "$(printf 'abcdefghij%.0s' $(seq 10))"
    sleep 0.5
    after=$(cpu_ms "$APP_PID")
    rss_main=$(awk '/VmRSS/ { print int($2 / 1024) }' "/proc/$APP_PID/status")
  fi
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
done
sorted=$(printf '%s\n' "${starts[@]}" | sort -n)
median=$(echo "$sorted" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
echo "first window: median ${median} ms over $RUNS runs (all: $(echo $sorted | tr '\n' ' '))"
echo "idle memory (RSS) of the login window after 2 s: ${rss} MB"
echo "CPU while idle for 5 s (login window): ${idle_cpu} ms"
echo "memory (RSS) of the main window after typing: ${rss_main} MB"
echo "CPU for 100 typed keys (English input, with idle time of the typing included): $((after - before)) ms"
