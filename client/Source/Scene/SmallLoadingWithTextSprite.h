// The smaller petal spinner with a text image: the loading-more cell at the end of scrolling
// lists. Its layout is read once, when it is made, and kept until it goes.
#pragma once

#include "Source/Scene/PetalSpinner.h"

class LMSmallLoadingWithTextSprite : public LMPetalSpinnerSprite {
public:
  static constexpr const char* kLayout = "image/UI/jiazai_loading/jiazai_loading.json";

  struct StartParams {
    cocos2d::ui::Widget* pHost = nullptr;
    float x = 0.f;
    float y = 0.f;
    bool bTouch = false;
    float fScale = 0.f;  // 0: the screen's fit scale
  };

  // A new sprite with its layout, owned by the caller (one reference); null when it cannot be made.
  static LMSmallLoadingWithTextSprite* create();
  LMSmallLoadingWithTextSprite();
  ~LMSmallLoadingWithTextSprite() override;

  void onExit() override;
  void startOnWidget(StartParams params);
  void stopOnWidget();

  // The layout's anchor point (also kept as the node's), else the node's.
  const cocos2d::CCPoint& getAnchorPoint() const;
  // The layout's size, or (0, 0) without a layout.
  cocos2d::CCSize getLayoutSize() const;

  cocos2d::ui::Widget* getLayout() const { return m_pLayout; }
  cocos2d::ui::Widget* getTextImage() const { return m_pTextImage; }

private:
  void onPetalTick(float dt) override;

  cocos2d::ui::Widget* m_pPanel = nullptr;   // retained
  cocos2d::ui::Widget* m_pLayout = nullptr;  // retained
  cocos2d::ui::Widget* m_pTextImage = nullptr;
  cocos2d::ui::Widget* m_pMoreUp = nullptr;
  cocos2d::ui::Widget* m_pMoreDown = nullptr;
};
