#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan, and runs them.
#
#   fuzz/build.sh [TARGET...]                 build the targets (all when none is named)
#   fuzz/build.sh [TARGET...] --run SECONDS   build, then fuzz each target for that long
#
# Targets: json_reader reply_reader history_loader config_loader copy_data command_line stand_in_reply.
# The headless sources are compiled once (again only when changed) into a library of their own; each
# target's seeds are written by the target itself, with the program's own code, into
# <out>/seeds/<target>, and fuzzing starts from them and from fuzz/corpus/<target> when it exists.
# New inputs go to <out>/corpus/<target>, never into the source tree. Output goes to fuzz/build, or
# to $QUILLET_FUZZ_OUT. A finding leaves its input in <out>/findings/<target> and fails the run.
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
    -h|--help) sed -n '2,12p' "${BASH_SOURCE[0]}"; exit 0 ;;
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

deps="libxml-2.0 libcurl libsodium"
cflags=(-std=c++17 -g -O1 -Wall -Wextra -fno-omit-frame-pointer -I"$root" $(pkg-config --cflags $deps)
        -DQUILLET_SOURCE_DIR="\"$root\"" -DQUILLET_TEST_DATA_DIR="\"$root/tests/data\"")
sanitize=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
libs=($(pkg-config --libs $deps) -lpthread)

# The headless code: everything below these folders that includes no window header.
sources=()
for folder in platform foundation model client documents shell/logic panes/logic; do
  for f in "$root/$folder"/*.cpp; do sources+=("$f"); done
done
sources+=("$root/tests/support/stand_in_summary.cpp" "$root/tests/support/stand_in_text.cpp")

mkdir -p "$out/obj"
# Several builds at once (the smoke tests run in parallel) take turns; the later ones find the
# library made and only link their targets.
exec 9>"$out/.lock"
flock 9
# A changed header (or build script) compiles everything again; a changed source only itself.
headers_changed=1
if [ -f "$out/libquillet_fuzz.a" ] && [ ! "${BASH_SOURCE[0]}" -nt "$out/libquillet_fuzz.a" ] &&
   [ -z "$(find "$root"/{platform,foundation,model,client,documents,shell,panes,tests/support} -name '*.h' \
            -newer "$out/libquillet_fuzz.a" -print -quit)" ]; then
  headers_changed=0
fi
stale=()
objects=()
for src in "${sources[@]}"; do
  rel="${src#$root/}"
  obj="$out/obj/${rel//\//_}.o"
  objects+=("$obj")
  if [ "$headers_changed" = 1 ] || [ ! -f "$obj" ] || [ "$src" -nt "$obj" ]; then
    stale+=("$src")
  fi
done
if [ ${#stale[@]} -gt 0 ]; then
  echo "build.sh: compiling ${#stale[@]} sources"
  printf '%s\n' "${stale[@]}" | xargs -P "${FUZZ_JOBS:-4}" -I{} sh -c '
    src="$1"; shift; out="$1"; shift; root="$1"; shift
    rel="${src#$root/}"
    exec "$@" -c "$src" -o "$out/obj/$(echo "$rel" | tr / _).o"' _ {} "$out" "$root" \
      "$cxx" "${cflags[@]}" "${sanitize[@]}" -fsanitize=fuzzer-no-link
fi
if [ ${#stale[@]} -gt 0 ] || [ ! -f "$out/libquillet_fuzz.a" ]; then
  rm -f "$out/libquillet_fuzz.a"
  ar qc "$out/libquillet_fuzz.a" "${objects[@]}"
fi

for t in "${targets[@]}"; do
  "$cxx" "${cflags[@]}" "${sanitize[@]}" -fsanitize=fuzzer "$here/${t}_fuzz.cpp" "$out/libquillet_fuzz.a" \
    "${libs[@]}" -o "$out/${t}_fuzz"
  rm -rf "$out/seeds/$t"
  mkdir -p "$out/seeds" "$out/home/$t"
  QUILLET_FUZZ_HOME="$out/home/$t" QUILLET_FUZZ_WRITE_SEEDS="$out/seeds/$t" "$out/${t}_fuzz" >/dev/null 2>&1 || {
    echo "build.sh: $t could not write its seeds" >&2
    exit 1
  }
  echo "built $out/${t}_fuzz ($(ls "$out/seeds/$t" | wc -l) seeds)"
done
flock -u 9

[ -z "$seconds" ] && exit 0

status=0
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t" "$out/findings/$t"
  starts=("$out/corpus/$t" "$out/seeds/$t")
  [ -d "$here/corpus/$t" ] && starts+=("$here/corpus/$t")
  echo "fuzzing $t for ${seconds}s"
  if ! QUILLET_FUZZ_HOME="$out/home/$t" "$out/${t}_fuzz" -max_total_time="$seconds" -timeout=10 \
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
