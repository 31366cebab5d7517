// HTTP download and worker-pool round trip, each alternated with its baseline inside one run
// ("ratio" is the figure):
//  - a 100 MiB download from a loopback server through Http::Download vs libcurl's own easy
//    interface writing the same file;
//  - one task through the pool and back on the main thread vs a raw std::thread handoff.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>

#include "composition/Composition.h"
#include "BenchSupport.h"
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Dispatcher.h"
#include "engine/storage/Application.h"
#include "net/Http.h"
#include "net/ThreadPool.h"

namespace fs = std::filesystem;
using namespace Vorkelgame;

namespace {

// The shift is done in size_t, giving 104,857,600 bytes. The server announces this figure as
// Content-Length and the throughput counter multiplies it by the iterations, so both follow a
// change here.
constexpr size_t kBodySize = size_t{100} << 20;

// A minimal loopback server: every connection gets one response of kBodySize bytes.
class BulkServer {
 public:
  // The chunk is filled before the accept thread starts and is only read afterwards, so the
  // serving threads share it without a lock.
  BulkServer() {
    fd_ = benchsupport::ListenLoopback(16, port_);
    chunk_.resize(256 * 1024);
    // Repeats the alphabet over 256 KiB; 400 such chunks make up the 100 MiB body.
    for (size_t i = 0; i < chunk_.size(); ++i) chunk_[i] = static_cast<char>('a' + i % 26);
    thread_ = std::thread([this] { Loop(); });
  }
  ~BulkServer() {
    // The flag alone cannot end a thread blocked in accept. On Linux the shutdown makes that
    // accept fail, Loop returns on the negative descriptor, and the join can finish.
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/bulk"; }

 private:
  void Loop() {
    while (!stop_) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::thread([this, c] { Serve(c); }).detach();
    }
  }
  // Waits for the end of the request headers, then answers whatever was asked; method and path are
  // not looked at.
  void Serve(int c) {
    std::string request;
    char buf[4096];
    // The blank line may arrive split over two reads, so the search runs over everything gathered
    // so far.
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                       std::to_string(kBodySize) + "\r\nConnection: close\r\n\r\n";
    // MSG_NOSIGNAL turns a client that hung up into a failed send; without it SIGPIPE would end
    // the whole process.
    bool ok = ::send(c, head.data(), head.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head.size());
    for (size_t sent = 0; ok && sent < kBodySize;) {
      size_t n = std::min(chunk_.size(), kBodySize - sent);
      ssize_t w = ::send(c, chunk_.data(), n, MSG_NOSIGNAL);
      if (w <= 0) break;
      // A send may take fewer bytes than offered, so progress follows its result. The next send
      // starts at the front of the chunk again, so only the body's length is fixed, not its exact
      // letter sequence.
      sent += static_cast<size_t>(w);
    }
    ::close(c);
  }

  int fd_ = -1;
  int port_ = 0;
  std::string chunk_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Started by the first caller that asks for a URL; later rounds reuse the same port.
BulkServer& Server() {
  static BulkServer s;
  return s;
}

// The first call also configures the application's paths, so call it before creating anything that
// relies on them. The download benchmark does so ahead of its Http object.
fs::path BenchDir() {
  static fs::path dir = [] {
    // mkdtemp writes the generated name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/valcor-bench-http-XXXXXX";
    fs::path p = ::mkdtemp(tmpl);
    engine::Application::Settings s;
    s.persistentDataPath = (p / "persistent").string();
    s.temporaryCachePath = (p / "cache").string();
    engine::Application::Configure(s);
    return p;
  }();
  return dir;
}

bool HttpDownload(benchmark::State& state, Http& http, const std::string& save) {
  fs::remove(save);
  std::string r = http.Download(Server().Url(), save, nullptr);
  engine::Dispatcher::Main().Drain();  // the client's log lines
  if (r.empty()) {
    state.SkipWithError(http.Message().c_str());
    return false;
  }
  return true;
}

// Returns the bytes written, as libcurl passes a size of 1. A smaller number than it handed over,
// say on a full disk, makes the transfer fail with a write error.
size_t WriteFile(char* data, size_t size, size_t count, void* f) {
  return std::fwrite(data, size, count, static_cast<FILE*>(f));
}

bool CurlDownload(benchmark::State& state, CURL* e, const std::string& save) {
  FILE* f = std::fopen(save.c_str(), "wb");
  // libcurl copies the URL, so the temporary string may die after this statement.
  curl_easy_setopt(e, CURLOPT_URL, Server().Url().c_str());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteFile);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, f);
  CURLcode rc = curl_easy_perform(e);
  // Closing flushes what stdio still buffers, so the whole file has been handed to the system
  // before the round ends.
  std::fclose(f);
  if (rc != CURLE_OK) {
    state.SkipWithError(curl_easy_strerror(rc));
    return false;
  }
  return true;
}

void BM_HttpDownload_vs_CurlEasy(benchmark::State& state) {
  const std::string save = (BenchDir() / "http.bin").string(), curlSave = (BenchDir() / "curl.bin").string();
  Http http;
  CURL* e = curl_easy_init();
  benchsupport::Alternate(
      state, [&] { return HttpDownload(state, http, save); }, [&] { return CurlDownload(state, e, curlSave); });
  curl_easy_cleanup(e);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBodySize));
  fs::remove(save);
  fs::remove(curlSave);
}
BENCHMARK(BM_HttpDownload_vs_CurlEasy)->Unit(benchmark::kMillisecond)->UseManualTime();

// A task that answers on the main thread, as HTTP tasks do.
class PingTask : public Task {
 public:
  explicit PingTask(std::atomic<int>& done) : done_(done) {}
  // Counts nothing on the pool thread: the increment is posted, so the counter moves only once the
  // main dispatcher is drained.
  void WorkRun() override {
    engine::Dispatcher::Main().Post([this] { done_.fetch_add(1); });
  }

 private:
  std::atomic<int>& done_;
};

// Baseline: one long-lived std::thread, a condition-variable handoff there and back.
class RawWorker {
 public:
  RawWorker()
      : worker_([this] {
          for (;;) {
            std::function<void()> fn;
            {
              std::unique_lock lock(m_);
              // Both directions share one condition variable, so a wake-up may be meant for the
              // other side; the predicate sorts that out.
              cv_.wait(lock, [&] { return stop_ || !work_.empty(); });
              if (stop_) return;
              fn = std::move(work_.front());
              work_.pop_front();
            }
            // Runs with the lock released, because the queued work locks the same non-recursive
            // mutex to post its answer.
            fn();
          }
        }) {}
  ~RawWorker() {
    {
      std::lock_guard lock(m_);
      stop_ = true;
      cv_.notify_all();
    }
    worker_.join();
  }
  // Queues work whose answer is a second function, waits for that to appear in back_, and runs it
  // on the calling thread. That is why done_ needs no lock.
  void RoundTrip() {
    {
      std::lock_guard lock(m_);
      work_.push_back([this] {
        std::lock_guard l(m_);
        back_.push_back([this] { ++done_; });
        cv_.notify_all();
      });
      cv_.notify_all();
    }
    std::function<void()> fn;
    {
      std::unique_lock lock(m_);
      cv_.wait(lock, [&] { return !back_.empty(); });
      fn = std::move(back_.front());
      back_.pop_front();
    }
    fn();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> work_, back_;
  bool stop_ = false;
  int done_ = 0;
  // Declared last so that the mutex, queues and stop flag are constructed before the thread begins
  // using them.
  std::thread worker_;
};

void BM_PoolRoundTrip_vs_RawThread(benchmark::State& state) {
  auto& pool = ThreadPool::Instance();
  std::atomic<int> done{0};
  int expected = 0;
  RawWorker raw;
  benchsupport::Alternate(
      state,
      [&] {
        pool.AddTask(std::make_shared<PingTask>(done));
        ++expected;
        while (done.load() < expected) engine::Dispatcher::Main().Drain();
        return true;
      },
      [&] {
        raw.RoundTrip();
        return true;
      },
      "us", 100);
}
BENCHMARK(BM_PoolRoundTrip_vs_RawThread)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  valcor::Compose();
  // The benchmarks drain the main dispatcher from this thread, so it is bound before they run.
  engine::Dispatcher::Main().BindToCurrentThread();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // If a filter left out the download benchmark, BenchDir creates the directory here and it is
  // removed at once. With the error code, a failed removal does not throw.
  fs::remove_all(BenchDir(), ec);
  return 0;
}
