/*
 * Finds the archive's end record, then walks the central directory and compares each entry with
 * the local header it points to. Layouts it cannot read give Unsupported, while contradictions
 * give Inconsistent at the first one found. Offsets come from the archive itself, so each is
 * bounded before the bytes behind it are read.
 */
#include "engine/content/ZipConsistency.h"

#include <cstdint>
#include <cstring>

namespace engine::zipcheck {
namespace {

constexpr size_t kEocdSize = 22;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;
constexpr uint16_t kDataDescriptor = 1u << 3;

// Built byte by byte, so neither alignment nor host byte order matters: 34 12 reads as 0x1234.
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

Result CheckLocalHeaders(const char* data, size_t size) {
  const auto* b = reinterpret_cast<const unsigned char*>(data);
  if (size < kEocdSize) return Result::Unsupported;
  // The end record whose comment reaches exactly the end of the archive.
  size_t eocd = size;
  // The comment length is a 16-bit field, so the end record cannot start further back than 22 +
  // 65535 bytes from the end.
  const size_t lowest = size > kEocdSize + 0xFFFF ? size - kEocdSize - 0xFFFF : 0;
  // Starts one too high because the test decrements before the body: for a 22-byte archive at is
  // 1, passes the test and becomes 0.
  for (size_t at = size - kEocdSize + 1; at-- > lowest;) {
    if (std::memcmp(b + at, "PK\x05\x06", 4) == 0 && at + kEocdSize + U16(b + at + 20) == size) {
      eocd = at;
      break;
    }
  }
  if (eocd == size) return Result::Unsupported;
  const unsigned char* e = b + eocd;
  const uint16_t entries = U16(e + 10);
  const uint32_t cdSize = U32(e + 12), cdOffset = U32(e + 16);
  if (U16(e + 4) != 0 || U16(e + 6) != 0 || U16(e + 8) != entries || entries == 0xFFFF || cdSize == 0xFFFFFFFFu ||
      cdOffset == 0xFFFFFFFFu)
    return Result::Unsupported;  // multi-disk or ZIP64
  // Added in 64 bits so that a large offset and size cannot wrap around and pass.
  if (static_cast<uint64_t>(cdOffset) + cdSize > eocd) return Result::Inconsistent;

  size_t p = cdOffset;
  const size_t cdEnd = static_cast<size_t>(cdOffset) + cdSize;
  for (uint32_t i = 0; i < entries; ++i) {
    if (p + kCentralSize > cdEnd || std::memcmp(b + p, "PK\x01\x02", 4) != 0) return Result::Inconsistent;
    const unsigned char* c = b + p;
    const uint16_t nameLen = U16(c + 28), extraLen = U16(c + 30), commentLen = U16(c + 32);
    const uint32_t compSize = U32(c + 20), uncompSize = U32(c + 24), local = U32(c + 42);
    if (compSize == 0xFFFFFFFFu || uncompSize == 0xFFFFFFFFu || local == 0xFFFFFFFFu) return Result::Unsupported;
    // Must come before the name comparison below, which reads the variable part of this record.
    if (p + kCentralSize + nameLen + extraLen + commentLen > cdEnd) return Result::Inconsistent;

    if (static_cast<uint64_t>(local) + kLocalSize > cdOffset) return Result::Inconsistent;
    const unsigned char* l = b + local;
    if (std::memcmp(l, "PK\x03\x04", 4) != 0) return Result::Inconsistent;
    const uint16_t localNameLen = U16(l + 26), localExtraLen = U16(l + 28);
    // Only a central version lower than the local one is refused: central 20 with local 10 passes,
    // 10 with 20 does not.
    if (U16(c + 6) < U16(l + 4) || U16(l + 8) != U16(c + 10) || U16(l + 10) != U16(c + 12) ||
        U16(l + 12) != U16(c + 14))
      return Result::Inconsistent;  // version needed, method, time, date
    if (localNameLen != nameLen || static_cast<uint64_t>(local) + kLocalSize + nameLen > cdOffset ||
        std::memcmp(l + kLocalSize, c + kCentralSize, nameLen) != 0)
      return Result::Inconsistent;
    const bool descriptor = (U16(l + 6) & kDataDescriptor) != 0;
    const bool same = U32(l + 14) == U32(c + 16) && U32(l + 18) == compSize && U32(l + 22) == uncompSize;
    // With a data descriptor the local checksum and sizes may all be zero; a mix of zero and real
    // values that differs from the central record is refused.
    const bool deferred = descriptor && U32(l + 14) == 0 && U32(l + 18) == 0 && U32(l + 22) == 0;
    if (!same && !deferred) return Result::Inconsistent;
    // Uses the central compressed size, because the local one may be zero.
    if (static_cast<uint64_t>(local) + kLocalSize + localNameLen + localExtraLen + compSize > cdOffset)
      return Result::Inconsistent;  // the data runs into the central directory
    p += kCentralSize + nameLen + extraLen + commentLen;
  }
  return Result::Consistent;
}

}  // namespace engine::zipcheck
