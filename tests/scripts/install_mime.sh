#!/bin/bash
# The installed file types, compiled with update-mime-database and asked
# through GLib as a file manager would: LIPS graphs by their name or their
# first tokens, tagliner's own PostScript by its title comment, and neither
# claims a plain PostScript or text file.
# Usage: install_mime.sh TAGLINER SOURCE_DIR BUILD_DIR
set -u
src=$2
build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/common.bash"
# The CMake that configured the build (its cpack lies beside it).
cmake=$(sed -n 's/^CMAKE_COMMAND:INTERNAL=//p' "$build/CMakeCache.txt")
for tool in update-mime-database gio; do
  if ! command -v $tool >/dev/null; then
    echo "SKIP: $tool (shared-mime-info, libglib2.0-bin) is not installed"
    exit 77
  fi
done

prefix=$work/prefix
if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  echo "FAIL: cmake --install"
  cat "$work/install.log"
  exit 1
fi
if ! update-mime-database "$prefix/share/mime" 2>"$work/mime.log"; then
  echo "FAIL: update-mime-database"
  cat "$work/mime.log"
  exit 1
fi
# Warnings about the package itself (unknown elements, bad magic) fail;
# the note that the folder is not on the search path does not.
check "update-mime-database warnings" "" "$(grep -i -E 'warning|error|unknown|invalid' "$work/mime.log")"

fixtures=$src/tests/fixtures
files=$work/files
mkdir "$files"
printf '(O]\r\nVDM,XYZ;\r\nEXIT;\r\n' >"$files/not-a-graph"
# name in the test folder | file it copies | type
cases="orrery.lip        orrery.lip                 application/x-lips-graph
orrery            orrery.lip                 application/x-lips-graph
marksmith         marksmith-page.lip         application/x-lips-graph
marksmith-fonts   marksmith-font2.lip        application/x-lips-graph
written           tagliner_written.ps        application/x-tagliner-graph
labels            ../golden/labels.ps        application/x-tagliner-graph
viewgraph         ../golden/viewgraph.ps     application/x-tagliner-graph
orreryps          orreryps.ps                application/postscript
not-a-graph       -                          text/plain"
while read -r name from type; do
  [ "$from" = - ] || cp "$fixtures/$from" "$files/$name"
  got=$(cd "$files" && XDG_DATA_HOME=$work/home XDG_DATA_DIRS=$prefix/share:/usr/share \
        gio info -a standard::content-type "$name" 2>&1 | sed -n 's/^ *standard::content-type: //p')
  check "type of $name ($from)" "$type" "$got"
done <<<"$cases"

exit $fail
