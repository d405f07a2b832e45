/*
 * Loads the comic dialogs and runs the one being shown. InstallDialogTables connects this code to
 * the campaign tables and the park's hooks, through which the park calls update and draw. While no
 * dialog is shown, update looks through the active profile's pending list for one that fits the
 * screen, stage and level; StartDialog takes it off that list and puts a playing copy in
 * actDialog. From then on update and draw serve that copy until actDialog is empty again. Dialogs
 * are matched by id, because each setup creates new objects.
 */
#include "campaign/TMiniStory.h"

#include <algorithm>
#include <cstdio>

#include "campaign/ActiveProfile.h"
#include "campaign/CampaignTables.h"
#include "campaign/ParkHooks.h"
#include "campaign/TPark.h"
#include "campaign/TStory.h"
#include "framework/FontCache.h"
#include "platform/System.h"
#include "framework/TKvdFile.h"
#include "framework/TTxtFile.h"
#include "framework/TextLayout.h"
#include "platform/Draw.h"
#include "platform/Files.h"
#include "framework/Paths.h"

FontPtr comicFonts[3];
ImagePtr comicBubble;
ImagePtr comicPortraits[5][2];
ImagePtr comicWitch;
// Empty until InstallDialogTables fills it; calling an empty std::function throws.
std::function<void()> dialogParkGoPlay;
std::unique_ptr<TMiniStory> miniStory;

namespace {

// In the order of the first index of comicPortraits, and part of the picture file names, so
// reordering changes which stage gets which portrait.
const char* const PORTRAIT_PLACES[5] = {"oldTown", "castle", "asia", "museum", "city"};

int Num(const TKvdFile& f, const std::string& key, int index = 0) {
  // The cast drops the fraction toward zero, so 2.9 becomes 2. The index picks one value from a
  // key that holds several.
  return static_cast<int>(f.getFloat(key, index));
}

void BottomMiddleHandle(const ImagePtr& img) {
  // Puts the handle on the bottom row at the middle column: a picture 201 wide and 300 high gets
  // (100, 299).
  if (img) SetImageHandle(*img, static_cast<float>(img->width() / 2), static_cast<float>(img->height() - 1));
}

}  // namespace

void InstallDialogTables() {
  TCampaignTables& t = CampaignTables();
  // The functions look up the global objects when they are called, not now, so they can be
  // installed before miniStory, story or park exist and they follow a later replacement.
  t.getDialogById = [](int dialogId) { return miniStory ? miniStory->getDialogByID(dialogId) : nullptr; };
  t.reloadDialogs = [] {
    if (!miniStory) return std::vector<DialogPtr>{};
    // Runs the whole setup again, so the returned list holds new dialog objects; pointers taken
    // earlier still refer to the old ones.
    miniStory->setup();
    return miniStory->dialogs;
  };
  t.restartStory = [] {
    if (story) story->setup();
  };
  // The park runs the dialogs and starts its own by id; a spec 1 dialog closes it.
  TParkHooks& h = ParkHooks();
  h.miniStoryUpdate = [](TEkran* screen) {
    if (miniStory) miniStory->update(screen);
  };
  h.miniStoryDraw = [](TEkran* screen) {
    if (miniStory) miniStory->draw(screen);
  };
  h.miniStoryActive = [] { return miniStory && miniStory->isActive(); };
  h.startDialogById = [](int dialogId) {
    if (miniStory) miniStory->StartDialog(miniStory->getDialogByID(dialogId));
  };
  dialogParkGoPlay = [] {
    if (park) park->goPlay();
  };
}

void TMiniStory::setup() {
  const TTxtFilePtr texts = LoadTxtFile(dataRoot + "txt/dialogs.txt");
  const TKvdFilePtr file = LoadKvdFile(dataRoot + "data/dialogs.dat");
  const int sizes[3] = {32, 26, 20};
  // The fonts have to be there before loadDialogs, which measures each line of talk with them.
  for (int i = 0; i < 3; ++i) comicFonts[i] = GetFont(dataRoot + "gfx/fonts/Orvel.ttf", sizes[i]);
  comicBubble = LoadImage(dataRoot + "gfx/comic/comic.png");
  if (comicBubble) SetImageHandle(*comicBubble, 377, 228);
  loadDialogs(*file, *texts);
  for (int s = 0; s < 5; ++s)
    for (int h = 0; h < 2; ++h)
      comicPortraits[s][h] = LoadImage(dataRoot + "gfx/comic/" + PORTRAIT_PLACES[s] + (h == 0 ? "_female" : "_male") +
                                       ".png");
  comicWitch = LoadImage(dataRoot + "gfx/comic/witch.png");
  for (auto& row : comicPortraits)
    for (auto& img : row) BottomMiddleHandle(img);
  BottomMiddleHandle(comicWitch);
}

void TMiniStory::loadDialogs(const TKvdFile& f, const TTxtFile& texts) {
  // Only the list is emptied. A dialog being shown is held by actDialog and goes on through a
  // reload.
  dialogs.clear();
  // The count in the file is limited to 0 to MAX_DIALOGS: 600 reads 500 dialogs, a negative count
  // none. Entries are numbered from 1.
  const int n = std::clamp(Num(f, "dialogs::i"), 0, MAX_DIALOGS);
  for (int i = 1; i <= n; ++i) {
    const std::string key = "dialogs::dialog" + std::to_string(i);
    auto d = std::make_shared<TDialog>();
    d->id = Num(f, key + "::id");
    d->level = Num(f, key + "::level");
    d->stage = Num(f, key + "::stage");
    d->both = Num(f, key + "::both");
    d->spec = Num(f, key + "::spec");
    const std::string screen = f.getString(key + "::screen");
    // Only these two screen names are kept; another name is dropped, and update then has no such
    // name to match with a screen's id.
    d->screen = screen == "PARK" || screen == "MAIN-GAME" ? screen : "";
    const int m = std::clamp(Num(f, key + "::i"), 0, MAX_DIALOG_LINES);
    for (int j = 1; j <= m; ++j) {
      const std::string line = key + "::text" + std::to_string(j);
      auto t = std::make_shared<TTalk>();
      t->player = Num(f, line, 0);
      t->txt = GetTxtLine(texts, Num(f, line, 1));
      t->width = Num(f, line, 2);
      t->adX = Num(f, line, 3);
      t->adY = Num(f, line, 4);
      t->fontN = Num(f, line, 5);
      // fontN indexes comicFonts, here for measuring and later with the talk, so a value outside 0
      // to 2 is reported and replaced before its first use.
      if (t->fontN < 0 || t->fontN > 2) {
        std::printf("MiniDialog error: font %d of dialog %d line %d is not 0, 1 or 2; 0 is used\n", t->fontN, d->id, j);
        t->fontN = 0;
      }
      // Picture numbers in the file are one higher than in the file names, as 0 means no picture:
      // 3 loads image2.png.
      const int pic = Num(f, line, 6);
      if (pic != 0) {
        const std::string path = dataRoot + "gfx/comic/image" + std::to_string(pic - 1) + ".png";
        t->img = LoadImage(path);
        if (t->img)
          MidHandleImage(*t->img);
        else
          Notify("MiniDialog error: No image: " + path + "! - FT: " +
                      std::to_string(static_cast<int>(FileType(path))));
        t->imgAdX = Num(f, line, 7);
        t->imgAdY = Num(f, line, 8);
      }
      // The scale is set to 1 so that a scale left by earlier drawing can't affect the
      // measurement. h keeps half the result, with its fraction: 75 gives 37.5.
      SetScale(1, 1);
      t->h = static_cast<float>(MeasureWrappedText(t->txt, static_cast<float>(t->width), comicFonts[t->fontN], 1)) /
             2.0f;
      d->talks.push_back(t);
    }
    dialogs.push_back(d);
  }
}

void TMiniStory::draw(TEkran* screen) {
  // A dialog stays hidden until the screen has fully faded in, though update already runs it.
  // Without a screen it is drawn at once.
  if (!actDialog || (screen && screen->fade > 0)) return;
  actDialog->draw();
}

void TMiniStory::update(TEkran* screen) {
  if (actDialog) {
    const DialogPtr keep = actDialog;  // the dialog may end itself during its update
    keep->update();
    return;
  }
  TProfile* p = ActiveProfile();
  if (!p || !screen) return;
  // A copy, because StartDialog erases from the profile's list and goes on using its argument. d
  // may refer to an element of the list walked here, and that reference has to outlive the erase.
  const std::vector<DialogPtr> pending = p->miniStorys;
  for (const DialogPtr& held : pending) {
    if (!held) continue;
    // The dialog as loaded now; a profile loaded before a reload may hold the earlier one.
    const DialogPtr current = getDialogByID(held->id);
    const DialogPtr& d = current ? current : held;
    // Dialogs with a spec other than 0 are not started here; they need StartDialog from elsewhere,
    // such as the hook that starts by id. The others need an exact match: one for stage 2, level 3
    // is passed over at level 4.
    if (d->spec != 0 || d->screen != screen->id) continue;
    if (d->level == p->nrLevelu && d->stage == p->nrStageu) {
      StartDialog(d);
      return;
    }
  }
}

void TMiniStory::StartDialog(const DialogPtr& dialog) {
  TProfile* p = ActiveProfile();
  if (!dialog || !p) return;
  // Pending is a matter of the id: a new campaign elsewhere loads new dialog objects.
  auto& pending = p->miniStorys;
  const auto it = std::find_if(pending.begin(), pending.end(),
                               [&](const DialogPtr& d) { return d && d->id == dialog->id; });
  if (it == pending.end()) return;
  // Taken off before it plays, so a second request for the same id finds nothing pending and
  // returns. The argument must not be a reference into this list, since it is used after the
  // erase. A dialog already being shown is replaced.
  pending.erase(it);
  actDialog = dialog->playCopy();
}

DialogPtr TMiniStory::getDialogByID(int n) const {
  // With duplicate ids the first in file order wins. Null means there is none, which StartDialog
  // accepts and ignores.
  for (const DialogPtr& d : dialogs)
    if (d->id == n) return d;
  return nullptr;
}

DialogPtr TMiniStory::getDialogBySpec(int n) const {
  for (const DialogPtr& d : dialogs)
    if (d->spec == n) return d;
  return nullptr;
}
