#pragma once
// The sound manager is built: this name only forwards to it.
#include "framework/TGlobalSnd.h"
