// Steps the match table's panels share: the effect sprites from the two effect folders, the
// bean check before a match is joined (round shop or the bean dialog), the way back to the
// lobby, and the match widget panel under the first body.
#pragma once

#include <string>

#include "Source/GUI/DialogBase.h"

class CCSpriteCCB;
namespace cocos2d {
namespace ui {
class LMTipsDialog;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipient;
class IProvider;

namespace matchtable {

// The check's answers the match panels act on: beans above the table's limit, below it.
constexpr int kCheckTooRich = 1;
constexpr int kCheckTooPoor = 4;
constexpr const char* kTipsLayout = "image/UI/Tips_1/Tips_2.json";

// Removes the nodes of the holder that carry the tag, then adds the effect sprite
// "image/CCB/CCBEffect/<name>.ccbi" (else the one of "image/CCB/main_ccb/") as its node with the
// tag at (0, 0) and runs the timeline of the same name. Null without a holder or sprite.
CCSpriteCCB* AttachEffect(cocos2d::ui::Widget* pHolder, const char* szName, int nTag, bool bKeepVisible, bool bLoop);
// Removes every node of the holder that carries the tag.
void RemoveEffect(cocos2d::ui::Widget* pHolder, int nTag);

// The wealth check before joining a match: 0 passes. Result 4 opens the round shop (100197 with
// 3 and false); result 1 shows the bean dialog on body 5 of the provider (strings 219 with the
// local player's beans and 220) whose OK calls the callback; other results show nothing.
int CheckCanJoinMatch(IProvider* pProvider, cocos2d::CCObject* pTarget, cocos2d::ui::SEL_DialogCallback onOk,
                      const char* szCaller);
// The dialog of a failed enrolment on body 5 of the provider; null when none is made.
cocos2d::ui::LMTipsDialog* ShowMatchDialog(IProvider* pProvider, const std::string& text);

// Replaces the table by the lobby (after the leave request when asked), then clears the table's
// UI flags when asked.
void LeaveToLobby(bool bSendLeaveRequest, bool bResetUiData = true);

// "Panel_Widget_Challenge" under "Panel_body_1", created from its layout when missing, and
// registered as a full-screen widget of the recipient; null without the body.
cocos2d::ui::Widget* MatchWidgetPanel(CRecipient* pRecipient, IProvider* pProvider);

}  // namespace matchtable
}  // namespace NDisplay
