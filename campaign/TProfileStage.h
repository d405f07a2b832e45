#pragma once
// A profile's progress records: one TProfileLevel per level won at least once, one
// TProfileStage per stage unlocked or played, with the data questions the map, the
// stage view and the rules ask of them. The map adds the drawing half.
#include <memory>
#include <vector>

#include "campaign/TStageData.h"
#include "platform/Font.h"
#include "platform/Image.h"

struct TProfileLevel {
  int id = 0;     // the level's number within its stage
  int score = 0;  // of the last win
  int time = 0;   // the level clock at the last win
  int stars = 0;  // the best ever, 0 to 3
};

class TProfileStage {
 public:
  virtual ~TProfileStage() = default;

  int id = 0;
  std::vector<TProfileLevel> levels;
  float starPer = 0;
  int stars = 0;
  float showPer = 1.0f;
  int additionalUnlocked = 0;
  StageDataPtr stage;  // the campaign stage of this id
  int additionalStart = 0;
  int partTime = 0;

  // 1 when every level record has three stars (also with no records).
  virtual int AllStars() const;
  // The first record with 0 stars, else with 1, else with 2; 0 when all have 3.
  virtual int FindLessStars(int unused = 0) const;
  // 1 when the normal levels (all, once an additional one was started) are all won.
  virtual int AllLevelsDone() const;
  // The next level to play; see the rule in the source.
  virtual int GetFirstUnplayed(int includeAdditional) const;
  // Recounts `stars` and `starPer`.
  virtual void CountData();
  // Records of levels with ids 1 to `upTo`: additional wins do not count for normal ones.
  int countLevelsUpTo(int upTo) const;
  TProfileLevel* getLevel(int levelId);
  const TProfileLevel* getLevel(int levelId) const;

  // The map's drawing half (TProfileStageDraw.cpp): three star slots around the
  // stage's map position, filled by `starPer`, and the stars-over-maximum counter;
  // while `showPer` < 1 the slots fly in around the stage.
  static ImagePtr starImage;  // loaded by the map
  static FontPtr starFont;
  static constexpr float UNLOCK_STEP = 0.007f;
  virtual void DrawStarFlying(float x, float y, float p);
  virtual void DrawUnlockedText(float x, float y, float p);
  virtual void drawUnlocked();
  virtual void draw();
  virtual void drawStar(float x, float y);
  virtual void DrawStarPart(float x, float y, float f);
  virtual void update();
  virtual void generate();
  virtual void GenerateParticle(float x, float y, float p);
  void FinishUnlock() { showPer = 1; }
  int isOver() const { return 0; }
  // The fills of the top, left and right slots for a star share (kept within 0 to 1).
  static void StarFills(float share, float fills[3]);
  // The flights of the three slots and the counter's growth at unlock progress s.
  static void UnlockProgress(float s, float p[4]);
  // The counter's maximum: three stars a level of the stage's levels in play.
  int counterMaximum() const;
};
using ProfileStagePtr = std::shared_ptr<TProfileStage>;
