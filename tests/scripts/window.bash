# Shared by the window tests (sourced after "set -u", with the test's
# arguments TAGLINER SOURCE_DIR BUILD_DIR): skips without the X tools, makes
# a work folder removed at the end, starts a private X server (Xvfb), and
# gives the trace waits, the pixel reader, start_app and close_window.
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

# Starts the program in the work folder with the given arguments (a
# --trace to $trace among them) and waits for its window: app_pid and wid.
start_app() {
  timeout -k 5 50 "$bin" "$@" >"$work/out.txt" 2>"$work/err.txt" &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^tagliner' 2>/dev/null | head -n 1)
  if [ -z "$wid" ]; then
    echo "FAIL: no window appeared"
    cat "$work/err.txt"
    exit 1
  fi
}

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
