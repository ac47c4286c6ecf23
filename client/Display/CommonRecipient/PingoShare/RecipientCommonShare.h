// CRecipientCommonShare: the share card of the lobby and of every table. A share from the server
// (an event such as a remarkable hand, or a newly obtained role) opens it as a picture card with
// the player's head and name, the scene, the hand's cards and the event and role pictures; the
// player can save the card as a picture file. Closing it lets the next pending share come.
#pragma once

#include <string>

#include "Display/Logic/ModalDialog.h"
#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"
#include "framework/Event/Param/LMEventShareMsg.h"

class ModalWebView;

namespace NDisplay {

// The hosts of the messenger-share page (the widget, the share page, its preview pictures and
// the product site), a setting of the program.
struct SharePageHosts {
  std::string widget = "https://connect.lm-share.example";
  std::string sharePage = "https://act.lm-share.example";
  std::string preview = "https://preview.lm-share.example";
  std::string product = "https://www.lm-share.example";

  static const SharePageHosts& get();
  static void set(const SharePageHosts& hosts);
  static void reset();
};

}  // namespace NDisplay

class CRecipientCommonShare : public cocos2d::CCObject, public NDisplay::CRecipient, public CModalDialog {
public:
  static constexpr const char* kEventLayout = "image/UI/RewardDialog/ShareDialog_Event.json";
  static constexpr const char* kRoleLayout = "image/UI/RewardDialog/ShareDialog_Role.json";
  static constexpr const char* kEventLayoutFile = "ShareDialog_Event.json";
  static constexpr const char* kRoleLayoutFile = "ShareDialog_Role.json";
  static constexpr const char* kEventPanel = "Pnl_ShareDialog_Event";
  static constexpr const char* kRolePanel = "Pnl_ShareDialog_Role";
  static constexpr const char* kWebLayout = "image/UI/WebView_pc/WebView_tongyong_pc.json";
  static constexpr const char* kWebPanel = "Panel_Web_Tongyong";
  static constexpr int kBody = 3;
  static constexpr int kModalLevel = 3;
  // Kinds of share.
  static constexpr unsigned char kKindEvent = 0;
  static constexpr unsigned char kKindRole = 1;
  // Texts by position: the scene and the description.
  static constexpr int kPosScene = 3;
  static constexpr int kPosDesc = 13;

  CRecipientCommonShare() = default;
  ~CRecipientCommonShare() override;

  const char* getName() const override { return "class CRecipientCommonShare"; }
  const char* getDialogName() const override { return "class CRecipientCommonShare"; }
  void registerEvents() override;
  void onExit() override;

  int onShowCommonShare(int nEventID, LMFramework::LMEventParam* pParam);

  // Event share when the first transparent value is set, else a role share.
  static unsigned char kindOf(const NLogic::LMEventShareMsg& msg);
  // The role the card shows: the second transparent value of a role share, else the worn role.
  static int roleOf(const NLogic::LMEventShareMsg& msg);
  // The event picture's id: the template id from 2000 up, 1000 below.
  static int eventPictureOf(int nTemplateId);
  // The messenger-share page's address for the template.
  static std::string sharePageUrl(int nTemplateId);

  cocos2d::ui::Widget* getCurrentPanel() const { return m_pCurPanel; }
  unsigned char getShareKind() const { return m_cShareKind; }
  const NLogic::LMEventShareMsg& getShareMsg() const { return m_shareMsg; }
  cocos2d::ui::Widget* getWebPanel() const { return m_pWebPanel; }

  // The hidden messenger-share button's action: the share page over the body, and the report.
  void openSharePage();

private:
  void showCommonShare();
  void fillShareContent(unsigned char cKind);
  void fillShareCards();
  void showWebPanel(int nWidth, int nHeight, const std::string& url);
  void closeWebView();
  void releaseAll();

  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchSave(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchShareSession(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchWebClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Widget* m_pMainEvent = nullptr;
  cocos2d::ui::Widget* m_pMainRole = nullptr;
  cocos2d::ui::Widget* m_pCurPanel = nullptr;
  NLogic::LMEventShareMsg m_shareMsg;
  unsigned char m_cShareKind = 0;
  ModalWebView* m_pShareWebView = nullptr;
  cocos2d::ui::Widget* m_pWebPanel = nullptr;
};
