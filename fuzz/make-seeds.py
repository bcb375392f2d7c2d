#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_keys into corpus/keys: byte 0 picks the
fixture, byte 1 the adapter, then one byte per key (index into the key table
of fuzz_keys.cpp in the low six bits, the arrival gap in the top two)."""
import os

KEYS = ["F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
        "Home", "End", "PgUp", "PgDn", "Up", "Down", "Left", "Right", "Ins", "Del",
        "Ctrl-Left", "Ctrl-Right", "Ctrl-Home", "Ctrl-End", "Close", "Enter", "Enter2", "Esc", "Backspace", "Tab",
        "Space", "y", "n", "q", "x", "Y", "s", "l", "p", "c",
        "a", "b", ".", "0", "1", "2", "5", "8", "9", "-",
        "(", ")", "\\", "%", "P", "R", "N", "O", "M", "L",
        "T", "chr200", "chr3", '"']
assert len(KEYS) == 64
HELD = 0x40  # arrives at once, as when a key is held down


def seed(fixture, adapter, tokens):
    out = bytearray([fixture, adapter])
    for t in tokens:
        held = t.startswith("+")
        name = t[1:] if held else t
        out.append(KEYS.index(name) | (HELD if held else 0))
    return bytes(out)


def spell(text):
    return [c for c in text]


SEEDS = {
    # add a label, restyle, move with held keys, turn it, save under a new
    # name, open the saved file again and quit
    "label-save-reopen": seed(0, 0, ["F1"] + spell("ab(1)") + ["Enter", "F2", "s", "2", "8", "Enter", "Esc",
                                    "+Up", "+Up", "+Up", "+Right", "+Right", "F6", "F5", "Esc",
                                    "F10", "Enter", "Backspace"] + spell("ab.ps") + ["Enter"] + spell("ab.ps") +
                         ["Enter", "F10", "q"]),
    # copyblock autosize, layout, zoom, VG format, autosave over the input
    "copyblock-layout-autosave": seed(1, 0, ["F7", "F7", "F1", "F3", "Esc", "Esc", "F8", "Left", "Right", "p",
                                             "Esc", "F6", "F1", "Enter", "F2", "F10", "Esc", "F1"] + spell("x") +
                                  ["Enter", "F10", "x"]),
    # delete, undelete, select, edit, save over the same name with the
    # replace question
    "edit-replace": seed(2, 0, ["F3", "y", "F9", "Home", "End", "Ctrl-Home", "Ctrl-End", "F4", "Backspace",
                                "Backspace", "T"] + spell("M%") + ["Enter", "F10", "Enter", "Enter", "y", "Enter",
                                                                  "F10", "q"]),
    # a device name, an escaped save, quit without saving
    "device-quit": seed(3, 1, ["F1"] + spell("\\(a") + ["Enter", "F10", "Enter", "Space", "Esc", "F10", "Enter",
                                                       "Backspace", "P", "R", "N", "Enter", "Enter", "F10", "q",
                                                       "n"]),
    "cga-moves": seed(4, 2, ["F1"] + spell("5") + ["Enter"] + ["+Down"] * 20 + ["+Left"] * 20 +
                      ["Ctrl-Left", "Ctrl-Right", "PgUp", "PgDn", "F6", "F10", "Esc", "Close", "y"]),
    "herc-readback": seed(5, 3, ["End", "F2", "1", "Enter", "Esc", "F4", "chr200", "chr3", "Enter", "F7", "F7",
                                 "F5", "Esc", "F10", "x"]),
    # no graph named: a name that cannot be opened, then one that can; the
    # saved file is opened again at the next prompt
    "typed-names": seed(6, 0, ["x", "Enter", "c", "Enter", "F1", "a", "Enter", "F10", "Enter", "s", "Enter", "s",
                               "Enter", "F10", "q"]),
}

here = os.path.dirname(os.path.abspath(__file__))
dest = os.path.join(here, "corpus", "keys")
os.makedirs(dest, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(dest, name), "wb") as f:
        f.write(data)
