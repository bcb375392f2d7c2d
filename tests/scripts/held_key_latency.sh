#!/bin/bash
# A movement key held at 30 keys a second on the largest graph: every key is
# read by the move loop as soon as it arrives (no backlog), and the move
# ends within 150 ms of the last key. Times come from the trace's delays
# (virtual milliseconds of the headless run).
# Usage: held_key_latency.sh TAGLINER SOURCE_DIR BUILD_DIR
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"

# A PostScript graph of exactly 65,500 bytes: long lines and strings, padded
# with spaces in front of its closing lines.
awk 'BEGIN {
  srand(11)
  n = split("%!PS-Adobe-2.0|%%Title: ORRERYPS GRAPH|%%BoundingBox: 0 0 612 792|%%EndComments|/m {moveto} def|/l {lineto} def|%%EndProlog|save|0.072 0.072 scale|%%EndSetup|%StartGraph", head, "|")
  for (i = 1; i <= n; i++) out = out head[i] "\r\n"
  tail = "stroke\r\n%EndGraph\r\n%StartLabels\r\n%EndLabels\r\nshowpage\r\nrestore\r\n%%Trailer\r\n"
  for (;;) {
    g = int(rand() * 10000) " " int(rand() * 7500) " m\r\n" int(rand() * 10000) " " int(rand() * 7500) " l\r\n(Peak A) show\r\n"
    if (length(out) + length(g) + length(tail) + 2 > 65500) break
    out = out g
  }
  pad = 65500 - length(out) - length(tail) - 2
  for (i = 0; i < pad; i++) out = out " "
  printf "%s\r\n%s", out, tail
}' > "$work/graph.ps"
check "graph size" 65500 "$(wc -c < "$work/graph.ps" | tr -d ' ')"

# Add a label, hold Right for 30 keys 33 ms apart, then quit without saving.
{
  printf 'F1 "held" Enter\ngap 33\n'
  for i in $(seq 30); do printf 'Right '; done
  printf '\ngap 200\nF10 q n\n'
} > "$work/held.keys"
"$bin" --headless --keys "$work/held.keys" --trace "$work/held.trace" "$work/graph.ps" > /dev/null 2> "$work/err"
check "exit code" 0 $?
check "stderr" "" "$(cat "$work/err")"
check "keys read" 30 "$(grep -c '^key Right$' "$work/held.trace")"

# Virtual time between reading one Right and reading the next key: at most
# the 33 ms gap plus one 5 ms poll while the key is held; after the last Right
# the move ends (the next key is read by the command loop) within 150 ms.
result=$(awk '
  /^key / {
    if (seen) { if (last) tailWait = wait; else if (wait > worst) worst = wait }
    seen = ($0 == "key Right"); wait = 0; count += seen; last = 0
    if (seen && count == 30) last = 1
    next
  }
  /^delay / { if (seen) wait += $2 }
  END { print worst, tailWait }' "$work/held.trace")
worst=${result% *}
tail_wait=${result#* }
if [ "$worst" -gt 38 ]; then
  echo "FAIL: a held key waited ${worst} ms to be read (backlog)"
  fail=1
fi
if [ "$tail_wait" -gt 150 ]; then
  echo "FAIL: the move ended ${tail_wait} ms after the last key"
  fail=1
fi
check "quit after the move" 'key F10
key "q"
key "n"' "$(sed -n '/^key F10$/,$p' "$work/held.trace" | grep '^key ')"
exit $fail
