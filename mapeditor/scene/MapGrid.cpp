#include "mapeditor/scene/MapGrid.h"

#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "mapeditor/scene/MapGridManager.h"

namespace com::vorkelgame::tools {
namespace {

engine::ui::Text* ChildText(engine::Transform* t, const char* name) {
  for (int i = 0; i < t->childCount(); ++i) {
    engine::Transform* c = t->GetChild(i);
    if (c->gameObject()->name() == name) return c->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  }
  return nullptr;
}

std::string Utf8(const engine::Ref<engine::ui::Text>& t) {
  if (!t) return {};
  std::string out;
  for (char16_t c : t->text()) out += static_cast<char>(c);  // labels are ASCII digits and signs
  return out;
}

// A flat-topped hexagon at y 0, facing up, whose corners touch the neighbouring cells at the cell
// scale (world circumradius GridRadius).
engine::Mesh* FallbackCellMesh() {
  static engine::Ref<engine::Mesh> mesh;
  if (!mesh) {
    engine::Mesh* m = engine::ObjectStore::New<engine::Mesh>();
    m->set_name("GridHex");
    const float r = AdventureConst::GridRadius / AdventureConst::GridSize;
    std::vector<engine::Vector3> v{engine::Vector3()};
    for (int i = 0; i < 6; ++i) {
      const float a = static_cast<float>(i) * 3.14159265f / 3.0f;
      v.emplace_back(r * std::cos(a), 0.0f, r * std::sin(a));
    }
    std::vector<int> tris;
    for (int i = 0; i < 6; ++i) tris.insert(tris.end(), {0, 1 + (i + 1) % 6, 1 + i});  // clockwise from above
    m->set_vertices(std::move(v));
    m->set_triangles(std::move(tris));
    mesh = engine::Ref<engine::Mesh>(m);
  }
  return mesh.get();
}

}  // namespace

const std::array<engine::Color32, 6> MapGrid::kStateColors = {
    engine::Color32(255, 255, 255, 40), engine::Color32(0, 255, 0, 80),    engine::Color32(255, 200, 0, 100),
    engine::Color32(255, 255, 0, 100),  engine::Color32(137, 207, 240, 120), engine::Color32(255, 0, 255, 50)};

void MapGrid::Awake() {
  // Editor templates carry no mesh of their own: cells then share a hexagon, so the brush and
  // pointer rays find them.
  if (auto* filter = GetComponent<engine::MeshFilter>(); filter && !filter->sharedMesh()) filter->set_sharedMesh(FallbackCellMesh());
  if (auto* collider = GetComponent<engine::MeshCollider>(); collider && !collider->sharedMesh())
    if (auto* filter = GetComponent<engine::MeshFilter>()) collider->set_sharedMesh(filter->sharedMesh());
  if (auto* r = GetComponent<engine::Renderer>()) {
    if (!r->sharedMaterial()) {  // a template without a material still shows its tint
      static engine::Ref<engine::Material> fallback;
      if (!fallback) {
        fallback = engine::Ref<engine::Material>(engine::Material::Create(static_cast<engine::Shader*>(nullptr)));
        fallback->set_name("GridTint");
      }
      r->set_sharedMaterial(fallback.get());
    }
    material = engine::Ref<engine::Material>(r->material());
  }
  site = engine::Ref<engine::ui::Text>(ChildText(transform(), "Site"));
  value = engine::Ref<engine::ui::Text>(ChildText(transform(), "Value"));
  ChangeState(MapGridState::Default);
}

void MapGrid::OnDestroy() {
  // The cell's own material copy goes with it.
  if (engine::Material* m = material.get()) engine::Object::Destroy(m);
  material.reset();
}

void MapGrid::ChangeState(MapGridState s) {
  state = s;
  SetColor(GetColorByState(s));
}

engine::Color32 MapGrid::GetColorByState(MapGridState s) {
  const int i = static_cast<int>(s);
  return i >= 0 && i < static_cast<int>(kStateColors.size()) ? kStateColors[static_cast<size_t>(i)] : kStateColors[0];
}

void MapGrid::SetColor(engine::Color32 color) {
  if (engine::Material* m = material.get()) m->SetColor(kTintProperty, color);
}

engine::Color32 MapGrid::GetColor() const {
  const engine::Material* m = material.get();
  return m ? engine::Color32(m->GetColor(kTintProperty)) : engine::Color32();
}

void MapGrid::SetSite(int row_, int col_) {
  row = row_;
  col = col_;
  if (site) site->set_text(std::to_string(col) + "," + std::to_string(row));
  key = col + row * 10000;
}

void MapGrid::SetValue(int v) {
  if (value) value->set_text(std::to_string(v));
}

const std::string& MapGrid::cellName() const { return gameObject()->name(); }
void MapGrid::set_cellName(const std::string& n) { gameObject()->set_name(n); }
std::string MapGrid::siteText() const { return Utf8(site); }
std::string MapGrid::valueText() const { return Utf8(value); }

MapGrid* MapGrid::Clone() const {
  MapGrid* g = MapGridManager::I().NewMapGrid();
  if (!g) return nullptr;
  g->state = state;
  g->SetSite(row, col);
  engine::Transform* t = g->transform();
  t->SetParent(transform()->parent(), false);
  t->set_localScale(transform()->localScale());
  t->set_localRotation(transform()->localRotation());
  t->set_localPosition(transform()->localPosition());
  return g;
}

}  // namespace com::vorkelgame::tools
