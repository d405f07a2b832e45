// The play log's upload to a real HTTP server on 127.0.0.1: what each post carries, the
// throttle, the re-sending, the switch files, and servers that do not answer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/TLevel.h"
#include "campaign/TProfileManager.h"
#include "framework/Paths.h"
#include "platform/Clock.h"
#include "platform/TestHost.h"
#include "telemetry/TPlayLog.h"
#include "telemetry/TPlaylogSender.h"
#include "tests/platform/TempFolder.h"
#include "tests/telemetry/PlayLogServer.h"

namespace {

// The fields whose names carry no running number, up to the power-ups. Their order is the order of
// the form, since the tests compare whole lists.
const std::vector<std::string> FIXED_NAMES_BEFORE = {
    "version", "playerName", "id", "nrLevelu", "nrStageu", "zaliczony", "levelTime", "levelTimeMS",
    "byloContinue", "score", "matchType", "puzzlesAtLevel", "availableChips", "chipsCount", "tilesToBrake",
    "lastTileBrakeTime", "biggestMatch", "iloscMatch3", "match4", "match5", "match6", "match6orMore"};

// Every field name a record makes, in order, with `pickUps` pick-up times.
std::vector<std::string> ExpectedNames(int pickUps) {
  // Only the pick-up times vary in number. With none, bonus1_usage follows powerUp10 directly;
  // avgChain closes the list in every case.
  std::vector<std::string> names = FIXED_NAMES_BEFORE;
  for (int k = 1; k <= 10; ++k) names.push_back("powerUp" + std::to_string(k));
  for (int k = 1; k <= pickUps; ++k) names.push_back("puzzlePickUpTime_" + std::to_string(k));
  for (int k = 1; k <= 6; ++k) names.push_back("bonus" + std::to_string(k) + "_usage");
  names.push_back("avgChain");
  return names;
}

// The id comes from the present length of playLogList, so a record must be added to the list
// before the next one is made, or both get the same id. The third record has id 3, level 3 and a
// score of 3000.
TPlayLog Record(const std::string& player, int result, int levelTime, std::vector<std::string> pickUps) {
  TPlayLog r;
  r.id = static_cast<int>(playLogList.size()) + 1;
  r.playerName = player;
  r.nrStageu = 1;
  r.nrLevelu = r.id;
  r.zaliczony = result;
  r.levelTime = levelTime;
  r.matchType = "SWAP";
  r.availableChips = "1 2 3";
  r.puzzleChipsPickUptimes = std::move(pickUps);
  r.score = 1000 * r.id;
  return r;
}

class PlayLogUploadTest : public testing::Test {
 protected:
  void SetUp() override {
    if (std::string(LUMBRISE_PYTHON).empty()) GTEST_SKIP() << "no Python 3 to run the test server";
    TestHost::enable(true, true);
    // These settings are global; they are kept here and put back in TearDown, so that other tests
    // in the program see their own values.
    savedRoot = dataRoot;
    savedEnabled = playLogEnabled;
    // The data folder becomes the test's temporary folder, where switchNet puts its marker. The
    // slash is part of the value.
    dataRoot = folder.path() + "/";
    playLogEnabled = 1;
    switchNet(true);
    playLogList.clear();
    // A new sender for each test, so no port or form is carried over from the test before. Its
    // port is set later by pointAt, once a server has reported one.
    playLogSender = std::make_unique<TPlaylogSender>();
    playLogSender->init("/playlogs/tessaro/playlog.php", "127.0.0.1", "http://127.0.0.1");
  }
  void TearDown() override {
    playLogList.clear();
    playLogSender.reset();
    dataRoot = savedRoot;
    playLogEnabled = savedEnabled;
  }
  void switchNet(bool on) {
    // The marker works by being there: opening the stream creates the file, and its content stays
    // empty.
    const std::string marker = folder.path() + "/playlog-net.txt";
    if (on)
      std::ofstream(marker) << "";
    else
      std::filesystem::remove(marker);
  }
  void pointAt(const PlayLogServer& server) {
    ASSERT_TRUE(server.ok()) << "the test server did not start";
    playLogSender->target_port = server.port;
  }
  // Milliseconds of real time an upload took.
  static long timed(const std::function<void()>& fn) {
    // Measured on the steady clock, because the virtual clock moves only when a test advances it
    // and would show no time spent waiting on a socket.
    const auto start = std::chrono::steady_clock::now();
    fn();
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
  }

  TempFolder folder;
  std::string savedRoot;
  int savedEnabled = 0;
};

TEST_F(PlayLogUploadTest, eachRecordGoesInItsOwnPostWithEveryFieldInOrder) {
  PlayLogServer server("answer");
  pointAt(server);
  playLogList.push_back(Record("Zoë Łucja", 1, 125, {"12", "65"}));
  playLogList.push_back(Record("Ann", 0, 600, {}));
  playLogList.push_back(Record("Ann", -2, 0, {"3"}));

  WritePlayLog();

  const std::vector<ReceivedPost> posts = server.posts();
  ASSERT_EQ(posts.size(), 3u);
  // The number of pick-up times in each of the three records above, in the same order; it decides
  // which names each post must have.
  const int pickUps[] = {2, 0, 1};
  for (size_t i = 0; i < posts.size(); ++i) {
    SCOPED_TRACE(i);
    const ReceivedPost& p = posts[i];
    EXPECT_EQ(p.requestLine,
              "POST http://127.0.0.1:" + std::to_string(server.port) + "/playlogs/tessaro/playlog.php HTTP/1.0");
    EXPECT_EQ(p.header("User-Agent"), "PlaylogUploader");
    EXPECT_EQ(p.header("Content-Type"), "multipart/form-data; boundary=---------------------------23281168279961");
    EXPECT_EQ(p.length, "ok");  // the Content-Length is exactly the bytes that follow
    EXPECT_EQ(p.defects, 0);
    EXPECT_EQ(p.names(), ExpectedNames(pickUps[i]));
    // Posts arrive in the order of the list, so post 0 carries id 1.
    EXPECT_EQ(p.field("id"), std::to_string(i + 1));
    EXPECT_EQ(p.field("version"), "v1.0");
  }
  EXPECT_EQ(posts[0].field("playerName"), "Zoë Łucja");
  EXPECT_EQ(posts[0].field("levelTime"), "125");
  EXPECT_EQ(posts[0].field("levelTimeMS"), "2:05");
  EXPECT_EQ(posts[0].field("puzzlePickUpTime_2"), "1:05");
  // Record leaves the average alone, so the default of -1 is what reaches the server.
  EXPECT_EQ(posts[0].field("avgChain"), "-1.00000000");
  EXPECT_EQ(posts[1].field("levelTimeMS"), "10:00");
  EXPECT_EQ(posts[1].field("zaliczony"), "0");
  EXPECT_EQ(posts[2].field("zaliczony"), "-2");
  EXPECT_EQ(posts[2].field("chipsCount"), "3");
  // Nothing is ever taken off the list.
  EXPECT_EQ(playLogList.size(), 3u);
}

TEST_F(PlayLogUploadTest, uploadsAreFiveSecondsApartAndSendEveryRecordAgain) {
  PlayLogServer server("answer");
  pointAt(server);
  for (int i = 0; i < 3; ++i) playLogList.push_back(Record("Ann", 1, 60 + i, {}));
  WritePlayLog();
  ASSERT_EQ(server.posts().size(), 3u);

  playLogList.push_back(Record("Ann", 0, 90, {}));
  // The waits add up: 3000 + 1999 = 4999 ms is one short of the five seconds, and the last
  // millisecond opens the way. They are counted from the last real upload, so the calls held back
  // in between do not start the wait again.
  AdvanceVirtualClock(3000);
  WritePlayLog();  // 3 s after the last upload: held back
  EXPECT_EQ(server.posts().size(), 3u);
  AdvanceVirtualClock(1999);
  WritePlayLog();  // still a millisecond short
  EXPECT_EQ(server.posts().size(), 3u);
  AdvanceVirtualClock(1);
  WritePlayLog();  // 5 s: all four records, one post each

  const std::vector<ReceivedPost> posts = server.posts();
  // Three posts from the first upload and four from the second. The first three records go out
  // twice, since sending a record does not take it off the list.
  ASSERT_EQ(posts.size(), 7u);
  std::vector<std::string> ids;
  for (const ReceivedPost& p : posts) ids.push_back(p.field("id"));
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "1", "2", "3", "4"}));
}

TEST_F(PlayLogUploadTest, nothingIsRecordedOrSentWithoutTheSwitchFiles) {
  PlayLogServer server("answer");
  pointAt(server);
  playLogList.push_back(Record("Ann", 1, 10, {}));
  const struct {
    const char* what;
    int playLog;
    bool net;
  } rows[] = {{"no playlog-net.txt", 1, false}, {"no playLog.txt", 0, true}, {"neither", 0, false}};
  for (const auto& r : rows) {
    playLogEnabled = r.playLog;
    switchNet(r.net);
    // Six seconds is past the five-second wait, so an upload that does not happen here is stopped
    // by the switches and not by the throttle.
    AdvanceVirtualClock(6000);
    WritePlayLog();
    EXPECT_EQ(server.posts().size(), 0u) << r.what;
  }
  // Without playLog.txt no record is even made.
  TLevel level;
  // The last row has left playLogEnabled at 0, so the call adds nothing and the list keeps its one
  // record.
  RecordPlayLog(1, level);
  EXPECT_EQ(playLogList.size(), 1u);
  // Switched on again while playing: the next save-all uploads.
  playLogEnabled = 1;
  switchNet(true);
  AdvanceVirtualClock(6000);
  WritePlayLog();
  // The record held back through all three rows is still on the list and goes out now.
  EXPECT_EQ(server.posts().size(), 1u);
}

TEST_F(PlayLogUploadTest, aSilentATricklingOrAClosedServerCostsAtMostTheLimitAndLosesNothing) {
  // A port nothing listens on: taken, then let go.
  int closedPort = 0;
  {
    // The child picks a free port and is stopped at the end of this block, so the number is real
    // but no longer has a listener.
    PlayLogServer gone("answer");
    ASSERT_TRUE(gone.ok());
    closedPort = gone.port;
  }
  for (int i = 0; i < 3; ++i) playLogList.push_back(Record("Ann", 1, 30 + i, {}));
  const char* modes[] = {"silent", "trickle", "closed"};
  for (const char* mode : modes) {
    SCOPED_TRACE(mode);
    // Lives for one turn of the loop, so each bad server is still running during its upload and is
    // stopped before the next mode starts.
    std::unique_ptr<PlayLogServer> bad;
    if (std::string(mode) == "closed") {
      playLogSender->target_port = closedPort;
    } else {
      bad = std::make_unique<PlayLogServer>(mode);
      pointAt(*bad);
    }
    AdvanceVirtualClock(6000);
    // One second is allowed on top of the limit for a busy machine. If the limit held for each
    // record instead of the whole upload, three waiting records could take about three times as
    // long.
    const long ms = timed(WritePlayLog);
    // The whole upload keeps one limit, however many records wait.
    EXPECT_LT(ms, TPlaylogSender::UPLOAD_LIMIT_MS + 1000);
    EXPECT_EQ(playLogList.size(), 3u);
  }
  // The next upload to a server that answers carries every record.
  PlayLogServer good("answer");
  pointAt(good);
  AdvanceVirtualClock(6000);
  WritePlayLog();
  const std::vector<ReceivedPost> posts = good.posts();
  ASSERT_EQ(posts.size(), 3u);
  // The records have times 30, 31 and 32, so the third post must show 32.
  EXPECT_EQ(posts[2].field("levelTime"), "32");
}

TEST_F(PlayLogUploadTest, recordsKeepThePlayerWhoPlayedThemAfterAProfileSwitch) {
  PlayLogServer server("answer");
  pointAt(server);
  // The global manager is set aside and put back before the first ASSERT, because a failed ASSERT
  // leaves the test at once and would skip the restoring.
  auto savedManager = std::move(profileManager);
  profileManager = std::make_unique<TProfileManager>();
  auto player = [](const std::string& name, int stage, int level) {
    auto p = std::make_shared<TProfile>();
    p->name = name;
    p->nrStageu = stage;
    p->nrLevelu = level;
    return p;
  };
  TLevel level;
  level.score = 777;
  // Each level is credited to the player who played it; the upload comes after all
  // three, when yet another player is active.
  profileManager->profile = player("Ann", 2, 3);
  // The player is copied into the record at this moment. If the name were looked up during the
  // upload, all three posts would name Cy.
  RecordPlayLog(1, level);
  profileManager->profile = player("Bob", 1, 1);
  RecordPlayLog(-1, level);
  profileManager->profile = nullptr;  // no active profile: a record all the same
  RecordPlayLog(0, level);
  profileManager->profile = player("Cy", 5, 9);
  WritePlayLog();
  profileManager = std::move(savedManager);

  const std::vector<ReceivedPost> posts = server.posts();
  ASSERT_EQ(posts.size(), 3u);
  // Without a profile the name is empty and stage and level are 0, but the score and result are
  // still recorded.
  const struct {
    const char *name, *stage, *level, *result;
  } rows[] = {{"Ann", "2", "3", "1"}, {"Bob", "1", "1", "-1"}, {"", "0", "0", "0"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(posts[i].field("playerName"), rows[i].name);
    EXPECT_EQ(posts[i].field("nrStageu"), rows[i].stage);
    EXPECT_EQ(posts[i].field("nrLevelu"), rows[i].level);
    EXPECT_EQ(posts[i].field("zaliczony"), rows[i].result);
    EXPECT_EQ(posts[i].field("score"), "777");
  }
}

TEST_F(PlayLogUploadTest, theServerComesFromTheSettingFile) {
  // An empty expected value stands for the defaults of TPlayLogServer. They must hold for a
  // missing file, an empty group and a port above 65535 such as 70000; host and script are checked
  // in each row too.
  const struct {
    const char* what;
    const char* text;
    TPlayLogServer expected;
  } rows[] = {
      {"no file", nullptr, {}},
      {"all three", "playLog {\n\thost = \"10.1.2.3\"\n\tport = 8080\n\tscript = \"/log.php\"\n}\n",
       {"10.1.2.3", 8080, "/log.php"}},
      {"a port out of range keeps 80", "playLog {\n\tport = 70000\n}\n", {}},
      {"an empty group", "playLog {\n}\n", {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string path = folder.path() + "/playlog.dat";
    // Removed before each row, so the row without text really finds no file and the others do not
    // read the text of the row before.
    std::filesystem::remove(path);
    if (r.text) std::ofstream(path) << r.text;
    const TPlayLogServer s = LoadPlayLogServer(path);
    EXPECT_EQ(s.host, r.expected.host);
    EXPECT_EQ(s.port, r.expected.port);
    EXPECT_EQ(s.script, r.expected.script);
  }
}

}  // namespace
