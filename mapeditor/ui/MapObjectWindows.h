/*
 * Declares one base class that carries the fields and the button wiring, and two windows that
 * differ only in their registered type and the name they close under.
 */
#pragma once
// The two windows kept for placed objects: fields and a close button; confirming does nothing.
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "mapeditor/ui/UIBase.h"

namespace com::vorkelgame::tools {

class MapObjectWindowBase : public UIBase {
 public:
  // Hooks the buttons, so a derived class that overrides Start must call this one to keep them
  // working.
  void Start() override;
  void Fields(engine::FieldArchive& a) override;
  void OnClose();
  // Not virtual: the click listener calls it through the base type, so a method of the same name
  // in a derived class would not be reached.
  void OnConfirm() {}

  engine::ui::InputField* iptNodeId() const { return iptNodeId_.get(this); }
  engine::ui::InputField* iptNodeName() const { return iptNodeName_.get(this); }
  engine::ui::Dropdown* ddNodeType() const { return ddNodeType_.get(this); }
  engine::ui::Dropdown* ddTriggerType() const { return ddTriggerType_.get(this); }
  engine::ui::Button* btnClose() const { return btnClose_.get(this); }
  engine::ui::Button* btnConfirm() const { return btnConfirm_.get(this); }

  engine::ComponentRef<engine::ui::InputField> iptNodeId_, iptNodeName_;
  engine::ComponentRef<engine::ui::Dropdown> ddNodeType_, ddTriggerType_;
  engine::ComponentRef<engine::ui::Button> btnClose_, btnConfirm_;

 protected:
  // OnClose sends this as the window's name; both windows return their NAME.
  virtual const char* WindowName() const = 0;
};

class NewMapObjectWindow : public MapObjectWindowBase {
  ENGINE_TYPE("com.vorkelgame.tools.NewMapObjectWindow")
 public:
  static constexpr const char* NAME = "NewMapObjectWindow";

 protected:
  const char* WindowName() const override { return NAME; }
};

class AlterMapObjectWindow : public MapObjectWindowBase {
  ENGINE_TYPE("com.vorkelgame.tools.AlterMapObjectWindow")
 public:
  static constexpr const char* NAME = "AlterMapObjectWindow";

 protected:
  const char* WindowName() const override { return NAME; }
};

}  // namespace com::vorkelgame::tools
