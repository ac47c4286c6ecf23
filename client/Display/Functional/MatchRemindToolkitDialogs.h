// The match reminders' dialogs as the running client shows them: count-down tips dialogs of the
// program's dialog manager on the reminder layouts, their buttons reported to the reminders, and
// a dialog that leaves the screen unanswered (its count-down ran out) reported as such.
#pragma once

#include "Display/Functional/MatchRemindDialogs.h"

class CMatchRemindToolkitDialogs final : public IMatchRemindDialogs {
public:
  // Makes the one instance the reminders' dialogs (at start).
  static void install();

  cocos2d::CCNode* showCountdownDialog(cocos2d::CCNode* pOwner, const RemindDialogSpec& spec,
                                       ButtonCallback onButton) override;
  cocos2d::CCNode* findDialogByType(int nType) override;
  // The dialogs of that owner, and those attached to it for another owner (a scene root hands its
  // dialogs to its "Panel_body_5", which is then their parent).
  void closeDialogsOfOwner(cocos2d::CCNode* pOwner) override;
};
