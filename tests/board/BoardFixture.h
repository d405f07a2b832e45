#pragma once
// A small board world for the tests: the type tables from inline text, a board host
// in the normal state of play, one mouse driven through the platform's input, the
// virtual clock and a reset random generator. Levels are written as level-file text.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardSound.h"
#include "board/BoardStates.h"
#include "board/TBoardHost.h"
#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "framework/TDeltaTime.h"
#include "framework/TKvdFile.h"
#include "framework/TMouse.h"
#include "framework/VirtualScreen.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/TestHost.h"

// The board's host as the in-game screen fills it, reduced to what the rules read and
// what they note: play state, score, coins, level time and its times list.
struct TestBoardHost : TBoardHost {
  std::shared_ptr<TM3Game> m3Game;
  LevelPtr level;
  std::string state = "NORMAL";
  int chainBroken = 0, tileMatched = 0, levelTime = 0, changingMatchType = 0;
  float oznP = 0;
  std::vector<std::string> listaCzasow;

  TestBoardHost() { SetBoardHost(this); }
  ~TestBoardHost() override {
    if (&BoardHost() == this) SetBoardHost(nullptr);
  }
  TestBoardHost(const TestBoardHost&) = delete;
  TestBoardHost& operator=(const TestBoardHost&) = delete;

  // Binds the level as the in-game screen does for an untimed game.
  void setLevel(const LevelPtr& lv) {
    level = lv;
    if (!m3Game) return;
    m3Game->setLevel(lv);
    m3Game->pickedTile = nullptr;
    if (!lv) return;
    m3Game->setLevelPosition(534, 386);
    m3Game->_updateTiles();
  }

  bool PlayIsNormal() const override { return state == GameState::NORMAL; }
  void AddScore(int /*x*/, int /*y*/, int points) override {
    if (level) level->score += points;
  }
  void UseCoin(TTile* cell) override {
    if (!cell || !cell->chip) return;
    cell->chip->DeleteMe();
    if (m3Game) m3Game->overTile = nullptr;
    if (TMouse* m = GetMouse()) m->clear();
  }
  int LevelTime() const override { return levelTime; }
  void SetLevelTime(int seconds) override { levelTime = seconds; }
  void NoteMatchTime() override { listaCzasow.push_back(std::to_string(levelTime)); }
  int ChangingMatchType() const override { return changingMatchType; }
  float Pulse() const override { return oznP; }
  void TileMatched() override { tileMatched = 1; }
  void ChainBroken() override { chainBroken = 1; }
};

inline const char* kSettings = R"(settings {
	size = 60, 60
	xSpeed = 15
	ySpeed = 15
	swap_bonusMatch = 4
	chain_bonusMatch = 6
	group_bonusMatch = 4
}
)";

inline const char* kTiles = R"(tiles {
	i = 3
	tile0 {
		id = 0
		match = 0
	}
	tile1 {
		id = 1
		match = 0
	}
	tile2 {
		id = 2
		match = 1
	}
	tile3 {
		id = 3
		match = 2
	}
}
)";

// Plain types 1 to 6, the puzzle chip 23 and the coin 56.
inline const char* kChips = R"(chips {
	i = 8
	chip1 {
		id = 1
		rgb = 250, 5, 5
	}
	chip2 {
		id = 2
	}
	chip3 {
		id = 3
	}
	chip4 {
		id = 4
	}
	chip5 {
		id = 5
	}
	chip6 {
		id = 6
	}
	chip7 {
		id = 23
		puzzleChip = 1
	}
	chip8 {
		id = 56
		isCoin = 1
	}
}
)";

inline const char* kBonus = R"(chips {
	i = 4
	chip1 {
		id = 101
		Moc = 1
		Typ = "SUCK"
	}
	chip2 {
		id = 104
		Moc = 1
		Typ = "BOMB"
	}
	chip3 {
		id = 107
		Moc = 1
		Typ = "CROSSFIRE"
	}
	chip4 {
		id = 110
		Moc = 1
		Typ = "ROTATE"
	}
}
)";

inline TKvdFile KvdFromText(const std::string& text) {
  TKvdFile file;
  file.loadFromText(text, "fixture");
  return file;
}

// Level-file text: one string of blank-separated ids per row.
struct LevelSpec {
  using Rows = std::vector<std::string>;
  LevelSpec(Rows tileRows = {}, Rows chipRows = {}, Rows chainRows = {}, Rows chestRows = {},
            std::vector<std::pair<int, int>> creatorCells = {}, std::string availableIds = "1 2 3 4 5",
            std::string bonusIds = "101 104")
      : tiles(std::move(tileRows)), chips(std::move(chipRows)), chains(std::move(chainRows)),
        chests(std::move(chestRows)), creators(std::move(creatorCells)),
        available(std::move(availableIds)), bonus(std::move(bonusIds)) {}
  Rows tiles, chips, chains, chests;
  std::vector<std::pair<int, int>> creators;
  std::string available;
  std::string bonus;
};

inline std::string LevelText(const LevelSpec& s) {
  const size_t rows = s.chips.size();
  size_t cols = 0;
  if (rows) cols = static_cast<size_t>(std::count(s.chips[0].begin(), s.chips[0].end(), ' ')) + 1;
  auto rowsOf = [&](const std::string& group, const std::vector<std::string>& given, const char* fill) {
    std::string out = "\t" + group + " {\n";
    for (size_t i = 0; i < rows; ++i) {
      std::string row;
      if (i < given.size()) {
        row = given[i];
      } else {
        for (size_t j = 0; j < cols; ++j) row += std::string(j ? " " : "") + fill;
      }
      out += "\t\trow" + std::to_string(i) + " = \"" + row + "\"\n";
    }
    return out + "\t}\n";
  };
  std::string t = "level {\n\tdata {\n";
  t += "\t\tdims = " + std::to_string(rows) + ", " + std::to_string(cols) + "\n";
  t += "\t\ttime = 720, 720\n";
  t += "\t\tavailableChips = \"" + s.available + "\"\n";
  t += "\t\tavailableBonus = \"" + s.bonus + "\"\n\t}\n";
  t += rowsOf("tiles", s.tiles, "1");
  t += rowsOf("chips", s.chips, "0");
  t += rowsOf("chain", s.chains, "0");
  t += rowsOf("chest", s.chests, "0");
  t += "\tchipCreators {\n\t\ti = " + std::to_string(s.creators.size()) + "\n";
  for (size_t k = 0; k < s.creators.size(); ++k)
    t += "\t\tcc" + std::to_string(k + 1) + " = " + std::to_string(s.creators[k].first) + ", " +
         std::to_string(s.creators[k].second) + "\n";
  t += "\t}\n}\n";
  return t;
}

class BoardWorld {
 public:
  static constexpr double FRAME_MS = 1000.0 / 60.0;

  BoardWorld() {
    // A headless 1024 by 768 window, so the pointer's window pixels are virtual units.
    TestHost::enable(true, true);
    if (!GraphicsOpen() || GraphicsWidth() != 1024 || GraphicsHeight() != 768) {
      if (GraphicsOpen()) CloseGraphics();
      OpenGraphics(1024, 768, false);
      SetVirtualGraphics(1024, 768, 3);
    }
    for (int button = 1; button <= 3; ++button) InputMouseButton(button, false);
    SetVirtualClock(true);
    RandomReset();
    frameFactor = 1.0f;
    BoardSound::clearPlayed();
    FlushMouse();
    game.m3Game = std::make_shared<TM3Game>();
    board().loadSettings(KvdFromText(kSettings));
    board().loadTiles(KvdFromText(kTiles));
    board().loadChips(KvdFromText(kChips));
    board().loadBonusChips(KvdFromText(kBonus));
    game.state = "NORMAL";
  }
  ~BoardWorld() { FlushMouse(); }

  TM3Game& board() { return *game.m3Game; }
  TLevel& level() { return *game.level; }

  LevelPtr load(const LevelSpec& spec, const std::string& matchType = "SWAP") {
    return loadText(LevelText(spec), matchType);
  }
  LevelPtr loadText(const std::string& text, const std::string& matchType = "SWAP") {
    LevelPtr lv = LoadLevel(KvdFromText(text), &board(), matchType);
    game.setLevel(lv);
    board().nextCoin = MilliSecs() + 1000000;  // no coins unless a test asks for them
    return lv;
  }

  TTile* cell(int r, int c) { return level().getTile(r, c); }
  int chipId(int r, int c) {
    TTile* t = cell(r, c);
    return t && t->chip && t->chip->cd ? t->chip->cd->id : 0;
  }
  // The chip ids of the grid as rows of text, "." for an empty cell.
  std::vector<std::string> picture() {
    std::vector<std::string> rows;
    for (int r = 0; r < level().rows; ++r) {
      std::string row;
      for (int c = 0; c < level().cols; ++c) row += (c ? " " : "") + (chipId(r, c) ? std::to_string(chipId(r, c)) : std::string("."));
      rows.push_back(row);
    }
    return rows;
  }

  // The pointer over a cell's centre, as the player moves it (virtual coordinates).
  void pointAt(int r, int c, int dx = 0, int dy = 0) {
    TTile* t = cell(r, c);
    MoveVirtualMouse(t->dim->x + dx, t->dim->y + dy);
  }
  void press() { InputMouseButton(1, true); }
  void release() { InputMouseButton(1, false); }

  // One frame as the in-game screen runs it: mouse, board update, then the input.
  void frame() {
    AdvanceVirtualClock(FRAME_MS);
    mouse.update();
    board().update();
    if (game.state == "NORMAL") board().controlGame(0);
  }
  // Frames until the board is quiet and no creator waits to refill (or the limit); the
  // count of frames run.
  int settle(int limit = 600) {
    for (int k = 1; k <= limit; ++k) {
      frame();
      bool refilling = false;
      for (TTile* t : board().CreatorsList)
        refilling |= !t->chip && !level().availableChips.empty() && game.state == "NORMAL";
      if (board()._nothingIsHappening() && board().swapsList.empty() && !refilling) return k;
    }
    return limit + 1;
  }
  bool soundPlayed(const std::string& id) const {
    for (const auto& s : BoardSound::played())
      if (s == id) return true;
    return false;
  }

  TestBoardHost game;
  TMouse mouse;
};
