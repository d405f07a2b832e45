/*
 * Builds one headless game world for the whole run and lets benchmarks put boards on it and step
 * them a frame at a time. The constructor opens the window and sets up the game, load() turns rows
 * of chip ids into level text and binds the parsed level, then frame() drives it until quiet()
 * reports rest. The world is shared, so a board, its clock and its random state carry over from
 * one benchmark to the next unless the caller resets them.
 */
#include "bench/BenchWorld.h"

#include <cstdio>
#include <cstdlib>

#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TKvdFile.h"
#include "framework/VirtualScreen.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Random.h"
#include "platform/TestHost.h"
#include "tests/support/InGameWorld.h"

BenchWorld& BenchWorld::get() {
  static BenchWorld world;
  return world;
}

BenchWorld& BenchWorld::withGameResources() {
  static BenchWorld& world = [] () -> BenchWorld& {
    // The world comes first because its constructor opens the window; the null checks then keep
    // any manager that already exists.
    BenchWorld& w = get();
    if (!deltaTime) deltaTime = TDeltaTime::Create(60);
    if (!globalSnd) CreateInGameManagers();
    LoadInGameResources();
    return w;
  }();
  return world;
}

BenchWorld::BenchWorld() {
  TestHost::enable(true, true);
  if (!OpenGraphics(1024, 768, false)) {
    std::fprintf(stderr, "bench: no headless window\n");
    // No benchmark can run without the window, so the whole process ends here.
    std::exit(1);
  }
  SetVirtualGraphics(1024, 768, 3);
  SetVirtualClock(true);
  RandomReset();
  frameFactor = 1.0f;
  game._setupGame();
  game.state = "NORMAL";
}

// The rows are not checked against the board: chipRows must hold ROWS strings of COLS ids to agree
// with the dims written below.
void BenchWorld::load(const std::vector<std::string>& chipRows, const std::string& matchType) {
  auto group = [](const std::string& name, const std::vector<std::string>& rows) {
    std::string out = "\t" + name + " {\n";
    for (size_t i = 0; i < rows.size(); ++i)
      out += "\t\trow" + std::to_string(i) + " = \"" + rows[i] + "\"\n";
    return out + "\t}\n";
  };
  std::string ones, zeros;
  for (int c = 0; c < COLS; ++c) ones += c ? " 1" : "1", zeros += c ? " 0" : "0";
  const std::vector<std::string> allOnes(ROWS, ones), allZeros(ROWS, zeros);
  std::string text = "level {\n\tdata {\n\t\tdims = " + std::to_string(ROWS) + ", " + std::to_string(COLS) +
                     "\n\t\ttime = 720, 720\n\t\tavailableChips = \"1 2 3 4 5 6\"\n"
                     "\t\tavailableBonus = \"101 104 107 110\"\n\t}\n";
  text += group("tiles", allOnes) + group("chips", chipRows) + group("chain", allZeros) + group("chest", allZeros);
  text += "\tchipCreators {\n\t\ti = " + std::to_string(COLS) + "\n";
  // One creator per column, all in row 0: cc1 = 0, 0 up to cc10 = 0, 9.
  for (int c = 0; c < COLS; ++c) text += "\t\tcc" + std::to_string(c + 1) + " = 0, " + std::to_string(c) + "\n";
  text += "\t}\n}\n";

  TKvdFile file;
  file.loadFromText(text, "bench board");
  game.setLevel(LoadLevel(file, game.m3Game.get(), matchType));
  game.state = "NORMAL";
  board().nextCoin = MilliSecs() + 1000000000;  // coins would only add noise
}

void BenchWorld::frame() {
  // The clock moves first, so the update sees a sixtieth of a second gone by.
  AdvanceVirtualClock(FRAME_MS);
  mouse.update();
  board().update();
  // The state is read after the update, so a board that leaves NORMAL in this frame takes no input
  // in it.
  if (game.state == "NORMAL") board().controlGame(0);
}

bool BenchWorld::quiet() { return board()._nothingIsHappening() && board().swapsList.empty(); }

std::vector<std::string> BenchWorld::playedBoard(unsigned seed) {
  int grid[ROWS][COLS];
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < COLS; ++c) {
      // A type that makes no line of three with the two cells left of it or above it.
      for (;;) {
        // Unsigned overflow wraps, so a seed gives the same board on every run.
        seed = seed * 1103515245u + 12345u;
        const int t = static_cast<int>((seed >> 16) % 6) + 1;
        const bool row = c >= 2 && grid[r][c - 1] == t && grid[r][c - 2] == t;
        const bool col = r >= 2 && grid[r - 1][c] == t && grid[r - 2][c] == t;
        // At most two of the six types are barred, one by the row and one by the column, so the
        // draw ends.
        if (!row && !col) {
          grid[r][c] = t;
          break;
        }
      }
    }
  std::vector<std::string> rows;
  for (const auto& line : grid) {
    std::string row;
    for (int c = 0; c < COLS; ++c) row += (c ? " " : "") + std::to_string(line[c]);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> BenchWorld::deadBoard() {
  // Each row the one above shifted by two: neighbours differ by 1, 2 or 3 (mod 5).
  std::vector<std::string> rows;
  for (int r = 0; r < ROWS; ++r) {
    std::string row;
    // Row 0 starts 1 2 3 4 5 1 and row 1 starts 3 4 5 1 2.
    for (int c = 0; c < COLS; ++c) row += (c ? " " : "") + std::to_string((c + 2 * r) % 5 + 1);
    rows.push_back(row);
  }
  return rows;
}
