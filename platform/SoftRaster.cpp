#include "platform/SoftRaster.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace soft {

namespace {

// x * k / 255, rounded, for x and k in 0..255.
inline uint32_t mul255(uint32_t x, uint32_t k) {
  uint32_t t = x * k + 128;
  return (t + (t >> 8)) >> 8;
}

// Every channel of c times k / 255, two channels a multiply.
inline uint32_t scale4(uint32_t c, uint32_t k) {
  uint32_t rb = (c & 0x00ff00ffu) * k + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t ag = ((c >> 8) & 0x00ff00ffu) * k + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

// Channel by channel, saturating at 255.
inline uint32_t addSaturated(uint32_t d, uint32_t s) {
  uint32_t rb = (d & 0x00ff00ffu) + (s & 0x00ff00ffu);
  rb |= 0x01000100u - ((rb >> 8) & 0x00010001u);
  uint32_t ag = ((d >> 8) & 0x00ff00ffu) + ((s >> 8) & 0x00ff00ffu);
  ag |= 0x01000100u - ((ag >> 8) & 0x00010001u);
  return (rb & 0x00ff00ffu) | ((ag & 0x00ff00ffu) << 8);
}

// a + (b - a) * f / 256 in every channel, f in 0..256.
inline uint32_t lerp4(uint32_t a, uint32_t b, uint32_t f) {
  uint32_t g = 256 - f;
  uint32_t rb = (((a & 0x00ff00ffu) * g + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
  uint32_t ag = (((a >> 8) & 0x00ff00ffu) * g + ((b >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
  return rb | ag;
}

// The paint as factors on premultiplied pixels: colour and alpha both scale colour.
struct Mod {
  uint32_t r, g, b, a;
};

Mod modOf(const Paint& p) {
  if (p.mode == Mode::COPY) return {p.r, p.g, p.b, 255};
  return {mul255(p.r, p.a), mul255(p.g, p.a), mul255(p.b, p.a), p.a};
}

bool plain(const Paint& p) {
  return p.r == 255 && p.g == 255 && p.b == 255 && (p.a == 255 || p.mode == Mode::COPY);
}

inline uint32_t modulate(uint32_t s, const Mod& m) {
  return mul255(s >> 24, m.a) << 24 | mul255((s >> 16) & 255, m.r) << 16 |
         mul255((s >> 8) & 255, m.g) << 8 | mul255(s & 255, m.b);
}

template <Mode M>
inline void put(uint32_t& d, uint32_t s) {
  if constexpr (M == Mode::COPY) {
    d = s | 0xff000000u;
  } else if constexpr (M == Mode::BLEND) {
    uint32_t a = s >> 24;
    if (a == 255)
      d = s;
    else if (a != 0)
      d = s + scale4(d, 255 - a);
  } else {
    if (s != 0) d = addSaturated(d, s);
  }
}

#ifdef __SSE2__
// x / 255 rounded in every 16-bit lane, for x up to 255 * 255.
inline __m128i div255(__m128i x) {
  __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Each pixel's alpha in all four of its lanes.
inline __m128i alphas(__m128i wide) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)),
                             _MM_SHUFFLE(3, 3, 3, 3));
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define LUMBRISE_AVX2 1
// The same four-at-a-time arithmetic eight at a time, for processors that have AVX2
// (asked at run time: the game is built for any x86-64).
__attribute__((target("avx2"))) inline __m256i div255x8(__m256i x) {
  __m256i t = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i alphasx8(__m256i wide) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)),
                                _MM_SHUFFLE(3, 3, 3, 3));
}

// Composites the first pixels eight at a time; answers how many it did.
template <Mode M, bool MOD>
__attribute__((target("avx2"))) int compositeAvx2(uint32_t* d, const uint32_t* s, int n,
                                                  const Mod& m) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const __m256i factors =
      _mm256_set_epi16(static_cast<short>(m.a), static_cast<short>(m.r), static_cast<short>(m.g),
                       static_cast<short>(m.b), static_cast<short>(m.a), static_cast<short>(m.r),
                       static_cast<short>(m.g), static_cast<short>(m.b), static_cast<short>(m.a),
                       static_cast<short>(m.r), static_cast<short>(m.g), static_cast<short>(m.b),
                       static_cast<short>(m.a), static_cast<short>(m.r), static_cast<short>(m.g),
                       static_cast<short>(m.b));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    __m256i* dp = reinterpret_cast<__m256i*>(d + i);
    if constexpr (M != Mode::COPY) {
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sp, alphaMask), zero)) == -1)
        continue;
      if constexpr (M == Mode::BLEND && !MOD) {
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sp, alphaMask), alphaMask)) ==
            -1) {
          _mm256_storeu_si256(dp, sp);
          continue;
        }
      }
    }
    // Unpacking and packing both work within each 128-bit half, so pixel order holds.
    __m256i lo = _mm256_unpacklo_epi8(sp, zero), hi = _mm256_unpackhi_epi8(sp, zero);
    if constexpr (MOD) {
      lo = div255x8(_mm256_mullo_epi16(lo, factors));
      hi = div255x8(_mm256_mullo_epi16(hi, factors));
    }
    if constexpr (M == Mode::COPY) {
      _mm256_storeu_si256(dp, _mm256_or_si256(_mm256_packus_epi16(lo, hi), alphaMask));
    } else if constexpr (M == Mode::ADD) {
      __m256i dv = _mm256_loadu_si256(dp);
      _mm256_storeu_si256(dp, _mm256_adds_epu8(dv, MOD ? _mm256_packus_epi16(lo, hi) : sp));
    } else {
      const __m256i full = _mm256_set1_epi16(255);
      __m256i dv = _mm256_loadu_si256(dp);
      __m256i dlo = _mm256_unpacklo_epi8(dv, zero), dhi = _mm256_unpackhi_epi8(dv, zero);
      dlo = _mm256_add_epi16(
          lo, div255x8(_mm256_mullo_epi16(dlo, _mm256_sub_epi16(full, alphasx8(lo)))));
      dhi = _mm256_add_epi16(
          hi, div255x8(_mm256_mullo_epi16(dhi, _mm256_sub_epi16(full, alphasx8(hi)))));
      _mm256_storeu_si256(dp, _mm256_packus_epi16(dlo, dhi));
    }
  }
  return i;
}

// Asked while static objects are made, perhaps before the runtime's own look at the
// processor: so look first.
const bool hasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// Blends n source pixels (premultiplied, or straight for copying) onto n target pixels.
// The same arithmetic as put(), four or eight pixels at a time where the processor allows.
template <Mode M, bool MOD>
void composite(uint32_t* d, const uint32_t* s, int n, const Mod& m) {
  int i = 0;
#ifdef LUMBRISE_AVX2
  if (hasAvx2 && n >= 8) i = compositeAvx2<M, MOD>(d, s, n, m);
#endif
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i factors =
      _mm_set_epi16(static_cast<short>(m.a), static_cast<short>(m.r), static_cast<short>(m.g),
                    static_cast<short>(m.b), static_cast<short>(m.a), static_cast<short>(m.r),
                    static_cast<short>(m.g), static_cast<short>(m.b));
  for (; i + 4 <= n; i += 4) {
    __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i* dp = reinterpret_cast<__m128i*>(d + i);
    if constexpr (M != Mode::COPY) {
      // Runs of clear pixels are common round sprites and in glows: they change nothing.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alphaMask), zero)) == 0xffff)
        continue;
      if constexpr (M == Mode::BLEND && !MOD) {
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alphaMask), alphaMask)) == 0xffff) {
          _mm_storeu_si128(dp, sp);
          continue;
        }
      }
    }
    __m128i lo = _mm_unpacklo_epi8(sp, zero), hi = _mm_unpackhi_epi8(sp, zero);
    if constexpr (MOD) {
      lo = div255(_mm_mullo_epi16(lo, factors));
      hi = div255(_mm_mullo_epi16(hi, factors));
    }
    if constexpr (M == Mode::COPY) {
      _mm_storeu_si128(dp, _mm_or_si128(_mm_packus_epi16(lo, hi), alphaMask));
    } else if constexpr (M == Mode::ADD) {
      __m128i dv = _mm_loadu_si128(dp);
      _mm_storeu_si128(dp, _mm_adds_epu8(dv, MOD ? _mm_packus_epi16(lo, hi) : sp));
    } else {
      const __m128i full = _mm_set1_epi16(255);
      __m128i dv = _mm_loadu_si128(dp);
      __m128i dlo = _mm_unpacklo_epi8(dv, zero), dhi = _mm_unpackhi_epi8(dv, zero);
      dlo = _mm_add_epi16(lo, div255(_mm_mullo_epi16(dlo, _mm_sub_epi16(full, alphas(lo)))));
      dhi = _mm_add_epi16(hi, div255(_mm_mullo_epi16(dhi, _mm_sub_epi16(full, alphas(hi)))));
      _mm_storeu_si128(dp, _mm_packus_epi16(dlo, dhi));
    }
  }
#endif
  for (; i < n; ++i) {
    uint32_t p = s[i];
    if constexpr (MOD) p = modulate(p, m);
    put<M>(d[i], p);
  }
}

// Calls fn.template operator()<mode, modulated>() for the paint.
template <typename Fn>
void dispatch(const Paint& p, Fn&& fn) {
  const bool mod = !plain(p);
  switch (p.mode) {
    case Mode::COPY:
      mod ? fn.template operator()<Mode::COPY, true>()
          : fn.template operator()<Mode::COPY, false>();
      break;
    case Mode::BLEND:
      mod ? fn.template operator()<Mode::BLEND, true>()
          : fn.template operator()<Mode::BLEND, false>();
      break;
    case Mode::ADD:
      mod ? fn.template operator()<Mode::ADD, true>() : fn.template operator()<Mode::ADD, false>();
      break;
  }
}

// Composites one run of sampled source pixels with the paint's mode.
void compositeRun(uint32_t* d, const uint32_t* s, int n, const Paint& paint, const Mod& m) {
  dispatch(paint, [&]<Mode M, bool MOD>() { composite<M, MOD>(d, s, n, m); });
}

// First and one-past-last pixel whose centre lies in [from, to).
inline void pixelSpan(float from, float to, int limit0, int limit1, int& i0, int& i1) {
  i0 = std::max(limit0, FirstPixelFrom(from));
  i1 = std::min(limit1, FirstPixelFrom(to));
}

// Four texels weighted by the position's fraction (fx, fy in 0..256).
inline uint32_t bilinear(const uint32_t* row0, const uint32_t* row1, int i0, int i1, uint32_t fx,
                         uint32_t fy) {
#ifdef __SSE2__
  // Both rows at once, then the two columns: the same sums as the lerps below.
  const __m128i zero = _mm_setzero_si128();
  __m128i top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row0[i0])),
                                                     _mm_cvtsi32_si128(static_cast<int>(row0[i1]))),
                                  zero);
  __m128i bottom =
      _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row1[i0])),
                                           _mm_cvtsi32_si128(static_cast<int>(row1[i1]))),
                        zero);
  __m128i down = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy))),
                    _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(fy)))),
      8);
  __m128i weights = _mm_set_epi16(static_cast<short>(fx), static_cast<short>(fx),
                                  static_cast<short>(fx), static_cast<short>(fx),
                                  static_cast<short>(256 - fx), static_cast<short>(256 - fx),
                                  static_cast<short>(256 - fx), static_cast<short>(256 - fx));
  __m128i both = _mm_mullo_epi16(down, weights);
  __m128i sum = _mm_srli_epi16(_mm_add_epi16(both, _mm_srli_si128(both, 8)), 8);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
#else
  return lerp4(lerp4(row0[i0], row0[i1], fx), lerp4(row1[i0], row1[i1], fx), fy);
#endif
}

// Source sample positions along one axis of an upright draw: nearest index, or the two
// bilinear neighbours and the weight of the second (0..256).
struct Axis {
  std::vector<int> i0, i1;
  std::vector<uint32_t> f;
  void build(int count, int first, float origin, float size, int sourceSize, bool flip,
             bool filter) {
    i0.resize(count);
    i1.resize(count);
    f.resize(count);
    const float k = static_cast<float>(sourceSize) / size;
    for (int n = 0; n < count; ++n) {
      float u = (static_cast<float>(first + n) + 0.5f - origin) * k;
      if (flip) u = static_cast<float>(sourceSize) - u;
      if (!filter) {
        i0[n] = i1[n] = std::clamp(static_cast<int>(std::floor(u)), 0, sourceSize - 1);
        f[n] = 0;
        continue;
      }
      u -= 0.5f;
      float base = std::floor(u);
      int b = static_cast<int>(base);
      i0[n] = std::clamp(b, 0, sourceSize - 1);
      i1[n] = std::clamp(b + 1, 0, sourceSize - 1);
      // The weight is never negative, so adding a half and cutting rounds it as lround
      // does, without the library call that small sprites' tables were spending on it.
      f[n] = static_cast<uint32_t>((u - base) * 256.0f + 0.5f);
    }
  }
};

// One row of an upright scaled draw, bilinear: the sums of `bilinear`, four pixels at a
// time where the processor allows; clear texels (zero when premultiplied) are not blended,
// and round sprites have many of them.
void sampleUprightRow(uint32_t* row, int n, const uint32_t* s0, const uint32_t* s1, const Axis& across,
                      uint32_t fy) {
  const int* i0 = across.i0.data();
  const int* i1 = across.i1.data();
  const uint32_t* fx = across.f.data();
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
  const __m128i wyB = _mm_set1_epi16(static_cast<short>(fy)), wyA = _mm_set1_epi16(static_cast<short>(256 - fy));
  auto gather = [&](const uint32_t* line, const int* at) {
    return _mm_setr_epi32(static_cast<int>(line[at[i]]), static_cast<int>(line[at[i + 1]]),
                          static_cast<int>(line[at[i + 2]]), static_cast<int>(line[at[i + 3]]));
  };
  // Down first (the two rows of one column), then across, as `bilinear` sums them.
  auto down = [&](__m128i top, __m128i bottom) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wyA), _mm_mullo_epi16(bottom, wyB)), 8);
  };
  auto mixAcross = [&](__m128i left, __m128i right, __m128i w) {
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(left, _mm_sub_epi16(full, w)), _mm_mullo_epi16(right, w)), 8);
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i a = gather(s0, i0), b = gather(s0, i1), c = gather(s1, i0), d = gather(s1, i1);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)), zero)) ==
        0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), zero);
      continue;
    }
    __m128i wx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fx + i));
    wx = _mm_or_si128(wx, _mm_slli_epi32(wx, 16));
    const __m128i wxLo = _mm_unpacklo_epi32(wx, wx), wxHi = _mm_unpackhi_epi32(wx, wx);
    const __m128i lo = mixAcross(down(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(c, zero)),
                                 down(_mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(d, zero)), wxLo);
    const __m128i hi = mixAcross(down(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(c, zero)),
                                 down(_mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(d, zero)), wxHi);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i)
    row[i] = (s0[i0[i]] | s0[i1[i]] | s1[i0[i]] | s1[i1[i]]) == 0 ? 0 : bilinear(s0, s1, i0[i], i1[i], fx[i], fy);
}

// A row's worth of sampled pixels, reused from draw to draw.
uint32_t* rowBuffer(int n) {
  thread_local std::vector<uint32_t> buffer;
  if (static_cast<int>(buffer.size()) < n) buffer.resize(static_cast<size_t>(n));
  return buffer.data();
}

void drawUpright(const Target& t, const Region& r, const uint32_t* src, int pitch, float x, float y,
                 float w, float h, bool flipX, bool flipY, const Paint& paint) {
  int x0, x1, y0, y1;
  pixelSpan(x, x + w, t.clipX0, t.clipX1, x0, x1);
  pixelSpan(y, y + h, t.clipY0, t.clipY1, y0, y1);
  if (x0 >= x1 || y0 >= y1) return;
  const Mod m = modOf(paint);
  const bool unscaled = std::fabs(w - static_cast<float>(r.w)) < 1e-3f &&
                        std::fabs(h - static_cast<float>(r.h)) < 1e-3f;
  if (unscaled && !flipX && !flipY) {
    // Pixel for pixel: one offset for the whole draw, rows straight from the picture.
    const int dx =
        std::clamp(static_cast<int>(std::floor(static_cast<float>(x0) + 0.5f - x)), 0, r.w - 1) -
        x0;
    const int dy =
        std::clamp(static_cast<int>(std::floor(static_cast<float>(y0) + 0.5f - y)), 0, r.h - 1) -
        y0;
    const int cols = std::min(x1, r.w - dx) - x0;
    if (cols <= 0) return;
    dispatch(paint, [&]<Mode M, bool MOD>() {
      for (int py = y0; py < y1 && py + dy < r.h; ++py)
        composite<M, MOD>(t.pixels + static_cast<size_t>(py) * t.pitch + x0,
                          src + static_cast<size_t>(py + dy) * pitch + (x0 + dx), cols, m);
    });
    return;
  }
  const bool filter = paint.filtered && !unscaled;
  thread_local Axis across, down;
  across.build(x1 - x0, x0, x, w, r.w, flipX, filter);
  down.build(y1 - y0, y0, y, h, r.h, flipY, filter);
  const int n = x1 - x0;
  uint32_t* row = rowBuffer(n);
  for (int py = y0; py < y1; ++py) {
    const int k = py - y0;
    const uint32_t* s0 = src + static_cast<size_t>(down.i0[k]) * pitch;
    const uint32_t* s1 = src + static_cast<size_t>(down.i1[k]) * pitch;
    if (filter)
      sampleUprightRow(row, n, s0, s1, across, down.f[k]);
    else
      for (int i = 0; i < n; ++i) row[i] = s0[across.i0[i]];
    compositeRun(t.pixels + static_cast<size_t>(py) * t.pitch + x0, row, n, paint, m);
  }
}

inline int floorToInt(double x) {
  const int i = static_cast<int>(x);
  return i - (x < i);
}

// Narrows [lo, hi) to the steps k where 0 <= u0 + k * du < limit; inverse is 1 / du.
// A step that barely moves counts as none: over a row it moves less than a millionth.
inline void narrow(double u0, double du, double inverse, double limit, int& lo, int& hi) {
  if (std::fabs(du) < 1e-9) {
    if (u0 < 0 || u0 >= limit) hi = lo;
    return;
  }
  // Kept well inside int before converting.
  const double a = std::clamp(-u0 * inverse, -1e9, 1e9),
               b = std::clamp((limit - u0) * inverse, -1e9, 1e9);
  if (du > 0) {
    lo = std::max(lo, -floorToInt(-a));
    hi = std::min(hi, -floorToInt(-b));
  } else {
    lo = std::max(lo, floorToInt(b) + 1);
    hi = std::min(hi, floorToInt(a) + 1);
  }
}

// 16.16 fixed point, rounded (kept inside int32: no picture is 30,000 texels across).
inline int32_t fixed(double v) {
  const double t = std::clamp(v * 65536.0 + 0.5, -2e9, 2e9);
  return floorToInt(t);
}

// Bilinear samples for steps [from, to) of a turned row that starts at (u, v) (16.16,
// already half a texel back), neighbours clamped to the picture.
void sampleEdge(uint32_t* row, int from, int to, const uint32_t* src, int pitch, int32_t u,
                int32_t v, int32_t stepU, int32_t stepV, int maxU, int maxV) {
  u += from * stepU;
  v += from * stepV;
  for (int i = from; i < to; ++i, u += stepU, v += stepV) {
    int iu = u >> 16, iv = v >> 16;
    uint32_t fu = (static_cast<uint32_t>(u) >> 8) & 255, fv = (static_cast<uint32_t>(v) >> 8) & 255;
    int iu1 = std::clamp(iu + 1, 0, maxU), iv1 = std::clamp(iv + 1, 0, maxV);
    iu = std::clamp(iu, 0, maxU);
    iv = std::clamp(iv, 0, maxV);
    const uint32_t* top = src + static_cast<size_t>(iv) * pitch;
    const uint32_t* bottom = src + static_cast<size_t>(iv1) * pitch;
    // Clear texels are zero when premultiplied: round sprites have many of them.
    row[i] = (top[iu] | top[iu1] | bottom[iu] | bottom[iu1]) == 0
                 ? 0
                 : bilinear(top, bottom, iu, iu1, fu, fv);
  }
}

// The same where every neighbour is known to lie in the picture: no clamping, and four
// pixels blended at once where the processor allows.
void sampleInner(uint32_t* row, int from, int to, const uint32_t* src, int pitch, int32_t u,
                 int32_t v, int32_t stepU, int32_t stepV) {
  u += from * stepU;
  v += from * stepV;
  int i = from;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
  // The four pixels' positions side by side, for their weights.
  __m128i us = _mm_setr_epi32(u, u + stepU, u + 2 * stepU, u + 3 * stepU);
  __m128i vs = _mm_setr_epi32(v, v + stepV, v + 2 * stepV, v + 3 * stepV);
  const __m128i us4 = _mm_set1_epi32(4 * stepU), vs4 = _mm_set1_epi32(4 * stepV);
  for (; i + 4 <= to; i += 4) {
    // Texels gathered straight into registers: writing them to memory and loading them
    // back four at a time stalls on store forwarding.
    const uint32_t* p[4];
    for (int k = 0; k < 4; ++k)
      p[k] = src + static_cast<size_t>((v + k * stepV) >> 16) * pitch + ((u + k * stepU) >> 16);
    auto gather = [&](int at) {
      return _mm_setr_epi32(static_cast<int>(p[0][at]), static_cast<int>(p[1][at]),
                            static_cast<int>(p[2][at]), static_cast<int>(p[3][at]));
    };
    const __m128i a = gather(0), b = gather(1), c = gather(pitch), d = gather(pitch + 1);
    const __m128i fractions = _mm_set1_epi32(255);
    __m128i wx = _mm_and_si128(_mm_srli_epi32(us, 8), fractions);
    __m128i wy = _mm_and_si128(_mm_srli_epi32(vs, 8), fractions);
    u += 4 * stepU;
    v += 4 * stepV;
    us = _mm_add_epi32(us, us4);
    vs = _mm_add_epi32(vs, vs4);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)),
                                          zero)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), zero);
      continue;
    }
    // Each pixel's weight in the four 16-bit lanes of its channels.
    wx = _mm_or_si128(wx, _mm_slli_epi32(wx, 16));
    wy = _mm_or_si128(wy, _mm_slli_epi32(wy, 16));
    const __m128i wxLo = _mm_unpacklo_epi32(wx, wx), wxHi = _mm_unpackhi_epi32(wx, wx);
    const __m128i wyLo = _mm_unpacklo_epi32(wy, wy), wyHi = _mm_unpackhi_epi32(wy, wy);
    auto mix = [&](__m128i x, __m128i y, __m128i w) {
      return _mm_srli_epi16(
          _mm_add_epi16(_mm_mullo_epi16(x, _mm_sub_epi16(full, w)), _mm_mullo_epi16(y, w)), 8);
    };
    const __m128i lo = mix(mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wxLo),
                           mix(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(d, zero), wxLo), wyLo);
    const __m128i hi = mix(mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wxHi),
                           mix(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(d, zero), wxHi), wyHi);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < to; ++i, u += stepU, v += stepV) {
    const uint32_t* p = src + static_cast<size_t>(v >> 16) * pitch + (u >> 16);
    row[i] = bilinear(p, p + pitch, 0, 1, (static_cast<uint32_t>(u) >> 8) & 255,
                      (static_cast<uint32_t>(v) >> 8) & 255);
  }
}

void drawTurned(const Target& t, const Region& r, const uint32_t* src, int pitch, float x, float y,
                float w, float h, double degrees, float cx, float cy, bool flipX, bool flipY,
                const Paint& paint) {
  const double rad = degrees * 3.14159265358979323846 / 180.0;
  const double c = std::cos(rad), s = std::sin(rad);
  const double ox = x + cx, oy = y + cy;  // the turning point on the target
  double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
  const double lx[4] = {0, w, w, 0}, ly[4] = {0, 0, h, h};
  for (int i = 0; i < 4; ++i) {
    double qx = lx[i] - cx, qy = ly[i] - cy;
    double px = ox + qx * c - qy * s, py = oy + qx * s + qy * c;
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
  }
  int x0, x1, y0, y1;
  pixelSpan(static_cast<float>(minX), static_cast<float>(maxX), t.clipX0, t.clipX1, x0, x1);
  pixelSpan(static_cast<float>(minY), static_cast<float>(maxY), t.clipY0, t.clipY1, y0, y1);
  if (x0 >= x1 || y0 >= y1) return;
  const double kx = r.w / static_cast<double>(w), ky = r.h / static_cast<double>(h);
  // Source position of a target pixel centre: turned back, then scaled (and mirrored).
  const double du = c * (flipX ? -kx : kx), dv = -s * (flipY ? -ky : ky);  // a pixel to the right
  const Mod m = modOf(paint);
  const int maxU = r.w - 1, maxV = r.h - 1;
  // Steps in 16.16 fixed point: a row is at most a few thousand pixels, so the error
  // stays far below a texel.
  const int32_t stepU = fixed(du), stepV = fixed(dv);
  const double invU = du != 0 ? 1 / du : 0, invV = dv != 0 ? 1 / dv : 0;
  uint32_t* row = rowBuffer(x1 - x0);
  for (int py = y0; py < y1; ++py) {
    const double qx = x0 + 0.5 - ox, qy = py + 0.5 - oy;
    const double lx0 = qx * c + qy * s + cx, ly0 = -qx * s + qy * c + cy;
    const double u0 = flipX ? (w - lx0) * kx : lx0 * kx;
    const double v0 = flipY ? (h - ly0) * ky : ly0 * ky;
    int lo = 0, hi = x1 - x0;
    narrow(u0, du, invU, r.w, lo, hi);
    narrow(v0, dv, invV, r.h, lo, hi);
    if (lo >= hi) continue;
    const int n = hi - lo;
    if (paint.filtered) {
      // Texel centres sit at half positions: sample half a texel back.
      const double us = u0 + lo * du - 0.5, vs = v0 + lo * dv - 0.5;
      // Inside [inner0, inner1) all four neighbours lie in the picture, a pixel's margin
      // kept against the fixed-point steps drifting from the exact positions.
      int inner0 = 0, inner1 = n;
      narrow(us, du, invU, r.w - 1, inner0, inner1);
      narrow(vs, dv, invV, r.h - 1, inner0, inner1);
      inner0 = std::min(inner0 + 1, n);
      inner1 = std::max(inner1 - 1, inner0);
      const int32_t fu = fixed(us), fv = fixed(vs);
      // The margin guards the drift along a row, not the rounding of its start: a row
      // that runs along the last texel row or column (a half turn has a step of almost
      // nothing across) may round onto it. The run's ends are checked in fixed point.
      auto inside = [&](int i) {
        const int64_t iu = (static_cast<int64_t>(fu) + static_cast<int64_t>(i) * stepU) >> 16;
        const int64_t iv = (static_cast<int64_t>(fv) + static_cast<int64_t>(i) * stepV) >> 16;
        return iu >= 0 && iu < maxU && iv >= 0 && iv < maxV;
      };
      while (inner0 < inner1 && !inside(inner0)) ++inner0;
      while (inner1 > inner0 && !inside(inner1 - 1)) --inner1;
      if (inner0 > 0) sampleEdge(row, 0, inner0, src, pitch, fu, fv, stepU, stepV, maxU, maxV);
      sampleInner(row, inner0, inner1, src, pitch, fu, fv, stepU, stepV);
      if (inner1 < n) sampleEdge(row, inner1, n, src, pitch, fu, fv, stepU, stepV, maxU, maxV);
    } else {
      int32_t u = fixed(u0 + lo * du), v = fixed(v0 + lo * dv);
      for (int i = 0; i < n; ++i, u += stepU, v += stepV)
        row[i] = src[static_cast<size_t>(std::clamp(v >> 16, 0, maxV)) * pitch +
                     std::clamp(u >> 16, 0, maxU)];
    }
    compositeRun(t.pixels + static_cast<size_t>(py) * t.pitch + x0 + lo, row, n, paint, m);
  }
}

// The fill colour as a premultiplied pixel (straight for copying).
uint32_t fillPixel(const Paint& p) {
  if (p.mode == Mode::COPY) return 0xff000000u | uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b;
  return uint32_t{p.a} << 24 | mul255(p.r, p.a) << 16 | mul255(p.g, p.a) << 8 | mul255(p.b, p.a);
}

// A row of one fill pixel, composited like a picture's row.
void fillRun(uint32_t* d, int n, uint32_t pixel, const Paint& paint) {
  // Clearing and solid boxes are plain stores.
  if (paint.mode == Mode::COPY || (paint.mode == Mode::BLEND && pixel >> 24 == 255)) {
    std::fill(d, d + n, pixel);
    return;
  }
  uint32_t* row = rowBuffer(n);
  std::fill(row, row + n, pixel);
  const Mod none{255, 255, 255, 255};
  switch (paint.mode) {
    case Mode::COPY:
      composite<Mode::COPY, false>(d, row, n, none);
      break;
    case Mode::BLEND:
      composite<Mode::BLEND, false>(d, row, n, none);
      break;
    case Mode::ADD:
      composite<Mode::ADD, false>(d, row, n, none);
      break;
  }
}

}  // namespace

Picture::Picture(const uint8_t* rgba, int width, int height)
    : w(std::max(width, 0)),
      h(std::max(height, 0)),
      source(rgba),
      pixels(static_cast<size_t>(w) * h) {
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint8_t* p = rgba + i * 4;
    uint32_t a = p[3];
    if (a != 255) isOpaque = false;
    pixels[i] = a << 24 | mul255(p[0], a) << 16 | mul255(p[1], a) << 8 | mul255(p[2], a);
  }
}

const uint32_t* Picture::straight() const {
  if (isOpaque) return pixels.data();
  if (straightPixels.empty()) {
    straightPixels.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
      const uint8_t* p = source + i * 4;
      straightPixels[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
  }
  return straightPixels.data();
}

void DrawPicture(const Target& t, const Region& r, float x, float y, float w, float h,
                 double degrees, float cx, float cy, bool flipX, bool flipY, const Paint& paint) {
  if (!t.pixels || !r.picture || r.w <= 0 || r.h <= 0 || !(w > 0) || !(h > 0)) return;
  if (r.x < 0 || r.y < 0 || r.x + r.w > r.picture->width() || r.y + r.h > r.picture->height())
    return;
  if (paint.mode != Mode::COPY && paint.a == 0) return;  // changes no pixel
  const int pitch = r.picture->width();
  const uint32_t* base =
      paint.mode == Mode::COPY ? r.picture->straight() : r.picture->premultiplied();
  const uint32_t* src = base + static_cast<size_t>(r.y) * pitch + r.x;
  const double turn = std::fmod(degrees, 360.0);
  if (turn == 0)
    drawUpright(t, r, src, pitch, x, y, w, h, flipX, flipY, paint);
  else
    drawTurned(t, r, src, pitch, x, y, w, h, degrees, cx, cy, flipX, flipY, paint);
}

void FillRect(const Target& t, int x, int y, int w, int h, const Paint& paint) {
  if (!t.pixels || w <= 0 || h <= 0) return;
  const int x0 = std::max(x, t.clipX0), x1 = std::min(x + w, t.clipX1);
  const int y0 = std::max(y, t.clipY0), y1 = std::min(y + h, t.clipY1);
  if (x0 >= x1 || y0 >= y1) return;
  const uint32_t s = fillPixel(paint);
  for (int py = y0; py < y1; ++py)
    fillRun(t.pixels + static_cast<size_t>(py) * t.pitch + x0, x1 - x0, s, paint);
}

void FillQuad(const Target& t, const float (&q)[8], const Paint& paint) {
  if (!t.pixels) return;
  float minY = q[1], maxY = q[1];
  for (int i = 1; i < 4; ++i) {
    minY = std::min(minY, q[i * 2 + 1]);
    maxY = std::max(maxY, q[i * 2 + 1]);
  }
  int y0, y1;
  pixelSpan(minY, maxY, t.clipY0, t.clipY1, y0, y1);
  const uint32_t s = fillPixel(paint);
  for (int py = y0; py < y1; ++py) {
    // Where the row's centre line crosses the edges: a convex shape spans one run.
    const float cy = static_cast<float>(py) + 0.5f;
    float left = 1e30f, right = -1e30f;
    for (int i = 0; i < 4; ++i) {
      float ax = q[i * 2], ay = q[i * 2 + 1], bx = q[(i + 1) % 4 * 2], by = q[(i + 1) % 4 * 2 + 1];
      if (ay == by || cy < std::min(ay, by) || cy > std::max(ay, by)) continue;
      float ex = ax + (cy - ay) * (bx - ax) / (by - ay);
      left = std::min(left, ex);
      right = std::max(right, ex);
    }
    if (left > right) continue;
    int x0, x1;
    pixelSpan(left, right, t.clipX0, t.clipX1, x0, x1);
    if (x0 < x1) fillRun(t.pixels + static_cast<size_t>(py) * t.pitch + x0, x1 - x0, s, paint);
  }
}

namespace {

// Target columns [first, first + n) of one source row stretched to the target's width.
void stretchRow(const uint32_t* src, const Axis& across, int first, uint32_t* out, int n) {
  for (int i = 0; i < n; ++i)
    out[i] = lerp4(src[across.i0[first + i]], src[across.i1[first + i]], across.f[first + i]);
}

// out = a + (b - a) * f / 256, every channel, f in 0..256.
void blendRows(const uint32_t* a, const uint32_t* b, uint32_t f, uint32_t* out, int n) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i fb = _mm_set1_epi16(static_cast<short>(f)), fa = _mm_set1_epi16(static_cast<short>(256 - f));
  for (; i + 4 <= n; i += 4) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), fa),
                                                    _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), fb)),
                                      8);
    const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), fa),
                                                    _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), fb)),
                                      8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) out[i] = lerp4(a[i], b[i], f);
}

}  // namespace

void ScaleFrame(const uint32_t* src, int srcW, int srcH, int srcPitch, float srcPerDstX,
                float srcPerDstY, uint32_t* dst, int dstW, int dstPitch, int rowFrom, int rowTo) {
  ScaleFrame(src, srcW, srcH, srcPitch, srcPerDstX, srcPerDstY, dst, dstW, dstPitch, rowFrom, rowTo, 0, dstW);
}

void ScaleFrame(const uint32_t* src, int srcW, int srcH, int srcPitch, float srcPerDstX,
                float srcPerDstY, uint32_t* dst, int dstW, int dstPitch, int rowFrom, int rowTo,
                int colFrom, int colTo) {
  colFrom = std::max(colFrom, 0);
  colTo = std::min(colTo, dstW);
  if (!src || !dst || srcW <= 0 || srcH <= 0 || dstW <= 0 || rowFrom >= rowTo || colFrom >= colTo) return;
  const int n = colTo - colFrom;
  // Each source row is stretched across once and kept while the next target rows need
  // it: upward, consecutive target rows mostly blend the same two source rows.
  thread_local Axis across;
  thread_local float acrossKey = -1;
  thread_local int acrossW = -1, acrossSrcW = -1;
  if (acrossKey != srcPerDstX || acrossW != dstW || acrossSrcW != srcW) {
    across.build(dstW, 0, 0, static_cast<float>(srcW) / srcPerDstX, srcW, false, true);
    acrossKey = srcPerDstX;
    acrossW = dstW;
    acrossSrcW = srcW;
  }
  thread_local std::vector<uint32_t> rows[2];
  int held[2] = {-1, -1};
  for (auto& r : rows)
    if (static_cast<int>(r.size()) < dstW) r.resize(static_cast<size_t>(dstW));
  auto stretched = [&](int y) -> const uint32_t* {
    for (int k = 0; k < 2; ++k)
      if (held[k] == y) return rows[k].data();
    // Replace the row the next target rows no longer need (the lower index).
    const int k = held[0] < held[1] ? 0 : 1;
    stretchRow(src + static_cast<size_t>(y) * srcPitch, across, colFrom, rows[k].data(), n);
    held[k] = y;
    return rows[k].data();
  };
  for (int y = rowFrom; y < rowTo; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) * srcPerDstY - 0.5f;
    const float base = std::floor(v);
    const int y0 = std::clamp(static_cast<int>(base), 0, srcH - 1);
    const int y1 = std::clamp(static_cast<int>(base) + 1, 0, srcH - 1);
    const uint32_t f = static_cast<uint32_t>(std::lround((v - base) * 256.0f));
    uint32_t* out = dst + static_cast<size_t>(y) * dstPitch + colFrom;
    if (y0 == y1 || f == 0) {
      std::copy_n(stretched(y0), n, out);
    } else if (f >= 256) {
      std::copy_n(stretched(y1), n, out);
    } else {
      const uint32_t* a = stretched(y0);
      const uint32_t* b = stretched(y1);
      blendRows(a, b, f, out, n);
    }
  }
}

}  // namespace soft
