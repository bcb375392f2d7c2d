#!/bin/bash
# `cmake --install` into a staging folder and a prefix: exactly the expected
# files land under the prefix and nothing outside it; the installed program
# runs, the man page is tagliner.1 compressed, the icons have their sizes and
# the desktop entry is valid and names what the package installs.
# Usage: install_tree.sh TAGLINER SOURCE_DIR BUILD_DIR
set -u
src=$2
build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
# The CMake that configured the build (its cpack lies beside it).
cmake=$(sed -n 's/^CMAKE_COMMAND:INTERNAL=//p' "$build/CMakeCache.txt")
if ! command -v desktop-file-validate >/dev/null; then
  echo "SKIP: desktop-file-validate (desktop-file-utils) is not installed"
  exit 77
fi

prefix=/opt/tagliner-test
dest=$work/dest
root=$dest$prefix
if ! DESTDIR=$dest "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  echo "FAIL: cmake --install"
  cat "$work/install.log"
  exit 1
fi

check "installed files" "bin/tagliner
share/applications/tagliner.desktop
share/doc/tagliner/README.md
share/icons/hicolor/128x128/apps/tagliner.png
share/icons/hicolor/48x48/apps/tagliner.png
share/icons/hicolor/scalable/apps/tagliner.svg
share/man/man1/tagliner.1.gz
share/mime/packages/tagliner.xml" "$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)"
# A rule with an absolute destination would escape the prefix but not DESTDIR.
check "files outside the prefix" "" "$(cd "$dest" && find . ! -type d | grep -v "^\.$prefix/")"

check "installed program version" "$("$1" --version)" "$("$root/bin/tagliner" --version 2>&1)"
check "program mode" "755" "$(stat -c %a "$root/bin/tagliner")"
for f in share/man/man1/tagliner.1.gz share/applications/tagliner.desktop share/doc/tagliner/README.md; do
  check "$f mode" "644" "$(stat -c %a "$root/$f")"
done

# The man page: the source page itself, compressed with no name or time in it
# so that two builds give the same package.
man=$root/share/man/man1/tagliner.1.gz
if ! gzip -dc "$man" | cmp -s - "$src/tagliner.1"; then
  echo "FAIL: the installed man page is not tagliner.1"
  fail=1
fi
check "man page gzip time stamp" "0 0 0 0" "$(od -An -tu1 -j4 -N4 "$man" | xargs)"
check "man page gzip flags (no name)" "0" "$(od -An -tu1 -j3 -N1 "$man" | xargs)"

for size in 48 128; do
  check "${size}px icon size" "$size $size" "$(png_size "$root/share/icons/hicolor/${size}x${size}/apps/tagliner.png" 2>/dev/null)"
done
if ! cmp -s "$src/data/tagliner.svg" "$root/share/icons/hicolor/scalable/apps/tagliner.svg"; then
  echo "FAIL: the scalable icon is not data/tagliner.svg"
  fail=1
fi

# The desktop entry: valid, starting the installed program on the chosen
# file, with the icon installed under its name and file types that the mime
# package declares (or that every system knows).
entry=$root/share/applications/tagliner.desktop
out=$(desktop-file-validate "$entry" 2>&1)
check "desktop-file-validate" "" "$out"
check "desktop Exec" "Exec=tagliner %f" "$(grep '^Exec=' "$entry")"
check "desktop Icon" "Icon=tagliner" "$(grep '^Icon=' "$entry")"
declared=$(grep -o '<mime-type type="[^"]*"' "$root/share/mime/packages/tagliner.xml" | cut -d'"' -f2)
for type in $(grep '^MimeType=' "$entry" | cut -d= -f2 | tr ';' ' '); do
  if [ "$type" != application/postscript ] && ! grep -qx "$type" <<<"$declared"; then
    echo "FAIL: the desktop entry's type $type is not in the mime package"
    fail=1
  fi
done
for type in $declared; do
  if ! grep -q "^MimeType=.*$type;" "$entry"; then
    echo "FAIL: the mime package's type $type is not opened by the desktop entry"
    fail=1
  fi
done
# The entry's command as a launcher runs it, with no display to open a window
# on (X11 asked for by name, so that no other screen is taken): the program
# ends with 1 and says why. The libraries SDL loads keep memory the leak
# checker cannot attribute, as in the window tests.
read -r -a launch <<<"$(sed -n "s/^Exec=//p" "$entry")"
for i in "${!launch[@]}"; do
  [ "${launch[$i]}" != %f ] || launch[$i]=$src/tests/fixtures/orrery.lip
done
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 PATH="$root/bin:$PATH" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "${launch[@]}" >"$work/launch.out" 2>"$work/launch.err" </dev/null)
check "desktop launch without a display: exit code" 1 $?
if ! grep -q "^tagliner: no window: " "$work/launch.err"; then
  echo "FAIL: a launch without a display does not say so: $(cat "$work/launch.err")"
  fail=1
fi

exit $fail
