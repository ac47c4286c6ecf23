// The draw tab's row: title, period, prize and start-type icons, the corner badge, chances sold
// (with the progress bar) and the player's own, and the period's state image: not yet open with
// its opening time, open with the count-down and the bet button, called off, waiting for the
// lottery, or drawn with the lucky player. A click on the row or its bet button opens the
// period's detail.
#pragma once

#include "Display/OuterMain/Welfare/WelfareDuobaoWidget.h"

class CWelfareDuobaoItem : public CWelfareDuobaoWidget {
public:
  static constexpr const char* kCornerPrefix = "image/Icon/ItemExchange/Frame_flxt_jb_";

  // An autoreleased row on the visible clone; null when it cannot be made.
  static CWelfareDuobaoItem* create(cocos2d::ui::Widget* pRoot, const WelfareDuobaoInfo& info);

  void updateUI() override;
  void updateJoinInfo() override;
  void updateLotteryStatus() override;
  void updateCountDown() override;

  // Fills the timer panel for r seconds left (above 0); the mode for them, 0 without panel.
  int showCountDown(cocos2d::ui::Widget* pPanel, uint32_t r);
  void updateCorner();
  void showLuckyPlayer(cocos2d::ui::Widget* pPanel);

private:
  using CWelfareDuobaoWidget::CWelfareDuobaoWidget;

  void onTouchItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnDuobao(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void sendOpenDetail();
};
