/*
 * Loads assets at once or through a queue, hands them out shared or as new instances, and counts
 * each hand-out until it comes back. Asynchronous requests wait on their asset unit, which has one
 * live queue entry; beginLoad starts one load at a time, loadRequestCompleted stores the result
 * and Update answers the requests. Each request holds a unit reference that passes to the receiver
 * with the object, or goes back on failure or cleanup. Callbacks may re-enter the loader, so state
 * is settled before they run and entries are vacated, not erased, during a walk.
 */
#include "content/MobileLoader.h"

#include <exception>

#include "content/AssetBundleManager.h"
#include "content/PrefabString.h"
#include "engine/content/AssetGarbage.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/storage/Application.h"
#include "foundation/CachePool.h"
#include "foundation/Logman.h"

namespace Vorkelgame {
namespace {

constexpr size_t kRefMapRoom = 100;

AssetBundleManager& Registry() { return AssetBundleManager::Instance(); }

// A new instance of a template: prefabs and scene objects are copied deeply, materials copied.
engine::Object* InstantiateAsset(engine::Object* asset) {
  if (auto* prefab = dynamic_cast<engine::Prefab*>(asset)) return prefab->Instantiate();
  if (auto* go = dynamic_cast<engine::GameObject*>(asset)) return engine::GameObject::Instantiate(go);
  if (auto* material = dynamic_cast<engine::Material*>(asset)) return engine::Material::Create(material);
  // Other kinds of asset cannot be instanced; takeAsset logs this and its caller gives the unit
  // reference back.
  return nullptr;
}

// Counts nested queue walks, since a callback answered inside Update can start beginLoad's own
// walk. The destructor lowers the depth even when an exception leaves the walk.
struct WalkScope {
  explicit WalkScope(int& depth) : depth_(depth) { ++depth_; }
  ~WalkScope() { --depth_; }
  int& depth_;
};

bool DebugLogging() { return engine::Application::isDebugBuild() && Logman::LogEnable; }

}  // namespace

// Clears a pooled record so that its next use starts with no object, no unit and a count of zero.
void ReferenceContainer::Reset() {
  Asset.reset();
  Unit = nullptr;
  IsInstance = false;
  mRef = 0;
}

MobileLoader::MobileLoader() { mRefMap.reserve(kRefMapRoom); }

MobileLoader::~MobileLoader() {
  // Frees the records alone; unit references are given back in OnDestroy and Reset.
  for (auto& [id, container] : mRefMap) delete container;
}

void MobileLoader::Init() { Registry().Init(); }

// A standard exception from a callback is logged and stops here, so the remaining requests are
// still answered and the queue walk goes on.
void MobileLoader::Answer(const Callback& callback, engine::Object* obj, const std::any& param) {
  if (!callback) return;
  try {
    callback(obj, param);
  } catch (const std::exception& e) {
    Logman::LogException(e);
  }
}

// ---- queue ---------------------------------------------------------------------------------

bool MobileLoader::Live(const QueueEntry& e) const {
  // A unit pointer alone does not prove that the entry still means the same load: the generation
  // stored at queueing must match too. A null unit marks a vacant entry.
  return e.unit && e.unit->Generation() == e.generation && e.unit->Status() != EUnitStatus::Unload;
}

MobileLoader::QueueEntry* MobileLoader::FindQueued(const AssetUnit* unit) {
  for (QueueEntry& e : mLoadQueue)
    if (e.unit == unit && Live(e)) return &e;
  return nullptr;
}

// Counts queued units, not requests: three requests waiting on one unit count as one.
size_t MobileLoader::LoadQueueCount() const {
  size_t n = 0;
  for (const QueueEntry& e : mLoadQueue)
    if (Live(e)) ++n;
  return n;
}

void MobileLoader::Compact() {
  // Erasing now would invalidate the iterators of a walk further up the stack; that walk's owner
  // compacts once it is done.
  if (mWalkDepth > 0) return;
  mLoadQueue.remove_if([this](const QueueEntry& e) { return !Live(e); });
}

// Answers every waiting request with null and gives back one unit reference for each. All are
// drained before the first callback runs, so a request that a callback adds to the same unit is
// not failed in this round.
void MobileLoader::FailRequests(AssetUnit* unit) {
  std::vector<LoadRequest*> requests;
  while (LoadRequest* request = unit->TakeRequest()) requests.push_back(request);
  for (LoadRequest* request : requests) {
    Callback callback = std::move(request->FinishCallback);
    std::any param = std::move(request->Param);
    // The callback and parameter were moved out first, because the record may be reused as soon as
    // the pool has it.
    CachePool::Instance().SetCache<LoadRequest>(request);
    Answer(callback, nullptr, param);
    Registry().UnloadAsset(unit);
  }
}

// Starts the first queued unit that has not been loaded, unless a load is already running. Call it
// after each change that frees the loading slot or adds an entry.
void MobileLoader::beginLoad() {
  if (mCurrentLoading || mLoadQueue.empty()) return;
  {
    WalkScope walk(mWalkDepth);
    for (QueueEntry& e : mLoadQueue) {
      if (!Live(e)) {
        e.unit = nullptr;  // vacant entries leave; the walk goes on so the next load still starts
        continue;
      }
      AssetUnit* unit = e.unit;
      // Units that are finished or loading keep their entry, which Update needs to serve their
      // requests.
      if (unit->Status() != EUnitStatus::None) continue;
      // Claimed before the registry is asked, so a nested beginLoad returns at once instead of
      // starting a second load.
      mCurrentLoading = e;
      std::shared_ptr<engine::AssetBundleRequest> request = Registry().LoadAssetASync(unit);
      if (request) {
        // The completion may come after this component is gone or after a Reset; the Ref covers
        // the first case and the captured generation the second.
        engine::Ref<MobileLoader> self(this);
        const uint64_t generation = mLoadGeneration;
        request->AddCompletedCallback([self, generation](engine::AsyncOperation& op) {
          if (MobileLoader* loader = self.get()) loader->loadRequestCompleted(op, generation);
        });
        break;
      }
      // The load was refused at once. Entry and slot are cleared before the callbacks run, so one
      // of them may queue the same unit again and start it.
      e.unit = nullptr;
      mCurrentLoading.reset();
      FailRequests(unit);
      if (mCurrentLoading) break;  // a callback started another load
    }
  }
  Compact();
}

void MobileLoader::loadRequestCompleted(engine::AsyncOperation& operation, uint64_t loadGeneration) {
  if (loadGeneration != mLoadGeneration) return;  // started before a Reset: nothing waits for it now
  if (!mCurrentLoading) {
    Logman::LogError("MobileLoader.loadRequestCompleted->Unknown error!!");
    return;
  }
  const QueueEntry current = *mCurrentLoading;
  // The slot is freed before any path below, since beginLoad does nothing while it is taken.
  mCurrentLoading.reset();
  if (!Live(current)) {
    beginLoad();
    return;
  }
  AssetUnit* unit = current.unit;
  auto* request = dynamic_cast<engine::AssetBundleRequest*>(&operation);
  engine::Object* asset = request ? Registry().RequestedAsset(unit, *request) : nullptr;
  if (asset) {
    // A synchronous load may have finished the unit first: its object stays.
    if (unit->Status() == EUnitStatus::Loading) {
      unit->SetAsset(asset);
      unit->SetStatus(EUnitStatus::Finish);
    }
    beginLoad();
    return;
  }
  if (unit->Status() == EUnitStatus::Finish && unit->Asset()) {
    beginLoad();  // finished synchronously meanwhile: the queue serves its requests
    return;
  }
  if (request) Logman::LogError("MobileLoader.loadRequestCompleted->Cant load asset : " + unit->Path());
  else Logman::LogError("MobileLoader.loadRequestCompleted->Request is null : " + unit->Path());
  // Order matters: with the old entry vacated and the status back to None, a callback that asks
  // for this asset again gets a new entry and a real new load. Left at Loading, beginLoad would
  // skip the unit.
  if (QueueEntry* e = FindQueued(unit)) e->unit = nullptr;
  unit->SetStatus(EUnitStatus::None);
  FailRequests(unit);
  Compact();
  beginLoad();
}

// Answers the requests of finished units, limited per call by the number of instancing requests;
// shared hand-outs do not count. Were the limit 3 and five instancing requests waited on one unit,
// this call would answer three and leave the entry, and the next would answer two and vacate it.
void MobileLoader::Update() {
  if (mLoadQueue.empty()) return;
  {
    WalkScope walk(mWalkDepth);
    int sum = 0;
    for (auto it = mLoadQueue.begin(); it != mLoadQueue.end() && sum < MAX_INST_COUNT;) {
      // When this is the last entry, next is already the end, so units queued by its callbacks
      // wait for the next Update.
      auto next = std::next(it);  // entries are not erased during the walk, so this stays valid
      QueueEntry& e = *it;
      if (!Live(e)) {
        e.unit = nullptr;
      } else if (e.unit->Status() == EUnitStatus::Finish) {
        AssetUnit* unit = e.unit;
        // Checked again for each request, because a callback may have called Reset and vacated
        // this entry.
        while (sum < MAX_INST_COUNT && Live(e)) {
          LoadRequest* request = unit->TakeRequest();
          if (!request) {
            e.unit = nullptr;  // every request served
            break;
          }
          const bool inst = request->Instantiate;
          Callback callback = std::move(request->FinishCallback);
          std::any param = std::move(request->Param);
          CachePool::Instance().SetCache<LoadRequest>(request);
          if (!callback) {
            Registry().UnloadAsset(unit);  // nobody can give this reference back
            continue;
          }
          engine::Object* obj = takeAsset(unit, inst);
          // A failed instancing attempt uses up the limit as well.
          if (inst) ++sum;
          if (!obj) Registry().UnloadAsset(unit);  // answered with none: its reference goes back now
          Answer(callback, obj, param);
        }
      }
      it = next;
    }
  }
  Compact();
}

// ---- loads ---------------------------------------------------------------------------------

engine::Object* MobileLoader::LoadAssetSync(const std::string& assetPath, const AssetType& type, bool inst,
                                            bool byFolder) {
  if (assetPath.empty()) {
    Logman::LogError("MobileLoader.LoadAssetSync->Empty path");
    return nullptr;
  }
  // A unit found here comes with a reference, which each failing path below must give back; on
  // success it belongs to the caller until UnLoadGameObject.
  AssetUnit* unit = Registry().GetAssetUnitByAssetPath(assetPath, type, byFolder);
  if (!unit) return nullptr;
  switch (unit->Status()) {
    case EUnitStatus::None:
    // A synchronous call does not wait for a running asynchronous load but completes the unit
    // itself; loadRequestCompleted then keeps the object already there.
    case EUnitStatus::Loading:
      if (!Registry().LoadAssetSync(unit)) {
        Registry().UnloadAsset(unit);
        return nullptr;
      }
      [[fallthrough]];
    case EUnitStatus::Finish: {
      engine::Object* obj = takeAsset(unit, inst);
      if (!obj) Registry().UnloadAsset(unit);
      return obj;
    }
    default:
      Registry().UnloadAsset(unit);
      return nullptr;
  }
}

// Success is answered from Update, even for a unit that is already finished. A null answer can
// come before this call returns: for an empty path, an unknown unit or a load refused at once.
void MobileLoader::LoadAssetASync(const std::string& assetPath, const AssetType& type, Callback callback, bool inst,
                                  std::any param, bool byFolder) {
  if (assetPath.empty()) {
    Logman::LogError("MobileLoader.LoadAssetAsync->Empty path");
    Answer(callback, nullptr, param);
    return;
  }
  AssetUnit* unit = Registry().GetAssetUnitByAssetPath(assetPath, type, byFolder);
  if (!unit) {
    Answer(callback, nullptr, param);
    return;
  }
  unit->AddRequest(std::move(callback), inst, std::move(param));
  // A unit already queued only gains the request, so its asset is loaded once for all who wait.
  if (!FindQueued(unit)) mLoadQueue.push_back(QueueEntry{unit, unit->Generation()});
  beginLoad();
}

// Turns a finished unit into an object for one receiver and records the hand-out. It neither takes
// nor returns a unit reference: on null the caller must give its own back.
engine::Object* MobileLoader::takeAsset(AssetUnit* unit, bool inst) {
  if (!unit) {
    Logman::LogError("MobileLoader.takeAsset->AssetUnit is Null");
    return nullptr;
  }
  engine::Object* asset = unit->Asset();
  if (!asset) {
    Logman::LogError("MobileLoader.takeAsset->Asset is null, path : " + unit->Path());
    return nullptr;
  }
  const std::string textPath = "Assets/" + unit->Path();
  Asset::Runtime::PrefabString::Instance().LoadStaticText(textPath, asset);
  engine::Object* result = asset;
  if (inst) {
    result = InstantiateAsset(asset);
    if (!result) {
      Logman::Error("MobileLoader->takeAsset asset {0} Instantiate faild！", unit->Path());
      return nullptr;
    }
    // A prefab template is a document, not an object tree: its texts go into each new instance.
    if (dynamic_cast<engine::Prefab*>(asset)) Asset::Runtime::PrefabString::Instance().LoadStaticText(textPath, result);
  }
  // Keyed by the object handed out. A shared asset given out three times has one container with
  // count 3, while three instances have three containers with count 1.
  ReferenceContainer*& container = mRefMap[result->GetInstanceID()];
  if (!container) {
    container = CachePool::Instance().GetCache<ReferenceContainer>();
    container->Asset = result;
    container->Unit = unit;
    container->IsInstance = inst;
    // Held once per container, not per hand-out, and matched by one Unhold when the container
    // goes.
    if (!inst) engine::AssetGarbage::Hold(result);
  }
  container->Reference();
  return result;
}

// ---- give-backs ----------------------------------------------------------------------------

void MobileLoader::UnLoadGameObject(engine::Object* obj) {
  if (!obj) {
    Logman::LogError("MobileLoader.UnLoadGameObject->Obj is Null");
    return;
  }
  auto it = mRefMap.find(obj->GetInstanceID());
  if (it == mRefMap.end()) {
    Logman::LogError("MobileLoader.UnLoadGameObject->Can't found reference in RefMap");
    return;
  }
  ReferenceContainer* container = it->second;
  // Read now, because the container may be back in the pool before the unit reference is returned.
  AssetUnit* unit = container->Unit;
  if (container->IsInstance) engine::Object::Destroy(obj);
  if (container->Release()) {
    mRefMap.erase(it);
    if (!container->IsInstance) engine::AssetGarbage::Unhold(container->Asset.get());
    CachePool::Instance().SetCache<ReferenceContainer>(container);
  }
  Registry().UnloadAsset(unit);
}

// Ends a container with all its outstanding hand-outs. The caller must already have taken it out
// of mRefMap; unit and count are copied before the pool gets the record.
void MobileLoader::DropContainer(ReferenceContainer* container, bool destroyInstance) {
  AssetUnit* unit = container->Unit;
  const int count = container->ReferenceCount();
  if (engine::Object* obj = container->Asset.get()) {
    if (container->IsInstance && destroyInstance) engine::Object::Destroy(obj);
    if (!container->IsInstance) engine::AssetGarbage::Unhold(obj);
  }
  CachePool::Instance().SetCache<ReferenceContainer>(container);
  // One asset-unit reference per hand-out.
  for (int i = 0; i < count; ++i) Registry().UnloadAsset(unit);
}

// Cleans up after objects destroyed without UnLoadGameObject, for example instances that went with
// their scene: their containers remain, but the Ref reads null.
void MobileLoader::OnLevelChanged() {
  // Ids are collected first because erasing during the range loop would invalidate its iterator.
  std::vector<int> gone;
  for (auto& [id, container] : mRefMap)
    if (!container->Asset) gone.push_back(id);
  for (int id : gone) {
    auto it = mRefMap.find(id);
    if (it == mRefMap.end()) continue;
    ReferenceContainer* container = it->second;
    mRefMap.erase(it);
    if (engine::Application::isDebugBuild() && container->Unit)
      Logman::LogError("MobileLoader.handleAutoDestroy->资源已经被释放，但是依然保留引用，执行自动清理 : " +
                       container->Unit->Path());
    DropContainer(container, false);
  }
  if (engine::Application::isDebugBuild()) DumpAssetMap();
}

void MobileLoader::UnLoadAssetUnit(const std::string& assetPath) {
  if (assetPath.empty()) {
    Logman::LogError("MobileLoader.Clear->Empty path");
    return;
  }
  for (QueueEntry& e : mLoadQueue) {
    if (!Live(e) || e.unit->Path() != assetPath) continue;
    // Requests still waiting keep the unit queued, so each of them is answered.
    if (e.unit->LoadRequests().empty()) e.unit = nullptr;
    break;
  }
  Compact();
}

// Empties the queue and returns the requests unanswered, so that the caller can finish its own
// cleanup before running callbacks. Their unit references are already given back, so the requests
// must not be used to reach a unit.
std::vector<LoadRequest*> MobileLoader::TakeAllQueued() {
  std::vector<LoadRequest*> requests;
  std::vector<AssetUnit*> units;
  for (QueueEntry& e : mLoadQueue) {
    if (Live(e)) units.push_back(e.unit);
    e.unit = nullptr;
  }
  mCurrentLoading.reset();
  // Makes the completion of a load still running return at once instead of touching a slot that a
  // newer load may hold.
  ++mLoadGeneration;
  for (AssetUnit* unit : units) {
    std::vector<LoadRequest*> taken;
    while (LoadRequest* request = unit->TakeRequest()) taken.push_back(request);
    for (LoadRequest* request : taken) {
      requests.push_back(request);
      Registry().UnloadAsset(unit);
    }
  }
  Compact();
  return requests;
}

// Destroys handed-out instances, returns all references and resets the registry. The waiting
// callbacks come last, so a load started by one of them meets the fresh state and is not wiped.
void MobileLoader::Reset() {
  mResetFlag = true;
  std::vector<LoadRequest*> waiting = TakeAllQueued();
  auto containers = std::move(mRefMap);
  // A moved-from map has no guaranteed content, so it is emptied explicitly before new hand-outs
  // are recorded.
  mRefMap.clear();
  for (auto& [id, container] : containers) DropContainer(container, true);
  Registry().Reset();
  for (LoadRequest* request : waiting) {
    Callback callback = std::move(request->FinishCallback);
    std::any param = std::move(request->Param);
    CachePool::Instance().SetCache<LoadRequest>(request);
    Answer(callback, nullptr, param);
  }
}

void MobileLoader::OnDestroy() {
  // A loader going away answers what still waits and gives back what it handed out; the instances
  // stay with their scenes.
  std::vector<LoadRequest*> waiting = TakeAllQueued();
  auto containers = std::move(mRefMap);
  mRefMap.clear();
  for (auto& [id, container] : containers) DropContainer(container, false);
  for (LoadRequest* request : waiting) {
    Callback callback = std::move(request->FinishCallback);
    std::any param = std::move(request->Param);
    CachePool::Instance().SetCache<LoadRequest>(request);
    Answer(callback, nullptr, param);
  }
}

int MobileLoader::HandOutCount(const engine::Object* obj) const {
  if (!obj) return 0;
  auto it = mRefMap.find(obj->GetInstanceID());
  return it == mRefMap.end() ? 0 : it->second->ReferenceCount();
}

void MobileLoader::DumpAssetMap() {
  if (!DebugLogging()) return;
  std::string text = "DumpRef:>>>>>>>>>>>>>>>>>>>>>>>>>>\n";
  for (auto& [id, container] : mRefMap) {
    engine::Object* obj = container->Asset.get();
    std::string objText = obj ? obj->name() + " (" + obj->TypeName() + ")" : "null";
    AssetUnit* unit = container->Unit;
    // The count printed is the unit's total of references, which includes waiting requests and
    // other objects of that unit, not the hand-outs of this object.
    text += FormatOrText("{0} {1}, unit:{2}, count:{3}\n",
                         MakeLogArgs(id, objText, unit ? unit->Path() : std::string(), unit ? unit->ReferenceCount() : 0));
  }
  text += "DumpRef:<<<<<<<<<<<<<<<<<<<<<<<<<<";
  Logman::Log(text);
  Registry().Dump();
}

}  // namespace Vorkelgame
