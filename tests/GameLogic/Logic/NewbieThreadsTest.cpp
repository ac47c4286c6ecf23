// The newbie behaviour in the lobby world: the check, avatar and finish requests as the
// directory peer receives them, and the replies' events, avatar change and newbie state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "GameLogic/Logic/BehaviorNewbie.h"
#include "framework/Event/EventHandler.h"
#include "gen/GameLogic/VEXELNewbieGuidePara/VEXELNewbieGuidePara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Data/NovaDataMgr.h"
#include "support/LobbyWorld.h"

namespace {

using NLogic::CBehaviorNewbie;
using NLogic::TNewbieGuideFinishResult;

// Goes into the account record, not the facade, so finding it in the check request shows where
// that request takes its open id from.
constexpr char kLongOpenId[] = "OPENID-0123456789ABCDEFGHIJ!";  // 28 characters

// The finish events with copies of their records.
class FinishTap : public IEventHandler {
public:
  // The subscription is made when the fixture object is built, before SetUp() logs in. Each finish
  // event from then on adds one entry to `heard`.
  FinishTap() { subscribeEvent(LM_EV_LTU_RSP_NEWBIE_FINISH_GUIDE, this, &FinishTap::on); }
  std::vector<TNewbieGuideFinishResult> heard;

private:
  int on(int, LMFramework::LMEventParam* param) {
    auto* record = dynamic_cast<TNewbieGuideFinishResult*>(param);
    EXPECT_NE(record, nullptr);
    // A parameter of another type fails the test above but is not dereferenced. The record is
    // copied, so a test can read it after the event is over.
    if (record != nullptr) heard.push_back(*record);
    return 0;
  }
};

// A finish reply's body as the server packs it, with any reward count: result, count, then
// the rewards (item, added count, current count), big-endian.
std::string FinishReplyBytes(int32_t result, int32_t count, int rewards) {
  // Three rewards give 4 + 4 + 3 * 16 = 56 bytes of body, and with the two length bytes 58, so the
  // string starts 00 3A. `count` and `rewards` are separate, so a test may announce a number the
  // list does not hold.
  std::string body;
  auto put = [&body](uint64_t v, int bytes) {
    // Highest byte first: 1000 in four bytes goes out as 00 00 03 E8.
    for (int i = bytes - 1; i >= 0; --i) body += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(static_cast<uint32_t>(result), 4);
  put(static_cast<uint32_t>(count), 4);
  for (int i = 0; i < rewards; ++i) {
    put(static_cast<uint32_t>(1000 + i), 4);
    put(static_cast<uint32_t>(i + 1), 4);
    // 5000000000 does not fit 32 bits, so a current count cut on its way to the event would show.
    put(static_cast<uint64_t>(5000000000LL + i), 8);
  }
  // The length counts its own two bytes. Nine rewards give 8 + 144 + 2 = 154, sent as 00 9A.
  const size_t total = body.size() + 2;
  return std::string{static_cast<char>(total >> 8), static_cast<char>(total & 0xFF)} + body;
}

class NewbieTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    // A fatal failure in SetUp() keeps the test body from running, so the tests use `newbie`
    // without checking it again.
    newbie = Unit<CBehaviorNewbie>();
    ASSERT_NE(newbie, nullptr);
    local.listen({LM_EV_LTU_RSP_NEWBIE_INIT_AVATAR});
  }

  CBehaviorNewbie* newbie = nullptr;
  FinishTap finishes;
};

// The check takes the open id from the account record and sends client version 0; the avatar and
// finish requests send 217020015, and the avatar request carries the facade's open id.
TEST_F(NewbieTest, RequestsCarryTheAccountAndTheGuidesChoices) {
  // A reference into the shared login data: the sex changed through it further down is what the
  // second check request reads.
  NOVA::LoginResult& account = Data()->m_loginResult;
  account.strAccountTexts[0] = kLongOpenId;
  account.profile.cSex = 'M';
  facade->setAppId("app-1104");
  newbie->RequestNewbieCheck();
  // The guide controller's requests: the avatar of a male player, then the finish with the
  // avatar the player selected.
  Unit<NLogic::INewbieRequests>()->onReqChooseAvatar(2);
  // The arguments come back in the decoded request as cancel 0, avatar 2 and stage -1; the null
  // last argument becomes reward 0.
  Unit<NLogic::INewbieRequests>()->onReqGuideFinish(0, 2, -1, nullptr);
  // The requests arrive over several steps, so the test waits for one of each kind before it reads
  // them with at(0).
  ASSERT_TRUE(RunUntil([&] {
    return !Sent(CBehaviorNewbie::kNewbieCheckMsgId).empty() && !Sent(CBehaviorNewbie::kInitAvatarMsgId).empty() &&
           !Sent(CBehaviorNewbie::kGuideFinishMsgId).empty();
  }));

  const auto checkSent = Sent(CBehaviorNewbie::kNewbieCheckMsgId).at(0);
  EXPECT_EQ(checkSent.service, CBehaviorNewbie::kNewbieService);
  EXPECT_EQ(checkSent.timeoutMs, CBehaviorNewbie::kTimeoutMs);
  auto check = Decode<VEXELNewbieGuidePara::CReqVEXELNewbieCheckPara>(checkSent);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->nOpenIDLen, 28);
  EXPECT_EQ(std::string(check->szOpenID, 28), kLongOpenId);
  EXPECT_EQ(std::string(check->szGameAppID, static_cast<size_t>(check->nGameAppIDLen)), "app-1104");
  EXPECT_EQ(check->chIsMale, 1);
  EXPECT_EQ(check->dwClientVer, 0u);
  EXPECT_EQ(check->iAccountType, account.nAccountType);
  EXPECT_EQ(check->iClientType, facade->getClientType());
  EXPECT_EQ(check->iGameID, LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID);

  auto avatar =
      Decode<VEXELNewbieGuidePara::CReqVEXELNewbieGuideInitAvatarPara>(Sent(CBehaviorNewbie::kInitAvatarMsgId).at(0));
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->dwClientVer, 217020015u);
  EXPECT_EQ(avatar->iAvatarIndex, 2);
  EXPECT_EQ(std::string(avatar->szOpenID, static_cast<size_t>(avatar->nOpenIDLen)), facade->getOpenId());

  auto finish =
      Decode<VEXELNewbieGuidePara::CReqVEXELNewbieGuideFinishPara>(Sent(CBehaviorNewbie::kGuideFinishMsgId).at(0));
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->dwClientVer, 217020015u);
  EXPECT_EQ(finish->chUserCancel, 0);
  EXPECT_EQ(finish->iCancelStage, -1);
  EXPECT_EQ(finish->chSelAvatarIdx, 2);
  EXPECT_EQ(finish->chReward, 0);

  // A player of another sex is no male.
  account.profile.cSex = 'F';
  newbie->RequestNewbieCheck();
  // The first check request stays in the record, so the new one is the second, at index 1.
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorNewbie::kNewbieCheckMsgId).size() == 2; }));
  EXPECT_EQ(
      Decode<VEXELNewbieGuidePara::CReqVEXELNewbieCheckPara>(Sent(CBehaviorNewbie::kNewbieCheckMsgId).at(1))->chIsMale,
      0);
}

TEST_F(NewbieTest, AvatarRepliesRaiseTheirFieldsAndWearOnlyAnAvatar) {
  struct Case {
    const char* name;
    int32_t result;
    int32_t avatarId;
    bool changes;
  };
  // The event is expected in all three cases, with the reply's fields as they came; the avatar
  // change is expected just for the id 41.
  const Case kCases[] = {{"no avatar", 0, 0, false}, {"an avatar", 0, 41, true}, {"refused", 7, 0, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    local.events.clear();
    // The log is not cleared between cases. Its length is kept here so that the search below sees
    // this case's lines and not the avatar change of an earlier one.
    const size_t logged = capture.allText().size();
    VEXELNewbieGuidePara::CRspVEXELNewbieGuideInitAvatarPara reply;
    reply.iResultID = c.result;
    reply.stAvatarInfo.iAvatarID = c.avatarId;
    // A negative value shows that the sign survives the widening to the event's 64-bit parameter.
    reply.stAvatarInfo.iAvatarSeqID = -3;
    reply.stAvatarInfo.iAvatarLvl = 4;
    reply.stAvatarInfo.iAvatarExp = 250;
    // The answer is set before the request goes out, so it is ready when the peer receives it.
    Answer(CBehaviorNewbie::kInitAvatarMsgId, reply);
    newbie->onReqChooseAvatar(1);
    ASSERT_TRUE(RunUntil([&] { return !local.Heard(LM_EV_LTU_RSP_NEWBIE_INIT_AVATAR).empty(); }));
    Frames(3);
    const auto heard = local.Heard(LM_EV_LTU_RSP_NEWBIE_INIT_AVATAR).at(0).param;
    EXPECT_EQ(heard.nResult, c.result);
    EXPECT_EQ(heard.nParam1, c.avatarId);
    EXPECT_EQ(heard.nParam2, 250);
    EXPECT_EQ(heard.nParam3, 4);
    EXPECT_EQ(heard.n64Param1, -3);
    // The player-information unit was asked to wear the avatar, or not at all.
    const std::string since = capture.allText().substr(logged);
    EXPECT_EQ(since.find("changeAvatar,iAvatarID :" + std::to_string(c.avatarId)) != std::string::npos, c.changes);
    // The first search looks for this case's id, the second for a change to whatever id, so a
    // refused or empty reply that wore some other avatar fails here.
    EXPECT_EQ(since.find("changeAvatar,iAvatarID :") != std::string::npos, c.changes);
  }
}

TEST_F(NewbieTest, FinishRepliesEndTheNewbieStateAndCarryAtMostEightRewards) {
  struct Case {
    const char* name;
    int32_t result;
    int32_t count;
    int rewards;
    int32_t heardCount;
    int filled;  // slots filled from the reply
  };
  // The nine-reward case pins the limit: the count is lowered to 8, yet no slot is filled, so the
  // receiver sees eight rewards of zeros.
  const Case kCases[] = {
      {"three rewards", 0, 3, 3, 3, 3},
      {"refused", 9, 0, 0, 0, 0},
      {"eight rewards", 0, 8, 8, 8, 8},
      {"nine rewards", 0, 9, 9, 8, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    finishes.heard.clear();
    // Set again for each case, since each reply, the refused one included, is expected to clear
    // it.
    LMDataManager::GetInstancePtr()->m_bIsNewbie = true;
    // The bytes are built by hand so that the list can hold nine rewards, one more than the
    // event's record has room for.
    AnswerRaw(CBehaviorNewbie::kGuideFinishMsgId, FinishReplyBytes(c.result, c.count, c.rewards));
    newbie->reqGuideFinish(0, 1, -1, 1);
    ASSERT_TRUE(RunUntil([&] { return !finishes.heard.empty(); }));
    const TNewbieGuideFinishResult& got = finishes.heard.at(0);
    EXPECT_EQ(got.iResult, c.result);
    EXPECT_EQ(got.iRewardCount, c.heardCount);
    // Runs over all the slots, not just the announced ones, so leftovers behind the last reward
    // are found too: with three rewards, slots 3 to 7 must be zero.
    for (int i = 0; i < TNewbieGuideFinishResult::kMaxRewards; ++i) {
      SCOPED_TRACE(i);
      const bool filled = i < c.filled;
      EXPECT_EQ(got.astRewards[i].iItemID, filled ? 1000 + i : 0);
      EXPECT_EQ(got.astRewards[i].iAddCount, filled ? i + 1 : 0);
      EXPECT_EQ(got.astRewards[i].llCurCount, filled ? 5000000000LL + i : 0);
    }
    EXPECT_FALSE(LMDataManager::GetInstancePtr()->m_bIsNewbie);
  }
}

TEST_F(NewbieTest, FailedTransportRaisesNothing) {
  // No answer: the facade's time-out ends the request with a failure.
  LMDataManager::GetInstancePtr()->m_bIsNewbie = true;
  newbie->reqGuideFinish(0, 1, -1, 0);
  ASSERT_TRUE(RunUntil([&] { return !Sent(CBehaviorNewbie::kGuideFinishMsgId).empty(); }));
  // The clock moves after the request was seen at the peer, so it is a request already under way
  // that runs out of time.
  clock.advance(9000);
  // The failure raises no event, so its log line is the sign that it was handled.
  ASSERT_TRUE(RunUntil(
      [&] { return capture.allText().find("NLogic::CBehaviorNewbie::OnRecvMsg,nResult = ") != std::string::npos; }));
  Frames(3);
  EXPECT_TRUE(finishes.heard.empty());
  // A refusal from the server ends the newbie state, but a request that got no reply leaves it as
  // it was.
  EXPECT_TRUE(LMDataManager::GetInstancePtr()->m_bIsNewbie);
}

}  // namespace
