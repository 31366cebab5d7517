/*
 * Enters the system's component types into the engine's type registry, one template call per type.
 * The calls run straight through without conditions, grouped by subsystem. Compose() reaches this
 * function after the engine's own types are registered and before the script modules are handed
 * over. Each call needs its type declared by one of the includes, so a new component takes an
 * include, unless one already declares it, and a line in its group.
 */
#include "composition/Composition.h"

#include "engine/core/TypeRegistry.h"
#include "animation/AnimationController.h"
#include "animation/AnimationPlayer.h"
#include "animation/AnimatorEventDispatcher.h"
#include "animation/GPUSkinnedAnimationRenderer.h"
#include "animation/MeshAnimationRenderer.h"
#include "animation/NativeAnimationRenderer.h"
#include "animation/XTimeline.h"
#include "content/GameLoader.h"
#include "content/LanguageComponents.h"
#include "content/LoadIcon.h"
#include "content/MobileLoader.h"
#include "content/PrefabsDependent.h"
#include "foundation/CoreCoroutines.h"
#include "foundation/DeviceConsole.h"
#include "foundation/FpsUI.h"
#include "foundation/FrameCollector.h"
#include "foundation/MemoryLeak.h"
#include "foundation/SocketLog.h"
#include "foundation/StandbyProtection.h"
#include "launcher/DownloadQueueManager.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherPanels.h"
#include "launcher/UIComponent.h"
#include "launcher/VersionControl.h"
#include "mapeditor/data/SafeGridController.h"
#include "mapeditor/hexmap/AdditionalMapStream.h"
#include "mapeditor/hexmap/MapNode.h"
#include "mapeditor/hexmap/PreviewPlayer.h"
#include "mapeditor/scene/CameraControllers.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/Launcher.h"
#include "mapeditor/scene/MapGrid.h"
#include "mapeditor/scene/MapNode.h"
#include "mapeditor/ui/AdventureMapEditorPanel.h"
#include "mapeditor/ui/MapAreaEditorPanel.h"
#include "mapeditor/ui/MapAreaList.h"
#include "mapeditor/ui/MapFileWindows.h"
#include "mapeditor/ui/MapListItems.h"
#include "mapeditor/ui/MapMenuPanel.h"
#include "mapeditor/ui/MapNodeEditorPanel.h"
#include "mapeditor/ui/MapNodeMenu.h"
#include "mapeditor/ui/MapNodeWindows.h"
#include "mapeditor/ui/MapObjectWindows.h"
#include "mapeditor/ui/MapTriggerEditorPanel.h"
#include "mapeditor/ui/MapTriggerList.h"
#include "mapeditor/ui/NodeLists.h"
#include "mapeditor/ui/UIBase.h"
#include "mapeditor/ui/UIWidgets.h"
#include "net/HttpManager.h"
#include "platform/AndroidPlatform.h"
#include "platform/AndroidSDK.h"
#include "platform/CDKeySDKImpl.h"
#include "platform/IOSSDK.h"
#include "platform/JPushSDKImpl.h"
#include "platform/LuaAlbumReceiver.h"
#include "platform/OpenAlbum.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"
#include "platform/VexaManager.h"
#include "render/BlurManager.h"
#include "render/Catwalk.h"
#include "render/DelayFx.h"
#include "render/DepthRenderer.h"
#include "render/DynamicBatch.h"
#include "render/GodFX_Mirror.h"
#include "render/ParticleScaler.h"
#include "render/TPainter.h"
#include "render/effects/BloomAndRim.h"
#include "render/effects/BuildEffect.h"
#include "render/effects/EffectTiming.h"
#include "render/effects/FadeInOut.h"
#include "render/effects/MaterialAnimators.h"
#include "render/effects/MotionEffects.h"
#include "render/effects/Vortex.h"
#include "render/features/LSettings.h"
#include "render/quality/Benchmark.h"
#include "render/quality/ProjectionShadow.h"
#include "render/quality/QualityUnits.h"
#include "render/quality/Water.h"
#include "scripting/GameApp.h"
#include "scripting/LuaBehaviour.h"
#include "scripting/LuaButton.h"
#include "scripting/LuaDragComponent.h"
#include "scripting/LuaHelper.h"
#include "scripting/LuaNormalButton.h"
#include "scripting/LuaPointerButton.h"
#include "scripting/UIPanel.h"
#include "ui/BtnAudioComponent.h"
#include "ui/effects/CircleImage.h"
#include "ui/effects/FakeImage.h"
#include "ui/effects/GuideHighlightMask.h"
#include "ui/effects/ImageDrawLine.h"
#include "ui/effects/ImageGray.h"
#include "ui/effects/Mirror.h"
#include "ui/effects/OutlineEx.h"
#include "ui/effects/ParticleMask.h"
#include "ui/effects/UIRayCast.h"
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
#include "ui/input/FixAndroidInput.h"
#include "ui/input/LInputField.h"
#include "ui/input/OptimizedStandaloneInputModule.h"
#include "ui/input/VideoCG.h"
#include "ui/input/VkInputField.h"
#include "ui/lists/AnyCellLoopList.h"
#include "ui/lists/BaseLoopList.h"
#include "ui/lists/ChatList.h"
#include "ui/lists/ExpandLoopList.h"
#include "ui/lists/ExpandTipsLoopList.h"
#include "ui/lists/FlipPageLoopList.h"
#include "ui/lists/UILoopList.h"
#include "ui/richtext/DynamicFontTextureRebuildTracker.h"
#include "ui/richtext/EmojiUtil.h"
#include "ui/richtext/TextGradient.h"
#include "ui/richtext/TezRichText.h"
#include "ui/richtext/UIFontGarbled.h"
#include "ui/screen/UI3DRoot.h"
#include "world/camera/CameraMove.h"
#include "world/camera/CameraUnit.h"
#include "world/camera/GridController.h"
#include "world/camera/LineMove.h"
#include "world/camera/NoviceGuideComponent.h"
#include "world/camera/PlayerController.h"
#include "world/camera/SceneMarkers.h"
#include "world/camera/UserData.h"
#include "world/camera/ValcorController.h"
#include "world/camera/WarCurve.h"
#include "world/camera/WorldMapDrag.h"
#include "world/mesh/CurveMeshBuilder.h"

namespace valcor {

// Takes no guard of its own against a second run; Compose() calls it inside std::call_once. A
// caller that skips Compose() would also skip the engine types and the script modules.
void RegisterSystemTypes() {
  using engine::TypeRegistry;
  // Runtime foundation and diagnostics.
  TypeRegistry::Register<Vorkelgame::CoreCoroutines>();
  // The call passes no name string, so the registry has to take the name from the type itself.
  // Renaming a class can therefore break prefabs, scenes or scripts that create it by its old
  // name.
  TypeRegistry::Register<Vorkelgame::DeviceConsole>();
  // Declared outside Vorkelgame. Unqualified names like this are looked up from inside valcor
  // first, so a class of the same name added to valcor would be picked instead.
  TypeRegistry::Register<FpsUI>();
  // The script binding of the same name is a separate entry in SystemScriptModules(). This line
  // covers creation by type name, that one covers access from scripts, and neither replaces the
  // other.
  TypeRegistry::Register<Vorkelgame::FrameCollector>();
  TypeRegistry::Register<Vorkelgame::MemoryLeak>();
  TypeRegistry::Register<Vorkelgame::SocketLog>();
  TypeRegistry::Register<Vorkelgame::StandbyProtection>();
  // Scripting host.
  TypeRegistry::Register<Vorkelgame::GameApp>();
  // Its script module is among those published at once, while those of LuaButton, LuaPointerButton
  // and LuaDragComponent load on the first require of their key. The type registration makes no
  // such difference.
  TypeRegistry::Register<Vorkelgame::LuaBehaviour>();
  TypeRegistry::Register<Vorkelgame::LuaButton>();
  TypeRegistry::Register<Vorkelgame::LuaDragComponent>();
  TypeRegistry::Register<Vorkelgame::LuaHelper>();
  // Has a type entry here but no entry under its own name in the script module list, unlike
  // LuaButton and LuaPointerButton.
  TypeRegistry::Register<Vorkelgame::LuaNormalButton>();
  TypeRegistry::Register<Vorkelgame::LuaPointerButton>();
  TypeRegistry::Register<Vorkelgame::UIPanel>();
  // Content loading.
  TypeRegistry::Register<Vorkelgame::Asset::Runtime::imageLanguageChange>();
  // Lives in the nested namespace Asset::Runtime, as imageLanguageChange does, so the full path is
  // needed here.
  TypeRegistry::Register<Vorkelgame::Asset::Runtime::LanguageText>();
  TypeRegistry::Register<Vorkelgame::LoadIcon>();
  TypeRegistry::Register<Vorkelgame::MobileLoader>();
  TypeRegistry::Register<Vorkelgame::PrefabsDependent>();
  // No include carries this class's name; it arrives through a header named after something else.
  // Check for such types before removing an include that looks unused.
  TypeRegistry::Register<Vorkelgame::TezAssetIdentify>();
  // Launcher and hot update.
  TypeRegistry::Register<Vorkelgame::DownloadQueueManager>();
  // A second class called Launcher exists in com::vorkelgame::tools and is registered with the map
  // editor types. The full qualification keeps the two apart.
  TypeRegistry::Register<Vorkelgame::Core::Launch::Runtime::Launcher>();
  TypeRegistry::Register<Vorkelgame::Core::Launch::Runtime::LaunchAgent>();
  // The panels from here to LaunchPanel are in the global namespace, although the launcher types
  // before them sit in Core::Launch::Runtime.
  TypeRegistry::Register<ConfirmPanel>();
  TypeRegistry::Register<OkPanel>();
  TypeRegistry::Register<ProgressPanel>();
  TypeRegistry::Register<LaunchPanel>();
  TypeRegistry::Register<UIComponent>();
  TypeRegistry::Register<Vorkelgame::Package::Runtime::VersionControl>();
  // Network transport.
  TypeRegistry::Register<Vorkelgame::HttpManager>();
  // UI components.
  TypeRegistry::Register<Vorkelgame::BtnAudioComponent>();
  TypeRegistry::Register<Vorkelgame::BaseImage>();
  TypeRegistry::Register<Vorkelgame::CircleImage>();
  // Declared in engine::ui yet registered here, like GuideHighlightMask below. The namespace alone
  // does not tell which list holds a type, so look in both this one and the engine's before adding
  // a line.
  TypeRegistry::Register<engine::ui::PolygonImage>();
  TypeRegistry::Register<Vorkelgame::FakeImage>();
  TypeRegistry::Register<Vorkelgame::ImageLoading>();
  TypeRegistry::Register<engine::ui::GuideHighlightMask>();
  TypeRegistry::Register<ImageDrawLine>();
  // Another type without an include of its own name, as is UIMeshRenderer on the next line.
  TypeRegistry::Register<Collider2DImage>();
  TypeRegistry::Register<Vorkelgame::UIMeshRenderer>();
  // The benchmark attaches this class through AddComponent with the type as template argument,
  // which names it at compile time. This line serves code that knows it just by name.
  TypeRegistry::Register<Vorkelgame::ImageGray>();
  // Not to be confused with GodFX_Mirror in the rendering group; both are global classes with
  // separate headers.
  TypeRegistry::Register<Mirror>();
  TypeRegistry::Register<Vorkelgame::OutlineEx>();
  TypeRegistry::Register<ParticleMask>();
  TypeRegistry::Register<RendererAutoResetOrder>();
  TypeRegistry::Register<Vorkelgame::UIRayCast>();
  TypeRegistry::Register<Vorkelgame::CenterOnChild>();
  TypeRegistry::Register<Vorkelgame::DragComponent>();
  TypeRegistry::Register<Vorkelgame::InvokeComponent>();
  TypeRegistry::Register<Vorkelgame::MyDrag>();
  TypeRegistry::Register<Vorkelgame::MyGridLayout>();
  TypeRegistry::Register<Vorkelgame::PanelEventListener>();
  TypeRegistry::Register<Vorkelgame::PassEvent>();
  TypeRegistry::Register<Vorkelgame::RectDragItem>();
  // The spelling is the class's real identifier. Correcting it here alone would not compile, and
  // correcting the class would alter the name the registry can derive.
  TypeRegistry::Register<Vorkelgame::ScrollRectLockDerection>();
  TypeRegistry::Register<Vorkelgame::SliderClick>();
  TypeRegistry::Register<Vorkelgame::TechScrollRect>();
  TypeRegistry::Register<Vorkelgame::TextScroll>();
  // One namespace deeper than its neighbours. The script side opens Vorkelgame.Tween as an empty
  // module before the classes that load on require.
  TypeRegistry::Register<Vorkelgame::Tween::TweenController>();
  TypeRegistry::Register<Vorkelgame::UIContext>();
  TypeRegistry::Register<Vorkelgame::UIEventListener>();
  TypeRegistry::Register<Vorkelgame::UIScrollRect>();
  TypeRegistry::Register<Vorkelgame::UITabUtil>();
  TypeRegistry::Register<FixAndroidInput>();
  TypeRegistry::Register<Vorkelgame::LInputField>();
  TypeRegistry::Register<Vorkelgame::OptimizedStandaloneInputModule>();
  TypeRegistry::Register<Vorkelgame::VideoCG>();
  // Comes in through a header with another name, so it does not show up when the includes are
  // compared with this list.
  TypeRegistry::Register<Vorkelgame::PrizeDraw>();
  TypeRegistry::Register<Vorkelgame::VkInputField>();
  // The list components stand in alphabetical order here, with BaseLoopList second. The script
  // module list uses a different order and puts BaseLoopList first, so the two sequences should
  // not be copied from each other.
  TypeRegistry::Register<Vorkelgame::AnyCellLoopList>();
  TypeRegistry::Register<Vorkelgame::BaseLoopList>();
  TypeRegistry::Register<Vorkelgame::ChatList>();
  TypeRegistry::Register<Vorkelgame::ExpandLoopList>();
  TypeRegistry::Register<Vorkelgame::ExpandTipsLoopList>();
  TypeRegistry::Register<Vorkelgame::FlipPageLoopList>();
  TypeRegistry::Register<Vorkelgame::UILoopList>();
  TypeRegistry::Register<Vorkelgame::DynamicFontTextureRebuildTracker>();
  TypeRegistry::Register<Vorkelgame::EmojiUtil>();
  // Separate from EmojiUtil above and in need of its own line, even though no include is named
  // after it.
  TypeRegistry::Register<Vorkelgame::GetEmojiCode>();
  TypeRegistry::Register<Vorkelgame::TextGradient>();
  TypeRegistry::Register<Vorkelgame::TezRichText>();
  TypeRegistry::Register<Vorkelgame::UIFontGarbled>();
  // The only UI type in this group under Core::Runtime; the screen helpers that follow are global
  // classes.
  TypeRegistry::Register<Vorkelgame::Core::Runtime::UI3DRoot>();
  TypeRegistry::Register<WidgetAnchorsUpdater>();
  TypeRegistry::Register<UICameraAdjustor>();
  TypeRegistry::Register<UICameraScaler>();
  // Platform services.
  TypeRegistry::Register<AndroidPlatform>();
  // Android and iOS classes are both registered with no preprocessor condition, so their headers
  // must compile on each platform the program is built for, and data naming either one finds its
  // type on both.
  TypeRegistry::Register<IOSPlatform>();
  TypeRegistry::Register<AndroidSDK>();
  TypeRegistry::Register<CDKeySDKImpl>();
  // Registered alongside AndroidSDK on every platform, for the same reason as the platform classes
  // above. Wrapping one of them in a condition would make the set of known names depend on the
  // build.
  TypeRegistry::Register<IOSSDK>();
  TypeRegistry::Register<JPushSDKImpl>();
  // Its script access comes through the Album module, so the module list has no entry spelled like
  // this class.
  TypeRegistry::Register<LuaAlbumReceiver>();
  TypeRegistry::Register<OpenAlbum>();
  TypeRegistry::Register<Vorkelgame::PlatformHelper>();
  TypeRegistry::Register<Vorkelgame::SDKHelper>();
  TypeRegistry::Register<VexaManager>();
  // Rendering and quality.
  TypeRegistry::Register<Vorkelgame::BlurManager>();
  // A global class between Vorkelgame ones. Its script module has the same key, Catwalk, but is
  // installed separately.
  TypeRegistry::Register<Catwalk>();
  TypeRegistry::Register<Vorkelgame::DelayFx>();
  TypeRegistry::Register<Vorkelgame::DepthRenderer>();
  TypeRegistry::Register<Vorkelgame::DynamicBatch>();
  TypeRegistry::Register<GodFX_Mirror>();
  TypeRegistry::Register<Vorkelgame::ParticleScaler>();
  // TPainter is a top-level namespace of its own, not part of Vorkelgame. The brush preview on the
  // next line is a second component from it and needs its own registration.
  TypeRegistry::Register<TPainter::Runtime::TPainterController>();
  TypeRegistry::Register<TPainter::Runtime::TPainterBrushPreview>();
  TypeRegistry::Register<EGMaterialBloom>();
  TypeRegistry::Register<FX_Light>();
  TypeRegistry::Register<MainSpecularLight>();
  TypeRegistry::Register<Vorkelgame::BuildEffect>();
  // A very general name in the global namespace. Another global class called Delay in any linked
  // source would break the one-definition rule, so new effect classes are better placed in a
  // namespace.
  TypeRegistry::Register<Delay>();
  TypeRegistry::Register<ETDelayEffect>();
  TypeRegistry::Register<HitPlay>();
  TypeRegistry::Register<DeadTime>();
  TypeRegistry::Register<DestroyAfterTime>();
  TypeRegistry::Register<TankProjectile>();
  TypeRegistry::Register<Vorkelgame::ParticleAutoDestruction>();
  TypeRegistry::Register<Vorkelgame::EffectStatusReset>();
  TypeRegistry::Register<Vorkelgame::FxSetVelocity>();
  // Differs from the next entry by the _Material suffix alone. They are two classes, and dropping
  // one as a duplicate would leave its name unregistered.
  TypeRegistry::Register<Script_FadeInOut_new>();
  TypeRegistry::Register<Script_FadeInOut_new_Material>();
  TypeRegistry::Register<AdditiveAlphaController>();
  TypeRegistry::Register<BaseMaterial>();
  TypeRegistry::Register<Vorkelgame::BuildUpgradeEffAnim>();
  TypeRegistry::Register<Billboard>();
  TypeRegistry::Register<HaloAutoRotation>();
  TypeRegistry::Register<RandomPosition>();
  TypeRegistry::Register<ViewportShakeControl>();
  TypeRegistry::Register<ChainLightning>();
  TypeRegistry::Register<SM_effectGenerator>();
  TypeRegistry::Register<UVAnimation>();
  // The unusual spelling is the identifier the class is declared with; searches for the correctly
  // spelled word will miss it.
  TypeRegistry::Register<LineRebdererAni>();
  TypeRegistry::Register<FPSController>();
  TypeRegistry::Register<Vortex>();
  // LSettings and LDynamicGroup share the namespace LightSystem::Runtime, but just the first has
  // an include of its own name.
  TypeRegistry::Register<Vorkelgame::LightSystem::Runtime::LSettings>();
  TypeRegistry::Register<Vorkelgame::LightSystem::Runtime::LDynamicGroup>();
  // A component of the quality system, unrelated to the benchmark library that the programs under
  // bench use.
  TypeRegistry::Register<Vorkelgame::Quality::Runtime::Benchmark>();
  TypeRegistry::Register<Vorkelgame::Quality::Runtime::ProjectionShadow>();
  // The three EffectDetail classes are global, while the quality types around them are in
  // Quality::Runtime. Adding that qualification for symmetry would not compile.
  TypeRegistry::Register<EffectDetailBase>();
  TypeRegistry::Register<EffectDetailHigh>();
  TypeRegistry::Register<EffectDetailMiddle>();
  TypeRegistry::Register<Vorkelgame::Quality::Runtime::Distortion>();
  TypeRegistry::Register<Vorkelgame::Quality::Runtime::ShadowQualityCamera>();
  TypeRegistry::Register<Vorkelgame::Quality::Runtime::LightmapSwitcher>();
  TypeRegistry::Register<Vorkelgame::Quality::Runtime::PostProcessingControl>();
  TypeRegistry::Register<Vorkelgame::Quality::Runtime::QualityFeatureEffectDetail>();
  TypeRegistry::Register<Vorkelgame::Quality::Runtime::WaterDisableShadow>();
  TypeRegistry::Register<Vorkelgame::Quality::Runtime::Water>();
  // Animation playback.
  TypeRegistry::Register<AnimationController>();
  TypeRegistry::Register<SpringCollider>();
  TypeRegistry::Register<SpringBone>();
  TypeRegistry::Register<SpringManager>();
  // The two Test classes are registered without a condition like the rest, so each program that
  // calls Compose() knows them by name.
  TypeRegistry::Register<TestAnimator>();
  TypeRegistry::Register<TestAnimatorUI>();
  TypeRegistry::Register<Vorkelgame::AnimationPlayer>();
  TypeRegistry::Register<Vorkelgame::AnimatorEventDispatcher>();
  // Three animation renderers follow one another, each with its own header and line. Registering
  // them makes the types known and does not choose between them.
  TypeRegistry::Register<Vorkelgame::GPUSkinnedAnimationRenderer>();
  TypeRegistry::Register<Vorkelgame::MeshAnimationRenderer>();
  TypeRegistry::Register<Vorkelgame::NativeAnimationRenderer>();
  TypeRegistry::Register<Vorkelgame::XTimeline>();
  // World, cameras and map geometry.
  TypeRegistry::Register<CameraMove>();
  // CameraFollow and CityCameraConfiger have no include of their own name, in contrast to
  // CameraMove before them.
  TypeRegistry::Register<CameraFollow>();
  TypeRegistry::Register<CityCameraConfiger>();
  TypeRegistry::Register<Vorkelgame::Core::Runtime::CameraUnit>();
  TypeRegistry::Register<GridController>();
  TypeRegistry::Register<LineMove>();
  // Sits in the nested NoviceGuide namespace, as does the function that registers its script
  // binding.
  TypeRegistry::Register<Vorkelgame::NoviceGuide::NoviceGuideComponent>();
  TypeRegistry::Register<PlayerController>();
  TypeRegistry::Register<Vorkelgame::BuildInfo>();
  TypeRegistry::Register<Vorkelgame::AdventureStage>();
  TypeRegistry::Register<Vorkelgame::NpcInfo>();
  TypeRegistry::Register<UnionFlagObject>();
  TypeRegistry::Register<LockFrameRate>();
  TypeRegistry::Register<Vorkelgame::UserData>();
  // The namespace is Vorkelgame::Logic, not the valcor namespace this function belongs to, despite
  // the class name.
  TypeRegistry::Register<Vorkelgame::Logic::ValcorController>();
  TypeRegistry::Register<Vorkelgame::WarCurve>();
  TypeRegistry::Register<Vorkelgame::WorldMapDrag>();
  TypeRegistry::Register<Vorkelgame::CurveMeshBuilder>();
  // The last three map geometry types are global and have no includes named after them; Draw is
  // another short name that a new global class could collide with.
  TypeRegistry::Register<MapMesh>();
  TypeRegistry::Register<Draw>();
  TypeRegistry::Register<PolygonDrawer>();
  // Adventure map editor and hex toolkit.
  TypeRegistry::Register<SafeGridController>();
  TypeRegistry::Register<SoldierToolData>();
  // The a_ prefix is part of the class name but not of its header, AdditionalMapStream.h.
  TypeRegistry::Register<HexMapEditor::a_AdditionalMapStream>();
  // One of two MapNode classes; the other is in com::vorkelgame::tools, with its own header under
  // mapeditor/scene. The qualifier decides which one is registered, so both lines must stay.
  TypeRegistry::Register<HexMapEditor::MapNode>();
  // A component of the hex toolkit, distinct from engine::Player, whose static calls the voice
  // benchmark uses to reset and advance time.
  TypeRegistry::Register<HexMapEditor::Player>();
  TypeRegistry::Register<com::vorkelgame::tools::OrthCameraController>();
  TypeRegistry::Register<com::vorkelgame::tools::PersCameraController>();
  // Distinct from Vorkelgame::CameraManager, the singleton the culling benchmark reaches through
  // Instance(). That one is not registered in this function.
  TypeRegistry::Register<com::vorkelgame::tools::CameraManager>();
  TypeRegistry::Register<com::vorkelgame::tools::CameraMoveArea>();
  TypeRegistry::Register<com::vorkelgame::tools::Launcher>();
  TypeRegistry::Register<com::vorkelgame::tools::InputManager>();
  TypeRegistry::Register<com::vorkelgame::tools::MapObjectEvent>();
  TypeRegistry::Register<com::vorkelgame::tools::MapGrid>();
  TypeRegistry::Register<com::vorkelgame::tools::MapNode>();
  TypeRegistry::Register<com::vorkelgame::tools::AdventureMapEditorPanel>();
  TypeRegistry::Register<com::vorkelgame::tools::MapAreaEditorPanel>();
  TypeRegistry::Register<com::vorkelgame::tools::MapAreaList>();
  // The New, Load and Save windows have no separate includes of their own names, so removing a
  // window header can affect more than one line here.
  TypeRegistry::Register<com::vorkelgame::tools::NewMapDataWindow>();
  TypeRegistry::Register<com::vorkelgame::tools::LoadMapDataWindow>();
  TypeRegistry::Register<com::vorkelgame::tools::SaveMapDataWindow>();
  // The item classes from here to MapMenuItem each need a line, since registering a panel or list
  // names that one type and does not bring in its items.
  TypeRegistry::Register<com::vorkelgame::tools::MapAreaItem>();
  TypeRegistry::Register<com::vorkelgame::tools::MapCloudItem>();
  TypeRegistry::Register<com::vorkelgame::tools::MapConditionItem>();
  TypeRegistry::Register<com::vorkelgame::tools::MapNodeItem>();
  TypeRegistry::Register<com::vorkelgame::tools::MapScopeItem>();
  TypeRegistry::Register<com::vorkelgame::tools::MapTriggerItem>();
  TypeRegistry::Register<com::vorkelgame::tools::MapMenuItem>();
  TypeRegistry::Register<com::vorkelgame::tools::MapMenuPanel>();
  TypeRegistry::Register<com::vorkelgame::tools::MapNodeEditorPanel>();
  TypeRegistry::Register<com::vorkelgame::tools::MapNodeMenu>();
  // Nodes and map objects each have a New and an Alter window. The four names are easy to mix up,
  // so check the Node or Object part when editing this block.
  TypeRegistry::Register<com::vorkelgame::tools::NewMapNodeWindow>();
  TypeRegistry::Register<com::vorkelgame::tools::AlterMapNodeWindow>();
  TypeRegistry::Register<com::vorkelgame::tools::NewMapObjectWindow>();
  TypeRegistry::Register<com::vorkelgame::tools::AlterMapObjectWindow>();
  TypeRegistry::Register<com::vorkelgame::tools::MapTriggerEditorPanel>();
  TypeRegistry::Register<com::vorkelgame::tools::MapTriggerList>();
  TypeRegistry::Register<com::vorkelgame::tools::MapNodeList>();
  TypeRegistry::Register<com::vorkelgame::tools::NodeInfoCell>();
  TypeRegistry::Register<com::vorkelgame::tools::NodeInfoTool>();
  // Registered as a type in its own right, next to the widgets that follow. A class deriving from
  // it would still need its own line.
  TypeRegistry::Register<com::vorkelgame::tools::UIBase>();
  TypeRegistry::Register<com::vorkelgame::tools::UIDrag>();
  TypeRegistry::Register<com::vorkelgame::tools::UIButton>();
  TypeRegistry::Register<com::vorkelgame::tools::UISelector>();
  TypeRegistry::Register<com::vorkelgame::tools::UIRecover>();
  // Last registration; when the function returns, Compose() goes on to build and install the
  // script module list.
  TypeRegistry::Register<com::vorkelgame::tools::DragWindow>();
}

}  // namespace valcor
