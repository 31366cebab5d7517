#pragma once
// The telemetry session manager on the object "VorkelGameSDK": configures and initialises the
// licensor's online-services SDK (engine::ZephServices), opens a session with silent player
// credentials and the game-start and player-start data, pushes named custom events with a JSON
// payload, and keeps the events the SDK could not send in the file "evcache" (persistent data)
// between runs. Scripts start it through PlatformHelper.ZephVexaInitializeSdk; the mobile-session
// events come from PlatformHelper. Main thread.
//
// The cache file is replaced through a temporary file and a rename, so a failed write keeps the
// previous file whole.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/host/ZephServices.h"
#include "engine/scene/Component.h"

class VexaManager : public engine::Behaviour {
  ENGINE_TYPE("VexaManager")
 public:
  // A payload value: text, integer or number.
  using Value = std::variant<std::string, int64_t, double>;
  // Payload members in the order the caller added them.
  using Params = std::vector<std::pair<std::string, Value>>;

  // The SDK application ids issued by the telemetry service, one per platform.
  struct Settings {
    std::string androidApplicationId = "00000000-0000-0000-0000-000000000000";
    std::string iosApplicationId = "00000000-0000-0000-0000-000000000000";
  };
  static Settings& settings();

  // The manager; null while none exists.
  static VexaManager* Instance() { return sInstance.get(); }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // Starts the session sequence (a routine resumed once a second while it waits); a sequence
  // still running is stopped first.
  void StartInitialized();
  // Pushes one custom event; dropped with an error line while no session exists.
  void send(const std::string& eventID, const std::optional<Params>& optParams);
  // The payload text of a parameter map; none when it cannot be written as JSON.
  static std::optional<std::string> PayloadJson(const Params& params);

  std::string gameStartParams();
  std::string playerStartParams();

  void saveUnsentEvents();
  std::string loadUnsentEventsFromCache();
  // False (with an error line) when the file could not be replaced; the old file is kept.
  bool WriteUnsentEventsToCache(const std::string& text);
  void DeleteUnsentEventCache();

  std::string unsentEventsPath() const;
  std::string mBuildId() const;

  std::vector<std::string> eventsIDs;
  std::unique_ptr<engine::ZephServices::Facade> facade;
  bool sessionCreated = false;
  bool inited = false;
  std::string profileID;

 private:
  engine::Routine SessionSequence();

  int routine_ = 0;
  static engine::Ref<VexaManager> sInstance;
};
