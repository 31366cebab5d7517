/*
 * Builds a UI element's mesh on demand and caches it. Marking a graphic dirty builds nothing; the
 * mesh getters go through UpdateMesh, which rebuilds when the dirty flag, the rectangle or
 * MeshOutdated calls for it. A rebuild runs OnPopulateMesh, then the mesh modifiers on the same
 * object, then the sub-meshes. The cross-fade tint is kept apart from the vertex colours, so
 * changing it causes no rebuild. Maskable graphics add a culled state and a clip rectangle on top.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

namespace engine::ui {

Graphic::Graphic() = default;

Material* Graphic::defaultGraphicMaterial() {
  // Made on first use and held by the static reference, so graphics without a material of their
  // own share one object.
  static Ref<Material> m;
  if (!m) {
    Material* mat = Material::Create(Shader::Find("UI/Default"));
    mat->set_name("Default UI Material");
    m = Ref<Material>(mat);
  }
  return m.get();
}

Texture2D* Graphic::whiteTexture() {
  static Ref<Texture2D> t;
  if (!t) {
    Texture2D* tex = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
    tex->set_name("White");
    tex->SetPixels32(std::vector<Color32>(16, Color32(255, 255, 255, 255)));
    tex->Apply();
    t = Ref<Texture2D>(tex);
  }
  return t.get();
}

void Graphic::set_color(Color c) {
  // Setting the same colour again stops here, which spares a rebuild, a layout mark and the dirty
  // callbacks.
  if (c.r == color_.r && c.g == color_.g && c.b == color_.b && c.a == color_.a) return;
  color_ = c;
  SetVerticesDirty();
}

Material* Graphic::material() const {
  if (Material* m = material_.get()) return m;
  return defaultGraphicMaterial();
}

void Graphic::set_material(Material* m) { material_ = Ref<Material>(m); }

Texture* Graphic::mainTexture() const {
  if (Material* m = material_.get())
    if (Texture* t = m->mainTexture()) return t;
  return whiteTexture();
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

Canvas* Graphic::canvas() const {
  for (const Transform* t = transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

int Graphic::depth() const {
  Canvas* c = canvas();
  if (!c || !isActiveAndEnabled()) return -1;
  Canvas* sorting = c->sortingCanvas();
  auto order = sorting->GetDrawOrder();
  // The third graphic in the sorting canvas's order gets 2; one that is not in the list gets -1.
  auto it = std::find(order.begin(), order.end(), this);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

Rect Graphic::GetPixelAdjustedRect() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->rect() : Rect();
}

// A graphic's mesh may change its layout sizes (a label's text, an element of the system's own):
// its layout is marked as well.
void Graphic::SetAllDirty() {
  // Unlike SetVerticesDirty, this does not run the registered callbacks.
  dirty_ = true;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}
void Graphic::SetVerticesDirty() {
  dirty_ = true;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
  if (dirtyCallbacks_.empty()) return;
  const auto callbacks = dirtyCallbacks_;  // a callback may register or unregister
  for (const auto& [id, fn] : callbacks)
    if (fn) fn();
}

int Graphic::RegisterDirtyVerticesCallback(std::function<void()> fn) {
  // Ids count up from 1 and are not handed out again after an unregister, so an old id cannot
  // remove a newer callback.
  dirtyCallbacks_.emplace_back(++nextCallbackId_, std::move(fn));
  return nextCallbackId_;
}

void Graphic::UnregisterDirtyVerticesCallback(int id) {
  std::erase_if(dirtyCallbacks_, [id](const auto& e) { return e.first == id; });
}
void Graphic::SetLayoutDirty() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void Graphic::UpdateMesh() {
  const Rect r = GetPixelAdjustedRect();
  // Comparing rectangles catches a resize even when nobody marked the graphic dirty.
  if (!dirty_ && r == builtRect_ && !MeshOutdated()) return;
  VertexHelper vh;
  OnPopulateMesh(vh);
  if (GameObject* go = gameObject()) {
    // Modifiers are collected first and run afterwards, so ModifyMesh is not called while the
    // component list is being walked. They run in component order, each working on the result of
    // the one before.
    std::vector<IMeshModifier*> modifiers;
    for (const auto& c : go->components()) {
      if (c->IsDestroyed()) continue;
      auto* mod = dynamic_cast<IMeshModifier*>(c.get());
      if (!mod) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled() && !mod->ModifiesWhileDisabled())
        continue;
      modifiers.push_back(mod);
    }
    for (IMeshModifier* m : modifiers) m->ModifyMesh(vh);
  }
  vh.Swap(verts_, indices_);
  subMeshes_.clear();
  OnPopulateSubMeshes(subMeshes_);
  // Stores the rectangle measured before the build, so a resize made during it shows as a
  // difference on the next call.
  builtRect_ = r;
  dirty_ = false;
}

const std::vector<UIVertex>& Graphic::meshVertices() {
  UpdateMesh();
  return verts_;
}

const std::vector<int>& Graphic::meshIndices() {
  UpdateMesh();
  return indices_;
}

const std::vector<UISubMesh>& Graphic::subMeshes() {
  UpdateMesh();
  return subMeshes_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  const Rect r = GetPixelAdjustedRect();
  const Color32 c(color_);
  // Vertices go bottom left, top left, top right, bottom right, and the two triangles share the
  // diagonal from 0 to 2. For a rectangle from (0, 0) to (100, 50), vertex 2 lies at (100, 50)
  // with texture coordinates (1, 1).
  vh.AddVert(Vector3(r.xMin(), r.yMin(), 0), c, Vector2(0, 0));
  vh.AddVert(Vector3(r.xMin(), r.yMax(), 0), c, Vector2(0, 1));
  vh.AddVert(Vector3(r.xMax(), r.yMax(), 0), c, Vector2(1, 1));
  vh.AddVert(Vector3(r.xMax(), r.yMin(), 0), c, Vector2(1, 0));
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void Graphic::CrossFadeColor(Color target, float, bool, bool useAlpha, bool useRGB) {
  // Colour and alpha are switched separately: with useRGB off and useAlpha on, a target alpha of
  // 0.5 changes the tint's alpha alone.
  if (useRGB) {
    tint_.r = target.r;
    tint_.g = target.g;
    tint_.b = target.b;
  }
  if (useAlpha) tint_.a = target.a;
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { tint_.a = alpha; }

bool Graphic::Raycast(Vector2 sp, Camera* eventCamera) {
  if (!isActiveAndEnabled()) return false;
  bool ignoreParentGroups = false;
  for (const Transform* t = transform(); t;) {
    bool continueTraversal = true;
    for (const auto& c : t->gameObject()->components()) {
      if (c->IsDestroyed()) continue;
      // Ends the climb after this object; its remaining components are still asked.
      if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->overrideSorting()) continueTraversal = false;
      if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
        if (!group->isActiveAndEnabled() || ignoreParentGroups) continue;
        // The group that sets this flag still has its own blocksRaycasts tested. Groups met later
        // are skipped, but other ray-cast filters further up can still refuse the point.
        if (group->ignoreParentGroups()) ignoreParentGroups = true;
        if (!group->blocksRaycasts()) return false;
        continue;
      }
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
      if (filter && !filter->IsRaycastLocationValid(sp, eventCamera)) return false;
    }
    t = continueTraversal ? t->parent() : nullptr;
  }
  return true;
}

void Graphic::OnAttached() {
  GetOrAddRectTransform(gameObject());
  Behaviour::OnAttached();
}

void Graphic::OnEnable() { SetAllDirty(); }
void Graphic::OnDisable() { SetAllDirty(); }

void Graphic::Fields(FieldArchive& a) {
  a("color", color_);
  a("raycastTarget", raycastTarget_);
  AssetField(a, "material", material_);
  // Reading writes the fields directly and bypasses the setters, so the mesh and layout are marked
  // here.
  if (a.reading()) SetAllDirty();
}

void MaskableGraphic::Fields(FieldArchive& a) {
  Graphic::Fields(a);
  a("maskable", maskable_);
}

void MaskableGraphic::Cull(Rect clipRect, bool validRect) {
  // An invalid clip rectangle culls without measuring. With a valid one, a graphic that has no
  // RectTransform or canvas stays unculled.
  bool cull = !validRect;
  if (!cull) {
    // The graphic's rectangle in the root canvas's space.
    RectTransform* rt = rectTransform();
    Canvas* c = canvas();
    const Transform* space = c ? c->rootCanvas()->transform() : nullptr;
    if (rt && space) {
      Vector3 corners[4];
      rt->GetWorldCorners(corners);
      float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      for (int i = 0; i < 4; ++i) {
        const Vector3 p = space->InverseTransformPoint(corners[i]);
        // The first corner replaces the zeros, which would otherwise pull the box to the origin:
        // corners with x between 40 and 90 give 40 to 90, not 0 to 90. Using all four corners
        // keeps the bounds right for a rotated graphic.
        x0 = i ? std::min(x0, p.x) : p.x;
        y0 = i ? std::min(y0, p.y) : p.y;
        x1 = i ? std::max(x1, p.x) : p.x;
        y1 = i ? std::max(y1, p.y) : p.y;
      }
      cull = !clipRect.Overlaps(Rect::MinMaxRect(x0, y0, x1, y1));
    }
  }
  // Repeated calls with the same outcome leave the mesh alone.
  if (cull == culled_) return;
  culled_ = cull;
  SetVerticesDirty();
}

void MaskableGraphic::SetClipRect(Rect clipRect, bool validRect) {
  if (validRect) clipRect_ = clipRect;
  else clipRect_.reset();
  SetVerticesDirty();
}

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }
void BaseMeshEffect::OnEnable() {
  // Modifiers take effect during a rebuild, so switching an effect on or off has to force one.
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}
void BaseMeshEffect::OnDisable() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine::ui
