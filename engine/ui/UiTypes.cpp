#include "engine/ui/UiTypes.h"

#include "engine/content/AssetBundle.h"
#include "engine/content/BundleFormat.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RecycledListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void RegisterUiTypes() {
  RegisterRenderTypes();
  TypeRegistry::Register<RectTransform>();
  TypeRegistry::Register<Canvas>();
  TypeRegistry::Register<CanvasGroup>();
  TypeRegistry::Register<CanvasScaler>();
  TypeRegistry::Register<GraphicRaycaster>();
  TypeRegistry::Register<Image>();
  TypeRegistry::Register<RawImage>();
  TypeRegistry::Register<Text>();
  TypeRegistry::Register<Mask>();
  TypeRegistry::Register<RectMask2D>();
  TypeRegistry::Register<Selectable>();
  TypeRegistry::Register<Button>();
  TypeRegistry::Register<Toggle>();
  TypeRegistry::Register<ToggleGroup>();
  TypeRegistry::Register<Slider>();
  TypeRegistry::Register<Scrollbar>();
  TypeRegistry::Register<ScrollRect>();
  TypeRegistry::Register<RecycledListItem>();
  TypeRegistry::Register<RecycledListView>();
  TypeRegistry::Register<InputField>();
  TypeRegistry::Register<Dropdown>();
  TypeRegistry::Register<HyperText>();
  TypeRegistry::Register<LayoutElement>();
  TypeRegistry::Register<HorizontalLayoutGroup>();
  TypeRegistry::Register<VerticalLayoutGroup>();
  TypeRegistry::Register<GridLayoutGroup>();
  TypeRegistry::Register<ContentSizeFitter>();
  TypeRegistry::Register<EventSystem>();
  TypeRegistry::Register<StandaloneInputModule>();
  TypeRegistry::Register<EventTrigger>();
}

void RegisterAssetKinds() {
  RegisterRenderAssetKinds();
  AssetBundle::RegisterKind(bundle::kind::Font,
                            [](const AssetSource& s) -> Object* { return Font::CreateFromMemory(s.bytes, s.name); });
}

}  // namespace engine::ui
