#!/bin/bash
# Saves that fail on real file systems, through the headless program: a full
# device, a small tmpfs filled up (save to a new name, replace an existing
# file, autosave over the graph), and a read-only mount (save and
# autosave). Each must report the failure, prompt again and leave the file
# that was there byte for byte. The mounts need root; without them those
# cases are skipped with a message.
# Usage: failing_saves.sh TAGLINER SOURCE_DIR BUILD_DIR
set -u
bin=$1
src=$2
work=$(mktemp -d)
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/common.bash"
same() {  # same DESCRIPTION FILE COPY: the file is unchanged byte for byte
  if ! cmp -s "$2" "$3"; then
    echo "FAIL: $1: $2 changed"
    fail=1
  fi
}
# run NAME GRAPH KEYS: runs the program; the trace goes to $work/NAME.trace.
run() {
  printf '%s\n' "$3" > "$work/$1.keys"
  "$bin" --headless --keys "$work/$1.keys" --trace "$work/$1.trace" "$2" >/dev/null 2>"$work/$1.err"
  echo $?
}
lines() {  # lines NAME TEXT: how many trace lines are exactly TEXT
  grep -cxF -- "$2" "$work/$1.trace"
}
prompt='text "output filename? "'
graph=$src/tests/fixtures/orrery.lip
add='F1 "Mars" Enter'

# A device that is not one of the dialog's names (here the full device) is
# refused before anything is written; the prompt comes back, Escape returns
# to the editor, quitting without saving keeps the graph.
mkdir "$work/plain"
cp "$graph" "$work/plain/plot.lip"
check "full device exit" 0 "$(run full "$work/plain/plot.lip" "$add F10 Enter \"/dev/full\" Enter Esc F10 q n")"
check "full device message" 1 "$(lines full 'text "can'"'"'t write to /dev/full: it'"'"'s a device"')"
check "full device prompts" 2 "$(lines full "$prompt")"
same "full device" "$work/plain/plot.lip" "$graph"

# A graph read from a pipe: the autosave does not write into the pipe, it
# says why and asks for a name.
check "pipe autosave exit" 0 "$(run pipe <(cat "$graph") "$add F10 x Esc")"
check "pipe autosave message" 1 "$(grep -c '^text "can'"'"'t write to .*: it'"'"'s a pipe"$' "$work/pipe.trace")"
check "pipe autosave prompts" 1 "$(lines pipe "$prompt")"

# Under a file-size limit the write fails and is told; the program goes on
# (SIGXFSZ would end it). The trace goes through a pipe, which the limit
# does not touch.
mkdir "$work/limit"
printf '%s\n' "$add F10 Enter \"$work/limit/out.ps\" Enter Esc F10 q n" > "$work/limit.keys"
(ulimit -f 1 && exec "$bin" --headless --keys "$work/limit.keys" --trace /dev/stdout "$work/plain/plot.lip" 2>"$work/limit.err") |
  cat > "$work/limit.trace"
check "file-size limit exit" 0 "${PIPESTATUS[0]}"
check "file-size limit message" 1 "$(lines limit "text \"couldn't finish writing file $work/limit/out.ps\"")"
check "file-size limit prompts" 2 "$(lines limit "$prompt")"
check "file-size limit leaves nothing" "" "$(ls -A "$work/limit")"

# A small tmpfs, filled up.
small=$work/small
mkdir "$small"
if mount -t tmpfs -o size=64k tmpfs "$small" 2>/dev/null; then
  mounts+=("$small")
  cp "$graph" "$small/plot.lip"
  printf 'an older document\r\n' > "$small/old.ps"
  cp "$small/old.ps" "$work/old.copy"
  dd if=/dev/zero of="$small/filler" bs=1k count=1000 2>/dev/null
  avail=$(df --output=avail "$small" | tail -n 1 | tr -d ' ')
  check "tmpfs is full" 0 "$avail"

  check "new name exit" 0 "$(run new "$small/plot.lip" "$add F10 Enter \"$small/new.ps\" Enter Esc F10 q n")"
  check "new name message" 1 "$(lines new "text \"couldn't finish writing file $small/new.ps\"")"
  check "new name prompts" 2 "$(lines new "$prompt")"
  check "new name leaves no partial file" "no" "$([ -e "$small/new.ps" ] && echo yes || echo no)"

  check "replace exit" 0 "$(run replace "$small/plot.lip" "$add F10 Enter \"$small/old.ps\" Enter y Esc F10 q n")"
  check "replace question" 1 "$(lines replace "text \"$small/old.ps exists - replace it (y/n)? \"")"
  check "replace message" 1 "$(lines replace "text \"couldn't finish writing file $small/old.ps\"")"
  check "replace prompts" 2 "$(lines replace "$prompt")"
  same "replace on a full disk" "$small/old.ps" "$work/old.copy"

  # The autosave falls back to the prompt; Escape there quits without saving.
  check "autosave exit" 0 "$(run autosave "$small/plot.lip" "$add F10 x Esc")"
  check "autosave message" 1 "$(lines autosave "text \"couldn't finish writing file $small/plot.lip\"")"
  check "autosave prompts" 1 "$(lines autosave "$prompt")"
  same "autosave on a full disk" "$small/plot.lip" "$graph"
  check "full tmpfs holds only its files" "filler old.ps plot.lip" "$(ls "$small" | tr '\n' ' ' | sed 's/ $//')"
else
  echo "SKIP: cannot mount a tmpfs here (needs root): full-disk cases not run"
fi

# A read-only mount: nothing can be created or replaced there.
rw=$work/rw
ro=$work/ro
mkdir "$rw" "$ro"
cp "$graph" "$rw/plot.lip"
if mount --bind "$rw" "$ro" 2>/dev/null && mounts+=("$ro") && mount -o remount,bind,ro "$ro" 2>/dev/null; then
  check "read-only save exit" 0 "$(run rosave "$ro/plot.lip" "$add F10 Enter Enter y Esc F10 q n")"
  check "read-only save question" 1 "$(lines rosave "text \"$ro/plot.lip exists - replace it (y/n)? \"")"
  check "read-only save message" 1 "$(lines rosave "text \"couldn't open file $ro/plot.lip\"")"
  check "read-only save prompts" 2 "$(lines rosave "$prompt")"
  same "read-only save" "$ro/plot.lip" "$graph"

  check "read-only autosave exit" 0 "$(run roauto "$ro/plot.lip" "$add F10 x Enter y Esc")"
  check "read-only autosave message" 1 "$(lines roauto "text \"couldn't open file $ro/plot.lip\"")"
  check "read-only autosave prompts" 2 "$(lines roauto "$prompt")"
  same "read-only autosave" "$ro/plot.lip" "$graph"
  check "read-only folder unchanged" "plot.lip" "$(ls "$rw")"
else
  echo "SKIP: cannot make a read-only bind mount here (needs root): read-only cases not run"
fi

exit $fail
