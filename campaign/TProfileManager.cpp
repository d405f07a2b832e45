/*
 * Owns the profile list: it loads the screen's texts and pictures, reads and writes the list file,
 * and decides which names are free. loadProfiles has to run before save does anything, because
 * save refuses until the list has been read. A profile's folder comes from its name through
 * ProfileIdFromName, so both loading and nameRefusal keep two listed profiles from sharing an id.
 * The list file stores names and ids, while each profile's progress is in its own file.
 */
#include "campaign/TProfileManager.h"

#include <cstdio>

#include "campaign/ProfileId.h"
#include "framework/DrawHelpers.h"
#include "framework/FontCache.h"
#include "framework/StringUtils.h"
#include "framework/TGui.h"
#include "framework/TKvdFile.h"
#include "framework/TTxtFile.h"
#include "platform/Files.h"
#include "shell/dialogs/TEnterText.h"
#include "shell/dialogs/TPopUp.h"
#include "framework/Paths.h"

std::unique_ptr<TProfileManager> profileManager;

namespace {

ImagePtr Picture(const std::string& path) { return LoadImageChecked(dataRoot + path); }

}  // namespace

TProfileManager::TProfileManager() {
  askName = [](TEkran* caller, const std::string& initial, const std::string& title, int noCancel,
               const std::function<std::string(const std::string&)>& check) {
    if (!enterText) return std::string(TEnterText::CANCELLED);
    // The dialog object is shared, so the name check is set for this one question and cleared
    // afterwards; otherwise it would also judge later, unrelated entries.
    enterText->check = check;
    const std::string answer = enterText->mainloop(caller, initial, title, noCancel);
    enterText->check = nullptr;
    return answer;
  };
  askYesNo = [](const std::string& text, TEkran* caller) { return ConfirmPopUp(text, caller); };
}

void TProfileManager::setup() {
  const TTxtFilePtr txt = LoadTxtFile(dataRoot + "txt/profileManager.txt");
  // Texts are taken by line number, so the lines of both text files must keep their order.
  txtTitle = GetTxtLine(txt, 6);
  txtPlayer = GetTxtLine(txt, 7);
  txtNameTaken = GetTxtLine(txt, 8);
  const TTxtFilePtr popup = LoadTxtFile(dataRoot + "txt/popup.txt");
  txtEnterName = GetTxtLine(popup, 1);
  txtDeleteQuestion = GetTxtLine(popup, 3);
  img = Picture("gfx/gui/profileManager/panel.png");
  titleImg = Picture("gfx/gui/profileManager/title.png");
  Gui = LoadGui(dataRoot + "gfx/gui/profileManager/profileManager.gui");
  ProfileFont = GetFont(dataRoot + "gfx/fonts/Orvel.ttf", 32);
  titleFont = ProfileFont;
  static const char* const places[5] = {"oldTown", "castle", "asia", "museum", "city"};
  for (int s = 0; s < 5; ++s) {
    // The last stage shows the other file for each hero.
    const bool swapped = s == 4;
    for (int h = 0; h < 2; ++h) {
      // For the first four stages hero 0 gets the female file. At s == 4 the test flips:
      // heroImg[0][4] loads city_male.png and heroImg[1][4] city_female.png.
      const bool female = (h == 0) != swapped;
      ImagePtr& pic = heroImg[h][s];
      pic = Picture(std::string("gfx/characters/") + places[s] + (female ? "_female.png" : "_male.png"));
      // Puts the handle at the middle of the bottom edge, so pictures of different heights stand
      // on the same line.
      if (pic) SetImageHandle(*pic, static_cast<float>(pic->width() / 2), static_cast<float>(pic->height()));
    }
  }
}

// Needs setup to have run, since the name comes from txtPlayer. The profile is listed and made
// active before save, which writes the file of the active profile only.
void TProfileManager::createNewProfile() {
  auto p = std::make_shared<TProfile>();
  p->name = txtPlayer;
  p->url = p->getMyID();
  profiles.push_back(p);
  profile = p;
  save();
  if (prepareProfileButton) prepareProfileButton();
}

bool TProfileManager::save() {
  if (!profilesLoaded) return false;
  auto f = NewKvdFile();
  f->setFloat("Profiles::i", static_cast<float>(profiles.size()));
  f->setString("Profiles::ActProfile", profile ? profile->getMyID() : "NULL");
  int k = 0;
  for (const ProfilePtr& p : profiles) {
    const std::string key = "Profiles::Profile" + std::to_string(++k);
    // Each entry holds two values under one key: the name at 0 and the id at 1.
    f->setString(key, p->name, 0);
    f->setString(key, p->getMyID(), 1);
  }
  bool ok = f->save(profilesListPath);
  // profile->save() stands first in the test, so the player's progress is written even when the
  // list could not be.
  if (profile) ok = profile->save() && ok;
  return ok;
}

void TProfileManager::loadProfiles() {
  // Must come before the save below, which would otherwise refuse to create the missing list file.
  profilesLoaded = 1;
  if (FileType(profilesListPath) == PathType::None) save();
  const TKvdFilePtr f = LoadKvdFile(profilesListPath);
  // The active id is put in upper case but the listed ids are compared as they stand, so an entry
  // matches only if its id is stored in upper case.
  const std::string act = UpperCase(f->getString("Profiles::ActProfile"));
  int n = static_cast<int>(f->getFloat("Profiles::i"));
  if (n > MAX_LISTED) {
    TKvdFile::errorMsg(profilesListPath + " : i " + std::to_string(n) + " capped at " + std::to_string(MAX_LISTED));
    n = MAX_LISTED;
  }
  for (int k = 1; k <= n; ++k) {
    const std::string key = "Profiles::profile" + std::to_string(k);
    const std::string name = f->getString(key, 0);
    const std::string listedId = f->getString(key, 1);
    // The folder follows from the name; the listed id serves only to find the active profile.
    const std::string folderId = ProfileIdFromName(name);
    bool taken = false;
    for (const ProfilePtr& p : profiles) taken = taken || p->getMyID() == folderId;
    if (taken) {
      // Two entries would share one folder and save over each other.
      TKvdFile::errorMsg(profilesListPath + " : " + key + " skipped, its folder is another entry's");
      continue;
    }
    if (listedId == act) std::printf(" >> PROFILE LOADING <<\n");
    ProfilePtr p = LoadProfile(profilesFolder + folderId + "/profile.dat");
    // The name in the list wins over the one inside the profile's file, which keeps the name in
    // step with the folder it was read from.
    p->name = name;
    profiles.push_back(p);
    if (listedId == act) profile = p;
  }
}

// Compares ids, not spellings, and leaves out self, so a player may change only the letter case of
// their own name. The screen's working list is checked when it has entries, otherwise the saved
// one.
std::string TProfileManager::nameRefusal(const std::string& name, const ProfilePtr& self) const {
  const std::string wanted = ProfileIdFromName(name);
  const std::vector<ProfilePtr>& list = _profilesList.empty() ? profiles : _profilesList;
  for (const ProfilePtr& p : list)
    if (p != self && p->getMyID() == wanted) return txtNameTaken;
  return "";
}
