// The object factory.
#include "engine/ui/reader/ObjectFactory.h"

namespace cocos2d {
namespace extension {

// Constructing a TInfo with a name and function registers a copy of it at once, creating the
// factory if needed.
ObjectFactory::TInfo::TInfo(const std::string& type, Instance ins) : _class(type), _fun(ins) {
  ObjectFactory::getInstance()->registerType(*this);
}

namespace {
ObjectFactory*& slot() {
  static ObjectFactory* factory = nullptr;
  return factory;
}
}  // namespace

ObjectFactory* ObjectFactory::getInstance() {
  if (!slot()) slot() = new ObjectFactory();
  return slot();
}

void ObjectFactory::destroyInstance() {
  delete slot();
  // Nulling the slot lets the next getInstance build a new factory, which starts empty: earlier
  // registrations are gone.
  slot() = nullptr;
}

void ObjectFactory::registerType(const TInfo& t) {
  // Dropping null functions here lets createObject call _fun unchecked.
  if (!t._class.empty() && t._fun) m_types[t._class] = t;
}

CCObject* ObjectFactory::createObject(const std::string& name) {
  auto it = m_types.find(name);
  return it == m_types.end() ? nullptr : it->second._fun();
}

}  // namespace extension
}  // namespace cocos2d
