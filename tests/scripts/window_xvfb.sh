#!/bin/bash
# The program in its real window on a private X server (Xvfb): typed keys
# reach it, a held arrow key repeats, the screen shows the separator line in
# yellow at its row, a click and a drag of the mouse reach it in screen
# pixels (window pixels halved at scale 2) and the drag moves the label, F10
# saves the typed label to a file, and F10 Q quits with exit code 0.
# Usage: window_xvfb.sh TAGLINER SOURCE_DIR BUILD_DIR
set -u
source "$(dirname "$0")/window.bash"

trace=$work/run.trace
start_app --scale 2 --trace "$trace" orrery.lip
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
# A plain key (no command) after the arrows: once its trace line is out the
# program has drawn the moved label, and the window is taken until it shows
# the selected label in yellow.
timeout 10 xdotool key --window "$wid" z
wait_trace '^key "z"$'
for i in $(seq 50); do
  timeout 10 import -window "$wid" "$work/shot.png"
  # The graph area: the top 89% of the window, above the yellow separator.
  n=$(convert "$work/shot.png" -crop 100%x89%+0+0 +repage -fill black +opaque '#ffff55' -fill white -opaque '#ffff55' \
    -format "%[fx:mean*w*h]" info: 2>/dev/null)
  [ "${n%.*}" -ge 20 ] 2>/dev/null && break
  sleep 0.1
done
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
    wait_trace '^key "z"$' 2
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

exit $fail
