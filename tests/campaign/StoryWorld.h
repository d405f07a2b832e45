#pragma once
// The campaign screens' test world: the in-game world (window, clock, mouse, profile,
// the in-game screen) and a host screen that stands where the park will stand, running
// the dialogs and the tutorial hooks each frame as the park does.
#include <filesystem>
#include <string>

#include "campaign/ActiveProfile.h"
#include "campaign/TMiniStory.h"
#include "campaign/TTutorial.h"
#include "framework/FrameEnd.h"
#include "framework/UpdateCommon.h"
#include "tests/levelplay/InGameFixture.h"

// A plain screen of the given id: a calm green field, the comic dialogs and the
// tutorial, in the park's order.
class TTestHostScreen : public TEkran {
 public:
  explicit TTestHostScreen(std::string screenId) { id = std::move(screenId); }
  void update() override {
    UpdateCommon(0);
    if (miniStory) miniStory->update(this);
    TutorialUpdateHook(this);
    _updateFade();
  }
  void draw() override {
    SetBlend(Blend::ALPHA);
    SetAlpha(1);
    SetColor(110, 170, 100);
    DrawRect(0, 0, 1024, 768);
    SetColor(255, 255, 255);
    if (miniStory) miniStory->draw(this);
    TutorialDrawHook(this);
    _drawFade();
  }
  // One frame as a screen loop runs it.
  void frame() {
    Cls();
    update();
    draw();
    EndFrame(false, true);
  }
};

class CampaignTest : public InGameTest {
 protected:
  void SetUp() override {
    InGameTest::SetUp();
    profileManager = std::make_unique<TProfileManager>();
    profileManager->profile = std::make_shared<TProfile>();
  }
  void TearDown() override {
    profileManager.reset();
    InGameTest::TearDown();
  }
  // The active profile the campaign reads (the in-game screen reads `player()`).
  static TProfile& profile() { return *profileManager->profile; }
  // The profile's pending tips and dialogs, set and read by id.
  static void setPendingTips(const std::vector<std::string>& ids) {
    profile().lekcjeTutoriala.clear();
    for (const std::string& id : ids) profile().lekcjeTutoriala.push_back(tutorial->getTipById(id));
  }
  static std::vector<std::string> pendingTipIds() {
    std::vector<std::string> ids;
    for (const TipPtr& t : profile().lekcjeTutoriala) ids.push_back(t ? t->id : "");
    return ids;
  }
  static void setPendingDialogs(const std::vector<int>& ids) {
    profile().miniStorys.clear();
    for (int id : ids) profile().miniStorys.push_back(miniStory->getDialogByID(id));
  }
  static std::vector<int> pendingDialogIds() {
    std::vector<int> ids;
    for (const DialogPtr& d : profile().miniStorys) ids.push_back(d ? d->id : 0);
    return ids;
  }
  static std::string shotDir() {
    const std::string dir = std::string(LUMBRISE_GAME_DIR) + "/../test-output/campaign";
    std::filesystem::create_directories(dir);
    return dir;
  }
  // The screen drawn once more, saved, and kept for a look at its pixels.
  void saveShot(TEkran& screen, const std::string& name) {
    Cls();
    screen.draw();
    lastShot = GrabBackBuffer();
    ASSERT_TRUE(lastShot);
    EXPECT_TRUE(SavePixmapPNG(*lastShot, shotDir() + "/" + name + ".png"));
  }
  // Share of the last shot's sampled pixels in the box that differ from the colour
  // (0xRRGGBB).
  double ShareNot(uint32_t rgb, int x0 = 0, int y0 = 0, int x1 = 1024, int y1 = 768) const {
    const std::shared_ptr<TPixmap>& px = lastShot;
    if (!px) return 0;
    int all = 0, other = 0;
    for (int y = y0; y < y1 && y < px->height(); y += 4)
      for (int x = x0; x < x1 && x < px->width(); x += 4) {
        ++all;
        if ((px->pixel(x, y) & 0xffffff) != rgb) ++other;
      }
    return all ? static_cast<double>(other) / all : 0;
  }
  std::shared_ptr<TPixmap> lastShot;
  static void click(int x, int y) {
    MoveVirtualMouse(static_cast<float>(x), static_cast<float>(y));
    InputMouseButton(1, true);
  }
  static void unclick() { InputMouseButton(1, false); }
};
