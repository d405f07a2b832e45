#pragma once
// The active player's profile, or null when there is none.
#include "campaign/TProfileManager.h"

inline TProfile* ActiveProfile() { return profileManager ? profileManager->profile.get() : nullptr; }
