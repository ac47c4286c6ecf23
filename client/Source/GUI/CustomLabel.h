// The program's label ("CustomLabel" in layouts): the engine label, which its layout reader
// gives an outline from the custom properties "OutlineSize" and "OutlineColor_R/G/B".
#pragma once

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/reader/GUIReader.h"

namespace cocos2d {
namespace ui {

class CustomLabel : public Label {
public:
  static CustomLabel* create();
  static CCObject* createInstance();
  // Clones stay engine labels.
};

class CustomLabelReader : public CCObject {
public:
  static CustomLabelReader* getInstance();
  virtual void setProperties(const std::string& className, CCObject* widget, const rapidjson::Value& custom);
};

}  // namespace ui
}  // namespace cocos2d
