#!/usr/bin/env bash
# Builds q734.exe and starts it under Wine on the sample drawing, the way the
# CAD program would: q734.exe and JWC_TEMP.TXT side by side in one folder.
# Without a display it runs on a virtual one, saves a screenshot of the
# window, prints where it is, and closes the program.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ "$(id -u)" = 0 ]; then tools/setup-debian.sh; fi
cmake --preset windows >/dev/null
cmake --build --preset windows --target q734 wineprefix >/dev/null

run_dir=$root/build/run
mkdir -p "$run_dir"
cp build/windows/app/q734.exe "$run_dir/"
[ -f examples/q734.bat ] && cp examples/q734.bat "$run_dir/"
[ -f examples/JWC_TEMP.TXT ] && cp examples/JWC_TEMP.TXT "$run_dir/"
wine_run=$root/build/windows/wine-run

if [ -n "${DISPLAY:-}" ]; then
  cd "$run_dir"
  exec "$wine_run" "$run_dir/q734.exe"
fi

# No display: a virtual one, a screenshot, then close.
screen=$((90 + RANDOM % 100))
Xvfb ":$screen" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$screen"
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$run_dir" && "$wine_run" "$run_dir/q734.exe") &
app_pid=$!
title='q734－線長集計→EXCEL'
window=""
for _ in $(seq 600); do
  window=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "q734 did not open its window" >&2
  exit 1
fi
# The first tally runs half a second after the window shows.
sleep 2
shot=$root/build/run/q734-screenshot.png
import -window root -crop "$(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} /Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{printf "%dx%d+%d+%d", w, h, x, y}')" "$shot"
echo; echo "Screenshot: $shot"
xdotool key --window "$window" alt+F4 2>/dev/null || true
for _ in $(seq 100); do kill -0 $app_pid 2>/dev/null || break; sleep 0.1; done
kill $app_pid 2>/dev/null || true
WINEPREFIX=$root/build/windows/wineprefix wineserver -k 2>/dev/null || true
