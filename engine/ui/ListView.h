// A list view: a scroll view whose items stand in one column (vertical) or one row
// (horizontal) with a margin between them and a gravity across, laid out again before the
// next walk after any change. A press on an item that is released without moving farther
// than the tap threshold selects it; a drag does not.
#pragma once

#include "engine/ui/ScrollView.h"

namespace cocos2d {

class CCArray;

namespace ui {

enum ListViewGravity {
  LISTVIEW_GRAVITY_LEFT = 0,
  LISTVIEW_GRAVITY_RIGHT,
  LISTVIEW_GRAVITY_CENTER_HORIZONTAL,
  LISTVIEW_GRAVITY_TOP,
  LISTVIEW_GRAVITY_BOTTOM,
  LISTVIEW_GRAVITY_CENTER_VERTICAL,
};

enum ListViewEventType {
  LISTVIEW_ONSELECTEDITEM_START = 0,   // pressed on an item
  LISTVIEW_ONSELECTEDITEM_MOVED = 1,   // the press moved past the tap threshold
  LISTVIEW_ONSELECTEDITEM_END = 2,     // released within the tap threshold: selected
  LISTVIEW_ONSELECTEDITEM_CANCEL = 3,  // released after that (or cancelled): not selected
  LISTVIEW_ONSELECTEDITEM_HOVER = 4,   // the pointer came onto an item (lists that report it)
};
typedef void (CCObject::*SEL_ListViewEvent)(CCObject*, ListViewEventType);
#define listvieweventselector(_SELECTOR) static_cast<cocos2d::ui::SEL_ListViewEvent>(&_SELECTOR)

class ListView : public ScrollView {
public:
  static ListView* create();
  ListView();
  ~ListView() override;

  bool init() override;

  // The item cloned by the default-item operations (retained).
  void setItemModel(Widget* model);
  void pushBackDefaultItem();
  void insertDefaultItem(int index);
  void pushBackCustomItem(Widget* item);
  void insertCustomItem(Widget* item, int index);
  void removeLastItem();
  void removeItem(int index);
  void removeAllItems();
  // Null for an index outside the list.
  Widget* getItem(unsigned int index) const;
  CCArray* getItems() const { return m_pItems; }
  // -1 when the widget is not an item.
  int getIndex(Widget* item) const;

  void setGravity(ListViewGravity gravity);
  ListViewGravity getGravity() const { return m_eGravity; }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return m_fItemsMargin; }
  // Vertical lists stack top to bottom, horizontal ones left to right.
  void setDirection(SCROLLVIEW_DIR direction);

  // Lays the items out before the next walk, or before a scroll or jump / now. The content
  // keeps its offset from the top (from the left end), within the edges.
  void requestRefreshView() { m_bRefreshViewDirty = true; }
  void refreshView();
  bool isRefreshViewDirty() const { return m_bRefreshViewDirty; }
  int getCurSelectedIndex() const { return m_nCurSelectedIndex; }

  void setTapThreshold(float threshold) { m_fTapThreshold = threshold; }
  float getTapThreshold() const { return m_fTapThreshold; }
  bool isTapStillValid() const { return m_bTapValid; }
  void addEventListenerListView(CCObject* target, SEL_ListViewEvent selector);

  void visit() override;
  std::string getDescription() const override { return "ListView"; }

protected:
  void interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) override;
  // A press that moved too far is no tap any more (for lists that watch the distance
  // themselves).
  void invalidateTap() { m_bTapValid = false; }
  // Sizes the inner container for the items: their lengths and the margins between them, at
  // least the view.
  virtual void updateInnerContainerSize();
  void layoutBeforeScrolling() override;
  void onSizeChanged() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;
  void copyClonedWidgetChildren(Widget* model) override;
  // The item the widget belongs to, or null.
  Widget* itemOf(Widget* widget) const;
  // Makes the item at the index the selected one and tells the listener an item event of the
  // kind (for lists with item events of their own, such as the pointer over an item).
  void selectAndReport(int index, ListViewEventType type);

private:
  void reportListEvent(ListViewEventType type);

  Widget* m_pModel = nullptr;   // retained
  CCArray* m_pItems = nullptr;  // retained
  ListViewGravity m_eGravity = LISTVIEW_GRAVITY_CENTER_HORIZONTAL;
  float m_fItemsMargin = 0.f;
  bool m_bRefreshViewDirty = true;
  int m_nCurSelectedIndex = -1;
  int m_nPressedIndex = -1;
  float m_fTapThreshold = 10.f;
  bool m_bTapValid = false;
  CCPoint m_pressPoint;
  CCObject* m_pListListener = nullptr;
  SEL_ListViewEvent m_pfnListSelector = nullptr;
};

}  // namespace ui
}  // namespace cocos2d
