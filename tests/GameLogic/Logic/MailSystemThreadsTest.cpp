// The mailbox in the lobby world: fetches and deletes at the directory peer (routing, the
// cursor, the follow-up time-out), award mails turned into award notices, and the mail web
// service at the HTTPS peer: the request text, the limits, gifts and received items it answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/MailData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/WelfareDuobaoData.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/BehaviorMailSystem.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemReq.h"
#include "GameLogic/Protocol/LMEventParamUIProcessMailSystemResp.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/PostSvr/PostMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMRunLoop.h"
#include "support/LobbyWorld.h"

namespace mail_world_test {

using Calls = std::vector<std::string>;
using NLogic::CBehaviorMailSystem;

// The player-information and item units the mailbox calls, noting every call.
class MailNeighbours : public lobbytest::NotingPlayerInfo, public NLogic::IItemQuery {
public:
  using NotingPlayerInfo::NotingPlayerInfo;
  // Item requests go into the same list as the player queries, so a test can check the order of
  // both kinds of call, as in "query 33", "query 32", "items".
  void reqQueryItems() override { m_calls->push_back("items"); }
};

// The mail panel's end of the answers of the web service.
class MailAnswerTap : public IEventHandler {
public:
  // Listens from construction on. As a fixture member it is built anew for each test, so heard
  // starts empty.
  MailAnswerTap() {
    for (int id : {100024, 100025, 100026}) subscribeEvent(id, this, &MailAnswerTap::on);
  }
  // Keeps a copy of the answer, because the parameter belongs to the sender and the tests read it
  // long after the event is over.
  struct Heard {
    int id;
    LMEventParamUIProcessMailSystemResp param;
  };
  std::vector<Heard> heard;

private:
  // A null parameter or one of another type is noted as a default answer. The event still counts,
  // and a test then fails on its fields instead of on a null pointer.
  int on(int id, LMFramework::LMEventParam* param) {
    const auto* resp = dynamic_cast<const LMEventParamUIProcessMailSystemResp*>(param);
    heard.push_back({id, resp != nullptr ? *resp : LMEventParamUIProcessMailSystemResp()});
    return 0;
  }
};

// High byte first: 2600 is 0x0A28 and gives the bytes 0A 28. The braces build a string of exactly
// two characters, so a zero byte is kept and does not end the text.
std::string Be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
// The high half goes first: 777 is 0x00000309 and gives 00 00 03 09.
std::string Be32(uint32_t v) { return Be16(static_cast<int>(v >> 16)) + Be16(static_cast<int>(v & 0xffff)); }
// The length prefix counts the bytes of the text alone: "cgi" becomes 00 03 and then the three
// letters. Two bytes hold at most 65535, so longer texts do not fit this form.
std::string Text16(const std::string& s) { return Be16(static_cast<int>(s.size())) + s; }

// The defaults describe a mail the mailbox accepts, so a test names an id and a type and overrides
// only what it is about. Tag 2601 or sub 2001 in place of the defaults makes the mailbox leave the
// mail out.
struct MailSpec {
  int32_t id;
  int type;
  std::string content = "hello";
  int tag = 2600;
  int sub = 1;
};

// Appends one mail. The count is raised in the same step that picks the slot, so it matches the
// number of filled entries, and calls in a row keep the order of the mails.
void PutMail(PostSvr::CRspFetchMsg& rsp, const MailSpec& m) {
  PostSvr::TMsg& wire = rsp.astM_astMsg[rsp.wM_ushMsgNum++];
  wire.iM_iMsgID = m.id;
  wire.iM_iMsgServiceTag = m.tag;
  wire.iM_iMsgSubServiceType = m.sub;
  // The parts carry no names, so their order and widths are the format: a part added or dropped
  // shifts all that follow. Tests read back the type, the sender 777, the title, the content and
  // the item text at the end.
  const std::string para = Be16(m.type) + Be16(1) + Be32(777) + Be16(0) + Be16(2) +
                           Text16("title " + std::to_string(m.id)) + Text16(m.content) + Text16("icon") +
                           Text16("2024-03-05 06:07:08") + Be16(1) + Be16(2) + Text16("cgi") + Text16("p=1") +
                           Text16("40000001,5,0,0");
  // The length comes from size() because the text holds zero bytes, for instance the high byte of
  // each small number; a length taken by strlen would stop at the first one.
  wire.iM_iMsgParaLen = static_cast<int32_t>(para.size());
  std::memcpy(wire.szM_acMsgPara, para.data(), para.size());
}

// A reserve of 1 announces that more mails follow, and a result other than 0 marks an error. The
// mails are filled in either way, so a test can show that an error reply's mails are not taken.
// The caller owns the reply.
std::unique_ptr<PostSvr::CRspFetchMsg> FetchReply(const std::vector<MailSpec>& mails, int32_t reserve = 0,
                                                  int32_t result = 0) {
  auto rsp = std::make_unique<PostSvr::CRspFetchMsg>();
  rsp->iM_iResultID = result;
  rsp->dwM_unUin = lobbytest::kUin;
  rsp->iM_iReserver = reserve;
  for (const MailSpec& m : mails) PutMail(*rsp, m);
  return rsp;
}

// Keeps the order of the list, so comparing with a vector of ids checks order and duplicates as
// well as content.
std::vector<int> Ids(const std::vector<MailResponseMessage>& mails) {
  std::vector<int> ids;
  for (const MailResponseMessage& m : mails) ids.push_back(m.unMsgID);
  return ids;
}

class MailWorldTest : public lobbytest::LobbyWorld {
protected:
  // The makers are set before LogIn, so units built from then on are the noting ones. The unit
  // under test is fetched after it and checked for null, because the tests use it without asking
  // again.
  void SetUp() override {
    for (const char* name : {NLogic::IPlayerInfoEvents::kUnitName, NLogic::IItemQuery::kUnitName}) {
      // One class serves both unit names. Each call of the maker gives a new object, and the
      // shared list is what joins the calls of both in one sequence.
      NLogic::SetLogicUnitMaker(name, [this] { return new MailNeighbours(&calls); });
    }
    LMDataManager* store = LMDataManager::GetInstancePtr();
    // The data manager outlives the test, so the power is kept here and put back in TearDown.
    savedPower = store->getCompetitiveData()->m_nPower;
    mailbox = store->getMailData();
    // The mailbox data is shared by the tests of this process. Mails, limits, send records and the
    // cursor are reset, or an earlier test's mails would show up in the id lists.
    mailbox->resetMailMessage();
    mailbox->resetAllInfo();
    mailbox->clearSendInfo();
    mailbox->m_nMaxPowerNum = 0;
    mailbox->m_iCurMaxID = 0;
    // The starting status matters: the test of the negative start id checks that it is still this
    // one.
    mailbox->SetMsgStatus(E_MESSAGE_WATTING);
    awards = store->getWelfareDuobaoAward();
    awards->m_mapAwards.clear();
    ASSERT_TRUE(LogIn());
    mail = Unit<CBehaviorMailSystem>();
    ASSERT_NE(mail, nullptr);
    // 100017 is raised when a fetch has ended, in success or failure; 100510 carries the id of an
    // award notice; 100505 accompanies received items.
    local.listen({100017, 100505, 100510});
  }
  // The makers capture this fixture, so they are removed before it is destroyed; one left behind
  // would write into a list that no longer exists.
  void TearDown() override {
    for (const char* name : {NLogic::IPlayerInfoEvents::kUnitName, NLogic::IItemQuery::kUnitName}) {
      NLogic::SetLogicUnitMaker(name, nullptr);
    }
    LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nPower = savedPower;
    LobbyWorld::TearDown();
  }

  // One fetch from that id answered with the reply; waits for the reply to be handled.
  void FetchAnswered(int32_t from, PostSvr::CRspFetchMsg& reply) {
    // The answer is laid out first, so the peer has it ready when the request arrives.
    Answer(CBehaviorMailSystem::kFetchMsgId, reply);
    // Both counts are taken before the request, because the peer's list and the log still hold
    // earlier fetches. Only growth beyond them shows that this fetch was sent and its reply
    // handled.
    const size_t before = Sent(CBehaviorMailSystem::kFetchMsgId).size();
    const size_t handled = capture.count(kFetchHandled);
    mail->reqFetchMail(from);
    // A failing ASSERT leaves only this helper; the calling test goes on to its own checks.
    ASSERT_TRUE(RunUntil([&] {
      return Sent(CBehaviorMailSystem::kFetchMsgId).size() > before && capture.count(kFetchHandled) > handled;
    }));
  }

  // Logged by the mailbox as it takes a fetch reply.
  static constexpr char kFetchHandled[] = "OnRecvMsg, ID_C2S_FETCH_MSG";

  // Filled by the neighbour units. Tests clear it before the step they look at, since earlier
  // steps may have added calls.
  Calls calls;
  int32_t savedPower = 0;
  // Borrowed from the data manager, as are the awards; the fixture does not delete them.
  LMMailData* mailbox = nullptr;
  CWelfareDuobaoAward* awards = nullptr;
  CBehaviorMailSystem* mail = nullptr;
};

TEST_F(MailWorldTest, FetchAsksThePostServerAndSortsTheReplyIntoTheLists) {
  // Types 0, 5-like small ones and 999 go to the friend list, 1000 and 1999 to the system list,
  // and 2500 to neither. Type 1007 becomes an award notice, and the mails with tag 2601 or sub
  // 2001 are left out although their type 5 would fit.
  auto reply = FetchReply({{9999, 5},
                           {10001, 999},
                           {10002, 1000},
                           {10003, 2500},
                           {10004, 1007, "12;3"},
                           {10050, 5, "x", 2601},
                           {10060, 5, "x", 2600, 2001},
                           {10005, 1999},
                           {10006, 0}});
  FetchAnswered(0, *reply);
  const auto sent = Sent(CBehaviorMailSystem::kFetchMsgId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, 154);
  EXPECT_EQ(sent[0].timeoutMs, 8000);
  const auto req = Decode<PostSvr::CReqFetchMsg>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->dwM_unUin, lobbytest::kUin);
  EXPECT_EQ(req->iM_iClientType, facade->getClientType());
  EXPECT_EQ(req->iM_iMsgServiceTag, 2600);
  EXPECT_EQ(req->iM_iShowType, 2);
  EXPECT_EQ(req->dwM_uiMsgStat, 1u);
  EXPECT_EQ(req->iM_iSupportVersion, 5723);
  EXPECT_EQ(req->iM_iReserver, -1);
  EXPECT_EQ(req->iM_iBeginIndividualMsgID, 0);
  EXPECT_EQ(req->nM_shTransparentLen, 0);

  // The order is that of arrival: 10006 came last and stands last.
  EXPECT_EQ(Ids(mailbox->m_vecMailFriList), (std::vector<int>{10001, 10006}));
  EXPECT_EQ(Ids(mailbox->m_vecMailSysList), (std::vector<int>{10002, 10005}));
  const MailResponseMessage& friendMail = mailbox->m_vecMailFriList[0];
  EXPECT_EQ(friendMail.szMsgTitle, "title 10001");
  EXPECT_EQ(friendMail.uiSenderUin, 777u);
  EXPECT_EQ(friendMail.szItemInfo, "40000001,5,0,0");
  EXPECT_EQ(mail->getFetchBeginID(), 10006) << "the largest accepted id, not the largest received";
  ASSERT_EQ(awards->m_mapAwards.count(10004), 1u);
  // The content "12;3" is split at the semicolon into 12 and 3.
  EXPECT_EQ(awards->m_mapAwards[10004].iDuobao, 12);
  EXPECT_EQ(awards->m_mapAwards[10004].iPeriod, 3);
  EXPECT_EQ(mailbox->getMsgStatus(), E_MESSAGE_SUCCESS);
  EXPECT_EQ(local.Heard(100017).size(), 1u);
  ASSERT_EQ(local.Heard(100510).size(), 1u);
  // The notice is new and not yet shown, so its effect is raised with the award's id.
  EXPECT_EQ(local.Heard(100510)[0].param.nParam1, 10004);

  // The same mails again: each list keeps one copy, the award notice stays as it was.
  awards->m_mapAwards[10004].nValue1 = 99;
  // The prepared reply does not depend on the asked start id, so all nine mails arrive a second
  // time and the mailbox itself has to sort out the duplicates.
  FetchAnswered(mail->getFetchBeginID(), *reply);
  EXPECT_EQ(Decode<PostSvr::CReqFetchMsg>(Sent(CBehaviorMailSystem::kFetchMsgId).back())->iM_iBeginIndividualMsgID,
            10006);
  EXPECT_EQ(Ids(mailbox->m_vecMailFriList), (std::vector<int>{10001, 10006}));
  EXPECT_EQ(Ids(mailbox->m_vecMailSysList), (std::vector<int>{10002, 10005}));
  // The 99 was written by the test. It would be gone if the second reply had built the notice
  // again.
  EXPECT_EQ(awards->m_mapAwards[10004].nValue1, 99);

  // A shown notice raises no effect.
  awards->setAwardShown(10004);
  // Counted anew because the second fetch may have raised effects of its own; only the direct call
  // below is measured.
  const size_t effects = local.Heard(100510).size();
  mail->notifyWelfareAwardEffect();
  EXPECT_EQ(local.Heard(100510).size(), effects);
}

TEST_F(MailWorldTest, ANegativeStartSendsNothingAndMessageChangeFetchesFromTheCursor) {
  mail->reqFetchMail(-1);
  // Gives a wrongly sent request ten frames to reach the peer before the test states that there is
  // none.
  Frames(10);
  EXPECT_TRUE(Sent(CBehaviorMailSystem::kFetchMsgId).empty());
  EXPECT_EQ(mailbox->getMsgStatus(), E_MESSAGE_WATTING);

  auto reply = FetchReply({{10040, 3}});
  FetchAnswered(0, *reply);
  Answer(CBehaviorMailSystem::kFetchMsgId, *reply);
  mail->onMessageChange();
  // Two in all: the first fetch came from the helper, the second from the message change. Its
  // start id is 10040, the id of the one mail stored.
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorMailSystem::kFetchMsgId).size() == 2; }));
  EXPECT_EQ(Decode<PostSvr::CReqFetchMsg>(Sent(CBehaviorMailSystem::kFetchMsgId)[1])->iM_iBeginIndividualMsgID, 10040);
}

TEST_F(MailWorldTest, AnAnnouncedFollowUpOrAnErrorEndsInFailureAfterFiveSeconds) {
  // This mail is put straight into the list as a marker. It must survive both failures below,
  // which shows that a failed fetch does not empty what is already there.
  mailbox->SaveMailRspList(E_MAIL_TYPE_SYS, MailResponseMessage());
  mailbox->m_vecMailSysList[0].unMsgID = 10077;

  struct Case {
    const char* what;
    int32_t reserve;
    int32_t result;
  };
  // Both replies end the same way: the status stays at loading when the reply is handled, and the
  // time-out turns it into a failure.
  for (const Case& c : {Case{"follow-up announced", 1, 0}, Case{"error result", 0, 5}}) {
    SCOPED_TRACE(c.what);
    const size_t refreshes = local.Heard(100017).size();
    auto reply = FetchReply({{10010, 5}}, c.reserve, c.result);
    FetchAnswered(0, *reply);
    EXPECT_EQ(mailbox->getMsgStatus(), E_MESSAGE_LOADING);
    // The two steps stand on either side of the five seconds: at 4900 ms nothing may be raised
    // yet, and at 4900 + 200 = 5100 ms the time-out is due. The frames let the run loop look at
    // its timers after the clock has moved.
    clock.advance(4900);
    Frames(5);
    EXPECT_EQ(local.Heard(100017).size(), refreshes);
    clock.advance(200);
    ASSERT_TRUE(RunUntil([&] { return local.Heard(100017).size() == refreshes + 1; }));
    EXPECT_EQ(mailbox->getMsgStatus(), E_MESSAGE_FAILURE);
    EXPECT_EQ(Ids(mailbox->m_vecMailSysList)[0], 10077) << "the lists stay";
  }
  EXPECT_EQ(Ids(mailbox->m_vecMailFriList), (std::vector<int>{10010})) << "only the good reply stored its mail";

  // A follow-up within the five seconds ends the wait in success.
  const size_t refreshes = local.Heard(100017).size();
  auto first = FetchReply({{10011, 5}}, 1);
  FetchAnswered(0, *first);
  // Three seconds stay below the limit, so the time-out is still armed when the follow-up arrives.
  clock.advance(3000);
  Frames(5);
  auto last = FetchReply({{10012, 5}}, 0);
  // The peer sends this reply without a request, as a follow-up comes; its reserve of 0 says that
  // nothing more is due.
  Push(CBehaviorMailSystem::kFetchMsgId, *last);
  ASSERT_TRUE(RunUntil([&] { return local.Heard(100017).size() == refreshes + 1; }));
  EXPECT_EQ(mailbox->getMsgStatus(), E_MESSAGE_SUCCESS);
  // At 3000 + 5000 = 8000 ms the first deadline has passed. A time-out left armed would raise a
  // second refresh and turn success into failure.
  clock.advance(5000);
  Frames(10);
  EXPECT_EQ(local.Heard(100017).size(), refreshes + 1) << "the time-out went with the follow-up";
  EXPECT_EQ(mailbox->getMsgStatus(), E_MESSAGE_SUCCESS);
}

TEST_F(MailWorldTest, DeleteRemovesAtOnceAndTheReplyRemovesWhatItLists) {
  // Friend mails 10001 and 10003, system mail 10002, and two award notices, 10009 and 10008.
  auto reply = FetchReply({{10001, 5}, {10002, 1000}, {10003, 6}, {10009, 1007, "7;2"}, {10008, 1007, "7;1"}});
  FetchAnswered(0, *reply);
  // Sets the mail cursor below both notices, so the start id has to come from the awards: 10009
  // over 10003 now, and 10008 once notice 10009 is deleted.
  mailbox->m_iCurMaxID = 10003;

  auto refused = std::make_unique<PostSvr::CRspDelMsg>();
  refused->iM_iResultID = 3;
  refused->iM_iMsgNum = 1;
  // The refusal names a stored mail on purpose. 10002 must stay, which shows that the result is
  // looked at before the list is used.
  refused->m_aiResultIDPerMsg[0] = 10002;
  Answer(CBehaviorMailSystem::kDeleteMsgId, *refused);
  EXPECT_EQ(mail->ReqDelMail(10001), 0);
  EXPECT_EQ(Ids(mailbox->m_vecMailFriList), (std::vector<int>{10003})) << "gone before any reply";
  EXPECT_EQ(mail->getFetchBeginID(), 10009) << "the newest award notice lies beyond the mails";
  // Waiting for the request alone is not enough: the checks that nothing was restored or removed
  // would then pass before the refusal had been handled. The log line shows that it was.
  ASSERT_TRUE(RunUntil([&] {
    return Sent(CBehaviorMailSystem::kDeleteMsgId).size() == 1 &&
           capture.contains("NLogic::CBehaviorMailSystem::OnRecvMsg, resultId = 3");
  })) << "the refusal was taken";
  const auto sent = Sent(CBehaviorMailSystem::kDeleteMsgId);
  EXPECT_EQ(sent[0].service, 154);
  EXPECT_EQ(sent[0].timeoutMs, 8000);
  const auto req = Decode<PostSvr::CReqDelMsg>(sent[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->dwM_unSrcUin, lobbytest::kUin);
  EXPECT_EQ(req->iM_iMsgNum, 1);
  EXPECT_EQ(req->m_aiMsgInfo[0], 10001);
  EXPECT_EQ(req->iM_iReserver, 0);
  EXPECT_EQ(Ids(mailbox->m_vecMailFriList), (std::vector<int>{10003})) << "an error restores nothing";
  EXPECT_EQ(Ids(mailbox->m_vecMailSysList), (std::vector<int>{10002})) << "an error removes nothing";

  // No result is set here, and the mailbox takes that as success.
  auto done = std::make_unique<PostSvr::CRspDelMsg>();
  done->iM_iMsgNum = 2;
  done->m_aiResultIDPerMsg[0] = 10002;
  done->m_aiResultIDPerMsg[1] = 10009;
  Answer(CBehaviorMailSystem::kDeleteMsgId, *done);
  // The request names 10003 while the reply lists 10002 and 10009. So 10003 goes by the request
  // itself, and the other two, a mail and a notice, go by the reply.
  mail->ReqDelMail(10003);
  ASSERT_TRUE(RunUntil([&] { return mailbox->m_vecMailSysList.empty(); }));
  EXPECT_TRUE(mailbox->m_vecMailFriList.empty());
  EXPECT_EQ(awards->m_mapAwards.count(10009), 0u);
  EXPECT_EQ(mail->getFetchBeginID(), 10008);
}

// ---- the mail web service ----

class MailCgiTest : public MailWorldTest {
protected:
  // The base runs first, as this part needs the logged-in world. A failed ASSERT there only ends
  // the base's SetUp, so the failure is asked for before going on.
  void SetUp() override {
    MailWorldTest::SetUp();
    if (HasFatalFailure()) return;
    path = WebPath(CBehaviorMailSystem::kMailCgiPath, false);
    // Appears as curpower=6 in the request text. The base fixture puts the old power back.
    LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nPower = 6;
    self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
    ASSERT_NE(self, nullptr);
    savedBean = self->m_n64Bean;
    savedDiamond = self->m_n64Diamond;
  }
  // The pointer is null when SetUp ended early; then no balances were saved and none may be
  // written back.
  void TearDown() override {
    if (self != nullptr) {
      self->m_n64Bean = savedBean;
      self->m_n64Diamond = savedDiamond;
    }
    MailWorldTest::TearDown();
  }
  // The panel's request, answered by the body; waits until the peer heard it and `done` holds.
  void Ask(int cmd, const std::string& answer, const std::function<bool()>& done, int msgType = 1) {
    web.SetAnswer(path, 200, answer);
    const size_t before = web.Requests().size();
    // The target number 4000000000 is above the largest signed 32-bit value, 2147483647, so it
    // comes through only if it is handled as unsigned.
    LMEventParamUIProcessMailSystemReq req;
    req.cmd = cmd;
    req.msgtype = msgType;
    req.dstuin = 4000000000u;
    req.msgid = 10001;
    req.sendtomyself = cmd == 2;
    CEventManager::GetInstancePtr()->SendEvent(100126, &req);
    // The request count is tested first, so done is not asked before the peer has heard this
    // request. A condition that already held cannot end the wait too early.
    ASSERT_TRUE(RunUntil([&] { return web.Requests().size() > before && done(); }));
  }
  // Asks and waits until the mailbox has taken the answer; for answers that raise nothing.
  void AskQuiet(int cmd, const std::string& answer) {
    // Taken before the request, so an answer logged by an earlier step does not count as this one.
    const size_t handled = capture.count(kAnswerHandled);
    Ask(cmd, answer, [&] { return capture.count(kAnswerHandled) > handled; });
    // Handling the answer could still have queued an event. The extra frames let it arrive, so the
    // caller's check for silence means something.
    Frames(20);
  }

  // Logged by the mailbox as it takes an answer of the web service.
  static constexpr char kAnswerHandled[] = "OnProcessMailSystemPsp";

  std::string path;
  MailAnswerTap answers;
  LMPlayerData* self = nullptr;
  int64_t savedBean = 0;
  int64_t savedDiamond = 0;
};

TEST_F(MailCgiTest, TheRequestCarriesTheSessionAndForSendsTheSendersFace) {
  NOVA::LoginResult* account = facade->GetAccountInfo();
  ASSERT_NE(account, nullptr);
  account->profile.strAvatar = "http://img.example/a b.png";
  // The percent sign is dropped before the encoding and the rest is escaped: the name arrives as
  // "Ann50%20%26%20Co". The ampersand has to be escaped, or it would start a new field. In the
  // avatar's address the dots are escaped too.
  account->profile.strNickName = "Ann%50 & Co";
  // The tests compare the whole body as one text, so the order of the fields is checked along with
  // their values.
  const std::string tail =
      std::string("&paytoken=") + lobbytest::kPayToken +
      "&curpower=6&accounttype=" + std::to_string(facade->getAccountType()) +
      "&clienttype=" + std::to_string(facade->getClientType()) + "&uin=" + std::to_string(lobbytest::kUin) +
      "&gameid=" + std::to_string(LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID) +
      "&openid=" + lobbytest::kOpenId + "&openkey=" + lobbytest::kOpenKey + "&pf=" + lobbytest::kPf + "&pfkey=pfkey";

  Ask(2, R"({"cmd":2,"result":0,"CgiRet":0,"MsgType":1,"DstUin":4000000000})",
      [&] { return answers.heard.size() == 1; });
  EXPECT_EQ(web.Requests().back().line, "POST " + path + " HTTP/1.1");
  EXPECT_EQ(web.Requests().back().body,
            "cmd=2&msgtype=1&headurl=http%3A%2F%2Fimg%2Eexample%2Fa%20b%2Epng&nickname=Ann50%20%26%20Co"
            "&dstuin=4000000000&msgid=10001" +
                tail + "&sendtomyself=1&");

  // For a command other than sending, the face and the name are empty, but their keys stay in the
  // text.
  Ask(1, R"({"cmd":1,"result":0,"CgiRet":0,"MsgType":1})", [&] { return answers.heard.size() == 2; });
  EXPECT_EQ(web.Requests().back().body,
            "cmd=1&msgtype=1&headurl=&nickname=&dstuin=4000000000&msgid=10001" + tail + "&sendtomyself=0&");
}

TEST_F(MailCgiTest, LimitsAndSendsAreStoredAndReported) {
  // The list has three send records but announces two, so the entry for 73 must not be stored.
  Ask(1,
      R"({"cmd":1,"result":0,"CgiRet":0,"MsgType":1,"CoolDownTime":3600,"MaxDailyRecvMsgNum":30,"MaxPower":50,
          "CanRecvFriendMsgNumToday":12,"CanRecvFriendBeanNumToday":4,"CanSendBeanToday":2,"MaxSendBeanNum":9,
          "MaxDailyRecvBeanNum":8,"MsgSendInfoNum":2,
          "MsgSendInfo":[{"Uin":71,"SendTime":1000},{"Uin":72,"SendTime":2000},{"Uin":73,"SendTime":3000}]})",
      [&] { return answers.heard.size() == 1; });
  EXPECT_EQ(answers.heard[0].id, 100024);
  EXPECT_EQ(answers.heard[0].param.m_nCmd, 1);
  EXPECT_EQ(answers.heard[0].param.m_nResult, 0);
  EXPECT_EQ(answers.heard[0].param.m_nType, 1);
  EXPECT_EQ(mailbox->m_nMaxDailyMsgNum, 30);
  EXPECT_EQ(mailbox->m_nMaxPowerNum, 50);
  EXPECT_EQ(mailbox->m_nCanRecvMsgNumToday, 12);
  EXPECT_EQ(mailbox->m_nCanRecvFriendBeanNumToday, 4);
  EXPECT_EQ(mailbox->m_nCanSendBeanToday, 2);
  EXPECT_EQ(mailbox->m_nMaxDailySendBeanNum, 9);
  EXPECT_EQ(mailbox->m_nMaxDailyRecvBeanNum, 8);
  EXPECT_EQ(mailbox->m_nCoolDownTime_Heart, 3600u);
  // An answer for type 1 sets only the cool-down of hearts; that of beans stays at 86400 until the
  // type 3 answer sets it to 60.
  EXPECT_EQ(mailbox->m_nCoolDownTime_Bean, 86400u);
  EXPECT_EQ(mailbox->getSendInfobyUin(1, 72), 2000u);
  EXPECT_EQ(mailbox->getSendInfobyUin(1, 73), 0u) << "only MsgSendInfoNum records";

  // Beans: the cool-down of beans; an error answer stores nothing but is reported.
  Ask(1, R"({"cmd":1,"result":0,"CgiRet":0,"MsgType":3,"CoolDownTime":60,"MaxPower":1})",
      [&] { return answers.heard.size() == 2; });
  EXPECT_EQ(mailbox->m_nCoolDownTime_Bean, 60u);
  // The result is 0 here and only CgiRet reports the error, which is enough: MaxPower stays at the
  // 1 of the answer before and does not become 77.
  Ask(1, R"({"cmd":1,"result":0,"CgiRet":1000,"CgiRetStr":"cool","MsgType":3,"MaxPower":77})",
      [&] { return answers.heard.size() == 3; });
  EXPECT_EQ(answers.heard[2].param.m_nCgiRet, 1000);
  EXPECT_EQ(answers.heard[2].param.m_strCgiRetStr, "cool");
  EXPECT_EQ(mailbox->m_nMaxPowerNum, 1);

  // Commands 2 and 6 are both reported as 100025 and both update the beans that can be sent today.
  for (int cmd : {2, 6}) {
    const size_t n = answers.heard.size();
    Ask(cmd,
        "{\"cmd\":" + std::to_string(cmd) +
            R"(,"result":0,"CgiRet":0,"MsgType":3,"DstUin":4000000001,"CanSendBeanToday":5})",
        [&] { return answers.heard.size() == n + 1; });
    EXPECT_EQ(answers.heard.back().id, 100025);
    EXPECT_EQ(answers.heard.back().param.m_dwDstUin, 4000000001u);
    EXPECT_EQ(mailbox->m_nCanSendBeanToday, 5);
  }
}

TEST_F(MailCgiTest, ReceivedItemsAreAppliedAndTheirMailsRemoved) {
  // By type, 10001 to 10003 land in the friend list, and 10004 and 10005 in the system list.
  auto reply = FetchReply({{10001, 5}, {10002, 6}, {10003, 7}, {10004, 1500}, {10005, 1501}});
  FetchAnswered(0, *reply);
  // Starts at 1 to tell the two counts in the answer apart: the new balance is ItemCount, 5000,
  // and not 1 plus the delta of 20.
  self->m_n64Bean = 1;
  calls.clear();
  Ask(4,
      R"({"cmd":4,"result":0,"CgiRet":0,"RecvMsgNum":3,"RecvMsgIDs":["10001","10002","10003","10004"],
          "CanRecvFriendMsgNumToday":7,"CanRecvFriendBeanNumToday":6,
          "ItemInfo":[{"ItemID":40000001,"ItemCount":5000,"ItemDeltaCount":20},{"ItemID":12345,"ItemCount":2,"ItemDeltaCount":1}]})",
      [&] { return answers.heard.size() == 1; });
  const auto& got = answers.heard[0];
  EXPECT_EQ(got.id, 100026);
  EXPECT_EQ(got.param.m_nType, 1);
  EXPECT_EQ(got.param.m_nRecvMsgNum, 3);
  // Four ids came, but RecvMsgNum is 3, so 10004 is ignored. It is still in the system list after
  // the next answer.
  EXPECT_EQ(got.param.m_vecRecvMsgIDs, (std::vector<int32_t>{10001, 10002, 10003}));
  ASSERT_EQ(got.param.m_vecItemInfo.size(), 2u);
  EXPECT_EQ(got.param.m_vecItemInfo[0].m_nItemDeltaCount, 20);
  EXPECT_EQ(self->m_n64Bean, 5000);
  EXPECT_TRUE(mailbox->m_vecMailFriList.empty());
  EXPECT_EQ(mailbox->m_nCanRecvMsgNumToday, 7);
  // The cursor stays at the largest fetched id although the friend mails are gone, so the next
  // fetch does not start over.
  EXPECT_EQ(mailbox->m_iCurMaxID, 10005);
  EXPECT_EQ(local.Heard(100505).size(), 2u);
  EXPECT_EQ(local.Heard(100505)[0].param.nParam1, 263);
  // The bag is asked for once here. The four items of the next answer lead to no such request.
  EXPECT_EQ(calls, (Calls{"query 33", "query 32", "items", "query 32"}));

  // One system mail received alone: its list type comes from the mail; power and diamonds.
  calls.clear();
  Ask(3,
      R"({"cmd":3,"result":0,"CgiRet":0,"RecvMsgNum":1,"RecvMsgIDs":["10005"],
          "ItemInfo":[{"ItemID":30000000,"ItemCount":9},{"ItemID":40000010,"ItemCount":44},{"ItemID":30030003,"ItemCount":1},
          {"ItemID":33000000,"ItemCount":3}]})",
      [&] { return answers.heard.size() == 2; });
  // Command 3 does not say which list it means. Mail 10005 has type 1501 and lies in the system
  // list, hence 2.
  EXPECT_EQ(answers.heard[1].param.m_nType, 2);
  EXPECT_EQ(Ids(mailbox->m_vecMailSysList), (std::vector<int>{10004}));
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nPower, 9);
  EXPECT_EQ(self->m_n64Diamond, 44);
  // The welfare cards go to their behaviour, which asks for its batches (256).
  EXPECT_EQ(calls, (Calls{"query 38", "query 32", "query 32", "query 32", "query 256", "query 32"}))
      << "no bag refresh for these";

  // Receive-all of the system list; a failed receive changes nothing.
  Ask(5, R"({"cmd":5,"result":0,"CgiRet":0,"RecvMsgNum":1,"RecvMsgIDs":["10004"]})",
      [&] { return answers.heard.size() == 3; });
  EXPECT_EQ(answers.heard[2].param.m_nType, 2);
  EXPECT_TRUE(mailbox->m_vecMailSysList.empty());
  // The failed answer carries an id and a bean count of 1. Neither may get through: the reported
  // ids are empty and the beans stay at 5000.
  Ask(8,
      R"({"cmd":8,"result":3,"CgiRet":0,"RecvMsgNum":1,"RecvMsgIDs":["10009"],"ItemInfo":[{"ItemID":40000001,"ItemCount":1}]})",
      [&] { return answers.heard.size() == 4; });
  EXPECT_EQ(answers.heard[3].param.m_nResult, 3);
  EXPECT_TRUE(answers.heard[3].param.m_vecRecvMsgIDs.empty());
  EXPECT_EQ(self->m_n64Bean, 5000);
}

TEST_F(MailCgiTest, AnswersThatRaiseNothing) {
  NOVA::LMRunLoop* loop = NOVA::LMRunLoop::GetInstance();
  // A fetch that waits for its follow-up arms the time-out; an answer with "a" leaves it armed.
  // Its bean item asks for the player's beans, which shows when the answer has been handled.
  auto reply = FetchReply({{10001, 5}}, 1);
  FetchAnswered(0, *reply);
  const size_t refreshes = local.Heard(100017).size();
  // Counted after the fetch, so the armed time-out is included. An unchanged number after the
  // answer means that it is still running.
  const size_t armed = loop->TimerCount();
  calls.clear();
  // With "a" in the answer, the limit of 40 is not stored and no event is raised; the bean query
  // is the only trace it leaves, so the wait looks for that.
  Ask(1,
      R"({"a":1,"cmd":1,"result":0,"CgiRet":0,"MsgType":1,"MaxPower":40,"ItemInfo":[{"ItemID":40000001,"ItemCount":7}]})",
      [&] { return !calls.empty(); });
  EXPECT_EQ(calls, (Calls{"query 33"}));
  EXPECT_EQ(loop->TimerCount(), armed);
  EXPECT_EQ(mailbox->m_nMaxPowerNum, 0);
  EXPECT_TRUE(answers.heard.empty());
  clock.advance(5100);
  ASSERT_TRUE(RunUntil([&] { return local.Heard(100017).size() == refreshes + 1; }))
      << "\"a\" left the time-out running";

  // Commands outside 1 to 8 are not reported.
  AskQuiet(9, R"({"cmd":9,"result":0,"CgiRet":0})");
  // 9 and 0 lie directly outside the two ends of the range.
  AskQuiet(0, R"({"cmd":0,"result":0,"CgiRet":0})");
  EXPECT_TRUE(answers.heard.empty());

  // Text that is not JSON raises nothing and ends the wait: the time-out goes with it.
  FetchAnswered(0, *reply);
  const size_t waiting = loop->TimerCount();
  // Written as a sum because the counts are unsigned. The wait ends when exactly one timer, the
  // time-out, has gone.
  Ask(1, "<html>busy</html>", [&] { return loop->TimerCount() + 1 == waiting; });
  clock.advance(6000);
  Frames(20);
  EXPECT_TRUE(answers.heard.empty());
  // The one extra refresh is that of the first time-out above; the second fetch added none even
  // after six seconds.
  EXPECT_EQ(local.Heard(100017).size(), refreshes + 1);
}

TEST_F(MailCgiTest, UnreadCountsFollowTheReadMarksAndAReceiptDropsItsMark) {
  auto* records = Unit<NLogic::CBehaviorLocalRecord>();
  ASSERT_NE(records, nullptr);
  // 10003 is listed before 10002, so the friend list is not in order by id when it arrives and the
  // later sorting can be seen.
  auto reply = FetchReply({{10001, 5}, {10003, 6}, {10002, 7}, {10004, 1500}, {10005, 1501}});
  FetchAnswered(0, *reply);
  // Local records may hold marks from before this test, so each id starts without one.
  for (int id : {10001, 10002, 10003, 10004, 10005}) records->removeMailReadInfo(id);
  records->setMailReadInfo(10002, 1);
  records->setMailReadInfo(10005, 1);
  ASSERT_TRUE(records->isMailRead(10002)) << "the local records are writable here";
  // Counting also sorts the list, as the next check shows. Unread are 10001 and 10003, since 10002
  // carries a mark; of the system mails only 10004 is.
  EXPECT_EQ(mail->getUnreadFriMailNum(), 2);
  EXPECT_EQ(Ids(mailbox->m_vecMailFriList), (std::vector<int>{10003, 10002, 10001})) << "sorted newest first";
  EXPECT_EQ(mail->getUnreadSysMailNum(), 1);

  Ask(3, R"({"cmd":3,"result":0,"CgiRet":0,"RecvMsgNum":1,"RecvMsgIDs":["10002"]})",
      [&] { return answers.heard.size() == 1; });
  EXPECT_EQ(answers.heard[0].param.m_nType, 1);
  EXPECT_FALSE(records->isMailRead(10002));
  EXPECT_EQ(Ids(mailbox->m_vecMailFriList), (std::vector<int>{10003, 10001}));
  // Still 2: the received mail had been read, so its removal does not change the number.
  EXPECT_EQ(mail->getUnreadFriMailNum(), 2);
}

}  // namespace mail_world_test
