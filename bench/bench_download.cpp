// Download queues: 2,000 small files through a queue ticked at 60 frames per second, alternated
// inside one run with the same files fetched by as many plain libcurl threads (counter "ratio" =
// queue time / libcurl time), and the per-frame cost of the message pump: the time of each frame's Tick while the
// download runs (tick_us_mean, tick_us_max; the pump handles at most 11 messages a frame) and of
// a frame without messages.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>

#include "composition/Composition.h"
#include "BenchSupport.h"
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/Player.h"
#include "engine/storage/Application.h"
#include "foundation/Logman.h"
#include "launcher/DownloadQueue.h"
#include "launcher/DownloadQueueManager.h"

namespace fs = std::filesystem;
using namespace Vorkelgame;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFiles = 2000;
constexpr size_t kFileSize = 2048;
// Used for both the queue and the libcurl threads; the ratio means little if the two differ.
constexpr int kWorkers = 4;

// The content depends only on the length of the name: "f7.bin" has 6 characters, so its body
// starts with 'g' and runs on through the alphabet. Names of equal length get equal bodies.
std::string Body(const std::string& path) {
  std::string body(kFileSize, 'x');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + (i + path.size()) % 26);
  return body;
}

// Loopback server: keep-alive HTTP/1.1, one thread per connection, every GET answered with a
// small body.
class SmallFileServer {
 public:
  // The socket is listening and port_ is set before the thread starts, so Loop() and Host() see
  // final values.
  SmallFileServer() {
    fd_ = benchsupport::ListenLoopback(64, port_);
    thread_ = std::thread([this] { Loop(); });
  }
  // Shutting the listening socket down makes the blocked accept() fail, which ends Loop() and lets
  // the join return. Without it the join could wait forever.
  ~SmallFileServer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  // Ends in a slash because file names are appended to it directly.
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_) + "/files/"; }

 private:
  void Loop() {
    for (;;) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      // The thread is detached and captures only the socket number, so it holds no reference to
      // the server object and is not waited for. Serve() closes the socket on each of its exits.
      std::thread([c] { Serve(c); }).detach();
    }
  }
  static void Serve(int c) {
    // Bytes received beyond the current request stay here for the next one, since one recv() may
    // return parts of several requests.
    std::string pending;
    char buf[4096];
    for (;;) {
      size_t end;
      // A request is complete at the blank line. An orderly close (0) or an error (negative) ends
      // the connection.
      while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) {
          ::close(c);
          return;
        }
        pending.append(buf, static_cast<size_t>(n));
      }
      // Takes the text between the first two spaces. In "GET /files/f7.bin HTTP/1.1" they are at 3
      // and 17, so the path is the 13 characters from position 4.
      const size_t sp1 = pending.find(' '), sp2 = pending.find(' ', sp1 + 1);
      const std::string path = pending.substr(sp1 + 1, sp2 - sp1 - 1);
      // Drops the headers and the four bytes of the blank line. No request body is expected, as
      // only GET is served.
      pending.erase(0, end + 4);
      const std::string body = Body(path.substr(path.rfind('/') + 1));
      // On a kept-alive connection the client can tell where the body ends only from
      // Content-Length.
      const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
      // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
      // would end the process. A short write is treated as a failure too.
      if (::send(c, reply.data(), reply.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(reply.size())) {
        ::close(c);
        return;
      }
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

SmallFileServer& Server() {
  static SmallFileServer s;
  return s;
}

// Removed by main() after the run.
fs::path BenchDir() {
  // One-time setup as well as a path: engine directories, dispatcher, logging and libcurl. The
  // first call must come from the thread that ticks the player, because the dispatcher is bound to
  // the caller, and before other threads use libcurl.
  static const fs::path dir = [] {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/valcor-bench-download-XXXXXX";
    fs::path p = ::mkdtemp(tmpl);
    engine::Application::Settings s;
    s.persistentDataPath = (p / "persistent").string();
    s.streamingAssetsPath = (p / "package").string();
    s.dataPath = (p / "install").string();
    s.temporaryCachePath = (p / "cache").string();
    engine::Application::Configure(s);
    engine::Dispatcher::Main().BindToCurrentThread();
    Logman::Init({"l"});  // per-message log lines off, as in a release build
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return p;
  }();
  return dir;
}

std::vector<std::string> FileNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kFiles; ++i) names.push_back("f" + std::to_string(i) + ".bin");
  return names;
}

// ---- baseline: the same files with libcurl alone ---------------------------------------------

size_t WriteTo(char* data, size_t size, size_t count, void* f) { return std::fwrite(data, size, count, static_cast<FILE*>(f)); }

// Returns the wall time in seconds, or -1 if any transfer failed. The target directory is emptied
// before the clock starts.
double CurlAloneSeconds() {
  const fs::path dir = BenchDir() / "curl";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto names = FileNames();
  // The workers share this counter, and fetch_add hands each index to exactly one of them. A
  // worker stops at its first index of 2000 or more.
  std::atomic<int> next{0};
  std::atomic<int> failed{0};
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int t = 0; t < kWorkers; ++t) {
    threads.emplace_back([&] {
      // One handle per worker, kept for all its files, lets libcurl reuse the connection.
      CURL* e = curl_easy_init();
      for (int i; (i = next.fetch_add(1)) < kFiles;) {
        const std::string file = (dir / names[i]).string();
        FILE* f = std::fopen(file.c_str(), "wb");
        const std::string url = Server().Host() + names[i];
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteTo);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, f);
        // Keeps libcurl from using signals for timeouts, which is not sound with several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        if (curl_easy_perform(e) != CURLE_OK) failed.fetch_add(1);
        // Closing flushes the file, so the time includes handing the data to the system.
        std::fclose(f);
      }
      curl_easy_cleanup(e);
    });
  }
  for (auto& t : threads) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return failed.load() == 0 ? seconds : -1;
}


// ---- the download queue at 60 frames per second ----------------------------------------------

void BM_QueueAt60Fps_vs_CurlThreads(benchmark::State& state) {
  BenchDir();
  std::vector<UrlInfo> list;
  for (const std::string& n : FileNames()) list.push_back(UrlInfo{n, ""});
  const auto frame = std::chrono::microseconds(16667);
  double totalFrames = 0, tickMicros = 0, maxTickMicros = 0;
  // One full turn: create the queue, tick until it ends, check the count, then remove the queue
  // and its files. Returning false marks the turn as failed.
  auto queue = [&] {
    DownloadQueueManager* manager = DownloadQueueManager::Inst();
    DownloadQueue* q = manager->CreateQueue("bench", {Server().Host()}, kWorkers, "bench");
    bool ended = false, ok = false;
    // Set before Start() so that the end cannot be missed. It writes to locals of this turn, so
    // the queue must be gone before they are.
    q->OnQueueEnd = [&](const std::string&, bool success) {
      ended = true;
      ok = success;
    };
    q->Init(list);
    const auto start = Clock::now();
    if (q->Start() != StartResult::Success) {
      state.SkipWithError("the queue did not start");
      return false;
    }
    auto nextFrame = start;
    int frames = 0;
    // The two-minute limit stops a stalled download from hanging the benchmark; the turn then
    // fails the check below.
    while (!ended && Clock::now() - start < std::chrono::seconds(120)) {
      const auto t0 = Clock::now();
      engine::Player::Tick(1.0f / 60.0f);
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      tickMicros += us;
      maxTickMicros = std::max(maxTickMicros, us);
      ++frames;
      // The deadline moves on from the previous deadline, not from the present time, so one slow
      // frame does not shift the later ones. When it has already passed, the sleep returns at
      // once.
      nextFrame += frame;
      std::this_thread::sleep_until(nextFrame);
    }
    totalFrames += frames;
    const bool all = ended && ok && q->SuccNumber() == kFiles;
    // Dropping the queue and its temporary files makes the next turn fetch everything again.
    manager->RemoveQueue("bench");
    fs::remove_all(DownloadQueueManager::DownloadTempPath() + "bench");
    if (!all) state.SkipWithError("the queue did not fetch every file");
    return all;
  };
  auto curl = [&] {
    if (CurlAloneSeconds() >= 0) return true;
    state.SkipWithError("a libcurl transfer failed");
    return false;
  };
  benchsupport::Alternate(state, queue, curl);
  const double n = static_cast<double>(state.iterations());
  state.counters["frames"] = totalFrames / n;
  // kIsRate divides by the measured time, so the total over all turns is given: two iterations
  // make 4,000 files.
  state.counters["files_per_s"] = benchmark::Counter(kFiles * n, benchmark::Counter::kIsRate);
  state.counters["tick_us_mean"] = totalFrames > 0 ? tickMicros / totalFrames : 0;
  state.counters["tick_us_max"] = maxTickMicros;
}
BENCHMARK(BM_QueueAt60Fps_vs_CurlThreads)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// ---- the pump of a frame without messages --------------------------------------------------

void BM_PumpIdleFrame(benchmark::State& state) {
  // Called for its setup, which must be in place before a queue is built.
  BenchDir();
  // The queue is neither initialised with files nor started, so Update() finds no messages.
  DownloadQueue q("idle", {Server().Host()}, 1, (BenchDir() / "idle").string());
  for (auto _ : state) q.Update();
}
BENCHMARK(BM_PumpIdleFrame);

}  // namespace

int main(int argc, char** argv) {
  valcor::Compose();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // If a filter skipped every benchmark, this call creates the directory and removes it straight
  // away.
  fs::remove_all(BenchDir(), ec);
  return 0;
}
