#include "platform/SDKHelperLua.h"

#include "platform/SDKHelper.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {

void RegisterSDKHelperLua(lua::LuaState& state) {
  lua::Preload<SDKHelper>(state, "Vorkelgame.SDKHelper")
      .StaticProperty("Instance", [] { return SDKHelper::Instance(); })
      .Property("sdkType", &SDKHelper::sdkType)
      .Property("GroupId", &SDKHelper::GroupId, &SDKHelper::SetGroupId)
      .Property("channelid", &SDKHelper::channelid, &SDKHelper::set_channelid)
      .Property("deviceId", &SDKHelper::deviceId)
      .Property("Success", &SDKHelper::Success)
      .Method("RecordPoint", &SDKHelper::RecordPoint);
}

}  // namespace Vorkelgame
