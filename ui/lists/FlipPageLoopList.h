#pragma once
// A loop list that moves in pages: after a drag it glides to the nearest page (m_IsMaxRange) or one
// page on in the drag's direction, optionally shows one navigation icon per item with the current
// one highlighted, and reports the current page (from 1) to the page callback (the click callback).
// Page positions are normalised scroll positions along the axis (0 at the left / bottom end).
#include <vector>

#include "ui/lists/BaseLoopList.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

namespace Vorkelgame {

class FlipPageLoopList : public BaseLoopList {
  ENGINE_TYPE("Vorkelgame.FlipPageLoopList")
 public:
  int m_OnePageCount = 1;
  float m_SlideSpeed = 5.0f;
  bool m_IsMaxRange = false;
  bool m_IsOpenNavIcon = false;
  float m_IconSize = 20.0f;
  float m_IconSpacing = 5.0f;
  engine::Ref<engine::Sprite> m_SelectIcon;
  engine::Ref<engine::Sprite> m_NormalIcon;
  ObjectField m_ObjNavigation;
  int m_AllPageCount = 0;
  int m_NowIndex = 0;
  int m_LastIndex = -1;
  bool m_IsDrag = false;
  float m_TargetPos = 0.0f;
  std::vector<float> m_ListPageValue{0.0f};
  std::vector<engine::Ref<engine::ui::Image>> m_NavigationList;

  using BaseLoopList::ShowList;
  void ShowList(int num) override;
  // Page from 1; a page outside the pages throws std::out_of_range naming the list.
  void SetToPageIndex(int index) override;
  void OnBeginDrag(engine::ui::PointerEventData& data) override;
  void OnEndDrag(engine::ui::PointerEventData& data) override;

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Update() override;

 private:
  float Normalized() const;
  void SetNormalized(float v);
  void ShowIcons();
  void Report(int page);
};

}  // namespace Vorkelgame
