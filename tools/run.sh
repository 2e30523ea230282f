#!/usr/bin/env bash
# Installs, builds (Release) and runs the main job on the bundled example models.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target zv_bench
for side in base left right; do
  build/bench/zv_bench load --model "examples/shop/$side/Shop.zvp"
done
