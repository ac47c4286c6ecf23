// What a requester asks the prize exchange contact form for. Kept here, below the contact form,
// so that the common recipients that open the form can fill it.
#pragma once

#include <string>

// What a requester asks the contact form for: whether it was opened to confirm an exchange, the
// exchange type (EX_TYPE, -1: not set), the item's name for the description, and the requester, handed
// back unchanged with the confirmation.
struct ExchangeInfoRequest {
  bool bForExchange = false;
  int nExType = -1;
  std::string strItemName;
  void* pRequester = nullptr;
};
