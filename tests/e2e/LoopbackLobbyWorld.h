// The lobby's road over the real stack into the loopback world's rooms and matches, shared by the
// lobby's road tests and the match tables' whole games: the real lobby scene over the lobby world,
// the loopback world's own tables in the program folder, its match server on a clock of the test's
// and its game server's match table.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <typeinfo>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/InGameMain/RecipientChat.h"
#include "GameLogic/Logic/UnitManagers.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/Main/GameScene.h"
#include "Source/Scene/Main/LobbyScene.h"
#include "Source/Scene/SceneManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/sdk/AppQuickGameSvr/AppQuickGameMsgPara.h"
#include "gen/GameLogic/MarloOlympicSvr/OlympicSvrMsgPara.h"
#include "Display/OuterMain/MatchView/LMMatchDialog.h"
#include "Display/OuterMain/MatchView/LMMatchItem.h"
#include "Display/OuterMain/MatchView/RecipientOuterMatchView.h"
#include "Display/OuterMain/SelectPanels/LMSelectPlayCompetitive.h"
#include "Display/OuterMain/SelectPanels/SelectItems.h"
#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/CompetitiveData.h"
#include "gen/GameLogic/FightSvr/FightSvrMsgPara.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "framework/Event/EventManager.h"
#include "peers/LobbyServices.h"
#include "peers/LobbyTables.h"
#include "peers/LoopbackTable.h"
#include "peers/MatchTable.h"
#include "peers/PackedPara.h"
#include "peers/PlayerInfoAnswers.h"
#include "peers/RankedTables.h"
#include "peers/WildRules.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "sdk/Transaction/RoomFixture.h"
#include "framework/StringUtil.h"
#include "gen/GameLogic/GameSvrMatchPara/GameSvrMatchPara.h"
#include "LobbyOverWorld.h"
#include "LobbyRoad.h"

namespace lobbyloop {

using lobbyroad::ListedRoom;
using lobbyroad::LoadingShown;
using lobbyroad::Mode;
using lobbyroad::Room;
using lobbyroad::Session;

constexpr int32_t kPlain = 21;   // classic, beans 1000 to 100000
constexpr int32_t kRich = 22;    // classic, beans from 50000
constexpr int32_t kSmall = 23;   // classic, beans up to 1000
constexpr int32_t kSecond = 24;  // classic, beans 1000 to 100000: the room clicked
constexpr int64_t kBeans = 5000;

class LobbySelectionRoadTest : public lobbytest::LobbyOverWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    ASSERT_NO_FATAL_FAILURE(StartScreen());
    m_manager->registerScene(LMGameScene::kSceneName, &LMGameScene::createScene);
    m_engine.runEmptyScene();

    // Two play modes: the classic one lists the rooms of its first session at once, with a
    // second session on the next tab; the ranked one has its own panel.
    Outer()->m_vecSceneData = {Room(kPlain, 0, 1000, 100000, "Plain"), Room(kRich, 0, 50000, -1, "Rich"),
                               Room(kSmall, 0, 0, 1000, "Small"), Room(kSecond, 0, 1000, 100000, "Second")};
    lobbyroad::Configure({Session("jingdian", 1, {kPlain, kRich}), Session("jingdian", 1, {kSmall, kSecond}),
                          Session("jingdian", 1, {kPlain})},
                         {Mode("jingdian", false, {0, 1}), Mode("jingji", false, {2})});
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_uUin = lobbytest::kUin;
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_n64Bean = kBeans;
    local.listen({LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING});
  }
  static LMOuterGameData* Outer() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }
  // Time for the selection timelines to end (0.07 s a frame, at most 9 frames).
  void Settle() { Tick(60); }
  bool AtTheTable() { return dynamic_cast<LMGameScene*>(m_engine.director()->getRunningScene()) != nullptr; }
  // The lobby open on the classic mode's first session, settled.
  void OpenClassicMode() {
    m_manager->replaceScene(LMOuterMainScene::kSceneName);
    Tick();
    ASSERT_NE(Lobby(), nullptr);
    Settle();
    Click(lobbyroad::ModeButton(1));
    Settle();
  }
  // The directory recommends a room of that scene.
  void RecommendRoomOf(int32_t scene) {
    roomtest::Recommend recommend;
    recommend.searchScene = static_cast<uint32_t>(scene);
    recommend.scene = static_cast<uint32_t>(scene);
    directory.SetReply(6100, roomtest::RecommendPara(recommend, nettest::kGameId));
  }
  // The directory recommends a room of that scene; the game peer seats the player.
  void AnswerEntryInto(int32_t scene) {
    RecommendRoomOf(scene);
    gamePeer.AnswerRoomEntry(SeatedAt7(kBeans));
  }
  // After the entry was clicked: the loading screen over the lobby, one room login at the game
  // peer for that scene, and the table scene once the game server has answered.
  void ExpectEnteredAtTheTable(int32_t scene, size_t recommendations, size_t logins) {
    EXPECT_TRUE(LoadingShown()) << "the loading screen covers the lobby";
    EXPECT_FALSE(AtTheTable());
    ASSERT_TRUE(TickUntil([&] { return gamePeer.CountOf(15801) > logins; })) << "the room login at the game peer";
    EXPECT_EQ(RecommendedScenes(recommendations), std::vector<uint32_t>{static_cast<uint32_t>(scene)});
    EXPECT_EQ(Outer()->m_nCurSelectSceneID, scene);
    EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->getSceneID(), scene);
    EXPECT_EQ(local.Heard(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING).size(), 1u) << "the loading screen asked for";
    EXPECT_TRUE(TickUntil([&] { return AtTheTable(); })) << "the table scene after the game server's answer";
    EXPECT_EQ(m_manager->getCurrentSceneName(), LMSceneManager::kGameScene);
    EXPECT_EQ(gamePeer.CountOf(15801), logins + 1);
    EXPECT_TRUE(RunUntil([&] { return Data()->m_userInfo.nRoomStatus == 4; })) << "in the room";
  }
  // The scenes the directory was asked to recommend a room of, from the given request on.
  std::vector<uint32_t> RecommendedScenes(size_t from) {
    std::vector<uint32_t> scenes;
    const std::vector<lobbytest::SentRequest> sent = Sent(6100);
    for (size_t i = from; i < sent.size(); ++i) {
      const auto request = Decode<AppQuickGameSvr::CReqRecommandRoom>(sent[i]);
      scenes.push_back(request ? request->stSearchInfo.stSearchTypeDefinedCondition.stSearchCondition.dwSceneID : 0u);
    }
    return scenes;
  }
};

// The loopback world's tables in the program folder (scenes, sessions, texts), read as at program
// start in place of the configuration above: three mode cards, the classic mode listing the one
// classic room, ranked play and the match mode listing its match sessions.
class LoopbackTablesWorld : public LobbySelectionRoadTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LobbySelectionRoadTest::SetUp());
    Outer()->m_vecSceneData.clear();
    Outer()->m_mapSceneData.clear();
    lobbyroad::Configure({}, {});
    m_savedStrings = Outer()->m_mapStringInfo;
    Outer()->m_mapStringInfo.clear();
    dir.write("Config/SceneInfo.ini", peers::SceneTable());
    dir.write("Config/SessionRoomCfgNew.ini", peers::SessionTable());
    dir.write("Config/StringInfo.ini", peers::StringTable());
    // The client's own number-unit table, as the program folder of a run holds it: without it
    // every amount of 10000 and more loses its unit word ("2" for 20000 beans).
    std::ifstream shipped(std::string(LM_RESOURCE_DIR) + "/Config/ChineserNumbe.ini", std::ios::binary);
    ASSERT_TRUE(shipped) << "the client ships the number-unit table";
    dir.write("Config/ChineserNumbe.ini",
              std::string((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>()));
    // The world's rank tiers, their rewards and the tier groups' texts.
    for (const auto& [path, bytes] : peers::RankedTableFiles()) dir.write(path, bytes);
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PROGRAM_INIT, nullptr);
    const SESSION_CFG& cfg = Outer()->m_SessionCfg;
    ASSERT_EQ(cfg.vecModeBtnCfg.size(), 4u) << "the session table read: the classic, ranked, match and wild modes";
    std::vector<std::string> modes;
    for (const MODE_BTN_CFG& mode : cfg.vecModeBtnCfg) modes.push_back(mode.strResource);
    EXPECT_EQ(modes, (std::vector<std::string>{"jingdian", "jingji", "bisai", "laizi"}));
    EXPECT_FALSE(cfg.vecModeBtnCfg[0].bChooseSession);
    EXPECT_EQ(cfg.vecModeBtnCfg[0].vecSessionBtnCfgIndex, (std::vector<int>{0, 4}));
    EXPECT_EQ(cfg.vecModeBtnCfg[1].vecSessionBtnCfgIndex, (std::vector<int>{1, 7, 8, 9})) << "a ranked family each";
    EXPECT_TRUE(cfg.vecModeBtnCfg[2].bChooseSession);
    EXPECT_EQ(cfg.vecModeBtnCfg[2].vecSessionBtnCfgIndex, (std::vector<int>{2, 3}));
    EXPECT_TRUE(cfg.vecModeBtnCfg[3].bChooseSession);
    EXPECT_EQ(cfg.vecModeBtnCfg[3].vecSessionBtnCfgIndex, (std::vector<int>{5, 6}));
    ASSERT_EQ(cfg.vecSessionBtnCfg.size(), 10u);
    EXPECT_EQ(cfg.vecSessionBtnCfg[1].nRoomPanelIndex, 4) << "the ranked panel";
    EXPECT_EQ(cfg.vecSessionBtnCfg[2].nMatchId, peers::kDailyMatch);
    EXPECT_EQ(cfg.vecSessionBtnCfg[3].nMatchId, peers::kWeekendMatch);
    for (const peers::WorldRoom& room : peers::WorldRooms()) {
      const LMOneSceneData* read = Outer()->getSceneDataBySceneID(room.scene);
      ASSERT_NE(read, nullptr) << "the scene table read: " << room.name;
      EXPECT_EQ(read->nPlayMode, room.playMode) << room.name;
      EXPECT_EQ(read->strSceneName, room.name);
    }
    EXPECT_EQ(Outer()->getStringByID(8), peers::StringTexts().at(8)) << "the string table read";
    const LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
    EXPECT_EQ(ranked->findFightDuanEntry(peers::kPlayerTier, peers::kPlayerStar).strName, "青铜III")
        << "the tier table read";
    EXPECT_EQ(ranked->getDuanGroupName(peers::kPlayerTier), "青铜") << "the tier groups read";
    EXPECT_EQ(ranked->getFightDuanRewards(peers::kPlayerTier).size(), 2u) << "the tier rewards read";
  }
  void TearDown() override {
    LobbySelectionRoadTest::TearDown();
    Outer()->m_mapStringInfo = m_savedStrings;
  }
  std::map<uint32_t, std::string> m_savedStrings;
};

// The loopback world's match mode: the directory answers the match list (16601), each match's
// series (16602), the joins (16605) and the starts (16607) as the local-servers tool does, on a
// match clock of the test's (30 seconds before a full minute, when the next game starts). The
// lobby's entry asks for the match list; the match card's click lists the match sessions of the
// listed matches; the daily match's click opens the match panel with a tab for each match of the
// mode, asks for the daily match's series and shows a row for each of its series; the weekend
// match's tab asks for that match's series and shows its rows.
class LoopbackMatchRoadTest : public LoopbackTablesWorld {
protected:
  // A match clock whose next full minute is 30 seconds away.
  static constexpr time_t kClockBase = 1767225570;

  void SetUp() override {
    m_signUps->SetClock([this] { return kClockBase + m_clockSkip; });
    directory.SetReplyMaker(16601, peers::MatchListPara);
    auto signUps = m_signUps;
    directory.SetReplyMaker(16602, [signUps](const peers::PeerPacket& request) { return signUps->Series(request); });
    directory.SetReplyMaker(16605, [signUps](const peers::PeerPacket& request) { return signUps->Join(request); });
    directory.SetReplyMaker(16607, [signUps](const peers::PeerPacket& request) { return signUps->Start(request); });
    ASSERT_NO_FATAL_FAILURE(LoopbackTablesWorld::SetUp());
  }
  void TearDown() override {
    LMMatchDataManager* store = LMMatchDataManager::getInstance();
    store->getAllMatchInfo().clear();
    store->setAllSeriesInfo({});
    store->setCurMatchId(0);
    LoopbackTablesWorld::TearDown();
  }
  // The matches the series requests from the given one on asked for, a repeat of the one before
  // counted once: when the match list's answer comes after the panel opened, the panel rebuilds
  // its tabs and asks for the shown match's series again.
  std::vector<int32_t> SeriesAsked(size_t from) {
    std::vector<int32_t> matches;
    const std::vector<lobbytest::SentRequest> sent = Sent(16602);
    for (size_t i = from; i < sent.size(); ++i) {
      const auto request = Decode<MarloOlympicSvr::CReqFetchSeriesList>(sent[i]);
      const int32_t match = request ? request->iMatchId : -1;
      if (matches.empty() || matches.back() != match) matches.push_back(match);
    }
    return matches;
  }
  static NDisplay::CRecipientOuterMatchView* MatchView() {
    return lobbyroad::Panel<NDisplay::CRecipientOuterMatchView>();
  }
  static LMMatchDialog* MatchDialog() { return MatchView() ? MatchView()->getMatchDialog() : nullptr; }
  // The titles of the match panel's rows, in order.
  static std::vector<std::string> RowTitles() {
    std::vector<std::string> titles;
    for (LMMatchItem* item : MatchDialog()->getItems()) {
      auto* title =
          dynamic_cast<cocos2d::ui::Label*>(item->getRow()->getOffspringByName("Label_item_title_SelectRoom02"));
      titles.push_back(title ? title->getStringValue() : "<no title>");
    }
    return titles;
  }
  static std::vector<std::string> SeriesTitles(const peers::LobbyMatch& match) {
    std::vector<std::string> titles;
    for (const peers::LobbySeries& series : match.series) titles.push_back(series.title);
    return titles;
  }
  // The row of that series, when the panel shows it.
  static LMMatchItem* RowOf(int32_t series) {
    for (LMMatchItem* item : MatchDialog()->getItems())
      if (item->getSeriesId() == series) return item;
    return nullptr;
  }
  // The lobby shown and settled, its match list read.
  void EnterTheLobby() {
    m_manager->replaceScene(LMOuterMainScene::kSceneName);
    Tick();
    ASSERT_NE(Lobby(), nullptr);
    Settle();
    ASSERT_TRUE(lobbyroad::ModesShown());
    ASSERT_TRUE(TickUntil([] { return LMMatchDataManager::getInstance()->getAllMatchInfo().size() == 2u; }))
        << "the match list";
  }

  std::shared_ptr<peers::MatchSignUps> m_signUps = std::make_shared<peers::MatchSignUps>();
  time_t m_clockSkip = 0;
};

// A match play mode of the loopback world: its match, the place of its series in the match, the
// unit manager of its table and whether the player enrols at the table (a normal match).
struct MatchMode {
  int playMode;
  int32_t match;
  size_t place;  // of the series in its match
  const std::type_info* manager;
  bool enrolsAtTable;
};

class LoopbackMatchModesWorld : public LoopbackMatchRoadTest {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoopbackMatchRoadTest::SetUp());
    peers::CLoopbackTable::Setup setup = peers::CLoopbackTable::SetupFor(7, 1, 101, lobbytest::kUin, kBeans, 1);
    setup.deck = m_deck;
    setup.wild = m_wild;
    auto rooms = std::make_unique<peers::CLoopbackTable>(setup);
    rooms->AnswerRoomLogins(gamePeer, 101);
    auto signUps = m_signUps;
    auto table = std::make_unique<peers::CMatchTable>(
        std::move(rooms), [signUps](peers::MatchEntry* entry) { return signUps->TakeEntry(entry); },
        [signUps] { return signUps->Now(); }, m_roundGames);
    m_table = table.get();
    gamePeer.HostBotTable(std::move(table));
  }
  static cocos2d::ui::Widget* TableWidget(const char* name) {
    cocos2d::ui::Widget* layout = LMGameScene::getGameLayout();
    return layout ? layout->getOffspringByName(name) : nullptr;
  }
  static std::string TableText(const char* holder, const char* name) {
    cocos2d::ui::Widget* parent = TableWidget(holder);
    cocos2d::ui::Widget* widget = parent ? parent->getOffspringByName(name) : nullptr;
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(widget)) return label->getStringValue();
    if (auto* font = dynamic_cast<cocos2d::ui::LabelBMFont*>(widget)) return font->getStringValue();
    return std::string("<no ") + name + ">";
  }

  peers::CMatchTable* m_table = nullptr;
  // Set before SetUp: the deck of every deal (empty: shuffled), the table's wild ranks and the
  // round's games.
  std::vector<uint8_t> m_deck;
  peers::WildRules m_wild;
  int m_roundGames = peers::CMatchTable::kGames;

  // Each match play mode of the loopback world reached from the lobby by clicks: the match
  // card, the match's session (and tab), and the free sign-up on the row of the mode's series.
  // The match server takes the join and makes the game ready, so the client starts it at once
  // (16607) under the loading screen; the start names the game server's room, scene and ticket
  // key, the room login enters the match, and the match table of that mode's unit manager opens.
  // The table asks for the match (15835): the enrolment panel shows the match's name; at a
  // global match it counts down to the start, half a minute away; at a normal match it offers
  // the enrolment, whose click (15830) the table takes full. When the game server's clock
  // reaches the start, the player's status comes (playing, round 1, game 1): the enrolment panel
  // goes, the side widget names the first game of the round and the game server deals it.
  void SignUpToTheFirstDeal(const MatchMode& c) {
    const peers::LobbyMatch& match = peers::LobbyMatches()[c.match == peers::kDailyMatch ? 0 : 1];
    ASSERT_LT(c.place, match.series.size());
    ASSERT_EQ(match.series[c.place].playMode, c.playMode);
    const int32_t scene = peers::MatchSceneOf(c.playMode);
    const int32_t seriesId = peers::MatchSeriesId(c.match, c.place);
    const int32_t gameId = peers::SeriesGameId(seriesId);
    ASSERT_NO_FATAL_FAILURE(EnterTheLobby());
    Click(lobbyroad::ModeButton(3));
    Settle();
    ASSERT_NE(lobbyroad::ListedSession(0), nullptr);
    Click(lobbyroad::ListedSession(0));
    Settle();
    ASSERT_NE(MatchDialog(), nullptr) << "the match panel";
    if (c.match == peers::kWeekendMatch) {
      ASSERT_TRUE(TickUntil([] { return !MatchDialog()->getItems().empty(); }));
      Click(MatchDialog()->getTabWidget(1));
      Settle();
    }
    ASSERT_TRUE(TickUntil([&] { return RowOf(seriesId) != nullptr; })) << "the series' row";
    Settle();

    // The free sign-up: the join, then at once the start of the ready game, under the loading.
    const size_t logins = gamePeer.CountOf(15801);
    const size_t recommendations = directory.CountOf(6100);
    Click(RowOf(seriesId)->getRow()->getOffspringByName("Btn_NoFe_SelectRoom02"));
    ASSERT_TRUE(TickUntil([&] { return directory.CountOf(16605) == 1u; })) << "the join";
    const auto join = Decode<MarloOlympicSvr::CReqJoinGame>(Sent(16605).back());
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->iSeriesId, seriesId);
    EXPECT_EQ(join->iGameId, gameId);
    ASSERT_TRUE(TickUntil([&] { return directory.CountOf(16607) == 1u; })) << "the start";
    const auto start = Decode<MarloOlympicSvr::CReqStartGame>(Sent(16607).back());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->iSeriesId, seriesId);
    EXPECT_EQ(start->iGameId, gameId);
    EXPECT_TRUE(m_signUps->Joined(gameId));
    ASSERT_TRUE(TickUntil([&] { return gamePeer.CountOf(15801) > logins; })) << "the room login";
    EXPECT_EQ(directory.CountOf(6100), recommendations) << "a match room is entered directly, not recommended";
    ASSERT_TRUE(TickUntil([&] { return AtTheTable(); })) << "the match table";
    EXPECT_TRUE(m_table->inMatch());
    EXPECT_EQ(m_table->match().series, seriesId);
    EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->getSceneID(), scene);
    EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->m_eLifeStyle, 3) << "a match entry";
    const LMFramework::CLogicUnitManagerBase* manager = logic->getInnerUnitManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(typeid(*manager), *c.manager) << typeid(*manager).name();
    EXPECT_EQ(dynamic_cast<LMGameScene*>(m_engine.director()->getRunningScene())->getMode(), GameSceneMode::Challenge);

    // The enrolment: the match asked for, its name and the count-down to its start.
    ASSERT_TRUE(TickUntil([&] { return gamePeer.CountOf(peers::CMatchTable::kSynPlayerInfoId) > 0; }))
        << "the match asked for";
    ASSERT_TRUE(TickUntil([] { return lobbyroad::Shown(TableWidget("Pnl_MatchEnroll")); })) << "the enrolment panel";
    const std::string title = match.series[c.place].title;
    EXPECT_TRUE(TickUntil([&] { return TableText("Pnl_MatchEnroll", "Lab_title") == title; }))
        << "the match's name: " << TableText("Pnl_MatchEnroll", "Lab_title");
    if (c.enrolsAtTable) {
      // A normal match: the enrol button, then the table full of players.
      ASSERT_TRUE(TickUntil([] { return lobbyroad::Shown(TableWidget("Btn_Enroll")); })) << "the enrol button";
      EXPECT_TRUE(lobbyroad::Shown(TableWidget("Panel_TimeType_Challenge")));
      Tick(20);
      EXPECT_EQ(m_table->gamesDealt(), 0) << "nothing dealt before the enrolment";
      Click(TableWidget("Btn_Enroll"));
      ASSERT_TRUE(TickUntil([&] { return gamePeer.CountOf(peers::CMatchTable::kEnrollId) == 1u; })) << "the enrolment";
      ASSERT_TRUE(TickUntil([] { return lobbyroad::Shown(TableWidget("Btn_Quit")); })) << "enrolled";
      EXPECT_EQ(TableText("Panel_TimeType_Challenge", "CLab_PlayerNum01"), "3");
      EXPECT_EQ(TableText("Panel_TimeType_Challenge", "CLab_PlayerNum02"), "0");
    } else {
      // A global match: signed up in the lobby, the count-down to its start.
      ASSERT_TRUE(TickUntil([] { return lobbyroad::Shown(TableWidget("Panel_TimeType_Time")); })) << "the count-down";
      const std::string clock = TableText("Panel_TimeType_Time", "LabelBMF_Clock");
      EXPECT_TRUE(clock.size() == 5u && clock.compare(0, 3, "00:") == 0 && clock != "00:00") << clock;
      EXPECT_FALSE(lobbyroad::Shown(TableWidget("Btn_Enroll")));
    }
    Tick(20);
    EXPECT_EQ(m_table->gamesDealt(), 0) << "nothing dealt before the start";

    // The start: the first game of the round told and dealt.
    m_clockSkip = 31;
    ASSERT_TRUE(TickUntil([&] { return m_table->gamesDealt() == 1; })) << "the first game dealt";
    ASSERT_TRUE(TickUntil([] {
      return LMDataManager::GetInstancePtr()->getCardManager()->GetHandCards(0)->GetCount() == 17;
    })) << "the deal at the table";
    EXPECT_TRUE(TickUntil([] { return TableText("Pnl_GameProgress", "Label_lunci") == "预赛-第1局"; }))
        << TableText("Pnl_GameProgress", "Label_lunci");
    EXPECT_FALSE(lobbyroad::Shown(TableWidget("Pnl_MatchEnroll"))) << "the enrolment panel is gone";
    EXPECT_EQ(m_table->rooms().deals(), 1);
  }
};

// The match play modes of the loopback world, each with its match, its series' place and the table's
// unit manager.
inline std::vector<MatchMode> MatchModes() {
  return {MatchMode{2, peers::kDailyMatch, 0, &typeid(NLogic::GameUnitManagerChallenge), true},
          MatchMode{3, peers::kDailyMatch, 1, &typeid(NLogic::GameUnitManagerChallengeWild), true},
          MatchMode{22, peers::kDailyMatch, 2, &typeid(NLogic::GameUnitManagerChallengeWildEx), true},
          MatchMode{29, peers::kDailyMatch, 3, &typeid(NLogic::GameUnitManagerChallenge), true},
          MatchMode{6, peers::kWeekendMatch, 0, &typeid(NLogic::GameUnitManagerChallenge), false},
          MatchMode{7, peers::kWeekendMatch, 1, &typeid(NLogic::GameUnitManagerChallengeWild), false},
          MatchMode{23, peers::kWeekendMatch, 2, &typeid(NLogic::GameUnitManagerChallengeWildEx), false},
          MatchMode{30, peers::kWeekendMatch, 3, &typeid(NLogic::GameUnitManagerChallenge), false}};
}

inline std::string MatchModeName(const ::testing::TestParamInfo<MatchMode>& info) {
  return "mode" + std::to_string(info.param.playMode);
}

}  // namespace lobbyloop
