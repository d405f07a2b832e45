/*
 * Sends a form to a web server over a plain socket and hands back the answer cut into lines. The
 * request is built whole in memory first, so its length is known before anything goes out; the
 * host is then turned into an IPv4 number. Connecting, writing and reading share one deadline,
 * each step getting only the time still left. Input that cannot be used yields an empty request or
 * a zero address, and send stops on either before it opens a connection.
 */
#include "telemetry/tsendhttp.h"

#include <algorithm>
#include <chrono>

#include "platform/Net.h"

namespace {

const std::string DELIMITER = std::string("--") + tsendhttp::BOUNDARY;
const std::string CRLF = "\r\n";

bool AllDigitsAndDots(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// Letters, digits, dots and hyphens only: a host name goes into the request line and a
// header, where a blank or a line break would change the request.
bool SafeHost(const std::string& host) {
  return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
  });
}

bool SafeScript(const std::string& script) {
  if (script.empty() || script[0] != '/') return false;
  return std::all_of(script.begin(), script.end(), [](char c) {
    // Where char is signed, a UTF-8 byte above 127 is negative and would fail the test against the
    // blank; the cast lets it through.
    const auto u = static_cast<unsigned char>(c);
    return u > ' ' && u != 0x7F;
  });
}

std::string DottedQuad(uint32_t ip) {
  return std::to_string(ip >> 24) + "." + std::to_string((ip >> 16) & 255) + "." +
         std::to_string((ip >> 8) & 255) + "." + std::to_string(ip & 255);
}

// The dotted form's first four numbers; 0 when one is empty or above 255.
uint32_t ParseQuad(const std::string& host) {
  uint32_t ip = 0;
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    size_t end = host.find('.', start);
    if (end == std::string::npos) end = host.size();
    const std::string part = host.substr(start, end - start);
    // At most three digits keeps the number small for stoi; "0001" is refused too.
    if (part.empty() || part.size() > 3) return 0;
    const int n = std::stoi(part);
    if (n > 255) return 0;
    ip = (ip << 8) | static_cast<uint32_t>(n);
    start = end + 1;
  }
  return ip;
}

using Clock = std::chrono::steady_clock;

// Never negative, and cut to whole milliseconds, so under one millisecond left already counts as
// 0.
int MsLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return static_cast<int>(std::max<int64_t>(left, 0));
}

// Cuts complete lines off the front at "\r\n" or "\n", whichever comes first.
void TakeLines(std::string& buffer, std::vector<std::string>& lines) {
  for (;;) {
    // A "\r" at the end of one read stays in the buffer until its "\n" arrives, so a break split
    // over two reads is still one break.
    const size_t lf = buffer.find('\n');
    const size_t crlf = buffer.find("\r\n");
    if (lf == std::string::npos) return;
    if (crlf != std::string::npos && crlf < lf) {
      lines.push_back(buffer.substr(0, crlf));
      buffer.erase(0, crlf + 2);
    } else {
      lines.push_back(buffer.substr(0, lf));
      buffer.erase(0, lf + 1);
    }
  }
}

}  // namespace

uint32_t tsendhttp::ressolvename(const std::string& host) {
  if (AllDigitsAndDots(host)) {
    // ParseQuad needs three dots: on "1.2.3" its start would pass the end of the string and substr
    // would throw.
    if (std::count(host.begin(), host.end(), '.') < 3) return 0;
    return ParseQuad(host);
  }
  if (!SafeHost(host)) return 0;
  const std::vector<std::string> ips = HostIps(host);
  return ips.empty() ? 0 : ParseQuad(ips.front());
}

// The list and the caller share the field, so changes made through the returned pointer still
// reach the next body.
std::shared_ptr<thttpinput> tsendhttp::addinput(const std::string& name, const std::string& value) {
  auto input = std::make_shared<thttpinput>();
  input->mode = 0;
  input->name = name;
  input->value = value;
  inputs.push_back(input);
  return input;
}

std::string tsendhttp::body() const {
  std::string out;
  for (const auto& in : inputs) {
    if (!in || in->mode != 0) continue;
    out += DELIMITER + CRLF;
    out += "Content-Disposition: form-data; name=\"" + in->name + "\"" + CRLF;
    out += CRLF;
    out += in->value + CRLF;
  }
  // Written even when no field was, so an empty form still has a closing delimiter.
  out += DELIMITER + "--" + CRLF;
  out += CRLF;
  return out;
}

std::string tsendhttp::request(const std::string& host, int port, const std::string& script) const {
  if (!SafeHost(host) || !SafeScript(script)) return "";
  // The strings are UTF-8 and go out byte for byte, so the length is counted in bytes.
  const std::string content = body();
  const std::string authority = port == 80 ? host : host + ":" + std::to_string(port);
  std::string head;
  // Under HTTP/1.0 with no keep-alive asked for, the server closes after its answer, and that
  // close ends the read loop in send.
  head += "POST http://" + authority + script + " HTTP/1.0" + CRLF;
  head += "Host: " + authority + CRLF;
  head += "User-Agent: PlaylogUploader" + CRLF;
  head += std::string("Content-Type: multipart/form-data; boundary=") + BOUNDARY + CRLF;
  head += "Content-Length: " + std::to_string(content.size()) + CRLF;
  head += CRLF;
  return head + content;
}

std::vector<std::string> tsendhttp::send(const std::string& host, int port, const std::string& script,
                                         int limitMs) {
  std::vector<std::string> lines;
  const auto end = Clock::now() + std::chrono::milliseconds(std::clamp(limitMs, 0, POST_LIMIT_MS));
  const std::string bytes = request(host, port, script);
  const uint32_t ip = ressolvename(host);
  if (bytes.empty() || ip == 0) return lines;
  TSocket socket;
  if (!socket.connect(DottedQuad(ip), port, MsLeft(end))) return lines;
  if (socket.send(bytes, MsLeft(end)) != static_cast<int>(bytes.size())) return lines;
  std::string buffer;
  size_t taken = 0;
  for (;;) {
    const int left = MsLeft(end);
    // Checked before each read, so the last read may carry the total past REPLY_LIMIT.
    if (left <= 0 || taken >= REPLY_LIMIT) return lines;  // given up: no answer is used
    const std::string got = socket.recv(4096, left);
    if (got.empty()) {
      if (socket.connected()) continue;  // woken without bytes: wait on to the limit
      break;
    }
    taken += got.size();
    buffer += got;
    TakeLines(buffer, lines);
  }
  // The rest after the last break is the last line: "a\r\nb" gives "a" and "b", while "a\r\n"
  // gives "a" and an empty string.
  lines.push_back(buffer);
  return lines;
}
