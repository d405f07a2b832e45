#include "levelplay/TLevelHost.h"

namespace {
TLevelHost quietHost;
TLevelHost* installed = nullptr;
}  // namespace

TLevelHost& LevelHost() { return installed ? *installed : quietHost; }
void SetLevelHost(TLevelHost* host) { installed = host; }
