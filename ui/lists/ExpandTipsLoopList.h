#pragma once
// A loop list in which a cell click can open a tips panel right after the clicked line, pushing
// the later lines away, with an optional arrow over the clicked cell. The script's click callback
// opens the panel by activating it (and closes it by deactivating it); the list lays the cells out
// around it, scrolls it into view and, with m_IsLock, stops scrolling while it is open.
#include <map>

#include "ui/lists/BaseLoopList.h"

namespace Vorkelgame {

class ExpandTipsLoopList : public BaseLoopList {
  ENGINE_TYPE("Vorkelgame.ExpandTipsLoopList")
 public:
  ObjectField m_ExpandTips;
  ObjectField m_Arrow;
  float m_TipsSpacing = 0.0f;
  bool m_IsLock = false;
  float m_ExpandTipsHeight = 0.0f, m_ExpandTipsWidth = 0.0f;
  bool m_IsExpand = false;
  engine::Ref<engine::RectTransform> tipsRT, arrowRT;
  std::map<int, bool> isAddedListener;  // by object id

  using BaseLoopList::Init;
  using BaseLoopList::ShowList;
  void Init(lua::LuaFunction LuaCallBackFunc, lua::LuaFunction OnClickCallBackFunc, lua::LuaTable luaSelf) override;
  void ShowList(int num) override;
  engine::GameObject* GetPoolsObj() override;
  void OnClickCell(engine::GameObject* cell) override;

  void Fields(engine::FieldArchive& a) override;
};

}  // namespace Vorkelgame
