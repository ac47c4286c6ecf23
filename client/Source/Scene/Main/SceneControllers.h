// What the lobby and the table both do with the shared controllers on entry.
#pragma once

namespace cocos2d {
namespace ui {
class Widget;
}
}  // namespace cocos2d

class LMUILayerBase;

// The bag takes the scene's root and layer and refreshes an open bag dialog; the match reminders
// move to the layer and check their reminders.
void attachBagAndMatchReminds(cocos2d::ui::Widget* pRoot, LMUILayerBase* pLayer);
