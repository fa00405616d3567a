#!/usr/bin/env bash
# The background music plays in a process of its own. The built-in user's default tune starts
# the music player beside the trainer: the player maps the mixer and the synthesiser, the trainer
# maps neither. 背景音乐 switched off in the settings ends the player (reaped, no zombie); switched
# on again a new one plays; the trainer killed with SIGKILL takes its player along.
# Sound goes to SDL's disk driver, so the run can tell that the tune really plays.
# Screenshots go to the directory given as the second argument (default: the run's own).
APP_DIR=$1
source "$(dirname "$0")/lib.sh"
SHOTS=${2:-$E2E_TMP/shots}
mkdir -p "$SHOTS"
AUDIO=$E2E_TMP/music.raw

# The trainer's music player: its one child of that name, waited for up to $1 tenths of a second.
player_of() {
  local pid=""
  for _ in $(seq "${1:-50}"); do
    pid=$(pgrep -P "$APP_PID" -x mosuo-music 2>/dev/null | head -1 || true)
    [ -n "$pid" ] && { echo "$pid"; return 0; }
    sleep 0.1
  done
  return 1
}
# Ended and reaped (or, with its parent killed, at least ended: a zombie runs nothing).
ended() {
  local state
  state=$(awk '/^State:/ { print $2 }' "/proc/$1/status" 2>/dev/null || true)
  [ -z "$state" ] || { [ "${2:-}" = "or-zombie" ] && [ "$state" = Z ]; }
}
wait_ended() {
  for _ in $(seq 50); do ended "$@" && return 0; sleep 0.1; done
  return 1
}
expect_music_outside() {
  local player=$1
  grep -q libfluidsynth "/proc/$player/maps" || fail "the player has not loaded the synthesiser"
  grep -q libSDL2_mixer "/proc/$player/maps" || fail "the player has not loaded the mixer"
  if grep -E 'libfluidsynth|libSDL2_mixer|libinstpatch' "/proc/$APP_PID/maps"; then
    fail "the music libraries came into the trainer's process"
  fi
}

# 背景音乐 on the sound page of 综合设置 (the command menu's first item), then 确认.
switch_music() {
  local main=$1 shot=$2 sid
  choose_by_menu "$main" "Down Return"
  sid=$(settings_window) || fail "综合设置 opened no settings window"
  sleep 0.4
  click_at "$sid" 160 71 # 声音设置
  sleep 0.4
  click_at "$sid" 40 130 # 背景音乐
  sleep 0.3
  import -window root "$SHOTS/$shot.png"
  click_at "$sid" 278 88 # 确认
  sleep 0.5
  settings_window >/dev/null 2>&1 && fail "确认 left the settings window open" || true
}

start_x
app=$(copy_app)

start_app "$app" "$AUDIO"
login_as "" ""
main=$(wait_window "墨梭小子 2.1 <五笔>" 100) || fail "no main window for the built-in user"
player=$(player_of) || fail "the default tune started no music player"
sleep 2
expect_music_outside "$player"
[ "$(loud_percent "$AUDIO")" -ge 50 ] || fail "the default tune is not heard ($(loud_percent "$AUDIO")% loud)"
echo "player $player beside trainer $APP_PID; the tune is $(loud_percent "$AUDIO")% loud"
import -window root "$SHOTS/music-on.png"

switch_music "$main" "settings-music-off"
wait_ended "$player" || fail "the music player $player is still there after 背景音乐 was switched off"
silent_from=$(audio_size "$AUDIO")
sleep 1
[ "$(loud_percent "$AUDIO" "$silent_from")" -le 2 ] || fail "the music still sounds after it was switched off"
pgrep -P "$APP_PID" >/dev/null && fail "the trainer still has a child: $(pgrep -a -P "$APP_PID")"
grep -qE 'libfluidsynth|libSDL2_mixer' "/proc/$APP_PID/maps" && fail "the music left libraries behind"

switch_music "$main" "settings-music-on"
again=$(player_of) || fail "the music switched on again started no player"
[ "$again" != "$player" ] || fail "the ended player came back"
sleep 2
expect_music_outside "$again"
[ "$(loud_percent "$AUDIO")" -ge 50 ] || fail "the tune is not heard after switching it on again"

kill -KILL "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
wait_ended "$again" or-zombie || fail "the music player $again outlived the killed trainer"
echo "the player ended with the killed trainer"
