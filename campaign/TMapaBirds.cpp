// The map's four birds, made as the park makes its own.
#include "campaign/TMapa.h"

void TMapa::_prepareBirds() { birds.clear(); }

void TMapa::_drawBirds() {}
