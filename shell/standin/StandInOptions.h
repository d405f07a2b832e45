#pragma once
// The settings and the options screen are built: this name only forwards to them.
#include "shell/TOptions.h"
