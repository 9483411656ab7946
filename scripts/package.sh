#!/usr/bin/env bash
# Installs what is missing, builds the editor and the tool in build/ and makes
# the Debian package build/vantorel_VERSION_ARCH.deb with cpack.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/deps.sh
cmake --preset default
# The editor's target brings everything the package holds.
cmake --build --preset default -j "$(nproc)" --target vantorel
cd build
cpack -B "$root/build"
ls "$root"/build/vantorel_*.deb
