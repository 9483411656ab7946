#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and (with --fuzz)
# the fuzz targets need, and only those that are missing. apt needs root:
# the script uses sudo when it is not run as root.
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-svg-dev qt6-image-formats-plugins
    libwmf-dev libemf2svg-dev fonts-urw-base35
    libgtest-dev libgmock-dev libbenchmark-dev
    pasmo z80asm
    # Snapshots and tapes; a Z80 emulator for the tests of our Z80 code.
    libspectrum-dev libz80ex-dev
    # Qt's own dialogs and messages in Russian.
    qt6-translations-l10n
    # lupdate and lrelease: the English catalogue of our own texts.
    qt6-l10n-tools qt6-tools-dev
    # Qt's offscreen platform still needs fonts and the GL libraries Qt Gui links.
    fontconfig fonts-dejavu-core libgl-dev libegl-dev
    # The layer data of Tiled maps (base64 with zlib or gzip).
    zlib1g-dev
    # Tiled's tmxrasterizer draws our TMX exports in the tests, as Tiled would.
    tiled
    # The Debian package: cpack names the linked libraries' packages with
    # dpkg-shlibdeps, and the tests check the package with lintian.
    dpkg-dev lintian
)
if [[ "${1:-}" == "--fuzz" ]]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
        missing+=("$p")
    fi
done
((${#missing[@]} == 0)) && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ "$(id -u)" -ne 0 ]]; then
    sudo=(sudo)
fi
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
