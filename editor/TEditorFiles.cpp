// The editor's level files: a new level, loading (the numbered files and any file
// chosen) and saving, with their questions.
#include <cstdio>

#include "editor/TEditor.h"
#include "editor/TPathEntry.h"
#include "framework/StringUtils.h"
#include "framework/TKvdFile.h"
#include "framework/VirtualScreen.h"
#include "levelplay/TLevelHost.h"
#include "levelplay/TMainGame.h"
#include "platform/Display.h"
#include "platform/System.h"
#include "framework/Paths.h"

namespace {
constexpr int WINDOW_W = 1024, WINDOW_H = 768, WINDOW_HZ = 60, VIRTUAL_MODE = 3;
constexpr float NEW_X = 512, NEW_Y = 420, LOADED_X = 512, LOADED_Y = 370;

// Binding a level to the in-game screen saves the player's profile with it. The
// editor's levels are not the player's: they are bound through a host that answers as
// the installed one does and saves nothing.
class TNoSaveHost : public TLevelHost {
 public:
  explicit TNoSaveHost(TLevelHost& host) : inner(host) {}
  std::string GameMode() const override { return inner.GameMode(); }
  int LevelNumber() const override { return inner.LevelNumber(); }
  int StageNumber() const override { return inner.StageNumber(); }
  int Hero() const override { return inner.Hero(); }
  void PowerUpsUnlocked(int flags[6]) const override { inner.PowerUpsUnlocked(flags); }
  bool StarThresholds(TStarThresholds& out) const override { return inner.StarThresholds(out); }
  // Nothing of the profile changes.
  void SetGameType(const std::string& /*type*/) override {}
  void SaveProfile() override {}
  void SaveProfiles() override {}
  void SetMatchType(const std::string& /*type*/) override {}
  void PowerUpUsed(int /*k*/) override {}
  void LevelWon(const TLevel& /*level*/) override {}

 private:
  TLevelHost& inner;
};

void BindInGame(const LevelPtr& lv) {
  if (!mainGame) return;
  TLevelHost& installed = LevelHost();
  TNoSaveHost quiet(installed);
  SetLevelHost(&quiet);
  mainGame->setLevel(lv);
  SetLevelHost(&installed);
}

}  // namespace

void TEditor::_bind(const LevelPtr& lv, float x, float y) {
  level = lv;
  lOver = nullptr;
  level->m3Game = m3Game.get();
  level->settings = m3Game->settings;
  m3Game->setLevel(level);
  BindInGame(level);
  level->setPosition(x, y);
  _rebuildFrames();
  createMatchesList();
}

void TEditor::level_NEW() {
  if (!m3Game) return;
  fileName.clear();
  _bind(NewEditorLevel(NEW_SIDE, NEW_SIDE, m3Game.get()), NEW_X, NEW_Y);
}

bool TEditor::_load_level(const std::string& path) {
  if (!m3Game) return false;
  // A fresh window after the system's requester, which may have covered a full screen.
  CloseGraphics();
  if (OpenGraphics(WINDOW_W, WINDOW_H, false, WINDOW_HZ)) SetVirtualGraphics(WINDOW_W, WINDOW_H, VIRTUAL_MODE);
  const TKvdFilePtr file = LoadKvdFile(path);
  LevelPtr lv = LoadLevel(*file, m3Game.get(), "SWAP");
  if (!lv || lv->rows < 1 || lv->cols < 1) {
    Notify("The level file cannot be loaded, the editor keeps its level: " + path);
    return false;
  }
  // The reader leaves the match type to its caller; the editor keeps the file's.
  const std::string type = UpperCase(file->getString("level::data::matchType"));
  if (type == "SWAP" || type == "CHAIN" || type == "GROUP") lv->matchType = type;
  fileName = path;
  _bind(lv, LOADED_X, LOADED_Y);
  return true;
}

void TEditor::level_LOAD() {
  const std::string path = AskLevelPath(false, levelsFolder, this);
  if (!path.empty()) _load_level(path);
}

bool TEditor::noCreators() const {
  if (!level) return true;
  for (const TilePtr& cell : level->tile)
    if (cell && cell->creator) return false;
  return true;
}

std::string TEditor::whyNotSavable(const TLevel& lv) {
  if (lv.rows < 1 || lv.cols < 1) return "the board has no rows or columns";
  if (lv.rows > TLevel::MAX_SIDE || lv.cols > TLevel::MAX_SIDE)
    return "the board is larger than " + std::to_string(TLevel::MAX_SIDE) + " cells a side";
  if (lv.tile.size() != static_cast<size_t>(lv.rows) * lv.cols) return "the board's cells do not fill its grid";
  for (const TilePtr& cell : lv.tile)
    if (cell && cell->exists()) return "";
  return "the board has no cell";
}

bool TEditor::saveTo(const std::string& path) {
  if (!level) return false;
  const std::string why = whyNotSavable(*level);
  if (!why.empty()) {
    Notify("The level is not saved, the game could not load it: " + why + ".");
    return false;
  }
  // Writing records a puzzle chip on the board in the level's puzzle flag.
  if (!SaveEditorLevel(*level, path)) {
    Notify("The level could not be saved: " + path);
    return false;
  }
  fileName = path;
  return true;
}

void TEditor::level_SAVE() {
  if (noCreators() && !Confirm(NO_CREATORS_QUESTION)) return;
  const std::string path = AskLevelPath(true, levelsFolder, this);
  if (!path.empty()) saveTo(path);
}
