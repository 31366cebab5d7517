#pragma once
// The editor's main panel: file buttons, view, mode and brush choosers, brush radius, the four
// visibility toggles and the bar with the current map's scene and file name. It switches the node
// and area panels and their lists in and out with the editing mode and the user's picks.
#include <array>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/ui/UIBase.h"

namespace com::vorkelgame::tools {

class UIRecover;

class MapNodeEditorPanel;
class MapAreaEditorPanel;
class MapNodeList;
class MapAreaList;

class AdventureMapEditorPanel : public UIBase {
  ENGINE_TYPE("com.vorkelgame.tools.AdventureMapEditorPanel")
 public:
  static constexpr std::array<const char*, 2> kViewOptions{"游戏视图", "顶视图"};
  static constexpr std::array<const char*, 5> kModeOptions{"观看模式", "编辑移动路径区", "编辑探索区域", "编辑交互物", "编辑触发器"};
  static constexpr std::array<const char*, 2> kWalkableToolOptions{"画刷", "橡皮"};

  void Awake() override;
  void OnDestroy() override;
  // Keeps the info bar's labels on the current map's names (save-as renames without an event).
  void Update() override;
  void Fields(engine::FieldArchive& a) override;

  float radius() const { return _radius; }
  // Moves the slider and the field to the value and hands it to the camera manager.
  void set_radius(float value);

  void OnChangViewState(int index);
  void OnChangModeState(int state);
  void OnChangWalkableToolState(int index);
  void OnChangRadius(float value);
  // A number clamped to [min, max] becomes the radius; other text is refused ("请输入数字").
  void OnInputRadius(const std::string& text);

  void OnLoadScene(IEvent* ievt);
  void OnSceneLoaded(IEvent* ievt);
  void OnNewMapNode(IEvent* ievt);
  void OnAlterMapNode(IEvent* ievt);
  void OnSelectedArea(IEvent* ievt);
  void OnRemoveArea(IEvent* ievt);
  void SetInfoBar();

  void SetPathsVisible(bool isOn);
  void SetNodesVisible(bool isOn);
  void SetTriggerVisible(bool isOn);
  void SetModelVisible(bool isOn);

  engine::ui::Button* btnNew() const { return btnNew_.get(this); }
  engine::ui::Button* btnImport() const { return btnImport_.get(this); }
  engine::ui::Button* btnExport() const { return btnExport_.get(this); }
  engine::ui::Button* btnSaveAs() const { return btnSaveAs_.get(this); }
  engine::Transform* menusBar() const { return menusBar_.get(this); }
  engine::Transform* infoBar() const { return infoBar_.get(this); }
  UIRecover* itemsBar() const;
  engine::Transform* walkableToolBar() const { return walkableToolBar_.get(this); }
  engine::ui::Dropdown* walkableTool() const { return walkableTool_.get(this); }
  engine::ui::Slider* radiusSlider() const { return radiusSlider_.get(this); }
  engine::ui::InputField* radiusField() const { return radiusField_.get(this); }
  engine::ui::Text* sceneName() const { return sceneName_.get(this); }
  engine::ui::Text* meshFileID() const { return meshFileID_.get(this); }
  MapNodeEditorPanel* pMapNodeEditor() const;
  MapAreaEditorPanel* pMapAreaEditor() const;
  MapNodeList* mMapNodeList() const;
  MapAreaList* mMapAreaList() const;
  engine::ui::Toggle* togPaths() const { return togPaths_.get(this); }
  engine::ui::Toggle* togNodes() const { return togNodes_.get(this); }
  engine::ui::Toggle* togTrigger() const { return togTrigger_.get(this); }
  engine::ui::Toggle* togModel() const { return togModel_.get(this); }
  engine::ui::Dropdown* view() const { return view_.get(this); }
  engine::ui::Dropdown* mode() const { return mode_.get(this); }

  // The controls, set by the panel's scene (or by code before the panel wakes).
  engine::ComponentRef<engine::ui::Button> btnNew_, btnImport_, btnExport_, btnSaveAs_;
  engine::ComponentRef<engine::Transform> menusBar_, infoBar_;
  engine::ComponentRef<UIRecover> itemsBar_;
  engine::ComponentRef<engine::Transform> walkableToolBar_;
  engine::ComponentRef<engine::ui::Dropdown> walkableTool_;
  engine::ComponentRef<engine::ui::Slider> radiusSlider_;
  engine::ComponentRef<engine::ui::InputField> radiusField_;
  engine::ComponentRef<engine::ui::Text> sceneName_, meshFileID_;
  engine::ComponentRef<MapNodeEditorPanel> pMapNodeEditor_;
  engine::ComponentRef<MapAreaEditorPanel> pMapAreaEditor_;
  engine::ComponentRef<MapNodeList> mMapNodeList_;
  engine::ComponentRef<MapAreaList> mMapAreaList_;
  engine::ComponentRef<engine::ui::Toggle> togPaths_, togNodes_, togTrigger_, togModel_;
  engine::ComponentRef<engine::ui::Dropdown> view_, mode_;

  float _radius = 0;
  bool showPaths = true, showNodes = true, showTrigger = true, showModel = true;
  int min = 0, max = 1;

 private:
  std::string shownScene_, shownFile_;
  std::array<int, 6> listeners_{-1, -1, -1, -1, -1, -1};
};

}  // namespace com::vorkelgame::tools
