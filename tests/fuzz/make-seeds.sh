#!/usr/bin/env bash
# Makes the seed corpora of the fuzz targets in OUT/<target>: unit and project files from
# examples/ and tests/fixtures (a project as one input: its file, then each unit file after a
# line "=== <name>"), and the committed seeds of tests/fuzz/seeds.
set -euo pipefail
out=${1:?usage: make-seeds.sh OUT}
root="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$out"
mkdir -p "$out/unit" "$out/project" "$out/params" "$out/cmdline"
n=0
while IFS= read -r -d '' file; do
  n=$((n + 1))
  cp "$file" "$out/unit/$n-$(basename "$file")"
done < <(find "$root/examples" "$root/tests/fixtures" -type f -name '*.zv?*' ! -name '*.zvp' -print0 | sort -z)
while IFS= read -r -d '' project; do
  dir=$(dirname "$project")
  seed="$out/project/$(echo "${dir#"$root"/}" | tr '/' '_')"
  cat "$project" > "$seed"
  while IFS= read -r -d '' unit; do
    printf '=== %s\n' "${unit#"$dir"/}" >> "$seed"
    cat "$unit" >> "$seed"
  done < <(find "$dir" -type f -name '*.zv?*' ! -name '*.zvp' -print0 | sort -z)
done < <(find "$root/examples" "$root/tests/fixtures" -type f -name '*.zvp' -print0 | sort -z)
for target in params cmdline; do
  cp "$root/tests/fuzz/seeds/$target"/* "$out/$target/"
done
