// The program's list view for the desktop ("CustomListView" in layouts): the engine list view
// scrolled by a scroll bar over its right edge (thumb drag and page clicks on the channel), the
// wheel and scroll operations instead of dragging, so that presses on items stay clicks;
// optional translucent borders and a start-from-bottom mode for lists that fill upwards.
// Item events: 0 pressed, 1 moved, 2 released as a tap, 3 released after moving too far, 4 the
// pointer came onto an item (it becomes the selected index, so that the list can light it).
#pragma once

#include <string>

#include "Source/GUI/CustomScrollBar.h"
#include "engine/ui/ListView.h"
#include "engine/ui/reader/GUIReader.h"

namespace cocos2d {
namespace ui {

enum {
  CustomListView_ONSELECTEDITEM_START = 0,
  CustomListView_ONSELECTERITEM_SCROLL = 1,
  CustomListView_ONSELECTEDITEM_END = 2,
  CustomListView_ONSELECTEDITEM_CANCEL = 3,
  CustomListView_ONSELECTEDITEM_HOVER = 4,
};

class CustomListView : public ListView {
public:
  static CustomListView* create();
  CustomListView() = default;
  static CCObject* createInstance();
  bool init() override;

  virtual void setThumbAndChannelSprite(CCNode* thumb, CCNode* channel, int offsetX = 0, int offsetY = 0,
                                        float lengthFactor = 1.f);
  virtual void removeThumbAndChannelSprite();
  virtual void updateThumbPosition();
  CCNode* getThumb() const { return m_bar.thumb; }
  CCNode* getChannel() const { return m_bar.channel; }
  float getScrollRatio() const { return m_bar.ratio; }

  // Moves the content by `distance` (with a thumb and `byContent` false, a thumb distance).
  virtual void scroll(float distance, bool byContent);
  void scroll(float distance) override { scroll(distance, false); }
  void scroll(const CCPoint& start, const CCPoint& end) { scroll(start.y - end.y, false); }
  void scrollUp(float distance) { scroll(distance, true); }
  void scrollDown(float distance) { scroll(-distance, true); }
  void scrollDownPage();
  void scrollUpPage();
  // Vertical: 1 shows the first items, 0 the last; horizontal: 0 the first, 1 the last.
  void scrollToPercent(float ratio);
  void scrollItemToTop(int index);
  // Shows the end of the list; the thumb follows at the next frame.
  void scrolltoNewest();
  // The inner container back at (0, 0): a vertical list shows its last items.
  void resetInnerContainerPosition();
  CCPoint getItemWorldPos(Widget* item);

  void setEnableAutoItemVisible(bool enable) { m_bAutoItemVisible = enable; }
  bool getEnableAutoItemVisible() const { return m_bAutoItemVisible; }
  void setEnableStartFromButtom(bool enable) { m_bStartFromBottom = enable; }
  bool getEnableStartFromButtom() const { return m_bStartFromBottom; }
  void setButtomTranslucentBorderPercent(float fraction) { m_border.setBottom(fraction); }
  void setUpperTranslucentBorderPercent(float start) { m_border.setTop(start); }
  void setTranslucentBorderEnable(bool enable) { m_border.enabled = enable; }
  void setTranslucentBorderDirty(bool dirty) { m_border.dirty = dirty; }
  CCSprite* getTranslucentBorderSprite() const { return m_border.sprite; }

  void update(float dt) override;
  bool onTouchBegan(CCTouch* touch, CCEvent* event) override;
  void onTouchMoved(CCTouch* touch, CCEvent* event) override;
  void onTouchEnded(CCTouch* touch, CCEvent* event, int button) override;
  using ListView::onTouchEnded;
  void onTouchCancelled(CCTouch* touch, CCEvent* event) override;
  bool onTouchWheel(const CCPoint& first, const CCPoint& second) override;
  void visit() override;
  // Of the scroll interface, public for scripts.
  void interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) override;
  void handleReleaseLogic(const CCPoint& touchPoint) override;

protected:
  void onSizeChanged() override;
  void updateInnerContainerSize() override;
  Widget* createCloneInstance() override;

private:
  bool vertical() const { return m_eDirection != SCROLLVIEW_DIR_HORIZONTAL; }

  lmgui::ScrollBar m_bar;
  lmgui::TranslucentBorder m_border;
  bool m_bAutoItemVisible = false;
  bool m_bStartFromBottom = false;
};

// The list's layout reader: it reads no custom property.
class CustomListViewReader : public CCObject {
public:
  static CustomListViewReader* getInstance();
  virtual void setProperties(const std::string& className, CCObject* widget, const rapidjson::Value& custom);
};

}  // namespace ui
}  // namespace cocos2d
