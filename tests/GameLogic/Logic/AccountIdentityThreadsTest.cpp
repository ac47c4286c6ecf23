// The real-name identity in the lobby world: the account unit's query, bind and update reach
// the directory peer as message 17052, and the peer's replies come back into the identity
// record and the views' local events. No name or identity number ever reaches the log.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Data/Sub/MatchDataManager.h"
#include "GameLogic/Logic/BehaviorAccount.h"
#include "gen/GameLogic/LogicServiceIdentityOperation/MRIdentityOperationMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyWorld.h"
#include "support/Bytes.h"

namespace {

using LogicServiceIdentityOperation::CReqIdentityOperation;
using LogicServiceIdentityOperation::CRspIdentityOperation;

// Exercises the account unit's three identity requests against a scripted directory peer. Each
// test writes the identity record, queues a reply with Answer, calls a request method, then waits
// for the matching local event before it compares the decoded request and the record. The reply
// has to be queued ahead of the request it serves. The record belongs to a singleton that outlives
// a test, so the fixture clears it on both sides. The log check sits in TearDown and so covers
// each test here.
constexpr uint16_t kIdentityId = CBehaviorAccount::kIdentityMsgId;
constexpr char kName[] = "Zhang Wei";
constexpr char kIdent[] = "110101198001010011";

// The command in the reply, not the one in the request, picks the event that is raised: 0 gives
// the query event, 1 the bind event and 3 the update event, while 2 raises none. The reserved
// strings and the result text stay as constructed, so a test that needs them fills them in
// afterwards.
std::unique_ptr<CRspIdentityOperation> Reply(uint32_t cmd, int32_t result, const std::string& name,
                                             const std::string& ident) {
  auto rsp = std::make_unique<CRspIdentityOperation>();
  rsp->dwCmd = cmd;
  rsp->iResult = result;
  lmtest::PutText(rsp->stIDInfo.nNameLen, rsp->stIDInfo.szName, name);
  lmtest::PutText(rsp->stIDInfo.nIdentLen, rsp->stIDInfo.szIdent, ident);
  return rsp;
}

class AccountIdentityTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    // Cleared before the login so that no name left in the singleton can get into this test's
    // requests.
    Record() = TIdentityInfo();
    ASSERT_TRUE(LogIn());
    account = Unit<CBehaviorAccount>();
    ASSERT_NE(account, nullptr);
    local.listen({LM_EV_UI_IDENTITY_INFO_RSP, LM_EV_UI_IDENTITY_BIND_RSP, LM_EV_UI_IDENTITY_UPDATE_RSP});
  }
  void TearDown() override {
    // The log is read before the base class tears the world down. EXPECT is used rather than
    // ASSERT because a failed ASSERT would return here and skip both the base teardown and the
    // clearing of the record.
    const std::string log = capture.allText();
    for (const char* secret : {kName, kIdent, "EXTRA-ENTRY"}) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    LobbyWorld::TearDown();
    Record() = TIdentityInfo();
  }
  static TIdentityInfo& Record() { return LMMatchDataManager::getInstance()->m_tIdentityInfo; }
  // The count is the total heard since the test began, not the number of new events, so a second
  // wait on the same event passes 2. A timeout fails the expectation and yields a default event,
  // which lets callers read fields without indexing an empty list.
  lobbytest::HeardEvent Await(int eventId, size_t count = 1) {
    EXPECT_TRUE(RunUntil([&] { return local.Heard(eventId).size() >= count; })) << eventId;
    const auto heard = local.Heard(eventId);
    return heard.empty() ? lobbytest::HeardEvent() : heard.back();
  }
  // Gives null when nothing was sent, so check the pointer before use.
  std::unique_ptr<CReqIdentityOperation> LastRequest() {
    const auto sent = Sent(kIdentityId);
    return sent.empty() ? nullptr : Decode<CReqIdentityOperation>(sent.back());
  }

  CBehaviorAccount* account = nullptr;
};

TEST_F(AccountIdentityTest, AQueryFillsTheRecordAndBindsOnlyWithANumber) {
  auto found = Reply(0, 0, kName, kIdent);
  lmtest::PutText(found->stIDInfo.nReservStr1Len, found->stIDInfo.szReservStr1, "EXTRA-ENTRY");
  Answer(kIdentityId, *found);
  EXPECT_EQ(account->requestIdentificationInfo(), 0);
  const auto heard = Await(LM_EV_UI_IDENTITY_INFO_RSP);
  EXPECT_EQ(heard.param.nParam1, 0);
  const auto sent = Sent(kIdentityId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, 160);
  EXPECT_EQ(sent[0].timeoutMs, 8000);
  auto query = Decode<CReqIdentityOperation>(sent[0]);
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(query->dwCmd, 0u);
  EXPECT_EQ(query->dwUin, lobbytest::kUin);
  EXPECT_EQ(std::string(query->szOpenID, query->nOpenIDLen), lobbytest::kOpenId);
  // A query asks for the identity, so it carries no name of its own.
  EXPECT_EQ(query->stIDInfo.nNameLen, 0);
  EXPECT_EQ(Record().strName, kName);
  EXPECT_EQ(Record().strIdent, kIdent);
  EXPECT_EQ(Record().strReservStr1, "EXTRA-ENTRY");
  EXPECT_TRUE(Record().bHasIdent);

  // An empty number on record is stored, and the bound flag stays set.
  Answer(kIdentityId, *Reply(0, 0, "", ""));
  account->requestIdentificationInfo();
  Await(LM_EV_UI_IDENTITY_INFO_RSP, 2);
  EXPECT_EQ(Record().strName, "");
  EXPECT_TRUE(Record().bHasIdent);

  // A refused query changes nothing and shows the server's text.
  Record().strName = "kept";
  // The refused reply carries a different name on purpose: if it were stored despite result 9,
  // "kept" would be overwritten and the last check would fail.
  auto refused = Reply(0, 9, "other", "999");
  lmtest::PutText(refused->nResultStrLen, refused->szResultStr, "not now");
  Answer(kIdentityId, *refused);
  account->requestIdentificationInfo();
  const auto failed = Await(LM_EV_UI_IDENTITY_INFO_RSP, 3);
  EXPECT_EQ(failed.param.nParam1, 9);
  EXPECT_EQ(failed.param.strParam1, "not now");
  EXPECT_EQ(Record().strName, "kept");
}

TEST_F(AccountIdentityTest, BindAndUpdateSendTheRecordAndReportTheirReplies) {
  // Without a name nothing goes out.
  Record().strIdent = kIdent;
  account->requestIdentificationBind();
  // Nothing can be awaited when no request is expected, so some frames run first to give a wrong
  // one time to appear.
  Frames(20);
  EXPECT_TRUE(Sent(kIdentityId).empty());

  Record().strName = kName;
  Record().strReservStr1 = "EXTRA-ENTRY";
  // The reply's name and number differ from the record's, so a bind that copied them back would be
  // noticed below.
  Answer(kIdentityId, *Reply(1, 0, "server", "777"));
  account->requestIdentificationBind();
  EXPECT_EQ(Await(LM_EV_UI_IDENTITY_BIND_RSP).param.nParam1, 0);
  auto bind = LastRequest();
  ASSERT_NE(bind, nullptr);
  EXPECT_EQ(bind->dwCmd, 1u);
  EXPECT_EQ(std::string(bind->stIDInfo.szName, bind->stIDInfo.nNameLen), kName);
  EXPECT_EQ(std::string(bind->stIDInfo.szIdent, bind->stIDInfo.nIdentLen), kIdent);
  EXPECT_EQ(std::string(bind->stIDInfo.szReservStr1, bind->stIDInfo.nReservStr1Len), "EXTRA-ENTRY");
  EXPECT_EQ(Record().strName, kName);  // a bind reply leaves the record as the view wrote it

  Answer(kIdentityId, *Reply(3, 4, "", ""));
  account->requestIdentificationUpdate();
  EXPECT_EQ(Await(LM_EV_UI_IDENTITY_UPDATE_RSP).param.nParam1, 4);
  EXPECT_EQ(LastRequest()->dwCmd, 3u);

  // A reply with a command the views do not know raises nothing.
  Answer(kIdentityId, *Reply(2, 0, "", ""));
  account->requestIdentificationUpdate();
  // The third request follows the bind and the update. Once it has left, further frames give its
  // reply time to arrive before the event count is checked.
  EXPECT_TRUE(RunUntil([&] { return Sent(kIdentityId).size() == 3; }));
  Frames(30);
  // One bind event and one update event.
  EXPECT_EQ(local.events.size(), 2u);

  // Entries longer than their fields are refused, never cut: nothing goes out.
  struct Case {
    const char* name;
    size_t nameLen, identLen, extraLen;
    bool bind;
    int eventId;
  };
  // Each row puts one entry a single character past its limit and keeps the others within theirs,
  // so a refusal can be traced to that entry.
  const Case kCases[] = {
      {"name over 128 on bind", 129, 18, 0, true, LM_EV_UI_IDENTITY_BIND_RSP},
      {"number over 32 on update", 3, 33, 0, false, LM_EV_UI_IDENTITY_UPDATE_RSP},
      {"extra entry over 128 on update", 3, 18, 129, false, LM_EV_UI_IDENTITY_UPDATE_RSP},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Record().strName = std::string(c.nameLen, 'n');
    Record().strIdent = std::string(c.identLen, '1');
    Record().strReservStr1 = std::string(c.extraLen, 'e');
    // Earlier steps already raised these events, so the wait is for one more than now. The first
    // row starts at 1 and waits for 2.
    const size_t before = local.Heard(c.eventId).size();
    if (c.bind) {
      account->requestIdentificationBind();
    } else {
      account->requestIdentificationUpdate();
    }
    // The refusal still raises the request's own event, so a waiting view gets an answer although
    // nothing was sent.
    EXPECT_EQ(Await(c.eventId, before + 1).param.nParam1, CBehaviorAccount::kEntryTooLong);
    EXPECT_EQ(Sent(kIdentityId).size(), 3u);
  }
}

TEST_F(AccountIdentityTest, AnOpenIdLongerThanItsFieldTravelsEmpty) {
  LMFramework::IGameServiceFacade* handOver = facade.get();
  // One character more than the field takes. The next check makes sure the facade really holds the
  // long id, otherwise the test would prove nothing.
  handOver->setLaunchParam1(std::string(1025, 'o'));
  ASSERT_EQ(facade->getOpenId().size(), 1025u);
  Record().strName = kName;
  Record().strIdent = kIdent;
  Answer(kIdentityId, *Reply(3, 0, "", ""));
  account->requestIdentificationUpdate();
  Await(LM_EV_UI_IDENTITY_UPDATE_RSP);
  auto update = LastRequest();
  ASSERT_NE(update, nullptr);
  // Unlike an overlong name or number, an overlong open id does not stop the request: it goes out
  // with length 0 and the identity number complete.
  EXPECT_EQ(update->nOpenIDLen, 0);
  EXPECT_EQ(update->stIDInfo.nIdentLen, 18);
}

}  // namespace
