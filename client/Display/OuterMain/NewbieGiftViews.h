// The two views of the newbie-gift window. The calendar shows the seven gift days with their
// items, marks claimed days and today's day, offers the claim button and the dates the gift runs
// from and to; the reward view hands a claimed reward to the reward drop. Both read the gift
// record of the data store and reach the window through its owner interface. The window creates
// them on its first popup and lets them go when it is released.
#pragma once

#include "Display/Logic/ModalDialog.h"
#include "Display/OuterMain/RecipientOuterNewbieGift.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace NDisplay {
class IProvider;
}

// What both views keep: their panel, the provider and the window as their owner.
class CNewbieGiftView : public cocos2d::CCObject {
public:
  cocos2d::ui::Widget* getPanel() const { return m_pPanel; }

protected:
  // Stores the three and hides the panel; false without a panel.
  bool attach(cocos2d::ui::Widget* pPanel, NDisplay::IProvider* pProvider, IRecipientOuterNewbieGift* pOwner);

  cocos2d::ui::Widget* m_pPanel = nullptr;
  NDisplay::IProvider* m_pProvider = nullptr;
  IRecipientOuterNewbieGift* m_pOwner = nullptr;
};

class CNewbieGiftCalendar : public CNewbieGiftView, public INewbieGiftCalendar, public CModalDialog {
public:
  static constexpr int kDays = 7;
  static constexpr int kEffectTag = 12345;
  static constexpr int kAnchorEffectTag = 1000011;
  static constexpr int kDialogLevel = 3;
  static constexpr const char* kBtnClaim = "Btn_GetAllReward";
  static constexpr const char* kEffect = "lingjiang";
  static constexpr const char* kGotToday = "gotNewbieGiftBag";
  static constexpr int kStatistic = 28110;
  static constexpr int kStatisticClaim = 28111;
  static constexpr int kStatisticClose = 28112;
  static constexpr int kStatisticShow = 28113;

  const char* getDialogName() const override { return "class CNewbieGiftCalendar"; }
  virtual void init(cocos2d::ui::Widget* pPanel, NDisplay::IProvider* pProvider, IRecipientOuterNewbieGift* pOwner);

  void show() override;
  void refresh() override;
  void hide() override;
  void playGetEffect() override;

  cocos2d::ui::Widget* getDayPanel(int nIndex) const;

private:
  void refreshDates();
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchGetAllReward(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_apDayPanels[kDays] = {};
};

class CNewbieGiftGetReward : public CNewbieGiftView, public INewbieGiftGetReward {
public:
  static constexpr float kDropSeconds = 3.0f;

  virtual void init(cocos2d::ui::Widget* pPanel, NDisplay::IProvider* pProvider, IRecipientOuterNewbieGift* pOwner);
  void show() override;
  void refresh();
  // The end of a timeline part of the window: the title of the reward panel shows once its own
  // part of "Panel_Tips_NewbieGift" has played.
  void onTitleAnimationEnd(const char* szWidget, const char* szAnimation);

private:
  void onTouchOk(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  // Cleared at construction and when the panel is closed.
  int m_nValue1 = 0;
  int m_nValue2 = 0;
};
