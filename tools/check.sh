#!/usr/bin/env bash
# Builds q734 natively and for Windows and runs every test: the native core
# tests, the same tests under AddressSanitizer/UndefinedBehaviorSanitizer,
# the Windows tests under Wine (with Xvfb when there is no display), the
# download's zip and its checks, the format check and a bounded run of the
# fuzz targets (the reader, and the whole run from the reader to the tables).
set -uo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" = 0 ]; then tools/setup-debian.sh || exit 1; fi

passed=0
failed=0
status=0

# Adds one ctest run's counts to the totals.
count() {
  local log=$1 line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then
    failed=$((failed + 1))
    return
  fi
  local total fails
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  fails=$(sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/' <<<"$line")
  passed=$((passed + total - fails))
  failed=$((failed + fails))
}

stage() {
  local name=$1
  shift
  echo "== $name"
  if ! "$@"; then
    echo "== $name FAILED"
    status=1
    return 1
  fi
}

run_ctest() {
  local preset=$1 log
  log=$(mktemp)
  shift
  "$@" ctest --preset "$preset" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  count "$log"
  rm -f "$log"
  return "$rc"
}

format_check() {
  git ls-files '*.h' '*.cpp' | xargs -r clang-format --dry-run --Werror
}

build() { cmake --preset "$1" >/dev/null && cmake --build --preset "$1"; }

headless=()
[ -n "${DISPLAY:-}" ] || headless=(xvfb-run -a -s "-screen 0 1280x1024x24")

stage "format" format_check || failed=$((failed + 1))
stage "native build" build native && stage "native tests" run_ctest native
stage "sanitizer build" build asan && stage "sanitizer tests" run_ctest asan
stage "windows build" build windows && stage "windows tests (Wine)" run_ctest windows "${headless[@]}"
if stage "package" tools/package.sh && stage "package checks" tools/check-package.sh; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
fi
if [ -x tools/fuzz-reader.sh ]; then
  if stage "fuzzing" tools/fuzz-reader.sh; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
fi

echo
echo "q734: $passed passed, $failed failed"
[ "$failed" = 0 ] || status=1
exit $status
