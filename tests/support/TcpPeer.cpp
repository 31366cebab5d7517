/*
 * Plays the server side of a socket connection with blocking POSIX calls, one client at a time,
 * and encodes frames independently of the client code. Waits turn their time-out into a deadline
 * once and poll against what is left, so interrupted or partial reads do not extend them. The
 * event helpers instead drain the main-thread dispatcher in a loop, since events reach the
 * recorder through its callback. A client must be accepted before anything is sent or read.
 */
#include "support/TcpPeer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

#include "engine/core/Dispatcher.h"
#include "net/SocketSettings.h"

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll() takes a negative time-out as an endless wait.
int Remaining(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool WaitFd(int fd, short events, Clock::time_point deadline) {
  pollfd p{fd, events, 0};
  for (;;) {
    int rc = ::poll(&p, 1, Remaining(deadline));
    if (rc < 0 && errno == EINTR) continue;
    // Hang-up and error conditions also count as ready, so true means the next call will not
    // block, not that data is there.
    return rc > 0;
  }
}

int ListenLoopback(int backlog, int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("peer: socket failed");
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port, which getsockname() reads back below.
  a.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, backlog) != 0) {
    ::close(fd);
    throw std::runtime_error("peer: bind or listen failed");
  }
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return fd;
}

// XOR undoes itself, so the same call enciphers and deciphers. The key must not be empty when
// there is data; with a 3-byte key, byte 4 uses key[1].
void Cipher(std::string& data, std::string_view key) {
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(data[i] ^ key[i % key.size()]);
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  auto& main = engine::Dispatcher::Main();
  for (;;) {
    // Draining and testing come before the deadline check, so even a zero time-out gives one full
    // pass.
    main.Drain();
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::yield();
  }
}

std::string ToString(const SocketEvent& e) {
  if (const int* code = std::get_if<int>(&e.value)) return e.name + " " + std::to_string(*code);
  return e.name + " \"" + std::get<std::string>(e.value) + "\"";
}

SocketCallback EventRecorder::Callback() {
  // The callback holds this recorder by pointer, so the recorder must outlive it. The reference
  // given to onEvent is good only until the next event is recorded, which may move the vector's
  // storage.
  return [this](const std::string& name, const SocketEventValue& value) {
    events_.push_back({name, value});
    if (onEvent) onEvent(events_.back());
  };
}

bool EventRecorder::WaitFor(size_t n, std::chrono::milliseconds timeout) {
  // Counts events since the recorder was made, not since this call.
  return PumpUntil([&] { return events_.size() >= n; }, timeout);
}

std::string PeerCodec::Body(std::string_view text, std::string_view key) {
  // The worst-case size goes in and compress2() replaces it with the real one, to which the string
  // is then cut.
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(text.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    throw std::runtime_error("peer: compress2 failed");
  out.resize(size);
  Cipher(out, key);
  return out;
}

std::string PeerCodec::Header(size_t length) {
  char h[16];
  // A length of 345 becomes 00000345; lengths up to 99999999 keep to 8 digits.
  std::snprintf(h, sizeof h, "%08zu", length);
  return h;
}

std::string PeerCodec::Frame(std::string_view text, std::string_view key) {
  std::string body = Body(text, key);
  // The header carries the compressed size, not the size of the text.
  return Header(body.size()) + body;
}

std::optional<std::string> PeerCodec::Text(std::string_view body, std::string_view key) {
  std::string data(body);
  Cipher(data, key);
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  std::string text;
  char chunk[16384];
  int rc = Z_OK;
  // Input that ends early makes inflate() return Z_BUF_ERROR once it can make no progress, which
  // also ends the loop.
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    text.append(chunk, sizeof chunk - z.avail_out);
  }
  // Bytes left over after the end of the stream make the body invalid too.
  bool ok = rc == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!ok) return std::nullopt;
  return text;
}

TcpPeer::TcpPeer(std::string key, int backlog)
    : key_(key.empty() ? SocketSettings::Current().xorKey : std::move(key)) {
  // The key was copied above, so later changes to the settings do not reach this peer.
  listen_ = ListenLoopback(backlog, port_);
}

TcpPeer::~TcpPeer() {
  CloseClient();
  if (listen_ >= 0) ::close(listen_);
}

bool TcpPeer::Accept(std::chrono::milliseconds timeout) {
  // The old client goes before the wait, so a time-out leaves no client at all.
  CloseClient();
  if (!WaitFd(listen_, POLLIN, Clock::now() + timeout)) return false;
  client_ = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
  return client_ >= 0;
}

bool TcpPeer::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would by default end the test program. The loop covers partial sends.
    ssize_t n = ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::optional<std::string> TcpPeer::Read(size_t n, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  std::string out(n, '\0');
  size_t got = 0;
  while (got < n) {
    if (!WaitFd(client_, POLLIN, deadline)) return std::nullopt;
    ssize_t r = ::recv(client_, out.data() + got, n - got, 0);
    if (r < 0 && errno == EINTR) continue;
    // End of stream or an error drops the bytes already read; a later Read() does not see them.
    if (r <= 0) return std::nullopt;
    got += static_cast<size_t>(r);
  }
  return out;
}

std::optional<std::string> TcpPeer::ReadFrame(std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  auto header = Read(8, timeout);
  if (!header) return std::nullopt;
  size_t length = 0;
  for (char c : *header) {
    if (c < '0' || c > '9') return std::nullopt;
    length = length * 10 + static_cast<size_t>(c - '0');
  }
  // Header and body share one deadline: if the header took 3 of 10 seconds, the body has 7.
  auto body = Read(length, std::chrono::milliseconds(Remaining(deadline)));
  if (!body) return std::nullopt;
  return PeerCodec::Text(*body, key_);
}

bool TcpPeer::WaitClosed(std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  char sink[65536];
  for (;;) {
    if (!WaitFd(client_, POLLIN, deadline)) return false;
    ssize_t r = ::recv(client_, sink, sizeof sink, 0);
    if (r < 0 && errno == EINTR) continue;
    // A reset counts as closed, just like an orderly end of stream.
    if (r <= 0) return true;
  }
}

size_t TcpPeer::Pending() const {
  int n = 0;
  if (client_ < 0 || ioctl(client_, FIONREAD, &n) != 0) return 0;
  return static_cast<size_t>(n);
}

void TcpPeer::ShutdownSend() {
  if (client_ >= 0) ::shutdown(client_, SHUT_WR);
}

void TcpPeer::CloseClient() {
  if (client_ < 0) return;
  ::close(client_);
  client_ = -1;
}

void TcpPeer::ResetClient() {
  if (client_ < 0) return;
  // Lingering for zero seconds makes close() send a reset instead of a FIN, so it must be set
  // before closing.
  linger l{1, 0};
  ::setsockopt(client_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  CloseClient();
}

SilentListener::SilentListener() {
  listen_ = ListenLoopback(0, port_);
  // The first connection fills the accept queue of length 0; the kernel drops later handshakes.
  for (int i = 0; i < 2; ++i) {
    // Non-blocking, because the second connect stays pending and would otherwise hang the
    // constructor.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port_));
    ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    fillers_.push_back(fd);
    // The first connection must be established, and so hold the queue's place, before the second
    // one tries.
    if (i == 0) WaitFd(fd, POLLOUT, Clock::now() + kPeerTimeout);
  }
}

SilentListener::~SilentListener() {
  for (int fd : fillers_) ::close(fd);
  ::close(listen_);
}

size_t OpenDescriptorCount() {
  // The directory's own descriptor is counted as well, which cancels out when two results are
  // compared.
  size_t n = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') ++n;
    ::closedir(d);
  }
  return n;
}

}  // namespace testsupport
