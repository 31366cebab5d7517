/*
 * Shows up to four cells on preset labels and renderers, and moves the component's settings in and
 * out of a FieldArchive. Reading only stores the label and renderer references as pending lists;
 * ResolveReferences later turns them into live pointers, so it has to run before the arrays are
 * used. OnInit does that itself and therefore does not depend on Start having run.
 */
#include "mapeditor/data/SafeGridController.h"

#include "engine/core/FloatText.h"
#include "engine/render/AssetRef.h"
#include "engine/scene/FieldArchive.h"

void SafeGridController::OnInit(const SafeGridData& d) {
  ResolveReferences();
  data = d;
  for (size_t i = 0; i < 4; ++i) {
    // The two lists are checked separately: three positions with one flag relabel three cells but
    // change the material of the first only.
    if (i < data.gridIndex.size())
      if (engine::ui::Text* t = textArray[i].get())
        t->set_text("(x:" + engine::FormatFloat(data.gridIndex[i].x) + "_y" + engine::FormatFloat(data.gridIndex[i].z) + ")");
    if (i < data.canBuilds.size())
      if (engine::Renderer* r = renderers[i].get()) r->set_sharedMaterial(materials[data.canBuilds[i] ? 0 : 1].get());
  }
}

void SafeGridController::ResolveReferences() {
  // Dropping a list once it is resolved makes a second call do nothing, so later changes to the
  // arrays are kept.
  if (pendingTexts_) {
    for (size_t i = 0; i < textArray.size(); ++i) textArray[i] = engine::Ref<engine::ui::Text>(pendingTexts_->get(i, this));
    pendingTexts_.reset();
  }
  if (pendingRenderers_) {
    for (size_t i = 0; i < renderers.size(); ++i) renderers[i] = engine::Ref<engine::Renderer>(pendingRenderers_->get(i, this));
    pendingRenderers_.reset();
  }
}

void SafeGridController::Fields(engine::FieldArchive& a) {
  std::vector<engine::Ref<engine::Material>> mats(materials.begin(), materials.end());
  engine::AssetField(a, "materials", mats);
  // A saved list shorter than the array clears the remaining slots; extra entries are dropped.
  if (a.reading())
    for (size_t i = 0; i < materials.size(); ++i) materials[i] = i < mats.size() ? mats[i] : engine::Ref<engine::Material>();
  if (a.reading()) {
    pendingTexts_.emplace();
    pendingTexts_->Field(a, "textArray", this);
    pendingRenderers_.emplace();
    pendingRenderers_->Field(a, "renderers", this);
    return;
  }
  // Saving before Start would otherwise write arrays that still lack the pending references.
  ResolveReferences();
  engine::ComponentRefList<engine::ui::Text> texts;
  for (const auto& t : textArray) texts.push_back(t.get());
  texts.Field(a, "textArray", this);
  engine::ComponentRefList<engine::Renderer> rs;
  for (const auto& r : renderers) rs.push_back(r.get());
  rs.Field(a, "renderers", this);
}

void SoldierToolData::Fields(engine::FieldArchive& a) {
  a("hang", hang);
  a("lie", lie);
  a("sizeX", sizeX);
  a("sizeZ", sizeZ);
  a("scale", scale);
  a("gapX", gapX);
  a("gapZ", gapZ);
  obj.Field(a, "obj", this);
  engine::AssetField(a, "objAni", objAni);
}
