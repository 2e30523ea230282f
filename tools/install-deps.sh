#!/usr/bin/env bash
# Installs what the build needs on a fresh Debian machine (runs apt-get only when something is missing).
set -euo pipefail
need=()
for pkg in cmake ninja-build g++ libgtest-dev ccache qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core clang-14 libclang-rt-14-dev dbus-daemon libglib2.0-bin git; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
fi
# The cache holds three builds (Release, sanitizers, fuzz) of every target; the default 5 GB evicts.
if command -v ccache >/dev/null && [ "$(ccache --get-config max_size)" = "5.0G" ]; then
  ccache --max-size 15G >/dev/null
fi
