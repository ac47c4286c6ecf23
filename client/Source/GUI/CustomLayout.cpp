// The program's layout and its layout reader.
#include "Source/GUI/CustomLayout.h"

#include "Source/GUI/CustomWidgetRegistry.h"
#include "engine/core/base/CCCreate.h"

namespace cocos2d {
namespace ui {

namespace {
// Registers a layout class under its layout name, paired with a reader that narrows percent sizing
// to one axis. The registration runs during static initialisation, as the initialiser of a
// constant.
const bool g_CustomLayoutRegistered =
    lmgui::registerCustomWidget("CustomLayout", &CustomLayout::createInstance, CustomLayoutReader::getInstance(),
                                parseselector(CustomLayoutReader::setProperties));
}  // namespace

CustomLayout* CustomLayout::create() {
  return ccCreateAutoreleased<CustomLayout>([](CustomLayout* l) { return l->init(); });
}

CCObject* CustomLayout::createInstance() { return create(); }

// A function-local static is built on first use, so the registration above can call this during
// static initialisation.
CustomLayoutReader* CustomLayoutReader::getInstance() {
  static CustomLayoutReader* reader = new CustomLayoutReader();
  return reader;
}

void CustomLayoutReader::setProperties(const std::string& className, CCObject* widget, const rapidjson::Value& custom) {
  (void)className;
  Layout* layout = dynamic_cast<Layout*>(widget);
  if (!layout || layout->getSizeType() != SIZE_PERCENT) return;
  const bool width = lmgui::customTrue(custom, "PercentWidth");
  const bool height = lmgui::customTrue(custom, "PercentHeight");
  // With both flags set or neither, no branch applies and the layout stays percent-sized in both
  // directions.
  if (width && !height) layout->setSizeType(SIZE_WIDTH_PERCENT);
  if (!width && height) layout->setSizeType(SIZE_HEIGHT_PERCENT);
}

}  // namespace ui
}  // namespace cocos2d
