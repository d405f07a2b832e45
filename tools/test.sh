#!/usr/bin/env bash
# Sets up, builds and runs every test headless, then plays one level of each match
# mode and the campaign's first stage again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
(cd build && ctest --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 600)

# Light optimisation and line tables only: the sanitizer build is compiled on every run.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DSANITIZE=ON >/dev/null
cmake --build build-sanitize -j"${JOBS:-$(nproc)}" --target playthrough_tests
cd build-sanitize
# The campaign's first stage is played there too, relaxed and undrawn (the timed run goes
# through the same screens, and the levels above draw every kind of picture); the kill
# test is not about memory and would only take their time.
# Stage 1 brings in the match modes at levels 1 (swap), 4 (chain) and 7 (group).
LUMBRISE_PLAYTHROUGH_LEVELS=1-1,1-4,1-7 LUMBRISE_CAMPAIGN_STAGES=1 LUMBRISE_CAMPAIGN_DRAWING=off ctest -L playthrough \
  -E 'CampaignKill|CampaignRun.*timed|WinsTheLevel/.*_relaxed' --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 1500

# Every reader of outside input fuzzed for 20 s (four at a time) on seeds from the game's
# files and what earlier runs found; a finding fails the run.
cd ..
bash tools/fuzz.sh 20
