#!/usr/bin/env python3
"""Packs the data set for the page in the order the game wants its files.

    pack_data.py DATA SAVES FONT SOURCES OUT

DATA is the data set (build/data), SAVES the save folder the game ships (build/dist/savedata),
FONT the font the page's text is drawn in, SOURCES the program's sources (src/), whose string
literals say which characters the font must keep. Writes into the folder OUT:

  tessaveril.data         what the game needs before its first frame (the loading screen's
                          picture, the font cut down to the characters its text can hold, the
                          collision grids and the saves), behind an index of every file of the
                          page's data set
  tessaveril.stream.data  every other file, in the order the game will want them: what the
                          title shows and plays, the music, map 1 and the heroine, the rest

tessaveril.data begins with the index, text lines ended by an empty line:

    tessaveril files 1
    stream <bytes of tessaveril.stream.data> <its mark>
    <pack> <bytes> <width> <height> <path>      one a file, in their order (pack 0: this file,
    ...                                         1: the stream); a picture's size, else 0 0

then the bytes of its own files one after the other. tessaveril.stream.data begins with the
line "tessaveril stream <mark>", the mark being the first 16 hex digits of the SHA-256 of the
rest of it, so that the page knows a stream from another build of the page at once; then the
bytes of its files in the index's order. Paths are as the page's file system names them.
"""
import hashlib
import os
import re
import struct
import subprocess
import sys
import tempfile

DATA_ROOT = '/data'
FONT_PATH = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'
# The characters the font keeps: printable ASCII (the game's lines, key names, numbers), and
# every other character a string literal of the program's sources holds (the options menu's
# ellipsis, dots and arrows). The glyphs kept are the font's own, hinting included, so they draw
# the same pixels as the whole font's.
PRINTABLE_ASCII = range(0x20, 0x7F)
STRING_LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')

# Before the first frame: the loading screen draws this picture (and text in the font); the
# collision grids are read by the standard library at a map's load and never waited for.
START = ['tessabmp/vact.gd1', 'bmp/1/1.col', 'bmp/2/2.col', 'bmp/3/3.col', 'bmp/4/4.col', 'bmp/5/5.col']

# Then, in the order the game draws or plays them for the first time.
ORDER = [
    # the title screen: its panels, heroine and logo, the menus' arrow and letters, their sounds
    'bmp/12/haik02.gd1', 'bmp/12/haik03.gd1', 'tessabmp/tatiaco.gd1', 'tessabmp/acotitle.gd1',
    'tessabmp/yajirusi.gd1', 'tessabmp/alffonts.gd1',
    'bmp/se/senntaku.sed', 'bmp/se/select.sed', 'bmp/se/cancel.sed',
    # a new game starts the music
    'bmp/t2.sed',
    # map 1: its sky, edge and strips, the heroine, the counters, its monsters, the warps, the
    # skills, the effects
    'bmp/sora.gd1', 'bmp/black.gd1', 'bmp/1/map24.gd1', 'bmp/1/map3.gd1', 'bmp/1/map4.gd1',
    'bmp/1/map12.gd1', 'bmp/1/map5.gd1', 'bmp/1/map6.gd1', 'bmp/1/map11.gd1',
    'tessabmp/acoall.gd1', 'tessabmp/numfonts.gd1',
    'tessabmp/doroall.gd1', 'tessabmp/polinall.gd1', 'tessabmp/fablall.gd1', 'tessabmp/warp.gd1',
    'tessabmp/hiru.gd1', 'tessabmp/bless.gd1', 'tessabmp/guro.gd1', 'tessabmp/holy.gd1',
    'tessabmp/ball.gd1', 'tessabmp/juujiall.gd1', 'tessabmp/hipdann.gd1',
    'bmp/se/th.sed', 'bmp/se/bomb.sed', 'bmp/se/die.sed', 'bmp/se/item.sed', 'bmp/se/takara.sed',
    # the gallery's thumbnails, and map 1's monsters' defeat pictures
    'tessabmp/acomon.gd1', 'tessabmp/doroaco.gd1', 'tessabmp/polinaco.gd1', 'tessabmp/fablaco.gd1',
]
# The rest follows by name: the other maps' pictures, the other sheets, then the defeat pictures.
DEFEAT_SUFFIX = 'aco.gd1'


def fail(message):
    sys.exit('pack_data.py: ' + message)


def picture_size(data, name):
    """The width and height of a PNG picture; 0 0 for a file that is no picture."""
    if not name.endswith('.gd1'):
        return 0, 0
    if data[:8] != b'\x89PNG\r\n\x1a\n' or data[12:16] != b'IHDR':
        fail(name + ' is not a PNG picture: the page announces pictures by their PNG header')
    return struct.unpack('>II', data[16:24])


# The data set's folders the page takes (its save folder comes from SAVES).
DATA_FOLDERS = ['tessabmp', 'bmp']


def data_files(data):
    found = []
    for folder, _, names in (w for top in DATA_FOLDERS for w in os.walk(os.path.join(data, top))):
        for name in names:
            if name.startswith('.'):
                continue
            found.append(os.path.relpath(os.path.join(folder, name), data).replace(os.sep, '/'))
    return found


def rest_key(name):
    return (name.endswith(DEFEAT_SUFFIX), not name.startswith('bmp/'), name)


def font_characters(sources):
    kept = set(PRINTABLE_ASCII)
    for folder, _, names in os.walk(sources):
        for name in names:
            if not name.endswith(('.cpp', '.h')):
                continue
            with open(os.path.join(folder, name), encoding='utf-8') as f:
                for literal in STRING_LITERAL.findall(f.read()):
                    kept.update(ord(c) for c in literal if ord(c) > 0x7F)
    return ','.join('%X' % c for c in sorted(kept))


def subset_font(font, sources):
    with tempfile.TemporaryDirectory() as temp:
        out = os.path.join(temp, 'font.ttf')
        subprocess.run(['hb-subset', '--unicodes=' + font_characters(sources), '--output-file=' + out, font],
                       check=True)
        with open(out, 'rb') as f:
            return f.read()


def main():
    if len(sys.argv) != 6:
        fail('usage: pack_data.py DATA SAVES FONT SOURCES OUT')
    data, saves, font, sources, out = sys.argv[1:]
    files = data_files(data)
    missing = [n for n in START + ORDER if n not in files]
    if missing:
        fail('not in the data set: ' + ', '.join(missing))
    later = ORDER + sorted((n for n in files if n not in START and n not in ORDER), key=rest_key)

    def read(path):
        with open(path, 'rb') as f:
            return f.read()

    start = [(DATA_ROOT + '/' + n, read(os.path.join(data, n))) for n in START]
    start += [(DATA_ROOT + '/savedata/' + n, read(os.path.join(saves, n))) for n in sorted(os.listdir(saves))]
    start.append((FONT_PATH, subset_font(font, sources)))
    stream = [(DATA_ROOT + '/' + n, read(os.path.join(data, n))) for n in later]
    for path, _ in stream:
        if not (path.endswith('.gd1') or path.endswith('.sed')):
            fail(path + ' is neither picture nor sound: only those may arrive while the game runs')

    body = b''.join(bytes_ for _, bytes_ in stream)
    mark = hashlib.sha256(body).hexdigest()[:16]
    head = ('tessaveril stream %s\n' % mark).encode()
    lines = ['tessaveril files 1', 'stream %d %s' % (len(head) + len(body), mark)]
    for pack, entries in ((0, start), (1, stream)):
        for path, bytes_ in entries:
            if ' ' in path or '\n' in path:
                fail(path + ': the index takes no spaces in names')
            w, h = picture_size(bytes_, path)
            lines.append('%d %d %d %d %s' % (pack, len(bytes_), w, h, path))
    index = ('\n'.join(lines) + '\n\n').encode()
    with open(os.path.join(out, 'tessaveril.data'), 'wb') as f:
        f.write(index + b''.join(bytes_ for _, bytes_ in start))
    with open(os.path.join(out, 'tessaveril.stream.data'), 'wb') as f:
        f.write(head + body)


main()
