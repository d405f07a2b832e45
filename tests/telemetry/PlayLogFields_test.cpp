// The play-log record taken from a level, its form fields, and the request they make.
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "board/TChipData.h"
#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "levelplay/TMainGame.h"
#include "telemetry/TPlayLog.h"
#include "telemetry/TPlaylogSender.h"
#include "telemetry/tsendhttp.h"

namespace {

// The form fields a record makes, as (name, value) pairs in order.
std::vector<std::pair<std::string, std::string>> Fields(const TPlayLog& record) {
  // The form is read back from the sender's own input list after saveLevel, so the order seen here
  // is the order in which the fields were added. No server is needed for these tests.
  TPlaylogSender sender;
  sender.init("/s", "127.0.0.1", "http://127.0.0.1");
  sender.saveLevel(record);
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& in : sender.http_post->inputs) out.emplace_back(in->name, in->value);
  return out;
}

// Gives the first field of that name. An absent field gives "<missing>" and not "", so a test can
// tell it from a field sent with an empty value.
std::string Field(const TPlayLog& record, const std::string& name) {
  for (const auto& [n, v] : Fields(record))
    if (n == name) return v;
  return "<missing>";
}

}  // namespace

TEST(PlayLog, returnTimeGivesMinutesAndTwoDigitSeconds) {
  // Minutes are not carried into hours, so 3600 gives "60:00" and 6000 gives "100:00". A negative
  // time has one sign in front and positive seconds: -75 is -1 minute and 15 seconds, "-1:15".
  const struct {
    int seconds;
    const char* text;
  } rows[] = {{0, "0:00"},     {5, "0:05"},     {59, "0:59"},     {60, "1:00"},   {65, "1:05"},
              {75, "1:15"},    {125, "2:05"},   {600, "10:00"},   {3599, "59:59"}, {3600, "60:00"},
              {6000, "100:00"}, {-75, "-1:15"}};
  for (const auto& r : rows) EXPECT_EQ(TPlaylogSender::returnTime(r.seconds), r.text) << r.seconds;
}

// Nearly every source value differs from its neighbours, so a field filled from the wrong counter
// shows up in the comparison at the end.
TEST(PlayLog, recordTakesTheLevelTheScreenTheBoardAndThePlayer) {
  TLevel level;
  level.matchType = "CHAIN";
  level.log_iloscPuzzli = 2;
  level.log_availableChips = "1 2 3 5";
  level.log_tilesToBrake = 31;
  level.log_lastTileBrakeTime = 95;
  level.log_iloscMatchy = 3;
  level.log_zmatchowaneChipsy = 7;
  level.highestMatch = 5;
  level.score = 4250;
  TMainGame game;
  game.continueLevel = 1;
  game.levelTime = 125;
  game.listaCzasow = {"12", "65"};
  // Each slot holds its own index, so bonus1_usage must be 0 and bonus6_usage 5; a shift by one
  // place would show.
  for (int k = 0; k < 6; ++k) game.bonusUse[k] = k;
  TM3Game board;
  board.log_matches4 = 4;
  board.log_matches5 = 5;
  board.log_matches6 = 6;
  board.log_matchesMore = 7;
  // Emptied first so that the list holds exactly the twelve entries made below, whatever a new
  // board starts with.
  board.bonusList.clear();
  // The entries count 10 to 21. The record keeps the first ten, powerUp1 = 10 to powerUp10 = 19,
  // and the last two, 20 and 21, must be left out without harm.
  for (int k = 0; k < 12; ++k) {  // more bonus types than the record has places for
    auto cd = std::make_shared<TChipData>();
    cd->ileRazy = 10 + k;
    board.bonusList.push_back(cd);
  }
  playLogList.clear();
  // The id is the length of the list plus one, so two earlier records make this one number 3.
  playLogList.resize(2);  // two records made before this one
  // In the player's braces the level comes before the stage: 4 becomes nrLevelu and 2 becomes
  // nrStageu.
  const TPlayLog r = MakePlayLog(-2, level, &game, &board, {"Zoë", 4, 2});
  // The list is global, so it is emptied before any check can end the test and leave records to
  // the tests that follow.
  playLogList.clear();

  // Derived values: 125 s is "2:05", 95 s is "1:35", "1 2 3 5" counts as 4 chips, and 7 chips over
  // 3 matches is 2.33333325, the nearest float to 7/3 written with eight decimals.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"version", "v1.0"}, {"playerName", "Zoë"}, {"id", "3"}, {"nrLevelu", "4"}, {"nrStageu", "2"},
      {"zaliczony", "-2"}, {"levelTime", "125"}, {"levelTimeMS", "2:05"}, {"byloContinue", "1"},
      {"score", "4250"}, {"matchType", "CHAIN"}, {"puzzlesAtLevel", "2"}, {"availableChips", "1 2 3 5"},
      {"chipsCount", "4"}, {"tilesToBrake", "31"}, {"lastTileBrakeTime", "1:35"}, {"biggestMatch", "5"},
      {"iloscMatch3", "3"}, {"match4", "4"}, {"match5", "5"}, {"match6", "6"}, {"match6orMore", "7"},
      {"powerUp1", "10"}, {"powerUp2", "11"}, {"powerUp3", "12"}, {"powerUp4", "13"}, {"powerUp5", "14"},
      {"powerUp6", "15"}, {"powerUp7", "16"}, {"powerUp8", "17"}, {"powerUp9", "18"}, {"powerUp10", "19"},
      {"puzzlePickUpTime_1", "0:12"}, {"puzzlePickUpTime_2", "1:05"}, {"bonus1_usage", "0"},
      {"bonus2_usage", "1"}, {"bonus3_usage", "2"}, {"bonus4_usage", "3"}, {"bonus5_usage", "4"},
      {"bonus6_usage", "5"}, {"avgChain", "2.33333325"}};
  // Whole lists are compared, so a missing, extra or misplaced field fails as well as a wrong
  // value.
  EXPECT_EQ(Fields(r), expected);
}

TEST(PlayLog, fieldValuesAtTheEdges) {
  // Starts from a default record and changes one thing, so each row depends on that change and the
  // defaults alone.
  auto with = [](auto change) {
    TPlayLog r;
    change(r);
    return r;
  };
  const struct {
    const char* what;
    TPlayLog record;
    const char* name;
    const char* value;
  } rows[] = {
      {"no match at all", with([](TPlayLog& r) { r.sredniChain = -1; }), "avgChain", "-1.00000000"},
      {"a whole average", with([](TPlayLog& r) { r.sredniChain = 3; }), "avgChain", "3.00000000"},
      {"no chips listed", with([](TPlayLog& r) { r.availableChips = ""; }), "chipsCount", "0"},
      {"one chip", with([](TPlayLog& r) { r.availableChips = "7"; }), "chipsCount", "1"},
      {"a pick-up time that is no number", with([](TPlayLog& r) { r.puzzleChipsPickUptimes = {"x"}; }),
       "puzzlePickUpTime_1", "0:00"},
      {"no pick-ups: no field", with([](TPlayLog&) {}), "puzzlePickUpTime_1", "<missing>"},
      {"a win", with([](TPlayLog& r) { r.zaliczony = 1; }), "zaliczony", "1"},
      {"left to the menu", with([](TPlayLog& r) { r.zaliczony = -1; }), "zaliczony", "-1"},
      {"a name with a quote", with([](TPlayLog& r) { r.playerName = "O'Neil \"Ace\""; }), "playerName",
       "O'Neil \"Ace\""},
  };
  for (const auto& r : rows) EXPECT_EQ(Field(r.record, r.name), r.value) << r.what;
}

TEST(PlayLog, averageChainUsesTheLevelCountsAndMinusOneWithoutMatches) {
  TLevel level;
  // Without matches the chips are ignored and the average is -1, which also avoids dividing by
  // zero: 0 matches with 9 chips still gives -1. Otherwise it is chips over matches, 14 / 4 = 3.5.
  const struct {
    int matches, chips;
    float average;
  } rows[] = {{0, 0, -1}, {0, 9, -1}, {4, 14, 3.5f}, {1, 3, 3}};
  for (const auto& r : rows) {
    level.log_iloscMatchy = r.matches;
    level.log_zmatchowaneChipsy = r.chips;
    // The screen and the board may both be null; the average needs only the level.
    EXPECT_FLOAT_EQ(MakePlayLog(0, level, nullptr, nullptr, {}).sredniChain, r.average);
  }
}

TEST(PlayLog, averageChainKeepsItsPointInACommaLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because the text setlocale points to may be overwritten by the next setlocale
  // call.
  const std::string saved = old ? old : "C";
  bool comma = false;
  // Locale names differ between systems, so several that write a decimal comma are tried and the
  // first one installed is used.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "pl_PL.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name)) {
      comma = true;
      break;
    }
  TPlayLog r;
  r.sredniChain = 2.5f;
  const std::string value = Field(r, "avgChain");
  // Put back before the skip and the check, so the comma locale does not reach later tests
  // whichever way this one ends.
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_EQ(value, "2.50000000");
}

TEST(PlayLog, hostNumbersFromDottedQuadsOrTheNameLookup) {
  const struct {
    const char* host;
    uint32_t ip;
  } rows[] = {
      {"10.0.0.1", 0x0A000001u},   {"127.0.0.1", 0x7F000001u}, {"1.2.3.4.5", 0x01020304u},
      {"10.0.1", 0},               {"10", 0},                  {"300.1.1.1", 0},
      {"1..2.3", 0},               {"", 0},                    {"localhost", 0x7F000001u},
      {"bad host\r\nX: 1", 0},     {"no-such-host.invalid", 0},
  };
  for (const auto& r : rows) EXPECT_EQ(tsendhttp::ressolvename(r.host), r.ip) << r.host;
}

TEST(PlayLog, contentLengthCountsTheBytesAfterTheHeadAlsoForUtf8) {
  tsendhttp form;
  form.addinput("playerName", "Łucja Zoë 東");
  form.addinput("empty", "");
  const std::string request = form.request("127.0.0.1", 80, "/playlogs/tessaro/playlog.php");
  // The first blank line ends the head; the body starts four bytes later, after both line ends.
  const size_t split = request.find("\r\n\r\n");
  ASSERT_NE(split, std::string::npos);
  const std::string head = request.substr(0, split);
  const std::string body = request.substr(split + 4);
  // The whole header line is matched with its line ends, so a length of 12 cannot pass as the
  // start of 123. The line end added to the head lets the header be its last line.
  EXPECT_NE((head + "\r\n").find("\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
  EXPECT_EQ(head.substr(0, head.find("\r\n")), "POST http://127.0.0.1/playlogs/tessaro/playlog.php HTTP/1.0");
  const std::string delimiter = "-----------------------------23281168279961";
  EXPECT_EQ(delimiter.size(), 43u);
  // The closing delimiter is followed by two dashes and two line ends, six bytes more, so the
  // comparison starts 49 bytes before the end.
  EXPECT_EQ(body.substr(body.size() - delimiter.size() - 6), delimiter + "--\r\n\r\n");
}

// A line break in the host or script would start a new header line, and a space would split the
// request line. In both cases request gives "" and send gives an empty answer.
TEST(PlayLog, aHostOrScriptThatWouldChangeTheRequestSendsNothing) {
  tsendhttp form;
  form.addinput("a", "b");
  for (const auto& [host, script] : std::vector<std::pair<std::string, std::string>>{
           {"evil\r\nX-Injected: 1", "/p"}, {"host name", "/p"}, {"127.0.0.1", "/p q"},
           {"127.0.0.1", "/p\r\nX: 1"}, {"127.0.0.1", "no-slash"}, {"", "/p"}}) {
    EXPECT_EQ(form.request(host, 80, script), "") << host << " " << script;
    EXPECT_TRUE(form.send(host, 80, script, 200).empty());
  }
}
