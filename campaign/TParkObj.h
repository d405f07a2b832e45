#pragma once
// The park's objects: rubbish the player pays to clean away and the buildings, trees
// and decorations the player buys, read once from "data/parkObjects.dat" into the
// catalogue. A profile's park never holds catalogue objects themselves but items made
// from them (`NewParkItem`), each with its own fade, timers and smoke, so one player's
// cleaning or building never shows in another player's park.
#include <memory>
#include <string>
#include <vector>

#include "framework/TDim.h"
#include "levelplay/TParticle.h"
#include "platform/Image.h"

class TKvdFile;
class TPark;
class TParkObj;
using ParkObjPtr = std::shared_ptr<TParkObj>;

class TParkObj {
 public:
  static constexpr float FADE_STEP = 0.02f;  // a fade takes 50 frames
  static constexpr float FADE_SLACK = 1e-4f;
  static constexpr int DUST_MS = 50;
  static constexpr int DUST_PER_PICTURE = 15;
  // Ids whose standing object smokes or sparkles.
  static constexpr int MAGIC = 44, MAGIC_TREE = 27;
  static constexpr int CABIN = 22, CABIN_BETTER = 35, SHOP = 24, SHOP_BETTER = 37;

  virtual ~TParkObj() = default;

  int id = 0;
  ImagePtr button;
  int toClean = 0;
  std::vector<ImagePtr> img;
  std::vector<DimPtr> dim;
  std::vector<int> position;
  int cena = 0;
  int removes = 0;
  int better = 0;
  int64_t dymTime = 0;
  float alpha = 1;
  float dAlpha = 1;
  int64_t partTime = 0;
  TParticleList smokeParts;
  int64_t specPartTime = 0;

  // Drawing: entries into the park's draw list, or the pictures at once.
  virtual void _drawNormal(TPark& screen);
  virtual void _drawNormal2(TPark& screen);
  virtual void drawOver(TPark& screen);
  virtual void draw(TPark& screen);
  // The fades, their dust and checks, the smoke and sparkles; rubbish that has faded
  // away leaves the active profile's park.
  virtual void update(TPark& screen);
  virtual void _updateCabinSmoke();
  virtual void _updateShopSmoke(TPark& screen);
  virtual void _updateMagic();
  virtual void _updateMagicTree();
  virtual void destroy();
  virtual void generateBuildingParticles();
  // The comic dialogs that start when the object has gone and when it has appeared.
  virtual void CheckMiniStory(TPark& screen);
  virtual void CheckMiniStory2(TPark& screen);
};

// One picture of one object in the park's draw list of a frame.
class TDrawObj {
 public:
  float x = 0, y = 0;
  TParkObj* obj = nullptr;
  ImagePtr img;
  float alpha = 1;
  int position = 0;
  void draw() const;
  static TDrawObj CreateObj(const ImagePtr& img, float x, float y, float alpha, TParkObj* obj, int position);
};

// The catalogue, in file order. At most this many objects and pictures per object are read.
inline constexpr int MAX_PARK_OBJECTS = 500;
inline constexpr int MAX_PARK_PICTURES = 32;
std::vector<ParkObjPtr>& ParkCatalogue();
// Fills the catalogue from the document; pictures are loaded below the data root, and
// each one missing prints "NO FILE: <path>   id = <id>".
void LoadParkObjects(const TKvdFile& file);
// The first catalogue object with the id, or null.
ParkObjPtr GetParkObjById(int id);
// A profile's own item of the catalogue object with that id, fully shown; null when the
// catalogue has none.
ParkObjPtr NewParkItem(int id);
// The same object (by id) on both sides.
bool SameParkObj(const TParkObj* a, const TParkObj* b);
