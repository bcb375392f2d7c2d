#!/bin/bash
# The Debian package that `cpack -G DEB` makes from the build, inspected with
# dpkg-deb: its control data (name, the program's own version, the libraries
# the program links as dependencies, Ghostscript recommended, no maintainer
# scripts) and its files (the installed set under /usr, owned by root, with
# plain modes, the program stripped and runnable).
# Nothing is installed on this machine.
# Usage: install_deb.sh TAGLINER SOURCE_DIR BUILD_DIR
set -u
bin=$1
build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
# The cpack beside the CMake that configured the build.
cmake=$(sed -n 's/^CMAKE_COMMAND:INTERNAL=//p' "$build/CMakeCache.txt")
for tool in dpkg-deb dpkg-shlibdeps readelf; do
  if ! command -v $tool >/dev/null; then
    echo "SKIP: $tool (dpkg, dpkg-dev, binutils) is not installed"
    exit 77
  fi
done

# The package and cpack's staging go into the test's own folder.
if ! (cd "$work" && "${cmake%/*}/cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg") >"$work/cpack.log" 2>&1; then
  echo "FAIL: cpack"
  cat "$work/cpack.log"
  exit 1
fi
debs=("$work"/pkg/tagliner_*.deb)
check "package files" 1 "${#debs[@]}"
deb=${debs[0]}
if [ ! -f "$deb" ]; then
  echo "FAIL: no tagliner_*.deb"
  cat "$work/cpack.log"
  exit 1
fi
field() { dpkg-deb -f "$deb" "$1"; }

version=$("$bin" --version | sed -n 's/^Tagliner version //p')
arch=$(dpkg --print-architecture)
check "Package" tagliner "$(field Package)"
check "Version (the program's)" "$version" "$(field Version)"
check "Architecture" "$arch" "$(field Architecture)"
check "file name" "tagliner_${version}_$arch.deb" "$(basename "$deb")"
check "Recommends" ghostscript "$(field Recommends)"
check "Section" graphics "$(field Section)"
if ! field Maintainer | grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$'; then
  echo "FAIL: Maintainer is not 'Name <address>': $(field Maintainer)"
  fail=1
fi
if [ "$(field Description | wc -l)" -lt 2 ]; then
  echo "FAIL: Description has no long text"
  fail=1
fi
# No maintainer scripts: Debian's triggers refresh the menus, icons, file
# types and man pages on install and on removal.
check "control members" "control
md5sums" "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep . | LC_ALL=C sort)"

# Depends: exactly the packages that own the shared libraries the program
# links (SDL2, libpng, the C and C++ runtimes), with versions.
owner() {  # owner LIBRARY_PATH: the Debian package that ships it
  local p real pkg
  real=$(realpath "$1")
  for p in "$1" "$real" "${1#/usr}" "/usr${1#/usr}" "${real#/usr}" "/usr${real#/usr}"; do
    pkg=$(dpkg -S "$p" 2>/dev/null | head -n 1 | cut -d: -f1)
    if [ -n "$pkg" ]; then echo "$pkg"; return; fi
  done
}
wanted=$(readelf -d "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | while read -r lib; do
  path=$(ldd "$bin" | awk -v lib="$lib" '$1 == lib { print $3 }')
  pkg=$(owner "$path")
  echo "${pkg:-no package for $lib}"
done | LC_ALL=C sort -u)
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | LC_ALL=C sort -u)
check "Depends packages" "$wanted" "$depends"
if ! grep -qx libpng16-16 <<<"$depends"; then
  echo "FAIL: libpng16-16 is not a dependency"
  fail=1
fi
if readelf -d "$bin" | grep -q 'libSDL2' && ! grep -qx libsdl2-2.0-0 <<<"$depends"; then
  echo "FAIL: the program links SDL2 but libsdl2-2.0-0 is not a dependency"
  fail=1
fi
# dpkg-shlibdeps gives the C library and the graphics libraries the minimum
# version the program's symbols need.
for pkg in libc6 libpng16-16 $(grep -x libsdl2-2.0-0 <<<"$depends"); do
  if ! field Depends | tr ',' '\n' | grep -q "^ *$pkg (>= "; then
    echo "FAIL: $pkg has no minimum version: $(field Depends)"
    fail=1
  fi
done

# The files: the installed set under /usr, root's, with plain modes.
files="./usr/bin/tagliner
./usr/share/applications/tagliner.desktop
./usr/share/doc/tagliner/README.md
./usr/share/icons/hicolor/128x128/apps/tagliner.png
./usr/share/icons/hicolor/48x48/apps/tagliner.png
./usr/share/icons/hicolor/scalable/apps/tagliner.svg
./usr/share/man/man1/tagliner.1.gz
./usr/share/mime/packages/tagliner.xml"
dpkg-deb -c "$deb" >"$work/list"
check "package files" "$files" "$(awk '$1 !~ /^d/ { print $6 }' "$work/list" | LC_ALL=C sort)"
check "owners" "root/root" "$(awk '{ print $2 }' "$work/list" | sort -u)"
check "program mode" "-rwxr-xr-x" "$(awk '$6 == "./usr/bin/tagliner" { print $1 }' "$work/list")"
check "other file modes" "-rw-r--r--" "$(awk '$1 !~ /^d/ && $6 != "./usr/bin/tagliner" { print $1 }' "$work/list" | sort -u)"
check "folder modes" "drwxr-xr-x" "$(awk '$1 ~ /^d/ { print $1 }' "$work/list" | sort -u)"
check "md5sums" "$(sed 's|^\./||' <<<"$files")" \
  "$(dpkg-deb -I "$deb" md5sums | awk '{ print $2 }' | LC_ALL=C sort)"

# The packaged program: stripped of debugging data, and it runs.
dpkg-deb -x "$deb" "$work/x"
check "packaged program version" "$("$bin" --version)" "$("$work/x/usr/bin/tagliner" --version 2>&1)"
check "debug sections in the packaged program" 0 "$(readelf -S "$work/x/usr/bin/tagliner" | grep -c '\.debug_')"

exit $fail
