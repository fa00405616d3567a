#!/usr/bin/env bash
# Which file the Song face is drawn from, as a user meets it. At 1x the login window, a Wubi test
# with the code lookup window and the command menu draw their Chinese from the build's strike copy:
# neither the installed face nor the whole Kai face is opened. On a screen scaled twice the copy,
# whose strike glyphs have no outlines, is left alone and the installed face draws; without the
# copy the installed face draws too. Screenshots of each go to MOSUO_E2E_SHOTS (default /tmp).
APP_DIR=$1
source "$(dirname "$0")/lib.sh"
SHOTS=${MOSUO_E2E_SHOTS:-/tmp}

mapped() { grep -q "$1" "/proc/$APP_PID/maps"; }

# Logs in as the built-in user at this scale; at 1x also starts the Chinese test, types a code and
# opens the command menu (at 2x the main window is wider than the screen). The screen is kept as
# $SHOTS/song-face-NAME.png.
run() {
  local name=$1 scale=$2 id main
  rm -rf "$app/yh.ktq" "$app/jl"
  QT_SCALE_FACTOR=$scale start_app "$app"
  wait_window "墨梭小子2.1" 50 >/dev/null || fail "$name: no login window"
  sleep 3 # the splash and the sliding credits panel
  id=$(wait_window "墨梭小子2.1" 10) || fail "$name: the login window went away"
  click_at "$id" $((33 * scale)) $((179 * scale)) # 登陆 as the built-in user
  main=$(wait_window "墨梭小子 2.1 <五笔>" 100) || fail "$name: no main window"
  sleep 1
  if [ "$scale" = 1 ]; then
    click_at "$main" 61 69 # 开始
    sleep 0.5
    xdotool type --delay 60 "dhf"
    sleep 0.3
    click_at "$main" 202 69 # 操作
    sleep 0.8
  fi
  import -window root "$SHOTS/song-face-$name.png"
  xdotool key Escape
}

start_x
app=$(copy_app)

run strikes 1
mapped song-strikes.ttf || fail "at 1x the strike copy was not opened"
mapped uming.ttc && fail "at 1x the installed Song face was opened beside its strike copy"
mapped gkai00mp.ttf && fail "the menus opened the whole Kai face"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true

run scaled 2
mapped uming.ttc || fail "on a scaled screen the installed Song face was not opened"
mapped song-strikes.ttf && fail "on a scaled screen the strike copy was opened"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true

rm "$app/song-strikes.ttf"
run installed 1
mapped uming.ttc || fail "without its strike copy the installed Song face was not opened"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true
APP_PID=""
echo "PASS"
