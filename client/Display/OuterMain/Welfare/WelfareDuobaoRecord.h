// The record tab's row: a period the player took part in, with the player's own result (still
// open with the time left, being drawn, not won, won with the receive button, received), the
// player's chances as a link to the period's lottery codes, and the lucky player. When an open
// period's lottery time comes, the row asks the tab to fetch its page again.
#pragma once

#include <string>

#include "Display/OuterMain/Welfare/WelfareDuobaoWidget.h"

class CWelfareDuobaoRecord : public CWelfareDuobaoWidget {
public:
  // An autoreleased row on the visible clone; null when it cannot be made.
  static CWelfareDuobaoRecord* create(cocos2d::ui::Widget* pRoot, const WelfareDuobaoInfo& info);

  void onExit() override;
  void updateUI() override;
  void updateJoinInfo() override;
  void updateLotteryStatus() override;
  void updateCountDown() override;

  // The time-left text in GBK for r seconds, and the count-down mode that fits it.
  static std::string getRemainTimeText(uint32_t r, int* pMode);
  void showLuckyPlayer(cocos2d::ui::Widget* pPanel);

private:
  using CWelfareDuobaoWidget::CWelfareDuobaoWidget;

  void onTouchMyJoin(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchToReceive(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
};
