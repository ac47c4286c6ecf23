// A spinner of eight fading petals centred over one widget while something loads there; each
// user makes its own. A stop gives the layout back, so the next start reads it again.
#pragma once

#include "Source/Scene/PetalSpinner.h"

class RegionLoadingSprite : public LMPetalSpinnerSprite {
public:
  static constexpr const char* kLayoutFolder = "image/UI/LoadingAnim/";
  static constexpr const char* kLayoutFile = "LoadingAnim.json";
  static constexpr int kZOrder = 100;

  // A new sprite the caller owns (one reference); null when it cannot be made.
  static RegionLoadingSprite* create();
  ~RegionLoadingSprite() override;

  void onExit() override;
  // Centred on the widget at the scale (0: the screen's fit scale); with bTouch the covered
  // widget takes the touches meanwhile.
  void startOnWidget(cocos2d::ui::Widget* pWidget, bool bTouch, float fScale);
  void stopOnWidget();

  cocos2d::ui::Widget* getPanel() const { return m_pPanel; }

private:
  void initUI();
  void releaseUI();
  void onPetalTick(float dt) override;

  cocos2d::ui::Widget* m_pPanel = nullptr;  // retained
};
