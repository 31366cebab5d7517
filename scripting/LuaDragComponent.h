#pragma once
// Lets the player drag a panel sideways. The panel that moves is the component's grandparent. The
// script decides whether a drag moves the panel (beginDrag(pointer position, camera pixel width)
// answers true) and whether the panel stays where it was dropped (endDrag(panel local position,
// reference width) answers true; else it snaps back to the origin). A drag moves the panel's local x
// by the pointer's x movement converted from camera pixels to reference units, never below 0.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "lua/LuaRef.h"

namespace engine {
class RectTransform;
}

namespace Vorkelgame {

class LuaDragComponent : public engine::Behaviour,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler {
  ENGINE_TYPE("Vorkelgame.LuaDragComponent")
 public:
  // Both must be given, else logs "beginDrag is null or endDrag is null" and changes nothing.
  void AddDragCallback(lua::LuaFunction beginDrag, lua::LuaFunction endDrag);
  // The begin-drag handling; answers whether this drag moves the panel.
  bool OnBeginDragFunc(engine::ui::PointerEventData& eventData);

  void OnBeginDrag(engine::ui::PointerEventData& e) override { OnBeginDragFunc(e); }
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

  lua::LuaFunction mLuaBeginDrag;
  lua::LuaFunction mLuaEndDrag;
  bool mActive = false;
  engine::Vector2 mBeginPosition;  // last pointer position; zero between drags
  float mResolutionX = 0.0f;       // reference width of the UI root's canvas scaler
  float mPixelX = 0.0f;            // pixel width of the main camera
  engine::Ref<engine::RectTransform> mRectTransform;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Vorkelgame
