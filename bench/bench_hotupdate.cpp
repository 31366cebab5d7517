// Installing a hot update of 200 changed bundles (64 MiB) from a loopback content server, alternated
// inside one run with its baseline: the same 200 files fetched by three parallel libcurl transfers,
// each file's MD5 checked ("ratio" = hot update / that baseline). Also measured in every iteration:
//  - one libcurl transfer at a time ("ratio_serial");
//  - the bound of the update's own schedule: batches of three transfers, the next batch starting
//    only when all three have ended and their results were handled on a main-thread frame
//    ("bound_s", "ratio_bound" = hot update / bound).
// One benchmark ticks the main thread as fast as it can (every 200 us), the others at 30 frames per
// second as the client does; there the bound is about one frame per batch. The "NoFlush" variant
// switches every flush to disk off (SetFlushesEnabled), the baseline of what the flushes cost: its
// ratio against the same curl transfers is what the flushing update's ratio is compared with.
// Counted in every run: flushes the main thread made in frames spent downloading
// ("main_flushes_download", which must be 0), in the frame that ends the download and installs
// ("main_flushes_install"), and flushes made on other threads, the workers ("worker_flushes").
#include <arpa/inet.h>
#include <benchmark/benchmark.h>

#include "composition/Composition.h"
#include "BenchSupport.h"
#include <curl/curl.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/VersionInfos.h"
#include "engine/core/Debug.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/AssemblyLinker.h"
#include "foundation/DurableFile.h"
#include "foundation/Logman.h"
#include "foundation/SingletonRegistry.h"
#include "launcher/VersionControl.h"
#include "net/EncryptUtil.h"
#include "net/ThreadPool.h"

namespace fs = std::filesystem;
using namespace Vorkelgame;
using Vorkelgame::Package::Runtime::ERunType;
using Vorkelgame::Package::Runtime::EStep;
using Vorkelgame::Package::Runtime::VersionControl;

namespace {

constexpr int kBundles = 200;
constexpr size_t kTotal = size_t{64} << 20;
constexpr size_t kBundleSize = kTotal / kBundles;

std::string BundlePath(int i) { return "pack" + std::to_string(i % 10) + "/bundle" + std::to_string(i) + ".gamepak.bytes"; }

std::string BundleBytes(int i) {
  std::string s(kBundleSize, '\0');
  uint32_t x = 2654435761u * static_cast<uint32_t>(i + 1);
  for (auto& c : s) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  return s;
}

std::string MD5(const std::string& s) {
  return EncryptUtil::CalculateMD5(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Loopback HTTP/1.1 server answering GET and POST of fixed paths from memory, one connection per
// request.
class ContentServer {
 public:
  ContentServer() {
    fd_ = benchsupport::ListenLoopback(64, port_);
    thread_ = std::thread([this] { Loop(); });
  }
  ~ContentServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  void Route(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::make_shared<const std::string>(std::move(body));
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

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
    char buf[8192];
    size_t end;
    while ((end = request.find("\r\n\r\n")) == std::string::npos) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return (void)::close(c);
      request.append(buf, static_cast<size_t>(n));
    }
    // Read a request body (the version POST) before answering.
    size_t want = 0;
    if (auto p = request.find("Content-Length: "); p != std::string::npos) want = std::stoul(request.substr(p + 16));
    while (request.size() < end + 4 + want) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    const size_t sp = request.find(' ');
    const std::string path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
    std::shared_ptr<const std::string> body;
    {
      std::lock_guard lock(mutex_);
      if (auto it = routes_.find(path); it != routes_.end()) body = it->second;
    }
    const std::string head = body ? "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                        std::to_string(body->size()) + "\r\nConnection: close\r\n\r\n"
                                  : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    bool ok = ::send(c, head.data(), head.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head.size());
    for (size_t sent = 0; ok && body && sent < body->size();) {
      ssize_t w = ::send(c, body->data() + sent, body->size() - sent, MSG_NOSIGNAL);
      if (w <= 0) break;
      sent += static_cast<size_t>(w);
    }
    ::close(c);
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const std::string>> routes_;
};

struct Fixture {
  fs::path root, package, persistent;
  ContentServer server;
  std::vector<std::string> urls, md5s;

  Fixture() {
    char tmpl[] = "/tmp/valcor-bench-hotupdate-XXXXXX";
    root = ::mkdtemp(tmpl);
    package = root / "package";
    persistent = root / "persistent";
    VersionInfos packaged("1.0.0", "android"), next("1.0.1", "android");
    for (int i = 0; i < kBundles; ++i) {
      const std::string old = "old " + std::to_string(i), fresh = BundleBytes(i);
      WriteFile(package / "AssetBundles" / BundlePath(i), old);
      packaged.AddABRecord(std::make_shared<ABRecord>(BundlePath(i), MD5(old), MD5(old), std::vector<std::string>{"Default"},
                                                      static_cast<int64_t>(old.size()), ABInPackageState::InPackage),
                           false, false);
      next.AddABRecord(std::make_shared<ABRecord>(BundlePath(i), MD5(fresh), MD5(fresh), std::vector<std::string>{"Default"},
                                                  static_cast<int64_t>(fresh.size()), ABInPackageState::InPackage),
                       false, false);
      const std::string path = "/android/1.0.1/AssetBundles/" + BundlePath(i);
      urls.push_back(server.Url(path));
      md5s.push_back(MD5(fresh));
      server.Route(path, fresh);
    }
    auto main = [](const std::string& v, VersionInfos& c) {
      const std::string bytes = "manifest " + v;
      c.AddABRecord(std::make_shared<ABRecord>("AssetBundles", MD5(bytes), MD5(bytes), std::vector<std::string>{},
                                               static_cast<int64_t>(bytes.size()), ABInPackageState::InPackage),
                    false, true);
      return bytes;
    };
    WriteFile(package / "AssetBundles" / "AssetBundles", main("1.0.0", packaged));
    server.Route("/android/1.0.1/AssetBundles/AssetBundles", main("1.0.1", next));
    packaged.OutputVersionInfos((package / "VersionInfos.vis").string());
    server.Route("/android/1.0.1/VersionInfos.vis", next.ToJson());
    server.Route("/version", nlohmann::json{{"op", 0}, {"err", ""}, {"version", "1.0.1"},
                                            {"cdnlist", {server.Url("/")}}}.dump());
    WriteFile(package / "Resources" / "config.json",
              nlohmann::json{{"HotUpdateURL", server.Url("/version")}, {"ChannelId", "bench"}, {"GroupId", "1"},
                             {"HotUpdate", true}}
                  .dump());
  }
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // A fresh data folder and engine state, as on a first start after installation.
  void Fresh() {
    engine::Player::Reset();
    SingletonRegistry::ResetAll();
    engine::PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(persistent, ec);
    fs::create_directories(persistent);
    engine::Application::Settings s;
    s.persistentDataPath = persistent.string();
    s.streamingAssetsPath = package.string();
    s.dataPath = (root / "install").string();
    s.temporaryCachePath = (root / "cache").string();
    engine::Application::Configure(s);
    engine::PlayerPrefs::Open((persistent / "prefs.sqlite").string());
    Logman::Init({"l", "w"});
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

using Clock = std::chrono::steady_clock;

// Sleeps until the next frame of a main thread ticking at `fps` since `start` (0: a 200 us pause).
void NextFrame(Clock::time_point start, int fps, int& frames) {
  ++frames;
  if (fps <= 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    return;
  }
  std::this_thread::sleep_until(start + std::chrono::microseconds(1000000LL * frames / fps));
}

struct Flushes {
  double downloadMain = 0, installMain = 0, workers = 0;
};

// The hot update from the version request to the installed update, the main thread ticking at `fps`.
double HotUpdateSeconds(benchmark::State& state, int fps, Flushes& flushes) {
  using Vorkelgame::Core::Runtime::AssemblyLinker;
  using Vorkelgame::Core::Runtime::MessageDefine;
  using Vorkelgame::Core::Runtime::MessageParam;
  F().Fresh();
  int key = 0;
  AssemblyLinker::AddListener(&key, "bench", [](MessageDefine id, const MessageParam& p) {
    if (id != MessageDefine::OpenUI) return;
    VersionControl* vc = VersionControl::getInstance();
    auto ok = Vorkelgame::Core::Runtime::ParamCallback(p, "okCallBack");
    if (vc && vc->CurrentStep() == EStep::Download && ok) engine::Dispatcher::Main().Post(ok);
  });
  const auto start = Clock::now();
  VersionControl* vc = VersionControl::Instance();
  vc->Initialize(false);
  vc->Run(ERunType::Launcher);
  const auto limit = start + std::chrono::seconds(120);
  const FlushCount first = FlushesMade();
  int frames = 0;
  while (vc->CurrentStep() != EStep::Reboot) {
    const bool downloading = vc->CurrentStep() == EStep::Download;
    const int64_t mainBefore = FlushesMade().mainThread;
    engine::Player::Tick(fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 60.0f);
    if (downloading) {
      const double made = static_cast<double>(FlushesMade().mainThread - mainBefore);
      (vc->CurrentStep() == EStep::Download ? flushes.downloadMain : flushes.installMain) += made;
    }
    if (Clock::now() > limit) {
      state.SkipWithError("the hot update did not finish");
      break;
    }
    NextFrame(start, fps, frames);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  flushes.workers += static_cast<double>(FlushesMade().otherThreads - first.otherThreads);
  AssemblyLinker::RemoveListener(&key, "bench");
  if (!fs::exists(F().persistent / "AssetBundles" / BundlePath(kBundles - 1))) state.SkipWithError("not installed");
  return seconds;
}

size_t WriteToFile(char* data, size_t size, size_t count, void* f) { return std::fwrite(data, size, count, static_cast<FILE*>(f)); }

std::string FileMD5(const std::string& path) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
  FILE* f = std::fopen(path.c_str(), "rb");
  std::vector<unsigned char> buf(1 << 16);
  size_t n;
  while (f && (n = std::fread(buf.data(), 1, buf.size(), f)) > 0) EVP_DigestUpdate(ctx, buf.data(), n);
  if (f) std::fclose(f);
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned len = 0;
  EVP_DigestFinal_ex(ctx, md, &len);
  EVP_MD_CTX_free(ctx);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < len; ++i) (out += hex[md[i] >> 4]) += hex[md[i] & 15];
  return out;
}

// One file with an easy handle of the caller's, digested after it is written; false on failure.
bool FetchAndDigest(CURL* e, const fs::path& dir, int i) {
  const std::string file = (dir / std::to_string(i)).string();
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  curl_easy_setopt(e, CURLOPT_URL, F().urls[i].c_str());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteToFile);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, f);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  const CURLcode rc = curl_easy_perform(e);
  std::fclose(f);
  return rc == CURLE_OK && FileMD5(file) == F().md5s[i];
}

fs::path FreshCurlDir() {
  const fs::path dir = F().root / "curl";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  return dir;
}

// The 200 files by `workers` threads, each taking the next file as soon as it is free.
double CurlParallelSeconds(benchmark::State& state, int workers) {
  const fs::path dir = FreshCurlDir();
  std::atomic<int> next{0}, failed{0};
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int t = 0; t < workers; ++t) {
    threads.emplace_back([&] {
      CURL* e = curl_easy_init();
      for (int i; (i = next.fetch_add(1)) < kBundles;)
        if (!FetchAndDigest(e, dir, i)) failed.fetch_add(1);
      curl_easy_cleanup(e);
    });
  }
  for (auto& t : threads) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (failed.load() != 0) state.SkipWithError("a libcurl transfer failed");
  return seconds;
}

// Batches of three transfers; the next batch starts on the first main-thread frame after all three
// have ended (at `fps`; 0: a 200 us pause), as the update schedules them.
double CurlBatchedSeconds(benchmark::State& state, int fps) {
  const fs::path dir = FreshCurlDir();
  std::atomic<int> failed{0};
  CURL* handles[3] = {curl_easy_init(), curl_easy_init(), curl_easy_init()};
  const auto start = Clock::now();
  int frames = 0;
  for (int first = 0; first < kBundles; first += 3) {
    std::vector<std::thread> batch;
    for (int k = 0; k < 3 && first + k < kBundles; ++k)
      batch.emplace_back([&, k] {
        if (!FetchAndDigest(handles[k], dir, first + k)) failed.fetch_add(1);
      });
    for (auto& t : batch) t.join();
    NextFrame(start, fps, frames);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (CURL* e : handles) curl_easy_cleanup(e);
  if (failed.load() != 0) state.SkipWithError("a libcurl transfer failed");
  return seconds;
}

void HotUpdate(benchmark::State& state, int fps, bool flush = true) {
  double hot = 0, parallel = 0, serial = 0, bound = 0;
  Flushes flushes;
  bool hotFirst = true;
  SetFlushesEnabled(flush);
  for (auto _ : state) {
    double h = 0, p = 0;
    if (hotFirst) {
      h = HotUpdateSeconds(state, fps, flushes);
      p = CurlParallelSeconds(state, 3);
    } else {
      p = CurlParallelSeconds(state, 3);
      h = HotUpdateSeconds(state, fps, flushes);
    }
    hotFirst = !hotFirst;
    serial += CurlParallelSeconds(state, 1);
    bound += CurlBatchedSeconds(state, fps);
    state.SetIterationTime(h);
    hot += h;
    parallel += p;
  }
  const double n = static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
  state.counters["hotupdate_s"] = hot / n;
  state.counters["curl3_md5_s"] = parallel / n;
  state.counters["curl1_md5_s"] = serial / n;
  state.counters["bound_s"] = bound / n;
  state.counters["ratio"] = parallel > 0 ? hot / parallel : 0;
  state.counters["ratio_serial"] = serial > 0 ? hot / serial : 0;
  state.counters["ratio_bound"] = bound > 0 ? hot / bound : 0;
  state.counters["main_flushes_download"] = flushes.downloadMain / n;
  state.counters["main_flushes_install"] = flushes.installMain / n;
  state.counters["worker_flushes"] = flushes.workers / n;
  SetFlushesEnabled(true);
}

void BM_HotUpdate200Bundles64MiB_vs_Curl3Parallel(benchmark::State& state) { HotUpdate(state, 0); }
BENCHMARK(BM_HotUpdate200Bundles64MiB_vs_Curl3Parallel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_HotUpdate200Bundles64MiBAt30Fps_vs_Curl3Parallel(benchmark::State& state) { HotUpdate(state, 30); }
BENCHMARK(BM_HotUpdate200Bundles64MiBAt30Fps_vs_Curl3Parallel)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BM_HotUpdate200Bundles64MiBAt30FpsNoFlush_vs_Curl3Parallel(benchmark::State& state) {
  HotUpdate(state, 30, false);
}
BENCHMARK(BM_HotUpdate200Bundles64MiBAt30FpsNoFlush_vs_Curl3Parallel)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  valcor::Compose();
  engine::Dispatcher::Main().BindToCurrentThread();
  engine::Debug::SetConsoleEcho(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  F();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ThreadPool::ShutdownAll();  // no worker outlives what it could reach
  engine::Player::Reset();
  SingletonRegistry::ResetAll();
  engine::PlayerPrefs::Close();
  return 0;
}
