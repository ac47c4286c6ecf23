// NLogic::CBehaviorAvartarExpCard: avatars held for a time or for a number of games, and the
// experience cards of the bag that become them. It exchanges a card for its avatar, keeps one
// expiry count-down per time-limited avatar, follows the game server's avatar changes and, after
// each game, reminds the player of a by-count avatar's last game or a by-time avatar's last
// three minutes. Present in the lobby and at every table.
#pragma once

#include <cstdint>
#include <map>

#include "framework/Logic/Behavior.h"

namespace ItemExchangeMsgPara {
struct CResponseAvatarExchange;
}  // namespace ItemExchangeMsgPara

namespace NLogic {

class CBehaviorAvartarExpCard : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorAvartarExpCard";
  static constexpr int kMsgAvatarExchange = 17099;
  static constexpr uint8_t kLogicService = 160;
  static constexpr int kTimeoutMs = 8000;
  // The game server's notices as the game service delivers them.
  static constexpr int kAvatarChangeEvent = 40175;
  static constexpr int kGameEndEvent = 40015;
  static constexpr int16_t kAvatarChangeTag = 10031;
  // Strings of the outer-game string table.
  static constexpr int kStrExchangeFailed = 437;
  static constexpr int kStrRewardCaption = 438;
  static constexpr int kStrShareText = 441;
  static constexpr int kStrGameEndReminder = 446;
  static constexpr int kStrExpiredNotice = 447;
  static constexpr int kStrExchangeRefused = 448;
  static constexpr int kRefusedResult = 27;
  // Expiry count-downs end this long after the avatar does, or this long from now when it has.
  static constexpr int32_t kExpiryGrace = 15;
  static constexpr int32_t kLateExpiry = 60;
  static constexpr int32_t kExpiryPeriod = 60;
  // A by-time avatar with this many seconds or fewer left gets the game-end reminder.
  static constexpr int32_t kReminderSeconds = 180;

  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  void reqExchangeExpCard(int32_t nItemID);
  void registerExpiry(int32_t nAvatarID, int32_t nExpiryTime);
  void unregExpiry(int32_t nAvatarID);
  void updateAvartarData(const ItemExchangeMsgPara::CResponseAvatarExchange& rsp);
  void showAvartarExpiredTime(int32_t nAvatarID);

  // Avatar id to count-down token.
  const std::map<int32_t, int32_t>& expiries() const { return m_mapExpiry; }

private:
  int onAvartarChange(int nEventID, LMFramework::LMEventParam* pParam);
  int onTimeCountDownTimeUp(int nEventID, LMFramework::LMEventParam* pParam);
  int onGameEndMsg(int nEventID, LMFramework::LMEventParam* pParam);

  std::map<int32_t, int32_t> m_mapExpiry;
};

}  // namespace NLogic
