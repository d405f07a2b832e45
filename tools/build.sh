#!/usr/bin/env bash
# Configures and builds into build/ (the game folder is build/game).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}"
