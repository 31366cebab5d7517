/*
 * Loads the editor font on first use, keeps it in a static Ref, and installs a resolver that
 * answers references by font name before handing the rest to LoaderManager.
 */
#include "mapeditor/ui/EditorFont.h"

#include <string>

#include "engine/render/AssetRef.h"
#include "engine/ui/Font.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/data/JsonUtils.h"

namespace com::vorkelgame::tools {

engine::ui::Font* EditorFont::Get() {
  static engine::Ref<engine::ui::Font> font;
  static bool reported = false;
  // A failed read leaves the Ref empty, so the next call tries the file again; `reported` limits
  // the error to one log line.
  if (!font) {
    engine::ui::Font* f = engine::ui::Font::CreateFromFile(kPath);
    if (f) {
      f->set_name(kName);
      font = engine::Ref<engine::ui::Font>(f);
    } else if (!reported) {
      reported = true;
      EditorLog::Error(std::string("the editor font ") + kPath + " cannot be read (install fonts-wqy-microhei); Chinese labels stay blank");
    }
  }
  return font ? font.get() : engine::ui::Font::GetDefault();
}

void EditorFont::Install() {
  engine::AssetRefs::SetResolver([](const nlohmann::json& ref) -> engine::Object* {
    // A reference without a string "name" falls through to the loader.
    auto it = ref.find("name");
    if (it != ref.end() && it->is_string() && it->get<std::string>() == kName) return Get();
    return LoaderManager::ResolveAsset(ref);
  });
}

}  // namespace com::vorkelgame::tools
