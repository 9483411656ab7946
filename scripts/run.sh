#!/usr/bin/env bash
# Installs what is missing, builds the editor in build/ and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/deps.sh
# The Spectrum emulator that F5 in the level window starts. The editor works
# without it (F5 then says what to install), so a failed install only warns.
if ! command -v fuse >/dev/null && ! command -v fuse-sdl >/dev/null && ! command -v fuse-gtk >/dev/null; then
    sudo=()
    [[ "$(id -u)" -ne 0 ]] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q fuse-emulator-sdl ||
        echo "run.sh: fuse-emulator-sdl not installed; the editor runs without the F5 preview" >&2
fi
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target vantorel
exec build/src/vantorel "$@"
