#pragma once
// Abstract completion callback, pooled in CachePool.
#include "foundation/ICache.h"

namespace Vorkelgame {

class Callbacker : public ICache {
 public:
  // Runs the callback; with `andRelease` the callbacker releases itself afterwards.
  virtual void Call(bool andRelease) = 0;
  // Hands the object back (to its pool).
  virtual void Release() = 0;
  // Drops what the callback holds (ICache::Reset).
  void Reset() override = 0;
};

}  // namespace Vorkelgame
