#pragma once
// Base of the widgets that report a clicked or hovered sub-item (a menu entry, a list
// entry) to their GUI instead of themselves.
#include <string>

#include "framework/TGuiObject.h"

class TGuiSelector : public TGuiObject {
 public:
  bool isSelector() const override { return true; }
  // Forgets the reported sub-items.
  virtual void _clean() {}

  std::string _clickedOp;
  std::string _overOp;
};
