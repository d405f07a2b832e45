// A board test reaching the shell; its own fixture is no fault.
#include "shell/Globals.h"
#include "tests/levelplay/InGameFixture.h"
