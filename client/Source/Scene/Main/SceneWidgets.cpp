// Named controls of the scenes' layouts.
#include "Source/Scene/Main/SceneWidgets.h"

#include "engine/ui/Widget.h"
#include "sdk/Log/LMLog.h"

cocos2d::ui::Widget* findWidgetByName(cocos2d::ui::Widget* pRoot, const char* name) {
  return pRoot ? pRoot->getOffspringByName(name) : nullptr;
}

void showControl(cocos2d::ui::Widget* pRoot, const char* name, bool bVisible) {
  cocos2d::ui::Widget* widget = findWidgetByName(pRoot, name);
  if (!widget) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", name);
    return;
  }
  widget->setVisible(bVisible);
}
