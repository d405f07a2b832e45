/*
 * Runs the game's sound manager against the shipped sound list without audible output. The fixture
 * feeds it volumes and a stage through static queries, and time passes only when a test moves the
 * virtual clock. Tests start effects or tracks, step frames, and then look at the channels:
 * newMusicCHN holds the current track, oldMusicCHN the one fading out, and 0 means no channel.
 * Some tests add tracks of their own or load a broken list.
 */
#include "framework/TGlobalSnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/TestHost.h"
#include "tests/platform/TempFolder.h"

namespace {

// The shipped sound list in the game folder, on the silent mixer and the virtual
// clock, with the settings' volumes and a player's stage of its own.
class GlobalSndTest : public testing::Test {
 protected:
  // The queries are in place before setup runs. Its output is kept in setupOutput, so that a test
  // can look for missing files in it.
  void SetUp() override {
    TestHost::enable(true, true);
    frameFactor = 1.0f;
    RandomReset();
    TGlobalSnd::effectVolumeQuery = [this] { return soundVol; };
    TGlobalSnd::musicVolumeQuery = [this] { return musicVol; };
    TGlobalSnd::stageQuery = [this] { return stage; };
    snd = std::make_unique<TGlobalSnd>();
    testing::internal::CaptureStdout();
    snd->setup();
    setupOutput = testing::internal::GetCapturedStdout();
  }
  // The queries are static and capture this fixture, so they are cleared here; otherwise they
  // would point to a destroyed object once the test ends.
  void TearDown() override {
    snd.reset();
    TGlobalSnd::effectVolumeQuery = nullptr;
    TGlobalSnd::musicVolumeQuery = nullptr;
    TGlobalSnd::stageQuery = nullptr;
  }
  // Each round is one sixtieth of a second on the clock and one update. frameFactor was set to 1
  // in SetUp, so a music fade moves by 0.05 a round.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      AdvanceVirtualClock(1000.0 / 60);
      snd->update();
    }
  }
  std::string currentId() const { return snd->newMusicData ? snd->newMusicData->id : ""; }

  std::unique_ptr<TGlobalSnd> snd;
  float soundVol = 0.5f, musicVol = 0.3f;  // the settings' defaults
  int stage = 1;                           // a new player's stage
  std::string setupOutput;
};

TEST_F(GlobalSndTest, everyListedEffectAndTrackOfTheShippedListLoads) {
  EXPECT_EQ(setupOutput.find("NO SOUND FILE"), std::string::npos) << setupOutput;
  ASSERT_GE(snd->musics.size(), 9u);  // the loading screen loads the first nine
  for (const SoundDataPtr& s : snd->sounds) EXPECT_TRUE(s->snd) << s->id;
  for (const MusicDataPtr& m : snd->musics) {
    m->loadMe();
    EXPECT_TRUE(m->snd) << m->id;
  }
  for (const char* id : {"click", "chipMove", "main-menu", "level-completed"})
    EXPECT_TRUE(snd->getSoundData(id) || snd->getMusicData(id)) << id;
}

// The limit belongs to the effect and not to the method that plays it: playChipMove and
// playChipFly share one entry. A gap of 24 ms still blocks the second start, 25 ms allows it.
TEST_F(GlobalSndTest, anEffectStartsAtMostOnceIn25Milliseconds) {
  const struct {
    double gapMs;
    int starts;
  } rows[] = {{0, 1}, {10, 1}, {24, 1}, {25, 2}, {30, 2}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.gapMs);
    // Moves well past the 25 ms limit, so the previous row's last start cannot block this row's
    // first.
    AdvanceVirtualClock(100);
    const SoundDataPtr effect = snd->getSoundData("chipMove");
    ASSERT_TRUE(effect);
    // A second start puts another channel in chn[0], so the number of different channels seen is
    // the number of starts.
    std::set<Channel> started;
    snd->playChipMove();
    started.insert(effect->chn[0]);
    AdvanceVirtualClock(r.gapMs);
    snd->playChipFly();  // the same effect under another name
    started.insert(effect->chn[0]);
    EXPECT_EQ(static_cast<int>(started.size()), r.starts);
    EXPECT_TRUE(ChannelPlaying(effect->chn[0]));
  }
}

// An effect that has never played has no earlier start to keep its distance from, so a freshly
// built one must return a channel at once. It borrows the loaded sound of "click" and needs no
// file.
TEST_F(GlobalSndTest, theFirstEffectOfTheRunIsNotHeldBackByTheClocksStart) {
  TSoundData fresh("x", "");
  fresh.snd = snd->getSoundData("click")->snd;
  EXPECT_NE(fresh.playMeSpec(1), 0);
}

// chn[0] stays 0 until an effect really starts, which makes it the test for silence. The volume is
// raised again before the unknown ids, so that those calls are not silent merely because of the
// volume.
TEST_F(GlobalSndTest, nothingStartsForSilenceAnUnknownIdOrNoId) {
  const SoundDataPtr click = snd->getSoundData("CLICK");  // ids ignore case
  ASSERT_TRUE(click);
  soundVol = 0;
  snd->click();
  EXPECT_EQ(click->chn[0], 0);
  soundVol = 0.5f;
  snd->playMySound("no such effect");
  snd->playMySound("");
  snd->playMySound(SoundDataPtr());
  snd->playBOMB(4);
  snd->playCROSSFIRE(0);
  snd->playSwap();
  for (const SoundDataPtr& s : snd->sounds) EXPECT_EQ(s->chn[0], 0) << s->id;
}

TEST_F(GlobalSndTest, finishedEffectChannelsAreForgotten) {
  const SoundDataPtr click = snd->getSoundData("click");
  snd->click();
  ASSERT_NE(click->chn[0], 0);
  // The cast drops the fraction of a frame, so the two extra frames carry the clock past the end
  // of the sound and let update notice it.
  frames(static_cast<int>(click->snd->lengthMs() / (1000.0 / 60)) + 2);
  EXPECT_EQ(click->chn[0], 0);
}

// Starting a second track moves the first channel to oldMusicCHN and fades both at once. After 19
// of the 20 frames the old track is still heard; the twentieth brings newPer to exactly 1, stops
// the old channel and sets oldMusicCHN to 0.
TEST_F(GlobalSndTest, aNewTrackFadesInAndTheOldOneOutOverTwentyFrames) {
  snd->playMyMusic("main-menu");
  const Channel first = snd->newMusicCHN;
  ASSERT_TRUE(ChannelPlaying(first));
  EXPECT_EQ(snd->newPer, 0);
  frames(20);
  EXPECT_EQ(snd->newPer, 1);
  snd->playMyMusic("park");
  EXPECT_EQ(snd->oldMusicCHN, first);
  EXPECT_EQ(currentId(), "park");
  EXPECT_EQ(snd->newPer, 0);
  frames(19);
  EXPECT_TRUE(snd->isOldMusicPlaying());
  EXPECT_GT(snd->oldPer, 0);
  frames(1);
  EXPECT_EQ(snd->newPer, 1);
  EXPECT_EQ(snd->oldMusicCHN, 0);
  EXPECT_FALSE(ChannelPlaying(first));
  EXPECT_TRUE(ChannelPlaying(snd->newMusicCHN));
}

TEST_F(GlobalSndTest, theTrackAlreadyPlayingIsNeverRestarted) {
  snd->playMyMusic("main-menu");
  const Channel ch = snd->newMusicCHN;
  frames(5);
  snd->playMyMusic("MAIN-MENU");  // found ignoring case, the same track
  EXPECT_EQ(snd->newMusicCHN, ch);
  EXPECT_EQ(snd->oldMusicCHN, 0);
  // Five frames of 0.05 each: the fade went on and did not start again from 0.
  EXPECT_FLOAT_EQ(snd->newPer, 0.25f);
}

TEST_F(GlobalSndTest, aTrackThatHasEndedStartsAgainByItsOwnId) {
  // A track that does not loop: the click effect's file played as music.
  auto jingle = std::make_shared<TMusicData>();
  jingle->id = "jingle";
  jingle->url = snd->getSoundData("click")->url;
  snd->musics.push_back(jingle);
  snd->playMyMusic("jingle");
  const Channel first = snd->newMusicCHN;
  frames(static_cast<int>(jingle->snd->lengthMs() / (1000.0 / 60)) + 2);
  ASSERT_FALSE(ChannelPlaying(first));
  // The id is still the current one, but its channel has ended, so the request must open a new
  // channel instead of being ignored as a repeat.
  snd->playMyMusic("jingle");
  EXPECT_NE(snd->newMusicCHN, first);
  EXPECT_TRUE(ChannelPlaying(snd->newMusicCHN));
}

// The order has four places: the stage's first track, its second, a neutral one, and the first
// again. Eight levels go round twice, and either neutral track is accepted in the third place.
TEST_F(GlobalSndTest, levelMusicRotatesThroughTheStagesTracks) {
  stage = 3;
  std::vector<std::string> heard;
  for (int level = 0; level < 8; ++level) {
    snd->playLevelMusic();
    heard.push_back(currentId());
    // Lets the crossfade finish before the next level asks for music.
    frames(20);
  }
  const std::vector<std::string> asia = {"level-music-asia-1", "level-music-asia-2", "neutral",
                                         "level-music-asia-1"};
  for (size_t i = 0; i < heard.size(); ++i) {
    const std::string& want = asia[i % 4];
    if (want == "neutral")
      EXPECT_TRUE(heard[i] == "level-music-neutral-1" || heard[i] == "level-music-neutral-2") << heard[i];
    else
      EXPECT_EQ(heard[i], want) << "level " << i + 1;
  }
  // The fourth level and the fifth both hear "-1": the track runs on.
  stage = 1;
  snd->playLevelMusic();
  EXPECT_EQ(currentId(), "level-music-oldtown-1");
  stage = 9;  // no such stage: the music stays
  snd->playLevelMusic();
  EXPECT_EQ(currentId(), "level-music-oldtown-1");
}

// Zero volume pauses the channel and keeps it, so the track goes on from where it was. Asking for
// the same track while it is silent must neither restart nor unpause it.
TEST_F(GlobalSndTest, musicVolumeZeroPausesAndRaisingItResumesTheSameTrack) {
  snd->setMusicVol(0.3f);
  snd->playMyMusic("main-menu");
  const Channel ch = snd->newMusicCHN;
  frames(20);
  snd->setMusicVol(0.005f);  // below 0.01 counts as 0
  EXPECT_EQ(snd->musicVol, 0);
  EXPECT_TRUE(ChannelPaused(ch));
  frames(3);
  snd->playMyMusic("main-menu");
  EXPECT_EQ(snd->newMusicCHN, ch);
  EXPECT_TRUE(ChannelPaused(ch));
  snd->setMusicVol(0.6f);
  EXPECT_EQ(snd->newMusicCHN, ch);
  EXPECT_TRUE(ChannelPlaying(ch));
}

// No frames run after the change, so the paused menu channel has to be released by playMyMusic
// itself and not by a later fade.
TEST_F(GlobalSndTest, aTrackChangeWhileSilencedLeavesNoChannelBehind) {
  snd->setMusicVol(0.3f);
  snd->playMyMusic("main-menu");
  const Channel menu = snd->newMusicCHN;
  snd->setMusicVol(0);
  snd->playMyMusic("park");
  EXPECT_FALSE(ChannelPaused(menu) || ChannelPlaying(menu));
  EXPECT_EQ(currentId(), "park");
}

// A suspend may resume only the channels it paused itself. The first half has three playing
// channels, current, fading and ambient; the second starts with the current and ambient ones
// already paused, and they must stay so.
TEST_F(GlobalSndTest, theSuspendResumesExactlyWhatItPaused) {
  Channel ambient = 0;
  TGlobalSnd::ambientChannel = [&ambient] { return ambient; };
  snd->playMyMusic("main-menu");
  frames(20);
  snd->playMyMusic("park");  // main-menu now fading out
  ambient = PlaySound(snd->getSoundData("click")->snd);
  const Channel current = snd->newMusicCHN, fading = snd->oldMusicCHN;
  snd->stopAllSounds();
  for (Channel ch : {current, fading, ambient}) EXPECT_TRUE(ChannelPaused(ch)) << ch;
  snd->resumeAllSounds();
  for (Channel ch : {current, fading, ambient}) EXPECT_TRUE(ChannelPlaying(ch)) << ch;

  // Music silenced by its volume and an ambient loop the park paused stay paused.
  snd->setMusicVol(0);
  PauseChannel(ambient);
  snd->stopAllSounds();
  snd->resumeAllSounds();
  EXPECT_TRUE(ChannelPaused(current));
  EXPECT_TRUE(ChannelPaused(ambient));
  // The query refers to the local variable ambient, so it must not outlive this test.
  TGlobalSnd::ambientChannel = nullptr;
}

// Track numbers count from 1: n loads the last entry, while 0 and n + 1 fall outside. The check in
// between also shows that setup leaves the tracks unloaded.
TEST_F(GlobalSndTest, trackNumbersBeyondTheListLoadNothing) {
  const int n = static_cast<int>(snd->musics.size());
  for (int nr : {-1, 0, n + 1, 1000}) snd->_setupExactMusicByNR(nr);
  for (const MusicDataPtr& m : snd->musics) EXPECT_FALSE(m->snd) << m->id;
  snd->_setupExactMusicByNR(n);
  EXPECT_TRUE(snd->musics.back()->snd);
}

TEST_F(GlobalSndTest, shutDownMusicFadesTheCurrentTrackOut) {
  snd->playMyMusic("main-menu");
  frames(20);
  const Channel ch = snd->newMusicCHN;
  // The current channel is handed over to oldMusicCHN and fades there over the usual 20 frames.
  snd->shutDownMusic();
  EXPECT_EQ(snd->newMusicCHN, 0);
  EXPECT_EQ(snd->oldMusicCHN, ch);
  frames(20);
  EXPECT_FALSE(ChannelPlaying(ch));
  snd->playMyMusic("main-menu");  // nothing current any more: it starts afresh
  EXPECT_TRUE(ChannelPlaying(snd->newMusicCHN));
}

// A track without a file still replaces the current one, so the menu music fades out and nothing
// follows. Two requests give a single report line.
TEST_F(GlobalSndTest, aTrackWhoseFileIsMissingIsReportedOnceAndPlaysNothing) {
  auto lost = std::make_shared<TMusicData>();
  lost->id = "lost";
  lost->url = "sfx/music/no-such-track.ogg";
  snd->musics.push_back(lost);
  snd->playMyMusic("main-menu");
  frames(20);
  testing::internal::CaptureStdout();
  snd->playMyMusic("lost");
  snd->playMyMusic("lost");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "NO SOUND FILE : sfx/music/no-such-track.ogg\n");
  EXPECT_EQ(snd->newMusicCHN, 0);
  frames(20);
  EXPECT_EQ(snd->oldMusicCHN, 0);  // the menu music faded out into silence
}

TEST_F(GlobalSndTest, badCountsInTheSoundListAreReportedOrIgnored) {
  TempFolder scratch;
  const std::filesystem::path data = std::filesystem::path(scratch.path()) / "data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "globalSnd.dat") << "globalSnd {\n\tmusics = -3\n\tsounds = 99999999\n}\n";
  const std::string savedRoot = dataRoot;
  // dataRoot is global and is put in front of file names, hence the slash at the end. It is
  // restored right after setup, before any check, so later tests find the shipped data again.
  dataRoot = scratch.path() + "/";
  TGlobalSnd bad;
  testing::internal::CaptureStdout();
  bad.setup();
  const std::string out = testing::internal::GetCapturedStdout();
  dataRoot = savedRoot;
  EXPECT_TRUE(bad.musics.empty());
  EXPECT_NE(out.find("Napotkano problem : globalSnd::sounds"), std::string::npos) << out.substr(0, 200);
  // With no tracks loaded from the list, these calls must simply do nothing.
  bad.playMyMusic("main-menu");
  bad.click();
  bad.update();
}

}  // namespace
