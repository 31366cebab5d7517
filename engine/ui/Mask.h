#pragma once
// Masks clip what lies below them to their rectangle and refuse ray casts outside it. Mask uses the
// graphic on its object (drawn only with showMaskGraphic); RectMask2D needs no graphic. Clipping is by
// the screen rectangle around the mask's corners.
#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class Mask : public Behaviour, public ICanvasRaycastFilter {
  ENGINE_TYPE("engine.UI.Mask")
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void set_showMaskGraphic(bool on) { showMaskGraphic_ = on; }
  Graphic* graphic() const { return GetComponent<Graphic>(); }
  RectTransform* rectTransform() const;
  // Enabled and with an enabled graphic, as the engine requires for stencil masking.
  bool MaskEnabled() const;
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;
  void Fields(FieldArchive& a) override;

 protected:
  void OnAttached() override;

 private:
  bool showMaskGraphic_ = true;
};

class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
  ENGINE_TYPE("engine.UI.RectMask2D")
 public:
  // Insets left, bottom, right, top.
  Vector4 padding() const { return padding_; }
  void set_padding(Vector4 p) { padding_ = p; }
  RectTransform* rectTransform() const;
  // The clip rectangle in the local space of the mask.
  Rect canvasRect() const;
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;
  void Fields(FieldArchive& a) override;

 protected:
  void OnAttached() override;

 private:
  Vector4 padding_;
};

// The screen rectangle that the masks above `t` (up to its root canvas) leave visible, nullopt when
// nothing clips; a zero-size rectangle when the masks leave nothing.
std::optional<Rect> ScreenClipRect(const Transform* t, const Camera* cam, bool includeSelf);

}  // namespace engine::ui
