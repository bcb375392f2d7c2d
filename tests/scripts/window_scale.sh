#!/bin/bash
# A --scale the desktop cannot hold is reduced to the largest that fits,
# with one line on standard error.
# Usage: window_scale.sh TAGLINER SOURCE_DIR BUILD_DIR
set -u
source "$(dirname "$0")/window.bash"

# 1600 x 1200 holds a 640 x 480 picture twice.
trace=$work/scale.trace
start_app --scale 16 --trace "$trace" orrery.lip
wait_trace '^text "F1 Add'
check "window size at --scale 16" "1280x960" "$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')"
check "the reduced scale's message" "tagliner: --scale 16 does not fit the desktop; using 2" "$(cat "$work/err.txt")"
timeout 10 xdotool key --window "$wid" F10 q
wait "$app_pid"
app_pid=

exit $fail
