// The table's recipient lists, one per mode: which panels a table of that mode holds and in
// which order they are made (the order in which they enter, leave, are offered window events
// and hear a shared local event). Panels whose feature is not built yet stand in the list as
// named recipients that do nothing, so the order and count are already those of the full table.
#pragma once

#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "Source/Scene/Main/GameSceneSeams.h"

namespace NDisplay {

// A panel of the table not built yet, known only by its class name ("class NDisplay::X" or
// "class X"): a plain recipient.
class CRecipientNamed : public CRecipient {
public:
  explicit CRecipientNamed(const char* szName) : m_szName(szName) {}
  const char* getName() const override { return m_szName; }

private:
  const char* m_szName;
};

// The same for a panel that is an engine object: the provider releases it.
class CRecipientNamedObject : public cocos2d::CCObject, public CRecipient {
public:
  explicit CRecipientNamedObject(const char* szName) : m_szName(szName) {}
  const char* getName() const override { return m_szName; }

private:
  const char* m_szName;
};

}  // namespace NDisplay

namespace tablerecipients {

// Makes the mode's recipients first to last, each registered with the provider before the next
// is made. The developer test panel closes the list only when the switch file lists "TestUI";
// match tables with a bidding kind other than 0 get point bidding instead of call and rob.
void addModeRecipients(NDisplay::CProvider* pProvider, GameSceneMode mode);

// The class names of the entries that are still stand-ins, in the table's row order.
std::vector<std::string> standInNames();

}  // namespace tablerecipients
