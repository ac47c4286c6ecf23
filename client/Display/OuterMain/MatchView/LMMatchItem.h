// One row of the match list: a series of the selected match with its icon, title, player count,
// start (date, today or tomorrow with the time, or a minutes-and-seconds count-down in the last
// hour), one of four detail panels and the one button that fits its current game. It runs its
// own copy of the server clock once a second and asks the host for fresh series at the start
// and when the join window is about to close.
#pragma once

#include <cstdint>
#include <string>

#include "Data/Sub/MatchRecords.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class IRecipientOuterMatchView;

class LMMatchItem : public cocos2d::CCObject {
public:
  // Bottom buttons and detail panels, by index.
  static const char* const kButtons[8];
  static const char* const kDetails[4];

  LMMatchItem(cocos2d::ui::Widget* pRow, int32_t nSeriesId, IRecipientOuterMatchView* pHost);
  ~LMMatchItem() override;

  virtual bool isValid() const { return m_pRow != nullptr; }
  // Unschedules every selector of the row.
  virtual bool stopTimers();

  void initWidgets();
  void initColor();
  void updateMatchTimeStatus(int32_t nNow);
  void setSelected(bool bSelected);
  void refreshPlayerNumber();

  cocos2d::ui::Widget* getRow() const { return m_pRow; }
  int32_t getSeriesId() const { return m_nSeriesId; }
  int32_t getLastStatus() const { return m_nLastStatus; }
  int32_t getCurrentServersTime() const { return m_nCurrentServersTime; }
  bool isTicking() const;

private:
  void layoutByTimeType();
  void refreshStatus();
  void showButton(int nIndex);
  void showDetail(int nIndex);
  void hideDetails();
  void drawDate(int32_t nMoment);
  void drawTime(int32_t nStart);
  void drawCountdown(int32_t nStart, int32_t nLeft);
  void drawDay(const char* szDay, int32_t nMoment);
  void drawFee();
  void drawRewards();
  void drawPlayersNeeded();
  void drawTicketLines();
  void drawTitleAndIcon();
  void tick(float dt);
  void unscheduleTick();

  void onFreePlay(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onSignUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onEnter(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onBonus(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onIcon(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTitle(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pRow = nullptr;
  cocos2d::ui::Widget* m_pImageRecommand = nullptr;
  IRecipientOuterMatchView* m_pHost = nullptr;
  int32_t m_nSeriesId = -1;
  TSeriesInfo m_tSeries;
  int32_t m_nLastStatus = -1;
  bool m_bDateDrawn = false;
  int32_t m_nCurrentServersTime = 0;
  cocos2d::ui::Widget* m_pBottomGroup = nullptr;
  cocos2d::ui::Widget* m_pDetailGroup = nullptr;
};
