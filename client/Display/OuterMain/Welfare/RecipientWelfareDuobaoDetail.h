// The treasure-draw detail popup of the welfare centre: one period of one draw. The detail tab
// shows the prize, the description lines, the bet counters and progress, the period's state
// with the drawing time and a live count-down, the drawn period's lucky player and the bet
// panel (count editor bounded by five limits, price, bet request and its result popup); the
// lucky-record tab pages through the lucky players of the draw's periods, four at a time. The
// shown period is refreshed from the server at the interval each detail reply sets.
#pragma once

#include <cstdint>
#include <string>

#include "Data/Sub/WelfareDuobaoData.h"
#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "sdk/RunLoopObserver.h"

class CPageCtrl;
class RegionLoadingSprite;

namespace cocos2d {
namespace ui {
class CustomListView;
class ImageView;
class Layout;
class ListView;
}  // namespace ui
}  // namespace cocos2d

namespace LMFramework {
class LMEventParam;
}

namespace NDisplay {

class CRecipientWelfareDuobaoDetail : public cocos2d::CCObject, public CRecipient, public NOVA::IRunLoopObserver {
public:
  static constexpr const char* kLayoutFile = "Welfare_DuobaoDetail.json";
  static constexpr const char* kLayoutPath = "image/UI/Welfare/Welfare_DuobaoDetail.json";
  static constexpr const char* kLoadFailPath = "image/UI/jiazaishibai/jiazaishibai.json";
  static constexpr const char* kRootName = "Pnl_Welfare_DuobaoDetail";
  static constexpr const char* kLoadFailName = "Panel_root_jiazaishibai";
  static constexpr const char* kBetAnimation = "Pnl_DuobaoBet_Animation";
  static constexpr const char* kTabNormal = "image/UI/Welfare/Btn_tab1_fulixiangqing.png";
  static constexpr const char* kTabHover = "image/UI/Welfare/Btn_tab2_fulixiangqing.png";
  static constexpr const char* kTabSelected = "image/UI/Welfare/Btn_tab3_fulixiangqing.png";
  static constexpr const char* kBetAccepted = "image/UI/Welfare/chenggong_fulixiangqing.png";
  static constexpr const char* kBetRefused = "image/UI/Welfare/shibai_fulixiangqing.png";
  static constexpr const char* kDefaultHead = "image/Frame_flxt_txmb.png";
  static constexpr const char* kPunishTipsLayout = "image/UI/Tips_1/Tips_4.json";
  static constexpr float kTabY = 19.0f;
  static constexpr float kSelectedTabY = 18.0f;
  static constexpr int kBody = 2;
  static constexpr int kTabCount = 2;
  static constexpr float kLoadingTimeout = 50.0f;
  static constexpr uint32_t kMinRefreshMs = 50;
  static constexpr int kLuckyPageSize = 4;
  static constexpr float kContentWidth = 400.0f;
  static constexpr float kContentLineWidth = 395.0f;
  static constexpr float kContentLineHeight = 30.0f;
  static constexpr int kMaxBetsPerRequest = 999;
  static constexpr int kMaxBetDigits = 3;
  // Request kinds of the detail: everything with the description, or the counters only.
  static constexpr int kDetailFull = 0;
  static constexpr int kDetailCounters = 2;
  // Draw kinds: 1 draws when full and has no drawing time, 2 draws at its time.
  static constexpr int kKindNoTime = 1;
  static constexpr int kKindTimed = 2;
  static constexpr int kKindCount = 4;
  // The currency items with balances of their own.
  static constexpr int32_t kFukaItem = 33000000;
  static constexpr int32_t kBeanItem = 40000001;
  static constexpr int32_t kDiamondItem = 40000010;
  // Texts of the outer-game string table.
  static constexpr uint32_t kStrBetAccepted = 363;
  static constexpr uint32_t kStrBetRefused = 364;
  static constexpr uint32_t kStrPunished = 366;
  // Statistics.
  static constexpr int kStatWelfare = 26000;
  static constexpr int kStatLuckyTab = 26013;
  static constexpr int kStatBet = 26021;
  static constexpr int kStatGetFuka = 26022;

  // Which limit bounds the bet count: the balance, the period's, today's, the seats left, one
  // request's; kLimitNone before any applies.
  enum BetLimitKind { kLimitBalance = 0, kLimitPeriod, kLimitDaily, kLimitSeats, kLimitRequest, kLimitNone };

  CRecipientWelfareDuobaoDetail();
  ~CRecipientWelfareDuobaoDetail() override;

  const char* getName() const override { return "class NDisplay::CRecipientWelfareDuobaoDetail"; }
  void onExit() override;
  void registerEvents() override;
  void OnTimer(uint32_t timerId, int64_t elapsed) override;

  virtual void createView();
  virtual void releaseView();
  virtual void onDuobaoDetailRsp(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onShowDuobaoDetail(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onDuobaoBetRsp(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onLuckyPlayersRsp(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onDuobaoListRsp(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onSelfEconomicChange(int nEventID, LMFramework::LMEventParam* pParam);

  // The limit that bounds the count now and its maximum (64-bit: a large balance divided by a
  // small price does not wrap).
  void calcBetLimit(int& kind, int64_t& maximum) const;

  cocos2d::ui::Layout* getRoot() const { return m_pWgtRoot; }
  bool isShown() const;
  int getCurTab() const { return m_nCurTab; }
  int getCountDownStage() const { return m_nCountDownStage; }
  uint32_t getRefreshTimerId() const { return m_unRefreshTimerID; }
  uint32_t getRefreshInterval() const { return m_nRefreshIntv; }
  const WelfareDuobaoInfo& getDuobaoInfo() const { return m_stDuobaoInfo; }
  CPageCtrl* getPageCtrl() const { return m_pPageCtrl; }

private:
  // 28.110: the popup.
  void switchTab(int index);
  void resetTabImages();
  void onTouchTab(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void showLoading();
  void hideLoading();
  void onLoadingTimeout(float dt);
  void showOffline();
  void removeRefreshTimer();
  void requestDetail(int reqType);
  void requestLuckyPlayers(int from);
  // Copies the store's entry of the shown period; false (the old id kept) when it is gone.
  bool reloadInfo();

  // 28.111: status, progress and count-down.
  void initDuobaoInfo();
  void initContentListView(cocos2d::ui::CustomListView* pList, float width);
  void initContentText();
  void refreshJoinProgress();
  void refreshLotteryStatus();
  void fillLuckyPlayer(cocos2d::ui::Widget* pPanel);
  void updateCountDown();
  void showCountDown(cocos2d::ui::Widget* pTimer, uint32_t secondsLeft, int& stage);
  void scheduleCountDown();
  static std::string padTwoDigits(int number);
  void onCountDownTimer(float dt);
  void onTouchMyJoin(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  // 28.112: betting.
  void refreshBetPanel(int count);
  int64_t currencyBalance() const;
  int betFieldCount() const;
  void onTouchDuobao(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnAdd(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnSub(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onBetNumTextEvent(cocos2d::CCObject* pSender, cocos2d::ui::TextFiledEventType type);
  void onTouchBtnGet(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void showPunishTips();
  void stepBetCount(int delta);

  // 28.113: the lucky-record tab.
  void showLuckyPlayersPage(int start, cocos2d::ui::ListView* pList, bool bRequest);
  void fillLuckyRecordItem(cocos2d::ui::Widget* pItem, const WelfareDuobaoLuckyPlayer& record);
  void onLuckyPageChanged(int page);
  void onTouchMyLuckyItem(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBtnRetry(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void hideLuckyTemplates();

  cocos2d::ui::Layout* m_pWgtRoot = nullptr;
  cocos2d::ui::Widget* m_pWgtDuobaoDetail = nullptr;
  cocos2d::ui::Widget* m_pWgtLuckyPlayers = nullptr;
  cocos2d::ui::CustomListView* m_pLvContent = nullptr;
  cocos2d::ui::ImageView* m_pImgTab[kTabCount] = {nullptr, nullptr};
  cocos2d::ui::ListView* m_pLvLuckyPlayers = nullptr;
  cocos2d::ui::ImageView* m_pImgLoading = nullptr;
  cocos2d::ui::Widget* m_pWgtLoadFail = nullptr;
  cocos2d::ui::Widget* m_pImgEmpty = nullptr;
  RegionLoadingSprite* m_pLoadingSpr = nullptr;
  uint32_t m_unRefreshTimerID = 0;
  uint32_t m_nRefreshIntv = 0;
  int m_nCountDownStage = 0;
  int m_nCurTab = -1;
  WelfareDuobaoInfo m_stDuobaoInfo;
  CPageCtrl* m_pPageCtrl = nullptr;
  // The item count last given to the page control.
  int m_nPageItems = 0;
  // A bet is on its way: the bet button takes no click until its reply, whatever redraws the
  // panel meanwhile.
  bool m_bBetPending = false;
};

}  // namespace NDisplay
