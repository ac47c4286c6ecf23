// The mission behaviour in the lobby world: the warehouse's fetch, reward and share replies from
// the directory peer and the list they rebuild, the mission server's status replies and
// progress notices, the automatic claim of continuous steps, the friend-mission page address,
// the mission CGI at the HTTPS peer and the weekly-recharge mission's configuration.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/DataWeekRechargeMission.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RetentionData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "framework/Event/Param/LMEventParamUIMissionNotRewardRsp.h"
#include "gen/GameLogic/FetchMissionStatusPara/FetchMissionStatusPara.h"
#include "gen/GameLogic/MRMissionProgress/MRMissionProgress.h"
#include "gen/GameLogic/MRMissionWareHouse/MRMissionWareHousePara.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/KelpTableWriter.h"
#include "support/LobbyWorld.h"

namespace {

using MRMissionWareHouse::CRspAcptMissionFmWHPara;
using MRMissionWareHouse::CRspFetMissionFmWHPara;
using MRMissionWareHouse::TMRMNewMissionInfo;
using NLogic::CBehaviorMission;

// Configured missions: daily 1001 and 1002, challenge steps 1201 to 1203, continuous steps 1300
// to 1302, welfare 2001, weekly 3601, the next-day gift mission 343; 9999 is not configured.
constexpr int kDaily = 1001;
constexpr int kDaily2 = 1002;
// The steps are consecutive ids, but replies carry the step number separately: 1201 is step 1,
// while the continuous chain starts at step 0 with 1300.
constexpr int kChallenge1 = 1201, kChallenge2 = 1202, kChallenge3 = 1203;
constexpr int kContinuous0 = 1300, kContinuous2 = 1302;
constexpr int kWelfare = 2001;
constexpr int kUnconfigured = 9999;

// Writes the configuration record that a fetched entry is completed from; an id without such a
// record is left out of the list. The reward of 100 beans and the title built from the id are
// recognisable values, so a test can tell what was copied from here and what a reply replaced.
// Calling it again for the same id overwrites the record.
void ConfigureMission(int id, int type, int count) {
  MissionSysItem item;
  item.nMissionID = id;
  item.nMissionType = type;
  item.nCount = count;
  item.nRewardValue = 100;
  item.strRewardUnit = "beans";
  item.strTitle = "mission " + std::to_string(id);
  item.bPCShow = true;
  DataMission::GetInstancePtr()->m_stMissionSysInfo.mapMissionSysInfo[id] = item;
}

// A new-mission entry: kind, id, allocation state, step, progress state, progress and count.
TMRMNewMissionInfo MissionEntry(int type, int id, int sys, int step, int state, int progress = 0, int count = 10) {
  TMRMNewMissionInfo e;
  e.iIntNum = 12;
  // The position gives the meaning: slot 0 is the kind, 2 the id, 3 the allocation state, 4 the
  // step, 8 the progress state, 9 the progress and 10 the count. MissionEntry(11, 1001, 1, 0, 2,
  // 3) becomes 11, 0, 1001, 1, 0, 0, 0, 60, 2, 3, 10, 5.
  int32_t ints[12] = {type, 0, id, sys, step, 0, 0, 60, state, progress, count, 5};
  for (int i = 0; i < 12; ++i) e.IntData[i] = ints[i];
  e.iStrNum = 0;
  return e;
}

// Builds a successful fetch reply with just the given entries. The counts of old missions, plug-in
// missions and friend records are set to 0, so a test that fills one of those arrays must raise
// its count too. The entries are copied without a bounds check and have to fit the fixed array.
std::unique_ptr<CRspFetMissionFmWHPara> MissionFetchReply(int cmd, std::vector<TMRMNewMissionInfo> entries) {
  auto r = std::make_unique<CRspFetMissionFmWHPara>();
  r->nM_shResultID = 0;
  r->dwM_unUin = lobbytest::kUin;
  r->iM_iConfVersion = 7;
  r->iM_iMissionNum = 0;
  // The command travels in the reserve field; it decides which event the behaviour raises before
  // the list event.
  r->iM_iReserver = cmd;
  r->bCurrFMType = 0;
  r->nCurrMissionIdx = 0;
  r->nAskHelpNum = 0;
  r->nAssistNum = 0;
  r->iM_iPlugMissionNum = 0;
  r->iM_iNewMissionNum = static_cast<int32_t>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) r->astM_stNewMissionInfo[i] = entries[i];
  // -1 names no kind. A reply to a change sets the chain's kind here, and the missions of that
  // kind are then replaced.
  r->iM_iMissionType = -1;
  r->iM_MissionID = 0;
  r->iM_iChangeDailyMissionFee = 500;
  r->iM_iChangeThreeDayMissionFee = 600;
  return r;
}

// Builds a successful reward reply. type and id name the mission whose reward was taken, while
// entries are the missions that arrive with it, such as the next step of a chain. No reward items
// are included until a test raises iM_iRewardNum and fills astM_astReward.
std::unique_ptr<CRspAcptMissionFmWHPara> MissionRewardReply(int type, int id, std::vector<TMRMNewMissionInfo> entries) {
  auto r = std::make_unique<CRspAcptMissionFmWHPara>();
  r->nM_shResultID = 0;
  r->iM_iMissionNum = 0;
  r->nM_shResultInfoLen = 0;
  r->iM_iRewardNum = 0;
  r->iM_iPlugMissionNum = 0;
  r->iM_iNewMissionNum = static_cast<int32_t>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) r->astM_stNewMissionInfo[i] = entries[i];
  r->iM_iMissionType = type;
  r->iM_MissionID = id;
  return r;
}

// Ids in list order, so a comparison also checks where a rebuilt mission was placed.
std::vector<int> MissionListIds() {
  std::vector<int> ids;
  for (const MissionSysItem& m : DataMission::GetInstancePtr()->m_rspMissionAllInfo.m_stMissionUIInfo)
    ids.push_back(m.nMissionID);
  return ids;
}

// Keeps a copy of every parameter of type P that one event carries.
template <class P>
class MissionParamTap : public IEventHandler {
public:
  // Registers this object's own address with the event system, so a tap has to stay in place, not
  // copied or moved, while events can arrive.
  explicit MissionParamTap(int id) { subscribeEvent(id, this, &MissionParamTap::on); }
  std::vector<P> heard;

private:
  int on(int, LMFramework::LMEventParam* p) {
    // An event whose parameter has another type gives a null cast and is ignored. The parameter is
    // stored by value, so heard can be read after the event has ended.
    if (auto* typed = dynamic_cast<P*>(p)) heard.push_back(*typed);
    return 0;
  }
};

// Runs the behaviour inside a logged-in lobby with scripted peers. A test sets an answer, lets the
// behaviour send its request, steps the world until an event or request shows up, and then reads
// the shared DataMission store. Configuration, tabs and welfare switch are in place before the
// log-in.
class MissionWorldTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    DataMission* store = DataMission::GetInstancePtr();
    store->reset();
    store->m_stMissionSysInfo = MissionSystemInfo();
    for (int id : {kDaily, kDaily2}) ConfigureMission(id, 11, 10);
    for (int id : {kChallenge1, kChallenge2, kChallenge3}) ConfigureMission(id, 12, 4);
    for (int id : {kContinuous0, 1301, kContinuous2}) ConfigureMission(id, 13, 1);
    ConfigureMission(kWelfare, 20, 5);
    ConfigureMission(3601, 36, 7);
    ConfigureMission(CBehaviorMission::kNextDayGiftMission, 11, 5);
    for (int type : {11, 12, 13, 36}) {
      MissionTypeInfo tab;
      tab.nType = type;
      store->m_stMissionSysInfo.vecMissionType.push_back(tab);
    }
    // info and the saved switch are set before the first ASSERT, because GoogleTest still runs
    // TearDown after a fatal failure in SetUp, and TearDown uses both.
    info = LMCommonInfoManager::getInstance();
    savedWelfare = info->m_bEnableWelfareSystem;
    info->m_bEnableWelfareSystem = true;
    ASSERT_TRUE(LogIn());
    mission = Unit<CBehaviorMission>();
    ASSERT_NE(mission, nullptr);
    // Listening starts after the log-in, so events raised while logging in do not appear in
    // local.events.
    local.listen({100033, 100034, 100036, 100037, 100038, 100041, 100449, 100450, 100451, 100452, 100453, 100454,
                  100455, 100476, 100574, 100585, 100586, 100587, 100588});
  }
  void TearDown() override {
    lobbytest::LobbyWorld::TearDown();
    info->m_bEnableWelfareSystem = savedWelfare;
    // The address is emptied rather than restored, so a test that sets one does not pass it on.
    info->m_strFriendMissionUrl.clear();
    DataMission::GetInstancePtr()->reset();
    DataMission::GetInstancePtr()->m_stMissionSysInfo = MissionSystemInfo();
  }

  // The mission ids heard, in order, of the mission events.
  std::vector<int> Heard() const {
    std::vector<int> ids;
    for (const auto& e : local.events) ids.push_back(e.id);
    return ids;
  }
  // Answers the next fetch with that reply, asks, and waits for the list event.
  void Fetch(CRspFetMissionFmWHPara& reply) {
    // The answer has to be set before the request goes out.
    Answer(CBehaviorMission::kFetchMsgId, reply);
    // Counting first keeps a list event from an earlier fetch from ending the wait too soon.
    const size_t before = local.Heard(100033).size();
    mission->requestMissionInfo(-1);
    ASSERT_TRUE(RunUntil([&] { return local.Heard(100033).size() > before; }));
  }
  // The plain case: the standard fetch command with no plug-in missions and no friend records.
  void FetchMissionEntries(std::vector<TMRMNewMissionInfo> entries) {
    auto reply = MissionFetchReply(CBehaviorMission::kCmdFetch, std::move(entries));
    Fetch(*reply);
  }

  LMCommonInfoManager* info = nullptr;
  bool savedWelfare = false;
  CBehaviorMission* mission = nullptr;
};

// ---- the warehouse

TEST_F(MissionWorldTest, AFetchGoesToTheDirectoryAndRebuildsTheListFromConfiguredMissions) {
  auto reply = MissionFetchReply(CBehaviorMission::kCmdFetch,
                                 {MissionEntry(11, kDaily, 1, 0, 2, 3), MissionEntry(11, kUnconfigured, 1, 0, 2),
                                  MissionEntry(12, kChallenge2, 1, 2, 2)});
  // String 1 carries the reward pair (flag 1, value 250); string 0 the reward text.
  TMRMNewMissionInfo& daily = reply->astM_stNewMissionInfo[0];
  daily.iStrNum = 2;
  // The 9 bytes are gold, a zero byte and tail. The text is expected to end at the zero byte, so
  // the description becomes gold.
  daily.astStrData[0].set_szData("gold\0tail", 9);
  // The value 250 must replace the configured reward of 100.
  const int32_t pair[2] = {1, 250};
  daily.astStrData[1].set_szData(pair, sizeof pair);
  // Plug-in challenge steps against the current step 2, and a duplicate of the daily mission.
  reply->iM_iPlugMissionNum = 2;
  reply->astM_stPlayerPlugMission[0].iM_iMissionType = 12;
  reply->astM_stPlayerPlugMission[0].nM_shPlugMissionNum = 3;
  // One step below the current one, the current one itself and one above it, since the fetched
  // challenge entry is on step 2.
  const int steps[3][2] = {{kChallenge1, 1}, {kChallenge2, 2}, {kChallenge3, 3}};
  for (int i = 0; i < 3; ++i) {
    reply->astM_stPlayerPlugMission[0].astM_astPlugMission[i].iM_iMissionID = steps[i][0];
    reply->astM_stPlayerPlugMission[0].astM_astPlugMission[i].iM_iMissionStat = 1;
    reply->astM_stPlayerPlugMission[0].astM_astPlugMission[i].iM_iMissionStep = steps[i][1];
  }
  reply->astM_stPlayerPlugMission[1].iM_iMissionType = 11;
  reply->astM_stPlayerPlugMission[1].nM_shPlugMissionNum = 1;
  reply->astM_stPlayerPlugMission[1].astM_astPlugMission[0].iM_iMissionID = kDaily;
  Fetch(*reply);

  const auto sent = Sent(CBehaviorMission::kFetchMsgId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, 154);
  EXPECT_EQ(sent[0].timeoutMs, 8000);
  auto req = Decode<MRMissionWareHouse::CReqFetMissionFmWHPara>(sent[0]);
  ASSERT_NE(req, nullptr);
  // The transparent field is the two characters slash and 0, not a zero byte. These fields are
  // read by their length and not up to a terminator.
  EXPECT_EQ(std::string(req->szM_ucTransparent, static_cast<size_t>(req->nM_shTransparentLen)), "/0");
  EXPECT_EQ(std::string(req->szM_abOpenID, static_cast<size_t>(req->nM_shOpenIDLen)), lobbytest::kOpenId);
  EXPECT_EQ(req->dwM_unClientUin, lobbytest::kUin);
  EXPECT_EQ(req->iM_iCmdID, 100);
  EXPECT_EQ(req->iM_iReserver, 100);
  // The -1 passed to requestMissionInfo goes out unchanged as the mission kind.
  EXPECT_EQ(req->iM_iMissionType, -1);
  EXPECT_EQ(req->iM_ClientFlag, 3);
  EXPECT_EQ(req->iM_MissionID, 0);
  EXPECT_EQ(mission->getRequestState(), CBehaviorMission::kReplyArrived);
  EXPECT_EQ(mission->getFetchSucceeded(), 1);

  // Fetched missions come first in reply order, then the plug-in steps that were not yet listed.
  // 1202 and 1001 occur in both parts but are listed once, and 9999 is dropped with a log line.
  EXPECT_EQ(MissionListIds(), (std::vector<int>{kDaily, kChallenge2, kChallenge1, kChallenge3}));
  EXPECT_TRUE(capture.contains("not find missionid:9999"));
  DataMission* store = DataMission::GetInstancePtr();
  const MissionSysItem* d = store->getMissionByID(kDaily);
  EXPECT_EQ(d->nRewardValue, 250);
  EXPECT_EQ(d->strRewardDesc, "gold");
  EXPECT_EQ(d->nMissionCurrProgress, 3);
  EXPECT_EQ(d->nCount, 10);
  EXPECT_EQ(d->strTitle, "mission 1001") << "the configuration is copied";
  EXPECT_EQ(store->m_nCurrentChallengeIndex, 2);
  EXPECT_EQ(store->ChangeDailyMissionFee, 500);
  // A step below the current one is shown as finished: state 4, with its progress raised to the
  // configured count of 4.
  const MissionSysItem* below = store->getMissionByID(kChallenge1);
  EXPECT_EQ(below->nMissionState, 4);
  EXPECT_EQ(below->nMissionCurrProgress, 4);
  // A step above the current one gets allocation state 3, which is not one of the states that
  // count as rewardable or in progress.
  const MissionSysItem* above = store->getMissionByID(kChallenge3);
  EXPECT_EQ(above->nMissionSysState, 3);
  EXPECT_EQ(store->getMissionByID(kChallenge2)->nMissionState, 2) << "the current step is the fetched one";
  // The list event comes last, so its listeners find the rebuilt list.
  EXPECT_EQ(Heard(), (std::vector<int>{100449, 100041, 100033}));
}

// Each round fetches the same two missions under different switches. The daily mission is the
// control: it must stay in all three, so a missing welfare mission is due to the switches and not
// to a failed fetch.
TEST_F(MissionWorldTest, WelfareMissionsAreKeptOnlyWithBothWelfareSwitchesOn) {
  struct Case {
    bool system, mission, kept;
  };
  for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    info->m_bEnableWelfareSystem = c.system;
    DataMission::GetInstancePtr()->bFuliMissionPCShow = c.mission;
    FetchMissionEntries({MissionEntry(20, kWelfare, 1, 0, 2), MissionEntry(11, kDaily, 1, 0, 2)});
    EXPECT_EQ(DataMission::GetInstancePtr()->getMissionByID(kWelfare) != nullptr, c.kept) << c.system << c.mission;
    EXPECT_NE(DataMission::GetInstancePtr()->getMissionByID(kDaily), nullptr);
  }
  // A reward reply keeps a welfare mission whatever the switches say.
  Answer(CBehaviorMission::kAcceptMsgId, *MissionRewardReply(11, kDaily, {MissionEntry(20, kWelfare, 1, 0, 2)}));
  // The last round left the welfare flag of the store off, so the reward reply is handled with one
  // switch off.
  ASSERT_TRUE(mission->reqGetMissionReward(kDaily));
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(100453).empty(); }));
  EXPECT_NE(DataMission::GetInstancePtr()->getMissionByID(kWelfare), nullptr);
}

// Commands 101, 104, 105 and 106 each have their own event; 99 stands for an unknown command and
// raises the list event alone. The first fetch puts step 1201 in the list so that there is an old
// chain step to replace.
TEST_F(MissionWorldTest, EachCommandOfAFetchReplyRaisesItsOwnEventThenTheListEvent) {
  FetchMissionEntries({MissionEntry(12, kChallenge1, 1, 1, 2), MissionEntry(11, kDaily, 1, 0, 2)});
  struct Case {
    int cmd, event;
  };
  for (const Case c : {Case{101, 100034}, Case{104, 100450}, Case{105, 100451}, Case{106, 100452}, Case{99, 0}}) {
    // Dropping earlier events lets the exact comparison below cover this reply alone.
    local.events.clear();
    auto reply = MissionFetchReply(c.cmd, {MissionEntry(12, kChallenge2, 1, 2, 2)});
    // Names the challenge chain as the kind being replaced, which is why 1201 goes and the daily
    // mission of kind 11 stays.
    reply->iM_iMissionType = 12;
    Fetch(*reply);
    if (c.event != 0) {
      EXPECT_EQ(Heard(), (std::vector<int>{c.event, 100033})) << c.cmd;
    } else {
      EXPECT_EQ(Heard(), (std::vector<int>{100033})) << c.cmd;
    }
  }
  // The change reply dropped the old challenge step; the daily mission stayed.
  EXPECT_EQ(MissionListIds(), (std::vector<int>{kDaily, kChallenge2}));
}

// A change can be asked for through the UI event, with the kind in nParam1, or by a direct call.
// Kind 11 is not a chain and is refused with false, so two changes go out. The mission id in each
// request is the chain's current step, taken from the fetched list.
TEST_F(MissionWorldTest, AChangeGoesOutForTheCurrentStepOfItsChainOnly) {
  FetchMissionEntries({MissionEntry(12, kChallenge2, 1, 2, 2), MissionEntry(13, 1301, 1, 1, 2)});
  LMFramework::LMEventParamBase param;
  param.nParam1 = 12;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CHANGE_MISSION_REQ, &param);
  EXPECT_TRUE(mission->requestChangeMissionInfo(13));
  EXPECT_FALSE(mission->requestChangeMissionInfo(11));
  // Changes use the same message id as a fetch, so the expected three are the first fetch plus two
  // changes. Command 101 tells them apart.
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorMission::kFetchMsgId).size() == 3; }));
  const auto sent = Sent(CBehaviorMission::kFetchMsgId);
  // Starts at 1 because sent[0] is the fetch that filled the list.
  for (size_t i = 1; i < 3; ++i) {
    auto req = Decode<MRMissionWareHouse::CReqFetMissionFmWHPara>(sent[i]);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->iM_iCmdID, 101);
    EXPECT_EQ(req->iM_iMissionType, i == 1 ? 12 : 13);
    EXPECT_EQ(req->iM_MissionID, i == 1 ? kChallenge2 : 1301);
  }
}

// A request that times out must still raise its event, or a panel waiting for it would hang. The
// status and reward events carry -1, while the list event comes with result 0. The last reward is
// also overwritten with -1 values, so an older reward does not remain there.
TEST_F(MissionWorldTest, RepliesWithoutBodyStillTellTheUi) {
  // Nobody answers: the requests time out.
  mission->requestMissionInfo(-1);
  mission->requestGetMissionReward(11, kDaily, 0, -1, -1, -1);
  mission->RefreshMissionProgress({kDaily});
  // The clock moves after the status request, the last of the three, has reached the peer, so the
  // jump hits requests that are already out.
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorMission::kStatusMsgId).size() == 1; }));
  // One second past the limit, so the result does not depend on the exact boundary.
  clock.advance(CBehaviorMission::kTimeoutMs + 1000);
  ASSERT_TRUE(RunUntil(
      [&] { return !local.Heard(100033).empty() && !local.Heard(100453).empty() && !local.Heard(100036).empty(); }));
  EXPECT_EQ(local.Heard(100036)[0].result, -1);
  EXPECT_TRUE(local.Heard(100037).empty()) << "no list of unrewarded missions without a reply";
  EXPECT_EQ(local.Heard(100033).size(), 1u);
  EXPECT_EQ(local.Heard(100033)[0].result, 0);
  // An unanswered fetch skips this event, which a successful standard fetch raises first.
  EXPECT_TRUE(local.Heard(100449).empty());
  EXPECT_EQ(local.Heard(100453)[0].result, -1);
  EXPECT_EQ(DataMission::GetInstancePtr()->m_stLastReward.nResult, -1);
  EXPECT_EQ(DataMission::GetInstancePtr()->m_stLastReward.nMissionType, -1);
}

// Follows one claim from request to result: the kind comes from the listed mission, the reply
// removes the missions of that kind and adds the next step, and the details are kept in
// m_stLastReward for display.
TEST_F(MissionWorldTest, ARewardMarksTheMissionReplacesItsChainAndKeepsTheLastReward) {
  FetchMissionEntries({MissionEntry(12, kChallenge1, 1, 1, 3), MissionEntry(11, kDaily, 1, 0, 3)});
  DataMission* store = DataMission::GetInstancePtr();
  // Longer than the 50 characters that the last reward keeps, to test the cut.
  store->getMissionByID(kChallenge1)->strRewardUnit = std::string(60, 'u');
  local.events.clear();
  auto reply = MissionRewardReply(12, kChallenge1, {MissionEntry(12, kChallenge2, 1, 2, 2)});
  reply->iM_iRewardNum = 8;
  // Ids run from 40000001 to 40000008 and counts from 10 to 80, so the last slot must hold
  // 40000008 and 80.
  for (int i = 0; i < 8; ++i) {
    reply->astM_astReward[i].iIItemID = 40000001 + i;
    reply->astM_astReward[i].iIItemCount = 10 * (i + 1);
  }
  Answer(CBehaviorMission::kAcceptMsgId, *reply);
  ASSERT_TRUE(mission->reqGetMissionReward(kChallenge1));
  // 100449 is the last of the three events of this reply; once it is heard, the others are in too.
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(100449).empty(); }));

  auto req = Decode<MRMissionWareHouse::CReqAcptMissionFmWHPara>(Sent(CBehaviorMission::kAcceptMsgId).at(0));
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->iM_iMissionID, kChallenge1);
  EXPECT_EQ(req->iM_iMissionType, 12);
  // An own mission carries no friend data: the uin is 0, and the friend mission id and account are
  // -1.
  EXPECT_EQ(req->dwM_iFriendMissionUin, 0u);
  EXPECT_EQ(req->iM_iFriendMissionID, -1);
  EXPECT_EQ(req->iM_iFriendMissionAccount, -1);
  EXPECT_EQ(req->iM_ClientFlag, 3);
  EXPECT_EQ(std::string(req->szM_abPayToken, static_cast<size_t>(req->nM_shPayTokenLen)), lobbytest::kPayToken);

  EXPECT_EQ(MissionListIds(), (std::vector<int>{kDaily, kChallenge2})) << "the old chain goes, the new step comes";
  const MissionLastReward& last = store->m_stLastReward;
  EXPECT_EQ(last.nResult, 0);
  EXPECT_EQ(last.nMissionID, kChallenge1);
  EXPECT_EQ(last.nFriendMissionType, 0);
  EXPECT_EQ(last.nPlayerNum, -1);
  EXPECT_EQ(last.nRewardValue, 100);
  EXPECT_EQ(last.nRewardUnitLen, 50);
  // Reads exactly 50 characters, so the check does not rely on a terminator in the buffer.
  EXPECT_EQ(std::string(last.szRewardUnit, 50), std::string(50, 'u'));
  EXPECT_EQ(last.nRewardNum, 8);
  EXPECT_EQ(last.anItemID[7], 40000008);
  EXPECT_EQ(last.anItemCount[7], 80);
  EXPECT_EQ(Heard(), (std::vector<int>{100453, 100041, 100449}));
  EXPECT_EQ(Sent(CBehaviorMission::kFetchMsgId).size(), 1u) << "no refetch for an own challenge step";
}

// A finished kind 13 step is claimed straight from the fetch reply, without the player. Step 2 is
// the exception: it stays in the list as a rewardable mission, matching the rule that a kind 13
// mission counts as rewardable on that step.
TEST_F(MissionWorldTest, FinishedContinuousStepsAreClaimedAutomaticallyExceptStepTwo) {
  // Set before the fetch, because handling the fetch reply already sends the claim.
  Answer(CBehaviorMission::kAcceptMsgId, *MissionRewardReply(13, kContinuous0, {}));
  FetchMissionEntries({MissionEntry(13, kContinuous0, 1, 0, 3), MissionEntry(11, kDaily, 1, 0, 2)});
  EXPECT_TRUE(local.Heard(100449).empty()) << "a claim went out instead";
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorMission::kAcceptMsgId).size() == 1; }));
  auto req = Decode<MRMissionWareHouse::CReqAcptMissionFmWHPara>(Sent(CBehaviorMission::kAcceptMsgId)[0]);
  EXPECT_EQ(req->iM_iMissionID, kContinuous0);
  // Its reward reply (a step other than 2) raises no reward events.
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(100449).empty(); }));
  EXPECT_TRUE(local.Heard(100453).empty());
  EXPECT_TRUE(local.Heard(100041).empty());

  local.events.clear();
  FetchMissionEntries({MissionEntry(13, kContinuous2, 1, 2, 3)});
  // With step 2 finished, the fetch behaves like an ordinary one and raises its usual three
  // events.
  EXPECT_EQ(Heard(), (std::vector<int>{100449, 100041, 100033}));
  // A wrong claim would need some frames to reach the peer; without them the unchanged count would
  // prove nothing.
  Frames(20);
  EXPECT_EQ(Sent(CBehaviorMission::kAcceptMsgId).size(), 1u) << "step 2 waits for the panel";
  ASSERT_NE(mission->GetCompleteMission(), nullptr);
  EXPECT_EQ(mission->GetCompleteMission()->nMissionID, kContinuous2);
}

// The step reads as finished until its claim is answered, so each later look at the list could
// claim it again. The test checks that a pending claim blocks a second one, and that a timeout
// lifts the block.
TEST_F(MissionWorldTest, AFinishedContinuousStepIsClaimedOnceWhileItsClaimIsOut) {
  // Nobody answers the claim yet.
  FetchMissionEntries({MissionEntry(13, kContinuous0, 1, 0, 3), MissionEntry(11, kDaily, 1, 0, 2)});
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorMission::kAcceptMsgId).size() == 1; }));
  // Sends a progress notice for the daily mission and waits until it was handled. The notice does
  // not touch the continuous step, but it makes the behaviour look at the list again.
  auto notice = [&](int status) {
    local.events.clear();
    MRMissionProgress::CNotifyClientMissionProgress notify;
    notify.dwM_uiUin = lobbytest::kUin;
    notify.nM_shMissionID = static_cast<int16_t>(kDaily);
    notify.nM_shMissionStatus = static_cast<int16_t>(status);
    notify.llM_i64ConditionValue = 1;
    Push(CBehaviorMission::kProgressMsgId, notify);
    ASSERT_TRUE(RunUntil([&] { return !local.Heard(100454).empty(); }));
    // A status request after the notice: once it is at the directory, so is any claim before it.
    const size_t before = Sent(CBehaviorMission::kStatusMsgId).size();
    mission->RefreshMissionProgress({kDaily});
    ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorMission::kStatusMsgId).size() > before; }));
  };
  // A progress notice and a second fetch while the step still reads finished claim nothing more.
  ASSERT_NO_FATAL_FAILURE(notice(2));
  FetchMissionEntries({MissionEntry(13, kContinuous0, 1, 0, 3), MissionEntry(11, kDaily, 1, 0, 2)});
  // The notice cleared the events before this fetch, so the one event belongs to it. The first
  // fetch raised none because it sent a claim.
  EXPECT_EQ(local.Heard(100449).size(), 1u) << "no claim went out for this fetch";
  ASSERT_NO_FATAL_FAILURE(notice(2));
  EXPECT_EQ(Sent(CBehaviorMission::kAcceptMsgId).size(), 1u);
  // The claim times out: the next notice claims the step again.
  clock.advance(CBehaviorMission::kTimeoutMs + 1000);
  // The timeout is reported through the reward event, which shows that the pending claim has
  // ended.
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(100453).empty(); }));
  ASSERT_NO_FATAL_FAILURE(notice(2));
  // Two in total: the claim from the first fetch and the repeat after the timeout.
  EXPECT_EQ(Sent(CBehaviorMission::kAcceptMsgId).size(), 2u);
}

// While the player helps a friend, the friend's mission takes the place of the own challenge step.
// The claim must then carry the friend's identity, and its reply leads to a new fetch, unlike the
// claim of an own step.
TEST_F(MissionWorldTest, AnAssistedChallengeTakesTheFriendsMissionAndItsRewardFetchesAgain) {
  auto reply = MissionFetchReply(CBehaviorMission::kCmdFetch, {MissionEntry(12, kChallenge1, 1, 1, 2)});
  // Type 2 selects the assist records, index 0 the record and a count of 1 makes that index valid.
  reply->bCurrFMType = 2;
  reply->nCurrMissionIdx = 0;
  reply->nAssistNum = 1;
  auto& assist = reply->astAssistInfo[0];
  assist.stMission.dwAskUin = 777;
  assist.stMission.iAccountType = 1;
  assist.stMission.iClientType = 9;
  assist.stMission.iMissionID = 1250;
  assist.stMission.iMissionStatus = 3;
  assist.stMission.iMissionProcess = 4;
  assist.stMission.iLeftTime = 60;
  // The nickname is passed as a length and single characters without a terminator; the store must
  // turn it into the string Ben.
  assist.stMission.stPlayTitle.dwNickLen = 3;
  assist.stMission.stPlayTitle.Nick[0] = 'B';
  assist.stMission.stPlayTitle.Nick[1] = 'e';
  assist.stMission.stPlayTitle.Nick[2] = 'n';
  assist.stMission.stPlayTitle.iHeadUrlLen = 0;
  assist.stMission.nOpenIDLen = 0;
  assist.iPlayerNum = 2;
  Fetch(*reply);
  DataMission* store = DataMission::GetInstancePtr();
  // 1250 has no configuration record, yet it is listed: its state 3 and progress 4 come from the
  // friend's record.
  const MissionSysItem* taken = store->getMissionByID(1250);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->nMissionType, 12);
  EXPECT_EQ(taken->nMissionState, 3);
  EXPECT_EQ(taken->nMissionCurrProgress, 4);
  EXPECT_EQ(taken->nMissionSysState, 1);
  // A friend's mission has no step in the own chain, so both its step and the current challenge
  // index become -1.
  EXPECT_EQ(taken->nChainScheduleIndex, -1);
  EXPECT_EQ(store->m_nCurrentChallengeIndex, -1);
  EXPECT_STREQ(store->m_rspMissionAllInfo.astAssistInfo[0].szFriendNick, "Ben");
  EXPECT_EQ(mission->getFriendMissionType(1250), 2);

  Answer(CBehaviorMission::kAcceptMsgId, *MissionRewardReply(12, 1250, {MissionEntry(12, kChallenge2, 1, 2, 2)}));
  ASSERT_TRUE(mission->reqGetMissionReward(1250));
  // The first fetch filled the list, so the second can only follow from the reward reply.
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorMission::kFetchMsgId).size() == 2; })) << "a refetch";
  auto req = Decode<MRMissionWareHouse::CReqAcptMissionFmWHPara>(Sent(CBehaviorMission::kAcceptMsgId)[0]);
  // Uin, mission id, account type and client type are those of the assist record filled in above.
  EXPECT_EQ(req->dwM_iFriendMissionUin, 777u);
  EXPECT_EQ(req->iM_iFriendMissionID, 1250);
  EXPECT_EQ(req->iM_iFriendMissionAccount, 1);
  EXPECT_EQ(req->iM_iFriendMissionClient, 9);
  EXPECT_EQ(store->m_stLastReward.nFriendMissionType, 2);
  // Taken from iPlayerNum of the assist record; an own mission leaves -1 here.
  EXPECT_EQ(store->m_stLastReward.nPlayerNum, 2);
  EXPECT_EQ(store->m_stAssistSnapshot.dwFriendUin, 777u);
  EXPECT_FALSE(mission->reqGetMissionReward(4242)) << "not in the list";
}

// The reply is pushed without a request. Its result code 17 reaches the event unchanged, and the
// fetch follows although the code is not 0. The test made no fetch before, so the one found is the
// refetch.
TEST_F(MissionWorldTest, AShareReplyTellsTheUiAndFetchesAgain) {
  MRMissionWareHouse::CRspShareFriendMissionFmWHPara share;
  share.iResultID = 17;
  share.nDescLen = 0;
  Push(CBehaviorMission::kShareFriendMsgId, share);
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(100455).empty(); }));
  EXPECT_EQ(local.Heard(100455)[0].result, 17);
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorMission::kFetchMsgId).size() == 1; }));
}

// ---- the mission server

MissionSvr::CRspFetchMissionStatusPara MissionStatusReply(std::vector<std::vector<int64_t>> rows) {
  // Each row holds a mission id, a status and then any number of count values: {1001, 2, 1, 7} is
  // mission 1001 in status 2 with the values 1 and 7.
  MissionSvr::CRspFetchMissionStatusPara r;
  r.nResultID = 0;
  r.dwUin = lobbytest::kUin;
  // The default of 0 marks a reply meant for this behaviour; replies with 1 or 2 are ignored.
  r.iTransparent = 0;
  r.m_shGameID = 5;
  r.dwSceneID = 0;
  r.iMissionClientType = 1;
  r.m_ushMissionNum = static_cast<uint16_t>(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    MissionSvr::CMissionStatus& s = r.astMissionStatus[i];
    s.m_shGameID = 5;
    s.m_shMissionID = static_cast<int16_t>(rows[i][0]);
    s.m_shMissionStatus = static_cast<int16_t>(rows[i][1]);
    // Needs at least an id and a status in the row, since the subtraction is unsigned and would
    // wrap on a shorter one.
    s.m_ushCountValueNum = static_cast<uint16_t>(rows[i].size() - 2);
    for (size_t k = 2; k < rows[i].size(); ++k) s.m_alCountValue[k - 2] = rows[i][k];
    r.astMissionStatusExt[i].nPeriodFinishCount = 0;
  }
  return r;
}

// Covers one status exchange from request to store, including the next-day gift count and the list
// of missions not yet rewarded.
TEST_F(MissionWorldTest, AStatusRequestCarriesAtMost64IdsAndItsReplyUpdatesTheList) {
  FetchMissionEntries(
      {MissionEntry(11, kDaily, 1, 0, 1), MissionEntry(11, kDaily2, 1, 0, 1), MissionEntry(11, 343, 1, 0, 2)});
  local.events.clear();
  // local.events keeps ids and results, so a typed tap is needed to read the mission ids in this
  // event.
  MissionParamTap<NLogic::LMEventParamUIMissionNotRewardRsp> notRewarded(100037);
  // The first row has two values to show that the last one counts: 0x100000007 cut to 32 bits is
  // 7. The second row has no value at all and still changes the state.
  auto reply = MissionStatusReply({{kDaily, 2, 1, 0x100000007LL}, {kDaily2, 3}, {343, 2, 2}});
  Answer(CBehaviorMission::kStatusMsgId, reply);
  std::vector<int32_t> ids;
  // The ids run from 1000 to 1069. Just the first 64 fit, so the last one sent is 1063 and the
  // remaining six are dropped.
  for (int i = 0; i < 70; ++i) ids.push_back(1000 + i);
  mission->RefreshMissionProgress(ids);
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(100037).empty(); }));
  const auto sent = Sent(CBehaviorMission::kStatusMsgId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, 73);
  EXPECT_EQ(sent[0].timeoutMs, 8000);
  auto req = Decode<MissionSvr::CReqFetchMissionStatusPara>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->wMissionIDNum, 64);
  EXPECT_EQ(req->MissionID[63], 1063);
  EXPECT_EQ(req->dwUin, lobbytest::kUin);

  DataMission* store = DataMission::GetInstancePtr();
  EXPECT_EQ(store->getMissionByID(kDaily)->nMissionState, 2);
  EXPECT_EQ(store->getMissionByID(kDaily)->nMissionCurrProgress, 7) << "the low 32 bits of the last value";
  EXPECT_EQ(store->getMissionByID(kDaily2)->nMissionState, 3);
  EXPECT_EQ(store->m_stMissionStatus.vecStatus.size(), 3u);
  // Mission 343 reported a count of 2, and the games still needed are the configured number minus
  // that count.
  EXPECT_EQ(LMRetentionData::GetInstancePtr()->m_nNeedGamesForNextDayGift,
            LMCommonInfoManager::getInstance()->m_nNextDayGiftMissionTimes - 2);
  EXPECT_EQ(Heard(), (std::vector<int>{100476, 100036, 100037}));
  ASSERT_EQ(notRewarded.heard.size(), 1u);
  // States 2 and 3 both count as not yet rewarded, and the order follows the reply.
  EXPECT_EQ(notRewarded.heard[0].m_vecMissionIDs, (std::vector<int32_t>{kDaily, kDaily2, 343}));
}

// Tests both sides of the limit: 64 ids pass whole, 65 lose the last one, and a short list of 3 is
// not padded.
TEST_F(MissionWorldTest, AStatusRequestCarriesEveryIdUpTo64) {
  struct Case {
    int given, sent;
  };
  // Moves up by 1000 each round, so the first id shows which round a request belongs to. With 65
  // ids from 3000 the last one sent is 3063.
  int base = 2000;
  for (const Case c : {Case{64, 64}, Case{65, 64}, Case{3, 3}}) {
    SCOPED_TRACE(c.given);
    std::vector<int32_t> ids;
    for (int i = 0; i < c.given; ++i) ids.push_back(base + i);
    const size_t before = Sent(CBehaviorMission::kStatusMsgId).size();
    mission->RefreshMissionProgress(ids);
    ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorMission::kStatusMsgId).size() > before; }));
    auto req = Decode<MissionSvr::CReqFetchMissionStatusPara>(Sent(CBehaviorMission::kStatusMsgId).back());
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->wMissionIDNum, c.sent);
    EXPECT_EQ(req->MissionID[0], base);
    EXPECT_EQ(req->MissionID[c.sent - 1], base + c.sent - 1);
    base += 1000;
  }
}

// The same message id also carries replies for other askers, told apart by iTransparent. When the
// list is empty, the values of an accepted reply are stored in the configuration records instead.
TEST_F(MissionWorldTest, StatusRepliesForOtherAskersAreIgnoredAndAnEmptyListFillsTheConfiguration) {
  for (int transparent : {1, 2}) {
    auto other = MissionStatusReply({{kDaily, 3}});
    other.iTransparent = transparent;
    Push(CBehaviorMission::kStatusMsgId, other);
  }
  // Since no event is expected, there is nothing to wait for; the frames give a wrong one the time
  // to appear.
  Frames(30);
  EXPECT_TRUE(local.events.empty());
  // With no listed mission, positive first values go to the configured records.
  DataMission::GetInstancePtr()->getMissionConfig(kDaily2)->nMissionCurrProgress = 9;
  auto reply = MissionStatusReply({{kDaily, 2, 6}, {kDaily2, 2, 0}});
  Push(CBehaviorMission::kStatusMsgId, reply);
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(100037).empty(); }));
  DataMission* store = DataMission::GetInstancePtr();
  EXPECT_EQ(store->getMissionConfig(kDaily)->nMissionCurrProgress, 6);
  EXPECT_EQ(store->getMissionConfig(kDaily2)->nMissionCurrProgress, 9) << "a value of 0 is not taken";
  // Filling the configuration must not add missions to the list.
  EXPECT_TRUE(store->m_rspMissionAllInfo.m_stMissionUIInfo.empty());
}

// A notice in status 3 raises more events than one in status 2, and the set depends on the
// mission: listed, the weekly one, or unknown to both. 100454 is raised for all of them.
TEST_F(MissionWorldTest, ProgressNoticesUpdateTheMissionAndTellThePanels) {
  FetchMissionEntries({MissionEntry(11, kDaily, 1, 0, 2, 1), MissionEntry(36, 3601, 1, 0, 2)});
  DataWeekRechargeMission* week = DataWeekRechargeMission::getInstance();
  WeekRechargeMissionCfg cfg;
  // The weekly mission is recognised by the id in its configuration, so this has to be set before
  // a notice for 852 arrives.
  cfg.nMissionID = 852;
  week->setMissionCfgData(cfg);
  struct Case {
    int id, status;
    int64_t value;
    std::vector<int> events;
  };
  // The rows run in order on the same store. The second daily row overwrites the first, so the
  // mission ends in state 2 with progress 4, the low 32 bits of 0x200000004.
  const Case cases[] = {
      {kDaily, 3, 10, {100038, 100041, 100454}},
      {kDaily, 2, 0x200000004LL, {100454}},
      {852, 3, 40, {100041, 100454}},
      {4321, 3, 1, {100041, 100454, 100574}},
      {4321, 2, 1, {100454}},
  };
  for (const Case& c : cases) {
    local.events.clear();
    MRMissionProgress::CNotifyClientMissionProgress notify;
    notify.dwM_uiUin = lobbytest::kUin;
    notify.nM_shMissionID = static_cast<int16_t>(c.id);
    notify.nM_shMissionStatus = static_cast<int16_t>(c.status);
    notify.llM_i64ConditionValue = c.value;
    Push(CBehaviorMission::kProgressMsgId, notify);
    ASSERT_TRUE(RunUntil([&] { return !local.Heard(100454).empty(); })) << c.id;
    // 100574 follows after 100454, the event waited for, so a few more frames are needed to catch
    // it.
    Frames(3);
    EXPECT_EQ(Heard(), c.events) << c.id << " " << c.status;
  }
  const MissionSysItem* daily = DataMission::GetInstancePtr()->getMissionByID(kDaily);
  EXPECT_EQ(daily->nMissionState, 2);
  EXPECT_EQ(daily->nMissionCurrProgress, 4);
  ASSERT_NE(week->getMissionSvrData(), nullptr);
  // 852 is not in the mission list; its status and progress go to the weekly store.
  EXPECT_EQ(week->getMissionSvrData()->nStatus, 3);
  EXPECT_EQ(week->getMissionSvrData()->nProgress, 40);
}

// ---- the friend-mission page

TEST_F(MissionWorldTest, TheFriendMissionAddressNamesTheAccountTheFriendRecordAndTheSource) {
  // Fixes the server time. The check below compares the first eight of its ten digits, so up to 99
  // seconds may pass during the test.
  LMServersTime::getInstance()->setServersTime(1767225600);
  auto reply = MissionFetchReply(CBehaviorMission::kCmdFetch, {});
  // Type 1 selects the ask-help record, so askuin in the address is the player's own uin and the
  // mission id is 1202.
  reply->bCurrFMType = 1;
  reply->nCurrMissionIdx = 0;
  reply->nAskHelpNum = 1;
  reply->astAskHelpInfo[0].stMission.iMissionID = 1202;
  reply->astAskHelpInfo[0].iPlayerNum = 0;
  Fetch(*reply);
  // Ends with a # because the query is appended directly to the configured address.
  info->m_strFriendMissionUrl = "https://help.example/page#";
  const std::string base = "https://help.example/page#uin=5150&openid=" + std::string(lobbytest::kOpenId);
  const std::string tail = "&accounttype=" + std::to_string(facade->getAccountType()) +
                           "&clienttype=" + std::to_string(facade->getClientType()) +
                           "&gameid=" + std::to_string(LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID) +
                           "&askuin=5150&missionid=1202&source=3&time=";
  const std::string url = mission->getFriendMissionWebUrl(3);
  // Compares everything up to the time value, which moves on while the test runs.
  EXPECT_EQ(url.substr(0, base.size() + tail.size()), base + tail);
  EXPECT_NE(url.find("&time=17672256"), std::string::npos);
  EXPECT_EQ(url.find("webskey"), std::string::npos) << "only for login kind 3";

  // Login kind 3 adds the web key, which the log masks.
  NOVA::LoginResult* account = facade->GetAccountInfo();
  const int savedKind = account->nAccountType;
  const std::string savedKey = account->WebKey();
  // The account is changed in place, so kind and key are saved before and put back afterwards.
  account->nAccountType = 3;
  account->WebKey() = "WEBKEY-secret-91";
  const std::string withKey = mission->getFriendMissionWebUrl(1);
  account->nAccountType = savedKind;
  // The key goes between openid and accounttype. It is needed in the address itself and must not
  // show up in the log.
  EXPECT_NE(withKey.find("&openid=" + std::string(lobbytest::kOpenId) + "&webskey=WEBKEY-secret-91&accounttype=3"),
            std::string::npos);
  EXPECT_TRUE(capture.contains("strWebViewUrl:"));
  EXPECT_FALSE(capture.contains("WEBKEY-secret-91"));
  account->WebKey() = savedKey;
  info->m_strFriendMissionUrl.clear();
  // The parameters must start right behind the # of the address, with nothing in between.
  EXPECT_EQ(mission->getFriendMissionWebUrl(1).find("uin=5150"), mission->getFriendMissionWebUrl(1).find('#') + 1)
      << "the built-in page takes the query after its #";
}

// ---- the mission CGI

class MissionCgiTest : public MissionWorldTest {
protected:
  // Passed both to the scripted answers and to the check of the request line, so the two cannot
  // drift apart.
  std::string Path() { return WebPath(CBehaviorMission::kMissionCgi, false); }
  // Sends a status query for 852 with that answer and steps until the behaviour read the answer.
  void AskStatus(const std::string& answer) {
    web.SetAnswer(Path(), 200, answer);
    // Some answers raise no event at all, so the behaviour's log line is the sign that the answer
    // was read. Its count from before keeps an earlier answer from ending the wait.
    const size_t before = capture.count("OnCgiRsp nIndex:32790");
    mission->reqMissionStatusCgi({852});
    ASSERT_TRUE(RunUntil([&] { return capture.count("OnCgiRsp nIndex:32790") > before; }));
  }
  void AskReward(const std::string& answer) {
    web.SetAnswer(Path(), 200, answer);
    // Reward answers are logged under 32791 and status answers under 32790, so the two waits do
    // not mix.
    const size_t before = capture.count("OnCgiRsp nIndex:32791");
    mission->reqMissionGetRewardCgi(852);
    ASSERT_TRUE(RunUntil([&] { return capture.count("OnCgiRsp nIndex:32791") > before; }));
  }
};

// Both commands share the account part. A query numbers its ids from 0 after giving their count,
// while a claim uses cmd=submit with a single id.
TEST_F(MissionCgiTest, QueriesNameTheAccountTheCommandAndTheMissions) {
  web.SetAnswer(Path(), 200, "{}");
  mission->reqMissionStatusCgi({});
  // The next query's answer, taken by the behaviour, comes after anything the empty list sent.
  const size_t answered = capture.count("OnCgiRsp nIndex:32790");
  mission->reqMissionStatusCgi({5, 9});
  ASSERT_TRUE(RunUntil([&] { return !web.Requests().empty() && capture.count("OnCgiRsp nIndex:32790") > answered; }));
  ASSERT_EQ(web.Requests().size(), 1u) << "an empty list sends nothing";
  const std::string account =
      "uin=5150&gameid=" + std::to_string(LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID) +
      "&accounttype=" + std::to_string(facade->getAccountType()) +
      "&clienttype=" + std::to_string(facade->getClientType());
  EXPECT_EQ(web.Requests()[0].line, "POST " + Path() + " HTTP/1.1");
  EXPECT_EQ(web.Requests()[0].body, account + "&cmd=get&missionidnum=2&missionid0=5&missionid1=9");
  mission->reqMissionGetRewardCgi(852);
  ASSERT_TRUE(RunUntil([&] { return web.Requests().size() == 2; }));
  EXPECT_EQ(web.Requests()[1].body, account + "&cmd=submit&missionid=852");
}

// Success needs a numeric result and zero codes: a missing result, a result sent as the string 0
// and a CgiRet of 5 each raise the failure event. An answer that is not JSON raises nothing.
TEST_F(MissionCgiTest, StatusAnswersTellSuccessOrFailureAndKeepTheWeeklyStatus) {
  struct Case {
    const char* answer;
    int event;  // 0: none
  };
  const Case cases[] = {
      {"not json", 0},
      {R"({"CgiRet":0})", 100588},
      {R"({"result":"0","CgiRet":0,"RPCRet":0,"ServiceRet":0})", 100588},
      {R"({"result":0,"CgiRet":5,"RPCRet":0,"ServiceRet":0})", 100588},
      {R"({"result":0,"CgiRet":0,"RPCRet":0,"ServiceRet":0})", 100587},
  };
  for (const Case& c : cases) {
    local.events.clear();
    AskStatus(c.answer);
    if (c.event == 0) {
      EXPECT_TRUE(local.events.empty()) << c.answer;
    } else {
      EXPECT_EQ(Heard(), std::vector<int>{c.event}) << c.answer;
    }
  }
  local.events.clear();
  // MissionNum says 5 but the array has two elements, so reading must stop at the end of the
  // array. Mission 7 leaves the weekly store alone. In _45_6 the empty part before the first
  // underscore is skipped and the first number, 45, is the progress.
  AskStatus(
      R"({"result":0,"CgiRet":0,"RPCRet":0,"ServiceRet":0,"MissionNum":5,)"
      R"("MissionInfo":[{"MissionID":7,"Status":2,"CountVal":"3"},{"MissionID":852,"Status":2,"CountVal":"_45_6"}]})");
  EXPECT_EQ(Heard(), std::vector<int>{100587});
  const WeekRechargeMissionSvr* week = DataWeekRechargeMission::getInstance()->getMissionSvrData();
  ASSERT_NE(week, nullptr);
  EXPECT_EQ(week->nMissionID, 852);
  EXPECT_EQ(week->nStatus, 2);
  EXPECT_EQ(week->nProgress, 45);
}

// Values carry over from one element to the next when a field is missing. In the first row the
// second element has only a status, so it is stored for 852 with status 3 and the earlier progress
// of 45. A count of just underscores holds no number and also keeps 45.
TEST_F(MissionCgiTest, AStatusElementWithoutIdStatusOrCountKeepsThePreviousElementsValues) {
  struct Case {
    const char* elements;
    int status, progress;
  };
  const Case cases[] = {
      {R"({"MissionID":852,"Status":2,"CountVal":"45"},{"Status":3})", 3, 45},
      {R"({"MissionID":852,"Status":2,"CountVal":"45"},{"CountVal":"__"})", 2, 45},
      {R"({"MissionID":852,"Status":2,"CountVal":"45"},{"MissionID":852,"CountVal":"7_1"})", 2, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elements);
    // Zeroing first makes sure the values checked below come from this row.
    DataWeekRechargeMission::getInstance()->setMissionSvrData(852, 0, 0);
    local.events.clear();
    AskStatus(std::string(R"({"result":0,"CgiRet":0,"RPCRet":0,"ServiceRet":0,"MissionNum":2,"MissionInfo":[)") +
              c.elements + "]}");
    EXPECT_EQ(Heard(), std::vector<int>{100587});
    const WeekRechargeMissionSvr* week = DataWeekRechargeMission::getInstance()->getMissionSvrData();
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(week->nMissionID, 852);
    EXPECT_EQ(week->nStatus, c.status);
    EXPECT_EQ(week->nProgress, c.progress);
  }
}

// Goes from an answer without a result, through a reported error, to a success that fills the
// popup and the weekly store.
TEST_F(MissionCgiTest, RewardAnswersFillTheRewardPopupOrReportTheCgiCode) {
  // The answer carries ids without names, so the popup name has to come from this item record. It
  // is handed over to the item configuration, which is emptied at the end of the test.
  auto diamonds = std::make_unique<ItemInfo>();
  diamonds->m_nID = 40000010;
  diamonds->m_sName = "diamonds";
  LMItemInfoConfig::getInstance()->addItemInfo(std::move(diamonds));
  MissionParamTap<LMFramework::LMEventParamGetReward> tap(100585);

  AskReward(R"({"CgiRet":3})");
  EXPECT_TRUE(local.events.empty()) << "no result: nothing";
  AskReward(R"({"result":0,"CgiRet":-7,"RPCRet":0,"ServiceRet":0})");
  ASSERT_EQ(Heard(), std::vector<int>{100586});
  // The event reports the CgiRet code itself, here -7, and not a general failure value.
  EXPECT_EQ(local.Heard(100586)[0].result, -7);
  local.events.clear();
  // Six elements, one of them without a count. The skipped one takes no slot, so the four kept are
  // 40000010, 40000001, 1 and 2, and the last element no longer fits.
  AskReward(R"({"result":0,"CgiRet":0,"RPCRet":0,"ServiceRet":0,"MissionID":852,"RewardSendType":1,"RewardNum":6,)"
            R"("RewardInfo":[{"ItemID":40000010,"ItemCount":5},{"ItemID":3},{"ItemID":40000001,"ItemCount":200},)"
            R"({"ItemID":1,"ItemCount":1},{"ItemID":2,"ItemCount":2},{"ItemID":3,"ItemCount":3}]})");
  ASSERT_EQ(Heard(), std::vector<int>{100585});
  ASSERT_EQ(tap.heard.size(), 1u);
  const LMFramework::LMEventParamGetReward& reward = tap.heard[0];
  EXPECT_EQ(reward.nItemCount, 1);
  EXPECT_EQ(reward.nItemID[0], 40000010);
  EXPECT_EQ(reward.nItemNum[0], 5);
  EXPECT_EQ(reward.strItemName[0], "diamonds");
  EXPECT_EQ(reward.nItemID[1], 40000001) << "an element without a count is skipped";
  EXPECT_EQ(reward.nItemID[3], 2) << "the first four rewards are kept";
  const WeekRechargeMissionSvr* week = DataWeekRechargeMission::getInstance()->getMissionSvrData();
  ASSERT_NE(week, nullptr);
  // A successful claim marks the weekly mission with state 4 at once, without waiting for another
  // status answer.
  EXPECT_EQ(week->nStatus, 4);
  EXPECT_EQ(week->nProgress, 0);
  LMItemInfoConfig::getInstance()->clear();
}

// ---- the weekly-recharge mission's configuration

TEST_F(MissionWorldTest, TheWeeklyRechargeMissionLoadsWhenItsTableArrives) {
  LMConfigMgr* configs = LMConfigMgr::GetInstance();
  ASSERT_NE(configs, nullptr);
  // Takes the name from the resource table, so the file is written where the loader looks for it.
  const std::string file = std::string("bincfg/") + s_AllResTable[RES_TABLE_WEEK_RECHARGE_MISSION].fileName;
  // A table without the mission: logged, the empty record.
  lmtest::KelpTableWriter empty(1552, 1);
  empty.addRecord(lmtest::RecordBytes().i32(0).i32(851));
  dir.write(file, empty.build());
  // The table must be reloaded before the event is sent, because the behaviour reads it while
  // handling the event.
  configs->OnStuffUpdated(CBehaviorMission::kWeekRechargeStuff, true);
  LMFramework::LMEventParamBase param;
  param.nParam1 = CBehaviorMission::kWeekRechargeStuff;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, &param);
  EXPECT_TRUE(capture.contains("NULL Record, enmResTable:5, nKey:852"));
  // A missing record leaves an empty configuration with id 0, not a null pointer.
  ASSERT_NE(DataWeekRechargeMission::getInstance()->getMissionCfgData(), nullptr);
  EXPECT_EQ(DataWeekRechargeMission::getInstance()->getMissionCfgData()->nMissionID, 0);

  // 1552 is the record size: two ints (8), two texts of 512 (1024), two of 256 (512) and two more
  // ints (8). A change to a field below must keep the sum in step.
  lmtest::KelpTableWriter table(1552, 1);
  table.addRecord(lmtest::RecordBytes()
                      .i32(0)
                      .i32(852)
                      .chars("recharge %d of %d, %d to go", 512)
                      .chars("done: %s", 512)
                      .chars("taken: %s", 256)
                      .chars("50 diamonds", 256)
                      .i32(30)
                      .i32(12));
  dir.write(file, table.build());
  configs->OnStuffUpdated(CBehaviorMission::kWeekRechargeStuff, true);
  // The new table is already loaded here, so the id staying 0 shows that a download with another
  // number is ignored.
  param.nParam1 = 697;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, &param);
  EXPECT_EQ(DataWeekRechargeMission::getInstance()->getMissionCfgData()->nMissionID, 0) << "another download";
  param.nParam1 = CBehaviorMission::kWeekRechargeStuff;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, &param);
  const WeekRechargeMissionCfg* cfg = DataWeekRechargeMission::getInstance()->getMissionCfgData();
  EXPECT_EQ(cfg->nMissionID, 852);
  // The placeholders must arrive unformatted, since the text is stored as a pattern.
  EXPECT_EQ(cfg->strProgressText, "recharge %d of %d, %d to go");
  EXPECT_EQ(cfg->strCompletedText, "done: %s");
  EXPECT_EQ(cfg->strRewardedText, "taken: %s");
  EXPECT_EQ(cfg->strRewardText, "50 diamonds");
  EXPECT_EQ(cfg->nTargetCount, 30);
  EXPECT_EQ(cfg->nShowNumber, 12);
}

}  // namespace
