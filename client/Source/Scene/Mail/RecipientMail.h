// The mail panel of the lobby and of the table: a recipient that is also a popup panel the user
// opens. It owns the mail layout and its dialog controller, turns the player's actions on the
// dialog, its rows and the mail detail into requests to the mail behaviour (local events), hands
// the behaviour's replies back to the dialog and keeps the mail entries' red dots up to date.
// Entering a scene always fetches the mailbox anew, whether or not the panel is ever opened.
#pragma once

#include "Display/Logic/Recipient.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/core/base/CCObject.h"
#include "framework/Event/LMEventHandler.h"

namespace cocos2d::ui {
class Widget;
}

class LMMailDialog;

class CRecipientMail : public cocos2d::CCObject,
                       public NDisplay::CRecipient,
                       public LMFramework::LMEventHandler,
                       public LMPopupPanelNormal {
public:
  static constexpr const char* kLayout = "image/UI/Mail_PC/Mail_PC.json";
  static constexpr const char* kLayoutFile = "Mail_PC.json";
  static constexpr const char* kOpenAction = "Img_youjian_guadian";
  static constexpr const char* kBodyPanel = "Panel_body_2";
  // Both the list fetch and a mail request give up after this long.
  static constexpr float kTimeOutSeconds = 20.f;
  static constexpr const char* kLobbyRedDot = "llcustom@mail_ui_RedDot_ForYunying";
  static constexpr const char* kTableRedDot = "llcustom@mail_ui_RedDot_ForYunyingPlaying";
  // Commands of the mail web service this panel sends.
  static constexpr int kCmdQueryLimit = 1;
  static constexpr int kCmdRecvOne = 3;
  static constexpr int kCmdRecvAllFriend = 7;
  static constexpr int kCmdRecvAllSystem = 8;
  // The send-limit queries made on leaving: beans, then hearts.
  static constexpr int kLimitTypeBean = 3;
  static constexpr int kLimitTypeHeart = 1;

  CRecipientMail();
  ~CRecipientMail() override;

  const char* getName() const override { return "class CRecipientMail"; }
  const char* getDialogName() const override { return "class CRecipientMail"; }
  void init(NDisplay::IProvider* pProvider) override { CRecipient::init(pProvider); }
  // Subscribes the events, then fetches the mailbox.
  void onEnter() override;
  // Closes the panel, drops the time-outs, asks for the send limits and unsubscribes.
  void onExit() override;
  void registerEvents() override;
  // No window/server event is handled here.
  bool EventProc(int, int, LMFramework::LMEventParam*, LMFramework::LMEventHandle) override { return false; }

  // Popup operations.
  void removeUI() override { closeMailPanel(); }
  virtual void closeMailPanel();
  void onInit() override;
  void onShow() override;
  void onHide() override;

  // Requests made for the dialog, its rows and the detail.
  // Tab kind 1 receives every friend mail, any other kind every system mail.
  void reqRecvAllMail(int nTabKind);
  // A new fetch with the loading animation.
  void reloadMailList();
  void sendMailItemGet(int nMsgId);
  void onRewardTipsClosed();
  cocos2d::ui::Widget* getProviderWidget();

  cocos2d::ui::Widget* getMailWidget() const { return m_pMailWidget; }
  LMMailDialog* getMailDialog() const { return m_pMailDialog; }

private:
  void reReqData();
  void reqQueryLimit();
  void updateRedDot();
  void createMailWidget();
  void createMailDialog();
  void releaseMailWidget();
  void sendMailRequest(int nCmd, int nMsgType, int nMsgId);
  void armCgiTimeOut();

  void onRefreshTimeOut(float dt);
  void onCgiTimeOut(float dt);
  int onRefreshMailMsgRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowMailDialog(int nEventID, LMFramework::LMEventParam* pParam);
  int onHideMailDialog(int nEventID, LMFramework::LMEventParam* pParam);
  int onGetRsp(int nEventID, LMFramework::LMEventParam* pParam);
  int onShowMailItemGet(int nEventID, LMFramework::LMEventParam* pParam);
  int onForceCloseDialog(int nEventID, LMFramework::LMEventParam* pParam);

  cocos2d::ui::Widget* m_pMailWidget = nullptr;  // in the body panel while shown; not retained
  LMMailDialog* m_pMailDialog = nullptr;         // owned
};
