/*
 * Creates and empties the map behind the header's templates, and keeps the logging of refused
 * lengths out of them.
 */
#include "foundation/ArrayPool.h"

#include <string>

#include "foundation/Logman.h"

namespace Vorkelgame {

ArrayPool::ArrayPool() { mCache.reserve(40); }
ArrayPool::~ArrayPool() = default;

void ArrayPool::RefuseLength(int capacity) {
  Logman::LogError("Array length is negative: " + std::to_string(capacity));
}

void ArrayPool::Clear() { mCache.clear(); }

}  // namespace Vorkelgame
