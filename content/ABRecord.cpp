#include "content/ABRecord.h"

#include <cstring>

namespace Vorkelgame {

ABRecord::ABRecord(std::string path, std::string hash, std::string md5, std::vector<std::string> kinds,
                   int64_t size, ABInPackageState inPackage)
    : m_OwnKinds(std::move(kinds)), m_BundleSize(size), m_InPackage(inPackage) {
  auto* t = new TextFields{std::move(path), std::move(hash), std::move(md5)};
  m_Texts.store(t, std::memory_order_relaxed);
  m_PathView = t->path;
  m_HashView = t->hash;
  m_MD5View = t->md5;
}

ABRecord::ABRecord(const ABRecord& other) { Assign(other); }

ABRecord& ABRecord::operator=(const ABRecord& other) {
  if (this != &other) Assign(other);
  return *this;
}

ABRecord::~ABRecord() { delete m_Texts.load(std::memory_order_acquire); }

void ABRecord::Assign(const ABRecord& other) {
  TextFields& t = OwnTexts();
  t.path.assign(other.m_PathView);
  m_PathView = t.path;
  SetRecord(other);
}

const ABRecord::TextFields& ABRecord::Texts() const {
  TextFields* t = m_Texts.load(std::memory_order_acquire);
  if (t) return *t;
  auto* made = new TextFields{std::string(m_PathView), std::string(m_HashView), std::string(m_MD5View)};
  if (m_Texts.compare_exchange_strong(t, made, std::memory_order_acq_rel, std::memory_order_acquire)) return *made;
  delete made;  // another thread made them first
  return *t;
}

ABRecord::TextFields& ABRecord::OwnTexts() { return const_cast<TextFields&>(Texts()); }

void ABRecord::SetRecord(const ABRecord& other) {
  TextFields& t = OwnTexts();
  if (&other != this) {
    t.hash.assign(other.m_HashView);
    t.md5.assign(other.m_MD5View);
    m_OwnKinds = other.AssetKinds();
    m_AssetKinds = nullptr;
    m_BundleSize = other.m_BundleSize;
    m_InPackage = other.m_InPackage;
  }
  // The record's texts are its own strings from here on.
  m_HashView = t.hash;
  m_MD5View = t.md5;
}

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

// The high bit of every zero byte of `x` (exact: no borrow from one byte into the next).
uint64_t ZeroBytes(uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); }

uint64_t Load8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// Eight bytes at a time: false on a NUL byte; `dotPair` tells whether ".." occurs anywhere.
bool NoNul(std::string_view path, bool& dotPair) {
  const char* p = path.data();
  const size_t n = path.size();
  if (n < 8) {
    for (size_t i = 0; i < n; ++i) {
      if (p[i] == '\0') return false;
      if (i > 0 && p[i] == '.' && p[i - 1] == '.') dotPair = true;
    }
    return true;
  }
  uint64_t pairs = 0, previous = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const uint64_t w = Load8(p + i);
    if (ZeroBytes(w)) return false;
    const uint64_t dots = ZeroBytes(w ^ (kOnes * '.'));
    pairs |= (dots & (dots >> 8)) | ((previous >> 56) & dots);  // within the word, and across from the last
    previous = dots;
  }
  if (i < n) {  // the last eight bytes, overlapping: the pair across the boundary lies inside them
    const uint64_t w = Load8(p + n - 8);
    if (ZeroBytes(w)) return false;
    const uint64_t dots = ZeroBytes(w ^ (kOnes * '.'));
    pairs |= dots & (dots >> 8);
  }
  dotPair = pairs != 0;
  return true;
}

}  // namespace

bool ABRecord::IsSafePath(std::string_view path) {
  if (path.empty()) return false;
  if (path.front() == '/' || path.front() == '\\') return false;
  if (path.size() >= 2 && path[1] == ':') return false;  // drive letter
  bool dotPair = false;
  if (!NoNul(path, dotPair)) return false;
  if (!dotPair) return true;  // the common case: no ".." at all
  // No ".." segment (segments end at '/' or '\\').
  size_t segment = 0;  // start of the current segment
  for (size_t i = 0; i <= path.size(); ++i) {
    const char c = i < path.size() ? path[i] : '/';
    if (c == '/' || c == '\\') {
      if (i - segment == 2 && path[segment] == '.' && path[segment + 1] == '.') return false;
      segment = i + 1;
    }
  }
  return true;
}

}  // namespace Vorkelgame
