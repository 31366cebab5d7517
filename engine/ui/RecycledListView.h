#pragma once
// A list over a scroll view that keeps only as many row objects as the viewport shows (plus one)
// and re-binds them to the list's elements as the content scrolls. The rows are copies of a row
// template (a child of the content, kept inactive), each carrying a RecycledListItem; the view
// holds the data list by reference, so a Refresh after the list changed shows its current
// elements. Rows are laid out top-down, one template height each; the content's height follows
// the element count.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class RecycledListView;
class ScrollRect;

// The base of a row: the element it is bound to and its index in the list.
class RecycledListItem : public Behaviour {
  ENGINE_TYPE("engine.UI.RecycledListItem")
 public:
  int index() const { return index_; }
  // The bound element (empty when the row is not bound).
  const std::any& data() const { return data_; }
  // The bound element as a T (held as T, T* or Ref-like values are the caller's choice); null
  // when it holds something else.
  template <class T>
  const T* DataAs() const {
    return std::any_cast<T>(&data_);
  }
  RecycledListView* view() const { return view_.get(); }
  // Raises the view's select callback with this row.
  void Select();

  // Binds the row; derived rows run this first, then write their labels.
  virtual void OnRenderer(int index, const std::any& data);

 private:
  friend class RecycledListView;
  int index_ = -1;
  std::any data_;
  Ref<RecycledListView> view_;
};

class RecycledListView : public Behaviour {
  ENGINE_TYPE("engine.UI.RecycledListView")
 public:
  using SelectCallback = std::function<void(RecycledListItem*)>;

  // Sets the select callback and finds the scroll view (on this object or below it) and the row
  // template (the `itemTemplate` field, else the content's first child). False when either is
  // missing.
  bool Init(SelectCallback onSelect);
  // Holds the list itself: later changes to it show at the next Refresh.
  template <class T>
  void SetDatas(std::shared_ptr<std::vector<T>> list) {
    count_ = [list] { return list ? list->size() : size_t{0}; };
    at_ = [list](size_t i) { return std::any((*list)[i]); };
  }
  // Re-binds the visible rows to the list's current elements and sizes the content.
  void Refresh();
  size_t count() const { return count_ ? count_() : 0; }
  // The rows in use (bound to an element), top first.
  std::vector<RecycledListItem*> visibleItems() const;
  // Every row object made so far (bounded by the viewport, not by the list).
  size_t pooledItems() const { return pool_.size(); }
  float itemHeight() const;
  void Raise(RecycledListItem* item);

  void Fields(FieldArchive& a) override;

 protected:
  void OnDestroy() override;

 private:
  void Layout();
  RectTransform* ItemTemplate() const;

  ComponentRef<RectTransform> itemTemplate_;
  Ref<ScrollRect> scroll_;
  Ref<RectTransform> content_;
  Ref<RectTransform> template_;
  std::vector<Ref<RecycledListItem>> pool_;
  SelectCallback onSelect_;
  std::function<size_t()> count_;
  std::function<std::any(size_t)> at_;
  int scrollListener_ = 0;
  bool inited_ = false;
};

}  // namespace engine::ui
