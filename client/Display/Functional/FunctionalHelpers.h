// Small helpers the functional widgets share: named widget look-up with the missing-widget
// log lines, effect sprites from the two effect folders, and sound effects.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace NDisplay {

// The named widget under the parent (a direct child first, then depth first); null for a
// null parent.
cocos2d::ui::Widget* FindNamedWidget(cocos2d::ui::Widget* pParent, const char* szName);
// The same, logging "[SHOW_CTRL]: node not valid! --> name" when it is missing.
cocos2d::ui::Widget* FindWidgetOrLog(cocos2d::ui::Widget* pParent, const char* szName);
// Shows or hides the widget; a null one is logged as missing under that name.
void ShowWidget(cocos2d::ui::Widget* pWidget, bool bShow, const char* szName);
// A click listener on an LMButton in click mode, else a touch listener; a missing widget logs
// "[SET_COMMON_TOUCHEVENT]: wgt NULL".
void BindTouch(cocos2d::CCObject* pTarget, cocos2d::ui::Widget* pWidget, cocos2d::ui::SEL_TouchEvent selector);
// The named descendant of the parent; a missing parent logs
// "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!".
void BindChild(cocos2d::CCObject* pTarget, cocos2d::ui::Widget* pParent, const char* szName,
               cocos2d::ui::SEL_TouchEvent selector);
// Logs "null ptr! name=member".
void LogNullMember(const char* szMember);

// The effect sprite "image/CCB/CCBEffect/<name>.ccbi", else "image/CCB/main_ccb/<name>.ccbi";
// null when neither loads or no effect service is registered.
cocos2d::CCNode* CreateEffectSprite(const std::string& name);
// Removes every child of the node with the tag.
void RemoveChildrenByTag(cocos2d::CCNode* pNode, int nTag);
// Sends the sound-effect request for the path (under the sound folder) on the local bus.
void PlayEffectSound(const std::string& path);

}  // namespace NDisplay
