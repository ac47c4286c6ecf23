// The lobby's services of the loopback world, as the directory answers them for one player:
// the mission service (the mission library and tabs, the player's missions, their states and
// rewards, the mission login), the player-configuration store, the bean relief, last week's rank
// rewards, the treasure page, the newbie checks, the customised configurations, ranked play,
// the match list, its series and their sign-ups, the buy and pay limits; and the report server's receipt of
// the quality records. Each answer is packed by the
// message's own codec from the request it answers; an empty answer means the request did not
// unpack (the directory then stays silent). AnswerLobbyServices puts them all on a directory.
// Plain Chinese texts of this project's own.
#pragma once

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/GameLogic/FetchMissionStatusPara/FetchMissionStatusPara.h"
#include "gen/GameLogic/FightSvr/FightSvrMsgPara.h"
#include "gen/GameLogic/LogicServicePlayerConfig/MRPlayerConfigMsgPara.h"
#include "gen/GameLogic/LogicServiceTreasureHuntForClient/TreasureHuntForClientMsgPara.h"
#include "gen/GameLogic/MRGetBuyLimitInfo/MRGetBuyLimitInfoPara.h"
#include "gen/GameLogic/MRHighPayLimit/MRHighPayLimitMsgPara.h"
#include "gen/GameLogic/MRMissionWareHouse/MRMissionWareHousePara.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"
#include "gen/GameLogic/MarloOlympicSvr/OlympicSvrMsgPara.h"
#include "gen/GameLogic/VEXELNewbieGuidePara/VEXELNewbieGuidePara.h"
#include "gen/sdk/MissionSvr/MissionMsgPara.h"
#include "gen/sdk/ReportMsgPara/ReportMsgPara.h"
#include "peers/LobbyTables.h"
#include "peers/RankedTables.h"
#include "peers/MatchEntry.h"
#include "peers/PackedPara.h"
#include "peers/PeerServer.h"
#include "peers/TableMessages.h"

namespace peers {

// The request's message class as its codec reads it; null when it does not unpack.
template <class M>
std::unique_ptr<M> UnpackedRequest(const PeerPacket& request) {
  auto message = std::make_unique<M>();
  if (request.para.size() < 2 || message->Unpack(request.para.data(), static_cast<int16_t>(request.para.size())) != 0)
    return nullptr;
  return message;
}

// Copies a text into a counted byte field, cut to the field.
template <class Length, size_t N>
void PutText(Length& length, char (&field)[N], const std::string& text) {
  const size_t n = std::min(text.size(), N);
  if (n > 0) std::memcpy(field, text.data(), n);
  length = static_cast<Length>(n);
}

// The player the services know.
struct LobbyPlayer {
  uint32_t uin = 0;
  std::string nick;
  int64_t beans = 0;
  int32_t level = 1;
};

// ---------------------------------------------------------------------------------- missions

// One mission of the player: its id and type (11 daily, 36 weekly), title, description, the
// count to reach and the progress made, and the reward (an item and its count).
struct LobbyMission {
  int32_t id;
  int32_t type;
  const char* title;
  const char* desc;
  int32_t count;
  int32_t progress;
  int32_t rewardItem;
  int32_t rewardCount;
};

// The mission states the service reports: under way, done with the reward waiting, rewarded.
constexpr int16_t kMissionUnderWay = 2;
constexpr int16_t kMissionRewardWaiting = 3;
constexpr int16_t kMissionRewarded = 4;
// The mission system state of a mission the player has (accepted).
constexpr int32_t kMissionAccepted = 1;
constexpr int32_t kBeanItem = 40000001;

inline const std::vector<LobbyMission>& LobbyMissions() {
  static const std::vector<LobbyMission> missions = {
      {101, 11, "对局三局", "完成三局经典玩法对局", 3, 1, kBeanItem, 1000},
      {102, 11, "赢得一局", "在任意场次赢得一局", 1, 1, kBeanItem, 800},
      {103, 11, "当一次地主", "在对局中成为地主一次", 1, 0, 10011, 1},
      {201, 36, "一周对局二十局", "本周完成二十局对局", 20, 6, kBeanItem, 5000},
      {202, 36, "一周连胜三局", "本周连续赢得三局", 3, 0, 10012, 1},
      {301, 20, "每日登录", "每天登录即可领取福卡", 1, 1, 10012, 1},
  };
  return missions;
}

// The mission library ("MissionSysConfig"): every mission's texts, count and reward.
inline std::string MissionLibraryTable() {
  const std::vector<LobbyMission>& missions = LobbyMissions();
  std::string table = "[all]\nLibCount=" + std::to_string(missions.size()) + "\n[FuliMission]\npcShow=1\n";
  for (size_t i = 0; i < missions.size(); ++i) {
    const LobbyMission& m = missions[i];
    const bool beans = m.rewardItem == kBeanItem;
    table += "[MissonLib" + std::to_string(i) + "]\nidtype=" + std::to_string(m.type) + "\nid=" + std::to_string(m.id) +
             "\ntitle=" + m.title + "\ndesc=" + m.desc + "\ncount=" + std::to_string(m.count) +
             "\nrewarddesc=" + (beans ? "欢乐豆" : "道具") + "\nvalue=" + std::to_string(m.rewardCount) +
             "\nunit=" + (beans ? "豆" : "个") + "\nitemID=" + std::to_string(m.rewardItem) +
             "\ntime=\nspecialID=0\ngoto=\ngotoFuli=\npcGoto=llcustom@quick_start\npcShow=1\n";
  }
  return table;
}

// The mission centre's tabs ("MissionSystemTabConfig"): daily and weekly missions.
inline std::string MissionTabTable() {
  return "[all]\nTypeCount=2\n[MissionType0]\nname=每日任务\ntype=11\nchange=0\ndesc=每天零点刷新\nvalue=0\n"
         "[MissionType1]\nname=每周任务\ntype=36\nchange=0\ndesc=每周一零点刷新\nvalue=0\n"
         "[DailyLoopMissionSort]\nidSort=101,102,103\n[WeeklyMissionSort]\nidSort=201,202\n";
}

// The mission service of the player: the missions of LobbyMissions, each under way until its
// count is reached, then its reward waits until taken.
class MissionBoard {
public:
  static constexpr int32_t kFetch = 100;
  static constexpr int16_t kNotDone = 1;  // a reward asked for a mission not done, or taken

  explicit MissionBoard(uint32_t uin) : m_uin(uin) {}

  int16_t State(const LobbyMission& mission) const {
    if (m_rewarded.count(mission.id) != 0) return kMissionRewarded;
    return mission.progress >= mission.count ? kMissionRewardWaiting : kMissionUnderWay;
  }

  // The mission fetch (16006): for a fetch (command 100), the player's missions, accepted,
  // with their states and progress and the reward in their texts; any other command is
  // answered without missions. The request's command comes back in the reserved value.
  std::string Fetch(const PeerPacket& request) const {
    const auto req = UnpackedRequest<MRMissionWareHouse::CReqFetMissionFmWHPara>(request);
    if (req == nullptr) return std::string();
    auto rsp = std::make_unique<MRMissionWareHouse::CRspFetMissionFmWHPara>();
    rsp->nM_shResultID = 0;
    rsp->nM_shTransparentLen = std::clamp<int16_t>(req->nM_shTransparentLen, 0, sizeof rsp->szM_ucTransparent);
    if (rsp->nM_shTransparentLen > 0)
      std::memcpy(rsp->szM_ucTransparent, req->szM_ucTransparent, static_cast<size_t>(rsp->nM_shTransparentLen));
    rsp->dwM_unUin = m_uin;
    rsp->iM_iAccountType = req->iM_iAccountType;
    rsp->iM_iGameID = req->iM_iGameID;
    rsp->iM_iConfVersion = 1;
    rsp->iM_iReserver = req->iM_iCmdID;
    rsp->iM_iMissionType = req->iM_iMissionType;
    rsp->iM_MissionID = req->iM_MissionID;
    if (req->iM_iCmdID == kFetch) {
      const std::vector<LobbyMission>& missions = LobbyMissions();
      const size_t count = std::min(missions.size(), std::size(rsp->astM_stNewMissionInfo));
      for (size_t i = 0; i < count; ++i) Describe(missions[i], rsp->astM_stNewMissionInfo[i]);
      rsp->iM_iNewMissionNum = static_cast<int32_t>(count);
    }
    return PackedPara(*rsp);
  }

  // A mission's reward (16008): given once for a mission done, with the mission as it stands
  // after; refused for a mission not done, rewarded already or unknown.
  std::string Reward(const PeerPacket& request) {
    const auto req = UnpackedRequest<MRMissionWareHouse::CReqAcptMissionFmWHPara>(request);
    if (req == nullptr) return std::string();
    auto rsp = std::make_unique<MRMissionWareHouse::CRspAcptMissionFmWHPara>();
    rsp->dwM_unUin = m_uin;
    rsp->iM_iAccountType = req->iM_iAccountType;
    rsp->iM_iGameID = req->iM_iGameID;
    rsp->iM_iMissionType = req->iM_iMissionType;
    rsp->iM_MissionID = req->iM_iMissionID;
    const std::vector<LobbyMission>& missions = LobbyMissions();
    const auto mission = std::find_if(missions.begin(), missions.end(),
                                      [&](const LobbyMission& m) { return m.id == req->iM_iMissionID; });
    if (mission == missions.end() || State(*mission) != kMissionRewardWaiting) {
      rsp->nM_shResultID = kNotDone;
      PutText(rsp->nM_shResultInfoLen, rsp->szM_ucResultInfo, std::string("任务还没有完成或奖励已经领过了"));
      return PackedPara(*rsp);
    }
    m_rewarded.insert(mission->id);
    rsp->nM_shResultID = 0;
    rsp->iM_iMissionRewardNum = 1;
    rsp->iM_iRewardNum = 1;
    rsp->astM_astReward[0].iIItemID = mission->rewardItem;
    rsp->astM_astReward[0].iIItemCount = mission->rewardCount;
    Describe(*mission, rsp->astM_stNewMissionInfo[0]);
    rsp->iM_iNewMissionNum = 1;
    return PackedPara(*rsp);
  }

  // Takes the reward of a mission done and not rewarded yet (the web mission service's reward):
  // true with the mission in `taken`; false for a mission not done, rewarded already or unknown.
  bool Take(int32_t id, LobbyMission* taken) {
    const std::vector<LobbyMission>& missions = LobbyMissions();
    const auto mission =
        std::find_if(missions.begin(), missions.end(), [&](const LobbyMission& m) { return m.id == id; });
    if (mission == missions.end() || State(*mission) != kMissionRewardWaiting) return false;
    m_rewarded.insert(mission->id);
    *taken = *mission;
    return true;
  }

  // The mission states (7304): every mission of the player with its state and progress, the
  // asker's transparent value back.
  std::string Status(const PeerPacket& request) const {
    const auto req = UnpackedRequest<MissionSvr::CReqFetchMissionStatusPara>(request);
    if (req == nullptr) return std::string();
    auto rsp = std::make_unique<MissionSvr::CRspFetchMissionStatusPara>();
    rsp->nResultID = 0;
    rsp->dwUin = m_uin;
    rsp->iTransparent = req->iTransparent;
    rsp->m_shGameID = req->m_shGameID;
    rsp->dwSceneID = req->dwSceneID;
    rsp->iMissionClientType = req->iMissionClientType;
    const std::vector<LobbyMission>& missions = LobbyMissions();
    const size_t count = std::min(missions.size(), std::size(rsp->astMissionStatus));
    for (size_t i = 0; i < count; ++i) {
      MissionSvr::CMissionStatus& status = rsp->astMissionStatus[i];
      status.m_shGameID = req->m_shGameID;
      status.m_shMissionID = static_cast<int16_t>(missions[i].id);
      status.m_shMissionStatus = State(missions[i]);
      status.m_ushCountValueNum = 1;
      status.m_alCountValue[0] = missions[i].progress;
    }
    rsp->m_ushMissionNum = static_cast<uint16_t>(count);
    return PackedPara(*rsp);
  }

private:
  // A mission as the service lists it: type, id, system state, no chain step, a day left,
  // state, progress, count and the time of the list; the reward's text and (kind, count).
  void Describe(const LobbyMission& m, MRMissionWareHouse::TMRMNewMissionInfo& entry) const {
    const int32_t ints[12] = {m.type, 0,     m.id,     kMissionAccepted, -1,      0,
                              0,      86400, State(m), m.progress,       m.count, static_cast<int32_t>(time(nullptr))};
    entry.iIntNum = 12;
    std::copy(std::begin(ints), std::end(ints), entry.IntData);
    entry.iStrNum = 2;
    const std::string reward = m.rewardItem == kBeanItem ? "欢乐豆" : "道具奖励";
    PutText(entry.astStrData[0].nLen, entry.astStrData[0].szData, reward + '\0');
    const int32_t pair[2] = {1, m.rewardCount};
    std::memcpy(entry.astStrData[1].szData, pair, sizeof pair);
    entry.astStrData[1].nLen = static_cast<int16_t>(sizeof pair);
  }

  uint32_t m_uin;
  std::set<int32_t> m_rewarded;
};

// The mission login (7301): the player is known to the mission service.
inline std::string MissionLoginPara(const PeerPacket& request) {
  const auto req = UnpackedRequest<MissionSvr::CReqMissionLoginPara>(request);
  if (req == nullptr) return std::string();
  auto rsp = std::make_unique<MissionSvr::CRspMissionLoginPara>();
  rsp->nResultID = 0;
  rsp->dwUin = req->dwUin;
  rsp->iTransparent = req->iTransparent;
  return PackedPara(*rsp);
}

// --------------------------------------------------------------------- player configuration

// The player-configuration store (16065): what the client sets under a data type it gets back;
// a type never set has no data (16006).
class PlayerConfigStore {
public:
  static constexpr int32_t kGet = 100;
  static constexpr int32_t kSet = 101;
  static constexpr int32_t kNoData = 16006;

  std::string Answer(const PeerPacket& request) {
    const auto req = UnpackedRequest<LogicServicePlayerConfig::CReqManipulatePlayerConfig>(request);
    if (req == nullptr) return std::string();
    auto rsp = std::make_unique<LogicServicePlayerConfig::CRspManipulatePlayerConfig>();
    rsp->iCmd = req->iCmd;
    rsp->iDataType = req->iDataType;
    if (req->iCmd == kSet) {
      m_data[req->iDataType] = std::string(req->szData, static_cast<size_t>(std::max<int16_t>(req->nDataLen, 0)));
      rsp->iResult = 0;
    } else if (req->iCmd == kGet) {
      const auto held = m_data.find(req->iDataType);
      rsp->iResult = held == m_data.end() ? kNoData : 0;
      if (held != m_data.end()) PutText(rsp->nDataLen, rsp->szData, held->second);
    } else {
      rsp->iResult = -1;
    }
    return PackedPara(*rsp);
  }

private:
  std::map<int32_t, std::string> m_data;
};

// -------------------------------------------------------------------------------- bean relief

// The bean relief: three a day of 2,000 beans each for a player under 1,000 beans; none given
// today.
struct BeanRelief {
  int32_t perDay = 3;
  int32_t triggerBeans = 1000;
  int32_t amount = 2000;
  int32_t givenToday = 0;
};

// Local calendar days from 1 January 2008 to the day of `when`.
inline int16_t ReliefDay(time_t when) {
  std::tm day{};
  localtime_r(&when, &day);
  // Days from the civil date, March-based years.
  auto civil = [](int y, int m, int d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
  };
  return static_cast<int16_t>(civil(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday) - civil(2008, 1, 1));
}

// The relief state (15916): the day's reliefs, the trigger and the amount, the last relief
// yesterday.
inline std::string ReliefStatePara(const PeerPacket& request, const BeanRelief& relief, const LobbyPlayer& player) {
  if (UnpackedRequest<DBAssistSvr::CReqGetEcSysInfoFromDBAssist>(request) == nullptr) return std::string();
  auto rsp = std::make_unique<DBAssistSvr::CRspGetEcSysInfoFromDBAssist>();
  rsp->dwUin = player.uin;
  rsp->iResult = 0;
  rsp->llCurrency = player.beans;
  rsp->iLastPresentBeanTime = ReliefDay(time(nullptr)) - 1;
  rsp->iPresentBeanCount = relief.givenToday;
  rsp->iPresentCountPerDay = relief.perDay;
  rsp->iTriggerPresentPoint = relief.triggerBeans;
  rsp->iPresentBeanAmount = relief.amount;
  return PackedPara(*rsp);
}

// A relief request (15929): refused with its reason while the player holds the trigger's beans
// or more, as the player of the loopback world does.
inline std::string ReliefFundsPara(const PeerPacket& request, const BeanRelief& relief, const LobbyPlayer& player) {
  if (UnpackedRequest<DBAssistSvr::CReqGetReliefFunds>(request) == nullptr) return std::string();
  auto rsp = std::make_unique<DBAssistSvr::CRspGetReliefFunds>();
  const bool broke = player.beans < relief.triggerBeans && relief.givenToday < relief.perDay;
  rsp->iResult = broke ? 0 : 1;
  rsp->dwUin = player.uin;
  rsp->llCurrency = player.beans + (broke ? relief.amount : 0);
  rsp->iLastPresentBeanTime = ReliefDay(time(nullptr)) - 1;
  rsp->iPresentBeanCount = relief.givenToday;
  rsp->iPresentCountPerDay = relief.perDay;
  rsp->iTriggerPresentPoint = relief.triggerBeans;
  rsp->iPresentBeanAmount = relief.amount;
  const std::string text =
      broke ? "已为您发放救济豆" : "豆子少于" + std::to_string(relief.triggerBeans) + "时才能领取救济";
  PutText(rsp->nPresentBeanResultStrlen, rsp->szPresentBeanResultStr, text);
  return PackedPara(*rsp);
}

// ---------------------------------------------------------------------- last week's rank rewards

// Last week's rank results (16014): the ranked list (26002) to the first request of each pair,
// the won-games list (26005) to the second, as the client asks for them in turn: the player
// ranked among named players, no reward.
class LastWeekRanks {
public:
  static constexpr int32_t kRankedList = 26002;
  static constexpr int32_t kWonGamesList = 26005;

  explicit LastWeekRanks(LobbyPlayer player) : m_player(std::move(player)) {}

  std::string Answer(const PeerPacket& request) {
    const auto req = UnpackedRequest<MRNewKRLRank::CRequestRewardRankInfo>(request);
    if (req == nullptr) return std::string();
    const int32_t list = m_asked++ % 2 == 0 ? kRankedList : kWonGamesList;
    auto rsp = std::make_unique<MRNewKRLRank::CResponseRewardRankInfo>();
    rsp->nM_shResultID = 0;
    rsp->dwM_uiUin = m_player.uin;
    rsp->iM_iAccountType = req->iM_iAccountType;
    rsp->iM_iGameID = req->iM_iGameID;
    rsp->iM_iRankID = list;
    constexpr int kPlayers = 5;
    constexpr int kPlayerRank = 4;
    rsp->iM_iMyRank = kPlayerRank;
    rsp->iM_iAllFriendsCount = kPlayers;
    rsp->bM_iRewardFlag = 0;
    rsp->iM_iNodeNum = kPlayers;
    for (int i = 0; i < kPlayers; ++i) {
      MRNewKRLRank::RankDetail& detail = rsp->astM_astRankInfo[i].stM_stRankDetail;
      detail.iM_iRankIndex = i + 1;
      const bool self = i + 1 == kPlayerRank;
      detail.dwM_uiUin = self ? m_player.uin : 900000u + static_cast<uint32_t>(i + 1);
      detail.iM_iValue = (list == kRankedList ? 1500 : 60) - 7 * i;
      const std::string nick = self ? m_player.nick : "玩家" + std::to_string(i + 1);
      PutText(detail.stM_stExData.nM_shNickLen, detail.stM_stExData.szM_abNick, nick);
    }
    rsp->iM_iRewardNum = 0;
    return PackedPara(*rsp);
  }

private:
  LobbyPlayer m_player;
  int m_asked = 0;
};

// --------------------------------------------------------------------------------- the others

// The treasure page (16025): the three gifts for beans (20,000, 88,000 and 288,000), the
// normal one free again in an hour, no discounts, each with its text.
inline std::string TreasurePagePara(const PeerPacket& request) {
  if (UnpackedRequest<LogicServiceTreasureHuntForClient::CReqTreasurePage>(request) == nullptr) return std::string();
  auto rsp = std::make_unique<LogicServiceTreasureHuntForClient::CRspTreasurePage>();
  rsp->iRet = 0;
  rsp->iNormalGiftBuyType = 1;
  rsp->iNormalGiftBuyValue = 20000;
  rsp->iHighGiftBuyType = 1;
  rsp->iHighGiftBuyValue = 88000;
  rsp->iTopGiftBuyType = 1;
  rsp->iTopGiftBuyValue = 288000;
  rsp->iSecondsToTakeNormalGiftForFree = 3600;
  rsp->iNormalGiftPresentItemID = 10011;
  rsp->set_szNormalGiftDescStr("普通宝箱：随机获得道具");
  rsp->iHighGiftPresentItemID = 10012;
  rsp->set_szHighGiftDescStr("高级宝箱：必得补签卡");
  rsp->iTopGiftPresentItemID = 10013;
  rsp->set_szTopGiftDescStr("至尊宝箱：必得改名卡");
  return PackedPara(*rsp);
}

// The free avatars of the newbie service: by the avatar index the client sends (1 female, 2
// male), the avatar the avatar table knows.
constexpr int32_t kFreeFemaleAvatar = 30;
constexpr int32_t kFreeMaleAvatar = 20;

// The newbie check (16028): a player with no avatar of its own yet, the two free avatars on
// offer, the games played.
inline std::string NewbieCheckPara(const PeerPacket& request) {
  if (UnpackedRequest<VEXELNewbieGuidePara::CReqVEXELNewbieCheckPara>(request) == nullptr) return std::string();
  auto rsp = std::make_unique<VEXELNewbieGuidePara::CRspVEXELNewbieCheckPara>();
  rsp->iResultID = 0;
  rsp->chIsWithAvatar = 0;
  rsp->stFreeMaleAvatar.iAvatarIndex = 2;
  rsp->stFreeMaleAvatar.iAvatarID = kFreeMaleAvatar;
  rsp->stFreeMaleAvatar.iAvatarLvl = 1;
  rsp->stFreeFemaleAvatar.iAvatarIndex = 1;
  rsp->stFreeFemaleAvatar.iAvatarID = kFreeFemaleAvatar;
  rsp->stFreeFemaleAvatar.iAvatarLvl = 1;
  rsp->iNormalGameCount = 120;
  rsp->iFightGameCount = 0;
  return PackedPara(*rsp);
}

// The newbie's avatar (17005): the free avatar of the index asked for, level 1; any other
// index is refused.
inline std::string NewbieAvatarPara(const PeerPacket& request) {
  const auto req = UnpackedRequest<VEXELNewbieGuidePara::CReqVEXELNewbieGuideInitAvatarPara>(request);
  if (req == nullptr) return std::string();
  auto rsp = std::make_unique<VEXELNewbieGuidePara::CRspVEXELNewbieGuideInitAvatarPara>();
  const int32_t avatar = req->iAvatarIndex == 1 ? kFreeFemaleAvatar : req->iAvatarIndex == 2 ? kFreeMaleAvatar : 0;
  rsp->iResultID = avatar != 0 ? 0 : 1;
  rsp->stAvatarInfo.iAvatarID = avatar;
  rsp->stAvatarInfo.iAvatarSeqID = avatar != 0 ? 1 : 0;
  rsp->stAvatarInfo.iAvatarLvl = 1;
  return PackedPara(*rsp);
}

// The customised configurations the directory holds, by configuration id.
using CustomConfigs = std::map<int32_t, std::string>;

// The customised configurations asked for (16048): per id, the file when the store holds it
// and the digest sent is not the file's, "unchanged" when it is; ids the store does not hold
// are left out.
inline std::string CustomConfigPara(const PeerPacket& request, const CustomConfigs& configs) {
  constexpr int16_t kAsked = 2;
  constexpr int16_t kAnswered = 5;
  constexpr int16_t kPlayer = 4;
  constexpr int16_t kReserve = 6;
  constexpr int32_t kNewContent = 0;
  constexpr int32_t kUnchanged = 1;
  const auto req = UnpackedRequest<CustomizeConfigMsgPara::CReqCustomizedConfig>(request);
  if (req == nullptr) return std::string();
  auto rsp = std::make_unique<CustomizeConfigMsgPara::CRspCustomizedConfig>();
  rsp->iRet = 0;
  rsp->iSystemTime = static_cast<int32_t>(time(nullptr));
  rsp->stRspPlayerInfo.nType = kPlayer;
  rsp->stRspPlayerInfo.stValue.construct(kPlayer);
  rsp->stRspPlayerInfo.stValue.stRspPlayerInfo.dwUin = req->stReqPlayerInfo.stValue.stReqPlayerInfo.dwUin;
  rsp->stRspReserve.nType = kReserve;
  rsp->stRspReserve.stValue.construct(kReserve);
  int16_t count = 0;
  const int asked = std::clamp<int>(req->nReqConfigNum, 0, static_cast<int>(std::size(req->astReqConfigInfo)));
  for (int i = 0; i < asked && count < static_cast<int16_t>(std::size(rsp->astRspConfigInfo)); ++i) {
    if (req->astReqConfigInfo[i].nType != kAsked) continue;
    const CustomizeConfigMsgPara::ReqConfigInfo& want = req->astReqConfigInfo[i].stValue.stReqConfigInfo;
    const auto held = configs.find(want.iID);
    if (held == configs.end()) continue;
    CustomizeConfigMsgPara::ConfigTLV& tlv = rsp->astRspConfigInfo[count++];
    tlv.nType = kAnswered;
    tlv.stValue.construct(kAnswered);
    CustomizeConfigMsgPara::RspConfigInfo& entry = tlv.stValue.stRspConfigInfo;
    entry.iID = want.iID;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    const std::string& file = held->second;
    const bool digested = EVP_Digest(file.data(), file.size(), digest, &digestLength, EVP_md5(), nullptr) == 1 &&
                          digestLength == sizeof entry.szMd5;
    if (digested) {
      std::memcpy(entry.szMd5, digest, digestLength);
      entry.nMd5Len = static_cast<int16_t>(digestLength);
    }
    const bool current = digested && want.nMd5Len == static_cast<int16_t>(digestLength) &&
                         std::memcmp(want.szMd5, digest, digestLength) == 0;
    entry.iRet = current ? kUnchanged : kNewContent;
    if (!current) {
      PutText(entry.iCfgLen, entry.szCfg, file);
      entry.iOriLen = entry.iCfgLen;
    }
  }
  rsp->nRspConfigNum = count;
  return PackedPara(*rsp);
}

// A group of customised configurations (17025): the group asked for, holding nothing now.
inline std::string GroupConfigPara(const PeerPacket& request) {
  const auto req = UnpackedRequest<CustomizeConfigMsgPara::CReqGroupCustomizedConfig>(request);
  if (req == nullptr) return std::string();
  auto rsp = std::make_unique<CustomizeConfigMsgPara::CRspGroupCustomizedConfig>();
  rsp->iRet = 0;
  rsp->iSystemTime = static_cast<int32_t>(time(nullptr));
  rsp->iRspGroupID = req->iReqGroupID;
  rsp->nRspGroupConfigNum = 0;
  return PackedPara(*rsp);
}

// The fight service's memory of the player's ranked run: none at first; an enrolment in a ranked
// room (16202) is taken, echoes the room's scene and begins a run there of two hearts of three
// (the stamina the room takes paid, a week left to play); the player stands in the first tier of
// the world's tier table (peers/RankedTables.h) with the star's score and fight points of that
// table, far above a run's first score; the fight detail (16201) tells the run and the tier as
// they stand (no new season); the end of the fight (16204) ends the run and tells it as it ended,
// the end reason asked for echoed, the tier unchanged and no star won or lost. A game of the run won
// adds its points to the run's score, a game lost takes a heart (GameEnded). The game server
// seats the player with the run's hearts (Hearts): a ranked table whose player has none ends the
// run at its entry. An empty answer: the request did not unpack.
class RankedRuns {
public:
  static constexpr int32_t kLeftTime = 7 * 86400;
  explicit RankedRuns(const LobbyPlayer& player) : m_player(player) {
    m_run.chInFight = 0;
    m_tier.iFightSeasonID = kSeason;
    m_tier.iFightDuanID = kPlayerTier;
    m_tier.iFightStar = kPlayerStar;
    m_tier.iFightPoint = 0;
    m_tier.iBestFightDuanID = kPlayerTier;
    m_tier.iFightPoint2AddStar = kPointsToStar;
    m_tier.iFightScore2AddStar = kScoreToStar;
  }
  const FightSvr::TFightDuanInfo& Tier() const { return m_tier; }

  // A run in that scene, as an enrolment there begins it.
  void Begin(int32_t scene) {
    m_run.chInFight = 1;
    m_run.iSceneID = scene;
    m_run.iStartTime = static_cast<int32_t>(time(nullptr));
    m_run.iCurHeart = 2;
    m_run.iMaxReliveCount = 2;
    m_run.iCurScore = 1000;
  }
  bool InFight() const { return m_run.chInFight != 0; }
  int16_t Hearts() const { return InFight() ? static_cast<int16_t>(m_run.iCurHeart) : 0; }
  int32_t Score() const { return m_run.iCurScore; }
  int32_t Streak() const { return m_run.iCurContinueWin; }
  // A won game's points: kPointsPerMultiple for each of the player's multiples and the round-win
  // score on top.
  static constexpr int32_t kPointsPerMultiple = 10;
  static constexpr int32_t kRoundWinPoints = 20;
  // The points of a game of the run that ended with that result, for the player at that chair,
  // as the table settles them before the result (GameEnded played).
  GameSvr::TableMsg Settle(const GameSvr::TableMsgResult& result, int chair) {
    const bool won = result.allOffsetScore[chair] > 0;
    const int32_t hearts = Hearts();
    const int32_t points =
        won ? static_cast<int32_t>(result.allMulti[chair]) * kPointsPerMultiple + kRoundWinPoints : 0;
    GameEnded(won, points);
    return tablemsg::ChallengePoint(won, hearts, points, won ? kRoundWinPoints : 0, Streak());
  }
  // A ranked game of the run played: a win adds its points to the run's score and to the win
  // streak, a loss takes a heart and ends the streak.
  void GameEnded(bool won, int32_t points) {
    if (!InFight()) return;
    if (won) {
      m_run.iCurScore += points;
      ++m_run.iCurContinueWin;
    } else {
      m_run.iCurHeart = std::max(m_run.iCurHeart - 1, 0);
      m_run.iCurContinueWin = 0;
    }
  }
  // The runs ended so far.
  int Ends() const { return m_ends; }

  std::string Detail(const PeerPacket& request) const {
    if (UnpackedRequest<FightSvr::CReqFetchFightDetail>(request) == nullptr) return std::string();
    auto rsp = std::make_unique<FightSvr::CRspFetchFightDetail>();
    rsp->iResult = 0;
    rsp->dwUin = m_player.uin;
    rsp->stFightInfo = Run();
    rsp->iTotalGameCnt = 0;
    rsp->chIsNeed2EndFight = 0;
    rsp->stFightDuanInfo = m_tier;
    rsp->chIsNewFightSeason = 0;
    return PackedPara(*rsp);
  }
  std::string Enrol(const PeerPacket& request) {
    const auto req = UnpackedRequest<FightSvr::CReqEnrollFight>(request);
    if (req == nullptr) return std::string();
    Begin(req->iSceneID);
    auto rsp = std::make_unique<FightSvr::CRspEnrollFight>();
    rsp->iResult = 0;
    rsp->dwUin = m_player.uin;
    rsp->iSceneID = req->iSceneID;
    rsp->iCurPower = 4;
    rsp->iCurHeart = m_run.iCurHeart;
    rsp->iEnrollType = req->iEnrollType;
    rsp->stFightInfo = Run();
    return PackedPara(*rsp);
  }
  std::string End(const PeerPacket& request) {
    const auto req = UnpackedRequest<FightSvr::CReqEndFight>(request);
    if (req == nullptr) return std::string();
    m_run.chInFight = 0;
    ++m_ends;
    auto rsp = std::make_unique<FightSvr::CRspEndFight>();
    rsp->iResult = 0;
    rsp->dwUin = m_player.uin;
    rsp->stFightInfo = Run();
    rsp->stBeforeEndFightDuanInfo = m_tier;
    rsp->stAfterEndFightDuanInfo = m_tier;
    rsp->nFightStarChangeInfoNum = 0;
    rsp->iFightPointChg = 0;
    rsp->iEndReason = req->iEndReason;
    rsp->iRefundPowerNum = 0;
    rsp->iCurPowerNum = 4;
    rsp->chIsNeedChangeSeason = 0;
    return PackedPara(*rsp);
  }

private:
  // The run as the replies tell it: the player's level, three hearts at most, a week to play.
  FightSvr::TFightInfo Run() const {
    FightSvr::TFightInfo run = m_run;
    run.iMaxHeartCout = 3;
    run.nPlayerLvl = static_cast<int16_t>(m_player.level);
    run.iRoundEndLeftTime = kLeftTime;
    return run;
  }
  LobbyPlayer m_player;
  FightSvr::TFightInfo m_run;
  FightSvr::TFightDuanInfo m_tier;
  int m_ends = 0;
};

// The player's ranked seasons (16212): none played yet.
inline std::string FightRecordPara(const PeerPacket& request) {
  if (UnpackedRequest<FightSvr::CReqFetchFightDuanRecord>(request) == nullptr) return std::string();
  auto rsp = std::make_unique<FightSvr::CRspFetchFightDuanRecord>();
  rsp->iResult = 0;
  rsp->chFightInfoRecordNum = 0;
  return PackedPara(*rsp);
}

// One series of a match: its play mode, whose match room (MatchSceneOf) its games are played
// in, and its title.
struct LobbySeries {
  int32_t playMode;
  const char* title;
};

// One match of the match list: its id, title, notice, type, players online and its series.
struct LobbyMatch {
  int32_t id;
  const char* title;
  const char* notice;
  int32_t type;
  int32_t online;
  std::vector<LobbySeries> series;
};

// The daily match holds a series of each match family (classic, wild, two-wild, the unnamed
// table), the weekend match one of each global match family.
inline const std::vector<LobbyMatch>& LobbyMatches() {
  static const std::vector<LobbyMatch> matches = {
      {3001,
       "每日欢乐赛",
       "每分钟开一场，报名后马上入场",
       1,
       326,
       {{2, "经典比赛"}, {3, "癞子比赛"}, {22, "天地癞子比赛"}, {29, "欢乐比赛"}}},
      {3002,
       "周末大奖赛",
       "每分钟开一场，前十名有奖",
       2,
       128,
       {{6, "经典大奖赛"}, {7, "癞子大奖赛"}, {23, "天地癞子大奖赛"}, {30, "欢乐大奖赛"}}},
  };
  return matches;
}

// The match list (16601): the matches with their notices and players online.
inline std::string MatchListPara(const PeerPacket& request) {
  if (UnpackedRequest<MarloOlympicSvr::CReqFetchMatchList>(request) == nullptr) return std::string();
  auto rsp = std::make_unique<MarloOlympicSvr::CRspFetchMatchList>();
  rsp->nResultID = 0;
  const std::vector<LobbyMatch>& matches = LobbyMatches();
  const size_t count = std::min(matches.size(), std::size(rsp->astMatchList));
  for (size_t i = 0; i < count; ++i) {
    MarloOlympicSvr::TMatch& match = rsp->astMatchList[i];
    match.iId = matches[i].id;
    PutText(match.nTitleLen, match.szTitle, matches[i].title);
    PutText(match.nAnnouncementLen, match.szAnnouncement, matches[i].notice);
    rsp->astMatchExtraList[i].iMatchType = matches[i].type;
    rsp->astMatchExtraList[i].iOnlinePlayerNum = matches[i].online;
  }
  rsp->nMatchListLen = static_cast<int16_t>(count);
  return PackedPara(*rsp);
}

// The id of a match's series (its place in the match's list) and of a series' current game in
// this world: one current game a series.
inline int32_t MatchSeriesId(int32_t match, size_t place = 0) { return match * 10 + static_cast<int32_t>(place) + 1; }
inline int32_t SeriesGameId(int32_t series) { return series * 100 + 1; }

// The match server of the world's player: the series of each match (16602), the joins (16605)
// and the starts (16607). A series' current game starts at the next full minute of the match
// server's clock and takes sign-ups until then (status 2); the player's join makes it ready
// (status 3) at once, so the client starts it: the start names the game server's room of the
// series' play mode and a ticket key, and hands the match to the game server (TakeEntry), whose
// table then counts down to the start and deals the match's games.
class MatchSignUps {
public:
  // A game's players before the player signs up.
  static constexpr int32_t kOtherPlayers = 42;
  // A join or start for a series or game this world does not run, or a start not signed up for.
  static constexpr int16_t kNoSuchGame = 1;
  static constexpr int16_t kNotJoined = 2;
  static constexpr int32_t kCanJoin = 2;
  static constexpr int32_t kReady = 3;
  // The game server and room every match is played in (the servers' lists name the server).
  static constexpr int32_t kServerId = 12;
  static constexpr int32_t kRoomId = 3;

  // The match server's clock (seconds), the system's unless set.
  void SetClock(std::function<time_t()> clock) { m_clock = std::move(clock); }
  time_t Now() const { return m_clock ? m_clock() : time(nullptr); }
  // When a game not joined yet starts: the next full minute, at most a minute away.
  time_t NextStart() const { return (Now() / 60 + 1) * 60; }

  // The join (16605): a listed series' current game takes the player (again: no second count)
  // and answers with the game now joined and ready, nothing paid; any other series or game is
  // refused with the refusal's text.
  std::string Join(const PeerPacket& request) {
    const auto req = UnpackedRequest<MarloOlympicSvr::CReqJoinGame>(request);
    if (req == nullptr) return std::string();
    auto rsp = std::make_unique<MarloOlympicSvr::CRspJoinGame>();
    rsp->iSeriesId = req->iSeriesId;
    rsp->iGameId = req->iGameId;
    rsp->nTicketLen = 0;
    if (Find(req->iSeriesId) == nullptr || SeriesGameId(req->iSeriesId) != req->iGameId) {
      rsp->nResultID = kNoSuchGame;
      PutText(rsp->nResultStrLen, rsp->szResultStr, "该场比赛不存在或已结束");
      return PackedPara(*rsp);
    }
    m_joined.emplace(req->iGameId, NextStart());
    rsp->nResultID = 0;
    FillGame(rsp->stCurGame, req->iSeriesId);
    return PackedPara(*rsp);
  }

  // The series of a match (16602), one row each: open all day from an hour ago, a game every
  // minute for 3 to 300 players, played in the room of the series' play mode. Its current game
  // takes sign-ups, its clock counting down over the last half hour, ready once the player
  // signed up; no series for an unknown match.
  std::string Series(const PeerPacket& request) const {
    const auto req = UnpackedRequest<MarloOlympicSvr::CReqFetchSeriesList>(request);
    if (req == nullptr) return std::string();
    auto rsp = std::make_unique<MarloOlympicSvr::CRspFetchSeriesList>();
    rsp->nResultID = 0;
    const std::vector<LobbyMatch>& matches = LobbyMatches();
    const auto match =
        std::find_if(matches.begin(), matches.end(), [&](const LobbyMatch& m) { return m.id == req->iMatchId; });
    if (match != matches.end()) {
      const int32_t now = static_cast<int32_t>(Now());
      const size_t count = std::min(match->series.size(), std::size(rsp->astSeriesList));
      for (size_t i = 0; i < count; ++i) {
        MarloOlympicSvr::TSeries& series = rsp->astSeriesList[i];
        series.iId = MatchSeriesId(match->id, i);
        series.iMatchId = match->id;
        PutText(series.nTitleLen, series.szTitle, std::string(match->series[i].title));
        PutText(series.nTimeDescLen, series.szTimeDesc, "每分钟一场");
        series.iStartShowTime = now - 3600;
        series.iEndShowTime = now + 86400;
        series.iStartTime = now - 3600;
        series.iEndTime = now + 86400;
        series.chIsHot = i == 0 ? 1 : 0;
        series.iInterval = 60;
        series.iMinPlayer = 3;
        series.iMaxPlayer = 300;
        series.iServerTimeStamp = now;
        series.iStartCountdownTime = 1800;
        series.iJoinCountdownTime = 60;
        FillGame(series.stCurGame, series.iId);
        rsp->astSeriesExtraList[i].iSceneId = MatchSceneOf(match->series[i].playMode);
      }
      rsp->nSeriesListLen = static_cast<int16_t>(count);
    }
    return PackedPara(*rsp);
  }

  // The start (16607) of a game the player joined: the game server, room and room's scene, the
  // ticket key the room login carries, the game to start at its start time; the match is handed
  // to the game server. A game not joined is refused with the refusal's text.
  std::string Start(const PeerPacket& request) {
    const auto req = UnpackedRequest<MarloOlympicSvr::CReqStartGame>(request);
    if (req == nullptr) return std::string();
    auto rsp = std::make_unique<MarloOlympicSvr::CRspStartGame>();
    const LobbySeries* series = Find(req->iSeriesId);
    const auto joined = m_joined.find(req->iGameId);
    if (series == nullptr || joined == m_joined.end() || SeriesGameId(req->iSeriesId) != req->iGameId) {
      rsp->nResultID = kNotJoined;
      PutText(rsp->nResultStrLen, rsp->szResultStr, "您还没有报名这场比赛");
      return PackedPara(*rsp);
    }
    const MatchEntry entry = EntryOf(req->iSeriesId, *series, joined->second);
    rsp->nResultID = 0;
    rsp->stSvrInfo.iServerId = kServerId;
    rsp->stSvrInfo.iRoomId = kRoomId;
    rsp->stSvrInfo.iSceneId = entry.scene;
    rsp->stSvrInfo.iSeriesId = entry.series;
    rsp->stSvrInfo.iGameId = entry.game;
    PutText(rsp->nTicketKeyLen, rsp->szTicketKey, "match-" + std::to_string(entry.game));
    rsp->nStartTimeInterval = 0;
    m_entry = entry;
    m_entryWaits = true;
    return PackedPara(*rsp);
  }

  // The match the player is in when he logs in: the current game of the first series of that play
  // mode, joined and started (as the join and the start leave it) and running from now, the
  // player enrolled; its entry waits for the game server's next room login, as a start's does.
  // False when no series of the world plays that mode.
  bool Hold(int32_t playMode) {
    for (const LobbyMatch& match : LobbyMatches())
      for (size_t i = 0; i < match.series.size(); ++i) {
        if (match.series[i].playMode != playMode) continue;
        const int32_t series = MatchSeriesId(match.id, i);
        const time_t now = Now();
        m_joined[SeriesGameId(series)] = now;
        m_entry = EntryOf(series, match.series[i], now);
        m_entry.held = true;
        m_entryWaits = true;
        return true;
      }
    return false;
  }

  bool Joined(int32_t game) const { return m_joined.count(game) != 0; }
  // The match last started, for the game server's next room login; false when none waits.
  bool TakeEntry(MatchEntry* entry) {
    if (!m_entryWaits) return false;
    m_entryWaits = false;
    *entry = m_entry;
    return true;
  }

private:
  static MatchEntry EntryOf(int32_t seriesId, const LobbySeries& series, time_t start) {
    MatchEntry entry;
    entry.series = seriesId;
    entry.game = SeriesGameId(seriesId);
    entry.playMode = series.playMode;
    entry.scene = MatchSceneOf(series.playMode);
    entry.title = series.title;
    entry.startTime = start;
    return entry;
  }
  static const LobbySeries* Find(int32_t seriesId) {
    for (const LobbyMatch& match : LobbyMatches())
      for (size_t i = 0; i < match.series.size(); ++i)
        if (MatchSeriesId(match.id, i) == seriesId) return &match.series[i];
    return nullptr;
  }
  void FillGame(MarloOlympicSvr::TCurGame& game, int32_t series) const {
    game.iId = SeriesGameId(series);
    game.iSeriesId = series;
    const auto joined = m_joined.find(game.iId);
    const time_t start = joined != m_joined.end() ? joined->second : NextStart();
    game.iStartTime = static_cast<int32_t>(start);
    game.iEndTime = static_cast<int32_t>(start + 1800);
    game.iStatus = joined != m_joined.end() ? kReady : kCanJoin;
    game.iIsAlreadyJoin = joined != m_joined.end() ? 1 : 0;
    game.iPlayerNum = kOtherPlayers + (joined != m_joined.end() ? 1 : 0);
  }

  std::function<time_t()> m_clock;
  std::map<int32_t, time_t> m_joined;  // game: its start
  MatchEntry m_entry;
  bool m_entryWaits = false;
};

// The buy limits of a mall (17001): none of the goods is limited.
inline std::string BuyLimitPara(const PeerPacket& request) {
  if (UnpackedRequest<MRGetBuyLimitInfo::CReqGetBuyLimitInfo>(request) == nullptr) return std::string();
  auto rsp = std::make_unique<MRGetBuyLimitInfo::CRspGetBuyLimitInfo>();
  rsp->iResultID = 0;
  rsp->nGoodsInfoCount = 0;
  return PackedPara(*rsp);
}

// The pay limit (18187): 500 yuan a day (in hundredths), nothing paid today, no tip.
inline std::string PayLimitPara(const PeerPacket& request) {
  if (UnpackedRequest<MRHighPayLimit::CRequestQueryPayLimitInfo>(request) == nullptr) return std::string();
  auto rsp = std::make_unique<MRHighPayLimit::CResponseQueryPayLimitInfo>();
  rsp->iM_iResultID = 0;
  rsp->iM_iTodayPayLimit = 50000;
  rsp->iM_iTodayAlreadyPayNum = 0;
  rsp->llM_iSvrTimeStamp = static_cast<int64_t>(time(nullptr));
  rsp->nM_iTipsType = 0;
  return PackedPara(*rsp);
}

// The report server's receipt of a batch of quality records (23801): taken, the game, the
// player and the transparent bytes back.
inline std::string QualityReportPara(const PeerPacket& request) {
  const auto req = UnpackedRequest<ReportMsgPara::CReqReportQuernPara>(request);
  if (req == nullptr) return std::string();
  auto rsp = std::make_unique<ReportMsgPara::CRspReportQuernPara>();
  rsp->iResultID = 0;
  rsp->nGameID = req->nGameID;
  rsp->dwUin = req->dwUin;
  const int16_t transparent = std::clamp<int16_t>(req->nTransparentLen, 0, sizeof rsp->szTransparent);
  if (transparent > 0) std::memcpy(rsp->szTransparent, req->szTransparent, static_cast<size_t>(transparent));
  rsp->nTransparentLen = transparent;
  return PackedPara(*rsp);
}

// Every service of this header on the directory, for the player; `configs` are the customised
// configurations the directory holds; `signUps` the match server (the game server's match table
// shares it); `runs` the fight service's run of the player (the game server seats the player
// with its hearts; null: one of its own). Returns the mission board, which other services of the
// world may share.
inline std::shared_ptr<MissionBoard> AnswerLobbyServices(
    CDirectoryPeer& directory, const LobbyPlayer& player, const CustomConfigs& configs,
    const std::shared_ptr<MatchSignUps>& signUps = std::make_shared<MatchSignUps>(),
    std::shared_ptr<RankedRuns> runs = nullptr) {
  if (runs == nullptr) runs = std::make_shared<RankedRuns>(player);
  auto missions = std::make_shared<MissionBoard>(player.uin);
  directory.SetReplyMaker(16006, [missions](const PeerPacket& request) { return missions->Fetch(request); });
  directory.SetReplyMaker(16008, [missions](const PeerPacket& request) { return missions->Reward(request); });
  directory.SetReplyMaker(7304, [missions](const PeerPacket& request) { return missions->Status(request); });
  directory.SetReplyMaker(7301, MissionLoginPara);
  auto store = std::make_shared<PlayerConfigStore>();
  directory.SetReplyMaker(16065, [store](const PeerPacket& request) { return store->Answer(request); });
  const BeanRelief relief;
  directory.SetReplyMaker(
      15916, [relief, player](const PeerPacket& request) { return ReliefStatePara(request, relief, player); });
  directory.SetReplyMaker(
      15929, [relief, player](const PeerPacket& request) { return ReliefFundsPara(request, relief, player); });
  auto ranks = std::make_shared<LastWeekRanks>(player);
  directory.SetReplyMaker(16014, [ranks](const PeerPacket& request) { return ranks->Answer(request); });
  directory.SetReplyMaker(16025, TreasurePagePara);
  directory.SetReplyMaker(16028, NewbieCheckPara);
  directory.SetReplyMaker(17005, NewbieAvatarPara);
  directory.SetReplyMaker(16048, [configs](const PeerPacket& request) { return CustomConfigPara(request, configs); });
  directory.SetReplyMaker(17025, GroupConfigPara);
  directory.SetReplyMaker(16201, [runs](const PeerPacket& request) { return runs->Detail(request); });
  directory.SetReplyMaker(16212, FightRecordPara);
  directory.SetReplyMaker(16202, [runs](const PeerPacket& request) { return runs->Enrol(request); });
  directory.SetReplyMaker(16204, [runs](const PeerPacket& request) { return runs->End(request); });
  directory.SetReplyMaker(16601, MatchListPara);
  directory.SetReplyMaker(16602, [signUps](const PeerPacket& request) { return signUps->Series(request); });
  directory.SetReplyMaker(16605, [signUps](const PeerPacket& request) { return signUps->Join(request); });
  directory.SetReplyMaker(16607, [signUps](const PeerPacket& request) { return signUps->Start(request); });
  directory.SetReplyMaker(17001, BuyLimitPara);
  directory.SetReplyMaker(18187, PayLimitPara);
  return missions;
}

}  // namespace peers
