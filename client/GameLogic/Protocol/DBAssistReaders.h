// What the lobby reads out of the database-assistance replies: an avatar's kind from its
// reserved bytes, an avatar's round statistics, and the reliefs left today.
#pragma once

#include <cstdint>
#include <ctime>

namespace DBAssistSvr {
struct TAvatar;
struct CRspChangeAvatar;
struct TAvatarRoundStatInfo;
}  // namespace DBAssistSvr

namespace Protocol {

// The kind the reserved bytes hold: their first byte, 0 when there are none.
int AvatarKind(int16_t reservedLen, const char* reserved);
int AvatarKind(const DBAssistSvr::TAvatar& avatar);
int AvatarKind(const DBAssistSvr::CRspChangeAvatar& rsp);

struct AvatarRounds {
  int32_t total = 0;
  int32_t won = 0;
};
// The first entry of the list (up to its count, at most 64) for that avatar; 0 and 0 without one.
AvatarRounds RoundStatsOf(const DBAssistSvr::TAvatarRoundStatInfo& info, int32_t avatarId);

// Whole local days from 1 January 2008 to `when` (local time), as the 16-bit day number the
// relief service keeps.
int16_t ReliefDayNumber(std::time_t when);
// Reliefs left on day `today`: all of the day's when the last relief was on an earlier day,
// else those not yet given.
int32_t ReliefLeft(int32_t lastReliefDay, int32_t givenThatDay, int32_t perDay, int16_t today);
// As ReliefLeft, today taken from the server-corrected clock.
int32_t ReliefLeftToday(int32_t lastReliefDay, int32_t givenThatDay, int32_t perDay);

}  // namespace Protocol
