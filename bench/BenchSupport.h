#pragma once
// Shared by the benchmarks that serve files from a loopback socket of their own.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace benchsupport {

// A listening socket on 127.0.0.1 at an ephemeral port; returns the descriptor and sets `port`.
inline int ListenLoopback(int backlog, int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(fd, backlog);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return fd;
}

}  // namespace benchsupport
