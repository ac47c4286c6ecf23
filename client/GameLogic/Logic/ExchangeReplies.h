// What the exchange behaviours and the activity centre make of the item-exchange service's
// messages: the player record and session credentials of every request and the requests
// filled from them, the messenger number entered with an exchange, the outcome and record rows
// the panels show, and how an exchange activity reads one of its entries.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Protocol/ServiceRequests.h"

struct ExchangeInformationRsp;
struct ExchangeRecordListData;
class LMExchangeDataManager;

namespace ItemExchangeMsgPara {
struct TClientUserInfo;
struct TReqInfo;
struct TActivityItemExchange;
struct CRequestItemExchange;
struct CResponseItemExchange;
struct CRequestFetchExchangeRecord;
struct CResponseFetchExchangeRecord;
struct CRequestFetchExchangeCfg;
struct CResponseFetchExchangeCfg;
struct CFetchActivityItemExchangeInfoReq;
struct CActivityItemExchangeReq;
struct CRequestAvatarExchange;
}  // namespace ItemExchangeMsgPara

namespace NLogic {

// The most exchange ids one activity request asks for.
inline constexpr int kMaxActivityExchangeIds = 64;

// The client's file version as the service takes it: major << 24 | minor << 16 | build, each
// part kept to its 8, 8 and 16 bits.
int32_t PackClientVersion(uint32_t major, uint32_t minor, uint32_t build);

// The session as the exchange requests carry it: the account, the session's platform key and
// the packed client version.
struct ExchangeSession {
  Protocol::ServiceAccount account;
  std::string pfKey;
  int32_t clientVersion = 0;
};

// The player record: game id, account and client type, version and the open id; false, logged
// and nothing to send when the open id is longer than the 128 bytes the record holds (an
// identity is never cut). Transparent bytes only where given (the configuration request echoes
// the last configuration reply's), cut to the 100 bytes the record holds.
bool FillClientUserInfo(ItemExchangeMsgPara::TClientUserInfo& info, const ExchangeSession& session,
                        const std::string& transparent = std::string());
// The session credentials: open id, open key, platform key, platform name and pay token, each
// cut to its first 1,024 bytes; service tag 0.
void FillReqInfo(ItemExchangeMsgPara::TReqInfo& info, const ExchangeSession& session);

// The messenger number entered with an exchange: decimal digits only (at least one), at most
// 4,294,967,295. Anything else is refused (false, *number untouched).
bool ParseMessengerNumber(const std::string& text, uint32_t* number);

// What the player asks for in an exchange, with the contact details entered with it.
struct ItemExchangeOrder {
  int32_t exchangeId = 0;
  int32_t sourceItemNum = 0;
  int32_t sourceItemId = 0;
  int32_t destItemNum = 0;
  int32_t destItemId = 0;
  std::string phone;
  std::string idCard;
  std::string messenger;
};

// Fillers of the requests. Each returns false (logged without the refused value; nothing to
// send) for an open id longer than 128 bytes; the exchange also for a phone or identity-card
// number longer than 20 bytes or a messenger number ParseMessengerNumber refuses.
bool FillItemExchangeRequest(ItemExchangeMsgPara::CRequestItemExchange& req, const ExchangeSession& session,
                             const ItemExchangeOrder& order);
bool FillExchangeRecordRequest(ItemExchangeMsgPara::CRequestFetchExchangeRecord& req, const ExchangeSession& session,
                               int32_t from, int32_t to);
// Asks for every configuration (no ids), echoing the last configuration reply's bytes.
bool FillExchangeCfgRequest(ItemExchangeMsgPara::CRequestFetchExchangeCfg& req, const ExchangeSession& session,
                            const std::string& lastTransparent);
// The entries of an exchange activity: its first 64 ids, in order (more are logged and left).
bool FillActivityExchangeInfoRequest(ItemExchangeMsgPara::CFetchActivityItemExchangeInfoReq& req,
                                     const ExchangeSession& session, const std::vector<int32_t>& exchangeIds);
bool FillActivityExchangeRequest(ItemExchangeMsgPara::CActivityItemExchangeReq& req, const ExchangeSession& session,
                                 int32_t exchangeId);
// The use of an avatar experience card: always sent; the open id only when 1 to 128 bytes
// long, the credentials only when the exchange behaviour is present.
void FillAvatarExchangeRequest(ItemExchangeMsgPara::CRequestAvatarExchange& req, const ExchangeSession& session,
                               bool withCredentials, int32_t sourceItemId);

// The outcome of an exchange reply as the panels show it.
ExchangeInformationRsp ExchangeInformationFrom(const ItemExchangeMsgPara::CResponseItemExchange& rsp);
// The rows of a record reply: row i has index iFrom + i; at most 100 rows.
std::vector<std::unique_ptr<ExchangeRecordListData>> ExchangeRecordsFrom(
    const ItemExchangeMsgPara::CResponseFetchExchangeRecord& rsp);
// Replaces the stored record page with a reply whose unpack gave 0 and whose result is 0 (else
// nothing changes). Answers whether it was applied.
bool ApplyExchangeRecords(int unpackResult, const ItemExchangeMsgPara::CResponseFetchExchangeRecord& rsp,
                          LMExchangeDataManager& data);

// What a configuration reply left: whether it was applied and whether any entry had a
// dynamic part (the exchange view redraws its limits then).
struct ExchangeCfgOutcome {
  bool applied = false;
  bool anyDynamic = false;
};
// Applies a configuration reply whose unpack gave 0 (else nothing): its transparent bytes are
// kept for the next request whatever its result; with result 0 every entry's dynamic part
// replaces the limits stored for its id (the six limits, then the reserved count and integers
// as received), at most 100 entries; base parts are not read.
ExchangeCfgOutcome ApplyExchangeCfg(int unpackResult, const ItemExchangeMsgPara::CResponseFetchExchangeCfg& rsp,
                                    LMExchangeDataManager& data, std::string* lastTransparent);

// After a successful activity exchange: the stored entry of the same id becomes the reply's,
// and every stored entry that takes one of the reply's source items gets the reply's held
// count of it. Entries of other ids stay as they were.
void ApplyActivityExchange(std::vector<ItemExchangeMsgPara::TActivityItemExchange>& stored,
                           const ItemExchangeMsgPara::TActivityItemExchange& changed);

// The button an exchange activity shows under one of its entries.
enum class ActivityExchangeButton {
  None,            // not open: a not-started mark instead
  Exchange,        // sends the exchange of the entry
  ExchangeGreyed,  // shown, inert: items lacking or used up
  Action,          // runs the entry's in-app URL command instead
};

// How an exchange activity reads one entry at a time in seconds since the epoch.
struct ActivityExchangeState {
  bool open = false;              // start <= now <= end
  bool daily = false;             // the count line names today's count
  bool usedUp = false;            // as many exchanges made as allowed
  std::array<bool, 4> lacking{};  // per source item: the player holds fewer than it takes
  bool anyLacking = false;
  ActivityExchangeButton button = ActivityExchangeButton::None;
  // The in-app URL command of the action button (empty otherwise), for the URL commands to run.
  std::string actionUrl;
};
ActivityExchangeState ReadActivityExchange(const ItemExchangeMsgPara::TActivityItemExchange& entry, int64_t now);

}  // namespace NLogic
