#pragma once
// Loopback HTTP server for tests (cpp-httplib) on 127.0.0.1 at an ephemeral port, with fault
// injection: status codes, delays, answers held back until released, truncated bodies, bodies
// that stall midway and corrupted content (a wrong digest). Records every request it gets.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Dispatcher.h"

namespace httplib {
class Server;
}

namespace testsupport {

class HttpServer {
 public:
  static constexpr size_t kAll = static_cast<size_t>(-1);

  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::chrono::milliseconds delay{0};  // waits this long before answering (cut short by Stop)
    bool holdHeaders = false;            // answers only after ReleaseHeld() (or Stop)
    size_t truncateAt = kAll;            // announces the whole length, sends this many bytes, drops the link
    size_t stallAt = kAll;               // sends this many bytes, then waits for ReleaseHeld() before the rest
    bool corrupt = false;                // the first byte is changed: the digest no longer matches
    size_t generatedSize = 0;            // when > 0: a deterministic body of this size, streamed
    std::string location;                // sent as the Location header (for redirects)
  };

  struct Request {
    std::string method;
    std::string path;
    std::string body;
    std::string contentType;
    long sequence = 0;  // position among all requests, counted from 1
    std::multimap<std::string, std::string> headers;  // as received (names as the client wrote them)
    // The first value of a header, matched without regard to case; empty when absent.
    std::string Header(const std::string& name) const;
  };

  HttpServer();
  ~HttpServer();  // Stop()
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Answers GET and POST of `path` with `reply`. A sequence answers successive requests with
  // successive replies, the last one repeating.
  void Route(const std::string& path, Reply reply);
  void Route(const std::string& path, std::vector<Reply> replies);

  int Port() const { return port_; }
  std::string Url(const std::string& path) const;

  int Hits(const std::string& path) const;
  std::vector<Request> Requests() const;
  // Waits until `path` got at least `count` requests (all paths when empty).
  bool WaitForHits(const std::string& path, int count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Lets every held or stalled answer go on (now and later).
  void ReleaseHeld();
  // Holds answers again (answers already released go on).
  void HoldAgain();
  void Stop();

  // A process-wide counter shared with tests, to order server events against client events.
  static long NextSequence();

  // The deterministic content of a generated body.
  static std::string Generated(size_t size);
  static char GeneratedByte(size_t offset) { return static_cast<char>('a' + (offset * 7 + offset / 251) % 26); }

 private:
  Reply Next(const std::string& path);
  void Record(Request r);
  void Serve(const void* request, void* response);
  bool WaitReleased();  // false when stopping
  void Pause(std::chrono::milliseconds delay);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::map<std::string, std::vector<Reply>> routes_;
  std::map<std::string, size_t> served_;
  std::vector<Request> requests_;
  bool released_ = false;
  bool stopping_ = false;
};

// Runs the main-thread dispatcher until pred holds or the time-out passes; returns pred().
template <class P>
bool DrainUntil(P pred, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  const auto limit = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    engine::Dispatcher::Main().Drain();
    if (pred()) return true;
    if (std::chrono::steady_clock::now() >= limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // pacing only; pred decides
  }
}

}  // namespace testsupport
