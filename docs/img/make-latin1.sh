#!/bin/bash
# Makes the README's pictures of Latin-1 labels: latin1-screen.png, the
# labels typed from latin1.keys as the program shows them (--screenshot),
# and latin1-print.png, the saved document as Ghostscript prints it; both cut
# to the labels. Needs ImageMagick and Ghostscript.
# Usage: docs/img/make-latin1.sh path/to/tagliner [OUTPUT_FOLDER]
# (the pictures go beside this script unless another folder is named).
set -eu
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath "${2:-$here}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../../tests/fixtures/orreryps.ps" "$work/orreryps.ps"
(cd "$work" && "$bin" --headless --keys "$here/latin1.keys" --screenshot screen.png orreryps.ps >/dev/null)
convert "$work/screen.png" -crop 200x80+150+125 +repage -strip "$out/latin1-screen.png"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -sPAPERSIZE=letter -r72 \
  -sOutputFile="$work/print.png" "$work/latin1.ps"
convert "$work/print.png" -crop 200x100+165+386 +repage -strip "$out/latin1-print.png"
