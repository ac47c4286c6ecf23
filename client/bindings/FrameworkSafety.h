// What the framework package binds by hand beside the code generated from its description
// (LMFrameworkBindings.pkg); included by the generated source only. The description's names
// are the package's type names: they are brought into scope here. Each TOLUA_DISABLE_<name>
// leaves the generated function of that name out, and the function below takes its place:
// - playAnimation, which hands the scenes the action's name as an engine text;
// - registerUpdate, which enters only a recipient the provider owns;
// - getRecipientByName, which gives a panel as a CRecipient by its run-time type.
// The generated deletes of recipients and of the bus ask the refusals below (the description's
// "refused delete" lines), which refuse the objects the program keeps using.
// The recipient and sender interfaces are not at their objects' own addresses: Object<> sees
// them through the userdata's own class.
// Where the form is one call, the description's hand-bound line names the function it
// replaces and the generator writes the replacement.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "bindings/BindingSupport.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "framework/Event/Delegate.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LocalEventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/bindings/LMFrameworkBindings/LMReportId.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/Recipient.h"
#include "Source/Scene/SceneManager.h"

using cocos2d::CCObject;
using cocos2d::ui::Widget;
using LMFramework::ILocalEventSender;
using LMFramework::LMEventParam;
using LMFramework::LMEventParamBase;
using NDisplay::CProvider;
using NDisplay::CRecipient;
using NDisplay::IProvider;
using NDisplay::IRecipient;
// A provider's root widget and its body panels, under the package's names for them.
using LMWidget = cocos2d::ui::Widget;
using LMUIPanel = cocos2d::ui::Layout;
using LMString = std::string;

namespace lmbindings {

template <>
struct Object<IRecipient> {
  static IRecipient* at(lua_State* L, int i) {
    if (isUserOf(L, i, "CRecipient")) return static_cast<CRecipient*>(tolua_tousertype(L, i, nullptr));
    return static_cast<IRecipient*>(tolua_tousertype(L, i, nullptr));
  }
};

template <>
struct Object<IProvider> {
  static IProvider* at(lua_State* L, int i) {
    if (isUserOf(L, i, "CProvider")) return static_cast<CProvider*>(tolua_tousertype(L, i, nullptr));
    return static_cast<IProvider*>(tolua_tousertype(L, i, nullptr));
  }
};

// A provider, or its sender part (the cast property's value).
template <>
struct Object<ILocalEventSender> {
  static ILocalEventSender* at(lua_State* L, int i) {
    if (isUserOf(L, i, "CProvider")) return static_cast<CProvider*>(tolua_tousertype(L, i, nullptr));
    return static_cast<ILocalEventSender*>(tolua_tousertype(L, i, nullptr));
  }
};

namespace framework {

// Whether a provider lists the recipient: it destroys its own and would use one destroyed early.
inline bool heldByProvider(IRecipient* recipient) {
  auto* handler = dynamic_cast<LMFramework::CLocalEventHandler*>(recipient);
  auto* owner = handler ? dynamic_cast<CProvider*>(handler->getLocalEventSender()) : nullptr;
  if (!owner) return false;
  const std::vector<IRecipient*>& own = owner->getRecipients();
  return std::find(own.begin(), own.end(), recipient) != own.end();
}

// delete of both recipient classes: a provider's panel stays the provider's. Internal linkage,
// as for every refusal: the generated delete calls it.
static const char* recipientRefusal(IRecipient* recipient) {
  return heldByProvider(recipient) ? "the recipient in function 'delete' belongs to its provider" : nullptr;
}

// delete of the bus: the bus is the program's for its whole run (its subscribers and queue live
// in it).
static const char* busRefusal(const CEventManager* bus) {
  return bus == CEventManager::GetInstancePtr() ? "error in function 'delete': the local event bus is the program's."
                                                : nullptr;
}

// playAnimation(layout, action): the scenes take the layout and the action's name as an engine
// text; a nil action is handed on as none.
inline int playAnimation(lua_State* L, const char* type) {
  tolua_Error err{};
  const bool good = tolua_isusertype(L, 1, type, 0, &err) &&
                    (lua_isnil(L, 2) || isUserOf(L, 2, "LMUIPanel") || isUserOf(L, 2, "Layout") ||
                     tolua_isusertype(L, 2, "LMUIPanel", 0, &err)) &&
                    (lua_isnil(L, 3) || isUserOf(L, 3, "LMString") || tolua_isusertype(L, 3, "CCObject", 0, &err)) &&
                    tolua_isnoobj(L, 4, &err);
  if (!argumentsHold(L, good, &err, "playAnimation")) return 0;
  IProvider* self = Object<IProvider>::at(L, 1);
  if (!self) return invalidSelf(L, "playAnimation");
  auto* action = Object<CCObject>::at(L, 3);
  if (isUserOf(L, 3, "LMString")) {
    const std::string* name = Object<std::string>::at(L, 3);
    action = name ? cocos2d::CCString::create(*name) : nullptr;
  }
  self->playAnimation(Object<LMUIPanel>::at(L, 2), action);
  return 0;
}

// registerUpdate(name, recipient): only a recipient the provider owns is entered; the provider
// forgets its own when they go, but would keep a script's after the script deleted it.
inline int registerUpdate(lua_State* L, const char* type) {
  tolua_Error err{};
  const bool good = tolua_isusertype(L, 1, type, 0, &err) && !tolua_isvaluenil(L, 2, &err) &&
                    tolua_isusertype(L, 2, "LMString", 0, &err) && tolua_isusertype(L, 3, "IRecipient", 0, &err) &&
                    tolua_isnoobj(L, 4, &err);
  if (!argumentsHold(L, good, &err, "registerUpdate")) return 0;
  IProvider* self = Object<IProvider>::at(L, 1);
  if (!self) return invalidSelf(L, "registerUpdate");
  const std::string& name = valueAt<std::string>(L, 2);
  IRecipient* recipient = Object<IRecipient>::at(L, 3);
  if (auto* owner = dynamic_cast<CProvider*>(self)) {
    const std::vector<IRecipient*>& own = owner->getRecipients();
    if (std::find(own.begin(), own.end(), recipient) == own.end()) {
      tolua_error(L, "the recipient in function 'registerUpdate' is not one of the provider's", nullptr);
      return 0;
    }
  }
  self->registerUpdate(name, recipient);
  return 0;
}

// getRecipientByName(name): the panel as a CRecipient (nil when none, or when it is no
// CRecipient), then the name.
inline int getRecipientByName(lua_State* L, const char* type) {
  tolua_Error err{};
  const bool good =
      tolua_isusertype(L, 1, type, 0, &err) && tolua_iscppstring(L, 2, 0, &err) && tolua_isnoobj(L, 3, &err);
  if (!argumentsHold(L, good, &err, "getRecipientByName")) return 0;
  IProvider* self = Object<IProvider>::at(L, 1);
  if (!self) return invalidSelf(L, "getRecipientByName");
  const std::string name = tolua_tocppstring(L, 2, nullptr);
  tolua_pushusertype(L, dynamic_cast<CRecipient*>(self->getRecipientByName(name)), "CRecipient");
  pushString(L, name);
  return 2;
}

}  // namespace framework
}  // namespace lmbindings
