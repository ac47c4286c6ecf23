// What the competitive and item behaviours make of the fight service's messages: the account
// fields of the five fight requests, the last season's rewards read from the fight-detail
// reply's reward text, and the relive's web reply.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace FightSvr {
struct CReqEnrollFight;
struct CReqEndFight;
struct CReqFetchFightDetail;
struct CReqFetchFightDuanRecord;
struct CReqUpdateFightHeadFrame;
}  // namespace FightSvr
namespace Protocol {
struct ServiceAccount;
}

namespace NLogic {

// The client abilities every fight request announces.
inline constexpr int32_t kFightAbilityBits = 3;
// The head frame every player may show.
inline constexpr int32_t kDefaultFightHeadFrame = 32010000;

// Fillers of the fight requests from the session's account. Each returns false, logs and
// leaves nothing to send when the open id is longer than the 128 bytes the request holds: an
// identity is never cut. Transparent bytes stay empty; open key, platform and pay token are cut
// to 256 bytes.
bool FillEnrollFightRequest(FightSvr::CReqEnrollFight& req, const Protocol::ServiceAccount& account, int32_t sceneId,
                            int32_t enrollType);
bool FillEndFightRequest(FightSvr::CReqEndFight& req, const Protocol::ServiceAccount& account, int32_t sceneId,
                         bool forceEnd, int32_t endReason);
bool FillFightDetailRequest(FightSvr::CReqFetchFightDetail& req, const Protocol::ServiceAccount& account);
bool FillFightDuanRecordRequest(FightSvr::CReqFetchFightDuanRecord& req, const Protocol::ServiceAccount& account);
// The head-frame request carries the facade's application id (given as its number) in place of
// the game id.
bool FillFightHeadFrameRequest(FightSvr::CReqUpdateFightHeadFrame& req, const Protocol::ServiceAccount& account,
                               int32_t appId, int32_t headFrameItemId);

// One reward of the last season: an item and its number.
struct SeasonReward {
  int32_t itemId = 0;
  int32_t count = 0;
};

// The rewards of a season reward text: entries separated by ";", each four decimal integers
// separated by ","; entries of another number of parts are skipped. A part skips leading blanks
// and reads digits up to the first other character (none: 0; beyond the 32-bit range: its
// largest value). Of an entry the second integer is the item, the fourth its number.
std::vector<SeasonReward> ParseSeasonRewards(const std::string& text);
// The same entries whole, as the fight-detail reply's season rewards are kept: the four
// integers of each entry of exactly four parts, in order, each read as a decimal with an
// optional sign (none: 0; beyond the 32-bit range: its nearest value).
std::vector<std::array<int32_t, 4>> ParseSeasonRewardEntries(const std::string& text);

// The ranked relive's web reply. The code starts as the transport's code and takes "ret" when
// the text is a JSON object whose "ret" is an integer; each value is its integer member, 0 when
// missing or not an integer (also for a text that is no JSON object).
struct ReliveReply {
  int32_t code = 0;
  bool hasLeftDiamond = false;
  int32_t leftDiamond = 0;
  int32_t curHeart = 0;
  int32_t plusFightScore = 0;
  int32_t plusHeart = 0;
  int32_t reliveCount = 0;
  int32_t maxReliveCount = 0;
  int32_t totalReliveCount = 0;
  int32_t costDiamond = 0;
  int32_t curFightScore = 0;
};
ReliveReply ParseReliveReply(int transportCode, const std::string& text);

}  // namespace NLogic
