#pragma once
// A scripted game-server peer on 127.0.0.1 with its own frame codec (zlib called directly), and
// helpers for tests that wait for main-thread events.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/SocketDefine.h"

namespace testsupport {

constexpr std::chrono::milliseconds kPeerTimeout{10000};

// Drains the main-thread dispatcher until done() holds or the time-out passes; returns done().
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kPeerTimeout);

struct SocketEvent {
  std::string name;
  SocketEventValue value;
  bool operator==(const SocketEvent&) const = default;
};
std::string ToString(const SocketEvent& e);

// Records the events of a connection, reader or writer.
class EventRecorder {
 public:
  SocketCallback Callback();
  const std::vector<SocketEvent>& events() const { return events_; }
  size_t size() const { return events_.size(); }
  // Drains until at least n events arrived.
  bool WaitFor(size_t n, std::chrono::milliseconds timeout = kPeerTimeout);
  // Called for each event after it is recorded.
  std::function<void(const SocketEvent&)> onEvent;

 private:
  std::vector<SocketEvent> events_;
};

// Frame codec of the peer: 8 zero-padded decimal digits, zlib stream of the text, XOR with the key.
struct PeerCodec {
  static std::string Body(std::string_view text, std::string_view key);
  static std::string Frame(std::string_view text, std::string_view key);
  // nullopt when the body does not decipher and inflate to one complete stream.
  static std::optional<std::string> Text(std::string_view body, std::string_view key);
  static std::string Header(size_t length);
};

class TcpPeer {
 public:
  // Listens on 127.0.0.1 at an ephemeral port. key: the one new connections use by default.
  explicit TcpPeer(std::string key = {}, int backlog = 128);
  ~TcpPeer();
  TcpPeer(const TcpPeer&) = delete;
  TcpPeer& operator=(const TcpPeer&) = delete;

  int port() const { return port_; }
  const std::string& key() const { return key_; }

  // Accepts the next client, replacing (closing) the current one.
  bool Accept(std::chrono::milliseconds timeout = kPeerTimeout);
  bool HasClient() const { return client_ >= 0; }

  bool Send(std::string_view bytes);
  bool SendFrame(std::string_view text) { return Send(PeerCodec::Frame(text, key_)); }
  // Exactly n bytes, or nullopt on time-out or end of stream.
  std::optional<std::string> Read(size_t n, std::chrono::milliseconds timeout = kPeerTimeout);
  // One frame's text; nullopt on time-out, end of stream or a body that does not decode.
  std::optional<std::string> ReadFrame(std::chrono::milliseconds timeout = kPeerTimeout);
  // Discards what arrives until the client's end of stream; false on time-out.
  bool WaitClosed(std::chrono::milliseconds timeout = kPeerTimeout);
  // Bytes received from the client and not yet read.
  size_t Pending() const;

  // Ends the peer's direction only (FIN); the peer goes on reading.
  void ShutdownSend();
  // Ends the client connection in order (FIN), or with a reset (RST).
  void CloseClient();
  void ResetClient();

 private:
  int listen_ = -1;
  int client_ = -1;
  int port_ = 0;
  std::string key_;
};

// A listener on 127.0.0.1 whose accept queue is full, so a new connect to it stays pending.
class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  int port() const { return port_; }

 private:
  int listen_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

// Open file descriptors of this process.
size_t OpenDescriptorCount();

}  // namespace testsupport
