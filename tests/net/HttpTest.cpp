/*
 * Exercises the Http client against a local HttpServer, checking the returned text, state, status
 * code, message, engine log lines and files on disk. The HttpTest fixture gives a test its server,
 * its client and a data folder. A test registers replies with Route, calls Get, Post or Download,
 * then reads the client's state, which describes the latest call. Held and stalled replies stay
 * open until ReleaseHeld, so tests that use them call it before they end. The last tests involve
 * real processes: one forks to obtain an ended process id, another runs this test binary again and
 * kills it in mid-transfer.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <vector>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Dispatcher.h"
#include "engine/storage/Application.h"
#include "net/Http.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

extern char** environ;

using namespace Vorkelgame;
using testsupport::HttpServer;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, so a test that expects an empty file must also check that the file exists.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder that does not exist counts as zero, so a test can assert that nothing was left behind
// without knowing whether the client created the folder. Only direct entries are counted.
size_t FilesIn(const fs::path& dir) {
  if (!fs::exists(dir)) return 0;
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// A port on which nothing listens.
int ClosedPort() {
  HttpServer s;
  // The number has to be read while the server still holds the port; Stop then frees it.
  int port = s.Port();
  s.Stop();
  return port;
}

class HttpTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The timeouts are static and shared by all Http objects in the process, so a test that
    // shortens them would affect later tests if TearDown did not put these values back.
    timeOut_ = Http::TimeOut.load();
    readWriteTimeout_ = Http::ReadWriteTimeout.load();
  }
  void TearDown() override {
    // The server stops before the base fixture is torn down, the reverse of the setup order.
    server.Stop();
    Http::TimeOut = timeOut_;
    Http::ReadWriteTimeout = readWriteTimeout_;
    EngineTest::TearDown();
  }
  // Log lines of a type that reached the engine log on the main thread.
  int MainLines(engine::LogType type, const std::string& needle) {
    // Lines may still be queued for the main thread, so the queue is emptied before counting;
    // otherwise the count could come out too low.
    engine::Dispatcher::Main().Drain();
    return log_->Count(type, needle);
  }
  fs::path TempDir() const { return persistent_ / "HttpDownTmp"; }

  // Declared before the client, so it is destroyed after it.
  HttpServer server;
  Http http;
  int timeOut_ = 0;
  int readWriteTimeout_ = 0;
};

TEST_F(HttpTest, GetReturnsTheBodyAndLogsTheUrl) {
  server.Route("/a", HttpServer::Reply{200, "hello"});
  EXPECT_EQ(http.Get(server.Url("/a")), "hello");
  EXPECT_EQ(http.Status(), HTTPStates::Successful);
  EXPECT_EQ(http.StatusCode(), 200);
  EXPECT_TRUE(http.IsSuccess());
  EXPECT_EQ(http.Message(), "");
  EXPECT_EQ(MainLines(engine::LogType::Log, "Get 请求 URL : " + server.Url("/a")), 1);
  EXPECT_EQ(Http::TempPath(), engine::Application::persistentDataPath() + "/HttpDownTmp/");
  EXPECT_TRUE(fs::is_directory(TempDir()));
}

TEST_F(HttpTest, StatusCodesGiveTheirStates) {
  // A 404 or 500 gives an empty result even though the reply has a body, plus one error line. A
  // 304 counts as a success, just as an empty 200 or 204 does.
  struct Case {
    int status;
    std::string body;
    HTTPStates state;
    std::string message;
    int errorLines;
  } cases[] = {
      {404, "missing", HTTPStates::HttpError, "The remote server returned an error: (404) Not Found.", 1},
      {500, "boom", HTTPStates::HttpError, "The remote server returned an error: (500) Internal Server Error.", 1},
      {304, "", HTTPStates::Successful, "", 0},
      {200, "", HTTPStates::Successful, "", 0},
      {204, "", HTTPStates::Successful, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Clearing here makes the counts below cover this status alone. The path is also distinct for
    // each case, for example /s404.
    log_->Clear();
    const std::string path = "/s" + std::to_string(c.status);
    server.Route(path, HttpServer::Reply{c.status, c.body});
    EXPECT_EQ(http.Get(server.Url(path)), "");
    EXPECT_EQ(http.Status(), c.state);
    EXPECT_EQ(http.StatusCode(), c.status);
    EXPECT_EQ(http.Message(), c.message);
    EXPECT_EQ(MainLines(engine::LogType::Error, "请求 " + server.Url(path) + " 失败，错误码 " +
                                                   std::to_string(c.status) + "，错误信息 " + c.message),
              c.errorLines);
    // The check above counts the exact line and this one counts all error lines, so together they
    // show that no second error was logged.
    EXPECT_EQ(log_->Count(engine::LogType::Error), c.errorLines);
  }
}

TEST_F(HttpTest, RedirectsAreFollowedAndTheirBodiesDropped) {
  HttpServer::Reply moved{302, "moved body"};
  moved.location = "/new";
  server.Route("/old", moved);
  server.Route("/new", HttpServer::Reply{200, "new body"});
  EXPECT_EQ(http.Get(server.Url("/old")), "new body");
  // The code is that of the final answer, not the 302 that led to it.
  EXPECT_EQ(http.StatusCode(), 200);
  const fs::path save = persistent_ / "moved.bin";
  EXPECT_EQ(http.Download(server.Url("/old"), save.string(), nullptr), save.string());
  EXPECT_EQ(ReadFile(save), "new body");
  moved.location = "file:///etc/passwd";  // never followed off HTTP
  server.Route("/evil", moved);
  // Assigned only if Get returns, so it stays empty when the call throws and shows that no file
  // content came back.
  std::string got;
  EXPECT_ANY_THROW(got = http.Get(server.Url("/evil")));
  EXPECT_EQ(got, "");
}

TEST_F(HttpTest, UnreachableHostGivesGetResponseErrorWithoutErrorLine) {
  // With no answer at all, Get returns an empty string instead of throwing, and the status code
  // stays 0.
  const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x";
  EXPECT_EQ(http.Get(url), "");
  EXPECT_EQ(http.Status(), HTTPStates::GetResponseError);
  EXPECT_EQ(http.StatusCode(), 0);
  EXPECT_FALSE(http.Message().empty());
  // A failed connection is reported through the state and message only, unlike a 404, which also
  // logs an error line.
  EXPECT_EQ(MainLines(engine::LogType::Error, ""), 0);
}

TEST_F(HttpTest, PostSendsBodyAndContentType) {
  server.Route("/p", HttpServer::Reply{200, "posted"});
  // Both passes use the same route, so the last recorded request is the one just made. The body
  // holds a multi-byte character to show that its bytes arrive unchanged, and the content type
  // must match exactly, with nothing appended.
  for (const char* type : {HttpPostContentType::Original, HttpPostContentType::Json}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(http.Post(server.Url("/p"), "a=1&b=二", type), "posted");
    EXPECT_EQ(http.Status(), HTTPStates::Successful);
    auto last = server.Requests().back();
    EXPECT_EQ(last.method, "POST");
    EXPECT_EQ(last.body, "a=1&b=二");
    EXPECT_EQ(last.contentType, type);
  }
}

TEST_F(HttpTest, ResponseThatDoesNotBeginInTimeIsGetResponseError) {
  // A small limit keeps the test short. It covers the wait for the response to begin, so the state
  // is GetResponseError with code 0; a body that stalls later falls under ReadWriteTimeout and
  // ends differently.
  Http::TimeOut = 200;
  HttpServer::Reply held{200, "late"};
  held.holdHeaders = true;
  server.Route("/held", held);
  EXPECT_EQ(http.Get(server.Url("/held")), "");
  EXPECT_EQ(http.Status(), HTTPStates::GetResponseError);
  EXPECT_EQ(http.StatusCode(), 0);
  EXPECT_EQ(http.Message(), Http::kTimedOutMessage);
  server.ReleaseHeld();
}

TEST_F(HttpTest, BrokenBodiesRaiseAndLeaveNoFiles) {
  Http::ReadWriteTimeout = 200;
  // Both replies break off after 7000 of 20000 bytes: one is cut short there, while the other
  // stays open and sends nothing more until released.
  HttpServer::Reply truncated{200, HttpServer::Generated(20000)};
  truncated.truncateAt = 7000;
  HttpServer::Reply stalled{200, HttpServer::Generated(20000)};
  stalled.stallAt = 7000;
  server.Route("/truncated", truncated);
  server.Route("/stalled", stalled);
  const fs::path save = persistent_ / "out" / "file.bin";
  for (const char* path : {"/truncated", "/stalled"}) {
    SCOPED_TRACE(path);
    // A failure inside the body throws, whereas a failure to get a response returns an empty
    // string. The status code remains 200 because the headers had already arrived.
    EXPECT_THROW(http.Get(server.Url(path)), HttpFailure);
    EXPECT_EQ(http.Status(), HTTPStates::GetResponseStreamError);  // never None for a failure
    EXPECT_EQ(http.StatusCode(), 200);
    EXPECT_FALSE(http.Message().empty());
    EXPECT_THROW(http.Download(server.Url(path), save.string(), nullptr), HttpFailure);
    EXPECT_EQ(http.Status(), HTTPStates::GetResponseStreamError);
    EXPECT_FALSE(fs::exists(save));
    EXPECT_EQ(FilesIn(TempDir()), 0u);
  }
  // The stalled path runs last in the loop, so this message belongs to its timeout.
  EXPECT_EQ(http.Message(), Http::kTimedOutMessage);
  server.ReleaseHeld();
}

TEST_F(HttpTest, DownloadStreamsPiecesIntoANewFolder) {
  const std::string body = HttpServer::Generated(50000);
  server.Route("/file", HttpServer::Reply{200, body});
  // Neither a nor b exists yet, so Download has to create both parent folders.
  const fs::path save = persistent_ / "a" / "b" / "file.bin";
  std::vector<int64_t> pieces;
  // The callback receives the size of each piece, not a running total. That is why the sizes must
  // add up to 50000, with each one above 0 and at most BuffSize.
  auto onBytes = [&](int64_t n) {
    EXPECT_TRUE(engine::Dispatcher::Main().IsMainThread());  // the calling thread
    pieces.push_back(n);
  };
  EXPECT_EQ(http.Download(server.Url("/file"), save.string(), onBytes), save.string());
  EXPECT_EQ(http.Status(), HTTPStates::Successful);
  EXPECT_EQ(ReadFile(save), body);
  int64_t sum = 0;
  for (auto n : pieces) {
    EXPECT_GT(n, 0);
    EXPECT_LE(n, Http::BuffSize);
    sum += n;
  }
  EXPECT_EQ(sum, static_cast<int64_t>(body.size()));
  EXPECT_EQ(FilesIn(TempDir()), 0u);
  EXPECT_EQ(MainLines(engine::LogType::Log, "请求下载文件 " + server.Url("/file") + " 至 " + save.string()), 1);
}

TEST_F(HttpTest, DownloadOfAnEmptyBodyMakesAnEmptyFile) {
  server.Route("/empty", HttpServer::Reply{200, ""});
  const fs::path save = persistent_ / "empty.bin";
  // No bytes arrive, yet the file must still be created. The null callback is valid here as well.
  EXPECT_EQ(http.Download(server.Url("/empty"), save.string(), nullptr), save.string());
  EXPECT_TRUE(fs::exists(save));
  EXPECT_EQ(fs::file_size(save), 0u);
}

TEST_F(HttpTest, DownloadNeverReplacesAnExistingFile) {
  server.Route("/file", HttpServer::Reply{200, "new content"});
  const fs::path save = persistent_ / "live.bin";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // download starts.
  std::ofstream(save) << "live";
  EXPECT_EQ(http.Download(server.Url("/file"), save.string(), nullptr), "");
  // The transfer itself succeeds and only the final move is refused. The existing file keeps its
  // content and the temporary file is removed.
  EXPECT_EQ(http.Status(), HTTPStates::MoveFileError);
  EXPECT_FALSE(http.Message().empty());
  EXPECT_EQ(ReadFile(save), "live");
  EXPECT_EQ(FilesIn(TempDir()), 0u);
  EXPECT_EQ(MainLines(engine::LogType::Error, "移动文件 "), 1);
}

TEST_F(HttpTest, DownloadOfAnErrorAnswerWritesNothing) {
  server.Route("/gone", HttpServer::Reply{404, "error page"});
  const fs::path save = persistent_ / "gone.bin";
  // The error page is neither returned nor saved, and no temporary file remains.
  EXPECT_EQ(http.Download(server.Url("/gone"), save.string(), nullptr), "");
  EXPECT_EQ(http.Status(), HTTPStates::HttpError);
  EXPECT_EQ(http.StatusCode(), 404);
  EXPECT_FALSE(fs::exists(save));
  EXPECT_EQ(FilesIn(TempDir()), 0u);
}

TEST_F(HttpTest, TwoDownloadsToOnePathDoNotShareATemporaryFile) {
  const std::string body = HttpServer::Generated(30000);
  HttpServer::Reply r{200, body};
  r.stallAt = 10000;  // both are midway before either finishes
  server.Route("/same", r);
  const fs::path save = persistent_ / "same.bin";
  struct Outcome {
    std::string result;
    HTTPStates state = HTTPStates::None;
  } outcomes[2];
  std::thread threads[2];
  for (int i = 0; i < 2; ++i) {
    // The index is captured by value because the loop changes it. Each thread has its own client
    // and writes only its own outcome, which is read after the join, so no lock is needed.
    threads[i] = std::thread([&, i] {
      Http client;
      outcomes[i].result = client.Download(server.Url("/same"), save.string(), nullptr);
      outcomes[i].state = client.Status();
    });
  }
  // Both requests must have reached the server before the release; otherwise one download could
  // finish before the other had begun.
  ASSERT_TRUE(server.WaitForHits("/same", 2));
  server.ReleaseHeld();
  for (auto& t : threads) t.join();
  // Either thread may win the move, so the test counts the outcomes instead of naming a winner.
  // The loser finds the file already there and gets MoveFileError.
  const int ok = (outcomes[0].state == HTTPStates::Successful) + (outcomes[1].state == HTTPStates::Successful);
  const int moveFailed =
      (outcomes[0].state == HTTPStates::MoveFileError) + (outcomes[1].state == HTTPStates::MoveFileError);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(moveFailed, 1);
  EXPECT_EQ(ReadFile(save), body);  // whole, never interleaved with the other download
  EXPECT_EQ(FilesIn(TempDir()), 0u);
}

TEST_F(HttpTest, CancelFlagEndsARunningCall) {
  HttpServer::Reply held{200, "never"};
  held.holdHeaders = true;
  server.Route("/held", held);
  std::atomic<bool> cancel{false};
  // The client is given the address of a local variable, so the flag has to be detached below
  // before that variable goes out of scope; the client outlives it.
  http.SetCancelFlag(&cancel);
  std::thread canceller([&] {
    // Waiting for the hit makes sure the flag is raised while Get is running, not before it
    // starts.
    server.WaitForHits("/held", 1);
    cancel = true;
  });
  EXPECT_THROW(http.Get(server.Url("/held")), HttpCancelled);
  canceller.join();
  EXPECT_EQ(http.Message(), Http::kCancelledMessage);
  http.SetCancelFlag(nullptr);
  server.ReleaseHeld();
}

TEST_F(HttpTest, OnlyHttpAddressesAreFetched) {
  const fs::path secret = persistent_ / "secret.txt";
  std::ofstream(secret) << "secret";
  // The file address names a real file with content, so a client that followed it would return
  // that text. These schemes throw, unlike an unreachable HTTP host.
  for (std::string url : {"file://" + secret.string(), std::string("ftp://127.0.0.1/x"), std::string("gopher://x")}) {
    SCOPED_TRACE(url);
    std::string got;
    EXPECT_THROW(got = http.Get(url), HttpFailure);
    EXPECT_EQ(got, "");
  }
}

}  // namespace

namespace {

// Names of the environment variables through which the parent test hands the child its data folder
// and address. HttpKillChild runs only when both are set.
constexpr const char* kKillData = "VALCOR_HTTP_KILL_DATA";
constexpr const char* kKillUrl = "VALCOR_HTTP_KILL_URL";

// The id of a process that has ended (and been reaped).
pid_t EndedProcess() {
  const pid_t pid = ::fork();
  // Leaves at once, without running the exit handlers and static destructors copied from the test
  // process.
  if (pid == 0) ::_exit(0);
  // An ended child keeps its id as a zombie until waitpid collects it, and would still look alive
  // to a probe by id.
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

TEST_F(HttpTest, PartialFilesOfEndedProcessesAreRemovedWhenTheClientStarts) {
  // Names have the form number.process id-number, and the middle part decides whether a file may
  // be removed.
  const std::string dead = std::to_string(EndedProcess());
  const std::string self = std::to_string(::getpid());
  fs::create_directories(TempDir());
  auto touch = [&](const std::string& name) { std::ofstream(TempDir() / name) << "partial"; };
  // Left by killed transfers: an ended process, and an earlier process that had this process's id.
  for (const std::string& name : {"1234." + dead + "-1", "-99." + dead + "-12", "77." + self + "-3"}) touch(name);
  // Not ours to remove: a running process's transfer (pid 1 runs), other files of the folder.
  for (const std::string& name : {"1234.1-5", "12.0.part", "notes.txt", "12.x-1"}) touch(name);
  // The first use of the folder does the sweep. It removes the three files made first and keeps
  // the others, such as 12.x-1, whose middle part is not a process id.
  const std::string first = Http::TempPath();
  EXPECT_EQ(first, (TempDir() / "").string());
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(TempDir())) left.push_back(e.path().filename().string());
  // Directory order is unspecified, so the names are sorted before comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"12.0.part", "12.x-1", "1234.1-5", "notes.txt"}));
  // Once this process uses the folder, its own files belong to live transfers.
  touch("55." + self + "-9");
  // A second call must not sweep again: this name carries the same process id as the file removed
  // earlier, but now it could be a running download.
  Http::TempPath();
  EXPECT_TRUE(fs::exists(TempDir() / ("55." + self + "-9")));
}

// Runs in the spawned process and is skipped in an ordinary run. It does without the fixture
// because it has to work in the parent's data folder, not one of its own.
TEST(HttpKillChild, DownloadsUntilKilled) {
  const char* data = std::getenv(kKillData);
  const char* url = std::getenv(kKillUrl);
  if (!data || !url) GTEST_SKIP() << "started by AKilledTransferLeavesNothingAfterTheNextStart only";
  engine::Application::Settings settings;
  settings.persistentDataPath = data;
  settings.streamingAssetsPath = settings.dataPath = settings.temporaryCachePath = std::string(data) + "/other";
  engine::Application::Configure(settings);
  Http http;
  http.Download(url, std::string(data) + "/out/big.bin", nullptr);  // stalls midway until killed
}

TEST_F(HttpTest, AKilledTransferLeavesNothingAfterTheNextStart) {
  HttpServer::Reply stalled{200, HttpServer::Generated(200000)};
  stalled.stallAt = 30000;
  server.Route("/big", stalled);
  server.Route("/small", HttpServer::Reply{200, "small"});
  // The environment array stores pointers into these two strings, so they must stay alive and
  // unchanged until the spawn.
  const std::string dataEnv = std::string(kKillData) + "=" + persistent_.string();
  const std::string urlEnv = std::string(kKillUrl) + "=" + server.Url("/big");
  std::vector<char*> env;
  // Variables starting with GTEST_ are left out so that the parent's own test settings, such as
  // sharding or an output file, do not affect the child.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("GTEST_", 0) != 0) env.push_back(*e);
  env.push_back(const_cast<char*>(dataEnv.c_str()));
  env.push_back(const_cast<char*>(urlEnv.c_str()));
  env.push_back(nullptr);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=HttpKillChild.DownloadsUntilKilled";
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, env.data()), 0);

  // The child's partial file reaches the stall point; then the child is killed.
  bool midway = false;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!midway && std::chrono::steady_clock::now() < limit) {
    // The child may not have created the folder yet. With an error code the iterator is simply
    // empty and a failed size lookup matches nothing, so polling goes on instead of throwing.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(TempDir(), ec))
      midway |= fs::file_size(e.path(), ec) == stalled.stallAt;
    if (!midway) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(child, SIGKILL);
  // SIGKILL cannot be caught, so the child has no chance to delete its partial file. Reaping it
  // also retires its id, which the later sweep depends on.
  int status = 0;
  ::waitpid(child, &status, 0);
  server.ReleaseHeld();
  // Checked only after the child is killed and collected, so a failure here leaves no process
  // behind.
  ASSERT_TRUE(midway) << "the child did not reach the middle of the transfer";
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(FilesIn(TempDir()), 1u);

  // The next start's first download clears the leftover; its own file is moved into place.
  const fs::path save = persistent_ / "out" / "small.bin";
  // The fixture's client has not used the folder yet, so this call performs the sweep. The dead
  // child's file goes, and the new one leaves the folder when it is moved.
  EXPECT_EQ(http.Download(server.Url("/small"), save.string(), nullptr), save.string());
  EXPECT_EQ(ReadFile(save), "small");
  EXPECT_EQ(FilesIn(TempDir()), 0u);
  EXPECT_FALSE(fs::exists(persistent_ / "out" / "big.bin"));
}

}  // namespace
