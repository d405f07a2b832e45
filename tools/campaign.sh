#!/usr/bin/env bash
# The whole campaign played through the screens, relaxed and timed side by side, with
# the saved profile compared after every stage; then the quit-and-kill test with many
# interruptions. Builds build/ first.
#   bash tools/campaign.sh            every stage, 40 interruptions
#   bash tools/campaign.sh 2 10       stages 1 and 2, 10 interruptions
set -euo pipefail
cd "$(dirname "$0")/.."
TARGETS="playthrough_tests" bash tools/build.sh
cd build/game
export LUMBRISE_HEADLESS=1 LUMBRISE_VIRTUAL_CLOCK=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export LUMBRISE_CAMPAIGN_STAGES="${1:-all}" LUMBRISE_KILL_RUNS="${2:-40}"
tests=../tests/playthrough/playthrough_tests
status=0
"$tests" --gtest_filter='Modes/CampaignRun.*/relaxed' >../campaign-relaxed.txt 2>&1 &
relaxed=$!
"$tests" --gtest_filter='Modes/CampaignRun.*/timed' >../campaign-timed.txt 2>&1 &
timed=$!
"$tests" --gtest_filter='CampaignKill.*' >../campaign-kill.txt 2>&1 || status=1
wait "$relaxed" || status=1
wait "$timed" || status=1
for f in relaxed timed kill; do
  echo "== $f (build/campaign-$f.txt)"
  grep -E '^(STAGE|run|runs) |FAILED|PASSED' "../campaign-$f.txt" || true
done
exit $status
