#pragma once
// The two node windows: one creates a node on a cell, the other changes a node's name, cell type,
// trigger and object. Both close themselves by name through the window manager.
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "mapeditor/scene/MapGrid.h"
#include "mapeditor/scene/MapNode.h"
#include "mapeditor/ui/UIBase.h"

namespace com::vorkelgame::tools {

// The fields both node windows show.
class MapNodeWindowBase : public UIBase {
 public:
  void Fields(engine::FieldArchive& a) override;

  engine::ui::InputField* iptNodeId() const { return iptNodeId_.get(this); }
  engine::ui::InputField* iptNodeName() const { return iptNodeName_.get(this); }
  engine::ui::Dropdown* ddNodeType() const { return ddNodeType_.get(this); }
  engine::ui::Dropdown* ddTriggerType() const { return ddTriggerType_.get(this); }
  engine::ui::Dropdown* ddObjectType() const { return ddObjectType_.get(this); }
  engine::ui::Dropdown* ddObjectId() const { return ddObjectId_.get(this); }
  engine::ui::Button* btnClose() const { return btnClose_.get(this); }
  engine::ui::Button* btnConfirm() const { return btnConfirm_.get(this); }

  engine::ComponentRef<engine::ui::InputField> iptNodeId_, iptNodeName_;
  engine::ComponentRef<engine::ui::Dropdown> ddNodeType_, ddTriggerType_, ddObjectType_, ddObjectId_;
  engine::ComponentRef<engine::ui::Button> btnClose_, btnConfirm_;

  void OnChangeObjectType(int type);
  // Raises UI_CLOSE with the window's name.
  void OnClose();

 protected:
  virtual const char* WindowName() const = 0;
  // Hooks the close and confirm buttons, the object type and the name field (once, when the
  // window wakes).
  void Hook();
  virtual void OnName(const std::string& text) = 0;

 public:
  virtual void OnConfirm() = 0;
};

class NewMapNodeWindow : public MapNodeWindowBase {
  ENGINE_TYPE("com.vorkelgame.tools.NewMapNodeWindow")
 public:
  static constexpr const char* NAME = "NewMapNodeWindow";
  void Awake() override;
  // The cell of the new node (none when obj holds no MapGrid); proposes id and name.
  void Init(const std::any& obj) override;
  void OnInputNodeName(const std::string& text);
  // Creates the node on the cell and closes; without a cell only the error is logged.
  void OnConfirm() override;

  MapGrid* grid() const { return grid_.get(); }
  int nodeId = 0;
  std::string nodeName;

 protected:
  const char* WindowName() const override { return NAME; }
  void OnName(const std::string& text) override { OnInputNodeName(text); }

 private:
  engine::Ref<MapGrid> grid_;
};

class AlterMapNodeWindow : public MapNodeWindowBase {
  ENGINE_TYPE("com.vorkelgame.tools.AlterMapNodeWindow")
 public:
  static constexpr const char* NAME = "AlterMapNodeWindow";
  void Awake() override;
  // The node to change; opened without one the error is logged and nothing else changes.
  void Init(const std::any& obj) override;
  void OnAlterNodeName(const std::string& text);
  // Applies name, cell type, trigger and object and closes; without a node only the error is
  // logged.
  void OnConfirm() override;

  MapNode* node() const { return node_.get(); }

 protected:
  const char* WindowName() const override { return NAME; }
  void OnName(const std::string& text) override { OnAlterNodeName(text); }

 private:
  engine::Ref<MapNode> node_;
};

}  // namespace com::vorkelgame::tools
