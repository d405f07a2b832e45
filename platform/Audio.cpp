#include "platform/Audio.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/TestHost.h"

namespace {

constexpr int MIX_RATE = 44100;
constexpr int MIX_CHANNELS = 2;
// Ogg Vorbis streams run at 8 to 192 kHz. A rate outside (1 Hz in a broken header)
// would make the resampler ask for gigabytes.
constexpr long MIN_SAMPLE_RATE = 8000;
constexpr long MAX_SAMPLE_RATE = 192000;
// The longest piece of music lasts a few minutes; a stream decoding to more than this
// (30 minutes of stereo at 44.1 kHz, 318 MB) is refused instead of filling memory.
constexpr size_t MAX_SOUND_FRAMES = size_t{30} * 60 * MIX_RATE;

bool decodeOgg(const std::string& bytes, std::vector<int16_t>* pcm, double& ms);

// A sound as interleaved stereo 16-bit samples at the mixing rate. Without a device
// nothing is mixed, so the sound keeps its Ogg bytes and decodes only if asked (tests
// that mix by hand); loading a game's music headless then costs next to nothing.
class TOggSound : public TSound {
 public:
  TOggSound(std::string oggBytes, std::vector<int16_t> pcm, bool loop, double ms)
      : ogg(std::move(oggBytes)), samples(std::move(pcm)), loops(loop), length(ms) {}
  bool looping() const override { return loops; }
  double lengthMs() const override { return length; }
  const std::vector<int16_t>& pcm() const {
    if (!ogg.empty()) {
      double ms = 0;
      if (!decodeOgg(ogg, &samples, ms)) samples.clear();
      ogg.clear();
    }
    return samples;
  }
  size_t frames() const { return pcm().size() / MIX_CHANNELS; }

 private:
  mutable std::string ogg;  // not decoded yet while not empty
  mutable std::vector<int16_t> samples;
  bool loops;
  double length;
};

// One playing (or paused, or finished) sound. With a device the mixer moves `frame`;
// without one the position is the clock time spent playing.
struct ChannelState {
  std::shared_ptr<const TOggSound> sound;
  float volume = 1.0f;
  bool paused = true;
  bool finished = false;
  size_t frame = 0;
  double playedMs = 0.0;    // silent mode: time played before the current start
  double resumedAt = 0.0;   // silent mode: clock at the current start
};

struct AudioState {
  bool tried = false;
  SDL_AudioDeviceID device = 0;
  std::unordered_map<Channel, ChannelState> channels;
  Channel lastChannel = 0;
};

AudioState& state() {
  static AudioState s;
  return s;
}

// The mixer runs on SDL's audio thread; every change to the channels holds the device.
class DeviceLock {
 public:
  DeviceLock() : device(state().device) {
    if (device) SDL_LockAudioDevice(device);
  }
  ~DeviceLock() {
    if (device) SDL_UnlockAudioDevice(device);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device;
};

void mix(void*, Uint8* stream, int len) {
  MixAudio(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t) * MIX_CHANNELS));
}

void closeDevice() {
  AudioState& s = state();
  if (s.device) SDL_CloseAudioDevice(s.device);
  s.device = 0;
}

// Opens the device on first use. Headless runs, the virtual clock and SDL's dummy
// driver stay silent, so channel state there follows the clock alone.
void ensureAudio() {
  AudioState& s = state();
  if (s.tried) return;
  s.tried = true;
  if (TestHost::headless() || VirtualClockOn()) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) return;
  SDL_AudioSpec want{};
  want.freq = MIX_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = MIX_CHANNELS;
  want.samples = 1024;
  want.callback = mix;
  SDL_AudioSpec have{};
  s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!s.device) {
    std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
    return;
  }
  std::atexit(closeDevice);  // stop the mixer thread before the channels go away
  SDL_PauseAudioDevice(s.device, 0);
}

// Ogg reading over bytes we loaded ourselves, so the path goes through ResolvePath.
struct MemoryFile {
  const std::string* bytes;
  size_t pos = 0;
};

size_t memRead(void* ptr, size_t size, size_t count, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  size_t n = std::min(count, (f->bytes->size() - f->pos) / size);
  std::memcpy(ptr, f->bytes->data() + f->pos, n * size);
  f->pos += n * size;
  return n;
}

int memSeek(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(source);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(f->pos)
                                                             : static_cast<int64_t>(f->bytes->size());
  int64_t to = base + offset;
  if (to < 0 || to > static_cast<int64_t>(f->bytes->size())) return -1;
  f->pos = static_cast<size_t>(to);
  return 0;
}

long memTell(void* source) {
  return static_cast<long>(static_cast<MemoryFile*>(source)->pos);
}

// Linear resampling of interleaved stereo to the mixing rate.
std::vector<int16_t> resample(const std::vector<int16_t>& in, long rate) {
  if (rate == MIX_RATE || in.empty()) return in;
  const size_t inFrames = in.size() / 2;
  const size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) * MIX_RATE / rate);
  std::vector<int16_t> out(outFrames * 2);
  const double step = static_cast<double>(rate) / MIX_RATE;
  for (size_t i = 0; i < outFrames; ++i) {
    double at = static_cast<double>(i) * step;
    size_t a = std::min(static_cast<size_t>(at), inFrames - 1);
    size_t b = std::min(a + 1, inFrames - 1);
    double t = at - static_cast<double>(a);
    for (int c = 0; c < 2; ++c)
      out[i * 2 + c] = static_cast<int16_t>(std::lround(in[a * 2 + c] * (1 - t) + in[b * 2 + c] * t));
  }
  return out;
}

// An open stream, cleared however its decoding ends.
struct OpenOgg {
  OggVorbis_File vf;
  bool open = false;
  ~OpenOgg() {
    if (open) ov_clear(&vf);
  }
};

bool decodeOggUnguarded(const std::string& bytes, std::vector<int16_t>* pcm, double& ms) {
  MemoryFile file{&bytes};
  OpenOgg ogg;
  OggVorbis_File& vf = ogg.vf;
  ov_callbacks callbacks{memRead, memSeek, nullptr, memTell};
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return false;
  ogg.open = true;
  const vorbis_info* info = ov_info(&vf, -1);
  const long rate = info ? info->rate : 0;
  if (rate < MIN_SAMPLE_RATE || rate > MAX_SAMPLE_RATE) return false;
  if (!pcm) {
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    ms = static_cast<double>(frames) * 1000.0 / static_cast<double>(rate);
    return frames >= 0;
  }
  std::vector<int16_t> stereo;
  std::vector<int16_t> buf(4096 * 8);
  const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
  bool ok = true;
  for (;;) {
    int link = 0;
    long n = ov_read(&vf, reinterpret_cast<char*>(buf.data()), static_cast<int>(buf.size() * sizeof(int16_t)),
                     bigEndian, 2, 1, &link);
    if (n == OV_HOLE) continue;  // a gap in the data: go on after it
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    const vorbis_info* li = ov_info(&vf, link);
    const size_t channels = li && li->channels > 0 ? static_cast<size_t>(li->channels) : 1;
    // A chained stream may change its rate part way; the whole sound is resampled at
    // the first one, so a link at an implausible rate is refused as well.
    if (!li || li->rate < MIN_SAMPLE_RATE || li->rate > MAX_SAMPLE_RATE) {
      ok = false;
      break;
    }
    const size_t samples = static_cast<size_t>(n) / sizeof(int16_t);
    for (size_t f = 0; f + channels <= samples; f += channels) {
      stereo.push_back(buf[f]);
      stereo.push_back(channels > 1 ? buf[f + 1] : buf[f]);
    }
    // Frames at the stream's rate; resampled they may grow by the ratio to the mix.
    if (stereo.size() / 2 > MAX_SOUND_FRAMES * static_cast<size_t>(rate) / MIX_RATE) {
      ok = false;
      break;
    }
  }
  if (!ok) return false;
  ms = static_cast<double>(stereo.size() / 2) * 1000.0 / static_cast<double>(rate);
  *pcm = resample(stereo, rate);
  return true;
}

// Decodes a whole Ogg Vorbis stream into `pcm` (stereo at the mixing rate) and gives
// its length; with no `pcm` it only checks the stream and reads the length. A sound
// too large for the memory left is a sound that failed to load, not the game's end.
bool decodeOgg(const std::string& bytes, std::vector<int16_t>* pcm, double& ms) {
  try {
    return decodeOggUnguarded(bytes, pcm, ms);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  if (pcm) pcm->clear();
  return false;
}

ChannelState* find(Channel ch) {
  auto it = state().channels.find(ch);
  return it == state().channels.end() ? nullptr : &it->second;
}

// Without a device a channel finishes once its sound's length has been played.
void updateSilent(ChannelState& c) {
  if (state().device || c.paused || c.finished || c.sound->looping()) return;
  if (c.playedMs + (MilliSecsExact() - c.resumedAt) >= c.sound->lengthMs()) c.finished = true;
}

}  // namespace

void MixAudio(int16_t* out, int frameCount) {
  if (frameCount <= 0) return;
  const size_t frames = static_cast<size_t>(frameCount);
  static std::vector<int32_t> acc;  // only the audio thread touches it (or a test, without one)
  acc.assign(frames * MIX_CHANNELS, 0);
  for (auto& [id, ch] : state().channels) {
    if (ch.paused || ch.finished || !ch.sound || ch.sound->frames() == 0) continue;
    const std::vector<int16_t>& pcm = ch.sound->pcm();
    const size_t total = ch.sound->frames();
    const int32_t gain = static_cast<int32_t>(std::lround(std::clamp(ch.volume, 0.0f, 1.0f) * 256));
    for (size_t i = 0; i < frames; ++i) {
      if (ch.frame >= total) {
        if (!ch.sound->looping()) {
          ch.finished = true;
          break;
        }
        ch.frame = 0;
      }
      acc[i * 2] += pcm[ch.frame * 2] * gain;
      acc[i * 2 + 1] += pcm[ch.frame * 2 + 1] * gain;
      ++ch.frame;
    }
    if (!ch.sound->looping() && ch.frame >= total) ch.finished = true;
  }
  for (size_t i = 0; i < acc.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(acc[i] / 256, -32768, 32767));
}

SoundPtr LoadSound(const std::string& path, bool loop) {
  std::string bytes;
  if (!LoadFileBytes(path, bytes)) return nullptr;
  return LoadSoundFromBytes(std::move(bytes), loop);
}

SoundPtr LoadSoundFromBytes(std::string bytes, bool loop) {
  ensureAudio();
  double ms = 0;
  std::vector<int16_t> pcm;
  const bool mixed = state().device != 0;
  if (!decodeOgg(bytes, mixed ? &pcm : nullptr, ms)) return nullptr;
  return std::make_shared<TOggSound>(mixed ? std::string() : std::move(bytes), std::move(pcm), loop, ms);
}

Channel CueSound(const SoundPtr& sound) {
  auto ogg = std::dynamic_pointer_cast<const TOggSound>(sound);
  if (!ogg) return 0;
  ensureAudio();
  DeviceLock lock;
  AudioState& s = state();
  // Finished channels answer like freed ones, so they can go now; callers that only
  // drop their handle (effects) would otherwise pile them up.
  for (auto it = s.channels.begin(); it != s.channels.end();) {
    updateSilent(it->second);
    it = it->second.finished ? s.channels.erase(it) : std::next(it);
  }
  // Numbers are not reused, so an old handle can never reach someone else's sound.
  do {
    s.lastChannel = s.lastChannel == INT32_MAX ? 1 : s.lastChannel + 1;
  } while (s.channels.count(s.lastChannel));
  ChannelState c;
  c.sound = ogg;
  s.channels.emplace(s.lastChannel, std::move(c));
  return s.lastChannel;
}

Channel PlaySound(const SoundPtr& sound) {
  Channel ch = CueSound(sound);
  ResumeChannel(ch);
  return ch;
}

void SetChannelVolume(Channel ch, float volume) {
  DeviceLock lock;
  if (ChannelState* c = find(ch)) c->volume = std::clamp(volume, 0.0f, 1.0f);
}

void ResumeChannel(Channel ch) {
  DeviceLock lock;
  ChannelState* c = find(ch);
  if (!c || !c->paused || c->finished) return;
  c->paused = false;
  c->resumedAt = MilliSecsExact();
}

void PauseChannel(Channel ch) {
  DeviceLock lock;
  ChannelState* c = find(ch);
  if (!c || c->paused) return;
  updateSilent(*c);
  if (c->finished) return;
  c->playedMs += MilliSecsExact() - c->resumedAt;
  c->paused = true;
}

void StopChannel(Channel ch) {
  DeviceLock lock;
  state().channels.erase(ch);
}

bool ChannelPlaying(Channel ch) {
  DeviceLock lock;
  ChannelState* c = find(ch);
  if (!c) return false;
  updateSilent(*c);
  return !c->paused && !c->finished;
}

bool ChannelPaused(Channel ch) {
  DeviceLock lock;
  ChannelState* c = find(ch);
  return c && c->paused && !c->finished;
}

bool AudioDeviceOpen() {
  ensureAudio();
  return state().device != 0;
}
