// Download queues against loopback HTTP servers: host rotation with a host that is down, retry
// passes, pause and resume, recovery after the process was killed mid-file, progress and speed.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Player.h"
#include "engine/storage/Application.h"
#include "foundation/Logman.h"
#include "launcher/DownloadQueue.h"
#include "launcher/DownloadQueueManager.h"
#include "net/EncryptUtil.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

extern char** environ;

using namespace Vorkelgame;
using testsupport::HttpServer;
namespace fs = std::filesystem;

namespace {

// A loopback port nothing listens on: connections to it are refused.
int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Md5(const std::string& text) {
  return EncryptUtil::CalculateMD5(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

struct Events {
  std::vector<std::string> files;  // "+path" or "-path: error"
  std::vector<float> progress;
  std::vector<bool> ends;
  int recoverEnds = 0;

  void Bind(DownloadQueue* q) {
    q->OnUrlFunc = [this](DownloadQueue& queue, bool ok, const UrlInfo& url, const std::string* err) {
      files.push_back((ok ? "+" : "-") + url.Path + (err ? ": " + *err : ""));
      progress.push_back(queue.Progress());
    };
    q->OnQueueEnd = [this](const std::string&, bool ok) { ends.push_back(ok); };
    q->OnRecoverEnd = [this](DownloadQueue&) { ++recoverEnds; };
  }
};

class DownloadQueueTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = DownloadQueueManager::Inst();
  }
  void TearDown() override {
    DownloadQueueManager::Inst()->RemoveAllQueue();
    EngineTest::TearDown();
  }
  // Runs frames of 1/60 s until pred holds (20 s of real time at most).
  template <class P>
  bool Pump(P pred, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Tick(1, 1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // pacing only; pred decides
    }
    return true;
  }
  std::string TempFolder(const std::string& name) const { return DownloadQueueManager::DownloadTempPath() + name; }

  DownloadQueueManager* manager = nullptr;
  // Servers outlive the queues (TearDown removes them first), so no kept-alive link holds them up.
  HttpServer a, b;
};

TEST(UrlInfoTest, PathHashIsTheUtf16StringHash) {
  struct Case {
    const char* path;
    int32_t hash;
  };
  // "中" is one UTF-16 unit, U+1F600 a surrogate pair; the long path wraps around to a negative value.
  for (const Case& c : {Case{"", 0}, Case{"a", 97}, Case{"Aa", 2112}, Case{"BB", 2112}, Case{"\xe4\xb8\xad", 20013},
                        Case{"\xf0\x9f\x98\x80", 1772899}, Case{"android/1.0.0/AssetBundles/ui/main.ab", -879215985}}) {
    EXPECT_EQ(UrlInfo::PathHash(c.path), c.hash) << c.path;
  }
  const UrlInfo a1{"a", "1"}, a1b{"a", "1"}, a2{"a", "2"};
  EXPECT_TRUE(a1 == a1b);
  EXPECT_FALSE(a1 == a2);
  EXPECT_EQ(UrlInfoHash()(a1), UrlInfoHash()(a2));
}

TEST_F(DownloadQueueTest, HostRotationWithAHostDownProgressAndSpeed) {
  std::map<std::string, std::string> bodies;
  std::vector<UrlInfo> list;
  for (int i = 0; i < 6; ++i) {
    const std::string path = "ab/file" + std::to_string(i) + ".ab";
    bodies[path] = HttpServer::Generated(1000 + 5000 * i);
    a.Route("/cdn/" + path, HttpServer::Reply{200, bodies[path]});
    b.Route("/cdn/" + path, HttpServer::Reply{200, bodies[path]});
    list.push_back(UrlInfo{path, i % 2 ? Md5(bodies[path]) : ""});
  }
  // One file is in the folder already with its digest: no request is made for it.
  const std::string kept = "ab/kept.ab";
  bodies[kept] = "already here";
  list.push_back(UrlInfo{kept, Md5(bodies[kept])});

  const std::string down = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/cdn";
  DownloadQueue* q = manager->CreateQueue("rot", {down, a.Url("/cdn"), b.Url("/cdn/")}, 3, "rot");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(manager->CreateQueue("rot", {a.Url("/")}, 1, "other"), nullptr);
  EXPECT_EQ(q->TempPath(), TempFolder("rot"));
  EXPECT_EQ(q->Hosts()[0], down + "/");
  int64_t ticks = 50'000'000;
  q->SetClock([&] { return ticks; });
  Events ev;
  ev.Bind(q);
  q->Init(list);
  WriteFile(q->TempFilePath(list.back()), bodies[kept]);
  EXPECT_FLOAT_EQ(q->Progress(), 0.0f);

  ASSERT_EQ(q->Start(), StartResult::Success);
  EXPECT_TRUE(q->IsInDownload());
  ASSERT_TRUE(Pump([&] { return !ev.ends.empty(); })) << log_->Dump();
  EXPECT_EQ(ev.ends, std::vector<bool>{true});
  EXPECT_FALSE(q->IsInDownload());
  ASSERT_EQ(ev.files.size(), list.size());
  for (const auto& f : ev.files) EXPECT_EQ(f[0], '+') << f;
  for (size_t i = 0; i < ev.progress.size(); ++i) EXPECT_FLOAT_EQ(ev.progress[i], (i + 1) / 7.0f);
  EXPECT_EQ(q->SuccNumber(), 7);
  EXPECT_EQ(q->MaxNumber(), 7);
  for (const UrlInfo& u : list) {
    EXPECT_EQ(ReadFile(q->TempFilePath(u)), bodies[u.Path]) << u.Path;
    if (u.Path != kept) {
      EXPECT_EQ(a.Hits("/cdn/" + u.Path), 1) << u.Path;  // after the refused host, the next one
      EXPECT_EQ(b.Hits("/cdn/" + u.Path), 0) << u.Path;
    }
  }
  EXPECT_EQ(a.Hits("/cdn/" + kept), 0);
  int64_t total = 0;
  for (const auto& [path, body] : bodies) total += static_cast<int64_t>(body.size());
  EXPECT_EQ(q->AllDownSize(), total);
  EXPECT_GE(log_->Count("WaitError"), 6);  // one refused attempt per fetched file

  // Speed: the bytes of the last second, in kilobytes.
  EXPECT_FLOAT_EQ(q->Speed(), 0.0f);
  ticks += 10'000'001;
  Tick(1);
  EXPECT_FLOAT_EQ(q->Speed(), static_cast<float>(total) / 1024.0f);
  ticks += 10'000'001;
  Tick(1);
  EXPECT_FLOAT_EQ(q->Speed(), 0.0f);
  for (const auto& e : fs::directory_iterator(q->TempPath())) EXPECT_NE(e.path().extension(), ".part");
}

TEST_F(DownloadQueueTest, RetriesSweepTheHostsThenARetryPass) {
  HttpServer& s = a;
  HttpServer::Reply missing{404, "no"};
  HttpServer::Reply good{200, "late but fine"};
  s.Route("/h/late.ab", std::vector<HttpServer::Reply>{missing, missing, missing, good});
  s.Route("/h/corrupt.ab", HttpServer::Reply{200, "payload", "text/plain", {}, false, HttpServer::kAll,
                                             HttpServer::kAll, true});
  s.Route("/h/flaky.ab", std::vector<HttpServer::Reply>{missing, good});

  DownloadQueue* q = manager->CreateQueue("retry", {s.Url("/h")}, 3, "retry");
  Events ev;
  ev.Bind(q);
  q->Init({UrlInfo{"late.ab", ""}, UrlInfo{"corrupt.ab", Md5("payload")}, UrlInfo{"flaky.ab", ""}});

  // A second queue with two hosts that both fail: 3 sweeps over both hosts, in list order.
  HttpServer::Reply bad{503, "busy"};
  s.Route("/x/gone.ab", bad);
  s.Route("/y/gone.ab", bad);
  DownloadQueue* q2 = manager->CreateQueue("sweep", {s.Url("/x"), s.Url("/y")}, 1, "sweep");
  Events ev2;
  ev2.Bind(q2);
  q2->Init({UrlInfo{"gone.ab", ""}});

  ASSERT_EQ(q->Start(), StartResult::Success);
  ASSERT_EQ(q2->Start(), StartResult::Success);
  ASSERT_TRUE(Pump([&] { return !ev2.files.empty(); })) << log_->Dump();
  EXPECT_EQ(ev2.files, std::vector<std::string>{"-gone.ab: The remote server returned an error: (503)."});
  std::vector<std::string> order;
  for (const auto& r : s.Requests())
    if (r.path.find("gone") != std::string::npos) order.push_back(r.path);
  ASSERT_GE(order.size(), 6u);
  order.resize(6);  // a retry pass may have begun
  EXPECT_EQ(order, (std::vector<std::string>{"/x/gone.ab", "/y/gone.ab", "/x/gone.ab", "/y/gone.ab", "/x/gone.ab",
                                             "/y/gone.ab"}));
  manager->RemoveQueue("sweep");  // not waiting for its retry pass
  EXPECT_EQ(manager->GetQueue("sweep"), nullptr);
  EXPECT_FALSE(manager->RemoveQueue("sweep"));

  ASSERT_TRUE(Pump([&] { return !ev.ends.empty(); })) << log_->Dump();
  // late: three failures in the first pass, fetched in the retry pass; flaky: fetched on its second try
  // within the first pass; corrupt: never matches its digest.
  EXPECT_EQ(ev.ends, std::vector<bool>{false});
  EXPECT_EQ(s.Hits("/h/late.ab"), 4);
  EXPECT_EQ(s.Hits("/h/flaky.ab"), 2);
  EXPECT_EQ(s.Hits("/h/corrupt.ab"), 2);
  int lateFails = 0, corruptFails = 0;
  for (const auto& f : ev.files) {
    if (f.rfind("-late.ab", 0) == 0) ++lateFails;
    if (f.rfind("-corrupt.ab: md5 checkError fileMd5:", 0) == 0) ++corruptFails;
  }
  EXPECT_EQ(lateFails, 1);
  EXPECT_EQ(corruptFails, 2);
  EXPECT_EQ(q->SuccNumber(), 2);
  EXPECT_EQ(q->FailList().size(), 3u);  // kept over both passes
  EXPECT_FALSE(fs::exists(q->TempFilePath(UrlInfo{"corrupt.ab", ""})));  // a wrong file is not kept
  EXPECT_EQ(ReadFile(q->TempFilePath(UrlInfo{"late.ab", ""})), "late but fine");
}

TEST_F(DownloadQueueTest, PauseAbandonsTheFileAndResumeFetchesItFromTheStart) {
  HttpServer& s = a;
  const size_t size = 3 << 20;
  HttpServer::Reply stalled;
  stalled.generatedSize = size;
  stalled.stallAt = 100000;
  HttpServer::Reply whole;
  whole.generatedSize = size;
  s.Route("/big.bin", std::vector<HttpServer::Reply>{stalled, whole});
  DownloadQueue* q = manager->CreateQueue("pause", {s.Url("/")}, 1, "pause");
  Events ev;
  ev.Bind(q);
  const UrlInfo big{"big.bin", Md5(HttpServer::Generated(size))};
  q->Init({big});
  q->Pause();  // not downloading yet: nothing happens
  EXPECT_FALSE(q->IsPause());
  ASSERT_EQ(q->Start(), StartResult::Success);
  const std::string part = q->TempFilePath(big) + ".0.part";
  ASSERT_TRUE(Pump([&] {
    std::error_code ec;
    return fs::file_size(part, ec) == stalled.stallAt;
  })) << log_->Dump();

  q->Pause();
  EXPECT_TRUE(q->IsPause());
  ASSERT_TRUE(Pump([&] {
    auto states = q->WorkerStates();
    return states.size() == 1 && states[0] == WorkerState::CreateRequest && !fs::exists(part);
  }));
  s.ReleaseHeld();
  EXPECT_EQ(s.Hits("/big.bin"), 1);
  EXPECT_TRUE(ev.files.empty());

  q->CancelPause();
  EXPECT_FALSE(q->IsPause());
  ASSERT_TRUE(Pump([&] { return !ev.ends.empty(); })) << log_->Dump();
  EXPECT_EQ(ev.ends, std::vector<bool>{true});
  EXPECT_EQ(s.Hits("/big.bin"), 2);
  EXPECT_EQ(ReadFile(q->TempFilePath(big)), HttpServer::Generated(size));
  EXPECT_EQ(q->AllDownSize(), static_cast<int64_t>(size));
}

TEST_F(DownloadQueueTest, ClearStartsASessionThatIgnoresTheOldThreads) {
  HttpServer& s = a;
  HttpServer::Reply held{200, "old"};
  held.holdHeaders = true;
  s.Route("/slow.ab", held);
  s.Route("/fresh.ab", HttpServer::Reply{200, "fresh"});
  DownloadQueue* q = manager->CreateQueue("clear", {s.Url("/")}, 2, "clear");
  Events ev;
  ev.Bind(q);
  q->Init({UrlInfo{"slow.ab", ""}, UrlInfo{"slow.ab", ""}});
  ASSERT_EQ(q->Start(), StartResult::Success);
  ASSERT_TRUE(s.WaitForHits("/slow.ab", 2));
  q->Clear();
  EXPECT_FALSE(q->IsInDownload());
  EXPECT_EQ(q->MaxNumber(), 0);
  EXPECT_EQ(q->OnUrlFunc, nullptr);
  EXPECT_NE(q->OnRecoverEnd, nullptr);  // kept by Clear

  ev.Bind(q);
  q->Init({UrlInfo{"fresh.ab", ""}});
  ASSERT_EQ(q->Start(), StartResult::Success);
  ASSERT_TRUE(Pump([&] { return !ev.ends.empty(); })) << log_->Dump();
  s.ReleaseHeld();
  EXPECT_EQ(ev.files, std::vector<std::string>{"+fresh.ab"});
  EXPECT_EQ(ev.ends, std::vector<bool>{true});
  EXPECT_EQ(q->SuccNumber(), 1);
}

TEST_F(DownloadQueueTest, PathsOfEqualHashGetFilesOfTheirOwn) {
  HttpServer& s = a;
  s.Route("/Aa", HttpServer::Reply{200, "first"});
  s.Route("/BB", HttpServer::Reply{200, "second"});
  DownloadQueue* q = manager->CreateQueue("hash", {s.Url("/")}, 2, "hash");
  Events ev;
  ev.Bind(q);
  q->Init({UrlInfo{"Aa", ""}, UrlInfo{"BB", ""}});
  EXPECT_EQ(q->TempFileName(UrlInfo{"Aa", ""}), "2112");
  EXPECT_EQ(q->TempFileName(UrlInfo{"BB", ""}), "2112_1");
  ASSERT_EQ(q->Start(), StartResult::Success);
  ASSERT_TRUE(Pump([&] { return !ev.ends.empty(); }));
  EXPECT_EQ(ReadFile(q->TempPath() + "/2112"), "first");
  EXPECT_EQ(ReadFile(q->TempPath() + "/2112_1"), "second");
}

TEST_F(DownloadQueueTest, EdgeAnswers) {
  DownloadQueue* empty = manager->CreateQueue("nohosts", {}, 1, "nohosts");
  EXPECT_EQ(log_->Count("[DynDownload] Hosts Is Empty"), 1);
  Events ev;
  ev.Bind(empty);
  empty->Init({UrlInfo{"a", ""}});
  ASSERT_EQ(empty->Start(), StartResult::Success);
  ASSERT_TRUE(Pump([&] { return !ev.ends.empty(); }));
  EXPECT_EQ(ev.ends, std::vector<bool>{false});
  EXPECT_EQ(ev.files.size(), 2u);  // both passes report the file as failed

  DownloadQueue* none = manager->CreateQueue("noworkers", {"http://127.0.0.1:1/"}, 0, "noworkers");
  none->Init({UrlInfo{"a", ""}});
  EXPECT_EQ(none->Start(), StartResult::Error);
  EXPECT_FALSE(none->IsInDownload());

  // Start while recovering answers Error.
  DownloadQueue* rec = manager->CreateQueue("rec", {"http://127.0.0.1:1/"}, 1, "rec");
  Events rev;
  rev.Bind(rec);
  std::vector<UrlInfo> many;
  for (int i = 0; i < 200; ++i) many.push_back(UrlInfo{"f" + std::to_string(i), ""});
  rec->Init(many);
  EXPECT_FALSE(rec->StartRecover());
  EXPECT_TRUE(rec->IsInRecover());
  EXPECT_EQ(rec->Start(), StartResult::Error);
  EXPECT_FALSE(rec->StartRecover());
  ASSERT_TRUE(Pump([&] { return rev.recoverEnds == 1; }));
  EXPECT_EQ(rec->SuccNumber(), 0);
  EXPECT_FALSE(manager->RemoveQueue("unknown"));
  EXPECT_EQ(manager->AllQueues().size(), 3u);
}

// ---- recovery after a kill ------------------------------------------------------------------

constexpr const char* kChildEnv = "VALCOR_DL_CHILD_DATA";
constexpr const char* kChildUrl = "VALCOR_DL_CHILD_URL";

std::vector<UrlInfo> KillList() {
  return {UrlInfo{"one.ab", ""}, UrlInfo{"two.ab", Md5("second file")}, UrlInfo{"big.ab", ""},
          UrlInfo{"three.ab", ""}};
}

// Runs in a child process that the test below kills mid-file.
TEST(DownloadKillChild, DownloadsUntilKilled) {
  const char* data = std::getenv(kChildEnv);
  const char* url = std::getenv(kChildUrl);
  if (!data || !url) GTEST_SKIP() << "started by KillMidFileThenRecover only";
  engine::Application::Settings settings;
  settings.persistentDataPath = data;
  settings.streamingAssetsPath = settings.dataPath = settings.temporaryCachePath = std::string(data) + "/other";
  engine::Application::Configure(settings);
  DownloadQueue* q = DownloadQueueManager::Inst()->CreateQueue("kill", {url}, 1, "kill");
  q->Init(KillList());
  ASSERT_EQ(q->Start(), StartResult::Success);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < limit) {
    engine::Player::Tick(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST_F(DownloadQueueTest, KillMidFileThenRecover) {
  HttpServer& s = a;
  s.Route("/one.ab", HttpServer::Reply{200, "first file"});
  s.Route("/two.ab", HttpServer::Reply{200, "second file"});
  s.Route("/three.ab", HttpServer::Reply{200, "third file"});
  HttpServer::Reply stalled;
  stalled.generatedSize = 1 << 20;
  stalled.stallAt = 50000;
  HttpServer::Reply whole;
  whole.generatedSize = 1 << 20;
  s.Route("/big.ab", std::vector<HttpServer::Reply>{stalled, whole});

  const std::string dataEnv = std::string(kChildEnv) + "=" + persistent_.string();
  const std::string urlEnv = std::string(kChildUrl) + "=" + s.Url("/");
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("GTEST_", 0) != 0) env.push_back(*e);  // no sharding or report of ours
  env.push_back(const_cast<char*>(dataEnv.c_str()));
  env.push_back(const_cast<char*>(urlEnv.c_str()));
  env.push_back(nullptr);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=DownloadKillChild.DownloadsUntilKilled";
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, env.data()), 0);

  const std::string folder = TempFolder("kill");
  const UrlInfo big{"big.ab", ""};
  const std::string bigFile = folder + "/" + std::to_string(UrlInfo::PathHash(big.Path));
  const bool midFile = Pump([&] {
    std::error_code ec;
    return fs::file_size(bigFile + ".0.part", ec) == stalled.stallAt;
  });
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(midFile) << "the child did not reach the middle of the big file";
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(fs::exists(bigFile));  // only the partial file is there
  s.ReleaseHeld();

  DownloadQueue* q = manager->CreateQueue("kill", {s.Url("/")}, 1, "kill");
  Events ev;
  ev.Bind(q);
  q->Init(KillList());
  EXPECT_FALSE(q->StartRecover());
  ASSERT_TRUE(Pump([&] { return ev.recoverEnds == 1; }));
  EXPECT_FALSE(q->IsInRecover());
  EXPECT_EQ(q->SuccNumber(), 2);
  ASSERT_EQ(q->SuccessList().size(), 2u);
  EXPECT_EQ(q->SuccessList()[0].Path, "one.ab");
  EXPECT_EQ(q->SuccessList()[1].Path, "two.ab");
  EXPECT_EQ(q->RecoverSet().count(big), 0u);

  ASSERT_EQ(q->Start(), StartResult::Success);
  ASSERT_TRUE(Pump([&] { return !ev.ends.empty(); })) << log_->Dump();
  EXPECT_EQ(ev.ends, std::vector<bool>{true});
  EXPECT_EQ(q->SuccNumber(), 4);
  EXPECT_EQ(s.Hits("/one.ab"), 1);  // only the child fetched it
  EXPECT_EQ(s.Hits("/two.ab"), 1);
  EXPECT_EQ(s.Hits("/big.ab"), 2);
  EXPECT_EQ(ReadFile(bigFile), HttpServer::Generated(1 << 20));
  EXPECT_EQ(ReadFile(folder + "/" + std::to_string(UrlInfo::PathHash("three.ab"))), "third file");
  EXPECT_FALSE(fs::exists(bigFile + ".0.part"));
}

}  // namespace
