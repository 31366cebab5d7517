/*
 * Records named progress and error events: each goes into a short in-memory list, most also go to
 * the SDK as JSON, and a form-encoded copy is posted to the configured server. RecordPoinWithLocal
 * is the single path for this, and missing resources join it through a hook that Instance installs
 * on the bundle registry. The event's place in msgTable becomes its step number in the form. The
 * mutex guards the list, and the last message is remembered to hold back repeated engine errors.
 */
#include "platform/RecordPointManager.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "content/AssetBundleManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Reachability.h"
#include "foundation/CommTools.h"
#include "foundation/Config.h"
#include "foundation/Logman.h"
#include "foundation/SingletonRegistry.h"
#include "net/FormEncode.h"
#include "net/HttpManager.h"
#include "platform/SDKHelper.h"

namespace {

// Initialisation sets the bundle registry's MissResAction; again after a singleton reset.
void HookMissRes() {
  // The reset function below locks this same non-recursive mutex, so it must not run while
  // HookMissRes holds it.
  static std::mutex mutex;
  static bool hooked = false;
  std::lock_guard lock(mutex);
  if (hooked) return;
  hooked = true;
  Vorkelgame::SingletonRegistry::Add([] {
    std::lock_guard relock(mutex);
    hooked = false;
  });
  Vorkelgame::AssetBundleManager::Instance().MissResAction = [](const std::string& resPath) {
    // The manager is fetched when a resource is missed, so the hook holds no pointer to it.
    RecordPointManager::Instance().OnMissRes(resPath);
  };
}

// "Game_Res_Miss" with "ui/a" gives "Game_Res_Miss::ui/a"; with no extra text the name stands
// alone, without the separator.
std::string MessageOf(const std::string& param, const std::string& extraMsg) {
  return extraMsg.empty() ? param : param + "::" + extraMsg;
}

constexpr const char* kEngineError = "Game_Ostrel_Error";
constexpr const char* kSocketError = "Game_Socket_Error";

}  // namespace

namespace Vorkelgame {

RecordPointManager& RecordPointManager::Instance() {
  static RecordPointManager instance;
  // Runs on every call and not just the first, so the hook comes back after a registry reset
  // although the instance itself is never rebuilt.
  instance.Init();
  return instance;
}

// Again after a singleton reset (tests): the hook is set once per registry generation.
void RecordPointManager::Init() { HookMissRes(); }

// Tells only which kind of network the device reports, not whether a server answers.
// RecordPoinWithLocal posts without asking it.
bool RecordPointManager::checkNet() const {
  switch (engine::Reachability::internetReachability()) {
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
      Logman::Log("RecordPointManager.CheckNet >> 当前网络环境为wifi环境!");
      return true;
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
      Logman::Log("RecordPointManager.CheckNet >> 当前网络环境为移动网络环境!");
      return true;
    case engine::NetworkReachability::NotReachable:
      Logman::LogError("RecordPointManager.CheckNet >> Error:当前网络不可用!");
      return false;
  }
  // Reached only for a value outside the three named ones; it counts as no network.
  Logman::LogError("RecordPointManager.CheckNet >> Error:网络信息错误!");
  return false;
}

const std::vector<std::string>& RecordPointManager::msgTable() {
  // The order is part of what the server receives: a name inserted in the middle shifts the step
  // of every later one, so new names belong at the end.
  static const std::vector<std::string> table = {
      "Game_SDKLaunch_over", "Game_Check_Update", "Game_Start_Update", "Game_Update_Fail", "Game_End_Update",
      "Game_Start", "Game_Get_Announcement_Fail", "Game_Get_Announcement", "Game_Sdk_Login",
      "Game_Get_Server_List", "Game_Get_Server_List_Fail", "Game_Get_Server_List_Succ", "Game_Select_Server",
      "Game_User_Login", "Game_User_Login_Fail", "Game_Create_Role", "Game_Create_Role_Fail", "Game_Role_Login",
      "Game_Role_Login_Fail", "Game_Novice_Guide_Start_StepID", "Game_Novice_Guide_End_StepID",
      "Game_Novice_Guide_StepID", "Game_Task_Guide_StepID", "Game_Task_Over_GetReward_QuestId",
      "Game_Enter_Adventure_SceneId", "Game_Start_Adventure_Battle_StepID", "Game_End_Adventure_Battle_StepID",
      "Game_End_Adventure_Battle_StepID_Result", "Game_Enter_City", "Game_Build_Upgrade_Id_Level",
      "Game_Build_Upgrade_HasTime_Id_Level", "Game_Resources_Collect_Type", "Game_Recruit_Creature_Id_Num",
      "Game_Recruit_Creature_Time_Id_Num", "Game_Tech_Upgrade_Id_level", "Game_Tech_Upgrade_Time_Id_Level",
      "Game_Open_Guild", "Game_Add_Guild", "Game_Enter_BigMap", "Game_Fight_Start_Monster_Level",
      "Game_Fight_End_Monster_level_type", "Game_start_Collection_Type_Level", "Game_End_Collection_Type_Level",
      "Game_Start_PVP_Id_Level", "Game_End_PVP_Id_Type", "Game_Ostrel_Error", "Game_Socket_Error",
      "Game_Res_Miss",
  };
  return table;
}

int RecordPointManager::StepOf(const std::string& param) {
  const auto& table = msgTable();
  auto it = std::find(table.begin(), table.end(), param);
  // Steps count from 1, so "Game_Start", the sixth name, gives 6, and 0 is left for names that are
  // not in the table.
  return it == table.end() ? 0 : static_cast<int>(it - table.begin()) + 1;
}

void RecordPointManager::OnMissRes(const std::string& resPath) { RecordPoinWithLocal("Game_Res_Miss", resPath); }

std::string RecordPointManager::FormText(const std::string& param, const std::string& extraMsg,
                                         const std::string& machineId, const std::string& sfrom) {
  using engine::PlayerPrefs;
  const std::pair<const char*, std::string> fields[] = {
      {"step", std::to_string(StepOf(param))},
      {"machineId", machineId},
      {"user", PlayerPrefs::GetString(UserIdKey, "0")},
      {"message", MessageOf(param, extraMsg)},
      {"sfrom", sfrom},
      {"accountId", PlayerPrefs::GetString(AccountIdKey, "0")},
      {"level", "0"},
      {"type", param == kEngineError ? "2" : "1"},
      {"version", Vorkelgame::CommTools::Version()},
      {"sessionKey", PlayerPrefs::GetString(SessionKeyKey, "0")},
      {"ip", PlayerPrefs::GetString(ClientIpKey, "0")},
  };
  std::string form;
  for (const auto& [name, value] : fields) {
    if (!form.empty()) form += '&';
    form += name;
    form += '=';
    // Values are encoded because a message may hold '&' or '=', which would otherwise split the
    // form. The field names are fixed plain words and go in as they are.
    form += FormEncode(value);
  }
  return form;
}

void RecordPointManager::RecordPoinWithLocal(const std::string& param, const std::string& extraMsg) {
  if (!isOpen) return;
  const std::string message = MessageOf(param, extraMsg);
  std::string machineId = "0";
  std::string sfrom = "1";
  Vorkelgame::SDKHelper* sdk = Vorkelgame::SDKHelper::Instance();
  // Socket and engine errors bypass the SDK, and their forms keep machineId "0" and sfrom "1" even
  // when the SDK exists.
  if (sdk && param != kSocketError && param != kEngineError) {
    nlohmann::json event = {{"eventType", message}, {"extension", extraMsg}};
    // Texts cut inside a multi-byte character (a clipped name or path) go out with replacement
    // characters rather than losing the record.
    sdk->RecordPoint(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    machineId = sdk->deviceId;
    sfrom = sdk->channelid();
  }
  {
    std::lock_guard lock(mutex_);
    points_.push_back({param, extraMsg});
    // One entry is added per call, so removing a single one from the front, the oldest, is enough
    // to keep the limit.
    if (points_.size() > kKeptPoints) points_.erase(points_.begin());
  }
  const std::string url = Vorkelgame::Config::Instance().RecodePointURL();
  const std::string form = FormText(param, extraMsg, machineId, sfrom);
  Logman::Log("=========000000打点数据========" + message);
  // Only a repeat directly after the same error is held back, and it is already in the list by
  // now. Any other event in between changes preMsg_, so the same error is then posted again.
  if (param == kEngineError && message == preMsg_) return;  // the same engine error again
  // Set before the checks below, so a message counts as the previous one even when there is no
  // server or HTTP manager to send it.
  preMsg_ = message;
  Logman::Log("=========开始打点数据========" + message);
  if (url.empty()) return;  // no record-point server configured
  Vorkelgame::HttpManager* http = Vorkelgame::HttpManager::Instance();
  if (!http) return;  // the SDK object with its HTTP manager does not exist yet
  http->Request(url, form);
}

std::vector<RecordPointManager::Point> RecordPointManager::Recorded() const {
  std::lock_guard lock(mutex_);
  // Returns a copy made under the lock, so the caller can walk it while new points arrive.
  return points_;
}

void RecordPointManager::ClearRecorded() {
  std::lock_guard lock(mutex_);
  points_.clear();
  // With the last message forgotten, the next engine error is posted even if it equals the one
  // before the clear.
  preMsg_.clear();
}

}  // namespace Vorkelgame
