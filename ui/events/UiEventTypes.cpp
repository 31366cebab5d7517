/*
 * Enters the UI component types of this folder into the engine's type registry, one call per type.
 * The registry is a template over the component class, so each class needs its full definition
 * here, which is why its header is included above. Nothing is created by the call; it only makes
 * the types known.
 */
#include "ui/events/UiEventTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/events/CenterOnChild.h"
#include "ui/events/DragComponent.h"
#include "ui/events/InvokeComponent.h"
#include "ui/events/MyDrag.h"
#include "ui/events/MyGridLayout.h"
#include "ui/events/PanelEventListener.h"
#include "ui/events/PassEvent.h"
#include "ui/events/RectDragItem.h"
#include "ui/events/ScrollRectLockDerection.h"
#include "ui/events/SliderClick.h"
#include "ui/events/TechScrollRect.h"
#include "ui/events/TextScroll.h"
#include "ui/events/TweenController.h"
#include "ui/events/UIContext.h"
#include "ui/events/UIEventListener.h"
#include "ui/events/UIScrollRect.h"
#include "ui/events/UITabUtil.h"

namespace Vorkelgame {

// One list, so a type that no code names directly is still known to prefabs (the tween runner's
// translation unit, which every program links, runs it).
void RegisterUiEventTypes() {
  using engine::TypeRegistry;
  // A new component of this folder needs two additions, its header above and its line here.
  // TweenController is the one entry that lives in a nested namespace and so has to be written
  // with its qualifier.
  TypeRegistry::Register<CenterOnChild>();
  TypeRegistry::Register<DragComponent>();
  TypeRegistry::Register<InvokeComponent>();
  TypeRegistry::Register<MyDrag>();
  TypeRegistry::Register<MyGridLayout>();
  TypeRegistry::Register<PanelEventListener>();
  TypeRegistry::Register<PassEvent>();
  TypeRegistry::Register<RectDragItem>();
  TypeRegistry::Register<ScrollRectLockDerection>();
  TypeRegistry::Register<SliderClick>();
  TypeRegistry::Register<TechScrollRect>();
  TypeRegistry::Register<TextScroll>();
  TypeRegistry::Register<Tween::TweenController>();
  TypeRegistry::Register<UIContext>();
  TypeRegistry::Register<UIEventListener>();
  TypeRegistry::Register<UIScrollRect>();
  TypeRegistry::Register<UITabUtil>();
}

}  // namespace Vorkelgame
