#pragma once
// Pool of arrays by element type and exact length. Main thread only.
#include <algorithm>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/Singleton.h"

namespace Vorkelgame {

class ArrayPool : public Singleton<ArrayPool> {
 public:
  ArrayPool();
  ~ArrayPool();

  // A pooled array of exactly `capacity` elements (cleared), else a new one. A negative capacity is
  // refused (logged) with an empty array.
  template <class T>
  std::vector<T> GetArray(int capacity) {
    if (capacity < 0) {
      RefuseLength(capacity);
      return {};
    }
    if (auto* lengths = Lengths<T>(false)) {
      auto it = lengths->stacks.find(static_cast<size_t>(capacity));
      if (it != lengths->stacks.end() && !it->second.empty()) {
        std::vector<T> out = std::move(it->second.back());
        it->second.pop_back();
        return out;
      }
    }
    return std::vector<T>(static_cast<size_t>(capacity));
  }

  // Clears every element to its default value and keeps the array under its length.
  template <class T>
  void SetArrayCache(std::vector<T> array) {
    std::fill(array.begin(), array.end(), T{});
    auto& stacks = Lengths<T>(true)->stacks;
    auto it = stacks.find(array.size());
    if (it == stacks.end()) {
      it = stacks.emplace(array.size(), std::vector<std::vector<T>>{}).first;
      it->second.reserve(kStackRoom);
    }
    it->second.push_back(std::move(array));
  }

  // Drops every pooled array.
  void Clear();

 private:
  static constexpr size_t kStackRoom = 20;
  static constexpr size_t kLengthRoom = 11;
  struct LengthsBase {
    virtual ~LengthsBase() = default;
  };
  template <class T>
  struct LengthsOf : LengthsBase {
    std::unordered_map<size_t, std::vector<std::vector<T>>> stacks;
  };

  template <class T>
  LengthsOf<T>* Lengths(bool create) {
    auto it = mCache.find(std::type_index(typeid(T)));
    if (it == mCache.end()) {
      if (!create) return nullptr;
      auto fresh = std::make_unique<LengthsOf<T>>();
      fresh->stacks.reserve(kLengthRoom);
      it = mCache.emplace(std::type_index(typeid(T)), std::move(fresh)).first;
    }
    return static_cast<LengthsOf<T>*>(it->second.get());
  }
  static void RefuseLength(int capacity);

  std::unordered_map<std::type_index, std::unique_ptr<LengthsBase>> mCache;
};

}  // namespace Vorkelgame
