// Bankrupt care in the lobby world: the care notice the directory peer pushes, the bean pool's
// activation (service 160) with its diamond limit, its status from the player information and
// the game peer's progress notice, and the reward requested once the pool is finished and
// handed to the main UI's reward popup.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Logic/BehaviorBankruptCare.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"
#include "gen/GameLogic/MRBankruptCare/MRBankruptCareMsgPara.h"
#include "gen/sdk/NotifyClientExeCmd/NotifyClientExeCmdMsgPara.h"
#include "peers/PackedPara.h"
#include "sdk/LMDeviceInfo.h"
#include "support/LobbyWorld.h"
#include "support/OneSceneStore.h"

namespace bankrupt_care_test {

using Calls = std::vector<std::string>;
using NLogic::CBehaviorBankruptCare;

// The main UI's end: the reward popups it is asked for, whole.
class RewardTap : public LMFramework::LMEventHandler {
public:
  // The name is set before the handler registers again, so events sent to the main UI by that name
  // arrive at this tap.
  RewardTap() {
    setName("lm_mainUI");
    reRegister();
  }
  // Keeps reward parameters by copy, so a test can still read them after the sender's object is
  // gone. An event with another or no parameter leaves no trace in heard, because the cast yields
  // null for it.
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam, LMFramework::LMEventHandle) override {
    if (const auto* reward = dynamic_cast<const LMFramework::LMEventParamGetReward*>(pParam)) {
      heard.push_back({nType, nEventID, *reward});
    }
    return true;
  }
  struct Heard {
    int type;
    int id;
    LMFramework::LMEventParamGetReward reward;
  };
  std::vector<Heard> heard;
};

// Writes the high byte first and drops bits above 16, so 512 becomes the bytes 2 and 0.
std::string Be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
// Built from two Be16 halves: 0x01020304 gives 0x0102, then 0x0304. The cast to unsigned before
// the shift keeps a negative value's sign bits out of the upper half.
std::string Be32(int32_t v) { return Be16(static_cast<int>(static_cast<uint32_t>(v) >> 16)) + Be16(v & 0xffff); }

// A bit-flag reply whose list holds the bean pool's record (tag 10) as given, or none.
std::unique_ptr<LogicSvc_PersonalInfo::CRspQueryInfoByBitflag> TaoDouReply(const std::string* record) {
  // The list is a 16-bit record count, then tag, length and value. A null record still yields a
  // well-formed list, holding a tag 1 record of four zero bytes, so the reader meets a missing
  // pool record and not a damaged list.
  auto rsp = std::make_unique<LogicSvc_PersonalInfo::CRspQueryInfoByBitflag>();
  rsp->dwUin = lobbytest::kUin;
  rsp->llRspQueryFlag = 512;
  std::string list = Be16(1);
  list += record != nullptr ? Be16(10) + Be16(static_cast<int>(record->size())) + *record : Be16(1) + Be16(4) + Be32(0);
  rsp->set_szTLVBuf(list.data(), list.size());
  return rsp;
}

// A granted reward reply of those (item id, count) pairs.
void FillReward(MRBankruptCare::CTaoDouRewardRsp& reply, const std::vector<std::pair<int32_t, int32_t>>& items) {
  // Pairs keep their order, so the first one lands in entry 0 with its id and count side by side.
  // Entries past iRewardInfoNum are left as they were, and the reader has to go by that number.
  reply.dwUin = lobbytest::kUin;
  reply.iResultID = 0;
  reply.iRewardInfoNum = static_cast<int32_t>(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    reply.astRewardInfo[i].iItemID = items[i].first;
    reply.astRewardInfo[i].iItemCount = items[i].second;
  }
}

// Logs a player into the lobby with a player information unit that writes its queries into calls.
// The care store, the diamond limit and the player's amounts are shared beyond one test, so SetUp
// puts them in a known state and TearDown puts them back.
class BankruptCareTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    // Set before LogIn, so that units made during the login already come from this maker. The
    // lambda hands out a pointer to this fixture's calls, which is why TearDown has to take the
    // maker away again.
    NLogic::SetLogicUnitMaker(NLogic::IPlayerInfoEvents::kUnitName,
                              [this] { return new lobbytest::NotingPlayerInfo(&calls); });
    store = LMDataManager::GetInstancePtr();
    care = store->getBankruptCareInfoManager();
    care->resetAllData();
    store->m_bIsLogicInGame = false;
    // The old limit is kept for TearDown. With 20 in force, a player holding 20 diamonds is turned
    // away and one holding 19 may activate the pool.
    savedLimit = LMCommonInfoManager::getInstance()->m_nBankruptDiamondNum;
    LMCommonInfoManager::getInstance()->m_nBankruptDiamondNum = 20;
    ASSERT_TRUE(LogIn());
    behavior = Unit<CBehaviorBankruptCare>();
    ASSERT_NE(behavior, nullptr);
    self = store->GetSelfPlayer();
    ASSERT_NE(self, nullptr);
    savedDiamond = self->m_n64Diamond;
    savedScore = self->m_n64Score;
    // Listening starts after the login, so notices raised while logging in do not count towards
    // the sizes the tests compare.
    local.listen({100609, 100223, 100611});
  }
  void TearDown() override {
    NLogic::SetLogicUnitMaker(NLogic::IPlayerInfoEvents::kUnitName, nullptr);
    store->m_bIsLogicInGame = false;
    LMCommonInfoManager::getInstance()->m_nBankruptDiamondNum = savedLimit;
    // Still null when SetUp stopped at a failed login, as TearDown runs even then. The saved
    // amounts were not read in that case either.
    if (self != nullptr) {
      self->m_n64Diamond = savedDiamond;
      self->m_n64Score = savedScore;
    }
    care->resetAllData();
    LobbyWorld::TearDown();
  }
  // The pool finished, as the game peer reports it.
  void Finished(int32_t score) {
    // Returns once the store shows status 2, so a reward trigger sent right afterwards finds the
    // pool finished. A notice with dwIsFinished 0 leads to status 1 instead.
    GameSvr::CNotifyTaoDouInfoRZPara notice;
    notice.dwIsFinished = 1;
    notice.iCurScore = score;
    notice.iEndTimeStamp = 1700000000;
    Push(CBehaviorBankruptCare::kProgressMsgId, notice);
    ASSERT_TRUE(RunUntil([&] { return care->getTaoDouStatus() == 2; }));
  }

  // Filled by the player information unit through a pointer, one text for a query, such as "query
  // 512".
  Calls calls;
  LMDataManager* store = nullptr;
  CBankruptCareInfoManager* care = nullptr;
  CBehaviorBankruptCare* behavior = nullptr;
  LMPlayerData* self = nullptr;
  int32_t savedLimit = 20;
  int64_t savedDiamond = 0;
  int64_t savedScore = 0;
  RewardTap rewards;
};

TEST_F(BankruptCareTest, TheDirectoryPeersCareCommandBecomesTheNotice) {
  struct Case {
    int command;
    int reserveLen;
    bool stored;
    int32_t taskId;
  };
  // Command 202 is handled without storing a notice. For 201 the reserve length decides the task
  // id: 3 bytes are too few for a 32-bit number and give -1, while 4 bytes give the number itself.
  for (const Case& c : {Case{202, 4, false, 0}, Case{201, 3, true, -1}, Case{201, 4, true, 0x01020304}}) {
    SCOPED_TRACE(c.command * 10 + c.reserveLen);
    care->resetAllData();
    NotifyClientExeCmd::CNotifyClientExeCommond command;
    command.iFirstLvlCmd = c.command;
    command.iSecLvlCmd = 1;
    // The value is constructed for its command before the pop-up member is filled, since
    // constructing it afterwards could wipe or re-select what was written.
    command.stValue.construct(c.command);
    NotifyClientExeCmd::TPopUpInfo& pop = command.stValue.stPopUpInfo;
    pop.nType = 102;
    pop.set_szTitle("Broke", 5);
    pop.set_szContent("Earn beans back", 15);
    pop.set_szFakeUrl("lm://taodou?room=3", 18);
    pop.bEncodeFormat = 1;
    pop.bContentFormat = 2;
    const int32_t task = 0x01020304;
    // All four bytes are written in every case, in the machine's own byte order. What differs is
    // nReserveLen, so the -1 comes from the stated length and not from absent data.
    std::memcpy(pop.szReserve, &task, sizeof task);
    pop.nReserveLen = static_cast<int16_t>(c.reserveLen);
    const std::string title = care->getData().m_strTitle;
    // The captured log keeps the lines of earlier cases, so the wait looks for the count to grow
    // past its value before the push and not for the line's mere presence.
    const size_t handled = capture.count("OnNotifyClientCommand nResult:");
    Push(14710, command);
    ASSERT_TRUE(RunUntil([&] { return capture.count("OnNotifyClientCommand nResult:") > handled; }));
    Frames(20);
    EXPECT_EQ(care->getData().m_bHasData, c.stored);
    if (!c.stored) continue;
    const BankruptCareInfo& info = care->getData();
    EXPECT_EQ(info.m_eType, 102);
    EXPECT_EQ(info.m_strTitle, "Broke");
    EXPECT_EQ(info.m_strContent, "Earn beans back");
    EXPECT_EQ(info.m_strFakeUrl, "lm://taodou?room=3");
    EXPECT_TRUE(info.m_bUTF8);
    EXPECT_TRUE(info.m_bRichContent);
    EXPECT_EQ(info.m_nTaskID, c.taskId);
  }
}

TEST_F(BankruptCareTest, ActivationFollowsTheDiamondLimitAndItsReplyShowsTheCare) {
  BankruptCareInfo notice;
  notice.m_eType = 102;
  care->setData(notice);
  // Exactly at the limit of 20, which already counts as too rich for the pool.
  self->m_n64Diamond = 20;
  behavior->reqActivateTaoDou();
  // Nothing can be waited for when no request is expected, so a number of frames pass to give a
  // wrong one time to show.
  Frames(30);
  EXPECT_TRUE(Sent(CBehaviorBankruptCare::kActivateMsgId).empty());
  EXPECT_FALSE(care->getData().m_bHasData) << "the notice is dropped";

  care->setData(notice);
  // A reply that ends after the scene: the times and text keep their zero defaults.
  MRBankruptCare::CTaoDouEnterRsp full;
  full.dwUin = lobbytest::kUin;
  full.iResultID = 0;
  full.iSceneID = 77;
  full.llEndTime = 1700000123;
  const std::string packed = peers::PackedPara(full);
  ASSERT_GT(packed.size(), 14u);
  // Two length bytes and four each for uin, result and scene make 14, so the cut falls right
  // before the end time. The leading length is then rewritten to 14 to agree with the shortened
  // body.
  std::string shortBody = packed.substr(0, 14);
  shortBody[0] = 0;
  shortBody[1] = 14;
  AnswerRaw(CBehaviorBankruptCare::kActivateMsgId, shortBody);
  self->m_n64Diamond = 19;
  behavior->reqActivateTaoDou();
  // Event 100223 is the sign that the reply was handled and the care shown, so the store can be
  // read after it.
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(100223).empty(); }));
  const auto sent = Sent(CBehaviorBankruptCare::kActivateMsgId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, 160);
  EXPECT_EQ(sent[0].timeoutMs, 8000);
  const auto req = Decode<MRBankruptCare::CTaoDouEnterReq>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->dwUin, lobbytest::kUin);
  EXPECT_EQ(req->iAccountType, facade->getAccountType());
  EXPECT_EQ(req->iClientType, facade->getClientType());
  EXPECT_EQ(std::string(req->szOpenID, static_cast<size_t>(req->nOpenIDLen)), lobbytest::kOpenId);
  EXPECT_EQ(req->dwVersion, static_cast<uint32_t>(NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber()));
  EXPECT_EQ(care->getTaoDouStatus(), 1);
  EXPECT_EQ(care->getSceneId(), 77);
  EXPECT_EQ(care->getEndTimeStamp(), 0) << "the end time lay beyond the short body";

  // A server error changes nothing; another notice type shows no care.
  full.iResultID = 9;
  full.iSceneID = 5;
  Answer(CBehaviorBankruptCare::kActivateMsgId, full);
  behavior->reqActivateTaoDou();
  // The request count proves that the second request went out; the frames after it let the refused
  // reply arrive before the scene is compared with the old 77.
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorBankruptCare::kActivateMsgId).size() == 2; }));
  Frames(30);
  EXPECT_EQ(care->getSceneId(), 77);
  notice.m_eType = 101;
  care->setData(notice);
  full.iResultID = 0;
  Answer(CBehaviorBankruptCare::kActivateMsgId, full);
  behavior->reqActivateTaoDou();
  // The reply is stored even though the notice is of type 101: scene 5 and the full end time
  // arrive, while the count of 100223 stays at the one from the first activation.
  ASSERT_TRUE(RunUntil([&] { return care->getSceneId() == 5; }));
  EXPECT_EQ(care->getEndTimeStamp(), 1700000123);
  EXPECT_EQ(local.Heard(100223).size(), 1u);
}

TEST_F(BankruptCareTest, StatusFromThePlayerInformationRetriesAFailureOnce) {
  LogicSvc_PersonalInfo::TLVRSPQueryTaoDouInfo info;
  info.iResult = 0;
  info.iTaoDouStatus = 2;
  info.iEndTimeStamp = 1234;
  info.iSceneId = 9;
  // The packed form starts with a two-byte length of its own. It is cut off because the record in
  // the list carries its length in front already.
  const std::string good = peers::PackedPara(info).substr(2);
  EXPECT_EQ(behavior->DecodeTaoDouInfo(*TaoDouReply(&good)), 0);
  EXPECT_EQ(care->getTaoDouStatus(), 2);
  EXPECT_EQ(care->getEndTimeStamp(), 1234);
  EXPECT_EQ(care->getSceneId(), 9);
  EXPECT_EQ(local.Heard(100609).size(), 1u);
  EXPECT_TRUE(calls.empty());

  // Missing, then undecodable: one extra query, then none.
  const std::string broken = good.substr(0, 5);
  EXPECT_EQ(behavior->DecodeTaoDouInfo(*TaoDouReply(nullptr)), 255);
  EXPECT_EQ(behavior->DecodeTaoDouInfo(*TaoDouReply(&broken)), 254);
  // The first failure asks again and the second gives up, which sets the count back to 0. That
  // reset is what lets a later failure have its own retry.
  EXPECT_EQ(calls, (Calls{"query 512"}));
  EXPECT_EQ(behavior->getRetryCount(), 0);
  // A server error counts as a failure too, retried once again.
  info.iResult = 3;
  const std::string refused = peers::PackedPara(info).substr(2);
  // The return value tells whether the record was read, not whether the server granted it: a
  // result of 3 still returns 0. It queries again, keeps the earlier status 2 and raises no
  // further 100609.
  EXPECT_EQ(behavior->DecodeTaoDouInfo(*TaoDouReply(&refused)), 0);
  EXPECT_EQ(calls, (Calls{"query 512", "query 512"}));
  EXPECT_EQ(care->getTaoDouStatus(), 2);
  EXPECT_EQ(local.Heard(100609).size(), 1u);
}

TEST_F(BankruptCareTest, AFinishedPoolAsksOnceForItsRewardAndTheRewardReachesTheMainUi) {
  // With the table emptied first, 40000001 is the one item that has a name and 555 is sure to be
  // missing.
  LMItemInfoConfig::getInstance()->clear();
  auto bean = std::make_unique<ItemInfo>();
  bean->m_nID = 40000001;
  bean->m_sName = "Beans";
  LMItemInfoConfig::getInstance()->addItemInfo(std::move(bean));
  ASSERT_TRUE(EnterTable(28, 0));

  // Running: the end of a result board asks for nothing.
  GameSvr::CNotifyTaoDouInfoRZPara running;
  running.dwIsFinished = 0;
  running.iCurScore = -40;
  running.iEndTimeStamp = 1700000000;
  Push(CBehaviorBankruptCare::kProgressMsgId, running);
  ASSERT_TRUE(RunUntil([&] { return care->getTaoDouStatus() == 1; }));
  EXPECT_EQ(self->m_n64Score, -40);
  EXPECT_EQ(care->iTaoDouScore, -40);
  EXPECT_EQ(care->getEndTimeStamp(), 1700000000);
  // The same event asks for the reward further down, so the status of 1 is what holds it back
  // here.
  CEventManager::GetInstancePtr()->SendEvent(100533, nullptr);
  Frames(20);
  EXPECT_TRUE(Sent(CBehaviorBankruptCare::kRewardMsgId).empty());

  Finished(800);
  MRBankruptCare::CTaoDouRewardRsp reply;
  FillReward(reply, {{40000001, 800}, {555, 1}});
  Answer(CBehaviorBankruptCare::kRewardMsgId, reply);
  // Two triggers before the reply: one request.
  CEventManager::GetInstancePtr()->SendEvent(100533, nullptr);
  // The request of the first trigger is still unanswered at this point, so the second one finds it
  // pending and sends nothing.
  CEventManager::GetInstancePtr()->SendEvent(100610, nullptr);
  EXPECT_TRUE(behavior->isRewardPending());
  ASSERT_TRUE(RunUntil([&] { return !rewards.heard.empty(); }));
  Frames(20);
  const auto sent = Sent(CBehaviorBankruptCare::kRewardMsgId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, 160);
  const auto req = Decode<MRBankruptCare::CTaoDouRewardReq>(sent[0]);
  ASSERT_NE(req, nullptr);
  // The text fields travel with their lengths, so they are compared by length and not up to a
  // terminating zero.
  EXPECT_EQ(std::string(req->szOpenKey, static_cast<size_t>(req->nOpenKeyLen)), lobbytest::kOpenKey);
  EXPECT_EQ(std::string(req->szPfKey, static_cast<size_t>(req->nPfKeyLen)), "pfkey");
  EXPECT_EQ(std::string(req->szPf, static_cast<size_t>(req->nPfLen)), lobbytest::kPf);
  EXPECT_EQ(std::string(req->szPayToken, static_cast<size_t>(req->nPayTokenLen)), lobbytest::kPayToken);

  ASSERT_EQ(rewards.heard.size(), 1u);
  const auto& got = rewards.heard[0];
  EXPECT_EQ(got.type, 8);
  EXPECT_EQ(got.id, 100539);
  EXPECT_EQ(got.reward.nShowType, 4);
  // The asker's address goes along as the source, and the popup's end event brings it back in
  // pParam to tell whose popup closed.
  EXPECT_EQ(got.reward.nSourceID, static_cast<void*>(behavior));
  EXPECT_EQ(got.reward.nItemCount, 2);
  EXPECT_EQ(got.reward.nItemID[0], 40000001);
  EXPECT_EQ(got.reward.nItemNum[0], 800);
  EXPECT_EQ(got.reward.strItemName[0], "Beans");
  EXPECT_EQ(got.reward.strItemName[1], "") << "an item missing from the table has no name";
  EXPECT_EQ(care->getTaoDouStatus(), 0);
  EXPECT_FALSE(behavior->isRewardPending());

  // The popup's end: another asker's is ignored; the own one refreshes the status and, at a
  // table, leaves the room.
  LMFramework::LMEventParamBase finish;
  // Any address other than the behaviour's will do for a foreign asker.
  finish.pParam = &calls;
  CEventManager::GetInstancePtr()->SendEvent(100540, &finish);
  EXPECT_TRUE(calls.empty());
  finish.pParam = behavior;
  CEventManager::GetInstancePtr()->SendEvent(100540, &finish);
  EXPECT_EQ(calls, (Calls{"query 512"}));
  EXPECT_TRUE(local.Heard(100611).empty());
  store->m_bIsLogicInGame = true;
  CEventManager::GetInstancePtr()->SendEvent(100540, &finish);
  EXPECT_EQ(calls, (Calls{"query 512", "query 512"}));
  EXPECT_EQ(local.Heard(100611).size(), 1u);

  // A refused reward changes nothing and lets the next trigger ask again.
  Finished(900);
  reply.iResultID = 7;
  Answer(CBehaviorBankruptCare::kRewardMsgId, reply);
  CEventManager::GetInstancePtr()->SendEvent(100610, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !behavior->isRewardPending(); }));
  EXPECT_EQ(care->getTaoDouStatus(), 2);
  EXPECT_EQ(rewards.heard.size(), 1u);
  CEventManager::GetInstancePtr()->SendEvent(100610, nullptr);
  // Three requests in all: the granted one, the refused one and the repeat after the refusal.
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorBankruptCare::kRewardMsgId).size() == 3; }));
}

// The lobby's behaviour lives the whole session: no reward request it once made may keep it
// from asking again, whether the request never went out or its answer went to a table's
// behaviour.
class BankruptCareLobbyRewardTest : public BankruptCareTest {
protected:
  // The pool finished, as the store holds it whichever source told it (the status reading
  // of the player information is the case above).
  void FinishedInTheLobby() { care->setTaoDouStatus(2); }
  // Called before the trigger that is to be answered, so the reply is in place when the request
  // goes out.
  void AnswerTheReward() {
    MRBankruptCare::CTaoDouRewardRsp reply;
    FillReward(reply, {{40000001, 500}});
    Answer(CBehaviorBankruptCare::kRewardMsgId, reply);
  }
};

TEST_F(BankruptCareLobbyRewardTest, ARequestTheServiceRefusedToSendIsNotWaitedFor) {
  FinishedInTheLobby();
  AnswerTheReward();
  // The hall's login is not complete (as during a re-login): the service sends nothing.
  Data()->m_userInfo.nLoginStage = 2;
  CEventManager::GetInstancePtr()->SendEvent(100610, nullptr);
  // No reply will ever come for a request that was not sent, so a pending mark left here would
  // block later triggers for good.
  EXPECT_FALSE(behavior->isRewardPending());
  Data()->m_userInfo.nLoginStage = 3;
  CEventManager::GetInstancePtr()->SendEvent(100610, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !rewards.heard.empty(); }));
  // The refused attempt does not appear among the sent requests; the single one belongs to the
  // second trigger.
  EXPECT_EQ(Sent(CBehaviorBankruptCare::kRewardMsgId).size(), 1u);
  EXPECT_EQ(rewards.heard[0].reward.nItemNum[0], 500);
}

TEST_F(BankruptCareLobbyRewardTest, ARequestAnsweredAtATableDoesNotHoldBackTheLobby) {
  FinishedInTheLobby();
  // Asked, and the player sits down before the answer: the table's behaviour takes the replies.
  CEventManager::GetInstancePtr()->SendEvent(100610, nullptr);
  // No answer has been set up yet, so the request is out and unanswered when the player sits down.
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorBankruptCare::kRewardMsgId).size() == 1; }));
  const lmtest::OneSceneStore poolScene(28, 28);
  ASSERT_TRUE(EnterTable(28, 0));
  ASSERT_NE(Unit<CBehaviorBankruptCare>(), behavior);
  // Brings the lobby's units back, and with them the same behaviour object that made the
  // unanswered request.
  logic->createOuterUnitManager();
  ASSERT_EQ(Unit<CBehaviorBankruptCare>(), behavior);

  AnswerTheReward();
  CEventManager::GetInstancePtr()->SendEvent(100610, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !rewards.heard.empty(); }));
  // The second request shows that the unanswered one no longer counts, and the source below shows
  // that it came from the lobby's behaviour.
  EXPECT_EQ(Sent(CBehaviorBankruptCare::kRewardMsgId).size(), 2u);
  EXPECT_EQ(rewards.heard[0].reward.nSourceID, static_cast<void*>(behavior));
}

}  // namespace bankrupt_care_test
