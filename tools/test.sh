#!/usr/bin/env bash
# Sets up, builds and runs every test headless, then plays one level of each match
# mode again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
(cd build && ctest --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 600)

# Light optimisation and line tables only: the sanitizer build is compiled on every run.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DSANITIZE=ON >/dev/null
cmake --build build-sanitize -j"${JOBS:-$(nproc)}" --target playthrough_tests
cd build-sanitize
LUMBRISE_PLAYTHROUGH_LEVELS=1,3,5 ctest -L playthrough --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 600

# Every reader of outside input fuzzed for 20 s (four at a time) on seeds from the game's
# files and what earlier runs found; a finding fails the run.
cd ..
bash tools/fuzz.sh 20
