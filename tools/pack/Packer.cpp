/*
 * Turns a content folder into bundle files, a manifest bundle and a catalogue. Collect walks the
 * folder and joins assets with their sidecars; Pack groups them by bundle, resolves references
 * into bundle dependencies and writes the files. The order of steps follows the data: the manifest
 * needs the hashes of the finished bundles, and the catalogue needs the MD5 and size of the files
 * on disk. Sorted maps and sets sit between the steps, so the order in which the file system lists
 * assets does not reach the output.
 */
#include "tools/pack/Packer.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/VersionInfos.h"
#include "engine/content/BundleFormat.h"
#include "net/EncryptUtil.h"
#include "tools/pack/BundleWriter.h"

namespace fs = std::filesystem;
using Vorkelgame::ABInPackageState;
using Vorkelgame::ABRecord;
using Vorkelgame::VersionInfos;

namespace valcorpack {
namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// An empty file succeeds with empty text: only the input stream is checked, not the failure that
// inserting nothing sets on the string stream. On failure `out` keeps its old value.
bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = std::move(ss).str();
  return true;
}

// Replaces the list rather than adding to it. A non-string element fails the call after `out` has
// been partly filled, so callers must give up on false.
bool ReadStrings(const nlohmann::json& j, std::vector<std::string>& out) {
  if (!j.is_array()) return false;
  out.clear();
  for (const auto& v : j) {
    if (!v.is_string()) return false;
    out.push_back(v.get<std::string>());
  }
  return true;
}

// Content-relative asset path ("Res/UI/Main.prefab", optionally with "Assets/" in front), lower-cased.
std::string NormalizeReference(std::string_view ref) {
  // Case and slashes are unified before the prefix test, so "Assets\Res\UI\Main.prefab" becomes
  // "res/ui/main.prefab", the form of SourceAsset::lower that Pack looks up.
  std::string p = ToLower(ref);
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.rfind("assets/", 0) == 0) p.erase(0, 7);
  return p;
}

struct SourceAsset {
  std::string rel;     // as found, generic separators
  std::string lower;   // lower-cased rel
  std::string bundle;  // bundle name
  fs::path file;
  nlohmann::ordered_json meta = nlohmann::ordered_json::object();
  std::string kind;
};

// The name must end in the bundle extension, which is cut off by length. Returns a pointer into
// `o.rules`, or null when the defaults apply.
const KindRule* MatchRule(const PackOptions& o, const std::string& bundleName) {
  std::string folder = bundleName.substr(0, bundleName.size() - std::string_view(kBundleExtension).size());
  for (const auto& r : o.rules) {
    std::string f = ToLower(r.folder);
    // The added slash keeps the match on whole folder names: "lua" covers "lua" and "lua/core" but
    // not "luabase". A rule folder written with a trailing slash matches nothing.
    if (folder == f || folder.rfind(f + "/", 0) == 0) return &r;
  }
  return nullptr;
}

// Folds both ways of failing, an empty optional and an exception, into an empty string, which
// writeBundle in Pack treats as an error.
std::string FileMD5(const fs::path& file) {
  try {
    return Vorkelgame::EncryptUtil::CalculateMD5(file.string()).value_or(std::string());
  } catch (const std::exception&) {
    return {};
  }
}

int64_t FileSize(const fs::path& file) {
  std::error_code ec;
  auto n = fs::file_size(file, ec);
  return ec ? 0 : static_cast<int64_t>(n);
}

// Collects the assets of the content folder, sorted by path.
bool Collect(const PackOptions& o, std::vector<SourceAsset>& assets, PackResult& result) {
  std::error_code ec;
  if (!fs::is_directory(o.contentDir, ec)) {
    result.error = "content folder " + o.contentDir.string() + " does not exist";
    return false;
  }
  // Sidecars are set aside during the walk, because one may be listed before the asset it belongs
  // to.
  std::set<std::string> metas;
  std::map<std::string, SourceAsset> byLower;
  fs::recursive_directory_iterator it(o.contentDir, fs::directory_options::none, ec), end;
  if (ec) {
    result.error = "cannot read " + o.contentDir.string() + ": " + ec.message();
    return false;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) {
      result.error = "cannot read " + o.contentDir.string() + ": " + ec.message();
      return false;
    }
    const fs::directory_entry& e = *it;
    std::string fileName = e.path().filename().string();
    if (!fileName.empty() && fileName[0] == '.') {
      // Without this the walk would still enter a hidden folder and pack the files in it whose own
      // names have no dot.
      if (e.is_directory()) it.disable_recursion_pending();
      continue;  // hidden files and folders are not content
    }
    if (e.is_symlink()) {
      result.warnings.push_back("skipped symbolic link " + e.path().string());
      if (e.is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (!e.is_regular_file()) continue;
    std::string rel = fs::relative(e.path(), o.contentDir).generic_string();
    // The extension is tested in lower case, but the path is kept as found, since it is needed to
    // open the file and to compare its case with the asset's.
    if (EndsWith(ToLower(rel), kMetaExtension)) {
      metas.insert(rel);
      continue;
    }
    SourceAsset a;
    a.rel = rel;
    a.lower = ToLower(rel);
    a.file = e.path();
    a.bundle = BundleNameOfAssetPath(rel);
    if (a.bundle.empty()) {
      result.warnings.push_back("skipped " + rel + ": an asset outside every folder has no bundle");
      continue;
    }
    // Lookups and ZIP entry names use the lower-cased path, so "UI/A.png" and "ui/a.png" would
    // become the same entry.
    if (byLower.count(a.lower)) {
      result.error = "assets " + byLower[a.lower].rel + " and " + rel + " differ only in case";
      return false;
    }
    // The key is copied from `a.lower` before the value is moved, as a pair builds its first
    // member first.
    byLower.emplace(a.lower, std::move(a));
  }
  for (const auto& m : metas) {
    std::string target = m.substr(0, m.size() - std::string_view(kMetaExtension).size());
    auto found = byLower.find(ToLower(target));
    // A sidecar must match its asset's case exactly: "UI/a.png.meta" does not apply to "UI/A.png".
    // The sidecar of a folder, such as "UI.meta", also ends here, because only files are assets.
    if (found == byLower.end() || found->second.rel != target) {
      result.warnings.push_back("skipped " + m + ": no asset " + target);
      continue;
    }
    std::string text;
    if (!ReadFile(o.contentDir / m, text)) {
      result.error = "cannot read " + m;
      return false;
    }
    // With exceptions off, a syntax error gives a discarded value, tested next.
    auto meta = nlohmann::ordered_json::parse(text, nullptr, false);
    if (meta.is_discarded() || !meta.is_object()) {
      result.error = m + " is not a JSON object";
      return false;
    }
    found->second.meta = std::move(meta);
  }
  for (auto& [lower, a] : byLower) {
    a.kind = KindOfFile(lower);
    // The extension gives the kind first and the sidecar may replace it, so the check for the
    // reserved kind has to come after both.
    if (auto k = a.meta.find("kind"); k != a.meta.end()) {
      if (!k->is_string() || k->get<std::string>().empty()) {
        result.error = a.rel + ".meta: \"kind\" must be a text";
        return false;
      }
      a.kind = k->get<std::string>();
    }
    if (a.kind == engine::bundle::kind::Manifest) {
      result.error = a.rel + ": the kind \"manifest\" is reserved for the manifest bundle";
      return false;
    }
    // Walking the map hands the assets over sorted by lower-cased path; this decides their order
    // inside each bundle, and so its index and hash.
    assets.push_back(std::move(a));
  }
  return true;
}

}  // namespace

// Changes ASCII letters only, whatever the locale, so names fold alike on every machine. Bytes of
// other characters stay as they are.
std::string ToLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Compares case-sensitively, so the name must already be lower-cased.
std::string KindOfFile(std::string_view f) {
  namespace k = engine::bundle::kind;
  static const std::pair<const char*, const char*> table[] = {
      {".lua.bytes", k::Text}, {".bytes", k::Text},     {".json", k::Text},    {".txt", k::Text},
      {".asset", k::Data},     {".png", k::Texture},    {".prefab", k::Prefab}, {".ostrel", k::Scene},
      {".mat", k::Material},   {".shader", k::Shader},  {".mesh", k::Mesh},    {".wav", k::Audio},
      {".ttf", k::Font},       {".otf", k::Font},       {".anim", k::Animation},
  };
  // The first matching suffix wins, so a longer one has to stand before a shorter one it ends with
  // if their kinds ever differ, as ".lua.bytes" does before ".bytes".
  for (const auto& [ext, kind] : table)
    if (EndsWith(f, ext)) return kind;
  // An unknown extension is packed as raw data, not rejected.
  return k::Raw;
}

// Only the last folder separator counts, so each folder forms its own bundle: "Res/UI/Icons/a.png"
// goes to "res/ui/icons.gamepak.bytes", not to the bundle of "Res/UI".
std::string BundleNameOfAssetPath(std::string_view assetPath) {
  std::string p(assetPath);
  std::replace(p.begin(), p.end(), '\\', '/');
  size_t slash = p.rfind('/');
  if (slash == std::string::npos || slash == 0) return {};
  return ToLower(p.substr(0, slash)) + kBundleExtension;
}

// Keys are applied one after another, so a wrong type further down returns false with the earlier
// keys already stored in `o`. Unknown keys are ignored.
bool LoadPackConfig(const fs::path& file, PackOptions& o, std::string& error) {
  std::string text;
  if (!ReadFile(file, text)) {
    error = "cannot read " + file.string();
    return false;
  }
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = file.string() + " is not a JSON object";
    return false;
  }
  auto bad = [&](const char* key) {
    error = file.string() + ": \"" + key + "\" has the wrong type";
    return false;
  };
  if (doc.contains("version")) {
    if (!doc["version"].is_string()) return bad("version");
    o.version = doc["version"].get<std::string>();
  }
  if (doc.contains("platform")) {
    if (!doc["platform"].is_string()) return bad("platform");
    o.platform = doc["platform"].get<std::string>();
  }
  if (doc.contains("defaultKinds") && !ReadStrings(doc["defaultKinds"], o.defaultKinds)) return bad("defaultKinds");
  if (doc.contains("defaultInPackage")) {
    if (!doc["defaultInPackage"].is_boolean()) return bad("defaultInPackage");
    o.defaultInPackage = doc["defaultInPackage"].get<bool>();
  }
  if (doc.contains("rules")) {
    if (!doc["rules"].is_array()) return bad("rules");
    // The file's rules replace those already in the options; the two lists are not merged.
    o.rules.clear();
    for (const auto& r : doc["rules"]) {
      // A rule without "kinds" gets an empty list and one without "inPackage" gets true; neither
      // falls back to the defaults in the options.
      KindRule rule;
      if (!r.is_object() || !r.contains("folder") || !r["folder"].is_string()) return bad("rules");
      rule.folder = r["folder"].get<std::string>();
      if (r.contains("kinds") && !ReadStrings(r["kinds"], rule.kinds)) return bad("rules");
      if (r.contains("inPackage")) {
        if (!r["inPackage"].is_boolean()) return bad("rules");
        rule.inPackage = r["inPackage"].get<bool>();
      }
      o.rules.push_back(std::move(rule));
    }
  }
  return true;
}

PackResult Pack(const PackOptions& o) {
  PackResult result;
  std::vector<SourceAsset> assets;
  if (!Collect(o, assets, result)) return result;

  std::map<std::string, const SourceAsset*> byLower;
  // This map and `bundles` point into `assets`, so the vector must not grow or be reordered from
  // here on.
  for (const auto& a : assets) byLower[a.lower] = &a;

  // Bundles and their direct dependencies (from the assets' references), both by name.
  std::map<std::string, std::vector<const SourceAsset*>> bundles;
  std::map<std::string, std::set<std::string>> deps;
  for (const auto& a : assets) {
    bundles[a.bundle].push_back(&a);
    deps[a.bundle];
    auto d = a.meta.find("dependencies");
    if (d == a.meta.end()) continue;
    if (!d->is_array()) {
      result.error = a.rel + ".meta: \"dependencies\" must be a list of asset paths";
      return result;
    }
    for (const auto& ref : *d) {
      if (!ref.is_string()) {
        result.error = a.rel + ".meta: \"dependencies\" must be a list of asset paths";
        return result;
      }
      auto target = byLower.find(NormalizeReference(ref.get<std::string>()));
      if (target == byLower.end()) {
        result.error = a.rel + " depends on " + ref.get<std::string>() + ", which is not in the content";
        return result;
      }
      // References within the same bundle need no dependency. The set drops repeats and sorts the
      // names, and only direct dependencies are recorded.
      if (target->second->bundle != a.bundle) deps[a.bundle].insert(target->second->bundle);
    }
  }

  fs::path bundleDir = o.outputDir / VersionInfos::AssetBundleFolder;
  std::set<fs::path> written;
  // Needs `pb.name` and fills in the hash, MD5 and size. The hash covers the uncompressed content,
  // while MD5 and size describe the ZIP file, so they are taken after writing. If only the digest
  // fails, `result.error` stays empty and the caller supplies the text.
  auto writeBundle = [&](PackedBundle& pb, const std::vector<BundleEntry>& entries) {
    std::string index = BundleIndexText(pb.name, entries);
    pb.hash = BundleContentHash(index, entries);
    fs::path file = bundleDir / pb.name;
    std::string error;
    if (!WriteBundle(file, index, entries, error)) {
      result.error = error;
      return false;
    }
    pb.md5 = FileMD5(file);
    pb.size = FileSize(file);
    // Normalized so that the cleanup below can compare it with the paths its directory walk
    // yields.
    written.insert(file.lexically_normal());
    return !pb.md5.empty();
  };

  for (const auto& [name, members] : bundles) {
    PackedBundle pb;
    pb.name = name;
    const KindRule* rule = MatchRule(o, name);
    pb.kinds = rule ? rule->kinds : o.defaultKinds;
    pb.inPackage = rule ? rule->inPackage : o.defaultInPackage;
    pb.dependencies.assign(deps[name].begin(), deps[name].end());
    std::vector<BundleEntry> entries;
    for (const SourceAsset* a : members) {
      BundleEntry e;
      e.path = "assets/" + a->lower;
      std::string fileName = a->file.filename().string();
      size_t dot = fileName.rfind('.');
      // Drops the last extension only and keeps the case: "ValcorStart.lua.bytes" gets the name
      // "ValcorStart.lua", while its path is all lower case.
      e.name = (dot == std::string::npos || dot == 0) ? fileName : fileName.substr(0, dot);
      e.kind = a->kind;
      e.entry = e.path;
      e.meta = a->meta;
      if (!ReadFile(a->file, e.bytes)) {
        result.error = "cannot read " + a->rel;
        return result;
      }
      // Parsed only as a check; the bytes go into the bundle unchanged.
      if (e.kind == engine::bundle::kind::Data) {
        auto doc = nlohmann::json::parse(e.bytes, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
          result.error = a->rel + ": a data asset is a JSON object with a \"type\" text and a \"value\"";
          return result;
        }
      }
      // Must come before the move below, which empties `e`.
      pb.assets.push_back(PackedAsset{e.path, e.name, e.kind, static_cast<int64_t>(e.bytes.size())});
      entries.push_back(std::move(e));
    }
    if (!writeBundle(pb, entries)) {
      if (result.error.empty()) result.error = "cannot digest " + name;
      return result;
    }
    result.bundles.push_back(std::move(pb));
  }

  // The manifest bundle.
  nlohmann::ordered_json manifest = nlohmann::ordered_json::object();
  manifest["format"] = engine::bundle::kFormatVersion;
  manifest["bundles"] = nlohmann::ordered_json::array();
  // Runs after all content bundles are written, because their hashes are set only then. The
  // bundles are in name order, taken from the map.
  for (const auto& b : result.bundles) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["name"] = b.name;
    j["hash"] = b.hash;
    j["dependencies"] = b.dependencies;
    manifest["bundles"].push_back(std::move(j));
  }
  BundleEntry me;
  me.path = ToLower(engine::bundle::kManifestAssetName);
  me.name = engine::bundle::kManifestAssetName;
  me.kind = engine::bundle::kind::Manifest;
  // Here entry name and asset path differ, unlike in content bundles, where both are the same
  // string.
  me.entry = std::string(engine::bundle::kManifestAssetName) + ".json";
  me.bytes = manifest.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  result.manifest.name = engine::bundle::kManifestBundleName;
  result.manifest.inPackage = true;
  result.manifest.assets.push_back(PackedAsset{me.path, me.name, me.kind, static_cast<int64_t>(me.bytes.size())});
  if (!writeBundle(result.manifest, {me})) {
    if (result.error.empty()) result.error = "cannot digest the manifest bundle";
    return result;
  }

  // Bundle files of earlier builds that this content no longer has.
  std::error_code ec;
  // Reached only after every new bundle has been written, so a pack that fails earlier deletes
  // nothing. The walk is recursive because a bundle name such as "res/ui.gamepak.bytes" contains
  // folders; files without the bundle extension are left alone.
  for (auto it = fs::recursive_directory_iterator(bundleDir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file() && !written.count(it->path().lexically_normal()) &&
        EndsWith(it->path().filename().string(), kBundleExtension))
      fs::remove(it->path(), ec);
  }

  // The catalogue.
  VersionInfos infos(o.version, o.platform);
  for (const auto& b : result.bundles) {
    infos.AddABRecord(std::make_shared<ABRecord>(b.name, b.hash, b.md5, b.kinds, b.size,
                                                 b.inPackage ? ABInPackageState::InPackage : ABInPackageState::None),
                      false, false);
  }
  // The manifest bundle is recorded with no kinds and as in the package, whatever the rules and
  // defaults say.
  infos.AddABRecord(std::make_shared<ABRecord>(result.manifest.name, result.manifest.hash, result.manifest.md5,
                                               std::vector<std::string>{}, result.manifest.size,
                                               ABInPackageState::InPackage),
                    false, true);
  result.catalogue = o.outputDir / VersionInfos::VersionInfosPath;
  if (!infos.OutputVersionInfos(result.catalogue.string())) {
    result.error = "cannot write " + result.catalogue.string();
    return result;
  }
  // Set only here, so every early return above reports failure.
  result.ok = true;
  return result;
}

}  // namespace valcorpack
