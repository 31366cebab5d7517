/*
 * Declares the component behind the area panel. Its controls are ComponentRef members that the
 * accessors resolve against this component, and its handlers take the text, state or row that a
 * control hands over. Init receives the area as a shared pointer that data_ has the type to hold,
 * so the panel can share ownership of the record it edits instead of copying it. data_ and
 * m_curConditionId are the state kept between one handler call and the next.
 */
#pragma once
// The area side panel: name, description, born point and facing, unlock conditions and clouds of
// the selected area, each written into the area as it changes. Typed numbers that do not read
// leave the area unchanged, with a message naming the field.
#include <memory>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecycledListView.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/data/MapFile.h"

namespace com::vorkelgame::tools {

class MapAreaEditorPanel : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.MapAreaEditorPanel")
 public:
  static constexpr const char* path = "/Tools/AdventureMapEditor/FBXExport";

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldArchive& a) override;

  void Show();
  void Hide();
  // Taking the pointer by value lets a caller move its own reference in or keep it and share the
  // record.
  void Init(std::shared_ptr<MapAreaData> data);

  void OnChangeAreaName(const std::string& text);
  void OnChangeAreaDesc(const std::string& text);
  void OnChangeBornX(const std::string& text);
  void OnChangeBornY(const std::string& text);
  void OnChangeBornDir(const std::string& text);
  void OnSetUnlock(bool on);
  // Raises UPDATE_MAP_AREA_LIST so the area list redraws its labels.
  void Refresh();
  void OnGoBorn();
  void OnAddCondition();
  void OnSelectCondition(engine::ui::RecycledListItem* row);
  void OnDelCondition();
  void OnSelectCloud(engine::ui::RecycledListItem*) {}
  void OnSelectScope(engine::ui::RecycledListItem*) {}
  void OnCreateMesh() {}
  void OnAddMapAreaScope(IEvent*) {}
  // Merges every mesh under obj (its own included) into one new mesh on obj's filter.
  static void CombineMesh(engine::GameObject* obj);

  // Returns a reference to the member itself, so it is valid only while the panel lives and shows
  // whatever data_ holds at the time of reading. Copy the shared pointer to keep hold of one
  // particular area.
  const std::shared_ptr<MapAreaData>& data() const { return data_; }
  // Starts at -1, before any handler has set it. It is public, so code outside the panel can
  // change it too.
  int m_curConditionId = -1;

  // The accessors return plain pointers that do not pass ownership. Test the result before use, as
  // the other panels do with theirs, and fetch it again instead of storing it.
  engine::ui::InputField* iptAreaName() const { return iptAreaName_.get(this); }
  engine::ui::InputField* iptAreaId() const { return iptAreaId_.get(this); }
  engine::ui::InputField* iptAreaDesc() const { return iptAreaDesc_.get(this); }
  engine::ui::InputField* iptBornX() const { return iptBornX_.get(this); }
  engine::ui::InputField* iptBornY() const { return iptBornY_.get(this); }
  engine::ui::InputField* iptBornDir() const { return iptBornDir_.get(this); }
  engine::ui::Button* btnGoToBorn() const { return btnGoToBorn_.get(this); }
  engine::ui::Dropdown* ddConditions() const { return ddConditions_.get(this); }
  engine::ui::Button* btnAddCondition() const { return btnAddCondition_.get(this); }
  engine::ui::Button* btnDelCondition() const { return btnDelCondition_.get(this); }
  engine::ui::RecycledListView* dilrConditions() const { return dilrConditions_.get(this); }
  engine::ui::Button* btnCreateClouds() const { return btnCreateClouds_.get(this); }
  engine::ui::RecycledListView* dilrClouds() const { return dilrClouds_.get(this); }
  engine::ui::RecycledListView* dilrScopes() const { return dilrScopes_.get(this); }
  engine::ui::Toggle* togDefaultUnlockArea() const { return togDefaultUnlockArea_.get(this); }

  engine::ComponentRef<engine::ui::InputField> iptAreaName_, iptAreaId_, iptAreaDesc_, iptBornX_, iptBornY_, iptBornDir_;
  engine::ComponentRef<engine::ui::Button> btnGoToBorn_;
  engine::ComponentRef<engine::ui::Dropdown> ddConditions_;
  engine::ComponentRef<engine::ui::Button> btnAddCondition_, btnDelCondition_;
  engine::ComponentRef<engine::ui::RecycledListView> dilrConditions_;
  engine::ComponentRef<engine::ui::Button> btnCreateClouds_;
  engine::ComponentRef<engine::ui::RecycledListView> dilrClouds_, dilrScopes_;
  engine::ComponentRef<engine::ui::Toggle> togDefaultUnlockArea_;

 private:
  void RefreshConditions();

  std::shared_ptr<MapAreaData> data_;
  // Listener id, with -1 for none registered. The sibling panels keep their ids the same way and
  // treat values from 0 up as live.
  int scopeListener_ = -1;
};

}  // namespace com::vorkelgame::tools
