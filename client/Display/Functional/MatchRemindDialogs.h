// What the match reminders need of the dialog manager: a count-down tips dialog made from a
// layout over an owner, set up and queued, reporting its buttons (and its own close at the end of
// its count-down) after it closed; the look-up of a shown dialog by type; closing an owner's
// dialogs. Filled at start by the dialog manager's dialogs (MatchRemindToolkitDialogs.h); absent, no
// reminder dialog is shown.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace cocos2d {
class CCNode;
}

enum class RemindDialogButton { kOK, kCancel, kClose, kExpired };

struct RemindDialogSpec {
  // True: the lobby's dialog (count-down tips of kind 1 with the dimmed background); false: the
  // in-game banner (count-down dialog without background).
  bool bLobby = true;
  std::string layout;
  int nType = 0;
  bool bAnimated = true;
  // OK, cancel, text label, close, second text label, last control; empty binds nothing.
  std::array<std::string, 6> controlNames;
  std::string text;
  std::string countdownLabel;
  int nSeconds = 0;
};

class IMatchRemindDialogs {
public:
  using ButtonCallback = std::function<void(RemindDialogButton button, cocos2d::CCNode* pDialog)>;
  // The dialog made, set up and queued for showing; null when none was made.
  virtual cocos2d::CCNode* showCountdownDialog(cocos2d::CCNode* pOwner, const RemindDialogSpec& spec,
                                               ButtonCallback onButton) = 0;
  // The shown dialog of that type, newest first, else the current one when it has it; null.
  virtual cocos2d::CCNode* findDialogByType(int nType) = 0;
  virtual void closeDialogsOfOwner(cocos2d::CCNode* pOwner) = 0;

  // The dialog manager's (not owned); null until it registers.
  static IMatchRemindDialogs* instance;

protected:
  ~IMatchRemindDialogs() = default;
};
