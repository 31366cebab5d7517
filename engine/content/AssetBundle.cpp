#include "engine/content/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <unordered_map>

#include "engine/content/AssetBundleManifest.h"
#include "engine/content/AssetGarbage.h"
#include "engine/content/BundleFormat.h"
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

// Reads a whole entry; false with a reason.
bool ReadEntry(zip_t* z, const std::string& entry, std::string& out, std::string& why) {
  zip_int64_t index = zip_name_locate(z, entry.c_str(), ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    why = "entry " + entry + " is missing";
    return false;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    why = std::string("cannot stat ") + entry + ": " + zip_strerror(z);
    return false;
  }
  zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(index), 0);
  if (!f) {
    why = std::string("cannot open ") + entry + ": " + zip_strerror(z);
    return false;
  }
  std::string data(static_cast<size_t>(st.size), '\0');
  zip_int64_t total = 0;
  while (static_cast<zip_uint64_t>(total) < st.size) {
    zip_int64_t n = zip_fread(f, data.data() + total, st.size - static_cast<zip_uint64_t>(total));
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
  if (tail != 0 || static_cast<zip_uint64_t>(total) != st.size) {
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

}  // namespace

struct AssetBundle::Impl {
  struct Entry {
    std::string path;
    std::string name;
    std::string kind;
    std::string entry;
    nlohmann::json meta;
    Ref<Object> loaded;
  };
  std::string path;
  std::string name;
  ZipPtr zip;
  std::vector<Entry> entries;
  std::unordered_map<std::string, std::vector<size_t>> lookup;  // lower-cased name forms -> entries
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
  auto fail = [&](const std::string& why) -> AssetBundle* {
    Debug::LogError("Unable to open AssetBundle " + path + ": " + why);
    return nullptr;
  };
  int err = 0;
  ZipPtr zip(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err));
  if (!zip) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    std::string why = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    return fail(why);
  }
  std::string indexText, why;
  if (!ReadEntry(zip.get(), bundle::kIndexEntry, indexText, why)) return fail(why);
  nlohmann::json index = nlohmann::json::parse(indexText, nullptr, false);
  if (index.is_discarded() || !index.is_object()) return fail("bundle.json is not a JSON object");
  auto format = index.find("format");
  if (format == index.end() || !format->is_number_integer() || format->get<int>() != bundle::kFormatVersion)
    return fail("unsupported bundle format");
  auto name = index.find("name");
  auto assets = index.find("assets");
  if (name == index.end() || !name->is_string() || assets == index.end() || !assets->is_array())
    return fail("bundle.json lacks its name or asset list");

  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->name = name->get<std::string>();
  for (const auto& a : *assets) {
    auto text = [&](const char* key) -> const std::string* {
      auto it = a.find(key);
      return (it != a.end() && it->is_string()) ? &it->get_ref<const std::string&>() : nullptr;
    };
    if (!a.is_object() || !text("path") || !text("kind") || !text("entry")) return fail("malformed asset record");
    Impl::Entry e;
    e.path = Lower(*text("path"));
    e.name = text("name") ? *text("name") : std::string(WithoutExtension(FileName(e.path)));
    e.kind = *text("kind");
    e.entry = *text("entry");
    if (auto m = a.find("meta"); m != a.end() && m->is_object()) e.meta = *m;
    else e.meta = nlohmann::json::object();
    if (zip_name_locate(zip.get(), e.entry.c_str(), ZIP_FL_ENC_UTF_8) < 0)
      return fail("entry " + e.entry + " of " + e.path + " is missing");
    impl->entries.push_back(std::move(e));
  }
  for (const auto& other : Loaded()) {
    if (other->impl_->name == impl->name)
      return fail("another AssetBundle with the same name (" + impl->name + ") is already loaded");
  }
  for (size_t i = 0; i < impl->entries.size(); ++i) {
    const std::string& p = impl->entries[i].path;
    std::string forms[] = {p, std::string(WithoutExtension(p)), std::string(FileName(p)),
                           std::string(WithoutExtension(FileName(p)))};
    for (size_t f = 0; f < 4; ++f) {
      bool repeated = std::find(forms, forms + f, forms[f]) != forms + f;
      if (!repeated) impl->lookup[forms[f]].push_back(i);
    }
  }
  impl->zip = std::move(zip);

  AssetBundle* b = ObjectStore::New<AssetBundle>(Passkey{});
  b->impl_ = std::move(impl);
  b->set_name(b->impl_->name);
  Loaded().push_back(b);
  return b;
}

std::vector<size_t> AssetBundle::Candidates(std::string_view name) const {
  if (impl_->closed) return {};
  auto it = impl_->lookup.find(Lower(name));
  return it == impl_->lookup.end() ? std::vector<size_t>{} : it->second;
}

Object* AssetBundle::LoadEntry(size_t index) {
  Impl::Entry& e = impl_->entries[index];
  if (Object* o = e.loaded.get()) return o;
  if (impl_->closed || !impl_->zip) return nullptr;
  std::string bytes, why;
  if (!ReadEntry(impl_->zip.get(), e.entry, bytes, why)) {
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
  auto c = Candidates(name);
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
  auto& loaded = Loaded();
  loaded.erase(std::remove(loaded.begin(), loaded.end(), this), loaded.end());
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  Close(unloadAllLoadedObjects);
  Object::DestroyImmediate(this);  // frees this object: nothing may follow
}

}  // namespace engine
