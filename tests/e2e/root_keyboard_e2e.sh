#!/usr/bin/env bash
# The root keyboard window "五笔字根" under X with a window manager and the shipped table: opened
# from the command menu, docked below the main window and following it; in a Chinese test the next
# character's keys light after a pause and go out at the next key, and a wrong character lights
# the next one a moment later; the heat view after the test; chosen again, the item closes the window.
# What is lit is read from the window's trace file. Pictures of the window (chart, hint, heat) go
# to the directory given as the second argument (default /tmp).
APP_DIR=$1
SHOTS=${2:-/tmp}
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8 # the line is cut into characters, not bytes

start_x
mkdir -p "$SHOTS"
command -v openbox >/dev/null || fail "openbox is needed: the window is docked by its frame"
start_window_manager
app=$(copy_app)
line="我们学习五笔，天天打字。"
for _ in $(seq 41); do printf '%s\r\n' "$line"; done | iconv -f UTF-8 -t GBK >"$app/dj.ktq"

# For each character: the keys that type it by its shortest way (fewest keys, then the shorter
# code, then table order), as xdotool types them and as the trace names them.
PYTHONPATH="$(dirname "$0")" python3 - "$app/ktq.wb" "$line" 天 >"$E2E_TMP/plan.txt" <<'EOF'
import sys
import wubi_table
ways, words = wubi_table.read(sys.argv[1])
for ch in sys.argv[2] + sys.argv[3]:
    if ch in "，。":
        print({"，": ",", "。": "."}[ch] + "\t-")
        continue
    found = []
    for code in ways[ch]:
        offered = words[code][:5]
        if ch in offered:
            alone = len(code) == 4 and len(words[code]) == 1
            found.append((len(code) + (0 if alone else 1), len(code), code, offered.index(ch), alone))
    found.sort(key=lambda f: (f[0], f[1]))
    _, _, code, index, alone = found[0]
    choice = "" if alone else (" " if index == 0 else str(index + 1))
    lit = " ".join(list(code) + ([] if alone else ["space" if index == 0 else str(index + 1)]))
    print(code + choice + "\tlit " + lit)
EOF
[ "$(wc -l <"$E2E_TMP/plan.txt")" -eq 13 ] || fail "no way to type every character of the line"
mapfile -t plan <"$E2E_TMP/plan.txt"
keys_of() { printf '%s' "${plan[$1]%%$'\t'*}"; }
lit_of() { printf '%s' "${plan[$1]#*$'\t'}"; }

trace="$E2E_TMP/keyboard.txt"
export MOSUO_KEYBOARD_TRACE="$trace"
last_lit() { [ -f "$trace" ] && tail -1 "$trace" || true; }
wait_lit() {
  local want=$1 limit=${2:-40}
  for _ in $(seq "$limit"); do [ "$(last_lit)" == "$want" ] && return 0; sleep 0.05; done
  fail "the trace ends with '$(last_lit)', expected '$want'"
}

# Waits until the keyboard's frame stands right below the main window's frame (or, with "above",
# right above it).
docked_below() {
  local side=${1:-below}
  for _ in $(seq 40); do
    frame_of "$main"; local mx=$FX my=$FY mh=$FH
    frame_of "$kb"
    local want=$((my + mh))
    [ "$side" == above ] && want=$((my - FH))
    [ "$FX" -eq "$mx" ] && [ "$FY" -eq "$want" ] && return 0
    sleep 0.05
  done
  fail "五笔字根 at $FX,$FY is not $side the main window's frame at $mx,$my (${mh} high)"
}
# 五笔字根 from the command menu: 输入法 (the fourth of 综合设置, 设置, 外观, 输入法), its third item.
choose_root_keyboard() { choose_by_menu "$main" "Down Down Down Down Right" "Down Down Return"; }

start_app "$app"
login_as "" "any"
main=$(wait_window "墨梭小子 2.1 <五笔>" 30) || fail "main window did not appear after the login"
sleep 0.5

choose_root_keyboard
kb=$(wait_window "五笔字根" 30) || fail "the menu item did not open 五笔字根"
docked_below
xdotool mousemove "$((FX + 120))" "$((FY + 400))" # off the keys
sleep 0.3
import -window "$kb" "$SHOTS/root-keyboard-chart.png"
# The pointer on G: its mnemonic in the strip.
eval "$(xwininfo -id "$kb" | awk '/Absolute upper-left X:/ {print "KX=" $4}
  /Absolute upper-left Y:/ {print "KY=" $4}')"
xdotool mousemove "$((KX + 5 + 11 + 4 * 46 + 20))" "$((KY + 26 + 54 + 26))"
sleep 0.3
import -window "$kb" "$SHOTS/root-keyboard-mnemonic.png"

# The keyboard follows the main window when it is moved; above it where the screen (768 high) has
# no room below.
xdotool windowmove "$main" 200 360
sleep 0.5
docked_below above
import -window root "$SHOTS/root-keyboard-above.png"
xdotool windowmove "$main" 200 20
sleep 0.5
docked_below

# A Chinese test: after a pause the first character's keys light; its first key puts them out.
click_client "$main" 61 69 # 开始 (on the banner)
sleep 2
wait_lit "$(lit_of 0)"
import -window "$kb" "$SHOTS/root-keyboard-hint.png"
xdotool type --delay 80 "$(keys_of 0 | cut -c1)"
wait_lit "lit -"
xdotool type --delay 80 "$(keys_of 0 | cut -c2-)"
# The next character lights after a pause only.
sleep 0.5
[ "$(last_lit)" == "lit -" ] || fail "the next character lit before the pause: $(last_lit)"
wait_lit "$(lit_of 1)" 60
# A wrong character (天 for 们): the one after it lights a moment later, without a pause.
xdotool type --delay 80 "$(keys_of 12)"
wait_lit "$(lit_of 2)" 12
grep -c '^lit' "$trace" >/dev/null

# The rest of the line, then eight lines more, each with one wrong code, for the heat view (at
# least 100 code letters).
for i in $(seq 2 11); do xdotool type --delay 50 "$(keys_of "$i")"; done
for _ in $(seq 8); do
  for i in $(seq 0 11); do
    if [ "$i" -eq 5 ]; then xdotool type --delay 50 "$(keys_of 12)"; else xdotool type --delay 50 "$(keys_of "$i")"; fi
  done
done
click_client "$main" 113 69 # 停止
sleep 1
[ "$(last_lit)" == "lit -" ] || fail "the keys stay lit after the test: $(last_lit)"
click_client "$kb" 30 289 # 热度
sleep 0.5
import -window "$kb" "$SHOTS/root-keyboard-heat.png"

# Chosen again, the menu item closes the window.
choose_root_keyboard
for _ in $(seq 40); do xdotool search --onlyvisible --name '^五笔字根$' >/dev/null 2>&1 || break; sleep 0.05; done
xdotool search --onlyvisible --name '^五笔字根$' >/dev/null 2>&1 && fail "the menu item did not close 五笔字根"
echo "root keyboard e2e: ok"
