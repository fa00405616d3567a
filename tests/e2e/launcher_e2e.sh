#!/usr/bin/env bash
# The shipped program is the launcher: it carries the program image, hands over to the runtime
# library, which shows the login window, and a launcher whose image is damaged shows an error box
# and ends with a non-zero status.
APP_DIR=$1
source "$(dirname "$0")/lib.sh"

# The image, read straight from the executable: six windows, the menu tree and the constants.
dump=$("$APP_DIR/mosuo-image" dump "$APP_DIR/mosuo") || fail "mosuo-image cannot read the launcher"
windows=$(grep -c '^window 0x52' <<<"$dump")
[ "$windows" -eq 6 ] || fail "the image lists $windows windows, not 6"
for name in LoginWindow MainWindow CodeLookupWindow SettingsWindow HistoryWindow UserEditWindow; do
  grep -q "^window 0x52[0-9A-F]* class 0x19[0-9A-F]* \"$name\"" <<<"$dump" || fail "no window $name"
done
grep -q '^  menu$' <<<"$dump" || fail "no menu tree"
grep -q '^    0x26[0-9A-F]* "文件" \[pop-up only\]$' <<<"$dump" || fail "no hidden top menu entry"
grep -q '^          0x26[0-9A-F]* "音效" -> 0x04[0-9A-F]* \[checked\]$' <<<"$dump" ||
  fail "no checked 音效 at level 3"
grep -q '^constants (7)$' <<<"$dump" || fail "the constants are not listed"
grep -q '^  0x18[0-9A-F]* text 104 bytes ' <<<"$dump" || fail "no punctuation table"
"$APP_DIR/mosuo-image" verify "$APP_DIR/mosuo" | grep -qx OK || fail "the image does not verify"

start_x

# Waits for the program to end; its exit status goes to END_STATUS. Not in a command
# substitution: only this shell, the program's parent, can collect the status.
wait_end() {
  for _ in $(seq 50); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  END_STATUS=0
  wait "$APP_PID" || END_STATUS=$?
  APP_PID=""
}

# The launcher shows the login window through the runtime library, under both library names, and
# ends cleanly when the login is cancelled (the library is unloaded after the entry returns).
for library in tamric.tlr tamric.tle; do
  app=$(copy_app)
  [ "$library" = tamric.tle ] && mv "$app/tamric.tlr" "$app/tamric.tle"
  start_app "$app"
  id=$(wait_window "墨梭小子2.1" 100) || fail "no login window with $library"
  grep -q "/$library\$" "/proc/$APP_PID/maps" || fail "$library is not loaded"
  [ "$(readlink "/proc/$APP_PID/exe")" = "$(readlink -f "$app/mosuo")" ] || fail "not the launcher"
  sleep 3  # past the splash, with room for a slow machine
  id=$(wait_window "墨梭小子2.1" 10) || fail "login window went away"
  click_at "$id" 74 179  # 取消
  wait_end
  status=$END_STATUS
  [ "$status" -eq 0 ] || fail "the program ended with status $status after 取消 ($library)"
  rm -rf "$app"
done

# One flipped byte inside the carried image: an error box, then a non-zero status.
app=$(copy_app)
offset=$(grep -obUaP 'HXOLKPRG' "$app/mosuo" | tail -1 | cut -d: -f1)
[ -n "$offset" ] || fail "no image magic in the launcher"
byte_at=$((offset + 3000))
printf '\x5a' | dd of="$app/mosuo" bs=1 seek="$byte_at" conv=notrunc status=none
cmp -s "$APP_DIR/mosuo" "$app/mosuo" && fail "the byte did not change"
start_app "$app"
answer_box "错误"
wait_end
status=$END_STATUS
[ "$status" -ne 0 ] || fail "a damaged image ended with status 0"
grep -q "程序映像缺失或已损坏" "$E2E_TMP/app.log" || fail "no error text: $(cat "$E2E_TMP/app.log")"
wait_window "墨梭小子2.1" 5 >/dev/null && fail "the login window opened from a damaged image"
echo "launcher e2e: OK"
