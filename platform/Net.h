#pragma once
// Blocking IPv4 TCP with time limits, so that no server can hold the game for ever.
#include <string>
#include <vector>

std::vector<std::string> HostIps(const std::string& host);  // dotted IPv4 numbers

class TSocket {
 public:
  TSocket() = default;
  ~TSocket();
  TSocket(const TSocket&) = delete;
  TSocket& operator=(const TSocket&) = delete;

  bool connect(const std::string& ip, int port, int timeoutMs = 10000);
  bool connected() const;  // open, and the peer has not closed it
  int readAvail() const;   // bytes readable now
  // Sends all bytes, waiting at most timeoutMs in all; the count sent.
  int send(const std::string& bytes, int timeoutMs = 10000);
  // Reads up to max bytes, waiting at most timeoutMs; "" on close or time-out.
  std::string recv(int max, int timeoutMs = 10000);
  void close();

 private:
  int fd = -1;
};
