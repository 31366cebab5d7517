/*
 * Downloads the cells of a shared list in batches. StartBatch wraps up to three cells in HttpTasks
 * and hands them to the pool; each task comes back on the main thread through OnResult or OnError,
 * which call the cell's handler, take the cell out with Forget and let NextBatchOrFinish go on. A
 * new batch starts only when the current one has emptied. OnBytes runs on worker threads, which is
 * why mCurrTaskSize is atomic and the other counters are not.
 */
#include "net/HttpListTask.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Debug.h"
#include "foundation/Logman.h"
#include "net/EncryptUtil.h"
#include "net/ThreadPool.h"

namespace Vorkelgame {

std::shared_ptr<HttpListTask> HttpListTask::Create(std::shared_ptr<CellList> lists, std::function<void()> finished) {
  std::shared_ptr<HttpListTask> list(new HttpListTask());
  list->AllFinishedHandler = std::move(finished);
  ThreadPool::Instance().SetMaxThreadCount(MaxThreadCount);
  list->TaskList = lists ? std::move(lists) : std::make_shared<CellList>();
  list->StartBatch();
  return list;
}

bool HttpListTask::StartBatch() {
  // The handlers hold the list, and the list holds the tasks in DicAllTask. HttpTask drops its
  // handlers after reporting, which ends this cycle.
  auto self = shared_from_this();
  int started = 0;
  for (const auto& cell : *TaskList) {
    if (!cell) continue;
    auto task = std::make_shared<HttpTask>();
    task->UrlList = cell->UrlList;
    task->SavePath = cell->SavePath;
    task->FlushSavedFile = cell->FlushSavedFile;
    task->RetryMax = MAX_RETRY_TIME;
    task->FinishedHandler = [self](HttpTask& t, int state, const std::string& result, int code) {
      return self->OnResult(t, state, result, code);
    };
    task->ErrorHandler = [self](HttpTask& t, int state, const std::string& message, int code) {
      self->OnError(t, state, message, code);
    };
    task->RunCallBack = [self](int64_t count) { self->OnBytes(count); };
    // The entry keeps the task alive, so its address stays a unique key while the entry exists.
    DicAllTask[task.get()] = Running{task, cell};
    ActiveTaskList.push_back(cell);
    ThreadPool::Instance().AddTask(task);
    // Null cells are not counted. Seven valid cells run as batches of 3, 3 and 1.
    if (++started >= MaxThreadCount) break;
  }
  return started > 0;
}

bool HttpListTask::OnResult(HttpTask& task, int, const std::string& result, int) {
  auto it = DicAllTask.find(&task);
  if (it == DicAllTask.end()) return true;  // after abort
  auto keep = shared_from_this();
  // Copied out of the map, because a cell handler that aborts the list clears the map and
  // invalidates the iterator.
  std::shared_ptr<HttpTaskCell> cell = it->second.cell;

  FinishState state = FinishState::None;
  if (result.empty()) {
    engine::Debug::LogWarning("下载文件失败！");
    state = FinishState::ContentIsNull;
  } else if (!cell->SavePath.empty() && !cell->MD5.empty()) {
    std::string md5;
    try {
      md5 = EncryptUtil::CalculateMD5(cell->SavePath).value_or(std::string());
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    }
    // A digest that could not be computed leaves md5 empty, which differs from the non-empty
    // expected value, so it is handled as a mismatch.
    if (md5 != cell->MD5) {
      engine::Debug::LogError(FormatOrText("文件校验失败{0} != {1}", {md5, cell->MD5}));
      state = FinishState::Md5Error;
      // A file that fails its check never stays in the place of the live one.
      std::error_code ec;
      std::filesystem::remove(cell->SavePath, ec);
    }
  }
  ++mTotalTask;
  // The counter is shared by the running tasks, so bytes of unfinished neighbours move over too.
  // TotalSize keeps its value: 500 + 100 becomes 600 + 0.
  mTotalCompSize += mCurrTaskSize.exchange(0);
  if (cell->FinishedHandler) cell->FinishedHandler(*cell, state);
  Forget(task, cell);
  NextBatchOrFinish();
  return true;  // the task ends whatever the state: a wrong digest is not retried
}

void HttpListTask::OnError(HttpTask& task, int state, const std::string& message, int statusCode) {
  engine::Debug::LogWarning("下载发生错误====" + message);
  mCurrTaskSize.store(0);
  auto it = DicAllTask.find(&task);
  if (it == DicAllTask.end()) return;  // after abort
  auto keep = shared_from_this();
  std::shared_ptr<HttpTaskCell> cell = it->second.cell;
  if (cell->ErrorHandler) cell->ErrorHandler(*cell, state, message, statusCode);
  Forget(task, cell);
  NextBatchOrFinish();
}

// Both searches may find nothing, since the handler called just before can have aborted the list.
// A cell listed twice has two tasks, and each removes one entry.
void HttpListTask::Forget(const HttpTask& task, const std::shared_ptr<HttpTaskCell>& cell) {
  if (auto it = std::find(TaskList->begin(), TaskList->end(), cell); it != TaskList->end()) TaskList->erase(it);
  DicAllTask.erase(&task);
  if (auto it = std::find(ActiveTaskList.begin(), ActiveTaskList.end(), cell); it != ActiveTaskList.end())
    ActiveTaskList.erase(it);
}

void HttpListTask::NextBatchOrFinish() {
  if (mIsAbort || !ActiveTaskList.empty()) return;  // a handler may have aborted the list
  if (!StartBatch() && AllFinishedHandler) AllFinishedHandler();
}

// Tasks that still report after this find no entry in DicAllTask, so their cells' handlers stay
// silent.
void HttpListTask::abort() {
  if (mIsAbort) return;
  mIsAbort = true;
  ThreadPool::Instance().Dispose();
  engine::Debug::LogWarning("=============清除所有数据=====================");
  DicAllTask.clear();
  TaskList->clear();
  ActiveTaskList.clear();
}

}  // namespace Vorkelgame
