// Sound effects: short, soft and friendly; each is a few notes of the synthesiser.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/sfx/OggWriter.h"
#include "tools/sfx/Sounds.h"

using namespace synth;

namespace {

// The release shrinks with short notes so that it fits inside them: a length of 0.05 gives 0.03,
// while 0.5 is capped at 0.1. Callers that want a longer ring overwrite it afterwards.
Note N(double start, double len, double f, double vol, Wave w = Wave::SINE, double fEnd = 0) {
  Note n;
  n.start = start;
  n.length = len;
  n.freq = f;
  n.freqEnd = fEnd;
  n.volume = vol;
  n.wave = w;
  n.release = std::min(0.1, len * 0.6);
  return n;
}

// Attack takes at most a quarter of the length and release 70%, so together they fit however short
// the burst is: a length of 0.04 gives 0.01 and 0.028.
Note Hiss(double start, double len, double cutoff, double vol) {
  Note n = N(start, len, 1000, vol, Wave::NOISE);
  n.lowpass = cutoff;
  n.attack = std::min(0.02, len / 4);
  n.release = len * 0.7;
  return n;
}

// A sine gliding from f0 to f1, with a faint noise burst over its first half for the attack.
// Passing f1 above f0 makes the pop rise, as chipMove2 does.
Buffer Pop(double f0, double f1, double len) {
  Buffer b;
  Add(b, N(0, len, f0, 0.7, Wave::SINE, f1));
  Add(b, Hiss(0, len * 0.5, 3000, 0.15));
  return b;
}

// Plays the semitones in list order, so a falling list gives a falling run. A len above step makes
// notes overlap: four notes with step 0.07 and len 0.35 start at 0, 0.07, 0.14 and 0.21 and end at
// 0.56.
Buffer Arp(const std::vector<int>& semis, double step, Wave w, double len) {
  Buffer b;
  for (size_t i = 0; i < semis.size(); ++i) {
    Note n = N(i * step, len, NoteFreq(semis[i]), 0.45, w);
    // Replaces the 0.1 cap from N so that notes fade over most of their length.
    n.release = len * 0.8;
    Add(b, n);
    Add(b, N(i * step, len, NoteFreq(semis[i] + 12), 0.12, Wave::SINE));
  }
  return b;
}

// The low sine always falls from 90 to 35; cutoff changes just the noise on top, so a higher value
// sounds brighter, not higher in pitch.
Buffer Boom(double len, double cutoff) {
  Buffer b;
  Add(b, N(0, len, 90, 0.8, Wave::SINE, 35));
  Add(b, Hiss(0, len, cutoff, 0.7));
  return b;
}

// A second, quieter tone a fifth above (1568 brings 2352) ends at 70% of the length, leaving the
// base note to ring out alone.
Buffer Ping(double f, double len, double vol = 0.5) {
  Buffer b;
  Note a = N(0, len, f, vol);
  a.release = len * 0.9;
  Add(b, a);
  Note c = N(0, len * 0.7, f * 1.5, vol * 0.4);
  c.release = len * 0.6;
  Add(b, c);
  return b;
}

// Hits come 0.06 apart and climb by 13% of f: 1300 is followed by 1469, 1638 and 1807. The upper
// tone sits at 2.76 times f, not a whole multiple, which gives the metallic ring.
Buffer Clink(double f, int hits) {
  Buffer b;
  for (int i = 0; i < hits; ++i) {
    Add(b, N(i * 0.06, 0.12, f * (1 + 0.13 * i), 0.25, Wave::SQUARE));
    Add(b, N(i * 0.06, 0.15, f * 2.76 * (1 + 0.07 * i), 0.2));
  }
  Add(b, Hiss(0, 0.05, 6000, 0.2));
  return b;
}

// Builds the sweep from eight noise slices with a stepped cutoff. Each lasts 1.8 slots so
// neighbours overlap without gaps, and the last one therefore ends at 1.1 times len.
Buffer Whoosh(double len, double cutFrom, double cutTo, double vol) {
  Buffer b;
  const int steps = 8;
  for (int i = 0; i < steps; ++i) {
    const double k = static_cast<double>(i) / steps;
    // The sine swells and fades over the sweep: about 0.19 of vol at first, 0.98 midway and 0.20
    // at the end. The 0.06 offset keeps the first slice from being silent.
    Note n = Hiss(len * k, len / steps * 1.8, cutFrom + (cutTo - cutFrom) * k, vol * std::sin(M_PI * (k + 0.06)));
    n.attack = 0.01;
    Add(b, n);
  }
  return b;
}

// A filtered saw carries the buzz while a sine an octave lower glides in step with it and adds
// body.
Buffer Zap(double f0, double f1, double len) {
  Buffer b;
  Note n = N(0, len, f0, 0.35, Wave::SAW, f1);
  n.lowpass = 3500;
  Add(b, n);
  Add(b, N(0, len, f0 / 2, 0.3, Wave::SINE, f1 / 2));
  return b;
}

// The fixed seed makes a given call repeat exactly. Each bubble glides up to 1.8 times its
// starting pitch.
Buffer Bubbles(int count, unsigned seed, double f) {
  Buffer b;
  Noise rnd(seed);
  for (int i = 0; i < count; ++i) {
    // The +1 treats next() as running from -1 to 1, so the delay is 0 to 0.04, less than the 0.07
    // spacing, and bubbles keep their order.
    const double t = i * 0.07 + (rnd.next() + 1) * 0.02;
    const double ff = f * (1.0 + 0.4 * rnd.next());
    Add(b, N(t, 0.06, ff, 0.35, Wave::SINE, ff * 1.8));
  }
  return b;
}

// Each hit drops an octave within 0.09 and the next starts at 0.18, so the knocks stay separate.
Buffer Knock(double f, int hits) {
  Buffer b;
  for (int i = 0; i < hits; ++i) {
    Add(b, N(i * 0.18, 0.09, f, 0.7, Wave::SINE, f * 0.5));
    Add(b, Hiss(i * 0.18, 0.04, 2500, 0.35));
  }
  return b;
}

// A friendly woof: a short buzzy tone that falls in pitch, filtered soft.
Buffer Bark(double f, int times) {
  Buffer b;
  for (int i = 0; i < times; ++i) {
    Note n = N(i * 0.22, 0.14, f, 0.5, Wave::SAW, f * 0.6);
    // The low cutoff takes the edge off the saw's upper harmonics.
    n.lowpass = 1800;
    n.attack = 0.01;
    Add(b, n);
    Add(b, Hiss(i * 0.22, 0.08, 2500, 0.2));
  }
  return b;
}

// A park afternoon: a soft breeze in the leaves rising and falling, with birds calling
// now and then from near and far.
Buffer ParkAmbience() {
  constexpr double LENGTH = 14;
  Buffer b;
  Noise rnd(2027);
  for (int i = 0; i < 6; ++i) {
    // Gusts start 2 apart and last 3.2, so each one's first 1.2, its whole attack, overlaps the
    // end of the one before and the breeze never stops between them. The last ends at 13.2, inside
    // the 14 second length.
    Note gust = Hiss(i * 2.0, 3.2, 700 + 150 * (i % 3), 0.12 + 0.04 * (i % 2));
    gust.attack = 1.2;
    gust.release = 1.4;
    Add(b, gust);
  }
  double t = 0.4;
  // No call starts in the final second, which leaves room for its notes to finish before the cut
  // below.
  while (t < LENGTH - 1) {
    const double base = 2600 + 900 * (rnd.next() + 1);
    // Two fixed levels stand for near and far birds. The draws happen in a set order from one
    // source, so adding one changes all the calls that follow.
    const double near = rnd.next() > 0 ? 0.22 : 0.1;
    const int notes = 2 + static_cast<int>((rnd.next() + 1) * 1.5);
    for (int k = 0; k < notes; ++k) {
      const double f = base * (1 + 0.08 * k);
      // Even notes glide up by 20% and odd ones down by 15%, which makes the chirp warble.
      Add(b, N(t + k * 0.11, 0.07, f, near, Wave::SINE, f * (k % 2 ? 0.85 : 1.2)));
    }
    t += 0.9 + (rnd.next() + 1) * 0.8;
  }
  // Pads or cuts to exactly LENGTH, so the duration does not depend on where the last bird or gust
  // ended.
  b.resize(static_cast<size_t>(LENGTH * RATE));
  return b;
}

// Pairs a file name, without folder or extension, with the recipe for its sound. Nothing is
// synthesised until make is called.
struct Effect {
  const char* file;
  std::function<Buffer()> make;
};

}  // namespace

// Builds, levels and writes one effect at a time, so a single finished buffer is held at once.
// File names in the table must be unique, because two equal ones would share an output path.
void GenerateEffects(const std::string& root) {
  std::vector<Effect> effects = {
      {"click", [] { return Pop(1400, 900, 0.05); }},
      {"createBonus1", [] { return Arp({3, 7, 10, 15}, 0.06, Wave::TRIANGLE, 0.25); }},
      {"torch", [] { return Whoosh(0.5, 600, 3500, 0.6); }},
      {"createPowerUp", [] { return Arp({0, 4, 7, 12}, 0.07, Wave::TRIANGLE, 0.35); }},
      {"createPowerUp2", [] { return Arp({2, 5, 9, 14}, 0.07, Wave::TRIANGLE, 0.35); }},
      {"createPowerUp3", [] { return Arp({4, 7, 11, 16}, 0.07, Wave::TRIANGLE, 0.35); }},
      {"piorun1", [] { Buffer b = Boom(0.8, 5000); Add(b, Hiss(0, 0.08, 9000, 0.9)); return b; }},
      {"piorun2", [] { Buffer b; Add(b, Hiss(0, 0.12, 8000, 0.8)); Add(b, N(0, 0.2, 300, 0.3, Wave::SAW, 80)); return b; }},
      {"tile-break", [] { Buffer b = Clink(1800, 2); Add(b, Hiss(0, 0.18, 4000, 0.5)); return b; }},
      {"hammer-break-1", [] { Buffer b = Knock(160, 1); Add(b, Hiss(0.02, 0.2, 3000, 0.5)); return b; }},
      {"chain-break", [] { return Clink(1300, 4); }},
      {"chipDestroy1", [] { return Pop(900, 320, 0.09); }},
      {"puzzle-matched", [] { return Arp({0, 4, 7, 12, 16}, 0.09, Wave::TRIANGLE, 0.4); }},
      {"puzzle-clicked", [] { return Knock(700, 1); }},
      {"bomb1", [] { return Boom(0.5, 1800); }},
      {"bomb2", [] { return Boom(0.7, 2200); }},
      {"bomb3", [] { return Boom(0.95, 2800); }},
      {"building1", [] { return Knock(220, 2); }},
      {"building2", [] { return Knock(260, 3); }},
      {"building3", [] { return Knock(190, 2); }},
      {"building4", [] { return Knock(300, 2); }},
      {"building5", [] { return Knock(240, 3); }},
      {"cleaning1", [] { return Whoosh(0.35, 2000, 5000, 0.4); }},
      {"cleaning2", [] { return Whoosh(0.45, 2500, 4500, 0.4); }},
      {"cleaning3", [] { return Whoosh(0.3, 3000, 6000, 0.35); }},
      {"cleaning4", [] { return Whoosh(0.5, 1800, 4000, 0.4); }},
      {"cleaning5", [] { return Whoosh(0.4, 2200, 5200, 0.4); }},
      {"szu", [] { return Whoosh(0.3, 1200, 4000, 0.5); }},
      {"chipMove2", [] { return Pop(700, 1100, 0.06); }},
      {"chipMove", [] { return Pop(500, 260, 0.06); }},
      {"crossfire1", [] { return Zap(1600, 300, 0.35); }},
      {"crossfire2", [] { return Zap(1800, 250, 0.5); }},
      {"crossfire3", [] { return Zap(2000, 200, 0.7); }},
      {"fireWork", [] { Buffer b; Add(b, N(0, 0.4, 800, 0.25, Wave::SINE, 2400)); Mix(b, Boom(0.4, 3000), 0.4, 0.6); Mix(b, Bubbles(6, 9, 3000), 0.5, 0.4); return b; }},
      {"bad-match", [] { Buffer b; Add(b, N(0, 0.12, 220, 0.35, Wave::SQUARE)); Add(b, N(0.13, 0.18, 185, 0.35, Wave::SQUARE)); return b; }},
      {"level-begin", [] { Buffer b = Whoosh(0.5, 800, 3000, 0.4); Mix(b, Arp({7, 12, 19}, 0.08, Wave::TRIANGLE, 0.4), 0.3); return b; }},
      {"boiling", [] { return Bubbles(12, 3, 350); }},
      {"shuffle1", [] { Buffer b; for (int i = 0; i < 6; ++i) Add(b, Hiss(i * 0.05, 0.05, 5000, 0.5)); return b; }},
      {"shuffle2", [] { Buffer b; for (int i = 0; i < 8; ++i) Add(b, Hiss(i * 0.04, 0.04, 4000, 0.5)); return b; }},
      {"magic1", [] { Buffer b = Arp({12, 16, 19, 24, 28}, 0.05, Wave::SINE, 0.45); return b; }},
      {"magic2", [] { Buffer b = Arp({24, 19, 16, 12, 7}, 0.05, Wave::SINE, 0.45); return b; }},
      {"coin1", [] { return Ping(1568, 0.3); }},
      {"coin2", [] { return Ping(1760, 0.3); }},
      {"coin3", [] { return Ping(1976, 0.3); }},
      {"coin4", [] { return Ping(2093, 0.3); }},
      {"coin5", [] { return Ping(2349, 0.3); }},
      {"air1", [] { return Whoosh(0.5, 4000, 900, 0.5); }},
      {"air2", [] { return Whoosh(0.7, 4500, 800, 0.55); }},
      {"air3", [] { return Whoosh(0.9, 5000, 700, 0.6); }},
      {"water1", [] { return Bubbles(4, 21, 600); }},
      {"water2", [] { return Bubbles(6, 22, 550); }},
      {"water3", [] { return Bubbles(8, 23, 500); }},
      {"coinAppear", [] { Buffer b = Ping(2637, 0.4, 0.35); Mix(b, Ping(3136, 0.3, 0.3), 0.06); return b; }},
      {"zip", [] { Buffer b = Whoosh(0.25, 1500, 6000, 0.5); Add(b, N(0, 0.25, 400, 0.2, Wave::TRIANGLE, 1600)); return b; }},
      {"dog1", [] { return Bark(520, 1); }},
      {"dog2", [] { return Bark(460, 2); }},
      {"dog3", [] { return Bark(600, 1); }},
      {"dog4", [] { return Bark(500, 2); }},
      {"bad", [] { Buffer b; Add(b, N(0, 0.2, 160, 0.4, Wave::SQUARE, 120)); return b; }},
      {"ambient1", [] { return ParkAmbience(); }},
      {"buildClick", [] { Buffer b = Knock(900, 1); Mix(b, Ping(1320, 0.15, 0.3), 0.02); return b; }},
  };
  for (const Effect& e : effects) {
    Buffer b = e.make();
    // Levelling comes after all layers are mixed, and Edges works on the levelled samples just
    // before they are written.
    Normalise(b, 0.8);
    Edges(b);
    WriteOgg(root + "/sfx/soundfx/" + e.file + ".ogg", b);
  }
}
