#pragma once
// Lazy single instance of a plain class, created on first use under a per-type lock. The lock
// is re-entrant, so a constructor that reaches other singletons never deadlocks; a constructor
// that reaches its own singleton fails with an exception instead of recursing without end.
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "foundation/SingletonRegistry.h"

namespace Vorkelgame {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    std::lock_guard lock(mLock());
    if (!mInstance()) {
      if (creating()) throw std::logic_error(std::string("singleton constructor reaches itself: ") + typeid(T).name());
      creating() = true;
      try {
        mInstance() = std::make_unique<T>();
      } catch (...) {
        creating() = false;
        throw;
      }
      creating() = false;
      SingletonRegistry::Add([] { Destroy(); });
    }
    return *mInstance();
  }
  static bool Exists() {
    std::lock_guard lock(mLock());
    return mInstance() != nullptr;
  }
  // Test and shutdown hook: forgets the instance (the next Instance creates a new one).
  static void Destroy() {
    std::unique_ptr<T> old;
    {
      std::lock_guard lock(mLock());
      old = std::move(mInstance());
    }
  }

 protected:
  Singleton() = default;

 private:
  static std::unique_ptr<T>& mInstance() {
    static std::unique_ptr<T> p;
    return p;
  }
  static std::recursive_mutex& mLock() {
    static std::recursive_mutex m;
    return m;
  }
  static bool& creating() {
    static bool c = false;
    return c;
  }
};

}  // namespace Vorkelgame
