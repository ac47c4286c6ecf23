// A slider: a bar, a progress bar up to the ball, and the ball (normal, pressed, disabled).
// Pressing or dragging on it moves the ball to the pointer and tells the listener the new
// percentage.
#pragma once

#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {

enum SliderEventType {
  SLIDER_PERCENTCHANGED = 0,
};
typedef void (CCObject::*SEL_SlidPercentChangedEvent)(CCObject*, SliderEventType);
#define sliderpercentchangedselector(_SELECTOR) static_cast<cocos2d::ui::SEL_SlidPercentChangedEvent>(&_SELECTOR)

class Slider : public Widget {
public:
  static Slider* create();

  bool init() override;
  void loadBarTexture(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
  void loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled,
                            TextureResType texType = UI_TEX_TYPE_LOCAL);
  void loadProgressBarTexture(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
  // Kept between 0 and 100; does not tell the listener.
  void setPercent(int percent);
  int getPercent() const { return m_nPercent; }
  void addEventListenerSlider(CCObject* target, SEL_SlidPercentChangedEvent selector);
  // The ball's x in the widget.
  float getBallPositionX() const;
  CCNode* getBarRenderer() const { return m_pBarRenderer; }
  // The ball picture shown now (normal, pressed while held, or disabled).
  CCNode* getBallRenderer() const;

  bool onTouchBegan(CCTouch* touch, CCEvent* event) override;
  void onTouchMoved(CCTouch* touch, CCEvent* event) override;
  std::string getDescription() const override { return "Slider"; }

protected:
  void onSizeChanged() override;
  void onPressStateChangedToNormal() override { showBall(0); }
  void onPressStateChangedToPressed() override { showBall(1); }
  void onPressStateChangedToDisabled() override { showBall(2); }
  const CCSize& getContentSizeForAdapt() const override { return m_barTextureSize; }
  Widget* createCloneInstance() override;
  void copySpecialProperties(Widget* model) override;

private:
  // Moves the ball to the pointer's x and tells the listener when the percentage changed.
  void slideTo(const CCPoint& worldPoint);
  void place();
  // A part's renderer replaced by `fresh`; without one the old stays.
  CCNode* replacePart(CCNode* old, CCNode* fresh, int zOrder);
  void showBall(int state);

  CCNode* m_pBarRenderer = nullptr;
  CCNode* m_pProgressRenderer = nullptr;
  CCNode* m_ballRenderers[3] = {};  // normal, pressed, disabled
  std::string m_barFile, m_progressFile, m_ballFiles[3];
  TextureResType m_eTexType = UI_TEX_TYPE_LOCAL;
  CCSize m_barTextureSize;
  int m_nPercent = 0;
  CCObject* m_pListener = nullptr;
  SEL_SlidPercentChangedEvent m_pfnSelector = nullptr;
};

}  // namespace ui
}  // namespace cocos2d
