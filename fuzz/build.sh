#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan, and runs them.
#
#   fuzz/build.sh [TARGET...]                 build the targets (all when none is named)
#   fuzz/build.sh [TARGET...] --run SECONDS   build, then fuzz each target for that long
#
# Targets: json_reader reply_reader history_loader config_loader copy_data command_line stand_in_reply.
# CMake builds them (QUILLET_BUILD_FUZZ) in the sanitizer build, build-asan/, whose headless objects the
# sanitizer run of the core tests shares (scripts/sanitizer-build). Each target's seeds are written by the
# target itself, with the program's own code, into <out>/seeds/<target>, and fuzzing starts from them and
# from fuzz/corpus/<target> when it exists. New inputs go to <out>/corpus/<target>, never into the source
# tree. Output goes to fuzz/build, or to $QUILLET_FUZZ_OUT. A finding leaves its input in
# <out>/findings/<target> and fails the run.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
out="${QUILLET_FUZZ_OUT:-$here/build}"
cxx="${CXX_FUZZ:-clang++}"
all_targets=(json_reader reply_reader history_loader config_loader copy_data command_line stand_in_reply)

targets=()
seconds=""
while [ $# -gt 0 ]; do
  case "$1" in
    --run) seconds="${2:?--run needs a number of seconds}"; shift 2 ;;
    -h|--help) sed -n '2,13p' "${BASH_SOURCE[0]}"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
for t in "${targets[@]}"; do
  [ -f "$here/${t}_fuzz.cpp" ] || { echo "build.sh: no fuzz target '$t'" >&2; exit 2; }
done

if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "build.sh: $cxx is missing (scripts/install-deps installs clang)" >&2
  exit 1
fi

tree="${QUILLET_SANITIZER_BUILD:-$root/build-asan}"
"$root/scripts/sanitizer-build" "${targets[@]/%/_fuzz}"

mkdir -p "$out"
for t in "${targets[@]}"; do
  rm -rf "$out/seeds/$t"
  mkdir -p "$out/seeds" "$out/home/$t"
  QUILLET_FUZZ_HOME="$out/home/$t" QUILLET_FUZZ_WRITE_SEEDS="$out/seeds/$t" "$tree/fuzz/${t}_fuzz" >/dev/null 2>&1 || {
    echo "build.sh: $t could not write its seeds" >&2
    exit 1
  }
  echo "built $tree/fuzz/${t}_fuzz ($(ls "$out/seeds/$t" | wc -l) seeds)"
done

[ -z "$seconds" ] && exit 0

status=0
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t" "$out/findings/$t"
  starts=("$out/corpus/$t" "$out/seeds/$t")
  [ -d "$here/corpus/$t" ] && starts+=("$here/corpus/$t")
  echo "fuzzing $t for ${seconds}s"
  if ! QUILLET_FUZZ_HOME="$out/home/$t" "$tree/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$out/findings/$t/" \
       "${starts[@]}" >"$out/$t.log" 2>&1; then
    echo "FAILED: $t (input in $out/findings/$t, log in $out/$t.log)"
    tail -n 40 "$out/$t.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$out/$t.log" | tr '\n' ' ' | sed 's/^/  /'
    echo
  fi
done
exit $status
