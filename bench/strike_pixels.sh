#!/usr/bin/env bash
# The Song face's strike copy against the installed face, pixel for pixel at 1x: the program runs
# twice from copies of the build's app/, once with song-strikes.ttf and once without it (the
# installed face then draws everything), and the same screens are taken in both: the login
# window, the main window with the code lookup window during a Wubi test, the command menu and
# the settings window. The banner's moving line and the running clock of the test are painted
# over in both shots, as they move between two runs; the login window's pulsing title counts by
# its shape.
# Usage: bench/strike_pixels.sh [BUILD_DIR] [OUT_DIR]. Prints the differing pixels of each screen
# and keeps the shots (NAME-copy.png, NAME-installed.png) and difference pictures in OUT_DIR.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
OUT=$(mkdir -p "${2:-/tmp/strike-pixels}" && cd "${2:-/tmp/strike-pixels}" && pwd)
APP_DIR=$BUILD/app
source "$(dirname "$0")/../tests/e2e/lib.sh"

cmake --build "$BUILD" --target mosuo tamric mosuo_ktqwb mosuo_texts mosuo_skins mosuo_kai_banner \
  mosuo_song_strikes >/dev/null

# The whole screen with the moving parts of the main window MAIN painted over.
shot() {
  local main=$1 file=$2
  eval "$(xdotool getwindowgeometry --shell "$main")"
  import -window root "$E2E_TMP/raw.png"
  convert "$E2E_TMP/raw.png" -fill magenta \
    -draw "rectangle $((X + 165)),$((Y + 8)) $((X + 452)),$((Y + 50))" \
    -draw "rectangle $((X + 60)),$((Y + 358)) $((X + 115)),$((Y + 378))" "$file"
}

# One run of the program from APP, its screens saved as OUT/NAME-LABEL.png.
run() {
  local app=$1 label=$2 id main sid
  rm -rf "$app/yh.ktq" "$app/jl"
  start_app "$app"
  wait_window "墨梭小子2.1" 50 >/dev/null || fail "no login window"
  sleep 3 # the splash and the sliding credits panel
  id=$(wait_window "墨梭小子2.1" 10) || fail "the login window went away"
  # The title pulses in shades of grey: its ink is made black, so that only its shape counts.
  import -window "$id" "$E2E_TMP/raw.png"
  convert "$E2E_TMP/raw.png" -region 156x18+13+76 -fill black \
    +opaque "$(convert "$E2E_TMP/raw.png" -format '%[pixel:p{14,77}]' info:)" +region \
    "$OUT/login-$label.png"
  click_at "$id" 33 179 # 登陆 as the built-in user
  main=$(wait_window "墨梭小子 2.1 <五笔>" 100) || fail "no main window"
  sleep 1
  click_at "$main" 61 69 # 开始: the Chinese test
  sleep 0.5
  xdotool type --delay 60 "dhf"
  sleep 0.5
  shot "$main" "$OUT/test-$label.png"
  click_at "$main" 202 69 # 操作: the command menu
  sleep 0.8
  xdotool key Down Down Right # 设置 and its submenu
  sleep 0.8
  shot "$main" "$OUT/menu-$label.png"
  xdotool key Escape Escape
  sleep 0.3
  click_at "$main" 113 69 # 停止: the settings wait for the test to end
  sleep 0.5
  click_at "$main" 202 69
  sleep 0.8
  xdotool key Down Down Right
  sleep 0.5
  xdotool key Down Down Return # 颜色设置, after 声音 and 测试文章
  sid=$(settings_window) || fail "no settings window"
  sleep 0.5
  import -window "$sid" "$OUT/settings-$label.png"
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
}

start_x
app=$(copy_app)
# The test starts at a random line: every line the same keeps the two runs' screens alike.
for _ in $(seq 40); do printf '墨梭小子打字练习：五笔字根，汉字输入。Song 16 像素\r\n'; done |
  iconv -f UTF-8 -t GBK >"$app/dj.ktq"
run "$app" copy
rm "$app/song-strikes.ttf"
run "$app" installed
for name in login test menu settings; do
  # AE: the count of differing pixels; compare answers 1 when there are any.
  diff=$(compare -metric AE "$OUT/$name-copy.png" "$OUT/$name-installed.png" \
    "$OUT/$name-diff.png" 2>&1 >/dev/null || true)
  echo "$name: $diff pixels differ"
done
