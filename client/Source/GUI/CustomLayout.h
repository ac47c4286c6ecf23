// The program's layout ("CustomLayout" in layouts): the engine layout, which its layout
// reader lets follow its parent's size in one direction only ("PercentWidth" or
// "PercentHeight" in the custom properties of a percent-sized layout).
#pragma once

#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/reader/GUIReader.h"

namespace cocos2d {
namespace ui {

class CustomLayout : public Layout {
public:
  static CustomLayout* create();
  static CCObject* createInstance();
  // Clones stay engine layouts.
};

class CustomLayoutReader : public CCObject {
public:
  static CustomLayoutReader* getInstance();
  virtual void setProperties(const std::string& className, CCObject* widget, const rapidjson::Value& custom);
};

}  // namespace ui
}  // namespace cocos2d
