#!/usr/bin/env bash
# Builds the JSON reader fuzz target with clang's libFuzzer, AddressSanitizer and UBSan into
# fuzz/build/json_reader_fuzz. With "--run SECONDS" it then fuzzes for that long, starting from the
# seed inputs in fuzz/corpus/json_reader (new inputs go to fuzz/build/corpus, not into the seeds).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
out="$here/build"
cxx="${CXX_FUZZ:-clang++}"

if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "build.sh: $cxx is missing (apt-get install clang)" >&2
  exit 1
fi

mkdir -p "$out"
"$cxx" -std=c++17 -g -O1 -Wall -Wextra \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" \
  "$here/json_reader_fuzz.cpp" \
  "$root/foundation/json_value.cpp" "$root/foundation/json_reader.cpp" "$root/foundation/json_writer.cpp" \
  "$root/foundation/errors.cpp" "$root/foundation/log.cpp" "$root/foundation/strings.cpp" \
  "$root/platform/files.cpp" \
  $(pkg-config --cflags --libs libcurl) \
  -o "$out/json_reader_fuzz"
echo "built $out/json_reader_fuzz"

if [ "${1:-}" = "--run" ]; then
  seconds="${2:-60}"
  mkdir -p "$out/corpus"
  cp -n "$here/corpus/json_reader/"* "$out/corpus/" 2>/dev/null || true
  "$out/json_reader_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    "$out/corpus"
fi
