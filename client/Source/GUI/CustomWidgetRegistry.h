// Makes a program widget class known to the layout reader: layouts then create it by class
// name and hand its "customProperty" to the reader object's callback. Used by the static
// registrations beside each class, which must run before the first layout is read.
#pragma once

#include <string>

#include "engine/ui/reader/GUIReader.h"

namespace lmgui {

// Registers the class with the object factory and, with a reader, as a custom type.
bool registerCustomWidget(const std::string& className, cocos2d::extension::ObjectFactory::Instance create,
                          cocos2d::CCObject* reader, cocos2d::extension::SEL_ParseEvent callback);

// A member of the custom JSON: an integer (else the default), a string (else null), a flag
// (only a JSON true counts).
int customInt(const rapidjson::Value& json, const char* key, int fallback);
const char* customString(const rapidjson::Value& json, const char* key);
bool customTrue(const rapidjson::Value& json, const char* key);

}  // namespace lmgui

// A static instance beside a widget class registers it before the first layout is read.
class LMWidgetReaderRegistration {
public:
  LMWidgetReaderRegistration(const std::string& className, cocos2d::extension::ObjectFactory::Instance create,
                             cocos2d::CCObject* reader, cocos2d::extension::SEL_ParseEvent callback) {
    lmgui::registerCustomWidget(className, create, reader, callback);
  }
};
