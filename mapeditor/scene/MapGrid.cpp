/*
 * Gives a hex cell its mesh, tint and labels, and keeps track of the live cells. Awake fills in
 * missing meshes, takes the base material, finds the labels, joins the shared cell list and
 * applies the default state; tinting has no effect before that. A colour change never edits a
 * material in place: the cell switches to a copy shared by all cells with the same source and
 * tint. OnDestroy takes the cell out of the list, relying on the index that each cell stores for
 * itself.
 */
#include "mapeditor/scene/MapGrid.h"

#include <cmath>
#include <unordered_map>

#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "mapeditor/scene/GridLabels.h"
#include "mapeditor/scene/MapGridManager.h"

namespace com::vorkelgame::tools {
namespace {

// Looks at direct children only for the name, then searches below the first match for the text.
// Null when no child has that name.
engine::ui::Text* ChildText(engine::Transform* t, const char* name) {
  for (int i = 0; i < t->childCount(); ++i) {
    engine::Transform* c = t->GetChild(i);
    if (c->gameObject()->name() == name) return c->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  }
  return nullptr;
}

// Dereferences the handle untested, so callers check it first.
std::string Utf8(const engine::Ref<engine::ui::Text>& t) {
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
    // The cell's transform multiplies by GridSize again, so it is divided out here.
    const float r = AdventureConst::GridRadius / AdventureConst::GridSize;
    std::vector<engine::Vector3> v{engine::Vector3()};
    for (int i = 0; i < 6; ++i) {
      // Corners lie 60 degrees apart from the x axis on: corner 0 at x r, corner 1 at x r/2 and z
      // about 0.866 r.
      const float a = static_cast<float>(i) * 3.14159265f / 3.0f;
      v.emplace_back(r * std::cos(a), 0.0f, r * std::sin(a));
    }
    std::vector<int> tris;
    // Vertex 0 is the centre and corner i is vertex 1 + i. For i = 5 the modulo wraps to give 0,
    // 1, 6, which closes the fan.
    for (int i = 0; i < 6; ++i) tris.insert(tris.end(), {0, 1 + (i + 1) % 6, 1 + i});  // clockwise from above
    m->set_vertices(std::move(v));
    m->set_triangles(std::move(tris));
    mesh = engine::Ref<engine::Mesh>(m);
  }
  return mesh.get();
}


// Weak handles, so a cell the engine dropped without its OnDestroy (a reset) reads as null; the
// list starts empty again with each run of the engine.
std::vector<engine::Ref<MapGrid>>& LiveCells() {
  static std::vector<engine::Ref<MapGrid>> cells;
  static int epoch = -1;
  if (epoch != engine::PlayerEpoch()) {
    cells.clear();
    epoch = engine::PlayerEpoch();
  }
  return cells;
}

engine::Material* CellShaderMaterial() {
  static engine::Ref<engine::Material> material;
  if (!material) {
    // A shader already registered under this name wins; the description below is only built when
    // there is none.
    engine::Shader* shader = engine::Shader::Find(MapGrid::kCellShader);
    if (!shader) {
      engine::Shader::Description d;
      d.name = MapGrid::kCellShader;
      engine::ShaderProperty tint;
      tint.name = MapGrid::kTintProperty;
      tint.type = engine::ShaderPropertyType::Color;
      tint.defaultValue = engine::Vector4(1, 1, 1, 1);
      d.properties = {tint};
      d.renderQueue = 3000;
      d.tags = {{"Queue", "Transparent"}, {"RenderType", "Transparent"}};
      shader = engine::Shader::Create(d);
    }
    material = engine::Ref<engine::Material>(engine::Material::Create(shader));
    material->set_name("GridTint");
  }
  return material.get();
}

}  // namespace

// Indexed by the numeric value of MapGridState, so both must keep the same order: Road is 1 and
// gets the green entry.
const std::array<engine::Color32, 6> MapGrid::kStateColors = {
    engine::Color32(255, 255, 255, 40), engine::Color32(0, 255, 0, 80),    engine::Color32(255, 200, 0, 100),
    engine::Color32(255, 255, 0, 100),  engine::Color32(137, 207, 240, 120), engine::Color32(255, 0, 255, 50)};

const std::vector<engine::Ref<MapGrid>>& MapGrid::All() { return LiveCells(); }

// Looks up one copy per pair of source instance id and packed colour; tint (255, 255, 255, 40)
// packs to 0xFFFFFF28. The result is shared, so changing it would recolour every cell that shows
// it.
engine::Material* MapGrid::TintedMaterial(engine::Material* source, engine::Color32 tint) {
  if (!source) source = CellShaderMaterial();
  struct Key {
    int source;
    std::uint32_t tint;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    // Id in the upper 32 bits and tint in the lower, so different keys feed different numbers to
    // the hash.
    size_t operator()(const Key& k) const { return std::hash<std::uint64_t>()((std::uint64_t(std::uint32_t(k.source)) << 32) | k.tint); }
  };
  static std::unordered_map<Key, engine::Ref<engine::Material>, Hash> shared;
  const Key k{source->GetInstanceID(), (std::uint32_t(tint.r) << 24) | (std::uint32_t(tint.g) << 16) |
                                           (std::uint32_t(tint.b) << 8) | tint.a};
  // Cells are tinted in runs of one pair (a layer being built, an area painted): the last answer
  // is kept at hand while its material lives.
  static Key lastKey{0, 0};
  static engine::Ref<engine::Material> last;
  if (k == lastKey)
    if (engine::Material* m = last.get()) return m;
  engine::Ref<engine::Material>& m = shared[k];
  // True for a new key and also for an entry whose material has been destroyed; both get a fresh
  // copy in the same slot.
  if (!m) {
    engine::Material* copy = engine::Material::Create(source);
    copy->set_name(source->name() + " (tinted)");
    copy->SetColor(kTintProperty, tint);
    m = engine::Ref<engine::Material>(copy);
  }
  lastKey = k;
  last = m;
  return m.get();
}

void MapGrid::Awake() {
  // Editor templates carry no mesh of their own: cells then share a hexagon, so the brush and
  // pointer rays find them.
  auto* filter = GetComponent<engine::MeshFilter>();
  // The filter comes first because the collider takes its mesh from it.
  if (filter && !filter->sharedMesh()) filter->set_sharedMesh(FallbackCellMesh());
  if (auto* collider = GetComponent<engine::MeshCollider>(); collider && !collider->sharedMesh() && filter)
    collider->set_sharedMesh(filter->sharedMesh());
  if (auto* r = GetComponent<engine::Renderer>()) {
    // A template without a material still shows its tint, through the cell shader.
    base_ = engine::Ref<engine::Material>(r->sharedMaterial() ? r->sharedMaterial() : CellShaderMaterial());
    material = base_;
  }
  site = engine::Ref<engine::ui::Text>(ChildText(transform(), "Site"));
  value = engine::Ref<engine::ui::Text>(ChildText(transform(), "Value"));
  GridLabels::Ensure();
  auto& cells = LiveCells();
  static size_t pruned = 0;
  // Waiting until the list has doubled plus 1024 keeps the average cost per new cell small: after
  // a prune that leaves 500 entries, the next runs at 2024.
  if (cells.size() >= 2 * pruned + 1024) {  // entries of cells dropped without their OnDestroy
    std::erase_if(cells, [](const engine::Ref<MapGrid>& c) { return !c; });
    // Erasing shifts entries, and OnDestroy finds a cell by its index_, so survivors are
    // renumbered.
    for (size_t i = 0; i < cells.size(); ++i) cells[i]->index_ = static_cast<int>(i);
    pruned = cells.size();
  }
  // Read before the append, so it names the slot this cell is about to fill.
  index_ = static_cast<int>(cells.size());
  cells.emplace_back(this);
  // Has to follow the base material, without which SetColor returns early.
  ChangeState(MapGridState::Default);
}

void MapGrid::OnDestroy() {
  material.reset();
  auto& cells = LiveCells();
  // The slot must hold this cell or a handle that no longer resolves. The bounds test covers a
  // list emptied by a new engine run.
  if (index_ >= 0 && index_ < static_cast<int>(cells.size()) &&
      (cells[static_cast<size_t>(index_)].get() == this || !cells[static_cast<size_t>(index_)])) {
    // The last entry fills the gap and learns its new index, so removal takes constant time but
    // does not keep the order: in a list of four, removing slot 1 moves slot 3 there.
    cells[static_cast<size_t>(index_)] = std::move(cells.back());
    if (MapGrid* moved = cells[static_cast<size_t>(index_)].get()) moved->index_ = index_;
    cells.pop_back();
  }
  // Makes a second call skip the removal.
  index_ = -1;
}

void MapGrid::ChangeState(MapGridState s) {
  state = s;
  SetColor(GetColorByState(s));
}

engine::Color32 MapGrid::GetColorByState(MapGridState s) {
  const int i = static_cast<int>(s);
  // A value outside the table falls back to the Default colour.
  return i >= 0 && i < static_cast<int>(kStateColors.size()) ? kStateColors[static_cast<size_t>(i)] : kStateColors[0];
}

void MapGrid::SetColor(engine::Color32 color) {
  engine::Material* source = base_.get();
  if (!source) return;
  // Tints start from the template's material, not from the one on show, so copies are not made of
  // copies.
  engine::Material* m = TintedMaterial(source, color);
  // Painting a cell with the colour it already has ends here and leaves the renderer untouched.
  if (m == material.get()) return;
  if (auto* r = GetComponent<engine::Renderer>()) r->set_sharedMaterial(m);
  material = engine::Ref<engine::Material>(m);
}

engine::Color32 MapGrid::GetColor() const {
  const engine::Material* m = material.get();
  return m ? engine::Color32(m->GetColor(kTintProperty)) : engine::Color32();
}

void MapGrid::SetSite(int row_, int col_) {
  row = row_;
  col = col_;
  if (site) site->set_text(std::to_string(col) + "," + std::to_string(row));
  // Unique while columns stay within 0 to 9999: row 2, column 15 gives 20015.
  key = col + row * 10000;
}

void MapGrid::SetValue(int v) {
  // The number is kept even without a text object, and valueText then answers from it.
  valueNumber_ = v;
  hasValue_ = true;
  if (value) value->set_text(std::to_string(v));
}

// Clears the flags used by cells without text objects as well as the objects themselves, so both
// kinds of cell go quiet.
void MapGrid::QuietLabels() {
  siteShown_ = false;
  hasValue_ = false;
  if (site) site->gameObject()->SetActive(false);
  if (value) value->set_text(std::string_view(""));
}

bool MapGrid::siteShown() const { return site ? site->gameObject()->activeSelf() : siteShown_; }

const std::string& MapGrid::cellName() const { return gameObject()->name(); }
void MapGrid::set_cellName(const std::string& n) { gameObject()->set_name(n); }
std::string MapGrid::siteText() const { return site ? Utf8(site) : std::to_string(col) + "," + std::to_string(row); }
std::string MapGrid::valueText() const {
  if (value) return Utf8(value);
  return hasValue_ ? std::to_string(valueNumber_) : std::string();
}

MapGrid* MapGrid::Clone() const {
  MapGrid* g = MapGridManager::I().NewMapGrid();
  if (!g) return nullptr;
  // Set directly instead of through ChangeState, so the new cell keeps the default tint from its
  // Awake. Its area, node and value are not copied.
  g->state = state;
  g->SetSite(row, col);
  engine::Transform* t = g->transform();
  // The parent goes first because the pose values that follow are relative to it.
  t->SetParent(transform()->parent(), false);
  t->set_localScale(transform()->localScale());
  t->set_localRotation(transform()->localRotation());
  t->set_localPosition(transform()->localPosition());
  return g;
}

}  // namespace com::vorkelgame::tools
