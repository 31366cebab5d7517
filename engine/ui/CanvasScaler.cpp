/*
 * Turns the scaler's settings into a scale factor and a reference pixels-per-unit value, and
 * pushes both to the canvas on the same object. Handle runs on enable and on each update, so the
 * setters only store their values and the canvas receives them at the next Handle. Handle leaves
 * nested canvases alone, and disabling puts the values 1 and 100 back.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldArchive.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// Units per inch, so a DPI divided by it gives pixels per unit: 96 DPI in points is 96 / 72 =
// 1.33.
float UnitDpi(CanvasScaler::Unit u) {
  switch (u) {
    case CanvasScaler::Unit::Centimeters: return 2.54f;
    case CanvasScaler::Unit::Millimeters: return 25.4f;
    case CanvasScaler::Unit::Inches: return 1.0f;
    case CanvasScaler::Unit::Points: return 72.0f;
    case CanvasScaler::Unit::Picas: return 6.0f;
  }
  return 72.0f;
}

}  // namespace

void CanvasScaler::set_referenceResolution(Vector2 r) {
  // A zero or negative side is raised to this minimum, because ComputeScaleFactor divides by both
  // sides.
  const float minimum = 0.00001f;
  referenceResolution_ = Vector2(std::max(r.x, minimum), std::max(r.y, minimum));
}

float CanvasScaler::ComputeScaleFactor() const {
  switch (scaleMode_) {
    case ScaleMode::ConstantPixelSize: return scaleFactor_;
    case ScaleMode::ScaleWithScreenSize: {
      Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
      if (Canvas* c = GetComponent<Canvas>(); c && c->renderMode() == RenderMode::ScreenSpaceCamera && c->worldCamera())
        screen = Vector2(static_cast<float>(c->worldCamera()->pixelWidth()), static_cast<float>(c->worldCamera()->pixelHeight()));
      const Vector2 ref = referenceResolution_;
      switch (matchMode_) {
        case ScreenMatchMode::MatchWidthOrHeight: {
          // Blending logarithms lets doubling and halving cancel out: with ratios 2 and 0.5 and a
          // match of 0.5, the logs 1 and -1 blend to 0 and the factor is 1, where a plain average
          // would give 1.25.
          const float logW = std::log2(screen.x / ref.x);
          const float logH = std::log2(screen.y / ref.y);
          return std::pow(2.0f, logW + (logH - logW) * match_);
        }
        // For a 1600x600 screen and an 800x600 reference the ratios are 2 and 1: Expand takes 1,
        // so the whole reference area fits, and Shrink takes 2.
        case ScreenMatchMode::Expand: return std::min(screen.x / ref.x, screen.y / ref.y);
        case ScreenMatchMode::Shrink: return std::max(screen.x / ref.x, screen.y / ref.y);
      }
      return 1.0f;
    }
    case ScaleMode::ConstantPhysicalSize: {
      const float dpi = Screen::dpi() > 0 ? Screen::dpi() : fallbackScreenDPI_;
      return dpi / UnitDpi(physicalUnit_);
    }
  }
  return 1.0f;
}

void CanvasScaler::Handle() {
  Canvas* c = GetComponent<Canvas>();
  if (!c || !c->isRootCanvas() || !isActiveAndEnabled()) return;
  // A world-space canvas has no screen to fit, so it skips both the scale computation and the root
  // placement.
  if (c->renderMode() == RenderMode::WorldSpace) {
    c->set_scaleFactor(dynamicPixelsPerUnit_);
    c->set_referencePixelsPerUnit(referencePixelsPerUnit_);
    return;
  }
  float f = ComputeScaleFactor();
  if (scaleMode_ == ScaleMode::ConstantPhysicalSize) {
    // With the defaults and points this gives 100 * 72 / 96 = 75.
    c->set_referencePixelsPerUnit(referencePixelsPerUnit_ * UnitDpi(physicalUnit_) / defaultSpriteDPI_);
  } else {
    c->set_referencePixelsPerUnit(referencePixelsPerUnit_);
  }
  // The factor must be stored first, because the root rectangle is sized from it.
  c->set_scaleFactor(f);
  c->UpdateRootTransform();
}

void CanvasScaler::OnEnable() { Handle(); }

void CanvasScaler::OnDisable() {
  if (Canvas* c = GetComponent<Canvas>()) {
    c->set_scaleFactor(1.0f);
    c->set_referencePixelsPerUnit(100.0f);
    c->UpdateRootTransform();
  }
}

void CanvasScaler::Fields(FieldArchive& a) {
  a("uiScaleMode", scaleMode_);
  a("scaleFactor", scaleFactor_);
  a("referencePixelsPerUnit", referencePixelsPerUnit_);
  a("referenceResolution", referenceResolution_);
  a("screenMatchMode", matchMode_);
  a("matchWidthOrHeight", match_);
  a("physicalUnit", physicalUnit_);
  a("fallbackScreenDPI", fallbackScreenDPI_);
  a("defaultSpriteDPI", defaultSpriteDPI_);
  a("dynamicPixelsPerUnit", dynamicPixelsPerUnit_);
}

}  // namespace engine::ui
