#!/usr/bin/env bash
# Sets up, builds and runs every test headless, then plays one level of each match
# mode again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh -DWERROR=ON
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 600)

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON >/dev/null
# The content generators are built with the sanitizers too; fontconfig's caches read as leaks.
ASAN_OPTIONS=detect_leaks=0 cmake --build build-sanitize -j"$(nproc)" --target playthrough_tests
cd build-sanitize
LUMBRISE_PLAYTHROUGH_LEVELS=1,3,5 ctest -L playthrough --output-on-failure -j"$(nproc)" --timeout 600
