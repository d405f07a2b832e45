#pragma once
// Levels and a game folder for the real-window tests, and what they read off the
// window's pictures: boards of 7 by 7 cells of three chip types (leaves, drops and
// hearts: nothing gold but a coin), whose cells lie at known places on the screen.
#include <filesystem>
#include <map>
#include <string>

#include "platform/Image.h"
#include "tests/shell/ShellTestSupport.h"

// A board of 7 by 7 cells lies centred in the board's area: the centre of its top-left
// cell in virtual units, and the distance between cells.
inline constexpr float CELL0_X = 302, CELL0_Y = 177, CELL_STEP = 60;
inline float CellX(int column) { return CELL0_X + CELL_STEP * static_cast<float>(column); }
inline float CellY(int row) { return CELL0_Y + CELL_STEP * static_cast<float>(row); }

// The chip types of the boards.
inline constexpr int LEAF = 4, DROP = 5, HEART = 6, COIN_CHIP = 56;

// A board of leaves, drops and hearts with no two like chips side by side (the types
// run diagonally), for a test to change a few cells of.
struct SevenBySeven {
  int chips[7][7];
  int tiles[7][7];  // 1 a plain cell, 2 a cell with a layer to break
  SevenBySeven() {
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 7; ++c) {
        chips[r][c] = LEAF + (r + c) % 3;
        tiles[r][c] = 2;
      }
  }
  // The level file: SWAP, five minutes, those three types, new chips from the top.
  std::string text() const {
    std::string t = "level {\n\tdata {\n\t\tdims = 7, 7\n\t\tbackGround = 1\n\t\ttime = 300, 300\n"
                    "\t\tmatchType = \"SWAP\"\n\t\tavailableChips = \"4 5 6\"\n\t\tavailableBonus = \"\"\n\t}\n";
    const auto rows = [&t](const char* group, const int (&cells)[7][7]) {
      t += std::string("\t") + group + " {\n";
      for (int r = 0; r < 7; ++r) {
        t += "\t\trow" + std::to_string(r) + " = \"";
        for (int c = 0; c < 7; ++c) t += (c ? " " : "") + std::to_string(cells[r][c]);
        t += "\"\n";
      }
      t += "\t}\n";
    };
    rows("tiles", tiles);
    rows("chips", chips);
    t += "\tchipCreators {\n\t\ti = 7\n";
    for (int c = 0; c < 7; ++c) t += "\t\tcc" + std::to_string(c + 1) + " = 0, " + std::to_string(c) + "\n";
    return t + "\t}\n}\n";
  }
};

// A game folder of links to the built one, with the test's own files in data/levels
// (by file name), no splash pictures and no tutorial tips.
inline std::string FixtureGameFolder(const ScratchFolder& scratch, const std::map<std::string, std::string>& levels) {
  namespace fs = std::filesystem;
  const std::string game = scratch.at("game"), built = LUMBRISE_GAME_DIR;
  fs::create_directories(game + "/data/levels");
  const auto link = [](const std::string& from, const std::string& to, const char* except) {
    for (const auto& e : fs::directory_iterator(from))
      if (e.path().filename() != except) fs::create_symlink(e.path(), to + "/" + e.path().filename().string());
  };
  link(built, game, "data");
  link(built + "/data", game + "/data", "levels");
  for (const auto& e : fs::directory_iterator(built + "/data/levels"))
    if (!levels.count(e.path().filename().string()))
      fs::create_symlink(e.path(), game + "/data/levels/" + e.path().filename().string());
  for (const auto& [name, text] : levels) scratch.write("game/data/levels/" + name, text);
  scratch.write("game/noLogo.txt", "");
  scratch.write("game/noTutorial.txt", "");
  return game;
}

inline uint32_t Rgb(const TPixmap& p, int x, int y) { return p.pixel(x, y) & 0xffffff; }

// Share of the pixels in a rectangle (window pixels) that differ between two pictures.
inline double Changed(const TPixmap& a, const TPixmap& b, int x0, int y0, int x1, int y1) {
  long n = 0, d = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      ++n;
      d += Rgb(a, x, y) != Rgb(b, x, y);
    }
  return n ? static_cast<double>(d) / static_cast<double>(n) : 0;
}
