// Script bindings of UserData and the data markers.
#include "world/camera/SceneMarkersLua.h"

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "lua/LuaMath.h"
#include "world/camera/SceneMarkers.h"
#include "world/camera/UserData.h"
#include "world/camera/WarCurve.h"

namespace Vorkelgame {

// Each marker type is registered under the name its class declares. Plain fields are bound through
// member pointers, while references and curves go through lambdas because they need a step before
// or after the access.
void RegisterSceneMarkersLua(lua::LuaState& state) {
  // The GetUserData lambda returns a copy of the string, not a reference into the map. Scripts
  // test with ContainsKey first, since a missing key throws.
  lua::Preload<UserData>(state, "Vorkelgame.UserData")
      .Method("SetUserData", &UserData::SetUserData)
      .Method("GetUserData", [](UserData& d, const std::string& key) { return d.GetUserData(key); })
      .Method("ContainsKey", &UserData::ContainsKey);
  lua::Preload<BuildInfo>(state, "Vorkelgame.BuildInfo")
      .Property("buildingIndex", &BuildInfo::buildingIndex)
      .Property("objType", &BuildInfo::objType)
      .Property("state", &BuildInfo::state);
  using A = AdventureStage;
  lua::Preload<A>(state, "Vorkelgame.AdventureStage")
      .Property("stageType", &A::stageType)
      .Property("campaignId", &A::campaignId)
      .Property("sceneId", &A::sceneId)
      .Property("groupId", &A::groupId)
      .Property("stageId", &A::stageId)
      .Property("stageObj", [](A& a) { return a.stage(); },
                [](A& a, engine::GameObject* go) {
                  // Settles a pending reference first, so that it is not left to be resolved over
                  // the object assigned next.
                  a.stage();
                  a.stageObj = go;
                });
  lua::Preload<NpcInfo>(state, "Vorkelgame.NpcInfo").Property("NpcId", &NpcInfo::NpcId);
  // Curves cross over as whole key lists. The getters return by value, so editing a fetched list
  // leaves the curve unchanged until the list is assigned back.
  lua::Preload<WarCurve>(state, "Vorkelgame.WarCurve")
      .Property("curveGO", [](WarCurve& w) { return w.curveGO.keys(); },
                [](WarCurve& w, std::vector<engine::Keyframe> keys) { w.curveGO.set_keys(std::move(keys)); })
      .Property("curveBack", [](WarCurve& w) { return w.curveBack.keys(); },
                [](WarCurve& w, std::vector<engine::Keyframe> keys) { w.curveBack.set_keys(std::move(keys)); });
  lua::Preload<UnionFlagObject>(state, "UnionFlagObject")
      .Property("FlagRenderer", [](UnionFlagObject& u) { return u.flagRenderer(); },
                [](UnionFlagObject& u, engine::Renderer* r) {
                  // Same order as for stageObj: resolve the pending reference, then overwrite it.
                  u.flagRenderer();
                  u.FlagRenderer = r;
                });
}

}  // namespace Vorkelgame
