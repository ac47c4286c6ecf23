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
  "$binary" --window --frames "$frames" --screenshot "$dir/last.png" --program-dir "$dir" Channel=7 LAUNCHPARA=firstSession,secondSession \
  2>"$dir/err" || { echo "exit $?; stderr:" >&2; cat "$dir/err" >&2; exit 1; }
if grep -q "no window" "$dir/err"; then
  echo "the client ran headless:" >&2
  cat "$dir/err" >&2
  exit 1
fi
only_loopback "client in a window" "$dir"/Log*/*.log
# The frame is read with Pillow (the Python the resource generator uses, LM_RESOURCE_PYTHON),
# which checks the chunks and the compressed data as it decodes the frame.
"${LM_RESOURCE_PYTHON:-python3}" - "$dir/last.png" "$picture" <<'PY'
import sys
from PIL import Image
with Image.open(sys.argv[1]) as image:
    if image.format != "PNG":
        sys.exit("not a PNG")
    image.load()
    if image.mode not in ("RGB", "RGBA"):
        sys.exit("unexpected PNG kind %s" % image.mode)
    width, height = image.size
    # The colour range of each channel over the whole frame: one colour when none varies.
    extrema = image.convert("RGB").getextrema()
one_colour = all(low == high for low, high in extrema)
print("last frame %dx%d, %s" % (width, height, "one colour" if one_colour else "more than one colour"))
if (width, height) != (1280, 720):
    sys.exit("the last frame is not the window's size")
if sys.argv[2] == "--expect-picture" and one_colour:
    sys.exit("the last frame is blank")
PY
