#!/usr/bin/env bash
# Builds q734.exe and starts it under Wine on the sample drawing, the way the
# CAD program would: q734.exe, q734.bat and JWC_TEMP.TXT side by side in one
# folder.
#
# With a display the program simply opens there. Without one it runs in a
# Wine virtual desktop on a virtual screen (so the window has its caption),
# waits for the first tally, saves a screenshot of the window, prints where
# it is and the four totals, and closes the program. With --all-pages it
# also saves one screenshot of each page, then the same set again at a
# display scale of 150 % (in build/run/150/), two pictures of the table
# of page 3 drawn into a drawing, as Jw_cad would add it: into the run's
# drawing, and into examples/JWC_TEMP_BZ.TXT, the selection as q734.bat
# makes Jw_cad write it (tools/draw-temp.sh; the table in red), and one of
# page 8 beside the piping plan examples/JWC_TEMP_PIPING.TXT.
#
#   tools/run.sh [--all-pages] [--drawing FILE]
#
# --drawing runs on FILE instead of examples/JWC_TEMP.TXT; with
# examples/JWC_TEMP_CHECKS.TXT page 1 shows its red line and page 7 what
# its checks found.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
all_pages=""
drawing=examples/JWC_TEMP.TXT
while [ $# -gt 0 ]; do
  case $1 in
    --all-pages) all_pages="all-pages" ;;
    --drawing)
      [ $# -ge 2 ] || { echo "run.sh: --drawing needs a file" >&2; exit 2; }
      drawing=$2
      shift
      ;;
    *) echo "usage: tools/run.sh [--all-pages] [--drawing FILE]" >&2; exit 2 ;;
  esac
  shift
done
[ -f "$drawing" ] || { echo "run.sh: no drawing \"$drawing\"" >&2; exit 1; }

if [ "$(id -u)" = 0 ]; then tools/setup-debian.sh; fi
cmake --preset windows >/dev/null
targets=(q734 q734_probe wineprefix)
[ -n "$all_pages" ] && targets+=(wineprefix-dpi)
cmake --build --preset windows --target "${targets[@]}" >/dev/null

run_dir=$root/build/run
mkdir -p "$run_dir"
cp build/windows/app/q734.exe build/windows/app/q734.bat examples/q734-table.bat "$run_dir/"
cp "$drawing" "$run_dir/JWC_TEMP.TXT"
wine_run=$root/build/windows/wine-run
export WINEPREFIX=$root/build/windows/wineprefix

if [ -n "${DISPLAY:-}" ] && [ -z "$all_pages" ]; then
  cd "$run_dir"
  exec "$wine_run" "$run_dir/q734.exe"
fi

if [ -z "${DISPLAY:-}" ]; then
  screen=$((90 + RANDOM % 100))
  Xvfb ":$screen" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$screen"
  # Wine goes first: its programs complain when the display vanishes under them.
  stop_wine() {
    for prefix in "$WINEPREFIX" "$WINEPREFIX-dpi"; do
      WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
      WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
    done
  }
  trap 'stop_wine; kill $xvfb_pid 2>/dev/null || true' EXIT
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

# The probe starts q734.exe inside the virtual desktop, waits until the
# status line reports the end of the first tally, copies the window from the
# screen, and closes it; the desktop ends with the last window.
#   probe <folder for the pictures> <desktop size> [wine-run options]
win_path() { echo "Z:${1//\//\\}"; }
probe() {
  local out=$1 desktop=$2
  shift 2
  mkdir -p "$out"
  rm -f "$out"/probe-report.txt "$out"/*.bmp
  timeout 300 "$wine_run" "$@" explorer /desktop=q734,"$desktop" \
    "$root/build/windows/tests/app/q734_probe.exe" \
    "$(win_path "$run_dir/q734.exe")" "$(win_path "$out")" $all_pages || true
  local report=$out/probe-report.txt
  if [ ! -s "$report" ] || grep -q '^error' "$report"; then
    echo "q734 could not be run: $(cat "$report" 2>/dev/null || echo 'no report')" >&2
    exit 1
  fi
  for bmp in $(sed -n 's/^picture //p' "$report"); do
    png=$out/${bmp%.bmp}.png
    convert "$out/$bmp" "$png"
    rm -f "$out/$bmp"
  done
}

probe "$run_dir" 800x600
if [ -n "$all_pages" ]; then
  # The same window on a screen scaled to 150 %, where Windows reports 144
  # dots per inch.
  probe "$run_dir/150" 1200x1000 --dpi 144
fi

echo "Totals of $drawing:"
sed -n '2,5p' "$run_dir/probe-report.txt" | sed 's/^/  /'
reports=("$run_dir/probe-report.txt")
[ -n "$all_pages" ] && reports+=("$run_dir/150/probe-report.txt")
for report in "${reports[@]}"; do
  for bmp in $(sed -n 's/^picture //p' "$report"); do
    echo "Screenshot: $(dirname "$report")/${bmp%.bmp}.png"
  done
done

if [ -n "$all_pages" ]; then
  cmake --preset native >/dev/null
  cmake --build --preset native --target q734-tally q734-draw-temp >/dev/null
  draw_table() {
    local drawing=$1 png=$2 page=$3 result=$run_dir/table-result.txt
    # The lines q734 would write into JWC_TEMP.TXT.
    build/native/cli/q734-tally --table "$page" "$drawing" >"$result"
    tools/draw-temp.sh "$png" "$drawing" "$result"
    rm -f "$result"
    echo "Table of page $page in the drawing: $png"
  }
  draw_table "$run_dir/JWC_TEMP.TXT" "$run_dir/q734-drawing-table-3.png" 3
  draw_table examples/JWC_TEMP_BZ.TXT "$run_dir/q734-drawing-bz-table-3.png" 3
  draw_table examples/JWC_TEMP_PIPING.TXT "$run_dir/q734-drawing-piping-table-8.png" 8
fi
