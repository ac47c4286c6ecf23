/*
 * Turns the session and the player's entries into item-exchange requests, and replies into stored
 * data and panel states. Each request filler but the avatar one goes through FillClientUserInfo
 * and gives up when that refuses the open id. On the way back, the lengths and counts in a reply
 * are bounded before they size or index anything, and texts pass through BytesOf. Configuration
 * requests and replies form a loop: ApplyExchangeCfg keeps the transparent bytes that the caller
 * hands to the next FillExchangeCfgRequest.
 */
#include "GameLogic/Logic/ExchangeReplies.h"

#include <algorithm>
#include <cstring>

#include "Data/Sub/ExchangeDataManager.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

using namespace ItemExchangeMsgPara;

constexpr size_t kExchangeOpenIdMax = 128;
constexpr size_t kContactMax = 20;
// The limits from here on cap counts found in replies: a larger count is cut to the limit and the
// reply is still used.
constexpr int kMaxRecords = 100;
// ActivityExchangeState::lacking has four places as well, so an index bounded by this constant
// fits it. Raise both together.
constexpr int kMaxSourceItems = 4;
constexpr int kMaxCfgs = 100;
constexpr int kMaxCfgReserved = 8;
// The stored limits keep the two durations, the reserved count and the reserved integers.
static_assert(3 + kMaxCfgReserved <= ExchangeDynamicLimit::kReservedCount, "room for the reserved values");

// request only names the message in the log line. The log gives the id's length and not the id.
bool OpenIdFits(const ExchangeSession& session, const char* request) {
  if (session.account.openId.size() <= kExchangeOpenIdMax) return true;
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s not sent: an open id of %zu bytes exceeds %zu", request,
         session.account.openId.size(), kExchangeOpenIdMax);
  return false;
}

// A received length or count within 0 and the field's capacity.
int ExchangeBounded(int value, int most) { return std::clamp(value, 0, most); }

// The stated length decides, not a terminator, so zero bytes inside the text are kept. A negative
// length gives an empty string, and 500 stated for a field of 128 gives 128 bytes.
std::string BytesOf(const char* bytes, int length, int most) {
  return std::string(bytes, static_cast<size_t>(ExchangeBounded(length, most)));
}

}  // namespace

// Masking keeps a large part from spilling into its neighbour: 3.0.5 gives 0x03000005, while a
// major of 300 is kept as 44. A major whose low byte is 128 or more sets the top bit, so the
// result is negative; compare packed versions with that in mind.
int32_t PackClientVersion(uint32_t major, uint32_t minor, uint32_t build) {
  return static_cast<int32_t>((major & 0xFFu) << 24 | (minor & 0xFFu) << 16 | (build & 0xFFFFu));
}

bool FillClientUserInfo(TClientUserInfo& info, const ExchangeSession& session, const std::string& transparent) {
  // The check precedes the first write, so on false info is unchanged. Callers rely on this to
  // refuse without leaving a half-filled request.
  if (!OpenIdFits(session, "exchange request")) return false;
  const Protocol::ServiceAccount& a = session.account;
  info.iGameID = a.gameId;
  info.iAccountType = a.accountType;
  info.iClientType = a.clientType;
  info.iClientVersion = session.clientVersion;
  info.set_szOpenId(a.openId.data(), a.openId.size());
  info.set_szTransparent(transparent.data(), transparent.size());
  return true;
}

void FillReqInfo(TReqInfo& info, const ExchangeSession& session) {
  const Protocol::ServiceAccount& a = session.account;
  info.set_szOpenId(a.openId.data(), a.openId.size());
  info.set_szOpenKey(a.openKey.data(), a.openKey.size());
  info.set_szPfKey(session.pfKey.data(), session.pfKey.size());
  info.set_szPf(a.pf.data(), a.pf.size());
  info.set_szPayToken(a.payToken.data(), a.payToken.size());
  info.iServiceTag = 0;
}

bool ParseMessengerNumber(const std::string& text, uint32_t* number) {
  if (text.empty()) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Testing after each digit stops the loop long before 64 bits could overflow: the value never
    // passes 42,949,672,959. "4294967295" is taken, "4294967296" is refused at its last digit, and
    // leading zeros do no harm.
    if (value > UINT32_MAX) return false;
  }
  *number = static_cast<uint32_t>(value);
  return true;
}

bool FillItemExchangeRequest(CRequestItemExchange& req, const ExchangeSession& session,
                             const ItemExchangeOrder& order) {
  uint32_t messenger = 0;
  if (order.phone.size() > kContactMax || order.idCard.size() > kContactMax) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "exchange not sent: a phone or identity-card number longer than %zu bytes",
           kContactMax);
    return false;
  }
  // The number is required here: empty text is refused too, unlike in the treasure-draw claim,
  // which sends 0 for it.
  if (!ParseMessengerNumber(order.messenger, &messenger)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "exchange not sent: the messenger number is not a 32-bit decimal number");
    return false;
  }
  // The last check that can refuse, and the first to write. Keep further checks above it, so that
  // a refused exchange leaves req untouched.
  if (!FillClientUserInfo(req.stUserInfo, session)) return false;
  req.iExchangeID = order.exchangeId;
  req.iSourceItemNum = order.sourceItemNum;
  req.iSourceItemID = order.sourceItemId;
  req.iDestItemNum = order.destItemNum;
  req.iDestItemID = order.destItemId;
  req.set_szPhoneNum(order.phone.data(), order.phone.size());
  req.set_szIDCard(order.idCard.data(), order.idCard.size());
  req.dwPingoNum = messenger;
  req.nNickNameLen = 0;
  FillReqInfo(req.stReqInfo, session);
  return true;
}

bool FillExchangeRecordRequest(CRequestFetchExchangeRecord& req, const ExchangeSession& session, int32_t from,
                               int32_t to) {
  if (!FillClientUserInfo(req.stUserInfo, session)) return false;
  req.iFrom = from;
  req.iTo = to;
  return true;
}

bool FillExchangeCfgRequest(CRequestFetchExchangeCfg& req, const ExchangeSession& session,
                            const std::string& lastTransparent) {
  if (!FillClientUserInfo(req.stUserInfo, session, lastTransparent)) return false;
  req.nExchangeCount = 0;
  return true;
}

bool FillActivityExchangeInfoRequest(CFetchActivityItemExchangeInfoReq& req, const ExchangeSession& session,
                                     const std::vector<int32_t>& exchangeIds) {
  if (!FillClientUserInfo(req.stUserInfo, session)) return false;
  // Bounding n first keeps the copy within the agreed maximum and lets the count fit its 16-bit
  // field. With 70 ids the first 64 are sent and the other 6 are not queued for a later request.
  const size_t n = std::min(exchangeIds.size(), static_cast<size_t>(kMaxActivityExchangeIds));
  if (n < exchangeIds.size())
    LM_LOG(NOVA::LOG_EVENT, "NOVA", "exchange activity: %zu ids, the first %zu asked for", exchangeIds.size(), n);
  std::copy_n(exchangeIds.begin(), n, req.ExchangeID);
  req.nExchangeIDNum = static_cast<int16_t>(n);
  return true;
}

bool FillActivityExchangeRequest(CActivityItemExchangeReq& req, const ExchangeSession& session, int32_t exchangeId) {
  if (!FillClientUserInfo(req.stUserInfo, session)) return false;
  req.iExchangeID = exchangeId;
  FillReqInfo(req.stReqExchangeDiamondInfo, session);
  return true;
}

void FillAvatarExchangeRequest(CRequestAvatarExchange& req, const ExchangeSession& session, bool withCredentials,
                               int32_t sourceItemId) {
  // Fills the record by hand because FillClientUserInfo would refuse an overlong open id, while
  // this request has to go out regardless, just without the id.
  const Protocol::ServiceAccount& a = session.account;
  req.stUserInfo.iGameID = a.gameId;
  req.stUserInfo.iAccountType = a.accountType;
  req.stUserInfo.iClientType = a.clientType;
  req.stUserInfo.iClientVersion = session.clientVersion;
  if (!a.openId.empty() && a.openId.size() <= kExchangeOpenIdMax)
    req.stUserInfo.set_szOpenId(a.openId.data(), a.openId.size());
  req.stUserInfo.nTransLen = 0;
  if (withCredentials) FillReqInfo(req.stReqInfo, session);
  req.iSourceItemID = sourceItemId;
}

ExchangeInformationRsp ExchangeInformationFrom(const CResponseItemExchange& rsp) {
  ExchangeInformationRsp out;
  out.strTransparent = BytesOf(rsp.szTransparent, rsp.nTransLen, sizeof rsp.szTransparent);
  out.iSourceItemID = rsp.iSourceItemID;
  out.iSourceItemRemain = rsp.iSourceItemRemain;
  out.iDestItemID = rsp.iDestItemID;
  out.iDestItemNum = rsp.iDestItemNum;
  out.strDesc = BytesOf(rsp.szDesc, rsp.nDescLen, sizeof rsp.szDesc);
  return out;
}

std::vector<std::unique_ptr<ExchangeRecordListData>> ExchangeRecordsFrom(const CResponseFetchExchangeRecord& rsp) {
  std::vector<std::unique_ptr<ExchangeRecordListData>> rows;
  // A negative record count gives no rows and one above 100 gives 100, so the index stays inside
  // the bounded part of the array.
  const int n = ExchangeBounded(rsp.nRecordNum, kMaxRecords);
  for (int i = 0; i < n; ++i) {
    const TExchangeRecord& r = rsp.astExchangeRecord[i];
    auto row = std::make_unique<ExchangeRecordListData>();
    // The index in 64 bits: a first record near the 32-bit top keeps the largest index.
    row->nDataIndex = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(rsp.iFrom) + i, INT32_MAX));
    row->strGiftName = BytesOf(r.szItemDesc, r.nItemDescLen, sizeof r.szItemDesc);
    row->strExchanger = BytesOf(r.szName, r.nNameLen, sizeof r.szName);
    row->unExchangeTime = r.dwTime;
    rows.push_back(std::move(row));
  }
  return rows;
}

bool ApplyExchangeRecords(int unpackResult, const CResponseFetchExchangeRecord& rsp, LMExchangeDataManager& data) {
  // The unpack result is tested first, because the fields of a reply that failed to unpack mean
  // nothing, its result included.
  if (unpackResult != 0 || rsp.nResultID != 0) return false;
  data.m_nTotalExchangeRecord = rsp.nTotalRecordNum;
  data.m_nExchangeStart = rsp.iFrom;
  data.m_nExchangeTo = rsp.iTo;
  // The new page replaces the old one and is not appended. The rows are owned by the vector, so
  // this assignment destroys the previous ones; a pointer to a row must not be kept across a
  // reply.
  data.m_vecExchangeRecord = ExchangeRecordsFrom(rsp);
  return true;
}

ExchangeCfgOutcome ApplyExchangeCfg(int unpackResult, const CResponseFetchExchangeCfg& rsp, LMExchangeDataManager& data,
                                    std::string* lastTransparent) {
  ExchangeCfgOutcome out;
  if (unpackResult != 0) return out;
  *lastTransparent = BytesOf(rsp.szTransparent, rsp.nTransLen, sizeof rsp.szTransparent);
  // Must stay below the line that stores the transparent bytes: a reply with an error result still
  // passes them on, though its limits are not applied.
  if (rsp.nResultID != 0) return out;
  out.applied = true;
  const int n = ExchangeBounded(rsp.nCfgNum, kMaxCfgs);
  for (int i = 0; i < n; ++i) {
    const TExchangeCfg& cfg = rsp.astExchangeCfg[i];
    // The dynamic part is read only when the count is exactly 1. Otherwise the entry is passed
    // over, and the limits already stored for its id stay.
    if (cfg.nDynamicCfgNum != 1) continue;
    const TDynamicCfg& d = cfg.stDynamicCfg[0];
    // Made anew for each entry, so reserved values of one entry cannot show up in the next one.
    ExchangeDynamicLimit limit;
    limit.dwExchangeID = static_cast<uint32_t>(cfg.iExchangeID);
    limit.iLeftNum = d.iLimitRemain;
    limit.iTotalNum = d.iLimitTotal;
    limit.iMyLeftNum = d.iPersonRemain;
    limit.iMyTotalNum = d.iPersonTotal;
    limit.aiReserved[0] = d.iPersonDuration;
    limit.aiReserved[1] = d.iLimitDuration;
    // Slot 2 keeps the count as received, while the copy below is bounded. A count of 2 fills
    // slots 3 and 4; a count of 12 stays 12 here, but only 8 integers follow, in slots 3 to 10.
    // Whoever reads the slots must bound the count again.
    limit.aiReserved[2] = d.nReserveNum;
    const int reserved = ExchangeBounded(d.nReserveNum, kMaxCfgReserved);
    std::copy_n(d.Reserve, reserved, limit.aiReserved + 3);
    data.setExchangeLimit(limit);
    out.anyDynamic = true;
  }
  return out;
}

// Works in two passes: the first replaces the entry that was exchanged, the second carries the new
// held counts over to other entries that take the same items. Without the second, those entries
// would go on showing what the player held before the exchange.
void ApplyActivityExchange(std::vector<TActivityItemExchange>& stored, const TActivityItemExchange& changed) {
  for (TActivityItemExchange& entry : stored)
    if (entry.iExchangeID == changed.iExchangeID) entry = changed;
  const int held = ExchangeBounded(changed.nSrcItemInfoNum, kMaxSourceItems);
  for (int k = 0; k < held; ++k) {
    // Items are matched by id and not by place, since entries may list them in different orders.
    // If the reply has item 50 first with 3 held, an entry listing item 50 second gets 3 in
    // PlayerSrcItemCount[1].
    const int32_t item = changed.astSrcItemInfo[k].iItemID;
    for (TActivityItemExchange& entry : stored) {
      const int n = ExchangeBounded(entry.nSrcItemInfoNum, kMaxSourceItems);
      for (int i = 0; i < n; ++i)
        if (entry.astSrcItemInfo[i].iItemID == item) entry.PlayerSrcItemCount[i] = changed.PlayerSrcItemCount[k];
    }
  }
}

ActivityExchangeState ReadActivityExchange(const TActivityItemExchange& entry, int64_t now) {
  ActivityExchangeState s;
  // Both ends belong to the open time: an entry ending at 1000 is still open at 1000 and closed at
  // 1001.
  s.open = entry.llStartTime <= now && now <= entry.llEndTime;
  s.daily = entry.nLimitType == 1;
  // A maximum of 0 therefore reads as used up from the start, not as unlimited.
  s.usedUp = entry.nCurExchangeNum >= entry.nMaxExchangeNum;
  const int n = ExchangeBounded(entry.nSrcItemInfoNum, kMaxSourceItems);
  // PlayerSrcItemCount and astSrcItemInfo run in parallel. Places past n stay false, so an entry
  // without source items lacks nothing.
  for (int i = 0; i < n; ++i) {
    s.lacking[i] = entry.PlayerSrcItemCount[i] < entry.astSrcItemInfo[i].iItemCount;
    s.anyLacking = s.anyLacking || s.lacking[i];
  }
  // Returns only after the flags are set, so a closed entry still reports its lacking items and
  // its use; just the button stays None.
  if (!s.open) return s;
  const std::string url = BytesOf(entry.szFakeUrl, entry.nFakeUrlLen, sizeof entry.szFakeUrl);
  // The URL command is offered only when it can help: items are lacking and exchanges remain. Once
  // the entry is used up, more items would change nothing, so it falls through to the greyed
  // button.
  if (!url.empty() && s.anyLacking && !s.usedUp) {
    s.button = ActivityExchangeButton::Action;
    s.actionUrl = url;
  } else if (url.empty()) {
    s.button = s.anyLacking || s.usedUp ? ActivityExchangeButton::ExchangeGreyed : ActivityExchangeButton::Exchange;
  } else {
    // Here a URL exists, and either nothing is lacking or the entry is used up. Testing usedUp
    // alone is therefore enough: when it is false, the player holds all the items.
    s.button = s.usedUp ? ActivityExchangeButton::ExchangeGreyed : ActivityExchangeButton::Exchange;
  }
  return s;
}

}  // namespace NLogic
