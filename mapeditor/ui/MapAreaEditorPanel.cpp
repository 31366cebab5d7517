/*
 * Shows one map area and writes the user's edits straight into it. Awake connects the controls to
 * the handlers once, and Init then chooses the area and fills the controls from it. The handlers
 * change the shared MapAreaData in place, without a separate apply step, and do nothing to an area
 * while none is set. Changes that concern others go out through the event manager or
 * MapAreaManager. CombineMesh stands apart from this: it merges the meshes below an object into
 * one.
 */
#include "mapeditor/ui/MapAreaEditorPanel.h"

#include <algorithm>

#include "engine/core/FloatText.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Transform.h"
#include "mapeditor/data/AdventureConst.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/MapAreaManager.h"
#include "mapeditor/scene/MapGridManager.h"
#include "mapeditor/ui/NodeFields.h"

namespace com::vorkelgame::tools {

// The quoted names are the keys looked up in the archive, so documents and BindRef calls must use
// the same spelling.
void MapAreaEditorPanel::Fields(engine::FieldArchive& a) {
  iptAreaName_.Field(a, "iptAreaName", this);
  iptAreaId_.Field(a, "iptAreaId", this);
  iptAreaDesc_.Field(a, "iptAreaDesc", this);
  iptBornX_.Field(a, "iptBornX", this);
  iptBornY_.Field(a, "iptBornY", this);
  iptBornDir_.Field(a, "iptBornDir", this);
  btnGoToBorn_.Field(a, "btnGoToBorn", this);
  ddConditions_.Field(a, "ddConditions", this);
  btnAddCondition_.Field(a, "btnAddCondition", this);
  btnDelCondition_.Field(a, "btnDelCondition", this);
  dilrConditions_.Field(a, "dilrConditions", this);
  btnCreateClouds_.Field(a, "btnCreateClouds", this);
  dilrClouds_.Field(a, "dilrClouds", this);
  dilrScopes_.Field(a, "dilrScopes", this);
  togDefaultUnlockArea_.Field(a, "togDefaultUnlockArea", this);
}

void MapAreaEditorPanel::Awake() {
  // The listeners hold a Ref and not a bare this: after the panel is destroyed get() gives null
  // and a late event does nothing. The inner lambdas copy self and fn, because click and edit
  // themselves are gone when Awake returns.
  engine::Ref<MapAreaEditorPanel> self(this);
  auto click = [self](engine::ui::Button* b, void (MapAreaEditorPanel::*fn)()) {
    if (b)
      b->onClick().AddListener([self, fn] {
        if (auto* p = self.get()) (p->*fn)();
      });
  };
  auto edit = [self](engine::ui::InputField* f, void (MapAreaEditorPanel::*fn)(const std::string&)) {
    if (f)
      f->onValueChanged().AddListener([self, fn](std::string text) {
        if (auto* p = self.get()) (p->*fn)(text);
      });
  };
  click(btnGoToBorn(), &MapAreaEditorPanel::OnGoBorn);
  click(btnAddCondition(), &MapAreaEditorPanel::OnAddCondition);
  click(btnDelCondition(), &MapAreaEditorPanel::OnDelCondition);
  click(btnCreateClouds(), &MapAreaEditorPanel::OnCreateMesh);
  // The area's id field gets no listener, so typing in it does not change the area.
  edit(iptAreaName(), &MapAreaEditorPanel::OnChangeAreaName);
  edit(iptAreaDesc(), &MapAreaEditorPanel::OnChangeAreaDesc);
  edit(iptBornX(), &MapAreaEditorPanel::OnChangeBornX);
  edit(iptBornY(), &MapAreaEditorPanel::OnChangeBornY);
  edit(iptBornDir(), &MapAreaEditorPanel::OnChangeBornDir);
  if (auto* t = togDefaultUnlockArea())
    t->onValueChanged().AddListener([self](bool on) {
      if (auto* p = self.get()) p->OnSetUnlock(on);
    });
  // This listener sits in a global manager that outlives the panel, so its handle is kept for
  // OnDestroy to remove it.
  scopeListener_ = EventManager::I().AddListener(Events::ADD_MAP_AREA_SCOPE, [self](IEvent* e) {
    if (auto* p = self.get()) p->OnAddMapAreaScope(e);
  });
}

void MapAreaEditorPanel::OnDestroy() {
  if (scopeListener_ >= 0) EventManager::I().DelListener(Events::ADD_MAP_AREA_SCOPE, scopeListener_);
  // -1 means no listener, so a second call removes nothing.
  scopeListener_ = -1;
}

void MapAreaEditorPanel::Show() { gameObject()->SetActive(true); }
void MapAreaEditorPanel::Hide() { gameObject()->SetActive(false); }

void MapAreaEditorPanel::Init(std::shared_ptr<MapAreaData> area) {
  data_ = std::move(area);
  if (!data_) {
    EditorLog::Error("打开区域编辑面板, 但是区域参数为空!!!");
    return;
  }
  const std::shared_ptr<MapAreaData> a = data_;
  // Set without notifying, because OnSetUnlock would otherwise run and change the default area
  // merely by opening the panel.
  if (auto* t = togDefaultUnlockArea()) t->SetIsOnWithoutNotify(MapAreaManager::I().defaultUnlockArea == a->id);
  SetText(iptAreaName(), a->name);
  SetText(iptAreaId(), std::to_string(a->id));
  SetText(iptAreaDesc(), a->desc);
  SetText(iptBornX(), std::to_string(a->born.x));
  SetText(iptBornY(), std::to_string(a->born.y));
  SetText(iptBornDir(), engine::FormatFloat(a->dir));
  FillDropdown(ddConditions(), DataManager::I().unlockList, 0);
  engine::Ref<MapAreaEditorPanel> self(this);
  if (auto* v = dilrConditions()) {
    v->Init([self](engine::ui::RecycledListItem* row) {
      if (auto* p = self.get()) p->OnSelectCondition(row);
    });
    // This pointer shares ownership of the whole area but points at its conditions vector. The
    // list thus reads the live vector, and after an edit a Refresh is enough; the area also stays
    // alive as long as the list holds the pointer.
    v->SetDatas(std::shared_ptr<std::vector<int>>(a, &a->conditions));
    v->Refresh();
  }
  if (auto* v = dilrClouds()) {
    v->Init([self](engine::ui::RecycledListItem* row) {
      if (auto* p = self.get()) p->OnSelectCloud(row);
    });
    auto clouds = std::make_shared<std::vector<std::shared_ptr<MapAreaCloudData>>>();
    // Each pointer refers to a cloud inside the area and keeps the area alive. The outer vector is
    // a snapshot made here and does not follow clouds that are added or removed later.
    for (MapAreaCloudData& c : a->clouds) clouds->emplace_back(a, &c);
    v->SetDatas(clouds);
    v->Refresh();
  }
}

// Redraws nothing in this panel; it tells the listeners of the event that the area list has to be
// updated, for example after a new name.
void MapAreaEditorPanel::Refresh() { EventManager::I().Dispatch(Events::UPDATE_MAP_AREA_LIST); }

void MapAreaEditorPanel::OnChangeAreaName(const std::string& text) {
  if (!data_) return;
  data_->name = text;
  Refresh();
}

void MapAreaEditorPanel::OnChangeAreaDesc(const std::string& text) {
  if (data_) data_->desc = text;
}

void MapAreaEditorPanel::OnChangeBornX(const std::string& text) {
  if (!data_) return;
  int v = 0;
  // This runs on each change of the text, so input that is not yet a number is to be expected. The
  // area then keeps its last valid value while the field keeps what was typed.
  if (!ReadInt(text, v)) {
    EditorLog::Error("出生点列必须是整数: \"" + text + "\", 区域未修改");
    return;
  }
  data_->born.x = v;
}

void MapAreaEditorPanel::OnChangeBornY(const std::string& text) {
  if (!data_) return;
  int v = 0;
  if (!ReadInt(text, v)) {
    EditorLog::Error("出生点行必须是整数: \"" + text + "\", 区域未修改");
    return;
  }
  data_->born.y = v;
}

void MapAreaEditorPanel::OnChangeBornDir(const std::string& text) {
  if (!data_) return;
  float v = 0;
  if (!ReadFloat(text, v)) {
    EditorLog::Error("出生点朝向必须是数字: \"" + text + "\", 区域未修改");
    return;
  }
  data_->dir = v;
}

void MapAreaEditorPanel::OnSetUnlock(bool on) {
  if (data_) MapAreaManager::I().OnSetDefaultUnlockArea(data_, on);
}

void MapAreaEditorPanel::OnGoBorn() {
  if (!data_) return;
  // born.x is the column and born.y the row, while GetPosByRowCol takes the row first: a born
  // point of x = 3, y = 7 is looked up as (7, 3).
  const engine::Vector3 p = MapGridManager::GetPosByRowCol(data_->born.y, data_->born.x) + AdventureConst::MapOffset;
  CameraManager::I().MoveCameraViewToWorldPoint(p);
}

void MapAreaEditorPanel::RefreshConditions() {
  if (auto* v = dilrConditions()) v->Refresh();
}

void MapAreaEditorPanel::OnAddCondition() {
  if (!data_) return;
  // The dropdown's value is a position in the unlock table, whereas the area stores the tmplId of
  // the record found there. A position without a record adds nothing.
  auto r = DataManager::I().unlocks.Get(ddConditions() ? ddConditions()->value() : 0);
  if (!r) return;
  // The placeholders count the arguments from zero, so {3} at the front prints the last one,
  // xIndex.
  EditorLog::InfoFormat("condition index = {3}, name = {0}, desc = {1}, tmplId = {2}", r->name, r->description, r->tmplId, r->xIndex);
  auto& list = data_->conditions;
  if (std::find(list.begin(), list.end(), r->tmplId) == list.end()) {
    list.push_back(r->tmplId);
    RefreshConditions();
  } else {
    EditorLog::Trace("条件已存在!!!!!");
  }
}

void MapAreaEditorPanel::OnSelectCondition(engine::ui::RecycledListItem* row) {
  if (!row) return;
  // A row without an int leaves the earlier selection as it is.
  if (const int* id = row->DataAs<int>()) m_curConditionId = *id;
}

void MapAreaEditorPanel::OnDelCondition() {
  // -1 stands for no selection. It is set again after a deletion, so another row must be selected
  // before the next one.
  if (m_curConditionId == -1) {
    EditorLog::Trace("先选择要删除的条件");
    return;
  }
  if (data_) std::erase(data_->conditions, m_curConditionId);
  RefreshConditions();
  m_curConditionId = -1;
}

// Collects the meshes of obj and its children, inactive ones included, appends them into a new
// mesh and gives that to obj. The source meshes are only read. Without any input obj ends up with
// an empty mesh.
void MapAreaEditorPanel::CombineMesh(engine::GameObject* obj) {
  if (!obj) return;
  struct Entry {
    const engine::Mesh* mesh;
    engine::Matrix4x4 toWorld;
  };
  std::vector<Entry> entries;
  bool normals = false, uvs = false, colors = false;
  for (engine::MeshFilter* f : obj->GetComponentsInChildren<engine::MeshFilter>(true)) {
    if (const engine::Mesh* m = f->sharedMesh()) {
      entries.push_back({m, f->transform()->localToWorldMatrix()});
      // A channel counts as present only with exactly one entry per vertex. One input that has it
      // is enough to turn it on for the result.
      normals = normals || m->normals().size() == m->vertices().size();
      uvs = uvs || m->uv().size() == m->vertices().size();
      colors = colors || m->colors().size() == m->vertices().size();
    }
    // The sources are hidden so that they are not drawn along with the result. obj itself is among
    // them if it has a mesh filter, which is why it is switched on again at the end.
    f->gameObject()->SetActive(false);
  }
  // Every channel an input has is kept; inputs without it add its neutral value (zero normal and
  // texture coordinate, white).
  std::vector<engine::Vector3> vertices, normalList;
  std::vector<engine::Vector2> uvList;
  std::vector<engine::Color> colorList;
  std::vector<int> triangles;
  for (const Entry& e : entries) {
    const engine::Mesh& m = *e.mesh;
    const size_t n = m.vertices().size();
    // Indices count from the start of their own mesh, so they are shifted by the vertices already
    // added. After a first mesh of 4 vertices, index 2 of the second becomes 6.
    const int base = static_cast<int>(vertices.size());
    // Normals need the inverse transpose to stay perpendicular under uneven scale. With a scale of
    // (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalized.
    const engine::Matrix4x4 normalMatrix = e.toWorld.inverse().transpose();
    for (size_t i = 0; i < n; ++i) {
      vertices.push_back(e.toWorld.MultiplyPoint3x4(m.vertices()[i]));
      if (normals)
        normalList.push_back(m.normals().size() == n ? normalMatrix.MultiplyVector(m.normals()[i]).normalized() : engine::Vector3());
      if (uvs) uvList.push_back(m.uv().size() == n ? m.uv()[i] : engine::Vector2());
      if (colors) colorList.push_back(m.colors().size() == n ? m.colors()[i] : engine::Color::white());
    }
    // The submeshes of all inputs end up in one triangle list, so the division into submeshes is
    // lost.
    for (int sm = 0; sm < m.subMeshCount(); ++sm)
      for (int i : m.GetTriangles(sm)) triangles.push_back(base + i);
  }
  engine::MeshFilter* own = obj->GetComponent<engine::MeshFilter>();
  if (!own) own = obj->AddComponent<engine::MeshFilter>();
  auto* mesh = engine::ObjectStore::New<engine::Mesh>();
  mesh->set_vertices(std::move(vertices));
  if (normals) mesh->set_normals(std::move(normalList));
  if (uvs) mesh->set_uv(std::move(uvList));
  if (colors) mesh->set_colors(std::move(colorList));
  mesh->set_triangles(std::move(triangles));
  mesh->RecalculateBounds();
  // Replaced only now, because the filter's former mesh may be one of the entries read above.
  own->set_sharedMesh(mesh);
  obj->SetActive(true);
}

}  // namespace com::vorkelgame::tools
