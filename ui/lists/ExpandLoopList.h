#pragma once
// A loop list of groups: each group has a header that opens or closes its cells, and an optional
// "background" child of the header stretched over the open cells. Groups come as a text of cell
// counts separated by '|'. Headers are named by the group index, cells "group-cell" (from 0).
// A group hidden because it is empty (without m_IsShowExpand) leaves no gap: later groups close up.
#include <map>
#include <string>
#include <vector>

#include "ui/lists/BaseLoopList.h"

namespace Vorkelgame {

class ExpandLoopList : public BaseLoopList {
  ENGINE_TYPE("Vorkelgame.ExpandLoopList")
 public:
  struct ExpandInfo {
    engine::Ref<engine::GameObject> button;
    bool isExpand = false;
    std::vector<CellInfo> cellInfos;
    float size = 0.0f;
    int cellCount = 0;
    bool hidden = false;
    int slot = 0;  // place among the shown groups
  };

  ObjectField m_ExpandButton;
  float m_BackgroundMargin = 0.0f;
  bool m_IsExpand = false;
  bool m_IsShowExpand = true;
  float m_ExpandButtonX = 0.0f, m_ExpandButtonY = 0.0f;
  float m_ExpandButtonWidth = 0.0f, m_ExpandButtonHeight = 0.0f;
  engine::Vector2 m_BackgroundOriginSize;
  std::vector<ExpandInfo> m_ExpandInfos;
  std::map<int, bool> m_IsAddedListener;  // by object id
  std::vector<engine::Ref<engine::GameObject>> buttonPoolsObj;

  using BaseLoopList::Init;
  using BaseLoopList::RefreshList;
  using BaseLoopList::ShowList;
  using BaseLoopList::OnClickExpand;
  void Init(lua::LuaFunction LuaCallBackFunc, lua::LuaFunction OnClickCallBackFunc, lua::LuaTable luaSelf) override;
  void ShowList(const std::string& numStr) override;
  void RefreshList(const std::string& numStr, int buttonIndex, int cellIndex) override;
  void RefreshList(int buttonIndex) override;
  void ScrollRectListener(engine::Vector2 value) override;
  void OnClickCell(engine::GameObject* cell) override;
  void OnClickExpand(int index) override;
  void ScrollInViewRange(int index) override;

  void ExpandButton(int index);
  void ContractButton(int index);
  // Places the groups again from group g (from 0) on; see the toggle.
  void UpdateExpand(int g);

  void Fields(engine::FieldArchive& a) override;

 private:
  ExpandInfo& Group(const char* op, int index);  // index from 1
  float Line() const;
  int Lines(int n) const;
  engine::Vector2 HeaderPos(int slot, int R) const;
  engine::Vector2 CellPos(int slot, int j, int R) const;
  engine::GameObject* TakeButton();
  void ReturnButton(engine::GameObject* b);
  void Listen(engine::GameObject* obj, bool header);
  void GiveGroupCell(int g, int j);
  void FillCell(int g, int j);
  void FillHeader(int g);
  void UpdateBackground(int g);
  void GrowContent(float delta);
  float ContentLength() const;

  engine::Ref<engine::GameObject> mButtonTemplate;
  bool mButtonInited = false;
  bool mShown = false;
};

}  // namespace Vorkelgame
