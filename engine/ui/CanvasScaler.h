#pragma once
// Sets the scale factor of the root canvas on its object: constant, from the screen size against a
// reference resolution, or from the screen's physical size.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasScaler : public Behaviour {
  ENGINE_TYPE("engine.UI.CanvasScaler")
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

  ScaleMode uiScaleMode() const { return scaleMode_; }
  void set_uiScaleMode(ScaleMode m) { scaleMode_ = m; }
  float scaleFactor() const { return scaleFactor_; }
  void set_scaleFactor(float f) { scaleFactor_ = f > 0.01f ? f : 0.01f; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void set_referencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void set_referenceResolution(Vector2 r);
  ScreenMatchMode screenMatchMode() const { return matchMode_; }
  void set_screenMatchMode(ScreenMatchMode m) { matchMode_ = m; }
  float matchWidthOrHeight() const { return match_; }
  void set_matchWidthOrHeight(float m) { match_ = m < 0 ? 0 : m > 1 ? 1 : m; }
  Unit physicalUnit() const { return physicalUnit_; }
  void set_physicalUnit(Unit u) { physicalUnit_ = u; }
  float fallbackScreenDPI() const { return fallbackScreenDPI_; }
  float defaultSpriteDPI() const { return defaultSpriteDPI_; }
  float dynamicPixelsPerUnit() const { return dynamicPixelsPerUnit_; }

  // The factor the current screen gives.
  float ComputeScaleFactor() const;
  // Applies the factor to the canvas (every frame, and when enabled).
  void Handle();

  void Fields(FieldArchive& a) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { Handle(); }

 private:
  ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
  Vector2 referenceResolution_{800.0f, 600.0f};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0.0f;
  Unit physicalUnit_ = Unit::Points;
  float fallbackScreenDPI_ = 96.0f;
  float defaultSpriteDPI_ = 96.0f;
  float dynamicPixelsPerUnit_ = 1.0f;
};

}  // namespace engine::ui
