/*
 * Holds the settings that ObjectLights::Gather copies into a LightSource; setters store values as
 * given, and a range of 0 is dealt with during evaluation.
 */
#pragma once
// A light: its type, colour, intensity, range and spot angle; "lit" passes of the software device use
// it (Lighting.h).
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// LightSource keeps these as plain ints, with 2 as its default. Its evaluation treats Area like
// Point.
enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };

class Light : public Behaviour {
  ENGINE_TYPE("engine.Light")
 public:
  LightType type() const { return type_; }
  void set_type(LightType t) { type_ = t; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  float intensity() const { return intensity_; }
  void set_intensity(float v) { intensity_ = v; }
  float range() const { return range_; }
  void set_range(float v) { range_ = v; }
  float spotAngle() const { return spotAngle_; }
  void set_spotAngle(float v) { spotAngle_ = v; }
  int cullingMask() const { return cullingMask_; }
  void set_cullingMask(int m) { cullingMask_ = m; }

  void Fields(FieldArchive& a) override;
  void OnAttached() override;

 private:
  LightType type_ = LightType::Point;
  Color color_ = Color::white();
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  // The full cone in degrees: 30 reaches 15 to each side of the direction.
  float spotAngle_ = 30.0f;
  // -1 has all 32 bits set, so it matches each layer.
  int cullingMask_ = -1;
};

}  // namespace engine
