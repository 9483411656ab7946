#!/bin/sh
# Draws docs/screenshot.png: the five windows with a demo document, made by
# the program itself on Qt's offscreen platform (no display needed).
# Usage: scripts/screenshot.sh [output.png]
set -e
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j2 --target ui_tests
out="${1:-docs/screenshot.png}"
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
VANTOREL_SCREENSHOT="$out" QT_QPA_PLATFORM=offscreen build/tests/ui_tests \
    --gtest_also_run_disabled_tests --gtest_filter='ScreenshotTool.*'
