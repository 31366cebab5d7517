#include "engine/content/AssetBundle.h"

#include <fcntl.h>
#include <simdjson.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>

#include <algorithm>
#include <unordered_map>

#include "engine/content/AssetBundleManifest.h"
#include "engine/content/AssetGarbage.h"
#include "engine/content/BundleFormat.h"
#include "engine/content/ZipConsistency.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Text before the last "." of the last path segment (the whole text when there is none).
std::string_view WithoutExtension(std::string_view path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) || dot == 0) return path;
  if (slash != std::string_view::npos && dot == slash + 1) return path;
  return path.substr(0, dot);
}

std::string_view FileName(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::unordered_map<std::string, AssetBundle::Factory>& Factories() {
  static std::unordered_map<std::string, AssetBundle::Factory> f = [] {
    std::unordered_map<std::string, AssetBundle::Factory> m;
    m[bundle::kind::Text] = [](const AssetSource& s) -> Object* { return ObjectStore::New<TextAsset>(s.bytes); };
    m[bundle::kind::Data] = [](const AssetSource& s) -> Object* {
      nlohmann::json doc = nlohmann::json::parse(s.bytes, nullptr, false);
      if (doc.is_discarded() || !doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
        Debug::LogError("Data asset " + s.path + " is not a typed JSON object");
        return nullptr;
      }
      nlohmann::json value = doc.contains("value") ? doc["value"] : nlohmann::json();
      return ObjectStore::New<DataAsset>(doc["type"].get<std::string>(), std::move(value));
    };
    m[bundle::kind::Manifest] = [](const AssetSource& s) -> Object* { return AssetBundleManifest::Parse(s.bytes); };
    return m;
  }();
  return f;
}

std::vector<AssetBundle*>& Loaded() {
  static std::vector<AssetBundle*> loaded;
  return loaded;
}

struct ZipCloser {
  void operator()(zip_t* z) const {
    if (z) zip_discard(z);
  }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// Reads a whole entry of `size` bytes (its central directory size); false with a reason. Reading to
// the end verifies the entry's checksum, and opening it checks its local header.
bool ReadEntry(zip_t* z, zip_uint64_t index, zip_uint64_t size, const std::string& entry, std::string& out,
               std::string& why) {
  zip_file_t* f = zip_fopen_index(z, index, 0);
  if (!f) {
    why = std::string("cannot open ") + entry + ": " + zip_strerror(z);
    return false;
  }
  std::string data(static_cast<size_t>(size), '\0');
  zip_int64_t total = 0;
  while (static_cast<zip_uint64_t>(total) < size) {
    zip_int64_t n = zip_fread(f, data.data() + total, size - static_cast<zip_uint64_t>(total));
    if (n < 0) {
      why = std::string("cannot read ") + entry + ": " + zip_file_strerror(f);
      zip_fclose(f);
      return false;
    }
    if (n == 0) break;
    total += n;
  }
  // One more read reaches the end of the data, where the checksum is verified.
  char extra;
  zip_int64_t tail = zip_fread(f, &extra, 1);
  if (tail != 0 || static_cast<zip_uint64_t>(total) != size) {
    why = std::string("corrupt entry ") + entry + (tail < 0 ? std::string(": ") + zip_file_strerror(f) : "");
    zip_fclose(f);
    return false;
  }
  if (zip_fclose(f) != 0) {
    why = "corrupt entry " + entry;
    return false;
  }
  out = std::move(data);
  return true;
}

// Index and size of a named entry (of asset `of`, when given); false with a reason.
bool LocateEntry(zip_t* z, const std::string& entry, zip_uint64_t& index, zip_uint64_t& size, std::string& why,
                 const std::string& of = {}) {
  zip_int64_t i = zip_name_locate(z, entry.c_str(), ZIP_FL_ENC_UTF_8);
  if (i < 0) {
    why = "entry " + entry + (of.empty() ? std::string() : " of " + of) + " is missing";
    return false;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    why = std::string("cannot stat ") + entry + ": " + zip_strerror(z);
    return false;
  }
  index = static_cast<zip_uint64_t>(i);
  size = st.size;
  return true;
}

// Bundles up to this size are read whole at open and served from memory while open: one read instead
// of a seek and a read per directory walk and per entry, and their local headers are checked in memory.
constexpr uintmax_t kMemoryBundleLimit = 256 * 1024;

std::string ZipErrorText(int code) {
  zip_error_t ze;
  zip_error_init_with_code(&ze, code);
  std::string why = zip_error_strerror(&ze);
  zip_error_fini(&ze);
  return why;
}

// The whole file when it is a regular file of at most kMemoryBundleLimit bytes.
bool ReadSmallFile(const std::string& path, std::vector<char>& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
            static_cast<uintmax_t>(st.st_size) <= kMemoryBundleLimit;
  if (ok) {
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (ok && got < out.size()) {
      ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) ok = false;
      else got += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

// Opens the archive, checking that every local header agrees with the central directory: a small file
// from memory (the check reads the bytes directly), a larger one from the file with libzip's own pass.
// Each entry's checksum is verified when it is read to its end. `archive` holds the bytes `zip` reads;
// false with a reason.
bool OpenArchive(const std::string& path, std::vector<char>& archive, ZipPtr& zip, std::string& why) {
  if (ReadSmallFile(path, archive)) {
    // libzip reads the directory; the local headers are checked against it here, in memory (or by
    // libzip's own pass for a layout this check does not read).
    const zipcheck::Result local = zipcheck::CheckLocalHeaders(archive.data(), archive.size());
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    if (src) {
      const int flags = ZIP_RDONLY | (local == zipcheck::Result::Unsupported ? ZIP_CHECKCONS : 0);
      zip.reset(zip_open_from_source(src, flags, &error));
      if (!zip) zip_source_free(src);
    }
    if (!zip) why = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (zip && local == zipcheck::Result::Inconsistent) {
      zip.reset();
      why = ZipErrorText(ZIP_ER_INCONS);
    }
    return zip != nullptr;
  }
  archive.clear();
  int err = 0;
  zip.reset(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err));
  if (!zip) why = ZipErrorText(err);
  return zip != nullptr;
}

// ---- bundle.json ----
// Read by simdjson; a text it refuses although it may be valid JSON (a number beyond 64 bits, nesting
// deeper than its limit) is read by nlohmann instead, with the same result. A repeated key's last value
// counts, as nlohmann has it.

struct IndexAsset {
  bool ok = false;  // a well-formed record (path, kind and entry are texts)
  std::string path, name, kind, entry;
  bool hasName = false;
  nlohmann::json meta = nlohmann::json::object();
};

struct IndexText {
  std::string name;
  std::vector<IndexAsset> assets;  // up to and including the first malformed record
};

enum class IndexRead { Ok, Failed, Unsupported };

IndexRead ReadIndexFast(const std::string& text, IndexText& out, std::string& why) {
  namespace dom = simdjson::dom;
  // Kept for the next bundle unless a large index grew it (its buffers are many times the text).
  thread_local std::unique_ptr<dom::parser> parser;
  if (!parser || parser->capacity() > (size_t{1} << 20)) parser = std::make_unique<dom::parser>();
  dom::element doc;
  dom::object top;
  const simdjson::error_code err = parser->parse(text).get(doc);
  if (err == simdjson::NUMBER_ERROR || err == simdjson::NUMBER_OUT_OF_RANGE || err == simdjson::DEPTH_ERROR)
    return IndexRead::Unsupported;
  if (err || doc.get(top)) {
    why = "bundle.json is not a JSON object";
    return IndexRead::Failed;
  }
  dom::element format, name, assets;
  bool hasFormat = false, hasName = false, hasAssets = false;
  for (dom::key_value_pair kv : top) {
    if (kv.key == "format") format = kv.value, hasFormat = true;
    else if (kv.key == "name") name = kv.value, hasName = true;
    else if (kv.key == "assets") assets = kv.value, hasAssets = true;
  }
  int64_t f = 0;
  uint64_t uf = 0;
  bool formatOk = hasFormat && (format.type() == dom::element_type::INT64    ? !format.get(f)
                                : format.type() == dom::element_type::UINT64 ? !format.get(uf) && (f = static_cast<int64_t>(uf), true)
                                                                             : false);
  if (!formatOk || static_cast<int>(f) != bundle::kFormatVersion) {
    why = "unsupported bundle format";
    return IndexRead::Failed;
  }
  std::string_view nameText;
  dom::array list;
  if (!hasName || name.get(nameText) || !hasAssets || assets.get(list)) {
    why = "bundle.json lacks its name or asset list";
    return IndexRead::Failed;
  }
  out.name = nameText;
  out.assets.reserve(list.size());
  for (dom::element a : list) {
    IndexAsset& asset = out.assets.emplace_back();
    dom::object record;
    if (a.get(record)) return IndexRead::Ok;  // malformed: the caller stops here
    dom::element fields[5];
    bool found[5] = {};
    for (dom::key_value_pair kv : record) {
      const std::string_view k = kv.key;
      int slot = k == "path" ? 0 : k == "name" ? 1 : k == "kind" ? 2 : k == "entry" ? 3 : k == "meta" ? 4 : -1;
      if (slot < 0) continue;
      fields[slot] = kv.value;
      found[slot] = true;
    }
    std::string_view path, kind, entry, assetName;
    if (!found[0] || fields[0].get(path) || !found[2] || fields[2].get(kind) || !found[3] || fields[3].get(entry))
      return IndexRead::Ok;
    asset.ok = true;
    asset.path = path;
    asset.kind = kind;
    asset.entry = entry;
    if (found[1] && !fields[1].get(assetName)) {
      asset.name = assetName;
      asset.hasName = true;
    }
    dom::object meta;
    if (found[4] && !fields[4].get(meta) && meta.size() > 0)
      asset.meta = nlohmann::json::parse(simdjson::minify(fields[4]), nullptr, false);
  }
  return IndexRead::Ok;
}

bool ReadIndexTree(const std::string& text, IndexText& out, std::string& why) {
  nlohmann::json index = nlohmann::json::parse(text, nullptr, false);
  if (index.is_discarded() || !index.is_object()) {
    why = "bundle.json is not a JSON object";
    return false;
  }
  auto format = index.find("format");
  if (format == index.end() || !format->is_number_integer() || format->get<int>() != bundle::kFormatVersion) {
    why = "unsupported bundle format";
    return false;
  }
  auto name = index.find("name");
  auto assets = index.find("assets");
  if (name == index.end() || !name->is_string() || assets == index.end() || !assets->is_array()) {
    why = "bundle.json lacks its name or asset list";
    return false;
  }
  out.name = name->get<std::string>();
  for (const auto& a : *assets) {
    IndexAsset& asset = out.assets.emplace_back();
    auto text = [&](const char* key) -> const std::string* {
      auto it = a.find(key);
      return (it != a.end() && it->is_string()) ? &it->get_ref<const std::string&>() : nullptr;
    };
    if (!a.is_object() || !text("path") || !text("kind") || !text("entry")) return true;
    asset.ok = true;
    asset.path = *text("path");
    asset.kind = *text("kind");
    asset.entry = *text("entry");
    if (const std::string* n = text("name")) asset.name = *n, asset.hasName = true;
    if (auto m = a.find("meta"); m != a.end() && m->is_object()) asset.meta = *m;
  }
  return true;
}

}  // namespace

struct AssetBundle::Impl {
  struct Entry {
    std::string path;
    std::string name;
    std::string kind;
    std::string entry;
    zip_uint64_t index = 0;  // in the archive
    zip_uint64_t size = 0;   // uncompressed bytes
    nlohmann::json meta;
    Ref<Object> loaded;
  };
  std::string path;
  std::string name;
  std::vector<char> archive;  // the whole file of a small bundle (read by `zip`, so destroyed after it)
  ZipPtr zip;
  std::vector<Entry> entries;
  // Lower-cased name forms -> entries; the keys view the entries' paths (every form is a part of it).
  std::unordered_map<std::string_view, std::vector<size_t>> lookup;
  bool closed = false;
};

AssetBundle::AssetBundle(Passkey) : impl_(std::make_unique<Impl>()) {}

AssetBundle::~AssetBundle() { Close(false); }

void AssetBundle::OnObjectDestroy() { Close(false); }

const std::string& AssetBundle::bundleName() const { return impl_->name; }
const std::string& AssetBundle::filePath() const { return impl_->path; }

void AssetBundle::RegisterKind(const std::string& kind, Factory factory) { Factories()[kind] = std::move(factory); }

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

AssetBundle* AssetBundle::LoadFromFile(const std::string& path) {
  std::string why;
  auto fail = [&](const std::string& reason) -> AssetBundle* {
    Debug::LogError("Unable to open AssetBundle " + path + ": " + reason);
    return nullptr;
  };
  std::vector<char> archive;  // outlives `zip`
  ZipPtr zip;
  if (!OpenArchive(path, archive, zip, why)) return fail(why);
  std::string indexText;
  zip_uint64_t indexAt = 0, indexSize = 0;
  if (!LocateEntry(zip.get(), bundle::kIndexEntry, indexAt, indexSize, why) ||
      !ReadEntry(zip.get(), indexAt, indexSize, bundle::kIndexEntry, indexText, why))
    return fail(why);
  IndexText index;
  IndexRead read = ReadIndexFast(indexText, index, why);
  if (read == IndexRead::Unsupported) {
    index = IndexText();
    read = ReadIndexTree(indexText, index, why) ? IndexRead::Ok : IndexRead::Failed;
  }
  if (read != IndexRead::Ok) return fail(why);

  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->name = std::move(index.name);
  impl->entries.reserve(index.assets.size());
  for (IndexAsset& a : index.assets) {
    if (!a.ok) return fail("malformed asset record");
    Impl::Entry e;
    e.path = Lower(a.path);
    e.name = a.hasName ? std::move(a.name) : std::string(WithoutExtension(FileName(e.path)));
    e.kind = std::move(a.kind);
    e.entry = std::move(a.entry);
    e.meta = std::move(a.meta);
    if (!LocateEntry(zip.get(), e.entry, e.index, e.size, why, e.path)) return fail(why);
    impl->entries.push_back(std::move(e));
  }
  for (const auto& other : Loaded()) {
    if (other->impl_->name == impl->name)
      return fail("another AssetBundle with the same name (" + impl->name + ") is already loaded");
  }
  impl->lookup.reserve(impl->entries.size() * 4);
  for (size_t i = 0; i < impl->entries.size(); ++i) {
    const std::string_view p = impl->entries[i].path;
    const std::string_view forms[] = {p, WithoutExtension(p), FileName(p), WithoutExtension(FileName(p))};
    for (size_t f = 0; f < 4; ++f) {
      bool repeated = std::find(forms, forms + f, forms[f]) != forms + f;
      if (!repeated) impl->lookup[forms[f]].push_back(i);
    }
  }
  impl->archive = std::move(archive);  // a vector keeps its buffer when moved: `zip` still reads it
  impl->zip = std::move(zip);

  AssetBundle* b = ObjectStore::New<AssetBundle>(Passkey{});
  b->impl_ = std::move(impl);
  b->set_name(b->impl_->name);
  Loaded().push_back(b);
  return b;
}

const std::vector<size_t>& AssetBundle::Candidates(std::string_view name) const {
  static const std::vector<size_t> none;
  if (impl_->closed) return none;
  thread_local std::string key;  // lower-cased name, without an allocation per lookup
  key.assign(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  auto it = impl_->lookup.find(key);
  return it == impl_->lookup.end() ? none : it->second;
}

Object* AssetBundle::LoadEntry(size_t index) {
  Impl::Entry& e = impl_->entries[index];
  if (Object* o = e.loaded.get()) return o;
  if (impl_->closed || !impl_->zip) return nullptr;
  std::string bytes, why;
  if (!ReadEntry(impl_->zip.get(), e.index, e.size, e.entry, bytes, why)) {
    Debug::LogError("AssetBundle " + impl_->name + ": cannot load " + e.path + ": " + why);
    return nullptr;
  }
  AssetSource source{e.path, e.name, e.kind, e.meta, std::move(bytes)};
  Object* o = nullptr;
  try {
    auto f = Factories().find(e.kind);
    if (f != Factories().end() && f->second) {
      o = f->second(source);
    } else {
      o = ObjectStore::New<RawAsset>(e.kind, std::move(source.bytes), e.meta);
    }
  } catch (const std::exception& ex) {
    Debug::LogError("AssetBundle " + impl_->name + ": cannot load " + e.path + ": " + ex.what());
    o = nullptr;
  }
  if (!o) return nullptr;
  if (o->name().empty()) o->set_name(e.name);  // a kind may name its asset itself (a shader by its declared name)
  e.loaded = Ref<Object>(o);
  AssetGarbage::Track(o, this);
  return o;
}

Object* AssetBundle::LoadAsset(std::string_view name, std::string_view kind) {
  for (size_t i : Candidates(name)) {
    if (!kind.empty() && impl_->entries[i].kind != kind) continue;
    return LoadEntry(i);
  }
  return nullptr;
}

Object* AssetBundle::LoadAssetWhere(std::string_view name, const std::function<bool(Object*)>& accept) {
  for (size_t i : Candidates(name)) {
    Object* o = LoadEntry(i);
    if (o && (!accept || accept(o))) return o;
  }
  return nullptr;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, std::string_view kind) {
  auto request = std::make_shared<AssetBundleRequest>();
  request->load_ = [bundle = Ref<AssetBundle>(this), n = std::string(name), k = std::string(kind)]() -> Object* {
    AssetBundle* b = bundle.get();
    if (!b || b->impl_->closed) {
      Debug::LogWarning("AssetBundle was unloaded before the load of " + n + " completed");
      return nullptr;
    }
    return b->LoadAsset(n, k);
  };
  AsyncOperation::Schedule(request);
  return request;
}

std::vector<Object*> AssetBundle::LoadAllAssets(std::string_view kind) {
  std::vector<Object*> out;
  if (impl_->closed) return out;
  for (size_t i = 0; i < impl_->entries.size(); ++i) {
    if (!kind.empty() && impl_->entries[i].kind != kind) continue;
    if (Object* o = LoadEntry(i)) out.push_back(o);
  }
  return out;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  if (impl_->closed) return out;
  for (const auto& e : impl_->entries) out.push_back(e.path);
  return out;
}

bool AssetBundle::Contains(std::string_view name) const { return !Candidates(name).empty(); }

std::string AssetBundle::GetAssetKind(std::string_view name) const {
  const auto& c = Candidates(name);
  return c.empty() ? std::string() : impl_->entries[c.front()].kind;
}

void AssetBundle::Close(bool destroyObjects) {
  if (!impl_ || impl_->closed) return;
  impl_->closed = true;
  if (destroyObjects) {
    for (auto& e : impl_->entries)
      if (Object* o = e.loaded.get()) Object::DestroyImmediate(o);
  }
  impl_->zip.reset();
  std::vector<char>().swap(impl_->archive);
  auto& loaded = Loaded();
  loaded.erase(std::remove(loaded.begin(), loaded.end(), this), loaded.end());
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  Close(unloadAllLoadedObjects);
  Object::DestroyImmediate(this);  // frees this object: nothing may follow
}

}  // namespace engine
