// Small steps the table panels share: wiring a handler to a button found by name, showing a
// widget that may be missing (logged), the window flash command, the turn clock's reset with the
// total-timer pause, a voice of a seat, the show-cards skill's multiples and a label's text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Display/Functional/FunctionalHelpers.h"
#include "engine/ui/Widget.h"

namespace LMFramework {
class LMEventParam;
}
namespace cocos2d {
namespace ui {
class LMTipsDialog;
}
}  // namespace cocos2d

namespace NDisplay {
namespace tablewidgets {

// By view chair: the seats' tips panels, hand panels and played-card panels.
extern const char* const kSeatTips[3];
extern const char* const kHands[3];
extern const char* const kGives[3];

// BindTouch and BindChild come from the functional helpers.
using NDisplay::BindChild;
using NDisplay::BindTouch;
// Shows or hides; a missing widget logs "[SHOW_CTRL]: node not valid! --> <name>".
void ShowNamed(cocos2d::ui::Widget* pWidget, bool bShow, const char* szName);
// "llcustom@notify_icon" through the in-app URL commands (flashes the program's window);
// nothing when no handler is registered.
void FlashWindow();
void SendLocal(int nEventID, LMFramework::LMEventParam* pParam = nullptr);
// The turn clock's reset followed by the ranked total timer's pause (100673).
void ResetClockAndPauseTotal();
// The normal, pressed and hover pictures "image/UI/playing_pc/buttonImage/<stem>_Normal_playing.png",
// "..._Click_..." and "..._Mouseover_..." on a button (the hover one on a custom button only).
void LoadButtonTextures(cocos2d::ui::Widget* pButton, const char* szStem);
// The text of a label or a bitmap-font label; any other widget (or none) is left alone.
void SetLabelText(cocos2d::ui::Widget* pWidget, const std::string& text);
// Adds a layout's root, made at its design size, to a holder as large as the table, sized to
// follow the holder: the root's children, placed by percent, then spread with the window.
void AddFollowingHolder(cocos2d::ui::Widget* pHolder, cocos2d::ui::Widget* pRoot);
// The top margin of the widget's relative layout parameter (nothing when it has none), the
// parameter set back and `pLayout` laid out again when it is a layout (the marquee's room).
void SetRelativeTopMargin(cocos2d::ui::Widget* pWidget, float fTop, cocos2d::ui::Widget* pLayout);
// Places the right seat's open hand across the table: at x on a table 1280 across (the client of
// a 16:9 window up to 1280 wide), on any other width at the same share of it, and there again
// after every resize (its share is kept), between the bottom cards and the right seat.
void PlaceRightOpenHand(cocos2d::ui::Widget* pPanel, float fX);
// A voice of the seat (music kind 1).
void PlayVoice(int nResType, int8_t cViewChair, int nValue = 0);
// The show-cards multiples of a skill: the value list of the skill's record in the avatar-skill
// table, only as many values as the record holds; empty without a record (logged) or for skill 0.
std::vector<int32_t> ShareSkillMultiples(int32_t nSkillId);
// A tips dialog of the dialog manager (not shown yet) whose controls carry the table's names
// ("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
// "Label_neir02_tips_Copy0") when its layout has them; a layout that names its controls the
// manager's way keeps those, so its text shows and its buttons close it. Null when none is made.
cocos2d::ui::LMTipsDialog* CreateTableTipsDialog(cocos2d::CCObject* pOwner, int nKind, const char* szLayout);

}  // namespace tablewidgets
}  // namespace NDisplay
