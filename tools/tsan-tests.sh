#!/usr/bin/env bash
# The repository's and the engine's tests (labels platform and engine) built with ThreadSanitizer
# in build-tsan and run; any report fails the run. The tests that drive zv_bench are left out
# (they would need the whole program built), and so are the tests of stacks deeper than the
# checker can record (65536 frames: it stops on its own check) and the graphic editor's, whose
# pictures Qt renders on its own thread pool inside the uninstrumented Qt library. The invariant on the generated
# model of 100,000 elements and its run on one thread against eight are left out too (too slow under the checker);
# the cases and a model of 10,000 elements, loaded and written on eight threads against one, run with the case tests. Usage: tools/tsan-tests.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
labels='^(platform|engine)$'
skip='^(zv_bench|test_geditor$|zv_engine_cases_generated(_threads)?$)'
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_TSAN=ON
mapfile -t targets < <(ctest --test-dir build-tsan -N -L "$labels" -E "$skip" | sed -n 's/^ *Test *#[0-9]*: *//p')
cmake --build build-tsan -j "$jobs" --target "${targets[@]}"
TSAN_OPTIONS="halt_on_error=1 abort_on_error=1 second_deadlock_stack=1" GTEST_FILTER='-*DeeperThanTheStack*' \
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L "$labels" -E "$skip"
