/*
 * Plays effects and music by id from lists read out of one data file, so setup has to run before a
 * sound can be found. Effects are loaded during setup, tracks when first played or on request.
 * Music uses two slots: a new track fades in while the previous one fades out in the old slot. The
 * play methods only start these fades; update moves them, applies the volumes and releases a
 * channel that has faded out, so it must keep running while music plays. Volumes and the stage
 * come from replaceable hooks.
 */
#include "framework/TGlobalSnd.h"

#include <algorithm>
#include <cstdio>

#include "framework/Paths.h"
#include "framework/StringUtils.h"
#include "framework/TDeltaTime.h"
#include "framework/TGui.h"
#include "framework/TKvdFile.h"
#include "platform/Clock.h"
#include "platform/Random.h"

std::function<Channel()> TGlobalSnd::ambientChannel;
std::function<float()> TGlobalSnd::effectVolumeQuery;
std::function<float()> TGlobalSnd::musicVolumeQuery;
std::function<int()> TGlobalSnd::stageQuery;
std::function<void()> TGlobalSnd::loadingProgress;
std::unique_ptr<TGlobalSnd> globalSnd;

namespace {

// Not an owner: the constructor sets it and the destructor clears it, so code going through it
// finds null once the object is gone.
TGlobalSnd* current = nullptr;

// A count from the data file: no negative lists, and no endless loop over a typo.
constexpr int MAX_LIST = 4096;

// Records 1..n, n bounded by MAX_LIST and by the groups the file holds.
int ListCount(const TKvdFile& file, const std::string& key) {
  return std::max(file.getLastRecord(key, 1, MAX_LIST), 0);
}

// The settings' volumes; before the settings exist, their defaults.
float EffectVolume() { return TGlobalSnd::effectVolumeQuery ? TGlobalSnd::effectVolumeQuery() : 0.5f; }
float MusicVolume() { return TGlobalSnd::musicVolumeQuery ? TGlobalSnd::musicVolumeQuery() : 0.3f; }

int ActiveStage() { return TGlobalSnd::stageQuery ? TGlobalSnd::stageQuery() : 0; }

void LoadingStep() {
  if (TGlobalSnd::loadingProgress) TGlobalSnd::loadingProgress();
}

SoundPtr LoadReported(const std::string& path, bool loop) {
  SoundPtr s = LoadSound(path, loop);
  if (!s) std::printf("NO SOUND FILE : %s\n", path.c_str());
  return s;
}

// A channel that is neither playing nor paused has finished (or was never there).
bool ChannelAlive(Channel ch) { return ch != 0 && (ChannelPlaying(ch) || ChannelPaused(ch)); }

// Indexed by stage number minus 1, so the order is fixed and the length must match the 1 to 5
// check in playLevelMusic.
constexpr const char* STAGE_NAMES[] = {"oldtown", "castle", "asia", "museum", "city"};

}  // namespace

TSoundData::TSoundData(std::string soundId, std::string soundUrl)
    : id(std::move(soundId)), url(std::move(soundUrl)) {}

void TSoundData::playMe(float factor) { playMeSpec(factor); }

// A repeat within GUARD_MS of the last accepted start returns 0 and does not extend the wait.
// _started lets the first play through whatever the clock reads. The volume is set between cueing
// and resuming, so the sound is not heard at a wrong level first.
Channel TSoundData::playMeSpec(float factor) {
  const int64_t now = MilliSecs();
  if (_started && now - lastTime < GUARD_MS) return 0;
  _started = true;
  lastTime = now;
  const Channel ch = CueSound(snd);
  SetChannelVolume(ch, EffectVolume() * factor);
  ResumeChannel(ch);
  chn[0] = ch;
  return ch;
}

void TSoundData::update() {
  for (Channel& ch : chn)
    if (ch != 0 && !ChannelPlaying(ch)) ch = 0;
}

// The attempt is recorded even if loading fails; playMyMusic then does not go back to the disk for
// a missing file on every request.
void TMusicData::loadMe() {
  _loadTried = true;
  snd = LoadReported(url, loop != 0);
}

TGlobalSnd::TGlobalSnd() {
  id = "globalSnd";
  current = this;
  // The lambda captures nothing and looks up the instance when clicked, so it may outlive the
  // object that installed it.
  guiClickSound = [] {
    if (current) current->click();
  };
}

TGlobalSnd::~TGlobalSnd() {
  // A newer instance may have taken over the pointer; destroying the older one must not clear it.
  if (current == this) current = nullptr;
}

TGlobalSnd* GetGlobalSnd() { return current; }

void TGlobalSnd::setup() {
  _setupMusic();
  _setupSounds();
}

// Reads the track records without loading their audio. A track flagged levelMusic is put in both
// lists as the same shared object, so loading it through one serves the other.
void TGlobalSnd::_setupMusic() {
  const TKvdFilePtr file = LoadKvdFile(dataRoot + "data/globalSnd.dat");
  const int n = ListCount(*file, "globalSnd::musics");
  for (int i = 1; i <= n; ++i) {
    const std::string key = "globalSnd::music" + std::to_string(i) + "::";
    auto m = std::make_shared<TMusicData>();
    m->id = file->getString(key + "id");
    m->url = dataRoot + file->getString(key + "url");
    m->levelMusic = file->getInt(key + "levelMusic", -MAX_LIST, MAX_LIST);
    m->loop = file->getInt(key + "loop", -MAX_LIST, MAX_LIST);
    musics.push_back(m);
    if (m->levelMusic) levelMusics.push_back(m);
  }
  aktLevelMusic = Rand(1, static_cast<int>(levelMusics.size()));
}

void TGlobalSnd::_setupSounds() {
  const TKvdFilePtr file = LoadKvdFile(dataRoot + "data/globalSnd.dat");
  const int n = ListCount(*file, "globalSnd::sounds");
  for (int i = 1; i <= n; ++i) {
    const std::string key = "globalSnd::snd" + std::to_string(i) + "::";
    auto s = std::make_shared<TSoundData>(file->getString(key + "id"),
                                          dataRoot + file->getString(key + "url"));
    // A failed load leaves snd null but keeps the record, so the id can still be found.
    s->snd = LoadReported(s->url, false);
    sounds.push_back(s);
    LoadingStep();
  }
}

// Track numbers start at 1, as in the data file; a number outside the list is ignored.
void TGlobalSnd::_setupExactMusicByNR(int n) {
  if (n < 1 || n > static_cast<int>(musics.size())) return;
  musics[static_cast<size_t>(n - 1)]->loadMe();
}

void TGlobalSnd::_setupExactMusic(const std::string& trackId) {
  // The id must match in case here, whereas getMusicData ignores case. Loading is unconditional,
  // so a track already loaded is read again.
  for (const MusicDataPtr& m : musics)
    if (m->id == trackId) m->loadMe();
  LoadingStep();
}

void TGlobalSnd::click() { playMySound("click"); }
void TGlobalSnd::playCreateBonus() { playMySound("createBonus1"); }
void TGlobalSnd::playCrossFireGuiPowerUp() { playMySound("torch"); }

void TGlobalSnd::playCreatePowerUp() {
  static const char* const ids[] = {"createPowerUp", "createPowerUp2", "createPowerUp3"};
  // Rand includes both ends, so 1 to 3 becomes index 0 to 2.
  playMySound(ids[Rand(1, 3) - 1]);
}

void TGlobalSnd::playPiorun() { playMySound("piorun1"); }
void TGlobalSnd::playSubPiorun() { playMySound("piorun2"); }
void TGlobalSnd::playTileBreak() { playMySound("tile-Break"); }
void TGlobalSnd::playHammerBreak() { playMySound("hammer-break-1"); }
void TGlobalSnd::playChainBreak() { playMySound("chain-break"); }
void TGlobalSnd::playDestroyChip() { playMySound("chipDestroy1"); }
void TGlobalSnd::playPuzzleMatched() { playMySound("puzzle-matched"); }
void TGlobalSnd::playPuzzleClick() { playMySound("puzzle-clicked"); }

// Accepts 1 to 3, so 2 plays "bomb2"; other numbers are silent.
void TGlobalSnd::playBOMB(int n) {
  if (n >= 1 && n <= 3) playMySound("bomb" + std::to_string(n));
}

void TGlobalSnd::playBuilding() { playMySound("building " + std::to_string(Rand(1, 5))); }
void TGlobalSnd::playCleaning() { playMySound("cleaning " + std::to_string(Rand(1, 5))); }
void TGlobalSnd::playSzu() { playMySound("szu"); }
void TGlobalSnd::playAddToChain() { playMySound("chipMove2"); }

void TGlobalSnd::playCROSSFIRE(int n) {
  if (n >= 1 && n <= 3) playMySound("crossfire" + std::to_string(n));
}

void TGlobalSnd::playFireWork() { playMySound("fireWork"); }
void TGlobalSnd::playSwap() {}
void TGlobalSnd::playBadMatch() { playMySound("bad-match"); }
void TGlobalSnd::playChipMove() { playMySound("chipMove"); }
void TGlobalSnd::playChipFly() { playMySound("chipMove"); }

void TGlobalSnd::playMySound(const std::string& effectId, float factor) {
  if (effectId.empty()) return;
  playMySound(getSoundData(effectId), factor);
}

void TGlobalSnd::playMySound(const SoundDataPtr& effect, float factor) {
  // A muted effect stops here, before playMe, so it takes no channel and does not start the repeat
  // guard.
  if (EffectVolume() == 0 || !effect) return;
  effect->playMe(factor);
}

void TGlobalSnd::playWINMusic() { playMyMusic(getMusicData("level-completed")); }

// Steps through a stage's tracks, one per call. On stage 2 the calls ask for castle-1, castle-2, a
// random neutral track and castle-1, after which the count is back at 0 and the fifth call asks
// for castle-1 again.
void TGlobalSnd::playLevelMusic() {
  const int s = ActiveStage();
  if (s != lastStage) ktoraMuzyczka = 0;
  if (s >= 1 && s <= 5) {
    const std::string name = STAGE_NAMES[s - 1];
    ++ktoraMuzyczka;
    std::string track;
    if (ktoraMuzyczka == 1) {
      track = "level-music-" + name + "-1";
    } else if (ktoraMuzyczka == 2) {
      track = "level-music-" + name + "-2";
    } else if (ktoraMuzyczka == 3) {
      track = "level-music-neutral-" + std::to_string(Rand(1, 2));
    } else {
      track = "level-music-" + name + "-1";
      ktoraMuzyczka = 0;
    }
    playMyMusic(track);
  }
  // Stored for stages outside 1 to 5 as well, so going from stage 2 to 0 and back restarts the
  // rotation.
  lastStage = s;
}

void TGlobalSnd::playMyMusic(const std::string& trackId) {
  if (trackId.empty()) return;
  playMyMusic(getMusicData(trackId));
}

// Asking for the current track while its channel is alive changes nothing. With no playing channel
// the track simply starts; otherwise the current one moves to the old slot and the two cross-fade.
void TGlobalSnd::playMyMusic(const MusicDataPtr& track) {
  if (!track) return;
  if (!track->snd && !track->loadTried()) track->loadMe();
  // The same track is never restarted; but one that has finished (a track that does
  // not loop) starts again when asked for, as a player would expect.
  if (PlayingTrackIsThat(track) && ChannelAlive(newMusicCHN)) return;
  if (mustPlayNewMusic()) {
    // A current channel that is only paused (music volume 0) or finished goes now,
    // or it would stay behind in the mixer for the rest of the run.
    if (newMusicCHN) StopChannel(newMusicCHN);
    _startCurrent(track);
    return;
  }
  // There are two slots, so a track still fading out is cut off here. It has to be stopped before
  // its handle is overwritten, or nothing could stop it later.
  if (oldMusicCHN) StopChannel(oldMusicCHN);
  oldMusicData = newMusicData;
  oldMusicCHN = newMusicCHN;
  SetChannelVolume(oldMusicCHN, MusicVolume() * oldPer);
  oldPer = 1;
  _startCurrent(track);
}

// The fade-in starts from silence: the channel is cued and set to volume 0 before it is resumed,
// and update then raises newPer.
void TGlobalSnd::_startCurrent(const MusicDataPtr& track) {
  newPer = 0;
  newMusicData = track;
  newMusicCHN = CueSound(track->snd);
  SetChannelVolume(newMusicCHN, MusicVolume() * 0);
  ResumeChannel(newMusicCHN);
}

bool TGlobalSnd::PlayingTrackIsThat(const MusicDataPtr& track) const {
  return newMusicData && track && newMusicData->id == track->id;
}

// True when there is nothing audible to fade out; a paused channel counts as not playing.
bool TGlobalSnd::mustPlayNewMusic() const { return newMusicCHN == 0 || !ChannelPlaying(newMusicCHN); }

bool TGlobalSnd::isOldMusicPlaying() const { return oldMusicData && ChannelPlaying(oldMusicCHN); }

void TGlobalSnd::CutOldMusic() {
  if (oldMusicCHN) StopChannel(oldMusicCHN);
  oldMusicCHN = 0;
}

// Fades the current track out without a successor by moving it to the old slot, where update
// lowers and finally stops it. newMusicData is kept, so the same track can be asked for again:
// with channel 0 it no longer counts as alive.
void TGlobalSnd::shutDownMusic() {
  if (oldMusicCHN) StopChannel(oldMusicCHN);
  oldMusicData = newMusicData;
  oldMusicCHN = newMusicCHN;
  if (ChannelPlaying(oldMusicCHN)) SetChannelVolume(oldMusicCHN, MusicVolume() * oldPer);
  oldPer = 1;
  newPer = 0;
  newMusicCHN = 0;
}

// Channels not playing are skipped, so those already paused are not recorded, and a second call
// before the resume does not list a channel twice.
void TGlobalSnd::stopAllSounds() {
  Channel ambient = ambientChannel ? ambientChannel() : 0;
  for (Channel ch : {newMusicCHN, oldMusicCHN, ambient}) {
    if (ch == 0 || !ChannelPlaying(ch)) continue;
    PauseChannel(ch);
    _pausedBySuspend.push_back(ch);
  }
}

void TGlobalSnd::resumeAllSounds() {
  // Only what the suspend paused: a channel stopped or paused for another reason
  // (music volume 0, a park left behind) stays as it is.
  for (Channel ch : _pausedBySuspend) ResumeChannel(ch);
  _pausedBySuspend.clear();
}

void TGlobalSnd::setSoundVol(float) {}

void TGlobalSnd::setMusicVol(float v) {
  // Tiny values become exactly 0, because the tests for entering and leaving silence compare with
  // 0.
  if (v < 0.01f) v = 0;
  // musicVol still holds the previous value here and is written last. Leaving 0 resumes the
  // current channel, or starts the remembered track if there is none; with v 0.4 and newPer 0.5
  // the channel gets 0.2.
  if (musicVol == 0 && v > 0) {
    if (newMusicCHN) {
      ResumeChannel(newMusicCHN);
      SetChannelVolume(newMusicCHN, v * newPer);
    } else {
      playMyMusic(newMusicData);
    }
  } else {
    if (oldMusicCHN) SetChannelVolume(oldMusicCHN, v * oldPer);
    if (newMusicCHN) SetChannelVolume(newMusicCHN, v * newPer);
  }
  if (v == 0) {
    // Pausing instead of stopping keeps the position, so the current track continues from there
    // when the volume returns.
    if (ChannelPlaying(oldMusicCHN)) PauseChannel(oldMusicCHN);
    if (ChannelPlaying(newMusicCHN)) PauseChannel(newMusicCHN);
  }
  musicVol = v;
}

// The first match wins; an unknown id gives null, which playMyMusic ignores.
MusicDataPtr TGlobalSnd::getMusicData(const std::string& trackId) const {
  for (const MusicDataPtr& m : musics)
    if (EqualsIgnoreCase(m->id, trackId)) return m;
  return nullptr;
}

SoundDataPtr TGlobalSnd::getSoundData(const std::string& effectId) const {
  for (const SoundDataPtr& s : sounds)
    if (EqualsIgnoreCase(s->id, effectId)) return s;
  return nullptr;
}

void TGlobalSnd::update() {
  // Both shares are clamped, so oldPer reaches exactly 0 and the test below can release the
  // channel. At 30 frames per second frameFactor is 2, which keeps the fade's duration the same as
  // at 60.
  newPer = std::min(1.0f, newPer + FADE_STEP * frameFactor);
  oldPer = std::max(0.0f, oldPer - FADE_STEP * frameFactor);
  winMusicVol = MoveToward(winMusicVol, dWinMusicVol, WIN_FADE_STEP * frameFactor);
  // Read on every update, so a changed music setting reaches the playing channels at the next one.
  const float mv = MusicVolume();
  if (oldMusicCHN) {
    // Dropped once faded out even while paused, so a fade interrupted by volume 0
    // never leaves its channel behind.
    if (oldPer == 0) {
      StopChannel(oldMusicCHN);
      oldMusicCHN = 0;
      oldMusicData = nullptr;
    } else if (ChannelPlaying(oldMusicCHN)) {
      SetChannelVolume(oldMusicCHN, mv * oldPer);
    }
  }
  if (newMusicCHN && ChannelPlaying(newMusicCHN)) SetChannelVolume(newMusicCHN, mv * newPer);
  for (const SoundDataPtr& s : sounds) s->update();
  if (winMusicCHN && ChannelPlaying(winMusicCHN)) {
    // This channel follows the effect volume, not the music volume, at half strength: an effect
    // volume of 0.5 with winMusicVol 1 gives 0.25.
    SetChannelVolume(winMusicCHN, EffectVolume() * winMusicVol * 0.5f);
    // MoveToward lands exactly on its target, so a fade to 0 is sure to meet this test.
    if (winMusicVol == 0) {
      StopChannel(winMusicCHN);
      winMusicCHN = 0;
    }
  }
}
