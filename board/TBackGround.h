#pragma once
// Level background pictures: one global list read from the background data file.
#include <memory>
#include <string>
#include <vector>

class TKvdFile;

class TBackGround {
 public:
  int id = 0;
  std::string url;
};
using BackGroundPtr = std::shared_ptr<TBackGround>;

extern std::vector<BackGroundPtr> backgroundList;

// Appends every record of "data/backgrounds.dat"; never empties the list first.
void LoadBackgrounds();
void LoadBackgrounds(const TKvdFile& file);
// The first background with the id, or none.
BackGroundPtr GetBackground(int id);
