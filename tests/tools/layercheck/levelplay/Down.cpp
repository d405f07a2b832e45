// Only includes of lower layers and of its own folder.
#include "framework/Paths.h"
#include "platform/Files.h"
#include "Local.h"
