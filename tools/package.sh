#!/usr/bin/env bash
# Builds the download for Jw_cad users, build/dist/q734-<version>.zip: one
# folder q734/ with q734.exe, q734.bat, q734-table.bat, readme.txt and
# LICENSE.txt.
#
# The version is the CMake project's (the configure step writes it, and the
# readme with it filled in, into build/windows/release/). The readme is kept
# as UTF-8 and goes into the zip as Shift_JIS (CP932) with CR LF, which is
# what Notepad on a Japanese Windows reads; a character Shift_JIS lacks stops
# the packaging. The batch files go in exactly as examples/ holds them.
# tools/check-package.sh checks the result.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ "$(id -u)" = 0 ]; then tools/setup-debian.sh; fi
cmake --preset windows >/dev/null
cmake --build --preset windows --target q734

release=$root/build/windows/release
version=$(cat "$release/VERSION")
zip=$root/build/dist/q734-$version.zip

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/q734
mkdir "$folder"

cp build/windows/app/q734.exe "$folder/q734.exe"
cp examples/q734.bat "$folder/q734.bat"
cp examples/q734-table.bat "$folder/q734-table.bat"
# LF to CR LF, whatever the checkout did to the line ends.
crlf() { sed 's/\r$//; s/$/\r/' "$1"; }
if ! crlf "$release/readme.txt" | iconv -f UTF-8 -t CP932 >"$folder/readme.txt" 2>/dev/null; then
  echo "package: readme.txt cannot be written in Shift_JIS; replace what these lines" \
    "of release/readme.txt.in hold that Shift_JIS lacks:" >&2
  n=0
  while IFS= read -r line; do
    n=$((n + 1))
    iconv -f UTF-8 -t CP932 <<<"$line" >/dev/null 2>&1 || echo "  line $n: $line" >&2
  done <"$release/readme.txt"
  exit 1
fi
crlf LICENSE.txt >"$folder/LICENSE.txt"

# The same files at the same commit give the same zip: every file dated to
# the last commit, no extra attributes, no folder entries, a fixed order.
stamp=$(git log -1 --format=%ct 2>/dev/null || date +%s)
touch -d "@$stamp" "$folder"/*
mkdir -p "$(dirname "$zip")"
rm -f "$zip"
(cd "$stage" && TZ=UTC zip -q -X -D "$zip" q734/q734.exe q734/q734.bat q734/q734-table.bat \
  q734/readme.txt q734/LICENSE.txt)

echo "Package: $zip"
unzip -l "$zip" | sed 's/^/  /'
