#pragma once
// One requested asset path of the bundle registry, the type it was asked for, and the asynchronous
// requests waiting for it.
#include <any>
#include <deque>
#include <functional>
#include <string>
#include <typeinfo>

#include "content/AssetBundleUnit.h"
#include "engine/core/Object.h"
#include "foundation/ICache.h"

namespace Vorkelgame {

// The type an asset is asked for: a name and a test of a loaded object. Any() is the generic object type.
class AssetType {
 public:
  using Test = bool (*)(const engine::Object*);

  AssetType() = default;
  static AssetType Any() { return AssetType(); }
  template <class T>
  static AssetType Of() {
    if constexpr (requires { T::StaticTypeName(); }) return AssetType(T::StaticTypeName(), &Is<T>);
    else return AssetType(typeid(T).name(), &Is<T>);
  }

  const std::string& name() const { return mName; }
  bool IsAny() const { return mTest == nullptr; }
  bool Accepts(const engine::Object* o) const { return o && (!mTest || mTest(o)); }

 private:
  AssetType(std::string name, Test test) : mName(std::move(name)), mTest(test) {}
  template <class T>
  static bool Is(const engine::Object* o) {
    return dynamic_cast<const T*>(o) != nullptr;
  }
  std::string mName = "engine.Object";
  Test mTest = nullptr;
};

// A waiting asynchronous request: the callback gets the handed-out object (or null) and `Param`.
class LoadRequest : public ICache {
 public:
  using Callback = std::function<void(engine::Object* obj, const std::any& param)>;

  Callback FinishCallback;
  bool Instantiate = false;
  std::any Param;

  void Reset() override;
};

// `Path` is the asset path as requested.
class AssetUnit : public UnitBase {
 public:
  ~AssetUnit() override;
  const AssetType& ObjectType() const { return mObjectType; }
  void SetObjectType(AssetType type) { mObjectType = std::move(type); }
  engine::Object* Asset() const { return mAsset.get(); }
  void SetAsset(engine::Object* asset) { mAsset = asset; }
  AssetBundleUnit* BundleUnit() const { return mBundleUnit; }
  void SetBundleUnit(AssetBundleUnit* unit) { mBundleUnit = unit; }

  // First in, first out; the unit owns queued requests.
  const std::deque<LoadRequest*>& LoadRequests() const { return mLoadRequests; }
  void AddRequest(LoadRequest::Callback callback, bool inst, std::any param);
  // The oldest request, now owned by the caller (null when none waits).
  LoadRequest* TakeRequest();
  // Returns every queued request to the pool without answering it.
  void ClearLoadRequest();

  // Clears type, asset, bundle unit and the queued requests, then the base.
  void Reset() override;

 private:
  AssetType mObjectType;
  engine::Ref<engine::Object> mAsset;
  AssetBundleUnit* mBundleUnit = nullptr;
  std::deque<LoadRequest*> mLoadRequests;
};

}  // namespace Vorkelgame
