/*
 * Reads a cut-scene from a key-value file into a queue of parts and plays the queue in a modal
 * loop. A load must come before mainLoop, which prepares the scene and then runs frames and click
 * checks until over(). GetNextPart is the single step forward, taken on a click or when the veil
 * has closed. storyFade and dStoryFade both at 1 mean a part is done; fade and dFade both at 1
 * mean the scene is done. Parts leave the queue as they play, so a replay needs a fresh load.
 */
#include "campaign/TStory.h"

#include <algorithm>

#include "campaign/ActiveProfile.h"
#include "framework/StringUtils.h"
#include "framework/TGlobalSnd.h"
#include "framework/TKvdFile.h"
#include "framework/TMouse.h"
#include "framework/TTxtFile.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "shell/dialogs/DialogSupport.h"
#include "framework/UpdateCommon.h"
#include "framework/Paths.h"

std::unique_ptr<TStory> story;

namespace {

// The state a cut-scene leads to when its file names none.
constexpr const char* STORY_FALLBACK_STATE = "MAPA";
constexpr int MIN_CAPTION_SIZE = 6, MAX_CAPTION_SIZE = 120;

int Num(const TKvdFile& f, const std::string& key, int index = 0) {
  return static_cast<int>(f.getFloat(key, index));
}

std::string HeroWord() {
  const TProfile* p = ActiveProfile();
  // A hero not chosen yet sees the boy's pictures, as elsewhere a missing hero counts as male.
  return p && p->hero == 0 ? "Girl" : "Boy";
}

// The search resumes after the inserted text, so a replacement that itself contains the searched
// text is not expanded again. The searched text must not be empty: it would match at every
// position and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The spec holds a path under dataRoot and a size, parted by a bar. With fewer than two pieces the
// caption gets a null font. A size that is not a number reads as 0 and is raised to 6; 200 is cut
// to 120.
FontPtr CaptionFont(const std::string& spec) {
  const std::vector<std::string> parts = SplitString(spec, "|");
  if (parts.size() < 2) return nullptr;
  const int size = std::clamp(std::atoi(parts[1].c_str()), MIN_CAPTION_SIZE, MAX_CAPTION_SIZE);
  return LoadImageFont(dataRoot + parts[0], size, true);
}

}  // namespace

TStory::TStory() { id = "STORY"; }

void TStory::loadStory(int n) {
  const TKvdFilePtr file = LoadKvdFile(dataRoot + "data/gameStory-" + std::to_string(n) + ".dat");
  loadStoryFrom(*file, n);
}

void TStory::loadStoryFrom(const TKvdFile& f, int n) {
  storyParts.clear();
  actPart = nullptr;
  wynik = f.getString("story::atEnd");
  music = Num(f, "story::music");
  const TTxtFilePtr captions = LoadTxtFile(dataRoot + "txt/storySpecTexts.txt");
  const std::string hero = HeroWord();
  const int parts = std::clamp(Num(f, "story::i"), 0, MAX_STORY_PARTS);
  for (int i = 1; i <= parts; ++i) {
    const std::string P = "story::part" + std::to_string(i);
    auto part = std::make_unique<TStoryPart>();
    part->storyNumber = n;
    part->numer = i;
    const int pictures = std::clamp(Num(f, P + "::i"), 0, MAX_STORY_PICTURES);
    for (int j = 1; j <= pictures; ++j) {
      const std::string Q = P + "::image" + std::to_string(j);
      auto img = std::make_unique<TStoryImage>();
      img->n = j;
      // A plain back pointer: the part lives on the heap, so its address stays valid when its
      // owner is moved into storyParts and later into actPart.
      img->myPart = part.get();
      img->img = LoadImage(dataRoot + ReplaceAll(f.getString(Q + "::img"), "#HERO#", hero));
      img->x = f.getFloat(Q + "::position", 0);
      img->y = f.getFloat(Q + "::position", 1);
      img->hx = Num(f, Q + "::handle", 0);
      img->hy = Num(f, Q + "::handle", 1);
      if (img->img) SetImageHandle(*img->img, static_cast<float>(img->hx), static_cast<float>(img->hy));
      img->rot = f.getFloat(Q + "::rot");
      img->onTop = Num(f, Q + "::onTop");
      img->moveAlong = Num(f, Q + "::moveAlong");
      img->txtToRelease = Num(f, Q + "::release");
      img->timeFrame = std::max(0, Num(f, Q + "::time"));
      img->typ = Num(f, Q + "::typ");
      if (img->typ == 1) {
        img->scale1 = f.getFloat(Q + "::scale", 0);
        img->scale2 = f.getFloat(Q + "::scale", 1);
      }
      if (img->typ == 2 || img->typ == 4) {
        img->vx = f.getFloat(Q + "::vector", 0);
        img->vy = f.getFloat(Q + "::vector", 1);
      }
      part->images.push_back(std::move(img));
    }
    const int texts = std::clamp(Num(f, P + "::texts"), 0, MAX_STORY_CAPTIONS);
    for (int j = 1; j <= texts; ++j) {
      const std::string T = P + "::text" + std::to_string(j);
      auto t = std::make_unique<TStoryTxt>();
      t->myNumber = j;
      t->font = CaptionFont(f.getString(T + "::font"));
      std::string line = GetTxtLine(captions, Num(f, T + "::txt"));
      // A text file with CRLF line ends can leave a carriage return here, which would be drawn as
      // part of the caption.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // "#ENTER#" splits the caption into its lines.
      for (size_t at; (at = line.find("#ENTER#")) != std::string::npos; line.erase(0, at + 7))
        t->txt.push_back(line.substr(0, at));
      // The rest after the last mark is a line too, so even an empty caption has one.
      // TStoryTxt::draw shows captions of one or two lines only.
      t->txt.push_back(line);
      // Still an offset from the start of the part; TStoryPart::Reset adds the clock to it.
      t->startTime = Num(f, T + "::startTime");
      t->time = Num(f, T + "::lifeTime");
      part->texts.push_back(std::move(t));
    }
    storyParts.push_back(std::move(part));
  }
}

// The current part gets the first chance to move on to a picture of its own. Only when it has none
// left to start does the next part replace it, and with the queue empty the scene ends.
void TStory::GetNextPart() {
  if (actPart && actPart->GetNext()) return;
  if (!storyParts.empty()) {
    actPart = std::move(storyParts.front());
    storyParts.pop_front();
    actPart->Reset();
    // Must be cleared: a new part opens with storyFade at 1, and with dStoryFade still at 1 the
    // next update would take it as finished and skip it.
    dStoryFade = 0;
  } else {
    fade = dFade = 1;
  }
}

void TStory::_prepareStory() {
  actPart = nullptr;
  storyFade = dStoryFade = 0;
  GetNextPart();
}

void TStory::_prepareSelf() {
  // A cut-scene with nothing to play ends at once instead of waiting on black.
  if (!actPart) return;
  // Only fade starts at 1. With dFade at 0, over() is false and the loop can run; the early return
  // above leaves both at 1, so the loop is never entered.
  dFade = 0;
  fade = 1;
  if (globalSnd) {
    if (music == 0) globalSnd->playMyMusic("story");
    if (music == 1) globalSnd->playMyMusic("story-2");
  }
}

// The first part has to be fetched before _prepareSelf, which looks at actPart to decide whether
// there is anything to play.
void TStory::prepare() {
  _prepareStory();
  _prepareSelf();
  if (wynik.empty()) wynik = STORY_FALLBACK_STATE;
  _prepareDelta();
}

void TStory::_updateStory() {
  // Tested before the part's update, so the fully black veil set in one frame is drawn before the
  // next part replaces the pictures. All pictures have begun by then, or there are none, so
  // GetNext returns 0.
  if (storyFade == 1 && dStoryFade == 1) GetNextPart();
  if (actPart) actPart->update(*this);
}

void TStory::update() {
  UpdateCommon(0);
  _updateFade();
  _updateStory();
}

void TStory::_drawStory() {
  if (actPart) actPart->draw();
}

void TStory::_drawStoryFade() {
  SetBlend(Blend::ALPHA);
  SetScale(1, 1);
  SetRotation(0);
  SetColor(0, 0, 0);
  SetAlpha(storyFade);
  DrawRect(0, 0, 1024, 768);
  SetColor(255, 255, 255);
  SetAlpha(1);
}

void TStory::draw() {
  _drawStory();
  _drawStoryFade();
  _drawFade();
}

void TStory::_updateClick() {
  TMouse* m = GetMouse();
  if (m && m->leftPressed && !over()) {
    // The press is used up here, so one click moves the scene one step and not one step per frame.
    m->leftPressed = 0;
    GetNextPart();
  }
}

std::string TStory::mainLoop() {
  prepare();
  while (!over()) {
    ModalFrame(*this);
    _updateClick();
  }
  return wynik;
}
