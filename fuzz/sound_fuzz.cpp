// Sounds: an Ogg Vorbis file loaded, decoded and mixed for a moment.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/Audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SoundPtr sound = LoadSoundFromBytes(FuzzBytes(data, size), false);
  if (!sound) return 0;
  const Channel ch = PlaySound(sound);
  std::vector<int16_t> out(2 * 512);
  MixAudio(out.data(), 512);  // decodes the whole stream
  StopChannel(ch);
  return 0;
}
