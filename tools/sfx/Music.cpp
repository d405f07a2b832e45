// Music: short looping pieces (four bars), one per track id. Each piece is a
// chord progression with a bass, soft pad chords, a pentatonic melody drawn
// from its own seed and light percussion; the tail of the last notes is folded
// back onto the start so the loop has no seam.
#include <cmath>
#include <string>
#include <vector>

#include "tools/sfx/OggWriter.h"
#include "tools/sfx/Sounds.h"

using namespace synth;

namespace {

struct Track {
  const char* file;
  int key;       // semitones from A4 of the tonic (around middle C)
  double bpm;
  bool minor;
  unsigned seed;
  Wave lead;
  bool drums;
};

Buffer Compose(const Track& t) {
  const double beat = 60.0 / t.bpm;
  const int bars = 4;
  const double length = bars * 4 * beat;
  Buffer b(static_cast<size_t>((length + 2.0) * RATE), 0.0f);
  // I V vi IV in major, i VI III VII in minor (scale steps)
  const int majorProg[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
  const int minorProg[4][3] = {{0, 3, 7}, {8, 12, 15}, {3, 7, 10}, {10, 14, 17}};
  const int majorPenta[] = {0, 2, 4, 7, 9, 12, 14, 16};
  const int minorPenta[] = {0, 3, 5, 7, 10, 12, 15, 17};
  Noise rnd(t.seed);
  int step = 3;
  for (int bar = 0; bar < bars; ++bar) {
    const int* chord = t.minor ? minorProg[bar] : majorProg[bar];
    const double bs = bar * 4 * beat;
    // bass on beats 1 and 3
    for (int k = 0; k < 2; ++k) {
      Note n;
      n.start = bs + k * 2 * beat;
      n.length = beat * 1.8;
      n.freq = NoteFreq(t.key + chord[0] - 24 + (k == 1 ? 7 : 0));
      n.volume = 0.32;
      n.wave = Wave::TRIANGLE;
      n.release = beat * 0.6;
      Add(b, n);
    }
    // soft pad
    for (int v = 0; v < 3; ++v) {
      Note n;
      n.start = bs;
      n.length = 4 * beat;
      n.freq = NoteFreq(t.key + chord[v] - 12);
      n.volume = 0.07;
      n.wave = Wave::SINE;
      n.attack = beat * 0.5;
      n.release = beat * 1.2;
      n.vibrato = 0.05;
      Add(b, n);
    }
    // melody: eighth and quarter notes walking the pentatonic scale
    double pos = 0;
    while (pos < 4 * beat - 1e-6) {
      const double len = (rnd.next() > 0.3 ? 0.5 : 1.0) * beat;
      step = std::max(0, std::min(7, step + static_cast<int>(std::lround(rnd.next() * 2))));
      if (rnd.next() > -0.75) {
        Note n;
        n.start = bs + pos;
        n.length = len * 0.95;
        n.freq = NoteFreq(t.key + (t.minor ? minorPenta[step] : majorPenta[step]));
        n.volume = t.lead == Wave::SQUARE ? 0.12 : 0.22;
        n.wave = t.lead;
        n.release = len * 0.5;
        n.vibrato = 0.08;
        n.lowpass = t.lead == Wave::SQUARE ? 2500 : 0;
        Add(b, n);
      }
      pos += len;
    }
    if (t.drums) {
      for (int k = 0; k < 8; ++k) {
        Note h;
        h.start = bs + k * beat / 2;
        h.length = 0.04;
        h.freq = 1000;
        h.wave = Wave::NOISE;
        h.lowpass = 7000;
        h.volume = k % 2 ? 0.05 : 0.08;
        h.release = 0.03;
        Add(b, h);
      }
      for (int k = 0; k < 4; k += 2) {
        Note kick;
        kick.start = bs + k * beat;
        kick.length = 0.15;
        kick.freq = 120;
        kick.freqEnd = 45;
        kick.volume = 0.35;
        kick.release = 0.1;
        Add(b, kick);
      }
    }
  }
  // fold the tail past the loop end back onto its start
  const size_t loop = static_cast<size_t>(length * RATE);
  for (size_t i = loop; i < b.size(); ++i) b[i - loop] += b[i];
  b.resize(loop);
  Normalise(b, 0.7);
  return b;
}

}  // namespace

void GenerateMusic(const std::string& root) {
  const Track tracks[] = {
      {"main-menu", -9, 96, false, 1, Wave::TRIANGLE, false},
      {"level-completed", -4, 132, false, 2, Wave::SQUARE, true},
      {"park", -7, 104, false, 3, Wave::TRIANGLE, false},
      {"story", -12, 84, true, 4, Wave::SINE, false},
      {"story-2", -10, 88, false, 5, Wave::SINE, false},
      {"level-music-oldtown-1", -9, 116, false, 6, Wave::TRIANGLE, true},
      {"level-music-oldtown-2", -7, 112, false, 7, Wave::SQUARE, true},
      {"level-music-castle-1", -12, 100, true, 8, Wave::TRIANGLE, true},
      {"level-music-castle-2", -10, 104, true, 9, Wave::SINE, true},
      {"level-music-asia-1", -5, 108, false, 10, Wave::SINE, true},
      {"level-music-asia-2", -3, 112, true, 11, Wave::TRIANGLE, true},
      {"level-music-museum-1", -8, 92, false, 12, Wave::SINE, false},
      {"level-music-museum-2", -11, 96, true, 13, Wave::TRIANGLE, false},
      {"level-music-city-1", -6, 124, false, 14, Wave::SQUARE, true},
      {"level-music-city-2", -4, 120, true, 15, Wave::SQUARE, true},
      {"level-music-neutral-1", -9, 108, false, 16, Wave::TRIANGLE, true},
      {"level-music-neutral-2", -7, 100, false, 17, Wave::SINE, true},
  };
  for (const Track& t : tracks) WriteOgg(root + "/sfx/music/" + t.file + ".ogg", Compose(t), 0.1f);
}
