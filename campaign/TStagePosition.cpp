/*
 * Loads a stage's outline as two parallel coordinate lists, draws it and tests points against it.
 * Loading clears the old outline first, so a failed load leaves too few points and `contains`
 * answers 0.
 */
#include "campaign/TStagePosition.h"

#include <algorithm>
#include <cstdio>

#include "framework/TKvdFile.h"
#include "platform/Draw.h"

int PointInPolygon(int x, int y, const std::vector<int>& xs, const std::vector<int>& ys) {
  const size_t n = xs.size();
  if (n < 3 || ys.size() != n) return 0;
  int inside = 0;
  // j trails i by one, starting at the last point, so the closing edge is included. Each crossing
  // left of x flips the result: for (5, 5) in a square from 0 to 10, the side at x = 0 flips it
  // and the one at x = 10 does not.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    if ((ys[i] < y && ys[j] >= y) || (ys[j] < y && ys[i] >= y)) {
      // The two ends differ in y here, so the division is safe; it truncates.
      if (xs[i] + (y - ys[i]) * (xs[j] - xs[i]) / (ys[j] - ys[i]) < x) inside ^= 1;
    }
  }
  return inside;
}

bool TStagePosition::loadFromFile(const std::string& path) {
  polyX.clear();
  polyY.clear();
  TKvdFile f;
  f.Load(path);
  const float count = f.getFloat("poly::i");
  // The limit is applied before the conversion, so a huge count never reaches the int.
  const int n = count > 0 ? static_cast<int>(std::min<float>(count, MAX_POINTS)) : 0;
  if (count > MAX_POINTS) std::printf("%s: %d outline points, only %d read\n", path.c_str(), static_cast<int>(count), MAX_POINTS);
  for (int i = 1; i <= n; ++i) {
    const std::string key = "poly::point" + std::to_string(i);
    polyX.push_back(static_cast<int>(f.getFloat(key, 0)));
    polyY.push_back(static_cast<int>(f.getFloat(key, 1)));
  }
  return polyX.size() >= 3;
}

int TStagePosition::contains(int x, int y) const { return PointInPolygon(x, y, polyX, polyY); }

void TStagePosition::draw() const {
  const size_t n = polyX.size();
  if (n < 2) return;
  SetColor(255, 255, 255);
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    DrawLine(static_cast<float>(polyX[j]), static_cast<float>(polyY[j]), static_cast<float>(polyX[i]),
             static_cast<float>(polyY[i]));
}
