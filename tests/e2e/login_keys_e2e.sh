#!/usr/bin/env bash
# The login window as a new user meets it: the splash ends on the same window, the banner picture
# is shown, Return in the name box enters as the built-in user, and Tab and Return in the about
# box log nobody else in.
APP_DIR=$1
source "$(dirname "$0")/lib.sh"

start_x
app=$(copy_app)
start_app "$app"
first=$(wait_window "墨梭小子2.1" 50) || fail "login window did not appear"
sleep 3 # the splash (1.5 s) and the sliding credits panel
id=$(wait_window "墨梭小子2.1" 10) || fail "login window went away"
[ "$id" = "$first" ] || fail "the splash ended on a new native window ($first, then $id)"

# The banner picture that the program image carries, centred in its 155 x 60 box at (14, 12).
logo="$(dirname "$0")/../../data/image/logo.gif"
import -window root "$E2E_TMP/login.png"
eval "$(xdotool getwindowgeometry --shell "$id")"
read -r w h <<<"$(identify -format '%w %h' "$logo")"
convert "$E2E_TMP/login.png" -crop "${w}x${h}+$((X + 14 + (155 - w) / 2))+$((Y + 12 + (60 - h) / 2))" \
  +repage "$E2E_TMP/shown-logo.png"
differ=$(compare -metric AE -fuzz 8% "$E2E_TMP/shown-logo.png" "$logo" null: 2>&1 || true)
echo "banner pixels unlike the picture: $differ of $((w * h))"
[ "${differ%%.*}" -lt $((w * h / 50)) ] || fail "the banner picture is not shown ($differ pixels differ)"

# Return in the name box, which shows the built-in user, enters as the default user.
click_at "$id" 110 123
xdotool key Return
main=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "Return in the name box did not log in"
wait_window "墨梭小子2.1" 3 >/dev/null && fail "the login window stayed after the login"

# The about box from the menu: its last item. Tab and Return there must log nobody in.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 10)) $((Y + 400)) click 3
sleep 0.8
xdotool key Up Return
about=$(wait_window "墨梭小子2.1" 30) || fail "关于墨梭小子 opened no about box"
xdotool windowfocus --sync "$about" 2>/dev/null || true
for key in Return Tab Return Tab Return Tab Tab Return; do
  xdotool key "$key"
  sleep 0.2
done
sleep 1
mains=$(xdotool search --onlyvisible --name '^墨梭小子 2\.1 <' | wc -l)
[ "$mains" -eq 1 ] || fail "Return in the about box opened $mains main windows"
click_at "$about" 90 140 # on the credits: the about box closes
sleep 0.5
wait_window "墨梭小子2.1" 3 >/dev/null && fail "a click on the credits did not close the about box"

click_at "$main" 411 69 # 退出 (on the banner)
for _ in $(seq 30); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after 退出"
APP_PID=""
echo "PASS"
