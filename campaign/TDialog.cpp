/*
 * Plays a dialog line by line. A left click calls GetNextTalk, which moves the shown line to
 * oldTalk and sets its dShowPer to 0; update drops it once its showPer is 0 as well. When neither
 * line is left, the dialog detaches itself from miniStory.
 */
#include "campaign/TDialog.h"

#include <cstdio>

#include "campaign/TMiniStory.h"
#include "framework/TMouse.h"
#include "platform/Input.h"

DialogPtr TDialog::playCopy() const {
  auto d = std::make_shared<TDialog>();
  d->id = id;
  d->both = both;
  d->level = level;
  d->stage = stage;
  d->screen = screen;
  d->spec = spec;
  for (const auto& t : talks) {
    auto copy = std::make_shared<TTalk>(*t);
    copy->showPer = copy->dShowPer = 0;
    d->talks.push_back(copy);
  }
  return d;
}

void TDialog::GetNextTalk() {
  if (actTalk) oldTalk = actTalk;
  if (!talks.empty()) {
    actTalk = talks.front();
    talks.pop_front();
    actTalk->dShowPer = 1;
  } else {
    actTalk = nullptr;
  }
  if (oldTalk) oldTalk->dShowPer = 0;
}

void TDialog::update() {
  if (!actTalk) GetNextTalk();
  if (oldTalk && oldTalk->showPer == 0 && oldTalk->dShowPer == 0) oldTalk = nullptr;
  if (!actTalk && !oldTalk) {
    // Clearing actDialog may release the last owner of this object, so spec is read first and no
    // member is touched afterwards.
    const int endsPark = spec == 1;
    if (miniStory && miniStory->actDialog.get() == this) miniStory->actDialog = nullptr;
    if (endsPark) {
      if (dialogParkGoPlay) dialogParkGoPlay();
      std::printf("KKK\n");
    }
    return;
  }
  TMouse* m = GetMouse();
  if (m && m->leftPressed) {
    GetNextTalk();
    m->clear();
    FlushMouse();
  }
}

void TDialog::draw() {
  if (oldTalk) oldTalk->draw();
  if (actTalk) actTalk->draw();
}
