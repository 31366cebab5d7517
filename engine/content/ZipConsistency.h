#pragma once
// A ZIP archive held in memory checked for consistency without libzip's full pass (which reads and
// converts every local header through its source layers): every central directory entry must match
// its local header (signature, version needed no lower, method, date and time, name; checksum and sizes unless
// a data descriptor follows) and its data must end before the central directory.
#include <cstddef>

namespace engine::zipcheck {

enum class Result {
  Consistent,
  Inconsistent,
  Unsupported,  // ZIP64 or a layout this check does not read: use libzip's own pass
};

Result CheckLocalHeaders(const char* data, size_t size);

}  // namespace engine::zipcheck
