// NLogic::CBehaviorOuterDailyReward runs the lobby's daily sign-in calendar: it builds the
// month's calendar and each day's rewards from the downloaded "DailySignInReward" table, asks
// the sign-in service (160) which days the player signed (16064), signs today or makes up a
// missed day of the month with a sign-in card (16080), and tells the lobby's views what changed.
// The calendar lives in the CDailyRewardData store the views read.
#pragma once

#include <cstdint>

#include "framework/Logic/Behavior.h"

class CDailyRewardData;
class LMConfigDataBase;

namespace MRDailySignInPara {
struct CRspQuerySignInDataPara;
}

namespace NLogic {

class CBehaviorOuterDailyReward : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorOuterDailyReward";
  static constexpr int kQueryMsgId = 16064;
  static constexpr int kSignMsgId = 16080;
  static constexpr uint8_t kService = 160;
  static constexpr int kTimeoutMs = 8000;
  static constexpr const char* kTableName = "DailySignInReward";
  // The number under which the table is downloaded.
  static constexpr int32_t kTableStuffId = 623;
  // The player-information values refreshed after a sign-in.
  static constexpr int64_t kPlayerInfoFlag = 259;
  // The refusal that has its own texts (no sign-in card left), and the texts.
  static constexpr int32_t kRefusedNoCard = 1006;
  static constexpr uint32_t kTextNoCardTitle = 249;
  static constexpr uint32_t kTextNoCardBody = 250;
  static constexpr uint32_t kTextSignInFailed = 217;
  // Login platforms of the sign-in: the social-network platform, any other.
  static constexpr uint32_t kPlatformSocial = 4;
  static constexpr uint32_t kPlatformOther = 2;

  // Loads the calendar.
  void init() override;
  void registerEvents() override;
  // Window events of the calendar views: the state (100280), today's sign-in (100281) and a
  // make-up of the day in nParam1 (100282). False when handled.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  // Rebuilds the calendar of the server's current month from the table and announces it; a
  // missing table leaves it empty and silent. What the service said of the days of the month
  // loaded before stays when the month is the same; a new month starts with no day signed.
  void doLoadConfig();
  // Asks which days are signed. Not sent (logged) when the open id does not fit the request.
  void reqQuerySignInData();
  // Signs a day of this month: 0 is today; another day uses a sign-in card.
  void reqSignIn(int day);
  void onNotifyRewardStatus(int nResult, const NOVA::CUnknowMsgPara* pMsg);
  void onNotifySign(int nResult, const NOVA::CUnknowMsgPara* pMsg);
  // The player's own settings file (loaded on first use); uin 0 without a local player.
  LMConfigDataBase* getLocalConfigData();

  // The days of the month of a server time.
  static int getDaysInMonth(int64_t serverTime);
  // The calendar of the month of a server time from the table, into a cleared store.
  static void buildCalendar(LMConfigDataBase& table, int64_t serverTime, CDailyRewardData& data);
  // A status answer's bytes applied to the calendar; false (nothing applied) when they do not
  // decode.
  static bool applySignInStatus(const char* body, int16_t length, CDailyRewardData& data);
  static void applySignInStatus(const MRDailySignInPara::CRspQuerySignInDataPara& rsp, CDailyRewardData& data);

private:
  int onConfigDownloaded(int nEventID, LMFramework::LMEventParam* pParam);
  // Rebuilds the calendar when the server's day or month is not the one last loaded.
  void reloadOnNewDay();
};

}  // namespace NLogic
