/*
 * Resolves host names to IPv4 addresses and runs a TCP client connection with time limits. The
 * socket is non-blocking, and waitFor supplies the waiting through poll. An fd of -1 means closed:
 * connect opens it, close resets it, and the other methods check it before use.
 */
#include "platform/Net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

// Waits for `events` on fd, at most timeoutMs in all (signals do not restart the wait
// from the beginning). The poll result: >0 ready, 0 time-out, <0 error.
int waitFor(int fd, short events, int timeoutMs, short* revents = nullptr) {
  using Clock = std::chrono::steady_clock;
  // A fixed end time on the steady clock, from which each retry works out what is left. Negative
  // limits count as 0, whereas poll itself would wait forever.
  const auto end = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
    pollfd p{fd, events, 0};
    // Even with no time left this polls once without blocking, so a limit of 0 asks for the
    // present state.
    int r = ::poll(&p, 1, std::max(left, 0));
    if (r < 0 && errno == EINTR) continue;
    if (revents) *revents = p.revents;
    return r;
  }
}

}  // namespace

// Blocks until the resolver answers. Addresses keep the resolver's order without duplicates; a
// failed lookup gives an empty list.
std::vector<std::string> HostIps(const std::string& host) {
  std::vector<std::string> ips;
  if (host.empty()) return ips;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return ips;
  for (addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN];
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if (!::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
    if (std::find(ips.begin(), ips.end(), text) == ips.end()) ips.emplace_back(text);
  }
  ::freeaddrinfo(found);
  return ips;
}

TSocket::~TSocket() {
  close();
}

// Takes a numeric IPv4 address, so names must go through HostIps first. Any earlier connection is
// closed even if the new arguments are refused.
bool TSocket::connect(const std::string& ip, int port, int timeoutMs) {
  close();
  if (port <= 0 || port > 65535) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (::inet_pton(AF_INET, ip.c_str(), &addr.sin_addr) != 1) return false;
  // Non-blocking from the start, so connecting, sending and reading all keep time limits.
  fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    if (errno != EINPROGRESS || waitFor(fd, POLLOUT, timeoutMs) <= 0) {
      close();
      return false;
    }
    // Writable only means that the attempt has ended; SO_ERROR says whether it succeeded.
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
      close();
      return false;
    }
  }
  return true;
}

bool TSocket::connected() const {
  if (fd < 0) return false;
  short revents = 0;
  if (waitFor(fd, POLLIN, 0, &revents) < 0 || (revents & (POLLERR | POLLNVAL))) return false;
  if (!(revents & (POLLIN | POLLHUP))) return true;
  // Readable: either data waits (still open for our purposes) or the peer has closed.
  char c;
  // Peeking leaves the byte for recv. A result of 0 means that the peer has closed, but while
  // unread data remains this still reports connected.
  ssize_t n = ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n > 0) return true;
  return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

// 0 can mean no data, a closed socket or a failed query.
int TSocket::readAvail() const {
  if (fd < 0) return 0;
  int n = 0;
  if (::ioctl(fd, FIONREAD, &n) != 0) return 0;
  return n;
}

// Returns the number of bytes the system accepted, which may be fewer than given after a time-out
// or error.
int TSocket::send(const std::string& bytes, int timeoutMs) {
  if (fd < 0) return 0;
  using Clock = std::chrono::steady_clock;
  // One limit for the whole call: a peer that reads a trickle cannot stretch it.
  const auto end = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  size_t done = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the process.
    ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && left > 0 && waitFor(fd, POLLOUT, left) > 0)
      continue;
    break;
  }
  return static_cast<int>(done);
}

// Returns what one read delivers, up to max bytes, without waiting to fill it. Time-out, error and
// a closed peer all give an empty string.
std::string TSocket::recv(int max, int timeoutMs) {
  if (fd < 0 || max <= 0) return "";
  if (waitFor(fd, POLLIN, timeoutMs) <= 0) return "";
  std::string out(static_cast<size_t>(max), '\0');
  for (;;) {
    ssize_t n = ::recv(fd, out.data(), out.size(), MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
  }
}

// May be called repeatedly: the reset to -1 prevents closing a descriptor number that the system
// has since reused.
void TSocket::close() {
  if (fd >= 0) ::close(fd);
  fd = -1;
}
