// Registration of program widget classes with the layout reader.
#include "Source/GUI/CustomWidgetRegistry.h"

namespace lmgui {

bool registerCustomWidget(const std::string& className, cocos2d::extension::ObjectFactory::Instance create,
                          cocos2d::CCObject* reader, cocos2d::extension::SEL_ParseEvent callback) {
  // A reader without a callback, or the reverse, counts as neither: the class can then be created
  // by name but gets no custom properties.
  if (reader && callback) {
    cocos2d::extension::GUIReader::shareReader()->registerTypeAndCallBack(className, create, reader, callback);
  } else {
    cocos2d::extension::ObjectFactory::getInstance()->registerType(
        cocos2d::extension::ObjectFactory::TInfo(className, create));
  }
  // The constant result lets a namespace-scope constant make the call during static
  // initialization.
  return true;
}

int customInt(const rapidjson::Value& json, const char* key, int fallback) {
  if (!json.IsObject()) return fallback;
  auto it = json.FindMember(key);
  // Only a JSON integer within the range of int counts; 2.5 or "2" gives the fallback.
  return it != json.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : fallback;
}

// The returned text belongs to the JSON value and is valid only as long as that value is.
const char* customString(const rapidjson::Value& json, const char* key) {
  if (!json.IsObject()) return nullptr;
  auto it = json.FindMember(key);
  return it != json.MemberEnd() && it->value.IsString() ? it->value.GetString() : nullptr;
}

bool customTrue(const rapidjson::Value& json, const char* key) {
  // Tested first because FindMember may be called only on an object.
  if (!json.IsObject()) return false;
  auto it = json.FindMember(key);
  return it != json.MemberEnd() && it->value.IsBool() && it->value.GetBool();
}

}  // namespace lmgui
