#include "mapeditor/scene/ResourceManager.h"

#include "mapeditor/data/EditorLog.h"
#include "mapeditor/data/JsonUtils.h"

namespace com::vorkelgame::tools {

void ResourceManager::Init() {
  pfGrid = engine::Ref<engine::Prefab>(LoaderManager::Load<engine::Prefab>(kGridTemplatePath));
  if (!pfGrid) EditorLog::Error(std::string("cannot load the grid cell template ") + kGridTemplatePath);
}

}  // namespace com::vorkelgame::tools
