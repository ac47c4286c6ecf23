// A scrolling grid: items placed left to right in rows of a fixed number of items, rows top to
// bottom, inside a scroll view, with margins between items and rows. The placement is rebuilt
// at the next child sort after any change (one rebuild per frame). Touches on items are
// reported to the item-event listener with a click test that allows a small movement: 0 press,
// 1 move, 2 release as a click, 3 release after moving too far (or cancel). Layouts create it
// by the class name "LMGridView".
#pragma once

#include <string>

#include "engine/ui/ScrollView.h"

namespace cocos2d {

class CCArray;

namespace ui {

typedef void (CCObject::*SEL_GridViewEvent)(CCObject*, int);
#define gridvieweventselector(_SELECTOR) static_cast<cocos2d::ui::SEL_GridViewEvent>(&_SELECTOR)

class LMGridView : public ScrollView {
public:
  static LMGridView* create();
  static CCObject* createInstance();
  LMGridView();
  ~LMGridView() override;

  bool init() override;

  // The template cloned by the default-item operations (retained; null is ignored).
  void setItemModel(Widget* model);
  void pushBackDefaultItem();
  void insertDefaultItem(int index);
  void pushBackCustomItem(Widget* item);
  void insertCustomItem(Widget* item, int index);
  void removeLastItem();
  void removeItem(int index);
  virtual void removeAllItems();
  // Null for an index outside the grid.
  Widget* getItem(int index) const;
  CCArray* getItems() const { return m_pItems; }
  // -1 for null or a widget that is no item.
  int getIndex(Widget* item) const;

  // Stored and copied with the widget; it does not change the placement.
  void setGravity(int gravity);
  int getGravity() const { return m_nGravity; }
  void setItemsMargin(float horizontal, float vertical);
  float getItemsMarginHor() const { return m_fItemsMarginHor; }
  float getItemsMarginVer() const { return m_fItemsMarginVer; }
  // Left and top margin of the first item.
  void setFirstItemPosition(float x, float y);
  void setNumOfItemsInARow(int count);
  int getNumOfItemsInARow() const { return m_nItemsInARow; }
  void addEventListenerGridView(CCObject* target, SEL_GridViewEvent selector);
  int getCurSelectedIndex() const { return m_nCurSelectedIndex; }
  // Vertical lays the inner container out in a column, horizontal in a row; the grid's users
  // set LAYOUT_RELATIVE again afterwards, under which alone items form a grid.
  void setDirection(SCROLLVIEW_DIR direction);

  void requestRefreshView() { m_bRefreshViewDirty = true; }
  bool isRefreshViewDirty() const { return m_bRefreshViewDirty; }
  // Places every item again and sizes the inner container now.
  virtual void refreshView();
  void sortAllChildren() override;
  std::string getDescription() const override { return "GridView"; }

  void copySpecialPropertiesFromScrollView(ScrollView* view);
  // Flags: 0x01 position, 0x02 anchor, 0x04 size, 0x08 z-order, 0x10 join the widget's
  // parent, 0x20 relative margin, 0x40 relative alignment.
  void copyPropertiesFrom(Widget* widget, int flags);

  // The largest movement from the press that still counts as a click.
  static constexpr float kClickDistance = 5.f;

protected:
  void interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) override;
  void onSizeChanged() override;
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;
  void copyClonedWidgetChildren(Widget* model) override;
  // Whether a touch still counts as a click (cleared by a move past the click distance).
  bool isClickAllowed() const { return m_bClickAllowed; }
  void setClickAllowed(bool allowed) { m_bClickAllowed = allowed; }
  // Records the touched item and reports the event for the handle state.
  void reportItemEvent(int handleState, Widget* sender);

private:
  void setItemLayoutParameter(Widget* item, int index);

  Widget* m_pModel = nullptr;   // retained
  CCArray* m_pItems = nullptr;  // retained
  int m_nGravity = 2;
  float m_fItemsMarginHor = 0.f;
  float m_fItemsMarginVer = 0.f;
  float m_fFirstItemX = 0.f, m_fFirstItemY = 0.f;
  int m_nItemsInARow = 1;
  CCObject* m_pGridListener = nullptr;  // not retained
  SEL_GridViewEvent m_pfnGridSelector = nullptr;
  int m_nCurSelectedIndex = 0;
  bool m_bRefreshViewDirty = true;
  bool m_bClickAllowed = true;
};

}  // namespace ui
}  // namespace cocos2d
