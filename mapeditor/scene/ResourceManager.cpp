/*
 * Loads the grid cell template and derives from it, on first request, a lighter copy for the
 * layers. The copy is cached with its source's instance id, so replacing pfGrid leads to a rebuild
 * on the next request.
 */
#include "mapeditor/scene/ResourceManager.h"

#include "mapeditor/data/EditorLog.h"
#include "mapeditor/data/JsonUtils.h"

namespace com::vorkelgame::tools {

void ResourceManager::Init() {
  pfGrid = engine::Ref<engine::Prefab>(LoaderManager::Load<engine::Prefab>(kGridTemplatePath));
  if (!pfGrid) EditorLog::Error(std::string("cannot load the grid cell template ") + kGridTemplatePath);
}

engine::Prefab* ResourceManager::LayerCellTemplate() {
  engine::Prefab* source = pfGrid.get();
  if (!source) return nullptr;
  if (!layerCell_ || layerCellSource_ != source->GetInstanceID()) {
    // Works on a copy of the tree, so the loaded template keeps its labels.
    nlohmann::json root = source->root();
    // The layers rename every cell ("col-row"); a short name until then keeps the names its
    // components take while they attach within the small-string buffer.
    root["name"] = "c";
    if (auto it = root.find("children"); it != root.end() && it->is_array()) {
      nlohmann::json kept = nlohmann::json::array();
      for (const auto& c : *it) {
        const std::string name = c.is_object() ? c.value("name", std::string()) : std::string();
        // Only direct children are tested; entries without a name are kept.
        if (name != "Site" && name != "Value") kept.push_back(c);
      }
      *it = std::move(kept);
    }
    // The outdated copy is destroyed before its reference is overwritten, as nothing here could
    // reach it afterwards.
    if (layerCell_) engine::Object::Destroy(layerCell_.get());
    auto* p = engine::ObjectStore::New<engine::Prefab>(std::move(root));
    p->set_name(source->name());
    layerCell_ = engine::Ref<engine::Prefab>(p);
    layerCellSource_ = source->GetInstanceID();
  }
  return layerCell_.get();
}

}  // namespace com::vorkelgame::tools
