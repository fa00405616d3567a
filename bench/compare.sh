#!/usr/bin/env bash
# The trainer against a bare QLabel, a bare QLineEdit and the peer trainer TIPP10, measured in one
# run on one private X server, round-robin, medians over the runs:
#   start-up to the first mapped window, resident memory at the first window;
#   the trainer ready to type (main window, a test running) with the default tune playing, with
#   the music switched off after it played, and for a user who keeps it off (a new start); the
#   music player (the child process that plays the tune) beside it;
#   CPU per 100 keys typed by XTest (the trainer in an English test, music off);
#   key-to-pixel: XTest key press to the first damage of the window (bench/compare/key_to_pixel.c);
#   both again with the root keyboard window "五笔字根" open below the main window;
#   both again in the picture skins 黑金 and 木材, worn by a registered user;
#   the trainer's CPU per second while idle (banner and animation running) and while minimised;
#   TIPP10 started, made ready to type (its first lesson, the space bar pressed) and typed at the
#   same way, with a fresh HOME each time.
# Usage: [MAP_LINES=N] [COMPOSITOR=xcompmgr] bench/compare.sh [BUILD_DIR] [RUNS]. Installs TIPP10
# when it is missing. COMPOSITOR: a compositing manager runs on the private X server throughout
# (the picture skins' outline is then drawn, not cut).
# Prints a table, the ratios to the bare programs and to TIPP10, and the memory by mapping of the
# trainer and of TIPP10 ready to type (music off) in the last run.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
RUNS=${2:-5}
# Lines of each memory-by-mapping list printed after the table.
MAP_LINES=${MAP_LINES:-30}
BENCH_DIR=$(cd "$(dirname "$0")" && pwd)
APP_DIR=$BUILD/app
source "$(dirname "$0")/../tests/e2e/lib.sh"

# Only what is measured: the program, its data and the yardsticks (the tests need not be built).
cmake --build "$BUILD" --target mosuo tamric mosuo-music mosuo_ktqwb mosuo_texts mosuo_skins mosuo_kai_banner mosuo_song_strikes \
  bare_label bare_line_edit key-to-pixel >/dev/null

# The peer trainer and the SQLite driver it needs (Debian does not pull the driver in).
peer_missing=()
for p in tipp10 libqt6sql6-sqlite; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || peer_missing+=("$p")
done
if [ ${#peer_missing[@]} -gt 0 ]; then
  echo "Installing: ${peer_missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${peer_missing[@]}" >/dev/null
fi
PROBE=$BUILD/bench/key-to-pixel
LABEL=$BUILD/bench/bare_label
EDIT=$BUILD/bench/bare_line_edit

# CPU time of all the process's threads in ms, from the scheduler's nanosecond counts (the 10 ms
# clock ticks of /proc/PID/stat are too coarse for 100 keys).
cpu_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print int(s / 1e6) }'; }
rss_mb() { awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# Pages only this process wrote: what it costs the system beyond shared files.
dirty_mb() { awk '/^Private_Dirty/ { s += $2 } END { printf "%.1f", s / 1024 }' "/proc/$1/smaps_rollup"; }
median() { sort -n | awk '{ a[NR] = $1 } END { if (NR) print a[int((NR + 1) / 2)]; else print "-" }'; }
ms_since() { echo $((($(date +%s%N) - $1) / 1000000)); }

# A visible window by its exact title, or by its class as "class:NAME" (TIPP10 leaves WM_NAME
# empty and names its windows in _NET_WM_NAME only, which xdotool's title search misses).
find_window() {
  case $1 in
    class:*) xdotool search --onlyvisible --class "^${1#class:}\$" 2>/dev/null | head -1 || true ;;
    *) xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true ;;
  esac
}

# Starts a program and waits for its window; sets PID, WIN and START_MS.
launch() {
  local title=$1
  shift
  local t0
  t0=$(date +%s%N)
  QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$@" >"$E2E_TMP/run.log" 2>&1 &
  PID=$!
  WIN=""
  for _ in $(seq 4000); do
    WIN=$(find_window "$title")
    [ -n "$WIN" ] && break
    sleep 0.002
  done
  START_MS=$(ms_since "$t0")
  [ -n "$WIN" ] || fail "no window $title"
}

finish() {
  kill "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
}

# CPU of PID while 100 keys are typed into the focused window.
type_cost() {
  local before
  before=$(cpu_ms "$PID")
  xdotool type --delay 30 "$(printf 'abcdefghij%.0s' $(seq 10))"
  sleep 0.5
  echo $(($(cpu_ms "$PID") - before))
}

# Median key-to-pixel time of 40 presses of "a", in microseconds.
key_to_pixel() { "$PROBE" "$WIN" 40 a | median; }

# The main window of the built-in user, a test running in English input.
trainer_ready() {
  local app=$1
  launch "墨梭小子2.1" "$app/mosuo"
  TRAINER_START=$START_MS
  TRAINER_RSS_LOGIN=$(rss_mb "$PID")
  sleep 3 # the splash
  WIN=$(wait_window "墨梭小子2.1" 20) || fail "the login window went away"
  click_at "$WIN" 33 179 # 登陆 as the built-in user
  WIN=$(wait_window "墨梭小子 2.1 <五笔>" 100) || fail "no main window"
  sleep 1
}

# 开始 and 停止 are on the banner in the plain skin; the picture skins give their places.
start_test() {
  click_at "$WIN" "${1:-61}" "${2:-69}" # 开始
  sleep 0.3
  # English input (Ctrl switches, and the choice outlives the test)
  xdotool getwindowname "$WIN" | grep -q "<英文>" || xdotool key --window "$WIN" ctrl
  sleep 0.2
  xdotool getwindowname "$WIN" | grep -q "<英文>" || fail "the trainer is not in English input"
  xdotool type "a"
  sleep 0.5
}

stop_test() {
  click_at "$WIN" "${1:-113}" "${2:-69}" # 停止
  sleep 0.5
}

# Switches the background music off through 操作 → 设置 → 声音 → 音乐.
music_off() {
  click_at "$WIN" 202 69 # 操作
  sleep 0.4
  xdotool key Down Down Right
  sleep 0.2
  xdotool key Right
  sleep 0.2
  xdotool key Down Return
  sleep 0.5
}

# The command menu over the test display, 输入法, and its third item: 五笔字根 opens, or closes.
root_keyboard() {
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  xdotool mousemove "$((X + 300))" "$((Y + 150))" click 3
  sleep 0.5
  xdotool key Down Down Down Down Right
  sleep 0.3
  xdotool key Down Down Return
  sleep 0.8
}

# The command menu over the test display, 外观, and its n-th skin (1 黑金, 2 木材).
choose_skin() {
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  xdotool mousemove "$((X + 300))" "$((Y + 150))" click 3
  sleep 0.5
  xdotool key Down Down Down Right
  sleep 0.3
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
  sleep 1.5
  # The window is made anew; its title says which input is on (English outlives a test).
  WIN=""
  for _ in $(seq 50); do
    WIN=$(xdotool search --onlyvisible --name '2\.1 <(五笔|英文)>' 2>/dev/null | head -1 || true)
    [ -n "$WIN" ] && break
    sleep 0.1
  done
  [ -n "$WIN" ] || fail "no main window in skin $1"
}

# The picture skins are for registered users: one registers and switches the music off in the
# settings, wears each of them and types in it; then starts again with the music kept off.
# Their 开始 and 停止 stand at 81,55 and 141,55.
picture_skins() {
  local app=$1 skin
  launch "墨梭小子2.1" "$app/mosuo"
  login_as "bench" "bench1"
  answer_box "注意"  # 没有此用户,是否注册为新用户?
  answer_box "祝贺你"
  # 你的选项还没设置: OK opens the settings, where the music goes off for good. The box has no
  # title of its own and may come late on a busy machine: Enter until the settings are there.
  local sid=""
  for _ in $(seq 15); do
    sleep 1
    xdotool key Return
    sleep 0.5
    sid=$(settings_window) && break
  done
  [ -n "$sid" ] || fail "no settings window for the new user"
  sleep 0.5
  click_at "$sid" 160 71 # 声音设置
  sleep 0.4
  click_at "$sid" 40 130 # 背景音乐 off
  click_at "$sid" 278 88 # 确认
  WIN=$(wait_window "墨梭小子 2.1 <五笔>" 100) || fail "no main window after registering"
  sleep 1
  for skin in 1 2; do
    choose_skin "$skin"
    start_test 81 55
    add "skin${skin}_keys" "$(type_cost)"
    add "skin${skin}_k2p" "$(key_to_pixel)"
    stop_test 141 55
  done
  choose_skin 0 # back to 普通, for the next start
  click_at "$WIN" 411 69 # 退出: the settings are stored as the window closes
  for _ in $(seq 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
  finish

  # The same user starts again: music off from the first moment, as for anyone who keeps it off.
  launch "墨梭小子2.1" "$app/mosuo"
  login_as "bench" "bench1"
  WIN=$(wait_window "墨梭小子 2.1 <五笔>" 100) || fail "no main window for the registered user"
  sleep 1
  start_test
  add trainer_rss_quiet "$(rss_mb "$PID")"
  grep -q fluidsynth "/proc/$PID/maps" && fail "the synthesiser was loaded with the music off"
  pgrep -P "$PID" -x mosuo-music >/dev/null && fail "a music player runs with the music kept off"
  stop_test
  finish
}

# TIPP10 asks nothing at a start once its introduction is switched off and its database exists:
# the settings are written first, and one start makes the database (a copy of its template,
# upgraded row by row, a minute on a busy machine). Every measured start gets a copy of that HOME.
peer_home() {
  PEER_HOME=$E2E_TMP/tipp10-home
  mkdir -p "$PEER_HOME/.config/TIPP10"
  printf '[main]\ncheck_illustration=false\nlanguage_layout=us_qwerty_win\nlanguage_lesson=en_us_qwerty\n' \
    >"$PEER_HOME/.config/TIPP10/TIPP10.conf"
  HOME=$PEER_HOME QT_QPA_PLATFORM=xcb tipp10 >"$E2E_TMP/tipp10.log" 2>&1 &
  PID=$!
  WIN=""
  for _ in $(seq 3000); do
    WIN=$(find_window class:tipp10)
    [ -n "$WIN" ] && break
    sleep 0.1
  done
  [ -n "$WIN" ] || fail "TIPP10 did not open its window"
  finish
}

# TIPP10 from a fresh HOME to its first lesson, ready to type.
peer_ready() {
  rm -rf "$E2E_TMP/tipp10-run"
  cp -r "$PEER_HOME" "$E2E_TMP/tipp10-run"
  launch class:tipp10 env HOME="$E2E_TMP/tipp10-run" tipp10
  add peer_start "$START_MS"
  sleep 0.5
  add peer_rss_first "$(rss_mb "$PID")"
  click_at "$WIN" 695 498 # Start Training, lesson 1
  sleep 1
  xdotool key space # "Press space bar to start"
  sleep 0.5
}

start_x
if [ -n "${COMPOSITOR:-}" ]; then
  $COMPOSITOR >/dev/null 2>&1 & # ends with the X server
  sleep 1
  kill -0 $! 2>/dev/null || fail "the compositing manager $COMPOSITOR did not start"
fi
app=$(copy_app)
peer_home
declare -A col
add() { col[$1]+="$2 "; }

for run in $(seq "$RUNS"); do
  launch "bare-label" "$LABEL"
  add label_start "$START_MS"
  sleep 0.5
  add label_rss "$(rss_mb "$PID")"
  finish

  launch "bare-line-edit" "$EDIT"
  add edit_start "$START_MS"
  sleep 0.5
  add edit_rss "$(rss_mb "$PID")"
  click_at "$WIN" 20 10 # the keyboard focus, as a click gives it to the trainer
  xdotool type "a"
  sleep 0.3
  add edit_keys "$(type_cost)"
  add edit_k2p "$(key_to_pixel)"
  finish

  peer_ready
  add peer_rss_ready "$(rss_mb "$PID")"
  add peer_dirty_ready "$(dirty_mb "$PID")"
  [ "$run" = "$RUNS" ] && bash "$BENCH_DIR/mappings.sh" "$PID" "$MAP_LINES" >"$E2E_TMP/peer.map"
  add peer_keys "$(type_cost)"
  add peer_k2p "$(key_to_pixel)"
  finish

  rm -rf "$app/yh.ktq" "$app/jl"
  trainer_ready "$app"
  add trainer_start "$TRAINER_START"
  add trainer_rss_login "$TRAINER_RSS_LOGIN"
  start_test
  add trainer_rss_music "$(rss_mb "$PID")"
  # The tune plays in the music player, a child process: the synthesiser is there, not here.
  player=$(pgrep -P "$PID" -x mosuo-music | head -1 || true)
  [ -n "$player" ] || fail "the default tune started no music player"
  grep -q fluidsynth "/proc/$player/maps" || fail "the music player has not loaded the synthesiser"
  grep -q fluidsynth "/proc/$PID/maps" && fail "the synthesiser came into the trainer's process"
  add player_rss_music "$(rss_mb "$player")"
  stop_test
  # Typing is measured with the music off, as the tune's player would take CPU beside it.
  music_off
  start_test
  pgrep -P "$PID" -x mosuo-music >/dev/null && fail "the music player outlived the music"
  add trainer_rss_ready "$(rss_mb "$PID")"
  add trainer_dirty_ready "$(dirty_mb "$PID")"
  [ "$run" = "$RUNS" ] && bash "$BENCH_DIR/mappings.sh" "$PID" "$MAP_LINES" >"$E2E_TMP/trainer.map"
  add trainer_keys "$(type_cost)"
  add trainer_k2p "$(key_to_pixel)"
  stop_test
  root_keyboard
  wait_window "五笔字根" 20 >/dev/null || fail "五笔字根 did not open"
  start_test
  add keyboard_keys "$(type_cost)"
  add keyboard_k2p "$(key_to_pixel)"
  stop_test
  root_keyboard # closed again for the idle figures
  before=$(cpu_ms "$PID")
  sleep 5
  add trainer_idle "$((($(cpu_ms "$PID") - before) / 5))"
  # Only a window manager minimises: one joins for this step alone.
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1.5
  xdotool windowminimize "$WIN"
  sleep 1
  xprop -id "$WIN" WM_STATE | grep -q Iconic || fail "the trainer was not minimised"
  before=$(cpu_ms "$PID")
  sleep 5
  add trainer_min "$((($(cpu_ms "$PID") - before) / 5))"
  finish
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null || true

  rm -rf "$app/yh.ktq" "$app/jl"
  picture_skins "$app"
done

m() { echo "${col[$1]}" | tr ' ' '\n' | grep -v '^$' | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }'; }

# A row of the table: a caption and the four columns (an empty name leaves a column blank).
row() {
  local caption=$1
  shift
  local cells=() name
  for name in "$@"; do
    if [ -n "$name" ]; then cells+=("$(m "$name")"); else cells+=(""); fi
  done
  # Padded by its width on the screen, so that captions with CJK characters line up.
  local width
  width=$(printf '%s' "$caption" | LC_ALL=C.UTF-8 wc -L)
  printf '%s%*s %10s %10s %10s %10s\n' "$caption" $((46 - width)) "" "${cells[@]}"
}

printf '%-46s %10s %10s %10s %10s\n' "median over $RUNS runs" "QLabel" "QLineEdit" "trainer" "TIPP10"
row "start-up to the first window (ms)" label_start edit_start trainer_start peer_start
row "memory at the first window (MB)" label_rss edit_rss trainer_rss_login peer_rss_first
row "memory ready to type, music off (MB)" "" "" trainer_rss_ready peer_rss_ready
row "private dirty ready to type, music off (MB)" "" "" trainer_dirty_ready peer_dirty_ready
row "memory ready to type, music kept off (MB)" "" "" trainer_rss_quiet ""
row "memory ready to type, default tune (MB)" "" "" trainer_rss_music ""
row "memory of the music player, default tune (MB)" "" "" player_rss_music ""
row "CPU per 100 typed keys (ms)" "" edit_keys trainer_keys peer_keys
row "CPU per 100 typed keys, 五笔字根 open (ms)" "" "" keyboard_keys ""
row "CPU per 100 typed keys, skin 黑金 (ms)" "" "" skin1_keys ""
row "CPU per 100 typed keys, skin 木材 (ms)" "" "" skin2_keys ""
row "key-to-pixel (us)" "" edit_k2p trainer_k2p peer_k2p
row "key-to-pixel, 五笔字根 open (us)" "" "" keyboard_k2p ""
row "key-to-pixel, skin 黑金 (us)" "" "" skin1_k2p ""
row "key-to-pixel, skin 木材 (us)" "" "" skin2_k2p ""
row "idle CPU, banner and animation (ms/s)" "" "" trainer_idle ""
row "idle CPU, minimised (ms/s)" "" "" trainer_min ""
echo
echo "start-up: $(ratio "$(m trainer_start)" "$(m label_start)") the bare QLabel"
echo "memory at the first window: +$(awk -v a="$(m trainer_rss_login)" -v b="$(m label_rss)" \
  'BEGIN { printf "%.1f", a - b }') MB over the bare QLabel"
echo "CPU per 100 keys: $(ratio "$(m trainer_keys)" "$(m edit_keys)") the bare QLineEdit"
echo "CPU per 100 keys in 黑金 and 木材: $(ratio "$(m skin1_keys)" "$(m edit_keys)") and" \
  "$(ratio "$(m skin2_keys)" "$(m edit_keys)") the bare QLineEdit"
echo "key-to-pixel: $(ratio "$(m trainer_k2p)" "$(m edit_k2p)") the bare QLineEdit"
echo "with 五笔字根 open: CPU per 100 keys $(ratio "$(m keyboard_keys)" "$(m trainer_keys)"), key-to-pixel" \
  "$(ratio "$(m keyboard_k2p)" "$(m trainer_k2p)") the figures without it"
echo "key-to-pixel in 黑金 and 木材: $(ratio "$(m skin1_k2p)" "$(m edit_k2p)") and" \
  "$(ratio "$(m skin2_k2p)" "$(m edit_k2p)") the bare QLineEdit"
echo "against TIPP10: start-up $(ratio "$(m trainer_start)" "$(m peer_start)"), memory ready to type" \
  "$(ratio "$(m trainer_rss_ready)" "$(m peer_rss_ready)") (kept off" \
  "$(ratio "$(m trainer_rss_quiet)" "$(m peer_rss_ready)")), private dirty" \
  "$(ratio "$(m trainer_dirty_ready)" "$(m peer_dirty_ready)"), CPU per 100 keys" \
  "$(ratio "$(m trainer_keys)" "$(m peer_keys)"), key-to-pixel $(ratio "$(m trainer_k2p)" "$(m peer_k2p)")"
echo
echo "memory by mapping ready to type, music off, last run: the trainer"
cat "$E2E_TMP/trainer.map"
echo
echo "memory by mapping ready to type, last run: TIPP10"
cat "$E2E_TMP/peer.map"
