#!/usr/bin/env bash
# Runs the client in a window on its own virtual X server for a number of frames: it must exit
# 0 and save its last frame as a PNG of the window's size; with --expect-picture that frame
# must also hold more than one colour (the backdrop picture shipped beside the binary; without
# it the client draws a plain dark frame).
#   run_window.sh LANDLORD_BINARY [FRAMES] [--expect-picture]
set -euo pipefail
binary=$1
frames=${2:-120}
picture=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/App/loopback_servers.sh
. "$here/loopback_servers.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The desktop bus library that SDL's input methods use keeps a buffer to the exit.
echo "leak:libdbus-1.so" >"$dir/lsan.supp"
export LSAN_OPTIONS="suppressions=$dir/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export SDL_AUDIODRIVER=dummy
write_loopback_servers "$dir"
# The program folder is the resource root: the pictures built beside the binary.
ln -s "$(cd "$(dirname "$binary")" && pwd)/image" "$dir/image"
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  "$binary" --window --frames "$frames" --screenshot "$dir/last.png" --program-dir "$dir" Channel=7 \
  2>"$dir/err" || { echo "exit $?; stderr:" >&2; cat "$dir/err" >&2; exit 1; }
if grep -q "no window" "$dir/err"; then
  echo "the client ran headless:" >&2
  cat "$dir/err" >&2
  exit 1
fi
only_loopback "client in a window" "$dir"/Log*/*.log
python3 - "$dir/last.png" "$picture" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat, width, height, kind = 8, b"", 0, 0, 0
while pos < len(data):
    length, tag = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if tag == b"IHDR":
        width, height, depth, kind = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and kind in (2, 6), "unexpected PNG kind"
    elif tag == b"IDAT":
        idat += body
    pos += 12 + length
bpp = 4 if kind == 6 else 3
raw, stride, prev, colours = zlib.decompress(idat), width * bpp, bytearray(width * bpp), set()
for y in range(height):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], prev[i - bpp] if i >= bpp else 0
        p = a + b - c
        pred = {0: 0, 1: a, 2: b, 3: (a + b) // 2,
                4: a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c}[f]
        line[i] = (line[i] + pred) & 255
    for x in range(0, stride, bpp * 7):
        colours.add(bytes(line[x:x + 3]))
    prev = line
print("last frame %dx%d, %d colours sampled" % (width, height, len(colours)))
if (width, height) != (1280, 720):
    sys.exit("the last frame is not the window's size")
if sys.argv[2] == "--expect-picture" and len(colours) < 2:
    sys.exit("the last frame is blank")
PY
