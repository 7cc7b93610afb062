#!/usr/bin/env bash
# Sets up the machine, builds the plug-in and starts the Standalone app.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

source scripts/ccache-env.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target ZRTessel_Standalone
exec "build/ZRTessel_artefacts/RelWithDebInfo/Standalone/ZR Tessel" "$@"
