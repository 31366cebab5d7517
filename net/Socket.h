#pragma once
// A TCP stream socket whose blocking calls can be interrupted from another thread.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include <sys/socket.h>

// A failed socket call; what() is the system's text with its error number.
class SocketException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A blocking call ended because Interrupt was called.
class SocketInterrupted : public std::runtime_error {
 public:
  SocketInterrupted() : std::runtime_error("the blocking socket call was aborted by Close") {}
};

class Socket {
 public:
  struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = 0;
  };

  // A literal IPv4 or IPv6 address with the port, or none when ip is not one.
  static std::optional<Address> ParseLiteral(const std::string& ip, int port);
  // The first address the system's resolver gives for host (blocking). Throws SocketException.
  static Address Resolve(const std::string& host, int port);

  // A non-blocking TCP socket of the family. Throws SocketException.
  explicit Socket(int family);
  ~Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  int Handle() const { return fd_; }
  // Total time one Send may block; 0 or less waits without limit.
  void SetSendTimeout(int milliseconds);
  void SetNoDelay(bool on);

  // Starts connecting; throws SocketException when the connect cannot start.
  void BeginConnect(const Address& address);
  // Waits for the connect to finish: true when connected, else false with the failure text.
  // Throws SocketInterrupted.
  bool EndConnect(std::string& error);
  // The last known state: connected since EndConnect succeeded, until Close.
  bool Connected() const { return connected_.load(); }

  // Blocks until data, end of stream or failure. Returns the byte count, 0 at the end of the stream.
  // Throws SocketException or SocketInterrupted.
  size_t Receive(uint8_t* data, size_t size);
  // Hands every byte to the connection, within the send time-out. Throws SocketException or
  // SocketInterrupted.
  void Send(const uint8_t* data, size_t size);
  // Bytes waiting to be received.
  size_t Available() const;
  // True when the peer has ended its direction or the connection failed (waiting bytes stay readable).
  bool PeerClosed() const;
  // Waits for the given time; throws SocketInterrupted when interrupted meanwhile.
  void Pause(std::chrono::milliseconds duration);

  // Makes every current and later blocking call throw SocketInterrupted. Thread-safe.
  void Interrupt();
  bool Interrupted() const { return interrupted_.load(); }

  // Shuts both directions down (once); throws SocketException.
  void Shutdown();
  // Closes the socket once; later calls do nothing. Throws SocketException when close fails.
  void Close();

 private:
  // Waits for events on the socket or an interrupt; false on time-out.
  bool Wait(short events, int timeoutMs);

  int fd_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  int sendTimeoutMs_ = 0;
  std::atomic<bool> connected_{false};
  std::atomic<bool> interrupted_{false};
  std::atomic<bool> shutDown_{false};
  std::mutex closeMutex_;
};
