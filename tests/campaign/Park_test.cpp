// The park screen: its catalogue, drawing order, fades and their checks, and the
// screenshots of the park at its first round and complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/TKvdFile.h"
#include "tests/campaign/ParkFixture.h"

TEST_F(ParkTest, screenshotsOfTheFirstRoundAndOfTheWholePark) {
  player->allCash = 100000;
  open();
  shot("first-round");
  // Every round bought in turn, each after its offers have risen.
  for (int round = 0; round < TPark::ROUNDS; ++round) {
    ASSERT_EQ(player->parkEtap, round);
    for (int id : TPark::ROUND_OFFERS[round]) buy(id);
    frames(200);
  }
  frames(100);
  shot("complete");
  EXPECT_TRUE(player->QUEST_ParkDone());
}

namespace {

const std::vector<int> RUBBISH = {6, 7, 8, 9, 10, 12, 13, 14, 15, 16};

// The calls the park made to its neighbours' hooks, in order.
struct HookLog {
  std::vector<int> dialogs;
  int cleared = 0, rebuilt = 0, done = 0;
  void install() {
    TParkHooks& h = ParkHooks();
    h.startDialogById = [this](int n) { dialogs.push_back(n); };
    h.awardParkCleared = [this](TEkran*) { ++cleared; };
    h.awardParkRebuilt = [this](TEkran*) { ++rebuilt; };
    h.awardParkDone = [this](TEkran*) { ++done; };
  }
};

// One frame of the objects' update, the clock moving on as a frame's would.
void ObjectsFrame(TPark& park) {
  AdvanceVirtualClock(1000.0 / 60);
  park._updateObjects();
}

}  // namespace

TEST_F(ParkTest, shippedCatalogueHoldsEveryObjectTheCampaignNames) {
  testing::internal::CaptureStdout();
  LoadParkObjects(*LoadKvdFile("data/parkObjects.dat"));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("NO FILE"), std::string::npos) << out;
  ASSERT_EQ(ParkCatalogue().size(), 44u);
  for (int id = 1; id <= 44; ++id) {
    const ParkObjPtr o = GetParkObjById(id);
    ASSERT_TRUE(o) << id;
    ASSERT_FALSE(o->img.empty()) << id;
    for (const ImagePtr& img : o->img) EXPECT_TRUE(img) << id;
    const bool rubbish = std::find(RUBBISH.begin(), RUBBISH.end(), id) != RUBBISH.end();
    EXPECT_EQ(o->toClean, rubbish ? 1 : 0) << id;
  }
  for (const auto& round : TPark::ROUND_OFFERS)
    for (int id : round) EXPECT_TRUE(GetParkObjById(id)->button) << "offer " << id;
  EXPECT_FALSE(GetParkObjById(11)->button);
  // A new player's 20 must buy something in the first round, or the park never lets go.
  int cheapest = 1 << 30;
  for (int id : TPark::ROUND_OFFERS[0]) cheapest = std::min(cheapest, GetParkObjById(id)->cena);
  EXPECT_LE(cheapest, 20);
  // The cabin and the shop smoke from one place before and after their upgrade.
  EXPECT_EQ(GetParkObjById(22)->better, 35);
  EXPECT_EQ(GetParkObjById(35)->removes, 22);
  EXPECT_EQ(GetParkObjById(24)->better, 37);
  EXPECT_EQ(GetParkObjById(37)->removes, 24);
  EXPECT_EQ(GetParkObjById(45), nullptr);
}

TEST_F(ParkTest, aMissingPictureIsReportedAndLoadingGoesOn) {
  TKvdFile f;
  f.loadFromText(R"(objects {
	i = 2
	obj1 {
		id = 5
		objects = 2
		price = 12
		gfx1 = "gfx/gui/park/objects/obj05.png"
		drawXY1 = 10, 20
		position1 = 3
		gfx2 = "gfx/none.png"
		drawXY2 = 1, 2
		position2 = 4
	}
	obj2 {
		id = 9
		objects = 99999
	}
}
)", "data/parkObjects.dat");
  testing::internal::CaptureStdout();
  LoadParkObjects(f);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("NO FILE: gfx/none.png   id = 5\n"), std::string::npos) << out;
  ASSERT_EQ(ParkCatalogue().size(), 2u);
  const ParkObjPtr o = GetParkObjById(5);
  ASSERT_EQ(o->img.size(), 2u);
  EXPECT_TRUE(o->img[0]);
  EXPECT_FALSE(o->img[1]);
  EXPECT_EQ(o->dim[0]->x, 10);
  EXPECT_EQ(o->dim[1]->y, 2);
  EXPECT_EQ(o->position[1], 4);
  EXPECT_EQ(o->cena, 12);
  EXPECT_FALSE(o->button);
  EXPECT_EQ(GetParkObjById(9)->img.size(), static_cast<size_t>(MAX_PARK_PICTURES));
  // A picture that failed to load is simply not drawn.
  player->parkItems = {NewParkItem(5)};
  screen->_drawObjects();
  EXPECT_EQ(screen->drawObjects.size(), 2u);
}

TEST_F(ParkTest, picturesOfEqualPositionDrawInParkOrderThenPictureOrder) {
  auto make = [](int id, std::vector<int> positions) {
    auto o = std::make_shared<TParkObj>();
    o->id = id;
    for (int p : positions) {
      o->img.push_back(shipped[o->img.size() + static_cast<size_t>(id) * 2]->img[0]);
      o->dim.push_back(NewDim(0, 0));
      o->position.push_back(p);
    }
    return o;
  };
  const ParkObjPtr a = make(1, {5, 1}), b = make(2, {5}), c = make(3, {1, 5});
  player->parkItems = {a, b, c};
  screen->overButton = nullptr;
  screen->_drawObjects();
  std::vector<ImagePtr> order;
  for (const TDrawObj& d : screen->drawObjects) order.push_back(d.img);
  EXPECT_EQ(order, (std::vector<ImagePtr>{a->img[1], c->img[0], a->img[0], b->img[0], c->img[1]}));
}

TEST_F(ParkTest, rubbishFadesOutInFiftyFramesThenLeavesAndChecksTheCleanedPark) {
  HookLog log;
  log.install();
  screen->prepare();
  frameFactor = 1;
  screen->BuyObject(GetParkObjById(7));
  for (int i = 0; i < 49; ++i) ObjectsFrame(*screen);
  ASSERT_TRUE(item(7));
  EXPECT_GT(item(7)->alpha, 0);
  EXPECT_EQ(log.cleared, 0);
  ObjectsFrame(*screen);
  EXPECT_FALSE(item(7));
  EXPECT_EQ(log.cleared, 1);
  EXPECT_EQ(log.rebuilt, 1);
  EXPECT_EQ(log.done, 1);
  EXPECT_EQ(log.dialogs, std::vector<int>{2});
  // The dust of the fade was thrown while it lasted.
  EXPECT_FALSE(particleList.empty());
}

TEST_F(ParkTest, aBoughtObjectFadesInAndItsAppearingChecksTheBuildingAwards) {
  HookLog log;
  log.install();
  screen->prepare();
  frameFactor = 1;
  screen->justEndedEtap = 2;
  // The pond replaces nothing: only its own appearing can give the awards.
  screen->BuyObject(GetParkObjById(26));
  ASSERT_TRUE(item(26));
  EXPECT_EQ(item(26)->alpha, 0);
  for (int i = 0; i < 49; ++i) ObjectsFrame(*screen);
  EXPECT_EQ(log.rebuilt + log.done, 0);
  ObjectsFrame(*screen);
  EXPECT_EQ(item(26)->alpha, 1);
  EXPECT_EQ(log.rebuilt, 1);
  EXPECT_EQ(log.done, 1);
  EXPECT_EQ(log.dialogs, std::vector<int>{5});  // the end of round 2
  ObjectsFrame(*screen);
  EXPECT_EQ(log.rebuilt, 1);
}

TEST_F(ParkTest, eachPlayersParkKeepsItsOwnFades) {
  // Ala cleans rubbish 7 and builds the fountain, which replaces the dry one (2).
  screen->prepare();
  screen->BuyObject(GetParkObjById(7));
  screen->BuyObject(GetParkObjById(19));
  screen->FinishBuilding();
  ASSERT_FALSE(item(7));
  ASSERT_EQ(item(2)->alpha, 0);
  // Ola's park still has both, fully shown, and nothing of hers is removed for free.
  auto ola = std::make_shared<TProfile>();
  ola->name = "Ola";
  ola->QUEST_startNew();
  const ProfilePtr ala = player;
  profileManager->profile = player = ola;
  screen->prepare();
  frames(3);
  ASSERT_TRUE(item(7));
  EXPECT_EQ(item(7)->alpha, 1);
  EXPECT_EQ(item(2)->alpha, 1);
  // Her fountain fades in whatever Ala's did.
  screen->BuyObject(GetParkObjById(19));
  EXPECT_EQ(item(19)->alpha, 0);
  EXPECT_EQ(item(19)->dAlpha, 1);
  // A new campaign for Ala brings her whole old park back, and a purchase fades in.
  profileManager->profile = player = ala;
  player->QUEST_startNew();
  ASSERT_TRUE(item(7));
  EXPECT_EQ(item(2)->alpha, 1);
  screen->BuyObject(GetParkObjById(19));
  EXPECT_EQ(item(19)->alpha, 0);
  EXPECT_EQ(item(19)->dAlpha, 1);
}

TEST_F(ParkTest, leavingCompletesEveryFadeWithoutDialogsOrBuildingAwards) {
  HookLog log;
  log.install();
  player->allCash = 100;
  open();
  screen->BuyObject(GetParkObjById(7));
  screen->BuyObject(GetParkObjById(26));
  frames(10);
  screen->goMap();
  EXPECT_EQ(screen->wynik, "MAPA");
  EXPECT_EQ(screen->dFade, 1);
  EXPECT_FALSE(item(7));
  EXPECT_EQ(item(26)->alpha, 1);
  EXPECT_TRUE(log.dialogs.empty());
  EXPECT_EQ(log.rebuilt + log.done, 0);
  EXPECT_EQ(log.cleared, 1);
  screen->goPlay();
  EXPECT_EQ(screen->wynik, "CHECK_WHERE_TO_GO_FROM_PARK");
}

TEST_F(ParkTest, theAmbientSoundPlaysOncePerVisitOnlyWithEffectsOn) {
  options->soundVol = 0;
  screen->prepare();
  EXPECT_EQ(screen->parkChannel, 0);
  options->soundVol = 0.5f;
  screen->prepare();
  const Channel ch = screen->parkChannel;
  ASSERT_NE(ch, 0);
  EXPECT_TRUE(ChannelPlaying(ch));
  EXPECT_FALSE(screen->parkAmbient->looping());
  screen->_leave();
  EXPECT_EQ(screen->parkChannel, 0);
  EXPECT_FALSE(ChannelPlaying(ch));
}

TEST_F(ParkTest, smokeAndSparklesRiseOnlyFromTheirObjects) {
  const struct {
    int id;
    bool ownSmoke, shopSmoke, sparkles;
  } rows[] = {{22, true, false, false}, {35, true, false, false}, {24, false, true, false},
              {37, false, true, false}, {44, false, false, true},  {27, false, false, true},
              {26, false, false, false}};
  for (const auto& r : rows) {
    screen->prepare();
    player->parkItems = {NewParkItem(r.id)};
    ClearParticles();
    frames(2);
    EXPECT_EQ(!player->parkItems[0]->smokeParts.empty(), r.ownSmoke) << r.id;
    EXPECT_EQ(!screen->smokeParts.empty(), r.shopSmoke) << r.id;
    EXPECT_EQ(!particleList.empty(), r.sparkles) << r.id;
  }
}
