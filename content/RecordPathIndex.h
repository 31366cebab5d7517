#pragma once
// A catalogue's path index: bundle path -> slot number, in one open-addressed table (linear probing,
// deletion by shifting back), so building it for a whole catalogue allocates once. Keys are views of
// paths the caller keeps alive while they are indexed; a slot belongs to one indexed key at a time.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Vorkelgame {

class RecordPathIndex {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  size_t size() const { return size_; }
  void clear();
  // Room for `count` keys without growing.
  void reserve(size_t count);
  // The slot of `path`, or npos.
  size_t find(std::string_view path) const;
  bool contains(std::string_view path) const { return find(path) != npos; }
  // False (and nothing changed) when `path` is indexed already.
  bool insert(std::string_view path, size_t slot) { return insert(path, slot, Hash(path)); }
  // The same with the key's Hash(), after a prefetch(hash) that brings its place into the cache (for
  // inserting many keys: hash and prefetch some keys ahead of the inserts).
  static uint32_t Hash(std::string_view path);
  void prefetch(uint32_t hash) const;
  bool insert(std::string_view path, size_t slot, uint32_t hash);
  // False when `path` is not indexed.
  bool erase(std::string_view path);

 private:
  struct Entry {
    uint32_t hash = 0;  // low bits of the key's hash
    uint32_t slot = kEmpty;
  };
  static constexpr uint32_t kEmpty = UINT32_MAX;

  size_t Locate(std::string_view path, uint32_t hash) const;  // the key's entry, or the empty one ending its run
  void Grow(size_t capacity);

  std::vector<Entry> table_;  // size a power of two, or empty (small entries: the table stays in cache)
  std::vector<std::string_view> keys_;  // by slot
  size_t size_ = 0;
};

}  // namespace Vorkelgame
