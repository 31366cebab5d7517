// HTTP download and worker-pool round trip, each against its baseline in the same run:
//  - a 100 MiB download from a loopback server through Http::Download vs libcurl's own easy
//    interface writing the same file (compare bytes_per_second);
//  - one task through the pool and back on the main thread vs a raw std::thread handoff.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>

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

constexpr size_t kBodySize = size_t{100} << 20;

// A minimal loopback server: every connection gets one response of kBodySize bytes.
class BulkServer {
 public:
  BulkServer() {
    fd_ = benchsupport::ListenLoopback(16, port_);
    chunk_.resize(256 * 1024);
    for (size_t i = 0; i < chunk_.size(); ++i) chunk_[i] = static_cast<char>('a' + i % 26);
    thread_ = std::thread([this] { Loop(); });
  }
  ~BulkServer() {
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
  void Serve(int c) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                       std::to_string(kBodySize) + "\r\nConnection: close\r\n\r\n";
    bool ok = ::send(c, head.data(), head.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head.size());
    for (size_t sent = 0; ok && sent < kBodySize;) {
      size_t n = std::min(chunk_.size(), kBodySize - sent);
      ssize_t w = ::send(c, chunk_.data(), n, MSG_NOSIGNAL);
      if (w <= 0) break;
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

BulkServer& Server() {
  static BulkServer s;
  return s;
}

fs::path BenchDir() {
  static fs::path dir = [] {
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

void BM_HttpDownload(benchmark::State& state) {
  const std::string save = (BenchDir() / "http.bin").string();
  Http http;
  for (auto _ : state) {
    fs::remove(save);
    std::string r = http.Download(Server().Url(), save, nullptr);
    if (r.empty()) state.SkipWithError(http.Message().c_str());
    engine::Dispatcher::Main().Drain();  // the client's log lines
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBodySize));
  fs::remove(save);
}
BENCHMARK(BM_HttpDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

size_t WriteFile(char* data, size_t size, size_t count, void* f) {
  return std::fwrite(data, size, count, static_cast<FILE*>(f));
}

void BM_CurlEasyDownload(benchmark::State& state) {
  const std::string save = (BenchDir() / "curl.bin").string();
  CURL* e = curl_easy_init();
  for (auto _ : state) {
    FILE* f = std::fopen(save.c_str(), "wb");
    curl_easy_setopt(e, CURLOPT_URL, Server().Url().c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteFile);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, f);
    CURLcode rc = curl_easy_perform(e);
    std::fclose(f);
    if (rc != CURLE_OK) state.SkipWithError(curl_easy_strerror(rc));
  }
  curl_easy_cleanup(e);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBodySize));
  fs::remove(save);
}
BENCHMARK(BM_CurlEasyDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

// A task that answers on the main thread, as HTTP tasks do.
class PingTask : public Task {
 public:
  explicit PingTask(std::atomic<int>& done) : done_(done) {}
  void WorkRun() override {
    engine::Dispatcher::Main().Post([this] { done_.fetch_add(1); });
  }

 private:
  std::atomic<int>& done_;
};

void BM_PoolRoundTrip(benchmark::State& state) {
  auto& pool = ThreadPool::Instance();
  std::atomic<int> done{0};
  int expected = 0;
  for (auto _ : state) {
    pool.AddTask(std::make_shared<PingTask>(done));
    ++expected;
    while (done.load() < expected) engine::Dispatcher::Main().Drain();
  }
}
BENCHMARK(BM_PoolRoundTrip)->UseRealTime();

// Baseline: one long-lived std::thread, a condition-variable handoff there and back.
void BM_RawThreadRoundTrip(benchmark::State& state) {
  std::mutex m;
  std::condition_variable cv;
  std::deque<std::function<void()>> work;
  std::deque<std::function<void()>> back;
  bool stop = false;
  std::thread worker([&] {
    for (;;) {
      std::function<void()> fn;
      {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return stop || !work.empty(); });
        if (stop) return;
        fn = std::move(work.front());
        work.pop_front();
      }
      fn();
    }
  });
  int done = 0;
  for (auto _ : state) {
    {
      std::lock_guard lock(m);
      work.push_back([&] {
        std::lock_guard l(m);
        back.push_back([&] { ++done; });
        cv.notify_all();
      });
      cv.notify_all();
    }
    std::function<void()> fn;
    {
      std::unique_lock lock(m);
      cv.wait(lock, [&] { return !back.empty(); });
      fn = std::move(back.front());
      back.pop_front();
    }
    fn();
  }
  {
    std::lock_guard lock(m);
    stop = true;
    cv.notify_all();
  }
  worker.join();
  benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_RawThreadRoundTrip)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  engine::Dispatcher::Main().BindToCurrentThread();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(BenchDir());
  return 0;
}
