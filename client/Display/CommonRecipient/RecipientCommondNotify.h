// The server's client-command notices (kinds 100 to 102): one tips dialog at a time, in the
// order the login behaviour queued them in the data store, so that notices that came while no
// scene showed them appear when the next scene enters. Closing a notice of kind 100 or 101
// ends the program.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class LMDialogBase;
}
}  // namespace cocos2d

namespace LMFramework {
class LMEventParam;
}

class CRecipientCommondNotify : public cocos2d::CCObject, public NDisplay::CRecipient {
public:
  static constexpr const char* kQuitLayout = "image/UI/Tips_1/Tips_6.json";
  static constexpr const char* kNoticeLayout = "image/UI/Tips_1/Tips_4.json";
  // The kinds whose closing ends the program.
  static constexpr int kKindQuit = 100;
  static constexpr int kKindQuitNotice = 101;

  const char* getName() const override { return "class CRecipientCommondNotify"; }
  void onEnter() override;
  void onExit() override;
  void registerEvents() override;

  // The first queued notice, unless its dialog is already up.
  void showNextNotice();
  void showCommandDialog(const std::string& text, const std::string& secondText, int nKind);
  void onNoticeClosed(int nKind, cocos2d::ui::LMDialogBase* pDialog);

  bool isNoticeOpen() const { return m_bNoticeOpen; }

private:
  int onNotifyCommand(int nEventID, LMFramework::LMEventParam* pParam);

  // A notice dialog of this recipient is shown or waiting: the next one comes when it closes.
  bool m_bNoticeOpen = false;
};
