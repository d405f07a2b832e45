// A dialog reaching level play above it.
#include "levelplay/TMainGame.h"
#include "framework/TEkran.h"
