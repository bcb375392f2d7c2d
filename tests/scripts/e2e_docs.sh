#!/bin/bash
# The user documentation stays true: the manual page renders without
# warnings, the README opens with its two commands, every screenshot it shows
# exists at the VGA size, the screenshots' key script still runs to a quit and
# takes every one of them, the Latin-1 and figure pictures are there and their
# scripts still make them, and the README's headless example writes its file.
# Usage: e2e_docs.sh TAGLINER SOURCE_DIR BUILD_DIR
set -u
bin=$(realpath "$1")
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"

# The manual page: groff reports nothing, and the sections are there.
warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$src/tagliner.1" 2>&1)
check "man page warnings" "" "$warnings"
sections=$(grep '^\.SH' "$src/tagliner.1" | cut -d' ' -f2- | tr '\n' ',')
check "man page sections" "NAME,SYNOPSIS,DESCRIPTION,OPTIONS,KEYS,FILES,EXIT STATUS,EXAMPLES,SEE ALSO," "$sections"

# The README: the title, then the two commands as its first two code blocks.
readme=$src/README.md
check "README title" "# tagliner" "$(sed -n 1p "$readme")"
blocks=$(awk '/^```/{inside=!inside; if(!inside) n++; next} inside && n<2 {print}' "$readme")
first='apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y build-essential cmake pkg-config libsdl2-dev libpng-dev hershey-fonts-data console-setup-linux googletest libgtest-dev libgmock-dev libbenchmark-dev ghostscript xvfb xdotool imagemagick x11-utils clang libclang-rt-14-dev desktop-file-utils shared-mime-info libglib2.0-bin && cmake -S . -B build && cmake --build build -j"$(nproc)" && ./build/tagliner tests/fixtures/orreryps.ps'
second='apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y build-essential cmake pkg-config libsdl2-dev libpng-dev hershey-fonts-data console-setup-linux googletest libgtest-dev libgmock-dev libbenchmark-dev ghostscript xvfb xdotool imagemagick x11-utils clang libclang-rt-14-dev desktop-file-utils shared-mime-info libglib2.0-bin && bash tools/run-tests.sh'
check "README commands" "$first
$second" "$blocks"
before_blocks=$(awk '/^```/{exit} {print}' "$readme" | grep -v '^# tagliner$' | grep -v '^$')
check "README before the commands" "" "$before_blocks"

# Every screenshot the README shows exists, 640 x 480.
for png in $(grep -o 'docs/screens/[a-z-]*\.png' "$readme" | sort -u); do
  check "$png size" "640 480" "$(png_size "$src/$png" 2>/dev/null)"
done

# The screenshots' key script runs to a quit and takes each shot.
cp "$src/tests/fixtures/orreryps.ps" "$work/orreryps.ps"
(cd "$work" && "$bin" --headless --keys "$src/docs/screens/screens.keys" orreryps.ps >/dev/null 2>"$work/shots.err")
check "screens.keys exit code" 0 $?
for png in $(grep -o 'docs/screens/[a-z-]*\.png' "$readme" | sort -u); do
  name=$(basename "$png")
  check "$name taken" "640 480" "$(png_size "$work/$name" 2>/dev/null)"
done
check "orreryps.ps untouched" "" "$(cmp "$work/orreryps.ps" "$src/tests/fixtures/orreryps.ps" 2>&1)"

# The Latin-1 pictures the README shows exist, and their script still makes them.
for png in $(grep -o 'docs/img/[a-z0-9-]*\.png' "$readme" | sort -u); do
  check "$png exists" "yes" "$( [ -s "$src/$png" ] && echo yes)"
done
mkdir "$work/img"
bash "$src/docs/img/make-latin1.sh" "$bin" "$work/img" >/dev/null 2>&1
check "make-latin1.sh exit code" 0 $?
check "latin1-screen.png made" "200 80" "$(png_size "$work/img/latin1-screen.png" 2>/dev/null)"
check "latin1-print.png made" "200 100" "$(png_size "$work/img/latin1-print.png" 2>/dev/null)"

# The worked example with a figure: its script still makes both pictures
# (the figure needs Ghostscript, which these tests have).
bash "$src/docs/img/make-figure.sh" "$bin" "$work/img" >/dev/null 2>&1
check "make-figure.sh exit code" 0 $?
check "figure-screen.png made" "340 220" "$(png_size "$work/img/figure-screen.png" 2>/dev/null)"
check "figure-print.png made" "375 263" "$(png_size "$work/img/figure-print.png" 2>/dev/null)"

# The README's and the man page's headless example.
cp "$src/tests/fixtures/orrery.lip" "$work/graph.lip"
(cd "$work" && printf 'F1 "Peak flux" Enter F10 Enter "out.ps" Enter Enter F10 q\n' |
  "$bin" --headless --keys - --trace run.trace graph.lip >/dev/null 2>&1)
check "example exit code" 0 $?
check "example label" "(Peak flux) show" "$(grep -a 'Peak flux' "$work/out.ps" | tr -d '\r')"
check "example trace ends" "exit 0" "$(tail -n 1 "$work/run.trace")"

exit $fail
