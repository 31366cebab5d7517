#pragma once
// The content loader over the bundle registry: synchronous loads, a queue of asynchronous loads of which
// one runs at a time, hand-out of loaded assets on later frames with at most MAX_INST_COUNT
// instantiations per frame, a reference count per handed-out object, clean-up after a scene change and a
// full reset on reboot. Main thread only.
//
// Counts: every request (synchronous or asynchronous) takes one asset-unit reference. A request answered
// with an object passes it on to the hand-out, given back by UnLoadGameObject; a request answered with
// none gives it back at once.
#include <any>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/AssetUnit.h"
#include "content/GameLoader.h"
#include "engine/content/AsyncOperation.h"
#include "foundation/Countor.h"
#include "foundation/ICache.h"

namespace Vorkelgame {

// Hand-outs of one object: the asset itself or one of its instances.
class ReferenceContainer : public Countor, public ICache {
 public:
  engine::Ref<engine::Object> Asset;
  AssetUnit* Unit = nullptr;
  bool IsInstance = false;  // made by the loader's instantiation

  void Reset() override;
};

class MobileLoader : public GameLoader {
  ENGINE_TYPE("Vorkelgame.Asset.Runtime.MobileLoader")

 public:
  static constexpr int MAX_INST_COUNT = 5;

  MobileLoader();
  ~MobileLoader() override;

  void Init() override;
  engine::Object* LoadAssetSync(const std::string& assetPath, const AssetType& type = AssetType::Any(),
                                bool inst = false, bool byFolder = true) override;
  void LoadAssetASync(const std::string& assetPath, const AssetType& type, Callback callback, bool inst,
                      std::any param, bool byFolder = true) override;
  void UnLoadGameObject(engine::Object* obj) override;
  void DumpAssetMap() override;
  void OnLevelChanged() override;
  void Reset() override;
  void UnLoadAssetUnit(const std::string& assetPath) override;

  void Update() override;

  // Inspection.
  size_t LoadQueueCount() const;
  bool IsLoading() const { return mCurrentLoading.has_value(); }
  size_t RefMapCount() const { return mRefMap.size(); }
  // Hand-outs of the object counted by its container (0 when it has none).
  int HandOutCount(const engine::Object* obj) const;

 protected:
  void OnDestroy() override;

 private:
  struct QueueEntry {
    AssetUnit* unit = nullptr;  // null: vacant
    uint64_t generation = 0;    // the unit's generation when queued
  };

  bool Live(const QueueEntry& e) const;
  QueueEntry* FindQueued(const AssetUnit* unit);
  // Entries are only marked vacant while a walk runs; Compact erases them when none does.
  void Compact();
  void beginLoad();
  void loadRequestCompleted(engine::AsyncOperation& operation, uint64_t loadGeneration);
  engine::Object* takeAsset(AssetUnit* unit, bool inst);
  // Answers every request waiting on the unit with none and gives back each one's reference.
  void FailRequests(AssetUnit* unit);
  // Gives back every count of a container and returns it to the pool; with `destroyInstance` an instance
  // is destroyed.
  void DropContainer(ReferenceContainer* container, bool destroyInstance);
  // Takes every waiting request off the queued units (giving back their references) and empties the
  // queue; the requests are answered by the caller.
  std::vector<LoadRequest*> TakeAllQueued();
  static void Answer(const Callback& callback, engine::Object* obj, const std::any& param);

  std::list<QueueEntry> mLoadQueue;
  std::optional<QueueEntry> mCurrentLoading;
  std::unordered_map<int, ReferenceContainer*> mRefMap;
  uint64_t mLoadGeneration = 0;  // changes on Reset: completions of earlier loads are ignored
  int mWalkDepth = 0;
};

}  // namespace Vorkelgame
