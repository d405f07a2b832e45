#pragma once
// The campaign map's layout that the picture and the game's data files share: the
// five districts' outlines (as in data/<name>Poly.dat), their map positions (as in
// data/stages.dat) and the streets the cars drive (the game's route table).
#include <vector>

struct MapPoint {
  double x, y;
};

struct MapDistrict {
  const char* name;  // outline file "data/<name>Poly.dat"
  MapPoint pos;
  std::vector<MapPoint> outline;
};

inline const std::vector<MapDistrict>& MapDistricts() {
  static const std::vector<MapDistrict> d = {
      {"oldTown", {210, 580}, {{20, 490}, {330, 440}, {440, 470}, {445, 660}, {300, 690}, {20, 680}}},
      {"castle", {150, 320}, {{20, 230}, {200, 200}, {300, 250}, {330, 350}, {260, 400}, {20, 440}}},
      {"china", {790, 570}, {{560, 450}, {1010, 400}, {1010, 680}, {760, 690}, {560, 660}}},
      {"museum", {440, 170}, {{310, 110}, {570, 100}, {620, 180}, {560, 240}, {330, 240}, {290, 180}}},
      {"city", {860, 250}, {{680, 60}, {1010, 40}, {1015, 340}, {700, 335}, {660, 200}}},
  };
  return d;
}

// One street: a quadratic curve from a to b through control c.
struct MapStreet {
  MapPoint a, b, c;
};

inline const std::vector<MapStreet>& MapStreets() {
  static const std::vector<MapStreet> s = {
      // South road up to the ring, east road, the ring round the park.
      {{475, 790}, {490, 452}, {482, 620}},   {{490, 452}, {505, 437}, {496, 439}},
      {{505, 437}, {664, 363}, {584, 400}},   {{664, 363}, {694, 359}, {680, 358}},
      {{694, 357}, {1060, 352}, {877, 354}},  {{670, 341}, {553, 271}, {611, 306}},
      {{553, 271}, {557, 243}, {545, 263}},   {{557, 243}, {662, 157}, {598, 192}},
      {{536, 245}, {435, 299}, {508, 270}},   {{435, 299}, {396, 295}, {421, 306}},
      {{396, 295}, {238, 219}, {317, 257}},   {{395, 311}, {389, 333}, {405, 320}},
      {{389, 333}, {343, 366}, {366, 349}},   {{343, 366}, {311, 376}, {330, 370}},
      {{311, 376}, {-60, 455}, {125, 415}},   {{327, 381}, {363, 386}, {345, 379}},
      {{363, 386}, {458, 433}, {410, 409}},   {{458, 433}, {474, 466}, {476, 441}},
      {{536, 245}, {557, 243}, {546, 240}},
  };
  return s;
}
