#!/usr/bin/env bash
# Draws a JWC_TEMP.TXT to a PNG, and with a second file, a result file
# that q734 wrote for it, that result in red on top, as Jw_cad would add it
# to the drawing. Texts show the box Jw_cad gives them (dashed) and their
# string in IPA Gothic.
#
#   tools/draw-temp.sh OUT.png FILE [RESULT]
#
# SCALE (pixels per mm, default 4) sets the size of the picture.
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: tools/draw-temp.sh OUT.png FILE [RESULT]" >&2
  exit 2
fi
out=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
tool=$root/build/native/tools/draw-temp/q734-draw-temp
if [ ! -x "$tool" ]; then
  (cd "$root" && cmake --preset native >/dev/null && cmake --build --preset native --target q734-draw-temp >/dev/null)
fi
mvg=$(mktemp --suffix=.mvg)
trap 'rm -f "$mvg"' EXIT
"$tool" --scale "${SCALE:-4}" "$@" >"$mvg"
# At 96 dots per inch one unit of the drawing's viewbox is one pixel.
convert -density 96 "mvg:$mvg" "$out"
