// Looking up and showing the named controls of a scene's layout; a missing one is logged.
#pragma once

namespace cocos2d {
namespace ui {
class Widget;
}
}  // namespace cocos2d

// The first descendant of that name (depth first), null without root or match.
cocos2d::ui::Widget* findWidgetByName(cocos2d::ui::Widget* pRoot, const char* name);
// Shows or hides the named control; a missing one is logged ("[SHOW_CTRL]: node not valid!").
void showControl(cocos2d::ui::Widget* pRoot, const char* name, bool bVisible);
