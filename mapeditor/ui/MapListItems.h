#pragma once
// The rows of the editor's recycled lists. Each takes the button on its own object and the first
// label on it or below it when it wakes; a click raises the list's select callback with the row.
// Binding a row writes its label from the element; a row whose element is empty or of another
// type keeps its label.
#include <memory>
#include <string>

#include "engine/ui/RecycledListView.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace com::vorkelgame::tools {

class MapAreaData;
class MapAreaCloudData;
class MapNodeData;
class MapGrid;

class MapListItem : public engine::ui::RecycledListItem {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnClick() { Select(); }
  void OnRenderer(int index, const std::any& data) override;
  // The label's text (UTF-8); empty without a label.
  std::string label() const;

  engine::Ref<engine::ui::Button> btn;
  engine::Ref<engine::ui::Text> txt;

 protected:
  // The label for the element, or false to keep the label.
  virtual bool Label(const std::any& data, std::string& out) const = 0;

 private:
  int clickListener_ = 0;
};

// "<id>:<name>" of a MapAreaData.
class MapAreaItem : public MapListItem {
  ENGINE_TYPE("com.vorkelgame.tools.MapAreaItem")
 protected:
  bool Label(const std::any& data, std::string& out) const override;
};

// The cloud's index.
class MapCloudItem : public MapListItem {
  ENGINE_TYPE("com.vorkelgame.tools.MapCloudItem")
 protected:
  bool Label(const std::any& data, std::string& out) const override;
};

// The name of the unlock-condition row with the bound template id (an int).
class MapConditionItem : public MapListItem {
  ENGINE_TYPE("com.vorkelgame.tools.MapConditionItem")
 protected:
  bool Label(const std::any& data, std::string& out) const override;
};

// "{3}, {2}, ({0},{1})": template id, name, column, row of a MapNodeData.
class MapNodeItem : public MapListItem {
  ENGINE_TYPE("com.vorkelgame.tools.MapNodeItem")
 public:
  static std::string Format(const MapNodeData& d);

 protected:
  bool Label(const std::any& data, std::string& out) const override;
};

class MapScopeItem : public MapListItem {
  ENGINE_TYPE("com.vorkelgame.tools.MapScopeItem")
 protected:
  bool Label(const std::any& data, std::string& out) const override;
};

// "({0},{1})": column and row of the bound cell (a MapGrid).
class MapTriggerItem : public MapListItem {
  ENGINE_TYPE("com.vorkelgame.tools.MapTriggerItem")
 protected:
  bool Label(const std::any& data, std::string& out) const override;
};

// The element a row holds as a shared record (std::shared_ptr<T>), else null.
template <class T>
std::shared_ptr<T> RecordOf(const std::any& data) {
  if (const auto* p = std::any_cast<std::shared_ptr<T>>(&data)) return *p;
  return nullptr;
}

}  // namespace com::vorkelgame::tools
