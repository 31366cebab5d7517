// Script binding of FrameCollector.
#include "foundation/FrameCollectorLua.h"

#include "foundation/FrameCollector.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {

// Exposes the singleton's accessors and the monitor's controls to scripts; sampling itself has no
// entry here, as Update drives it.
void RegisterFrameCollector(lua::LuaState& state) {
  lua::Module m(state, "Vorkelgame.Core.Runtime");
  m.Enum<EFrameState>("EFrameState", {{"None", EFrameState::None},
                                      {"ChangeScene", EFrameState::ChangeScene},
                                      {"Idle", EFrameState::Idle},
                                      {"Off", EFrameState::Off},
                                      {"Pause", EFrameState::Pause},
                                      {"Web", EFrameState::Web}});
  // Instance may search for or create the component, while getInstance returns what is stored,
  // possibly null. OnDestroy runs the handler itself: it makes IsDestroy true and disposes the
  // warning function.
  m.Class<FrameCollector>("FrameCollector")
      .StaticProperty("Instance", [] { return FrameCollector::Instance(); })
      .Static("getInstance", [] { return FrameCollector::getInstance(); })
      .Static("IsDestroy", [] { return FrameCollector::IsDestroy(); })
      .Method("OnDestroy", [](FrameCollector& f) { f.OnDestroy(); })
      .Method("Init", [](FrameCollector& f, lua::LuaFunction fn, int sampler, int analyzer, int line) {
        // The script function is moved on, so the collector holds it until the next Init or the
        // destruction handler disposes it.
        f.Init(std::move(fn), sampler, analyzer, line);
      })
      .Method("Mark", &FrameCollector::Mark)
      .Method("Unmark", &FrameCollector::Unmark)
      .Method("IsMarked", &FrameCollector::IsMarked)
      .Property("CurrentState", &FrameCollector::CurrentState);
}

}  // namespace Vorkelgame
