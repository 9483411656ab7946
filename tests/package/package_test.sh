#!/usr/bin/env bash
# The Debian package made from this build: cpack writes it, its files are
# where the installed programs look for them, lintian finds no error in it,
# and the programs unpacked from it (dpkg-deb -x) run on their own modules.
#   package_test.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/vantorel-package.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "package test: $*" >&2
    exit 1
}

umask 022
if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    fail "cpack failed"
fi
arch="$(dpkg --print-architecture)"
deb="$scratch/out/vantorel_${version}_${arch}.deb"
[[ -f "$deb" ]] || fail "no $(basename "$deb"); cpack wrote: $(ls "$scratch/out")"

# Every part of the product, at the place the installed programs use.
triplet="$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)"
dpkg-deb -c "$deb" | awk '{print $NF}' >"$scratch/files"
for f in ./usr/bin/vantorel ./usr/bin/vantorel-cli \
    "./usr/lib/$triplet/vantorel/libvantorel_qt.so" "./usr/lib/$triplet/vantorel/libvantorel_svg.so" \
    ./usr/share/applications/vantorel.desktop ./usr/share/mime/packages/vantorel-project.xml \
    ./usr/share/icons/hicolor/scalable/apps/vantorel.svg \
    ./usr/share/man/man1/vantorel-cli.1.gz ./usr/share/man/ru/man1/vantorel-cli.1.gz \
    ./usr/share/man/man1/vantorel.1.gz ./usr/share/man/ru/man1/vantorel.1.gz \
    ./usr/share/vantorel/z80/dzx0_small.asm ./usr/share/vantorel/z80/dzx0_fast.asm \
    ./usr/share/vantorel/z80/gsprite.asm \
    ./usr/share/doc/vantorel/copyright ./usr/share/doc/vantorel/examples/game/Makefile \
    ./usr/share/doc/vantorel/examples/game/game.vantorel; do
    grep -qxF "$f" "$scratch/files" || fail "$f is not in the package"
done
# The libraries the programs open on first need are named as well as those they link.
depends="$(dpkg-deb -f "$deb" Depends)"
for p in libqt6widgets6 libqt6svg6 libspectrum8 libwmf-0.2-7 libemf2svg1 libc6; do
    [[ ", $depends," == *", $p"[\ ,]* ]] || fail "Depends does not name $p: $depends"
done

if ! lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1; then
    cat "$scratch/lintian.log" >&2
    fail "lintian reports errors"
fi

dpkg-deb -x "$deb" "$scratch/root"
cli="$scratch/root/usr/bin/vantorel-cli"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$cli" --help >"$scratch/help" || fail "vantorel-cli --help failed"
grep -q "vantorel-cli" "$scratch/help" || fail "vantorel-cli --help printed: $(cat "$scratch/help")"
# A command that needs Qt opens the module from the unpacked tree, not from
# this build: the loader says which file it opened.
cd "$scratch/root/usr/share/doc/vantorel/examples/game"
# (The tool writes PNG itself; reading one, as import does, takes Qt.)
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$cli" render screen --level game.lvl -o "$scratch/screen.png" || fail "render from the unpacked package failed"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/ld" \
    "$cli" import "$scratch/screen.png" --sprites "$scratch/i.spr" --set "$scratch/i.set" >/dev/null ||
    fail "import from the unpacked package failed"
grep -q "file=$scratch/root/usr/bin/../lib/$triplet/vantorel/libvantorel_qt.so" "$scratch"/ld.* ||
    fail "the unpacked vantorel-cli did not open its own module: $(grep -h 'vantorel_qt' "$scratch"/ld.* | head -3)"
# The editor finds every library it links.
if ldd "$scratch/root/usr/bin/vantorel" | grep -q "not found"; then
    fail "the editor misses libraries: $(ldd "$scratch/root/usr/bin/vantorel" | grep 'not found')"
fi
echo "package test: $(basename "$deb"), $(wc -l <"$scratch/files") entries, lintian without errors"
