/*
 * CalculatePos gathers the children, takes the cell size from the first one and sets positions in
 * two passes: complete rows from the left edge, then the remainder. It runs from Start and has to
 * be called again after children or settings change.
 */
#include "ui/events/MyGridLayout.h"

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

void MyGridLayout::CalculatePos() {
  m_Rect = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
  // Checked before the divisions below, which a columnCount of 0 would break.
  if (columnCount < 1) {
    Logman::LogError("MyGridLayout: columnCount " + std::to_string(columnCount) + " is below 1");
    return;
  }
  m_RectChildren.clear();
  // Inactive children are skipped and leave no gap in the grid.
  for (engine::Transform* child : transform()->children())
    if (auto* r = dynamic_cast<engine::RectTransform*>(child); r && child->gameObject()->activeSelf())
      m_RectChildren.emplace_back(r);
  if (m_RectChildren.empty() || !m_Rect) return;
  width = m_RectChildren.front()->rect().width;
  height = m_RectChildren.front()->rect().height;
  rectWidth = m_Rect->rect().width;
  const int count = static_cast<int>(m_RectChildren.size());
  // 8 children in 3 columns give full = 6 and rem = 2: two rows are filled, and the last pair is
  // centred at y = -2 * (height + spacing.y).
  const int full = (count / columnCount) * columnCount;
  const int rem = count - full;
  for (int i = 0; i < full; ++i) {
    const int row = i / columnCount, column = i % columnCount;
    m_RectChildren[i]->set_anchoredPosition(
        {column * (width + spacing.x), -row * (height + spacing.y)});
  }
  // The last row centred; each further item one width plus its column's share of spacing on.
  float x = rectWidth * 0.5f - rem * width * 0.5f;
  const float y = -(full / columnCount) * (height + spacing.y);
  for (int i = full; i < count; ++i) {
    const int column = i - full;
    if (column > 0) x += width + column * spacing.x;
    m_RectChildren[i]->set_anchoredPosition({x, y});
  }
  m_RectChildren.clear();
}

void MyGridLayout::Fields(engine::FieldArchive& a) {
  a("columnCount", columnCount);
  a("spacing", spacing);
}

}  // namespace Vorkelgame
