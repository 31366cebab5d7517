/*
 * Keeps idle objects in one stack per type number, growing the table when a type first gives an
 * object back.
 */
#include "foundation/CachePool.h"

#include <atomic>

#include "foundation/Logman.h"

namespace Vorkelgame {

namespace {
constexpr size_t kTypeRoom = 50;
constexpr size_t kStackRoom = 10;
}  // namespace

CachePool::CachePool() { mPool.reserve(kTypeRoom); }
CachePool::~CachePool() = default;

size_t CachePool::NextTypeId() {
  // Numbers are never reused, and Clear leaves them valid: GetCache checks the table size before
  // indexing.
  static std::atomic<size_t> next{0};
  return next++;
}

CachePool::CacheStack& CachePool::Stack(size_t typeId) {
  if (typeId >= mPool.size()) mPool.resize(typeId + 1);
  CacheStack& stack = mPool[typeId];
  if (stack.capacity() == 0) stack.reserve(kStackRoom);
  return stack;
}

void CachePool::RefuseNull() { Logman::LogError("Cache is null!"); }

void CachePool::Clear() { mPool.clear(); }

}  // namespace Vorkelgame
