// Fuzz target: the register-info service's download answer (JSON whose "info" member is Base64
// of the personal-details JSON). Any bytes are read; the bytes are also tried as the decoded
// details themselves.
#include <string>

#include "Data/Sub/ExchangeDataManager.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "sdk/Transaction/Command/Base64.h"

LM_FUZZ_TARGET(exchange_person_info) {
  static NLogic::CBehaviorExchange exchange;
  const std::string text(reinterpret_cast<const char*>(data), size);
  exchange.OnCgiRsp(NLogic::CBehaviorExchange::kDownloadCgiId, 1, 200, text);
  exchange.OnCgiRsp(NLogic::CBehaviorExchange::kUploadCgiId, 0, 500, text);
  if (size < 1500) {
    char encoded[2048] = {};
    int length = static_cast<int>(sizeof encoded);
    NOVA::Base64Encode(data, static_cast<int>(size), encoded, &length);
    exchange.OnCgiRsp(NLogic::CBehaviorExchange::kDownloadCgiId, 1, 200,
                      std::string(R"({"ret":0,"info":")") + std::string(encoded, static_cast<size_t>(length)) + "\"}");
  }
  PersonInformation person;
  NLogic::CBehaviorExchange::readPersonInfoJson(text, person);
  return 0;
}
