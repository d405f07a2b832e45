/*
 * Turns play records into form fields and posts them to a configured server. CreatePlayLogSender
 * reads the settings and builds the global sender. sendLog checks the waiting time, then for each
 * record empties the shared form, fills it through saveLevel and posts it with the time that is
 * left. All fields pass through saveVar into http_post, so that object holds one record at a time.
 */
#include "telemetry/TPlaylogSender.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "framework/StringUtils.h"
#include "framework/TKvdFile.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "telemetry/TPlayLog.h"

std::unique_ptr<TPlaylogSender> playLogSender;

namespace {

// Nine significant digits with the trailing zeros, and a "." whatever the locale says.
std::string NineDigits(float v) {
  char text[64];
  // The # flag keeps the trailing zeros: 3.5 becomes "3.50000000" and -1 becomes "-1.00000000".
  std::snprintf(text, sizeof text, "%#.9g", static_cast<double>(v));
  std::string out = text;
  const char* point = std::localeconv()->decimal_point;
  // snprintf writes the locale's decimal mark, which may be longer than one byte, so the whole
  // mark is replaced: "3,50000000" becomes "3.50000000".
  if (point && *point && std::string(point) != ".") {
    const size_t at = out.find(point);
    if (at != std::string::npos) out.replace(at, std::string(point).size(), ".");
  }
  return out;
}

// A whole-number field of a record under its name on the form; a time is sent as
// minutes:seconds.
struct WholeField {
  const char* name;
  // A pointer to a member lets saveLevel list fields as data; only int members of the record fit
  // here.
  int TPlayLog::*member;
  bool asTime = false;
};

// A pick-up time as the whole number its text starts with; 0 when it has none.
int LeadingInt(const std::string& text) {
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

TPlayLogServer LoadPlayLogServer(const std::string& path) {
  TPlayLogServer server;
  if (FileType(path) != PathType::File) return server;
  TKvdFile file;
  file.Load(path);
  // The quotes go first and the spaces after, so a value that is blank inside its quotes ends up
  // empty and keeps the default.
  const std::string host = Trim(StripQuotes(file.getString("playLog::host")));
  const std::string script = Trim(StripQuotes(file.getString("playLog::script")));
  const int port = static_cast<int>(file.getFloat("playLog::port"));
  if (!host.empty()) server.host = host;
  if (!script.empty()) server.script = script;
  // A port outside 1 to 65535, such as 70000, is ignored and the default 80 stays.
  if (port > 0 && port <= 65535) server.port = port;
  return server;
}

void CreatePlayLogSender(const std::string& settingPath) {
  const TPlayLogServer server = LoadPlayLogServer(settingPath);
  // Replaces any earlier sender together with its lastSendTime, so the next upload is not held
  // back.
  playLogSender = std::make_unique<TPlaylogSender>();
  playLogSender->init(server.script, server.host, "http://" + server.host);
  // init takes no port, so it is set separately.
  playLogSender->target_port = server.port;
}

void TPlaylogSender::init(const std::string& script, const std::string& host, const std::string& ref) {
  target_script = script;
  target_host = host;
  referer = ref;
  http_post = std::make_unique<tsendhttp>();
}

void TPlaylogSender::sendToServer(int limitMs) {
  if (!http_post) return;
  // Nothing is reported back, so sendLog carries on with the next record whatever came of this
  // post.
  http_post->send(target_host, target_port, target_script, limitMs);
}

void TPlaylogSender::saveVar(const std::string& name, const std::string& value) {
  if (!http_post) http_post = std::make_unique<tsendhttp>();
  http_post->addinput(name, value);
}

std::string TPlaylogSender::returnTime(int seconds) {
  // The sign is put in front once and the rest is formatted as a positive time: -75 gives "-1:15"
  // and -5 gives "-0:05".
  if (seconds < 0) return "-" + returnTime(-seconds);
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void TPlaylogSender::saveLevel(const TPlayLog& r) {
  auto num = [](int v) { return std::to_string(v); };
  auto wholes = [&](std::initializer_list<WholeField> fields) {
    for (const WholeField& f : fields) saveVar(f.name, f.asTime ? returnTime(r.*f.member) : num(r.*f.member));
  };
  saveVar("version", playLogVersion);
  saveVar("playerName", r.playerName);
  // levelTime goes out twice: 75 is sent as "75" under levelTime and as "1:15" under levelTimeMS,
  // which is minutes and seconds, not milliseconds.
  wholes({{"id", &TPlayLog::id},
          {"nrLevelu", &TPlayLog::nrLevelu},
          {"nrStageu", &TPlayLog::nrStageu},
          {"zaliczony", &TPlayLog::zaliczony},
          {"levelTime", &TPlayLog::levelTime},
          {"levelTimeMS", &TPlayLog::levelTime, true},
          {"byloContinue", &TPlayLog::byloContinue},
          {"score", &TPlayLog::score}});
  saveVar("matchType", r.matchType);
  saveVar("puzzlesAtLevel", num(r.puzzlesAtLevel));
  saveVar("availableChips", r.availableChips);
  // The count is not stored in the record; it is the number of pieces the chip text splits into at
  // spaces.
  saveVar("chipsCount", num(static_cast<int>(SplitString(r.availableChips, " ").size())));
  // Some form names differ from the members: iloscMatch3 carries iloscMatchy, and match6orMore
  // carries matchMore.
  wholes({{"tilesToBrake", &TPlayLog::tilesToBrake},
          {"lastTileBrakeTime", &TPlayLog::lastTileBrakeTime, true},
          {"biggestMatch", &TPlayLog::biggestmatch},
          {"iloscMatch3", &TPlayLog::iloscMatchy},
          {"match4", &TPlayLog::match4},
          {"match5", &TPlayLog::match5},
          {"match6", &TPlayLog::match6},
          {"match6orMore", &TPlayLog::matchMore}});
  // Names count from 1, so powerUps[0] is sent as powerUp1. All ten are sent, even when 0, while
  // the number of pick-up times below varies by record.
  for (int k = 0; k < 10; ++k) saveVar("powerUp" + num(k + 1), num(r.powerUps[k]));
  for (size_t k = 0; k < r.puzzleChipsPickUptimes.size(); ++k)
    saveVar("puzzlePickUpTime_" + std::to_string(k + 1), returnTime(LeadingInt(r.puzzleChipsPickUptimes[k])));
  for (int k = 0; k < 6; ++k) saveVar("bonus" + num(k + 1) + "_usage", num(r.howManyBonus[k]));
  saveVar("avgChain", NineDigits(r.sredniChain));
}

void TPlaylogSender::sendLog(const std::vector<TPlayLog>& records) {
  const int64_t now = MilliSecs();
  // A call 4999 ms after the last upload began is dropped, and one at 5000 ms goes through.
  if (sent && now - lastSendTime < THROTTLE_MS) return;
  sent = true;
  // Noted before posting, so an upload that fails also starts the wait.
  lastSendTime = now;
  using Clock = std::chrono::steady_clock;
  // A steady clock keeps the deadline fixed when the system time is changed. A limit of 0 or less
  // means no record is posted.
  const auto end = Clock::now() + std::chrono::milliseconds(std::max(uploadLimitMs, 0));
  for (const TPlayLog& record : records) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    // Out of time: the rest wait for the next upload, which sends every record again.
    if (left <= 0) return;
    if (!http_post) http_post = std::make_unique<tsendhttp>();
    // Without this the fields of the previous record would be posted again along with the new
    // ones.
    http_post->inputs.clear();
    saveLevel(record);
    // Each post gets just what remains: if the first used 1200 of 3000 ms, the next may take about
    // 1800.
    sendToServer(static_cast<int>(left));
  }
}
