// The newbie gift of the lobby: a seven-day log-in gift claimed once a day. The recipient keeps
// the gift's entry icon in the operating-icon area shown while the gift runs (never for a
// punished player), pops the gift window up by itself on the first refresh of a calendar day,
// opens it when the player clicks the icon, hosts the window's calendar and reward views and
// answers a failed claim with a tips dialog. It talks to the gift unit only through events.
#pragma once

#include "Display/Logic/Recipient.h"
#include "Display/OuterMain/PopupLeftovers.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d::ui {
class Widget;
}

namespace LMFramework {
class LMEventParamGetReward;
}

class CNewbieGiftCalendar;
class CNewbieGiftGetReward;

// What the popup asks of the calendar view.
class INewbieGiftCalendar {
public:
  virtual void show() = 0;
  virtual void refresh() = 0;
  virtual void hide() = 0;
  virtual void playGetEffect() = 0;

protected:
  ~INewbieGiftCalendar() = default;
};

// What the popup asks of the reward view.
class INewbieGiftGetReward {
public:
  virtual void show() = 0;

protected:
  ~INewbieGiftGetReward() = default;
};

// The popup as its two views see it.
class IRecipientOuterNewbieGift {
public:
  // Hides the popup; the views are let go on the next frame, so a view may call this last.
  virtual void closePanel() = 0;
  virtual INewbieGiftCalendar* getCalendar() = 0;
  virtual INewbieGiftGetReward* getGetReward() = 0;
  // Plays that timeline of the gift window's layout.
  virtual void playPanelAnimation(const char* szName) = 0;
  // Sends the reward drop (100545) with the popup as the reward's sender.
  virtual void showRewardEffect(LMFramework::LMEventParamGetReward* pParam) = 0;

protected:
  ~IRecipientOuterNewbieGift() = default;
};

class CRecipientOuterNewbieGift : public cocos2d::CCObject,
                                  public LMPopupPanelBase,
                                  public NDisplay::CRecipient,
                                  public IRecipientOuterNewbieGift {
public:
  static constexpr int kPriority = 9;
  static constexpr const char* kLayout = "image/UI/NewbieGift_pc/NewbieGift_1.json";
  static constexpr const char* kLayoutFile = "NewbieGift_1.json";
  static constexpr const char* kCalendarPanel = "Panel_Gift_NewbieGift";
  static constexpr const char* kRewardPanel = "Panel_Tips_NewbieGift";
  static constexpr int kBody = 3;
  static constexpr int kTipsBody = 5;
  static constexpr const char* kTipsLayout = "image/UI/Tips_1/Tips_2.json";
  // Records of the local record unit: the gift state (1 over, 2 running), and the day on which
  // the window popped up by itself.
  static constexpr const char* kStateSection = "NewbieGiftBag";
  static constexpr const char* kStateKey = "value";
  static constexpr const char* kPoppedToday = "ReqNewbieGiftBag";
  static constexpr int kStateOver = 1;
  static constexpr int kStateRunning = 2;
  // The claim's answer when today's gift was already taken.
  static constexpr int kResultClaimedToday = 206;
  static constexpr int kStatistic = 6000;
  static constexpr int kStatisticAutoPopup = 6012;
  static constexpr int kStatisticIconClick = 6013;

  CRecipientOuterNewbieGift();
  ~CRecipientOuterNewbieGift() override;

  const char* getName() const override { return "class CRecipientOuterNewbieGift"; }
  const char* getDialogName() const override { return "class CRecipientOuterNewbieGift"; }
  void init(NDisplay::IProvider* pProvider) override { setProvider(pProvider); }
  void setProvider(NDisplay::IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;
  // The gift unit's refresh (10, 100353) and claim answer (10, 100354) and the icon's click
  // (9, 100266) are consumed; every other event passes on.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;

  // The popup queue's hooks: built and shown on its turn, released when hidden.
  void onInit() override { initPanel(); }
  void onShow() override;
  void onHide() override;
  void removeUI() override { releasePanel(); }

  void closePanel() override { hidePanel(); }
  INewbieGiftCalendar* getCalendar() override;
  INewbieGiftGetReward* getGetReward() override;
  void playPanelAnimation(const char* szName) override;
  void showRewardEffect(LMFramework::LMEventParamGetReward* pParam) override;

  cocos2d::ui::Widget* getRoot() const { return m_pRoot; }
  bool isRefreshed() const { return m_bRefreshed; }

private:
  void updateEntryIcon(bool bShow);
  void initPanel();
  void releasePanel();
  bool calendarShowing() const;
  void onLogicRefreshNewbieGift(LMFramework::LMEventParam* pParam);
  void onLogicGetNewbieGift(LMFramework::LMEventParam* pParam);
  void onPressNewbieGift();
  void showClaimFailure(int nResult);
  int onCalendarEffectEnd(int nEventID, LMFramework::LMEventParam* pParam);
  int onForceCloseDialog(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Widget* m_pRoot = nullptr;
  CNewbieGiftCalendar* m_pCalendar = nullptr;
  CNewbieGiftGetReward* m_pGetReward = nullptr;
  bool m_bPendingReward = false;
  bool m_bRefreshed = false;
  NDisplay::CPopupLeftovers m_leftovers;
};
