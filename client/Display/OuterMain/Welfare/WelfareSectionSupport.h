// What the welfare centre's sections share: finding their slot in the centre's page, placing
// their part in it, the load-failure panel under a loading picture, the hand cursor on hover
// and the "my join" button of a draw.
#pragma once

#include "engine/ui/Widget.h"

class WelfareDuobaoInfo;

namespace NDisplay {

class IRecipient;

namespace welfaresection {

// The named slot in the parent's page, or null when there is no parent, page or slot.
cocos2d::ui::Widget* SectionSlot(IRecipient* pParent, const char* szSlot);
// The named part in the slot; when the slot holds none it is made from the layout file and
// added to the slot (pMade, when given, tells whether that happened). Null without a slot.
cocos2d::ui::Widget* PlaceSectionPart(cocos2d::ui::Widget* pSlot, const char* szPart, const char* szLayoutPath,
                                      bool* pMade = nullptr);
// The load-failure panel under the holder: the child of that name (none is looked for when
// szName is null), else the panel made before when it still hangs under the holder (the shared
// panel's file names its root otherwise, so it is reused, never stacked), else a new one from
// szPath, centred on its anchor and added to the holder. Null without a holder.
cocos2d::ui::Widget* AttachLoadFailPanel(cocos2d::ui::Widget* pHolder, const char* szName,
                                         cocos2d::ui::Widget* pMadeBefore, const char* szPath);
// The hand cursor when the pointer enters, the arrow when it leaves (nothing without a cursor).
void ShowHoverCursor(bool bEnter);
// The draw's "my join" button: a click asks for the lottery codes of the draw's current
// period; hovering switches the cursor.
void TouchMyJoin(const WelfareDuobaoInfo& info, cocos2d::ui::TouchEventType type);

}  // namespace welfaresection
}  // namespace NDisplay
