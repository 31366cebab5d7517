/*
 * Runs an httplib server on its own thread and answers each GET or POST from a scripted list of
 * replies for its path. A request picks its reply, is recorded, and then goes through the optional
 * delay, hold and body faults. One mutex guards the routes, the request log and the flags, and one
 * condition variable wakes both tests waiting for hits and handlers waiting for release. Stopping
 * sets its flag first, so that blocked handlers leave their waits before the thread is joined.
 */
#include "support/HttpServer.h"

#include <strings.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>

namespace testsupport {

long HttpServer::NextSequence() {
  static std::atomic<long> sequence{0};
  return ++sequence;
}

std::string HttpServer::Generated(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = GeneratedByte(i);
  return s;
}

HttpServer::HttpServer() : server_(std::make_unique<httplib::Server>()) {
  // A held or stalled answer occupies its worker until released; with 24 workers, 23 held answers
  // still leave one for a further request.
  server_->new_task_queue = [] { return new httplib::ThreadPool(24); };
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { Serve(&req, &res); };
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  // Binding before the thread starts makes the port known once the constructor returns. If it
  // fails, no thread starts and Stop() has nothing to join.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ > 0) thread_ = std::thread([this] { server_->listen_after_bind(); });
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    // A repeated call, such as the destructor's after an explicit Stop(), ends here.
    if (stopping_) return;
    stopping_ = true;
    cv_.notify_all();
  }
  // The lock is released by now: waiting handlers need the mutex to wake up and finish, so joining
  // under it would deadlock.
  if (!thread_.joinable()) return;
  // stop() only takes effect once the accept loop runs.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
  server_->stop();
  thread_.join();
}

std::string HttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::Route(const std::string& path, Reply reply) { Route(path, std::vector<Reply>{std::move(reply)}); }

void HttpServer::Route(const std::string& path, std::vector<Reply> replies) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(replies);
  // A path routed anew starts again at its first reply; Hits() still includes the earlier
  // requests.
  served_[path] = 0;
}

int HttpServer::Hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const Request& r) { return r.path == path; }));
}

std::vector<HttpServer::Request> HttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool HttpServer::WaitForHits(const std::string& path, int count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return cv_.wait_for(lock, timeout, [&] {
    // Counts the whole log, so requests that came before this call count too.
    int n = 0;
    for (const auto& r : requests_)
      if (path.empty() || r.path == path) ++n;
    return n >= count;
  });
}

void HttpServer::ReleaseHeld() {
  std::lock_guard lock(mutex_);
  released_ = true;
  cv_.notify_all();
}

void HttpServer::HoldAgain() {
  std::lock_guard lock(mutex_);
  released_ = false;
}

bool HttpServer::WaitReleased() {
  std::unique_lock lock(mutex_);
  cv_.wait(lock, [&] { return released_ || stopping_; });
  // Stopping wins over release: the result is false even when both flags are set.
  return !stopping_;
}

void HttpServer::Pause(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  // Waits on stopping_ alone, so the notifications of Record() and ReleaseHeld() do not shorten
  // the delay.
  cv_.wait_for(lock, delay, [&] { return stopping_; });
}

HttpServer::Reply HttpServer::Next(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto it = routes_.find(path);
  if (it == routes_.end() || it->second.empty()) {
    Reply missing;
    missing.status = 404;
    return missing;
  }
  size_t& n = served_[path];
  // With three replies, requests 1 to 3 take indexes 0 to 2, and a sixth takes min(5, 2) = 2, the
  // last.
  Reply r = it->second[std::min(n, it->second.size() - 1)];
  ++n;
  return r;
}

std::string HttpServer::Request::Header(const std::string& name) const {
  for (const auto& [key, value] : headers)
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  return {};
}

void HttpServer::Record(Request r) {
  std::lock_guard lock(mutex_);
  requests_.push_back(std::move(r));
  cv_.notify_all();
}

void HttpServer::Serve(const void* request, void* response) {
  const auto& req = *static_cast<const httplib::Request*>(request);
  auto& res = *static_cast<httplib::Response*>(response);
  // The reply is fixed before the request is recorded, so a test woken by WaitForHits() can call
  // Route() without changing this answer.
  Reply r = Next(req.path);
  Request recorded{req.method, req.path, req.body, req.get_header_value("Content-Type"), NextSequence(), {}};
  for (const auto& [name, value] : req.headers) recorded.headers.emplace(name, value);
  Record(std::move(recorded));
  if (r.delay.count() > 0) Pause(r.delay);
  if (r.holdHeaders && !WaitReleased()) return;
  res.status = r.status;
  if (!r.location.empty()) res.set_header("Location", r.location);

  const bool streamed = r.generatedSize > 0 || r.truncateAt != kAll || r.stallAt != kAll;
  if (!streamed) {
    std::string body = r.body;
    if (r.corrupt && !body.empty()) body[0] = static_cast<char>(body[0] ^ 0x01);
    res.set_content(body, r.contentType.c_str());
    return;
  }
  const size_t total = r.generatedSize > 0 ? r.generatedSize : r.body.size();
  // The provider runs after this handler has returned, hence the copy of r. Returning false before
  // total bytes are sent breaks the transfer off.
  res.set_content_provider(
      total, r.contentType,
      [this, r, total](size_t offset, size_t length, httplib::DataSink& sink) {
        if (r.stallAt != kAll && offset >= r.stallAt && !WaitReleased()) return false;
        if (r.truncateAt != kAll && offset >= r.truncateAt) return false;  // drops the link
        size_t chunk = std::min<size_t>(length, 64 * 1024);
        // Ends a piece exactly at the boundary: with stallAt 100000 and enough length, pieces of
        // 65536 and 34464 bytes go out, and the next call waits at offset 100000.
        if (r.stallAt != kAll && offset < r.stallAt) chunk = std::min(chunk, r.stallAt - offset);
        if (r.truncateAt != kAll) chunk = std::min(chunk, r.truncateAt - offset);
        std::string piece(chunk, '\0');
        for (size_t i = 0; i < chunk; ++i)
          piece[i] = r.generatedSize > 0 ? GeneratedByte(offset + i) : r.body[offset + i];
        if (r.corrupt && offset == 0 && chunk > 0) piece[0] = static_cast<char>(piece[0] ^ 0x01);
        (void)total;
        return sink.write(piece.data(), piece.size());
      });
}

}  // namespace testsupport
