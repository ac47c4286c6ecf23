// One row of the tournament view: a series of the tournament match with its title, rewards,
// player count or state, entry fee, the time of its current game and one action button. It
// counts down to the start once a second and asks the host for fresh series when the join
// window is about to close and when the start is reached.
#pragma once

#include <cstdint>

#include "Data/Sub/MatchRecords.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Layout;
}
}  // namespace cocos2d
class IRecipientOuterMatchView;

class CRVQMatchViewItem : public cocos2d::ui::Widget {
public:
  static const char* const kButtonStates[6];
  static const char* const kTimePanels[3];
  // The return-panel value that reopens the tournament view back in the lobby.
  static constexpr int kReturnToTournament = 6;

  // The row over a clone of the view's row template; autoreleased, null when it cannot be made.
  static CRVQMatchViewItem* create(cocos2d::ui::Widget* pItem, const TSeriesInfo& series,
                                   IRecipientOuterMatchView* pHost);
  ~CRVQMatchViewItem() override;

  // The template clone's size; zero without it.
  const cocos2d::CCSize& getContentSize() const override;
  Widget* getChildByName(const char* name) override;
  // The row's anchor, and the content's too.
  void setAnchorPoint(const cocos2d::CCPoint& anchor) override;
  void onExit() override;

  void initWidgets();
  void onTick(float dt);

  const TSeriesInfo& getSeries() const { return m_tSeriesInfo; }
  cocos2d::ui::Widget* getItemWidget() const { return m_pItemWidget; }
  int32_t getStatus() const { return m_nStatus; }
  int32_t getCurrentServersTime() const { return m_nCurrentServersTime; }
  bool isTicking() const;

protected:
  void initRenderer() override;

private:
  CRVQMatchViewItem(cocos2d::ui::Widget* pItem, const TSeriesInfo& series, IRecipientOuterMatchView* pHost);
  void initTimeAndButtons();
  void updateStatus();
  void updateStatusPanel();
  void updateFee();
  void showStartTime(int32_t nStart);
  void showTime(int32_t nStart, int32_t nLeft);
  void showCountdown(int32_t nLeft);
  void showDateRange(int32_t nStart, int32_t nEnd);
  void setButtonState(bool bVisible, int nIndex);
  void setTimePanel(bool bVisible, int nIndex);
  bool startIsToday() const;
  void onMatchDetail(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onSignUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onEnterTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pItemWidget = nullptr;  // retained while the row holds it
  TSeriesInfo m_tSeriesInfo;
  IRecipientOuterMatchView* m_pHost = nullptr;
  int32_t m_nStatus = -1;
  bool m_bTimeShown = false;
  int32_t m_nCurrentServersTime = 0;
  bool m_bNeedTicket = false;
  bool m_bHasCurrencyFee = false;
  int32_t m_nOwnedTickets = 0;
  int32_t m_nNeedTickets = 0;
  int32_t m_nCurrencyFee = 0;
  cocos2d::ui::Layout* m_pPnlBtnType = nullptr;
  cocos2d::ui::Layout* m_pPnlTimeType = nullptr;
  cocos2d::CCSize m_zeroSize;
};
