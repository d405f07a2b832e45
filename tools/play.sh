#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
# The game and its content only: the tests and benchmarks are not needed to play.
TARGETS=lumbrise bash tools/build.sh
cd build/game
exec ../lumbrise "$@"
