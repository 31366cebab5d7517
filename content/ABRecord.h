#pragma once
// One catalogued content bundle and the catalogue's kind names.
#include <atomic>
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
  // A copy owns its texts.
  ABRecord(const ABRecord& other);
  ABRecord& operator=(const ABRecord& other);
  ~ABRecord();

  const std::string& ABPath() const { return Texts().path; }
  const std::string& Hash() const { return Texts().hash; }
  const std::string& MD5() const { return Texts().md5; }
  // The same texts as views, valid while the record lives (and until SetRecord for hash and MD5).
  std::string_view PathView() const { return m_PathView; }
  std::string_view HashView() const { return m_HashView; }
  std::string_view MD5View() const { return m_MD5View; }
  const std::vector<std::string>& AssetKinds() const { return m_AssetKinds ? *m_AssetKinds : m_OwnKinds; }
  int64_t BundleSize() const { return m_BundleSize; }
  ABInPackageState InPackage() const { return m_InPackage; }
  void SetInPackage(ABInPackageState state) { m_InPackage = state; }

  // Copies hash, MD5, size, kinds and flags (not the path).
  void SetRecord(const ABRecord& other);

  // A bundle path a catalogue may name: relative, inside its folder (no "..", no root, no drive, no NUL).
  static bool IsSafePath(std::string_view path);

 private:
  friend struct CatalogueBlock;
  struct TextFields {
    std::string path, hash, md5;
  };
  // A record of a catalogue read: its texts and kind list live in the read's block (which outlives it).
  ABRecord(std::string_view path, std::string_view hash, std::string_view md5, const std::vector<std::string>* kinds,
           int64_t size, ABInPackageState inPackage)
      : m_PathView(path), m_HashView(hash), m_MD5View(md5), m_AssetKinds(kinds), m_BundleSize(size),
        m_InPackage(inPackage) {}
  // The texts as strings, made from the views on first request (safe from any thread).
  const TextFields& Texts() const;
  TextFields& OwnTexts();
  void Assign(const ABRecord& other);

  std::string_view m_PathView, m_HashView, m_MD5View;
  mutable std::atomic<TextFields*> m_Texts{nullptr};  // owned
  const std::vector<std::string>* m_AssetKinds = nullptr;  // a shared list, or null for m_OwnKinds
  std::vector<std::string> m_OwnKinds;
  int64_t m_BundleSize = 0;
  ABInPackageState m_InPackage = ABInPackageState::None;
};

// Records are shared: a merged server record belongs to both catalogues, and lists hand out the records
// themselves.
using ABRecordPtr = std::shared_ptr<ABRecord>;

}  // namespace Vorkelgame
