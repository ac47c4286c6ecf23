// Point bidding: each bidder offers no bid, 1, 2 or 3 points, only above the highest bid so far;
// the seats' bids show as point tips, the own turn greys the points at or below the highest, and
// ranked-newbie matches show a one-time hint. Replaces the classic panel's four handlers.
#pragma once

#include <cstdint>

#include "Display/InGameMain/RecipientOrder.h"

namespace NDisplay {

class CRecipientOrderEx : public CRecipientOrder {
public:
  // Player-configuration key of the one-time hint, and its text.
  static constexpr int kHintKey = 70001;
  static constexpr uint32_t kHintString = 353;
  static constexpr float kResultTipsSeconds = 0.5f;

  const char* getName() const override { return "class NDisplay::CRecipientOrderEx"; }
  void setProvider(IProvider* pProvider) override;
  void onExit() override;
  void registerEvents() override;
  void hideOrderTips(int nViewChair) override;

  void onDealCardRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onOrderRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onOrderResult(int nEventID, LMFramework::LMEventParam* pParam);
  void onLocalPlayerReplay(int nEventID, LMFramework::LMEventParam* pParam);

  void onTouchButtonNoScoreEnded(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonOnePointEnded(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonTwoPointEnded(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonThreePointEnded(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onScoreTimeout(int nViewChair);

  // The texture of a point tip, response 3 to 6; null otherwise.
  static const char* scoreTexture(int nResponse);

protected:
  void updateOrderUI(int8_t cCurChair, int8_t cViewNextChair);
  void doCurViewChair(int nViewChair);
  void doNextViewChair(int nViewNext);
  void showScoreTip(int nViewChair, int nResponse, bool bVisible);
  void showScorePanel(int nHighest);
  void pressScore(int nEventID, int nResponse);

  cocos2d::ui::Widget* m_pImgJiaofen[3] = {};
  cocos2d::ui::Widget* m_pJiaofenPanel = nullptr;
};

}  // namespace NDisplay
