/*
 * Fills pooled load requests and queues them on a unit until the oldest is taken out or the whole
 * queue is dropped, and wipes the unit for its next use.
 */
#include "content/AssetUnit.h"

#include "foundation/CachePool.h"

namespace Vorkelgame {

void LoadRequest::Reset() {
  FinishCallback = nullptr;
  Instantiate = false;
  Param.reset();
}

AssetUnit::~AssetUnit() {
  for (LoadRequest* request : mLoadRequests) delete request;
}

void AssetUnit::AddRequest(LoadRequest::Callback callback, bool inst, std::any param) {
  LoadRequest* request = CachePool::Instance().GetCache<LoadRequest>();
  request->FinishCallback = std::move(callback);
  request->Instantiate = inst;
  request->Param = std::move(param);
  mLoadRequests.push_back(request);
}

LoadRequest* AssetUnit::TakeRequest() {
  if (mLoadRequests.empty()) return nullptr;
  LoadRequest* request = mLoadRequests.front();
  mLoadRequests.pop_front();
  return request;
}

void AssetUnit::ClearLoadRequest() {
  // The queue is detached first, so the loop walks a local list while the unit already shows none
  // waiting; clear() is needed because a moved-from deque has no guaranteed content.
  auto requests = std::move(mLoadRequests);
  mLoadRequests.clear();
  for (LoadRequest* request : requests) CachePool::Instance().SetCache<LoadRequest>(request);
}

void AssetUnit::Reset() {
  mObjectType = AssetType::Any();
  mAsset.reset();
  mBundleUnit = nullptr;
  ClearLoadRequest();
  UnitBase::Reset();
}

}  // namespace Vorkelgame
