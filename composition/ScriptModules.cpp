#include "composition/Composition.h"

#include "animation/AnimationPlayerLua.h"
#include "content/AssetsLoaderManagerLua.h"
#include "content/GameLanguageLua.h"
#include "content/LoadIconLua.h"
#include "content/SpriteLanguageManagerLua.h"
#include "foundation/CommToolsLua.h"
#include "foundation/CoroutineUtilLua.h"
#include "foundation/FrameCollectorLua.h"
#include "foundation/LogmanLua.h"
#include "foundation/NotificationCenterLua.h"
#include "launcher/LuaDownloadQueueLua.h"
#include "launcher/LuaGameFileLua.h"
#include "lua/LuaBind.h"
#include "mapeditor/data/EditorFieldsLua.h"
#include "net/Base64ReportUtilLua.h"
#include "net/HttpManager.h"
#include "net/SocketConnection.h"
#include "platform/AlbumLua.h"
#include "platform/PlatformHelperLua.h"
#include "platform/SDKHelperLua.h"
#include "render/CatwalkLua.h"
#include "render/DynamicBatchLua.h"
#include "render/effects/EffectsLua.h"
#include "render/quality/QualityManagerLua.h"
#include "scripting/EngineLua.h"
#include "scripting/LocalDataUtilLua.h"
#include "scripting/LuaBehaviourLua.h"
#include "scripting/LuaButtonLua.h"
#include "scripting/LuaDragComponentLua.h"
#include "scripting/LuaHelperLua.h"
#include "scripting/LuaObjFeildListLua.h"
#include "scripting/LuaPointerButtonLua.h"
#include "scripting/LuaUtilDeviceLua.h"
#include "scripting/LuaUtilEffectLua.h"
#include "scripting/LuaUtilMeshLua.h"
#include "scripting/LuaUtilPlaneLua.h"
#include "scripting/LuaUtilTransformLua.h"
#include "scripting/TezDelegateUtilLua.h"
#include "ui/effects/UIGraphicsLua.h"
#include "ui/events/EventsLua.h"
#include "ui/input/VkInputFieldLua.h"
#include "ui/lists/ListsLua.h"
#include "ui/richtext/RichTextLua.h"
#include "world/WorldGeometryLua.h"
#include "world/camera/CameraManagerLua.h"
#include "world/camera/NoviceGuideComponentLua.h"
#include "world/camera/SceneMarkersLua.h"
#include "world/camera/WorldCameraLua.h"

namespace valcor {
namespace {

using namespace Vorkelgame;

// Namespaces opened as (empty) modules so scripts can reach them before anything fills them.
void OpenNamespaceModules(lua::LuaState& state) {
  for (const char* path : {"Vorkelgame.Net", "Vorkelgame.NoviceGuide", "Vorkelgame.Tween", "Vorkelgame.Logic"})
    lua::Module(state, path);
}

}  // namespace

// Classes published at once under their namespaces, then the empty namespace modules, then the
// classes loaded on the first require of their key. A binding whose base is an engine class comes
// after "Engine".
std::vector<ScriptModule> SystemScriptModules() {
  return {
      // Published at once under their namespaces.
      {"CoroutineUtil", &RegisterCoroutineUtil},
      {"FrameCollector", &RegisterFrameCollector},
      {"TezDelegateUtil", &RegisterTezDelegateUtil},
      {"LuaBehaviour", &RegisterLuaBehaviourLua},
      {"NamespaceModules", &OpenNamespaceModules},
      // Loaded on the first require of their key.
      {"NotificationCenter", &RegisterNotificationCenterLua},
      {"LuaUtil.Transform", &RegisterLuaUtilTransform},
      {"LuaUtil.Plane", &RegisterLuaUtilPlane},
      {"LuaUtil.Device", &RegisterLuaUtilDevice},
      {"LuaUtil.Effect", &RegisterLuaUtilEffect},
      {"LuaUtil.Mesh", &RegisterLuaUtilMesh},
      {"LocalDataUtil", &RegisterLocalDataUtil},
      {"GameLanguage", &Asset::Runtime::RegisterGameLanguageLua},
      {"SpriteLanguageManager", &Asset::Runtime::RegisterSpriteLanguageManagerLua},
      {"LoadIcon", &RegisterLoadIconLua},
      {"SocketConnection", &RegisterSocketConnectionLua},
      {"HttpManager", &RegisterHttpManagerLua},
      {"Engine", &RegisterEngineLua},
      // UI events, tweens and widgets (after the engine classes: they derive from engine.Behaviour).
      {"UIEventListener", &RegisterUIEventListenerLua},
      {"PanelEventListener", &RegisterPanelEventListenerLua},
      {"TweenController", &RegisterTweenControllerLua},
      {"UITabUtil", &RegisterUITabUtilLua},
      {"InvokeComponent", &RegisterInvokeComponentLua},
      {"UIUtils", &RegisterUIUtilsLua},
      {"TechScrollRect", &RegisterTechScrollRectLua},
      {"MyGridLayout", &RegisterMyGridLayoutLua},
      {"RectDragItem", &RegisterRectDragItemLua},
      // After the engine classes: their bases (the engine button) must be registered first.
      {"LuaButton", &RegisterLuaButtonLua},
      {"LuaPointerButton", &RegisterLuaPointerButtonLua},
      {"LuaDragComponent", &RegisterLuaDragComponentLua},
      {"LuaHelper", &RegisterLuaHelperLua},
      // Recycled lists (after the engine classes and LuaDragComponent).
      {"BaseLoopList", &RegisterBaseLoopListLua},
      {"UILoopList", &RegisterUILoopListLua},
      {"ExpandLoopList", &RegisterExpandLoopListLua},
      {"ExpandTipsLoopList", &RegisterExpandTipsLoopListLua},
      {"FlipPageLoopList", &RegisterFlipPageLoopListLua},
      {"AnyCellLoopList", &RegisterAnyCellLoopListLua},
      {"ChatList", &RegisterChatListLua},
      // Rich text, emoji filter and text gradient (after the engine classes, their bases).
      {"TezRichText", &RegisterTezRichTextLua},
      {"EmojiUtil", &RegisterEmojiUtilLua},
      {"TextGradient", &RegisterTextGradientLua},
      {"LuaDownloadQueue", &RegisterLuaDownloadQueue},
      {"LuaGameFile", &RegisterLuaGameFile},
      {"Base64ReportUtil", &RegisterBase64ReportUtilLua},
      {"PlatformHelper", &RegisterPlatformHelperLua},
      {"SDKHelper", &RegisterSDKHelperLua},
      {"AssetsLoaderManager", &RegisterAssetsLoaderManager},
      // World cameras: registry, gestures, leader movement, scene markers and the guide hook.
      {"CameraManager", &RegisterCameraManagerLua},
      {"NoviceGuideComponent", &NoviceGuide::RegisterNoviceGuideComponentLua},
      {"SceneMarkers", &RegisterSceneMarkersLua},
      {"WorldCamera", &RegisterWorldCameraLua},
      // World-map geometry (the road builder after the engine classes: its base is the behaviour).
      {"QuadTreeManager", &RegisterQuadTreeManagerLua},
      {"URect", &RegisterURectLua},
      {"AStar", &RegisterAStarLua},
      {"Polygon", &RegisterPolygonLua},
      {"MapMeshHelpler", &RegisterMapMeshHelplerLua},
      {"CurveMeshBuilder", &RegisterCurveMeshBuilderLua},
      // Rendering and quality.
      {"QualityManager", &Quality::Runtime::RegisterQualityManagerLua},
      // Render features: small objects batched as particles, model showcase.
      {"DynamicBatch", &RegisterDynamicBatchLua},
      {"Catwalk", &RegisterCatwalkLua},
      // Text entry fields (after the engine classes).
      {"InputFields", &RegisterInputFieldsLua},
      // Photo album: texture helpers and the album receiver (after the engine classes).
      {"Album", &RegisterAlbumLua},
      // Registration table of subsystems 1-5: log channels, common tools, the LuaObjFeild list.
      {"Logman", &RegisterLogmanLua},
      {"CommTools", &RegisterCommToolsLua},
      {"LuaObjFeildList", &RegisterLuaObjFeildListLua},
      // UI graphics and screen (after the engine classes: their bases are the graphic and behaviour).
      {"UIGraphics", &RegisterUIGraphicsLua},
      // Animation playback (after the engine classes: the player is a behaviour).
      {"Animation", &RegisterAnimationLua},
      // Effect components (after the engine classes: they are behaviours).
      {"Effects", &RegisterEffectsLua},
      // Designer fields of the map editor's components (after the engine classes: they are behaviours).
      {"EditorFields", &RegisterEditorFieldsLua},
  };
}

}  // namespace valcor
