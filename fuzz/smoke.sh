#!/usr/bin/env bash
# The smoke of one fuzz target that the tests run: built with fuzz/build.sh and fuzzed for a few
# seconds ($QUILLET_FUZZ_SMOKE_SECONDS, 5 by default) from its seeds. Exits 77 (a skipped test) with
# the reason where clang or its fuzzing runtime is not installed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
target="${1:?usage: smoke.sh TARGET}"
cxx="${CXX_FUZZ:-clang++}"

if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "fuzz smoke skipped: $cxx is not installed (scripts/install-deps installs clang)"
  exit 77
fi
runtime="$("$cxx" --print-runtime-dir 2>/dev/null || true)"
if ! ls "$runtime"/libclang_rt.fuzzer*.a >/dev/null 2>&1; then
  echo "fuzz smoke skipped: clang's fuzzing runtime is not installed (scripts/install-deps installs libclang-rt-dev)"
  exit 77
fi
exec "$here/build.sh" "$target" --run "${QUILLET_FUZZ_SMOKE_SECONDS:-5}"
