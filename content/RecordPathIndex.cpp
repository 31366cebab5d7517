/*
 * Maps paths to slot numbers in a power-of-two table that is probed linearly. Each entry holds
 * only a hash and a slot, with the key text in keys_ under that slot. Locate serves find, insert
 * and erase, and relies on the table never being full.
 */
#include "content/RecordPathIndex.h"

#include <functional>
#include <stdexcept>

namespace Vorkelgame {

namespace {

// At most 3/4 full.
size_t CapacityFor(size_t count) {
  // 11 keys fit in 16 entries (16 - 4 = 12); 12 keys need 13 and so get 32.
  size_t capacity = 16;
  while (capacity - capacity / 4 < count + 1) capacity *= 2;
  return capacity;
}

}  // namespace

uint32_t RecordPathIndex::Hash(std::string_view path) {
  return static_cast<uint32_t>(std::hash<std::string_view>{}(path));
}

void RecordPathIndex::prefetch(uint32_t hash) const {
  if (!table_.empty()) __builtin_prefetch(&table_[hash & (table_.size() - 1)]);
}

void RecordPathIndex::clear() {
  table_.clear();
  keys_.clear();
  size_ = 0;
}

void RecordPathIndex::reserve(size_t count) {
  const size_t capacity = CapacityFor(count);
  if (capacity > table_.size()) Grow(capacity);
  keys_.reserve(count);
}

size_t RecordPathIndex::Locate(std::string_view path, uint32_t hash) const {
  const size_t mask = table_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Entry& e = table_[i];
    if (e.slot == kEmpty || (e.hash == hash && keys_[e.slot] == path)) return i;
  }
}

size_t RecordPathIndex::find(std::string_view path) const {
  // An empty table would make the mask wrap around, so Locate must not be reached without entries.
  if (size_ == 0) return npos;
  const Entry& e = table_[Locate(path, Hash(path))];
  return e.slot == kEmpty ? npos : e.slot;
}

bool RecordPathIndex::insert(std::string_view path, size_t slot, uint32_t hash) {
  if (slot >= kEmpty) throw std::length_error("catalogue path index full");
  // Also makes the first table, as 0 < 1 when it is empty.
  if (table_.size() - table_.size() / 4 < size_ + 1) Grow(CapacityFor(size_ + 1));
  Entry& e = table_[Locate(path, hash)];
  if (e.slot != kEmpty) return false;
  e = Entry{hash, static_cast<uint32_t>(slot)};
  if (slot >= keys_.size()) keys_.resize(slot + 1);
  keys_[slot] = path;
  ++size_;
  return true;
}

bool RecordPathIndex::erase(std::string_view path) {
  if (size_ == 0) return false;
  const size_t mask = table_.size() - 1;
  size_t hole = Locate(path, Hash(path));
  if (table_[hole].slot == kEmpty) return false;
  keys_[table_[hole].slot] = {};
  // Shift back every later entry of the run that may fill the hole (its home is not between them).
  for (size_t i = (hole + 1) & mask; table_[i].slot != kEmpty; i = (i + 1) & mask) {
    const size_t home = table_[i].hash & mask;
    // With the hole at 4, an entry at 5 whose home is 3 moves back (2 >= 1), but one whose home is
    // 5 stays (0 < 1).
    if (((i - home) & mask) >= ((i - hole) & mask)) {
      table_[hole] = table_[i];
      hole = i;
    }
  }
  table_[hole] = Entry{};
  --size_;
  return true;
}

void RecordPathIndex::Grow(size_t capacity) {
  std::vector<Entry> old = std::move(table_);
  table_.assign(capacity, Entry{});
  const size_t mask = capacity - 1;
  for (const Entry& e : old) {
    if (e.slot == kEmpty) continue;
    // The stored hashes suffice; keys are distinct already, so no text is compared.
    size_t i = e.hash & mask;
    while (table_[i].slot != kEmpty) i = (i + 1) & mask;
    table_[i] = e;
  }
}

}  // namespace Vorkelgame
