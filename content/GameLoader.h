#pragma once
// The one content loader of the running client: an abstract scene component with a static Instance,
// created by the environment step and kept across scene loads. MobileLoader.h implements it over the
// bundle registry.
#include <any>
#include <string>

#include "content/AssetUnit.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Vorkelgame {

class GameLoader : public engine::Behaviour {
  ENGINE_ABSTRACT_TYPE("Vorkelgame.Asset.Runtime.GameLoader")

 public:
  // Gets the handed-out object (null when none could be had) and the caller's parameter.
  using Callback = LoadRequest::Callback;

  // The loader made current by Initialize; null when there is none (or it was destroyed).
  static GameLoader* Instance();
  // True after Reset, false after Initialize.
  bool ResetFlag() const { return mResetFlag; }

  // Becomes the Instance, keeps its object across scene loads, runs Init.
  void Initialize();
  // The text of a text asset ("" when the path is empty, the asset is missing or not a text asset);
  // the asset is given back before returning.
  std::string LoadTextSync(const std::string& path);

  virtual void Init() = 0;
  // The asset (or with `inst` a new instance of it), or null. Each object returned is given back once
  // with UnLoadGameObject. `byFolder` has no effect.
  virtual engine::Object* LoadAssetSync(const std::string& assetPath, const AssetType& type = AssetType::Any(),
                                        bool inst = false, bool byFolder = true) = 0;
  // Answers `callback` exactly once, on a later frame with the object, or with none (at once when the
  // request is refused).
  virtual void LoadAssetASync(const std::string& assetPath, const AssetType& type, Callback callback, bool inst,
                              std::any param, bool byFolder = true) = 0;
  // Gives back one hand-out of the object (must be alive); an instance is destroyed.
  virtual void UnLoadGameObject(engine::Object* obj) = 0;
  virtual void DumpAssetMap() = 0;
  // After a scene change: drops the hand-outs whose objects were destroyed.
  virtual void OnLevelChanged() = 0;
  // Gives back everything and resets the bundle registry; Initialize must run again.
  virtual void Reset() = 0;
  // Takes the asset's unit out of the load queue when no request waits on it.
  virtual void UnLoadAssetUnit(const std::string& assetPath) = 0;

 protected:
  bool mResetFlag = false;
};

}  // namespace Vorkelgame
