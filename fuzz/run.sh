#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each one for a bounded
# number of runs on a seed corpus made of the shipped files, so a regression
# in a reader shows up in the everyday test run.
#   fuzz/run.sh            each harness for its own count of runs (a few seconds)
#   fuzz/run.sh 10         ten times as many
# Builds into $TRYLINE_FUZZ_BUILD_DIR (default build-fuzz). Without clang's
# libFuzzer it prints one line saying the harnesses are skipped and succeeds.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRYLINE_FUZZ_BUILD_DIR:-$root/build-fuzz}
scale=${1:-1}
case "$scale" in ''|*[!0-9]*) echo "usage: fuzz/run.sh [SCALE]" >&2; exit 2 ;; esac
jobs=${TRYLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}

skip() {
  echo "Fuzz harnesses skipped: $1; they need clang with libFuzzer (Debian: clang libclang-rt-14-dev)."
  exit 0
}
cxx=$(command -v clang++ || true)
[ -n "$cxx" ] || skip "clang++ is not installed"
mkdir -p "$build"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
  "$cxx" -x c++ -fsanitize=fuzzer,address,undefined - -o "$build/libfuzzer-probe" 2>/dev/null ||
  skip "clang++ cannot link libFuzzer (libclang-rt is missing)"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTRYLINE_FUZZ=ON -DTRYLINE_TESTS=OFF -DTRYLINE_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target fuzzers -j"$jobs" >"$build/fuzz-build.log" 2>&1 || {
  tail -n 40 "$build/fuzz-build.log"; echo "Fuzz harnesses failed to build (log: $build/fuzz-build.log)"; exit 1; }

# Seed corpora, made afresh from the shipped files for every run, so each
# run starts from the same place and the folder never grows.
corpus=$build/corpus
rm -rf "$corpus"
mkdir -p "$corpus"/{base64,table,saves,input_script}
for dat in "$root"/data/*.dat; do
  cp "$dat" "$corpus/table/"
  n=0
  while IFS= read -r line; do
    printf '%s' "$line" >"$corpus/base64/$(basename "$dat" .dat)-$n"
    n=$((n + 1))
  done <"$dat"
done
cp "$root/data/Save.ini" "$root"/fuzz/seeds/*.ini "$corpus/saves/"
cp "$root/fuzz/seeds/input_script.txt" "$corpus/input_script/"

# Runs per harness: the table harness reads, mends and writes whole tables.
# The harnesses run side by side; each keeps its own log and is reported in order.
specs=(base64:100000 table:3000 saves:30000 input_script:50000)
pids=()
for spec in "${specs[@]}"; do
  name=${spec%%:*}
  runs=$((${spec#*:} * scale))
  "$build/fuzz_$name" -runs="$runs" -max_total_time=$((60 * scale)) -artifact_prefix="$build/crash-$name-" \
    "$corpus/$name" >"$build/fuzz_$name.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!specs[@]}"; do
  name=${specs[$i]%%:*}
  runs=$((${specs[$i]#*:} * scale))
  log=$build/fuzz_$name.log
  if wait "${pids[$i]}"; then
    # A slow machine may reach the time cap first: say how many really ran.
    done_runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -n1)
    echo "fuzz_$name: ${done_runs:-$runs} runs clean"
  else
    tail -n 30 "$log"
    echo "fuzz_$name: FAILED (log: $log; the input that failed is $build/crash-$name-*)"
    status=1
  fi
done
exit $status
