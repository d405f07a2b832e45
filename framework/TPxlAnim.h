#pragma once
// The ANIM widget: named animations over one image strip, each a list of cell numbers
// with its own frame interval and an optional loop, declared in one schema such as
// "[NORMAL 100 LOOP] 0 1 2 3 [OVER 50] 4 5".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/TGuiObject.h"
#include "framework/TSimpleEntry.h"
#include "platform/Image.h"

// One named animation.
class TPxlAnim {
 public:
  std::string id;
  std::vector<int> frame;  // cell numbers in order
  int maxFrames = 0;
  int interwal = 0;
  int loop = 0;
};
using PxlAnimPtr = std::shared_ptr<TPxlAnim>;

class TPxlAnimation : public TGuiObject {
 public:
  TPxlAnimation() { _class = GuiKind::ANIMATION; }
  void draw(float ox, float oy) override;
  void updateMe(int ox, int oy) override;

  // The schema cut into declarations, each beginning with its "[".
  static std::vector<std::string> _pobierzDeklaracje(const std::string& schema);
  virtual void loadGFX(const std::string& path);
  virtual void interpretujSchemat(const std::string& schema);
  static int _czyZawiera(const std::string& text, const std::vector<std::string>& list);
  static std::shared_ptr<TPxlAnimation> createFromList(const std::string& name, const GuiEntries& entries);
  // By name (any case); an unknown name is reported and the animation plays on.
  virtual void playAnim(const std::string& name);
  virtual void playAnim(const PxlAnimPtr& anim);
  // The cell the current position shows, -1 for none.
  int currentCell() const;

  ImagePtr gfx;
  int allFrames = 0;
  std::vector<PxlAnimPtr> animsList;
  PxlAnimPtr aktAnim;
  int _frame = 0;
  int _maxFrames = 0;
  int64_t _animTime = 0;
  int _wykonano = 0;
};
using PxlAnimationPtr = std::shared_ptr<TPxlAnimation>;

std::shared_ptr<TPxlAnimation> CreateAnimation(const std::string& name, const std::string& path, int x, int y,
                                               const std::string& schema, int visible, int active);
