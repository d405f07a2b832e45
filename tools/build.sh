#!/usr/bin/env bash
# Configures and builds into build/ (the game folder is build/game).
#   TARGETS="lumbrise" bash tools/build.sh   builds only those targets (and what they need)
# Playing and testing build with one set of compiler flags (warnings are errors, as in
# CI), so neither throws the other's build away.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWERROR=ON "$@" >/dev/null
targets=()
for t in ${TARGETS:-}; do targets+=(--target "$t"); done
cmake --build build -j"${JOBS:-$(nproc)}" "${targets[@]}"
