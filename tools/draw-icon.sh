#!/usr/bin/env bash
# Draws q734's icon, app/q734.ico: a tally mark (正, the five-stroke
# character used in Japan to count) above a ruler, on a tile in the window's
# green. Each size is drawn from the same 16 x 16 pixel plan, scaled by a
# whole number, so that every stroke stays sharp at 16, 32 and 48 pixels.
#
# The icon is committed, so that a build needs neither ImageMagick nor
# icoutils; run this again after changing the plan, and commit both.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-app/q734.ico}

border='rgb(56,104,56)'
tile='rgb(192,220,192)'
mark='rgb(160,32,32)'
ruler='rgb(244,204,72)'
ticks='rgb(48,48,48)'

# The plan: one colour, then rectangles "x0 y0 x1 y1" in pixels of the 16 x 16
# plan, both corners included.
plan=(
  "$border" "1 0 14 15" "0 1 15 14"
  "$tile" "1 1 14 14"
  # 正: top bar, middle stroke, its short arm, left stroke, bottom bar.
  "$mark" "3 2 12 2" "8 2 8 9" "9 5 11 5" "4 5 4 9" "2 9 13 9"
  "$ruler" "1 11 14 14"
  # Graduations: long ones every fourth pixel, short ones between them.
  "$ticks" "1 11 14 11" "3 12 3 13" "5 12 5 12" "7 12 7 13" "9 12 9 12" "11 12 11 13" "13 12 13 12"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

draw() {
  local size=$1 scale=$(($1 / 16)) args=() item x0 y0 x1 y1
  for item in "${plan[@]}"; do
    if [[ $item == rgb* ]]; then
      args+=(-fill "$item")
    else
      read -r x0 y0 x1 y1 <<<"$item"
      args+=(-draw "rectangle $((x0 * scale)),$((y0 * scale)) $(((x1 + 1) * scale - 1)),$(((y1 + 1) * scale - 1))")
    fi
  done
  convert -size "${size}x${size}" xc:none +antialias "${args[@]}" "png32:$work/q734-$size.png"
}

for size in 16 32 48; do draw "$size"; done
icotool -c -o "$out" "$work"/q734-16.png "$work"/q734-32.png "$work"/q734-48.png
echo "Wrote $out"
