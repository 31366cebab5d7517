/*
 * Moves a panel sideways with the pointer and lets two script functions decide whether a drag
 * starts and whether its result stays. Start caches the panel and the two widths used for scaling;
 * the begin handler sets mActive, the drag handler moves the panel while it is set, and the end
 * handler clears it.
 */
#include "scripting/LuaDragComponent.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Logman.h"
#include "scripting/LuaHelper.h"
#include "world/camera/CameraManager.h"

namespace Vorkelgame {
namespace {

// Lua truth: anything but nil and false.
bool Truthy(const lua::LuaRef& value) {
  // An empty handle has no state and counts as false, so a function that returns nothing refuses.
  // In Lua 0 and the empty string are true.
  lua_State* L = value.state();
  if (!L) return false;
  value.Push(L);
  const bool truth = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return truth;
}

}  // namespace

void LuaDragComponent::Start() {
  if (engine::GameObject* root = LuaHelper::UIRoot()) {
    if (auto* scaler = root->GetComponent<engine::ui::CanvasScaler>()) mResolutionX = scaler->referenceResolution().x;
  }
  // Without a camera mPixelX stays 0, and OnDrag then returns before dividing by it.
  if (engine::Camera* camera = CameraManager::Instance().Main()) mPixelX = static_cast<float>(camera->pixelWidth());
  else Logman::LogError("LuaDragComponent: no main camera");
  engine::Transform* parent = transform()->parent();
  engine::Transform* panel = parent ? parent->parent() : nullptr;
  mRectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(panel));
}

void LuaDragComponent::AddDragCallback(lua::LuaFunction beginDrag, lua::LuaFunction endDrag) {
  // Checked before anything is disposed, so a failed call leaves the earlier pair working.
  if (!beginDrag || !endDrag) {
    Logman::LogError("beginDrag is null or endDrag is null");
    return;
  }
  mLuaBeginDrag.Dispose();
  mLuaEndDrag.Dispose();
  mLuaBeginDrag = std::move(beginDrag);
  mLuaEndDrag = std::move(endDrag);
}

bool LuaDragComponent::OnBeginDragFunc(engine::ui::PointerEventData& eventData) {
  if (mLuaBeginDrag) {
    auto answer = mLuaBeginDrag.Call<lua::LuaRef>(eventData.position, mPixelX);
    mActive = answer && Truthy(*answer);
  }
  mBeginPosition = eventData.position;
  return mActive;
}

void LuaDragComponent::OnDrag(engine::ui::PointerEventData& e) {
  if (!mActive || !mLuaBeginDrag || !mLuaEndDrag) return;
  engine::RectTransform* panel = mRectTransform.get();
  if (!panel || mPixelX <= 0.0f) return;
  float delta = e.position.x - mBeginPosition.x;
  engine::Vector3 local = panel->localPosition();
  // At the left edge a leftward move is dropped; the clamp below catches a move that would cross
  // the edge.
  if (local.x <= 0.0f && delta < 0.0f) delta = 0.0f;
  // With a reference width of 1000 and 2000 camera pixels, 50 pixels to the right add 25 units.
  // From x = 10, 50 pixels to the left give -15, which is clamped to 0.
  local.x += delta / mPixelX * mResolutionX;
  if (local.x < 0.0f) local.x = 0.0f;
  panel->set_localPosition(local);
  // The next delta is measured from here, also after a clamp, so the panel follows as soon as the
  // pointer turns back.
  mBeginPosition = e.position;
}

void LuaDragComponent::OnEndDrag(engine::ui::PointerEventData& e) {
  mBeginPosition = engine::Vector2(0, 0);
  engine::RectTransform* panel = mRectTransform.get();
  if (mLuaEndDrag) {
    // The script is still asked when the panel is gone, and then receives a zero position.
    const engine::Vector3 local = panel ? panel->localPosition() : engine::Vector3(0, 0, 0);
    auto answer = mLuaEndDrag.Call<lua::LuaRef>(local, mResolutionX);
    const bool keep = answer && Truthy(*answer);
    // A failed call or an answer of nil or false sends the panel back to the origin.
    if (!keep && panel) panel->set_localPosition(engine::Vector3(0, 0, 0));
  }
  mActive = false;
}

void LuaDragComponent::OnDestroy() {
  mLuaBeginDrag.Dispose();
  mLuaEndDrag.Dispose();
}

}  // namespace Vorkelgame
