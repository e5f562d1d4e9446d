#!/usr/bin/env bash
# Times q734.exe under Wine the way a user waits for it, on one drawing:
#
#   tools/measure-window.sh [--runs K] DRAWING [EXE...]
#
# For each EXE (default: this build's q734.exe) it puts the program and
# DRAWING, as JWC_TEMP.TXT, into a folder of their own, then starts it K
# times (default 5), the EXEs taking turns run by run so that they share
# the machine's load: the time from starting q734.exe until the four
# totals are on screen, and the time of one "再計算" after that. Beside
# them, q734-bench.exe times the reading and the tally alone (the engine)
# on the same file. Prints the medians and the ratio of the window's tally
# to the engine's.
#
# Without a display it runs in a Wine virtual desktop on a virtual screen.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=5
if [ "${1:-}" = "--runs" ]; then
  runs=$2
  shift 2
fi
if [ $# -lt 1 ] || [ ! -f "$1" ]; then
  echo "Usage: tools/measure-window.sh [--runs K] DRAWING [EXE...]" >&2
  exit 2
fi
drawing=$(realpath "$1")
shift

cmake --preset windows >/dev/null
cmake --build --preset windows --target q734 q734-bench q734-window-timing wineprefix >/dev/null
exes=("$@")
[ ${#exes[@]} -gt 0 ] || exes=("$root/build/windows/app/q734.exe")

wine_run=$root/build/windows/wine-run
export WINEPREFIX=$root/build/windows/wineprefix
work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

win_path() { echo "Z:${1//\//\\}"; }
folders=()
for i in "${!exes[@]}"; do
  dir=$work/exe$((i + 1))
  mkdir -p "$dir"
  cp "${exes[$i]}" "$dir/q734.exe"
  # A link keeps a large drawing from being copied once per program.
  ln -s "$drawing" "$dir/JWC_TEMP.TXT"
  folders+=("$(win_path "$dir")")
done

if [ -z "${DISPLAY:-}" ]; then
  screen=$((90 + RANDOM % 100))
  Xvfb ":$screen" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$screen"
  # Wine goes first: its programs complain when the display vanishes under them.
  cleanup() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
  }
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

# The engine first: it also brings the drawing into the file cache.
engine=$("$wine_run" "$root/build/windows/bench/q734-bench.exe" --runs "$runs" "$drawing" | tr -d '\r')
get() { printf '%s\n' "$engine" | sed -n "s/^$1 //p"; }
echo "drawing $drawing: $(get entities) entities, $(get megabytes) MB"
echo "engine (q734-bench.exe, median of $runs): read $(get read_seconds) s, tally $(get tally_seconds) s"

report=$work/report.txt
"$wine_run" explorer /desktop=q734-timing,1024x768 \
  "$root/build/windows/tools/window-timing/q734-window-timing.exe" --runs "$runs" \
  "$(win_path "$report")" "${folders[@]}" || true
if [ ! -s "$report" ] || grep -q '^error' "$report"; then
  echo "measuring failed: $(cat "$report" 2>/dev/null || echo 'no report')" >&2
  exit 1
fi

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
tally=$(get tally_seconds)
for i in "${!exes[@]}"; do
  n=$((i + 1))
  start_all=$(awk -v n="$n" '$1 == n { printf "%s ", $3 }' "$report")
  recalc_all=$(awk -v n="$n" '$1 == n { printf "%s ", $4 }' "$report")
  start=$(tr ' ' '\n' <<<"$start_all" | grep . | median)
  recalc=$(tr ' ' '\n' <<<"$recalc_all" | grep . | median)
  echo "${exes[$i]}:"
  echo "  start to totals: median $start s (runs: $start_all)"
  echo "  window's tally:  median $recalc s (runs: $recalc_all), $(awk -v a="$recalc" -v b="$tally" 'BEGIN { printf "%.1f", a / b }') × the engine's"
  echo "  $(awk -v n="$n" '$1 == n { print $5; exit }' "$report")"
done
