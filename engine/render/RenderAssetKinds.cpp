// Asset kinds of the render layer. Metadata comes from the asset's sidecar (docs/content-format.md):
//   texture: PNG or JPEG; meta "filterMode", "wrapMode" (numbers), "readable" (default true).
//   sprite:  PNG or JPEG plus meta "rect" [x, y, width, height] (default: the whole image),
//            "pivot" [x, y] (normalized, default centre), "pixelsPerUnit" (100),
//            "border" [left, bottom, right, top], "textureRect", "textureRectOffset", "packed",
//            "vertices" [[x, y], ...] (pixels from the rect's lower left) and "triangles" [i, ...]
//            for a tight mesh (default: the rect as a quad);
//            vectors may also be objects ({"x": .., "y": ..}, {"x", "y", "width", "height"}).
//   material: JSON {"shader": name, "renderQueue": n, "keywords": [...], "floats": {name: v},
//            "colors": {name: {r, g, b, a}}, "vectors": {name: {x, y, z, w}},
//            "textures": {name: {"asset": path, "offset": {x, y}, "scale": {x, y}}}, "tags": {k: v}}.
//   shader:  JSON {"name", "properties": [{"name", "type", "default"}], "keywords", "passCount",
//            "renderQueue", "tags", "minimumShaderLevel", "passes": [program name or {"program", "tags"}], "cull": "Off|Front|Back"}, or shader source text, of which the name and Properties block are read.
#include <regex>

#include "engine/content/AssetBundle.h"
#include "engine/content/BundleFormat.h"
#include "engine/core/Debug.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Numbers of a metadata value given as an array [a, b, ...] or an object with the named keys.
bool Numbers(const json& j, std::initializer_list<const char*> keys, float* out) {
  // Arrays are strict and objects lenient: for four keys, [1, 2] fails, while an object with only
  // "x": 1 gives 1, 0, 0, 0. Extra array elements are ignored.
  size_t i = 0;
  if (j.is_array()) {
    if (j.size() < keys.size()) return false;
    for (; i < keys.size(); ++i) {
      // A failure here can leave the first elements of `out` already written, so callers must use
      // `out` only when the result is true.
      if (!j[i].is_number()) return false;
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (!j.is_object()) return false;
  for (const char* k : keys) {
    auto it = j.find(k);
    out[i++] = it != j.end() && it->is_number() ? it->get<float>() : 0.0f;
  }
  return true;
}

// `r` is assigned only after a full read, so a missing or malformed value leaves the caller's
// default in place. MakeSprite relies on this and ignores the result; the two vector helpers below
// work the same way.
bool MetaRect(const json& m, const char* key, Rect& r) {
  auto it = m.find(key);
  float v[4];
  if (it == m.end() || !Numbers(*it, {"x", "y", "width", "height"}, v)) return false;
  r = Rect(v[0], v[1], v[2], v[3]);
  return true;
}

bool MetaVector2(const json& m, const char* key, Vector2& out) {
  auto it = m.find(key);
  float v[2];
  if (it == m.end() || !Numbers(*it, {"x", "y"}, v)) return false;
  out = Vector2(v[0], v[1]);
  return true;
}

// An array is taken by position, so a border [left, bottom, right, top] lands in x, y, z, w; as an
// object it must use those four letters as keys.
bool MetaVector4(const json& m, const char* key, Vector4& out) {
  auto it = m.find(key);
  float v[4];
  if (it == m.end() || !Numbers(*it, {"x", "y", "z", "w"}, v)) return false;
  out = Vector4(v[0], v[1], v[2], v[3]);
  return true;
}

// A value of another type also gives `def`, where json::value would throw.
float Num(const json& j, const char* key, float def) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : def;
}

// Serves both the texture kind and MakeSprite, so the filter, wrap and readable settings in a
// sprite's metadata apply to its image too. Returns null when the bytes can't be decoded.
Texture2D* DecodeTexture(const AssetSource& s) {
  Texture2D* tex = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
  if (!tex->LoadImage(s.bytes)) {
    Debug::LogError("Texture " + s.path + " is not a PNG or JPEG image");
    // The texture was created only to receive the image, so it is destroyed before the failure is
    // reported to the caller.
    Object::DestroyImmediate(tex);
    return nullptr;
  }
  if (s.meta.is_object()) {
    if (auto it = s.meta.find("filterMode"); it != s.meta.end() && it->is_number_integer())
      tex->set_filterMode(static_cast<FilterMode>(it->get<int>()));
    if (auto it = s.meta.find("wrapMode"); it != s.meta.end() && it->is_number_integer())
      tex->set_wrapMode(static_cast<TextureWrapMode>(it->get<int>()));
    // Only an explicit false gets here; a missing or non-boolean value leaves the texture
    // readable. This comes last, after the pixels and modes are set.
    if (auto it = s.meta.find("readable"); it != s.meta.end() && it->is_boolean() && !it->get<bool>())
      tex->Apply(false, true);
  }
  tex->set_name(s.name);
  return tex;
}

Object* MakeSprite(const AssetSource& s) {
  Texture2D* tex = DecodeTexture(s);
  if (!tex) return nullptr;
  // Metadata that is not an object is treated as empty. The conditional makes a temporary, which
  // the const reference keeps alive to the end of the function.
  const json& m = s.meta.is_object() ? s.meta : json::object();
  Sprite::Data d;
  // The whole image is set first and stays when the metadata has no usable "rect".
  d.rect = Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
  MetaRect(m, "rect", d.rect);
  MetaVector2(m, "pivot", d.pivot);
  d.pixelsPerUnit = Num(m, "pixelsPerUnit", 100.0f);
  MetaVector4(m, "border", d.border);
  MetaRect(m, "textureRect", d.textureRect);
  MetaVector2(m, "textureRectOffset", d.textureRectOffset);
  if (auto it = m.find("packed"); it != m.end() && it->is_boolean()) d.packed = it->get<bool>();
  if (auto it = m.find("vertices"); it != m.end() && it->is_array())
    for (const json& v : *it) {
      float xy[2];
      if (Numbers(v, {"x", "y"}, xy)) d.meshVertices.emplace_back(xy[0], xy[1]);
    }
  if (auto it = m.find("triangles"); it != m.end() && it->is_array())
    for (const json& v : *it)
      if (v.is_number_integer()) d.meshTriangles.push_back(v.get<int>());
  Sprite* sprite = Sprite::Create(tex, d);
  if (!sprite) Debug::LogError("Sprite " + s.path + " has a rectangle outside its texture");
  return sprite;
}

// An asset of any loaded bundle by path.
Object* LoadByPath(const std::string& path) {
  // The first loaded bundle that contains the path decides: its result is returned even if null,
  // and later bundles are not tried.
  for (AssetBundle* b : AssetBundle::GetAllLoadedAssetBundles())
    if (b->Contains(path)) return b->LoadAsset(path);
  return nullptr;
}

// A shader by name, loading the shaders of the loaded bundles when it is not known yet (a material may
// come out of its bundle before the shader it uses).
Shader* FindShader(const std::string& name) {
  if (Shader* sh = Shader::Find(name)) return sh;
  for (AssetBundle* b : AssetBundle::GetAllLoadedAssetBundles())
    for (const std::string& path : b->GetAllAssetNames()) {
      // The kind is checked first so that the search loads no textures, materials or other assets.
      if (b->GetAssetKind(path) != bundle::kind::Shader) continue;
      // The loaded object itself is not used: loading creates the shader, and the lookup by name
      // is then repeated, because an asset's path need not match the name its shader declares.
      // Shaders loaded before the match stay loaded, and a name found nowhere costs loading every
      // shader in every loaded bundle.
      b->LoadAsset(path, bundle::kind::Shader);
      if (Shader* sh = Shader::Find(name)) return sh;
    }
  return nullptr;
}

// The shader is resolved first because the material is created from it. Each section after that is
// optional: one of the wrong type is skipped, as are most malformed entries, so a partly wrong
// document still yields a material.
Object* MakeMaterial(const AssetSource& s) {
  // With exceptions turned off by the last argument, malformed text comes back as a discarded
  // value, which the next test catches.
  json doc = json::parse(s.bytes, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Debug::LogError("Material " + s.path + " is not a JSON object");
    return nullptr;
  }
  Shader* shader = FindShader(doc.value("shader", std::string("Standard")));
  if (!shader) {
    Debug::LogWarning("Material " + s.path + ": shader " + doc.value("shader", std::string()) + " not found");
    // A missing shader does not fail the load; the material is built on the error shader instead
    // and still receives its values.
    shader = Shader::Find("Hidden/InternalErrorShader");
  }
  Material* mat = Material::Create(shader);
  if (auto it = doc.find("renderQueue"); it != doc.end() && it->is_number_integer()) mat->set_renderQueue(it->get<int>());
  if (auto it = doc.find("keywords"); it != doc.end() && it->is_array())
    for (const auto& k : *it)
      if (k.is_string()) mat->EnableKeyword(k.get<std::string>());
  if (auto it = doc.find("floats"); it != doc.end() && it->is_object())
    for (const auto& [k, v] : it->items())
      if (v.is_number()) mat->SetFloat(k, v.get<float>());
  if (auto it = doc.find("colors"); it != doc.end() && it->is_object())
    for (const auto& [k, v] : it->items()) {
      Color c;
      // The colour is set only when the read succeeds, so a malformed entry doesn't overwrite the
      // property with a default.
      if (FieldArchive::Read(v, c)) mat->SetColor(k, c);
    }
  if (auto it = doc.find("vectors"); it != doc.end() && it->is_object())
    for (const auto& [k, v] : it->items()) {
      Vector4 vec;
      if (FieldArchive::Read(v, vec)) mat->SetVector(k, vec);
    }
  if (auto it = doc.find("textures"); it != doc.end() && it->is_object())
    for (const auto& [k, v] : it->items()) {
      if (!v.is_object()) continue;
      if (auto a = v.find("asset"); a != v.end() && a->is_string()) {
        // The texture may be in a different bundle from the material, but that bundle must already
        // be loaded.
        Object* o = LoadByPath(a->get<std::string>());
        Texture* t = dynamic_cast<Texture*>(o);
        // The path may also name a sprite, whose texture is then used. A null `o` passes through
        // both casts as null and ends in the warning.
        if (!t)
          if (auto* sp = dynamic_cast<Sprite*>(o)) t = sp->texture();
        if (t) mat->SetTexture(k, t);
        else Debug::LogWarning("Material " + s.path + ": texture " + a->get<std::string>() + " not found");
      }
      // Offset and scale are applied even when the entry names no texture or it wasn't found;
      // without values they are (0, 0) and (1, 1).
      Vector2 offset = Vector2::zero(), scale = Vector2::one();
      if (auto o = v.find("offset"); o != v.end()) FieldArchive::Read(*o, offset);
      if (auto sc = v.find("scale"); sc != v.end()) FieldArchive::Read(*sc, scale);
      mat->SetTextureOffset(k, offset);
      mat->SetTextureScale(k, scale);
    }
  if (auto it = doc.find("tags"); it != doc.end() && it->is_object())
    for (const auto& [k, v] : it->items())
      if (v.is_string()) mat->SetOverrideTag(k, v.get<std::string>());
  return mat;
}

ShaderPropertyType TypeFromText(const std::string& t) {
  if (t == "Color") return ShaderPropertyType::Color;
  if (t == "Vector") return ShaderPropertyType::Vector;
  // A prefix test, so "Range(0, 1)" with its limits matches as well as plain "Range". A type none
  // of these tests recognises ends up as Float.
  if (t.rfind("Range", 0) == 0) return ShaderPropertyType::Range;
  if (t == "2D" || t == "3D" || t == "Cube" || t == "Texture" || t == "2DArray") return ShaderPropertyType::Texture;
  if (t == "Int" || t == "Integer") return ShaderPropertyType::Int;
  return ShaderPropertyType::Float;
}

// Picks out the few facts needed with regular expressions and does not parse the language. The
// expressions are static, so each is compiled once. Returns false only when no quoted shader name
// is found.
bool ShaderFromSource(const std::string& text, Shader::Description& d) {
  std::smatch m;
  static const std::regex nameRe("Shader\\s+\"([^\"]+)\"");
  if (!std::regex_search(text, m, nameRe)) return false;
  d.name = m[1];
  // Property lines: [attributes] _Name ("Label", Type) = default
  static const std::regex propRe("(_[A-Za-z0-9_]+)\\s*\\(\\s*\"[^\"]*\"\\s*,\\s*([A-Za-z0-9]+)[^)]*\\)?\\)\\s*=\\s*([^\\n{]+)");
  // For example, _Gloss ("Smoothness", Range(0,1)) = 0.5 gives the name _Gloss, the type Range and
  // the default 0.5. The default ends at a line break or an opening brace, so "white" {} yields
  // just the quoted word.
  auto begin = std::sregex_iterator(text.begin(), text.end(), propRe);
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    ShaderProperty p;
    p.name = (*it)[1];
    p.type = TypeFromText((*it)[2]);
    // Copied into a named string because the matches below hold iterators into it and must not
    // outlive it.
    std::string def = (*it)[3];
    std::smatch nums;
    // A default of (1, 0.5, .25, 1) gives the four numbers 1, 0.5, 0.25 and 1.
    static const std::regex numRe("-?[0-9]*\\.?[0-9]+");
    std::vector<float> values;
    for (auto n = std::sregex_iterator(def.begin(), def.end(), numRe); n != std::sregex_iterator(); ++n)
      values.push_back(std::stof((*n)[0]));
    if (p.type == ShaderPropertyType::Texture) {
      static const std::regex texRe("\"([^\"]*)\"");
      if (std::regex_search(def, nums, texRe)) p.defaultTexture = nums[1];
    } else {
      // A single number fills only the first component; numbers after the fourth are dropped
      // because the default is a four-component vector.
      for (size_t i = 0; i < values.size() && i < 4; ++i) p.defaultValue[static_cast<int>(i)] = values[i];
    }
    d.properties.push_back(p);
  }
  static const std::regex queueRe("\"Queue\"\\s*=\\s*\"([A-Za-z]+)([+-][0-9]+)?\"");
  if (std::regex_search(text, m, queueRe)) {
    const std::string q = m[1];
    // "Geometry" and unknown queue names fall through to 2000.
    int base = q == "Background" ? 1000 : q == "AlphaTest" ? 2450 : q == "Transparent" ? 3000 : q == "Overlay" ? 4000 : 2000;
    // "Transparent+10" gives 3000 + 10 = 3010. The offset must follow the name without a space, or
    // the expression does not match and the queue is left alone.
    if (m[2].matched) base += std::stoi(m[2]);
    d.renderQueue = base;
  }
  int passes = 0;
  // The word boundary keeps names that merely end in Pass, such as GrabPass, out of the count.
  static const std::regex passRe("\\bPass\\s*\\{");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), passRe); it != std::sregex_iterator(); ++it) ++passes;
  // A shader has at least one pass, even if the text shows none.
  d.passCount = std::max(1, passes);
  return true;
}

// Tries JSON first; whatever is not a JSON object is read as shader source. A document without a
// name takes the asset's name.
Object* MakeShader(const AssetSource& s) {
  Shader::Description d;
  json doc = json::parse(s.bytes, nullptr, false);
  if (!doc.is_discarded() && doc.is_object()) {
    d.name = doc.value("name", s.name);
    if (auto it = doc.find("properties"); it != doc.end() && it->is_array())
      for (const auto& p : *it) {
        if (!p.is_object() || !p.contains("name")) continue;
        ShaderProperty prop;
        prop.name = p.value("name", std::string());
        prop.type = TypeFromText(p.value("type", std::string("Float")));
        if (auto dv = p.find("default"); dv != p.end()) {
          // The type of the default decides where it goes: a number into x, a string into the
          // default texture name, an object into the whole vector.
          if (dv->is_number()) prop.defaultValue.x = dv->get<float>();
          else if (dv->is_string()) prop.defaultTexture = dv->get<std::string>();
          else if (dv->is_object()) {
            // The key "r" tells a colour from a vector; the colour is then stored in vector form,
            // so both share one field.
            if (dv->contains("r")) {
              Color c;
              FieldArchive::Read(*dv, c);
              prop.defaultValue = c.ToVector4();
            } else {
              FieldArchive::Read(*dv, prop.defaultValue);
            }
          }
        }
        d.properties.push_back(prop);
      }
    if (auto it = doc.find("keywords"); it != doc.end() && it->is_array())
      for (const auto& k : *it)
        if (k.is_string()) d.keywords.push_back(k.get<std::string>());
    d.passCount = doc.value("passCount", 1);
    d.renderQueue = doc.value("renderQueue", 2000);
    d.minimumShaderLevel = doc.value("minimumShaderLevel", 0);
    if (auto it = doc.find("passes"); it != doc.end() && it->is_array()) {
      for (const auto& p : *it) {
        // A pass is its program's name, or {"program": name, "tags": {k: v}}.
        std::string program = p.is_string() ? p.get<std::string>() : std::string();
        std::map<std::string, std::string> tags;
        if (p.is_object()) {
          program = p.value("program", std::string());
          if (auto t = p.find("tags"); t != p.end() && t->is_object())
            for (const auto& [k, v] : t->items())
              if (v.is_string()) tags[k] = v.get<std::string>();
        }
        // Both lists grow together, so an index means the same pass in each. A pass given as a
        // plain name gets an empty tag map, and an entry that is neither text nor object still
        // takes its place with an empty program name.
        d.passPrograms.push_back(program);
        d.passTags.push_back(std::move(tags));
      }
      // The count is raised to cover the listed passes but never lowered: 1 with three passes
      // becomes 3, while 4 with two stays 4.
      d.passCount = std::max(d.passCount, static_cast<int>(d.passPrograms.size()));
    }
    if (auto it = doc.find("cull"); it != doc.end() && it->is_string()) {
      const std::string c = it->get<std::string>();
      // Unrecognised text means Off; without a "cull" string the description keeps its own
      // default.
      d.cull = c == "Back" ? CullMode::Back : c == "Front" ? CullMode::Front : CullMode::Off;
    }
    if (auto it = doc.find("tags"); it != doc.end() && it->is_object())
      for (const auto& [k, v] : it->items())
        if (v.is_string()) d.tags[k] = v.get<std::string>();
  } else if (!ShaderFromSource(s.bytes, d)) {
    Debug::LogError("Shader " + s.path + " names no shader");
    return nullptr;
  }
  return Shader::Create(std::move(d));
}

}  // namespace

void RegisterRenderAssetKinds() {
  // The lambda turns the Texture2D pointer into the Object pointer a loader returns; the other
  // loaders already return that type.
  AssetBundle::RegisterKind(bundle::kind::Texture, [](const AssetSource& s) -> Object* { return DecodeTexture(s); });
  AssetBundle::RegisterKind(bundle::kind::Sprite, MakeSprite);
  AssetBundle::RegisterKind(bundle::kind::Material, MakeMaterial);
  AssetBundle::RegisterKind(bundle::kind::Shader, MakeShader);
  RegisterMeshAssetKind();
}

}  // namespace engine
