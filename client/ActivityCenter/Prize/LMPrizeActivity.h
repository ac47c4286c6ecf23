// The prize activity's module (kind 2): the description, a ring of eight prize slots filled from
// the record's award list, the chances or the price of a draw, and the draw button. A draw sends
// the prize logic's draw request and starts a spin: a highlight runs round the ring at a fixed
// fast pace until the answer names the winning slot, slows down over its last seven steps, stops
// on that slot, and the reward popup is asked for.
#pragma once

#include <cstdint>
#include <string>

#include "ActivityCenter/Common/ActivityCommon.h"
#include "ActivityCenter/MainUI/LMActivityModuleBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

class LMSpriteCCB;
struct PrizeStatus;

class LMPrizeActivity : public LMActivityModuleBase {
public:
  static constexpr int kSlotCount = 8;
  static constexpr int kSpinSteps = 24;
  static constexpr int32_t kEmptySlotItem = 375000000;
  static constexpr int kSlotEffectTag = 0xFEFEFE11;
  // Seconds from one spin step to the next, by step.
  static const float kSpinDelays[kSpinSteps];

  // Autoreleased, or null when init fails.
  static LMPrizeActivity* create(float width);

  LMPrizeActivity();
  ~LMPrizeActivity() override;

  using LMActivityModuleBase::init;
  bool init(float width) override;
  void refreshUIWithData(int nActivityID) override;
  void resetActivityState() override;

  // Event handlers: 16 and 17.
  bool onPrizeMessage(void* pParam);
  bool OnGetPrizeCgiRspSuccess(void* pParam);

  // Touch handlers.
  void onTouchGetPrize(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchGiftSlot(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  // Read access for the tests.
  int spinState() const { return m_nSpinState; }
  int spinStep() const { return m_nSpinStep; }
  int spinIndex() const { return m_nSpinIndex; }
  int targetIndex() const { return m_nTargetIndex; }
  int prizeIndex() const { return m_nPrizeIndex; }
  int awardCount() const { return m_nAwardCount; }
  bool canDraw() const { return m_bCanDraw; }
  const ActivityGiftInfo& award(int i) const { return m_aAwards[i]; }
  LMSpriteCCB* slotEffect(int i) const { return m_pSlotEffects[i]; }
  cocos2d::ui::ImageView* slotImage(int i) const { return m_pSlotImages[i]; }
  cocos2d::ui::Widget* root() const { return m_pRoot; }

private:
  void refreshPrizeState(bool bRequestWhenMissing);
  void showCountState(const PrizeStatus& status, int32_t nLeft);
  void showCostState(const PrizeStatus& status, int32_t nLeft);
  void showCostInfo(const PrizeStatus& status, bool bAffordable);
  void setDrawEnabled(bool bEnable);
  void setDrawButtonState(bool bEnable);
  void setSlotHighlight(int nIndex, bool bOn);
  void fillGift(cocos2d::ui::ImageView* pIcon, const ActivityGiftInfo& gift);

  void startSpin();
  void playSpinStep();
  void onDelayPlayAnim(float dt);
  void resume();
  void onAnimationComplete();
  void stopSpin();

  cocos2d::ui::Widget* m_pRoot = nullptr;
  cocos2d::ui::Button* m_pBtnGo = nullptr;
  cocos2d::ui::Button* m_pBtnGetPrize = nullptr;
  cocos2d::ui::ImageView* m_pImgGetNow = nullptr;
  cocos2d::ui::Label* m_pDescriptionLable = nullptr;
  cocos2d::CCSize m_sizeDescription;
  cocos2d::ui::Label* m_pLabelLeftTime = nullptr;
  cocos2d::ui::ImageView* m_pSlotImages[kSlotCount] = {};
  ActivityGiftInfo m_aAwards[kSlotCount];
  int32_t m_nAwardCount = 0;
  int32_t m_nPrizeIndex = -1;
  bool m_bCanDraw = true;
  LMSpriteCCB* m_pSlotEffects[kSlotCount] = {};  // nodes of the slot images
  int32_t m_nSpinState = 0;                      // 0 idle, 1 the answer arrived, 2 spinning
  int32_t m_nSpinStep = 0;
  int32_t m_nSpinIndex = 0;
  int32_t m_nTargetIndex = -1;
  ActivityRewardList m_stRewardList;
  cocos2d::ui::ImageView* m_pCostIcon = nullptr;
};

// The prizes of an award list text: the objects of the JSON array with both integer keys "award"
// (item id) and "number" (count), in order, at most eight; the other slots hold item -1. False,
// with the slots untouched, when the text is no JSON array.
bool ParsePrizeAwardList(const std::string& strText, ActivityGiftInfo (&awards)[LMPrizeActivity::kSlotCount],
                         int32_t* pCount);
