// The avatar units in the lobby world: level and skill upgrades at the HTTPS web peer (query
// texts, answers and what they move), the skill queries of the level-up views, the avatar list
// and the avatar change at the directory peer, the role shop's purchase, and the experience
// cards: their exchange, the expiry count-downs on the server clock, the game server's avatar
// changes and the reminders after a game.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Logic/BehaviorAvartarExpCard.h"
#include "GameLogic/Logic/BehaviorAvatar.h"
#include "GameLogic/Logic/BehaviorAvatarLevelUp.h"
#include "GameLogic/Logic/BehaviorPurchase.h"
#include "GameLogic/Logic/CountDownMgr.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/Logic/ShopBuyReqParam.h"
#include "GameLogic/Logic/ShopBuyRspParam.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/LMNOVAOtherMsgParam.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/AvatarSkillTableWriter.h"
#include "support/KelpTableWriter.h"
#include "support/LobbyWorld.h"

namespace {

using NLogic::CBehaviorAvartarExpCard;
using NLogic::CBehaviorAvatar;
using NLogic::CBehaviorAvatarLevelUp;

// Drives the avatar level-up, avatar and experience-card units through a logged-in lobby world,
// with a scripted web peer, a scripted directory peer and room events fed into the game message
// channel. A test sets up shop, player and item singletons, queues the peer's answer, raises the
// local event a view would raise, and pumps frames until the reply event arrives. It then checks
// the request, the events and the changed singletons. That data outlives the world, so SetUp fills
// it and TearDown empties it. Server time is pinned, which makes each expiry exact.
constexpr int32_t kFox = 10012;   // sold in the role shop
constexpr int32_t kOwl = 10013;   // sold in the role shop
constexpr int32_t kBear = 10014;  // configured, not sold
// The pinned server second. Valid times are written as offsets from it, so a limit can be tested
// to the second.
constexpr int32_t kNow = 1800000000;
constexpr uint16_t kBitflagQuery = 16033;

// The purchase record the avatar unit hands over, read while it lives.
class BuyRecordTap : public IEventHandler {
public:
  // Subscribes on construction, so the tap has to exist before the purchase event is raised.
  BuyRecordTap() { subscribeEvent(LM_EV_UTE_REQ_SHOP_BUY_GOODS, this, &BuyRecordTap::on); }
  std::vector<ShopBuyReqParam> records;

private:
  int on(int, LMFramework::LMEventParam* param) {
    const auto* base = dynamic_cast<const LMFramework::LMEventParamBase*>(param);
    // The record is copied out because the event carries just a pointer to it, which need not stay
    // valid after delivery.
    if (base != nullptr && base->pParam != nullptr)
      records.push_back(*static_cast<const ShopBuyReqParam*>(base->pParam));
    return 0;
  }
};

// Fixture shared by the avatar tests. It holds borrowed pointers to the three units and offers
// builders for shop goods and avatar records, senders for local and room events, and readers for
// tips and player queries.
class AvatarWorldTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    // The purchase unit stays out: the role shop's purchase is checked where it is handed over.
    NLogic::SetLogicUnitMaker(NLogic::CBehaviorPurchase::kUnitName, [] { return new LMFramework::CLogicUnit(); });
    // The replacement maker above has to be in place before this call, so that the world comes up
    // with the empty unit instead of the real purchase unit.
    ASSERT_TRUE(LogIn());
    levelUp = Unit<CBehaviorAvatarLevelUp>();
    avatars = Unit<CBehaviorAvatar>();
    cards = Unit<CBehaviorAvartarExpCard>();
    ASSERT_NE(levelUp, nullptr);
    ASSERT_NE(avatars, nullptr);
    ASSERT_NE(cards, nullptr);
    // Set after the login, so that the pinned time is the one in force when the test body starts.
    LMServersTime::getInstance()->setServersTime(kNow);
    // Avatar records (the roles the shop keeps server data of) and their configuration.
    lmtest::KelpTableWriter table(36, 3);
    for (int32_t id : {kFox, kOwl, kBear}) table.addRecord(lmtest::RecordBytes().i32(0).i32(id));
    dir.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName, table.build());
    // Drops a copy of the table that may already be loaded, so the next lookup reads the file
    // written just above.
    LMConfigMgr::GetInstance()->UnloadTable(RES_TABLE_AVATAR);
    Configure(kFox, "Fox", 5);
    Configure(kOwl, "Owl", 5);
    Configure(kBear, "Bear", 3);
    // The bear is configured but left out of the shop, which gives the tests an avatar without a
    // shop entry. The second argument, 3 or 4, is the goods sequence that purchases refer to.
    shop()->m_mapGoodData[E_ROLE_SHOP] = {Goods(kFox, 3, "Fox"), Goods(kOwl, 4, "Owl")};
    self()->m_uUin = lobbytest::kUin;
    // Room events name a seat by player id, so 101 is what marks a notice as meant for the own
    // player.
    self()->m_iPlayerID = 101;
    self()->m_cViewChair = 0;
    const std::pair<uint32_t, const char*> strings[] = {
        {253, "Avatar refused"}, {437, "Exchange failed"}, {438, "You got"},         {441, "Share my level %d one"},
        {446, "%s: %s"},         {447, "%s has expired"},  {448, "Exchange refused"}};
    // The texts are set here so that the tests can compare whole dialogs and tips, for example "%s
    // has expired" giving "Fox has expired".
    for (const auto& [id, text] : strings) outer()->m_mapStringInfo[id] = text;
    local.listen({LM_EV_UI_SKILL_LEVELUP_RSP, LM_EV_UI_AVATAR_LEVELUP_RSP, LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE,
                  LM_EV_LOCAL_UI_AVATR_LIST_UPDATED, LM_EV_UI_ROLE_SHARE, LM_EV_UI_UPDATE_BAG_UI,
                  LM_EV_LGE_AVATAR_CHANGE, LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG, LM_EV_LGE_COMMON_TIMER_TIPS,
                  LM_EV_LGE_REQ_ROLE_CHANGE_AVATAR, LM_EV_LGE_RSP_ROLE_SHOP_BUY_AVATAR,
                  LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR, LM_EV_LTU_RSP_GET_AVATAR_LIST, LOCAL_EVENT_REFRESH_AVATAR});
  }

  void TearDown() override {
    LobbyWorld::TearDown();
    // Null if SetUp stopped before the units were found; the rest of the cleanup still has to run
    // then.
    if (cards != nullptr) {
      // A copy is walked because unregExpiry is called for each entry, and removing entries from
      // the map being iterated would invalidate the loop.
      const std::map<int32_t, int32_t> kept = cards->expiries();
      for (const auto& entry : kept) cards->unregExpiry(entry.first);
    }
    // Takes the empty maker away again, so that it does not carry over into the next test.
    NLogic::SetLogicUnitMaker(NLogic::CBehaviorPurchase::kUnitName, nullptr);
    ShopDataManager* s = shop();
    s->m_mapGoodData.clear();
    s->m_mapRoleSvrData.clear();
    s->m_nCurrentRoleID = 0;
    s->m_nCurrentRoleType = 0;
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
    getConfigMap().clear();
    outer()->m_mapStringInfo.clear();
    LMItemInfoConfig::getInstance()->clear();
    ItemInfoManager::getInstance()->deltItemInfoByID(kCard, ItemInfoManager::kAnySeq);
    ItemInfoManager::getInstance()->deltItemInfoByID(kReward, ItemInfoManager::kAnySeq);
    LMDataManager* store = LMDataManager::GetInstancePtr();
    // Some tests set this flag, and while it is set the units do not ask for the avatars again.
    // Left on, it would silence queries that later tests wait for.
    store->m_bIsLogicInGame = false;
    store->m_avatarCnt = 0;
    LMPlayerData* me = self();
    me->m_cChair = -1;
    me->m_cViewChair = -1;
    me->m_iPlayerID = 0;
    me->m_n64Bean = me->m_n64Diamond = 0;
    me->m_iAvatarSkillNum = 0;
    // Seat 1 is filled in by the room event test. Its player id is cleared so that no later notice
    // for 202 finds it.
    LMPlayerData* other = store->GetPlayerDataByViewChair(1);
    other->m_iPlayerID = 0;
    other->m_cViewChair = -1;
    LMServersTime::getInstance()->setServersTime(0);
  }

  static constexpr uint32_t kCard = 52001;
  static constexpr uint32_t kReward = 40000010;

  static ShopDataManager* shop() { return ShopDataManager::getInstancePtr(); }
  static LMPlayerData* self() { return LMDataManager::GetInstancePtr()->GetSelfPlayer(); }
  static LMOuterGameData* outer() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }

  // Stores the name used in tips and the highest level, which getSkillList falls back on when it
  // is asked for level -1.
  static void Configure(int32_t id, const char* name, int32_t maxLevel) {
    stAvatarConfigItem item;
    item.nAvatarID = id;
    item.strAvatarName = name;
    item.nAvatarMaxlevel = maxLevel;
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[id] = item;
  }
  static GoodData Goods(int32_t id, int32_t seq, const char* name) {
    GoodData goods;
    goods.m_nGoodID = static_cast<uint32_t>(id);
    goods.m_nGoodSeq = seq;
    goods.m_strFoodName = name;
    // The fraction is deliberate: the purchase test expects 600, which shows that the price is cut
    // and not rounded to 601.
    goods.m_fPrice = 600.7f;
    goods.m_nMoneytype = 2;
    goods.m_nExperience = 40;
    goods.m_nCurrentLevel = 2;
    return goods;
  }
  // The meaning of valid depends on type. Type 0 is an avatar owned for good, type 1 holds the
  // server second at which it expires, and type 2 holds the number of games left. For example,
  // Role(kFox, 2, 3) has three games to go.
  static RoleSvrData Role(int32_t id, int32_t type, int32_t valid, std::vector<int32_t> skills = {}) {
    RoleSvrData role;
    role.m_nAvatarID = id;
    role.m_nAvatarType = type;
    role.m_nValidValue = valid;
    role.m_nCurrentLevel = 2;
    role.m_nSkillIDCount = static_cast<int32_t>(skills.size());
    // There is no bounds check here, so keep the list within the size of m_arrSkillID.
    std::copy(skills.begin(), skills.end(), role.m_arrSkillID);
    return role;
  }

  // The local event as the views raise it.
  static void Raise(int id, LMFramework::LMEventParamBase& param) {
    // Handlers receive the address of the caller's object, so it has to live until SendEvent
    // returns.
    CEventManager::GetInstancePtr()->SendEvent(id, &param);
  }
  bool HeardOnce(int id) {
    return RunUntil([&] { return !local.Heard(id).empty(); });
  }
  // The player-information queries sent since `from`.
  std::vector<int64_t> QueriesSince(size_t from) {
    // Pass the number of queries counted before the step under test. A request that cannot be
    // decoded is listed as -1, so it fails a comparison instead of vanishing from the list.
    std::vector<int64_t> flags;
    const std::vector<lobbytest::SentRequest> sent = Sent(kBitflagQuery);
    for (size_t i = from; i < sent.size(); ++i) {
      auto req = Decode<LogicSvc_PersonalInfo::CReqQueryInfoByBitflag>(sent[i]);
      flags.push_back(req ? req->llQueryFlag : -1);
    }
    return flags;
  }
  // A room event with one record of that tag through the game service's message channel.
  void RoomEventNotice(int32_t cmd, int32_t playerId, int16_t tag, uint16_t length,
                       const GameSvr::GameSvrTlvAvatarChange& change, int32_t result = 0) {
    auto event = std::make_unique<GameSvr::RoomEvent>();
    // Clears the whole structure first, because all of its bytes are copied into the message below
    // and unset ones would otherwise be arbitrary.
    std::memset(static_cast<void*>(event.get()), 0, sizeof(GameSvr::RoomEvent));
    event->iPlayerID = playerId;
    event->nOtherInfoNum = 1;
    event->astOtherInfo[0].nType = tag;
    // The stated length is independent of the value written next to it. That lets a test announce
    // 4 bytes for a full record and check that the unit goes by the length.
    event->astOtherInfo[0].wLen = length;
    event->astOtherInfo[0].stValue.stAvatarChange = change;
    auto record = std::make_unique<LMNOVAOtherMsgRecord>();
    record->nCmd = cmd;
    record->nResult = result;
    record->nDataLen = static_cast<int32_t>(sizeof(GameSvr::RoomEvent));
    // The record's own buffer takes a byte copy of the event, so the event object is no longer
    // needed after this.
    std::memcpy(record->szData, event.get(), sizeof(GameSvr::RoomEvent));
    facade->getMsgChannel()->OnOtherMsg(cmd, static_cast<int32_t>(sizeof(LMNOVAOtherMsgRecord)),
                                        reinterpret_cast<const char*>(record.get()));
    // A few frames let the notice pass through the message channel before the caller looks at the
    // result.
    Frames(3);
  }
  void GameEnd() {
    auto record = std::make_unique<LMNOVAOtherMsgRecord>();
    // The command alone marks the end of a game. No room event is attached, so the data length
    // stays as constructed.
    record->nCmd = CBehaviorAvartarExpCard::kGameEndEvent;
    facade->getMsgChannel()->OnOtherMsg(record->nCmd, static_cast<int32_t>(sizeof(LMNOVAOtherMsgRecord)),
                                        reinterpret_cast<const char*>(record.get()));
    Frames(3);
  }
  // Gives just the tip texts in the order heard, so a test can compare the whole list and notice a
  // surplus tip.
  std::vector<std::string> Tips() const {
    std::vector<std::string> texts;
    for (const lobbytest::HeardEvent& e : local.Heard(LM_EV_LGE_COMMON_TIMER_TIPS)) texts.push_back(e.param.strParam1);
    return texts;
  }

  CBehaviorAvatarLevelUp* levelUp = nullptr;
  CBehaviorAvatar* avatars = nullptr;
  CBehaviorAvartarExpCard* cards = nullptr;
};

// ---- level and skill upgrades

TEST_F(AvatarWorldTest, UpgradesReachTheWebServiceWithEveryValueEncoded) {
  // The token contains & and = on purpose. Sent unescaped, they would split the form body into
  // wrong fields, so it has to travel as pay%26tok%3Den.
  facade->setPayToken("pay&tok=en");
  const std::string skillPath = WebPath(CBehaviorAvatarLevelUp::kSkillPath, false);
  const std::string levelPath = WebPath(CBehaviorAvatarLevelUp::kAvatarPath, false);
  // A nonzero result is enough here: the test looks at what is sent, and a refusal leaves shop and
  // money alone, so no avatar record has to be set up.
  web.SetAnswer(skillPath, 200, R"({"result":1,"resultstr":"later"})");
  web.SetAnswer(levelPath, 200, R"({"result":1,"resultstr":"later"})");

  LMFramework::LMEventParamBase skill;
  skill.nParam1 = kFox;
  skill.nParam2 = 7;
  skill.nParam3 = 2;
  // Larger than a signed 32-bit integer can hold, so a conversion to int on the way would show up
  // as a negative cost.
  skill.unParam1 = 3000000000u;
  skill.n64Param1 = 30002;
  skill.n64Param2 = 30003;
  Raise(LM_EV_UI_SKILL_LEVELUP_REQ, skill);
  ASSERT_TRUE(HeardOnce(LM_EV_UI_SKILL_LEVELUP_RSP));
  std::vector<peers::HttpPeerRequest> requests = web.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().line, "POST " + skillPath + " HTTP/1.1");
  // The escaping goes further than form rules need: even the underscores of pf become %5F. The
  // comparison covers the whole body, so the order of the fields is pinned too.
  EXPECT_EQ(requests.back().body,
            "avatarid=10012&avatarseq=7&costtype=2&costval=3000000000&curskillid=30002&dstskillid=30003"
            "&paytoken=pay%26tok%3Den&pf=desktop%5Fm%5Fpg&pfkey=pfkey");

  struct Case {
    float cost;
    const char* costText;
  };
  // The cost is a float written with six significant digits. 1500 stays "1500", but 1234567
  // becomes 1.23457e+06, whose point and plus sign are then escaped as %2E and %2B.
  for (const Case& c : {Case{1500.0f, "1500"}, Case{1234567.0f, "1%2E23457e%2B06"}}) {
    SCOPED_TRACE(c.costText);
    // HeardOnce is satisfied by an event already in the list, so without this the second pass
    // would not wait for its own answer.
    local.events.clear();
    LMFramework::LMEventParamBase level;
    level.nParam1 = kFox;
    level.nParam2 = 7;
    level.nParam3 = 1;
    level.fParam1 = c.cost;
    // Several items travel in one field, with commas and semicolons inside it. They are escaped as
    // %2C and %3B.
    level.strParam1 = "2,52001;1,52002";
    level.unParam1 = 300;
    level.unParam2 = 2;
    level.n64Param1 = 4;
    level.n64Param2 = 140;
    Raise(LM_EV_UI_AVATAR_LEVELUP_REQ, level);
    ASSERT_TRUE(HeardOnce(LM_EV_UI_AVATAR_LEVELUP_RSP));
    requests = web.Requests();
    EXPECT_EQ(requests.back().line, "POST " + levelPath + " HTTP/1.1");
    EXPECT_EQ(requests.back().body, std::string("avatarid=10012&avatarseq=7&costtype=1&costval=") + c.costText +
                                        "&expitems=2%2C52001%3B1%2C52002&addexp=300&curexp=140&curlvl=2&dstlvl=4"
                                        "&paytoken=pay%26tok%3Den&pf=desktop%5Fm%5Fpg&pfkey=pfkey");
    EXPECT_EQ(local.Heard(LM_EV_UI_AVATAR_LEVELUP_RSP).at(0).param.strParam1, "later");
  }
  // Both spellings are searched, because a logged request body would hold the escaped token and
  // not the raw one.
  EXPECT_FALSE(capture.contains("pay&tok=en")) << "the pay token never reaches the log";
  EXPECT_FALSE(capture.contains("pay%26tok%3Den"));
}

// Sends the same upgrade request for each scripted answer and compares the avatar record, the own
// player's skills, both balances and the events.
TEST_F(AvatarWorldTest, SkillUpgradeAnswersMoveSkillsAndMoneyOnlyOnSuccess) {
  const std::string path = WebPath(CBehaviorAvatarLevelUp::kSkillPath, false);
  struct Case {
    const char* what;
    int status;
    const char* body;
    int result;
    int eventSkill;
    const char* text;
    bool skillsMoved;
    int64_t beans, diamonds;
  };
  // Before each answer: 100 beans, 50 diamonds, the fox's record with skills 30002, 20001, 30001.
  const Case kCases[] = {
      {"not JSON", 200, "<html>busy</html>", -1, 0, "", false, 100, 50},
      {"refused", 200, R"({"result":12,"resultstr":"too poor","dstskillid":30003,"curmoney":1})", 12, 30003, "too poor",
       false, 100, 50},
      {"diamonds", 200, R"({"result":0,"avatarid":10012,"curmoney":5000,"costtype":2,"dstskillid":30003})", 0, 30003,
       "", true, 100, 5000},
      {"beans", 200, R"({"result":0,"avatarid":10012,"curmoney":7,"costtype":1,"dstskillid":30003})", 0, 30003, "",
       true, 7, 50},
      {"another money kind", 200, R"({"result":0,"avatarid":10012,"curmoney":9,"costtype":3,"dstskillid":30003})", 0,
       30003, "", true, 100, 50},
      {"negative money", 200, R"({"result":0,"avatarid":10012,"curmoney":-1,"costtype":2,"dstskillid":30003})", 0,
       30003, "", true, 100, 50},
      {"no money", 200, R"({"result":0,"avatarid":10012,"costtype":2,"dstskillid":30003})", 0, 30003, "", true, 100,
       50},
  };
  // The state is rebuilt on each pass. Otherwise a success would leave 30003 in place, and a later
  // refusal could not be told apart from a change.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    local.events.clear();
    shop()->m_mapRoleSvrData.clear();
    ASSERT_TRUE(shop()->addAvatarSvrData(kFox, Role(kFox, 0, 0, {30002, 20001, 30001})));
    // The own player has to sit on chair 0 for the skills in the player data to be checked along
    // with those in the avatar record.
    self()->m_cChair = 0;
    self()->m_iAvatarSkillNum = 2;
    self()->m_aiSkillID[0] = 20001;
    self()->m_aiSkillID[1] = 30002;
    self()->m_n64Bean = 100;
    self()->m_n64Diamond = 50;
    web.SetAnswer(path, c.status, c.body);
    LMFramework::LMEventParamBase req;
    req.nParam1 = kFox;
    req.n64Param1 = 30002;
    req.n64Param2 = 30003;
    Raise(LM_EV_UI_SKILL_LEVELUP_REQ, req);
    ASSERT_TRUE(HeardOnce(LM_EV_UI_SKILL_LEVELUP_RSP));
    const lobbytest::HeardEvent answer = local.Heard(LM_EV_UI_SKILL_LEVELUP_RSP).at(0);
    // An answer that is not JSON is reported as -1 with skill 0 and no text. A refusal keeps the
    // server's result, target skill and text, but its money value is ignored.
    EXPECT_EQ(answer.param.nParam1, c.result);
    EXPECT_EQ(answer.param.nParam2, c.eventSkill);
    EXPECT_EQ(answer.param.strParam1, c.text);
    const RoleSvrData* fox = shop()->getRoleSvrData(kFox, 0);
    ASSERT_NE(fox, nullptr);
    const std::vector<int32_t> skills(fox->m_arrSkillID, fox->m_arrSkillID + 3);
    // On success both 30002 and 30001 turn into 30003 while 20001 stays. The replacement therefore
    // reaches beyond the one skill id named in the request.
    EXPECT_EQ(skills, c.skillsMoved ? (std::vector<int32_t>{30003, 20001, 30003})
                                    : (std::vector<int32_t>{30002, 20001, 30001}));
    EXPECT_EQ(self()->m_aiSkillID[1], c.skillsMoved ? 30003 : 30002) << "chair 0's skill";
    // On success curmoney replaces a balance: type 1 sets the beans and type 2 the diamonds. An
    // unknown type, a negative amount or a missing amount leaves both as they were, although the
    // skills still move.
    EXPECT_EQ(self()->m_n64Bean, c.beans);
    EXPECT_EQ(self()->m_n64Diamond, c.diamonds);
    const std::vector<lobbytest::HeardEvent> money = local.Heard(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE);
    // The notice follows success, not an actual change of balance, so it is also raised when the
    // money was missing or negative.
    ASSERT_EQ(money.size(), c.result == 0 ? 1u : 0u);
    if (!money.empty()) {
      EXPECT_EQ(money[0].param.nParam1, 7);
    }
  }
}

// Runs the same successful answer for an avatar with a shop entry and for one without, to separate
// what comes from the shop entry from what goes into the avatar record.
TEST_F(AvatarWorldTest, LevelUpgradeAnswerMovesTheShopEntryTheRecordAndTheMoney) {
  const std::string path = WebPath(CBehaviorAvatarLevelUp::kAvatarPath, false);
  ASSERT_TRUE(shop()->addAvatarSvrData(kFox, Role(kFox, 0, 0)));
  ASSERT_TRUE(shop()->addAvatarSvrData(kBear, Role(kBear, 0, 0)));
  self()->m_n64Bean = 100;
  struct Case {
    int32_t avatar;
    int previousExp, newExp;
  };
  // The fox has a role-shop entry (experience 40); the bear has none.
  for (const Case& c : {Case{kFox, 40, 900}, Case{kBear, 0, 0}}) {
    SCOPED_TRACE(c.avatar);
    local.events.clear();
    web.SetAnswer(path, 200,
                  R"({"result":0,"avatarid":)" + std::to_string(c.avatar) +
                      R"(,"avatarexp":900,"avatarlvl":4,"curmoney":60,"costtype":1})");
    LMFramework::LMEventParamBase req;
    req.nParam1 = c.avatar;
    Raise(LM_EV_UI_AVATAR_LEVELUP_REQ, req);
    ASSERT_TRUE(HeardOnce(LM_EV_UI_AVATAR_LEVELUP_RSP));
    const lobbytest::HeardEvent answer = local.Heard(LM_EV_UI_AVATAR_LEVELUP_RSP).at(0);
    EXPECT_EQ(answer.param.nParam1, 0);
    EXPECT_EQ(answer.param.n64Param1, c.avatar);
    // The event takes both experience values from the shop entry: 40 before and 900 after for the
    // fox. The bear has no entry, so both are 0, even though its avatar record below does reach
    // 900.
    EXPECT_EQ(answer.param.nParam2, c.previousExp);
    EXPECT_EQ(answer.param.nParam3, c.newExp);
    const RoleSvrData* role = shop()->getRoleSvrData(c.avatar, 0);
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->m_nCurrentLevel, 4);
    EXPECT_EQ(role->m_nExperience, 900);
    // The answer gives the new balance and not the price, so the beans become 60 instead of
    // dropping by 60, and they stay 60 on the second pass.
    EXPECT_EQ(self()->m_n64Bean, 60);
    EXPECT_TRUE(local.Heard(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE).empty()) << "no money notice here";
  }
  // Looked up after both passes, so this also shows that the bear's answer did not disturb the
  // fox's entry.
  const GoodData& fox = shop()->getDataByID(kFox, E_ROLE_SHOP);
  EXPECT_EQ(fox.m_nExperience, 900);
  EXPECT_EQ(fox.m_nCurrentLevel, 4);
  EXPECT_EQ(shop()->getGoodDataByType(E_ROLE_SHOP).size(), 2u) << "no entry is added for the bear";
}

// Covers the two static lookups the level-up views use, which need configuration tables and the
// server clock but no request.
TEST_F(AvatarWorldTest, SkillListsAndSkillPricesForTheViews) {
  stAvatarLevelConfig row;
  row.nAvatarID = kFox;
  row.nLevel = 5;
  row.nSkillID1 = 0;
  row.nSkillID2 = 20001;
  row.nSkillID3 = 0;
  // The map keeps its own copy, so the same row object can be changed and stored again for level
  // 2. Its second skill, 20001, carries over.
  getConfigMap()[avatarLevelKey(kFox, 5)] = row;
  row.nLevel = 2;
  row.nSkillID1 = 10001;
  row.nSkillID3 = 30001;
  getConfigMap()[avatarLevelKey(kFox, 2)] = row;
  // Level -1 stands for the avatar's configured maximum, 5 for the fox. A skill id of 0 marks an
  // empty slot and is left out, so 0, 20001, 0 gives one skill.
  EXPECT_EQ(CBehaviorAvatarLevelUp::getSkillList(kFox, -1), (std::vector<int32_t>{20001})) << "the highest level";
  EXPECT_EQ(CBehaviorAvatarLevelUp::getSkillList(kFox, 2), (std::vector<int32_t>{10001, 20001, 30001}));
  EXPECT_TRUE(CBehaviorAvatarLevelUp::getSkillList(kFox, 3).empty()) << "no row";
  EXPECT_TRUE(CBehaviorAvatarLevelUp::getSkillList(99, 2).empty()) << "no avatar";

  // Skill records: id, cost, money kind, rate per 10000, discount start and end.
  const struct {
    int32_t id, cost, costType, rate, start, end;
  } kSkills[] = {{30002, 1000, 2, 8000, kNow - 10, kNow + 10},
                 {30003, 1000, 2, 10000, kNow - 10, kNow + 10},
                 {30004, 2000000000, 2, 9999, kNow, kNow},
                 {30005, 1001, 1, 5000, kNow - 10, kNow + 10}};
  std::vector<lmtest::AvatarSkillRow> skills;
  for (const auto& s : kSkills) {
    lmtest::AvatarSkillRow row;
    row.id = s.id, row.cost = s.cost, row.costType = s.costType;
    row.discountRate = s.rate, row.discountStart = s.start, row.discountEnd = s.end;
    skills.push_back(row);
  }
  dir.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR_SKILL].fileName, lmtest::AvatarSkillTable(skills));
  // As with the avatar table, a loaded copy has to go before the new rows can be seen.
  LMConfigMgr::GetInstance()->UnloadTable(RES_TABLE_AVATAR_SKILL);
  struct Case {
    int32_t skill;
    int32_t seconds;  // server seconds after kNow
    int32_t cost;
  };
  // Both ends of the discount period count. At -10 and +10 seconds skill 30002 costs 1000 * 8000 /
  // 10000 = 800, while one second outside it costs the full 1000. For 30004 the product is near 2
  // * 10^13, far beyond 32 bits, so it needs wider arithmetic. For 30005 the half is dropped:
  // 500.5 becomes 500.
  const Case kCases[] = {
      {30002, 0, 800},  {30002, -10, 800},      {30002, 10, 800}, {30002, -11, 1000}, {30002, 11, 1000},
      {30003, 0, 1000}, {30004, 0, 1999800000}, {30005, 0, 500},  {39999, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.skill) + " at " + std::to_string(c.seconds));
    // The price depends on the server clock at the time of the call, so the clock is moved before
    // each lookup.
    LMServersTime::getInstance()->setServersTime(kNow + c.seconds);
    EXPECT_EQ(CBehaviorAvatarLevelUp::getSkillUpgradeCost(c.skill), c.cost);
  }
  // The last row asks for a skill that is not in the table. It costs 0, and the failed lookup
  // leaves this line in the log.
  EXPECT_TRUE(capture.contains("NULL Record, enmResTable:14, nKey:39999"));
}

// ---- the avatar list, the avatar change and the role shop

TEST_F(AvatarWorldTest, AvatarListFillsTheRecordsTheShopAndTheWornAvatar) {
  // Allocated on the heap, like the other large message records in these tests, and then filled
  // field by field.
  auto list = std::make_unique<DBAssistSvr::CRspGetAvatarInfo>();
  list->iResult = 0;
  list->dwUin = lobbytest::kUin;
  list->iCurrentAvatarIndex = 1;
  list->iCurrentAvatarID = kOwl;
  list->iCurrentAvatarSeqID = 22;
  list->nAvatarCount = 3;
  struct Entry {
    int32_t id, seq, valid, exp;
    int16_t level;
    int type;
  };
  // The fox is limited to ten more minutes and the other two are owned for good, so exactly one of
  // the three should get a count-down.
  const Entry entries[] = {{kFox, 21, kNow + 600, 100, 3, 1}, {kOwl, 22, 0, 500, 4, 0}, {kBear, 23, 0, 9, 1, 0}};
  for (int i = 0; i < 3; ++i) {
    DBAssistSvr::TAvatar& a = list->astAvatar[i];
    a.iID = entries[i].id;
    a.iSeqID = entries[i].seq;
    a.iValidTime = entries[i].valid;
    a.iExp = entries[i].exp;
    a.nLvl = entries[i].level;
    a.chSkillIDCount = 2;
    // The ids shift with the position, so the owl at index 1 gets 10002 and 20002. A record filled
    // from the wrong entry would show.
    a.SkillID[0] = 10001 + i;
    a.SkillID[1] = 20001 + i;
    // The type travels in the first reserved byte. For type 0 the length is 0 as well, so a list
    // entry without that byte has to be read as owned for good.
    a.nReservedLen = entries[i].type != 0 ? 1 : 0;
    a.szReserved[0] = static_cast<char>(entries[i].type);
  }
  list->stAvatarRoundStatInfo.nAvatarRoundInfoListLen = 1;
  // Round statistics come in a separate list matched by avatar id. Just the owl has a line there,
  // so the bear's totals are expected to be 0.
  list->stAvatarRoundStatInfo.astAvatarRoundInfoList[0].iAvatarID = kOwl;
  list->stAvatarRoundStatInfo.astAvatarRoundInfoList[0].iTotalRoundNum = 30;
  list->stAvatarRoundStatInfo.astAvatarRoundInfoList[0].iWinRoundNum = 12;
  // A record of an avatar the list no longer holds goes.
  ASSERT_TRUE(shop()->addAvatarSvrData(kBear, Role(kBear, 2, 4)));
  // Pushed without a request, so the list is handled on arrival and needs no pending query.
  Push(CBehaviorAvatar::kMsgGetAvatarInfo, *list);
  ASSERT_TRUE(HeardOnce(LOCAL_EVENT_REFRESH_AVATAR));

  EXPECT_EQ(shop()->m_mapRoleSvrData.size(), 3u);
  // Records are found by id and type together. The old by-count bear is gone, while the bear of
  // type 0 from this list exists next to that gap.
  EXPECT_EQ(shop()->getRoleSvrData(kBear, 2), nullptr);
  const RoleSvrData* fox = shop()->getRoleSvrData(kFox, 1);
  ASSERT_NE(fox, nullptr);
  EXPECT_EQ(fox->m_nValidValue, kNow + 600);
  EXPECT_EQ(fox->m_nAvatarSeqNo, 21);
  const RoleSvrData* owl = shop()->getRoleSvrData(kOwl, 0);
  ASSERT_NE(owl, nullptr);
  EXPECT_EQ(owl->m_nCurrentLevel, 4);
  EXPECT_EQ(owl->m_nExperience, 500);
  EXPECT_EQ(owl->m_nTotalRoundNum, 30);
  EXPECT_EQ(owl->m_nWinRoundNum, 12);
  EXPECT_EQ(owl->m_arrSkillID[1], 20002);
  EXPECT_EQ(shop()->getRoleSvrData(kBear, 0)->m_nTotalRoundNum, 0);
  // One count-down: the time-limited fox.
  ASSERT_EQ(cards->expiries().size(), 1u);
  EXPECT_EQ(cards->expiries().count(kFox), 1u);
  // The worn avatar.
  EXPECT_EQ(shop()->getCurrentRoleID(), kOwl);
  // The worn avatar is written to the shop data and to the own player's data. Both are checked,
  // because they are separate copies that have to agree.
  EXPECT_EQ(self()->m_iAvatarID, kOwl);
  EXPECT_EQ(self()->m_iAvatarLevel, 4);
  EXPECT_EQ(self()->m_iAvatarSkillNum, 2);
  EXPECT_EQ(self()->m_aiSkillID[0], 10002);
  // Shop entries: the sold ones updated and bought, the bear added as bought.
  const GoodData& shopOwl = shop()->getDataByID(kOwl, E_ROLE_SHOP);
  EXPECT_TRUE(shopOwl.m_bHasBuy);
  EXPECT_EQ(shopOwl.m_nExperience, 500);
  EXPECT_EQ(shopOwl.m_nCurrentLevel, 4);
  EXPECT_EQ(shopOwl.m_nSeqNo, 22);
  EXPECT_EQ(shopOwl.m_nSkillIDCount, 2);
  ASSERT_EQ(shop()->getGoodDataByType(E_ROLE_SHOP).size(), 3u);
  // The configured bear is appended behind the goods already sold, which is why back() finds it.
  // Its name comes from the avatar configuration, since the list carries none.
  const GoodData& bear = shop()->getGoodDataByType(E_ROLE_SHOP).back();
  EXPECT_EQ(bear.m_nGoodID, static_cast<uint32_t>(kBear));
  EXPECT_EQ(bear.m_strFoodName, "Bear");
  EXPECT_EQ(bear.m_nGoodSeq, 1);
  EXPECT_TRUE(bear.m_bHasBuy);
  EXPECT_FALSE(bear.m_bUse);
  EXPECT_EQ(LMDataManager::GetInstancePtr()->m_avatarCnt, 3);
  // The list's answer, then the refresh.
  std::vector<int> order;
  // Other listened events may fall in between, so just these two ids are kept and their relative
  // order compared.
  for (int id : local.Ids()) {
    if (id == LM_EV_LTU_RSP_GET_AVATAR_LIST || id == LOCAL_EVENT_REFRESH_AVATAR) order.push_back(id);
  }
  EXPECT_EQ(order, (std::vector<int>{LM_EV_LTU_RSP_GET_AVATAR_LIST, LOCAL_EVENT_REFRESH_AVATAR}));
  EXPECT_EQ(local.Heard(LM_EV_LTU_RSP_GET_AVATAR_LIST).at(0).result, 0);
  EXPECT_EQ(local.Heard(LM_EV_LOCAL_UI_AVATR_LIST_UPDATED).size(), 1u);
}

// The bear's record acts as a witness: a list that was applied would remove it and add the fox.
TEST_F(AvatarWorldTest, FailedListsAndListsOfAnotherAccountChangeNothing) {
  ASSERT_TRUE(shop()->addAvatarSvrData(kBear, Role(kBear, 0, 0)));
  auto list = std::make_unique<DBAssistSvr::CRspGetAvatarInfo>();
  list->iResult = 5;
  list->dwUin = lobbytest::kUin;
  list->nAvatarCount = 1;
  list->astAvatar[0].iID = kFox;
  Push(CBehaviorAvatar::kMsgGetAvatarInfo, *list);
  ASSERT_TRUE(HeardOnce(LM_EV_LTU_RSP_GET_AVATAR_LIST));
  EXPECT_EQ(local.Heard(LM_EV_LTU_RSP_GET_AVATAR_LIST).at(0).result, 5);

  list->iResult = 0;
  // The result is now good and only the account differs, so the uin check alone has to stop the
  // list.
  list->dwUin = lobbytest::kUin + 1;
  Push(CBehaviorAvatar::kMsgGetAvatarInfo, *list);
  // No event is expected, so a fixed number of frames stands in for a wait before the absence is
  // checked.
  Frames(30);
  EXPECT_EQ(local.Heard(LM_EV_LTU_RSP_GET_AVATAR_LIST).size(), 1u) << "another account's list: no event";
  EXPECT_NE(shop()->getRoleSvrData(kBear, 0), nullptr);
  EXPECT_EQ(shop()->getRoleSvrData(kFox, 0), nullptr);
  EXPECT_TRUE(local.Heard(LOCAL_EVENT_REFRESH_AVATAR).empty());
}

// The rows build on one another: the worn avatar goes from the fox to the owl and then has to stay
// the owl through the expired, the refused and the foreign answer. Reordering them changes the
// expected values.
TEST_F(AvatarWorldTest, ChangeRequestsGoToTheDatabaseServiceAndAnswersAreShown) {
  ASSERT_TRUE(shop()->addAvatarSvrData(kFox, Role(kFox, 2, 3)));
  ASSERT_TRUE(shop()->addAvatarSvrData(kOwl, Role(kOwl, 0, 0)));
  struct Case {
    const char* what;
    int32_t result;
    uint32_t uin;
    int32_t avatar;
    int type;  // the reserved byte
    bool event;
    const char* dialog;
    const char* tips;
    bool query;
    int32_t worn;
  };
  const Case kCases[] = {
      {"worn by count", 0, lobbytest::kUin, kFox, 2, true, "", "", false, kFox},
      {"worn for good", 0, lobbytest::kUin, kOwl, 0, true, "", "", false, kOwl},
      {"expired", 159003, lobbytest::kUin, kFox, 0, true, "", "Fox has expired", true, kOwl},
      {"refused", 159022, lobbytest::kUin, kFox, 0, true, "Avatar refused", "", false, kOwl},
      {"another account", 0, lobbytest::kUin + 1, kFox, 2, false, "", "", false, kOwl},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    local.events.clear();
    DBAssistSvr::CRspChangeAvatar rsp;
    rsp.iResult = c.result;
    rsp.dwUin = c.uin;
    rsp.iAvatarID = c.avatar;
    // The reserved byte tells which kind of the avatar was put on. It has to match a stored
    // record, type 2 for the fox and type 0 for the owl.
    rsp.nReservedLen = 1;
    rsp.szReserved[0] = static_cast<char>(c.type);
    Answer(CBehaviorAvatar::kMsgChangeAvatar, rsp);
    // Requests pile up over the rows, so the counts are taken before the event is raised and the
    // later checks look at what was added.
    const size_t sentBefore = Sent(CBehaviorAvatar::kMsgChangeAvatar).size();
    const size_t queriesBefore = Sent(kBitflagQuery).size();
    LMFramework::LMEventParamBase req;
    req.nParam1 = c.avatar;
    req.nParam2 = 31;
    Raise(LM_EV_LGE_REQ_ROLE_CHANGE_AVATAR, req);
    ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorAvatar::kMsgChangeAvatar).size() > sentBefore; }));
    const lobbytest::SentRequest sent = Sent(CBehaviorAvatar::kMsgChangeAvatar).back();
    EXPECT_EQ(sent.service, CBehaviorAvatar::kDbAssistService);
    EXPECT_EQ(sent.timeoutMs, CBehaviorAvatar::kTimeoutMs);
    auto decoded = Decode<DBAssistSvr::CReqChangeAvatar>(sent);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->dwUin, lobbytest::kUin);
    EXPECT_EQ(decoded->iAppID, outer()->m_nGameID);
    EXPECT_EQ(decoded->iAvatarID, c.avatar);
    // The sequence number comes from the second parameter of the event, not from the stored avatar
    // record.
    EXPECT_EQ(decoded->iAvatarSeqID, 31);
    EXPECT_EQ(decoded->iServiceTag, 0);
    if (c.event) {
      ASSERT_TRUE(HeardOnce(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR));
      // The result is passed on unchanged, so a view hears of a refusal through the same event as
      // of a success.
      EXPECT_EQ(local.Heard(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR).at(0).result, c.result);
      EXPECT_EQ(local.Heard(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR).at(0).param.nParam1, c.avatar);
    } else {
      Frames(30);
      EXPECT_TRUE(local.Heard(LM_EV_LGE_RSP_ROLE_CHANGE_AVATAR).empty());
    }
    const std::vector<lobbytest::HeardEvent> dialogs = local.Heard(LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG);
    // The two failures are shown differently. Result 159003 gives a tip with the avatar's name and
    // a fresh query, while 159022 gives a dialog with a fixed text and no query.
    EXPECT_EQ(dialogs.empty() ? std::string() : dialogs[0].param.strParam1, c.dialog);
    const std::vector<std::string> tips = Tips();
    EXPECT_EQ(tips.empty() ? std::string() : tips[0], c.tips);
    if (c.query) {
      // The query leaves after the reply has been handled, so it is awaited before the lists are
      // compared.
      ASSERT_TRUE(RunUntil([&] { return Sent(kBitflagQuery).size() > queriesBefore; }));
    }
    EXPECT_EQ(QueriesSince(queriesBefore), c.query ? std::vector<int64_t>{8} : std::vector<int64_t>{});
    EXPECT_EQ(shop()->getCurrentRoleID(), c.worn);
  }
  EXPECT_EQ(shop()->m_nCurrentRoleType, 0);
}

// Follows a purchase in both directions: the request as it is handed to the purchase unit, then
// the purchase result coming back as an event.
TEST_F(AvatarWorldTest, RoleShopPurchaseIsHandedOverAndABoughtAvatarIsWorn) {
  BuyRecordTap buys;
  LMFramework::LMEventParamBase req;
  req.nParam1 = kFox;
  Raise(LM_EV_LGE_REQ_ROLE_SHOP_BUY_AVATAR, req);
  // Checked without running frames, because the record is handed over while the event is being
  // raised.
  ASSERT_EQ(buys.records.size(), 1u);
  const ShopBuyReqParam& record = buys.records[0];
  // The purchase names the goods by their shop sequence, 3 for the fox, and not by the avatar id
  // 10012 that the view sent.
  EXPECT_EQ(record.m_nGoodsIndex, 3);
  EXPECT_EQ(record.m_nQueryLimitGoodsCount, 0);
  EXPECT_EQ(record.m_nBuyCount, 1);
  EXPECT_EQ(record.m_nMoneyType, 2);
  EXPECT_EQ(record.m_nShopType, E_ROLE_SHOP);
  EXPECT_EQ(record.m_nQuernType, 2);
  EXPECT_EQ(record.m_nBuyprice, 600) << "the price truncated";

  // A goods id the role shop does not hold: refused, nothing handed over.
  req.nParam1 = 77777;
  Raise(LM_EV_LGE_REQ_ROLE_SHOP_BUY_AVATAR, req);
  EXPECT_EQ(buys.records.size(), 1u);
  ASSERT_EQ(local.Heard(LM_EV_LGE_RSP_ROLE_SHOP_BUY_AVATAR).size(), 1u);
  EXPECT_EQ(local.Heard(LM_EV_LGE_RSP_ROLE_SHOP_BUY_AVATAR).at(0).result, -1);

  struct Case {
    int shopType;
    uint32_t index;
    bool worn;
  };
  // Wearing needs both the role shop and a known goods sequence. Sequence 3 in the bean shop is
  // other goods, and 9 matches no role goods, so neither leads to a change of avatar.
  for (const Case& c : {Case{E_ROLE_SHOP, 3, true}, Case{E_BEAN_SHOP, 3, false}, Case{E_ROLE_SHOP, 9, false}}) {
    SCOPED_TRACE(std::to_string(c.shopType) + "/" + std::to_string(c.index));
    local.events.clear();
    const size_t changesBefore = Sent(CBehaviorAvatar::kMsgChangeAvatar).size();
    ShopBuyRspParam rsp;
    rsp.m_nShopType = c.shopType;
    rsp.m_nIndex = c.index;
    rsp.m_nSeq = 88;
    LMFramework::LMEventParamBase bought;
    bought.nResult = 0;
    // The result lives on this pass's stack and the event carries its address, which the forwarded
    // event repeats. A handler that kept the pointer would outlive the object.
    bought.pParam = &rsp;
    Raise(LM_EV_LTU_RSP_CGI_BUY, bought);
    ASSERT_EQ(local.Heard(LM_EV_LGE_RSP_ROLE_SHOP_BUY_AVATAR).size(), 1u);
    EXPECT_EQ(local.Heard(LM_EV_LGE_RSP_ROLE_SHOP_BUY_AVATAR).at(0).param.pParam, &rsp) << "passed on as it came";
    // The wear request is posted during the answer's delivery: it follows it.
    ASSERT_EQ(local.Heard(LM_EV_LGE_REQ_ROLE_CHANGE_AVATAR).size(), c.worn ? 1u : 0u);
    if (c.worn) {
      const lobbytest::HeardEvent wear = local.Heard(LM_EV_LGE_REQ_ROLE_CHANGE_AVATAR).at(0);
      EXPECT_EQ(wear.param.nParam1, kFox);
      // The sequence number is that of the newly bought avatar as given in the result, so the
      // right copy is put on.
      EXPECT_EQ(wear.param.nParam2, 88);
      ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorAvatar::kMsgChangeAvatar).size() > changesBefore; }));
      // Raising the wear event is not the end: the avatar unit picks it up itself and sends the
      // change to the peer.
      EXPECT_EQ(Decode<DBAssistSvr::CReqChangeAvatar>(Sent(CBehaviorAvatar::kMsgChangeAvatar).back())->iAvatarID, kFox);
    }
  }
}

// ---- experience cards

TEST_F(AvatarWorldTest, CardExchangesByTheirAnswer) {
  // Only these two items are configured, so the id 99999999 used below has no entry to show.
  // addItemInfo takes ownership, which is why each object is moved in.
  auto reward = std::make_unique<ItemInfo>();
  reward->m_nID = kReward;
  reward->m_sName = "Gold";
  LMItemInfoConfig::getInstance()->addItemInfo(std::move(reward));
  auto cardItem = std::make_unique<ItemInfo>();
  cardItem->m_nID = kCard;
  cardItem->m_sName = "Fox card";
  LMItemInfoConfig::getInstance()->addItemInfo(std::move(cardItem));
  struct Case {
    const char* what;
    int16_t result;
    int16_t resultType;
    int32_t remain;
    int32_t rewardItem;
    const char* dialog;
    int32_t cardsLeft;
    bool rewardShown;
    int32_t rewardCount;
  };
  // Before each answer the bag holds 3 cards.
  const Case kCases[] = {
      {"refused", 27, 0, 0, 0, "Exchange refused", 3, false, 0},
      {"failed", 5, 0, 0, 0, "Exchange failed", 3, false, 0},
      {"avatar, last card", 0, 0, 0, 0, "", 0, false, 0},
      {"avatar, two left", 0, 0, 2, 0, "", 2, false, 0},
      {"configured reward", 0, 1, 2, static_cast<int32_t>(kReward), "", 2, true, 4},
      {"unknown reward", 0, 1, 0, 99999999, "", 0, false, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    local.events.clear();
    mainUi.events.clear();
    // Avatar records and bag are reset for each row, so that the counts checked below come from
    // this answer alone.
    shop()->m_mapRoleSvrData.clear();
    ItemInfoManager* bag = ItemInfoManager::getInstance();
    bag->deltItemInfoByID(kCard, ItemInfoManager::kAnySeq);
    bag->deltItemInfoByID(kReward, ItemInfoManager::kAnySeq);
    bag->addItemCount(kCard, 3);
    ItemExchangeMsgPara::CResponseAvatarExchange rsp;
    rsp.nResultID = c.result;
    rsp.nExchangeResultType = c.resultType;
    rsp.iSourceItemID = static_cast<int32_t>(kCard);
    rsp.iSourceItemRemain = c.remain;
    rsp.iAvatarID = kFox;
    rsp.iAvatarSeq = 5;
    rsp.iAvatarLvl = 3;
    rsp.iAvatarType = 1;
    // The two times differ so that the check below can tell which one is stored: the record takes
    // iAvatarValidValue, an hour ahead.
    rsp.iAvatarValidValue = kNow + 3600;
    rsp.iExpressAvatarValidValue = kNow;
    rsp.chSkillIDCount = 1;
    rsp.SkillID[0] = 10001;
    rsp.iRewardItemID = c.rewardItem;
    rsp.iRewardItemNum = 4;
    Answer(CBehaviorAvartarExpCard::kMsgAvatarExchange, rsp);
    const size_t sentBefore = Sent(CBehaviorAvartarExpCard::kMsgAvatarExchange).size();
    const size_t queriesBefore = Sent(kBitflagQuery).size();
    // The answer has to be queued by now, since the request draws its reply from the peer.
    cards->reqExchangeExpCard(static_cast<int32_t>(kCard));
    const bool done =
        c.dialog[0] != '\0' ? HeardOnce(LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG) : HeardOnce(LM_EV_UI_UPDATE_BAG_UI);
    ASSERT_TRUE(done);
    const std::vector<lobbytest::SentRequest> sent = Sent(CBehaviorAvartarExpCard::kMsgAvatarExchange);
    ASSERT_EQ(sent.size(), sentBefore + 1);
    EXPECT_EQ(sent.back().service, CBehaviorAvartarExpCard::kLogicService);
    EXPECT_EQ(sent.back().timeoutMs, CBehaviorAvartarExpCard::kTimeoutMs);
    auto req = Decode<ItemExchangeMsgPara::CRequestAvatarExchange>(sent.back());
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->iSourceItemID, static_cast<int32_t>(kCard));
    const std::vector<lobbytest::HeardEvent> dialogs = local.Heard(LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG);
    EXPECT_EQ(dialogs.empty() ? std::string() : dialogs[0].param.strParam1, c.dialog);
    // The answer states how many cards remain, so 3 cards become 2 or 0 by assignment and not by
    // taking one away. A failed exchange leaves all 3.
    EXPECT_EQ(bag->getItemCount(kCard, ItemInfoManager::kAnySeq), c.cardsLeft);
    // A reward without configuration is neither added to the bag nor shown, yet the card is still
    // used up and the bag view still refreshed.
    EXPECT_EQ(bag->getItemCount(kReward, ItemInfoManager::kAnySeq), c.rewardCount);
    EXPECT_EQ(mainUi.Heard(LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT).size(), c.rewardShown ? 1u : 0u);
    // Result type 0 means the card turned into an avatar, and only then are a record, a count-down
    // and a share offer expected.
    const bool becameAvatar = c.result == 0 && c.resultType == 0;
    if (!becameAvatar) {
      EXPECT_EQ(shop()->getRoleSvrData(kFox, 1), nullptr);
      EXPECT_TRUE(local.Heard(LM_EV_UI_ROLE_SHARE).empty());
      continue;
    }
    const RoleSvrData* fox = shop()->getRoleSvrData(kFox, 1);
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->m_nValidValue, kNow + 3600);
    EXPECT_EQ(fox->m_nAvatarSeqNo, 5);
    EXPECT_EQ(fox->m_nSkillIDCount, 1);
    EXPECT_EQ(fox->m_arrSkillID[0], 10001);
    // Type 1 is limited by time, so the exchange also registers its expiry.
    EXPECT_EQ(cards->expiries().count(kFox), 1u);
    // The new avatar is put on at once, without a change request from the view.
    EXPECT_EQ(shop()->getCurrentRoleID(), kFox);
    EXPECT_EQ(shop()->m_nCurrentRoleType, 1);
    ASSERT_EQ(local.Heard(LM_EV_UI_ROLE_SHARE).size(), 1u);
    const LMFramework::LMEventParamBase share = local.Heard(LM_EV_UI_ROLE_SHARE).at(0).param;
    EXPECT_EQ(share.nParam1, kFox);
    EXPECT_TRUE(share.bParam1);
    // String 441 with its %d replaced by the level from the answer, 3.
    EXPECT_EQ(share.strParam1, "Share my level 3 one");
    EXPECT_FALSE(share.strParam2.empty());
    EXPECT_EQ(local.Heard(LM_EV_LOCAL_UI_AVATR_LIST_UPDATED).size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return Sent(kBitflagQuery).size() > queriesBefore; }));
    EXPECT_EQ(QueriesSince(queriesBefore), std::vector<int64_t>{8}) << "in the lobby the avatars are asked again";
  }

  // An answer without a body: the failure dialog, nothing else.
  local.events.clear();
  shop()->m_mapRoleSvrData.clear();
  // The length is given explicitly because the first byte is zero, and a plain C string would end
  // there and send nothing.
  AnswerRaw(CBehaviorAvartarExpCard::kMsgAvatarExchange, std::string("\x00\x02", 2));
  cards->reqExchangeExpCard(static_cast<int32_t>(kCard));
  ASSERT_TRUE(HeardOnce(LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG));
  EXPECT_EQ(local.Heard(LM_EV_LGE_COMMON_SHOW_ERROR_DIALOG).at(0).param.strParam1, "Exchange failed");
  Frames(10);
  // Without a readable body there is no remaining count to trust, so the bag must not be
  // refreshed.
  EXPECT_TRUE(local.Heard(LM_EV_UI_UPDATE_BAG_UI).empty());
  EXPECT_TRUE(shop()->m_mapRoleSvrData.empty());
}

TEST_F(AvatarWorldTest, AHostileShareTextIsPrintedLiterallyAndTablesAskNothing) {
  // The server's text holds conversions that have no matching argument. Used directly as a format
  // it would read arguments that were never passed, so only the %d may be filled in and the rest
  // has to come out as plain text.
  outer()->m_mapStringInfo[441] = "%s%s%n level %d";
  // At a table the exchange still takes effect and offers the share, but the avatars are not
  // queried again.
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = true;
  ItemExchangeMsgPara::CResponseAvatarExchange rsp;
  rsp.iSourceItemID = static_cast<int32_t>(kCard);
  rsp.iAvatarID = kOwl;
  rsp.iAvatarLvl = 4;
  rsp.iAvatarType = 2;
  // For type 2 this is five games and not a time, so there is no moment at which a count-down
  // could end.
  rsp.iAvatarValidValue = 5;
  Answer(CBehaviorAvartarExpCard::kMsgAvatarExchange, rsp);
  const size_t queriesBefore = Sent(kBitflagQuery).size();
  cards->reqExchangeExpCard(static_cast<int32_t>(kCard));
  ASSERT_TRUE(HeardOnce(LM_EV_UI_ROLE_SHARE));
  const std::string text = local.Heard(LM_EV_UI_ROLE_SHARE).at(0).param.strParam1;
  // The level behind the stray conversions has to be filled in correctly. The rest of the text is
  // not pinned.
  EXPECT_NE(text.find("level 4"), std::string::npos) << text;
  EXPECT_EQ(cards->expiries().count(kOwl), 0u) << "a by-count avatar has no count-down";
  Frames(30);
  EXPECT_TRUE(QueriesSince(queriesBefore).empty());
}

TEST_F(AvatarWorldTest, ExpiryCountDownsEndAfterTheAvatarAndAskForTheAvatarsInTheLobby) {
  LMService::LMCountDownMgr* countDowns = LMService::LMCountDownMgr::getInstance();
  // Runs the manager once before anything is registered, so that the steps below are measured from
  // here.
  countDowns->update();
  // Ten minutes ahead: the count-down ends 15 seconds after the avatar.
  cards->registerExpiry(kFox, kNow + 600);
  // Keeps the id of the first count-down, so that the test can ask for it after the second
  // registration.
  const int32_t first = cards->expiries().at(kFox);
  cards->registerExpiry(kFox, kNow + 600);
  ASSERT_EQ(cards->expiries().size(), 1u);
  // A false result means the manager no longer knows that id. If it did, the fox would have two
  // count-downs and fire twice.
  EXPECT_FALSE(countDowns->unregCountDown(first)) << "registering again drops the first count-down";
  // Already past: a minute from now.
  cards->registerExpiry(kOwl, kNow - 100);
  const size_t queriesBefore = Sent(kBitflagQuery).size();
  // One second short of the minute, so a count-down that ran from the past expiry time would
  // already have fired.
  clock.advance(59 * 1000);
  countDowns->update();
  Frames(5);
  EXPECT_TRUE(QueriesSince(queriesBefore).empty());
  clock.advance(1000);
  countDowns->update();
  ASSERT_TRUE(RunUntil([&] { return Sent(kBitflagQuery).size() > queriesBefore; }));
  EXPECT_EQ(QueriesSince(queriesBefore), std::vector<int64_t>{8});
  EXPECT_TRUE(capture.contains("onTimeCountDownTimeUp avatar:" + std::to_string(kOwl)));
  EXPECT_EQ(cards->expiries().size(), 2u) << "a fired entry stays";

  // At a table the fox's end asks nothing.
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = true;
  // The fox is due 600 + 15 = 615 seconds after registration. 60 have passed, so advancing by 554
  // stops at 614, one second early, and the next step reaches it.
  clock.advance((600 + 15 - 60 - 1) * 1000);
  countDowns->update();
  EXPECT_FALSE(capture.contains("onTimeCountDownTimeUp avatar:" + std::to_string(kFox)));
  clock.advance(1000);
  countDowns->update();
  EXPECT_TRUE(capture.contains("onTimeCountDownTimeUp avatar:" + std::to_string(kFox)));
  Frames(30);
  // The one query is still the owl's. The fox's count-down fired, as the log shows, but asked for
  // nothing because a game is running.
  EXPECT_EQ(QueriesSince(queriesBefore).size(), 1u);
}

TEST_F(AvatarWorldTest, GameEndRemindsOfTheLastGameAndTheLastThreeMinutes) {
  struct Case {
    const char* what;
    int type;
    int32_t valid;  // games left, or seconds after now
    int32_t validAfter;
    bool reminder;
  };
  // For a by-count avatar the game just played is taken off first: 2 becomes 1 and the tip
  // appears, while 1 becomes 0 and brings no tip. For a timed one the limit is inclusive: 180
  // seconds left gives a tip, 181 does not, and neither does one already expired.
  const Case kCases[] = {
      {"two games", 2, 2, 1, true},       {"last game", 2, 1, 0, false}, {"181 seconds", 1, 181, 181, false},
      {"180 seconds", 1, 180, 180, true}, {"expired", 1, -1, -1, false}, {"worn for good", 0, 0, 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    local.events.clear();
    shop()->m_mapRoleSvrData.clear();
    // Only type 1 holds a server second. Games left and the 0 of an owned avatar go in unchanged.
    const int32_t valid = c.type == 1 ? kNow + c.valid : c.valid;
    ASSERT_TRUE(shop()->addAvatarSvrData(kFox, Role(kFox, c.type, valid)));
    // The worn avatar is set directly, id and type together, because the end of a game concerns
    // the avatar being worn.
    shop()->m_nCurrentRoleID = kFox;
    shop()->m_nCurrentRoleType = c.type;
    GameEnd();
    const RoleSvrData* fox = shop()->getRoleSvrData(kFox, c.type);
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->m_nValidValue, c.type == 1 ? kNow + c.validAfter : c.validAfter);
    const std::vector<std::string> tips = Tips();
    ASSERT_EQ(tips.size(), c.reminder ? 1u : 0u);
    if (c.reminder) {
      // The name and the colon come from the "%s: %s" text. What follows is only required not to
      // be empty, so its wording may change freely.
      EXPECT_EQ(tips[0].rfind("Fox: ", 0), 0u) << tips[0];
      EXPECT_GT(tips[0].size(), 5u);
      EXPECT_EQ(local.Heard(LM_EV_LGE_COMMON_TIMER_TIPS).at(0).param.nParam1, 3);
    }
  }
}

// Sends the same change four times, varying first the stated length and the result, then the seat,
// so that each condition is seen on its own.
TEST_F(AvatarWorldTest, GameServerAvatarChangesMoveTheSeatsAvatar) {
  LMPlayerData* other = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(1);
  other->m_iPlayerID = 202;
  other->m_cViewChair = 1;
  ASSERT_TRUE(shop()->addAvatarSvrData(kOwl, Role(kOwl, 0, 0)));
  // The fox's limit passed one second ago, which makes it the avatar that the notice below
  // replaces with the owl.
  ASSERT_TRUE(shop()->addAvatarSvrData(kFox, Role(kFox, 1, kNow - 1)));
  GameSvr::GameSvrTlvAvatarChange change;
  change.nChangeType = 0;  // the previous avatar expired
  change.stAvatar.iAvatarID = kOwl;
  change.stAvatar.iAvatarType = 0;
  change.stExpiredAvatar.iAvatarID = kFox;
  change.stExpiredAvatar.iAvatarType = 1;
  // The full packed size serves as the length of a complete record; the first notice states 4
  // bytes instead.
  const auto whole = static_cast<uint16_t>(GameSvr::GameSvrTlvAvatarChange::kMaxPackedSize);

  // A value too short for the record, and a notice with a failed result: nothing.
  RoomEventNotice(CBehaviorAvartarExpCard::kAvatarChangeEvent, 101, CBehaviorAvartarExpCard::kAvatarChangeTag, 4,
                  change);
  RoomEventNotice(CBehaviorAvartarExpCard::kAvatarChangeEvent, 101, CBehaviorAvartarExpCard::kAvatarChangeTag, whole,
                  change, 3);
  // RoomEventNotice has already run its frames, so an event from either notice would be in the
  // list by now.
  EXPECT_TRUE(local.Heard(LM_EV_LGE_AVATAR_CHANGE).empty());
  EXPECT_NE(shop()->getRoleSvrData(kFox, 1), nullptr);

  // Another seat: only its avatar.
  const size_t queriesBefore = Sent(kBitflagQuery).size();
  RoomEventNotice(CBehaviorAvartarExpCard::kAvatarChangeEvent, 202, CBehaviorAvartarExpCard::kAvatarChangeTag, whole,
                  change);
  ASSERT_EQ(local.Heard(LM_EV_LGE_AVATAR_CHANGE).size(), 1u);
  // The event names the seat by view chair, 1 for the other player and 0 for oneself, and not by
  // the player id in the notice.
  EXPECT_EQ(local.Heard(LM_EV_LGE_AVATAR_CHANGE).at(0).param.unParam1, 1u);
  EXPECT_EQ(other->m_iAvatarID, kOwl);
  // The shop data describes the own account, so an avatar that expired on another seat must not
  // remove the fox's record here.
  EXPECT_NE(shop()->getRoleSvrData(kFox, 1), nullptr);
  EXPECT_TRUE(Tips().empty());

  // The own seat with flag 0: worn, the expired record gone, the avatars asked again, the notice.
  local.events.clear();
  RoomEventNotice(CBehaviorAvartarExpCard::kAvatarChangeEvent, 101, CBehaviorAvartarExpCard::kAvatarChangeTag, whole,
                  change);
  ASSERT_EQ(local.Heard(LM_EV_LGE_AVATAR_CHANGE).size(), 1u);
  EXPECT_EQ(local.Heard(LM_EV_LGE_AVATAR_CHANGE).at(0).param.unParam1, 0u);
  EXPECT_EQ(self()->m_iAvatarID, kOwl);
  EXPECT_EQ(shop()->getCurrentRoleID(), kOwl);
  // Only the record of the expired id and type is dropped. The owl's stays, as it is the avatar
  // now worn.
  EXPECT_EQ(shop()->getRoleSvrData(kFox, 1), nullptr);
  EXPECT_EQ(Tips(), std::vector<std::string>{"Fox has expired"});
  ASSERT_TRUE(RunUntil([&] { return Sent(kBitflagQuery).size() > queriesBefore; }));
  // The earlier notice for the other seat falls within the counted range too, so a single entry
  // also proves that it asked for nothing.
  EXPECT_EQ(QueriesSince(queriesBefore), std::vector<int64_t>{8});
}

}  // namespace
