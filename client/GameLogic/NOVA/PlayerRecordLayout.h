// Byte layout of the player record the SDK event handler writes for the table logic (host
// byte order): the translation writes it, the table's user unit reads it.
#pragma once

namespace GameMsgTranlateUitl {
// Inline: the translation names these directly, a reader takes just this set with a using-directive.
inline namespace PlayerRecordLayout {

enum PlayerRecordOffset : int {
  kRecPlayerId = 0,
  kRecUin = 4,
  kRecUinLookOn = 8,
  kRecTableId = 12,
  kRecStatus = 14,
  kRecSeatId = 16,
  kRecNickLen = 18,
  kRecNick = 20,
  kRecFlag84 = 84,
  kRecSex = 85,
  kRecLevel = 88,
  kRecExperience = 92,
  kRecBean = 96,
  kRecHeart = 104,
  kRecTextLen = 106,
  kRecText = 108,
  kRecAvatarId = 236,
  kRecAvatarLevel = 240,
  kRecSkillNum = 244,
  kRecSkills = 248,
  kRecClientType = 376,
  kRecAccountType = 380,
  kRecHeadUrlLen = 384,
  kRecHeadUrl = 386,
  kRecScore = 648,
  kRecVipLen = 656,
  kRecVip = 658,
  kRecValue724 = 724,
  kRecExtBlock = 728,
};

// Room of the counted texts and blocks (bytes).
constexpr int kNickRoom = 64;
constexpr int kTextRoom = 128;
constexpr int kHeadUrlRoom = 262;
constexpr int kVipRoom = 66;
constexpr int kSkillRoom = 32;
constexpr int kExtBlockRoom = 1032;

}  // namespace PlayerRecordLayout
}  // namespace GameMsgTranlateUitl
