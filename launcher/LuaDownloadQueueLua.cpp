// Script binding of LuaDownloadQueue: host tables are read as their entries 1..n in text form,
// the download size crosses as decimal text, the speed as a number.
#include "launcher/LuaDownloadQueueLua.h"

#include <string>
#include <vector>

#include "launcher/LuaDownloadQueue.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {
namespace {

// Entries that can't be read as text are skipped, so later hosts move up: three entries with an
// unreadable second give a vector of two, the first and the third. An empty table gives an empty
// vector.
std::vector<std::string> Hosts(const lua::LuaTable& table) {
  std::vector<std::string> hosts;
  const size_t n = table.Length();
  for (size_t i = 1; i <= n; ++i)
    if (auto h = table.Get<std::string>(static_cast<int>(i))) hosts.push_back(*h);
  return hosts;
}

}  // namespace

// The quoted names are what scripts call, so renaming one breaks its callers even though the C++
// still compiles. Lambdas stand in where the script's arguments differ in form from the C++ ones,
// and the three On... dispatchers stay unbound because the queues call them, not scripts.
void RegisterLuaDownloadQueue(lua::LuaState& state) {
  using Q = LuaDownloadQueue;
  // The empty module name puts the class among the script globals.
  lua::Module(state, "")
      .Class<LuaDownloadQueue>("LuaDownloadQueue")
      .Static("Create",
              [](const std::string& key, const std::string& tempName, int workerCount, lua::LuaTable hosts) {
                // The hosts are copied into a vector before Create runs, so this list no longer
                // depends on the script's table.
                return Q::Create(key, tempName, workerCount, Hosts(hosts));
              })
      .Static("InitQueue", [](const std::string& key, lua::LuaTable urls) { return Q::InitQueue(key, urls); })
      .Static("StartQueue", &Q::StartQueue)
      .Static("RecoverQueue", &Q::RecoverQueue)
      .Static("QueuePause", &Q::QueuePause)
      .Static("ClearQueue", &Q::ClearQueue)
      .Static("Remove", &Q::Remove)
      .Static("RemoveAllQueue", &Q::RemoveAllQueue)
      .Static("IsInCache", &Q::IsInCache)
      .Static("SetQueueEndCallback", &Q::SetQueueEndCallback)
      .Static("SetQueueUrlFuncCallBack", &Q::SetQueueUrlFuncCallBack)
      .Static("SetQueueRecoverEndCallBack", &Q::SetQueueRecoverEndCallBack)
      .Static("GetQueueDownloadSize", &Q::GetQueueDownloadSize)
      .Static("GetQueueSpeed", &Q::GetQueueSpeed)
      .Static("GetQueueIsPause", &Q::GetQueueIsPause)
      .Static("GetQueueIsInDownload", &Q::GetQueueIsInDownload)
      .Static("GetQueueIsInRecover", &Q::GetQueueIsInRecover)
      .Static("GetQueueSuccCount", &Q::GetQueueSuccCount)
      .Static("GetQueueMaxCount", &Q::GetQueueMaxCount)
      .Static("GetQueueSuccessFile", [](const std::string& key, lua::LuaTable out) { Q::GetQueueSuccessFile(key, out); });
}

}  // namespace Vorkelgame
