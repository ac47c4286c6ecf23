// The player information in the lobby world: the bit-flag query and what its reply changes
// (values, events, the retry rule, the head frame, the neighbours it feeds), the personal
// information of other players with its cache and titles, money-change notices, the daily bean
// present, the own profile, the avatar change and the table's likes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/HeadFrameData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/PlayerInfoManager.h"
#include "Data/Sub/RetentionData.h"
#include "Data/Sub/ServersTime.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Logic/BehaviorPlayerInfo.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/Logic/PlayerInfoNeighbourSeams.h"
#include "GameLogic/Protocol/DBAssistReaders.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamGameMessage.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"
#include "gen/GameLogic/PostSvr/PostMsgPara.h"
#include "peers/PlayerInfoAnswers.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyWorld.h"
#include "support/ScopedTimeZone.h"

namespace {

using Calls = std::vector<std::string>;
using NLogic::CBehaviorPlayerInfo;
using NLogic::TPersonalInfo;
using namespace LogicSvc_PersonalInfo;

// The ids serve both directions: Sent() looks up requests by them, and Answer() and Push() send
// replies and notices under them.
constexpr uint16_t kQueryId = 16033;
constexpr uint16_t kProfileId = 16010;
constexpr uint16_t kMoneyId = 11015;
constexpr uint16_t kReliefId = 15929;

// The units the player information feeds, made in place of the avatar, welfare-card, mail,
// item, picture-notice and bankrupt-care units, noting every call.
class PlayerInfoNeighbours : public LMFramework::CLogicUnit,
                             public NLogic::IAvatarListSink,
                             public NLogic::IWelfareCardItems,
                             public NLogic::IMailMessageFetch,
                             public NLogic::IFightHeadFrameUpdate,
                             public NLogic::IItemQuery,
                             public NLogic::IPictureNoticeRefresh,
                             public NLogic::IReliefStateReader {
public:
  // Each unit name gets its own instance, but they all write to the test's one list, so the order
  // of calls across units can be compared. The list is not owned and must outlive the units.
  explicit PlayerInfoNeighbours(Calls* calls) : m_calls(calls) {}
  void onRspAvatarList(int result, const DBAssistSvr::CRspGetAvatarInfo& rsp) override {
    note("avatars " + std::to_string(result) + " " + std::to_string(rsp.iCurrentAvatarID));
  }
  int updateFukaItems(const std::vector<ItemInfo>& items) override {
    // One group per card: sequence, id, count, buy, start and valid time. The first card of FuKa()
    // reads "1:33000000:10:101:201:301".
    std::string text = "fuka";
    for (const ItemInfo& i : items)
      text += " " + std::to_string(i.m_nItemSeq) + ":" + std::to_string(i.m_nID) + ":" + std::to_string(i.m_nCount) +
              ":" + std::to_string(i.m_nBuyTime) + ":" + std::to_string(i.m_nStartTime) + ":" +
              std::to_string(i.m_nValidTime);
    note(text);
    return static_cast<int>(items.size());
  }
  void onMessageChange() override { note("mail"); }
  void reqUpdateFightHeadFrame(int32_t id) override { note("frame " + std::to_string(id)); }
  void reqQueryItems() override { note("items"); }
  void reqPictureNoticeConfig() override { note("notices"); }
  int DecodeTaoDouInfo(const TLVRSPQueryTaoDouInfo* record, bool found) override {
    // The record may be null and is then noted as "none"; `found` is noted separately, so a test
    // sees both what was handed over and whether it counted as present.
    note("taodou " + (record ? std::to_string(record->iTaoDouStatus) : std::string("none")) + " " +
         (found ? "found" : "missing"));
    return 0;
  }

private:
  void note(const std::string& text) { m_calls->push_back(text); }
  Calls* m_calls;
};

// SetUp() and TearDown() both walk this list, so a name added here is registered and removed
// again. IItemQuery has no entry of its own; its "items" note comes from an instance made under
// one of these names.
const char* const kNeighbourNames[] = {
    NLogic::IAvatarListSink::kUnitName,       NLogic::IWelfareCardItems::kUnitName,
    NLogic::IMailMessageFetch::kUnitName,     NLogic::IFightHeadFrameUpdate::kUnitName,
    NLogic::IPictureNoticeRefresh::kUnitName, NLogic::IReliefStateReader::kUnitName};

// High byte first: 30 becomes 00 1E.
std::string Be16(int v) { return std::string{static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

using peers::TlvEntry;

template <class R>
std::string ValueOf(R& record) {
  // An empty value means the record did not pack. The failure is reported here and the empty value
  // still goes into the reply.
  std::string value = peers::TlvValue(record);
  EXPECT_FALSE(value.empty()) << "the record did not pack";
  return value;
}

// A bit-flag reply for the uin (the world's player by default) answering the flag with the entries.
std::unique_ptr<CRspQueryInfoByBitflag> BitflagReply(int64_t flag, const std::vector<TlvEntry>& entries,
                                                     uint32_t uin = lobbytest::kUin) {
  auto reply = peers::BitflagReply(flag, entries, uin);
  EXPECT_NE(reply, nullptr) << "the list does not fit the reply";
  return reply;
}

// The first number of an entry is its tag, and the query bit for tag n is 1 << (n - 1): beans are
// tag 1 and bit 1, power tag 3 and bit 4, the tier tag 11 and bit 1024. A result other than 0
// counts as a failed value.
TlvEntry Bean(int32_t result, int64_t beans) {
  TLVRSPQueryBean v;
  v.iResult = result;
  v.llBeanAmt = beans;
  return {1, ValueOf(v)};
}
TlvEntry Diamond(int32_t diamonds) {
  TLVRSPQueryDiamond v;
  v.iResult = 0;
  v.iDiamond = diamonds;
  return {2, ValueOf(v)};
}
TlvEntry Power(int32_t power, int32_t needTime) {
  TLVRSPQueryPower v;
  v.iResult = 0;
  v.dwUin = lobbytest::kUin;
  v.iPower = power;
  v.iNeedTime = needTime;
  return {3, ValueOf(v)};
}
TlvEntry Avatars(int32_t result, int32_t current) {
  auto v = std::make_unique<DBAssistSvr::CRspGetAvatarInfo>();
  v->iResult = result;
  v->dwUin = lobbytest::kUin;
  // Both lists are left empty; the tests look at the result and the current avatar, which is what
  // the avatar unit notes.
  v->iCurrentAvatarID = current;
  v->nAvatarCount = 0;
  v->nInvalidAvatarCount = 0;
  return {4, ValueOf(*v)};
}
TlvEntry PlayInfo(int32_t level, int32_t superLevel, int32_t exp, int32_t regTime) {
  TLVRSPQueryPlayInfo v;
  v.iResult = 0;
  v.dwUin = lobbytest::kUin;
  v.iPlayerLvl = level;
  v.iSuperLvl = superLevel;
  v.iGameExp = exp;
  v.iRegTime = regTime;
  return {5, ValueOf(v)};
}
TlvEntry Ticket(const std::string& name, int32_t count) {
  TLVRSPQueryTicketInfo v;
  v.iResult = 0;
  v.iGetTicketTime = 1700000000;
  v.iMatchID = 77;
  v.iTicketNum = count;
  v.iTicketIndex = 3;
  // The text setters take an explicit length, which has to follow the literal when a text is
  // changed: 6 for "110101", 11 for the phone, 5 for the mail, 6 for the address.
  v.set_szName(name.data(), name.size());
  v.set_szIdent("110101", 6);
  v.set_szPhone("13800000000", 11);
  v.set_szMail("a@b.c", 5);
  v.set_szAddress("Road 1", 6);
  return {6, ValueOf(v)};
}
TlvEntry Newbie(int32_t finish) {
  TLVRSPQueryNewbieGuideFlag v;
  v.iResult = 0;
  // 0 means the guide is not finished; the reply then switches on both the newbie and the
  // first-to-play flag in the store.
  v.iNewbieGuideFinish = finish;
  return {8, ValueOf(v)};
}
// A welfare-card value listing `count` cards, all of them present.
TlvEntry FuKa(int count) {
  // Six 16-bit numbers go before the cards. For three cards the fourth is 30 and the sixth is 3,
  // the others 0. The packed cards follow directly.
  std::string value = Be16(0) + Be16(0) + Be16(0) + Be16(10 * count) + Be16(0) + Be16(count);
  for (int i = 1; i <= count; ++i) {
    FuKaItem item;
    item.iSeq = i;
    item.iID = 33000000;
    // Each field has its own range, so a mixed-up pair would show: card 2 has count 20 and the
    // times 102, 202 and 302.
    item.iCount = 10 * i;
    item.iBuyTime = 100 + i;
    item.iStartTime = 200 + i;
    item.iValidTime = 300 + i;
    item.nReservedLen = 0;
    value += ValueOf(item);
  }
  return {9, value};
}
TlvEntry TaoDou(int32_t status) {
  TLVRSPQueryTaoDouInfo v;
  v.iResult = 0;
  v.iTaoDouStatus = status;
  return {10, ValueOf(v)};
}
TlvEntry FightDuan(int32_t season, int32_t duan, int32_t star, int32_t point, int32_t frame) {
  TLVRSPFightDuanInfo v;
  v.iResult = 0;
  v.iFightSeasonID = season;
  v.iFightDuanID = duan;
  v.iFightStar = star;
  v.iFightPoint = point;
  // This frame id is checked against the head frame data when the reply is handled, so a test has
  // to fill that data before the reply arrives.
  v.iFightHeadFrameItemID = frame;
  return {11, ValueOf(v)};
}

// Replaces the neighbouring units and empties the three seats before login, then puts the shared
// data back afterwards. The store, head frames and match data are process-wide, so what a test
// leaves there would be seen by the next one.
class PlayerInfoTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    // The makers have to be in place before LogIn(), so that the world's units are made by them.
    for (const char* name : kNeighbourNames)
      NLogic::SetLogicUnitMaker(name, [this] { return new PlayerInfoNeighbours(&calls); });
    // Runs after the loop so that a derived fixture can replace a maker just set; the later one
    // counts.
    InstallMakers();
    // Fresh seats: what other tests of the program left there (a nickname, beans) must not
    // read as a value this unit wrote. They are given back when the test ends.
    for (int chair = 0; chair < 3; ++chair) {
      seats[chair] = *store()->GetPlayerDataByViewChair(static_cast<int8_t>(chair));
      *store()->GetPlayerDataByViewChair(static_cast<int8_t>(chair)) = LMPlayerData();
    }
    ASSERT_TRUE(LogIn());
    info = Unit<CBehaviorPlayerInfo>();
    ASSERT_NE(info, nullptr);
    local.listen({LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, LM_EV_UI_PLAYER_INFO_RSP, LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG,
                  LM_EV_LTU_RSP_PLAYER_INFO, LM_EV_UI_PRESENTBEAN_RESULT, LM_EV_UI_CHANGE_AVATAR_RSP,
                  LM_EV_UI_REFRESH_ACTIVITY_CONFIG, LM_EV_UI_UPDATE_HAED_FRAME_REQ, LM_EV_LOCAL_UI_SHOW_DIALOG});
    // The relogin dialog reads its text from this map. A known sentence lets the test tell that
    // this entry was used.
    Outer()->m_mapStringInfo[CBehaviorPlayerInfo::kTextRelogin] = "please log in again";
  }
  void TearDown() override {
    // The world goes down first. Until then its units may still write to the seats and to `calls`,
    // so the makers are removed and the seats given back after it.
    LobbyWorld::TearDown();
    for (const char* name : kNeighbourNames) NLogic::SetLogicUnitMaker(name, nullptr);
    Outer()->m_mapStringInfo.erase(CBehaviorPlayerInfo::kTextRelogin);
    for (int chair = 0; chair < 3; ++chair)
      *store()->GetPlayerDataByViewChair(static_cast<int8_t>(chair)) = seats[chair];
    // Newbie replies set these two flags in the shared store; a later test would otherwise start
    // as a newbie.
    store()->m_bIsNewbie = false;
    store()->m_bIsFirstToPlay = false;
    LMHeadFrameData::getInstance()->m_vecHeadFrames.clear();
  }

  // Hook for fixtures that need other makers; called between the default makers and the login.
  virtual void InstallMakers() {}

  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  static LMOuterGameData* Outer() { return store()->getOuterGameData(); }

  // The flags of the bit-flag queries the directory received so far.
  std::vector<int64_t> QueryFlags() {
    std::vector<int64_t> flags;
    for (const lobbytest::SentRequest& sent : Sent(kQueryId)) {
      auto req = Decode<CReqQueryInfoByBitflag>(sent);
      // A request that does not decode is kept as -1, so the list stays as long as Sent() and the
      // comparison fails visibly.
      flags.push_back(req ? req->llQueryFlag : -1);
    }
    return flags;
  }
  // Steps until the directory received `count` queries. Their replies may still be on the way:
  // a test waits for what a reply shows before it reads the values.
  bool QueriesReach(size_t count) {
    // At least, not exactly: a surplus query does not stall the wait and is caught by the exact
    // comparisons of the tests.
    return RunUntil([&] { return Sent(kQueryId).size() >= count; });
  }
  std::vector<int> EconomicBits() const {
    // One number per event in the order heard, and the number is the query bit of the value that
    // changed.
    std::vector<int> bits;
    for (const lobbytest::HeardEvent& e : local.Heard(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE))
      bits.push_back(e.param.nParam1);
    return bits;
  }

  // The makers hand out this list's address, so it lives in the fixture and not in a test body.
  Calls calls;
  CBehaviorPlayerInfo* info = nullptr;
  LMPlayerData seats[3];
};

// Compares each field with the session value it comes from, then repeats the query with texts too
// long for their fields.
TEST_F(PlayerInfoTest, BitflagQueryCarriesTheSessionCutToItsFields) {
  info->QueryInfoBitFlag(0x7FF);
  ASSERT_TRUE(RunUntil([&] { return !Sent(kQueryId).empty(); }));
  const lobbytest::SentRequest sent = Sent(kQueryId).at(0);
  EXPECT_EQ(sent.service, 160);
  EXPECT_EQ(sent.timeoutMs, 8000);
  auto req = Decode<CReqQueryInfoByBitflag>(sent);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->dwUin, lobbytest::kUin);
  EXPECT_EQ(req->iAccType, facade->getAccountType());
  EXPECT_EQ(req->iClientType, facade->getClientType());
  EXPECT_EQ(req->iGameId, Outer()->m_nGameID);
  EXPECT_EQ(std::string(req->szOpenId, req->nOpenIdLen), lobbytest::kOpenId);
  EXPECT_EQ(std::string(req->szOpenKey, req->nOpenKeyLen), lobbytest::kOpenKey);
  EXPECT_EQ(std::string(req->szPfKey, req->nPfKeyLen), "pfkey");
  EXPECT_EQ(std::string(req->szPf, req->nPfLen), lobbytest::kPf);
  EXPECT_EQ(std::string(req->szPayToken, req->nPayTokenLen), lobbytest::kPayToken);
  EXPECT_EQ(req->llQueryFlag, 0x7FF);
  EXPECT_EQ(req->llClientAbility, 1);

  // Session strings longer than their fields are cut to them.
  facade->setOpenId(std::string(300, 'o'));
  facade->setPf(std::string(200, 'p'));
  facade->setPayToken(std::string(150, 't'));
  info->QueryInfoBitFlag(1);
  // The first query stays in the record, so the second is awaited by count and read at index 1.
  ASSERT_TRUE(RunUntil([&] { return Sent(kQueryId).size() == 2; }));
  auto cut = Decode<CReqQueryInfoByBitflag>(Sent(kQueryId).at(1));
  ASSERT_NE(cut, nullptr);
  // 300 characters are cut to 256 for the open id, 200 and 150 to 128 for the other two. The
  // length field goes down with the text, so the pair still agrees.
  EXPECT_EQ(std::string(cut->szOpenId, cut->nOpenIdLen), std::string(256, 'o'));
  EXPECT_EQ(std::string(cut->szPf, cut->nPfLen), std::string(128, 'p'));
  EXPECT_EQ(std::string(cut->szPayToken, cut->nPayTokenLen), std::string(128, 't'));
  // The facade keeps what it was given, so the normal session values are put back by hand.
  facade->setOpenId(lobbytest::kOpenId);
  facade->setPf(lobbytest::kPf);
  facade->setPayToken(lobbytest::kPayToken);
}

TEST_F(PlayerInfoTest, WithoutAPayTokenTheReloginDialogShowsAndNothingIsSent) {
  facade->setPayToken("");
  info->QueryInfoBitFlag(3);
  // Nothing is expected to be sent, so there is nothing to wait for; fifty frames give a wrongly
  // sent query time to arrive.
  Frames(50);
  // Given back before the checks, because the ASSERT below may leave the test early.
  facade->setPayToken(lobbytest::kPayToken);
  EXPECT_TRUE(Sent(kQueryId).empty());
  const auto dialogs = local.Heard(LM_EV_LOCAL_UI_SHOW_DIALOG);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].param.nParam1, 12);
  EXPECT_EQ(dialogs[0].param.strParam1, "please log in again");
}

TEST_F(PlayerInfoTest, ReplyValuesReachTheStoreTheEventsAndTheNeighbours) {
  LMHeadFrameInfo frame;
  frame.nFrameID = 32020002;
  // The reply names this frame as the one worn. With the frame owned and no expiry set, the id is
  // kept and the fallback to the default stays out.
  frame.bFrameOwned = true;
  LMHeadFrameData::getInstance()->m_vecHeadFrames = {frame};
  // Bit 64, which would be tag 7, is left out; the other bits each have an entry in the reply
  // below.
  const int64_t all = 1 | 2 | 4 | 8 | 16 | 32 | 128 | 256 | 512 | 1024;
  auto reply = BitflagReply(
      all, {Bean(0, 123456), Diamond(-7), Power(5, 600), Avatars(0, 10010000), PlayInfo(12, 0x1203, 3456, -2),
            Ticket("Li Lei", 4), Newbie(0), FuKa(3), TaoDou(2), FightDuan(9, 30, 2, 88, 32020002)});
  Answer(kQueryId, *reply);
  info->QueryInfoBitFlag(all);
  ASSERT_TRUE(QueriesReach(1));
  // QueriesReach() shows that the request arrived, not that its reply was handled, so the test
  // also waits for an event the reply raises.
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG).empty(); }));

  LMPlayerData* self = store()->GetSelfPlayer();
  EXPECT_EQ(self->m_n64Bean, 123456);
  EXPECT_EQ(self->m_n64Diamond, -7);  // sign-extended
  EXPECT_EQ(store()->getCompetitiveData()->m_nPower, 5);
  EXPECT_EQ(store()->getCompetitiveData()->m_nPowerTimer, 600);
  EXPECT_EQ(self->m_nLevel, 12);
  EXPECT_EQ(self->m_uExperience, 3456);
  EXPECT_EQ(self->m_chGameVipLvl, 3);  // the low byte of the super level
  // The signed 32-bit time is widened with its sign before it becomes unsigned, so -2 is stored as
  // 0xFFFFFFFFFFFFFFFE and not as 4294967294.
  EXPECT_EQ(Outer()->m_un64RegisterTime, static_cast<uint64_t>(int64_t{-2}));
  // The reply said 0 for the guide's finish, which turns on both flags.
  EXPECT_TRUE(store()->m_bIsNewbie);
  EXPECT_TRUE(store()->m_bIsFirstToPlay);
  EXPECT_EQ(self->m_iFightSeasonID, 9);
  EXPECT_EQ(self->m_iFightDuanID, 30);
  EXPECT_EQ(self->m_iFightDuanExtra, 2);
  EXPECT_EQ(self->m_iFightPoint, 88);
  EXPECT_EQ(self->m_iHeadFrameItemID, 32020002);  // owned: kept

  const TOfflineTicketInfo& ticket = LMMatchDataManager::getInstance()->getOfflineTicketInfo();
  EXPECT_EQ(ticket.iMatchID, 77);
  EXPECT_EQ(ticket.iTicketNum, 4);
  EXPECT_EQ(ticket.strName, "Li Lei");
  EXPECT_EQ(ticket.strIDCard, "110101");
  EXPECT_EQ(ticket.strAddress, "Road 1");
  EXPECT_TRUE(ticket.bHasName);
  // The registration never reaches the log in the clear.
  EXPECT_EQ(capture.allText().find("Li Lei"), std::string::npos);

  // Beans, diamonds, power and welfare cards each raise this event with their own bit. The other
  // values of the reply raise none.
  EXPECT_EQ(EconomicBits(), (std::vector<int>{1, 2, 4, 256}));
  EXPECT_EQ(local.Heard(LM_EV_UI_PLAYER_INFO_RSP).size(), 2u);  // level and tier
  EXPECT_EQ(local.Heard(LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG).at(0).param.nParam1, 0);
  const auto offline = mainUi.Heard(LM_EV_NTE_HALL_RESPONSE_OFFLINE_MATCH_INFO);
  // The ticket goes to the main UI's events and not to the local ones, so it is looked up in
  // another recorder.
  ASSERT_EQ(offline.size(), 1u);
  EXPECT_EQ(offline[0].type, 11);
  EXPECT_TRUE(local.Heard(LM_EV_UI_UPDATE_HAED_FRAME_REQ).empty());
  // In the order of the bits; of three welfare cards the first two pass.
  EXPECT_EQ(calls, (Calls{"avatars 0 10010000", "fuka 1:33000000:10:101:201:301 2:33000000:20:102:202:302",
                          "taodou 2 found"}));
  EXPECT_EQ(QueryFlags(), (std::vector<int64_t>{all}));  // nothing asked again
  // The ticket lives in a singleton that TearDown() does not touch, so it is reset here.
  LMMatchDataManager::getInstance()->getOfflineTicketInfo() = TOfflineTicketInfo();
}

TEST_F(PlayerInfoTest, ReplyOfAnotherUinIsDropped) {
  // The reply is well formed and answers the right flag; just the uin differs, by one.
  auto reply = BitflagReply(1 | 16, {Bean(0, 999), PlayInfo(40, 0, 1, 1)}, lobbytest::kUin + 1);
  Answer(kQueryId, *reply);
  info->QueryInfoBitFlag(1 | 16);
  ASSERT_TRUE(QueriesReach(1));
  // A dropped reply raises no event and changes no value. The log line is the proof that it
  // arrived, without which the checks below could pass too early.
  ASSERT_TRUE(RunUntil([&] { return capture.contains("[OnResponseQueryInfoByBitflag]:, dwUin = "); }));
  Frames(10);
  // SetUp() emptied the seats, so 0 means that neither 999 beans nor level 40 was written.
  EXPECT_EQ(store()->GetSelfPlayer()->m_n64Bean, 0);
  EXPECT_EQ(store()->GetSelfPlayer()->m_nLevel, 0);
  EXPECT_TRUE(local.Heard(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE).empty());
  EXPECT_TRUE(local.Heard(LM_EV_UI_PLAYER_INFO_RSP).empty());
}

TEST_F(PlayerInfoTest, FailedValuesAreAskedAgainOnceThenReported) {
  // Beans fail (a server result), power is read: beans are asked again alone; the same answer
  // fails them a second time, which reports bit 1 to the main UI and asks nothing more.
  auto reply = BitflagReply(1 | 4, {Bean(3, 0), Power(7, 0)});
  // The answer stays set for later queries, so the repeated query gets the same reply: beans fail
  // again and power is read again.
  Answer(kQueryId, *reply);
  info->QueryInfoBitFlag(1 | 4);
  ASSERT_TRUE(QueriesReach(2));
  ASSERT_TRUE(RunUntil([&] { return !mainUi.Heard(LM_EV_NTE_QUREY_ERROR_INFO).empty(); }));
  Frames(50);
  // First 1 | 4 = 5, then the failed bit 1 alone. The second failure in a row sends no third
  // query.
  EXPECT_EQ(QueryFlags(), (std::vector<int64_t>{5, 1}));
  const auto errors = mainUi.Heard(LM_EV_NTE_QUREY_ERROR_INFO);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].type, 0);
  // The report carries the bits that failed, here the beans' 1.
  EXPECT_EQ(errors[0].param.n64Param1, 1);
  // Power was read from both replies, the second one also carrying it although just the beans were
  // asked. The failed beans raise no event.
  EXPECT_EQ(EconomicBits(), (std::vector<int>{4, 4}));
  EXPECT_EQ(store()->getCompetitiveData()->m_nPower, 7);
  EXPECT_EQ(store()->GetSelfPlayer()->m_n64Bean, 0);

  // The counter started again: the next failure is asked again once more.
  info->QueryInfoBitFlag(1 | 4);
  // The count covers the whole test: two queries from before and two from this round.
  ASSERT_TRUE(QueriesReach(4));
  ASSERT_TRUE(RunUntil([&] { return mainUi.Heard(LM_EV_NTE_QUREY_ERROR_INFO).size() >= 2; }));
  Frames(10);
  EXPECT_EQ(QueryFlags(), (std::vector<int64_t>{5, 1, 5, 1}));
  EXPECT_EQ(mainUi.Heard(LM_EV_NTE_QUREY_ERROR_INFO).size(), 2u);
}

TEST_F(PlayerInfoTest, ASuccessBetweenTwoFailuresStartsTheCountAgain) {
  // Replies pushed one by one: fail, read, fail. Each failure is asked again; none is reported.
  Push(kQueryId, *BitflagReply(1, {Bean(3, 0)}));
  // The test itself sent no query, so this one is the repeat caused by the first failure.
  ASSERT_TRUE(RunUntil([&] { return Sent(kQueryId).size() == 1; }));
  Push(kQueryId, *BitflagReply(1, {Bean(0, 55)}));
  // The success has to be handled before the next failure is pushed, because it is what sets the
  // count back.
  ASSERT_TRUE(RunUntil([&] { return store()->GetSelfPlayer()->m_n64Bean == 55; }));
  Push(kQueryId, *BitflagReply(1, {Bean(2, 0)}));
  ASSERT_TRUE(RunUntil([&] { return Sent(kQueryId).size() == 2; }));
  Frames(50);
  // Had the good reply not reset the count, the third reply would have been the second failure:
  // one query here and a report to the main UI.
  EXPECT_EQ(QueryFlags(), (std::vector<int64_t>{1, 1}));
  EXPECT_TRUE(mainUi.Heard(LM_EV_NTE_QUREY_ERROR_INFO).empty());
}

TEST_F(PlayerInfoTest, AvatarListFailingTwiceGoesToTheAvatarUnitInsteadOfAReport) {
  struct Case {
    const char* name;
    std::vector<TlvEntry> entries;
    std::string handed;
  };
  const Case kCases[] = {
      {"a server result", {Avatars(5, 10020000)}, "avatars 5 10020000"},
      {"missing", {}, "avatars -1 0"},
  };
  for (const Case& c : kCases) {
    calls.clear();
    const size_t before = Sent(kQueryId).size();
    // For the missing case the reply carries beans instead, so it is a valid reply with no avatar
    // entry in it. The avatar unit then gets result -1 and avatar 0.
    auto reply = BitflagReply(8, c.entries.empty() ? std::vector<TlvEntry>{Bean(0, 1)} : c.entries);
    Answer(kQueryId, *reply);
    info->QueryInfoBitFlag(8);
    // Two queries per case: the one asked here and its one repeat. Sent() keeps growing over the
    // cases, hence the offset `before`.
    ASSERT_TRUE(QueriesReach(before + 2)) << c.name;
    // The second failed reply is the one handed on.
    ASSERT_TRUE(RunUntil([&] { return !calls.empty(); })) << c.name;
    Frames(10);
    EXPECT_EQ(Sent(kQueryId).size(), before + 2) << c.name;
    // Two replies failed but one call is noted, so the first failure leads to a repeat and is not
    // handed on.
    EXPECT_EQ(calls, Calls{c.handed}) << c.name;
  }
  // Other values that fail twice are reported to the main UI; the avatar list goes to its own unit
  // instead.
  EXPECT_TRUE(mainUi.Heard(LM_EV_NTE_QUREY_ERROR_INFO).empty());
}

TEST_F(PlayerInfoTest, UnusableHeadFrameFallsBackToTheDefault) {
  struct Case {
    const char* name;
    bool owned;
    int32_t validUntil;  // server time; 0 permanent
    bool replaced;
  };
  // A validity of 0 or below means "for good": the clock must stand well past 0 for the expired
  // case to mean what it says, whatever an earlier test left it at.
  LMServersTime::getInstance()->setServersTime(1700000000);
  const int32_t now = LMServersTime::getInstance()->getCurServersTime();
  // Ownership and validity are tested apart: a frame is replaced when it is not owned, or when it
  // is owned but ran out ten seconds ago. Validity 0 on an owned frame keeps it.
  const Case kCases[] = {
      {"not owned", false, 0, true},
      {"expired", true, now - 10, true},
      {"owned for good", true, 0, false},
  };
  for (const Case& c : kCases) {
    calls.clear();
    // Cleared so that the wait below ends on this case's reply and the counts start at 0.
    local.events.clear();
    LMHeadFrameInfo frame;
    frame.nFrameID = 32030003;
    frame.bFrameOwned = c.owned;
    frame.nFrameValidTime = c.validUntil;
    LMHeadFrameData::getInstance()->m_vecHeadFrames = {frame};
    const size_t before = Sent(kQueryId).size();
    auto reply = BitflagReply(1024, {FightDuan(3, 20, 1, 5, 32030003)});
    Answer(kQueryId, *reply);
    info->QueryInfoBitFlag(1024);
    ASSERT_TRUE(QueriesReach(before + 1)) << c.name;
    ASSERT_TRUE(RunUntil([&] { return !local.Heard(LM_EV_UI_PLAYER_INFO_RSP).empty(); })) << c.name;
    Frames(5);
    EXPECT_EQ(store()->GetSelfPlayer()->m_iHeadFrameItemID, c.replaced ? 32010000 : 32030003) << c.name;
    // A replacement also reaches the head frame unit, which is asked for the default once; a kept
    // frame asks for nothing.
    EXPECT_EQ(calls, c.replaced ? Calls{"frame 32010000"} : Calls{}) << c.name;
    EXPECT_EQ(local.Heard(LM_EV_UI_UPDATE_HAED_FRAME_REQ).size(), c.replaced ? 1u : 0u) << c.name;
    // The expired frame went in as owned and has to come out as not owned, so the reply corrects
    // the head frame data too.
    EXPECT_EQ(LMHeadFrameData::getInstance()->findHeadFrame(32030003).bFrameOwned, !c.replaced && c.owned) << c.name;
  }
}

TEST_F(PlayerInfoTest, MoneyChangeNoticesRefreshWhatChanged) {
  struct Case {
    int16_t type;
    std::vector<int64_t> queries;  // bit-flag queries sent
    Calls calls;
    bool activity;  // the activity configuration refresh was posted
  };
  // Types 0, 1, 2, 7 and 8 ask for values again, type 2 for beans and diamonds in one query (1 | 2
  // = 3). Types 3 and 4 both fetch the mail, and types 6 and 11 must do nothing.
  const Case kCases[] = {
      {0, {2}, {}, false},      {1, {1}, {}, false},       {2, {3}, {}, false},          {3, {}, {"mail"}, false},
      {4, {}, {"mail"}, false}, {5, {}, {"items"}, false}, {6, {}, {}, false},           {7, {8}, {}, false},
      {8, {4}, {}, false},      {9, {}, {}, true},         {10, {}, {"notices"}, false}, {11, {}, {}, false},
  };
  for (const Case& c : kCases) {
    calls.clear();
    local.events.clear();
    const size_t before = Sent(kQueryId).size();
    PostSvr::CNtfMoneyChangeMsg notice;
    notice.nM_shMoneyType = c.type;
    Push(kMoneyId, notice);
    // Wait for what the kind shows; a kind that shows nothing gets the same frames.
    const bool shows = !c.queries.empty() || !c.calls.empty() || c.activity;
    // For a kind that shows nothing the condition holds from the start, so the frames further down
    // are its whole waiting time.
    const bool shown = RunUntil([&] {
      return !shows || Sent(kQueryId).size() > before || !calls.empty() ||
             !local.Heard(LM_EV_UI_REFRESH_ACTIVITY_CONFIG).empty();
    });
    EXPECT_TRUE(shown) << c.type;
    // Lets a second, unwanted effect arrive, so that the comparisons below also catch too much and
    // not just too little.
    Frames(60);
    std::vector<int64_t> flags = QueryFlags();
    // Drops the queries of earlier cases. What is left belongs to this notice and is compared as a
    // whole.
    flags.erase(flags.begin(), flags.begin() + static_cast<long>(before));
    EXPECT_EQ(flags, c.queries) << c.type;
    EXPECT_EQ(calls, c.calls) << c.type;
    EXPECT_EQ(local.Heard(LM_EV_UI_REFRESH_ACTIVITY_CONFIG).size(), c.activity ? 1u : 0u) << c.type;
  }
}

// A personal-information reply for the uin.
std::unique_ptr<CRspPersonalInfo> Profile(uint32_t uin, const std::string& nick, int32_t gameScore) {
  auto rsp = std::make_unique<CRspPersonalInfo>();
  // The fields get values that differ from each other, so a field copied into the wrong place of
  // the cache shows up in the test.
  rsp->nResult = 0;
  rsp->dwUin = uin;
  rsp->set_szNick(nick.data(), nick.size());
  rsp->set_szFaceUrl("http://face/1.png", 17);
  rsp->nPlayerLvl = 21;
  rsp->iTotalGame = 40;
  rsp->iWinGame = 13;
  rsp->iAvatarID = 10030000;
  rsp->nHistoryMaxContinueWinCnt = 6;
  // Above the 32-bit range, as are the history beans below, so that a cut to 32 bits would be
  // noticed.
  rsp->llBeanCnt = 5000000000LL;
  rsp->iLike = 8;
  rsp->iUnLike = 2;
  rsp->iGameScore = gameScore;
  rsp->iChallengeGoldPrize = 1;
  rsp->iWinRankCopperPrize = 4;
  rsp->iChallengeHistoryCompeteTimes = 11;
  rsp->iHistoryCompeteTimes = 12;
  rsp->iHighestMulti = 96;
  rsp->llHistoryWinBeans = 7000000000LL;
  rsp->iFightSeasonID = 4;
  rsp->iFightDuanID = 31;
  rsp->iFightStar = 3;
  rsp->iFightHeadFrameItemID = 32040004;
  return rsp;
}

// Follows one cache entry through its stages: made by a lookup, filled by a reply, merged with a
// second one, left alone by a refused one, and finally marked invalid.
TEST_F(PlayerInfoTest, PersonalInformationIsAskedCachedAndMerged) {
  constexpr uint32_t kOther = 4242;
  EXPECT_FALSE(info->hasPlayerInfo(kOther));
  // getPlayerInfo() makes a missing entry, so it can be written to at once. The entry does not
  // count as known before a reply has filled it, which hasPlayerInfo() shows.
  info->getPlayerInfo(kOther).strNickname = "Seat name";
  EXPECT_FALSE(info->hasPlayerInfo(kOther));  // merely made
  info->getPlayerInfo(kOther).usRequestMark = 3;

  Answer(kProfileId, *Profile(kOther, "", 1500));
  // The arguments are the uin, the client type, the account type and the control flag. Zeros for
  // the two types are replaced by the session's own; the second query below passes 5 and 6, which
  // go out as they are.
  info->QueryPlayerInfo(kOther, 0, 0, 2);
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(LM_EV_LTU_RSP_PLAYER_INFO).empty(); }));
  const lobbytest::SentRequest sent = Sent(kProfileId).at(0);
  EXPECT_EQ(sent.service, 160);
  EXPECT_EQ(sent.timeoutMs, 8000);
  auto req = Decode<CReqPersonalInfo>(sent);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->dwUin, kOther);
  EXPECT_EQ(req->iGameID, Outer()->m_nGameID);
  EXPECT_EQ(req->iClientType, facade->getClientType());  // 0 takes the session's
  EXPECT_EQ(req->iAccountType, facade->getAccountType());
  EXPECT_EQ(std::string(req->szOpenID, req->nOpenIDLen), lobbytest::kOpenId);
  EXPECT_EQ(req->iCtrlFlag, 2);

  EXPECT_TRUE(info->hasPlayerInfo(kOther));
  EXPECT_EQ(info->getLastUin(), kOther);
  const TPersonalInfo& cached = info->getPlayerInfo(kOther);
  EXPECT_EQ(cached.strNickname, "Seat name");  // an empty nickname keeps the cached one
  EXPECT_EQ(cached.strHeadUrl, "http://face/1.png");
  EXPECT_EQ(cached.usRequestMark, 3);  // the like mark stays
  EXPECT_EQ(cached.uUin, kOther);
  EXPECT_EQ(cached.shPlayerLevel, 21);
  EXPECT_EQ(cached.nGameCount, 40);
  EXPECT_EQ(cached.nWinCount, 13);
  EXPECT_EQ(cached.nAvatarID, 10030000);
  EXPECT_EQ(cached.usBestWinStreak, 6);
  EXPECT_EQ(cached.n64Bean, 5000000000LL);
  EXPECT_EQ(cached.nLikes, 8);
  EXPECT_EQ(cached.nDislikes, 2);
  EXPECT_EQ(cached.nGold, 1);
  EXPECT_EQ(cached.nWinListBronze, 4);
  EXPECT_EQ(cached.nMatchEntries, 11);
  // Seat names and marks come from the table and survive the reply, while statistics are taken
  // over: the highest multiple goes to slot 0 and the beans won to slot 3.
  EXPECT_EQ(cached.nGlobalMatchEntries, 12);
  EXPECT_EQ(cached.an64OwnStats[0], 96);
  EXPECT_EQ(cached.an64OwnStats[3], 7000000000LL);
  EXPECT_EQ(cached.iFightSeasonID, 4);
  EXPECT_EQ(cached.nFightDuanID, 31);
  EXPECT_EQ(cached.nFightStar, 3);
  EXPECT_EQ(cached.nHeadFrameItemID, 32040004);
  // Not a field of the reply: the title is worked out from the game score, here 1500.
  EXPECT_EQ(cached.strLevelText, "衙役");

  // A later reply with a nickname takes it; a refused reply changes nothing.
  Answer(kProfileId, *Profile(kOther, "Wang", 10));
  info->QueryPlayerInfo(kOther, 5, 6, 1);
  ASSERT_TRUE(RunUntil([&] { return local.Heard(LM_EV_LTU_RSP_PLAYER_INFO).size() == 2; }));
  auto second = Decode<CReqPersonalInfo>(Sent(kProfileId).at(1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->iClientType, 5);
  EXPECT_EQ(second->iAccountType, 6);
  EXPECT_EQ(info->getPlayerInfo(kOther).strNickname, "Wang");
  // The refused reply carries a nickname and a score of its own, so taking it over by mistake
  // would be visible.
  auto refused = Profile(kOther, "Nobody", 1);
  refused->nResult = 9;
  Answer(kProfileId, *refused);
  info->QueryPlayerInfo(kOther, 0, 0, 1);
  ASSERT_TRUE(RunUntil([&] { return Sent(kProfileId).size() == 3; }));
  // A refused reply raises no event. The wait above ends when the request arrives, and these
  // frames let the reply be handled.
  Frames(50);
  EXPECT_EQ(local.Heard(LM_EV_LTU_RSP_PLAYER_INFO).size(), 2u);
  EXPECT_EQ(info->getPlayerInfo(kOther).strNickname, "Wang");

  info->resetLikeMarks();
  EXPECT_EQ(info->getPlayerInfo(kOther).usRequestMark, 0);
  info->invalidateAllPlayerInfo();
  EXPECT_FALSE(info->hasPlayerInfo(kOther));
  EXPECT_EQ(info->getPlayerInfo(kOther).strNickname, "Wang");  // invalid, not forgotten
}

TEST_F(PlayerInfoTest, LevelTitlesFollowTheGameScore) {
  struct Case {
    int32_t score;
    const char* title;
  };
  // Pairs on both sides of a limit: 9 and 10, 699 and 700, 69999 and 70000. A negative score gets
  // the lowest title and the largest possible one the highest.
  const Case kCases[] = {{-5, "包身工"},  {9, "包身工"},       {10, "短工"},  {69999, "丞相"},
                         {70000, "帝王"}, {INT32_MAX, "帝王"}, {700, "掌柜"}, {699, "富农"}};
  uint32_t uin = 9000;
  for (const Case& c : kCases) {
    // A fresh uin per case gives an empty cache entry, so a title left by the case before cannot
    // pass for the right one.
    ++uin;
    const size_t before = local.Heard(LM_EV_LTU_RSP_PLAYER_INFO).size();
    Answer(kProfileId, *Profile(uin, "p", c.score));
    info->QueryPlayerInfo(uin, 0, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return local.Heard(LM_EV_LTU_RSP_PLAYER_INFO).size() > before; })) << c.score;
    EXPECT_EQ(info->getPlayerInfo(uin).strLevelText, c.title) << c.score;
  }
}

TEST_F(PlayerInfoTest, LikesGoOutAsTableMessageAndComeBackIntoTheCache) {
  LMPlayerData* right = store()->GetPlayerDataByViewChair(1);
  // The chair at the table and the chair as seen on the screen differ on purpose: view chair 1 is
  // table chair 2. The message has to carry the table's number.
  right->m_cChair = 2;
  right->m_cViewChair = 1;
  right->m_uUin = 7001;
  LMPlayerData* own = store()->GetPlayerDataByViewChair(0);
  own->m_cChair = 1;
  own->m_cViewChair = 0;
  own->m_uUin = lobbytest::kUin;
  // No seat has chair 0 now, which the last part of the test needs.
  store()->GetPlayerDataByViewChair(2)->m_cChair = -1;

  info->sendLikeOrNot(1, 1);
  info->sendLikeOrNot(7, 0);  // no such view chair: the empty player's chair
  ASSERT_EQ(facade->tableMsgs.size(), 2u);
  EXPECT_EQ(facade->tableMsgs[0].first, 47);
  // Two bytes: the table chair 2, then 1 for a like. The view chair 1 that was passed in does not
  // appear.
  EXPECT_EQ(facade->tableMsgs[0].second, std::string("\x02\x01", 2));
  EXPECT_EQ(facade->tableMsgs[1].second,
            std::string({static_cast<char>(store()->GetPlayerDataByViewChair(7)->m_cChair), '\0'}));

  // The table's message 47 as the channel raises it: the chair, then likes and dislikes.
  auto raise = [](uint8_t chair, int32_t likes, int32_t dislikes) {
    GameSvr::TableMsgLikeOrNot body;
    body.bValue1 = chair;
    body.bValue2 = 0;
    body.iValue1 = likes;
    body.iValue2 = dislikes;
    LMEventParamGameMessage message;
    // The message body is the plain structure in memory, so it is copied byte for byte with no
    // packing.
    std::memcpy(message.body, &body, sizeof body);
    // The event is dispatched directly and not queued, so the checks after raise() need no frames
    // in between.
    CEventManager::GetInstancePtr()->DispatchEvent(47, &message);
  };
  raise(2, 15, 4);
  // The message names a chair, not a player. The entry is found under 7001 because that uin sits
  // at chair 2; findPlayerInfo() makes no entries, so finding one proves the message did.
  ASSERT_NE(info->findPlayerInfo(7001), nullptr);
  EXPECT_EQ(info->findPlayerInfo(7001)->nLikes, 15);
  EXPECT_EQ(info->findPlayerInfo(7001)->nDislikes, 4);
  raise(0, 1, 1);  // nobody sits at chair 0: no entry is made
  EXPECT_EQ(info->findPlayerInfo(0), nullptr);
}

TEST_F(PlayerInfoTest, ReliefFundsSetTheDaysSubsidiesAndAskTheBeans) {
  // The day number depends on the local time zone. Fixing it at eight hours east of UTC makes
  // `today` the same day for the test and the code on whatever machine it runs.
  lmtest::ScopedTimeZone zone("CST-8");
  const int16_t today = Protocol::ReliefDayNumber(LMServersTime::getInstance()->calcCurServersTime());
  struct Case {
    const char* name;
    int32_t result;
    int32_t lastDay;
    int32_t left;  // expected; -1: unchanged
  };
  const Case kCases[] = {
      {"last present today", 0, today, 3 - 1},
      {"last present earlier", 0, today - 1, 3},
      {"refused", 4, today - 1, -1},
  };
  LMRetentionData* retention = LMRetentionData::GetInstancePtr();
  // The retention data is shared with other tests, so it is copied here and written back after the
  // loop.
  const LMRetentionData saved = *retention;
  for (const Case& c : kCases) {
    local.events.clear();
    // A value that no case can produce, so an unchanged 77 proves that the refused reply wrote
    // nothing.
    retention->m_nLeftSubsidyTimes = 77;
    const size_t queries = Sent(kQueryId).size();
    const size_t asked = Sent(kReliefId).size();
    auto rsp = std::make_unique<DBAssistSvr::CRspGetReliefFunds>();
    rsp->iResult = c.result;
    rsp->dwUin = lobbytest::kUin;
    rsp->iLastPresentBeanTime = c.lastDay;
    rsp->iPresentBeanCount = 1;
    rsp->iPresentCountPerDay = 3;
    rsp->iTriggerPresentPoint = 1500;
    rsp->iPresentBeanAmount = 2500;
    rsp->set_szPresentBeanResultStr("beans for you", 13);
    Answer(kReliefId, *rsp);
    EXPECT_EQ(info->reqPresentBeans(), 0) << c.name;
    ASSERT_TRUE(RunUntil([&] { return Sent(kReliefId).size() > asked; })) << c.name;
    // Handled: the result is posted, or a refusal logged.
    ASSERT_TRUE(RunUntil([&] {
      return c.result == 0 ? !local.Heard(LM_EV_UI_PRESENTBEAN_RESULT).empty()
                           : capture.contains("presentBean fail result = " + std::to_string(c.result));
    })) << c.name;
    Frames(10);
    auto req = Decode<DBAssistSvr::CReqGetReliefFunds>(Sent(kReliefId).back());
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(Sent(kReliefId).back().service, 160);
    EXPECT_EQ(req->dwUin, lobbytest::kUin);
    EXPECT_EQ(req->iAppID, Outer()->m_nGameID);
    EXPECT_EQ(std::string(req->szOpenID, req->nOpenIDLen), lobbytest::kOpenId);
    const auto results = local.Heard(LM_EV_UI_PRESENTBEAN_RESULT);
    // A refusal leaves the numbers alone, posts no result and does not ask for the beans.
    if (c.left < 0) {
      EXPECT_EQ(retention->m_nLeftSubsidyTimes, 77) << c.name;
      EXPECT_TRUE(results.empty()) << c.name;
      EXPECT_EQ(Sent(kQueryId).size(), queries) << c.name;
      continue;
    }
    EXPECT_EQ(retention->m_nLeftSubsidyTimes, c.left) << c.name;
    EXPECT_EQ(retention->m_nPresentCountPerDay, 3);
    EXPECT_EQ(retention->m_nTriggerPresentPoint, 1500);
    EXPECT_EQ(retention->m_nPresentBeanAmount, 2500);
    ASSERT_EQ(results.size(), 1u) << c.name;
    EXPECT_EQ(results[0].result, 0);
    EXPECT_EQ(results[0].param.strParam1, "beans for you");
    // After a present the bean value is out of date, so a query for bit 1 alone has to follow the
    // result.
    ASSERT_TRUE(RunUntil([&] { return Sent(kQueryId).size() > queries; })) << c.name;
    EXPECT_EQ(QueryFlags().back(), 1) << c.name;
  }
  *retention = saved;
}

TEST_F(PlayerInfoTest, OwnProfileOnlyOnSuccess) {
  // Result 3 is a failure: nickname, sex and picture are passed along but must not be taken over.
  info->OnFetchSelfInfo(3, "Nope", 1, "http://x");
  EXPECT_TRUE(local.Heard(LM_EV_UI_PLAYER_INFO_RSP).empty());
  EXPECT_EQ(store()->GetSelfPlayer()->m_szNickname, "");

  info->OnFetchSelfInfo(0, "Han Meimei", 2, "http://face/me.png");
  // One success fills both the player's seat and the login data. The uin is not among the
  // arguments; it comes from the session in both places.
  LMPlayerData* self = store()->GetSelfPlayer();
  EXPECT_EQ(self->m_cSex, 2);
  EXPECT_EQ(self->m_szNickname, "Han Meimei");
  EXPECT_EQ(self->m_strHeadUrl, "http://face/me.png");
  EXPECT_EQ(self->m_uUin, lobbytest::kUin);
  LMLoginInfoData* login = store()->getLoginInfoData();
  EXPECT_EQ(login->m_strNickname, "Han Meimei");
  EXPECT_EQ(login->m_strHeadUrl, "http://face/me.png");
  EXPECT_EQ(login->m_uUin, lobbytest::kUin);
  EXPECT_EQ(local.Heard(LM_EV_UI_PLAYER_INFO_RSP).size(), 1u);
}

TEST_F(PlayerInfoTest, UnknownAvatarFallsBackToTheDefaultRole) {
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  const int32_t savedId = shop->m_nCurrentRoleID;
  const int32_t savedType = shop->m_nCurrentRoleType;
  PlayerInfoManager* ranks = PlayerInfoManager::GetInstancePtr();
  CPlayerRankInfo entry;
  // The ranking row carries the player's own uin, which is what lets the avatar change find and
  // update it.
  entry.dwUin = store()->getLoginInfoData()->m_uUin;
  entry.iAvatarID = 10050000;
  entry.nAvatarLvl = 7;
  ranks->m_vecAllRankPlayerInfo = {entry};
  // The current role starts as something other than the default, so that falling back is a real
  // change and raises the event.
  shop->m_nCurrentRoleID = 10060000;
  shop->m_nCurrentRoleType = 1;

  info->changeAvatar(10999999, 2);  // the shop data does not know it
  EXPECT_EQ(shop->m_nCurrentRoleID, 10000000);
  EXPECT_EQ(shop->m_nCurrentRoleType, 0);
  EXPECT_EQ(ranks->m_vecAllRankPlayerInfo[0].iAvatarID, 10000000);
  // The row goes to level 1 together with the default avatar; neither its old level 7 nor the
  // level 2 of the call is kept.
  EXPECT_EQ(ranks->m_vecAllRankPlayerInfo[0].nAvatarLvl, 1);
  // The event is looked for after two frames and not directly after the call, as in the repeated
  // call below.
  Frames(2);
  EXPECT_EQ(local.Heard(LM_EV_UI_CHANGE_AVATAR_RSP).size(), 1u);

  info->changeAvatar(10999999, 2);  // the same default again: nothing changed, nothing posted
  Frames(2);
  EXPECT_EQ(local.Heard(LM_EV_UI_CHANGE_AVATAR_RSP).size(), 1u);

  ranks->m_vecAllRankPlayerInfo.clear();
  shop->m_nCurrentRoleID = savedId;
  shop->m_nCurrentRoleType = savedType;
}

TEST_F(PlayerInfoTest, TableCountersAndBeansKeepTheCacheInStep) {
  NLogic::IPlayerInfoRecords* records = Unit<NLogic::IPlayerInfoRecords>();
  // The interface the other units look up has to be the same object as the player information, or
  // the table's numbers would end up in another cache.
  ASSERT_EQ(records, static_cast<NLogic::IPlayerInfoRecords*>(info));
  // Each call adds one game, its points, and a win if the flag is set: two games, one win and 120
  // - 30 = 90 points. The first call also makes the missing entry.
  records->addGameResult(77, 120, true);
  records->addGameResult(77, -30, false);
  records->setBeanOf(77, 4321);
  const TPersonalInfo& cached = info->getPlayerInfo(77);
  EXPECT_EQ(cached.nGameCount, 2);
  EXPECT_EQ(cached.nWinCount, 1);
  EXPECT_EQ(cached.iGameScore, 90);
  EXPECT_EQ(cached.n64Bean, 4321);
  records->removePlayer(77);
  // Looked up with findPlayerInfo() because getPlayerInfo() would make the entry again. `cached`
  // refers to the removed entry and is not read after this.
  EXPECT_EQ(info->findPlayerInfo(77), nullptr);
}

// Without a bankrupt-care unit the relief state is skipped.
class PlayerInfoWithoutBankruptTest : public PlayerInfoTest {
protected:
  void InstallMakers() override {
    // Replaces the maker the base fixture has just set for this name. It returns null, so the
    // lookup finds no unit; TearDown() of the base removes it like the others.
    NLogic::SetLogicUnitMaker(NLogic::IReliefStateReader::kUnitName, [] { return nullptr; });
  }
};

TEST_F(PlayerInfoWithoutBankruptTest, ReliefStateIsSkipped) {
  ASSERT_EQ(Unit<NLogic::IReliefStateReader>(), nullptr);
  // The relief entry stands before the beans in the list, so the beans being read shows that the
  // skipped value does not end the handling of the reply.
  auto reply = BitflagReply(512 | 1, {TaoDou(1), Bean(0, 10)});
  Answer(kQueryId, *reply);
  info->QueryInfoBitFlag(512 | 1);
  ASSERT_TRUE(QueriesReach(1));
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE).empty(); }));
  EXPECT_EQ(store()->GetSelfPlayer()->m_n64Bean, 10);
  // The other neighbours are still in place, so an empty list also shows that the relief value was
  // not handed to one of them.
  EXPECT_TRUE(calls.empty());
}

}  // namespace
