// What a player does with the prize exchange's contact popup, shared by its screen, window and
// road tests: the popup asked for as a requester asks for it (the request in the parameter's
// object field), the postal form's six entries typed field by field in the form's order, and
// the details the form keeps of them once saved.
#pragma once

#include <functional>
#include <string>

#include "Data/Sub/ExchangeDataManager.h"
#include "Display/CommonRecipient/PersonalInfo/TextFieldCtrlPersonalInfo.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"

namespace formtest {

// Asks the lobby for the contact popup: to confirm an exchange or not, the exchange type, the
// item's name and the requester handed back with the confirmation.
inline void AskForContact(bool forExchange, int exchangeType, const std::string& item, void* requester = nullptr) {
  ExchangeInfoRequest request;
  request.bForExchange = forExchange;
  request.nExType = exchangeType;
  request.strItemName = item;
  request.pRequester = requester;
  LMFramework::LMEventParamBase param;
  param.pParam = &request;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_EXCHANGE_PERSONINFO, &param);
}

// The postal form's entries as typed, and the phone as the form shows and keeps it.
struct PostalEntries {
  std::string name, idCard, phone, pingo, zipCode, address;
  std::string phoneShown;

  // Each entry typed into its field, in the form's order: type(field name, text).
  void TypeInto(const std::function<void(const char* field, const std::string& text)>& type) const {
    const std::string* const texts[6] = {&name, &idCard, &phone, &pingo, &zipCode, &address};
    for (int i = 0; i < 6; ++i) type(TextFieldCtrlPersonalInfo::kFieldNames[i], *texts[i]);
  }
  // The details the form keeps of the entries once saved (no e-mail address: the form has none).
  PersonInformation Saved() const {
    PersonInformation info;
    info.bSave = true;
    info.name = name;
    info.idCardNo = idCard;
    info.phoneNum = phoneShown;
    info.pingo = pingo;
    info.zipCode = zipCode;
    info.address = address;
    return info;
  }
};

}  // namespace formtest
