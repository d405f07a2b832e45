#pragma once
// The comic dialogs: every dialog of "data/dialogs.dat", the pictures and fonts they
// share, and the dialog being shown. Only the park runs it; a dialog plays once per
// profile, started by the park by id or by the trigger at the profile's stage and level.
#include <functional>
#include <memory>
#include <vector>

#include "campaign/TDialog.h"
#include "platform/Font.h"
#include "platform/Image.h"

class TEkran;
class TKvdFile;
class TTxtFile;

inline constexpr int MAX_DIALOGS = 500;
inline constexpr int MAX_DIALOG_LINES = 200;
inline constexpr int BUBBLE_LIFT = 50;

extern FontPtr comicFonts[3];
extern ImagePtr comicBubble;
extern ImagePtr comicPortraits[5][2];  // [stage - 1][hero]
extern ImagePtr comicWitch;

// What a dialog of `spec` 1 does when it ends: the park leaves as after its play
// button. The park fills it in.
extern std::function<void()> dialogParkGoPlay;

class TMiniStory {
 public:
  virtual ~TMiniStory() = default;

  std::vector<DialogPtr> dialogs;
  DialogPtr actDialog;

  virtual void setup();
  // The dialogs of a document already read, with their texts from the table.
  void loadDialogs(const TKvdFile& file, const TTxtFile& texts);
  virtual void draw(TEkran* screen);
  virtual void update(TEkran* screen);
  virtual int isActive() const { return actDialog != nullptr; }
  // Starts the dialog when the active profile still has its id pending.
  virtual void StartDialog(const DialogPtr& dialog);
  virtual DialogPtr getDialogByID(int n) const;
  virtual DialogPtr getDialogBySpec(int n) const;
};

extern std::unique_ptr<TMiniStory> miniStory;

// Puts the dialogs and the story's restart into the profile's tables, and the dialogs
// into the park's hooks.
void InstallDialogTables();
