/*
 * Manages one game-server connection at a time, from the connect attempt to an orderly teardown.
 * Connect starts a thread running Complete, which waits for the result, posts it to the main
 * dispatcher and on success creates the writer and the reader. mutex_ guards the socket, both
 * workers, the connect thread and attempt_, the counter that lets Complete recognise an outdated
 * attempt. Events pass through a sink that falls silent once its connection is closed.
 */
#include "net/SocketConnection.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Dispatcher.h"
#include "foundation/Logman.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/Socket.h"

namespace {

// hh:mm:ss.fffffff
std::string ElapsedText(std::chrono::steady_clock::duration d) {
  using namespace std::chrono;
  // Counts in units of 100 ns: 1.5 s is 15000000 ticks and prints as 00:00:01.5000000.
  long long ticks = duration_cast<nanoseconds>(d).count() / 100;
  long long seconds = ticks / 10000000;
  char text[40];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%07lld", seconds / 3600, seconds / 60 % 60, seconds % 60,
                ticks % 10000000);
  return text;
}

}  // namespace

SocketConnection::SocketConnection(SocketCallback callback) : shared_(std::make_shared<Shared>()) {
  shared_->callback = std::make_shared<const SocketCallback>(std::move(callback));
}

SocketConnection::~SocketConnection() {
  Logman::Log("Socket_Log:~SocketConnection,callback.Dispose()");
  // Dropped before Close so that nothing reported during the teardown reaches the callback.
  shared_->callback.reset();
  Close();
}

// Two switches silence a sink: live ends with its own connection, shared->callback with the whole
// object. The sink owns both, so it can still be called after the SocketConnection is gone. live
// is a plain bool without a lock, so sinks have to run on the thread that calls Close.
SocketCallback SocketConnection::MakeSink(std::shared_ptr<Shared> shared, std::shared_ptr<bool> live) {
  return [shared = std::move(shared), live = std::move(live)](const std::string& event,
                                                              const SocketEventValue& value) {
    if (!*live) return;
    std::shared_ptr<const SocketCallback> callback = shared->callback;  // kept while it runs
    if (callback && *callback) (*callback)(event, value);
  };
}

void SocketConnection::Connect(const std::string& ip, int port, int sendTimeout) {
  Logman::Log("Socket_Log:SocketConnection.Connect() closes the current connection first");
  Close();
  settings_ = SocketSettings::Current();
  try {
    auto start = std::chrono::steady_clock::now();
    std::optional<Socket::Address> address = Socket::ParseLiteral(ip, port);
    // Blocks the calling thread while the name is looked up.
    if (!address) address = Socket::Resolve(ip, port);
    Logman::Log("host time:" + ElapsedText(std::chrono::steady_clock::now() - start));

    auto s = std::make_shared<Socket>(address->family);
    s->SetSendTimeout(sendTimeout);
    s->SetNoDelay(true);
    Logman::Log("Socket_Log:SocketConnection.Connect()");
    s->BeginConnect(*address);

    live_ = std::make_shared<bool>(true);
    SocketCallback sink = MakeSink(shared_, live_);
    // Held until connectThread_ is stored, so a quick Complete waits at its own lock and finds
    // socket and attempt_ already set.
    std::lock_guard lock(mutex_);
    socket = s;
    unsigned long long attempt = ++attempt_;
    connectThread_ = std::thread([this, s, attempt, sink] { Complete(s, attempt, sink); });
  } catch (const std::exception& e) {
    Logman::LogWarning(std::string("Socket_Log:SocketConnection Connect Exception") + e.what());
    std::shared_ptr<const SocketCallback> callback = shared_->callback;
    // A connect that cannot start is reported before Connect returns, whereas a later failure
    // arrives as a post.
    if (callback && *callback)
      (*callback)(SocketDefine::EVENT_EXCEPTION, SocketEventValue(SocketDefine::CONNECT_EXCEPTION_CODE));
  }
}

void SocketConnection::Complete(std::shared_ptr<Socket> s, unsigned long long attempt, SocketCallback sink) {
  bool connected = false;
  std::string error;
  try {
    // Waits without mutex_, so Close can take the lock and interrupt it.
    connected = s->EndConnect(error);
  } catch (const SocketInterrupted&) {
    return;  // closed while connecting
  } catch (const std::exception& e) {
    error = e.what();
  }
  auto& main = engine::Dispatcher::Main();
  std::lock_guard lock(mutex_);
  // Close raises attempt_ and takes the socket under the same lock. It therefore either comes
  // first, and this attempt ends here, or comes later and finds both workers to stop.
  if (attempt != attempt_ || socket != s) return;
  if (!connected) {
    main.Post([sink] {
      Logman::Log("Socket_Log:SocketConnection.Connect() failed");
      sink(SocketDefine::EVENT_EXCEPTION, SocketEventValue(SocketDefine::CONNECT_EXCEPTION_CODE));
    });
    return;
  }
  // Posted before the reader starts, so "net_connect" precedes every message.
  main.Post([sink, handle = s->Handle()] {
    // The handle was read when posting, since Close may have set it to -1 by now.
    Logman::Log("Socket_Log:SocketConnection.Connect() succeeded Handle:" + std::to_string(handle));
    sink(SocketDefine::EVENT_CONNECT, SocketEventValue(SocketDefine::SUCCESS_CODE));
  });
  writer = std::make_unique<PacketWriter>(s, sink, settings_);
  reader = std::make_unique<PacketReader>(s, sink, settings_);
}

void SocketConnection::SendData(std::string msg) {
  std::lock_guard lock(mutex_);
  // Texts sent before Complete has created the writer are dropped without an event.
  if (socket && socket->Connected() && writer) writer->SendData(std::move(msg));
}

bool SocketConnection::IsConnected() const {
  std::lock_guard lock(mutex_);
  return socket && socket->Connected();
}

void SocketConnection::Close() {
  Logman::Log("Socket_Log:SocketConnection.Close()");
  // Comes first so that events already posted but not yet run are discarded.
  if (live_) *live_ = false;
  live_.reset();
  std::shared_ptr<Socket> s;
  std::unique_ptr<PacketWriter> w;
  std::unique_ptr<PacketReader> r;
  std::thread completion;
  {
    // Everything is moved out under the lock and stopped after it is released; joining the connect
    // thread with mutex_ held would deadlock with Complete.
    std::lock_guard lock(mutex_);
    ++attempt_;
    s = std::move(socket);
    w = std::move(writer);
    r = std::move(reader);
    completion = std::move(connectThread_);
  }
  // Wakes EndConnect, Receive and Send alike, so the joins below do not wait for the network.
  if (s) s->Interrupt();
  if (w) w->Close();
  if (r) r->Close();
  if (completion.joinable()) completion.join();
  w.reset();
  r.reset();
  if (!s) return;
  try {
    // Reached only after all threads have been joined, as Socket::Close requires. A failed
    // shutdown is logged and the descriptor is still closed below.
    if (s->Connected()) s->Shutdown();
  } catch (const std::exception& e) {
    Logman::LogWarning(std::string("Socket_Log:SocketConnection Close Exception") + e.what());
  }
  try {
    s->Close();
  } catch (const std::exception& e) {
    Logman::LogWarning(std::string("Socket_Log:SocketConnection Close Exception") + e.what());
  }
}
