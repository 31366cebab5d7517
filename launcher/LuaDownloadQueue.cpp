/*
 * Lets Lua drive download queues by key: each call looks the queue up in DownloadQueueManager and
 * returns a neutral value when there is none. Callbacks travel the other way. SetCallback stores a
 * Lua table { func, object } under the queue's key and points the queue's hook at a static
 * handler, which finds the table again by the queue's name and calls func with object first. The
 * three maps therefore have to be kept in step with the queues, which is why clearing or removing
 * a queue also forgets its tables.
 */
#include "launcher/LuaDownloadQueue.h"

#include <map>
#include <string_view>

#include "foundation/Logman.h"
#include "foundation/SingletonRegistry.h"
#include "launcher/DownloadQueue.h"
#include "launcher/DownloadQueueManager.h"
#include "lua/LuaState.h"

namespace Vorkelgame {
namespace {

using CallbackMap = std::map<std::string, lua::LuaTable>;

struct Maps {
  CallbackMap _queueEndCallBack;
  CallbackMap _queueUrlFunc;
  CallbackMap _queueRecoverEndFunc;
};

Maps& M() {
  static Maps maps;
  static bool registered = false;
  if (!registered) {
    registered = true;
    // Empties the maps when the registry runs its clean-up, and lets the next use register again.
    // The flag is lowered last: M() is called inside this function, and with the flag already down
    // it would register a second time.
    SingletonRegistry::Add([] {
      M()._queueEndCallBack.clear();
      M()._queueUrlFunc.clear();
      M()._queueRecoverEndFunc.clear();
      registered = false;
    });
  }
  return maps;
}

DownloadQueue* Find(const std::string& key) { return DownloadQueueManager::Inst()->GetQueue(key); }

void Forget(CallbackMap& map, const std::string& key) {
  auto it = map.find(key);
  if (it == map.end()) return;
  // The table is disposed before its entry goes, as the map holds the stored handle.
  it->second.Dispose();
  map.erase(it);
}

void ForgetAll(const std::string& key) {
  Forget(M()._queueEndCallBack, key);
  Forget(M()._queueUrlFunc, key);
  Forget(M()._queueRecoverEndFunc, key);
}

enum class Event { End, Url, Recover };

bool SetCallback(CallbackMap& map, const std::string& key, lua::LuaTable table, Event event) {
  // An empty table means "no callback" and succeeds even when the queue does not exist. The
  // queue's hook stays set, but its handler then finds no table and does nothing.
  if (!table) {
    Forget(map, key);
    return true;
  }
  DownloadQueue* q = Find(key);
  if (!q) return false;
  // Needed because emplace does not overwrite an existing key: without it the old callback would
  // stay in place. It comes after the queue check, so a call for an unknown queue returns false
  // and leaves a stored callback as it was.
  Forget(map, key);
  map.emplace(key, std::move(table));
  switch (event) {
    case Event::End: q->OnQueueEnd = &LuaDownloadQueue::OnQueueEnd; break;
    case Event::Url: q->OnUrlFunc = &LuaDownloadQueue::OnUrlFunc; break;
    case Event::Recover: q->OnRecoverEnd = &LuaDownloadQueue::OnRecoverEnd; break;
  }
  return true;
}

// The stored table's function and object; false when none is stored.
bool Lookup(const CallbackMap& map, const std::string& key, lua::LuaFunction& func, lua::LuaRef& object) {
  auto it = map.find(key);
  if (it == map.end() || !it->second) return false;
  // Both results go into the caller's locals, so a handler keeps no iterator into the map while
  // Lua runs, and the Lua function may itself replace or remove its callback. A table without
  // "object" passes an empty reference; one without "func" counts as not stored.
  func = it->second.GetFunction("func");
  object = it->second.Get<lua::LuaRef>("object").value_or(lua::LuaRef());
  return static_cast<bool>(func);
}

// A folder name below the download folder: no ".." part.
bool SafeFolderName(std::string_view name) {
  // Cuts the name at both kinds of slash and compares whole parts: "a/../b" is refused at its
  // second part, while "a..b" is a single part and passes. An empty name is one empty part; start
  // then becomes 1, which ends the loop.
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return name.find('\0') == std::string_view::npos;
}

}  // namespace

// Returns the key as the handle for the other calls, or "" when the folder name is refused or the
// manager does not create the queue.
std::string LuaDownloadQueue::Create(const std::string& key, const std::string& tempName, int workerCount,
                                     const std::vector<std::string>& hosts) {
  if (!SafeFolderName(tempName)) {
    Logman::LogError("[DynDownload] Create " + key + " refused the folder name " + tempName);
    return "";
  }
  return DownloadQueueManager::Inst()->CreateQueue(key, hosts, workerCount, tempName) ? key : "";
}

bool LuaDownloadQueue::InitQueue(const std::string& key, const lua::LuaTable& urls) {
  Logman::Log("[DynDownload] InitQueue " + key);
  DownloadQueue* q = Find(key);
  if (!q) return false;
  std::vector<UrlInfo> list;
  const size_t n = urls.Length();
  list.reserve(n);
  // Lua arrays count from 1. Entries that are not tables are skipped, so the queue may get fewer
  // files than urls has entries; a missing path or md5 becomes "". Only the first ten accepted
  // paths are logged, to keep long lists out of the log.
  for (size_t i = 1; i <= n; ++i) {
    auto entry = urls.Get<lua::LuaTable>(static_cast<int>(i));
    if (!entry || !*entry) continue;
    UrlInfo u;
    u.Path = entry->Get<std::string>("path").value_or("");
    u.Md5 = entry->Get<std::string>("md5").value_or("");
    if (list.size() < 10) Logman::Log("[DynDownload] path: " + u.Path);
    list.push_back(std::move(u));
  }
  q->Init(std::move(list));
  return true;
}

int LuaDownloadQueue::StartQueue(const std::string& key) {
  Logman::Log("[DynDownload] StartQueue " + key);
  DownloadQueue* q = Find(key);
  // An unknown key gives the same StartResult::Error number that Start itself can use; IsInCache
  // tells whether the queue exists.
  return static_cast<int>(q ? q->Start() : StartResult::Error);
}

bool LuaDownloadQueue::RecoverQueue(const std::string& key) {
  Logman::Log("[DynDownload] RecoverQueue " + key);
  DownloadQueue* q = Find(key);
  return q ? q->StartRecover() : false;
}

bool LuaDownloadQueue::QueuePause(const std::string& key, bool pause) {
  DownloadQueue* q = Find(key);
  if (!q) return false;
  if (pause) q->Pause();
  else q->CancelPause();
  return true;
}

bool LuaDownloadQueue::ClearQueue(const std::string& key) {
  DownloadQueue* q = Find(key);
  if (!q) return false;
  q->Clear();
  // The queue itself is not taken out of the manager here, but its Lua callbacks are gone and must
  // be set again before it is reused.
  ForgetAll(key);
  return true;
}

bool LuaDownloadQueue::Remove(const std::string& key) {
  // Done before the removal, so a hook that fires while the queue is being removed finds no table
  // and does not reach Lua. It also drops tables left under a key whose queue no longer exists.
  ForgetAll(key);
  return DownloadQueueManager::Inst()->RemoveQueue(key);
}

void LuaDownloadQueue::RemoveAllQueue() {
  // Same order as in Remove: first the callbacks, then the queues.
  for (CallbackMap* map : {&M()._queueEndCallBack, &M()._queueUrlFunc, &M()._queueRecoverEndFunc}) {
    for (auto& [key, table] : *map) table.Dispose();
    map->clear();
  }
  DownloadQueueManager::Inst()->RemoveAllQueue();
}

bool LuaDownloadQueue::IsInCache(const std::string& key) { return Find(key) != nullptr; }

bool LuaDownloadQueue::SetQueueEndCallback(const std::string& key, lua::LuaTable table) {
  return SetCallback(M()._queueEndCallBack, key, std::move(table), Event::End);
}

bool LuaDownloadQueue::SetQueueUrlFuncCallBack(const std::string& key, lua::LuaTable table) {
  return SetCallback(M()._queueUrlFunc, key, std::move(table), Event::Url);
}

bool LuaDownloadQueue::SetQueueRecoverEndCallBack(const std::string& key, lua::LuaTable table) {
  return SetCallback(M()._queueRecoverEndFunc, key, std::move(table), Event::Recover);
}

// The size goes to Lua as decimal text. No value means an unknown queue, which is distinct from
// "0" for a queue with nothing to load.
std::optional<std::string> LuaDownloadQueue::GetQueueDownloadSize(const std::string& key) {
  DownloadQueue* q = Find(key);
  if (!q) return std::nullopt;
  return std::to_string(q->AllDownSize());
}

float LuaDownloadQueue::GetQueueSpeed(const std::string& key) {
  DownloadQueue* q = Find(key);
  return q ? q->Speed() : 0.0f;
}

bool LuaDownloadQueue::GetQueueIsPause(const std::string& key) {
  DownloadQueue* q = Find(key);
  return q && q->IsPause();
}

bool LuaDownloadQueue::GetQueueIsInDownload(const std::string& key) {
  DownloadQueue* q = Find(key);
  return q && q->IsInDownload();
}

bool LuaDownloadQueue::GetQueueIsInRecover(const std::string& key) {
  DownloadQueue* q = Find(key);
  return q && q->IsInRecover();
}

int LuaDownloadQueue::GetQueueSuccCount(const std::string& key) {
  DownloadQueue* q = Find(key);
  // -1 marks an unknown queue, since 0 is a valid count; GetQueueMaxCount does the same.
  return q ? q->SuccNumber() : -1;
}

int LuaDownloadQueue::GetQueueMaxCount(const std::string& key) {
  DownloadQueue* q = Find(key);
  return q ? q->MaxNumber() : -1;
}

void LuaDownloadQueue::GetQueueSuccessFile(const std::string& key, const lua::LuaTable& out) {
  DownloadQueue* q = Find(key);
  // On an unknown queue or an empty table, out is left untouched, so the caller can tell this from
  // a queue without successes, which sets Count to 0 and three empty lists.
  if (!q || !out) return;
  lua::LuaState* state = lua::LuaState::From(out.state());
  if (!state) return;
  lua::LuaTable list = state->NewTable(), hashList = state->NewTable(), md5List = state->NewTable();
  const auto& success = q->SuccessList();
  for (size_t i = 0; i < success.size(); ++i) {
    // The three lists run in parallel: success[0] fills index 1 of list, hashList and md5List, so
    // one index in Lua gives a file's path, its name in the temporary folder and its md5.
    const int index = static_cast<int>(i + 1);
    list.Set(index, success[i].Path);
    hashList.Set(index, q->TempFileName(success[i]));
    md5List.Set(index, success[i].Md5);
  }
  out.Set("tempPath", q->TempPath());
  out.Set("Count", static_cast<int>(success.size()));
  out.Set("list", list);
  out.Set("hashList", hashList);
  out.Set("md5List", md5List);
}

void LuaDownloadQueue::OnQueueEnd(const std::string& name, bool success) {
  lua::LuaFunction func;
  lua::LuaRef object;
  if (Lookup(M()._queueEndCallBack, name, func, object)) func.Call(object, success);
}

void LuaDownloadQueue::OnUrlFunc(DownloadQueue& queue, bool isSuccess, const UrlInfo& url,
                                 const std::string* errString) {
  lua::LuaFunction func;
  lua::LuaRef object;
  if (!Lookup(M()._queueUrlFunc, queue.Name(), func, object)) return;
  std::optional<std::string> err;
  // The error text is passed on only for a failure; after a success Lua gets no value there, even
  // if errString is set.
  if (!isSuccess && errString) err = *errString;
  func.Call(object, isSuccess, queue.Progress(), url.Path, url.Md5, err);
}

void LuaDownloadQueue::OnRecoverEnd(DownloadQueue& queue) {
  lua::LuaFunction func;
  lua::LuaRef object;
  if (Lookup(M()._queueRecoverEndFunc, queue.Name(), func, object)) func.Call(object);
}

}  // namespace Vorkelgame
