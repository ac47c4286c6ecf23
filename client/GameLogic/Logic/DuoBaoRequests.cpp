/*
 * Fills the treasure-draw requests field by field and packs the device's file version into the
 * number they carry. The award and report fillers share FillDuoBaoUserInfo for the player record,
 * so the account is mapped in one place. Texts travel as bytes with a separate count, and that
 * count is set to 0 where a text is left out. The award filler makes its checks before its first
 * write, so a refused claim leaves the request as it was.
 */
#include "GameLogic/Logic/DuoBaoRequests.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "GameLogic/Logic/ExchangeReplies.h"
#include "GameLogic/Protocol/ServiceRequests.h"
#include "gen/GameLogic/MRDuoBaoSvrMsgPara/MRDuoBaoSvrMsgPara.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

using MRDuoBaoSvrMsgPara::CReqAward;
using MRDuoBaoSvrMsgPara::CReqFetchWeeklyReport;
using MRDuoBaoSvrMsgPara::DuoBaoUserInfo;

int32_t DuoBaoClientVersion() {
  NOVA::LMDeviceInfo* device = NOVA::LMDeviceInfo::GetInstance();
  if (device == nullptr) return 0;
  const std::string text = device->GetFileVersion();
  uint32_t part[3] = {0, 0, 0};
  const char* at = text.c_str();
  for (int i = 0; i < 3; ++i) {
    char* next = nullptr;
    // strtoul leaves next at the first character it did not use, and the search for "." starts
    // there, so a suffix is skipped: "5.12b.7.9" gives 5, 12 and 7. A part without digits counts 0
    // and the walk goes on.
    part[i] = static_cast<uint32_t>(std::strtoul(at, &next, 10));
    at = std::strchr(next, '.');
    if (at == nullptr) break;
    ++at;
  }
  return PackClientVersion(part[0], part[1], part[2]);
}

void FillDuoBaoUserInfo(DuoBaoUserInfo& info, const Protocol::ServiceAccount& account, int32_t clientVersion) {
  info.iGameID = account.gameId;
  info.iAccountType = account.accountType;
  info.iClientType = account.clientType;
  info.iClientVersion = clientVersion;
  // Zeroed before the test, so an empty or overlong id goes out as none and not with a count left
  // from earlier use.
  info.nOpenIdLen = 0;
  if (!account.openId.empty() && account.openId.size() <= sizeof info.szOpenId)
    info.set_szOpenId(account.openId.data(), account.openId.size());
  info.nTransLen = 0;
}

namespace {

// Copies a contact text only when it is 1 to room - 1 bytes long; else the count stays 0.
template <size_t N>
void SetBounded(char (&field)[N], int16_t& count, const std::string& text, size_t room) {
  count = 0;
  // room is an exclusive limit and N the field's real size; both must hold before the copy. With
  // room 20 a text of 19 bytes is sent and one of 20 is left out, not cut. No terminator is
  // written, so the count alone marks the end.
  if (!text.empty() && text.size() < room && text.size() <= N) {
    std::memcpy(field, text.data(), text.size());
    count = static_cast<int16_t>(text.size());
  }
}

}  // namespace

bool FillDuoBaoAwardRequest(CReqAward& req, const Protocol::ServiceAccount& account, int32_t clientVersion,
                            const DuoBaoAwardClaim& claim) {
  if (claim.awardKind != kDuoBaoAwardWithPhone && claim.awardKind != kDuoBaoAwardWithoutPhone) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "treasure-draw award not sent: award kind %d claims elsewhere", claim.awardKind);
    return false;
  }
  auto& contact = req.stUserExchangeInfo;
  const bool withPhone = claim.awardKind == kDuoBaoAwardWithPhone;
  // The phone matters only for the kind that sends it: an overlong one does not refuse a claim
  // without phone, whose count is set to 0 below.
  if (withPhone && claim.phone.size() > sizeof contact.szPhoneNum) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "treasure-draw award not sent: a phone number longer than %zu bytes",
           sizeof contact.szPhoneNum);
    return false;
  }
  uint32_t messenger = 0;
  // The empty test has to come first, because ParseMessengerNumber refuses empty text; here no
  // number is allowed and is sent as 0.
  if (!claim.messenger.empty() && !ParseMessengerNumber(claim.messenger, &messenger)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA",
           "treasure-draw award not sent: the messenger number is not a 32-bit decimal number");
    return false;
  }
  FillDuoBaoUserInfo(req.stUserInfo, account, clientVersion);
  SetBounded(contact.szNickName, contact.nNickNameLen, claim.name, 128);
  SetBounded(contact.szIDCard, contact.nIDCardLen, claim.idCard, 20);
  contact.nPhoneNumLen = 0;
  if (withPhone) contact.set_szPhoneNum(claim.phone.data(), claim.phone.size());
  contact.dwPingoNum = messenger;
  req.iDuobaoID = claim.duobaoId;
  req.dwPeriod = claim.period;
  req.dwLuckyCode = claim.luckyCode;
  req.nDescLen = 0;
  return true;
}

void FillDuoBaoWeeklyReportRequest(CReqFetchWeeklyReport& req, const Protocol::ServiceAccount& account,
                                   int32_t clientVersion, const std::string& launchKey) {
  FillDuoBaoUserInfo(req.stUserInfo, account, clientVersion);
  // Same rule as for the open id: a key that does not fit is left out whole, since a cut key would
  // be a different key.
  req.nOpenKeyLen = 0;
  if (!launchKey.empty() && launchKey.size() <= sizeof req.szOpenKey)
    req.set_szOpenKey(launchKey.data(), launchKey.size());
}

}  // namespace NLogic
