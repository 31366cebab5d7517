/*
 * Runs an analytics session as a coroutine and pushes custom events through it. StartInitialized
 * tears down a session that exists, then initialises and configures the SDK, creates a facade and
 * waits for its session. Only after that succeeds does sessionCreated become true, and send
 * refuses events until then. Events still unsent when the application pauses are written to a
 * cache file, which the next session creation hands back to the service. The polling waits suspend
 * the routine for a second at a time rather than block.
 */
#include "platform/VexaManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/render/SystemInfo.h"
#include "foundation/CommTools.h"
#include "foundation/DurableFile.h"
#include "foundation/Logman.h"
#include "platform/PlatformHelper.h"

namespace {

constexpr const char* kPrefix = "VexaManager====";

void Info(const std::string& text) { Logman::Log(kPrefix + text); }
void Error(const std::string& text) { Logman::LogError(kPrefix + text); }

namespace ZS = engine::ZephServices;
}  // namespace

engine::Ref<VexaManager> VexaManager::sInstance;

// One settings object for the whole program, made on first use and returned by reference; the
// application ids must be filled in before SessionSequence reads them.
VexaManager::Settings& VexaManager::settings() {
  static Settings s;
  return s;
}

void VexaManager::Awake() { sInstance = this; }

void VexaManager::OnDestroy() {
  facade.reset();
  // A newer instance may have taken over in Awake, so only the current holder clears the pointer.
  if (sInstance.get() == this) sInstance.reset();
}

void VexaManager::OnApplicationPause(bool paused) {
  if (paused && sessionCreated) saveUnsentEvents();
}

std::string VexaManager::unsentEventsPath() const {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / "evcache").string();
}

std::string VexaManager::mBuildId() const { return Vorkelgame::CommTools::Version(); }

void VexaManager::StartInitialized() {
  Info("StartInitialized");
  // A restart during a running sequence drops that sequence first, so two of them never work on
  // the same facade.
  if (routine_) StopRoutine(routine_);
  routine_ = StartRoutine(SessionSequence());
}

engine::Routine VexaManager::SessionSequence() {
  ZS::Sdk& sdk = ZS::Sdk::Current();
  Info("initialized.start");
  if (sessionCreated) {
    // Cleared before the first wait, so that send and the pause handler leave the facade alone
    // while its session is being deleted.
    sessionCreated = false;
    if (facade) {
      std::unique_ptr<ZS::AsyncResult> deleting = facade->deleteSession();
      while (deleting->isProcessing()) co_await engine::Seconds{1.0f};
      // The facade goes before the SDK it came from is uninitialised; a return of 1 below means
      // try again in a second.
      facade.reset();
    }
    if (inited) {
      inited = false;
      while (sdk.uninitializeSdk() == 1) co_await engine::Seconds{1.0f};
    }
  }
  Info("initialized.0");
  sdk.initializeSdk();
  inited = true;

  const Vorkelgame::PlatformHelper* relay = Vorkelgame::PlatformHelper::Instance();
  // Without a PlatformHelper the iOS identifiers are used, as for any type other than "android".
  const bool android = relay && relay->type == "android";
  ZS::GameConfiguration config;
  config.applicationId = android ? settings().androidApplicationId : settings().iosApplicationId;
  config.buildId = mBuildId();
  config.gameVersion = "VI_Rodive";
  config.gameSku = android ? "Android" : "iOS";
  config.customEventTypes = eventsIDs;
  config.customData = gameStartParams();
  config.onlineAccessContext = "standard";
  if (sdk.configureSdk(config) != 0) {
    Error("ZephServices configuration failed.");
    routine_ = 0;
    co_return;
  }
  Info("zephservices.configureSdk==ConfigureResult.Success");
  // Cached events travel with the creation request, and the file is deleted only once that request
  // has succeeded, so a failed attempt leaves them for the next one.
  ZS::EventsParameters events{playerStartParams(), loadUnsentEventsFromCache()};
  facade = sdk.newFacade();
  std::unique_ptr<ZS::AsyncResult> session = facade->createSession(events);
  Info("facade.createSession");
  while (session->isProcessing()) co_await engine::Seconds{1.0f};
  if (session->hasSucceeded()) {
    DeleteUnsentEventCache();
    const ZS::SessionInfo info = facade->getSessionInfo();
    profileID = info.profileId;
    Info("profile ID: " + profileID);
    Info("environment name: " + info.environmentName);
    sessionCreated = true;
  } else if (session->hasFailed()) {
    const ZS::Error e = session->getError();
    Error("create session failed: " + std::to_string(e.code) + "-" + e.description);
  } else {
    Error("create session: " + session->getDescription());
  }
  // Zero marks the sequence as finished, so a later StartInitialized has nothing to stop.
  routine_ = 0;
}

std::string VexaManager::gameStartParams() {
  Vorkelgame::PlatformHelper* relay = Vorkelgame::PlatformHelper::Instance();
  const int32_t pushOpen = relay ? relay->isPushOpenApp : 0;
  nlohmann::ordered_json j;
  j["subVersion"] = "CNLaunch";
  j["osVersion"] = engine::SystemInfo::operatingSystem();
  j["hardware"] = engine::SystemInfo::deviceModel();
  j["pushNotif"] = pushOpen;
  j["typeNotif"] = pushOpen != 0 ? "Information_activity" : "";
  j["providerAuth"] = "NotDefined";
  j["playerID"] = engine::PlayerPrefs::GetString("ValcorUserId", "0");
  j["installDate"] = Vorkelgame::CommTools::GetGameAppInstallTime();
  const std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  Info("game start params json: " + text);
  // The push flag is used up by one report: a session started from a push sends its value, and the
  // next one sends 0 unless the flag is set again.
  if (relay) relay->isPushOpenApp = 0;
  return text;
}

std::string VexaManager::playerStartParams() {
  Vorkelgame::PlatformHelper* relay = Vorkelgame::PlatformHelper::Instance();
  nlohmann::ordered_json j;
  j["playerProgress"] = relay ? relay->level : std::string("1");
  const std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  Info("uplayer start params json: " + text);
  return text;
}

std::optional<std::string> VexaManager::PayloadJson(const Params& params) {
  // Starting from an explicit object makes an empty parameter list come out as "{}" rather than
  // "null".
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [name, value] : params)
    std::visit([&, &key = name](const auto& v) { j[key] = v; }, value);
  try {
    // The default dump throws on text that is not UTF-8, so such a payload is refused, unlike the
    // start parameters, whose bad bytes are replaced.
    return j.dump();
  } catch (const nlohmann::json::exception&) {  // text that is not UTF-8
    return std::nullopt;
  }
}

void VexaManager::send(const std::string& eventID, const std::optional<Params>& optParams) {
  Info("Sending event with name: " + eventID);
  ZS::EventClient* client = sessionCreated && facade ? facade->getEventClient() : nullptr;
  if (!client) {
    Error("Trying to log events before event service was created! Please cache them and send them after created.");
    return;
  }
  ZS::CustomEvent event{eventID, std::nullopt};
  // No parameters leave the event without JSON, which differs from an empty list, sent as "{}".
  if (optParams) {
    event.json = PayloadJson(*optParams);
    if (!event.json) {
      Error("Can't convert event payload to valid JSON!!! Failed to send the report");
      return;
    }
    Info("Sending event with payload: " + *event.json);
  }
  const std::string result = client->pushEvent(event);
  Info("send event: " + result);
}

void VexaManager::saveUnsentEvents() {
  if (!sessionCreated || !facade) return;
  ZS::EventClient* client = facade->getEventClient();
  if (!client) return;
  // The write below replaces the whole file, so the events already stored are read first and
  // handed to the pop call.
  const std::string previous = loadUnsentEventsFromCache();
  std::unique_ptr<ZS::AsyncResult> r = client->popUnsentEvents(previous);
  // This blocks until the result is there, as the pause handler cannot suspend. When the wait
  // fails, the old file stays untouched.
  if (r->wait()) WriteUnsentEventsToCache(r->getResult());
}

// A file that is absent or cannot be opened gives empty text, the same as having no unsent events.
std::string VexaManager::loadUnsentEventsFromCache() {
  std::string text;
  std::ifstream in(unsentEventsPath(), std::ios::binary);
  if (in) {
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
  }
  Info("unsent events from cache: " + text);
  return text;
}

bool VexaManager::WriteUnsentEventsToCache(const std::string& text) {
  Info(std::string("Writting unsentEvents into Cache :: ") +
       (text.empty() ? std::string("<empty>") : std::to_string(text.size()) + " bytes"));
  std::string error;
  if (!Vorkelgame::WriteFileReplacing(unsentEventsPath(), text, error)) {
    Error("cannot write the unsent events cache: " + error);
    return false;
  }
  return true;
}

void VexaManager::DeleteUnsentEventCache() {
  const std::string path = unsentEventsPath();
  // The error_code overloads report filesystem failures without throwing, so they cannot break off
  // the session sequence that calls this.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  Info("Deleting unsentEvents from Cache");
  std::filesystem::remove(path, ec);
}
