/*
 * Runs HttpListTask against a local HTTP server and checks batching, digest checks, failed cells,
 * empty lists and abort. Every cell's handlers append an Event stamped from the counter that also
 * numbers the server's requests, so "this request came after that cell ended" becomes a comparison
 * of two numbers. Each test routes its replies first, creates the list, then waits with DrainUntil
 * before it reads the recorded events. The list, its cells and the fixture share state through raw
 * captures, so TearDown has to let all work end before the fixture goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "engine/core/Dispatcher.h"
#include "net/EncryptUtil.h"
#include "net/HttpListTask.h"
#include "net/ThreadPool.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

using namespace Vorkelgame;
using testsupport::DrainUntil;
using testsupport::HttpServer;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Views the string's bytes without copying them, so the span is valid only as long as the
// argument, which covers the call. The digest comes back in lower case; the upper-case cell below
// depends on that to mismatch.
std::string Md5(const std::string& bytes) {
  return EncryptUtil::CalculateMD5(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::string Upper(std::string s) {
  // The lambda takes unsigned char because std::toupper is undefined for negative values, which a
  // plain char above 127 can become.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

class HttpListTaskTest : public testsupport::EngineTest {
 protected:
  struct Event {
    int cell;
    int state;        // FinishState, or the HTTP state for errors
    bool error;
    long sequence;    // shared with the server's request order
  };

  // The order matters: held answers are released first, or a worker could sit waiting for one;
  // then the pool and the main dispatcher run empty, because the handlers capture this fixture;
  // only then do the server and the engine go.
  void TearDown() override {
    server.ReleaseHeld();
    DrainUntil([] {
      auto& pool = ThreadPool::Instance();
      return pool.CurAictiveThreadCount() == 0 && engine::Dispatcher::Main().Pending() == 0;
    });
    server.Stop();
    EngineTest::TearDown();
  }

  // Builds a cell that saves to files/f<index> and records its outcome in events. An empty md5 is
  // used by the tests that are not about digests.
  std::shared_ptr<HttpTaskCell> Cell(int index, const std::string& path, const std::string& md5) {
    auto cell = std::make_shared<HttpTaskCell>();
    cell->UrlList = {server.Url(path)};
    cell->SavePath = (persistent_ / "files" / ("f" + std::to_string(index))).string();
    cell->MD5 = md5;
    // The index travels in Param as an int, and the handlers read it back with any_cast<int>;
    // storing another type here would make that cast throw.
    cell->Param = index;
    cell->FinishedHandler = [this](HttpTaskCell& c, FinishState s) {
      // The sequence number is taken when the handler runs, not when the transfer ends, so it
      // marks the moment the cell's end became known to its owner.
      events.push_back({std::any_cast<int>(c.Param), static_cast<int>(s), false, HttpServer::NextSequence()});
    };
    cell->ErrorHandler = [this](HttpTaskCell& c, int state, const std::string&, int code) {
      events.push_back({std::any_cast<int>(c.Param), state, true, HttpServer::NextSequence()});
      lastErrorCode = code;
    };
    return cell;
  }
  std::function<void()> OnAllFinished() {
    return [this] {
      allFinished++;
      allFinishedSequence = HttpServer::NextSequence();
    };
  }
  // Gives the first request for the path, so for a retried path it is the first try that counts. A
  // path never asked for gives -1, which fails any check that it came after a recorded event.
  long RequestSequence(const std::string& path) const {
    for (const auto& r : server.Requests())
      if (r.path == path) return r.sequence;
    return -1;
  }
  long EventSequence(int cell) const {
    for (const auto& e : events)
      if (e.cell == cell) return e.sequence;
    return -1;
  }

  HttpServer server;
  std::vector<Event> events;
  int allFinished = 0;
  long allFinishedSequence = 0;
  int lastErrorCode = -1;
};

TEST_F(HttpListTaskTest, FilesAreFetchedInThreesAndCheckedAgainstTheirDigests) {
  constexpr int kCells = 7;
  const int corrupted = 4;  // served with one byte changed
  const int upperCase = 5;  // its digest given in upper case
  auto cells = std::make_shared<HttpListTask::CellList>();
  std::map<int, std::string> bodies;
  int64_t totalBytes = 0;
  for (int i = 0; i < kCells; ++i) {
    const std::string path = "/f" + std::to_string(i);
    // Every body gets its own length and starting offset, so files swapped between cells would be
    // noticed. For i = 2 it is Generated(16000) without its first two bytes, 15998 in all.
    bodies[i] = HttpServer::Generated(10000 + 3000 * i).substr(static_cast<size_t>(i));
    HttpServer::Reply r{200, bodies[i]};
    r.corrupt = i == corrupted;
    server.Route(path, r);
    totalBytes += static_cast<int64_t>(bodies[i].size());
    // The digest is that of the intact body, so cell 4, whose reply is altered on the way, cannot
    // match it.
    const std::string md5 = Md5(bodies[i]);
    cells->push_back(Cell(i, path, i == upperCase ? Upper(md5) : md5));
  }
  // The null goes in at index 2, between f1 and f2. It takes no place in a batch: the first batch
  // is still f0, f1 and f2.
  cells->insert(cells->begin() + 2, nullptr);  // absent entries are skipped

  auto list = HttpListTask::Create(cells, OnAllFinished());
  // Creating the list sets the limit of the shared pool to three threads, the size of a batch.
  EXPECT_EQ(ThreadPool::Instance().MaxThreadCount(), 3);
  ASSERT_TRUE(DrainUntil([&] { return allFinished > 0; }));
  ASSERT_EQ(events.size(), static_cast<size_t>(kCells));

  for (const auto& e : events) {
    SCOPED_TRACE(e.cell);
    EXPECT_FALSE(e.error);
    const fs::path saved = persistent_ / "files" / ("f" + std::to_string(e.cell));
    // A digest mismatch arrives through FinishedHandler with Md5Error, not through ErrorHandler,
    // hence error stays false for these two cells as well. The comparison is case-sensitive, so
    // the intact file of cell 5 fails too.
    if (e.cell == corrupted || e.cell == upperCase) {
      EXPECT_EQ(e.state, static_cast<int>(FinishState::Md5Error));
      EXPECT_FALSE(fs::exists(saved));  // a file that fails its check does not stay
    } else {
      EXPECT_EQ(e.state, static_cast<int>(FinishState::None));
      EXPECT_EQ(ReadFile(saved), bodies[e.cell]);
    }
  }
  EXPECT_EQ(log_->Count(engine::LogType::Error, "文件校验失败"), 2);
  // The message names the computed digest first and the expected one second.
  EXPECT_EQ(log_->Count(engine::LogType::Error, "文件校验失败" + Md5(bodies[upperCase]) + " != " +
                                                    Upper(Md5(bodies[upperCase]))),
            1);

  // Batches 0-2, 3-5, 6: a batch starts only after every cell of the one before has ended.
  auto lastEnd = [&](int from, int to) {
    long s = 0;
    for (int i = from; i <= to; ++i) s = std::max(s, EventSequence(i));
    return s;
  };
  for (int i = 3; i <= 5; ++i) EXPECT_GT(RequestSequence("/f" + std::to_string(i)), lastEnd(0, 2)) << i;
  EXPECT_GT(RequestSequence("/f6"), lastEnd(3, 5));
  for (int i = 0; i <= 2; ++i) EXPECT_LT(RequestSequence("/f" + std::to_string(i)), lastEnd(0, 2));
  EXPECT_GT(allFinishedSequence, lastEnd(0, 6));
  EXPECT_EQ(allFinished, 1);

  // Cells that failed their digest still count here, and their bytes count in the total below.
  EXPECT_EQ(list->TotalTask(), kCells);
  EXPECT_EQ(list->TotalSize(), totalBytes);
  // The list removes cells from the very vector its owner passed in, so the owner sees it shrink.
  ASSERT_EQ(cells->size(), 1u);  // only the absent entry is left
  EXPECT_EQ(cells->front(), nullptr);
}

// Two cells of the first batch end while the third is held, so the batch is complete only when
// that one fails. The error path must therefore start the next batch just as the success path
// does, or /ok3 would never be asked for.
TEST_F(HttpListTaskTest, ACellThatFailsLastInItsBatchStillStartsTheNext) {
  server.Route("/ok0", HttpServer::Reply{200, "zero"});
  server.Route("/ok1", HttpServer::Reply{200, "one"});
  HttpServer::Reply held{404, "gone"};
  held.holdHeaders = true;
  server.Route("/held", held);
  server.Route("/ok3", HttpServer::Reply{200, "three"});
  auto cells = std::make_shared<HttpListTask::CellList>(
      HttpListTask::CellList{Cell(0, "/ok0", ""), Cell(1, "/ok1", ""), Cell(2, "/held", ""), Cell(3, "/ok3", "")});
  auto list = HttpListTask::Create(cells, OnAllFinished());
  ASSERT_TRUE(DrainUntil([&] { return events.size() == 2; }));
  // Two free places in the batch are not refilled: nothing of the next batch starts while /held is
  // open.
  EXPECT_EQ(server.Hits("/ok3"), 0);
  server.ReleaseHeld();
  ASSERT_TRUE(DrainUntil([&] { return allFinished > 0; }));
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[2].cell, 2);
  EXPECT_TRUE(events[2].error);
  EXPECT_EQ(events[2].state, static_cast<int>(HTTPStates::HttpError));
  EXPECT_EQ(lastErrorCode, 404);
  // All tries are used up before the single error event.
  EXPECT_EQ(server.Hits("/held"), HttpListTask::MAX_RETRY_TIME);
  EXPECT_GT(RequestSequence("/ok3"), events[2].sequence);
  EXPECT_EQ(events[3].cell, 3);
  EXPECT_EQ(log_->Count(engine::LogType::Warning, "下载发生错误===="), 1);
  // Three of four: a cell that ends in an HTTP error is not counted, unlike one that only fails
  // its digest.
  EXPECT_EQ(list->TotalTask(), 3);
}

TEST_F(HttpListTaskTest, EmptyListsAndCellsWithoutUrls) {
  auto empty = std::make_shared<HttpListTask::CellList>();
  auto list = HttpListTask::Create(empty, OnAllFinished());
  DrainUntil([] { return engine::Dispatcher::Main().Pending() == 0; });
  EXPECT_EQ(allFinished, 0);  // an empty list starts nothing and calls nothing

  // A cell without URLs goes through ErrorHandler with state None, and the list still reaches its
  // end.
  auto noUrls = Cell(0, "/x", "");
  noUrls->UrlList.clear();
  auto cells = std::make_shared<HttpListTask::CellList>(HttpListTask::CellList{noUrls});
  auto list2 = HttpListTask::Create(cells, OnAllFinished());
  ASSERT_TRUE(DrainUntil([&] { return allFinished > 0; }));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].error);
  EXPECT_EQ(events[0].state, static_cast<int>(HTTPStates::None));
}

TEST_F(HttpListTaskTest, ResultsAfterAbortChangeNothing) {
  if (ThreadPool::Instance().IsDisposed())
    GTEST_SKIP() << "the shared pool was disposed earlier in this process; only the first disposal acts";
  HttpServer::Reply held{200, "late"};
  held.holdHeaders = true;
  server.Route("/held", held);
  auto cells = std::make_shared<HttpListTask::CellList>(HttpListTask::CellList{Cell(0, "/held", ""), Cell(1, "/held", "")});
  auto list = HttpListTask::Create(cells, OnAllFinished());
  // Both requests must have reached the server before the abort, so that it hits running tasks and
  // not queued ones.
  ASSERT_TRUE(server.WaitForHits("/held", 2));
  list->abort();
  // The second call has to do nothing; the single log line checked below shows it.
  list->abort();
  EXPECT_TRUE(cells->empty());  // the owner's list is emptied
  EXPECT_EQ(log_->Count(engine::LogType::Warning, "=============清除所有数据====================="), 1);
  // Both stopped tasks still report; the list ignores them.
  ASSERT_TRUE(DrainUntil([&] {
    return log_->Count(engine::LogType::Warning, std::string("下载发生错误====") + Http::kCancelledMessage) == 2;
  }));
  // By now both cancelled tasks have reported to the list, so an empty record means their results
  // were dropped, not that they are still on their way.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(allFinished, 0);
  EXPECT_EQ(list->TotalTask(), 0);
}

}  // namespace
