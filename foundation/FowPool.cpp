/*
 * Keeps the list of class object pools and guards the way back into them. The list holds plain
 * pointers and does not own the pools.
 */
#include "foundation/FowPool.h"

#include <string>

#include "foundation/Logman.h"

namespace Vorkelgame::FOW {
namespace {

std::vector<ClassObjPoolBase*>& PoolList() {
  static std::vector<ClassObjPoolBase*> list;
  return list;
}

}  // namespace

void ClassObjPoolBase::AddInstance(ClassObjPoolBase* pool) {
  if (pool) PoolList().push_back(pool);
}

void ClassObjPoolBase::Dispose() {
  std::vector<ClassObjPoolBase*> pools;
  // The shared list is emptied before any OnDispose runs, so a pool added meanwhile cannot disturb
  // the loop.
  pools.swap(PoolList());
  for (ClassObjPoolBase* p : pools) p->OnDispose();
}

size_t ClassObjPoolBase::InstanceCount() { return PoolList().size(); }

void ClassObjPoolBase::RefuseRelease(const char* why) {
  Logman::LogError(std::string("Internal error. Trying to release ") + why + " to a class object pool.");
}

void PooledClassObject::Release() {
  if (!holder || usingSeq == 0) {
    Logman::LogError("Internal error. Trying to release a class object that is not in use.");
    return;
  }
  // Runs while the object still counts as in use, before the pool takes ownership.
  OnRelease();
  holder->Release(this);
}

}  // namespace Vorkelgame::FOW
