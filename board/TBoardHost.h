#pragma once
// What the board asks of the screen that plays it: the score and coins, the level time
// and its list of match times, whether play is in its normal state, the pulse of the
// marks and a pending match-type change, and the notes of a matched layer or a broken
// chain. The in-game screen installs itself with SetBoardHost; until one does, a quiet
// default stands in (play not normal, nothing counted), so the rules run on their own.
class TTile;

class TBoardHost {
 public:
  virtual ~TBoardHost() = default;

  // Play runs normally: no level start, end or menu in the way.
  virtual bool PlayIsNormal() const { return false; }
  // Points for a match at a screen position; a coin collected from a cell.
  virtual void AddScore(int /*x*/, int /*y*/, int /*points*/) {}
  virtual void UseCoin(TTile* /*cell*/) {}
  // The level's time in seconds, as the level file left it and as it runs.
  virtual int LevelTime() const { return 0; }
  virtual void SetLevelTime(int /*seconds*/) {}
  // Notes the level time of a broken layer in the times list.
  virtual void NoteMatchTime() {}
  // The requested match type + 1 while the board is being flushed for it, else 0.
  virtual int ChangingMatchType() const { return 0; }
  // The pulse of the marks, 0 to 1 and back.
  virtual float Pulse() const { return 0; }
  virtual void TileMatched() {}
  virtual void ChainBroken() {}
};

// The installed host, or the quiet default.
TBoardHost& BoardHost();
// Installs the host (nullptr restores the default); the caller keeps it alive.
void SetBoardHost(TBoardHost* host);
