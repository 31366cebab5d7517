/*
 * Wraps a non-blocking TCP descriptor and makes its calls look blocking by waiting in poll. Each
 * such wait also watches the read end of a private pipe, so Interrupt can wake a thread by writing
 * one byte there. Connecting takes two steps, BeginConnect and then EndConnect, and only the
 * second marks the socket connected. Close must come after every thread using the socket has
 * ended, because the waits read the descriptors without a lock.
 */
#include "net/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string SystemText(const char* call, int err) {
  return std::string(call) + ": " + std::strerror(err) + " (" + std::to_string(err) + ")";
}

[[noreturn]] void ThrowSystem(const char* call, int err) { throw SocketException(SystemText(call, err)); }

void CheckPort(int port) {
  if (port < 0 || port > 65535) throw SocketException("port " + std::to_string(port) + " is out of range");
}

void SetPort(Socket::Address& a, int port) {
  if (a.family == AF_INET)
    reinterpret_cast<sockaddr_in*>(&a.storage)->sin_port = htons(static_cast<uint16_t>(port));
  else
    reinterpret_cast<sockaddr_in6*>(&a.storage)->sin6_port = htons(static_cast<uint16_t>(port));
}

void SetFlags(int fd, int fdFlags, int statusFlags) {
  if (fdFlags) fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | fdFlags);
  if (statusFlags) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | statusFlags);
}

}  // namespace

// Both pointers view the same storage, so the IPv6 attempt simply reuses it. A bad port throws
// only when ip is a literal; for other text the result is empty and the port goes unchecked.
std::optional<Socket::Address> Socket::ParseLiteral(const std::string& ip, int port) {
  Address a;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&a.storage);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&a.storage);
  if (inet_pton(AF_INET, ip.c_str(), &v4->sin_addr) == 1) {
    CheckPort(port);
    v4->sin_family = AF_INET;
    a.family = AF_INET;
    a.length = sizeof(sockaddr_in);
  } else if (inet_pton(AF_INET6, ip.c_str(), &v6->sin6_addr) == 1) {
    CheckPort(port);
    v6->sin6_family = AF_INET6;
    a.family = AF_INET6;
    a.length = sizeof(sockaddr_in6);
  } else {
    return std::nullopt;
  }
  // Picks the structure by a.family, which must be set by now.
  SetPort(a, port);
  return a;
}

Socket::Address Socket::Resolve(const std::string& host, int port) {
  CheckPort(port);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // No service name is passed, so the port is filled in afterwards by SetPort.
  int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (rc != 0 || !found) {
    std::string text = rc == EAI_SYSTEM ? std::strerror(errno) : gai_strerror(rc);
    if (found) freeaddrinfo(found);
    throw SocketException("cannot resolve host " + host + ": " + text);
  }
  Address a;
  std::memcpy(&a.storage, found->ai_addr, found->ai_addrlen);
  a.length = found->ai_addrlen;
  a.family = found->ai_family;
  freeaddrinfo(found);
  SetPort(a, port);
  return a;
}

Socket::Socket(int family) {
  fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
  if (fd_ < 0) ThrowSystem("socket", errno);
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    // errno is saved before close can change it. The descriptor is released here because a
    // destructor does not run when its constructor throws.
    int err = errno;
    ::close(fd_);
    fd_ = -1;
    ThrowSystem("pipe", err);
  }
  wakeRead_ = pipeFds[0];
  wakeWrite_ = pipeFds[1];
  SetFlags(wakeRead_, FD_CLOEXEC, O_NONBLOCK);
  SetFlags(wakeWrite_, FD_CLOEXEC, O_NONBLOCK);
}

Socket::~Socket() {
  try {
    Close();
  } catch (...) {
  }
}

void Socket::SetSendTimeout(int milliseconds) { sendTimeoutMs_ = milliseconds > 0 ? milliseconds : 0; }

void Socket::SetNoDelay(bool on) {
  int v = on ? 1 : 0;
  if (setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &v, sizeof v) != 0) ThrowSystem("setsockopt(TCP_NODELAY)", errno);
}

void Socket::BeginConnect(const Address& address) {
  // An immediate success still needs EndConnect, whose wait then finds the socket writable. After
  // EINTR the connect carries on in the background, just as with EINPROGRESS.
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0) return;
  if (errno != EINPROGRESS && errno != EINTR) ThrowSystem("connect", errno);
}

bool Socket::Wait(short events, int timeoutMs) {
  pollfd fds[2] = {{fd_, events, 0}, {wakeRead_, POLLIN, 0}};
  for (;;) {
    if (interrupted_.load()) throw SocketInterrupted();
    int rc = ::poll(fds, 2, timeoutMs);
    if (rc < 0) {
      if (errno == EINTR) continue;
      ThrowSystem("poll", errno);
    }
    // An interrupt wins even when the socket is ready as well. The pipe byte is never read, so
    // later waits end at once too.
    if (fds[1].revents || interrupted_.load()) throw SocketInterrupted();
    // Also true when poll reports only an error or hang-up; the caller's next system call then
    // gives the cause.
    return rc > 0;
  }
}

bool Socket::EndConnect(std::string& error) {
  Wait(POLLOUT, -1);
  int err = 0;
  socklen_t len = sizeof err;
  // Being writable only shows that the attempt is over; SO_ERROR tells whether it succeeded.
  if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
  if (err != 0) {
    error = SystemText("connect", err);
    return false;
  }
  connected_.store(true);
  return true;
}

size_t Socket::Receive(uint8_t* data, size_t size) {
  for (;;) {
    Wait(POLLIN, -1);
    ssize_t n = ::recv(fd_, data, size, 0);
    if (n >= 0) return static_cast<size_t>(n);
    // poll can report data that recv then does not find, so these cases wait again.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
    ThrowSystem("recv", errno);
  }
}

// The deadline covers the whole buffer: with 2000 ms allowed and 1500 ms gone, the next wait lasts
// at most 500 ms. After a throw, part of the data may already have been sent.
void Socket::Send(const uint8_t* data, size_t size) {
  using Clock = std::chrono::steady_clock;
  const bool limited = sendTimeoutMs_ > 0;
  const auto deadline = Clock::now() + std::chrono::milliseconds(sendTimeoutMs_);
  while (size > 0) {
    if (interrupted_.load()) throw SocketInterrupted();
    // MSG_NOSIGNAL turns writing to a closed connection into an error instead of a SIGPIPE that
    // could end the process.
    ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
    if (n > 0) {
      data += n;
      size -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) ThrowSystem("send", errno);
    int waitMs = -1;
    if (limited) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 || !Wait(POLLOUT, static_cast<int>(left)))
        throw SocketException("send: timed out after " + std::to_string(sendTimeoutMs_) + " ms");
    } else {
      Wait(POLLOUT, waitMs);
    }
  }
}

size_t Socket::Available() const {
  int n = 0;
  // A failed query counts as nothing waiting, which makes PacketReader go on to Receive.
  if (ioctl(fd_, FIONREAD, &n) != 0 || n < 0) return 0;
  return static_cast<size_t>(n);
}

bool Socket::PeerClosed() const {
  // POLLRDHUP has to be asked for, while POLLHUP and POLLERR are reported regardless. The zero
  // time-out makes this a query that never waits.
  pollfd p{fd_, POLLRDHUP, 0};
  if (::poll(&p, 1, 0) <= 0) return false;
  return (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

void Socket::Pause(std::chrono::milliseconds duration) {
  pollfd p{wakeRead_, POLLIN, 0};
  if (interrupted_.load()) throw SocketInterrupted();
  // Watches only the pipe, so incoming data does not shorten the pause.
  int rc = ::poll(&p, 1, static_cast<int>(duration.count()));
  if (rc > 0 || interrupted_.load()) throw SocketInterrupted();
}

void Socket::Interrupt() {
  std::lock_guard lock(closeMutex_);
  // The flag is set even if the pipe is already closed, and the byte is written only once. The
  // mutex keeps Close from closing the pipe between the test and the write.
  if (interrupted_.exchange(true) || wakeWrite_ < 0) return;
  uint8_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(wakeWrite_, &one, 1);
}

void Socket::Shutdown() {
  std::lock_guard lock(closeMutex_);
  // Marked as done before the call, so a failed shutdown is not tried again.
  if (fd_ < 0 || shutDown_.exchange(true)) return;
  if (::shutdown(fd_, SHUT_RDWR) != 0) ThrowSystem("shutdown", errno);
}

void Socket::Close() {
  std::lock_guard lock(closeMutex_);
  if (fd_ < 0) return;
  connected_.store(false);
  int fd = fd_;
  // Cleared before closing, so a repeated Close does nothing even if this one throws.
  fd_ = -1;
  ::close(wakeRead_);
  ::close(wakeWrite_);
  wakeRead_ = wakeWrite_ = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowSystem("close", errno);
}
