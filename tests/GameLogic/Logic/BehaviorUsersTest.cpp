// The seats kept from the SDK's user events, played through the real behaviour set of a
// classic table: user records are written by the SDK event handler's own converter.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Logic/BehaviorResultSeams.h"
#include "GameLogic/Logic/BehaviorUsers.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "GameLogic/NOVA/GameMsgTranlateUitl.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "framework/Event/Param/LMEventParamBuff.h"
#include "framework/Logic/Behavior.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "platform/ComponentManager.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "support/TableKit.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using NLogic::CBehaviorUsers;
using Calls = std::vector<std::string>;
namespace T = GameMsgTranlateUitl;

// A user as the server describes it; the record is made by the event handler's converter.
std::unique_ptr<GameSvr::GameSvrTlvPlayerInfo> User(int32_t id, uint32_t uin, int16_t seat, int16_t status) {
  // The seat given here is the server's chair, not a view chair. Values built from the id let a
  // test tell whose record reached a seat: id 600 has 1600 beans and the nick "user600".
  auto info = std::make_unique<GameSvr::GameSvrTlvPlayerInfo>();
  info->iPlayerID = id;
  info->dwUin = uin;
  info->nSeatID = seat;
  info->nPlayerStatus = status;
  info->nTableID = 9;
  info->llBean = 1000 + id;
  info->llScore = 77;
  info->nLevel = 12;
  info->dwExperience = 345;
  info->chSex = 1;
  info->iAvatarID = 20001;
  info->iAvatarLevel = 4;
  info->iAvatarSkillNum = 2;
  info->aiAvatarSkillID[0] = 501;
  info->aiAvatarSkillID[1] = 502;
  const std::string nick = "user" + std::to_string(id);
  // The text is copied without a terminator, so the length field has to match the bytes copied.
  info->nNickLen = static_cast<int16_t>(nick.size());
  std::memcpy(info->szNick, nick.data(), nick.size());
  const std::string url = "http://h/" + std::to_string(id);
  info->nHeadUrlLen = static_cast<int16_t>(url.size());
  std::memcpy(info->szHeadUrl, url.data(), url.size());
  // Type 0 stands for no transfer information; the transfer test overwrites it with 3 and fills
  // the matching part of the value.
  info->stExtTlv.nType = 0;
  return info;
}

std::string UsersRecord(const GameSvr::GameSvrTlvPlayerInfo& info) {
  auto record = std::make_unique<T::PlayerRecord>();
  // Going through the real converter keeps the tests free of the record's inner layout; the whole
  // byte block is returned, zero bytes included.
  T::ConvertPlayerInfo(*record, info);
  return std::string(reinterpret_cast<const char*>(record->bytes), sizeof record->bytes);
}

std::string UsersList(const std::vector<const GameSvr::GameSvrTlvPlayerInfo*>& users) {
  auto array = std::make_unique<T::PlayerArrayRecord>();
  // Clearing first leaves the slots beyond the count as zeros instead of stale memory.
  std::memset(array->bytes, 0, sizeof array->bytes);
  array->setCount(static_cast<int32_t>(users.size()));
  for (size_t i = 0; i < users.size(); ++i) {
    // Users keep their order in the list, so a test can put the local player's record after one
    // that depends on it.
    const std::string record = UsersRecord(*users[i]);
    std::memcpy(array->player(static_cast<int>(i)), record.data(), record.size());
  }
  return std::string(reinterpret_cast<const char*>(array->bytes), sizeof array->bytes);
}

// A room event record whose player id is that one.
std::string EventOf(int32_t playerId) {
  GameSvr::RoomEvent event;
  event.iPlayerID = playerId;
  // The smaller of the two sizes is copied, so the read never runs past the event structure,
  // whichever is larger.
  return std::string(reinterpret_cast<const char*>(&event), T::kEventRecordSize > static_cast<int>(sizeof event)
                                                                ? sizeof event
                                                                : static_cast<size_t>(T::kEventRecordSize));
}

// One transfer-information entry: a kind byte and two big-endian words.
std::string UsersEntry(int kind, int32_t first, int32_t second) {
  return std::string(1, static_cast<char>(kind)) + gamebytes::Be32(first) + gamebytes::Be32(second);
}

class BehaviorUsersTest : public ::testing::Test {
protected:
  // The store and the avatar table are singletons that outlive a test, so what the tests depend on
  // is reset here and again in the destructor.
  BehaviorUsersTest() {
    // Local events are noted for these ids; they appear in ui.events as "local" and the id, next
    // to the "window" entries.
    ui.recordLocal({100340, 100345, 100346, 100342, 100347, 100054, 100628});
    store()->getRoundData()->m_nCurSOSection = 1;
    store()->m_vecCallPlayerParams.clear();
    // With an empty table no avatar is known, which is why the enter test sees the default avatar;
    // a test that needs a known one adds it.
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
    auto* logic = dynamic_cast<NLogic::CGameLogicComponent*>(
        lm_common::ComponentManager::GetInstance()->GenComponent("NLogic::CGameLogicComponent"));
    if (logic != nullptr) {
      // The id comes first, then the unit manager, then the inner set-up. The cache test later
      // finds this component by the same id.
      logic->setId(LM_ID_GAME_LOGIC);
      logic->createOuterUnitManager();
      logic->initInner();
    }
    // Drops whatever the set-up raised, so the tests can compare the complete event list.
    ui.events.clear();
  }
  ~BehaviorUsersTest() override {
    // A destructor's body runs before its members are destroyed, so the units go while the seats,
    // kit and UI recorder still exist.
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    store()->m_vecCallPlayerParams.clear();
    store()->m_bIsLogicInGame = false;
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
  }
  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  // View chairs count from the local player, who is 0; the players of the table are at 0 to 2.
  static LMPlayerData* seat(int v) { return store()->GetPlayerDataByViewChair(static_cast<int8_t>(v)); }

  tablekit::ThreeSeats seats;
  tablekit::TableKit kit;
  tablekit::KitUI ui;
};

TEST_F(BehaviorUsersTest, StatusMapAndViewChairs) {
  struct Case {
    int status;
    int32_t state;
  };
  // Three statuses have a state of their own (5 gives 3, 3 gives 4, 0 gives 0); the others tried,
  // a negative one included, fall back to 2.
  for (const Case& c : {Case{5, 3}, Case{3, 4}, Case{0, 0}, Case{1, 2}, Case{2, 2}, Case{4, 2}, Case{-1, 2}}) {
    EXPECT_EQ(CBehaviorUsers::MapStatus(c.status), c.state) << c.status;
  }
  // With the server chair first and the local chair second, the results match (chair - local + 3)
  // % 3: chair 0 seen from 1 gives 2. A local chair of 255 or -1, or a chair of 3, gives -1
  // instead of a wrapped seat.
  EXPECT_EQ(CBehaviorUsers::ViewChairOf(2, 1), 1);
  EXPECT_EQ(CBehaviorUsers::ViewChairOf(0, 1), 2);
  EXPECT_EQ(CBehaviorUsers::ViewChairOf(0, 255), -1);
  EXPECT_EQ(CBehaviorUsers::ViewChairOf(0, -1), -1);
  EXPECT_EQ(CBehaviorUsers::ViewChairOf(3, 0), -1);
}

TEST_F(BehaviorUsersTest, StandUpAndReadyAreNotConsumed) {
  CBehaviorUsers unit;
  LMNOVAOtherMsgParam param;
  param.m_nResult = 4;  // failed: no seat changes, only the events
  struct Case {
    int type;
    int id;
    bool passedOn;
  };
  const Case kCases[] = {{2, 40003, true},  {2, 40004, true},  {2, 40001, false}, {2, 40002, false},
                         {2, 40005, false}, {2, 40169, false}, {2, 40099, true},  {1, 40001, true}};
  // True means the event goes on to other listeners: stand-up, ready, an id the unit does not
  // handle, and a known id under another event type.
  for (const Case& c : kCases) EXPECT_EQ(unit.onEvent(c.type, c.id, &param), c.passedOn) << c.type << "/" << c.id;
}

TEST_F(BehaviorUsersTest, UserListIsRebasedOnTheLocalRecordsSeat) {
  // The local player moves to chair 1, so chair 2 becomes view chair 1 and chair 0 becomes view
  // chair 2. His status 7 has no state of its own and reads as 2.
  auto own = User(101, 10001, 1, 7);
  auto right = User(500, 50000, 2, 5);
  auto left = User(600, 60000, 0, 3);
  // The own record is second on purpose: the user before it can be placed correctly only if the
  // local chair is taken from the list first.
  kit.injectOtherMsg(40002, UsersList({right.get(), own.get(), left.get()}));
  EXPECT_EQ(seat(0)->m_cChair, 1);
  EXPECT_EQ(seat(0)->m_nPlayerState, 2);
  EXPECT_EQ(seat(1)->m_iPlayerID, 500);
  EXPECT_EQ(seat(1)->m_nPlayerState, 3);
  EXPECT_EQ(seat(2)->m_iPlayerID, 600);
  EXPECT_EQ(seat(2)->m_nPlayerState, 4);
  EXPECT_EQ(seat(2)->m_uUin, 60000u);
  EXPECT_EQ(seat(2)->m_n64Bean, 1600);
  EXPECT_EQ(seat(2)->m_n64Score, 77);
  EXPECT_EQ(seat(2)->m_nOldLevel, 12);
  EXPECT_EQ(seat(2)->m_uOldExperience, 345);
  EXPECT_EQ(seat(2)->m_szNickname, "user600");
  EXPECT_EQ(seat(2)->m_strHeadUrl, "http://h/600");
  EXPECT_EQ(seat(2)->m_cSex, 1);
  EXPECT_EQ(seat(2)->m_iAvatarSkillNum, 2);
  EXPECT_EQ(seat(2)->m_aiSkillID[1], 502);
  EXPECT_EQ(seat(2)->m_shTableID, 9);
  EXPECT_EQ(ui.events, (Calls{"window 10/100340", "local 100340"}));

  // A failed list changes nothing.
  ui.events.clear();
  auto stranger = User(700, 70000, 2, 0);
  // The third argument is the receive result; any seat written from this list would show as id 700
  // at view chair 1.
  kit.injectOtherMsg(40002, UsersList({stranger.get()}), 3);
  EXPECT_EQ(seat(1)->m_iPlayerID, 500);
  EXPECT_TRUE(ui.events.empty());
}

TEST_F(BehaviorUsersTest, EnterExitAndReady) {
  // The local player sits at chair 0 here, so server chair 2 is also view chair 2.
  auto comer = User(800, 80000, 2, 1);
  kit.injectOtherMsg(40001, UsersRecord(*comer));
  EXPECT_EQ(seat(2)->m_iPlayerID, 800);
  EXPECT_EQ(seat(2)->m_nPlayerState, 2);
  // The local player's avatar stays his; an unknown avatar of another becomes the default.
  EXPECT_EQ(seat(2)->m_iAvatarID, CBehaviorUsers::kDefaultAvatarID);
  EXPECT_EQ(ui.events, (Calls{"window 10/100345", "local 100345"}));

  struct ReadyCase {
    const char* name;
    int32_t playerId;
    int32_t state;
    int section;
    int32_t after;
  };
  const ReadyCase kReady[] = {{"seated", 102, 2, 1, 3},
                              {"playing", 102, 4, 1, 4},
                              {"playing after a result", 102, 4, 8, 3},
                              {"unknown", 999, 2, 1, 2}};
  // Player 102 sits at view chair 1. Ready moves him to state 3, but a state of 4 holds unless the
  // section is 8. The notice is raised in every row, even for the unknown id.
  for (const ReadyCase& c : kReady) {
    seat(1)->m_nPlayerState = c.state;
    store()->getRoundData()->m_nCurSOSection = c.section;
    ui.events.clear();
    kit.injectOtherMsg(40004, EventOf(c.playerId));
    EXPECT_EQ(seat(1)->m_nPlayerState, c.after) << c.name;
    EXPECT_EQ(ui.events, Calls{"local 100342"}) << c.name;
  }

  ui.events.clear();
  // An unknown id changes no seat yet still raises the window and local pair, the first of the
  // three pairs in the event list below.
  kit.injectOtherMsg(40003, EventOf(999));
  for (int v = 0; v < 3; ++v) EXPECT_NE(seat(v)->m_nPlayerState, 5);
  kit.injectOtherMsg(40003, EventOf(102));
  EXPECT_EQ(seat(1)->m_nPlayerState, 5);
  EXPECT_NE(seat(2)->m_nPlayerState, 5);
  // Player 101 is the local one: his own stand-up puts the other two seats in state 5 as well,
  // whereas 102's touched his seat alone.
  kit.injectOtherMsg(40003, EventOf(101));
  for (int v = 0; v < 3; ++v) EXPECT_EQ(seat(v)->m_nPlayerState, 5) << v;
  // The own stand-up also ends the table's chat (the chat unit, before the users unit).
  EXPECT_EQ(ui.events, (Calls{"window 10/100346", "local 100346", "window 10/100346", "local 100346", "window 5/100149",
                              "window 10/100346", "local 100346"}));
}

TEST_F(BehaviorUsersTest, BeanChangeStoresNoNegativeCount) {
  struct Case {
    int16_t chair;
    int64_t beans;
    int viewChair;
    int64_t stored;
  };
  // A negative count is stored as 0, and chair -1 means the local player, so the 99 beans land at
  // view chair 0.
  for (const Case& c : {Case{1, 4321, 1, 4321}, Case{2, -50, 2, 0}, Case{-1, 99, 0, 99}}) {
    unsigned char record[T::kMoneyRecordSize] = {};
    // The chair is a 16-bit value at offset 6 and the count a 64-bit value at offset 24, both in
    // host byte order; a change of the record's layout must be followed here and in the two other
    // tests that build one.
    std::memcpy(record + 6, &c.chair, 2);
    std::memcpy(record + 24, &c.beans, 8);
    ui.events.clear();
    kit.injectOtherMsg(40005, std::string(reinterpret_cast<char*>(record), sizeof record));
    EXPECT_EQ(seat(c.viewChair)->m_n64Bean, c.stored) << c.chair;
    EXPECT_EQ(ui.events, (Calls{"window 2/100061", "window 10/100352"})) << c.chair;
  }
}

TEST_F(BehaviorUsersTest, OtherSeatEventsReachTheUI) {
  struct Case {
    int id;
    Calls events;
  };
  const Case kCases[] = {{40006, {"window 2/100058"}},
                         {40010, {"window 2/100061"}},
                         {40016, {"local 100347"}},
                         {40020, {"window 2/40020"}}};
  for (const Case& c : kCases) {
    ui.events.clear();
    // Four zero bytes are enough of a body, since these rows look at the events and not at a seat.
    kit.injectOtherMsg(c.id, std::string(4, '\0'));
    EXPECT_EQ(ui.events, c.events) << c.id;
  }
}

TEST_F(BehaviorUsersTest, VipMarks) {
  struct Case {
    int16_t count;
    unsigned char bytes[3];
    int32_t pingo;
    int8_t game, year, super, level;
  };
  const Case kCases[] = {{2, {0x80, 0x00, 0x00}, 1, 0, 0, 0, 0}, {2, {0x80, 0x02, 0xff}, 2, 0, 0, 0, 0},
                         {2, {0x00, 0xc0, 0x1f}, 0, 0, 0, 0, 0}, {3, {0x00, 0xc0, 0x1f}, 0, 1, 1, 1, 15},
                         {3, {0x80, 0x00, 0x06}, 1, 0, 0, 0, 3}, {1, {0xff, 0xff, 0xff}, 0, 0, 0, 0, 0}};
  // The count decides how far the bytes are read. With 2, the third byte is ignored, so 00 C0 1F
  // yields nothing; with 3, the same bytes set the three marks and level 15. The level is the
  // third byte shifted right by one: 1F gives 15, 06 gives 3. With 1, even FF bytes give nothing.
  for (const Case& c : kCases) {
    // These marks start from zero so that an earlier row cannot satisfy a later one. m_nPingoVip
    // is not reset: the row expecting 0 after one that gave 2 shows that it is overwritten.
    seat(2)->m_chGameVip = seat(2)->m_chYearGameVip = seat(2)->m_chSuperGameVip = seat(2)->m_chGameVipLvl = 0;
    auto user = User(900, 90000, 2, 1);
    user->nVipInfoLen = c.count;
    // Three bytes are copied whatever the count says, so a row can hold bytes that must not be
    // used.
    std::memcpy(user->szVipInfo, c.bytes, 3);
    kit.injectOtherMsg(40001, UsersRecord(*user));
    EXPECT_EQ(seat(2)->m_nPingoVip, c.pingo) << c.count << " " << int{c.bytes[1]};
    EXPECT_EQ(seat(2)->m_chGameVip, c.game) << c.count;
    EXPECT_EQ(seat(2)->m_chYearGameVip, c.year) << c.count;
    EXPECT_EQ(seat(2)->m_chSuperGameVip, c.super) << c.count;
    EXPECT_EQ(seat(2)->m_chGameVipLvl, c.level) << c.count;
  }
}

TEST_F(BehaviorUsersTest, AvatarCheckAndTransferInformation) {
  // The index operator inserts an empty entry, and its presence alone makes avatar 20001 known.
  LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[20001];
  auto user = User(900, 90000, 1, 1);
  // Transfer information: a count, then entries of a kind byte and two big-endian words.
  std::string block(1, '\3');
  // Kind 2 fills the two m_iFightDuan fields and kind 3 the head frame; kind 7 stands for one the
  // unit has no use for and must not disturb the others.
  block += UsersEntry(2, 42, 5) + UsersEntry(3, 32000031, 0) + UsersEntry(7, 1, 1);
  user->stExtTlv.nType = 3;
  auto& trans = user->stExtTlv.stValue.stTransInfo.stTransInfo;
  // The length covers the count byte and three entries of nine bytes, 28 in all.
  trans.nTransInfoLen = static_cast<int16_t>(block.size());
  std::memcpy(trans.szTransInfo, block.data(), block.size());
  kit.injectOtherMsg(40001, UsersRecord(*user));
  EXPECT_EQ(seat(1)->m_iAvatarID, 20001);
  EXPECT_EQ(seat(1)->m_iFightDuanID, 42);
  EXPECT_EQ(seat(1)->m_iFightDuanExtra, 5);
  EXPECT_EQ(seat(1)->m_iHeadFrameItemID, 32000031);
  // The 100628 notice comes ahead of the enter pair, and the comparison fixes that order.
  EXPECT_EQ(ui.events, (Calls{"local 100628", "window 10/100345", "local 100345"}));

  // In an anonymous match the check uses the default avatar itself.
  store()->m_bIsLogicInGame = true;
  // Avatar 20001 is still in the table, so the default seen below comes from the match being
  // anonymous and not from a failed lookup.
  LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = true;
  kit.injectOtherMsg(40001, UsersRecord(*User(900, 90000, 1, 1)));
  EXPECT_EQ(seat(1)->m_iAvatarID, CBehaviorUsers::kDefaultAvatarID);
  // The fixture's destructor resets m_bIsLogicInGame but not this flag, which would otherwise leak
  // into later tests.
  LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = false;
}

TEST_F(BehaviorUsersTest, CallPlayerNotices) {
  struct Case {
    const char* name;
    std::string body;
    int result;
    bool kept;
    int dataLength;
    int16_t values[4];
  };
  const std::string data1024(1024, 'd');
  // A body is a 16-bit value, a 16-bit data length, the data and three more 16-bit values,
  // big-endian. The rows try the length limit on both sides (1024 is kept, 1025 dropped), a body
  // that stops after its data, whose missing values read as 0, and a failed receive.
  const Case kCases[] = {
      {"whole",
       gamebytes::Be16(7) + gamebytes::Be16(3) + "abc" + gamebytes::Be16(11) + gamebytes::Be16(-2) +
           gamebytes::Be16(13),
       0,
       true,
       3,
       {7, 11, -2, 13}},
      {"1024 bytes",
       gamebytes::Be16(1) + gamebytes::Be16(1024) + data1024 + gamebytes::Be16(1) + gamebytes::Be16(2) +
           gamebytes::Be16(3),
       0,
       true,
       1024,
       {1, 1, 2, 3}},
      {"1025 bytes",
       gamebytes::Be16(1) + gamebytes::Be16(1025) + data1024 + "d" + gamebytes::Be16(1) + gamebytes::Be16(2) +
           gamebytes::Be16(3),
       0,
       false,
       0,
       {}},
      {"ends early", gamebytes::Be16(9) + gamebytes::Be16(2) + "xy", 0, true, 2, {9, 0, 0, 0}},
      {"failed receive",
       gamebytes::Be16(7) + gamebytes::Be16(3) + "abc" + gamebytes::Be16(11) + gamebytes::Be16(12) +
           gamebytes::Be16(13),
       5,
       false,
       0,
       {}},
  };
  for (const Case& c : kCases) {
    store()->m_vecCallPlayerParams.clear();
    ui.events.clear();
    kit.injectServerMsg(15818, c.body, c.result);
    // This has to be an ASSERT, because the first element is read below. A dropped notice leaves
    // neither an entry nor an event.
    ASSERT_EQ(store()->m_vecCallPlayerParams.size(), c.kept ? 1u : 0u) << c.name;
    EXPECT_EQ(ui.events, c.kept ? Calls{"local 100054"} : Calls{}) << c.name;
    if (!c.kept) continue;
    const unsigned char* buff = store()->m_vecCallPlayerParams[0]->m_szBuff;
    // In the stored buffer the data starts at offset 16; in the body it follows the two leading
    // 16-bit words, hence the 4.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buff + 16), static_cast<size_t>(c.dataLength)),
              c.body.substr(4, static_cast<size_t>(c.dataLength)))
        << c.name;
    int16_t fields[4];
    // The data area has room for 1024 bytes, so the four values start at 16 + 1024 = 1040. They
    // are in host order here, and the one sent ahead of the data comes first.
    std::memcpy(fields, buff + 1040, sizeof fields);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fields[i], c.values[i]) << c.name << i;
  }
}

TEST_F(BehaviorUsersTest, BadInputWritesNoForeignSeat) {
  // An entry list with a seat of 5: skipped, nobody's seat overwritten.
  auto stray = User(555, 55500, 5, 1);
  auto valid = User(556, 55600, 2, 1);
  // The list holds no record of the local player, so his seat must keep id 101, while the valid
  // user after the stray one is still placed.
  kit.injectOtherMsg(40169, UsersList({stray.get(), valid.get()}));
  EXPECT_EQ(seat(0)->m_iPlayerID, 101);
  EXPECT_EQ(seat(0)->m_uUin, 10001u);
  EXPECT_EQ(seat(2)->m_iPlayerID, 556);
  // View chair 7 is off the table, yet the lookup returns a record that can be read. A write
  // through a bad chair would end up there, so it is checked as well.
  const LMPlayerData* empty = store()->GetPlayerDataByViewChair(7);
  EXPECT_NE(empty->m_iPlayerID, 555);

  // A local chair of 255: no view chair, nothing written.
  seat(0)->m_cChair = -1;
  auto comer = User(557, 55700, 1, 1);
  kit.injectOtherMsg(40001, UsersRecord(*comer));
  for (int v = 0; v < 3; ++v) EXPECT_NE(seat(v)->m_iPlayerID, 557) << v;
  EXPECT_NE(store()->GetPlayerDataByViewChair(7)->m_iPlayerID, 557);
  // Without the own record the list cannot supply a local chair either, so the user still has no
  // view chair.
  kit.injectOtherMsg(40002, UsersList({comer.get()}));
  for (int v = 1; v < 3; ++v) EXPECT_NE(seat(v)->m_iPlayerID, 557) << v;

  // Unknown players standing up or getting ready change no seat.
  seat(0)->m_cChair = 0;
  // A common starting state makes any change show: a stand-up would leave 5 and getting ready 3.
  for (int v = 0; v < 3; ++v) seat(v)->m_nPlayerState = 2;
  kit.injectOtherMsg(40003, EventOf(-1));
  kit.injectOtherMsg(40004, EventOf(123456));
  for (int v = 0; v < 3; ++v) EXPECT_EQ(seat(v)->m_nPlayerState, 2) << v;
  // A bean change for a chair beyond the table writes nothing.
  unsigned char record[T::kMoneyRecordSize] = {};
  const int16_t chair = 7;
  const int64_t beans = 5;
  std::memcpy(record + 6, &chair, 2);
  std::memcpy(record + 24, &beans, 8);
  // Unlike -1, which means the local player, chair 7 is simply out of range.
  kit.injectOtherMsg(40005, std::string(reinterpret_cast<char*>(record), sizeof record));
  EXPECT_NE(store()->GetPlayerDataByViewChair(7)->m_n64Bean, 5);
}

// The player information behaviour's cache, as the users unit changes it.
class PlayerInfoCache : public LMFramework::CBehavior, public NLogic::IPlayerInfoRecords {
public:
  // The log belongs to the test and is only pointed to, so it has to exist for as long as the unit
  // is called.
  explicit PlayerInfoCache(std::vector<std::string>* log) : m_log(log) {}
  void addGameResult(uint32_t, int32_t, bool) override {}
  // Cache calls become lines of text in one log, so the test can check their order as well as
  // their values.
  void setBeanOf(uint32_t uin, int64_t bean) override {
    m_log->push_back("bean " + std::to_string(uin) + " " + std::to_string(bean));
  }
  void removePlayer(uint32_t uin) override { m_log->push_back("remove " + std::to_string(uin)); }

private:
  std::vector<std::string>* m_log;
};

TEST_F(BehaviorUsersTest, LeavingAndBeanChangesKeepThePlayerInformationCacheInStep) {
  std::vector<std::string> cache;
  auto* logic = dynamic_cast<NLogic::CGameLogicComponent*>(
      lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_GAME_LOGIC));
  ASSERT_NE(logic, nullptr);
  logic->getCurrentUnitManager()->addUnit(new PlayerInfoCache(&cache), NLogic::IPlayerInfoRecords::kUnitName);

  // The cache takes the count as received; the seat stores no negative one.
  unsigned char record[T::kMoneyRecordSize] = {};
  const int16_t chair = 2;
  const int64_t beans = -50;
  std::memcpy(record + 6, &chair, 2);
  std::memcpy(record + 24, &beans, 8);
  kit.injectOtherMsg(40005, std::string(reinterpret_cast<char*>(record), sizeof record));
  // The same event gives two results: 0 at the seat and -50 in the cache's log.
  EXPECT_EQ(seat(2)->m_n64Bean, 0);

  kit.injectOtherMsg(40003, EventOf(999));  // nobody of that id: nothing to forget
  kit.injectOtherMsg(40003, EventOf(seat(1)->m_iPlayerID));
  // The bean line comes first and the stand-up of 999 adds none. The expected uin is read after
  // the player stood up, so the seat must keep it when its state changes.
  EXPECT_EQ(cache, (std::vector<std::string>{"bean " + std::to_string(seat(2)->m_uUin) + " -50",
                                             "remove " + std::to_string(seat(1)->m_uUin)}));
}

}  // namespace
