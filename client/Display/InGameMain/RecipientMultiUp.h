// The doubling phase after the landlord is known: the own double, no double or super double
// buttons (by what the own player may do) with the turn clock, every seat's decision at its tips
// panel, the waiting mark, and at the end the table messages held for two seconds while all
// decisions stay visible.
#pragma once

#include <cstdint>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace NDisplay {

class CRecipientMultiUp : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kDefaultTimeout = 8;
  static constexpr float kEndSeconds = 2.0f;
  // Outer-game strings of the reason the own player (or another) cannot double.
  static constexpr uint32_t kStrSelfCannot = 190;
  static constexpr uint32_t kStrOtherCannot = 191;
  static constexpr uint32_t kStrSelfCannotSuper = 204;
  static constexpr uint32_t kStrOtherCannotSuper = 205;
  static constexpr int kTextFlashSuperMulti = 0;  // E_TEXT_FLASH_ANIM_SUPERMULTI

  CRecipientMultiUp() = default;
  ~CRecipientMultiUp() override;

  const char* getName() const override { return "class NDisplay::CRecipientMultiUp"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void onExit() override;
  void onAnimationStart(cocos2d::CCObject* pSender) override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;

  void onCanMultyRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onMultyUpRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onLocalPlayerReplay(int nEventID, LMFramework::LMEventParam* pParam);

  void onTouchButtonMultyUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonNotMultyUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonSuperMultyUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onMultiTimeout(int nViewChair);

  cocos2d::ui::Widget* getCurMultiPanel() const { return m_pCurMultiPanel; }
  // True while the two seconds of the end hold the table messages.
  bool isHoldingEnd() const { return m_bEndHeld; }

protected:
  cocos2d::ui::Widget* root() const;
  void initMultiButtonTextures();
  void resetMultiUI();
  void updateSuperMultyUpCount(cocos2d::ui::Widget* pPanel, uint32_t unItemId);
  void doNotMultyUp();
  void showWaiting(bool bShow);
  void showMultiIcon(cocos2d::ui::Widget* const* tips, int nViewChair, bool bVisible);
  void startSuperMultiAnim();
  void startTipsTimer();
  void stopTipsTimer();
  void tipsCountdown(float dt);
  void hideAllMultiTips();
  // Whether the own player's decision is already made (a press is refused then).
  bool hasDecided() const;

  cocos2d::ui::Widget* m_pCurMultiPanel = nullptr;
  cocos2d::ui::Widget* m_pJiabeiPanel = nullptr;
  cocos2d::ui::Widget* m_pChaojiJiabeiLessPanel = nullptr;
  cocos2d::ui::Widget* m_pChaojiJiabeiMorePanel = nullptr;
  cocos2d::ui::Widget* m_pImgMulti[3] = {};
  cocos2d::ui::Widget* m_pImgNotMulti[3] = {};
  cocos2d::ui::Widget* m_pImgSuperMulti[3] = {};
  // The own decision of this phase (any press or time-out), cleared when a phase starts.
  bool m_bDecided = false;
  bool m_bEndHeld = false;
};

}  // namespace NDisplay
