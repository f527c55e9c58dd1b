#!/usr/bin/env python3
"""Writes the seed inputs of fuzz-saves into corpus/fuzz-saves (layout in save_fuzz.cpp), and
the same files for the reader-only targets fuzz-read-sys, fuzz-read-summary and fuzz-read-slot
(layouts in save_reader_fuzz.cpp)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "fuzz-saves")


def slot_file(map_id, stats, saved_x, saved_y, difficulty, slot):
    # mapId, hp, hpMax, mp, mpMax, AGI, STR, INT, DEX, VIT, LUK, level, exp, points
    return (struct.pack("<b", map_id) + struct.pack("<13i", *stats)
            + struct.pack("<ii", saved_x, saved_y) + bytes([difficulty & 255, slot & 255]))


def seed(name, slot, sys=None, summary=None, game=None, keys=b""):
    control = slot | (4 if sys is not None else 0) | (8 if summary is not None else 0) \
        | (16 if game is not None else 0)
    sys, summary, game = sys or b"", summary or b"", game or b""
    data = bytes([control, len(sys), len(summary), len(game)]) + sys + summary + game + keys
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
    # The readers alone: sys.dat as it is; the summary's length, the summary and the game
    # file; the slot and the game file.
    reader_seed("fuzz-read-sys", name, sys if control & 4 and sys else None)
    reader_seed("fuzz-read-summary", name, bytes([len(summary)]) + summary + game)
    reader_seed("fuzz-read-slot", name, bytes([slot]) + game)


def reader_seed(target, name, data):
    if data is None:
        return
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


os.makedirs(OUT, exist_ok=True)
fresh = [617, 617, 208, 208, 1, 1, 1, 1, 1, 1, 1, 0, 0]
walk = bytes([0x21, 0x23, 0xE1, 0x63, 0x2E, 0xE3, 0x8C, 0x27]) * 8

seed("continue_map2", 0, b"\x01" * 28, b"\x02\x05\0\0\0",
     slot_file(2, [700, 800, 150, 260, 5, 9, 4, 6, 7, 3, 5, 120, 2], 1648, 264, 2, 0), walk)
seed("continue_map5_strong", 3, b"\x01\x00\x02" * 10, b"\x05\x59\0\0\0",
     slot_file(5, [99999, 99999, 99999, 99999] + [999] * 6 + [89, 2**31 - 1, 9999],
               5392, 232, 4, 3), walk)
seed("continue_map4", 1, None, b"\x04\x03\0\0\0",
     slot_file(4, [300, 900, 10, 300, 20, 30, 40, 50, 60, 70, 30, 900, 14], 2128, 296, 0, 1),
     walk)
seed("empty_mark_with_file", 2, b"", b"n\x01\0\0\0", slot_file(3, fresh, 6032, 232, 1, 2))
seed("short_game_file", 0, b"\x01" * 5, b"\x01\x01\0\0\0",
     slot_file(1, fresh, 1680, 192, 2, 0)[:30])
seed("all_missing", 1)
seed("garbage_values", 2, bytes(range(200, 228)), b"\x03\xff\xff\xff\xff",
     slot_file(3, [-5, -2**31, 2**31 - 1, -1, -7, 0, -2**31, 2**31 - 1, 5, -1, 0, -3, -9],
               -2**31, 2**31 - 1, 255, 200), walk)
seed("unknown_map", 0, b"\x01" * 40, b"\x6e\x01\0\0\0" + b"extra",
     slot_file(-128, fresh, 1680, 192, 2, 0) + b"tail")
seed("empty_files", 3, b"", b"", b"")
