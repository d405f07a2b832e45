#pragma once

#include <vector>

// A tiny additive synthesiser for the game's own sounds: mono float samples at
// one fixed rate, a handful of wave shapes, envelopes, a noise source with a
// one-pole filter, and mixing at a time offset. Deterministic by design.
namespace synth {

inline constexpr int RATE = 22050;

using Buffer = std::vector<float>;

enum class Wave { SINE, TRIANGLE, SQUARE, SAW, NOISE };

struct Note {
  double start = 0;      // seconds from the buffer start
  double length = 0.2;   // seconds
  double freq = 440;     // Hz at the start
  double freqEnd = 0;    // Hz at the end (0: no glide)
  double volume = 0.5;
  Wave wave = Wave::SINE;
  double attack = 0.005, release = 0.1;  // seconds
  double vibrato = 0;    // depth in semitones at 5.5 Hz
  double lowpass = 0;    // 0: none; otherwise the cut-off in Hz (for noise and harsh waves)
};

// Adds one note into the buffer, growing it as needed.
void Add(Buffer& buf, const Note& n);
// Adds a whole buffer at a time offset, scaled.
void Mix(Buffer& dst, const Buffer& src, double start, double gain = 1.0);
// Keeps the peak at the given level so nothing clips.
void Normalise(Buffer& buf, double peak = 0.85);
// Short fades at both ends avoid clicks.
void Edges(Buffer& buf, double seconds = 0.004);

double NoteFreq(int semitonesFromA4);

// Deterministic noise source shared by the generators.
class Noise {
 public:
  explicit Noise(unsigned seed = 12345u) : _s(seed) {}
  double next();  // [-1, 1)

 private:
  unsigned _s;
};

}  // namespace synth
