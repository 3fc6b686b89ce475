#!/usr/bin/env bash
# Fuzzes every reader of outside input (content loaders, the consent answer, the saved game's
# open, the script line parser, the replay reader) with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, starting from the corpus in tests/fuzz/TARGET.
#
# Usage: tools/fuzz.sh [--seconds S | --minutes M] [--jobs J] [TARGET...]
#   S seconds (or M minutes) of CPU time a target, J targets at a time; default 20 s, 2 jobs,
#   every target. A target runs in slices until it has had its CPU time, so a busy machine
#   still gives each target the time asked for.
# New inputs go to build-fuzz/corpus/TARGET; faults to build-fuzz/faults/TARGET (copy a fault into
# tests/fuzz/TARGET once it is fixed, so every test run replays it). Exit 1 when any target found
# a crash, a hang or a runaway allocation.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=20 jobs=2 targets=()
while (($#)); do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --minutes) seconds=$(($2 * 60)); shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (tools/setup.sh installs it)" >&2; exit 2; }
# Only the fuzz program and the sources it reaches are built under the sanitizers, at -O1: it
# builds far faster than -O2 and fuzzes nearly as fast. FURROW_CMAKE_ARGS adds configure options
# (CI: -DFURROW_WERROR=ON, so this build is also the clang warnings pass of the files it compiles).
read -r -a extra <<<"${FURROW_CMAKE_ARGS:-}"
build_fuzz() {
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DFURROW_FUZZ=ON -DFURROW_FUZZ_ONLY="$1" \
    -DFURROW_SANITIZE=address,undefined -DFURROW_TESTS=OFF "${extra[@]}" >/dev/null &&
    cmake --build build-fuzz -j"$jobs" --target fuzz_all >build-fuzz/build.log 2>&1
}
if ! build_fuzz ON; then
  # A source the include rule did not count as reached: every source, then.
  grep -q 'undefined reference' build-fuzz/build.log || { tail -40 build-fuzz/build.log >&2; exit 2; }
  echo "fuzz: a source the fuzz program links was left out; building every source" >&2
  build_fuzz OFF || { tail -40 build-fuzz/build.log >&2; exit 2; }
fi
if ((${#targets[@]} == 0)); then
  for f in build-fuzz/fuzz_*; do [[ -L $f ]] && targets+=("${f#build-fuzz/fuzz_}"); done
fi

run_one() {
  local t=$1 corpus=build-fuzz/corpus/$1 faults=build-fuzz/faults/$1/ log=build-fuzz/fuzz-$1.log
  mkdir -p "$corpus" "$faults"
  : >"$log"
  local cpu=0 runs=0 slice
  while ((cpu < seconds)); do
    slice=$((seconds - cpu))
    # -rss_limit_mb and -malloc_limit_mb turn runaway memory into a reported fault.
    TIMEFORMAT='%R %U %S'
    { time ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 \
        UBSAN_OPTIONS=print_stacktrace=1 "build-fuzz/fuzz_$t" -max_total_time="$slice" \
        -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$faults" "$corpus" "tests/fuzz/$t" \
        >>"$log" 2>&1 || true; } 2>"$log.time"
    read -r _ user sys <"$log.time"
    cpu=$((cpu + $(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%d", u + s + 0.5 }')))
    runs=$((runs + $(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)))
    sed -i 's/^stat::number_of_executed_units:/(counted) executed units:/' "$log"
  done
  local crashes hangs ooms
  crashes=$(find "$faults" -name 'crash-*' -o -name 'leak-*' -o -name 'deadly-*' | wc -l)
  hangs=$(find "$faults" -name 'timeout-*' -o -name 'slow-unit-*' | wc -l)
  ooms=$(find "$faults" -name 'oom-*' | wc -l)
  echo "fuzz: $t: $runs runs in $cpu CPU s, $crashes crashes, $hangs hangs, $ooms out of memory"
}
export -f run_one
export seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' | tee build-fuzz/fuzz-summary.txt
! grep -qv ' 0 crashes, 0 hangs, 0 out of memory' build-fuzz/fuzz-summary.txt
