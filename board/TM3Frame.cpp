/*
 * Builds, places, draws and stores the border around a level's board. The frame grid is two cells
 * wider and higher than the board, so board cell [r, c] is frame cell [r + 1, c + 1] and the outer
 * ring has room for edges outside the board. Piece types come from a document into the game's
 * list; the builder then picks edge and corner pieces for each unoccupied frame cell from its
 * neighbours, adds plant pieces in a second pass and finally computes positions. The result lives
 * in the level's ramka, so builders are short-lived helpers.
 */
#include "board/TM3Frame.h"

#include <algorithm>
#include <cmath>

#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "framework/Paths.h"
#include "framework/PictureReport.h"
#include "framework/TKvdFile.h"
#include "platform/Draw.h"
#include "platform/System.h"

namespace {

// A pieces file asking for more records than this is not a pieces file of this game.
constexpr int MAX_RECORDS = 1024;
// Ids that never stay in a frame cell, and the first id of the plant pieces.
constexpr int NO_PIECE_A = 0, NO_PIECE_B = 13, FIRST_PLANT = 14;

// The static list gives a level without an engine something valid to refer to for the whole run;
// lookups in it find nothing, so no pieces are added.
const FrameDataList& NoPieces() {
  static const FrameDataList none;
  return none;
}

// Compares the pointers, not the ids, so it recognises a piece taken from the same list. A null
// piece is never held.
bool Holds(const FrameDataList& list, const FrameDataPtr& piece) {
  return piece && std::find(list.begin(), list.end(), piece) != list.end();
}

}  // namespace

// The ids are wrapped in quotes and separated by blanks, as in "5 14"; a cell without pieces gives
// just the two quotes.
std::string TM3Frame::getString() const {
  std::string text = "\"";
  for (size_t k = 0; k < lista.size(); ++k) {
    if (k) text += " ";
    text += std::to_string(lista[k] ? lista[k]->id : 0);
  }
  return text + "\"";
}

namespace {
// No field of a type record (id, frame count, cell size in pixels, colour) comes near
// a million; a number beyond it is a broken file and reads as 0.
constexpr int MAX_FIELD = 1000000;
}  // namespace

void TM3Frame::draw() const {
  // Pieces are drawn in list order, so the plants, which are appended last, lie over the edges.
  // Positions are cut to whole pixels.
  for (const FrameDataPtr& piece : lista) {
    SetAlpha(a);
    SetScale(s, s);
    SetRotation(0);
    SetColor(255, 255, 255);
    SetBlend(Blend::ALPHA);
    if (piece && piece->gfx) DrawImage(*piece->gfx, std::trunc(x), std::trunc(y), 0);
  }
}

FrameDataPtr ReadFrameData(const TKvdFile& file, int n) {
  auto fd = std::make_shared<TM3FrameData>();
  const std::string p = "frames::frame" + std::to_string(n);
  auto num = [&](const std::string& key, int index = 0) {
    return file.getInt(p + key, -MAX_FIELD, MAX_FIELD, 0, index);
  };
  fd->id = num("::id");
  fd->frames = num("::frames");
  fd->typ = file.getString(p + "::typ");
  fd->frameW = num("::framesDim", 0);
  fd->frameH = num("::framesDim", 1);
  fd->adx = num("::addX");
  fd->ady = num("::addY");
  fd->dx = num("::dir", 0);
  fd->dy = num("::dir", 1);
  const int orn = num("::orn");
  fd->url = dataRoot + file.getString(p + "::gfx");

  const int flags = ImageFlags::FILTERED | ImageFlags::MIPMAPPED;
  // Fewer than two frames means a single picture; otherwise the file is cut into cells of frameW
  // by frameH, starting with cell 0.
  fd->gfx = fd->frames < 2 ? LoadImage(fd->url, flags)
                           : LoadAnimImage(fd->url, fd->frameW, fd->frameH, 0, fd->frames, flags);
  if (!fd->gfx) {
    Notify(PictureLoadReport("TILE", fd->url));
    // The record is still returned without its picture, so its id and direction keep working in
    // the builder; draw skips pieces that have no gfx.
    return fd;
  }
  // With orn set the handle is the picture's centre plus the offset, otherwise a fixed 24 plus the
  // offset. For a picture 64 wide and addX 2 that gives 34 or 26.
  if (orn != 0)
    SetImageHandle(*fd->gfx, static_cast<float>(fd->gfx->width() / 2 + fd->adx),
                   static_cast<float>(fd->gfx->height() / 2 + fd->ady));
  else
    SetImageHandle(*fd->gfx, static_cast<float>(fd->adx + 24), static_cast<float>(fd->ady + 24));
  return fd;
}

void LoadFrameList(TM3Game& game, const std::string& path) { LoadFrameList(game, *LoadKvdFile(path)); }

void LoadFrameList(TM3Game& game, const TKvdFile& file) {
  game.frameList.clear();
  // This is the index of the last record, not a count, so the loop includes it and begins with
  // frame0.
  const int last = file.getLastRecord("frames::i", 0, MAX_RECORDS);
  for (int k = 0; k <= last; ++k) {
    FrameDataPtr fd = ReadFrameData(file, k);
    fd->m3Game = &game;
    game.frameList.push_back(fd);
  }
}

FrameDataPtr GetFrameData(const FrameDataList& pieces, int id) {
  for (const FrameDataPtr& fd : pieces)
    if (fd && fd->id == id) return fd;
  return nullptr;
}

// The typ tells pieces of the same direction apart: the builder asks with an empty typ for edges
// and outer corners and with "IN" for inner corners. The first match in the list wins.
FrameDataPtr GetFrameDataByDir(const FrameDataList& pieces, int dx, int dy, const std::string& typ) {
  for (const FrameDataPtr& fd : pieces)
    if (fd && fd->dx == dx && fd->dy == dy && fd->typ == typ) return fd;
  return nullptr;
}

TM3FrameBuilder::TM3FrameBuilder(TLevel& lv)
    : level(lv), pieces(lv.m3Game ? lv.m3Game->frameList : NoPieces()) {}

TM3FrameBuilder::TM3FrameBuilder(TLevel& lv, const FrameDataList& list) : level(lv), pieces(list) {}

// Takes frame coordinates. On an 8 x 8 board the grid is 10 x 10 and board cell [0, 0] sits at
// index 1 * 10 + 1 = 11.
TM3Frame* TM3FrameBuilder::frameAt(int row, int col) const {
  const int fr = level.rows + 2, fc = level.cols + 2;
  if (row < 0 || col < 0 || row >= fr || col >= fc) return nullptr;
  const size_t k = static_cast<size_t>(row) * fc + col;
  return k < level.ramka.size() ? level.ramka[k].get() : nullptr;
}

// Gives -1 where there is no type at all, which covers the outer ring and anything beyond it, so
// callers test for above 0 to mean an occupied cell.
int TM3FrameBuilder::_typeAt(int row, int col) const {
  const TM3Frame* f = frameAt(row, col);
  return f && f->td ? f->td->id : -1;
}

void TM3FrameBuilder::_addByDir(FrameDataList& list, int dx, int dy, const std::string& typ) const {
  if (FrameDataPtr fd = GetFrameDataByDir(pieces, dx, dy, typ)) list.push_back(fd);
}

void TM3FrameBuilder::_addById(FrameDataList& list, int id) const {
  if (FrameDataPtr fd = GetFrameData(pieces, id)) list.push_back(fd);
}

std::vector<FramePtr> TM3FrameBuilder::CreateFramesTab() const {
  const int fr = std::max(level.rows, 0) + 2, fc = std::max(level.cols, 0) + 2;
  std::vector<FramePtr> grid(static_cast<size_t>(fr) * fc);
  for (int i = 0; i < fr; ++i)
    for (int j = 0; j < fc; ++j) {
      auto f = std::make_shared<TM3Frame>();
      // Only inner cells take over a board type; the outer ring keeps a null td and therefore
      // counts as unoccupied.
      if (i >= 1 && i <= level.rows && j >= 1 && j <= level.cols)
        if (const TTile* cell = level.getTile(i - 1, j - 1)) f->td = cell->td;
      grid[static_cast<size_t>(i) * fc + j] = f;
    }
  return grid;
}

int TM3FrameBuilder::isTileOcc(int row, int col) const {
  const TM3Frame* f = frameAt(row, col);
  return f && f->td && f->td->id != 0 ? 1 : 0;
}

// Takes board coordinates, unlike isTileOcc, which takes frame coordinates. A place outside the
// board is not free here, so a negated call is true there.
int TM3FrameBuilder::isTileFree(int row, int col) const {
  if (!level.inside(row, col)) return 0;
  const TTile* cell = level.getTile(row, col);
  return cell && cell->typeId() == 0 ? 1 : 0;
}

int TM3FrameBuilder::HaveFrame(int row, int col, int id) const {
  const TM3Frame* f = frameAt(row, col);
  if (!f) return 0;
  for (const FrameDataPtr& fd : f->lista)
    if (fd && fd->id == id) return 1;
  return 0;
}

int TM3FrameBuilder::HavePlantFrame(int row, int col) const {
  const TM3Frame* f = frameAt(row, col);
  if (!f) return 0;
  for (const FrameDataPtr& fd : f->lista)
    if (fd && fd->id >= FIRST_PLANT) return 1;
  return 0;
}

// The direction points from the unoccupied cell to its occupied neighbour, with dx along columns
// and dy along rows: dx 1, dy 0 asks for the piece used when the cell to the right is occupied.
void TM3FrameBuilder::setDirectedFrame(FrameDataList& list, int row, int col, int dx, int dy) const {
  if (_typeAt(row + dy, col + dx) <= 0) return;
  if (dx == 0 || dy == 0)
    _addByDir(list, dx, dy, "");
  else
    setDirectedFrameCor(list, row, col, dx, dy);
}

void TM3FrameBuilder::setDirectedFrameCor(FrameDataList& list, int row, int col, int dx, int dy) const {
  // An outer corner is needed only where the board touches this cell by its diagonal alone. If
  // either straight neighbour is occupied, an edge piece already borders that side.
  if (!isTileOcc(row + dy, col) && !isTileOcc(row, col + dx)) _addByDir(list, dx, dy, "");
}

void TM3FrameBuilder::setDirectedFrameInnerCor(FrameDataList& list, int row, int col, int dx,
                                               int dy) const {
  // The opposite case to the outer corner: the diagonal and both straight neighbours are occupied,
  // so the cell sits in a bend of the board.
  if (_typeAt(row + dy, col + dx) > 0 && isTileOcc(row + dy, col) && isTileOcc(row, col + dx))
    _addByDir(list, dx, dy, "IN");
}

void TM3FrameBuilder::setDirectedFrameInnerCorDouble1(FrameDataList& list, int row, int col) const {
  // Bounded in frame coordinates against the board's size, as the pieces were drawn for.
  if (row < 1 || row > level.rows - 2 || col < 1 || col > level.cols - 2) return;
  const TTile* hole = level.getTile(row - 1, col - 1);
  if (!hole || !hole->td || hole->td->id != 0) return;
  static constexpr int dirs[4][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
  for (const auto& d : dirs) {
    const int dx = d[0], dy = d[1];
    // Handles two holes that touch only by a corner. For board hole [2, 2] and direction 1, 1,
    // cell [3, 3] must be free while [3, 2] and [2, 3] are not. setDirectedFrameInnerCor wants
    // that diagonal occupied, so the two steps cannot add the same corner.
    if (isTileFree(row - 1 + dy, col - 1 + dx) && !isTileFree(row - 1 + dy, col - 1) &&
        !isTileFree(row - 1, col - 1 + dx))
      _addByDir(list, dx, dy, "IN");
  }
}

// Works from the pieces already chosen, not from the cells: where two edges that meet are both in
// the list, their inner corner is added unless an earlier step did so.
void TM3FrameBuilder::setDirectedFrameInnerCorDouble2(FrameDataList& list) const {
  const FrameDataPtr left = GetFrameDataByDir(pieces, -1, 0, ""), right = GetFrameDataByDir(pieces, 1, 0, "");
  const FrameDataPtr up = GetFrameDataByDir(pieces, 0, -1, ""), down = GetFrameDataByDir(pieces, 0, 1, "");
  auto corner = [&](const FrameDataPtr& side, const FrameDataPtr& end, int dx, int dy) {
    if (!Holds(list, side) || !Holds(list, end)) return;
    const FrameDataPtr in = GetFrameDataByDir(pieces, dx, dy, "IN");
    if (in && !Holds(list, in)) list.push_back(in);
  };
  corner(left, up, -1, -1);
  corner(left, down, -1, 1);
  corner(right, up, 1, -1);
  corner(right, down, 1, 1);
}

FrameDataList TM3FrameBuilder::CreateTileFramesList(int row, int col) const {
  FrameDataList list;
  if (isTileOcc(row, col)) return list;
  static constexpr int around[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  for (const auto& d : around) setDirectedFrame(list, row, col, d[0], d[1]);
  static constexpr int diagonals[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  for (const auto& d : diagonals) setDirectedFrameInnerCor(list, row, col, d[0], d[1]);
  setDirectedFrameInnerCorDouble1(list, row, col);
  // Must stay last, because it reads the edges and corners collected by the steps above.
  setDirectedFrameInnerCorDouble2(list);
  return list;
}

// The ids added here are 14 to 25, so the tests for ids 1 to 8 see just what the first pass left.
// Only the HavePlantFrame tests depend on the scan order, row by row from the left.
void TM3FrameBuilder::_plantPass() {
  const int fr = level.rows + 2, fc = level.cols + 2;
  for (int i = 0; i < fr; ++i)
    for (int j = 0; j < fc; ++j) {
      FrameDataList& list = frameAt(i, j)->lista;
      // Each test sees what earlier tests and cells added.
      if (HaveFrame(i, j - 1, 5))
        _addById(list, 14);
      else if (HaveFrame(i, j + 1, 6))
        _addById(list, 15);
      if (HaveFrame(i, j - 1, 8))
        _addById(list, 16);
      else if (HaveFrame(i, j + 1, 7))
        _addById(list, 17);
      if (HaveFrame(i - 1, j, 5))
        _addById(list, 18);
      else if (HaveFrame(i - 1, j, 6))
        _addById(list, 19);
      if (HaveFrame(i + 1, j, 7))
        _addById(list, 20);
      else if (HaveFrame(i + 1, j, 8))
        _addById(list, 21);
      // Places a plant where two neighbouring cells share an edge piece and neither has a plant
      // yet. In a row of four cells with piece 4 and no plants, the second gets 22, the third is
      // refused because of the second, and the fourth gets one again.
      auto pair = [&](int ni, int nj, int id, int plant) {
        if (HaveFrame(ni, nj, id) && HaveFrame(i, j, id) && !HavePlantFrame(ni, nj) && !HavePlantFrame(i, j))
          _addById(list, plant);
      };
      pair(i, j - 1, 4, 22);
      pair(i, j - 1, 2, 23);
      pair(i - 1, j, 3, 24);
      pair(i - 1, j, 1, 25);
    }
}

void TM3FrameBuilder::CreateLevelFrames() {
  // The grid must be in the level before anything else, since frameAt and all tests built on it
  // read level.ramka.
  level.ramka = CreateFramesTab();
  const int fr = level.rows + 2, fc = level.cols + 2;
  for (int i = 0; i < fr; ++i)
    for (int j = 0; j < fc; ++j) {
      TM3Frame* f = frameAt(i, j);
      f->lista = CreateTileFramesList(i, j);
      // Removed only once the cell's list is complete, so the inner corner step could still find
      // these pieces in it.
      std::erase_if(f->lista, [](const FrameDataPtr& fd) { return fd->id == NO_PIECE_A || fd->id == NO_PIECE_B; });
      f->lvl = &level;
    }
  // Needs its own pass, because it also looks at the cells to the right and below, whose lists
  // would not exist yet in the loop above.
  _plantPass();
  createFrameDims();
}

void TM3FrameBuilder::createFrameDims() {
  const float sizeX = level.settings ? level.settings->sizeX : 0;
  const float sizeY = level.settings ? level.settings->sizeY : 0;
  // The two extra cells shift the corner out by one cell. With sizeX 48, 8 columns and lx 400, sx
  // is 400 - 240 = 160, and frame column 1 falls on 208, the place where countDims puts board
  // column 0.
  level.sx = level.lx - sizeX * static_cast<float>(level.cols + 2) / 2;
  level.sy = level.ly - sizeY * static_cast<float>(level.rows + 2) / 2;
  const int fr = level.rows + 2, fc = level.cols + 2;
  for (int i = 0; i < fr; ++i)
    for (int j = 0; j < fc; ++j)
      if (TM3Frame* f = frameAt(i, j)) {
        f->x = std::trunc(level.sx + sizeX * static_cast<float>(j));
        f->y = std::trunc(level.sy + sizeY * static_cast<float>(i));
      }
}

void CreateLevelFrames(TLevel& level) { TM3FrameBuilder(level).CreateLevelFrames(); }

void CreateFrameDims(TLevel& level) { TM3FrameBuilder(level).createFrameDims(); }

void SetFrameAlpha(TLevel& level, float alpha) {
  for (const FramePtr& f : level.ramka)
    if (f) f->a = alpha;
}

void SaveLevelFrame(const TLevel& level, TKvdFile& file) {
  const int fc = level.cols + 2;
  for (size_t k = 0; k < level.ramka.size(); ++k) {
    if (!level.ramka[k]) continue;
    // Turns the running index back into row and column: with 10 frame columns, index 23 is row 2,
    // column 3. The column becomes the value index under the row's key.
    const int i = static_cast<int>(k) / fc, j = static_cast<int>(k) % fc;
    file.setString("level::frame::row" + std::to_string(i), level.ramka[k]->getString(), j);
  }
}

void DrawLevelFrames(const TLevel& level) {
  SetBlend(Blend::ALPHA);
  for (const FramePtr& f : level.ramka)
    if (f) f->draw();
}
