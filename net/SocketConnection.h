#pragma once
// The TCP connection to the game server: connect, send texts, close; events go to one callback.
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "net/SocketDefine.h"
#include "net/SocketSettings.h"

namespace lua {
class LuaState;
}
class Socket;
class PacketWriter;
class PacketReader;

class SocketConnection {
 public:
  // Stores the callback; nothing else happens. Events reach it on the main thread only.
  explicit SocketConnection(SocketCallback callback);
  // Releases the callback and closes.
  ~SocketConnection();
  SocketConnection(const SocketConnection&) = delete;
  SocketConnection& operator=(const SocketConnection&) = delete;

  // ip: a literal IPv4 or IPv6 address or a host name (resolved here, blocking). sendTimeout in ms.
  void Connect(const std::string& ip, int port, int sendTimeout);
  // Queues one text when connected; dropped otherwise.
  void SendData(std::string msg);
  // Stops both threads and closes the socket. Sends no event, and no event of the closed
  // connection arrives afterwards.
  void Close();
  bool IsConnected() const;

 private:
  // Main-thread state shared with the events in flight.
  struct Shared {
    std::shared_ptr<const SocketCallback> callback;
  };

  void Complete(std::shared_ptr<Socket> socket, unsigned long long attempt, SocketCallback sink);
  static SocketCallback MakeSink(std::shared_ptr<Shared> shared, std::shared_ptr<bool> live);

  std::shared_ptr<Shared> shared_;
  std::shared_ptr<bool> live_;  // event gate of the current attempt (main thread only)
  SocketSettings settings_;

  mutable std::mutex mutex_;  // the fields below, between the main thread and the connect completion
  std::shared_ptr<Socket> socket;
  std::unique_ptr<PacketWriter> writer;
  std::unique_ptr<PacketReader> reader;
  unsigned long long attempt_ = 0;
  std::thread connectThread_;
};

// Registers the class for scripts as the preload entry "Vorkelgame.Net.SocketConnection".
void RegisterSocketConnectionLua(lua::LuaState& state);
