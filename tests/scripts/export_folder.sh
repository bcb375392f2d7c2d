#!/bin/bash
# --export over a folder of graphs in a shell loop, with no display at all:
# every graph becomes a PDF (or EPS) with exit status 0, a file that is no
# graph gives status 1 and one line, and the loop goes on after it.
# Usage: export_folder.sh TAGLINER SOURCE_DIR BUILD_DIR
set -u
bin=$(realpath "$1")
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR

cp "$src/tests/fixtures/orrery.lip" "$work/a.lip"
cp "$src/tests/fixtures/marksmith-font2.lip" "$work/b.lip"
printf 'not a graph\r\n' > "$work/c.lip"
cp "$src/tests/fixtures/orreryps.ps" "$work/d.lip"
format=pdf
command -v gs >/dev/null || format=eps  # EPS needs no Ghostscript
codes=
cd "$work" || exit 1
for f in *.lip; do
  "$bin" --export "${f%.lip}.$format" "$f" 2>>errors.txt
  codes+="$f:$? "
done
check "exit statuses" "a.lip:0 b.lip:0 c.lip:1 d.lip:0 " "$codes"
check "one line for the file that is no graph" 1 "$(wc -l < errors.txt)"
for n in a b d; do
  head=$(head -c 5 "$n.$format")
  [ "$format" = pdf ] && check "$n.pdf" "%PDF-" "$head"
  [ "$format" = eps ] && check "$n.eps" "%!PS-" "$head"
done
check "nothing for c" "" "$(ls c.$format 2>/dev/null)"
exit $fail
