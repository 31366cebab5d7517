/*
 * Keeps an editable hex map in step with its size settings: a layout, a road node, two node
 * containers and an overlay texture shown by a projector. These parts are built on first use and
 * cached. set_Layout passes a new layout to the containers that already exist, while later ones
 * take it when created. The redraw methods therefore set the layout first, then refresh or refill
 * the nodes, and finally rebuild the texture and projector from the same layout.
 */
#include "mapeditor/hexmap/AdditionalMapStream.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace HexMapEditor {

using engine::Transform;
using engine::Vector3Int;

Transform* a_AdditionalMapStream::roadParent() {
  if (Transform* t = roadParent_.get()) return t;
  // An existing child named "road" is adopted before a new one is made, so clearing the cache does
  // not lead to a second road object.
  for (Transform* child : transform()->children())
    if (child->gameObject()->name() == "road") {
      roadParent_ = child;
      return child;
    }
  engine::GameObject* go = engine::GameObject::Create("road");
  go->AddComponent<MapNode>();
  go->transform()->SetParent(transform(), false);
  go->transform()->set_localPosition(engine::Vector3::zero());
  roadParent_ = go->transform();
  return go->transform();
}

MapNode* a_AdditionalMapStream::road() {
  if (!road_) {
    engine::GameObject* go = roadParent()->gameObject();
    MapNode* node = go->GetComponent<MapNode>();
    // An adopted "road" child may lack a MapNode, so one is added on demand.
    road_ = node ? node : go->AddComponent<MapNode>();
  }
  return road_.get();
}

const a_Layout& a_AdditionalMapStream::Layout() {
  // Later edits to mapSizeSet do not reach a layout already built; RedrawMapByCube applies them.
  // set_Layout replaces the object, so a reference returned here must not be held across it.
  if (!layout_) layout_ = std::make_unique<a_Layout>(mapSizeSet);
  return *layout_;
}

void a_AdditionalMapStream::set_Layout(const a_Layout& layout) {
  layout_ = std::make_unique<a_Layout>(layout);
  if (interaction_) interaction_->set_Layout(layout);
  if (unlock_) unlock_->set_Layout(layout);
}

engine::Texture2D* a_AdditionalMapStream::Tex() {
  // If CreatTex refuses the size, tex_ stays empty and the next call tries again.
  if (!tex_) ReplaceTexture(CreatTex(Layout().Rect()));
  return tex_.get();
}

a_MapDataContainer& a_AdditionalMapStream::Interaction() {
  if (!interaction_)
    interaction_ = std::make_unique<a_MapDataContainer>(Layout(), transform(), "Interaction", ShowModel);
  return *interaction_;
}

a_MapDataContainer& a_AdditionalMapStream::Unlock() {
  if (!unlock_) unlock_ = std::make_unique<a_MapDataContainer>(Layout(), transform(), "Unlock", ShowModel);
  return *unlock_;
}

void a_AdditionalMapStream::RedrawMapByCube() {
  set_Layout(a_Layout(mapSizeSet));
  ReFreshChild();
  ReFreshProjector();
}

void a_AdditionalMapStream::ReFreshChild() {
  Interaction().ReFreshChild();
  Unlock().ReFreshChild();
  // Forgetting the cached node makes road() look it up again under the road object.
  road_.reset();
  road();
}

void a_AdditionalMapStream::ResetMapData() {
  Interaction().Clear();
  Unlock().Clear();
  a_Util::ClearChild(roadParent());
  road_.reset();
  // Assigns an empty list rather than leaving the area unset, so the road has a list to work with.
  road()->data.objArea = CubeList{};
}

void a_AdditionalMapStream::RedrawMapByData(const std::string& name, int idx, int id, int defaultArea,
                                            const a_MapSizeSet& sizeSet, const CubeList& roadCells,
                                            const std::vector<a_MapNode>& unlockNode,
                                            const std::vector<a_MapNode>& childNode) {
  sceneName = name;
  index = idx;
  sceneID = id;
  defaultUnlockArea = defaultArea;
  mapSizeSet = sizeSet;
  // Comes before the reset and the adds, because the containers and the height lookup below rely
  // on the new layout.
  set_Layout(a_Layout(mapSizeSet));
  ResetMapData();
  road()->data.objArea = roadCells;  // absolute cells: the road node stands on (0, 0, 0)
  // Taken by value, since height and scale are overwritten while the caller's records stay as they
  // are. Records of childNode keep their own height and scale.
  for (a_MapNode record : unlockNode) {
    record.height = a_Util::GetMapCollidPos(Layout().CubeToCenter(record.pos), 0.0f).y;
    record.scale = 1.0f;
    Unlock().Add(record);
  }
  for (const a_MapNode& record : childNode) Interaction().Add(record);
  ReFreshProjector();
}

void a_AdditionalMapStream::ReFreshProjector() {
  // The texture is rebuilt even when no projector is set, so Tex() matches the current layout.
  ReplaceTexture(CreatTex(Layout().Rect()));
  engine::Projector* p = projector.get();
  if (!p) return;
  const a_MapSizeSet& s = Layout().MapSizeSet();
  // Orthographic size is half the visible height: a mapSize of 100 gives 50. With origin (0, 0)
  // the projector then stands at (50, 50, 50), over the middle of the map; origin.y is used as
  // world z.
  p->set_orthographicSize(s.mapSize * 0.5f);
  p->transform()->set_position({s.origin.x + s.mapSize / 2.0f, 50.0f, s.origin.y + s.mapSize / 2.0f});
  if (engine::Material* m = p->material()) {
    m->SetVector("_HexVector", {s.size, 0.0f, s.mapSize, 0.0f});
    m->SetTexture("_MainTex", tex_.get());
  }
}

engine::Texture2D* a_AdditionalMapStream::CreatTex(const engine::RectInt& r) {
  // Measures the farthest edge from zero, not just the width or height: x 20 with width 100 gives
  // 120. The sums use long long so that large values do not overflow int.
  const long long m = std::max(static_cast<long long>(r.y) + r.height, static_cast<long long>(r.x) + r.width);
  const int largest = engine::SystemInfo::maxTextureSize();
  // Checked before the doubling loop and the pixel buffer, so an oversized map costs neither time
  // nor memory.
  if (r.width > 0 && r.height > 0 && m > largest) {
    engine::Debug::LogError("a_AdditionalMapStream.CreatTex: the map's cells reach " + std::to_string(m) +
                            " (mapSizeSet.mapSize over mapSizeSet.size), more than the largest texture side " +
                            std::to_string(largest) + "; no overlay texture is made");
    return nullptr;
  }
  // Rounds up to a power of two, so 120 gives a side of 128. An empty rectangle still yields a 1
  // by 1 texture.
  int side = 1;
  if (r.width > 0 && r.height > 0)
    while (side < m) side *= 2;
  engine::Texture2D* tex = engine::Texture2D::Create(side, side, engine::TextureFormat::RGBA32, false);
  tex->set_filterMode(engine::FilterMode::Point);
  // Alpha 0 makes the starting overlay fully transparent.
  tex->SetPixels(std::vector<engine::Color>(static_cast<size_t>(side) * static_cast<size_t>(side),
                                            engine::Color(0.0f, 1.0f, 0.0f, 0.0f)));
  tex->Apply();
  return tex;
}

// This component owns the texture, so the old one is destroyed here. Null is accepted and leaves
// no texture, but passing the texture already held would destroy it.
void a_AdditionalMapStream::ReplaceTexture(engine::Texture2D* tex) {
  if (engine::Texture2D* old = tex_.get()) engine::Object::Destroy(old);
  tex_ = tex;
}

// Gives an area to the nodes sharing the owner's id and takes its cells away from the others, so a
// cell is not unlocked by two ids. Areas are offsets from a node's own pos. An unknown idx changes
// nothing.
void a_AdditionalMapStream::SetUnlockArea(int idx, const CubeList& area) {
  MapNode* owner = Unlock().GetNodeByIndex(idx);
  if (!owner) return;
  const Vector3Int p0 = owner->data.pos;
  const int ownerId = owner->data.id;
  for (MapNode* n : Unlock().GetAllNode()) {
    if (n->data.id == ownerId) {
      n->data.objArea = area;
      continue;
    }
    if (!n->data.objArea) continue;
    CubeList& cells = *n->data.objArea;
    for (const Vector3Int& c : area) {
      // Converts the owner's offset to this node's: with p0 (2,-1,-1), c (1,-1,0) and a node at
      // (3,-2,-1), the result is (0,0,0), the node's own cell.
      const Vector3Int mine = c + (p0 - n->data.pos);
      cells.erase(std::remove(cells.begin(), cells.end(), mine), cells.end());
    }
  }
}

void a_AdditionalMapStream::SetModleVisible(bool visible) {
  // Set before the accessors run, because a container first created by them takes its visibility
  // from ShowModel.
  ShowModel = visible;
  Unlock().SetRenderEnable(visible);
  Interaction().SetRenderEnable(visible);
}

void a_AdditionalMapStream::SetPorjectVisible(bool visible) {
  // Remembered even without a projector, so the choice is still saved by Fields.
  showHex = visible;
  if (engine::Projector* p = projector.get()) p->set_enabled(visible);
}

void a_AdditionalMapStream::Fields(engine::FieldArchive& a) {
  a("mapSize", mapSizeSet.mapSize);
  a("offset", mapSizeSet.offset);
  a("origin", mapSizeSet.origin);
  a("size", mapSizeSet.size);
  a("flat", mapSizeSet.flat);
  // Starts as null when reading, so a rowCol that is absent or not an object leaves the current
  // values alone; x and y are likewise taken only when they are integers.
  nlohmann::json rowCol = a.reading() ? nlohmann::json() : nlohmann::json{{"x", mapSizeSet.rowCol.x}, {"y", mapSizeSet.rowCol.y}};
  a("rowCol", rowCol);
  if (a.reading() && rowCol.is_object()) {
    if (auto x = rowCol.find("x"); x != rowCol.end() && x->is_number_integer()) mapSizeSet.rowCol.x = x->get<int>();
    if (auto y = rowCol.find("y"); y != rowCol.end() && y->is_number_integer()) mapSizeSet.rowCol.y = y->get<int>();
  }
  engine::AssetField(a, "projector", projector);
  a("ShowModel", ShowModel);
  a("showHex", showHex);
  a("index", index);
  a("sceneID", sceneID);
  a("sceneName", sceneName);
  a("defaultUnlockArea", defaultUnlockArea);
}

void a_AdditionalMapStream::OnDestroy() {
  // The texture was created at run time for this component, so it is released along with it.
  if (engine::Texture2D* t = tex_.get()) engine::Object::Destroy(t);
}

}  // namespace HexMapEditor
