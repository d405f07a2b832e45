/*
 * Checks sound loading, channels and mixing without an audio device. Tones are encoded to Ogg
 * Vorbis in memory, then loaded from a temporary folder or straight from the bytes. The fixture
 * writes one mono file for the whole suite and turns the virtual clock on around each test, so
 * playing time moves by AdvanceVirtualClock. The mixer test instead moves its channels by pulling
 * frames through MixAudio and compares the samples. The last test rewrites the sample rate inside
 * a valid stream and expects the loader to refuse it.
 */
#include "platform/Audio.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "tests/platform/TempFolder.h"

namespace {

// A tone of the given length encoded as Ogg Vorbis with the reference encoder.
std::string makeOgg(int channels, long rate, long frames) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) return "";
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  std::string out;
  ogg_page og;
  auto writePage = [&] { out.append(reinterpret_cast<char*>(og.header), og.header_len).append(reinterpret_cast<char*>(og.body), og.body_len); };

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  // The flush below closes the header pages, so audio packets start on a fresh page. libogg also
  // gives the first packet a page of its own, which WithSampleRate relies on.
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &og)) writePage();

  long done = 0;
  bool eos = false;
  while (!eos) {
    const long chunk = std::min(1024L, frames - done);
    if (chunk > 0) {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
      // Each channel gets its own pitch, the second one at twice the frequency of the first, at
      // half of full scale.
      for (long i = 0; i < chunk; ++i)
        for (int c = 0; c < channels; ++c)
          buf[c][i] = 0.5f * std::sin(static_cast<float>(done + i) * 0.05f * static_cast<float>(c + 1));
      vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
      done += chunk;
    } else {
      // Writing zero samples tells the encoder that the input has ended. Without it no page would
      // carry the end-of-stream mark and the outer loop would not finish.
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          writePage();
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// Channels follow the virtual clock, with no device, as in every test run.
class AudioTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // 11025 frames at 22050 Hz last 500 ms. The name is saved with a capital B but loaded as
    // beep.ogg and BEEP.OGG, so the tests also need a lookup that ignores case.
    ASSERT_TRUE(SaveFileBytes(folder().path() + "/Beep.ogg", makeOgg(1, 22050, 11025)));  // 500 ms
  }
  static TempFolder& folder() {
    // Created on first use and kept until the program ends, so the tests of the suite share the
    // files in it.
    static TempFolder f;
    return f;
  }
  void SetUp() override {
    wasOn = VirtualClockOn();
    SetVirtualClock(true);
  }
  void TearDown() override { SetVirtualClock(wasOn); }
  SoundPtr beep(bool loop = false) { return LoadSound(folder().path() + "/beep.ogg", loop); }
  bool wasOn = false;
};

}  // namespace

TEST_F(AudioTest, decodesOggVorbisAndKeepsItsLength) {
  const std::string path = folder().path() + "/stereo.ogg";
  ASSERT_TRUE(SaveFileBytes(path, makeOgg(2, 44100, 11025)));
  struct Case {
    std::string path;
    bool loop;
    double ms;
  } cases[] = {
      {folder().path() + "/BEEP.OGG", true, 500.0},  // mono at half rate, found in another case
      {path, false, 250.0},
  };
  for (const Case& c : cases) {
    SoundPtr s = LoadSound(c.path, c.loop);
    ASSERT_TRUE(s) << c.path;
    EXPECT_NEAR(s->lengthMs(), c.ms, 0.1) << c.path;
    EXPECT_EQ(s->looping(), c.loop);
  }
  EXPECT_FALSE(AudioDeviceOpen());
}

TEST_F(AudioTest, brokenOrMissingFileGivesNoSound) {
  std::string ogg = makeOgg(1, 22050, 2000);
  ASSERT_TRUE(SaveFileBytes(folder().path() + "/text.ogg", "not a sound at all"));
  // The first page has 28 bytes of page header, so 40 bytes end inside the 30-byte identification
  // header.
  ASSERT_TRUE(SaveFileBytes(folder().path() + "/cut.ogg", ogg.substr(0, 40)));
  for (const char* name : {"/text.ogg", "/cut.ogg", "/none.ogg"})
    EXPECT_FALSE(LoadSound(folder().path() + name, false)) << name;
  EXPECT_EQ(CueSound(nullptr), 0);
}

TEST_F(AudioTest, channelStartsPausedAndFinishesAfterPlayingItsLength) {
  SoundPtr s = beep();
  ASSERT_TRUE(s);
  Channel ch = CueSound(s);
  ASSERT_NE(ch, 0);
  EXPECT_TRUE(ChannelPaused(ch));
  EXPECT_FALSE(ChannelPlaying(ch));
  AdvanceVirtualClock(1000);  // time while cued does not count
  ResumeChannel(ch);
  EXPECT_TRUE(ChannelPlaying(ch));
  AdvanceVirtualClock(300);
  PauseChannel(ch);
  AdvanceVirtualClock(5000);
  EXPECT_TRUE(ChannelPaused(ch));
  ResumeChannel(ch);
  ResumeChannel(ch);  // a second resume changes nothing
  // Only unpaused time counts: 300 + 199 = 499 ms is still inside the 500 ms sound, and 2 ms more
  // pass its end.
  AdvanceVirtualClock(199);
  EXPECT_TRUE(ChannelPlaying(ch));
  AdvanceVirtualClock(2);
  EXPECT_FALSE(ChannelPlaying(ch));
  EXPECT_FALSE(ChannelPaused(ch));
  ResumeChannel(ch);  // a finished sound does not start again
  EXPECT_FALSE(ChannelPlaying(ch));
}

TEST_F(AudioTest, loopingChannelNeverFinishes) {
  // The test keeps no pointer to the sound, so the channel must go on without the caller's. 60000
  // ms is 120 times its length.
  Channel ch = PlaySound(beep(true));
  AdvanceVirtualClock(60000);
  EXPECT_TRUE(ChannelPlaying(ch));
  SetChannelVolume(ch, 0.0f);
  EXPECT_TRUE(ChannelPlaying(ch));  // silent is not stopped
  StopChannel(ch);
  EXPECT_FALSE(ChannelPlaying(ch));
}

TEST_F(AudioTest, stoppedChannelIsFreedAndItsNumberNotReused) {
  SoundPtr s = beep(true);
  Channel a = PlaySound(s);
  StopChannel(a);
  EXPECT_FALSE(ChannelPlaying(a));
  EXPECT_FALSE(ChannelPaused(a));
  Channel b = CueSound(s);
  EXPECT_NE(b, a);
  // An old handle reaches nothing, so it cannot start someone else's sound.
  ResumeChannel(a);
  EXPECT_TRUE(ChannelPaused(b));
  EXPECT_FALSE(ChannelPlaying(0));
  StopChannel(b);
}

TEST_F(AudioTest, mixerPlaysChannelsAtTheirVolumesAndLoops) {
  constexpr int N = 1000;
  auto mixed = [](int frames) {
    // Filled with ones, so the silence check fails if the mixer leaves samples unwritten.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 1);
    MixAudio(out.data(), frames);
    return out;
  };
  SoundPtr once = beep(), loop = beep(true);
  EXPECT_EQ(mixed(N), std::vector<int16_t>(N * 2, 0));  // nothing playing: silence

  Channel full = PlaySound(once);
  // Cued but not resumed, this channel must add nothing; the comparisons below would show it if it
  // did.
  Channel paused = CueSound(once);
  const auto loud = mixed(N);
  StopChannel(full);
  Channel a = PlaySound(once), b = PlaySound(once);
  const auto twice = mixed(N);
  StopChannel(a);
  StopChannel(b);
  Channel half = PlaySound(once);
  SetChannelVolume(half, 0.5f);
  const auto soft = mixed(N);
  StopChannel(half);
  StopChannel(paused);
  int peak = 0;
  for (int i = 0; i < N * 2; ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(loud[i])));
    // Sums saturate instead of wrapping: two samples of 20000 give 32767. Each new channel starts
    // at the first frame, so the buffers line up sample by sample.
    EXPECT_EQ(twice[i], std::clamp(2 * loud[i], -32768, 32767));
    EXPECT_NEAR(soft[i], loud[i] / 2.0, 1.0);
    if (i % 2) {
      EXPECT_EQ(loud[i], loud[i - 1]);  // a mono sound on both sides
    }
  }
  // Keeps the comparisons above from passing on near silence.
  EXPECT_GT(peak, 4000);

  // 500 ms at 22050 Hz become 22050 frames at the mixing rate.
  Channel one = PlaySound(once);
  Channel looped = PlaySound(loop);
  // The clock stands still here, so mixed frames alone use up the sound: 22049 leave one frame,
  // and the next call takes it.
  mixed(22049);
  EXPECT_TRUE(ChannelPlaying(one));
  mixed(1);
  EXPECT_FALSE(ChannelPlaying(one));
  EXPECT_TRUE(ChannelPlaying(looped));
  EXPECT_EQ(mixed(N), loud);  // the loop starts over, now alone
  StopChannel(looped);
}

namespace {

// The Ogg page checksum: CRC-32, polynomial 0x04c11db7, no reflection, over the page
// with its checksum field zero.
uint32_t OggCrc(const std::string& page) {
  uint32_t crc = 0;
  for (unsigned char byte : page) {
    // Each byte enters at the top of the register and leaves highest bit first; the register
    // starts at zero and is not inverted at the end.
    crc ^= uint32_t{byte} << 24;
    for (int k = 0; k < 8; ++k) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// The stream with its identification header's sample rate replaced, page checksum
// made good again, so only the rate is wrong.
std::string WithSampleRate(std::string ogg, uint32_t rate) {
  // Byte 26 holds the number of segments and their lengths follow from byte 27. With one segment
  // of 30 bytes the body starts at 28 and the page ends at 58.
  const size_t segments = static_cast<unsigned char>(ogg[26]);
  size_t bodyLength = 0;
  for (size_t k = 0; k < segments; ++k) bodyLength += static_cast<unsigned char>(ogg[27 + k]);
  const size_t body = 27 + segments, pageEnd = body + bodyLength;
  // The rate follows 12 bytes of the identification header, the packet type, "vorbis", version and
  // channel count, and is stored lowest byte first.
  for (int k = 0; k < 4; ++k) ogg[body + 12 + k] = static_cast<char>((rate >> (8 * k)) & 0xff);
  // The checksum covers its own four bytes as zeros, so they are cleared after the rate is changed
  // and before the sum is taken.
  for (int k = 0; k < 4; ++k) ogg[22 + k] = 0;
  const uint32_t crc = OggCrc(ogg.substr(0, pageEnd));
  for (int k = 0; k < 4; ++k) ogg[22 + k] = static_cast<char>((crc >> (8 * k)) & 0xff);
  return ogg;
}

TEST_F(AudioTest, implausibleSampleRatesAreRefusedNotResampled) {
  const std::string good = makeOgg(1, 22050, 2205);
  ASSERT_FALSE(good.empty());
  // Writing the same rate back must still load; otherwise the refusals below could come from a bad
  // checksum rather than from the rate.
  ASSERT_TRUE(LoadSoundFromBytes(WithSampleRate(good, 22050), false));  // the patch itself is sound
  // A rate of 1 once made the resampler ask for 28 GB and ended the game.
  for (uint32_t rate : {0u, 1u, 7999u, 192001u, 0x7fffffffu}) {
    SoundPtr sound = LoadSoundFromBytes(WithSampleRate(good, rate), false);
    EXPECT_FALSE(sound) << rate;
    // Only a wrongly accepted rate gets past here; it is then played and mixed too.
    if (!sound) continue;
    const Channel ch = PlaySound(sound);
    std::vector<int16_t> out(2 * 64);
    MixAudio(out.data(), 64);
    StopChannel(ch);
  }
}

}  // namespace
