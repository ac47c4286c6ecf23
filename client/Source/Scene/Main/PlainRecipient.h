// A recipient that stands in a scene's list for a panel whose own class is not part of the
// program yet: it carries that class's name and has no widgets, events or behaviour of its own.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"

class PlainRecipient : public NDisplay::CRecipient {
public:
  explicit PlainRecipient(std::string className) : m_className(std::move(className)) {}
  const char* getName() const override { return m_className.c_str(); }

private:
  std::string m_className;
};
