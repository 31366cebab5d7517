#pragma once
// The content catalogue of one content version: every bundle's path, hash, MD5, kinds, size and package
// flags, plus the main (manifest) bundle. Read from and written to "VersionInfos.vis" and
// "HotfixVersionInfos.vis". Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/ABRecord.h"
#include "content/RecordPathIndex.h"

namespace Vorkelgame {

class VersionInfos {
 public:
  using Ptr = std::unique_ptr<VersionInfos>;
  using RecordList = std::vector<ABRecordPtr>;
  using KindList = std::vector<std::string>;
  // Full path of a bundle file, or "" when it resolves nowhere.
  using BundleResolver = std::function<std::string(const std::string& bundleName)>;

  static constexpr const char* VersionInfosPath = "VersionInfos.vis";
  static constexpr const char* HotfixVersionInfosPath = "HotfixVersionInfos.vis";
  static constexpr const char* AssetBundleFolder = "AssetBundles";

  VersionInfos();
  VersionInfos(std::string version, std::string platform);

  // Readers: a catalogue, or null (logged). `init` builds the maps at once.
  static Ptr GetVersionInfosFromStreamingAssets(bool init);
  static Ptr GetVersionInfosFromPersistentData(bool init);  // null without a log when the file is absent
  static Ptr GetHotfixVersionInfosFromPersistentData(bool init);
  static Ptr GetVersionInfos(const std::string& path, bool init);
  static Ptr AnalysisVersionInfos(std::string_view json, bool init);
  // A string's spare capacity serves as the reader's padding, so the text is not copied.
  static Ptr AnalysisVersionInfos(const std::string& json, bool init);
  static Ptr AnalysisVersionInfos(const char* json, bool init) { return AnalysisVersionInfos(std::string_view(json), init); }

  const std::string& Version() const { return m_Version; }
  const std::string& Platform() const { return m_Platform; }
  const RecordList& ABRecords() const { return m_ABRecords; }
  const ABRecordPtr& MainAssetBundle() const { return m_MainAssetBundle; }
  bool Dirty() const { return m_Dirty; }

  // Path map (exact path -> record) and kind map (kind -> records, "" for records without kinds).
  ABRecordPtr FindRecord(std::string_view path) const;
  RecordList PathMapRecords() const;  // in the map's order
  size_t PathMapCount() const { return pathIndex_.size(); }
  const RecordList* KindRecords(const std::string& kind) const;

  // Builds the maps from the record array; the first record of a path wins.
  void Init();
  void AddABRecord(ABRecordPtr record, bool force, bool mainAssetBundle);
  void DeleteABRecord(const std::string& path);

  // Merges a server catalogue into this local one, flagging each server record Add/Change/Delete.
  void UpdateVersionInfos(const VersionInfos* server);
  // Server records to fetch; null when there is no server catalogue. `kinds` null: no kind list.
  std::optional<RecordList> Compare(const VersionInfos* server, const KindList* kinds = nullptr) const;
  std::optional<RecordList> HotCompare(const VersionInfos* server, const KindList* kinds = nullptr) const;
  std::optional<RecordList> GetAddAssets(const VersionInfos* server) const;
  // Records of `p_versionInfos` whose persistent files are obsolete against `s_versionInfos`.
  static std::optional<RecordList> ObsoleteAssetCompare(const VersionInfos* p_versionInfos,
                                                        const VersionInfos* s_versionInfos);

  // The file text: compact JSON with keys in file order (rebuilds the array first when dirty).
  std::string ToJson();
  // Writes the file through a temporary file in the same folder; false (logged) on failure.
  bool OutputVersionInfos(const std::string& path);

  // Tool helpers.
  std::optional<RecordList> GetMissingAssetsByKind(const std::string& kind, const BundleResolver& resolve) const;
  std::optional<RecordList> GetMissingAssetsByKinds(const KindList& kinds, const BundleResolver& resolve) const;
  // Checks that the main record and every mapped record have a file <bundlePath>/<path> (and, with
  // `verifyMD5`, its MD5). `versionPath` names the base version in the log only.
  bool VerifyBaseVersionAB(const std::string& versionPath, const std::string& bundlePath, bool verifyMD5) const;

 private:
  struct Slot {
    ABRecordPtr record;  // null while free
  };
  static Ptr Analysis(std::string_view json, bool init, bool padded);
  std::optional<RecordList> CompareWith(const VersionInfos* server, const KindList* kinds, bool hot) const;
  void MapInsert(const ABRecordPtr& record);
  void MapErase(std::string_view path);
  void KindInsert(const ABRecordPtr& record) const;
  void KindRemove(const ABRecordPtr& record);
  // The kind map is made from the path map on first use (or before the path map first changes).
  void EnsureKinds() const;
  void ClearMaps();

  std::string m_Version = "1.0.0";
  std::string m_Platform;
  RecordList m_ABRecords;
  ABRecordPtr m_MainAssetBundle;
  bool m_Dirty = false;

  // Path map kept in insertion order; a freed slot is reused by the next new path (latest freed first).
  std::vector<Slot> slots_;
  std::vector<size_t> freeSlots_;
  // Keys view the records' own paths (a record's path never changes; its slot keeps it alive).
  RecordPathIndex pathIndex_;
  mutable std::unordered_map<std::string, RecordList> kindMap_;
  mutable bool kindsMade_ = true;  // false: kindMap_ is still to be made from slots_
};

}  // namespace Vorkelgame
