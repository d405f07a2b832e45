// The profile manager's screen: a list of up to 11 rows over the main menu, with NEW,
// RENAME, DELETE, OK, CANCEL, UP and DOWN. Every change goes to a working copy of the
// list that OK makes the real one.
#include <algorithm>

#include "campaign/TProfileManager.h"
#include "framework/FrameEnd.h"
#include "framework/TGui.h"
#include "framework/TGuiObject.h"
#include "framework/TMouse.h"
#include "framework/TextLayout.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "framework/UpdateCommon.h"

namespace {

void SetItem(const std::shared_ptr<TGui>& gui, const char* id, bool on) {
  if (!gui) return;
  if (GuiObjectPtr item = gui->getItem(id)) item->setState(on, on);
}

// Profiles match by pointer, not by name, and a null pointer counts as not listed.
bool Listed(const std::vector<ProfilePtr>& list, const ProfilePtr& p) {
  return p && std::find(list.begin(), list.end(), p) != list.end();
}

}  // namespace

// Runs until the screen has faded out after a button or Escape. The result is the same empty
// string on every way out, so the outcome lies in `profiles` and `profile`.
std::string TProfileManager::mainLoop() {
  prepare();
  toExit = 0;
  while (!toExit) frame();
  save();
  return "";
}

void TProfileManager::frame() {
  Cls();
  update();
  draw();
  EndFrame(false, true);
  _controlGUI();
  _controlKEYBOARD();
  // Both must be 0: alpha is also 0 on opening, and there dAlpha at 1 keeps the loop going.
  if (dAlpha == 0 && alpha == 0) toExit = 1;
}

// The list comes first, because _prepareSelf preselects _profile, which getAktProfile sets while
// the list is prepared.
void TProfileManager::prepare() {
  _prepareProfiles();
  _prepareSelf();
}

void TProfileManager::_prepareProfiles() {
  // The copy holds the same profile pointers as `profiles`: adding or removing rows leaves
  // `profiles` alone until goOK, but a change inside a profile shows through both.
  _profilesList = profiles;
  getAktProfile();
}

void TProfileManager::_prepareSelf() {
  toExit = 0;
  dAlpha = 1;
  alpha = 0;
  startN = 0;
  dFade = 0.5f;
  fade = 0;
  clicked = _profile;
  save();
  if (TMouse* m = GetMouse()) m->clear();
  FlushMouse();
  FlushKeys();
}

void TProfileManager::update() {
  UpdateCommon(0);
  _updateBack();
  _updateProfiles();
  _updateGui();
  _updateFade();
  _updateAlpha();
}

void TProfileManager::_updateBack() {
  if (updateMenu) updateMenu();
}

// Finds the row under the mouse, moves the selection on a press, then sets the buttons, so that
// they match the new selection in the same frame. A press outside the rows keeps the selection.
// DELETE is switched off when the list holds exactly one profile.
void TProfileManager::_updateProfiles() {
  over = nullptr;
  TMouse* m = GetMouse();
  const int count = static_cast<int>(_profilesList.size());
  for (int i = startN; i < count && i <= startN + ROWS - 1; ++i) {
    // With startN at 2, index 4 sits two row heights below LIST_TOP. _drawProfiles uses the same
    // sum; if the two differed, the mouse would pick another name than the one it points at.
    const int top = (i - startN) * ROW_H + LIST_TOP;
    if (m && m->inRect(360, top, 300, ROW_H)) over = _profilesList[i];
  }
  if (over && m && m->leftPressed) clicked = over;
  const bool some = clicked != nullptr;
  SetItem(Gui, "RENAME", some);
  SetItem(Gui, "DELETE", some && count != 1);
  SetItem(Gui, "NEW", count < MAX_PROFILES);
}

void TProfileManager::_controlGUI() {
  auto hit = [this](const char* widget) { return Gui && Gui->clickedItem(widget); };
  if (hit("NEW")) goNEW();
  if (hit("RENAME")) goRENAME();
  if (hit("DELETE")) goDELETE();
  if (hit("OK")) goOK();
  if (hit("CANCEL")) goCANCEL();
  if (hit("UP")) UP();
  if (hit("DOWN")) DOWN();
}

void TProfileManager::_controlKEYBOARD() {
  // Escape leaves the working list uncopied, as CANCEL does, since goOK alone writes it to
  // `profiles`.
  if (KeyHit(Key::ESCAPE)) dAlpha = 0;
}

void TProfileManager::DOWN() {
  const int old = startN;
  ++startN;
  // The step is taken back when no further row would come into view: 11 profiles from row 0 stay
  // (11 < 12), while 12 profiles move on to row 1.
  if (static_cast<int>(_profilesList.size()) < old + 12) startN = old;
}

void TProfileManager::UP() { startN = std::max(0, startN - 1); }

// An answer of "//" means that no name was given, which is also the result without a name dialog.
// Any other answer goes through nameRefusal once more after the dialog, and an empty refusal means
// the name is accepted.
void TProfileManager::goNEW() {
  if (static_cast<int>(_profilesList.size()) >= MAX_PROFILES) return;
  auto p = std::make_shared<TProfile>();
  const std::string answer =
      askName ? askName(this, "", txtEnterName, 0, [this](const std::string& n) { return nameRefusal(n, nullptr); })
              : "//";
  if (answer != "//" && nameRefusal(answer, nullptr).empty()) {
    p->name = answer;
    _profilesList.push_back(p);
    // The id is taken after the name is set, and stored before the first save.
    p->url = p->getMyID();
    p->save();
    getAktProfile();
    clicked = p;
    if (clearHeroPicture) clearHeroPicture();
  }
  save();
}

void TProfileManager::goRENAME() {
  if (!clicked) return;
  // Holding the pointer here makes the dialog's check and the rename work on the same profile,
  // whatever happens to `clicked` meanwhile.
  const ProfilePtr target = clicked;
  const std::string answer = askName ? askName(this, target->name, txtEnterName, 1,
                                               [this, target](const std::string& n) { return nameRefusal(n, target); })
                                     : "//";
  if (answer == "//" || !nameRefusal(answer, target).empty()) return;
  target->name = answer;
  // The files follow the name: written into the new folder now, active or not.
  target->save();
  save();
}

// Without a question callback nothing is deleted. If the active profile goes, _profile moves to
// the first one left, or to null in an empty list. The selection is then cleared, so RENAME and
// DELETE do nothing until another row is pressed.
void TProfileManager::goDELETE() {
  if (!clicked) return;
  if (!askYesNo || !askYesNo(txtDeleteQuestion, this)) return;
  _profilesList.erase(std::remove(_profilesList.begin(), _profilesList.end(), clicked), _profilesList.end());
  if (clicked == _profile) findAktProfile();
  clicked = nullptr;
}

void TProfileManager::goOK() {
  // The list is taken over first, because the check below looks for the active profile in
  // `profiles`.
  profiles = _profilesList;
  if (clicked) {
    _profile = clicked;
    profile = _profile;
  }
  // A deleted active profile would go on unlisted: the first listed one takes over.
  if (!profile || !Listed(profiles, profile)) {
    findAktProfile();
    profile = _profile;
  }
  save();
  dAlpha = 0;
  dFade = 0;
  if (prepareProfileButton) prepareProfileButton();
}

void TProfileManager::goCANCEL() {
  dAlpha = 0;
  dFade = 0;
}

// Looks the active profile up in the working list by id. With no active profile or no match,
// _profile keeps its value.
void TProfileManager::getAktProfile() {
  if (!profile) return;
  const std::string activeId = profile->getMyID();
  for (const ProfilePtr& p : _profilesList)
    if (p->getMyID() == activeId) _profile = p;
}

void TProfileManager::findAktProfile() { _profile = _profilesList.empty() ? nullptr : _profilesList.front(); }

void TProfileManager::draw() {
  _drawBack();
  _drawGui();
  _drawProfiles();
}

void TProfileManager::_drawBack() {
  if (drawMenu) drawMenu();
  _drawFade();
  SetColor(255, 255, 255);
  SetAlpha(alpha);
  SetScale(1, 1);
  SetRotation(0);
  if (img) DrawImage(*img, 290, 140);
  if (titleImg) DrawImage(*titleImg, 310, 85);
  SetImageFont(titleFont);
  const int half = TextWidth(txtTitle) / 2;
  SetColor(0, 0, 0);
  SetAlpha(alpha * 0.5f);
  DrawText(txtTitle, static_cast<float>(514 - half), 100);
  SetColor(247, 222, 113);
  SetAlpha(alpha);
  DrawText(txtTitle, static_cast<float>(512 - half), 98);
}

void TProfileManager::_drawProfiles() {
  SetScale(1, 1);
  SetAlpha(alpha);
  SetImageFont(ProfileFont);
  const int count = static_cast<int>(_profilesList.size());
  for (int i = startN; i < count && i <= startN + ROWS - 1; ++i) {
    const ProfilePtr& p = _profilesList[i];
    const int top = (i - startN) * ROW_H + LIST_TOP;
    if (p == over) {
      SetColor(255, 255, 255);
      SetAlpha(alpha * 0.25f);
      DrawRect(357, static_cast<float>(top + 3), 315, ROW_H);
      SetAlpha(alpha);
    }
    TRGB c(247, 222, 113);
    // The order decides the colour: the active profile's own colours win over the hover colours,
    // so a hovered active row changes by its bar alone.
    if (p == _profile && p == clicked)
      c = TRGB(0, 200, 0);
    else if (p == _profile)
      c = TRGB(255, 255, 0);
    else if (p == over && p == clicked)
      c = TRGB(0, 255, 0);
    else if (p == over)
      c = TRGB(255, 255, 255);
    else if (p == clicked)
      c = TRGB(0, 220, 0);
    DrawTextAligned(p->name, 512, top, nullptr, NewRGB(c.r, c.g, c.b), "CENTER");
  }
}
