#pragma once
// The hit outline of one campaign stage on the map, read from a small data file
// ("poly::i" points, "poly::point1" ... as x, y), and the crossing test over it.
#include <string>
#include <vector>

class TStagePosition {
 public:
  // An outline file may ask for more; this many points are read at most.
  static constexpr int MAX_POINTS = 256;

  std::vector<int> polyX, polyY;

  // False when the file gave no usable outline (fewer than three points).
  bool loadFromFile(const std::string& path);
  // The outline as closed 1-pixel white lines.
  void draw() const;
  int contains(int x, int y) const;
};

// Even-odd crossing test in integer coordinates: 1 inside, 0 outside. An edge counts
// only when exactly one of its ends lies above y, so horizontal edges never count.
// Lists of unequal length or of fewer than three points hold nothing.
int PointInPolygon(int x, int y, const std::vector<int>& xs, const std::vector<int>& ys);
