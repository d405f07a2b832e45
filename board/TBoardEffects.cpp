/*
 * Keeps an unowned pointer to the effects object, with a static do-nothing object behind it.
 */
#include "board/TBoardEffects.h"

namespace {
TBoardEffects quietEffects;
TBoardEffects* installed = nullptr;
}  // namespace

TBoardEffects& BoardEffects() { return installed ? *installed : quietEffects; }
void SetBoardEffects(TBoardEffects* effects) { installed = effects; }
