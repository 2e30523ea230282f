#!/usr/bin/env bash
# Installs, builds (Release) and runs the main job on the bundled example models: a batch compare
# and a batch three-way merge, the merged model written into a fresh folder, with the exit codes and
# the batch log of each run.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target zv_bench zeltavine
for side in base left right; do
  build/bench/zv_bench load --model "examples/shop/$side/Shop.zvp"
done

shop=examples/shop
work=$(mktemp -d "${TMPDIR:-/tmp}/zeltavine-run.XXXXXX")
export QT_QPA_PLATFORM=offscreen
# Each run replaces the batch log in the private temporary folder under $work.
log() { cat "$work"/quillane-*/ZeltaVine.log; echo; }
zv() {
  local code=0
  TMPDIR="$work" build/gemdi/app/zeltavine "$@" 2>/dev/null || code=$?
  echo "zeltavine $1: exit code $code"
  log
  return 0
}

zv -compare -recursive "$shop/left/Shop.zvp" "$shop/right/Shop.zvp" -DiffReport "$work/difference-report.txt"
echo "difference report ($work/difference-report.txt):"
cat "$work/difference-report.txt"; echo; echo
zv -merge -recursive -base "$shop/base/Shop.zvp" "$shop/left/Shop.zvp" "$shop/right/Shop.zvp" \
  -out "$work/merged/Shop.zvp"
# The conflicts decided for the left side: the merge is written.
zv -merge -recursive -AutoMergeLeft -base "$shop/base/Shop.zvp" "$shop/left/Shop.zvp" "$shop/right/Shop.zvp" \
  -out "$work/merged/Shop.zvp"
echo "merged model in $work/merged:"
ls "$work/merged"
