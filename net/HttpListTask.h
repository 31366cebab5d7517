#pragma once
// Downloads a list of files (cells) in batches of at most three, checks each against its MD5
// digest, counts the bytes received and calls one callback when the whole list has ended.
// Lives on the main thread; its tasks run on the worker pool.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "net/HttpTask.h"
#include "net/HttpTaskCell.h"

namespace Vorkelgame {

class HttpListTask : public std::enable_shared_from_this<HttpListTask> {
 public:
  using CellList = std::vector<std::shared_ptr<HttpTaskCell>>;
  using FinishState = Vorkelgame::FinishState;

  static constexpr int MAX_RETRY_TIME = 2;  // tries per URL given to every cell's task
  static constexpr int MaxThreadCount = 3;  // the batch size

  // Takes the owner's list itself (cells leave it as they end; abort empties it), sets the
  // pool's limit to three and starts the first batch at once. Main thread.
  static std::shared_ptr<HttpListTask> Create(std::shared_ptr<CellList> lists, std::function<void()> finished);

  int64_t TotalTask() const { return mTotalTask; }
  int64_t TotalSize() const { return mTotalCompSize + mCurrTaskSize.load(); }  // bytes received so far
  // Stops the list: disposes the worker pool and forgets every cell; no handler is called.
  void abort();
  bool IsAborted() const { return mIsAbort; }

 private:
  struct Running {
    std::shared_ptr<HttpTask> task;
    std::shared_ptr<HttpTaskCell> cell;
  };

  HttpListTask() = default;
  bool StartBatch();
  bool OnResult(HttpTask& task, int state, const std::string& result, int statusCode);
  void OnError(HttpTask& task, int state, const std::string& message, int statusCode);
  void OnBytes(int64_t count) { mCurrTaskSize.fetch_add(count); }
  void Forget(const HttpTask& task, const std::shared_ptr<HttpTaskCell>& cell);
  void NextBatchOrFinish();

  std::shared_ptr<CellList> TaskList;
  CellList ActiveTaskList;
  std::unordered_map<const HttpTask*, Running> DicAllTask;
  bool mIsAbort = false;
  std::function<void()> AllFinishedHandler;
  int64_t mTotalTask = 0;
  std::atomic<int64_t> mCurrTaskSize{0};
  int64_t mTotalCompSize = 0;
};

}  // namespace Vorkelgame
