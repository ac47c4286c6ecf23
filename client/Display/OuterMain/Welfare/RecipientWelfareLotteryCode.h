// The lottery code popup of the treasure draws: the codes the player holds in one period of one
// draw, 21 to a page in rows of three, the draw's lucky code in the title and every code equal
// to it highlighted. Codes come from the store's lottery-code cache; a page the cache lacks is
// asked of the server from its first missing code, with a loading animation, a 50-second
// time-out and a retry panel.
#pragma once

#include <cstdint>
#include <map>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class CPageCtrl;
class RegionLoadingSprite;

namespace cocos2d {
namespace ui {
class ListView;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientWelfareLotteryCode : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutPath = "image/UI/Welfare/Welfare_LotteryCode.json";
  static constexpr const char* kLoadFailPath = "image/UI/jiazaishibai/jiazaishibai.json";
  static constexpr const char* kRootName = "Pnl_Welfare_LotteryCode";
  static constexpr const char* kLoadFail = "Panel_root_jiazaishibai";
  static constexpr int kBody = 2;
  static constexpr int kCodesPerPage = 21;
  static constexpr int kCodesPerRow = 3;
  static constexpr float kLoadingTimeout = 50.0f;

  CRecipientWelfareLotteryCode() = default;
  ~CRecipientWelfareLotteryCode() override;

  const char* getName() const override { return "class NDisplay::CRecipientWelfareLotteryCode"; }
  void onExit() override;
  void registerEvents() override;

  virtual void initView();
  virtual void stopLoading();
  virtual void onLotteryCodeRsp(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onShowLotteryCode(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Widget* getPopup() const { return m_pWgtLotteryCode; }
  CPageCtrl* getPageCtrl() const { return m_pPageCtrl; }
  int getDuobaoID() const { return m_iDuobaoID; }
  int getPeriod() const { return m_dwPeriod; }

private:
  void onPageChanged(int nPage);
  void showPage(int nPage, bool bFromReply);
  void fillCodes(const std::map<int, int32_t>& codes);
  void removeAllRows();
  void startLoading();
  void onLoadingTimeout(float dt);
  void showLoadFail();
  void onTouchRetry(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pWgtLotteryCode = nullptr;
  cocos2d::ui::ListView* m_pListCodeContainer = nullptr;
  cocos2d::ui::Widget* m_pPnlTemplate = nullptr;
  cocos2d::ui::Widget* m_pImgLoading = nullptr;
  cocos2d::ui::Widget* m_pWgtLoadFail = nullptr;
  cocos2d::ui::Widget* m_pImgEmpty = nullptr;
  RegionLoadingSprite* m_pLoadingSpr = nullptr;
  CPageCtrl* m_pPageCtrl = nullptr;
  int m_iDuobaoID = 0;
  int m_dwPeriod = 0;
  int m_dwLuckyCode = 0;
  // The first code index of the last request, -1 when none is out.
  int m_nRequestedFrom = -1;
};

}  // namespace NDisplay
