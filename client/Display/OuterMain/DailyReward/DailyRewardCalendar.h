// The month view of the daily sign-in inside the daily-reward window: one cell per day in whole
// weeks (today highlighted, signed days marked, missed days open to a make-up card), the row of
// cumulative rewards with links between them, the sign-in and to-game buttons, the signed-day and
// days-left counters, and a tips bubble over any cell the pointer rests on.
#pragma once

#include <string>
#include <vector>

#include "Display/Logic/ModalDialog.h"
#include "Display/OuterMain/DailyReward/DailyRewardGroupMember.h"
#include "engine/ui/Widget.h"

struct CDailyRewardCell;
struct CDailyRewardCumulative;
struct CDailyRewardItem;

namespace cocos2d::ui {
class CustomGridView;
class LMDialogBase;
class LMTipsDialog;
}  // namespace cocos2d::ui

class CDailyRewardCalendar : public CDailyRewardGroupMember, public IDailyRewardCalendar, public CModalDialog {
public:
  static constexpr const char* kLayoutFile = "DailyReward_1.json";
  static constexpr const char* kTotalLayout = "image/UI/DailyReward/DailyRewardTotal_1.json";
  static constexpr const char* kTotalLayoutFile = "DailyRewardTotal_1.json";
  static constexpr const char* kShowAnimation = "Panel_Calendar";
  static constexpr const char* kTotalAnimation = "Img_OtherAnim";
  static constexpr const char* kScrollTrack = "image/Icon/Utility/secondary_scrollbar_1.png";
  static constexpr const char* kScrollThumb = "image/Icon/Utility/secondary_scrollbar_2.png";
  static constexpr const char* kPackIcon = "image/UI/main/libao_mrjl.png";
  static constexpr int kModalLevel = 3;
  static constexpr int kDaysInARow = 7;
  static constexpr int kTotalsInARow = 9;
  static constexpr float kTotalCellWidth = 93.f;
  static constexpr float kLinkCellWidth = 60.f;
  static constexpr int kDayTagBase = 1000;
  static constexpr int kTotalTagBase = 2000;
  static constexpr int kMakeUpCard = 30020005;
  static constexpr int kTotalPackItem = 31000000;
  static constexpr float kLoadingSeconds = 3.f;
  static constexpr float kTipsWidth = 200.f;
  // Texts of the outer-game string table.
  static constexpr int kTextUnit = 160;
  static constexpr int kTextTotalDays = 186;
  static constexpr int kTextDayTipsTitle = 197;
  static constexpr int kTextTotalTipsTitle = 198;
  static constexpr int kTextMakeUpAsk = 206;
  static constexpr int kTextMakeUpAsk2 = 207;
  static constexpr int kTextNoCard = 208;
  static constexpr int kTextNoCard2 = 209;
  static constexpr int kTextPack = 214;
  // The statistics of the to-game button.
  static constexpr int kStatCalendar = 27050;            // LM_WREN_DIALY_REWARD_CALENDAR
  static constexpr int kStatCalendarQuickEnter = 27051;  // ..._QUICK_ENTER_ROOM

  explicit CDailyRewardCalendar(CDailyRewardData* pData);
  ~CDailyRewardCalendar() override;

  const char* getDialogName() const override { return "class CDailyRewardCalendar"; }
  // Hides the panel, builds the two grids and binds the window's buttons.
  void init(cocos2d::ui::Widget* pRoot, NDisplay::IProvider* pProvider, IRecipientOuterDailyReward* pOwner) override;
  void show() override;
  void hide() override;
  void refresh() override;

  cocos2d::ui::CustomGridView* getDaysGrid() const { return m_pDaysGrid; }
  cocos2d::ui::CustomGridView* getTotalsGrid() const { return m_pTotalsGrid; }
  int getMakeUpDay() const { return m_nMakeUpDay; }
  bool isBusy() const { return m_bBusy; }

  // Touch handlers (bound to the cells and buttons).
  void onTouchSign(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchMakeUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchGetAll(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchToGame(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  // The make-up dialog's confirmations.
  void onConfirmMakeUp(int nButton, cocos2d::ui::LMDialogBase* pDialog);
  void onConfirmNoCard(int nButton, cocos2d::ui::LMDialogBase* pDialog);
  // The make-up dialog while it is open (retained), null otherwise.
  cocos2d::ui::LMTipsDialog* getMakeUpDialog() const { return m_pDialog; }
  // The loading indicator's stop step.
  void stopLoading(float dt);

private:
  cocos2d::ui::CustomGridView* makeGrid(const char* szScrollName, int nInARow, float fMargin, bool bScrollBar);
  void fillDayCell(cocos2d::ui::Widget* pCell, const CDailyRewardCell& record, int nDay);
  void fillTotalCell(cocos2d::ui::Widget* pCell, const CDailyRewardCumulative& record, bool bLast);
  void fillLinkCell(cocos2d::ui::Widget* pCell, const CDailyRewardCumulative& record);
  int daysLeft() const;
  bool todaySignable() const;
  void signToday();
  void startLoading(float fSeconds);
  void showCellTips(int nTag);
  void showMakeUpDialog(int nCards);
  const CDailyRewardCumulative* totalOfDays(int nDays) const;
  std::string rewardText(const std::vector<CDailyRewardItem>& items, std::string& title) const;
  std::string stringOf(int nId) const;

  cocos2d::ui::CustomGridView* m_pDaysGrid = nullptr;
  cocos2d::ui::CustomGridView* m_pTotalsGrid = nullptr;
  void forgetDialog();

  int m_nMakeUpDay = 0;
  bool m_bBusy = false;
  // The dialog calls this object back without holding it: it is let go of with the calendar.
  cocos2d::ui::LMTipsDialog* m_pDialog = nullptr;
};
