// The one place a shop purchase is checked, confirmed, sent and answered. Panels raise the buy
// request (100207); the checker asks the player to confirm goods of the role shop, checks the
// player's beans or diamonds, offers the bean shop or a recommended diamond goods when they fall
// short, sends the purchase to the purchase behaviour, waits at most 15 seconds with the loading
// animation and shows the answer. A purchase that waits for diamonds is kept in the logic's
// ready-to-buy record and tried again once the diamond shop closes. It has no panel of its own:
// only tips dialogs over its provider's widgets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Sub/ShopData.h"
#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace LMFramework {
class LMEventParam;
}
namespace cocos2d::ui {
class LMDialogBase;
}

// Client statistics of the purchase flow.
enum ShopBuyCheckerStatistic {
  LM_WREN_PAYMENT_SHOP_BEAN_TAB = 29310,
  LM_WREN_PAYMENT_BEAN_NOT_ENOUGH_DIAMOND = 29313,
  LM_WREN_PAYMENT_BEAN_NOT_ENOUGH_DIAMOND_OK = 29314,
  LM_WREN_PAYMENT_BEAN_NOT_ENOUGH_DIAMOND_CANCEL = 29315,
  LM_WREN_PAYMENT_BEAN_RESULT = 29316,
  LM_WREN_PAYMENT_GAME_BEAN_SECOND_CHOOSE = 29335,
  LM_WREN_PAYMENT_GAME_BEAN_SECOND_CHOOSE_OK = 29336,
  LM_WREN_PAYMENT_GAME_BEAN_SECOND_CHOOSE_CANCEL = 29337,
  LM_WREN_PAYMENT_GAME_BUY_RESULT = 29338,
  LM_WREN_USE_DIAMOND = 27000,
  LM_WREN_AUTO_BUY_DIALOG_SHOW = 27001,
  LM_WREN_AUTO_BUY_DIALOG_TOUCH_OK = 27002,
  LM_WREN_AUTO_BUY_DOING_PROCESS = 27004,
};

class RecipientShopBuyChecker : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr const char* kConfirmLayout = "image/UI/Tips_1/Tips_1.json";
  static constexpr const char* kDiamondShortLayout = "image/UI/Tips_1/Tips_8.json";
  static constexpr const char* kFailLayout = "image/UI/Tips_1/Tips_3.json";
  static constexpr const char* kSceneryLayout = "image/UI/Tips_1/Tips_5.json";
  static constexpr const char* kPayLimitLayout = "image/UI/Tips_1/Tips_URL.json";
  static constexpr const char* kTimerTipsLabel = "Label_wenzi_tips";
  static constexpr const char* kFailSound = "Special/Special_Goumaishibai.ogg";
  static constexpr const char* kBeanSound = "Special/Special_huodemarlodou.ogg";
  static constexpr const char* kPropSound = "Special/Special_huodedaoju.ogg";
  // The dialogs, told apart by their id in the shared button handlers.
  static constexpr int kBeanShortTag = 1;
  static constexpr int kDiamondShortTag = 2;
  static constexpr int kConfirmTag = 3;
  // Outer-game strings.
  static constexpr int kBeanShortString = 1;
  static constexpr int kFailString = 64;
  static constexpr int kConfirmDiamondString = 122;
  static constexpr int kConfirmBeanString = 126;
  static constexpr int kBusyString = 248;
  static constexpr int kSceneryString = 307;
  static constexpr int kNoRecommendString = 374;
  static constexpr int kRecommendString = 377;
  static constexpr int kPayLimitLeftString = 455;
  static constexpr int kPayLimitLinkString = 456;
  static constexpr int kPayLimitUsedUpString = 457;
  static constexpr int kBusyResult = 208;
  // Shop types with an answer of their own.
  static constexpr int kConfirmShop = 1;
  static constexpr int kBeanShop = 2;
  static constexpr int kPropShop = 8;
  static constexpr int kSceneryShop = 10;
  static constexpr int kQuernOnTable = 0;
  static constexpr int kQuernInLobby = 1100;
  static constexpr float kReplySeconds = 15.f;
  static constexpr float kRetrySeconds = 2.f;
  static constexpr int kTimerTipsSeconds = 1;
  static constexpr int kLoadingBody = 4;
  static constexpr int kDialogBody = 5;
  static constexpr size_t kTextSize = 260;
  static constexpr size_t kDiamondTextSize = 200;

  RecipientShopBuyChecker() = default;
  ~RecipientShopBuyChecker() override;

  const char* getName() const override { return "class RecipientShopBuyChecker"; }
  void registerEvents() override;
  void onExit() override;

  int getPaySource() const { return m_nPaySource; }

  // The remaining amount of today's pay limit in whole units (never negative), and the daily
  // pay-limit tips made from it over the widget: a link dialog pointing at the limit's help page.
  static int64_t remainingPayLimit();
  static void showPayLimitTips(cocos2d::ui::Widget* pParent);

private:
  int onBuyGoodsReq(int nEventID, LMFramework::LMEventParam* pParam);
  int onCgiBuyRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onCloseDiamondShop(int nEventID, LMFramework::LMEventParam* pParam);
  int onQueryPayLimit(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowDayPayLimitTips(int nEventID, LMFramework::LMEventParam* pParam);

  void showConfirmDialog(const GoodData& goods);
  void sendBuyMsg();
  bool checkMoney(const GoodData& goods, int32_t nCount);
  void showDiamondShortDialog();
  void onDialogOk(int nTag, cocos2d::ui::LMDialogBase* pDialog);
  void onDialogCancel(int nTag, cocos2d::ui::LMDialogBase* pDialog);
  void onReplyTimeout(float fDelta);
  void tryAutoBuy(float fDelta);
  void showFailTips(int nResult, const std::string& text);
  void playSound(const char* szPath);
  void startLoading();
  static void stopLoading();

  // The value list of the diamond-shortage reports; `bRetryShort` sets value 2.
  std::vector<uint32_t> diamondReportValues(const GoodData& recommended, bool bRetryShort, bool bShownReport) const;
  void reportDiamond(int nBeanSubType, int nGameSubType, const std::vector<uint32_t>& values);
  static void reportPlain(int nModule, int nAction);

  int32_t m_nPaySource = 0;
};
