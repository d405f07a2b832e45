#pragma once
// The play-log uploader: every upload posts all records of the run, one post each,
// no sooner than five seconds after the previous upload. The whole upload keeps one
// time limit, so an unreachable or silent server costs the game at most that once;
// records are never removed, so whatever failed goes out again with the next upload.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "telemetry/tsendhttp.h"

struct TPlayLog;

// Where the records go: a setting, read from "data/playlog.dat" (group `playLog`).
struct TPlayLogServer {
  std::string host = "127.0.0.1";
  int port = 80;
  std::string script = "/playlogs/tessaro/playlog.php";
};
// The file's values over the defaults; a missing file or key keeps the default.
TPlayLogServer LoadPlayLogServer(const std::string& path);

class TPlaylogSender {
 public:
  static constexpr int64_t THROTTLE_MS = 5000;
  // An upload, all its posts together, gives up after this.
  static constexpr int UPLOAD_LIMIT_MS = 3000;

  std::string target_script;
  std::string target_host;
  int target_port = 80;
  std::string referer;
  int64_t lastSendTime = 0;
  int sent = 0;  // an upload has started: the first one is never held back
  std::unique_ptr<tsendhttp> http_post;
  int uploadLimitMs = UPLOAD_LIMIT_MS;

  void init(const std::string& script, const std::string& host, const std::string& referer);
  void sendToServer(int limitMs);
  void saveVar(const std::string& name, const std::string& value);
  void saveLevel(const TPlayLog& record);
  // Minutes and seconds: 75 -> "1:15", 65 -> "1:05", 600 -> "10:00".
  static std::string returnTime(int seconds);
  void sendLog(const std::vector<TPlayLog>& records);
};

extern std::unique_ptr<TPlaylogSender> playLogSender;
// Start-up: the uploader, pointed at the server the setting file names.
void CreatePlayLogSender(const std::string& settingPath);
