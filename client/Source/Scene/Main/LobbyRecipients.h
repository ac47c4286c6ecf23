// The lobby's recipients in their creation order: the class, how it is made and when (in init,
// the welfare ones after them, the selection flow on the first entry). A class whose panel is not
// part of the program yet is made as a plain recipient carrying its class name; its own work
// replaces its creator here.
#pragma once

#include <cstddef>

#include "Source/Scene/Main/PlainRecipient.h"

namespace NDisplay {
class CProvider;
}

namespace LobbyRecipients {

enum class Step { kInit, kWelfare, kFirstEnter };

struct Entry {
  const char* className;
  NDisplay::CRecipient* (*create)(const char* className);
  Step step;
};

// All 75 entries, in order.
const Entry* entries(size_t* pCount);
// Makes the entries of the step in order, each given the provider and appended to its list; the
// number made.
int createStep(NDisplay::CProvider* pProvider, Step step);

}  // namespace LobbyRecipients
