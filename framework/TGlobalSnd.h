#pragma once
// The sound and music manager: every effect and music track of the game, named by the
// ids of "data/globalSnd.dat". Effects start by id (at most once in 25 ms each), tracks
// cross-fade into each other over 20 frames, the level tracks rotate per campaign
// stage, and the music pauses while the game is suspended or its volume is 0. It runs
// the same without an audio device: the platform's silent mixer keeps channel state.
// One global instance lives for the run; it rides on the screen base only for the
// set-up and per-frame update slots.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/TEkran.h"
#include "platform/Audio.h"

// One effect: its file, the loaded sound and the channel of its latest start.
class TSoundData {
 public:
  static constexpr int GUARD_MS = 25;  // a second start within this time plays nothing

  TSoundData(std::string soundId, std::string soundUrl);
  virtual ~TSoundData() = default;

  std::string id;
  std::string url;
  SoundPtr snd;
  std::array<Channel, 10> chn{};  // only the first is used
  int64_t lastTime = 0;

  // Starts the effect at the effect volume times factor, unless it started less than
  // 25 ms ago; playMeSpec returns the new channel (0 when the guard held it back).
  virtual void playMe(float factor);
  virtual Channel playMeSpec(float factor);
  // Forgets channels that have finished.
  virtual void update();

 private:
  bool _started = false;  // the clock starts at 0, so lastTime 0 cannot mean "never"
};
using SoundDataPtr = std::shared_ptr<TSoundData>;

// One music track; its sound loads on first use (or during loading).
class TMusicData {
 public:
  virtual ~TMusicData() = default;
  std::string id;
  std::string url;
  SoundPtr snd;
  int levelMusic = 0;
  int loop = 0;
  virtual void loadMe();
  // A file that failed once is not read (and reported) again at every request.
  bool loadTried() const { return _loadTried; }

 private:
  bool _loadTried = false;
};
using MusicDataPtr = std::shared_ptr<TMusicData>;

class TGlobalSnd : public TEkran {
 public:
  static constexpr float FADE_STEP = 0.05f;      // per frame: a cross-fade takes 20 frames
  static constexpr float WIN_FADE_STEP = 0.04f;

  TGlobalSnd();
  ~TGlobalSnd() override;
  TGlobalSnd(const TGlobalSnd&) = delete;
  TGlobalSnd& operator=(const TGlobalSnd&) = delete;

  std::vector<MusicDataPtr> musics;
  std::vector<SoundDataPtr> sounds;
  std::vector<MusicDataPtr> levelMusics;
  Channel newMusicCHN = 0;
  Channel oldMusicCHN = 0;
  Channel winMusicCHN = 0;
  float winMusicVol = 0, dWinMusicVol = 0;
  MusicDataPtr oldMusicData, newMusicData;
  float newPer = 0, oldPer = 0;
  float musicVol = 0;  // the music volume last applied, not the setting
  int aktLevelMusic = 0;
  int ktoraMuzyczka = 0;
  int lastStage = 0;

  // The park's ambient channel, paused and resumed with the music; set by the park.
  static std::function<Channel()> ambientChannel;
  // The settings' volumes (unset: 0.5 for effects, 0.3 for music) and the active
  // profile's stage (unset: 0), filled by their owners.
  static std::function<float()> effectVolumeQuery;
  static std::function<float()> musicVolumeQuery;
  static std::function<int()> stageQuery;
  // One step of the loading screen's bar per effect read; set by the start-up.
  static std::function<void()> loadingProgress;

  // Reads the lists from the data file: the tracks (not loaded yet) and the effects
  // (loaded at once).
  void setup() override;
  virtual void _setupMusic();
  virtual void _setupSounds();
  virtual void _setupExactMusicByNR(int n);  // track n counting from 1; others ignored
  virtual void _setupExactMusic(const std::string& trackId);

  // Effects.
  virtual void click();
  virtual void playCreateBonus();
  virtual void playCrossFireGuiPowerUp();
  virtual void playCreatePowerUp();
  virtual void playPiorun();
  virtual void playSubPiorun();
  virtual void playTileBreak();
  virtual void playHammerBreak();
  virtual void playChainBreak();
  virtual void playDestroyChip();
  virtual void playPuzzleMatched();
  virtual void playPuzzleClick();
  virtual void playBOMB(int n);
  virtual void playBuilding();
  virtual void playCleaning();
  virtual void playSzu();
  virtual void playAddToChain();
  virtual void playCROSSFIRE(int n);
  virtual void playFireWork();
  virtual void playSwap();
  virtual void playBadMatch();
  virtual void playChipMove();
  virtual void playChipFly();
  virtual void playMySound(const std::string& effectId, float factor = 1.0f);
  virtual void playMySound(const SoundDataPtr& effect, float factor = 1.0f);

  // Music.
  virtual void playWINMusic();
  virtual void playLevelMusic();
  virtual void playMyMusic(const std::string& trackId);
  virtual void playMyMusic(const MusicDataPtr& track);
  virtual bool PlayingTrackIsThat(const MusicDataPtr& track) const;
  virtual bool isOldMusicPlaying() const;
  virtual void CutOldMusic();
  virtual void shutDownMusic();
  virtual bool mustPlayNewMusic() const;

  // Suspend: the music and the ambient channel pause, and exactly those resume.
  virtual void stopAllSounds();
  virtual void resumeAllSounds();

  virtual void setSoundVol(float v);
  virtual void setMusicVol(float v);

  // By id without regard to case; null when there is none.
  virtual MusicDataPtr getMusicData(const std::string& trackId) const;
  virtual SoundDataPtr getSoundData(const std::string& effectId) const;

  void update() override;

 private:
  std::vector<Channel> _pausedBySuspend;
  void _startCurrent(const MusicDataPtr& track);
};

// The newest sound manager alive (null when none): for code that plays a sound
// without reaching the shell's globals.
TGlobalSnd* GetGlobalSnd();

// The program's sound manager, created by start-up.
extern std::unique_ptr<TGlobalSnd> globalSnd;
