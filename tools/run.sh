#!/usr/bin/env bash
# Installs, builds (Release) and runs the main job on the bundled example models.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target zv_bench zeltavine
for side in base left right; do
  build/bench/zv_bench load --model "examples/shop/$side/Shop.zvp"
done
code=0
build/gemdi/app/zeltavine -compare -recursive examples/shop/left/Shop.zvp examples/shop/right/Shop.zvp || code=$?
echo "zeltavine -compare: exit code $code (1: the models differ)"
[ "$code" -le 1 ]
