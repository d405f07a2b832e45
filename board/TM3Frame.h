#pragma once
// The decorative border around the board and around every hole in it. The border is
// made of pieces (TM3FrameData), each with an id, a direction and a kind, read from
// "data/frames.dat" into the board engine's frameList. A level keeps a frame grid one
// cell larger than the board on every side; each frame cell (TM3Frame) holds the pieces
// drawn at its place, chosen by the frame builder from which neighbouring board cells
// are present.
#include <memory>
#include <string>
#include <vector>

#include "board/TTileData.h"
#include "platform/Image.h"

class TKvdFile;
class TLevel;
class TM3Game;

// One border piece.
class TM3FrameData {
 public:
  virtual ~TM3FrameData() = default;

  TM3Game* m3Game = nullptr;  // not owning
  int id = 0;
  ImagePtr gfx;               // only cell 0 is drawn
  int frames = 0;
  int frameW = 0, frameH = 0;
  std::string url;
  int dx = 0, dy = 0;         // toward the present board cell the piece borders
  std::string typ;            // "" edge or outer corner, "IN" inner corner
  int ady = 0;
  int adx = 0;
};
using FrameDataPtr = std::shared_ptr<TM3FrameData>;
using FrameDataList = std::vector<FrameDataPtr>;

// One cell of the frame grid: the pieces drawn at its place, in order.
class TM3Frame {
 public:
  virtual ~TM3Frame() = default;

  TLevel* lvl = nullptr;  // not owning
  FrameDataList lista;
  float x = 0, y = 0;
  float a = 0;            // alpha of every piece
  float s = 1;
  TileDataPtr td;         // the cell type beneath; none on the outer ring

  // The piece ids separated by blanks, inside a pair of double quotes.
  virtual std::string getString() const;
  virtual void draw() const;
};
using FramePtr = std::shared_ptr<TM3Frame>;

// Record n ("frames::frame" + n) of an open pieces file; a picture that cannot be
// loaded is reported as "NO TILE FILE : " and the path, and the record kept without it.
FrameDataPtr ReadFrameData(const TKvdFile& file, int n);
// The whole pieces file as the board engine's frameList (replacing it).
void LoadFrameList(TM3Game& game, const std::string& path);
void LoadFrameList(TM3Game& game, const TKvdFile& file);
// The first piece with that id, or with that direction and kind (exact); none else.
FrameDataPtr GetFrameData(const FrameDataList& pieces, int id);
FrameDataPtr GetFrameDataByDir(const FrameDataList& pieces, int dx, int dy, const std::string& typ);

// The frame builder of a level. Rows and columns are frame-grid coordinates (frame
// cell [i, j] lies over board cell [i - 1, j - 1]), except for isTileFree.
class TM3FrameBuilder {
 public:
  // The pieces come from the level's board engine unless given.
  explicit TM3FrameBuilder(TLevel& level);
  TM3FrameBuilder(TLevel& level, const FrameDataList& pieces);

  // Builds the level's frame grid from its cell types, and places it.
  void CreateLevelFrames();
  std::vector<FramePtr> CreateFramesTab() const;
  FrameDataList CreateTileFramesList(int row, int col) const;
  void setDirectedFrame(FrameDataList& list, int row, int col, int dx, int dy) const;
  void setDirectedFrameCor(FrameDataList& list, int row, int col, int dx, int dy) const;
  void setDirectedFrameInnerCor(FrameDataList& list, int row, int col, int dx, int dy) const;
  void setDirectedFrameInnerCorDouble1(FrameDataList& list, int row, int col) const;
  void setDirectedFrameInnerCorDouble2(FrameDataList& list) const;
  int HaveFrame(int row, int col, int id) const;
  int HavePlantFrame(int row, int col) const;
  int isTileOcc(int row, int col) const;
  int isTileFree(int row, int col) const;  // board coordinates
  // Places the frame grid around the level's centre; sets the level's sx, sy.
  void createFrameDims();

  // The frame cell, or null outside the grid (or before it is built).
  TM3Frame* frameAt(int row, int col) const;

 private:
  void _addByDir(FrameDataList& list, int dx, int dy, const std::string& typ) const;
  void _addById(FrameDataList& list, int id) const;
  void _plantPass();
  // The type id of the frame cell's board cell; -1 outside the grid or without a type.
  int _typeAt(int row, int col) const;

  TLevel& level;
  FrameDataList pieces;  // shared with the board engine's list
};

// What the level calls (frame grid size (rows + 2) * (cols + 2), row-major).
void CreateLevelFrames(TLevel& level);
void CreateFrameDims(TLevel& level);
// Every frame cell's alpha, when the grid is built.
void SetFrameAlpha(TLevel& level, float alpha);
// Value j of "level::frame::row" + i: the getString of frame cell [i, j].
void SaveLevelFrame(const TLevel& level, TKvdFile& file);
// Every frame cell, row by row, alpha blended (the board's frame pass).
void DrawLevelFrames(const TLevel& level);
