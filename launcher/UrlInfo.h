#pragma once
// A file of a download queue, named by its path relative to a host, with an optional expected MD5.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Vorkelgame {

struct UrlInfo {
  std::string Path;
  std::string Md5;  // lower-case hexadecimal; empty when not checked

  friend bool operator==(const UrlInfo& a, const UrlInfo& b) { return a.Path == b.Path && a.Md5 == b.Md5; }

  // 32-bit hash of the path: h = h * 31 + c over its UTF-16 code units, wrapping around. Its
  // signed decimal text names the record's temporary file, so it is the same in every run.
  static int32_t PathHash(std::string_view utf8Path);
};

struct UrlInfoHash {
  size_t operator()(const UrlInfo& u) const { return std::hash<std::string>()(u.Path); }
};

struct FailUrlInfo {
  UrlInfo urlInfo;
  std::string errString;
};

}  // namespace Vorkelgame
