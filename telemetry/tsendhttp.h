#pragma once
// A small HTTP/1.0 client for the play log: posts a multipart form of text fields and
// reads the answer until the server closes. Every step keeps a time limit and the
// answer kept is bounded, so no server can hold the game or fill its memory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One field of the form: a text field (mode 0) or a file (mode 1).
struct thttpinput {
  int mode = 0;
  std::string name;
  std::string filepath;
  std::string filename;
  std::string filecontenttype;
  std::string value;
};

class tsendhttp {
 public:
  static constexpr const char* BOUNDARY = "---------------------------23281168279961";
  // The whole post (connecting, sending, reading the answer) ends within this.
  static constexpr int POST_LIMIT_MS = 3000;
  // Bytes of answer read before the connection is dropped.
  static constexpr size_t REPLY_LIMIT = 64 * 1024;

  std::vector<std::shared_ptr<thttpinput>> inputs;

  // The host's IPv4 number, first byte most significant; 0 when it has none.
  static uint32_t ressolvename(const std::string& host);
  // Posts the fields; the answer's lines, or none when the connection failed. Gives up
  // after limitMs (at most POST_LIMIT_MS) in all.
  std::vector<std::string> send(const std::string& host, int port, const std::string& script,
                                int limitMs = POST_LIMIT_MS);
  std::shared_ptr<thttpinput> addinput(const std::string& name, const std::string& value);

  // The request as sent: the head, the empty line, the body. "" when the host or the
  // script could change the request's meaning (blanks, line breaks, other characters).
  std::string request(const std::string& host, int port, const std::string& script) const;
  std::string body() const;
};
