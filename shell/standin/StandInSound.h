#pragma once
// Stand-in for the sound and music manager: the calls the shell makes, all silent.
// The real manager replaces it.
class TGlobalSnd {
 public:
  void setup();
  void update();
  void stopAllSounds();
  void resumeAllSounds();
  void setMusicVol(float volume);
  void setSoundVol(float volume);
};
