// Samples shared by the exchange tests over the kit and over the loopback peers: the winner's
// personal details and their upload JSON, a page of exchange records, and the register-info
// service's download answers with what each must leave behind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/ExchangeDataManager.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "sdk/Transaction/Command/Base64.h"

namespace exchangesamples {

inline PersonInformation Winner() {
  PersonInformation info;
  info.bSave = true;
  info.name = "Ann \"Lee\"";
  info.idCardNo = "ID12345678901234567890XYZ";  // 25 characters
  info.phoneNum = "13800000000";
  info.pingo = "12345";
  info.zipCode = "100000";
  info.address = "1 Road";
  info.EMail = "a@b.c";
  return info;
}

// Winner() as the upload sends it, the quote escaped and no e-mail address.
constexpr char kWinnerJson[] =
    R"({"name":"Ann \"Lee\"","ident":"ID12345678901234567890XYZ","phone":"13800000000","address":"1 Road",)"
    R"("post":"100000","sex":"0","pingo":"12345"})";

inline std::string Base64Of(const std::string& text) {
  char out[4096] = {};
  int length = static_cast<int>(sizeof out);
  NOVA::Base64Encode(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), out, &length);
  return std::string(out, static_cast<size_t>(length));
}

// Exchange 7: three of item 40000020 for one of 50000001, with a 24-character phone.
inline NLogic::ExchangeInformationReq Order(const std::string& pingo) {
  NLogic::ExchangeInformationReq req;
  req.iExchangeID = 7;
  req.iSourceItemNum = 3;
  req.iSourceItemID = 40000020;
  req.iDestItemNum = 1;
  req.iDestItemID = 50000001;
  req.strPingo = pingo;
  req.strPhone = "139000000001234567890123";
  return req;
}

// The warehouse's acceptance of exchange 7: two of item 50000001, "done".
inline std::unique_ptr<ItemExchangeMsgPara::CResponseItemExchange> Accepted() {
  auto reply = std::make_unique<ItemExchangeMsgPara::CResponseItemExchange>();
  reply->nResultID = 0;
  reply->iExchangeID = 7;
  reply->iDestItemID = 50000001;
  reply->iDestItemNum = 2;
  reply->set_szDesc("done", 4);
  return reply;
}

// Records 20 to 29 of 42: "winner <i>" exchanged "prize" at 1000 + i.
inline std::unique_ptr<ItemExchangeMsgPara::CResponseFetchExchangeRecord> RecordPage() {
  auto page = std::make_unique<ItemExchangeMsgPara::CResponseFetchExchangeRecord>();
  page->nResultID = 0;
  page->nTotalRecordNum = 42;
  page->iFrom = 20;
  page->iTo = 29;
  page->nRecordNum = 10;
  for (int i = 0; i < 10; ++i) {
    const std::string name = "winner " + std::to_string(i);
    page->astExchangeRecord[i].dwTime = 1000u + static_cast<uint32_t>(i);
    page->astExchangeRecord[i].set_szName(name.data(), name.size());
    page->astExchangeRecord[i].set_szItemDesc("prize", 5);
  }
  return page;
}

// A download answer: whether the panels hear of it (100326) and whether details are stored.
struct DownloadCase {
  const char* what;
  std::string body;
  bool event;
  bool stored;
};
// Arrays nested `levels` deep, closed: well inside any reply limit, but a recursive parser
// would run out of stack on them.
inline std::string NestedArrays(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// The answers in the order a test gives them; the last one stores Winner() whole.
inline std::vector<DownloadCase> DownloadCases() {
  const std::string details = Base64Of(NLogic::CBehaviorExchange::makePersonInfoJson(Winner()));
  return {
      {"100,000 nested arrays", R"({"ret":0,"info":)" + NestedArrays(100000) + "}", false, false},
      {"details nested past the limit", R"({"info":")" + Base64Of(R"({"name":)" + NestedArrays(100) + "}") + R"("})",
       true, false},
      {"not JSON", "<html>", false, false},
      {"ret not 0", R"({"ret":1,"info":")" + details + R"("})", false, false},
      {"result not 0", R"({"result":2,"info":")" + details + R"("})", false, false},
      {"no info", R"({"result":0,"ret":0})", false, false},
      {"info not JSON", R"({"info":")" + Base64Of("plain words") + R"("})", true, false},
      {"the whole record", R"({"ret":0,"result":0,"info":")" + details + R"("})", true, true},
  };
}

}  // namespace exchangesamples
