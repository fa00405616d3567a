#!/usr/bin/env bash
# Installs into a temporary prefix, makes the install tree read-only, and uses the installed
# program as a new user would: register, finish a test. The store and the record must appear in
# the user's data directory, private to the user, and nothing may be written under the prefix.
BUILD_DIR=$1
APP_DIR=$BUILD_DIR/app
source "$(dirname "$0")/lib.sh"

prefix=$E2E_TMP/prefix
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -3 "$E2E_TMP/install.log")"
[ -x "$prefix/bin/mosuo" ] || fail "no launcher in bin/"
[ -n "$(find "$prefix/lib" -path '*/mosuo/tamric.tlr')" ] || fail "no runtime library under lib/"
player=$(find "$prefix/lib" -path '*/mosuo/mosuo-music')
[ -x "$player" ] || fail "no music player beside the runtime library"
for f in ktq.wb dj.ktq yy.ktq english.ktq Readme.txt kai-banner.ttf kai-banner-ARPHICPL.TXT \
  song-strikes.ttf song-strikes-ARPHICPL.TXT; do
  [ -f "$prefix/share/mosuo/$f" ] || fail "no $f in share/mosuo"
done
[ -f "$prefix/share/applications/org.example.mosuo.desktop" ] || fail "no desktop entry"
[ -f "$prefix/share/icons/hicolor/48x48/apps/org.example.mosuo.png" ] || fail "no icon"
chmod -R a-w "$prefix"
trap 'chmod -R u+w "$prefix" 2>/dev/null; e2e_cleanup' EXIT
# What the tree holds before the run: every path with its size and time.
snapshot() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
before=$(snapshot)

export XDG_DATA_HOME=$E2E_TMP/data
start_x
start_app "$prefix/bin"
login_as "amber" "secret7"
answer_box "注意"              # 没有此用户,是否注册为新用户?
answer_box "祝贺你"            # 注册成功！
sleep 0.8
xdotool key Escape             # 你的选项还没设置…: Cancel stores the defaults
id=$(wait_window "墨梭小子 2.1 <五笔>" 50) || fail "no main window after registering"
# The new user's default tune plays in the installed music player, beside the runtime library.
running=""
for _ in $(seq 50); do
  running=$(pgrep -P "$APP_PID" -x mosuo-music | head -1 || true)
  [ -n "$running" ] && break
  sleep 0.1
done
[ -n "$running" ] || fail "the default tune started no music player"
[ "$(readlink "/proc/$running/exe")" = "$(readlink -f "$player")" ] ||
  fail "the music player runs from $(readlink "/proc/$running/exe"), not from the install"
# The Song face's text comes from the installed strike copy.
grep -q "$prefix/share/mosuo/song-strikes.ttf" "/proc/$APP_PID/maps" ||
  fail "the installed program did not open its strike copy of the Song face"
click_at "$id" 61 69           # 开始 (on the banner)
sleep 0.3
xdotool key --window "$id" ctrl
xdotool type --delay 80 "the quick brown fox"
sleep 0.3
click_at "$id" 113 69          # 停止
sleep 0.5
click_at "$id" 411 69          # 退出
for _ in $(seq 30); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end after 退出"
APP_PID=""

data=$XDG_DATA_HOME/mosuo
[ -f "$data/yh.ktq" ] || fail "no user store in $data"
[ -f "$data/jl/amber.jl" ] || fail "no record file in $data/jl"
bytes=$(stat -c %s "$data/jl/amber.jl")
[ "$bytes" -eq 65 ] || fail "the record file holds $bytes bytes, expected one 65-byte line"
for path in "$data:700" "$data/jl:700" "$data/yh.ktq:600" "$data/jl/amber.jl:600"; do
  mode=$(stat -c %a "${path%:*}")
  [ "$mode" = "${path##*:}" ] || fail "${path%:*} has mode $mode, expected ${path##*:}"
done
[ "$(snapshot)" = "$before" ] || fail "the run wrote under the install prefix:
$(diff <(echo "$before") <(snapshot))"
echo "PASS"
