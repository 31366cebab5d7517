/*
 * Places a rectangle as a line, replaces an image's hit test and feeds a canvas renderer directly.
 * ImageDrawLine and UIMeshRenderer fetch what they work on in Awake, and DrawLine and SetMesh do
 * nothing until that has succeeded. Changed fields of UIMeshRenderer reach the renderer only
 * through SetMesh.
 */
#include "ui/effects/ImageDrawLine.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Logman.h"

void ImageDrawLine::Awake() {
  line = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
  rect = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
}

void ImageDrawLine::DrawLine(engine::Vector2 start, engine::Vector2 end) {
  engine::RectTransform* r = rect.get();
  if (!r) return;
  const engine::Vector2 d(start.x - end.x, start.y - end.y);
  const float dist = std::sqrt(d.x * d.x + d.y * d.y);
  r->set_sizeDelta(engine::Vector2(dist, lineWidth));
  // anchoredPosition places the pivot, so the line spans both points when the pivot is at the
  // centre.
  r->set_anchoredPosition(engine::Vector2((start.x + end.x) * 0.5f, (start.y + end.y) * 0.5f));
  // Signed angle from (start - end) to (-1, 0), counter-clockwise positive.
  const float cross = d.x * 0.0f - d.y * -1.0f;
  const float dot = d.x * -1.0f + d.y * 0.0f;
  // Equal points have no direction and get angle 0. From (0, 0) to (0, 10), cross is -10 and dot
  // is 0, so theta is -90 and the rotation +90 degrees.
  const float theta = dist > 0 ? std::atan2(cross, dot) * 57.29578f : 0.0f;
  r->set_rotation(engine::Quaternion::Euler(0, 0, -theta));
}

void ImageDrawLine::Fields(engine::FieldArchive& a) { a("lineWidth", lineWidth); }

bool Collider2DImage::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) {
  // The collider's answer is final; the base image test runs only without one.
  if (auto* c = GetComponent<engine::Collider2D>()) return c->OverlapPoint(screenPoint);
  return engine::ui::Image::IsRaycastLocationValid(screenPoint, eventCamera);
}

namespace Vorkelgame {

void UIMeshRenderer::Awake() {
  engine::ui::CanvasRenderer* cr = GetComponent<engine::ui::CanvasRenderer>();
  if (!cr && gameObject()) cr = gameObject()->AddComponent<engine::ui::CanvasRenderer>();
  canvasRenderer_ = engine::Ref<engine::ui::CanvasRenderer>(cr);
}

void UIMeshRenderer::SetMesh() {
  engine::ui::CanvasRenderer* cr = canvasRenderer_.get();
  if (!cr) return;
  // Cleared before the checks, so a null mesh or material leaves nothing drawn instead of the
  // previous mesh.
  cr->Clear();
  if (!mesh) {
    Logman::LogWarning("Mesh is null.");
    return;
  }
  if (!material) {
    Logman::LogWarning("Material is null.");
    return;
  }
  cr->SetTexture(mainTexture.get());
  cr->SetMaterial(material.get(), mainTexture.get());
  cr->SetMesh(mesh.get());
  cr->set_cull(false);
  cr->DisableRectClipping();
}

void UIMeshRenderer::OnDisable() {
  // The renderer then stays empty until SetMesh is called again.
  if (engine::ui::CanvasRenderer* cr = canvasRenderer_.get()) cr->Clear();
}

void UIMeshRenderer::Fields(engine::FieldArchive& a) {
  engine::AssetField(a, "mesh", mesh);
  engine::AssetField(a, "material", material);
  engine::AssetField(a, "mainTexture", mainTexture);
}

}  // namespace Vorkelgame
