#!/usr/bin/env bash
# Makes docs/img/export.png, the README's picture of a PNG export: the sample
# graph with three labels (Times, Helvetica and an upright opaque one), the
# copyblock autosized and the layout visited, exported with --export at 300
# pixels per inch and scaled down to a quarter for the page.
# Usage: docs/img/make-export-picture.sh [BUILD_DIR]   (needs gs and ImageMagick)
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(realpath "${1:-$src/build}")/tagliner
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$src/tests/fixtures/orreryps.ps" "$work/graph.ps"
keys='F1 "Peak flux" Enter F2 F1 "0" Enter F2 F2 "24" Enter'
for _ in $(seq 14); do keys+=' Ctrl-Right'; done
keys+=' F1 "Phase angle" Enter F2 F1 "2" Enter'
keys+=' F1 "Flux density" Enter F6 F5'
for _ in $(seq 12); do keys+=' PgDn'; done
keys+=' F7 F7 F1 F3 Esc Esc F8 Esc F10 Enter "labelled.ps" Enter Enter F10 q'
(cd "$work" && printf '%s\n' "$keys" | "$bin" --headless --keys - graph.ps >/dev/null)
(cd "$work" && "$bin" --export export.png labelled.ps)
convert "$work/export.png" -resize 25% -strip -define png:exclude-chunks=date,time "$src/docs/img/export.png"
echo "docs/img/export.png: $(identify -format '%wx%h' "$src/docs/img/export.png")"
