#pragma once
// The park's test world: the campaign fixture's save root and structure, a headless
// 1024 by 768 window on the virtual clock, the mouse, a silent sound manager, the
// options, the in-game screen (the park draws its readouts) and the park set up once
// from the game folder with the shipped catalogue. Each test starts a new campaign for
// a fresh player with the cash it needs.
#include <filesystem>
#include <memory>
#include <string>

#include "campaign/TPark.h"
#include "campaign/TProfileManager.h"
#include "campaign/ParkHooks.h"
#include "framework/TDeltaTime.h"
#include "framework/TMouse.h"
#include "framework/VirtualScreen.h"
#include "levelplay/TMainGame.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/TestHost.h"
#include "tests/campaign/CampaignFixture.h"
#include "tests/support/InGameWorld.h"

class ParkTest : public CampaignFixture {
 protected:
  static void SetUpTestSuite() {
    game = OpenInGameWorld();
    screen = std::make_unique<TPark>();
    screen->setup();
    shipped = ParkCatalogue();
  }
  static void TearDownTestSuite() {
    screen.reset();
    CloseInGameWorld(game);
    ParkCatalogue().clear();
  }

  void SetUp() override {
    CampaignFixture::SetUp();
    ParkCatalogue() = shipped;
    RandomReset();
    frameFactor = 1;
    savedHooks = ParkHooks();
    profileManager = std::make_unique<TProfileManager>();
    player = std::make_shared<TProfile>();
    player->name = "Ala";
    player->QUEST_startNew();
    profileManager->profile = player;
    for (int b = 1; b <= 3; ++b) InputMouseButton(b, false);
    FlushMouse();
  }
  void TearDown() override {
    ParkHooks() = savedHooks;
    profileManager.reset();
    for (int b = 1; b <= 3; ++b) InputMouseButton(b, false);
    FlushMouse();
    FlushKeys();
    CampaignFixture::TearDown();
  }

  // The park's frames as the loop runs them, without the loop.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) screen->_frame();
  }
  // Opens the park and waits until the offers have risen.
  static void open() {
    // The screen lives across tests as it lives across visits; a visit left by a test
    // without its loop's end keeps its pick.
    screen->pickedObj = nullptr;
    screen->pickedButton = nullptr;
    screen->pickedPer = screen->dPickedPer = 0;
    screen->prepare();
    frames(130);
  }
  static void pointAt(float x, float y) { MoveVirtualMouse(x, y); }
  // A click as the player makes it: pressed in one frame, released in the next.
  static void click(float x, float y) {
    pointAt(x, y);
    InputMouseButton(1, true);
    frames(1);
    InputMouseButton(1, false);
    frames(1);
  }
  static ParkButtonPtr offer(int id) {
    for (const ParkButtonPtr& b : screen->activeButtons)
      if (b->po && b->po->id == id) return b;
    return nullptr;
  }
  // Picks the offer, waits for the buy panel and buys it.
  static void buy(int id) {
    const ParkButtonPtr b = offer(id);
    ASSERT_TRUE(b) << id;
    click(b->x + 45, b->y + 45);
    frames(25);
    click(static_cast<float>(screen->panelikX + 150), static_cast<float>(screen->panelikY + 30));
  }
  bool holds(int id) const { return player->QUEST_HaveParkObjectById(id) != 0; }
  ParkObjPtr item(int id) const {
    for (const ParkObjPtr& o : player->parkItems)
      if (o->id == id) return o;
    return nullptr;
  }

  static std::string shotDir() {
    const std::string dir = std::string(LUMBRISE_GAME_DIR) + "/../test-output/park";
    std::filesystem::create_directories(dir);
    return dir;
  }
  static void shot(const std::string& name) {
    Cls();
    screen->draw();
    std::shared_ptr<TPixmap> px = GrabBackBuffer();
    ASSERT_TRUE(px);
    EXPECT_TRUE(SavePixmapPNG(*px, shotDir() + "/" + name + ".png"));
  }

  static inline std::unique_ptr<TMainGame> game;
  static inline std::unique_ptr<TPark> screen;
  static inline std::vector<ParkObjPtr> shipped;
  ProfilePtr player;
  TParkHooks savedHooks;
};
