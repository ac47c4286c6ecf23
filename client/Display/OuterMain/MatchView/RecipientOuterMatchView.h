// The lobby panel of matches and tournaments: it hangs the match list's layout into the
// selection area, makes the match detail panel and the entering-game tip, hosts the match views
// (one shown at a time) and is the one place where their requests become events for the logic's
// match-series unit and where its replies come back to them. It also runs joining and starting
// a match game: the cost confirmation, the join request, the server's prompts and errors, the
// join-success dialog and the start of the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "Display/OuterMain/MatchView/IRecipientOuterMatchView.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
class CCImage;
namespace ui {
class Layout;
class LMDialogBase;
}  // namespace ui
}  // namespace cocos2d
class COuterMatchViewBase;
class LMMatchDialog;
class LMMatchDetailDialog;

namespace NDisplay {

class CRecipientOuterMatchView : public cocos2d::CCObject, public CRecipient, public IRecipientOuterMatchView {
public:
  static constexpr const char* kSelectRoomLayout = "ChooseRoom_02.json";
  static constexpr const char* kSelectRoomPanel = "Panel_SelectRoom_02";
  static constexpr const char* kDetailLayout = "image/UI/MatchDetail_pc/MatchDetail_pc.json";
  static constexpr const char* kDetailLayoutName = "MatchDetail_pc.json";
  static constexpr const char* kDetailAction = "Panel_matchDetail";
  static constexpr const char* kLoadingLayout = "image/UI/Tips_1/Tips_Match_EnterGame.json";
  static constexpr const char* kTournamentLayout = "image/UI/RVQ/RVQMainPanel.json";
  static constexpr const char* kTournamentPanel = "Panel_RVQMain";
  static constexpr const char* kAppear = "Panel_SelectRoom_chuxian";
  static constexpr const char* kDisappear = "Panel_SelectRoom_xiaoshi";
  static constexpr const char* kDisappearMarker = "Panel_donghuaguadian_02";
  static constexpr int kBody = 2;
  // Dialog ids of the join flow; the server's prompts keep their result codes.
  static constexpr int kDialogSignUp = 20;
  static constexpr int kDialogJoinSuccess = 21;
  static constexpr int kResultSignUpPrompt = 16630;
  static constexpr int kResultRealName = 16641;
  static constexpr int kResultPay = 16661;
  // The return-panel value the tournament rows leave behind to reopen their view.
  static constexpr int kReturnToTournament = 6;
  // Rank pages: the size of one, and the count held after which no further page is fetched.
  static constexpr int kRankPage = 30;
  static constexpr int kRankHeldLimit = 100;
  // The tournament's offline offer and the name its QR code is saved under on the desktop.
  static constexpr const char* kOfferLayout = "image/UI/RVQ/RVQ_OfflineOffer.json";
  static constexpr const char* kOfferPanel = "Pnl_OfflineOffer";
  static constexpr const char* kOfferQRFileName = "我是参赛的二维码.png";
  static constexpr int kOfferQRModule = 6;
  static constexpr int kOfferQRMargin = 1;

  CRecipientOuterMatchView() = default;
  ~CRecipientOuterMatchView() override;

  const char* getName() const override { return "class NDisplay::CRecipientOuterMatchView"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onEnterFinish() override;
  void onExit() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  void onResourceReady(std::string strLayout) override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void registerEvents() override;

  // IRecipientOuterMatchView
  void showMatchDetail(int32_t nSeriesId) override;
  void enterScene(int32_t nSceneId) override;
  void setDetailTab(int32_t nTab) override;
  void onJoinGame(int32_t nSeriesId, int32_t nGameId, int32_t nCost, int32_t nCheck) override;
  void startGame(int32_t nSeriesId, int32_t nGameId, bool bShowLoading) override;
  void refreshMatchSeries(int32_t nMatchId) override;
  void reqGameRank(int32_t nSeriesId, int32_t nStart) override;
  void reqGameNotice(int32_t nMatchId) override;
  void onJoinGameWithTicket(int32_t nSeriesId, int32_t nGameId) override;
  void reqMatchSeries(int32_t nMatchId) override;
  void reqMatchDetail(int32_t nSeriesId) override;
  void reqMatchList() override;
  void openDownloadWait() override;
  void onCloseRVQMainView() override;

  void switchView(const std::string& strName);
  void onTipsDialogOk(int nDialogId, cocos2d::ui::LMDialogBase* pDialog);

  cocos2d::ui::Widget* getSelectRoomPanel() const { return m_pSelectRoomPanel; }
  cocos2d::ui::Widget* getMatchDetailWidget() const { return m_pMatchDetailWgt; }
  cocos2d::ui::Widget* getLoadingWidget() const { return m_pLoadingWgt; }
  cocos2d::ui::Widget* getTournamentPanel() const { return m_pRVQMainPanel; }
  LMMatchDetailDialog* getMatchDetailDialog() const { return m_pMatchDetailDialog; }
  const std::vector<COuterMatchViewBase*>& getViews() const { return m_vecMatchViews; }
  COuterMatchViewBase* getCurrentView() const { return m_pCurView; }
  LMMatchDialog* getMatchDialog() const;
  bool isSelectRoomHiding() const { return m_bSelectRoomHiding; }
  int32_t getPendingSeriesId() const { return m_nPendingSeriesId; }
  int32_t getPendingGameId() const { return m_nPendingGameId; }

  // The offline offer: made (or found) once, filled and shown when the player holds an offline
  // ticket; its QR code is rebuilt each time it is shown.
  void loadWidgetResource();
  void initRVQOfferView();
  void genQRCode();
  cocos2d::ui::Widget* getInvitation() const { return m_pInvitation; }
  cocos2d::CCImage* getQRImage() const { return m_pQRImage; }

private:
  void createMatchDetail();
  void createTournamentView();
  void handleAnimationEnd(const std::string& first, const std::string& second);
  void hideSelectRoom(const char* szWhere);
  int onSwitchToSelectPlayRoom(int nEventID, LMFramework::LMEventParam* pParam);
  int onSwitchToSelectPlayMode(int nEventID, LMFramework::LMEventParam* pParam);
  int onSwitchToSelectPlaySession(int nEventID, LMFramework::LMEventParam* pParam);
  int onSwitchToSelectPlayContinueCompetitive(int nEventID, LMFramework::LMEventParam* pParam);
  int onNotityListBorderDirty(int nEventID, LMFramework::LMEventParam* pParam);
  int onEnterGameRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onOnlineNumberRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowTournamentView(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowRVQMatchView(int nEventID, LMFramework::LMEventParam* pParam);
  void onChangeModeTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  int onShowRVQOffer(int nEventID, LMFramework::LMEventParam* pParam);
  void onActiveTicketRsp(LMFramework::LMEventParam* pParam);
  void onOfferCheckTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onOfferDownloadTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onOfferCloseTouch(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void closeOffer();
  void releaseOffer();
  void onMatchListRsp(LMFramework::LMEventParam* pParam);
  void onGameRankRsp(LMFramework::LMEventParam* pParam);
  void OnRspJoinGame(LMFramework::LMEventParam* pParam);
  void onRspStartGame(LMFramework::LMEventParam* pParam);
  void showSignUpConfirmDialog(int nTextId, int32_t nAmount, const std::string& strTitle);
  void showJoinSuccessDialog(int32_t nSeriesId, int32_t nGameId);
  void showMatchErrorDialog(int nResult, const std::string& strMessage);
  void hideLoadingWidget();
  void sendRequest(int nEventID, int32_t nParam1);
  void sendLocal(int nEventID, LMFramework::LMEventParam* pParam = nullptr);

  cocos2d::ui::Widget* m_pSelectRoomPanel = nullptr;
  cocos2d::ui::Widget* m_pMatchDetailWgt = nullptr;
  cocos2d::ui::Widget* m_pLoadingWgt = nullptr;
  cocos2d::ui::Widget* m_pRVQMainPanel = nullptr;
  cocos2d::ui::Widget* m_pInvitation = nullptr;  // held while it is ours
  cocos2d::CCImage* m_pQRImage = nullptr;        // held until the next QR code
  LMMatchDetailDialog* m_pMatchDetailDialog = nullptr;
  std::vector<COuterMatchViewBase*> m_vecMatchViews;
  COuterMatchViewBase* m_pCurView = nullptr;
  int32_t m_nJoinSeriesId = -1;
  int32_t m_nJoinGameId = -1;
  int32_t m_nJoinCost = 0;
  int32_t m_nPendingSeriesId = 0;
  int32_t m_nPendingGameId = 0;
  bool m_bSelectRoomHiding = false;
  bool m_bSelectRoomShowing = false;
};

}  // namespace NDisplay
