// The program's label and its layout reader.
#include "Source/GUI/CustomLabel.h"

#include "Source/GUI/CustomWidgetRegistry.h"
#include "engine/core/base/CCCreate.h"
#include "engine/core/label/CCLabelFreeType.h"

namespace cocos2d {
namespace ui {

namespace {
// Registers a label class under its layout name, paired with a reader whose callback turns custom
// properties into an outline. The registration is the initialiser of a constant, so it runs during
// static initialisation and needs no explicit call.
const bool g_CustomLabelRegistered =
    lmgui::registerCustomWidget("CustomLabel", &CustomLabel::createInstance, CustomLabelReader::getInstance(),
                                parseselector(CustomLabelReader::setProperties));
}  // namespace

CustomLabel* CustomLabel::create() {
  return ccCreateAutoreleased<CustomLabel>([](CustomLabel* l) { return l->init(); });
}

CCObject* CustomLabel::createInstance() { return create(); }

CustomLabelReader* CustomLabelReader::getInstance() {
  static CustomLabelReader* reader = new CustomLabelReader();
  return reader;
}

void CustomLabelReader::setProperties(const std::string& className, CCObject* widget, const rapidjson::Value& custom) {
  (void)className;
  Label* label = dynamic_cast<Label*>(widget);
  if (!label) return;
  const int size = lmgui::customInt(custom, "OutlineSize", 0);
  // A size of zero or less leaves the label as it is, without reading the colour.
  if (size <= 0) return;
  // Clamped before the cast, because a byte would wrap: 300 gives 255 instead of 44, and -5 gives
  // 0.
  auto channel = [&custom](const char* key) {
    const int v = lmgui::customInt(custom, key, 255);
    return static_cast<GLubyte>(v < 0 ? 0 : v > 255 ? 255 : v);
  };
  const ccColor4B color = {channel("OutlineColor_R"), channel("OutlineColor_G"), channel("OutlineColor_B"), 255};
  label->enableOutline(color, size);
}

}  // namespace ui
}  // namespace cocos2d
