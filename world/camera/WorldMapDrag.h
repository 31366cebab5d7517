#pragma once
// Drags the large world-map image inside its canvas and clamps it so the panel stays covered;
// tells a script function when a drag starts.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/EventInterfaces.h"
#include "lua/LuaRef.h"

namespace engine {
class RectTransform;
}

namespace Vorkelgame {

class WorldMapDrag : public engine::Behaviour, public engine::ui::IPointerDownHandler, public engine::ui::IDragHandler {
  ENGINE_TYPE("Vorkelgame.WorldMapDrag")
 public:
  engine::Ref<engine::RectTransform> canvas;  // converts pointer positions
  engine::Ref<engine::RectTransform> imgRect;  // the map image that moves
  lua::LuaFunction pointerDown;                // called without arguments on a press; may be empty

  void Fields(engine::FieldArchive& a) override;
  // canvas and imgRect, with references the template named resolved.
  engine::RectTransform* canvasRect() const;
  engine::RectTransform* image() const;

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;

  engine::Vector2 panelSize() const { return mPanelSize; }
  // The clamp of a dragged position for an image of size `image` on a panel of `panel`: the
  // upper bound first, then the lower bound (so an image under twice the panel takes the lower).
  static engine::Vector2 Clamp(engine::Vector2 position, engine::Vector2 image, engine::Vector2 panel);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool LocalPoint(engine::ui::PointerEventData& e, engine::Vector2& local) const;

  engine::Vector2 mOffset;  // image position minus pointer position at the press
  engine::Vector2 mPanelSize;
  mutable std::optional<engine::ComponentRef<engine::RectTransform>> pendingCanvas_, pendingImage_;
};

}  // namespace Vorkelgame
