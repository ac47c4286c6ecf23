// The program's desktop scroll view: the engine scroll view scrolled by a scroll bar over its
// right edge (thumb drag, page clicks on the channel) and the wheel, never by dragging its
// content, so that presses on children stay clicks; optional translucent borders. Panels make
// one from a layout's scroll view with copyPropertiesFromScrollView, or a layout names the class
// (read as the engine's scroll view).
#pragma once

#include "Source/GUI/CustomScrollBar.h"
#include "engine/ui/ScrollView.h"

namespace cocos2d {
namespace ui {

class CustomScrollView : public ScrollView {
public:
  static CustomScrollView* create();
  static CCObject* createInstance();
  bool init() override;

  // The model's widget and scroll-view properties, clones of its children and its layout type.
  void copyPropertiesFromScrollView(ScrollView* model);
  virtual void setThumbAndChannelSprite(CCNode* thumb, CCNode* channel, int offsetX = 0, int offsetY = 0,
                                        float lengthFactor = 1.f);
  virtual void removeThumbAndChannelSprite();
  virtual void updateThumbPosition();
  CCNode* getThumb() const { return m_bar.thumb; }
  CCNode* getChannel() const { return m_bar.channel; }
  float getScrollRatio() const { return m_bar.ratio; }

  // Moves the content by `distance`, a content distance.
  virtual void scroll(float distance, bool flag);
  void scroll(float distance) override { scroll(distance, false); }
  void scroll(const CCPoint& start, const CCPoint& end) { scroll(start.y - end.y, false); }
  void scrollToPercent(float ratio);
  void setInnerContainerSize(const CCSize& size) override;

  void setTranslucentBorderEnable(bool enable) { m_border.enabled = enable; }
  void setTranslucentBorderDirty(bool dirty) { m_border.dirty = dirty; }
  bool isTranslucentBorderDirty() const { return m_border.dirty; }
  void setButtomTranslucentBorderPercent(float fraction) { m_border.setBottom(fraction); }
  void setUpperTranslucentBorderPercent(float start) { m_border.setTop(start); }
  float getButtomTranslucentBorderPercent() const { return m_border.bottom; }
  float getUpperTranslucentBorderPercent() const { return m_border.top; }
  CCSprite* getTranslucentBorderSprite() const { return m_border.sprite; }

  void visit() override;
  bool onTouchBegan(CCTouch* touch, CCEvent* event) override;
  void onTouchMoved(CCTouch* touch, CCEvent* event) override;
  void onTouchEnded(CCTouch* touch, CCEvent* event, int button) override;
  using ScrollView::onTouchEnded;
  bool onTouchWheel(const CCPoint& first, const CCPoint& second) override;

protected:
  void onSizeChanged() override;
  // Touches on children never drag or scroll this view.
  void interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) override;

private:
  lmgui::ScrollBar m_bar;
  lmgui::TranslucentBorder m_border;
};

}  // namespace ui
}  // namespace cocos2d
