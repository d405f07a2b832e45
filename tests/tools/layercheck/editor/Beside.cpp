// The editor reaching the campaign beside it, which it does not link.
#include "campaign/TProfile.h"
#include "levelplay/TMainGame.h"
