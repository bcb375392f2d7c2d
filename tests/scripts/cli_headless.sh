#!/bin/bash
# The program as scripted users run it: exit codes, the trace file, key
# scripts from a file with comments, shots and the end-of-run screenshot.
# Usage: cli_headless.sh TAGLINER SOURCE_DIR BUILD_DIR
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"

# A quit through the save/quit dialog ends with 0.
printf 'Enter # no graph file\r\nF10 q\r\n' > "$work/quit.keys"
"$bin" --headless --keys "$work/quit.keys" --trace "$work/quit.trace" >/dev/null 2>"$work/quit.err"
check "quit exit code" 0 $?
check "quit stderr" "" "$(cat "$work/quit.err")"
check "quit trace ends" "exit 0" "$(tail -n 1 "$work/quit.trace")"
check "quit trace keys" 'key Enter
key F10
key "q"' "$(grep '^key ' "$work/quit.trace")"

# Running out of keys ends with 3, the message, and every screenshot written.
printf 'shot %s/first.png Enter shot %s/end.png\n' "$work" "$work" |
  "$bin" --headless --keys - --adapter ega --screenshot "$work/final.png" >/dev/null 2>"$work/end.err"
check "script end exit code" 3 $?
check "script end message" "key script ended" "$(cat "$work/end.err")"
for f in first end final; do
  check "$f.png size" "640 350" "$(png_size "$work/$f.png" 2>/dev/null)"
done
# Before the first key the console shows the banner; the end shows the menu.
if cmp -s "$work/first.png" "$work/end.png"; then
  echo "FAIL: the shot before the first key equals the one at the end"
  fail=1
fi

# A refused adapter: exit 1 and the start-up's message on standard output.
out=$(printf '' | "$bin" --headless --keys - --adapter ibm8514 2>/dev/null)
check "refused adapter exit code" 1 $?
check "refused adapter message" "sorry - can't use this video adapter" "$out"

# A bad command line: exit 2 with one line on standard error.
"$bin" --headless 2>"$work/bad.err" >/dev/null
check "bad command line exit code" 2 $?
check "bad command line lines" 1 "$(wc -l < "$work/bad.err")"

exit $fail
