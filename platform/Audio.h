#pragma once
// Sound: Ogg Vorbis files decoded with vorbisfile to 16-bit PCM, played on channels.
// Without an audio device everything works silently and channel state is still kept,
// a playing channel finishing after its sound's length on the clock.
#include <cstdint>
#include <memory>
#include <string>

class TSound {
 public:
  virtual ~TSound() = default;
  virtual bool looping() const = 0;
  virtual double lengthMs() const = 0;
};
using SoundPtr = std::shared_ptr<TSound>;

// Channel 0 is "no channel"; every other number names one channel until it is freed
// (StopChannel frees it, a finished non-looping channel stays queryable).
using Channel = int;

// Null on failure: no Ogg Vorbis stream, a sample rate outside 8 to 192 kHz, or more
// than 30 minutes of sound.
SoundPtr LoadSound(const std::string& path, bool loop);
SoundPtr LoadSoundFromBytes(std::string bytes, bool loop);  // the same from the file's bytes
Channel CueSound(const SoundPtr& sound);  // allocated paused
Channel PlaySound(const SoundPtr& sound);
void SetChannelVolume(Channel ch, float volume);  // 0..1
void ResumeChannel(Channel ch);
void PauseChannel(Channel ch);
void StopChannel(Channel ch);
bool ChannelPlaying(Channel ch);  // started, not paused, not finished
bool ChannelPaused(Channel ch);
bool AudioDeviceOpen();

// The mixer's step: fills `frames` stereo 16-bit frames at 44100 Hz with every playing
// channel at its volume and moves them on. SDL's audio thread calls it; tests call it
// directly to hear what a device would.
void MixAudio(int16_t* out, int frames);
