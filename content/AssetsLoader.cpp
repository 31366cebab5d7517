/*
 * Keeps a per-loader ledger of the objects it obtained from the content loader, so that each
 * hand-out can be matched by one return. The typed load functions only choose an AssetType and end
 * in Sync or ASync; an object that arrives is entered by Count, at once or through OnLoaded.
 * UnLoadAsset takes one hand-out back and Reset takes back the rest. Init has to come before the
 * first load, because it is what sets the content loader that both paths check.
 */
#include "content/AssetsLoader.h"

#include <sstream>

#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/CachePool.h"
#include "foundation/Logman.h"

namespace Vorkelgame {
namespace {

std::string& SharedBuilder() {
  static std::string text;  // one builder shared by every loader's PrintInfo
  return text;
}

// Audio clips are not a type of their own in the engine yet: they load as any object.
AssetType AudioClipType() { return AssetType::Any(); }

}  // namespace

void AssetsLoaderRequest::Reset() {
  AssetPath.clear();
  LuaDelegate.Dispose();
  Callback.Dispose();
  Param.Dispose();
}

AssetsLoader::AssetsLoader() : token_(std::make_shared<Token>()) { token_->loader = this; }

// Frees bookkeeping only: request records and counters are deleted here, while handing objects
// back is the work of Reset.
AssetsLoader::~AssetsLoader() {
  token_->loader = nullptr;  // late answers find no loader and are given back
  for (auto& [id, request] : m_Callbacks) delete request;
  for (auto& c : m_LoadedAssets) delete c.count;
}

void AssetsLoader::Init(const std::string& loaderName) {
  LoaderName = loaderName;
  LoaderAlive = true;
  m_GameLoader = GameLoader::Instance();
}

bool AssetsLoader::Verify() {
  if (LoaderAlive) return true;
  Logman::Error("加载器 : {0} 已经被释放!!", LoaderName);
  return false;
}

// Returns one hand-out, so an object counted three times needs three calls. Null and already
// destroyed objects are skipped. A loader without a content loader of its own falls back to the
// current instance.
void AssetsLoader::GiveBack(engine::Object* obj) const {
  if (!obj || obj->IsDestroyed()) return;
  GameLoader* loader = m_GameLoader.get();
  if (!loader) loader = GameLoader::Instance();
  if (loader) loader->UnLoadGameObject(obj);
}

// Entries are keyed by instance id, not by path: two loads that yield the same object share one
// entry with Count 2, while separate instances get an entry each. The index can store list
// iterators because std::list keeps them valid when other entries are added or erased.
void AssetsLoader::Count(engine::Object* obj) {
  auto it = m_AssetIndex.find(obj->GetInstanceID());
  if (it != m_AssetIndex.end()) {
    ++it->second->count->Count;
    return;
  }
  auto* count = CachePool::Instance().GetCache<AssetRefCount>();
  count->Count = 1;
  m_LoadedAssets.push_back(Counted{engine::Ref<engine::Object>(obj), obj->name(), count});
  m_AssetIndex[obj->GetInstanceID()] = std::prev(m_LoadedAssets.end());
}

int AssetsLoader::HandOutCount(const engine::Object* obj) const {
  if (!obj) return 0;
  auto it = m_AssetIndex.find(obj->GetInstanceID());
  return it == m_AssetIndex.end() ? 0 : it->second->count->Count;
}

// Common path of the synchronous loads. A refusal is logged and gives null; a null from the
// content loader is passed on uncounted, so there is nothing to unload for it.
engine::Object* AssetsLoader::Sync(const std::string& assetPath, const AssetType& type, bool inst, bool byFolder) {
  if (!Verify()) return nullptr;
  if (assetPath.empty()) {
    Logman::Error("使用加载器 : {0} 同步加载时发生错误，资源路径为空!! ", LoaderName);
    return nullptr;
  }
  GameLoader* loader = m_GameLoader.get();
  if (!loader) {
    Logman::Error("使用加载器 : {0} 同步加载时发生错误，没有内容加载器!! ", LoaderName);
    return nullptr;
  }
  engine::Object* obj = loader->LoadAssetSync(assetPath, type, inst, byFolder);
  if (obj) Count(obj);
  return obj;
}

engine::Object* AssetsLoader::LoadSpriteSync(const std::string& assetPath, bool byFolder) {
  return Sync(assetPath, AssetType::Of<engine::Sprite>(), false, byFolder);
}

engine::Object* AssetsLoader::LoadMeshSync(const std::string& assetPath, bool byFolder) {
  return Sync(assetPath, AssetType::Of<engine::Mesh>(), false, byFolder);
}

engine::Object* AssetsLoader::LoadAudioClipSync(const std::string& assetPath, bool byFolder) {
  return Sync(assetPath, AudioClipType(), false, byFolder);
}

engine::Object* AssetsLoader::LoadAssetSync(const std::string& assetPath, bool inst, bool byFolder) {
  return Sync(assetPath, AssetType::Any(), inst, byFolder);
}

engine::Object* AssetsLoader::LoadAssetSyncByType(const std::string& assetPath, const AssetType& type, bool inst,
                                                  bool byFolder) {
  return Sync(assetPath, type, inst, byFolder);
}

// Common path of the asynchronous loads. An accepted request gets an id of 0 or more; a refusal
// gives -2 for an empty path and -1 for a released loader or when there is no content loader.
int AssetsLoader::ASync(const std::string& assetPath, const AssetType& type, lua::LuaTable luaDelegate,
                        lua::LuaFunction luaFunc, lua::LuaRef param, bool inst, bool byFolder) {
  // A refused request is answered at once, with the arguments in their usual order.
  auto refuse = [&](int code) {
    // This runs before ASync returns, so the script sees its callback before it has the negative
    // code. The handles are disposed here because no request record takes them over.
    if (luaFunc) luaFunc.Call(luaDelegate, nullptr, param);
    luaFunc.Dispose();
    luaDelegate.Dispose();
    param.Dispose();
    return code;
  };
  if (!LoaderAlive) {
    Logman::Error("加载器 : {0} 已经被释放!!", LoaderName);
    return refuse(-1);
  }
  if (assetPath.empty()) {
    Logman::Error("使用加载器 : {0} 异步加载时发生错误，资源路径为空!! ", LoaderName);
    return refuse(-2);
  }
  GameLoader* loader = m_GameLoader.get();
  if (!loader) {
    Logman::Error("使用加载器 : {0} 异步加载时发生错误，没有内容加载器!! ", LoaderName);
    return refuse(-1);
  }
  auto* request = CachePool::Instance().GetCache<AssetsLoaderRequest>();
  request->AssetPath = assetPath;
  request->LuaDelegate = std::move(luaDelegate);
  request->Callback = std::move(luaFunc);
  request->Param = std::move(param);
  // The id is registered before the content loader is called: an answer delivered during that call
  // would otherwise find no entry and its object would be given back.
  const int identity = mLoaderIdentity++;
  m_Callbacks[identity] = request;
  // The callback can outlive this loader, so it captures a weak token instead of `this`. The
  // generation is captured as well because Reset restarts ids at 0: a late answer for id 0 of
  // generation 3 must not be taken for id 0 of generation 4.
  std::weak_ptr<Token> token = token_;
  const uint64_t generation = mGeneration;
  loader->LoadAssetASync(
      assetPath, type,
      [token, generation](engine::Object* obj, const std::any& param) {
        const int id = std::any_cast<int>(param);
        std::shared_ptr<Token> t = token.lock();
        if (t && t->loader) {
          t->loader->OnLoaded(obj, id, generation);
        } else if (obj && !obj->IsDestroyed()) {
          if (GameLoader* current = GameLoader::Instance()) current->UnLoadGameObject(obj);
        }
      },
      inst, std::any(identity), byFolder);
  return identity;
}

int AssetsLoader::LoadSpriteASync(const std::string& assetPath, lua::LuaTable luaDelegate, lua::LuaFunction luaFunc,
                                  lua::LuaRef param, bool byFolder) {
  return ASync(assetPath, AssetType::Of<engine::Sprite>(), std::move(luaDelegate), std::move(luaFunc),
               std::move(param), false, byFolder);
}

int AssetsLoader::LoadMeshASync(const std::string& assetPath, lua::LuaTable luaDelegate, lua::LuaFunction luaFunc,
                                lua::LuaRef param, bool byFolder) {
  return ASync(assetPath, AssetType::Of<engine::Mesh>(), std::move(luaDelegate), std::move(luaFunc), std::move(param),
               false, byFolder);
}

int AssetsLoader::LoadAudioClipASync(const std::string& assetPath, lua::LuaTable luaDelegate,
                                     lua::LuaFunction luaFunc, lua::LuaRef param, bool byFolder) {
  return ASync(assetPath, AudioClipType(), std::move(luaDelegate), std::move(luaFunc), std::move(param), false,
               byFolder);
}

int AssetsLoader::LoadAssetASync(const std::string& assetPath, lua::LuaTable luaDelegate, lua::LuaFunction luaFunc,
                                 lua::LuaRef param, bool inst, bool byFolder) {
  return ASync(assetPath, AssetType::Any(), std::move(luaDelegate), std::move(luaFunc), std::move(param), inst,
               byFolder);
}

int AssetsLoader::LoadAssetASyncByType(const std::string& assetPath, const AssetType& type,
                                       lua::LuaTable luaDelegate, lua::LuaFunction luaFunc, lua::LuaRef param,
                                       bool inst, bool byFolder) {
  return ASync(assetPath, type, std::move(luaDelegate), std::move(luaFunc), std::move(param), inst, byFolder);
}

void AssetsLoader::OnLoaded(engine::Object* obj, int identity, uint64_t generation) {
  // The id is looked up only when the generation matches and the loader is alive; otherwise the
  // end iterator sends the object down the give-back path.
  auto it = generation == mGeneration && LoaderAlive ? m_Callbacks.find(identity) : m_Callbacks.end();
  if (it == m_Callbacks.end()) {
    GiveBack(obj);  // released, reset or stopped: nobody waits for it
    return;
  }
  AssetsLoaderRequest* request = it->second;
  // Removed before the script runs, so a StopAsyncLoad or Reset called from inside the callback
  // cannot reach this request and return it to the pool a second time.
  m_Callbacks.erase(it);
  // Counting comes before the callback, so the script may already call UnLoadAsset on the object
  // there. An object destroyed in the meantime is reported as null and not counted.
  if (obj && !obj->IsDestroyed()) Count(obj);
  else obj = nullptr;
  if (request->Callback) request->Callback.Call(request->LuaDelegate, obj, request->Param);
  CachePool::Instance().SetCache(request);
}

void AssetsLoader::UnLoadAsset(engine::Object* obj) {
  if (!Verify()) return;
  if (!obj) {
    Logman::Error("使用加载器 : {0} 卸载资源时发生错误，资源为空!!", LoaderName);
    return;
  }
  auto it = m_AssetIndex.find(obj->GetInstanceID());
  if (it == m_AssetIndex.end()) {
    Logman::Error("使用加载器 : {0} 卸载资源 {1} (instance id {2}) 时发生错误，此加载器没有加载过该资源!!", LoaderName,
                  obj->name(), obj->GetInstanceID());
    return;
  }
  GiveBack(obj);
  // With Count 2 the first unload leaves 1 and keeps the entry; the second reaches 0 and removes
  // it from both list and index, which must always change together.
  auto entry = it->second;
  if (--entry->count->Count <= 0) {
    CachePool::Instance().SetCache(entry->count);
    m_LoadedAssets.erase(entry);
    m_AssetIndex.erase(it);
  }
}

// Only forgets the request; the content loader is not told. When the answer comes, OnLoaded finds
// no entry and gives the object back, and the script callback is not called.
void AssetsLoader::StopAsyncLoad(int identity) {
  if (!Verify()) return;
  if (identity < 0) {
    Logman::Error("使用加载器 : {0} 停止异步加载时发生错误，异步加载过程ID {1} 非法!! ", LoaderName, identity);
    return;
  }
  auto it = m_Callbacks.find(identity);
  if (it == m_Callbacks.end()) {
    Logman::Error("使用加载器 : {0} 停止异步加载时发生错误，异步加载过程ID {1} 不存在(已完成或从未使用)!! ", LoaderName,
                  identity);
    return;
  }
  CachePool::Instance().SetCache(it->second);
  m_Callbacks.erase(it);
}

void AssetsLoader::Reset() {
  mLoaderIdentity = 0;
  // Raised before anything is given back, so answers to requests of the ended use are already
  // stale if they arrive during the steps below.
  ++mGeneration;
  LoaderAlive = false;
  LoaderName.clear();
  // Both containers are moved to locals before calling out, so a call that comes back into this
  // loader finds it empty and cannot disturb the loops.
  std::map<int, AssetsLoaderRequest*> pending = std::move(m_Callbacks);
  m_Callbacks.clear();
  for (auto& [id, request] : pending) {
    // A pending request has no object to return yet, so the content loader is addressed by asset
    // path instead.
    if (GameLoader* loader = m_GameLoader.get()) loader->UnLoadAssetUnit(request->AssetPath);
    CachePool::Instance().SetCache(request);
  }
  std::list<Counted> loaded = std::move(m_LoadedAssets);
  m_LoadedAssets.clear();
  m_AssetIndex.clear();
  for (Counted& c : loaded) {
    if (engine::Object* obj = c.obj.get()) {
      // Game objects are detached from their parent before they go back, so they do not return
      // still attached to a scene hierarchy.
      if (auto* go = dynamic_cast<engine::GameObject*>(obj)) {
        if (go->transform()) go->transform()->SetParent(nullptr);
      }
      // One return per hand-out: Count 3 gives up to three calls, ending early once a call has
      // destroyed the object.
      for (int i = 0; i < c.count->Count && !obj->IsDestroyed(); ++i) GiveBack(obj);
    }
    CachePool::Instance().SetCache(c.count);
  }
}

void AssetsLoader::PrintInfo() {
  if (!Verify()) return;
  std::string& sb = SharedBuilder();
  sb += "------------------Assets Loader Info------------------\n";
  sb += LoaderName + "\n";
  sb += "---------------------------------------\n";
  if (!m_LoadedAssets.empty()) {
    sb += "Already loaded assets : \n";
    for (const Counted& c : m_LoadedAssets) {
      engine::Object* obj = c.obj.get();
      sb += obj ? obj->name() + ", " + std::to_string(c.count->Count) + "\n" : std::string("Null\n");
    }
    sb += "---------------------------------------\n";
  }
  if (!m_Callbacks.empty()) {
    sb += "Loading assets : \n";
    for (const auto& [id, request] : m_Callbacks) sb += request->AssetPath + "\n";
  }
  Logman::Log(sb);
  // The text is shared and only appended to, so without this the next report would begin with this
  // one.
  sb.clear();
}

}  // namespace Vorkelgame
