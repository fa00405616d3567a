#!/usr/bin/env bash
# The settings window as a user meets it: a new user answers OK to the settings question and the
# window opens at "关于"; later "综合设置" from the menu, a colour chosen in the colour dialog, a
# music file typed in, "确认"; after an exit and a new login the colour and the music are back.
# Sound goes to SDL's disk driver, so the run can tell that the chosen music really plays.
# The screenshots of every page of a passing run are copied to /tmp/mosuo-e2e-settings/.
APP_DIR=$1
source "$(dirname "$0")/lib.sh"

# The run's own screenshots: other checkouts may run this script at the same time.
SHOTS="$E2E_TMP/shots"
mkdir -p "$SHOTS"

start_with_audio() {
  QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$2" "$1/mosuo" >"$E2E_TMP/app.log" 2>&1 &
  APP_PID=$!
}

shoot_settings() {
  local w
  w=$(settings_window) || fail "no settings window to photograph"
  eval "$(xdotool getwindowgeometry --shell "$w")"
  import -window root -crop "313x257+$X+$Y" +repage "$SHOTS/$1.png"
}

# Colour of a pixel of the last screenshot, as #RRGGBB.
pixel() {
  convert "$SHOTS/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# Share of the last second of written audio that is clearly not silent, in percent.
loud_percent() {
  tail -c 176400 "$1" | od -An -v -td2 -w2 | awk '{ if ($1 > 64 || $1 < -64) n++ } END { print int(100 * n / NR) }'
}

# Sign changes of the left channel in the last second: about 880 for a 440 Hz tone.
zero_crossings() {
  tail -c 176400 "$1" | od -An -v -td2 -w4 | awk '{ s = ($1 >= 0); if (NR > 1 && s != last) n++; last = s } END { print n }'
}

end_program() {
  local id
  id=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window to leave"
  click_at "$id" 411 69  # 退出 (on the banner)
  for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after 退出"
  APP_PID=""
}

start_x
app=$(copy_app)
sox -n -r 22050 -c 1 "$app/tone.wav" synth 1 sine 440 vol 0.5 || fail "sox cannot make the music file"

# A new user: OK to the settings question opens the window at "关于".
start_with_audio "$app" "$E2E_TMP/first.raw"
login_as "dove" "pw2"
answer_box "注意"              # 没有此用户,是否注册为新用户?
answer_box "祝贺你"            # 注册成功！
answer_focused_box            # 你的选项还没设置,是否现在设置? — OK
sid=$(settings_window) || fail "OK to the settings question opened no settings window"
sleep 0.5
shoot_settings "start-up-about"
click_at "$sid" 278 138        # 取消
sleep 0.5
id=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window after the settings window"

# "综合设置" through the menu, then the colour page and the colour dialog.
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove "$((X + 200))" "$((Y + 150))" click 3
sleep 0.7
xdotool key Down Return        # 综合设置, the first item
sid=$(settings_window) || fail "综合设置 opened no settings window"
sleep 0.5
shoot_settings "menu-about"
click_at "$sid" 35 71          # 测试文章
sleep 0.4
shoot_settings "page-text"
click_at "$sid" 100 71         # 颜色设置
sleep 0.4
shoot_settings "page-colour"
[ "$(pixel page-colour 192 195)" = "FFDDFF" ] || fail "the typed-text picker does not show RGB(255,221,255)"
click_at "$sid" 192 195        # the typed-text colour picker
cid=$(wait_window "颜色" 50) || fail "no colour dialog"
sleep 0.5
import -window root "$SHOTS/colour-dialog.png"
# The toolkit's own dialogs speak Chinese: its Simplified Chinese catalogue is in the process.
grep -q 'qtbase_zh_CN\.qm' "/proc/$APP_PID/maps" || fail "the toolkit's Chinese catalogue is not loaded"
click_at "$cid" 420 346        # the HTML field
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 '#00ff80'
xdotool key Return
sleep 0.5
shoot_settings "page-colour-chosen"
[ "$(pixel page-colour-chosen 192 195)" = "00FF80" ] || fail "the picker does not show the chosen colour"

# The sound page: the music file instead of "默认".
click_at "$sid" 160 71         # 声音设置
sleep 0.4
shoot_settings "page-sound"
click_at "$sid" 133 150        # 默认 off
click_at "$sid" 101 174        # the music path box
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$app/tone.wav"
sleep 0.3
shoot_settings "page-sound-chosen"
click_at "$sid" 278 88         # 确认
sleep 1.5
settings_window >/dev/null 2>&1 && fail "确认 left the settings window open"
[ "$(loud_percent "$E2E_TMP/first.raw")" -ge 80 ] || fail "the chosen music does not play after 确认"
end_program

# Stored in the user's record: the colour (RGB(0,255,128) = 8453888) and the music file.
stored=$(sqlite3 "$app/yh.ktq" "select hex(\"set\") from users where name = cast('dove' as blob)" |
  xxd -r -p | iconv -f GBK -t UTF-8)
[ "$(awk -F'■' '{ print $4 }' <<<"$stored")" = "8453888" ] || fail "the colour is not stored: $stored"
[ "$(awk -F'■' '{ print $9 }' <<<"$stored")" = "$app/tone.wav" ] || fail "the music is not stored: $stored"

# Back again: the music plays from the login, and the colour page shows the colour.
start_with_audio "$app" "$E2E_TMP/second.raw"
login_as "dove" "pw2"
id=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window at the second login"
sleep 2
[ "$(loud_percent "$E2E_TMP/second.raw")" -ge 80 ] || fail "no music after the second login"
crossings=$(zero_crossings "$E2E_TMP/second.raw")
[ "$crossings" -ge 840 ] && [ "$crossings" -le 920 ] ||
  fail "the music after the login is not the chosen 440 Hz tone ($crossings sign changes)"
import -window root "$SHOTS/main-window-again.png"
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove "$((X + 200))" "$((Y + 150))" click 3
sleep 0.7
xdotool key Down Down Right    # 设置 and its submenu
sleep 0.4
xdotool key Down Down Return   # 颜色设置, after 声音 and 测试文章
sid=$(settings_window) || fail "颜色设置 opened no settings window"
sleep 0.5
shoot_settings "again-colour"
[ "$(pixel again-colour 192 195)" = "00FF80" ] || fail "the chosen colour is not back"
click_at "$sid" 160 71
sleep 0.4
shoot_settings "again-sound"
click_at "$sid" 278 138        # 取消
sleep 0.5
end_program
rm -rf /tmp/mosuo-e2e-settings && cp -r "$SHOTS" /tmp/mosuo-e2e-settings
echo "PASS"
