// The welfare centre: one full-client lobby page over the blurred lobby that gathers the
// treasure draws, the recommendations, the exchanges and the player's own records. The page
// owns its section children (each plugs its own layout into a named slot of the page), wires
// its own buttons (close, welfare-card count, rules, my welfare, weekly report), and opens and
// closes with its timelines. It opens on the open event (the mission popup, the reward drop and
// the command "welfare_ui" send it) or on the exchange event, and closes on its close button,
// on the hide request and when the player switches to a session.
#pragma once

#include <utility>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace NDisplay {

class CRecipientWelfare : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFolder = "image/UI/Welfare/";
  static constexpr const char* kLayoutFile = "Welfare_Main.json";
  static constexpr const char* kLayoutPath = "image/UI/Welfare/Welfare_Main.json";
  static constexpr const char* kRootName = "Pnl_Welfare_Main";
  static constexpr const char* kScrollBody = "Pnl_Body";
  static constexpr const char* kAppear = "Pnl_MyWelfare_chuxian";
  static constexpr const char* kDisappear = "Pnl_MyWelfare_xiaoshi";
  static constexpr const char* kBlurHolder = "Panel_bg_filter";
  static constexpr int kBody = 2;
  static constexpr float kCloseDelay = 0.1f;
  static constexpr float kBlurStrength = 2.0f;
  // The information panels keep room for the icon beside the count.
  static constexpr float kFukaLabelMinWidth = 80.0f;
  static constexpr float kFukaPanelExtra = 90.0f;
  // The player-information bit of the welfare cards, and the explanations shown.
  static constexpr int kFukaQueryFlag = 256;
  static constexpr int kExplainFirstVisit = 26;
  static constexpr int kExplainRules = 12;
  static constexpr const char* kTipsSection = "TipsShowCommon";
  static constexpr const char* kTipsKey = "26";
  // Client statistics.
  static constexpr int kStatWelfare = 26000;
  static constexpr int kStatEnter = 26002;
  static constexpr int kStatRecord = 26008;
  static constexpr int kStatRule = 26012;
  static constexpr int kStatFukaNum = 26014;
  static constexpr int kStatEnterFukaNum = 26020;
  static constexpr int kStatReport = 28100;
  static constexpr int kStatReportClick = 28102;

  CRecipientWelfare() = default;
  ~CRecipientWelfare() override;

  const char* getName() const override { return "class NDisplay::CRecipientWelfare"; }
  // Takes the provider and makes the sections, in slot order.
  void init(IProvider* pProvider) override;
  void setProvider(IProvider* pProvider) { init(pProvider); }
  void onEnter() override;
  void onExit() override;
  cocos2d::ui::Widget* getRecipientRoot() override;
  // Passed on to the sections.
  void onAnimationFinish(cocos2d::CCObject* pFirst, cocos2d::CCObject* pSecond) override;
  void registerEvents() override;
  // The page laid over the body, then fitted to it (see fitPage).
  void onResize() override;

  bool isShowing() const;

private:
  void onOpenWelfare(int nEventID, LMFramework::LMEventParam* pParam);
  void onRequestHide(int nEventID, LMFramework::LMEventParam* pParam);
  void onEconomicChange(int nEventID, LMFramework::LMEventParam* pParam);
  void onExchangeShow(int nEventID, LMFramework::LMEventParam* pParam);
  void onSwitchToSession(int nEventID, LMFramework::LMEventParam* pParam);

  // The steps the two openings share; false when the page is off.
  bool beginOpening();
  void loadPage();
  // The hide timeline and the hide notice of an opening that found no page.
  void failOpening();
  void showPage();
  void closePage();
  void onDelayedClose(float dt);
  void releasePage();
  void refreshFukaCount();
  int fukaCount() const;
  // Notes the places the layout gives the page's column (the sections' slots in the scrolling
  // body, the records, the exchange series and the marquee over it) on a freshly made page.
  void notePlaces(cocos2d::ui::Widget* root);
  // Fits the page to a body of any size: the scrolling body reaches from the page's foot to the
  // head, the sections start at its top, and the column keeps its design width in the middle.
  void fitPage();

  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchFukaNum(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchRule(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchMyWelfare(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchReport(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  // Hover of the four information panels; true for a completed click.
  static bool hoverOrClick(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  void playTimeline(const char* szName);
  void report(int nType, int nSubType);

  using Place = std::pair<cocos2d::ui::Widget*, cocos2d::CCPoint>;
  std::vector<Place> m_vecSlotPlaces;  // in the scrolling body's content
  std::vector<Place> m_vecOverPlaces;  // on the page, over the scrolling body
  cocos2d::CCSize m_designPage;        // the page's size in its layout
  cocos2d::CCSize m_designContent;     // the scrolling content's size in the layout
};

}  // namespace NDisplay
