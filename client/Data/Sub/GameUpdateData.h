// The client-update offer: whether an update is offered, whether it is compulsory, and what it
// brings.
#pragma once

#include <string>

class LMGameUpdateData {
public:
  bool m_bCanUpdate = false;
  bool m_bMustUpdate = false;
  std::string m_strUpdateDesc;
};
