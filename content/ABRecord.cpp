#include "content/ABRecord.h"

namespace Vorkelgame {

ABRecord::ABRecord(std::string path, std::string hash, std::string md5, std::vector<std::string> kinds,
                   int64_t size, ABInPackageState inPackage)
    : m_ABPath(std::move(path)),
      m_Hash(std::move(hash)),
      m_MD5(std::move(md5)),
      m_AssetKinds(std::move(kinds)),
      m_BundleSize(size),
      m_InPackage(inPackage) {}

void ABRecord::SetRecord(const ABRecord& other) {
  m_Hash = other.m_Hash;
  m_MD5 = other.m_MD5;
  m_BundleSize = other.m_BundleSize;
  m_AssetKinds = other.m_AssetKinds;
  m_InPackage = other.m_InPackage;
}

bool ABRecord::IsSafePath(std::string_view path) {
  if (path.empty()) return false;
  if (path.front() == '/' || path.front() == '\\') return false;
  if (path.size() >= 2 && path[1] == ':') return false;  // drive letter
  if (path.find('\0') != std::string_view::npos) return false;
  if (path.find("..") == std::string_view::npos) return true;  // the common case: no ".." at all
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
