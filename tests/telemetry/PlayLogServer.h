/*
 * Runs a small Python web server as a child process and turns the text log it writes into
 * ReceivedPost records. The constructor waits for the child to print its port through a pipe, so a
 * test can connect as soon as the object exists and ok() is true. The log file is read afresh by
 * each call of posts(), which is how a test sees uploads made since the last call. The destructor
 * stops the child and waits for it to end.
 */
#pragma once
// The test play-log server (playlog_server.py) run as a child process on 127.0.0.1,
// and its log of the posts it received, read back field by field.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/TempFolder.h"

// One post as the server's MIME parser saw it.
struct ReceivedPost {
  std::string requestLine;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string length;  // "ok", "short" or "extra"
  // Stays -1 until a DEFECTS line is read, so a log that breaks off early cannot pass for a post
  // with 0 defects.
  int defects = -1;
  std::vector<std::pair<std::string, std::string>> fields;

  std::string header(const std::string& name) const {
    for (const auto& [k, v] : headers)
      if (k == name) return v;
    return "";
  }
  std::string field(const std::string& name) const {
    for (const auto& [k, v] : fields)
      if (k == name) return v;
    return "<missing>";
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f.first);
    return out;
  }
};

class PlayLogServer {
 public:
  // mode: "answer", "silent" or "trickle"; false from ok() when Python cannot run.
  explicit PlayLogServer(const std::string& mode) : logPath(folder.path() + "/posts.log") {
    int out[2];
    if (::pipe(out) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::close(out[1]);
      ::execl(LUMBRISE_PYTHON, LUMBRISE_PYTHON, LUMBRISE_SOURCE_DIR "/tests/telemetry/playlog_server.py", mode.c_str(),
              logPath.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // Reading blocks until the child prints its port or ends. The parent has closed its own
    // writing end, so a child that dies early gives end of file and port stays 0.
    FILE* from = ::fdopen(out[0], "r");
    char line[64] = {};
    if (from && std::fgets(line, sizeof line, from)) std::sscanf(line, "PORT %d", &port);
    if (from) std::fclose(from);
  }
  ~PlayLogServer() {
    // After a failed fork pid is -1, and kill with -1 would signal every process the user may
    // signal.
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }
  PlayLogServer(const PlayLogServer&) = delete;
  PlayLogServer& operator=(const PlayLogServer&) = delete;

  // A fork can succeed while Python fails to start, so the port must have arrived too.
  bool ok() const { return pid > 0 && port > 0; }

  std::vector<ReceivedPost> posts() const {
    std::vector<ReceivedPost> out;
    std::ifstream in(logPath, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("POST ", 0) == 0) {
        out.emplace_back();
        // Only the log's own "POST " tag is cut off; the request line after it keeps its method.
        out.back().requestLine = line.substr(5);
      } else if (out.empty()) {
        continue;
      } else if (line.rfind("H ", 0) == 0) {
        const size_t colon = line.find(": ");
        out.back().headers.emplace_back(line.substr(2, colon - 2), line.substr(colon + 2));
      } else if (line.rfind("LENGTH ", 0) == 0) {
        out.back().length = line.substr(7);
      } else if (line.rfind("DEFECTS ", 0) == 0) {
        out.back().defects = std::stoi(line.substr(8));
      } else if (line.rfind("F ", 0) == 0) {
        // The first raw tab parts name from value; a tab inside either is written as \t.
        const size_t tab = line.find('\t');
        out.back().fields.emplace_back(unescape(line.substr(2, tab - 2)), unescape(line.substr(tab + 1)));
      }
    }
    return out;
  }

  int port = 0;

 private:
  static std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] != '\\' || i + 1 == s.size()) {
        out += s[i];
        continue;
      }
      const char c = s[++i];
      out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
  }

  // Declared before logPath, which is built from this folder's path; members are initialised in
  // the order of declaration.
  TempFolder folder;
  std::string logPath;
  pid_t pid = -1;
};
