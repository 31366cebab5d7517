#include "foundation/Countor.h"

namespace Vorkelgame {

// Two's-complement wrap-around instead of signed overflow.
void Countor::Reference() { mRef = static_cast<int32_t>(static_cast<uint32_t>(mRef) + 1u); }

bool Countor::Release() {
  mRef = static_cast<int32_t>(static_cast<uint32_t>(mRef) - 1u);
  if (mRef <= 0) {
    Clear();
    return true;
  }
  return false;
}

}  // namespace Vorkelgame
