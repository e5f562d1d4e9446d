#!/usr/bin/env bash
# Checks the zip that tools/package.sh made, as a user gets it: exactly the
# five files in the folder q734/; readme.txt and both batch files valid
# Shift_JIS with CR LF, each batch file with its directives; the readme naming the version; and the zip's own q734.exe,
# unzipped, carrying the project version and the icon in its resources,
# showing its window under Wine and closing on ＯＫ with exit code 0.
set -uo pipefail
cd "$(dirname "$0")/.."

version=$(cat build/windows/release/VERSION 2>/dev/null) || {
  echo "package check: no version in build/windows/release; run tools/package.sh first" >&2
  exit 1
}
zip=build/dist/q734-$version.zip
if [ ! -f "$zip" ]; then
  echo "package check: $zip is missing; run tools/package.sh first" >&2
  exit 1
fi

problems=0
problem() {
  echo "package check: $*" >&2
  problems=$((problems + 1))
}

expected=$'q734/LICENSE.txt\nq734/q734-table.bat\nq734/q734.bat\nq734/q734.exe\nq734/readme.txt'
listed=$(unzip -Z1 "$zip" | LC_ALL=C sort)
if [ "$listed" != "$expected" ]; then
  problem "the zip holds"$'\n'"$listed"$'\n'"instead of"$'\n'"$expected"
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
unzip -q "$zip" -d "$dir" || problem "the zip cannot be unpacked"
folder=$dir/q734

# Every line, the last one included, ends in CR LF.
check_crlf() {
  local file=$1
  [ -s "$file" ] || { problem "${file##*/} is missing or empty"; return; }
  if LC_ALL=C grep -q -v $'\r$' "$file"; then
    problem "${file##*/}: a line does not end in CR LF"
  elif [ "$(tail -c 2 "$file" | od -An -tx1 | tr -d ' \n')" != 0d0a ]; then
    problem "${file##*/}: the last line does not end in CR LF"
  fi
}
for name in readme.txt q734.bat q734-table.bat; do
  check_crlf "$folder/$name"
  iconv -f CP932 -t UTF-8 "$folder/$name" >/dev/null 2>&1 ||
    problem "$name is not valid Shift_JIS (CP932)"
done
check_crlf "$folder/LICENSE.txt"

readme=$(iconv -f CP932 -t UTF-8 "$folder/readme.txt" 2>/dev/null | tr -d "\r")
grep -q "バージョン $version\$" <<<"$readme" || problem "readme.txt does not name version $version"
grep -q "^  $version（" <<<"$readme" || problem "readme.txt has no history entry for $version"
# The batch files as shipped: the same bytes that the tests check against
# the rules of Jw_cad's batch files (tests/drawing/BatchFile_test.cpp).
for name in q734.bat q734-table.bat; do
  cmp -s "$folder/$name" "examples/$name" || problem "$name differs from examples/$name"
  grep -q "^REM #g1" <<<"$(iconv -f CP932 -t UTF-8 "$folder/$name" 2>/dev/null)" ||
    problem "$name does not select all layer groups (REM #g1)"
done

# The window tests' own machinery, pointed at the zip's q734.exe: its
# version and icon resources, then a run that ends with ＯＫ.
if cmake --build --preset windows --target app_test; then
  headless=()
  [ -n "${DISPLAY:-}" ] || headless=(xvfb-run -a -s "-screen 0 1280x1024x24")
  exe=$folder/q734.exe
  Q734_EXE_UNDER_TEST="Z:${exe//\//\\}" "${headless[@]}" build/windows/wine-run --capture \
    build/windows/tests/app/app_test.exe --gtest_filter='AppSmoke.*:ExeResources.Program*' ||
    problem "the zip's q734.exe failed its checks under Wine (above)"
else
  problem "the window tests could not be built"
fi

if [ "$problems" != 0 ]; then
  echo "package check: $zip: $problems problem(s)" >&2
  exit 1
fi
echo "package check: $zip is complete"
