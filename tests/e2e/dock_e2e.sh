#!/usr/bin/env bash
# The code lookup window under a window manager docks at the same place beside the main window
# when it comes with the login as when "启动编码提示" opens it again: its frame's top 28 pixels
# below the main window's frame's top, its frame's left at the main frame's right.
APP_DIR=$1
SHOTS=${2:-/tmp}
source "$(dirname "$0")/lib.sh"

command -v openbox >/dev/null || fail "openbox is needed: the frames are the window manager's"
start_x
openbox >/dev/null 2>&1 &
sleep 1
app=$(copy_app)

# Waits until both windows have stood still for a second; then sets DX and DY, the lookup
# window's frame place relative to the main frame's top right corner.
settled_offset() {
  local main=$1 zed=$2 still=0 last=""
  for _ in $(seq 40); do
    frame_of "$main"
    local mx=$FX my=$FY mw=$FW
    frame_of "$zed"
    local now="$mx $my $mw $FX $FY"
    if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
    last=$now
    [ "$still" -ge 4 ] && break
    sleep 0.25
  done
  DX=$((FX - mx - mw)) DY=$((FY - my))
}

start_app "$app"
login_as "" ""
main=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window after the login"
zed=$(wait_window "zed" 30) || fail "the lookup window did not come with the login"
settled_offset "$main" "$zed"
echo "at the login: lookup frame at main frame's right + $DX, top + $DY"
import -window root "$SHOTS/mosuo-e2e-dock-login.png"
[ "$DX" -eq 0 ] && [ "$DY" -eq 28 ] ||
  fail "at the login the lookup window docks at right + $DX, top + $DY (not + 0, + 28)"

# Closed by the window manager, then "启动编码提示" from the 操作 menu opens it again.
xdotool windowactivate --sync "$zed" key alt+F4 2>/dev/null || true
for _ in $(seq 30); do wait_window "zed" 1 >/dev/null || break; done
wait_window "zed" 1 >/dev/null && fail "the lookup window did not close"
click_client "$main" 202 69 # 操作
sleep 0.5
xdotool key Up Up Up Up Return # from the end: 关于, 用户, 查看成长历程, 启动编码提示
zed=$(wait_window "zed" 30) || fail "启动编码提示 did not open the lookup window"
settled_offset "$main" "$zed"
echo "reopened: lookup frame at main frame's right + $DX, top + $DY"
import -window root "$SHOTS/mosuo-e2e-dock-reopened.png"
[ "$DX" -eq 0 ] && [ "$DY" -eq 28 ] ||
  fail "reopened, the lookup window docks at right + $DX, top + $DY (not + 0, + 28)"

click_client "$main" 411 69 # 退出
for _ in $(seq 30); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after 退出"
APP_PID=""
echo "PASS"
