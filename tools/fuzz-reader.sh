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
cp examples/JWC_TEMP.TXT tests/fixtures/reader/* "$corpus"/

artifacts="$root/build/fuzz/artifacts"
mkdir -p "$artifacts"

build/fuzz/tests/fuzz/TempFileReader_fuzz \
  -max_total_time=60 -timeout=10 -rss_limit_mb=2048 \
  -dict=tests/fuzz/TempFileReader.dict \
  -artifact_prefix="$artifacts/" \
  "$corpus"
