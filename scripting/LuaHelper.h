#pragma once
// The script-facing keeper of the screen stack. It splits the UI root into numbered layer objects,
// places panels into a layer at a position and renumbers the canvas orders of the layer from the
// positions (layer * 3000 + index * 50 + 1; effects under a panel follow its canvas through their
// authored orders), keeps a stack of blurred-background requests so stacked dialogs share or restore
// the right backdrop, and offers scripts the services that need the UI root: a hidden holding panel,
// the 3D UI root, scene loads with script callbacks, pointer-over-UI tests and the clean-up of a
// closed panel's script references.
//
// Every operation is class-wide. The application object adds the one component and builds the
// layers before the main script runs; everything lives for the whole run. A layer number outside
// the built layers, a missing blur object or an object without a canvas where one is required
// throws (std::out_of_range / std::runtime_error), which reaches a calling script as a script error.
// Null panels, objects and tables make the operations that check them do nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "lua/LuaRef.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
class Texture;
class Transform;
namespace ui {
class RawImage;
}
}  // namespace engine

namespace Vorkelgame {

class LuaHelper : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.LuaHelper")
 public:
  static constexpr int uiLayercSortOrderInterval = 3000;
  static constexpr int canvasSortOrderInterval = 50;
  static constexpr const char* LayerNameFormat = "Layer{0}";
  static constexpr const char* UI3DRootPath = "Prefabs/ui3d/UI3DRoot.prefab";

  // One blur request.
  struct blurLayerInfo {
    int layer = 0;
    int sortOrder = 0;                              // the blur canvas's order once shown
    engine::Ref<engine::GameObject> prefab;         // the panel that asked for it
    engine::Ref<engine::Texture> texture;           // the picture shown for it; null until ready
  };

  // The frame-rate panel's object, kept above the layers.
  engine::Ref<engine::GameObject> fps;

  static LuaHelper* Instance();

  // ---- the UI root and its parts
  static engine::GameObject* LoadObj();
  static engine::GameObject* UIRoot();
  static engine::GameObject* UI3DRoot();
  static engine::Camera* UICamera();
  static engine::RectTransform* CanvasRectTransform();
  static engine::Vector2 Resolution();
  // Local time in 100-ns ticks since 0001-01-01.
  static int64_t CurrentTicks();
  static int PackerType;
  static lua::LuaFunction& debugFunc();
  static engine::GameObject* GetFps();
  static void SetFps(engine::GameObject* go);

  // ---- layers and sort orders
  static void AddAllLayer(engine::GameObject* root, int layerCount);
  static int LayerCount();
  static engine::GameObject* Layer(int layer);
  static void AddChild(int layer, engine::GameObject* panel);
  static void AddChildByIndex(int layer, engine::GameObject* panel, int index);
  static void AddChild2(engine::GameObject* parent, engine::GameObject* panel);
  static void ResetCanvasOrder(engine::Transform* transform, int parentSortOrder);
  static void SetCanvasSortOrder(engine::GameObject* obj, int order);
  static int GetSortOrderByObj(engine::GameObject* obj);
  static void SetLayerActive(int layer, bool active);
  static engine::GameObject* CachePanel();
  static void InitUI3DRoot();

  // ---- blur stack
  static void ShowBlur(int layer, engine::GameObject* panel, bool includeUI, lua::LuaFunction func, bool isGuideUI);
  static void HideBlur(engine::GameObject* panel, bool isGuideUI);
  static void HideAllBlur();
  static void SetBlurLocalScale(float scale);
  static const std::vector<std::shared_ptr<blurLayerInfo>>& blurInfoList();
  static engine::GameObject* blurGo();

  // ---- scenes
  static std::shared_ptr<engine::AsyncOperation> LoadLevelASync(const std::string& name, bool isAdditive,
                                                                lua::LuaTable table, lua::LuaFunction func);
  static std::shared_ptr<engine::AsyncOperation> UnLoadLevelASync(const std::string& name, lua::LuaTable table,
                                                                  lua::LuaFunction func);

  // ---- pointer tests (screen pixels)
  static bool IsPointerOverUIObject(float x, float y);
  static bool IsPointerOverUIObjectExpectElse(float x, float y, engine::GameObject* expectObj);
  static bool IsPointerOverUIObjectsExpectElse(float x, float y, const std::vector<engine::GameObject*>& expectObjs);

  // ---- clean-up and small services
  static void ResetAllBehaviour(engine::GameObject* ui);
  // The components of the named type (registered full or short name) on the object and every
  // descendant, inactive ones included, stored at 1..n; the table handle is released.
  static void GetComponents(engine::GameObject* obj, const std::string& type, lua::LuaTable table);
  static void UnLoadGameObj(engine::Object* value);
  static void InitLanguage();
  static void OpenLaunchPanelOnLayer();
  static void DestroyLaunchPanel();
  static void SetupLaunchPanelVisible(bool visible);
  static void SetGameLogoutState(bool logout);
  static void RunLauncher();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void UseBlur(bool isGuideUI, bool hideFirst);
  static void ShowCurrentBlur(const std::shared_ptr<blurLayerInfo>& entry, lua::LuaFunction& func);
  static void ParkBlur();
  static void EnableMainCamera();
};

}  // namespace Vorkelgame
