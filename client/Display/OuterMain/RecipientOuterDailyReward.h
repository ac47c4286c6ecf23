// The daily sign-in window of the lobby: one second after the first lobby entry the recipient
// asks the daily-reward unit for the sign-in state; the first answer of a server day pops the
// window up by itself, once per day and player (the day is kept in the player's own settings
// file), and the player's click on its entry opens it. It hosts the calendar and the claim's
// reward views and hides the entry of a punished player.
#pragma once

#include "Display/Logic/Recipient.h"
#include "Display/OuterMain/PopupLeftovers.h"
#include "Display/OuterMain/DailyRewardViews.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/core/base/CCObject.h"

class CRecipientOuterDailyReward : public cocos2d::CCObject,
                                   public NDisplay::CRecipient,
                                   public LMPopupPanelBase,
                                   public IRecipientOuterDailyReward {
public:
  static constexpr int kPriority = 2;
  static constexpr const char* kLayout = "image/UI/DailyReward/DailyReward_1.json";
  static constexpr const char* kLayoutFile = "DailyReward_1.json";
  static constexpr const char* kCalendarPanel = "Panel_Layout";
  static constexpr int kBody = 3;
  static constexpr float kRequestDelay = 1.0f;
  // The player's settings file: the server date (yyyymmdd) the window last opened on.
  static constexpr const char* kSection = "ClientCtrl";
  static constexpr const char* kOpenedKey = "HaveOpened";

  CRecipientOuterDailyReward();
  ~CRecipientOuterDailyReward() override;

  const char* getName() const override { return "class CRecipientOuterDailyReward"; }
  const char* getDialogName() const override { return "class CRecipientOuterDailyReward"; }
  void onEnter() override;
  void onExit() override;
  void registerEvents() override;
  // The unit's refresh (10, 100349) and claim answer (10, 100350), the prompt (8, 100543) and
  // the entry's click (9, 100265) are consumed; every other event passes on.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  void onInit() override { initPanel(); }
  void onShow() override;
  void onHide() override;
  void removeUI() override { releasePanel(); }

  void closePanel() override;
  IDailyRewardCalendar* getCalendar() override;
  IDailyRewardGetReward* getGetReward() override;
  void playPanelAnimation(const char* szLayoutFile, const char* szAnimation) override;
  void showRewardEffect(LMFramework::LMEventParamGetReward* pParam) override;
  void notifyQuickEnterGame() override;

  // The one-shot timer after the entry.
  virtual void onRequestInfoTimer(float dt);

  cocos2d::ui::Widget* getRoot() const { return m_pRoot; }
  cocos2d::CCObject* getCalendarView() const { return m_pCalendar; }
  cocos2d::CCObject* getRewardView() const { return m_pGetReward; }
  bool isInfoRequested() const { return m_bInfoRequested; }
  // Today's server date as year × 10000 + month × 100 + day.
  static int todayKey();

private:
  void initPanel();
  void releasePanel();
  void writeOpenedDay(int nKey);
  void onLogicRefreshDailyReward();
  void onLogicGetDailyReward(LMFramework::LMEventParam* pParam);
  void onNotifyQuickDesc(LMFramework::LMEventParam* pParam);
  void onPressDailyReward();
  int onHideDailyReward(int nEventID, LMFramework::LMEventParam* pParam);
  int onDailyRewardConfigChanged(int nEventID, LMFramework::LMEventParam* pParam);
  // A refused sign-in changes no day: the calendar shows today open to signing again.
  int onShowError(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Widget* m_pRoot = nullptr;
  cocos2d::CCObject* m_pCalendar = nullptr;
  cocos2d::CCObject* m_pGetReward = nullptr;
  bool m_bInfoRequested = false;
  NDisplay::CPopupLeftovers m_leftovers;
};
