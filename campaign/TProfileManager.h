#pragma once
// The owner of every profile and of the one active profile (the player who is
// playing): it reads and writes the profile list "profiles.dat", and it is the modal
// screen, opened over the main menu, in which the player makes, renames, deletes and
// picks profiles. The list and file half is in TProfileManager.cpp, the screen in
// TProfileManagerScreen.cpp.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/TProfile.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "framework/TEkran.h"

class TProfileManager : public TEkran {
 public:
  static constexpr int MAX_PROFILES = 8;
  static constexpr int ROWS = 11;
  static constexpr int ROW_H = 32;
  static constexpr int LIST_TOP = 191;
  // A list file written elsewhere may hold more; this many are read at most.
  static constexpr int MAX_LISTED = 100;

  ProfilePtr profile;  // the active profile, or null
  std::vector<ProfilePtr> profiles;
  std::string txtPlayer;  // the first profile's default name
  ImagePtr img, titleImg;
  ProfilePtr _profile;  // picked in the screen (highlighted)
  std::vector<ProfilePtr> _profilesList;
  int toExit = 0;
  std::string txtTitle;
  std::string txtNameTaken;  // why a name whose id another profile has is refused
  int startN = 0;
  FontPtr ProfileFont, titleFont;
  ProfilePtr clicked, over;
  // Set once the list has been read: an end before that saves nothing over it.
  int profilesLoaded = 0;

  // Hero pictures by hero (0 her, 1 him) and stage - 1, with their shifts; the main
  // menu draws them.
  ImagePtr heroImg[2][5];
  static constexpr int HERO_SHIFT[2][5] = {{7, -18, -13, -30, -35}, {-5, -24, -45, -48, -25}};

  // What the screen needs of the main menu beneath it; the shell fills these.
  std::function<void()> drawMenu, updateMenu, prepareProfileButton, clearHeroPicture;
  // The name entry: the answer, or "//" when cancelled; check returns why a name is
  // refused ("" to accept). And the yes/no question: 1 for yes. Both are the game's
  // own dialogs unless replaced.
  std::function<std::string(TEkran* caller, const std::string& initial, const std::string& title, int noCancel,
                            const std::function<std::string(const std::string&)>& check)>
      askName;
  std::function<int(const std::string& text, TEkran* caller)> askYesNo;
  std::string txtEnterName, txtDeleteQuestion;

  TProfileManager();

  // The list and the files.
  void setup() override;
  void createNewProfile();
  // Writes "profiles.dat" and the active profile; false when either failed, or when
  // the list was never read (nothing is written over the files of the last run).
  bool save();
  void loadProfiles();
  // "" when the name may be given to `self` (null for a new profile), else why not:
  // another listed profile has the same id (the same name in another letter case).
  std::string nameRefusal(const std::string& name, const ProfilePtr& self) const;

  // The screen.
  std::string mainLoop();
  void prepare();
  void frame();
  void update() override;
  void draw() override;
  void _prepareProfiles();
  void _prepareSelf();
  void _updateBack();
  void _updateProfiles();
  void _drawBack();
  void _drawProfiles();
  void _controlGUI();
  void _controlKEYBOARD();
  void DOWN();
  void UP();
  void goNEW();
  void goRENAME();
  void goDELETE();
  void goOK();
  void goCANCEL();
  void getAktProfile();
  void findAktProfile();
};

// The game's profile manager, created by the start-up.
extern std::unique_ptr<TProfileManager> profileManager;
