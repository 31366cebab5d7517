#pragma once
// Contract of an object kept in CachePool.
namespace Vorkelgame {

class ICache {
 public:
  virtual ~ICache() = default;
  // Returns the object to its just-created state; called when it enters the pool.
  virtual void Reset() = 0;
};

}  // namespace Vorkelgame
