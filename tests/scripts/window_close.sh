#!/bin/bash
# Closing the real window with unsaved work asks the save question first;
# "n" then ends the program with exit code 0. The close box is clicked by
# sending the window manager's close message (WM_DELETE_WINDOW), as a window
# manager does.
# Usage: window_close.sh TAGLINER SOURCE_DIR BUILD_DIR
set -u
source "$(dirname "$0")/window.bash"
if ! command -v python3 >/dev/null; then
  echo "SKIP: python3 is not installed"
  exit 0
fi

trace=$work/close.trace
start_app --trace "$trace" orrery.lip
wait_trace '^text "F1 Add'
timeout 10 xdotool key --window "$wid" F1
wait_trace '^key F1$'
timeout 10 xdotool key --window "$wid" x Return
wait_trace '^key Enter$'
close_window "$wid" || { echo "FAIL: could not send the close message"; fail=1; }
wait_trace '^key Close$'
wait_trace '^text "Save it before quitting (y/n)? \[y\]"'
if ! kill -0 "$app_pid" 2>/dev/null; then
  echo "FAIL: closing the window ended the program before the question was answered"
  fail=1
fi
timeout 10 xdotool key --window "$wid" n
wait "$app_pid"
code=$?
app_pid=
check "exit code after closing" 0 "$code"
check "close trace ends" "exit 0" "$(tail -n 1 "$trace")"

exit $fail
