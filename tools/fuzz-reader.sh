#!/bin/sh
# Builds the fuzz preset and runs the temp file reader's fuzz target for a
# bounded time, seeded from the sample drawing and the reader's fixtures.
# Exits non-zero when libFuzzer reports a crash, a hang, a leak, running out
# of memory or a sanitizer error; the input that did it is kept in
# build/fuzz/artifacts/.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target TempFileReader_fuzz

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT INT TERM
cp examples/*.TXT tests/fixtures/reader/* "$corpus"/

artifacts="$root/build/fuzz/artifacts"
mkdir -p "$artifacts"

# libFuzzer reports every new input; keep that in a log and show its end.
log="$root/build/fuzz/fuzz-reader.log"
status=0
build/fuzz/tests/fuzz/TempFileReader_fuzz \
  -max_total_time=60 -timeout=10 -rss_limit_mb=2048 \
  -dict=tests/fuzz/TempFileReader.dict \
  -artifact_prefix="$artifacts/" \
  "$corpus" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
else
  grep -E '^Done [0-9]+ runs' "$log" || tail -n 3 "$log"
fi
exit "$status"
