/*
 * Stores shaders as descriptions found by name, together with the global property values and
 * keywords. Most name overloads turn the name into an id with PropertyToID and pass it to the id
 * overload, so both forms reach the same entry. The id table lasts as long as the process and is
 * guarded by a mutex. Everything else sits in one state object without a lock, which is replaced
 * whenever the player epoch changes.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/render/PlayerHooks.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Two views of one table: names[id - 1] is the name and byName the way back. Entries are only ever
// added, so an id stays valid once handed out.
struct Ids {
  std::mutex mutex;
  std::unordered_map<std::string, int> byName;
  std::vector<std::string> names;
};
Ids& I() {
  static Ids ids;
  return ids;
}

// State that belongs to one player epoch. The value maps are keyed by property id, and each kind
// of value has its own map.
struct Globals {
  std::map<int, float> floats;
  std::map<int, int> ints;
  std::map<int, Vector4> vectors;
  std::map<int, Color> colors;
  std::map<int, Matrix4x4> matrices;
  std::map<int, Ref<Texture>> textures;
  std::set<std::string> keywords;
  int maximumLOD = -1;
  int warmups = 0;
  std::vector<Ref<Shader>> shaders;
  int epoch = -1;
};

// Every access to the globals passes through here, and that is what triggers the reset. Don't keep
// iterators or pointers into the maps across a change of epoch, since the assignment below
// replaces their contents.
Globals& G() {
  static Globals g;
  int now = PlayerEpoch();
  if (g.epoch != now) {
    g = Globals{};
    // A fresh Globals has epoch -1, so the current one must be stored after the assignment;
    // otherwise the next call would wipe the state again.
    g.epoch = now;
  }
  return g;
}

// Numeric properties carry their default in the x component of def.
ShaderProperty Prop(const char* name, ShaderPropertyType type, Vector4 def = Vector4(), const char* tex = "white") {
  ShaderProperty p;
  p.name = name;
  p.type = type;
  p.defaultValue = def;
  p.defaultTexture = tex;
  return p;
}

// Fills d for a built-in name and returns true. For any other name it returns false, with d reset
// to defaults apart from its name.
bool Builtin(const std::string& name, Shader::Description& d) {
  const Vector4 white(1, 1, 1, 1);
  d = Shader::Description{};
  d.name = name;
  if (name == "UI/Default" || name == "Sprites/Default" || name == "Unlit/Transparent") {
    d.properties = {Prop("_MainTex", ShaderPropertyType::Texture), Prop("_Color", ShaderPropertyType::Color, white)};
    if (name == "UI/Default") {
      for (const char* p : {"_StencilComp", "_Stencil", "_StencilOp", "_StencilWriteMask", "_StencilReadMask",
                            "_ColorMask", "_UseUIAlphaClip"})
        d.properties.push_back(Prop(p, ShaderPropertyType::Float));
      d.keywords = {"UI_CLIP_RECT", "UI_ALPHACLIP"};
    }
    // Overrides the description's default queue of 2000, in keeping with the Transparent tags.
    d.renderQueue = 3000;
    d.tags = {{"Queue", "Transparent"}, {"RenderType", "Transparent"}};
    return true;
  }
  // Sets no queue or tags, so the defaults stand: queue 2000 and one pass.
  if (name == "Unlit/Texture") {
    d.properties = {Prop("_MainTex", ShaderPropertyType::Texture)};
    return true;
  }
  if (name == "Unlit/Color") {
    d.properties = {Prop("_Color", ShaderPropertyType::Color, white)};
    return true;
  }
  if (name == "Standard") {
    // Scalar defaults sit in x, so _Cutoff starts at 0.5. _BumpMap passes an empty default vector
    // just to reach the last argument, which replaces "white" with "bump".
    d.properties = {Prop("_Color", ShaderPropertyType::Color, white), Prop("_MainTex", ShaderPropertyType::Texture),
                    Prop("_Cutoff", ShaderPropertyType::Range, Vector4(0.5f, 0, 0, 0)),
                    Prop("_Glossiness", ShaderPropertyType::Range, Vector4(0.5f, 0, 0, 0)),
                    Prop("_Metallic", ShaderPropertyType::Range), Prop("_BumpMap", ShaderPropertyType::Texture, {}, "bump"),
                    Prop("_EmissionColor", ShaderPropertyType::Color, Vector4(0, 0, 0, 1)),
                    Prop("_Mode", ShaderPropertyType::Float), Prop("_SrcBlend", ShaderPropertyType::Float, Vector4(1, 0, 0, 0)),
                    Prop("_DstBlend", ShaderPropertyType::Float), Prop("_ZWrite", ShaderPropertyType::Float, Vector4(1, 0, 0, 0))};
    d.keywords = {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON", "_EMISSION", "_NORMALMAP"};
    d.tags = {{"RenderType", "Opaque"}};
    return true;
  }
  // Known by name only: it has no properties, keywords or tags.
  if (name == "Hidden/InternalErrorShader") return true;
  return false;
}

}  // namespace

// The name is taken from the member d_, because the parameter d has already been moved from.
Shader::Shader(Description d) : d_(std::move(d)) { set_name(d_.name); }

std::string Shader::passProgram(int pass) const {
  // Any negative pass reads as pass 0, while a pass beyond the list gives an empty string.
  if (pass < 0) pass = 0;
  return pass < static_cast<int>(d_.passPrograms.size()) ? d_.passPrograms[static_cast<size_t>(pass)] : std::string();
}

// A pass index out of range is no error: it goes straight to the shader's own tags.
std::string Shader::GetPassTag(int pass, const std::string& tag) const {
  if (pass >= 0 && pass < static_cast<int>(d_.passTags.size())) {
    const auto& tags = d_.passTags[static_cast<size_t>(pass)];
    if (auto it = tags.find(tag); it != tags.end()) return it->second;
  }
  return GetTag(tag);
}

int Shader::FindPassByTag(const std::string& tag, const std::string& value) const {
  // Checks at least one pass, even if passCount is 0. As GetPassTag falls back to the shader's
  // tags, a shader-wide tag already matches at pass 0 unless that pass overrides it.
  for (int p = 0; p < std::max(1, d_.passCount); ++p)
    if (GetPassTag(p, tag) == value) return p;
  return -1;
}

bool Shader::isSupported() const { return SystemInfo::graphicsShaderLevel() >= d_.minimumShaderLevel; }

Shader* Shader::Create(Description d) {
  Shader* s = ObjectStore::New<Shader>(std::move(d));
  // Appending at the end is what lets an earlier shader of the same name win in Find.
  G().shaders.emplace_back(s);
  return s;
}

Shader* Shader::Find(const std::string& name) {
  auto& g = G();
  // Drops references whose shader is gone, as the search below dereferences each entry.
  std::erase_if(g.shaders, [](const Ref<Shader>& r) { return !r; });
  // By the shader's own name: an asset loader may have renamed the object after its file.
  for (auto& r : g.shaders)
    if (r->d_.name == name) return r.get();
  Description d;
  if (!Builtin(name, d)) return nullptr;
  // A built-in is made on first request and joins the list, so later calls in the same epoch
  // return that instance while it lives.
  return Create(std::move(d));
}

// Unknown names are added, so ids run 1, 2, 3 in order of first use and 0 is never given out.
// Search and insertion share one lock, so two threads asking for the same new name get the same
// id.
int Shader::PropertyToID(const std::string& name) {
  auto& ids = I();
  std::lock_guard lock(ids.mutex);
  auto it = ids.byName.find(name);
  if (it != ids.byName.end()) return it->second;
  int id = static_cast<int>(ids.names.size()) + 1;
  ids.byName.emplace(name, id);
  ids.names.push_back(name);
  return id;
}

std::string Shader::IDToProperty(int id) {
  auto& ids = I();
  std::lock_guard lock(ids.mutex);
  if (id < 1 || id > static_cast<int>(ids.names.size())) return {};
  // Returns a copy made under the lock, since a later insertion may move the strings. Id 1 reads
  // names[0].
  return ids.names[static_cast<size_t>(id - 1)];
}

int Shader::FindPropertyIndex(const std::string& name) const {
  for (size_t i = 0; i < d_.properties.size(); ++i)
    if (d_.properties[i].name == name) return static_cast<int>(i);
  return -1;
}

// Goes from id to name and then searches this shader's list. The pointer refers into the shader's
// description and must not outlive the shader.
const ShaderProperty* Shader::FindProperty(int nameID) const {
  const std::string name = IDToProperty(nameID);
  int i = FindPropertyIndex(name);
  return i < 0 ? nullptr : &d_.properties[static_cast<size_t>(i)];
}

std::string Shader::GetTag(const std::string& tag) const {
  auto it = d_.tags.find(tag);
  return it == d_.tags.end() ? std::string() : it->second;
}

// Setting or getting by name also registers the name when it is new.
void Shader::SetGlobalFloat(const std::string& name, float v) { SetGlobalFloat(PropertyToID(name), v); }
void Shader::SetGlobalFloat(int id, float v) { G().floats[id] = v; }
void Shader::SetGlobalInt(const std::string& name, int v) { SetGlobalInt(PropertyToID(name), v); }
void Shader::SetGlobalInt(int id, int v) {
  G().ints[id] = v;
  // Stored as a float as well, so GetGlobalFloat can read a value that was set as an int.
  G().floats[id] = static_cast<float>(v);
}
void Shader::SetGlobalVector(const std::string& name, Vector4 v) { SetGlobalVector(PropertyToID(name), v); }
void Shader::SetGlobalVector(int id, Vector4 v) { G().vectors[id] = v; }
void Shader::SetGlobalColor(const std::string& name, Color c) { SetGlobalColor(PropertyToID(name), c); }
void Shader::SetGlobalColor(int id, Color c) {
  G().colors[id] = c;
  // Stored as a vector as well, so GetGlobalVector sees colours too.
  G().vectors[id] = c.ToVector4();
}
void Shader::SetGlobalMatrix(const std::string& name, const Matrix4x4& m) { G().matrices[PropertyToID(name)] = m; }
void Shader::SetGlobalTexture(const std::string& name, Texture* t) { SetGlobalTexture(PropertyToID(name), t); }
void Shader::SetGlobalTexture(int id, Texture* t) { G().textures[id] = Ref<Texture>(t); }

float Shader::GetGlobalFloat(const std::string& name) { return GetGlobalFloat(PropertyToID(name)); }
float Shader::GetGlobalFloat(int id) {
  auto& m = G().floats;
  // Uses find rather than the index operator, so reading an unset property adds no entry.
  auto it = m.find(id);
  return it == m.end() ? 0.0f : it->second;
}
int Shader::GetGlobalInt(const std::string& name) { return GetGlobalInt(PropertyToID(name)); }
int Shader::GetGlobalInt(int id) {
  auto& g = G();
  if (auto it = g.ints.find(id); it != g.ints.end()) return it->second;
  // With no int entry, a float is cut towards zero: 2.7 reads as 2.
  if (auto it = g.floats.find(id); it != g.floats.end()) return static_cast<int>(it->second);
  return 0;
}
Vector4 Shader::GetGlobalVector(const std::string& name) { return GetGlobalVector(PropertyToID(name)); }
Vector4 Shader::GetGlobalVector(int id) {
  auto& m = G().vectors;
  auto it = m.find(id);
  return it == m.end() ? Vector4() : it->second;
}
Color Shader::GetGlobalColor(const std::string& name) { return GetGlobalColor(PropertyToID(name)); }
Color Shader::GetGlobalColor(int id) {
  auto& g = G();
  if (auto it = g.colors.find(id); it != g.colors.end()) return it->second;
  // A property set only as a vector can still be read as a colour.
  if (auto it = g.vectors.find(id); it != g.vectors.end()) return Color(it->second);
  return Color();
}
Matrix4x4 Shader::GetGlobalMatrix(const std::string& name) {
  auto& m = G().matrices;
  auto it = m.find(PropertyToID(name));
  // An unset matrix reads as identity, not as zeros.
  return it == m.end() ? Matrix4x4::identity() : it->second;
}
Texture* Shader::GetGlobalTexture(const std::string& name) { return GetGlobalTexture(PropertyToID(name)); }
Texture* Shader::GetGlobalTexture(int id) {
  auto& m = G().textures;
  auto it = m.find(id);
  // Null stands both for a property never set and for one whose reference is empty.
  return it == m.end() ? nullptr : it->second.get();
}

// Keywords form a set, not a count: after enabling one twice, a single disable turns it off. Names
// are not checked against the keywords that shaders declare.
void Shader::EnableKeyword(const std::string& k) { G().keywords.insert(k); }
void Shader::DisableKeyword(const std::string& k) { G().keywords.erase(k); }
bool Shader::IsKeywordEnabled(const std::string& k) { return G().keywords.count(k) > 0; }
std::vector<std::string> Shader::enabledGlobalKeywords() {
  auto& k = G().keywords;
  // The set is ordered, so the list comes out sorted by name, not in order of enabling.
  return std::vector<std::string>(k.begin(), k.end());
}
int Shader::globalMaximumLOD() { return G().maximumLOD; }
void Shader::set_globalMaximumLOD(int lod) { G().maximumLOD = lod; }
// Only counts the call; the count starts again at 0 with a new epoch.
void Shader::WarmupAllShaders() { ++G().warmups; }
int Shader::warmupCount() { return G().warmups; }

}  // namespace engine
