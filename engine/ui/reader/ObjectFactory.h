// Creates objects by class name: the layout reader makes the widgets a layout names through
// it, so a program class registered under its name comes out of layouts as itself.
#pragma once

#include <map>
#include <string>

#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace extension {

class ObjectFactory {
public:
  typedef CCObject* (*Instance)();
  struct TInfo {
    TInfo() = default;
    TInfo(const std::string& type, Instance ins);
    std::string _class;
    Instance _fun = nullptr;
  };

  static ObjectFactory* getInstance();
  static void destroyInstance();

  // A later registration of the same name replaces the earlier one.
  void registerType(const TInfo& t);
  // Autoreleased; null for an unknown name.
  CCObject* createObject(const std::string& name);
  bool isRegistered(const std::string& name) const { return m_types.count(name) != 0; }

private:
  std::map<std::string, TInfo> m_types;
};

}  // namespace extension
}  // namespace cocos2d
