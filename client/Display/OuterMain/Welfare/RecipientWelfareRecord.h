// The player's own records in the welfare centre (my welfare): a panel that drops open over the
// page with two tabs, the treasure draws the player took part in (four a page, fetched page by
// page) and the player's exchanges (eleven a page, the exchanger's name masked), each with its
// page control, loading, time-out and retry; a button opens the exchange contact form. The panel
// closes when the player touches outside it (unless the touch lands on something drawn in front
// of it), when the page opens again, and when the missions popup opens.
#pragma once

#include <map>
#include <string>

#include "Display/Logic/RecipientChild.h"
#include "Source/GUI/Penetration.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class CPageCtrl;
class RegionLoadingSprite;
class WelfareDuobaoInfo;
struct ExchangeRecordListData;

namespace cocos2d {
namespace ui {
class ListView;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientWelfareRecord : public cocos2d::CCObject, public CRecipientChild, public ILMPenetrationCallback {
public:
  static constexpr const char* kLayoutFile = "Welfare_Record.json";
  static constexpr const char* kLayoutPath = "image/UI/Welfare/Welfare_Record.json";
  static constexpr const char* kLoadFailPath = "image/UI/jiazaishibai/jiazaishibai.json";
  static constexpr const char* kSlot = "Pnl_Record";
  static constexpr const char* kPart = "Pnl_Welfare_Part_Record";
  static constexpr const char* kLoadFail = "Panel_root_jiazaishibai";
  static constexpr const char* kAppear = "Pnl_Record_chuxian";
  static constexpr const char* kDisappear = "Pnl_Record_xiaoshi";
  static constexpr const char* kScrollThumb = "image/Icon/Utility/secondary_scrollbar_1.png";
  static constexpr const char* kScrollChannel = "image/Icon/Utility/secondary_scrollbar_2.png";
  static constexpr int kDuobaoPageSize = 4;
  static constexpr int kExchangePageSize = 11;
  static constexpr float kDuobaoTimeout = 50.0f;
  static constexpr float kExchangeTimeout = 10.0f;
  static constexpr float kRefreshDelay = 6.0f;
  static constexpr float kHideDelay = 0.3f;
  static constexpr int kHideActionTag = 1;
  static constexpr int kCellKeyFactor = 1000000;
  static constexpr int kStatWelfare = 26000;
  static constexpr int kStatTabDuobao = 26009;
  static constexpr int kStatTabExchange = 26010;
  static constexpr int kStatPersonInfo = 26011;

  CRecipientWelfareRecord() = default;
  ~CRecipientWelfareRecord() override;

  const char* getName() const override { return "class NDisplay::CRecipientWelfareRecord"; }
  virtual void onDuobaoRecordRsp(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onDuobaoRecordRefresh(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onModuleRecord(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onModuleDisplay(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onDuobaoAward(int nEventID, LMFramework::LMEventParam* pParam);
  void onExit() override;
  void LoadWidget() override;
  // The section's part goes with the page.
  void UnloadWidget() override;
  void registerEvents() override;
  void onPenetration(cocos2d::CCTouch* pTouch) override;

  int getCurTab() const { return m_nCurTab; }
  CPageCtrl* getDuobaoPageCtrl() const { return m_pDuobaoPageCtrl; }
  CPageCtrl* getExchangePageCtrl() const { return m_pExchangePageCtrl; }
  // The masked form of an exchanger's name.
  static std::string maskName(const std::string& name);

private:
  void onRspFetchExchangeRecord(int nEventID, LMFramework::LMEventParam* pParam);
  void onShowHideView(bool bShow);
  void switchTab(int nTab);
  void requestDuobaoRecords(int nFrom);

  void startDuobaoLoading();
  void stopDuobaoLoading();
  void onDuobaoTimeout(float dt);
  void onDuobaoPage(int nPage);
  void onDuobaoRefresh(float dt);
  void fillDuobaoList(const std::map<int, WelfareDuobaoInfo>& records);
  void removeDuobaoItems();

  void requestExchangePage(int nPage);
  void onExchangePage(int nPage);
  void stopExchangeLoading();
  void onExchangeTimeout(float dt);
  void showExchangeFail(int nCode);
  void fillExchangeList();
  void fillExchangeRow(cocos2d::ui::Widget* row, const ExchangeRecordListData& record);

  void onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchPersonInfo(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchDuobaoReload(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchExchangeReload(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* find(const char* name) const;
  void releaseLoadingSprites();
  // Off the hover list, every timer and loading stopped, the page controls gone.
  void stopSection();

  cocos2d::ui::Widget* m_pWgtContainer = nullptr;
  cocos2d::ui::ListView* m_pListViewDuobao = nullptr;
  cocos2d::ui::Widget* m_pPnlDuobaoTemplateNormal = nullptr;
  cocos2d::ui::Widget* m_pPnlDuobaoTemplateLosing = nullptr;
  cocos2d::ui::Widget* m_pImgTemplate = nullptr;
  cocos2d::ui::Widget* m_pImgLoading = nullptr;
  cocos2d::ui::Widget* m_pWgtLoadFail = nullptr;
  cocos2d::ui::Widget* m_pImgEmpty = nullptr;
  RegionLoadingSprite* m_pDuobaoLoadingSpr = nullptr;
  CPageCtrl* m_pDuobaoPageCtrl = nullptr;
  int m_nCurTab = 0;
  CPageCtrl* m_pExchangePageCtrl = nullptr;
  RegionLoadingSprite* m_pExchangeLoadingSpr = nullptr;
};

}  // namespace NDisplay
