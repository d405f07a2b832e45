/*
 * Runs TSocket and HostIps against real sockets on the loopback address. Each TinyServer serves
 * one connection on its own thread while the test body plays the client. Joining that thread
 * through finish() is the synchronising step: once it returns, the server has answered and closed,
 * so what the client reads next no longer depends on timing.
 */
#include "platform/Net.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <thread>

namespace {

// A one-connection server on 127.0.0.1: accepts, runs `serve` on the connection, closes.
class TinyServer {
 public:
  explicit TinyServer(std::function<void(int)> serve) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener, 1);
    // The port was left at 0, so bind picked a free one; reading it back tells the client where to
    // connect.
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    // The socket already listens, so a client may connect before this thread reaches accept; the
    // backlog holds it.
    worker = std::thread([this, serve] {
      int conn = ::accept(listener, nullptr, nullptr);
      if (conn < 0) return;
      serve(conn);
      ::close(conn);
    });
  }
  // Joins before closing because the worker uses the listener. A server nobody connected to would
  // wait here in accept.
  ~TinyServer() {
    finish();
    ::close(listener);
  }
  void finish() {
    if (worker.joinable()) worker.join();
  }
  int port = 0;

 private:
  int listener = -1;
  std::thread worker;
};

std::string readLine(int fd) {
  std::string line;
  char c;
  while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

void sendText(int fd, const std::string& s) {
  ASSERT_EQ(::write(fd, s.data(), s.size()), static_cast<ssize_t>(s.size()));
}

}  // namespace

TEST(Net, talksToAServerAndSeesItClose) {
  TinyServer server([](int conn) {
    std::string got = readLine(conn);
    sendText(conn, "got " + got + "\n");
  });
  TSocket s;
  ASSERT_TRUE(s.connect("127.0.0.1", server.port, 2000));
  EXPECT_TRUE(s.connected());
  EXPECT_EQ(s.send("hello\n"), 6);
  EXPECT_EQ(s.recv(1, 5000), "g");  // waits for the answer
  // The reply "got hello\n" is 10 bytes and one is taken, so 9 must remain.
  server.finish();  // answered and closed
  // Bytes still waiting keep the connection readable; after them it reads as closed.
  EXPECT_EQ(s.readAvail(), 9);
  EXPECT_TRUE(s.connected());
  EXPECT_EQ(s.recv(100, 5000), "ot hello\n");
  EXPECT_EQ(s.readAvail(), 0);
  EXPECT_FALSE(s.connected());
  EXPECT_EQ(s.recv(100, 5000), "");
  s.close();
  EXPECT_FALSE(s.connected());
  EXPECT_EQ(s.send("x"), 0);
}

TEST(Net, silentServerTimesOut) {
  int release[2];
  ASSERT_EQ(::pipe(release), 0);
  TinyServer server([&](int) {
    char c;
    ssize_t ignored = ::read(release[0], &c, 1);  // hold the connection open, say nothing
    (void)ignored;
  });
  TSocket s;
  ASSERT_TRUE(s.connect("127.0.0.1", server.port, 2000));
  EXPECT_EQ(s.recv(10, 50), "");
  EXPECT_TRUE(s.connected());
  EXPECT_EQ(s.readAvail(), 0);
  ::close(release[1]);
  // Closing the pipe's write end ends the server's blocked read; joining before that would
  // deadlock.
  server.finish();
  ::close(release[0]);
}

TEST(Net, connectFailsOnAClosedPortOrABadAddress) {
  int port;
  {
    // The connection below lets accept return, so the probe's destructor can join and give up the
    // port.
    TinyServer probe([](int) {});
    port = probe.port;
    TSocket s;
    ASSERT_TRUE(s.connect("127.0.0.1", port, 2000));
  }  // the listener is gone now
  TSocket s;
  EXPECT_FALSE(s.connect("127.0.0.1", port, 10000));
  EXPECT_FALSE(s.connected());
  EXPECT_FALSE(s.connect("10.0.1", 80, 100));
  EXPECT_FALSE(s.connect("127.0.0.1", 0, 100));
}

TEST(Net, hostIpsGivesDottedNumbers) {
  EXPECT_EQ(HostIps("127.0.0.1"), std::vector<std::string>{"127.0.0.1"});
  EXPECT_TRUE(HostIps("").empty());
  auto local = HostIps("localhost");
  EXPECT_NE(std::find(local.begin(), local.end(), "127.0.0.1"), local.end());
}
