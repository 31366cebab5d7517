#pragma once
// Generic class-object pools: one first-in first-out pool per type, created on first Get, listed so
// that Dispose can empty them all. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

namespace Vorkelgame::FOW {

class PooledClassObject;

class ClassObjPoolBase {
 public:
  virtual ~ClassObjPoolBase() = default;
  virtual void Release(PooledClassObject* obj) = 0;
  virtual void OnDispose() = 0;

  static void AddInstance(ClassObjPoolBase* pool);
  // Disposes the idle objects of every listed pool and empties the list; the pools themselves stay.
  static void Dispose();
  static size_t InstanceCount();

 protected:
  static void RefuseRelease(const char* why);
};

class PooledClassObject {
 public:
  virtual ~PooledClassObject() = default;

  bool bChkReset = true;
  ClassObjPoolBase* holder = nullptr;
  uint32_t usingSeq = 0;  // 0 while idle in the pool

  virtual void OnRelease() {}
  virtual void OnInit() = 0;
  virtual void Dispose() {}

  // Hands the object back to its pool. An object that is idle already (or from no pool) is refused
  // (logged), so it never reaches two users.
  void Release();
};

template <class T>
class ClassObjPool : public ClassObjPoolBase {
  static_assert(std::is_base_of_v<PooledClassObject, T>, "pooled class objects derive from PooledClassObject");

 public:
  // The pool of T, created (and listed) on first use.
  static ClassObjPool& instance() {
    auto& slot = Slot();
    if (!slot) {
      slot.reset(new ClassObjPool());
      AddInstance(slot.get());
    }
    return *slot;
  }

  // The oldest idle object or a new T, stamped with the next request number and initialised.
  static T* Get() {
    ClassObjPool& p = instance();
    T* obj = nullptr;
    if (!p.pool.empty()) {
      obj = p.pool.front().release();
      p.pool.pop_front();
    } else {
      obj = new T();
    }
    if (++p.reqSeq == 0) ++p.reqSeq;  // 0 marks an idle object
    obj->usingSeq = p.reqSeq;
    obj->holder = &p;
    obj->OnInit();
    return obj;
  }

  void Release(PooledClassObject* obj) override {
    T* typed = dynamic_cast<T*>(obj);
    if (!typed) {
      RefuseRelease("an object of another type");
      return;
    }
    typed->usingSeq = 0;
    pool.emplace_back(typed);
  }

  void OnDispose() override {
    while (!pool.empty()) {
      std::unique_ptr<T> obj = std::move(pool.front());
      pool.pop_front();
      obj->Dispose();
    }
  }

  uint32_t reqSeq = 0;
  size_t IdleCount() const { return pool.size(); }

 private:
  ClassObjPool() = default;
  static std::unique_ptr<ClassObjPool>& Slot() {
    static std::unique_ptr<ClassObjPool> s;
    return s;
  }
  std::deque<std::unique_ptr<T>> pool;
};

}  // namespace Vorkelgame::FOW
