/*
 * Registers the render asset kinds, then adds the font kind, whose loader builds a Font from the
 * bundled bytes and name.
 */
#include "engine/ui/UiTypes.h"

#include "engine/content/AssetBundle.h"
#include "engine/content/BundleFormat.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Font.h"

namespace engine::ui {

void RegisterAssetKinds() {
  RegisterRenderAssetKinds();
  AssetBundle::RegisterKind(bundle::kind::Font,
                            [](const AssetSource& s) -> Object* { return Font::CreateFromMemory(s.bytes, s.name); });
}

}  // namespace engine::ui
