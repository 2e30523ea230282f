#!/usr/bin/env bash
# Installs, builds and runs every test: the Release build, then the Debug build
# with AddressSanitizer and UndefinedBehaviorSanitizer, the repository and engine tests with
# ThreadSanitizer, then the fuzz targets
# (clang, in build-fuzz): their corpora replayed, then each fuzzed for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs"
tools/tsan-tests.sh "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DZV_FUZZ=ON
cmake --build build-fuzz -j "$jobs" --target zv_fuzz
tests/fuzz/make-seeds.sh build-fuzz/seeds
fuzz_seconds=${ZV_FUZZ_SECONDS:-60}
declare -A dict=([unit]=unit-format [project]=unit-format [params]=params [cmdline]=cmdline)
fuzz() {   # fuzz TARGET LIBFUZZER-OPTIONS...: the target over its corpus, seeds and regression inputs
  local target=$1
  shift
  local inputs=("build-fuzz/corpus/$target" "build-fuzz/seeds/$target")
  [ -d "tests/fuzz/regressions/$target" ] && inputs+=("tests/fuzz/regressions/$target")
  mkdir -p "build-fuzz/corpus/$target"
  "build-fuzz/tests/fuzz/zv_fuzz_$target" -dict="tests/fuzz/${dict[$target]}.dict" -timeout=10 \
    -artifact_prefix="build-fuzz/$target-" "$@" "${inputs[@]}"
}
targets=(unit project params cmdline)
for target in "${targets[@]}"; do
  echo "== replaying the corpus of zv_fuzz_$target"
  fuzz "$target" -runs=0
done
# Each fuzzes for a while, as many side by side as there are cores. A failure leaves its input in
# build-fuzz/<target>-crash-*: mend the fault and add the input to tests/fuzz/regressions/<target>.
# The seed is fixed (ZV_FUZZ_SEED changes it), so a clean run explores the same inputs each time.
fuzz_seed=${ZV_FUZZ_SEED:-1}
failed=()
for ((first = 0; first < ${#targets[@]}; first += jobs)); do
  pids=()
  batch=("${targets[@]:first:jobs}")
  for target in "${batch[@]}"; do
    echo "== fuzzing zv_fuzz_$target for ${fuzz_seconds}s"
    fuzz "$target" -seed="$fuzz_seed" -max_total_time="$fuzz_seconds" > "build-fuzz/fuzz-$target.log" 2>&1 &
    pids+=("$!")
  done
  for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || failed+=("${batch[$i]}")
  done
done
for target in "${targets[@]}"; do
  echo "zv_fuzz_$target: $(grep -E '^Done [0-9]+ runs' "build-fuzz/fuzz-$target.log" | tail -n 1)"
done
for target in "${failed[@]}"; do
  echo "== zv_fuzz_$target failed"
  tail -n 60 "build-fuzz/fuzz-$target.log"
done
[ ${#failed[@]} -eq 0 ]
