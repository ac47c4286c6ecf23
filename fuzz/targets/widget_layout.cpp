// The widget layout reader takes any bytes: bad JSON, wrong kinds, absurd numbers and deep
// nesting give null or skipped widgets, never a crash.
#include <string>

#include "FuzzTarget.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/ui/Widget.h"
#include "engine/ui/reader/ActionManager.h"
#include "engine/ui/reader/GUIReader.h"

LM_FUZZ_TARGET(widget_layout) {
  using namespace cocos2d;
  const std::string text(reinterpret_cast<const char*>(data), size);
  ui::Widget* root = extension::GUIReader::shareReader()->widgetFromJsonString(text, "fuzz/layout.json");
  if (root) root->getOffspringByName("x");
  extension::ActionManager::shareManager()->releaseActions();
  CCPoolManager::sharedPoolManager()->pop();
  return 0;
}
