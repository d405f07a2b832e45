#pragma once
// One comic dialog: its lines in order, the line being shown and the one going. The
// loaded dialogs are templates; the dialog manager plays a copy, so every profile that
// reaches a dialog sees all of its lines.
#include <deque>
#include <memory>
#include <string>

#include "campaign/TTalk.h"

class TDialog {
 public:
  virtual ~TDialog() = default;

  std::shared_ptr<TTalk> actTalk, oldTalk;
  int id = 0;
  std::deque<std::shared_ptr<TTalk>> talks;
  int both = 0;
  int level = 0, stage = 0;
  std::string screen;  // the id of the screen the trigger applies on ("PARK", "MAIN-GAME"), or ""
  int spec = 0;
  int bylo = 0;

  // A fresh copy to play: its own lines, none shown yet.
  std::shared_ptr<TDialog> playCopy() const;
  virtual void draw();
  virtual void update();
  virtual void GetNextTalk();
};
using DialogPtr = std::shared_ptr<TDialog>;
