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
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment == "..") return false;
    start = end + 1;
  }
  return path.find('\0') == std::string_view::npos;
}

}  // namespace Vorkelgame
