// The play panel's turns and shown plays at the table, as the game brings them: the other
// seats' plays arrive as table messages through the real play unit, the desk avatars are seated
// on the shipped layout and run their configured actions, the clock and timers run on engine
// time, the own cards and buttons are clicked through the window. The local events the panel
// sends (holds, clocks, sounds and voices) are recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/InGameMain/RecipientAvatarAtDesk.h"
#include "Display/InGameMain/RecipientGive.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Avatar/AvatarAtDesk.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Avatar/AvatarFixture.h"
#include "Source/ResManager/AnimationManager.h"
#include "engine/ui/LabelBMFont.h"
#include "peers/TableMessages.h"
#include "support/ClassicHand.h"
#include "support/KelpTableWriter.h"
#include "support/LogCapture.h"
#include "support/TableScreen.h"

namespace {

using tablescreen::Log;

uint8_t TurnCard(int number, int shape = 1) { return static_cast<uint8_t>(number + (shape - 1) * 13); }

constexpr int kTurnAvatar = 100;       // male, no voices of its own
constexpr int kTurnOtherAvatar = 101;  // the avatar a seat changes to

// The actions the test avatars play for the table's events, so that each event shows.
stAvatarConfigItem TurnAvatarConfig(int id) {
  stAvatarConfigItem item = avatartest::avatarConfig(id, "Moren");
  item.nConfigActionName[enumConfigActionNormalPlay] = "zhanshi";
  item.nConfigActionName[enumConfigActionChooseCard] = "xuanpai";
  item.nConfigActionName[enumConfigActionWaitToGive] = "wuliao";
  item.nConfigActionName[enumConfigActionDispCard] = "deyi";
  return item;
}

// The pointer positions of the personal-information requests.
class TurnsPointerEar : public IEventHandler {
public:
  TurnsPointerEar() {
    subscribeEvent(LM_EV_UIE_SHOW_PERSONAL_INFO, this, &TurnsPointerEar::onEvent);
    subscribeEvent(LM_EV_UIE_HIDE_PERSONAL_INFO, this, &TurnsPointerEar::onEvent);
  }
  int onEvent(int, LMFramework::LMEventParam* pParam) {
    if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
      points.emplace_back(base->fParam1, base->fParam2);
    return 0;
  }
  std::vector<cocos2d::CCPoint> points;
};

class RecipientGiveTurnsTest : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode) {
      panel = new NDisplay::CRecipientGive();
      panel->setProvider(provider);
      provider->addRecipient(panel);
      avatars = new NDisplay::CRecipientAvatarAtDesk();
      avatars->setProvider(provider);
      provider->addRecipient(avatars);
    };
    lmtest::KelpTableWriter table(32, 2);
    table.addRecord(lmtest::RecordBytes().i32(0).i32(kTurnAvatar).i32(0));
    table.addRecord(lmtest::RecordBytes().i32(0).i32(kTurnOtherAvatar).i32(0));
    m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName, table.build());
    configs = std::make_unique<LMConfigMgr>(100);
    auto& figures = LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig;
    figures[kTurnAvatar] = TurnAvatarConfig(kTurnAvatar);
    figures[kTurnOtherAvatar] = TurnAvatarConfig(kTurnOtherAvatar);
    figures[LMAvatarBase::kDefaultAvatarId] = TurnAvatarConfig(LMAvatarBase::kDefaultAvatarId);
    LMAvatarSound::resetCounters();
    LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
    m_savedShortTimes[0] = common->m_nLessNormalTime;
    m_savedShortTimes[1] = common->m_nLessObviousTime;
    m_savedShortTimes[2] = common->m_nLessJokerTime;
    locals.record({100112, 100113, 100673, 100672, 100480, 100097, 100236, 100102, 100270, 100296, 100291, 100292});
  }
  void TearDown() override {
    LMDataManager* store = LMDataManager::GetInstancePtr();
    for (int chair = 0; chair < 3; ++chair) {
      store->GetPlayerDataByViewChair(static_cast<int8_t>(chair))->m_nRemainTime = 0;
      store->GetPlayerDataByViewChair(static_cast<int8_t>(chair))->m_bShare = false;
      store->GetPlayerDataByViewChair(static_cast<int8_t>(chair))->m_cTrust = 0;
      cards()->GetHistory(chair)->clear();
    }
    store->getRoundData()->SetViewChairOfLord(-1);
    store->getCardManager()->lastGive().Clear();
    TableScreenFixture::TearDown();
    LMAvatarDeskManager::getInstancePtr()->onExit();
    LMAnimationManager::getInstance()->stopAll();
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
    configs.reset();
    LMAvatarSound::resetCounters();
    LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
    common->m_nLessNormalTime = m_savedShortTimes[0];
    common->m_nLessObviousTime = m_savedShortTimes[1];
    common->m_nLessJokerTime = m_savedShortTimes[2];
  }

  LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  CCardManager* cards() { return store()->getCardManager(); }
  LMRoundData* round() { return store()->getRoundData(); }
  LMAvatarDeskManager* desk() { return LMAvatarDeskManager::getInstancePtr(); }

  // At a table of the mode, the three seats with their avatars (the own one seated at entry,
  // the others by their avatar-change events), hands of the given sizes, the play section.
  void atPlayingTable(int playMode = 0, bool seatOthers = true, int handSize = 17) {
    for (int chair = 0; chair < 3; ++chair)
      store()->GetPlayerDataByViewChair(static_cast<int8_t>(chair))->SetAvatarID(kTurnAvatar);
    ASSERT_NE(sitDown(playMode), nullptr);
    ASSERT_NE(panel, nullptr);
    // The table's units take the local player's avatar from the lobby's records: set it again.
    store()->GetPlayerDataByViewChair(0)->SetAvatarID(kTurnAvatar);
    for (int chair = 1; chair < 3 && seatOthers; ++chair) avatarChange(static_cast<uint32_t>(chair));
    for (int chair = 0; chair < 3; ++chair) *cards()->GetHandCount(chair) = handSize;
    round()->m_nCurSOSection = 7;
    steps(0.5f);
    locals.take();
  }
  void avatarChange(uint32_t unParam1) {
    LMFramework::LMEventParamBase param;
    param.unParam1 = unParam1;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_AVATAR_CHANGE, &param);
    step();
  }
  // A play notice of the server for the chair (view chair = server chair at this table).
  void notice(int giver, int next, const std::vector<uint8_t>& codes, int32_t type) {
    ASSERT_TRUE(kit->injectTableMsg(peers::tablemsg::Notice(giver, next, codes, type, codes.empty() ? 0 : codes[0])));
    step();
  }
  // Frames until the condition holds (the facade pumped each frame); false after the seconds.
  bool runUntil(const std::function<bool()>& done, float seconds = 5.f) {
    if (done()) return true;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      step();
      if (done()) return true;
      kit->pump();
    }
    return done();
  }
  void giveCardTime(int kind) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = kind;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_GIVE_CARD_TIME, &param);
    step();
  }
  // Back to an empty scene with the table's units gone, as the fixture's end does.
  void leaveTheTable() {
    CSingClockGroup::getInstance()->reset();
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    logic()->createOuterUnitManager();
    step();
    locals.take();
  }
  int limit() { return store()->getInGameUserData()->m_nGiveCardLimit; }
  bool alarmShown() {
    cocos2d::ui::Widget* host = panel->getCurrentButtonsImage();
    cocos2d::ui::Widget* label = host ? host->getOffspringByName("LabelBMFont_time") : nullptr;
    return label && label->getNodeByTag(CSingClockGroup::kAlarmTag) != nullptr;
  }
  int heard(const Log& log, const std::string& prefix) {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
  }
  int heardNow(const std::string& prefix) { return heard(locals.heard, prefix); }
  std::string action(int chair) { return desk()->getAvatarActionName(chair); }
  cocos2d::ui::LMCardPanel* given(int chair) {
    static const char* const kGiven[3] = {"Panel_selfGive_card", "Panel_rightGive_card", "Panel_leftGive_card"};
    return dynamic_cast<cocos2d::ui::LMCardPanel*>(control(kGiven[chair]));
  }
  cocos2d::ui::Widget* passIcon(int chair) {
    static const char* const kTips[3] = {"Panel_SeftTips_playing", "Panel_RightTips_playing", "Panel_leftTips_playing"};
    return control(kTips[chair], "Img_buchu");
  }
  std::string clockText(cocos2d::ui::Widget* host) {
    auto* label =
        host ? dynamic_cast<cocos2d::ui::LabelBMFont*>(host->getOffspringByName("LabelBMFont_time")) : nullptr;
    return label ? label->getStringValue() : "";
  }

  NDisplay::CRecipientGive* panel = nullptr;            // owned by the scene
  NDisplay::CRecipientAvatarAtDesk* avatars = nullptr;  // owned by the scene
  std::unique_ptr<LMConfigMgr> configs;
  int m_savedShortTimes[3] = {};
};

// --- another seat's play

TEST_F(RecipientGiveTurnsTest, AnotherSeatsPairShowsWhenItsAvatarHandsItOverThenTheTurnMovesOn) {
  atPlayingTable();
  notice(1, 2, {TurnCard(9), TurnCard(9, 2)}, 3);
  Log log = locals.heard;
  EXPECT_EQ(heard(log, "100112"), 1);
  EXPECT_EQ(heard(log, "100113"), 0) << "held until the avatar hands the cards over";
  EXPECT_EQ(action(1), "chupai");
  EXPECT_EQ(desk()->getAvatarLeftCardNum(1), 15);
  EXPECT_EQ(given(1)->getCardChildrenCount(), 0) << "nothing drawn before the avatar's hand-over";
  EXPECT_TRUE(panel->isHoldingMessages());

  // The next seat's pass arrives meanwhile and waits in the channel.
  ASSERT_TRUE(kit->injectTableMsg(peers::tablemsg::Pass(2, 0)));
  step();
  EXPECT_FALSE(passIcon(2)->isVisible());

  ASSERT_TRUE(runUntil([&] { return heardNow("100113") >= 1; })) << ::testing::PrintToString(locals.heard);
  log = locals.take();
  EXPECT_EQ(given(1)->getCardChildrenCount(), 2);
  EXPECT_EQ(heard(log, "100236 1 Man/Man_dui9.ogg"), 1) << ::testing::PrintToString(log);
  EXPECT_EQ(heard(log, "100236 1 Special/Special_give.ogg"), 1);
  EXPECT_EQ(heard(log, "100113"), 1);
  EXPECT_EQ(heard(log, "100097"), 1);

  // Released once the pair was shown: the pass shows at once and hands the turn to the player.
  ASSERT_TRUE(runUntil([&] { return passIcon(2)->isVisible(); }, 1.f));
  log = locals.take();
  EXPECT_EQ(heard(log, "100236 1 Man/Man_buyao"), 1) << ::testing::PrintToString(log);
  EXPECT_EQ(heard(log, "100112"), 1);
  EXPECT_EQ(heard(log, "100113"), 1) << "a pass hands over at once";
  EXPECT_EQ(action(2), "zhanshi") << "the pass's normal play action";
  EXPECT_EQ(round()->m_cOnTurnViewChair, 0);
  EXPECT_TRUE(store()->m_bIsTurnToSelf);
  EXPECT_TRUE(control("Img_Button_Playing_fan")->isVisible()) << "play, pass and hint against the pair";
  EXPECT_FALSE(panel->isHoldingMessages());
}

TEST_F(RecipientGiveTurnsTest, ABombMovesTheTurnOnlyWhenItsOwnEffectEnds) {
  atPlayingTable();
  notice(2, 0, {TurnCard(6), TurnCard(6, 2), TurnCard(6, 3), TurnCard(6, 4)}, 15);
  ASSERT_TRUE(runUntil([&] { return given(2)->getCardChildrenCount() == 4; }));
  Log log = locals.take();
  EXPECT_EQ(heard(log, "100236 1 Special/Special_Bomb_New.ogg"), 1) << ::testing::PrintToString(log);
  EXPECT_EQ(heard(log, "100236 1 Man/Man_zhadan.ogg"), 1);
  EXPECT_GE(heard(log, "100236 3 MusicEx/MusicEx_Exciting.ogg"), 1);
  EXPECT_EQ(heard(log, "100113"), 0);
  const int bomb = store()->m_nGiveCardTypeAniIDBomb;
  ASSERT_NE(bomb, 0);

  // Another effect's end changes nothing.
  LMFramework::LMEventParamBase other;
  other.nParam1 = bomb + 1000;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_ANIM_COMPLETED, &other);
  step();
  EXPECT_EQ(heardNow("100113"), 0);

  ASSERT_TRUE(runUntil([&] { return heardNow("100113") > 0; })) << "the bomb effect's own end";
  EXPECT_EQ(heardNow("100113"), 1);
}

TEST_F(RecipientGiveTurnsTest, APlayOfASeatWithoutAvatarIsDrawnAtOnce) {
  atPlayingTable(0, /*seatOthers=*/false);
  ASSERT_EQ(desk()->getAvatarDeskItem(1), nullptr);
  notice(1, 2, {TurnCard(4)}, 1);
  const Log log = locals.take();
  EXPECT_EQ(given(1)->getCardChildrenCount(), 1);
  EXPECT_EQ(heard(log, "100112"), 1);
  EXPECT_EQ(heard(log, "100113"), 1);
  EXPECT_EQ(heard(log, "100236 1 Man/Man_4.ogg"), 1) << "a single is voiced with its number";
  EXPECT_FALSE(panel->isHoldingMessages());
}

TEST_F(RecipientGiveTurnsTest, VoicesBeatAnotherSeatsPlayOrNameTheType) {
  struct Case {
    const char* name;
    bool otherPlayed;  // the left seat's play stands on the table
    std::vector<uint8_t> codes;
    int32_t type;
    const char* voice;
  };
  const Case kCases[] = {
      {"leading straight",
       false,
       {TurnCard(3), TurnCard(4), TurnCard(5), TurnCard(6), TurnCard(7)},
       2,
       "Man/Man_shunzi.ogg"},
      {"straight beating a straight",
       true,
       {TurnCard(4), TurnCard(5), TurnCard(6), TurnCard(7), TurnCard(8)},
       2,
       "Man/Man_dani"},
      {"single beating a single", true, {TurnCard(12)}, 1, "Man/Man_12.ogg"},
      {"pair leading", false, {TurnCard(11), TurnCard(11, 3)}, 3, "Man/Man_dui11.ogg"},
  };
  atPlayingTable(0, /*seatOthers=*/false);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    cards()->GetGivenCards(2)->Clear();
    if (c.otherPlayed) cards()->GetGivenCards(2)->AddCardsByCode(c.codes.data(), 1);
    notice(1, 2, c.codes, c.type);
    ASSERT_TRUE(runUntil([&] { return heardNow("100113") > 0; }));
    const Log log = locals.take();
    EXPECT_EQ(heard(log, std::string("100236 1 ") + c.voice), 1) << ::testing::PrintToString(log);
  }
}

// At a table with a wild rank another seat's wild card is voiced and drawn as the card it stands
// for: a wild 5 played alone as a king, then beside a real nine as a pair of nines.
TEST_F(RecipientGiveTurnsTest, AWildCardIsVoicedAndDrawnAsTheCardItStandsFor) {
  struct Case {
    const char* name;
    std::vector<uint8_t> codes, playsAs;
    int32_t type;
    const char* voice;
    std::vector<int> shown;  // the numbers drawn
  };
  const Case kCases[] = {
      {"single", {TurnCard(5)}, {TurnCard(13)}, 1, "Man/Man_13.ogg", {13}},
      {"pair", {TurnCard(9), TurnCard(5, 2)}, {TurnCard(9), TurnCard(9, 2)}, 3, "Man/Man_dui9.ogg", {9, 9}},
  };
  atPlayingTable(1, /*seatOthers=*/false);  // one wild rank
  ASSERT_TRUE(kit->injectTableMsg(classichand::WildCard(5, 0)));
  step();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(kit->injectTableMsg(
        classichand::WildNotice(1, 2, c.codes, c.type, static_cast<int8_t>(c.playsAs[0]), c.playsAs)));
    ASSERT_TRUE(runUntil([&] { return heardNow("100113") > 0; }));
    const Log log = locals.take();
    EXPECT_EQ(heard(log, std::string("100236 1 ") + c.voice), 1) << ::testing::PrintToString(log);
    ASSERT_EQ(given(1)->getCardChildrenCount(), static_cast<int>(c.shown.size()));
    std::vector<int> shown;
    for (int i = 0; i < given(1)->getCardChildrenCount(); ++i) {
      const cocos2d::ui::LMCardData data = given(1)->getCardAt(i)->getCardData();
      shown.push_back(data.nShowNum >= 0 ? data.nShowNum : data.number);
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("Man_5") != l.npos; }), 0)
        << "never voiced as the wild card itself";
  }
}

// Shown hands in the play section: the left seat's hand opens face up across the table with its
// voice, effect and avatar action; when the right seat shows too both open hands share the width;
// a play of a shown hand leaves it.
TEST_F(RecipientGiveTurnsTest, ShownHandsOpenAcrossTheTableAndLoseTheirPlays) {
  atPlayingTable();
  const std::vector<uint8_t> left = {TurnCard(3), TurnCard(3, 2), TurnCard(8), TurnCard(10), TurnCard(11)};
  const std::vector<uint8_t> right = {TurnCard(4), TurnCard(6), TurnCard(7)};
  const auto share = [&](int chair, const std::vector<uint8_t>& codes) {
    GameSvr::TableMsg msg = peers::tablemsg::MsgOf(9);
    msg.stBody.stShare.bShareChair = static_cast<uint8_t>(chair);
    msg.stBody.stShare.chShareType = 1;
    msg.stBody.stShare.nCardNum = static_cast<int16_t>(codes.size());
    std::copy(codes.begin(), codes.end(), msg.stBody.stShare.acCards);
    ASSERT_TRUE(kit->injectTableMsg(msg));
    step();
  };
  const auto open = [&](int chair) {
    return dynamic_cast<cocos2d::ui::LMCardPanel*>(
        control(chair == 1 ? "Panel_rightMing_card" : "Panel_leftMing_card"));
  };

  // Where each open card starts against where it settles: the hand slides in from its seat's
  // side, the left seat's towards the right (its last card farthest), the right seat's towards
  // the left (its first card farthest).
  const auto slideOf = [&](int chair, int index) {
    const float start = open(chair)->getCardAt(index)->getPositionX();
    steps(2.f);
    return open(chair)->getCardAt(index)->getPositionX() - start;
  };

  share(2, left);
  Log log = locals.take();
  ASSERT_NE(open(2), nullptr);
  ASSERT_EQ(open(2)->getCardChildrenCount(), 5);
  EXPECT_TRUE(open(2)->isVisible());
  EXPECT_EQ(open(2)->getCardChildrenCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(open(2)->getCardAt(i)->isFaceDown()) << i;
  EXPECT_FLOAT_EQ(open(2)->getSize().width, 440.f);
  EXPECT_EQ(heard(log, "100236 1 Man/Man_Share.ogg"), 1) << ::testing::PrintToString(log);
  EXPECT_GE(heard(log, "100236 3 MusicEx/MusicEx_Exciting.ogg"), 1);
  EXPECT_EQ(action(2), "deyi") << "the show-cards action";
  EXPECT_GE(LMAnimationManager::getInstance()->getRunningCount(), 1u) << "the show-cards effect";
  EXPECT_GT(slideOf(2, 4), 5.f) << "the left seat's open hand slides in to the right";

  share(1, right);
  ASSERT_EQ(open(1)->getCardChildrenCount(), 3);
  EXPECT_LT(slideOf(1, 0), -5.f) << "the right seat's open hand slides in to the left";
  EXPECT_EQ(open(2)->getCardChildrenCount(), 5);
  EXPECT_FLOAT_EQ(open(1)->getSize().width, 240.f);
  EXPECT_FLOAT_EQ(open(2)->getSize().width, 240.f);
  EXPECT_FLOAT_EQ(open(1)->getPositionX(), tablescreen::RightOpenHandX(open(1), 770.f));

  // The left seat plays its pair of threes out of the open hand.
  locals.take();
  notice(2, 0, {TurnCard(3), TurnCard(3, 2)}, 3);
  ASSERT_TRUE(runUntil([&] { return heardNow("100113") > 0; }));
  EXPECT_EQ(given(2)->getCardChildrenCount(), 2);
  EXPECT_EQ(open(2)->getCardChildrenCount(), 3);
}

TEST_F(RecipientGiveTurnsTest, WarningsComeOncePerCountAndTheResultClearsThem) {
  atPlayingTable(0, /*seatOthers=*/false, /*handSize=*/4);
  notice(1, 2, {TurnCard(9), TurnCard(9, 2)}, 3);  // two left
  Log log = locals.take();
  EXPECT_EQ(*cards()->GetHandCount(1), 2);
  EXPECT_EQ(heard(log, "100236 1 Man/Man_baojing2.ogg"), 1) << ::testing::PrintToString(log);
  EXPECT_EQ(heard(log, "100236 1 Special/Special_alert.ogg"), 1);
  cocos2d::ui::Widget* holder = control("Panel_RightTips_playing", "Panel_jingbao_guadian");
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->isVisible());
  EXPECT_NE(holder->getChildByTag(1001055), nullptr) << "the warning effect loops at the seat";
  EXPECT_TRUE(panel->isAlertGiven(1, 2));

  *cards()->GetHandCount(1) = 3;  // the count comes back to two later in the round: no new warning
  notice(1, 2, {TurnCard(10)}, 1);
  EXPECT_EQ(heard(locals.take(), "100236 1 Man/Man_baojing2.ogg"), 0);
  notice(1, 2, {TurnCard(11)}, 1);  // one left
  EXPECT_EQ(heard(locals.take(), "100236 1 Man/Man_baojing1.ogg"), 1);

  // The own seat: voice and sound, no effect node.
  const uint8_t lastTwo[] = {TurnCard(3), TurnCard(4)};
  cards()->GetHandCards(0)->Clear();
  cards()->GetHandCards(0)->AddCardsByCode(lastTwo, 2);
  EXPECT_FALSE(panel->isAlertGiven(0, 2));
  panel->showAlert(0);
  log = locals.take();
  EXPECT_EQ(heard(log, "100236 1 Man/Man_baojing2.ogg"), 1) << ::testing::PrintToString(log);
  EXPECT_EQ(heard(log, "100236 1 Special/Special_alert.ogg"), 1);
  EXPECT_EQ(control("Panel_SeftTips_playing")->getChildByTag(1001055), nullptr);

  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RESULT_SAVED, nullptr);
  step();
  for (int chair = 0; chair < 3; ++chair)
    for (int count = 1; count <= 2; ++count) EXPECT_FALSE(panel->isAlertGiven(chair, count)) << chair << count;
}

// --- the turn and the clock

TEST_F(RecipientGiveTurnsTest, TheFirstPlayOpensWithTheLandlordsButtonsAndClock) {
  struct Case {
    const char* name;
    int lord;
    bool shown;        // the landlord already showed his cards
    const char* host;  // the own clock's host, or null for another seat's clock
  };
  const Case kCases[] = {{"own landlord who may show", 0, false, "Img_BtnMingpai_fan"},
                         {"own landlord who showed", 0, true, "Img_BtnChupai"},
                         {"the right seat's landlord", 1, false, nullptr}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    atPlayingTable();
    round()->SetViewChairOfLord(static_cast<int8_t>(c.lord));
    round()->m_cOnTurnViewChair = static_cast<int8_t>(c.lord);
    store()->GetPlayerDataByViewChair(0)->m_bShare = c.shown;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GAMEMSG_FIRST_GIVE, nullptr);
    step();
    const Log log = locals.take();
    CSingClockGroup* clock = CSingClockGroup::getInstance();
    if (c.host) {
      EXPECT_TRUE(control(c.host)->isVisible());
      EXPECT_EQ(clockText(control(c.host)), std::to_string(limit()));
      EXPECT_EQ(clock->getRunningChair(), 0);
      EXPECT_EQ(log, (Log{"100673", "100672", "100480"})) << ::testing::PrintToString(log);
      EXPECT_TRUE(store()->m_bIsTurnToSelf);
    } else {
      EXPECT_EQ(clock->getRunningChair(), 1);
      EXPECT_EQ(log, (Log{"100673"}));
      EXPECT_FALSE(store()->m_bIsTurnToSelf);
    }
    EXPECT_EQ(action(c.lord), "xuanpai");
    // Twelve seconds on, the seat after the one on turn gets impatient, once.
    const int next = (c.lord + 1) % 3;
    steps(11.5f);
    EXPECT_NE(action(next), "wuliao");
    steps(1.0f);
    EXPECT_EQ(action(next), "wuliao");
    desk()->avatarPlayEvent(next, enumConfigActionNormalPlay, false);
    CSingClockGroup::getInstance()->reset();
    steps(12.5f);
    EXPECT_NE(action(next), "wuliao");
    leaveTheTable();
  }
}

TEST_F(RecipientGiveTurnsTest, TheOwnClockRunsTheLengthTheLogicChooses) {
  struct Case {
    int kind;
    int configured;  // the common information's short time of that kind
    int seconds;
    bool alert;
  };
  // Seconds -1: the table's limit. The alarm stays once made, so the cases with it come last.
  const Case kCases[] = {{2, 8, 8, false}, {2, 0, 5, false}, {3, 7, 7, false}, {3, -1, 5, false},
                         {4, 2, 2, false}, {4, 0, 3, false}, {1, 9, -1, true}, {9, 0, -1, true}};
  atPlayingTable();
  LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
  ownTurn(false);
  panel->showGiveCardsPanel(NDisplay::CRecipientGive::kPanelPlay, true);
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " configured " << c.configured);
    common->m_nLessNormalTime = common->m_nLessObviousTime = common->m_nLessJokerTime = c.configured;
    CSingClockGroup::getInstance()->reset();
    giveCardTime(c.kind);
    const int seconds = c.seconds < 0 ? limit() : c.seconds;
    EXPECT_EQ(clockText(panel->getCurrentButtonsImage()), std::to_string(seconds));
    EXPECT_EQ(round()->m_bIsSpecialClock, c.kind >= 2 && c.kind <= 4);
    EXPECT_EQ(heard(locals.take(), "100672"), 1);
    // The last five seconds' warning: the alarm over the clock.
    steps(static_cast<float>(seconds) - 1.5f);
    EXPECT_EQ(alarmShown(), c.alert);
  }
}

// The own clock runs out: the logic is told, and first an open choice of a wild play is closed
// unless the table is known to play without wild cards.
TEST_F(RecipientGiveTurnsTest, TheOwnTimeOutAtAWildTableClosesTheChoiceThenTellsTheLogic) {
  struct Case {
    const char* name;
    int mode;  // -1: a scene the downloaded configuration does not know
    bool hide;
  };
  const Case kCases[] = {{"one wild rank", 1, true}, {"unknown scene", -1, true}, {"classic", 0, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    atPlayingTable();
    if (c.mode >= 0)
      seats->enterMode(c.mode);
    else
      store()->getInGameUserData()->setSceneID(987654);
    ownTurn(false);
    panel->showGiveCardsPanel(NDisplay::CRecipientGive::kPanelPlay, true);
    LMCommonInfoManager::getInstance()->m_nLessNormalTime = 2;
    giveCardTime(2);
    locals.take();
    steps(2.5f);
    const Log log = locals.take();
    const auto hide = std::find(log.begin(), log.end(), "100270");
    const auto timeOut = std::find(log.begin(), log.end(), "100102 n1 b0");
    ASSERT_NE(timeOut, log.end()) << ::testing::PrintToString(log);
    EXPECT_EQ(hide != log.end(), c.hide) << ::testing::PrintToString(log);
    if (c.hide && hide != log.end()) {
      EXPECT_LT(hide, timeOut);
    }
    leaveTheTable();
  }
}

TEST_F(RecipientGiveTurnsTest, ReEnteringTheOwnTurnRestartsTheClockFromWhatIsLeft) {
  struct Case {
    const char* name;
    int remain;
    bool canBeat;
    int seconds;
    bool yaobuqi;
  };
  // Seconds -1: the table's limit; the can't-beat time is the short time the play unit gives.
  const Case kCases[] = {{"seconds left", 9, true, 9, false},
                         {"nothing left recorded", 0, true, -1, false},
                         {"nothing beats the play", 9, false, 4, true}};
  LMCommonInfoManager::getInstance()->m_nLessNormalTime = 4;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    atPlayingTable();
    dealOwnHand({TurnCard(3), TurnCard(4), TurnCard(5, 2)});
    ownTurn(false);
    round()->m_cLastGiveViewChair = 2;
    store()->m_cCurGiveChair = 2;  // the play on the table is the left seat's (not left over from another test)
    round()->SetViewChairOfLord(2);
    const std::vector<uint8_t> last =
        c.canBeat ? std::vector<uint8_t>{TurnCard(3, 3)} : std::vector<uint8_t>{TurnCard(2), TurnCard(2, 2)};
    cards()->lastGive().Clear();
    cards()->lastGive().AddCardsByCode(last.data(), static_cast<int>(last.size()));
    cards()->lastGive().type = c.canBeat ? 1 : 3;
    *cards()->GetGivenCards(2) = cards()->lastGive();
    store()->GetPlayerDataByViewChair(0)->m_nRemainTime = c.remain;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_LOCAL_REPLAY, nullptr);
    step();
    const Log log = locals.take();
    EXPECT_EQ(clockText(panel->getCurrentButtonsImage()), std::to_string(c.seconds < 0 ? limit() : c.seconds));
    EXPECT_EQ(panel->isYaobuqiShown(), c.yaobuqi);
    // The left seat's play is drawn again and the turn handed over once, from the replay: one
    // release of the table, one clock, one notice of the own turn (a second one would have the
    // newbie tips show their next tip at once).
    EXPECT_EQ(heard(log, "100672"), 1) << ::testing::PrintToString(log);
    EXPECT_EQ(heard(log, "100097"), 0) << "the clock restarts here";
    EXPECT_EQ(heard(log, "100113"), 1);
    EXPECT_EQ(heard(log, "100480"), 1);
    EXPECT_EQ(given(2)->getCardChildrenCount(), static_cast<int>(last.size()));
    leaveTheTable();
  }
}

TEST_F(RecipientGiveTurnsTest, ANegativeSeatOnTurnOnlyReleasesTheMessages) {
  atPlayingTable();
  round()->m_cOnTurnViewChair = -1;
  panel->refreshNextGiveUI(false);
  EXPECT_EQ(locals.take(), (Log{"100113"}));
}

TEST_F(RecipientGiveTurnsTest, TheRoundsEndStopsClockButtonsPassIconsAndTheWaitingAvatar) {
  atPlayingTable();
  notice(1, 0, {}, 0);  // the right seat passes, the player is on turn
  ASSERT_TRUE(passIcon(1)->isVisible());
  CSingClockGroup::getInstance()->showSelfClock(panel->getCurrentButtonsImage(), 20, nullptr, nullptr, true);
  locals.take();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RESULT_SAVED, nullptr);
  step();
  EXPECT_EQ(locals.take(), (Log{"100673"}));
  EXPECT_EQ(CSingClockGroup::getInstance()->getRunningChair(), -1);
  for (const char* buttons : {"Img_Button_Playing_fan", "Img_BtnChupai", "Img_BtnMingpai_fan"})
    EXPECT_FALSE(control(buttons)->isVisible()) << buttons;
  for (int chair = 0; chair < 3; ++chair) EXPECT_FALSE(passIcon(chair)->isVisible()) << chair;
  steps(13.f);
  EXPECT_NE(action(1), "wuliao") << "the waiting timer stopped";
}

TEST_F(RecipientGiveTurnsTest, LeavingWhileAPlayShowsReleasesTheMessagesOnce) {
  atPlayingTable();
  notice(2, 0, {TurnCard(8), TurnCard(8, 2)}, 3);
  ASSERT_TRUE(panel->isHoldingMessages());
  locals.take();
  director()->replaceScene(cocos2d::CCScene::create());
  step(2);
  EXPECT_EQ(heard(locals.take(), "100113"), 1);
  steps(13.f);
  EXPECT_TRUE(locals.take().empty()) << "no timer of the table fires afterwards";
}

// --- the own play

TEST_F(RecipientGiveTurnsTest, TheOwnPlayLeavesTheHandAndShowsOnTheTable) {
  atPlayingTable();
  dealOwnHand({TurnCard(5), TurnCard(5, 2), TurnCard(3), TurnCard(10), TurnCard(12)});
  ownTurn(true);
  panel->showGiveCardsPanel(NDisplay::CRecipientGive::kPanelLead, true);
  step();
  pickCards({TurnCard(5), TurnCard(5, 2)});
  ASSERT_EQ(handPanel()->getSelectCardSize(), 2);
  clickOn(control("Img_BtnChupai", "Btn_chupai"));
  ASSERT_EQ(kit->sdk().commandsOfType(4).size(), 1u) << "the play went to the server";
  ASSERT_TRUE(runUntil([&] { return handPanel()->getCardChildrenCount() == 3; }, 2.f));
  std::vector<int> left;
  for (int i = 0; i < handPanel()->getCardChildrenCount(); ++i)
    left.push_back(handPanel()->getCardAt(i)->getCardData().number);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<int>{3, 10, 12}));
  ASSERT_EQ(given(0)->getCardChildrenCount(), 2);
  EXPECT_EQ(given(0)->getCardAt(0)->getCardData().number, 5);

  // The server's notice of the own play hands the turn to the right seat.
  locals.take();
  notice(0, 1, {TurnCard(5), TurnCard(5, 2)}, 3);
  const Log log = locals.take();
  EXPECT_EQ(heard(log, "100112"), 1);
  EXPECT_EQ(heard(log, "100113"), 1);
  EXPECT_EQ(CSingClockGroup::getInstance()->getRunningChair(), 1);
  EXPECT_EQ(action(1), "xuanpai");
}

// The server answers the own play and both other seats pass while the cards still fly: the
// answers wait until the play stands on the table (they would replace the current play before it
// is drawn), then the play's effect, the passes and the turn come in order.
TEST_F(RecipientGiveTurnsTest, AnswersToTheOwnPlayWaitUntilItsCardsLand) {
  struct Case {
    const char* name;
    std::vector<uint8_t> play;
    int32_t type;
    const char* sound;
    bool effect;
  };
  const Case kCases[] = {
      {"pair", {TurnCard(5), TurnCard(5, 2)}, 3, "Special/Special_give.ogg", false},
      {"straight",
       {TurnCard(3), TurnCard(4), TurnCard(5), TurnCard(6), TurnCard(7)},
       2,
       "Special/Special_star.ogg",
       true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    atPlayingTable();
    std::vector<uint8_t> hand = c.play;
    hand.push_back(TurnCard(12));
    hand.push_back(TurnCard(13));
    dealOwnHand(hand);
    ownTurn(true);
    panel->showGiveCardsPanel(NDisplay::CRecipientGive::kPanelLead, true);
    step();
    pickCards(c.play);
    ASSERT_EQ(handPanel()->getSelectCardSize(), static_cast<int>(c.play.size()));
    locals.take();
    const size_t sent = kit->sdk().commandsOfType(4).size();
    clickOn(control("Img_BtnChupai", "Btn_chupai"));
    ASSERT_EQ(kit->sdk().commandsOfType(4).size(), sent + 1) << "the play went to the server";
    ASSERT_TRUE(panel->isOwnPlayFlying());
    ASSERT_TRUE(kit->injectTableMsg(peers::tablemsg::Notice(0, 1, c.play, c.type, static_cast<int8_t>(c.play[0]))));
    ASSERT_TRUE(kit->injectTableMsg(peers::tablemsg::Pass(1, 2)));
    ASSERT_TRUE(kit->injectTableMsg(peers::tablemsg::Pass(2, 0)));
    step();
    EXPECT_EQ(heardNow("100112"), 1);
    EXPECT_EQ(heardNow("100113"), 0) << "the answers wait for the cards";
    EXPECT_EQ(kit->channel().GetHeldCount(), 3u);

    // The cards land: the play stands on the table with its sound, then the answers go on.
    ASSERT_TRUE(runUntil([&] { return !panel->isOwnPlayFlying(); }, 2.f));
    EXPECT_EQ(given(0)->getCardChildrenCount(), static_cast<int>(c.play.size()));
    EXPECT_EQ(handPanel()->getCardChildrenCount(), 2);
    EXPECT_EQ(heardNow(std::string("100236 1 ") + c.sound), 1) << ::testing::PrintToString(locals.heard);
    EXPECT_EQ(heardNow("100113"), 1);

    // The effect (over the cards shown), the two passes and the turn back to the player.
    ASSERT_TRUE(runUntil([&] { return heardNow("100113") >= 4 && !panel->isHoldingMessages(); }, 4.f))
        << ::testing::PrintToString(locals.heard);
    EXPECT_EQ(kit->channel().GetHeldCount(), 0u);
    EXPECT_TRUE(passIcon(2)->isVisible());
    if (c.effect) {
      EXPECT_NE(store()->m_nGiveCardTypeAniIDConSingle, 0);
    }
    EXPECT_TRUE(passIcon(1)->isVisible());
    EXPECT_EQ(round()->m_cOnTurnViewChair, 0);
    EXPECT_EQ(heardNow("100112"), 4) << "the flight, the own answer, two passes";
    EXPECT_EQ(heardNow("100113"), 4) << ::testing::PrintToString(locals.heard);
    leaveTheTable();
  }
}

// A redraw on request draws the own hand and played cards again from the card manager; while the
// own cards fly it stops their flight: the play lands at once and the waiting answers go on.
TEST_F(RecipientGiveTurnsTest, ARedrawOnRequestDrawsTheOwnCardsAgainAndLandsAFlyingPlay) {
  atPlayingTable();
  dealOwnHand({TurnCard(4), TurnCard(6), TurnCard(9)});
  cards()->GetHandCards(0)->Clear();
  const uint8_t kept[] = {TurnCard(6), TurnCard(9)};
  cards()->GetHandCards(0)->AddCardsByCode(kept, 2);
  cards()->GetGivenCards(0)->Clear();
  const uint8_t played[] = {TurnCard(4)};
  cards()->GetGivenCards(0)->AddCardsByCode(played, 1);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_RESETGIVE, nullptr);
  ASSERT_EQ(handPanel()->getCardChildrenCount(), 2);
  EXPECT_EQ(handPanel()->getCardAt(0)->getCardData().number, 6);
  ASSERT_EQ(given(0)->getCardChildrenCount(), 1);
  EXPECT_EQ(given(0)->getCardAt(0)->getCardData().number, 4);
  EXPECT_TRUE(locals.take().empty()) << "no hold for a plain redraw";

  dealOwnHand({TurnCard(8), TurnCard(8, 2), TurnCard(11)});
  ownTurn(true);
  panel->showGiveCardsPanel(NDisplay::CRecipientGive::kPanelLead, true);
  step();
  pickCards({TurnCard(8), TurnCard(8, 2)});
  clickOn(control("Img_BtnChupai", "Btn_chupai"));
  ASSERT_TRUE(panel->isOwnPlayFlying());
  ASSERT_TRUE(kit->injectTableMsg(peers::tablemsg::Notice(0, 1, {TurnCard(8), TurnCard(8, 2)}, 3, 8)));
  locals.take();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_RESETGIVE, nullptr);
  EXPECT_FALSE(panel->isOwnPlayFlying());
  EXPECT_EQ(heardNow("100113"), 1);
  EXPECT_EQ(handPanel()->getCardChildrenCount(), 1);
  EXPECT_EQ(handPanel()->getCardAt(0)->getCardData().number, 11);
  EXPECT_EQ(given(0)->getCardChildrenCount(), 2) << "the played set drawn again by the redraw";
  ASSERT_TRUE(runUntil([&] { return CSingClockGroup::getInstance()->getRunningChair() == 1; }, 1.f))
      << "the server's answer went on";
  EXPECT_FALSE(panel->isHoldingMessages());
}

// A step of a shown play that never reports its end holds the table no longer than the bound,
// then ends the way its report would: an effect whose sprite another clear removed, an avatar
// replaced while its hand-over was awaited.
TEST_F(RecipientGiveTurnsTest, AStepThatNeverEndsHandsTheTurnOverAfterTheBound) {
  struct Case {
    const char* name;
    int giver;
    std::vector<uint8_t> codes;
    int32_t type;
    std::function<void()> lose;  // what makes the step's end never come
  };
  const Case kCases[] = {
      {"bomb whose flight another clear removed",
       2,
       {TurnCard(6), TurnCard(6, 2), TurnCard(6, 3), TurnCard(6, 4)},
       15,
       [this] {
         ASSERT_TRUE(runUntil([&] { return given(2)->getCardChildrenCount() == 4; }));
         ASSERT_NE(store()->m_nGiveCardTypeAniIDBomb, 0);
         control("Img_LeftHand_CCB_Node")->removeAllNodes();
       }},
      {"seat's avatar replaced before its hand-over",
       1,
       {TurnCard(9), TurnCard(9, 2)},
       3,
       [this] {
         ASSERT_EQ(action(1), "chupai");
         store()->GetPlayerDataByViewChair(1)->SetAvatarID(kTurnOtherAvatar);
         avatarChange(1);
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    atPlayingTable();
    {
      lmtest::LogCapture logs;
      notice(c.giver, (c.giver + 1) % 3, c.codes, c.type);
      c.lose();
      steps(NDisplay::CRecipientGive::kHandOverBoundSeconds - 1.f);
      EXPECT_TRUE(panel->isHoldingMessages()) << "within the bound";
      EXPECT_EQ(heardNow("100113"), 0);
      ASSERT_TRUE(runUntil([&] { return heardNow("100113") > 0; }, 1.5f));
      EXPECT_EQ(heardNow("100113"), 1);
      EXPECT_EQ(given(c.giver)->getCardChildrenCount(), static_cast<int>(c.codes.size()));
      EXPECT_EQ(round()->m_cOnTurnViewChair, (c.giver + 1) % 3);
      EXPECT_FALSE(panel->isHoldingMessages());
      EXPECT_TRUE(logs.contains("onHandOverOverdue"));
      EXPECT_FALSE(logs.contains("past the limit")) << "the channel's own limit not needed";
    }
    leaveTheTable();
  }
}

// --- the last round

TEST_F(RecipientGiveTurnsTest, TheLastRoundShowsEarlierPlaysForTwoSecondsOrUntilTheNextPlay) {
  atPlayingTable(0, /*seatOthers=*/false);
  auto play = [&](int chair, std::vector<uint8_t> codes) {
    auto set = std::make_unique<CardSet>();
    set->AddCardsByCode(codes.data(), static_cast<int>(codes.size()));
    cards()->GetHistory(chair)->push_back(std::move(set));
  };
  play(0, {TurnCard(3)});
  play(0, {TurnCard(6)});
  play(0, {TurnCard(9), TurnCard(9, 2)});
  play(1, {TurnCard(4)});
  play(1, {});  // a pass
  play(2, {TurnCard(5)});
  play(2, {TurnCard(8), TurnCard(8, 2), TurnCard(8, 3)});
  round()->m_cOnTurnViewChair = 1;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "ended by the timer" : "ended by a play");
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_DO_PRESSED_LAST_ROUND, nullptr);
    steps(0.8f);
    EXPECT_TRUE(store()->m_bIsShowingLastRound);
    ASSERT_EQ(given(0)->getCardChildrenCount(), 1);
    EXPECT_EQ(given(0)->getCardAt(0)->getCardData().number, 6) << "entry 2 of chair 0";
    EXPECT_TRUE(passIcon(1)->isVisible()) << "entry 2 of chair 1 is a pass";
    ASSERT_EQ(given(2)->getCardChildrenCount(), 1);
    EXPECT_EQ(given(2)->getCardAt(0)->getCardData().number, 5) << "entry 1 of chair 2";
    locals.take();
    if (pass == 0) {
      steps(1.5f);
      EXPECT_FALSE(store()->m_bIsShowingLastRound);
      EXPECT_EQ(heard(locals.take(), "100296"), 1);
      EXPECT_EQ(given(0)->getCardChildrenCount(), 2) << "the latest plays again";
      EXPECT_EQ(given(2)->getCardChildrenCount(), 3);
      EXPECT_EQ(given(1)->getCardChildrenCount(), 0) << "the seat on turn's panel is empty";
    } else {
      cards()->GetHistory(1)->back()->AddCardsByCode(std::vector<uint8_t>{TurnCard(13)}.data(), 1);
      panel->refreshToShowLastRound(1);
      EXPECT_FALSE(store()->m_bIsShowingLastRound);
      EXPECT_EQ(heard(locals.take(), "100296"), 1);
      EXPECT_EQ(given(0)->getCurrentTimeline(), nullptr) << "drawn at once";
      EXPECT_EQ(given(0)->getCardChildrenCount(), 2) << "chair 0's third play";
      EXPECT_EQ(given(1)->getCardChildrenCount(), 0) << "the new play's seat";
      EXPECT_EQ(given(2)->getCardChildrenCount(), 0) << "no third play yet";
      steps(2.5f);
      EXPECT_EQ(heard(locals.take(), "100296"), 0) << "the view's timer was stopped";
    }
  }
}

// Leaving the table while the last round is shown ends the view with the table: back at a table,
// the next play neither announces the view's end nor wipes the other seats' plays as the view's
// early end would.
TEST_F(RecipientGiveTurnsTest, LeavingDuringTheLastRoundEndsTheView) {
  atPlayingTable(0, /*seatOthers=*/false);
  auto played = std::make_unique<CardSet>();
  played->AddCardsByCode(std::vector<uint8_t>{TurnCard(4)}.data(), 1);
  cards()->GetHistory(1)->push_back(std::move(played));
  round()->m_cOnTurnViewChair = 2;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_DO_PRESSED_LAST_ROUND, nullptr);
  steps(0.5f);
  ASSERT_TRUE(store()->m_bIsShowingLastRound);
  leaveTheTable();
  for (int chair = 0; chair < 3; ++chair) cards()->GetHistory(chair)->clear();

  atPlayingTable(0, /*seatOthers=*/false);
  const uint8_t standing[] = {TurnCard(6)};
  CardSet right;
  right.AddCardsByCode(standing, 1);
  given(1)->addCardSet(&right, true, true);  // the right seat's play, drawn again at re-entry
  notice(2, 0, {TurnCard(9)}, 1);
  ASSERT_TRUE(runUntil([&] { return heardNow("100113") > 0; }));
  EXPECT_EQ(heardNow("100296"), 0) << ::testing::PrintToString(locals.heard);
  EXPECT_EQ(given(1)->getCardChildrenCount(), 1) << "the right seat's play stays";
  EXPECT_EQ(given(2)->getCardChildrenCount(), 1);
}

// --- the desk avatars

TEST_F(RecipientGiveTurnsTest, DeskAvatarsSitChangeAndLeaveAndSeatsAskForInformation) {
  atPlayingTable(0, /*seatOthers=*/false);
  LMAvatarAtDesk* own = desk()->getAvatarDeskItem(0);
  ASSERT_NE(own, nullptr) << "the own avatar sits down at entry";
  EXPECT_EQ(own->getAvatarAnim()->getNode()->getParent(), control("Img_SelfAvar"));

  avatarChange(1);
  LMAvatarAtDesk* right = desk()->getAvatarDeskItem(1);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->getAvatarId(), kTurnAvatar);
  avatarChange(0x301);  // the chair travels in the low byte
  EXPECT_EQ(desk()->getAvatarDeskItem(1), right) << "the same avatar stays";
  store()->GetPlayerDataByViewChair(1)->SetAvatarID(kTurnOtherAvatar);
  avatarChange(1);
  ASSERT_NE(desk()->getAvatarDeskItem(1), nullptr);
  EXPECT_EQ(desk()->getAvatarDeskItem(1)->getAvatarId(), kTurnOtherAvatar);
  EXPECT_EQ(desk()->getAvatarDeskItem(1)->getAvatarAnim()->getNode()->getParent(), control("Img_RightAvar"));
  const uint32_t savedUin = store()->GetPlayerDataByViewChair(2)->m_uUin;
  store()->GetPlayerDataByViewChair(2)->m_uUin = 0;
  avatarChange(2);
  avatarChange(5);
  EXPECT_EQ(desk()->getAvatarDeskItem(2), nullptr) << "an empty chair or no chair seats nobody";
  store()->GetPlayerDataByViewChair(2)->m_uUin = savedUin;
  avatarChange(2);
  ASSERT_NE(desk()->getAvatarDeskItem(2), nullptr);

  desk()->updateAvatarLeftCardCound(1, 9);
  auto* scene = dynamic_cast<LMGameScene*>(director()->getRunningScene());
  ASSERT_NE(scene, nullptr);
  scene->sendLocalEvent(LOCAL_EVENT_RECIPIENT_RESULT_START, nullptr);
  EXPECT_EQ(desk()->getAvatarLeftCardNum(1), 0);
  scene->sendLocalEvent(LOCAL_EVENT_RECIPIENT_CLEAR_TABLE, nullptr);
  EXPECT_EQ(desk()->getAvatarDeskItem(1), nullptr);
  EXPECT_EQ(desk()->getAvatarDeskItem(2), nullptr);
  EXPECT_EQ(desk()->getAvatarDeskItem(0), own) << "the own avatar stays";

  locals.take();
  TurnsPointerEar ear;
  cocos2d::ui::Widget* info = control("Img_Rightxinxi_playing");
  moveOnto(info);
  moveAway();
  const Log log = locals.take();
  ASSERT_EQ(log, (Log{"100291 n1 b0", "100292 n1 b0"}));
  const cocos2d::CCPoint middle = info->convertToWorldSpace(cocos2d::CCPoint(80, 30));
  ASSERT_EQ(ear.points.size(), 2u);
  EXPECT_NEAR(ear.points[0].x, middle.x, 1.f);
  EXPECT_NEAR(ear.points[0].y, middle.y, 1.f);
}

}  // namespace
