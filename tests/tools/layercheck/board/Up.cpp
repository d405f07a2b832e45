// A board file reaching the in-game screen above it.
#include "levelplay/TMainGame.h"
