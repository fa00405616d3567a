#!/usr/bin/env bash
# The program in a Wayland session: weston nested in the private X server, typed at and clicked
# through it. Natively (QT_QPA_PLATFORM=wayland) the code lookup window is a child of the main
# window's surface, beside it and over none of it; a click in lookupBox, then on 开始, leaves the
# keyboard with the test, and a Chinese line typed through the built-in Wubi is recorded whole at
# 100%. With --xwayland as second argument, instead, QT_QPA_PLATFORM is unset and the program
# runs through Xwayland, where weston's window manager places tool windows by itself and ignores
# later moves: the lookup window and the root keyboard must still stand clear of the main window,
# and the line typed with the lookup window open is recorded whole. Screenshots go to
# $MOSUO_E2E_SHOTS (default /tmp).
APP_DIR=$1
THROUGH_XWAYLAND=${2:-}
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8 # the line is cut into characters, not bytes

for tool in weston weston-debug Xwayland; do
  command -v "$tool" >/dev/null || fail "$tool is needed (packages weston, xwayland)"
done
SHOTS=${MOSUO_E2E_SHOTS:-/tmp}
# weston's output (1024 x 768) in the top left of a larger screen: the pointer can come into it
# from outside, and only a pointer that entered it reaches its clients.
E2E_SCREEN=1280x1024x24
start_x
start_weston
app=$(copy_app)
line="我们学习五笔，天天打字。"
for _ in $(seq 41); do printf '%s\r\n' "$line"; done | iconv -f UTF-8 -t GBK >"$app/dj.ktq"
wubi_plan "$app/ktq.wb" "$line" | cut -f1 >"$E2E_TMP/keys.txt"
mapfile -t keys <"$E2E_TMP/keys.txt"
[ "${#keys[@]}" -eq 12 ] || fail "no way to type every character of the line"
trace="$E2E_TMP/lookup.txt"
export MOSUO_LOOKUP_TRACE="$trace"
record="$app/jl/默认用户.jl"

click() { xdotool mousemove 1250 1000 sleep 0.1 mousemove "$1" "$2" sleep 0.1 click "${3:-1}"; }
# Whether the rectangles "left top right bottom" $1 and $2 (right and bottom outside) overlap.
overlap() {
  local a b
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  [ "${a[0]}" -lt "${b[2]}" ] && [ "${b[0]}" -lt "${a[2]}" ] && [ "${a[1]}" -lt "${b[3]}" ] &&
    [ "${b[1]}" -lt "${a[3]}" ]
}
# The login window's client area at $1 $2: the default user, any password, 登陆.
log_in_at() {
  click $(($1 + 120)) $(($2 + 152))
  xdotool type --delay 40 "any"
  click $(($1 + 33)) $(($2 + 179))
}
# A click in lookupBox at $1 $2 (the keyboard goes to the lookup window), then on 开始 at $3 $4:
# the line typed must reach the test, none of it lookupBox.
type_test() {
  click "$1" "$2"
  sleep 0.3
  click "$3" "$4"
  sleep 0.6
  for k in "${keys[@]}"; do
    xdotool type --delay 60 "$k"
    sleep 0.05
  done
  sleep 0.5
  grep -q '[a-z]' <(head -1 "$trace") &&
    fail "the test's keys went into lookupBox: $(head -1 "$trace")"
  true
}
# Waits until the program shows $1 popups (menus).
wait_popups() {
  for _ in $(seq 50); do
    [ "$(wayland_views | grep -c '^xdg_popup|')" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "no menu came"
}
# The command menu (the right button at $1 $2), its row $3 (counted from 1), the row $4 of that
# row's submenu; by the keys, the pointer moved off the menu first.
choose_from_menu() {
  xdotool mousemove "$1" "$2" click 3
  wait_popups 1
  xdotool mousemove $(($1 - 200)) $(($2 + 150))
  sleep 0.5
  for _ in $(seq "$3"); do xdotool key Down; sleep 0.15; done
  xdotool key Right
  wait_popups 2
  sleep 0.3
  for _ in $(seq $(($4 - 1))); do xdotool key Down; sleep 0.15; done
  xdotool key Return
}
wait_end() {
  for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after 退出"
  APP_PID=""
}

if [ "$THROUGH_XWAYLAND" != "--xwayland" ]; then
# --- natively on Wayland -------------------------------------------------------------------------
QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy "$app/mosuo" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
wayland_window "墨梭小子2.1" 100 >/dev/null || fail "no login window on Wayland"
sleep 3 # the splash and the credits panel
# Its place read again: the window the splash grows into may stand elsewhere by now.
view=$(wayland_window "墨梭小子2.1" 10) || fail "the login window went away"
read -r l t _ _ <<<"$view"
log_in_at "$l" "$t"
view=$(wayland_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window on Wayland"
read -r l t r b <<<"$view"
# The compositor puts it anywhere: dragged by its title bar to the left, there is room beside it.
xdotool mousemove $((l + 150)) $((t + 12)) sleep 0.3 mousedown 1 sleep 0.3
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((l + 150 + (160 - l - 150) * step / 8)) $((t + 12 + (28 - t - 12) * step / 8)) sleep 0.1
done
xdotool mouseup 1
sleep 0.8
view=$(wayland_window "墨梭小子 2.1 <五笔>" 10) || fail "the main window went away"
read -r l t r b <<<"$view"
main="$l $t $r $b"
# The client area within the view: the toolkit's title bar above it, an even border round the rest.
border=$(((r - l - 470) / 2))
cx=$((l + border)) cy=$((b - border - 408))
zed=""
for _ in $(seq 50); do
  zed=$(wayland_children 146 131 | head -1)
  [ -n "$zed" ] && break
  sleep 0.1
done
[ -n "$zed" ] || fail "the lookup window is no child surface of the main window"
wayland_window "zed" 1 >/dev/null && fail "the lookup window is a top-level window a shell may activate"
echo "Wayland: main window view at $main, lookup window at $zed"
read -r zl zt _ _ <<<"$zed"
[ "$zl" -eq "$r" ] && [ "$zt" -eq $((t + 28)) ] ||
  fail "the lookup window at $zed is not beside the main window at $main"
overlap "$zed" "$main" && fail "the lookup window at $zed covers the main window at $main"
type_test $((zl + 60)) $((zt + 25)) $((cx + 61)) $((cy + 69))
import -window root "$SHOTS/mosuo-e2e-wayland-native.png"
click $((cx + 113)) $((cy + 69)) # 停止
sleep 0.8
expect_full_record "$record" "${#line}"
tests=$(wc -l <"$record")
# The root keyboard from the command menu (输入法, 五笔字根): a child surface below the main window.
choose_from_menu $((cx + 300)) $((cy + 150)) 4 3 # 输入法, 五笔字根
below=""
for _ in $(seq 50); do
  below=$(wayland_views | awk -F'|' -v l="$l" -v b="$b" '$1 == "wl_subsurface" && $2 == l && $3 == b')
  [ -n "$below" ] && break
  sleep 0.1
done
[ -n "$below" ] || fail "the root keyboard is no child surface below the main window: $(wayland_views)"
wayland_views | grep -q '^xdg_toplevel|.*|五笔字根$' && fail "the root keyboard is a top-level window"
import -window root "$SHOTS/mosuo-e2e-wayland-root-keyboard.png"
click $((cx + 411)) $((cy + 69)) # 退出
wait_end

# --- natively, 黑金 for a new user: drawn transparent outside its outline ----------------------------
QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy "$app/mosuo" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
wayland_window "墨梭小子2.1" 100 >/dev/null || fail "no login window on Wayland"
sleep 3
view=$(wayland_window "墨梭小子2.1" 10) || fail "the login window went away"
read -r l t _ _ <<<"$view"
click $((l + 110)) $((t + 123))
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 40 "amber"
click $((l + 120)) $((t + 152))
xdotool type --delay 40 "secret7"
click $((l + 33)) $((t + 179))
for box in "注意" "祝贺你"; do # 没有此用户,是否注册为新用户? / registered
  wayland_window "$box" 50 >/dev/null || fail "no message box titled $box"
  sleep 0.5
  xdotool key Return
done
# 你的选项还没设置: 取消 keeps the defaults. The box comes once the last one has gone.
for _ in $(seq 50); do
  wayland_views | grep -q '^xdg_toplevel|.*|祝贺你$' || break
  sleep 0.1
done
for _ in $(seq 50); do
  [ "$(wayland_views | grep -c '^xdg_toplevel|')" -ge 1 ] && break
  sleep 0.1
done
sleep 0.8
xdotool key Escape
view=$(wayland_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window for amber"
read -r l t r b <<<"$view"
border=$(((r - l - 470) / 2))
cx=$((l + border)) cy=$((b - border - 408))
choose_from_menu $((cx + 300)) $((cy + 150)) 3 2 # 外观, 黑金
sleep 1
for _ in $(seq 30); do # the window is made anew, frameless
  view=$(wayland_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window in 黑金"
  read -r l t r b <<<"$view"
  [ $((r - l)) -eq 470 ] && break
  sleep 0.2
done
[ $((r - l)) -eq 470 ] && [ $((b - t)) -eq 445 ] ||
  fail "黑金 stands at $l $t $r $b, not frameless at 470 x 445"
import -window root "$SHOTS/mosuo-e2e-wayland-blackgold.png"
# Outside the outline the desktop shows through; the gold bump above the top edge is drawn.
colour() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -1
}
[ "$(colour $((l + 1)) $((t + 1)))" = "59 82 116" ] ||
  fail "the corner outside the outline is $(colour $((l + 1)) $((t + 1))), not the desktop"
read -r red green blue <<<"$(colour $((l + 235)) $((t + 5)))"
[ "$red" -gt 150 ] && [ "$green" -gt 100 ] && [ "$blue" -lt 120 ] ||
  fail "no gold at the bump: $red $green $blue"
kill "$APP_PID"
wait_end

echo "PASS"
exit 0
fi

# --- through Xwayland: QT_QPA_PLATFORM unset, DISPLAY and WAYLAND_DISPLAY both set ----------------
xw() { DISPLAY=$XWAYLAND "$@"; }
# Waits until a window titled $1 on Xwayland has stood still for a second (the program may show it
# anew meanwhile, with another id); prints its id.
settled_window() {
  local id="" last="" now still=0
  for _ in $(seq 40); do
    id=$(DISPLAY=$XWAYLAND wait_window "$1" 10) || { still=0; continue; }
    now="$id $(xw xwininfo -id "$id" 2>/dev/null | awk '/Absolute upper-left/ {printf "%s ", $4}')"
    if [ "$now" = "$last" ]; then
      still=$((still + 1))
      [ "$still" -ge 4 ] && { echo "$id"; return 0; }
    else
      still=0 last=$now
    fi
    sleep 0.25
  done
  return 1
}
env -u QT_QPA_PLATFORM DISPLAY="$XWAYLAND" SDL_AUDIODRIVER=dummy "$app/mosuo" \
  >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
id=$(DISPLAY=$XWAYLAND wait_window "墨梭小子2.1" 100) || fail "no login window through Xwayland"
sleep 3
xw client_geometry "$id"
log_in_at "$X" "$Y"
main=$(DISPLAY=$XWAYLAND wait_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window through Xwayland"
zed=$(settled_window "zed") || fail "no lookup window through Xwayland"
xw client_geometry "$main"
mx=$X my=$Y mainRect="$X $Y $((X + WIDTH)) $((Y + HEIGHT))"
xw client_geometry "$zed"
zedRect="$X $Y $((X + WIDTH)) $((Y + HEIGHT))"
echo "Xwayland: main window at $mainRect, lookup window at $zedRect"
xw xprop -id "$zed" _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR
overlap "$zedRect" "$mainRect" && fail "the lookup window at $zedRect covers the main window"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ] ||
  fail "the lookup window at $zedRect is not on weston's screen"
type_test $((X + 60)) $((Y + 25)) $((mx + 61)) $((my + 69))
import -window root "$SHOTS/mosuo-e2e-wayland-xwayland.png"
click $((mx + 113)) $((my + 69)) # 停止
sleep 0.8
expect_full_record "$record" "${#line}"
# The root keyboard from the command menu (输入法, 五笔字根), below the main window: its rows
# clicked, the pointer coming into weston's output from outside first.
xw_windows() { DISPLAY=$XWAYLAND xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null || true; }
# Waits for a window of the program not among $1 (ids, one a line); sets X Y WIDTH HEIGHT.
new_popup() {
  local popup=""
  for _ in $(seq 30); do
    popup=$(xw_windows | grep -vxF "$1" | head -1 || true)
    [ -n "$popup" ] && break
    sleep 0.1
  done
  [ -n "$popup" ] || fail "no menu came"
  sleep 0.3
  eval "$(DISPLAY=$XWAYLAND xdotool getwindowgeometry --shell "$popup")"
  echo "$popup"
}
steady=$(xw_windows)
click $((mx + 300)) $((my + 150)) 3
menu=$(new_popup "$steady")
eval "$(DISPLAY=$XWAYLAND xdotool getwindowgeometry --shell "$menu")"
xdotool mousemove $((X + WIDTH / 3)) $((Y + HEIGHT * 79 / 184)) # 输入法
submenu=$(new_popup "$(printf '%s\n%s' "$steady" "$menu")")
eval "$(DISPLAY=$XWAYLAND xdotool getwindowgeometry --shell "$submenu")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 5 / 6)) sleep 0.3 click 1 # 五笔字根
keyboard=$(settled_window "五笔字根") || fail "no root keyboard through Xwayland"
xw client_geometry "$keyboard"
keyboardRect="$X $Y $((X + WIDTH)) $((Y + HEIGHT))"
echo "Xwayland: root keyboard at $keyboardRect"
overlap "$keyboardRect" "$mainRect" && fail "the root keyboard at $keyboardRect covers the main window"
sleep 1 # weston fades out the window it replaced
import -window root "$SHOTS/mosuo-e2e-wayland-xwayland-root-keyboard.png"
click $((mx + 411)) $((my + 69)) # 退出
wait_end
echo "PASS"
