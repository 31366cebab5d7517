#pragma once
// A projector: it casts its material along its forward axis, orthographic or in perspective, onto every
// layer it does not ignore. Cameras draw it after their opaque queue (ProjectorRendering.h).
#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;

class Projector : public Behaviour {
  ENGINE_TYPE("engine.Projector")
 public:
  Material* material() const { return material_.get(); }
  void set_material(Material* m) { material_ = m; }
  bool orthographic() const { return orthographic_; }
  void set_orthographic(bool on) { orthographic_ = on; }
  float orthographicSize() const { return orthographicSize_; }
  void set_orthographicSize(float v) { orthographicSize_ = v; }
  float fieldOfView() const { return fieldOfView_; }
  void set_fieldOfView(float v) { fieldOfView_ = v; }
  float aspectRatio() const { return aspectRatio_; }
  void set_aspectRatio(float v) { aspectRatio_ = v; }
  float nearClipPlane() const { return nearClipPlane_; }
  void set_nearClipPlane(float v) { nearClipPlane_ = v; }
  float farClipPlane() const { return farClipPlane_; }
  void set_farClipPlane(float v) { farClipPlane_ = v; }
  int ignoreLayers() const { return ignoreLayers_; }
  void set_ignoreLayers(int mask) { ignoreLayers_ = mask; }

  // Its view (looking along the object's forward axis, like a camera's) and projection.
  Matrix4x4 worldToProjectorMatrix() const;
  Matrix4x4 projectionMatrix() const;

  void Fields(FieldArchive& a) override;

 protected:
  void OnAttached() override;  // also listed for drawing

 private:
  Ref<Material> material_;
  bool orthographic_ = false;
  float orthographicSize_ = 2.0f;
  float fieldOfView_ = 60.0f;
  float aspectRatio_ = 1.0f;
  float nearClipPlane_ = 0.1f;
  float farClipPlane_ = 100.0f;
  int ignoreLayers_ = 0;
};

}  // namespace engine
