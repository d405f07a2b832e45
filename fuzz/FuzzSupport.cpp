/*
 * Runs the shared set-up from the hook libFuzzer calls once at start.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdlib>

#include "platform/TestHost.h"
#include "framework/Paths.h"

void FuzzSetUp() {
  // The zero keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  TestHost::enable(true, true);
  const char* game = std::getenv("LUMBRISE_GAME_DIR");
  dataRoot = std::string(game && *game ? game : LUMBRISE_SOURCE_DIR "/content") + "/";
  languageCode = "en";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}
