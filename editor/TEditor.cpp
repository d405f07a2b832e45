/*
 * Runs the editor's frame loop, its palettes and its drawing. Each frame updates, draws, flips the
 * page and only then carries out key and GUI commands, so their effect shows in the next frame.
 * The update finds the palette entry under the pointer (over) and keeps the last clicked one
 * (picked), which the board editing then paints with. Drawing and hit testing compute the palette
 * grids separately from the same origins and steps, so a change to one layout must be made in
 * both.
 */
#include "editor/TEditor.h"

#include <algorithm>

#include "board/TBackGround.h"
#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/TGlobalSnd.h"
#include "framework/TGui.h"
#include "framework/TMouse.h"
#include "levelplay/TMainGame.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "framework/UpdateCommon.h"
#include "framework/Paths.h"

std::unique_ptr<TEditor> editor;

namespace {

// An image that fails to load comes back null, so the drawing code tests its pictures before use.
// A centred one is drawn by its middle, which the palette and board coordinates assume.
ImagePtr Img(const std::string& path, bool centred) {
  ImagePtr img = LoadImage(path);
  if (img && centred) MidHandleImage(*img);
  return img;
}

void PlainState() { ResetHudDrawState(); }

// x and y are the centre. The draw state is reset on the way out, so a caller has to set its own
// scale or colour after this call, not before.
void RedSquare(float x, float y, float size, float alpha) {
  SetBlend(Blend::ALPHA);
  SetColor(255, 0, 0);
  SetAlpha(alpha);
  SetScale(1, 1);
  DrawRect(x - size / 2, y - size / 2, size, size);
  PlainState();
}

bool Contains(const std::vector<ChipDataPtr>& list, const ChipDataPtr& type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

TEditor::TEditor() { id = "EDITOR"; }

void SetupEditor() {
  if (editor) editor->setup();
  // The loading screen has set the in-game screen up already on a normal start.
  if (mainGame && !mainGame->m3Game) mainGame->setup();
  if (globalSnd) globalSnd->sounds = {};
}

void TEditor::setup() {
  if (levelsFolder.empty()) levelsFolder = dataRoot + LEVELS_FOLDER;
  // The loading screen has read the list already; reading it again would list every
  // background twice.
  if (backgroundList.empty()) LoadBackgrounds();
  m3Game = std::make_shared<TM3Game>();
  m3Game->loadTables(dataRoot);
  m3Game->chestImg[0] = Img(dataRoot + "gfx/tiles/chest.png", true);
  m3Game->chestImg[1] = Img(dataRoot + "gfx/tiles/chest1.png", true);
  gamePanelImg = LoadImage("_MATERIALY/pomoc.png");
  chainImages[0] = Img(dataRoot + "gfx/tiles/chain.png", true);
  chainImages[1] = Img(dataRoot + "gfx/tiles/chain2.png", true);
  m3Game->linia = LoadImage(dataRoot + "gfx/gui/maingame/linia.png");
  if (m3Game->linia) SetImageHandle(*m3Game->linia, m3Game->linia->width() / 2.0f, 1);
  font1 = GetFont(dataRoot + "gfx/fonts/bluehigh.ttf", 14);
  Gui = LoadGui(dataRoot + "gfx/gui/editor/editor.gui");
  // Emptied first so that a second set-up does not list the items twice.
  editedTile.clear();
  const struct {
    int id;
    const char* path;
  } items[] = {{TEDTile::CREATOR, "gfx/gui/editor/chip-creator.png"},
               {TEDTile::CHAIN, "gfx/tiles/chain.png"},
               {TEDTile::DOUBLE_CHAIN, "gfx/tiles/chain2.png"}};
  for (const auto& item : items) {
    auto t = std::make_shared<TEDTile>();
    t->id = item.id;
    t->img = Img(dataRoot + item.path, true);
    editedTile.push_back(t);
  }
  // The creator must stay the first item: its picture also marks the creator cells on the board.
  crImg = editedTile[0]->img;
}

void TEditor::prepare() { level_NEW(); }

void TEditor::mainLoop() {
  prepare();
  // Cleared on entry, or a second visit to the editor would end before its first frame.
  leaving = 0;
  while (!leaving) frame();
}

void TEditor::frame() {
  update();
  draw();
  EndFrame();
  _commands();
}

void TEditor::_commands() {
  if (KeyHit(Key::RIGHT)) {
    ++numerLevelu;
    // The number is stepped first and taken back when the load fails: with level 7 open and no
    // level 8 to load, it stays 7.
    if (!_load_level(levelsFolder + "level-" + std::to_string(numerLevelu) + ".lvl")) --numerLevelu;
  }
  if (KeyHit(Key::LEFT)) {
    --numerLevelu;
    if (!_load_level(levelsFolder + "level-" + std::to_string(numerLevelu) + ".lvl")) ++numerLevelu;
  }
  if (KeyHit('X')) replaceAction = !replaceAction;
  auto clicked = [this](const char* item) { return Gui && Gui->clickedItem(item); };
  if (KeyHit(Key::ESCAPE) || clicked("EXIT")) {
    // Leaving drops the other commands of this frame.
    leaving = 1;
    return;
  }
  if (clicked("LOAD")) level_LOAD();
  if (clicked("SAVE")) level_SAVE();
  if (clicked("NEW") || KeyHit('N')) level_NEW();
  if (clicked("ADDLEFT")) ADD_LEFT();
  if (clicked("ADDRIGHT")) ADD_RIGHT();
  if (clicked("ADDUP")) ADD_UP();
  if (clicked("ADDDOWN")) ADD_DOWN();
  if (clicked("REMOVELEFT")) REMOVE_LEFT();
  if (clicked("REMOVERIGHT")) REMOVE_RIGHT();
  if (clicked("REMOVEUP")) REMOVE_UP();
  if (clicked("REMOVEDOWN")) REMOVE_DOWN();
  if (clicked("SWAP")) SET_MATCH_SWAP();
  if (clicked("CHAIN")) SET_MATCH_CHAIN();
  if (clicked("GROUP")) SET_MATCH_GROUP();
  if (KeyHit('M')) createMatchesList();
  if (clicked("RANDOM") || KeyHit('R')) level_RANDOM();
  if (clicked("prevback")) background_prev();
  if (clicked("nextback")) background_next();
  if (clicked("plus")) time_plus();
  if (clicked("minus")) time_minus();
  if (KeyHit('C')) showAll = !showAll;
}

void TEditor::update() {
  UpdateCommon(0);
  if (showAll) {
    // The cell types must go first: that step clears over, while the other three only set it.
    _updateTilesPick();
    _updateSpecTilesPick();
    _updateChipsPick();
    _updateBonusesPick();
  }
  // Runs after the palettes, so a chip picked in this frame has already used up its click.
  _updateLevelEdit();
  _updateSpecGui();
  _updateGui();
}

void TEditor::draw() {
  _drawBack();
  _drawLevel();
  _drawPanel();
  if (showAll) {
    _drawTiles();
    _drawBonuses();
    _drawSpecTiles();
    _drawChips();
  }
  _drawMatchedChips();
  PlainState();
  _drawGui();
  PlainState();
}

void TEditor::_drawBack() {
  if (m3Game) m3Game->drawBack();
}

void TEditor::_drawLevel() {
  PlainState();
  if (m3Game && level) {
    m3Game->drawEDITOR();
    PlainState();
    for (const TilePtr& cell : level->tile)
      if (cell && cell->creator && cell->dim && crImg) DrawImage(*crImg, cell->dim->x, cell->dim->y);
  }
  PlainState();
  if (gamePanelImg) DrawImage(*gamePanelImg, 0, 0);
}

// Minutes are not limited to two digits: 605 seconds give "10:05", 6000 give "100:00", and a
// negative time counts as zero.
std::string TEditor::getTimeString(int seconds) {
  auto two = [](int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); };
  if (seconds < 0) seconds = 0;
  return two(seconds / 60) + ":" + two(seconds % 60);
}

void TEditor::_drawPanel() {
  PlainState();
  SetImageFont(font1);
  std::string name = fileName;
  // The folder is cut off before the extension, so a dot in a folder name does no harm:
  // "data/levels/level-7.lvl" becomes "level-7".
  const size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  DrawText("URL: " + name, 620, 10);
  DrawText("TIME: " + getTimeString(level ? level->czas : 0), 620, 25);
  DrawText("(SPACE) - put/remove chest", 620, 40);
}

// Palettes. Our cell pictures are a board cell wide, so a palette shrinks them to its
// cell step.

namespace {
// A board cell 56 wide gives 42 / 56 = 0.75. Without settings or a positive width the palette's
// own cell size is used, which gives a scale of 1.
float PaletteScale(const TM3Game* game) {
  const float cell = game && game->settings && game->settings->sizeX > 0 ? game->settings->sizeX : TEditor::CELL;
  return TEditor::CELL / cell;
}
}  // namespace

// Draws the entry once plainly, then again over itself for each mark: a faint light copy under the
// pointer, a green one when picked. Each mark restores the blend, alpha or colour it changed, so
// both can show on one entry. The empty test matters because over and picked start out empty and
// would equal an empty entry.
void TEditor::_drawEntryMarks(const TPaletteEntry& entry, float scale, const std::function<void()>& drawIt) {
  SetScale(scale, scale);
  drawIt();
  if (!entry.empty() && entry == over) {
    SetBlend(Blend::LIGHT);
    SetAlpha(0.3f);
    drawIt();
    SetBlend(Blend::ALPHA);
    SetAlpha(1);
  }
  if (!entry.empty() && entry == picked) {
    SetColor(0, 255, 0);
    drawIt();
    SetColor(255, 255, 255);
  }
  SetScale(1, 1);
}

void TEditor::_drawTiles() {
  if (!m3Game) return;
  PlainState();
  const float scale = PaletteScale(m3Game.get());
  for (size_t i = 0; i < m3Game->tilesList.size(); ++i) {
    const TileDataPtr& td = m3Game->tilesList[i];
    // Entries fill rows of three from the centre of the first one: entry 4 is in column 1 of row
    // 1, at 900 + 42 = 942 and 60 + 42 = 102.
    const float x = tileX + static_cast<float>(i % 3) * CELL, y = tileY + static_cast<float>(i / 3) * CELL;
    // The "no cell" type has a clear picture: its place is outlined so it can be found.
    if (td->id == 0) {
      // Half of 42 less 2 is 19, so the outline stays two pixels inside the cell on each side.
      const float h = CELL / 2 - 2;
      SetColor(200, 200, 200);
      DrawLine(x - h, y - h, x + h, y - h);
      DrawLine(x + h, y - h, x + h, y + h);
      DrawLine(x + h, y + h, x - h, y + h);
      DrawLine(x - h, y + h, x - h, y - h);
      SetColor(255, 255, 255);
    }
    _drawEntryMarks({td, nullptr, nullptr}, scale, [&] { td->draw(x, y, 0, true); });
  }
  PlainState();
}

void TEditor::_drawSpecTiles() {
  PlainState();
  const float scale = m3Game ? PaletteScale(m3Game.get()) : 1;
  for (size_t i = 0; i < editedTile.size(); ++i) {
    const EDTilePtr& t = editedTile[i];
    const float x = specTileX + static_cast<float>(i % 3) * CELL, y = specTileY + static_cast<float>(i / 3) * CELL;
    _drawEntryMarks({nullptr, t, nullptr}, scale, [&] {
      if (t->img) DrawImage(*t->img, x, y);
    });
  }
  PlainState();
}

void TEditor::_drawBonuses() {
  if (!m3Game) return;
  PlainState();
  const float scale = PaletteScale(m3Game.get());
  for (size_t i = 0; i < m3Game->bonusList.size(); ++i) {
    const ChipDataPtr& cd = m3Game->bonusList[i];
    const float x = bonusX + static_cast<float>(i % 3) * CELL, y = bonusY + static_cast<float>(i / 3) * CELL;
    // The square marks a type the level deals. It is drawn before the picture, which would
    // otherwise be covered.
    if (level && Contains(level->availableBonus, cd)) RedSquare(x, y, CELL, 0.5f);
    _drawEntryMarks({nullptr, nullptr, cd}, scale, [&] {
      if (cd->gfx) DrawImage(*cd->gfx, x, y);
    });
  }
  PlainState();
}

float TEditor::_chipsTop() const {
  // Our bonus palette is longer than the chip palette's place allows: the chips then
  // start below its last row.
  const size_t bonuses = m3Game ? m3Game->bonusList.size() : 0;
  // bonusY is the centre of the first row, so half a cell is taken off to get the last row's lower
  // edge. With 17 bonuses there are (17 + 2) / 3 = 6 rows ending at 250 + 252 - 21 = 481, and the
  // chips start at 481 + 15.75 + 8 = 504.75. With 9 the sum is 378.75, so chipsY, 410, holds.
  const float bonusEnd = bonusY + static_cast<float>((bonuses + 2) / 3) * CELL - CELL / 2;
  return std::max(chipsY, bonusEnd + CELL * CHIP_SCALE / 2 + 8);
}

void TEditor::_drawChips() {
  if (!m3Game) return;
  PlainState();
  const float step = CELL * CHIP_SCALE, top = _chipsTop();
  // The chips are shrunk twice, to the palette cell and then by CHIP_SCALE, to match their smaller
  // step.
  const float scale = PaletteScale(m3Game.get()) * CHIP_SCALE;
  for (size_t i = 0; i < m3Game->chipsList.size(); ++i) {
    const ChipDataPtr& cd = m3Game->chipsList[i];
    const float x = chipsX + static_cast<float>(i % 5) * step, y = top + static_cast<float>(i / 5) * step;
    if (level && Contains(level->availableChips, cd)) RedSquare(x, y, step, 0.5f);
    _drawEntryMarks({nullptr, nullptr, cd}, scale, [&] {
      if (cd->gfx) DrawImage(*cd->gfx, x, y);
    });
  }
  PlainState();
  SetImageFont(font1);
  DrawText("used: " + std::to_string(level ? level->availableChips.size() : 0), 940, 720);
}

void TEditor::_drawMatchedChips() {
  if (!level || level->matchType == "CHAIN") return;
  for (const ChipPtr& chip : matchesList)
    if (chip && chip->tile && chip->tile->dim) RedSquare(chip->tile->dim->x, chip->tile->dim->y, CELL, 0.4f);
}

// ox and oy are the centre of the first entry; half moves back to its top left corner. The far
// edges are excluded, so a pointer on a shared border belongs to one entry only. In the cell type
// palette, entry 1 covers x from 921 up to 963. Returns -1 when nothing is hit or there is no
// mouse.
int TEditor::_hit(float ox, float oy, float step, int perRow, int count, float half, float size) const {
  TMouse* m = GetMouse();
  if (!m) return -1;
  const float mx = static_cast<float>(m->x), my = static_cast<float>(m->y);
  for (int i = 0; i < count; ++i) {
    const float x = ox + static_cast<float>(i % perRow) * step - half, y = oy + static_cast<float>(i / perRow) * step - half;
    if (mx >= x && mx < x + size && my >= y && my < y + size) return i;
  }
  return -1;
}

void TEditor::_pick(const TPaletteEntry& entry) {
  over = entry;
  TMouse* m = GetMouse();
  if (m && m->leftPressed) picked = entry;
}

void TEditor::_updateTilesPick() {
  // Cleared before the board check, so no old highlight stays when the pointer has left the
  // palettes.
  over = {};
  if (!m3Game) return;
  const int i = _hit(tileX, tileY, CELL, 3, static_cast<int>(m3Game->tilesList.size()), CELL / 2, CELL);
  if (i >= 0) _pick({m3Game->tilesList[i], nullptr, nullptr});
}

void TEditor::_updateSpecTilesPick() {
  const int i = _hit(specTileX, specTileY, CELL, 3, static_cast<int>(editedTile.size()), CELL / 2, CELL);
  if (i >= 0) _pick({nullptr, editedTile[i], nullptr});
}

void TEditor::_updateChipsPick() {
  if (!m3Game) return;
  const float step = CELL * CHIP_SCALE;
  // The hit square of 31 is just under the step of 31.5, so neighbouring chips do not overlap.
  const int i = _hit(chipsX, _chipsTop(), step, 5, static_cast<int>(m3Game->chipsList.size()), step / 2, 31);
  if (i < 0) return;
  const ChipDataPtr cd = m3Game->chipsList[i];
  over = {nullptr, nullptr, cd};
  TMouse* m = GetMouse();
  if (!m || !m->leftPressed) return;
  picked = over;
  // A click also toggles the type in the level's list: a second click on the same chip takes it
  // out again.
  checkPickedTile(cd);
  m->leftPressed = 0;  // the pick does not paint the board in the same frame
  if (!replaceAction) return;
  // In replace mode the first click names the chip to be replaced. The second click has already
  // put its chip in picked, which replaceChips reads as the new type before it ends the mode.
  if (!toReplace)
    toReplace = cd;
  else
    replaceChips();
}

void TEditor::_updateBonusesPick() {
  if (!m3Game) return;
  const int i = _hit(bonusX, bonusY, CELL, 3, static_cast<int>(m3Game->bonusList.size()), CELL / 2, CELL);
  if (i < 0) return;
  const ChipDataPtr cd = m3Game->bonusList[i];
  over = {nullptr, nullptr, cd};
  TMouse* m = GetMouse();
  if (!m || !m->leftPressed) return;
  picked = over;
  checkPickedTile(cd);
}

void TEditor::_updateSpecGui() {
  if (!Gui || !level) return;
  const char* names[3] = {"swap", "chain", "group"};
  const char* types[3] = {"SWAP", "CHAIN", "GROUP"};
  for (int k = 0; k < 3; ++k)
    if (GuiObjectPtr item = Gui->getItem(names[k])) {
      // Set again every frame, so the buttons also follow a match type that comes with a loaded or
      // new level.
      if (level->matchType == types[k])
        item->setRGB(0, 255, 0);
      else
        item->setRGB(255, 255, 255);
    }
}
