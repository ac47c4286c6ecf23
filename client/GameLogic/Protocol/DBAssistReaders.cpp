/*
 * Reads avatar kinds and round counts out of decoded DBAssistSvr structs, and works out how many
 * reliefs are left today. Announced lengths are clamped to the real array sizes before use, and
 * missing or unreadable data gives a zero or default result instead of an error. The relief count
 * compares day numbers counted from 1 January 2008.
 */
#include "GameLogic/Protocol/DBAssistReaders.h"

#include <algorithm>

#include "Data/Sub/ServersTime.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"

namespace Protocol {
namespace {

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year, which puts the leap day last.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months run from March = 0, so 1 January gives month 10 and day 306 of the shifted year. The
  // unsigned wrap of -3 cancels out in the sum.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1 January 2008 becomes year 2007, era 5, doe 2862: 730485 + 2862 - 719468 = 13879.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

int AvatarKind(int16_t reservedLen, const char* reserved) {
  // Also stops a negative length, which the unsigned cast below would turn into a huge one.
  if (reservedLen < 1) return 0;
  DBAssistSvr::TAvatarReserved kind;
  kind.chAvatarType = 0;
  if (kind.unpack(reserved, static_cast<uint32_t>(reservedLen), nullptr, 0) != 0) return 0;
  return kind.chAvatarType;
}

int AvatarKind(const DBAssistSvr::TAvatar& avatar) {
  return AvatarKind(std::min<int16_t>(avatar.nReservedLen, sizeof avatar.szReserved), avatar.szReserved);
}

int AvatarKind(const DBAssistSvr::CRspChangeAvatar& rsp) {
  return AvatarKind(std::min<int16_t>(rsp.nReservedLen, sizeof rsp.szReserved), rsp.szReserved);
}

AvatarRounds RoundStatsOf(const DBAssistSvr::TAvatarRoundStatInfo& info, int32_t avatarId) {
  constexpr int kCapacity = sizeof info.astAvatarRoundInfoList / sizeof info.astAvatarRoundInfoList[0];
  // A negative count simply skips the loop.
  const int n = std::min<int>(info.nAvatarRoundInfoListLen, kCapacity);
  for (int i = 0; i < n; ++i) {
    const auto& item = info.astAvatarRoundInfoList[i];
    if (item.iAvatarID == avatarId) return AvatarRounds{item.iTotalRoundNum, item.iWinRoundNum};
  }
  return {};
}

int16_t ReliefDayNumber(std::time_t when) {
  // Local time makes the day change at midnight in the device's time zone.
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return 0;
  const int64_t days = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                     static_cast<unsigned>(local.tm_mday)) -
                       DaysFromCivil(2008, 1, 1);
  return static_cast<int16_t>(days);
}

int32_t ReliefLeft(int32_t lastReliefDay, int32_t givenThatDay, int32_t perDay, int16_t today) {
  // With 3 a day and 1 given, 2 are left on that day and 3 on the next.
  return lastReliefDay < today ? perDay : perDay - givenThatDay;
}

int32_t ReliefLeftToday(int32_t lastReliefDay, int32_t givenThatDay, int32_t perDay) {
  const std::time_t now = LMServersTime::getInstance()->calcCurServersTime();
  return ReliefLeft(lastReliefDay, givenThatDay, perDay, ReliefDayNumber(now));
}

}  // namespace Protocol
