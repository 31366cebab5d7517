/*
 * Finds the scroll view around a particle effect, sets up its image as the mask and swaps
 * stencil-tested material copies into the particle renderers; OnDestroy undoes the swaps from the
 * records in mClipped. Masks find each other through the static LiveMasks list, which decides both
 * whether Awake can share a mask material and whether OnDestroy may destroy it. A second,
 * independent component copies a canvas's sort order to its renderer.
 */
#include "ui/effects/ParticleMask.h"

#include "content/ShaderHelper.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/SingletonRegistry.h"
#include "ui/effects/EffectShaders.h"

namespace {

engine::Ref<engine::Material>& LastMask() {
  static engine::Ref<engine::Material> m;
  return m;
}
// Masks awake now, so those of one scroll view share its stencil-writing material.
std::vector<engine::Ref<ParticleMask>>& LiveMasks() {
  static std::vector<engine::Ref<ParticleMask>> masks;
  // Dropping dead entries on each access lets Awake use the listed masks without a null check.
  std::erase_if(masks, [](const engine::Ref<ParticleMask>& m) { return !m.get(); });
  return masks;
}
// The mask shader, looked up once (a missing shader is logged once).
engine::Shader* MaskShader() {
  static bool looked = false;
  static engine::Ref<engine::Shader> shader;
  static bool armed = false;
  if (!armed) {
    armed = true;
    Vorkelgame::SingletonRegistry::Add([] {
      looked = false;
      shader.reset();
      armed = false;
    });
  }
  if (!looked) {
    looked = true;
    shader = engine::Ref<engine::Shader>(Vorkelgame::ShaderHelper::Find(ParticleMask::kMaskShader));
  }
  return shader.get();
}
}  // namespace

engine::Material* ParticleMask::lastMaskMaterial() { return LastMask().get(); }

void ParticleMask::Awake() {
  engine::GameObject* view = nullptr;
  // The search starts at the object itself, so a scroll view on the same object counts. If none is
  // found, Awake changes nothing and OnDestroy has nothing to undo.
  for (engine::Transform* t = transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<engine::ui::ScrollRect>()) {
      view = t->gameObject();
      break;
    }
  if (!view) return;
  mMask = engine::Ref<engine::GameObject>(view);
  auto* image = view->GetComponent<engine::ui::Image>();
  if (!image) image = view->AddComponent<engine::ui::Image>();
  image->set_color(engine::Color(0, 0, 0, 0));
  // Another live mask of this view already gave the image its material: share it.
  for (const auto& other : LiveMasks()) {
    ParticleMask* o = other.get();
    // Sharing also requires that the image still shows the other mask's material; if it was
    // replaced, a new one is created and assigned.
    if (o != this && o->mMask.get() == view && o->mMat && image->material() == o->mMat.get()) {
      mMat = o->mMat;
      break;
    }
  }
  if (!mMat) {
    if (engine::Shader* sh = MaskShader()) {
      Vorkelgame::EnsureEffectShaders();
      engine::Material* m = engine::Material::Create(sh);
      m->set_name("ParticleMask");
      mMat = engine::Ref<engine::Material>(m);
      LastMask() = mMat;
      image->set_material(m);
    }
  }
  LiveMasks().emplace_back(this);
  for (auto* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false)) {
    engine::Renderer* r = ps->renderer();
    if (!r) continue;
    engine::Material* shared = r->sharedMaterial();
    // A material lacking either property cannot be given the test, so its renderer is left alone.
    if (!shared || !shared->HasProperty("_Stencil") || !shared->HasProperty("_StencilComp")) continue;
    engine::Material* copy = engine::Material::Create(shared);
    copy->set_name(shared->name() + " (ParticleMask)");
    copy->SetInt("_Stencil", 1);
    copy->SetInt("_StencilComp", 3);  // equal
    r->set_sharedMaterial(copy);
    mClipped.push_back({engine::Ref<engine::Renderer>(r), engine::Ref<engine::Material>(shared),
                        engine::Ref<engine::Material>(copy)});
  }
}

void ParticleMask::OnDestroy() {
  for (Clipped& c : mClipped) {
    engine::Renderer* r = c.renderer.get();
    engine::Material* copy = c.copy.get();
    // A material assigned to the renderer since Awake is kept; only our own copy is replaced by
    // the original, and that before the copy is destroyed.
    if (r && copy && r->sharedMaterial() == copy) r->set_sharedMaterial(c.original.get());
    if (copy) engine::Object::DestroyImmediate(copy);
  }
  mClipped.clear();
  std::erase_if(LiveMasks(), [this](const engine::Ref<ParticleMask>& m) { return m.get() == this; });
  // The material stays while another live mask relies on it; the last one destroys it.
  engine::Material* m = mMat.get();
  mMat.reset();
  if (!m) return;
  for (const auto& other : LiveMasks())
    if (other.get() && other.get()->mMat.get() == m) return;
  engine::Object::DestroyImmediate(m);
}

void RendererAutoResetOrder::Start() {
  auto* r = GetComponent<engine::Renderer>();
  if (!r) return;
  // Starts at the parent, so a canvas on this very object is not considered. The order is copied
  // once and later changes are not followed.
  for (engine::Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<engine::Canvas>()) {
      r->set_sortingOrder(c->sortingOrder());
      return;
    }
}
