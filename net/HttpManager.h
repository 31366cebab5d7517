#pragma once
// Lets scripts (and the telemetry) make one HTTP request with a completion callback. A
// component on the persistent SDK object; each request becomes an HttpTask on the worker pool
// and its outcome comes back on the main thread, exactly once.
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace lua {
class LuaState;
}

namespace Vorkelgame {

class HttpManager : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.HttpManager")

 public:
  // (state, text, status code): the HTTPStates value (1 on success), the body (empty on
  // failure) and the HTTP status (0 when no response came). Called once on the main thread and
  // destroyed right after, there.
  using Callback = std::function<void(int state, const std::string& text, int statusCode)>;

  HttpManager();
  ~HttpManager() override;

  // The component, set when it is created; null before that and after it is gone.
  static HttpManager* Instance();

  // An empty param makes a GET, any other a form POST of param. Three tries of the URL.
  // Main thread.
  void Request(const std::string& url, const std::string& param, Callback callback = nullptr);
};

// Preloads the script class "Vorkelgame.HttpManager": `Instance` and
// `Instance:Request(url, param, table, func)` (table and func may be nil; func is called with
// (table, state, text, status code), or without the table when none was given).
void RegisterHttpManagerLua(lua::LuaState& state);

}  // namespace Vorkelgame
