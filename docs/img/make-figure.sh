#!/bin/bash
# Makes the README's worked example with a figure: figure-screen.png, the
# plot tests/fixtures/sine.eps labelled by figure.keys as the program shows
# it (the editor screen), and figure-print.png, the saved document exported
# as PNG by the program itself; both cut to the figure. Needs ImageMagick
# and Ghostscript.
# Usage: docs/img/make-figure.sh path/to/tagliner [OUTPUT_FOLDER]
# (the pictures go beside this script unless another folder is named).
set -eu
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath "${2:-$here}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../../tests/fixtures/sine.eps" "$work/sine.eps"
(cd "$work" && "$bin" --headless --keys "$here/figure.keys" sine.eps >/dev/null)
(cd "$work" && "$bin" --export sine-labelled.png sine-labelled.ps)
convert "$work/screen.png" -crop 340x220+150+128 +repage -strip "$out/figure-screen.png"
# The page is laid out landscape: turned back to be read.
convert "$work/sine-labelled.png" -rotate 90 -resize 25% -strip "$out/figure-print.png"
