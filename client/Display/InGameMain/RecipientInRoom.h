// The table itself before and between games: the other players' avatars and the three seats'
// ready marks, the table's reset for a new game (card panels emptied, the scene's base score on
// the table), the way out (leave button, exit confirmation, kicks, leave requests from
// elsewhere), the reconnect count-down and dialog, the switch to another room from inside the
// game and the two tester buttons. It also carries the table's small notices (mission bubble,
// short tips and tips dialogs, multiple changes, call-player messages; RecipientInRoomNotices.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class ImageView;
class LMTipsDialog;
class Layout;
class LMCardPanel;
class LMDialogBase;
}  // namespace ui
}  // namespace cocos2d

namespace LMFramework {
class LMEventParamBuff;
}

namespace NDisplay {

class CRecipientInRoom : public cocos2d::CCObject, public CRecipient {
public:
  struct MissionTip {
    std::string strText;  // GBK
    int nPercent = 0;
  };

  // The tester's switch file beside the program and its longest word.
  static constexpr const char* kSwitchFile = "ClientTestKeys.txt";
  // Texts made for the screen are cut to this many bytes.
  static constexpr size_t kTextMax = 259;
  static constexpr unsigned kReconnectSeconds = 24;
  static constexpr float kLiteTipsSeconds = 3.0f;
  // Outer-game strings: the reconnect question, a failed start, too few beans for a room, the
  // added-multiple tip.
  static constexpr uint32_t kStrReconnect = 7;
  static constexpr uint32_t kStrStartFailed = 193;
  static constexpr uint32_t kStrRoomBeans = 219;
  static constexpr uint32_t kStrAddedMultiple = 357;
  // Dialog codes.
  static constexpr int kCodeExitConfirm = 4;
  static constexpr int kCodeReconnect = 5;
  static constexpr int kCodeShop = 10810;
  static constexpr const char* kLayoutFile = "InGame_Playing.json";

  CRecipientInRoom() = default;
  ~CRecipientInRoom() override;

  const char* getName() const override { return "class NDisplay::CRecipientInRoom"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  void onAnimationStart(cocos2d::CCObject* pSender) override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  cocos2d::ui::Widget* getRecipientRoot() override;
  void registerEvents() override;

  // ---- the table
  void onInRoom(int nEventID = 0, LMFramework::LMEventParam* pParam = nullptr);
  void onStartGame(int nEventID, LMFramework::LMEventParam* pParam);
  void onUserEnterRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onUserExitRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onUserReadyRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onRefreshUserList(int nEventID, LMFramework::LMEventParam* pParam);
  void onRefreshAvatar(int nEventID, LMFramework::LMEventParam* pParam);
  void onUserKick(int nEventID, LMFramework::LMEventParam* pParam);
  void onPlayerLeaveRoom(int nEventID, LMFramework::LMEventParam* pParam);
  void onFakeUrlExitRoom(int nEventID, LMFramework::LMEventParam* pParam);
  void onShowReconnectTip(int nEventID, LMFramework::LMEventParam* pParam);
  void onEnterRoomFromInGame(int nEventID, LMFramework::LMEventParam* pParam);
  void doEnterGameResponse(int nEventID, LMFramework::LMEventParam* pParam);
  void onClearTable(int nEventID, LMFramework::LMEventParam* pParam);
  void onShowWildRsp(int nEventID, LMFramework::LMEventParam* pParam);

  void controlPlayerUI(int nViewChair, bool bVisible);
  void refreshAllPlayerUI();
  void doReady(int nViewChair);
  void endTimer(int nResult);
  void showErrorTips(int nCode);
  void leaveRoom(bool bWithReq);
  void doReconMainsvr(int nStage);
  void setBaseScore();

  void onTouchLeaveButton(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchConfigCard(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchCheckNoType(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonGoPrevEnded();
  void onExitDialogOk(int nCode, cocos2d::ui::LMDialogBase* pDialog);
  void onExitDialogCancel(int nCode, cocos2d::ui::LMDialogBase* pDialog);

  // ---- the notices
  void onMissionComplete(int nEventID, LMFramework::LMEventParam* pParam);
  void onMissionProgress(int nEventID, LMFramework::LMEventParam* pParam);
  void onMissionNotRewardRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onPlayNextMissionTip(int nEventID, LMFramework::LMEventParam* pParam);
  void onShowDialogResponse(int nEventID, LMFramework::LMEventParam* pParam);
  void onMultyChangeRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onPlayMultiUpWords(int nEventID, LMFramework::LMEventParam* pParam);
  void onCCBAnimationComplete(int nEventID, LMFramework::LMEventParam* pParam);
  void onNotifyCallPlayerRsp(int nEventID = 0, LMFramework::LMEventParam* pParam = nullptr);
  void onResultShowFinish(int nEventID, LMFramework::LMEventParam* pParam);
  void onChallengeFinalShowFinish(int nEventID, LMFramework::LMEventParam* pParam);
  void onGameStartNotify(int nEventID, LMFramework::LMEventParam* pParam);
  void onSceneEnterGame(int nEventID, LMFramework::LMEventParam* pParam);

  void showMissionCompleteTip(int nMissionId);
  void showMissionProgressTip(int nMissionId, int64_t n64Progress);
  void playNextMissionTip();
  void showMutiplyNumAnimation(int64_t n64Num);
  void onLiteTips(float dt = 0.f);

  bool isShowConfigCard() const { return m_bShowConfigCard; }
  bool isShowCheckNoType() const { return m_bShowCheckNoType; }
  bool isReconDialogShown() const { return m_bReconDialogShown; }
  unsigned getReconTimerIndex() const { return m_uReconTimerIndex; }
  bool isMissionTipShowing() const { return m_bMissionTipShowing; }
  const std::vector<MissionTip>& getMissionTips() const { return m_vecMissionTips; }
  // The count-down text for that many seconds.
  std::string reconnectText(unsigned uSeconds) const;

protected:
  cocos2d::ui::Widget* root() const;
  void readSwitchFile();
  void clearCardPanels(bool bResize);
  // The chair's desk avatar shows the chair's player (seated again when another avatar sits).
  void seatAvatar(int nViewChair);
  void hideLiteTipsPanel();
  void updateReconnectTimer(float dt);
  void showReconnectDialog();
  // A tips dialog over the parent (the root when null) with the table's control names.
  cocos2d::ui::LMTipsDialog* makeTipsDialog(cocos2d::ui::Widget* pParent, int nKind, const char* szLayout);
  void showMissionTips(const MissionTip& tip);
  void playLayoutAction(cocos2d::ui::Widget* pHolder, const char* szAction);
  void showCallPlayerDialog(const LMFramework::LMEventParamBuff& message);
  // The scene record of the table, null when unknown.
  static int currentPlayMode();

  std::vector<MissionTip> m_vecMissionTips;
  // The bubble's timeline playing: its end is reported once for the timeline and once for its
  // widget, and the completion's widget has the timeline's name; only the first report counts.
  std::string m_strMissionAction;
  std::string m_strReconTipFormat;
  unsigned m_uReconTimerIndex = 0;
  bool m_bReconDialogShown = false;
  bool m_bMissionTipShowing = false;
  bool m_bShowConfigCard = false;
  bool m_bShowCheckNoType = false;
  bool m_bEnteredRoom = false;
  cocos2d::ui::Layout* m_pContainer = nullptr;
  cocos2d::ui::Layout* m_pMultiplePanel = nullptr;
  cocos2d::ui::Layout* m_pSeatTips[3] = {};
  cocos2d::ui::Widget* m_pAvatarImage[3] = {};
  cocos2d::ui::Widget* m_pHandUp[3] = {};
  cocos2d::ui::LMCardPanel* m_pHandCardPanel[3] = {};
  cocos2d::ui::LMCardPanel* m_pGiveCardPanel[3] = {};
};

}  // namespace NDisplay
