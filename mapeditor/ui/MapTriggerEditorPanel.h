#pragma once
// A small panel for a node's trigger alone: choose the trigger, paint its cells, remove it.
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "mapeditor/scene/MapNode.h"

namespace com::vorkelgame::tools {

class MapTriggerEditorPanel : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.MapTriggerEditorPanel")
 public:
  void Awake() override;
  void Fields(engine::FieldArchive& a) override;

  void Init(MapNode* node);
  void OnChangeTriggerID(int value);
  void OnTriggerArea();
  // Back to interactive mode with the node open in the node panel.
  void OnConfirm();
  void OnDelTrigger();

  MapNode* node() const { return node_.get(); }
  engine::ui::InputField* iptNodeId() const { return iptNodeId_.get(this); }
  engine::ui::InputField* iptNodeName() const { return iptNodeName_.get(this); }
  engine::ui::Dropdown* ddTriggerId() const { return ddTriggerId_.get(this); }
  engine::ui::Button* btnConfirm() const { return btnConfirm_.get(this); }
  engine::ui::Button* btnTriggerArea() const { return btnTriggerArea_.get(this); }
  engine::ui::Button* btnDelTrigger() const { return btnDelTrigger_.get(this); }

  engine::ComponentRef<engine::ui::InputField> iptNodeId_, iptNodeName_;
  engine::ComponentRef<engine::ui::Dropdown> ddTriggerId_;
  engine::ComponentRef<engine::ui::Button> btnConfirm_, btnTriggerArea_, btnDelTrigger_;

 private:
  engine::Ref<MapNode> node_;
};

}  // namespace com::vorkelgame::tools
