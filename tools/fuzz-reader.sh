#!/bin/sh
# Builds the fuzz preset and runs, each for a bounded time, the fuzz targets
# that start at the temp file reader: the reader alone, and the whole run
# from the reader through the tally, every page and every page's table for
# the drawing. Both are seeded from the sample drawings and the reader's
# fixtures. Exits non-zero when libFuzzer reports a crash, a hang, a leak,
# running out of memory, a sanitizer error or a failed check (a table line
# that holds a number that is not finite); the input that did it is kept in
# build/fuzz/artifacts/.
#
# FUZZ_SECONDS sets the time of each target (60 by default).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${FUZZ_SECONDS:-60}
targets="TempFileReader_fuzz Pipeline_fuzz"

cmake --preset fuzz >/dev/null
# shellcheck disable=SC2086
cmake --build --preset fuzz -j 4 --target $targets

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT INT TERM

artifacts="$root/build/fuzz/artifacts"
mkdir -p "$artifacts"

status=0
for target in $targets; do
  rm -rf "${corpus:?}"/*
  cp examples/*.TXT tests/fixtures/reader/* "$corpus"/
  # libFuzzer reports every new input; keep that in a log and show its end.
  log="$root/build/fuzz/$target.log"
  rc=0
  "build/fuzz/tests/fuzz/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict=tests/fuzz/TempFileReader.dict \
    -artifact_prefix="$artifacts/$target-" \
    "$corpus" >"$log" 2>&1 || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "$target:"
    tail -n 60 "$log"
    status=$rc
  else
    echo "$target: $(grep -E '^Done [0-9]+ runs' "$log" || tail -n 1 "$log")"
  fi
done
exit "$status"
