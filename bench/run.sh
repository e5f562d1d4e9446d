#!/bin/sh
# Generates drawings of 10,000, 100,000 and 1,000,000 entities in both
# mixes of q734-gen-drawing and runs q734-bench on each. Prints one table
# row per drawing and size.
#
#   bench/run.sh [BUILD_DIR]         (default build/native)
#
# Environment: RUNS (default 5) runs per size; SIZES to override the sizes;
# MIXES to override the mixes ("even varied"); BENCH to use another
# q734-bench (e.g. build/windows/bench/q734-bench.exe) and RUNNER to start it
# (e.g. build/windows/wine-run). The generator is always the native one.
set -eu
build=${1:-build/native}
gen=${GEN:-$build/tools/gen-drawing/q734-gen-drawing}
bench=${BENCH:-$build/bench/q734-bench}
runs=${RUNS:-5}
sizes=${SIZES:-10000 100000 1000000}
mixes=${MIXES:-even varied}
runner=${RUNNER:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-7s %-9s %9s %9s %10s %12s %16s %8s %11s\n' drawing entities MB read_s read_MB/s \
  tally_s tally_ent/s peak_MB peak/file
for mix in $mixes; do
  for n in $sizes; do
    file="$work/JWC_TEMP_${mix}_$n.TXT"
    "$gen" --seed 734 --mix "$mix" "$n" "$file"
    out=$($runner "$bench" --runs "$runs" "$file" | tr -d '\r')
    get() { printf '%s\n' "$out" | sed -n "s/^$1 //p"; }
    ratio=$(awk -v p="$(get peak_mb)" -v f="$(get megabytes)" 'BEGIN { printf "%.2f", p / f }')
    printf '%-7s %-9s %9s %9s %10s %12s %16s %8s %11s\n' "$mix" "$(get entities)" \
      "$(get megabytes)" "$(get read_seconds)" "$(get read_mb_per_s)" "$(get tally_seconds)" \
      "$(get tally_entities_per_s)" "$(get peak_mb)" "$ratio"
    rm -f "$file"
  done
done
