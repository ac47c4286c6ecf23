// The ranked panel of the lobby's selection chain: the player's tier on the left and, on the
// right, either the start view (the ranked sessions, then the rooms of the chosen one, entered
// while three stamina hearts fly onto the room) or the continue view of a running series (its
// room, hearts and score, continue and abandon). The server's fight detail chooses the view and
// may end a series that is out of hearts, out of time or has its star; a new season hands its
// carry-over rewards to the season popups. Its layout is loaded once into the lobby's hook panel.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "engine/ui/Widget.h"

class CDropHeartAnim;

namespace cocos2d {
namespace ui {
class LMDialogBase;
class ListView;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CompetitiveSegmentView;

class LMSelectPlayCompetitive : public cocos2d::CCObject, public CRecipient {
public:
  // Sub views (m_nSubPanel).
  static constexpr int kSubNone = 0;
  static constexpr int kSubSessions = 1;
  static constexpr int kSubRooms = 2;
  static constexpr int kSubContinue = 3;
  // End-fight reasons.
  static constexpr int kEndOutOfHearts = 0;
  static constexpr int kEndStarReached = 2;
  static constexpr int kEndAbandoned = 3;
  // Items per page of both lists.
  static constexpr int kPageItems = 4;
  // Node tags: the animated session icon, the recommended room's mark, the pointer-over frame.
  static constexpr int kSessionIconTag = 1000050;
  static constexpr int kRecommendTag = 1001061;
  static constexpr int kHoverTag = 1001063;
  // The abandon dialog's id; configured texts; the end-fight answer with its own text.
  static constexpr int kAbandonDialogId = 25;
  static constexpr unsigned kStrEnrollFailed = 53;
  static constexpr unsigned kStrEndFailed = 83;
  static constexpr unsigned kStrRoundOver = 134;
  static constexpr unsigned kStrScoreMissing = 390;
  static constexpr unsigned kStrAbandonAsk = 415;
  static constexpr int kErrorRoundOver = 16231;
  static constexpr const char* kLayout = "ChooseRoom_05.json";
  static constexpr const char* kRoot = "Panel_SelectRoom_05";
  static constexpr const char* kAppear = "Panel_SelectRoom_chuxian_05";
  static constexpr const char* kDisappear = "Panel_SelectRoom_xiaoshi";
  static constexpr const char* kDisappearMarker = "Panel_donghuaguadian_05";
  static constexpr const char* kRoomListIn = "liebiao_ruchang01";
  static constexpr const char* kContinueIn = "liebiao_ruchang02";
  static constexpr const char* kNoRoomText = "未获得场次";

  LMSelectPlayCompetitive();
  ~LMSelectPlayCompetitive() override;

  const char* getName() const override { return "class NDisplay::LMSelectPlayCompetitive"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void registerEvents() override;

  // The views.
  void onSwitchToSelectPlayCompetitive();
  void onSwitchToContinueCompetitive();
  void showSubPanel(int nSubPanel);
  void FightSegmentDisplay();
  void refreshHeart();
  void refreshRoomName();
  void refreshContinueScore();
  void sendSeasonCarryOver();
  // The rooms of the ranked session at that position.
  void onSelectSession(int nSession);
  void scrollToPage(cocos2d::ui::ListView* pList, int nPage);

  cocos2d::ui::Widget* getSelectPlay() const { return m_pSelectPlay; }
  int getSubPanel() const { return m_nSubPanel; }
  CompetitiveSegmentView* getSegmentView() const { return m_pSegmentView; }

private:
  int onSwitchToSelectPlayRoom(int nEventID, LMFramework::LMEventParam* pParam);
  int onSwitchToSelectPlayMode(int nEventID, LMFramework::LMEventParam* pParam);
  int onSwitchToSelectPlaySession(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspEndFight(int nEventID, LMFramework::LMEventParam* pParam);
  int onShow(int nEventID, LMFramework::LMEventParam* pParam);
  int onRspFetchFightDetail(int nEventID, LMFramework::LMEventParam* pParam);
  int onOnlineNumberRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onEnrollFightRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onOutMainModuleDisplay(int nEventID, LMFramework::LMEventParam* pParam);
  void handleAnimationEnd(const std::string& first, const std::string& second);
  void onChangeModeTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void showTipsDialog(const std::string& text);
  void endFight(int nReason);
  void hideUnlessSwitching(const char* szLog);

  // The start view.
  void onSessionItemTouch(cocos2d::ui::Widget* pItem, int nType);
  void onRoomItemTouch(cocos2d::ui::Widget* pItem, int nType);
  void onSessionPageUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onSessionPageDown(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onRoomPageUp(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onRoomPageDown(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  // Turns the list of the sub view (its panel) by the step and shows its page buttons.
  void turnPage(cocos2d::ui::Widget* pPanel, const char* szList, int nStep);
  // Whether the area of a list is on screen.
  bool listShown(cocos2d::ui::Widget* pArea) const;
  void playDropHeart(cocos2d::ui::Widget* pItem);
  void onDropHeartFinished();

  // The continue view.
  void onContinueTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onAbandonTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onAbandonDialogOk(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);
  void onAbandonDialogCancel(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);

  cocos2d::ui::Widget* m_pSelectPlay = nullptr;
  cocos2d::ui::Widget* m_pPnlSegment = nullptr;
  cocos2d::ui::Widget* m_pPnlSelectSession = nullptr;
  cocos2d::ui::Widget* m_pPnlSelectRoom = nullptr;
  cocos2d::ui::Widget* m_pPnlContinue = nullptr;
  bool m_bSwitching = false;
  bool m_bAppearing = false;
  int m_nSubPanel = kSubNone;
  CDropHeartAnim* m_pDropHeartAnim = nullptr;
  // The tier area, owned.
  CompetitiveSegmentView* m_pSegmentView = nullptr;
};

}  // namespace NDisplay
