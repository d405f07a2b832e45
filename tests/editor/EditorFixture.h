#pragma once
// The editor's test world: a headless 1024 by 768 window on the virtual clock, the
// mouse, the in-game screen set up as start-up and the loading screen set it up, and
// the editor set up by SetupEditor, once for the suite. Input goes through the test
// host's script, one command line a frame with a quiet frame after it, and the editor
// runs the passes of its own loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/TLevel.h"
#include "editor/TEditor.h"
#include "framework/TDeltaTime.h"
#include "framework/TGui.h"
#include "framework/TMouse.h"
#include "framework/VirtualScreen.h"
#include "levelplay/TMainGame.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/TestHost.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/InGameWorld.h"

class EditorTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    game = OpenInGameWorld();
    editor = std::make_unique<TEditor>();
    SetupEditor();
  }
  static void TearDownTestSuite() {
    editor.reset();
    CloseInGameWorld(game);
  }

  void SetUp() override {
    RandomReset();
    frameFactor = 1;
    for (int b = 1; b <= 3; ++b) InputMouseButton(b, false);
    FlushMouse();
    FlushKeys();
    ed().levelsFolder = folder.path() + "/";
    TestPlayer().profileSaves = TestPlayer().listSaves = 0;
    ed().showAll = ed().replaceAction = ed().numerLevelu = 0;
    ed().picked = ed().over = {};
    ed().toReplace = nullptr;
    ed().leaving = 0;
    ed().level_NEW();
    lines.clear();
    steps = 0;
  }
  void TearDown() override {
    TestHost::loadScriptText("");
    FlushKeys();
    // Editing binds levels to the in-game screen but never writes the player's profile.
    EXPECT_EQ(TestPlayer().profileSaves, 0);
    EXPECT_EQ(TestPlayer().listSaves, 0);
  }

  static TEditor& ed() { return *editor; }
  static TLevel& lv() { return *editor->level; }
  static TTile& cell(int r, int c) { return *editor->level->getTile(r, c); }

  // Input for the next free frame, then a quiet frame (a click's release).
  void input(const std::string& commands) {
    std::string text = commands;
    for (size_t at; (at = text.find('\n')) != std::string::npos;) {
      lines.push_back({steps, text.substr(0, at)});
      text.erase(0, at + 1);
    }
    if (!text.empty()) lines.push_back({steps, text});
    steps += 2;
  }
  void at(float x, float y, const std::string& then) {
    input("move " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) + "\n" + then);
  }
  void onCell(int r, int c, const std::string& then) {
    const TTile& t = cell(r, c);
    at(t.dim->x, t.dim->y, then);
  }
  void key(int k) { input("key " + std::to_string(k)); }
  void button(const std::string& id) {
    GuiObjectPtr item = ed().Gui ? ed().Gui->getItem(id) : nullptr;
    ASSERT_TRUE(item) << id;
    at(item->dim->x, item->dim->y, "click 1");
  }
  void typed(const std::string& text) {
    input("text " + text);
    input("char 13");
  }
  // Palette cells: tile types, special items, chip and bonus types.
  void pickTile(int i) { at(ed().tileX + (i % 3) * TEditor::CELL, ed().tileY + (i / 3) * TEditor::CELL, "click 1"); }
  void pickSpec(int i) { at(ed().specTileX + i * TEditor::CELL, ed().specTileY, "click 1"); }
  void pickChip(int i) {
    const float step = TEditor::CELL * TEditor::CHIP_SCALE;
    at(ed().chipsX + (i % 5) * step, ed()._chipsTop() + (i / 5) * step, "click 1");
  }
  int chipIndex(int id) {
    for (size_t i = 0; i < ed().m3Game->chipsList.size(); ++i)
      if (ed().m3Game->chipsList[i]->id == id) return static_cast<int>(i);
    return -1;
  }

  // Runs the editor's loop passes until the queued input has been played.
  void play() {
    const long base = TestHost::frameCount() + 1;
    std::string script;
    for (const auto& [frame, command] : lines) script += "@" + std::to_string(base + frame) + " " + command + "\n";
    ASSERT_TRUE(TestHost::loadScriptText(script));
    while (TestHost::frameCount() < base + steps + 1 && !ed().leaving) ed().frame();
    lines.clear();
    steps = 0;
  }

  static inline std::unique_ptr<TMainGame> game;
  TempFolder folder;
  std::vector<std::pair<long, std::string>> lines;
  long steps = 0;
};
