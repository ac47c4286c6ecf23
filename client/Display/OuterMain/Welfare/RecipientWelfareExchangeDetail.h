// The exchange detail popup of the welfare exchange: one goods with its picture, name and
// description lines, its price in the source currency (the original beside the discount price
// while a discount runs), the stock left and the player's own limit, the reason when the player
// cannot exchange, a way to get more of the currency, and the exchange itself. Goods that need
// a phone number go through the contact form first; the server's answer shows as the reward
// effect or an error dialog.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace NDisplay {

class CRecipientWelfareExchangeDetail : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFile = "Welfare_ExchangeDetail.json";
  static constexpr const char* kLayoutPath = "image/UI/Welfare/Welfare_ExchangeDetail.json";
  static constexpr const char* kRootName = "Pnl_Welfare_ExchangeDetail";
  static constexpr const char* kAppear = "Panel_Exchange_Animation_chuxian";
  static constexpr const char* kTipsLayout = "image/UI/Tips_1/Tips_4.json";
  static constexpr int kBody = 2;
  static constexpr float kLoadingSeconds = 10.0f;
  static constexpr int kTipsCentrePadding = 21;
  static constexpr int kScrollBarOffset = -5;
  static constexpr float kScrollBarLength = 0.98f;
  // String table entries.
  static constexpr int kStrSuccess = 279;
  static constexpr int kStrFailure = 280;
  static constexpr int kStrNotEnough = 361;
  static constexpr int kStrLimitReached = 362;
  static constexpr int kStrPunished = 367;
  static constexpr int kStatGetFuka = 26022;

  CRecipientWelfareExchangeDetail() = default;
  ~CRecipientWelfareExchangeDetail() override;

  const char* getName() const override { return "class NDisplay::CRecipientWelfareExchangeDetail"; }
  void onExit() override;
  void registerEvents() override;

  void onShowView(int nEventID, LMFramework::LMEventParam* pParam);
  void onLimitConfigRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onPersonInfoConfirm(int nEventID, LMFramework::LMEventParam* pParam);
  void onRspExchangeStuff(int nEventID, LMFramework::LMEventParam* pParam);

  // The popup in body 2, or null.
  cocos2d::ui::Widget* getPopup() const;
  int getExchangeID() const { return m_nExchangeID; }

private:
  void createView();
  void releaseView();
  void showGoods(int nExchangeID);
  void refreshView();
  void initDescriptionList(int nExchangeID);
  void startExchange();
  void sendExchangeRequest(const std::string& text);
  void showPunishTips();
  void showTipsDialog(const std::string& text);
  void showLoading(float seconds);
  void hideLoading();
  void onLoadingTimeout(float dt);
  void onTouchBtnExchange(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnGet(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  int m_nExchangeID = -1;
  // An exchange was sent from the popup as it shows now, and its answer (or the loading's end)
  // has not come yet.
  bool m_bAwaitingAnswer = false;
};

}  // namespace NDisplay
