#pragma once
// A named loader through which scripts load assets: it counts every object it handed out and gives
// all of them back when it is released, and answers each accepted asynchronous request once with
// a script callback luaFunc(luaDelegate, obj, param). Pooled; main thread only.
//
// Answers that arrive after the loader was released or reused (pooled loaders are handed out
// again) never reach the new owner: each use of a loader is a generation of its own, and the
// object of a stale answer is given back to the content loader at once.
#include <any>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "content/AssetUnit.h"
#include "content/GameLoader.h"
#include "engine/core/Object.h"
#include "foundation/ICache.h"
#include "lua/LuaRef.h"

namespace Vorkelgame {

class AssetsLoaderRequest : public ICache {
 public:
  std::string AssetPath;
  lua::LuaTable LuaDelegate;  // the script's self table
  lua::LuaFunction Callback;
  lua::LuaRef Param;

  // Empties the path and disposes the three handles.
  void Reset() override;
};

class AssetsLoader : public ICache {
 public:
  class AssetRefCount : public ICache {
   public:
    int Count = 0;
    void Reset() override { Count = 0; }
  };

  AssetsLoader();
  ~AssetsLoader() override;

  // Sets the name, makes the loader alive and takes the current content loader.
  void Init(const std::string& loaderName);

  std::string LoaderName;
  bool LoaderAlive = true;

  engine::Object* LoadSpriteSync(const std::string& assetPath, bool byFolder);
  engine::Object* LoadMeshSync(const std::string& assetPath, bool byFolder);
  engine::Object* LoadAudioClipSync(const std::string& assetPath, bool byFolder);
  engine::Object* LoadAssetSync(const std::string& assetPath, bool inst, bool byFolder);
  engine::Object* LoadAssetSyncByType(const std::string& assetPath, const AssetType& type, bool inst, bool byFolder);

  // The request id (0, 1, ...), -1 when the loader was released, -2 for an empty path. A refused
  // request is answered at once with no object.
  int LoadSpriteASync(const std::string& assetPath, lua::LuaTable luaDelegate, lua::LuaFunction luaFunc,
                      lua::LuaRef param, bool byFolder);
  int LoadMeshASync(const std::string& assetPath, lua::LuaTable luaDelegate, lua::LuaFunction luaFunc,
                    lua::LuaRef param, bool byFolder);
  int LoadAudioClipASync(const std::string& assetPath, lua::LuaTable luaDelegate, lua::LuaFunction luaFunc,
                         lua::LuaRef param, bool byFolder);
  int LoadAssetASync(const std::string& assetPath, lua::LuaTable luaDelegate, lua::LuaFunction luaFunc,
                     lua::LuaRef param, bool inst, bool byFolder);
  int LoadAssetASyncByType(const std::string& assetPath, const AssetType& type, lua::LuaTable luaDelegate,
                           lua::LuaFunction luaFunc, lua::LuaRef param, bool inst, bool byFolder);

  void UnLoadAsset(engine::Object* obj);
  void StopAsyncLoad(int identity);
  // Gives back everything held and drops every pending request; the loader is no longer alive.
  void Reset() override;
  void PrintInfo();

  // Inspection.
  int HandOutCount(const engine::Object* obj) const;
  size_t PendingCount() const { return m_Callbacks.size(); }

 private:
  struct Counted {
    engine::Ref<engine::Object> obj;
    std::string name;  // kept for the log of an object destroyed meanwhile
    AssetRefCount* count = nullptr;
  };
  // Shared with the content loader's callbacks; cleared when the loader is deleted.
  struct Token {
    AssetsLoader* loader = nullptr;
  };

  bool Verify();
  engine::Object* Sync(const std::string& assetPath, const AssetType& type, bool inst, bool byFolder);
  int ASync(const std::string& assetPath, const AssetType& type, lua::LuaTable luaDelegate, lua::LuaFunction luaFunc,
            lua::LuaRef param, bool inst, bool byFolder);
  void OnLoaded(engine::Object* obj, int identity, uint64_t generation);
  void Count(engine::Object* obj);
  void GiveBack(engine::Object* obj) const;

  int mLoaderIdentity = 0;
  uint64_t mGeneration = 0;
  std::list<Counted> m_LoadedAssets;
  std::unordered_map<int, std::list<Counted>::iterator> m_AssetIndex;  // instance id -> entry
  std::map<int, AssetsLoaderRequest*> m_Callbacks;                     // ids rise: request order
  engine::Ref<GameLoader> m_GameLoader;
  std::shared_ptr<Token> token_;
};

}  // namespace Vorkelgame
