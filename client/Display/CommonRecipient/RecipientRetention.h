// What the client does when the player closes the window outside the login scene: the retention
// script picks a reason to stay from the retention data and answers with a show type; the
// recipient shows the matching retention dialog (a mission to claim or finish, a gift tomorrow)
// with a quit button beside it, or the plain quit confirmation. Only a quit button ends the
// program. The lobby and every table mode make one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

class MissionSysItem;

namespace cocos2d {
namespace ui {
class LMDialogBase;
class Widget;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientRetention : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kScriptRequire = "require 'image/Script/RetentionFilter.lua'";
  static constexpr const char* kScriptFunction = "filter";
  static constexpr float kScriptTimeout = 0.2f;
  static constexpr const char* kDialogLayout = "image/UI/Tips_1/Panel_wanliuTips.json";
  static constexpr const char* kQuitLayout = "image/UI/Tips_1/Tips_1.json";
  static constexpr int kQuitText = 192;  // outer-game string: the quit question
  static constexpr int kPackText = 214;  // outer-game string: several rewards in one pack
  static constexpr int kNextDayGiftText = 339;

  // Client statistics: the type, a shown dialog, a pressed button.
  static constexpr int kWrenRetention = 15700;      // LM_WREN_RETENTION
  static constexpr int kWrenShowPanelType = 15701;  // LM_WREN_RETENTION_SHOW_PANEL_TYPE
  static constexpr int kWrenButtonClick = 15702;    // LM_WREN_RETENTION_BUTTON_CLICK
  // Button kinds of the button report.
  enum ButtonKind : uint32_t {
    kButtonQuit = 1,
    kButtonClose = 2,
    kButtonGoClaim = 3,
    kButtonContinue = 4,
    kButtonGoPlay = 5,
    kButtonGoComplete = 6,
  };

  CRecipientRetention() = default;
  ~CRecipientRetention() override;

  const char* getName() const override { return "class NDisplay::CRecipientRetention"; }
  // Gives the script's value back, drops the pending time-out, then the base's exit.
  void onExit() override;
  void registerEvents() override;

  // 100557: runs the script, which answers synchronously or within the time-out.
  int onCallLuaRetention(int nEventID, LMFramework::LMEventParam* pParam);
  // 100556: the script's show type.
  int onShowRetentionTips(int nEventID, LMFramework::LMEventParam* pParam);
  void onCallLuaRetentionTimeOut(float dt);
  void showQuitConfirmDialog();

  // Content fillers, called by the dialog when it is displayed.
  void onDlgMissionCompleteShow(cocos2d::ui::LMDialogBase* pDialog);
  void onDlgNextDayGiftUnfinishShow(cocos2d::ui::LMDialogBase* pDialog);
  void onDlgMissionAlmostDoneShow(cocos2d::ui::LMDialogBase* pDialog);
  void onDlgNewbieGiftShow(cocos2d::ui::LMDialogBase* pDialog);
  void onDlgDoubleDailyGiftShow(cocos2d::ui::LMDialogBase* pDialog);
  void onDlgNextDayGiftShow(cocos2d::ui::LMDialogBase* pDialog);
  void onDlgDailyGiftShow(cocos2d::ui::LMDialogBase* pDialog);

  // Button handlers: (dialog id, dialog).
  void onBtnQuit(int nId, cocos2d::ui::LMDialogBase* pDialog);
  void onBtnClose(int nId, cocos2d::ui::LMDialogBase* pDialog);
  void onBtnGoClaim(int nId, cocos2d::ui::LMDialogBase* pDialog);
  void onBtnContinue(int nId, cocos2d::ui::LMDialogBase* pDialog);
  void onBtnGoPlay(int nId, cocos2d::ui::LMDialogBase* pDialog);
  void onBtnGoComplete(int nId, cocos2d::ui::LMDialogBase* pDialog);

  // Shared parts of the fillers, on the dialog's layout root.
  void hideContentPanels(cocos2d::ui::Widget* pRoot);
  void hideActionButtons(cocos2d::ui::Widget* pRoot);
  void fillMissionPanel(cocos2d::ui::Widget* pRoot, const MissionSysItem& mission);
  void setRichTextContent(cocos2d::ui::Widget* pRoot, const std::string& markup);

  // The message markup: one font element per segment, highlighted or plain.
  static std::string fontSegment(const std::string& text, bool bHighlight);
  // The loading bar's percent of a started mission: p / count x 89 + 11.
  static int missionPercent(int nProgress, int nCount);
  // printf-style with one number into a 50-byte buffer (49 characters kept); a text with
  // another conversion than "%d" and "%%", or with two numbers, is kept as it is.
  static std::string formatOneNumber(const std::string& format, int nValue);

  int getLuaHandler() const { return m_nLuaHandler; }

private:
  void reportButtonClick(uint32_t nKind);
  // The filler's common frame: the root, or null after the fallback (logged with the text).
  cocos2d::ui::Widget* contentRoot(cocos2d::ui::LMDialogBase* pDialog, bool bDataOk, const char* szFailure);
  void showOkButton(cocos2d::ui::Widget* pRoot, const char* szName);
  // Only the named content panel shown; the reward slots are looked up inside it, since every
  // reward panel names its slots alike.
  cocos2d::ui::Widget* showPanel(cocos2d::ui::Widget* pRoot, const char* szName);
  void reportMissionShown(int nType, const MissionSysItem& mission);

  int m_nLuaHandler = 0;
};

}  // namespace NDisplay
