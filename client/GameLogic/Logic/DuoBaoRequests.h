// Fillers of the treasure-draw requests: the one player record every request carries, the
// claim of a won prize with its contact details and the weekly report, and the client version
// they carry, read from the device. The fillers are pure: the behaviour gathers the account,
// the version and the player's entries, and sends what these fill.
#pragma once

#include <cstdint>
#include <string>

namespace MRDuoBaoSvrMsgPara {
struct DuoBaoUserInfo;
struct CReqAward;
struct CReqFetchWeeklyReport;
}  // namespace MRDuoBaoSvrMsgPara
namespace Protocol {
struct ServiceAccount;
}

namespace NLogic {

// The client version every request carries: the device's file version "major.minor.build"
// packed by PackClientVersion, each part read as its leading decimal number (a missing part
// counts 0, a fourth is ignored); 0 without a device.
int32_t DuoBaoClientVersion();

// The asking player: game id, account and client types, the packed client version, and the
// open id only when it is 1 to 128 bytes long (else none); never transparent bytes.
void FillDuoBaoUserInfo(MRDuoBaoSvrMsgPara::DuoBaoUserInfo& info, const Protocol::ServiceAccount& account,
                        int32_t clientVersion);

// Award kinds of the prize panel that claim through the treasure-draw service.
inline constexpr int kDuoBaoAwardWithPhone = 1;
inline constexpr int kDuoBaoAwardWithoutPhone = 3;

// A won prize and the contact details held for it.
struct DuoBaoAwardClaim {
  int awardKind = 0;
  int32_t duobaoId = 0;
  uint32_t period = 0;
  uint32_t luckyCode = 0;
  std::string name;       // sent only when 1 to 127 bytes long
  std::string idCard;     // sent only when 1 to 19 bytes long
  std::string phone;      // kind 1 only; at most 20 bytes
  std::string messenger;  // decimal messenger number, or empty for none
};

// The claim of a prize. False (logged without the refused value; nothing to send) for another
// award kind, a phone number longer than 20 bytes or a messenger number that is not a 32-bit
// decimal number. No free text.
bool FillDuoBaoAwardRequest(MRDuoBaoSvrMsgPara::CReqAward& req, const Protocol::ServiceAccount& account,
                            int32_t clientVersion, const DuoBaoAwardClaim& claim);

// The weekly report: the player record and the launcher's key (the text after the first ","
// of the hand-over's value), sent only when it is 1 to 256 bytes long, else none.
void FillDuoBaoWeeklyReportRequest(MRDuoBaoSvrMsgPara::CReqFetchWeeklyReport& req,
                                   const Protocol::ServiceAccount& account, int32_t clientVersion,
                                   const std::string& launchKey);

}  // namespace NLogic
