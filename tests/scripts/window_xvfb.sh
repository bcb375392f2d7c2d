#!/bin/bash
# The program in its real window on a private X server (Xvfb): typed keys
# reach it, a held arrow key repeats, the screen shows the separator line in
# yellow at its row, a click and a drag of the mouse reach it in screen
# pixels (window pixels halved at scale 2) and the drag moves the label, F10
# saves the typed label to a file, and F10 Q quits with exit code 0.
# Usage: window_xvfb.sh TAGLINER SOURCE_DIR BUILD_DIR
set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
src=$2
for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 0
  fi
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "${KEEP_WORK:-}" ] && cp -r "$work" "$KEEP_WORK"
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/common.bash"
# Waits up to 15 s for at least N (default 1) trace lines matching a pattern.
wait_trace() {
  local i want=${2:-1}
  for i in $(seq 150); do
    [ "$(grep -c -- "$1" "$trace" 2>/dev/null)" -ge "$want" ] && return 0
    sleep 0.1
  done
  echo "FAIL: waited in vain for $want trace lines [$1]"
  fail=1
  return 1
}
# Number of trace lines that are exactly the given line.
count_trace() { grep -c -x -- "$1" "$trace"; }
# The colour of one window pixel as RRGGBB.
pixel() {
  convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info: 2>/dev/null | cut -c1-6
}

# The X server picks a free display number itself and tells it on fd 3.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for i in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "FAIL: Xvfb did not start"
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_AUDIODRIVER=dummy

cp "$src/tests/fixtures/orrery.lip" "$work/orrery.lip"
cd "$work" || exit 1
trace=$work/run.trace
timeout -k 5 55 "$bin" --scale 2 --trace "$trace" orrery.lip >"$work/out.txt" 2>"$work/err.txt" &
app_pid=$!

wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^tagliner' 2>/dev/null | head -n 1)
if [ -z "$wid" ]; then
  echo "FAIL: no window appeared"
  cat "$work/err.txt"
  exit 1
fi
check "window title" "tagliner - orrery.lip" "$(xdotool getwindowname "$wid")"
wait_trace '^text "F1 Add'

# A new label: F1, its text typed (with a Latin-1 letter), Enter.
timeout 10 xdotool key --window "$wid" F1
wait_trace '^key F1$'
timeout 10 xdotool type --window "$wid" --delay 40 "Tag"
wait_trace '^key "g"$'
# xdotool types a letter the key map lacks by binding it to a spare key code
# for the moment of the keystroke; a client that reads the key map after
# xdotool has put it back sees no letter at all. So each e acute is followed
# by a marker "x" and a Backspace: the trace line before the marker tells
# whether the letter arrived, and a lost one is typed again.
for try in 1 2 3 4 5; do
  timeout 10 xdotool key --window "$wid" eacute x BackSpace
  wait_trace '^key Backspace$' "$try" || break
  [ "$(grep '^key ' "$trace" | tail -n 3 | head -n 1)" = "key chr 233" ] && break
done
timeout 10 xdotool key --window "$wid" Return
wait_trace '^key Enter$'
check "typed keys" 'key F1
key "T"
key "a"
key "g"
key chr 233
key "x"
key Backspace
key Enter' "$(grep '^key ' "$trace" |
  awk '$0 == "key chr 233" { seen = 1 } !seen && ($0 == "key \"x\"" || $0 == "key Backspace") { next } { print }')"

# A held arrow key arrives as repeated keys and moves the label.
timeout 10 xdotool keydown --window "$wid" Right
sleep 1.5
timeout 10 xdotool keyup --window "$wid" Right
wait_trace '^key Right$'
rights=$(count_trace 'key Right')
if [ "$rights" -lt 3 ]; then
  echo "FAIL: a held Right arrow gave $rights keys"
  fail=1
fi
sleep 0.3

# The screenshot: the separator across the window at row 431 x scale (VGA
# has square pixels, so the window is 640 x 480 times a whole scale).
timeout 10 import -window "$wid" "$work/shot.png"
size=$(convert "$work/shot.png" -format "%w %h" info:)
w=${size% *}
h=${size#* }
scale=$((w / 640))
check "window size" "$((640 * scale)) $((480 * scale))" "$size"
if [ "$scale" -ge 1 ]; then
  row=$((431 * scale))
  for x in 0 $((w / 2)) $((w - 1)); do
    check "separator at $x,$row" "FFFF55" "$(pixel "$x" "$row")"
  done
  check "above the separator at $((w - 1)),$((row - 1))" "000000" "$(pixel $((w - 1)) $((row - 1)))"
  # The new label is the selected one, drawn in yellow in the graph area.
  yellow=$(convert "$work/shot.png" -crop "${w}x${row}+0+0" +repage -fill black +opaque '#ffff55' \
    -fill white -opaque '#ffff55' -format "%[fx:mean*w*h]" info: 2>/dev/null)
  if [ "${yellow%.*}" -lt 20 ] 2>/dev/null; then
    echo "FAIL: no yellow label in the graph area ($yellow pixels)"
    fail=1
  fi
fi

# The mouse at scale 2: window pixel (x, y) is screen pixel (x/2, y/2).
# The selected (yellow) label's box in window pixels, as "X Y W H".
yellow_box() {
  convert "$1" -crop "${w}x${row}+0+0" +repage -fill black +opaque '#ffff55' -format "%@" info: 2>/dev/null |
    sed 's/[x+]/ /g' | awk '{print $3, $4, $1, $2}'
}
if [ "$scale" -eq 2 ]; then
  # A click on the empty top right: traced at its screen pixel; nothing changes.
  timeout 10 xdotool mousemove --window "$wid" 1201 41 click 1
  wait_trace '^mouse click 600 20$'
  read -r bx by bw bh <<<"$(yellow_box "$work/shot.png")"
  if [ -z "${bh:-}" ]; then
    echo "FAIL: no selected label to drag"
    fail=1
  else
    # A drag from the label's middle, 60 across and 40 down in window pixels:
    # 30 and 20 screen pixels, the label's move at zoom 1.
    x1=$((bx + bw / 2)) y1=$((by + bh / 2))
    timeout 10 xdotool mousemove --window "$wid" "$x1" "$y1" mousedown 1 \
      mousemove --window "$wid" $((x1 + 20)) $((y1 + 10)) mousemove --window "$wid" $((x1 + 60)) $((y1 + 40)) mouseup 1
    wait_trace "^mouse drag $((x1 / 2)) $((y1 / 2)) $(((x1 + 60) / 2)) $(((y1 + 40) / 2))\$"
    # A plain key (no command) read after the drag: the screen shows the end
    # of the drag by then. The window is taken until it shows the moved label.
    timeout 10 xdotool key --window "$wid" z
    wait_trace '^key "z"$'
    want="$((bx + 60)) $((by + 40)) $bw $bh"
    for i in $(seq 50); do
      timeout 10 import -window "$wid" "$work/moved.png"
      [ "$(yellow_box "$work/moved.png")" = "$want" ] && break
      sleep 0.1
    done
    check "label box after the drag" "$want" "$(yellow_box "$work/moved.png")"
  fi
fi

# F10, Enter, a new file name, Enter: the graph is written.
timeout 10 xdotool key --window "$wid" F10
wait_trace '^key F10$'
timeout 10 xdotool key --window "$wid" Return
wait_trace '^text "output filename? "'
timeout 10 xdotool type --window "$wid" --delay 40 "saved.ps"
timeout 10 xdotool key --window "$wid" Return
wait_trace '^text "input filename? "'
# The label's line with the typed e acute as its Latin-1 byte.
if ! LC_ALL=C grep -a -q -F "$(printf '(Tag\351) show')" "$work/saved.ps" 2>/dev/null; then
  echo "FAIL: saved.ps lacks the typed label"
  fail=1
fi
if command -v gs >/dev/null && ! timeout 30 gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$work/saved.ps" </dev/null >/dev/null 2>&1; then
  echo "FAIL: Ghostscript refuses saved.ps"
  fail=1
fi

# No next graph, then F10 Q: the program ends with 0.
legends=$(grep -c '^text "F1 Add' "$work/run.trace")
timeout 10 xdotool key --window "$wid" Return
wait_trace '^text "F1 Add' $((legends + 1))
timeout 10 xdotool key --window "$wid" F10 q
wait "$app_pid"
code=$?
app_pid=
check "exit code" 0 "$code"
check "trace ends" "exit 0" "$(tail -n 1 "$work/run.trace")"
check "standard error" "" "$(cat "$work/err.txt")"

# Closing the window with unsaved work asks the save question first; "n"
# then ends the program. The close box is clicked by sending the window
# manager's close message (WM_DELETE_WINDOW), as a window manager does.
close_window() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
if not d:
    sys.exit(1)
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = int(sys.argv[1])
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
e.xclient.data[1] = 0  # CurrentTime
ok = x.XSendEvent(d, e.xclient.window, 0, 0, ctypes.byref(e))
x.XFlush(d)
x.XCloseDisplay(d)
sys.exit(0 if ok else 1)
PY
}
if command -v python3 >/dev/null; then
  trace=$work/close.trace
  timeout -k 5 30 "$bin" --trace "$trace" orrery.lip >/dev/null 2>"$work/close.err" &
  app_pid=$!
  wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^tagliner' 2>/dev/null | head -n 1)
  if [ -z "$wid" ]; then
    echo "FAIL: no window appeared for the close test"
    exit 1
  fi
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
fi

# A --scale the desktop cannot hold is reduced to the largest that fits, with
# one line on standard error (1600 x 1200 holds a 640 x 480 picture twice).
trace=$work/scale.trace
timeout -k 5 30 "$bin" --scale 16 --trace "$trace" orrery.lip >/dev/null 2>"$work/scale.err" &
app_pid=$!
wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^tagliner' 2>/dev/null | head -n 1)
if [ -z "$wid" ]; then
  echo "FAIL: no window appeared for --scale 16"
  cat "$work/scale.err"
  exit 1
fi
wait_trace '^text "F1 Add'
check "window size at --scale 16" "1280x960" "$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')"
check "the reduced scale's message" "tagliner: --scale 16 does not fit the desktop; using 2" "$(cat "$work/scale.err")"
timeout 10 xdotool key --window "$wid" F10 q
wait "$app_pid"
app_pid=

exit $fail
