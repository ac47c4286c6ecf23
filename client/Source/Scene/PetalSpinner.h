// What the two petal spinners share: eight petals lit in turn, each fading to 50 and shrinking
// to half over 0.6 second, one every 1/16 second, over a host widget whose touch flag they set
// while they show and give back at the stop. Made by create: the caller owns one reference.
#pragma once

#include <array>

#include "engine/core/sprites/CCSprite.h"

namespace cocos2d::ui {
class Widget;
}

class LMPetalSpinnerSprite : public cocos2d::CCSprite {
public:
  static constexpr int kPetals = 8;
  static constexpr float kPetalInterval = 1.f / 16;
  static constexpr float kPetalFade = 0.6f;
  static constexpr unsigned char kPetalOpacity = 50;
  static constexpr float kPetalScale = 0.5f;

  cocos2d::ui::Widget* getHost() const { return m_pHost; }
  int getPetalIndex() const { return m_nPetalIndex; }
  cocos2d::ui::Widget* getPetal(int index) const { return m_petals[static_cast<size_t>(index % kPetals)]; }

protected:
  // Anchor (0.5, 0.5), position (0, 0), autoreleased, then retained once for the caller.
  template <class T>
  static T* makeOwned(T* sprite) {
    if (!sprite) return nullptr;
    sprite->autorelease();
    sprite->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
    sprite->setPosition(cocos2d::CCPoint(0, 0));
    sprite->retain();
    return sprite;
  }
  // Puts `pContent` on the host with the touch flag, remembering the host's own flag.
  void hostOn(cocos2d::ui::Widget* pHost, cocos2d::ui::Widget* pContent, int nZOrder, bool bTouch);
  // Takes `pContent` off the host and gives the host its flag back.
  void hostOff(cocos2d::ui::Widget* pContent);
  void startTicks();
  void stopTicks();
  // Lights the next petal; the region spinner first stops what its petal still runs.
  void lightNextPetal(bool bStopFirst);
  virtual void onPetalTick(float dt) = 0;
  void resetPetal(cocos2d::CCNode* pPetal);

  std::array<cocos2d::ui::Widget*, kPetals> m_petals{};
  cocos2d::ui::Widget* m_pHost = nullptr;  // not retained
  bool m_bSavedTouch = false;
  int m_nPetalIndex = 0;
};
