// Script binding of AssetsLoaderManager: Instance (the singleton), GetLoader, HasLoader,
// ReleaseLoader(name or loader) and PrintInfo; and the accessor of its singleton base.
#include "content/AssetsLoaderManagerLua.h"

#include <memory>
#include <string>

#include "content/AssetsLoader.h"
#include "content/AssetsLoaderLua.h"
#include "content/AssetsLoaderManager.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {
namespace {

// Objects that outlive the script state: scripts hold them without owning them.
template <class T>
std::shared_ptr<T> Unowned(T* p) {
  return p ? std::shared_ptr<T>(std::shared_ptr<void>(), p) : nullptr;
}

}  // namespace

void RegisterAssetsLoaderManager(lua::LuaState& state) {
  if (!lua::detail::FindClass(state.L(), typeid(AssetsLoader))) RegisterAssetsLoader(state);
  using M = AssetsLoaderManager;
  lua::Module(state, "Vorkelgame.Asset.Runtime")
      .Class<AssetsLoaderManager>("AssetsLoaderManager")
      .StaticProperty("Instance", [] { return Unowned(&M::Instance()); })
      .Method("GetLoader", [](M& m, const std::string& name) { return Unowned(m.GetLoader(name)); })
      .Method("HasLoader", [](M& m, const std::string& name) { return m.HasLoader(name); })
      .Method("ReleaseLoader",
              lua::Overload([](M& m, const std::string& name) { return m.ReleaseLoader(name); },
                            [](M& m, std::shared_ptr<AssetsLoader> loader) { return m.ReleaseLoader(loader.get()); }))
      .Method("PrintInfo", [](M& m) { m.PrintInfo(); });
  // The singleton base's accessor, under the base's namespace with the generic argument in its name.
  lua::Module(state, "Vorkelgame.Core.Runtime")
      .Class<Singleton<AssetsLoaderManager>>("Singleton_Vorkelgame_Asset_Runtime_AssetsLoaderManager")
      .StaticProperty("Instance", [] { return Unowned(&M::Instance()); });
}

}  // namespace Vorkelgame
