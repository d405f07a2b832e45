#!/usr/bin/env bash
# Sets up, builds and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh -DWERROR=ON
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
