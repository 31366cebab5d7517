#pragma once
// Gift-code redemption: one component found or created on first use on its own persistent object.
// Exchange takes the scripts' request JSON, scrambles its form text (VadEnDeCrypt with the body
// key) and posts it with the API key header to the gift-code server of the release area, one
// request at a time (a call while one is in flight is dropped after a log line). The transfer runs
// on the HTTP worker pool; a routine on the component polls it every frame and raises
// "CDKeySuccessCB" (the body of a 200 answer) or "CDKeyFailureCB" ("[" code "] " error) through the
// relay. The request text, the scrambled code and the API key are never logged.
//
// Endpoints, keys and the fallback game id are settings (CDKeySettings) read from the client
// configuration, the file of HotUpdateURL (docs/platform-services.md); none is built in. Without an
// endpoint, an API key or a body key nothing is sent and "CDKeyFailureCB" is raised once with "[0] "
// and the reason; without a fallback game id an empty one is sent.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "foundation/GameObjectSingleton.h"

// The request record filled from the scripts' JSON (keys missing from it stay empty).
struct CDKeyArgs {
  std::string cdkey, channelid, extension, level, playerid, serverid, uid, viplevel;
  // None when the text is not a JSON object; values are read as text.
  static std::optional<CDKeyArgs> FromJson(const std::string& json);
  // "cdkey=...&channelid=...&...&viplevel=..." with every value percent-encoded as a form requires.
  std::string GetPostData() const;
};

struct CDKeySettings {
  std::string chtEndpoint;     // release area "cht": an HTTPS address ending in "/Cdk/shiyong"
  std::string chinaEndpoint;   // isChina: the publisher's plain HTTP address
  std::string globalEndpoint;  // other areas without isChina: an HTTPS address
  std::string apiKey;          // the "apikey" header
  std::string bodyKey;         // the scrambler's key
  std::string fallbackGameId;  // sent as "gameid" when the SDK facade does not exist
  int timeoutMilliseconds = 5000;

  // Keys of the client configuration (texts; an absent key leaves the setting empty).
  static constexpr const char* kChtEndpointKey = "CDKeyChtURL";
  static constexpr const char* kChinaEndpointKey = "CDKeyChinaURL";
  static constexpr const char* kGlobalEndpointKey = "CDKeyGlobalURL";
  static constexpr const char* kApiKeyKey = "CDKeyApiKey";
  static constexpr const char* kBodyKeyKey = "CDKeyBodyKey";
  static constexpr const char* kGameIdKey = "CDKeyGameId";

  // The settings of the client configuration, or those SetCurrent gave until UseConfiguration.
  static CDKeySettings Current();
  static void SetCurrent(const CDKeySettings& settings);
  static void UseConfiguration();
  static CDKeySettings FromConfiguration();
};

class CDKeySDKImpl : public Vorkelgame::GameObjectSingleton<CDKeySDKImpl> {
  ENGINE_TYPE("CDKeySDKImpl")
 public:
  // Whether gift-code requests outside "cht" go to the mainland server (warns once per call when
  // that endpoint is not encrypted).
  void Init(bool china);
  void Exchange(const std::string& json);

  // The endpoint Exchange would use now.
  std::string Endpoint() const;

  bool isChina = true;
  // True while a request is in flight.
  bool isInvoking = false;

  // Outcome of a transfer, filled on the worker thread.
  struct Transfer {
    std::mutex mutex;
    bool done = false;
    int code = 0;
    std::string body;
    std::string error;
  };

 protected:
  void onDestroy() override;

 private:
  engine::Routine Poll(std::shared_ptr<Transfer> transfer);
  void Finish(int code, const std::string& body, const std::string& error);
};
