#!/usr/bin/env bash
# The end of a session while only the login window is open, through the real program: SIGTERM or
# SIGHUP ends it at once with status 0, during the splash, at the login window, and while one of
# its questions or the new user's settings are open. What was promised is kept (an account whose
# "注册成功" was shown), nothing else is written, and the store stays whole.
# Screenshots go to the directory given as the second argument (default: the run's own).
APP_DIR=$1
source "$(dirname "$0")/lib.sh"
SHOTS=${2:-$E2E_TMP/shots}
mkdir -p "$SHOTS"

store_check() { sqlite3 "$app/yh.ktq" "pragma integrity_check"; }
users() { sqlite3 "$app/yh.ktq" "select cast(name as text) from users order by 1" | tr '\n' ' '; }
settings_length() {
  sqlite3 "$app/yh.ktq" "select length(\"set\") from users where name = cast('$1' as blob)"
}
# The login window after its splash, with a name and a password typed; no button pressed yet.
type_login() {
  local id
  wait_window "墨梭小子2.1" 50 >/dev/null || fail "login window did not appear"
  sleep 3
  id=$(wait_window "墨梭小子2.1" 10) || fail "login window went away"
  click_at "$id" 110 123
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 40 "$1"
  click_at "$id" 120 152
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 40 "$2"
  LOGIN=$id
}
# The one visible window of the program (a box without a title of its own); prints its id.
only_window() {
  local id
  for _ in $(seq 60); do
    id=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | tail -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# Ends the program with the signal while what is open is on the screen; shot $2 shows it.
end_shown() {
  sleep 0.5
  import -window root "$SHOTS/$2.png"
  end_by_signal "$1"
  [ "$(store_check)" = "ok" ] || fail "the store is damaged after SIG$1 ($2): $(store_check)"
  echo "SIG$1 with $2: ended cleanly; users: $(users)"
}

start_x
start_window_manager
app=$(copy_app)

# During the splash, then at the login window.
start_app "$app"
wait_window "墨梭小子2.1" 50 >/dev/null || fail "login window did not appear"
end_shown HUP login-splash
start_app "$app"
type_login "" ""
end_shown TERM login-window

# "没有此用户,是否注册为新用户?": nobody answers, so nobody is registered.
start_app "$app"
type_login "kite" "pw1"
click_at "$LOGIN" 33 179 # 登陆
wait_window "注意" 40 >/dev/null || fail "no registration question"
end_shown TERM registration-question
[ "$(users)" = "" ] || fail "an unanswered registration question registered $(users)"

# "注意事项" from 注册.
start_app "$app"
type_login "" ""
click_at "$LOGIN" 112 179 # 注册
wait_window "注册事项" 40 >/dev/null || fail "注册 showed no help"
end_shown TERM registration-help

# "注册成功" shown: the account is there.
start_app "$app"
type_login "kite" "pw1"
click_at "$LOGIN" 33 179
answer_box "注意" # 是否注册为新用户? — 确定
wait_window "祝贺你" 40 >/dev/null || fail "no 注册成功 box"
end_shown TERM registration-done
[ "$(users)" = "kite " ] || fail "the account of 注册成功 is missing: $(users)"

# The new user's settings question, then the settings window it opens.
start_app "$app"
type_login "lark" "pw2"
click_at "$LOGIN" 33 179
answer_box "注意"
answer_box "祝贺你"
sleep 1 # 祝贺你 goes, the main window's settings question comes
only_window >/dev/null || fail "no settings question"
end_shown TERM settings-question
[ "$(users)" = "kite lark " ] || fail "the second account is missing: $(users)"
# Unanswered, the question counts as 取消: the defaults are the user's, stored at the end.
[ "$(settings_length lark)" -gt 0 ] || fail "no settings stored for the new user"

start_app "$app"
type_login "wren" "pw3"
click_at "$LOGIN" 33 179
answer_box "注意"
answer_box "祝贺你"
sleep 1
box=$(only_window) || fail "no settings question"
sleep 0.5
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return # 你的选项还没设置 — 确定 opens 设置
settings_window >/dev/null || fail "the settings window did not open"
end_shown TERM settings-window
[ "$(users)" = "kite lark wren " ] || fail "the third account is missing: $(users)"
echo "PASS"
