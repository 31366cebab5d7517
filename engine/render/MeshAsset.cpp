/*
 * Turns the JSON text of a mesh asset into a Mesh and registers that reader for the mesh kind of
 * asset bundles. MeshFromJson reads the arrays into plain vectors, checks them against each other,
 * and only then creates the mesh, so a rejected file leaves no half-filled object behind. The
 * helpers report bad content by throwing Bad, which MeshFromJson turns into a null result and an
 * error text.
 */
#include "engine/render/MeshAsset.h"

#include <nlohmann/json.hpp>

#include "engine/content/AssetBundle.h"
#include "engine/content/BundleFormat.h"
#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Not derived from std::exception, so it needs its own catch beside the one for the JSON library's
// errors.
struct Bad {
  std::string what;
};

// Demands exactly n entries. Whole numbers are accepted and converted to float.
std::vector<float> Floats(const json& v, size_t n, const char* what) {
  if (!v.is_array() || v.size() != n) throw Bad{std::string(what) + " needs " + std::to_string(n) + " numbers"};
  std::vector<float> out;
  for (const json& x : v) {
    if (!x.is_number()) throw Bad{std::string(what) + " holds a non-number"};
    out.push_back(x.get<float>());
  }
  return out;
}

// A missing key gives an empty list, which is how optional attributes are left out; a key that is
// present must hold an array of n-number arrays.
template <class T, class Make>
std::vector<T> List(const json& doc, const char* key, size_t n, Make make) {
  std::vector<T> out;
  auto it = doc.find(key);
  if (it == doc.end()) return out;
  if (!it->is_array()) throw Bad{std::string(key) + " is not an array"};
  for (const json& e : *it) out.push_back(make(Floats(e, n, key)));
  return out;
}

std::vector<int> Indices(const json& v, const char* what) {
  if (!v.is_array()) throw Bad{std::string(what) + " is not an array"};
  std::vector<int> out;
  for (const json& x : v) {
    // A number written with a fraction, such as 1.0, is refused here too.
    if (!x.is_number_integer()) throw Bad{std::string(what) + " holds a non-integer"};
    out.push_back(x.get<int>());
  }
  return out;
}

}  // namespace

Mesh* MeshFromJson(std::string_view bytes, const std::string& name, std::string* error) {
  try {
    const json doc = json::parse(bytes.begin(), bytes.end());
    if (!doc.is_object()) throw Bad{"not an object"};
    auto verts = List<Vector3>(doc, "vertices", 3, [](const std::vector<float>& f) { return Vector3(f[0], f[1], f[2]); });
    auto normals = List<Vector3>(doc, "normals", 3, [](const std::vector<float>& f) { return Vector3(f[0], f[1], f[2]); });
    auto uv = List<Vector2>(doc, "uv", 2, [](const std::vector<float>& f) { return Vector2(f[0], f[1]); });
    auto colors = List<Color>(doc, "colors", 4, [](const std::vector<float>& f) { return Color(f[0], f[1], f[2], f[3]); });
    // Four bone indices, then their four weights: [2,0,0,0,1,0,0,0] ties a vertex wholly to bone
    // 2. The indices are read as floats and cut to whole numbers.
    auto weights = List<BoneWeight>(doc, "boneWeights", 8, [](const std::vector<float>& f) {
      BoneWeight w;
      w.boneIndex0 = static_cast<int>(f[0]);
      w.boneIndex1 = static_cast<int>(f[1]);
      w.boneIndex2 = static_cast<int>(f[2]);
      w.boneIndex3 = static_cast<int>(f[3]);
      w.weight0 = f[4];
      w.weight1 = f[5];
      w.weight2 = f[6];
      w.weight3 = f[7];
      return w;
    });
    auto binds = List<Matrix4x4>(doc, "bindposes", 16, [](const std::vector<float>& f) {
      return Matrix4x4(Vector4(f[0], f[1], f[2], f[3]), Vector4(f[4], f[5], f[6], f[7]),
                       Vector4(f[8], f[9], f[10], f[11]), Vector4(f[12], f[13], f[14], f[15]));
    });
    std::vector<std::vector<int>> subs;
    // submeshes wins when both keys are present, and triangles is then not read at all.
    if (auto it = doc.find("submeshes"); it != doc.end()) {
      if (!it->is_array()) throw Bad{"submeshes is not an array"};
      for (const json& s : *it) subs.push_back(Indices(s, "submeshes"));
    } else if (auto t = doc.find("triangles"); t != doc.end()) {
      subs.push_back(Indices(*t, "triangles"));
    }
    const size_t n = verts.size();
    // Zero entries mean the attribute is absent; any other count must equal the vertex count.
    auto sized = [n](size_t got, const char* what) {
      if (got != 0 && got != n) throw Bad{std::string(what) + " needs one entry per vertex"};
    };
    sized(normals.size(), "normals");
    sized(uv.size(), "uv");
    sized(colors.size(), "colors");
    sized(weights.size(), "boneWeights");
    // Repeats the checks of Mesh::SetTriangles up front, so that bad indices fail the whole file
    // instead of leaving a submesh empty.
    for (const auto& s : subs) {
      if (s.size() % 3 != 0) throw Bad{"triangles are not a multiple of 3"};
      for (int i : s)
        if (i < 0 || static_cast<size_t>(i) >= n) throw Bad{"a triangle index is out of range"};
    }
    auto* mesh = ObjectStore::New<Mesh>();
    mesh->set_name(name);
    // Vertices go first because the attribute setters and SetTriangles check against their count.
    mesh->set_vertices(std::move(verts));
    mesh->set_normals(std::move(normals));
    mesh->set_uv(std::move(uv));
    mesh->set_colors(std::move(colors));
    mesh->set_boneWeights(std::move(weights));
    mesh->set_bindposes(std::move(binds));
    // SetTriangles refuses a submesh that does not exist yet, so the count is set before the loop.
    // Without any index list the mesh keeps one empty submesh.
    mesh->set_subMeshCount(subs.empty() ? 1 : static_cast<int>(subs.size()));
    for (size_t i = 0; i < subs.size(); ++i) mesh->SetTriangles(std::move(subs[i]), static_cast<int>(i), false);
    // The loop passes false for the bounds, so they are computed once here, also when there are no
    // submeshes.
    mesh->RecalculateBounds();
    return mesh;
  } catch (const Bad& b) {
    // error may be null, and it is written only on failure.
    if (error) *error = b.what;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
  return nullptr;
}

void RegisterMeshAssetKind() {
  AssetBundle::RegisterKind(bundle::kind::Mesh, [](const AssetSource& s) -> Object* {
    std::string error;
    Mesh* m = MeshFromJson(s.bytes, s.name, &error);
    if (!m) Debug::LogError("Mesh " + s.path + " is not a mesh file: " + error);
    return m;
  });
}

}  // namespace engine
