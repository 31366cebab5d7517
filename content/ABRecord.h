#pragma once
// One catalogued content bundle and the catalogue's kind names.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ABInPackageState.h"

namespace Vorkelgame {

// Kind names the client itself uses; any other text is a kind too (a language, a pack name).
struct AssetKindDefind {
  static constexpr const char* Non = "Non";
  static constexpr const char* Default = "Default";
  static constexpr const char* Launcher = "Launcher";
  static constexpr const char* Lua32 = "Lua32";
  static constexpr const char* Lua64 = "Lua64";
  static constexpr const char* Static = "Static";
};

class ABRecord {
 public:
  ABRecord() = default;
  ABRecord(std::string path, std::string hash, std::string md5, std::vector<std::string> kinds, int64_t size,
           ABInPackageState inPackage = ABInPackageState::None);

  const std::string& ABPath() const { return m_ABPath; }
  const std::string& Hash() const { return m_Hash; }
  const std::string& MD5() const { return m_MD5; }
  const std::vector<std::string>& AssetKinds() const { return m_AssetKinds; }
  int64_t BundleSize() const { return m_BundleSize; }
  ABInPackageState InPackage() const { return m_InPackage; }
  void SetInPackage(ABInPackageState state) { m_InPackage = state; }

  // Copies hash, MD5, size, kinds and flags (not the path).
  void SetRecord(const ABRecord& other);

  // A bundle path a catalogue may name: relative, inside its folder (no "..", no root, no drive, no NUL).
  static bool IsSafePath(std::string_view path);

 private:
  friend class VersionInfos;
  std::string m_ABPath;
  std::string m_Hash;
  std::string m_MD5;
  std::vector<std::string> m_AssetKinds;
  int64_t m_BundleSize = 0;
  ABInPackageState m_InPackage = ABInPackageState::None;
};

// Records are shared: a merged server record belongs to both catalogues, and lists hand out the records
// themselves.
using ABRecordPtr = std::shared_ptr<ABRecord>;

}  // namespace Vorkelgame
