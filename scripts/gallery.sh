#!/usr/bin/env bash
# Builds the gallery and renders its pages into build/gallery/*.png.
#   scripts/gallery.sh            every page
#   scripts/gallery.sh fonts ...  only the named pages
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
source scripts/ccache-env.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "${TESSEL_BUILD_JOBS:-$(nproc)}" --target tessel_gallery

# The pages are drawn offscreen, but JUCE's windowing wants a display to start.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  scripts/xvfb.sh build/tools/gallery/tessel_gallery --out build/gallery "$@"
else
  build/tools/gallery/tessel_gallery --out build/gallery "$@"
fi
