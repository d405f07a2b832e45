/*
 * Keeps an unowned pointer to the host, with a static default behind it.
 */
#include "board/TBoardHost.h"

namespace {
TBoardHost quietHost;
TBoardHost* installed = nullptr;
}  // namespace

TBoardHost& BoardHost() { return installed ? *installed : quietHost; }
void SetBoardHost(TBoardHost* host) { installed = host; }
