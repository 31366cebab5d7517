#include "mapeditor/data/SafeGridController.h"

#include "engine/core/FloatText.h"

void SafeGridController::OnInit(const SafeGridData& d) {
  data = d;
  for (size_t i = 0; i < 4; ++i) {
    if (i < data.gridIndex.size())
      if (engine::ui::Text* t = textArray[i].get())
        t->set_text("(x:" + engine::FormatFloat(data.gridIndex[i].x) + "_y" + engine::FormatFloat(data.gridIndex[i].z) + ")");
    if (i < data.canBuilds.size())
      if (engine::Renderer* r = renderers[i].get()) r->set_sharedMaterial(materials[data.canBuilds[i] ? 0 : 1].get());
  }
}
