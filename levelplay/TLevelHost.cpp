/*
 * Holds the replaceable links from a level to its campaign: the host, the play-log recorder and
 * the tutorial hooks.
 */
#include "levelplay/TLevelHost.h"

#include <utility>

namespace {
TLevelHost quietHost;
TLevelHost* installed = nullptr;
std::function<void(int, const TLevel&)> playLogRecorder;
}  // namespace

TLevelHost& LevelHost() { return installed ? *installed : quietHost; }
void SetLevelHost(TLevelHost* host) { installed = host; }

void SetPlayLogRecorder(std::function<void(int result, const TLevel& level)> recorder) {
  playLogRecorder = std::move(recorder);
}

void RecordLevelEnd(int result, const TLevel& level) {
  if (playLogRecorder) playLogRecorder(result, level);
}

// The hooks start empty, so test each one before calling it.
TLevelTutorialHooks& LevelTutorialHooks() {
  static TLevelTutorialHooks hooks;
  return hooks;
}
