// Filling the fight requests and reading the fight service's texts: the season rewards and the
// relive reply.
#include "GameLogic/Logic/FightReplies.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <rapidjson/document.h>

#include "GameLogic/Protocol/PfKey.h"
#include "GameLogic/Protocol/ServiceRequests.h"
#include "gen/GameLogic/FightSvr/FightSvrMsgPara.h"
#include "sdk/JsonObject.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

constexpr size_t kFightOpenIdMax = 128;

// Each filler calls this before it writes a field, so a refused request stays exactly as the
// caller passed it. An id of 128 bytes still passes and one of 129 is refused; the request
// argument is used for the log line alone.
bool FightOpenIdFits(const Protocol::ServiceAccount& account, const char* request) {
  if (account.openId.size() <= kFightOpenIdMax) return true;
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s not sent: an open id of %zu bytes exceeds %zu", request, account.openId.size(),
         kFightOpenIdMax);
  return false;
}

// The fields every fight request carries: game id, client and account type, open id.
template <class Req>
void FillIdentity(Req& req, const Protocol::ServiceAccount& account) {
  req.iAppID = account.gameId;
  req.iClientType = account.clientType;
  req.iAccountType = account.accountType;
  req.set_szOpenId(account.openId.data(), account.openId.size());
}

// The head of the enrol, end and detail requests: no transparent bytes, the player's number,
// the identity and the abilities.
template <class Req>
void FillSessionHead(Req& req, const Protocol::ServiceAccount& account) {
  req.nTransparentLen = 0;
  req.dwUin = account.uin;
  FillIdentity(req, account);
  req.iAbilityBits = kFightAbilityBits;
}

// Compares plain characters, so neither the locale nor a negative char value affects the result.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Leading blanks skipped, then (when signed) one sign, digits read up to the first other
// character, clamped to the 32-bit range.
int32_t ReadPart(const std::string& text, size_t from, size_t to, bool withSign) {
  while (from < to && IsBlank(text[from])) ++from;
  bool negative = false;
  // Without withSign a minus is just another character that ends the number, so "-5" gives 0 there
  // and -5 with it. Blanks after the sign are not skipped: "- 5" gives 0.
  if (withSign && from < to && (text[from] == '-' || text[from] == '+')) negative = text[from++] == '-';
  int64_t value = 0;
  // INT32_MIN is widened before it is negated, because 2147483648 does not fit in 32 bits.
  const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
  // Clamping after every digit keeps value at or below the limit, so the next multiplication by
  // ten stays far inside 64 bits however long the digit run is. "99999999999" ends as 2147483647.
  for (; from < to && text[from] >= '0' && text[from] <= '9'; ++from)
    value = std::min<int64_t>(value * 10 + (text[from] - '0'), limit);
  return static_cast<int32_t>(negative ? -value : value);
}

// Calls take(entry) with the four parts of every entry of exactly four parts.
template <class Take>
void ForEachSeasonEntry(const std::string& text, bool withSign, Take take) {
  size_t start = 0;
  // The comparison lets start equal the text's size, so an empty text or the empty piece after a
  // closing ";" gets one pass, finds no commas and is skipped.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    // The commas of the entry: exactly three make four parts.
    size_t commas[3];
    int n = 0;
    bool four = true;
    for (size_t i = start; i < end; ++i) {
      if (text[i] != ',') continue;
      // A fourth comma ends the scan before anything is written past the three slots.
      if (n == 3) {
        four = false;
        break;
      }
      commas[n++] = i;
    }
    // With "7,1001,0,5;8,9" the first entry is taken as {7, 1001, 0, 5} and the second, with one
    // comma, is dropped. Empty parts still count: "1,,3,4" gives {1, 0, 3, 4}.
    if (four && n == 3) {
      take(std::array<int32_t, 4>{
          ReadPart(text, start, commas[0], withSign), ReadPart(text, commas[0] + 1, commas[1], withSign),
          ReadPart(text, commas[1] + 1, commas[2], withSign), ReadPart(text, commas[2] + 1, end, withSign)});
    }
    start = end + 1;
  }
}

}  // namespace

bool FillEnrollFightRequest(FightSvr::CReqEnrollFight& req, const Protocol::ServiceAccount& account, int32_t sceneId,
                            int32_t enrollType) {
  if (!FightOpenIdFits(account, "fight enrolment")) return false;
  FillSessionHead(req, account);
  req.iSceneID = sceneId;
  req.iEnrollType = enrollType;
  return true;
}

bool FillEndFightRequest(FightSvr::CReqEndFight& req, const Protocol::ServiceAccount& account, int32_t sceneId,
                         bool forceEnd, int32_t endReason) {
  if (!FightOpenIdFits(account, "fight end")) return false;
  FillSessionHead(req, account);
  req.iSceneID = sceneId;
  req.chForceEnd = forceEnd ? 1 : 0;
  req.iEndReason = endReason;
  return true;
}

bool FillFightDetailRequest(FightSvr::CReqFetchFightDetail& req, const Protocol::ServiceAccount& account) {
  if (!FightOpenIdFits(account, "fight detail request")) return false;
  FillSessionHead(req, account);
  req.set_szOpenKey(account.openKey.data(), account.openKey.size());
  // The key is the same constant for every account, unlike the account's own values around it.
  req.set_szPfKey(Protocol::kPfKey, Protocol::kPfKeyLen);
  req.set_szPf(account.pf.data(), account.pf.size());
  req.set_szPayToken(account.payToken.data(), account.payToken.size());
  return true;
}

bool FillFightDuanRecordRequest(FightSvr::CReqFetchFightDuanRecord& req, const Protocol::ServiceAccount& account) {
  if (!FightOpenIdFits(account, "fight record request")) return false;
  FillIdentity(req, account);
  return true;
}

bool FillFightHeadFrameRequest(FightSvr::CReqUpdateFightHeadFrame& req, const Protocol::ServiceAccount& account,
                               int32_t appId, int32_t headFrameItemId) {
  if (!FightOpenIdFits(account, "head frame request")) return false;
  FillIdentity(req, account);
  // Has to follow FillIdentity, which has just put the account's game id into this same field.
  req.iAppID = appId;
  req.iFightHeadFrameItemID = headFrameItemId;
  return true;
}

std::vector<SeasonReward> ParseSeasonRewards(const std::string& text) {
  std::vector<SeasonReward> rewards;
  // Read without signs, so a fourth part of "-5" becomes a count of 0 here, while
  // ParseSeasonRewardEntries keeps -5.
  ForEachSeasonEntry(text, false, [&](const std::array<int32_t, 4>& entry) {
    rewards.push_back({entry[1], entry[3]});
  });
  return rewards;
}

std::vector<std::array<int32_t, 4>> ParseSeasonRewardEntries(const std::string& text) {
  std::vector<std::array<int32_t, 4>> entries;
  ForEachSeasonEntry(text, true, [&](const std::array<int32_t, 4>& entry) { entries.push_back(entry); });
  return entries;
}

ReliveReply ParseReliveReply(int transportCode, const std::string& text) {
  ReliveReply reply;
  reply.code = transportCode;
  rapidjson::Document doc;
  if (!NOVA::ParseJsonObject(text.data(), text.size(), &doc)) return reply;
  // A missing "ret" leaves the transport code set above in place, which is why that assignment
  // comes first.
  NOVA::JsonInt(doc, "ret", &reply.code);
  // The result is kept so that a balance of 0 can be told from a reply that gave none.
  reply.hasLeftDiamond = NOVA::JsonInt(doc, "left_diamond", &reply.leftDiamond);
  NOVA::JsonInt(doc, "cur_heart_count", &reply.curHeart);
  NOVA::JsonInt(doc, "plus_fight_score", &reply.plusFightScore);
  NOVA::JsonInt(doc, "plus_heart_count", &reply.plusHeart);
  NOVA::JsonInt(doc, "relive_count", &reply.reliveCount);
  NOVA::JsonInt(doc, "max_relive_count", &reply.maxReliveCount);
  NOVA::JsonInt(doc, "total_relive_cnt", &reply.totalReliveCount);
  NOVA::JsonInt(doc, "cost_diamond_count", &reply.costDiamond);
  NOVA::JsonInt(doc, "cur_fight_score", &reply.curFightScore);
  return reply;
}

}  // namespace NLogic
