/*
 * Renders notes sample by sample and offers the mixing, levelling and fading steps around that.
 * Add and Mix sum into what the buffer already holds, so overlapping sounds can pass 1.0 until
 * Normalise scales the result. Nothing is kept between calls, so equal input gives equal samples.
 */
#include "tools/sfx/Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

// Xorshift generator: a state of 0 would stay 0 and return -1 forever. The low 24 bits map 0 to -1
// and 0xffffff to just under 1.
double Noise::next() {
  _s ^= _s << 13;
  _s ^= _s >> 17;
  _s ^= _s << 5;
  return (_s & 0xffffff) / 8388608.0 - 1.0;
}

// Twelve semitones double the pitch: 12 gives 880 Hz, -9 about 261.6 Hz.
double NoteFreq(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

void Add(Buffer& buf, const Note& n) {
  const size_t first = static_cast<size_t>(n.start * RATE);
  const size_t count = static_cast<size_t>(n.length * RATE);
  if (buf.size() < first + count) buf.resize(first + count, 0.0f);
  // Seeding from pitch and start makes noise hits at different times differ, yet repeat on each
  // run.
  Noise noise(static_cast<unsigned>(n.freq * 1000 + n.start * 7919 + 1));
  double phase = 0, lp = 0;
  const double alpha = n.lowpass > 0 ? 1.0 - std::exp(-2 * M_PI * n.lowpass / RATE) : 1.0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double k = n.length > 0 ? t / n.length : 0;
    // Glides by equal ratios: 120 to 45 Hz passes about 73.5 Hz halfway.
    double f = n.freqEnd > 0 ? n.freq * std::pow(n.freqEnd / n.freq, k) : n.freq;
    if (n.vibrato > 0) f *= std::pow(2.0, n.vibrato * std::sin(2 * M_PI * 5.5 * t) / 12.0);
    // Accumulating the phase keeps the wave continuous while glide or vibrato changes the
    // frequency.
    phase += f / RATE;
    phase -= std::floor(phase);
    double s = 0;
    switch (n.wave) {
      case Wave::SINE: s = std::sin(2 * M_PI * phase); break;
      case Wave::TRIANGLE: s = 4 * std::fabs(phase - 0.5) - 1; break;
      case Wave::SQUARE: s = phase < 0.5 ? 0.6 : -0.6; break;
      case Wave::SAW: s = 2 * phase - 1; break;
      case Wave::NOISE: s = noise.next(); break;
    }
    lp += alpha * (s - lp);
    s = lp;
    double env = 1;
    if (t < n.attack) env = t / n.attack;
    const double left = n.length - t;
    // The release lies inside the note's length and multiplies with the attack where they overlap.
    if (left < n.release) env *= std::max(0.0, left / n.release);
    buf[first + i] += static_cast<float>(s * env * n.volume);
  }
}

void Mix(Buffer& dst, const Buffer& src, double start, double gain) {
  const size_t first = static_cast<size_t>(start * RATE);
  if (dst.size() < first + src.size()) dst.resize(first + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[first + i] += static_cast<float>(src[i] * gain);
}

void Normalise(Buffer& buf, double peak) {
  float m = 0;
  for (float v : buf) m = std::max(m, std::fabs(v));
  // A silent or empty buffer has no peak to divide by.
  if (m <= 0) return;
  const float k = static_cast<float>(peak / m);
  for (float& v : buf) v *= k;
}

void Edges(Buffer& buf, double seconds) {
  // Capped at half the buffer so the two fades never overlap.
  const size_t n = std::min(buf.size() / 2, static_cast<size_t>(seconds * RATE));
  for (size_t i = 0; i < n; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(n);
    buf[i] *= k;
    buf[buf.size() - 1 - i] *= k;
  }
}

}  // namespace synth
