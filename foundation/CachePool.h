#pragma once
// Per-type pool of resettable objects. An object out of the pool belongs to its user, who hands it
// back with SetCache (or deletes it); idle objects belong to the pool. Main thread only.
#include <memory>
#include <type_traits>
#include <vector>

#include "foundation/ICache.h"
#include "foundation/Singleton.h"

namespace Vorkelgame {

class CachePool : public Singleton<CachePool> {
 public:
  CachePool();
  ~CachePool();

  // The last object returned for T (already reset), or a new T.
  template <class T>
  T* GetCache() {
    static_assert(std::is_base_of_v<ICache, T>, "pooled types implement ICache");
    const size_t id = TypeId<T>();
    if (id >= mPool.size() || mPool[id].empty()) return new T();
    ICache* top = mPool[id].back().release();
    mPool[id].pop_back();
    return static_cast<T*>(top);
  }

  // Resets the object and keeps it under T; the pool owns it from now on. Null is refused with
  // "Cache is null!".
  template <class T>
  void SetCache(T* cache) {
    static_assert(std::is_base_of_v<ICache, T>, "pooled types implement ICache");
    if (!cache) {
      RefuseNull();
      return;
    }
    static_cast<ICache*>(cache)->Reset();
    Stack(TypeId<T>()).emplace_back(static_cast<ICache*>(cache));
  }

  // Drops (deletes) every pooled object.
  void Clear();

 private:
  using CacheStack = std::vector<std::unique_ptr<ICache>>;
  // Types are numbered on first use; the number indexes mPool.
  template <class T>
  static size_t TypeId() {
    static const size_t id = NextTypeId();
    return id;
  }
  static size_t NextTypeId();
  CacheStack& Stack(size_t typeId);
  static void RefuseNull();

  // Stack of pooled objects per type number.
  std::vector<CacheStack> mPool;
};

}  // namespace Vorkelgame
