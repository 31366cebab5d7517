#pragma once
// Reference-count base: Release calls Clear whenever the count after the decrement is 0 or below,
// again on every further release.
#include <cstdint>

namespace Vorkelgame {

class Countor {
 public:
  virtual ~Countor() = default;

  int32_t ReferenceCount() const { return mRef; }
  void Reference();
  // True when the object was cleared.
  bool Release();
  bool IsAlive() const { return mRef > 0; }

  virtual void Clear() {}

 protected:
  int32_t mRef = 0;
};

}  // namespace Vorkelgame
