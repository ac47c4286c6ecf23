// A program-style class that registers itself with the layout reader from a static object,
// in a library of its own that nothing references: it reaches the test program only because
// the library is linked whole, as the UI areas' libraries are (cmake/LMUiArea.cmake). Layouts
// name it "StaticPanel"; its reader callback takes the tag from the custom property "tag".
#include <rapidjson/document.h>

#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/reader/GUIReader.h"

namespace {

class StaticPanel : public cocos2d::ui::Layout {
public:
  static cocos2d::CCObject* createInstance() {
    StaticPanel* panel = new StaticPanel();
    panel->init();
    panel->autorelease();
    return panel;
  }
  std::string getDescription() const override { return "StaticPanel"; }
};

class StaticPanelReader : public cocos2d::CCObject {
public:
  void onRead(const std::string& className, cocos2d::CCObject* object, const rapidjson::Value& custom) {
    (void)className;
    auto* panel = static_cast<StaticPanel*>(object);
    if (custom.IsObject() && custom.HasMember("tag") && custom["tag"].IsInt()) panel->setTag(custom["tag"].GetInt());
  }
};

// Made before main, as the program's registrations are.
struct Registration {
  Registration() {
    StaticPanelReader* reader = new StaticPanelReader();
    cocos2d::extension::GUIReader::shareReader()->registerTypeAndCallBack(
        "StaticPanel", &StaticPanel::createInstance, reader, parseselector(StaticPanelReader::onRead));
    reader->release();  // the layout reader keeps it
  }
} g_registration;

}  // namespace
