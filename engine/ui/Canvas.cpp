/*
 * Keeps the list of enabled canvases, sizes and places the root ones, and draws their content
 * through the software rasterizer. Each UI phase runs ForceUpdateCanvases, which places roots
 * first, then rebuilds marked layouts, then updates graphics. Drawing is a separate callback that
 * picks the canvases belonging to the current camera or to the overlay pass, sorts them, and walks
 * each hierarchy into meshes with a clip rectangle. Nested canvases take their scale, render mode
 * and camera from the topmost active canvas, and form a drawing group of their own only when they
 * override sorting.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/AssetRef.h"
#include "engine/render/Camera.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIShaderProgram.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

namespace engine {
namespace {

struct Registry {
  std::vector<Ref<Canvas>> canvases;
  int epoch = -1;
};

// Declared ahead because R() registers it as a drawer, while its body reaches R() again through
// AllCanvases.
void DrawCanvases(SoftwareRasterizer& target, Camera* camera);

// The single way to the canvas list. The first call installs the frame hook and the drawer, and a
// new player epoch empties the list. Destroyed canvases are dropped on every call, so callers may
// dereference the entries without a null check. As a call can erase entries, do not call this
// again while iterating over the list.
Registry& R() {
  static Registry r;
  static PersistentHook hook(FramePhase::UI, [] { Canvas::ForceUpdateCanvases(); });
  static const int drawer = SoftwareRasterizer::AddDrawer(DrawCanvases);
  (void)drawer;
  hook.Ensure();
  int now = PlayerEpoch();
  if (r.epoch != now) {
    r = Registry{};
    r.epoch = now;
  }
  std::erase_if(r.canvases, [](const Ref<Canvas>& c) { return !c; });
  return r;
}

// Finds the nearest active canvas strictly above this one. Disabled canvases are skipped, so a
// canvas whose ancestors are all disabled counts as a root.
Canvas* ParentCanvas(const Canvas* c) {
  const Transform* t = c->transform();
  for (t = t ? t->parent() : nullptr; t; t = t->parent())
    if (Canvas* p = t->gameObject()->GetComponent<Canvas>(); p && p->isActiveAndEnabled()) return p;
  return nullptr;
}

// A scale with x or y zero collapses the object and everything below it: neither drawn nor hit.
bool Collapsed(const Transform* t) { return t->localScale().x == 0.0f || t->localScale().y == 0.0f; }

// Walks parents before children, so later entries lie on top. A nested active canvas that
// overrides sorting ends the branch, since it is a group of its own; start exempts the canvas the
// walk began at, which may itself override sorting.
void Collect(const Transform* t, bool start, std::vector<ui::Graphic*>& out) {
  GameObject* go = t->gameObject();
  if (!go->activeSelf() || Collapsed(t)) return;
  if (!start) {
    if (Canvas* c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->overrideSorting()) return;
  }
  for (auto* g : go->GetComponents<ui::Graphic>())
    if (g->isActiveAndEnabled()) out.push_back(g);
  for (const Transform* child : t->children()) Collect(child, false, out);
}

// What a canvas draws, in hierarchy order: each object's graphics, then its canvas renderer.
struct Drawable {
  ui::Graphic* graphic = nullptr;
  ui::CanvasRenderer* renderer = nullptr;
};

// The drawing counterpart of Collect, with the same rule for nested canvases that override
// sorting. It also picks up canvas renderers, leaving out culled ones and those without vertices.
void CollectDrawables(const Transform* t, bool start, std::vector<Drawable>& out) {
  GameObject* go = t->gameObject();
  if (!go->activeSelf()) return;
  if (!start) {
    if (Canvas* c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->overrideSorting()) return;
  }
  for (auto* g : go->GetComponents<ui::Graphic>())
    if (g->isActiveAndEnabled()) out.push_back({g, nullptr});
  if (auto* cr = go->GetComponent<ui::CanvasRenderer>(); cr && !cr->cull() && !cr->vertices().empty())
    out.push_back({nullptr, cr});
  for (const Transform* child : t->children()) CollectDrawables(child, false, out);
}

// Whether a canvas is drawn with this camera (null: the screen overlay pass).
bool DrawnBy(const Canvas* c, const Camera* camera) {
  const Canvas* root = c->rootCanvas();
  const RenderMode mode = root->renderMode();
  // A camera-space canvas without a camera falls back to the overlay pass, so it is still drawn,
  // and exactly one kind of pass accepts it.
  const bool overlay = mode == RenderMode::ScreenSpaceOverlay ||
                       (mode == RenderMode::ScreenSpaceCamera && root->worldCamera() == nullptr);
  if (!camera) return overlay;
  if (overlay) return false;
  // Tests the layer of the canvas itself, while mode and camera come from its root. Layer 5, for
  // example, needs bit 32 in the mask.
  if (!(camera->cullingMask() & (1 << c->gameObject()->layer()))) return false;
  if (mode == RenderMode::ScreenSpaceCamera) return root->worldCamera() == camera;
  return true;
}

// A missing rectangle means no limit. Rectangles that do not meet give a zero size instead of a
// negative one: x ranges 0 to 10 and 20 to 30 give x0 = 20 and x1 = 10, which becomes 20 to 20.
// DrawUIMesh then skips the mesh.
std::optional<Rect> Intersect(std::optional<Rect> a, const std::optional<Rect>& b) {
  if (!b) return a;
  if (!a) return b;
  const float x0 = std::max(a->xMin(), b->xMin()), y0 = std::max(a->yMin(), b->yMin());
  const float x1 = std::min(a->xMax(), b->xMax()), y1 = std::min(a->yMax(), b->yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Draws a mesh in the local space of `t` through the material's program when it has one.
void DrawUIMesh(SoftwareRasterizer& target, const Transform* t, const std::vector<ui::UIVertex>& verts,
                const std::vector<int>& idx, const Material* material, const Texture* texture, Color tint,
                const Camera* cam, std::optional<Rect> clip) {
  if (verts.empty() || idx.empty()) return;
  if (clip && (clip->width <= 0 || clip->height <= 0)) return;
  const Matrix4x4 m = t->localToWorldMatrix();
  const float alpha = CanvasGroup::GroupAlpha(t);
  const ui::UIShaderProgram program = ui::UIShaderPrograms::ForMaterial(material);
  // Tangents matter only to a material program. The nearest active canvas at or above the object
  // decides whether the mesh's own are passed on; otherwise every vertex gets the same constant
  // one.
  bool tangents = false;
  if (program)
    for (const Transform* p = t; p; p = p->parent())
      if (Canvas* c = p->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
        tangents = c->HasShaderChannel(AdditionalCanvasShaderChannels::Tangent);
        break;
      }
  std::vector<RasterVertex> rv(verts.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    const Vector3 w = m.MultiplyPoint3x4(verts[i].position);
    if (cam) {
      const Vector3 s = cam->WorldToScreenPoint(w);
      rv[i].position = Vector2(s.x, s.y);
    } else {
      // Without a camera, world units are already screen pixels, because UpdateRootTransform
      // scales and centres an overlay root that way.
      rv[i].position = Vector2(w.x, w.y);
    }
    const Color c = verts[i].color;
    // Group alpha is multiplied in at draw time, so changing a CanvasGroup needs no mesh rebuild.
    rv[i].color = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha);
    rv[i].uv = Vector2(verts[i].uv0.x, verts[i].uv0.y);
    rv[i].tangent = tangents ? verts[i].tangent : Vector4(1, 0, 0, -1);
  }
  // The clip is state of the target and stays set after this mesh, so every mesh sets its own and
  // DrawCanvases restores the caller's at the end.
  target.SetClip(clip);
  if (!program) {
    target.DrawTriangles(rv, idx, texture, true);
    return;
  }
  target.DrawTrianglesShaded(rv, idx, [&](const RasterFragment& f) {
    ui::UIFragment uf;
    uf.color = f.color;
    uf.uv = f.uv;
    uf.tangent = f.tangent;
    uf.texture = texture;
    uf.material = material;
    return program(uf);
  });
}

// A rectangle in the space of the root canvas above `t`, on the screen.
Rect RootRectOnScreen(const Transform* t, const Rect& r, const Camera* cam) {
  // The loop has no break on purpose of the result: it ends with the topmost active canvas. With
  // no canvas above, the rectangle is taken in the space of t itself.
  const Canvas* root = nullptr;
  for (const Transform* p = t; p; p = p->parent())
    if (Canvas* c = p->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c->rootCanvas();
  const Transform* space = root ? root->transform() : t;
  const Matrix4x4 m = space->localToWorldMatrix();
  Vector3 a = m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0));
  Vector3 b = m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0));
  if (cam) {
    a = cam->WorldToScreenPoint(a);
    b = cam->WorldToScreenPoint(b);
  }
  // Minimum and maximum put the corners back in order when a negative scale or the camera has
  // swapped them.
  return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void DrawGraphic(SoftwareRasterizer& target, ui::Graphic* g, const Camera* cam, const std::optional<Rect>& viewport) {
  // A mask that hides its graphic still exists for its children; only its own mesh is left out.
  if (auto* mask = g->GetComponent<ui::Mask>(); mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic()) return;
  auto* maskable = dynamic_cast<ui::MaskableGraphic*>(g);
  if (maskable && maskable->culled()) return;
  const auto& verts = g->meshVertices();
  const auto& idx = g->meshIndices();
  const auto& subs = g->subMeshes();
  // The main mesh may be empty while sub-meshes still have something to draw, so both must be
  // missing to stop here.
  if ((verts.empty() || idx.empty()) && subs.empty()) return;
  // Up to three limits are combined: the clip found from the hierarchy, the caller's viewport and,
  // for maskable graphics, a rectangle in root canvas space that must first be converted to the
  // screen.
  std::optional<Rect> clip = Intersect(ui::ScreenClipRect(g->transform(), cam, false), viewport);
  if (maskable && maskable->clipRect()) clip = Intersect(clip, RootRectOnScreen(g->transform(), *maskable->clipRect(), cam));
  DrawUIMesh(target, g->transform(), verts, idx, g->materialForRendering(), g->mainTexture(), g->tintColor(), cam,
             clip);
  // Sub-meshes differ from the main mesh only in geometry and texture; material, tint and clip are
  // shared.
  for (const ui::UISubMesh& sub : subs)
    DrawUIMesh(target, g->transform(), sub.vertices, sub.indices, g->materialForRendering(), sub.texture.get(),
               g->tintColor(), cam, clip);
}

// A canvas renderer's rectangle clipping is given in its root canvas's space.
void DrawCanvasRenderer(SoftwareRasterizer& target, ui::CanvasRenderer* cr, const Camera* cam,
                        const std::optional<Rect>& viewport) {
  std::optional<Rect> clip = Intersect(ui::ScreenClipRect(cr->transform(), cam, false), viewport);
  if (cr->hasRectClipping()) clip = Intersect(clip, RootRectOnScreen(cr->transform(), cr->clipRect(), cam));
  const Texture* tex = cr->texture();
  const Material* mat = cr->GetMaterial();
  // The renderer's own texture wins, and the material's main texture is only the fallback.
  if (!tex && mat) tex = mat->mainTexture();
  DrawUIMesh(target, cr->transform(), cr->vertices(), cr->indices(), mat, tex, Color::white(), cam, clip);
}

void DrawCanvases(SoftwareRasterizer& target, Camera* camera) {
  // A canvas heads a group when it is its own sorting canvas: a root, or a nested one that
  // overrides sorting. Other nested canvases are drawn during the walk of the group above them, so
  // listing them here would draw them twice.
  std::vector<Canvas*> groups;
  for (Canvas* c : Canvas::AllCanvases())
    if (c->sortingCanvas() == c && c->gameObject()->activeInHierarchy() && DrawnBy(c, camera)) groups.push_back(c);
  if (groups.empty()) return;
  // Numbers the objects of all scenes in listing order, as the last tie-breaker when layer and
  // sorting order are equal.
  std::unordered_map<const GameObject*, int> order;
  int n = 0;
  for (Scene* s : SceneManager::AllScenes())
    for (GameObject* go : s->AllObjects()) order[go] = n++;
  std::stable_sort(groups.begin(), groups.end(), [&](Canvas* a, Canvas* b) {
    // Compares the layer's value rather than its ID, since the ID only names the layer. Within a
    // layer, order 0 is drawn before order 1, which therefore ends up on top.
    const int la = SortingLayer::GetLayerValueFromID(a->sortingLayerID());
    const int lb = SortingLayer::GetLayerValueFromID(b->sortingLayerID());
    if (la != lb) return la < lb;
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return order[a->gameObject()] < order[b->gameObject()];
  });
  // Whatever clip the caller has set bounds everything drawn here, and it is put back after the
  // last group.
  const std::optional<Rect> viewport = target.clip();
  for (Canvas* c : groups) {
    const Camera* cam = camera;
    if (!c->gameObject() || !c->gameObject()->activeInHierarchy()) continue;
    std::vector<Drawable> items;
    CollectDrawables(c->transform(), true, items);
    for (const Drawable& d : items) {
      if (d.graphic) DrawGraphic(target, d.graphic, cam, viewport);
      else DrawCanvasRenderer(target, d.renderer, cam, viewport);
    }
  }
  target.SetClip(viewport);
}

}  // namespace

void Canvas::OnAttached() {
  // The other methods work on the rect transform, so the object gets one before the canvas can be
  // enabled.
  ui::GetOrAddRectTransform(gameObject());
  Behaviour::OnAttached();
}

void Canvas::OnEnable() {
  auto& r = R();
  // Enabling twice must not list the canvas twice. Placing it right away gives its children a
  // valid root size before the next UI phase.
  if (std::find(r.canvases.begin(), r.canvases.end(), Ref<Canvas>(this)) == r.canvases.end()) r.canvases.emplace_back(this);
  UpdateRootTransform();
}

void Canvas::OnDisable() {
  auto& r = R();
  std::erase_if(r.canvases, [this](const Ref<Canvas>& c) { return c.get() == this; });
}

RenderMode Canvas::renderMode() const { return renderMode_; }
void Canvas::set_renderMode(RenderMode m) {
  renderMode_ = m;
  UpdateRootTransform();
}
Camera* Canvas::worldCamera() const { return worldCamera_.get(); }
void Canvas::set_worldCamera(Camera* c) {
  worldCamera_ = Ref<Camera>(c);
  UpdateRootTransform();
}

int Canvas::sortingOrder() const { return sortingOrder_; }
// Limits the order to the signed 16-bit range, so 40000 is stored as 32767.
void Canvas::set_sortingOrder(int order) { sortingOrder_ = std::clamp(order, -32768, 32767); }
std::string Canvas::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }
void Canvas::set_sortingLayerName(const std::string& name) { sortingLayerID_ = SortingLayer::NameToID(name); }
int Canvas::sortingLayerID() const { return sortingLayerID_; }
void Canvas::set_sortingLayerID(int id) { sortingLayerID_ = id; }

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  // A nested canvas reports its root's factor, while the setter stores its own, which takes effect
  // once the canvas is a root itself.
  return root && root != this ? root->scaleFactor_ : scaleFactor_;
}
void Canvas::set_scaleFactor(float f) {
  // Zero and negative factors are ignored because UpdateRootTransform divides the screen size by
  // the factor.
  if (f <= 0.0f || f == scaleFactor_) return;
  scaleFactor_ = f;
  // Label sizes follow the scale factor.
  ui::LayoutRebuilder::MarkSubtreeForRebuild(rectTransform());
}
void Canvas::set_referencePixelsPerUnit(float v) {
  if (v == referencePixelsPerUnit_) return;
  referencePixelsPerUnit_ = v;
  ui::LayoutRebuilder::MarkSubtreeForRebuild(rectTransform());
}
float Canvas::referencePixelsPerUnit() const {
  const Canvas* root = rootCanvas();
  return root && root != this ? root->referencePixelsPerUnit_ : referencePixelsPerUnit_;
}

AdditionalCanvasShaderChannels Canvas::additionalShaderChannels() const {
  const Canvas* root = rootCanvas();
  return root && root != this ? root->shaderChannels_ : shaderChannels_;
}

bool Canvas::isRootCanvas() const { return ParentCanvas(this) == nullptr; }

// Climbs from one active canvas to the next until none is above. The result is never null: a
// canvas without a parent canvas is its own root, so eventCamera can use it unchecked.
Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = ParentCanvas(c)) c = p;
  return const_cast<Canvas*>(c);
}

// The nearest canvas, going up from this one, that overrides sorting; if none does, the root.
Canvas* Canvas::sortingCanvas() const {
  if (overrideSorting_) return const_cast<Canvas*>(this);
  Canvas* p = ParentCanvas(this);
  return p ? p->sortingCanvas() : const_cast<Canvas*>(this);
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

// Null means that positions are plain screen pixels, as on an overlay root. A world-space root
// without a camera uses the main camera, but a camera-space root without one also returns null.
Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (root->renderMode_ == RenderMode::ScreenSpaceCamera) return root->worldCamera_.get();
  return root->worldCamera_ ? root->worldCamera_.get() : Camera::main();
}

void Canvas::UpdateRootTransform() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace || !gameObject()) return;
  Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
  // Skips the work when nothing that decides an overlay placement has changed since the last one.
  // With a camera the shortcut is not taken, because the camera can move, turn or zoom without any
  // of these values changing.
  if (!cam && placed_.valid && placed_.screen == Screen::sizeChanges() && placed_.rect == rt->changes() &&
      placed_.scale == scaleFactor_ && placed_.mode == renderMode_)
    return;
  const uint64_t screen = Screen::sizeChanges();
  // Marked invalid before the setters run, so a nested call during the changes cannot take the
  // shortcut on a half-placed canvas.
  placed_.valid = false;
  const float W = cam ? static_cast<float>(cam->pixelWidth()) : static_cast<float>(Screen::width());
  const float H = cam ? static_cast<float>(cam->pixelHeight()) : static_cast<float>(Screen::height());
  const float s = scaleFactor_;
  // With both anchors on the same point, sizeDelta is the full size of the rectangle. Each setter
  // runs only when its value differs, so a pass that finds everything in place changes nothing.
  if (rt->anchorMin() != Vector2::zero()) rt->set_anchorMin(Vector2::zero());
  if (rt->anchorMax() != Vector2::zero()) rt->set_anchorMax(Vector2::zero());
  if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->set_pivot(Vector2(0.5f, 0.5f));
  // The size is in canvas units and the scale brings it back to pixels. A 1920 by 1080 screen with
  // factor 2 gives 960 by 540 units at scale 2, centred at (960, 540), so the left edge lies at
  // -480 * 2 + 960 = 0.
  const Vector2 size(W / s, H / s);
  if (rt->sizeDelta().x != size.x || rt->sizeDelta().y != size.y) rt->set_sizeDelta(size);
  if (!cam) {
    const Vector3 scale(s, s, s);
    if (rt->localScale() != scale) rt->set_localScale(scale);
    if (rt->localRotation() != Quaternion::identity()) rt->set_localRotation(Quaternion::identity());
    const Vector3 pos(W * 0.5f, H * 0.5f, 0.0f);
    if (rt->position() != pos) rt->set_position(pos);
    // The change count is read after the setters, so that it includes the changes made here; an
    // earlier reading would not match on the next call.
    placed_ = RootPlacement{true, screen, rt->changes(), scaleFactor_, renderMode_};
    return;
  }
  const Transform* ct = cam->transform();
  const float d = planeDistance_;
  // World height of the view at the plane, divided by its pixel height. Orthographic size 5 at
  // 1000 pixels gives 0.01. A 90 degree perspective view at distance 10 gives 2 * 10 * 1 / 1000 =
  // 0.02. Multiplied by the factor, this makes the canvas fill the view exactly at that distance.
  const float unitsPerPixel = cam->orthographic() ? 2.0f * cam->orthographicSize() / H
                                                  : 2.0f * d * std::tan(cam->fieldOfView() * 0.5f * 0.017453292f) / H;
  const Vector3 scale(unitsPerPixel * s, unitsPerPixel * s, unitsPerPixel * s);
  if (rt->localScale() != scale) rt->set_localScale(scale);
  const Rect pr = cam->pixelRect();
  // Uses the centre of the camera's own pixel rectangle, which need not be the centre of the
  // screen.
  const Vector3 center = cam->ScreenToWorldPoint(Vector3(pr.x + pr.width * 0.5f, pr.y + pr.height * 0.5f, d));
  if (rt->rotation() != ct->rotation()) rt->set_rotation(ct->rotation());
  if (rt->position() != center) rt->set_position(center);
}

std::vector<ui::Graphic*> Canvas::GetDrawOrder() const {
  std::vector<ui::Graphic*> out;
  if (!gameObject() || !gameObject()->activeInHierarchy()) return out;
  // Collect looks only from the canvas downwards, so a collapsed ancestor has to be found here.
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    if (Collapsed(t)) return out;
  Collect(transform(), true, out);
  return out;
}

std::vector<Canvas*> Canvas::AllCanvases() {
  std::vector<Canvas*> out;
  for (auto& c : R().canvases)
    if (c->isActiveAndEnabled()) out.push_back(c.get());
  return out;
}

ui::CanvasScaler* Canvas::scaler() const {
  const GameObject* go = gameObject();
  if (!go) return nullptr;
  // The lookup is repeated only when the object's component version has moved on. scalerKnown_
  // lets a null result be remembered too, so canvases without a scaler do not search every frame.
  if (!scalerKnown_ || scalerVersion_ != go->componentsVersion()) {
    scaler_ = Ref<ui::CanvasScaler>(go->GetComponent<ui::CanvasScaler>());
    scalerVersion_ = go->componentsVersion();
    scalerKnown_ = true;
  }
  return scaler_.get();
}

void Canvas::ForceUpdateCanvases() {
  // The enabled canvases as the update starts, in a list kept between frames.
  static std::vector<Canvas*> reused;
  static int depth = 0;
  std::vector<Canvas*> nested;
  // Placing a canvas can lead back into this function. The nested call then fills its own list,
  // since clearing the shared one would pull the entries from under the outer loop.
  std::vector<Canvas*>& canvases = depth == 0 ? reused : nested;
  ++depth;
  canvases.clear();
  for (auto& c : R().canvases)
    if (c->isActiveAndEnabled()) canvases.push_back(c.get());
  for (size_t i = 0; i < canvases.size(); ++i) {
    Canvas* c = canvases[i];
    // Nested canvases are not placed from the screen. For a root, an active scaler takes over from
    // the direct placement.
    if (!c->isRootCanvas()) continue;
    if (auto* scaler = c->scaler(); scaler && scaler->isActiveAndEnabled()) scaler->Handle();
    else c->UpdateRootTransform();
  }
  --depth;
  // The order matters: layouts depend on the root sizes set above, and graphics are updated from
  // the finished layouts.
  ui::LayoutRebuilder::RebuildMarked();
  ui::CanvasUpdateRegistry::PerformGraphicUpdates();
}

void Canvas::Fields(FieldArchive& a) {
  a("renderMode", renderMode_);
  a("planeDistance", planeDistance_);
  a("sortingOrder", sortingOrder_);
  a("overrideSorting", overrideSorting_);
  a("sortingLayerID", sortingLayerID_);
  a("pixelPerfect", pixelPerfect_);
  a("scaleFactor", scaleFactor_);
  a("referencePixelsPerUnit", referencePixelsPerUnit_);
  a("targetDisplay", targetDisplay_);
  a("additionalShaderChannels", shaderChannels_);
  AssetField(a, "worldCamera", worldCamera_);
  // Reading fills the fields without the setters, so the rebuild they would have requested is
  // marked here.
  if (a.reading()) ui::LayoutRebuilder::MarkSubtreeForRebuild(rectTransform());
}

// ---- CanvasGroup --------------------------------------------------------------------------------

void CanvasGroup::set_alpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

// Multiplies the alpha of the active groups from the object upwards: 0.5 inside 0.5 gives 0.25. A
// group that ignores its parents still counts itself before the walk stops.
float CanvasGroup::GroupAlpha(const Transform* t) {
  float alpha = 1.0f;
  for (; t; t = t->parent()) {
    auto* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (g && g->isActiveAndEnabled()) {
      alpha *= g->alpha_;
      if (g->ignoreParentGroups_) break;
    }
  }
  return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const Transform* t) {
  for (; t; t = t->parent()) {
    for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      // Tested before ignoreParentGroups_, so a group that is not interactable blocks its objects
      // even when it ignores its parents. An interactable group that ignores them ends the search
      // with true, whatever lies above.
      if (!g->interactable_) return false;
      if (g->ignoreParentGroups_) return true;
    }
  }
  return true;
}

void CanvasGroup::Fields(FieldArchive& a) {
  a("alpha", alpha_);
  a("interactable", interactable_);
  a("blocksRaycasts", blocksRaycasts_);
  a("ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace engine
