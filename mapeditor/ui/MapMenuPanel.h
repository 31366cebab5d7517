#pragma once
// The radial menu: six entries on a ring around its centre, each raising its menu event and
// closing the menu.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/Text.h"
#include "mapeditor/ui/UIBase.h"

namespace com::vorkelgame::tools {

class MapMenuItemData {
 public:
  std::string name;
  engine::Vector3 pos;
  int index = 0;
  std::function<void(int)> callback;
};

class MapMenuItem : public UIBase {
  ENGINE_TYPE("com.vorkelgame.tools.MapMenuItem")
 public:
  void Start() override;
  void Fields(engine::FieldArchive& a) override;
  void Setup(std::shared_ptr<MapMenuItemData> d);
  void OnClickMenu();

  engine::ui::Button* btnMenu() const { return btnMenu_.get(this); }
  engine::ui::Text* txtName() const { return txtName_.get(this); }
  engine::ComponentRef<engine::ui::Button> btnMenu_;
  engine::ComponentRef<engine::ui::Text> txtName_;
  std::shared_ptr<MapMenuItemData> data;
};

class MapMenuPanel : public UIBase {
  ENGINE_TYPE("com.vorkelgame.tools.MapMenuPanel")
 public:
  static constexpr const char* NAME = "MapMenuPanel";
  static constexpr std::array<const char*, 6> menus{"新增路点", "删除路点", "编辑路点", "新增交互物", "编辑交互物", "删除交互物"};
  static constexpr float kItemScale = 0.8f;

  // Creates the entries: from -90 degrees in steps of radian / 6, radius from the centre.
  void Start() override;
  void Fields(engine::FieldArchive& a) override;
  MapMenuItem* CreateMapMenuItem(int index, const engine::Vector3& pos);
  // Raises the entry's event (none for entries 0 and 1 and unknown indices) and closes the menu.
  void OnClickItem(int index);
  void Close();

  MapMenuItem* goMapMenuItem() const { return goMapMenuItem_.get(this); }
  engine::Transform* tfMenuItemRoot() const { return tfMenuItemRoot_.get(this); }

  engine::ComponentRef<MapMenuItem> goMapMenuItem_;
  engine::Vector2 center;
  int radian = 240;
  int radius = 140;
  engine::ComponentRef<engine::Transform> tfMenuItemRoot_;
  std::vector<engine::Ref<MapMenuItem>> items;
};

}  // namespace com::vorkelgame::tools
