// The program's grid for the desktop ("CustomGridView" in layouts): the grid view scrolled by
// a scroll bar (thumb drag, page clicks), the wheel and scroll operations instead of dragging,
// so that presses on items stay clicks; optional background rows, copies of one widget
// repeated down the content behind the items. Item events: 0 pressed, 1 moved, 2 released as
// a click, 3 released after moving too far.
#pragma once

#include "Source/GUI/CustomScrollBar.h"
#include "Source/GUI/LMGridView.h"

namespace cocos2d {
namespace ui {

enum {
  CustomGridView_ONSELECTEDITEM_START = 0,
  CustomGridView_ONSELECTERITEM_SCROLL = 1,
  CustomGridView_ONSELECTEDITEM_END = 2,
  CustomGridView_ONSELECTEDITEM_CANCEL = 3,
};

class CustomGridView : public LMGridView {
public:
  static CustomGridView* create();
  static CCObject* createInstance();
  CustomGridView() = default;
  ~CustomGridView() override;
  bool init() override;

  virtual void setThumbAndChannelSprite(CCNode* thumb, CCNode* channel, int offsetX = 0, int offsetY = 0,
                                        float lengthFactor = 1.f);
  virtual void removeThumbAndChannelSprite();
  virtual void updateThumbPosition();
  // Null is ignored; the rows are rebuilt from the new widget.
  virtual void setBackgroundItem(Widget* item);
  virtual void removeBackgroundItems();
  // The background follows the content's size and position.
  virtual void updateBackgroundLayout();
  virtual void refreshBackgroundItems();
  CCNode* getThumb() const { return m_bar.thumb; }
  CCNode* getChannel() const { return m_bar.channel; }
  float getScrollRatio() const { return m_bar.ratio; }
  Layout* getBackgroundLayout() const { return m_pBackgroundLayout; }
  CCArray* getBackgroundRows() const { return m_pBackgroundRows; }
  bool isBackgroundDirty() const { return m_bBackgroundDirty; }

  // Moves the content by `distance` (with a thumb and `byContent` false, a thumb distance).
  virtual void scroll(float distance, bool byContent);
  void scroll(float distance) override { scroll(distance, false); }
  void scroll(const CCPoint& start, const CCPoint& end) { scroll(start.y - end.y, false); }
  void scrollUp(float distance) { scroll(distance, true); }
  void scrollDown(float distance) { scroll(-distance, true); }
  void scrollUpPage();
  void scrollDownPage();
  void scrollToPercent(float ratio);
  void scrollItemToTop(int index);
  void scrolltoNewest();

  void refreshView() override;
  void removeAllItems() override;
  void addChild(CCNode* child) override;
  void addChild(CCNode* child, int zOrder) override;
  void addChild(CCNode* child, int zOrder, int tag) override;
  void removeChild(CCNode* child, bool cleanup) override;
  using LMGridView::removeChild;
  void removeAllChildrenWithCleanup(bool cleanup) override;

  bool onTouchBegan(CCTouch* touch, CCEvent* event) override;
  void onTouchMoved(CCTouch* touch, CCEvent* event) override;
  void onTouchEnded(CCTouch* touch, CCEvent* event, int button) override;
  using LMGridView::onTouchEnded;
  void onTouchCancelled(CCTouch* touch, CCEvent* event) override;
  bool onTouchWheel(const CCPoint& first, const CCPoint& second) override;
  // Of the scroll interface and the size-changed hook, public for scripts.
  void interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) override;
  void handleReleaseLogic(const CCPoint& touchPoint) override;
  void onSizeChanged() override;

protected:
  void initRenderer() override;

private:
  lmgui::ScrollBar m_bar;
  Widget* m_pBackgroundItem = nullptr;    // retained
  Layout* m_pBackgroundLayout = nullptr;  // a direct child, z -100, tag 2
  bool m_bBackgroundDirty = false;
  CCArray* m_pBackgroundRows = nullptr;  // retained
};

}  // namespace ui
}  // namespace cocos2d
