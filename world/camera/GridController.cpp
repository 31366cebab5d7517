/*
 * Writes the labels and the material of one grid cell. The three label setters resolve pending
 * label references before writing, so no caller has to do it first, and then go through Show,
 * which skips a label that is absent. SetColor works on the object's renderer and needs no labels.
 */
#include "world/camera/GridController.h"

#include "engine/scene/FieldArchive.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"

namespace {

void Show(const engine::Ref<engine::TextMesh>& label, const std::string& text, engine::Color color) {
  if (engine::TextMesh* t = label.get()) {
    t->set_text(text);
    t->set_color(color);
  }
}
}  // namespace

void GridController::Fields(engine::FieldArchive& a) {
  engine::RefField(a, "terrainText", this, terrainText, pendingTerrain_);
  engine::RefField(a, "surfaceText", this, surfaceText, pendingSurface_);
  engine::RefField(a, "indexText", this, indexText, pendingIndex_);
  engine::AssetField(a, "materials", materials);
}

void GridController::ResolveLabels() {
  engine::ResolveRef(this, terrainText, pendingTerrain_);
  engine::ResolveRef(this, surfaceText, pendingSurface_);
  engine::ResolveRef(this, indexText, pendingIndex_);
}

void GridController::SetIndex(const std::string& text, bool isObstacle) {
  ResolveLabels();
  Show(indexText, text, isObstacle ? engine::Color(1, 0, 0, 1) : engine::Color(0, 1, 0, 1));
}

void GridController::SetTerrain(const std::string& text, engine::Color color) {
  ResolveLabels();
  // The prefix reads "terrain:", so callers pass the bare name; SetSurface does the same with
  // "ground surface:".
  Show(terrainText, "地形:" + text, color);
}

void GridController::SetSurface(const std::string& text, engine::Color color) {
  ResolveLabels();
  Show(surfaceText, "地表:" + text, color);
}

void GridController::SetColor(int index) {
  // With three materials, 0 to 2 pass. An empty array rejects every index.
  if (index < 0 || index >= static_cast<int>(materials.size())) return;
  if (auto* r = GetComponent<engine::Renderer>()) r->set_sharedMaterial(materials[index].get());
}
