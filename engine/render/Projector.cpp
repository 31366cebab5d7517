/*
 * Builds a projector's view and projection matrices from its transform and lens fields, and lists
 * each attached projector in LiveList.
 */
#include "engine/render/Projector.h"

#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/PlayerHooks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/FieldArchive.h"

namespace engine {

Matrix4x4 Projector::worldToProjectorMatrix() const {
  const Transform* t = transform();
  // The z flip makes forward negative z, as in a camera's view space: a point 5 units ahead gets z
  // = -5. Without a transform only the flip remains.
  if (!t) return Matrix4x4::Scale(Vector3(1, 1, -1));
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3(1, 1, -1)).inverse();
}

Matrix4x4 Projector::projectionMatrix() const {
  // A zero or negative aspect ratio counts as square, which avoids a degenerate matrix width.
  const float a = aspectRatio_ > 0.0f ? aspectRatio_ : 1.0f;
  if (orthographic_)
    return Matrix4x4::Ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_, orthographicSize_,
                            nearClipPlane_, farClipPlane_);
  return Matrix4x4::Perspective(fieldOfView_, a, nearClipPlane_, farClipPlane_);
}

void Projector::OnAttached() {
  Behaviour::OnAttached();
  LiveList<Projector>::Add(this);
}

void Projector::Fields(FieldArchive& a) {
  AssetField(a, "material", material_);
  a("orthographic", orthographic_);
  a("orthographicSize", orthographicSize_);
  a("fieldOfView", fieldOfView_);
  a("aspectRatio", aspectRatio_);
  a("nearClipPlane", nearClipPlane_);
  a("farClipPlane", farClipPlane_);
  a("ignoreLayers", ignoreLayers_);
}

}  // namespace engine
