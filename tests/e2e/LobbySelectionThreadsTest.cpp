// The lobby's road into a room over the real stack: the client logged in against the loopback
// peers (the lobby world), the real lobby scene on the shipped layouts with its selection
// panels, the real room units; a player clicks a play mode, a session tab and a room through the
// engine's view, and the room's quick entry reaches the directory and the game peer; the loading
// screen covers the lobby until the game server's answer brings the table scene. The quick
// start does the same with the room recommended for the player's beans. The loopback world's
// own tables, as the local-servers tool writes them, lead the same ways into its classic room,
// whose table welcomes the player with the fee and minimum the game server names, and its match
// card to the match panel with the matches the directory lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <set>

#include "Data/DataContext.h"
#include "Data/Sub/BankruptCareInfoManager.h"
#include "GameLogic/Logic/BehaviorPlayerInfo.h"
#include "GameLogic/NOVA/NovaEventHandler.h"
#include "Data/Source/CardType.h"
#include "Data/Sub/ServersTime.h"
#include "Display/InGameMain/RecipientResultCompetitive.h"
#include "Display/InGameMain/RecipientWidgetBankrupt.h"
#include "LoopbackLobbyWorld.h"
#include "Source/GUI/RichElement.h"
#include "peers/TableCards.h"

namespace {

using namespace lobbyloop;

TEST_F(LobbySelectionRoadTest, AModeATabAndARoomClickedEnterThatRoomAtTheGamePeer) {
  const size_t recommendations = directory.CountOf(6100);
  const size_t logins = gamePeer.CountOf(15801);
  // The classic mode: its first session's rooms on the first tab.
  OpenClassicMode();
  ASSERT_NE(ListedRoom(kPlain), nullptr) << "the first session's rooms";
  EXPECT_EQ(ListedRoom(kSecond), nullptr);
  // The second tab: the second session's rooms.
  Click(Control("Panel_SelectRoom_04", "Panel_Tab_Room_02"));
  Settle();
  NDisplay::UIRoomItem* room = ListedRoom(kSecond);
  ASSERT_NE(room, nullptr) << "the second session's rooms";
  EXPECT_EQ(ListedRoom(kPlain), nullptr);
  EXPECT_EQ(directory.CountOf(6100), recommendations) << "no entry before a room is clicked";
  EXPECT_EQ(gamePeer.CountOf(15801), logins);
  EXPECT_FALSE(LoadingShown());

  // The room: the directory recommends a room of its scene, the game peer takes the login.
  AnswerEntryInto(kSecond);
  Click(room->getItemRoot());
  ExpectEnteredAtTheTable(kSecond, recommendations, logins);
}

TEST_F(LobbySelectionRoadTest, TheQuickStartEntersTheRoomRecommendedForThePlayersBeans) {
  const size_t recommendations = directory.CountOf(6100);
  const size_t logins = gamePeer.CountOf(15801);
  OpenClassicMode();
  // With 5,000 beans: not the small room (up to 1,000) nor the rich one (from 50,000).
  AnswerEntryInto(kPlain);
  Click(Control("Pnl_QuickSelect", "Btn_QuickStart_main"));
  ExpectEnteredAtTheTable(kPlain, recommendations, logins);
}

TEST_F(LobbySelectionRoadTest, WithoutTheTablePackageARoomClickedWaitsForTheDownloadAndEntersNothing) {
  const size_t recommendations = directory.CountOf(6100);
  const size_t logins = gamePeer.CountOf(15801);
  OpenClassicMode();
  NDisplay::UIRoomItem* room = ListedRoom(kPlain);
  ASSERT_NE(room, nullptr);
  const int32_t chosen = Outer()->m_nCurSelectSceneID;
  // The package is still on its way: the room's click opens the wait over the lobby.
  lobbyroad::RecordTablePackage(dir, false);
  AnswerEntryInto(kPlain);
  EXPECT_FALSE(lobbyroad::DownloadWaitShown());
  Click(room->getItemRoot());
  Settle();
  EXPECT_TRUE(lobbyroad::DownloadWaitShown()) << "the wait for the table's package";
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(Outer()->m_nCurSelectSceneID, chosen) << "no room chosen";
  // Nothing goes out: no recommendation, no room login, the lobby stays.
  Tick(60);
  EXPECT_EQ(directory.CountOf(6100), recommendations);
  EXPECT_EQ(gamePeer.CountOf(15801), logins);
  EXPECT_TRUE(local.Heard(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING).empty());
  EXPECT_FALSE(AtTheTable());
  EXPECT_EQ(m_manager->getCurrentSceneName(), LMSceneManager::kOuterMainScene);
}

// The classic card's room is entered by its click or by quick start (the player has 5,000 beans).
// The game server answers the room login as the local-servers tool does, from its own table:
// with the room's rules, whose fee and entry minimum the table's chat welcomes the player with.
enum class LoopbackRoad { kRoom, kQuickStart };

class LoopbackTablesRoadTest : public LoopbackTablesWorld, public ::testing::WithParamInterface<LoopbackRoad> {
protected:
  static constexpr uint32_t kTablePlayerId = 101;
  // The directory recommends the scene's room; the game peer's own table, at table 7, seats the
  // player at chair 1.
  void AnswerEntryAtTheLoopbackTable(int32_t scene) {
    RecommendRoomOf(scene);
    auto table = std::make_unique<peers::CLoopbackTable>(
        peers::CLoopbackTable::SetupFor(7, 1, kTablePlayerId, lobbytest::kUin, kBeans, 1));
    table->AnswerRoomLogins(gamePeer, kTablePlayerId);
    gamePeer.HostBotTable(std::move(table));
  }
  // The texts of the table chat's history lines, in order.
  std::vector<std::string> ChatLines() {
    auto* table = dynamic_cast<LMGameScene*>(m_engine.director()->getRunningScene());
    if (table == nullptr) return {};
    NDisplay::CRecipientChat* chat = nullptr;
    for (NDisplay::IRecipient* recipient : table->getRecipients())
      if (auto* found = dynamic_cast<NDisplay::CRecipientChat*>(recipient)) chat = found;
    cocos2d::ui::CustomListView* history = chat ? chat->getHistoryList() : nullptr;
    std::vector<std::string> lines;
    for (unsigned i = 0; history && history->getItems() && i < history->getItems()->count(); ++i) {
      std::string line;
      cocos2d::CCArray* children = history->getItem(i)->getChildren();
      for (unsigned j = 0; children && j < children->count(); ++j)
        if (auto* rich = dynamic_cast<cocos2d::ui::RichText*>(children->objectAtIndex(j)))
          for (cocos2d::ui::RichElement* element : rich->getElements()) line += element->getText();
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_P(LoopbackTablesRoadTest, TheClassicCardsRoomIsEnteredByItsClickOrByQuickStart) {
  const size_t recommendations = directory.CountOf(6100);
  const size_t logins = gamePeer.CountOf(15801);
  LMInGameUserData* inGame = LMDataManager::GetInstancePtr()->getInGameUserData();
  ASSERT_EQ(inGame->m_unTicket, 0u);
  ASSERT_EQ(inGame->m_unMoneyLimit, 0u);
  OpenClassicMode();
  NDisplay::UIRoomItem* room = ListedRoom(peers::kClassicScene);
  ASSERT_NE(room, nullptr) << "the classic mode lists its room";
  AnswerEntryAtTheLoopbackTable(peers::kClassicScene);
  Click(GetParam() == LoopbackRoad::kRoom ? room->getItemRoot() : Control("Pnl_QuickSelect", "Btn_QuickStart_main"));
  ASSERT_NO_FATAL_FAILURE(ExpectEnteredAtTheTable(peers::kClassicScene, recommendations, logins));
  EXPECT_EQ(inGame->m_unTicket, 60u) << "the room's service fee";
  EXPECT_EQ(inGame->m_unMoneyLimit, 1000u) << "the room's entry minimum";
  Tick(10);
  const std::vector<std::string> lines = ChatLines();
  ASSERT_FALSE(lines.empty()) << "the table chat's welcome";
  EXPECT_EQ(lines.front(), "欢迎来到经典初级场，每局服务费60豆子，入场最少1000豆子");
}

INSTANTIATE_TEST_SUITE_P(Roads, LoopbackTablesRoadTest,
                         ::testing::Values(LoopbackRoad::kRoom, LoopbackRoad::kQuickStart),
                         [](const ::testing::TestParamInfo<LoopbackRoad>& road) {
                           return road.param == LoopbackRoad::kRoom ? "Room" : "QuickStart";
                         });

// The lobby's strip over the loopback world: the player holds 12,000 beans and is at level 12, as
// the directory tells; the number-unit table is the one the client ships. The strip shows the
// beans with their unit word and the level, and the ranked card (from level 3) is open. The
// classic room is entered by its click, where the game server's room login seats the player
// under the directory's record; the table's leave button leads back to the lobby (the game
// server answers the room logout), whose strip shows the same level and beans, the ranked card
// still open.
class LoopbackStripTest : public LoopbackTablesWorld {
protected:
  static constexpr uint32_t kTablePlayerId = 101;
  static constexpr int64_t kWorldBeans = 12000;
  static constexpr int16_t kWorldLevel = 12;
  static constexpr int32_t kPoolSeconds = 1800;
  void SetUp() override {
    // The directory's player, as the local-servers tool's: the login's player information and
    // the profile the lobby's strip asks for.
    peers::ProfileOwner owner;
    owner.uin = lobbytest::kUin;
    owner.nick = "本地玩家";
    owner.level = kWorldLevel;
    owner.experience = 3400;
    owner.beans = kWorldBeans;
    // The player holds the world's bean pool, half an hour left on the client's server clock.
    owner.poolEnd = LMServersTime::getInstance()->calcCurServersTime() + kPoolSeconds;
    owner.poolScene = peers::kBeanPoolScene;
    const peers::BitflagRecords records = peers::PlayerInfoRecords(owner);
    directory.SetReplyMaker(kPlayerInfoQuery, [records](const peers::PeerPacket& request) {
      return peers::BitflagAnswer(request, records);
    });
    directory.SetReplyMaker(16010,
                            [owner](const peers::PeerPacket& request) { return peers::ProfilePara(request, owner); });
    ASSERT_NO_FATAL_FAILURE(LoopbackTablesWorld::SetUp());
    // The login's own player information query, of the login's bits (this world's login stops
    // before its after-login chain): the pool among them.
    auto* info = Unit<NLogic::CBehaviorPlayerInfo>();
    ASSERT_NE(info, nullptr);
    info->QueryInfoBitFlag(NovaEventHandler::kLoginQueryFlag);
    ASSERT_TRUE(RunUntil([] {
      return LMDataManager::GetInstancePtr()->getBankruptCareInfoManager()->getTaoDouStatus() == 1;
    })) << "the pool told";
    // What the login scene's player information query takes from the directory (this world's
    // login runs below the game logic, which makes that query), in place of the selection
    // tests' own purse.
    LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
    self->m_n64Bean = kWorldBeans;
    self->m_nLevel = kWorldLevel;
  }
  static std::string StripText(const char* name) {
    LMOuterMainScene* lobby = lobbyroad::Lobby();
    cocos2d::ui::Widget* root = lobby ? lobby->getRootWidget() : nullptr;
    auto* label = dynamic_cast<cocos2d::ui::Label*>(root ? root->getOffspringByName(name) : nullptr);
    return label ? label->getStringValue() : std::string("<no ") + name + ">";
  }
  // The strip's beans and level and the ranked card's lock, as the player sees them.
  void ExpectTheStrip(const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(StripText("Label_douziNum_main"), "1.2万");
    EXPECT_EQ(StripText("Label_SelfLevel_main"), "LV.12");
    cocos2d::ui::Widget* ranked = lobbyroad::ModeButton(2);
    ASSERT_NE(ranked, nullptr) << "the ranked card";
    EXPECT_FALSE(lobbyroad::Shown(ranked->getOffspringByName("Img_lock"))) << "the ranked card is locked";
    EXPECT_TRUE(ranked->isTouchEnabled());
  }
};

// The time left on the lobby's bean-pool entrance, in seconds; -1 while no entrance shows.
int PoolEntranceSecondsLeft() {
  LMOuterMainScene* lobby = lobbyroad::Lobby();
  cocos2d::ui::Widget* entrance = lobby ? lobby->getRootWidget()->getOffspringByName("pnl_Taodou") : nullptr;
  auto* label = dynamic_cast<cocos2d::ui::Label*>(entrance ? entrance->getOffspringByName("Label_CountDown") : nullptr);
  if (!lobbyroad::Shown(label)) return -1;
  int hours = 0, minutes = 0, seconds = 0;
  if (std::sscanf(label->getStringValue().c_str(), "%d:%d:%d", &hours, &minutes, &seconds) != 3) return -1;
  return hours * 3600 + minutes * 60 + seconds;
}

TEST_F(LoopbackStripTest, TheStripShowsTheWorldsBeansAndLevelBeforeAndAfterATableVisit) {
  OpenClassicMode();
  ASSERT_NO_FATAL_FAILURE(ExpectTheStrip("in the lobby"));
  // The pool the login's player information told: the lobby's bean-pool entrance counts its
  // half hour down.
  ASSERT_TRUE(TickUntil([] { return PoolEntranceSecondsLeft() >= 0; })) << "the bean-pool entrance";
  const int left = PoolEntranceSecondsLeft();
  EXPECT_GT(left, kPoolSeconds - 120) << "the bean-pool entrance's time left";
  EXPECT_LE(left, kPoolSeconds);
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getBankruptCareInfoManager()->getSceneId(), peers::kBeanPoolScene);
  NDisplay::UIRoomItem* room = ListedRoom(peers::kClassicScene);
  ASSERT_NE(room, nullptr) << "the classic mode lists its room";
  RecommendRoomOf(peers::kClassicScene);
  peers::CLoopbackTable::Setup setup =
      peers::CLoopbackTable::SetupFor(7, 1, kTablePlayerId, lobbytest::kUin, kWorldBeans, 1);
  setup.player.level = kWorldLevel;
  auto owned = std::make_unique<peers::CLoopbackTable>(setup);
  peers::CLoopbackTable* table = owned.get();
  table->AnswerRoomLogins(gamePeer, kTablePlayerId);
  gamePeer.HostBotTable(std::move(owned));
  const size_t recommendations = directory.CountOf(6100);
  const size_t logins = gamePeer.CountOf(15801);
  Click(room->getItemRoot());
  ASSERT_NO_FATAL_FAILURE(ExpectEnteredAtTheTable(peers::kClassicScene, recommendations, logins));
  Tick(10);
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  EXPECT_EQ(self->m_nLevel, kWorldLevel) << "the room login's record";
  EXPECT_EQ(self->m_n64Bean, kWorldBeans);

  // The table's leave button: the room logout, answered, and the lobby again.
  cocos2d::ui::Widget* layout = LMGameScene::getGameLayout();
  ASSERT_NE(layout, nullptr);
  cocos2d::ui::Widget* leave = layout->getOffspringByName("But_tuifang_playing");
  ASSERT_TRUE(lobbyroad::Shown(leave)) << "the table's leave button";
  Click(leave);
  ASSERT_TRUE(TickUntil([&] { return lobbyroad::Lobby() != nullptr && table->logouts() == 1; }))
      << "back in the lobby, the room left at the game server";
  Settle();
  ASSERT_NO_FATAL_FAILURE(ExpectTheStrip("after the table"));
  EXPECT_EQ(self->m_nLevel, kWorldLevel);

  // Every file of the program folder the visit left that holds the account (its open id, or
  // the player's number in its name) is the user's alone, however it was written.
  std::vector<std::string> accountFiles;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().string();
    if (entry.path().filename().string().find(std::to_string(lobbytest::kUin)) != std::string::npos ||
        lmtest::ReadFile(path).find(lobbytest::kOpenId) != std::string::npos)
      accountFiles.push_back(path);
  }
  EXPECT_FALSE(accountFiles.empty()) << "the visit keeps the account somewhere";
  for (const std::string& file : accountFiles) EXPECT_EQ(lmtest::PermissionBits(file), 0600) << file;
}

// Each normal table of the loopback world reached from the lobby by clicks: the mode card, the
// session (where the mode lists its sessions first) or the room tab, and the room; the game
// server's room login seats the player at its table, and the table of the room's play mode opens
// with that mode's unit manager and table panels; the game starts there: the player's click on
// the start button sits down and the game server deals.
struct RoomMode {
  int playMode;
  int32_t scene;
  lobbyroad::Road road;
  const std::type_info* manager;
  GameSceneMode table;
};

class LoopbackModesWorld : public LoopbackTablesWorld, public ::testing::WithParamInterface<RoomMode> {
protected:
  // The lobby entered; the directory recommends a room of that scene and the game server answers
  // every room login from its table 7.
  void EnterTheLobbyOver(int32_t scene) {
    m_manager->replaceScene(LMOuterMainScene::kSceneName);
    Tick();
    ASSERT_NE(Lobby(), nullptr);
    Settle();
    RecommendRoomOf(scene);
    peers::CLoopbackTable::Setup setup = peers::CLoopbackTable::SetupFor(7, 1, 101, lobbytest::kUin, kBeans, 1);
    // The player's pool, on the servers' clock as the client keeps it.
    setup.pool = peers::tablemsg::WorldBeanPool(LMServersTime::getInstance()->calcCurServersTime());
    auto table = std::make_unique<peers::CLoopbackTable>(setup);
    table->AnswerRoomLogins(gamePeer, 101);
    m_rooms = table.get();
    gamePeer.HostBotTable(std::move(table));
  }
  peers::CLoopbackTable* m_rooms = nullptr;
  // The table's shown start button: the first round's (plain or beside the open-hand start);
  // null while none shows.
  static cocos2d::ui::Widget* StartButton() {
    cocos2d::ui::Widget* layout = LMGameScene::getGameLayout();
    if (layout == nullptr) return nullptr;
    for (const char* set : {"Img_StartGame_button", "Img_Start_button", "Img_Start_button_BanShare"}) {
      cocos2d::ui::Widget* holder = layout->getOffspringByName(set);
      cocos2d::ui::Widget* button = holder ? holder->getChildByName("Btn_startgame") : nullptr;
      if (lobbyroad::Shown(button)) return button;
    }
    cocos2d::ui::Widget* plain = layout->getOffspringByName("Btn_startgame_mid");
    return lobbyroad::Shown(plain) ? plain : nullptr;
  }
  // The player clicks the table's start button: the sit-down.
  void ClickStart() {
    ASSERT_TRUE(TickUntil([] { return StartButton() != nullptr; })) << "the start button";
    const size_t sitDowns = gamePeer.CountOf(15803);
    Click(StartButton());
    EXPECT_TRUE(TickUntil([&] { return gamePeer.CountOf(15803) == sitDowns + 1; })) << "the sit-down";
  }
  // The game starts: the game server deals and the player's 17 cards reach the table.
  void ExpectTheDeal() {
    EXPECT_TRUE(TickUntil([] {
      return LMDataManager::GetInstancePtr()->getCardManager()->GetHandCards(0)->GetCount() == 17;
    })) << "the deal";
    EXPECT_EQ(m_rooms->deals(), 1);
  }
  // The running table is the mode's: its unit manager and table panels.
  void ExpectTheTableOf(const RoomMode& c) {
    const LMFramework::CLogicUnitManagerBase* manager = logic->getInnerUnitManager();
    ASSERT_NE(manager, nullptr) << "the table's unit manager";
    EXPECT_EQ(typeid(*manager), *c.manager) << typeid(*manager).name();
    auto* scene = dynamic_cast<LMGameScene*>(m_engine.director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getMode(), c.table);
  }
};

class LoopbackRoomModesRoadTest : public LoopbackModesWorld {
protected:
  // The bean-pool table's side panel, as the player reads it: the time left until the player's
  // pool closes (half an hour from the room login), in the world's minutes-and-seconds text with
  // no placeholder left unfilled, the score the pool asks for and its reward.
  void ExpectThePoolsTimeLeft() {
    auto* scene = dynamic_cast<LMGameScene*>(m_engine.director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    NDisplay::CRecipientWidgetBankrupt* pool = nullptr;
    for (NDisplay::IRecipient* recipient : scene->getRecipients())
      if (auto* found = dynamic_cast<NDisplay::CRecipientWidgetBankrupt*>(recipient)) pool = found;
    ASSERT_NE(pool, nullptr) << "the bean-pool side panel";
    cocos2d::ui::Widget* top = pool->getTopPanel();
    auto* left =
        dynamic_cast<cocos2d::ui::Label*>(top ? top->getOffspringByName("CLab_Bankrupt_Tips_LeftTime") : nullptr);
    ASSERT_NE(left, nullptr) << "the time left";
    EXPECT_TRUE(lobbyroad::Shown(left));
    const std::string text = left->getStringValue();
    EXPECT_TRUE(text == "30分00秒" || (text.size() == 10 && text.compare(0, 5, "29分") == 0 &&
                                       text.compare(7, 3, "秒") == 0 && text[5] >= '0' && text[5] <= '5'))
        << text;
    auto labelText = [top](const char* name) {
      auto* label = dynamic_cast<cocos2d::ui::Label*>(top->getOffspringByName(name));
      return label != nullptr ? label->getStringValue() : std::string("(none)");
    };
    EXPECT_EQ(labelText("CLab_Bankrupt_Tips_Score"), "300") << "the score the pool asks for";
    EXPECT_NE(labelText("CLab_Bankrupt_Tips_Reward").find("5000"), std::string::npos)
        << labelText("CLab_Bankrupt_Tips_Reward");
  }
};

TEST_P(LoopbackRoomModesRoadTest, TheModesRoomOpensItsTable) {
  const RoomMode& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnterTheLobbyOver(c.scene));
  const size_t recommendations = directory.CountOf(6100);
  const size_t logins = gamePeer.CountOf(15801);
  ASSERT_NO_FATAL_FAILURE(lobbyroad::ClickToTheRoom(c.road, c.scene, [this](int n) { Tick(n); }));
  ASSERT_NO_FATAL_FAILURE(ExpectEnteredAtTheTable(c.scene, recommendations, logins));
  ExpectTheTableOf(c);
  if (c.table == GameSceneMode::Bankrupt) ExpectThePoolsTimeLeft();
  ASSERT_NO_FATAL_FAILURE(ClickStart());
  ExpectTheDeal();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LoopbackRoomModesRoadTest,
    ::testing::Values(
        RoomMode{0, peers::kClassicScene, {1, -1, 1}, &typeid(NLogic::CGameUnitManagerNormal), GameSceneMode::Normal},
        RoomMode{26, peers::kPlainScene, {1, -1, 1}, &typeid(NLogic::CGameUnitManagerNormal), GameSceneMode::Normal},
        RoomMode{
            28, peers::kBeanPoolScene, {1, -1, 2}, &typeid(NLogic::CGameUnitManagerNormal), GameSceneMode::Bankrupt},
        RoomMode{1, peers::kWildScene, {4, 0, 1}, &typeid(NLogic::CGameUnitManagerWild), GameSceneMode::Normal},
        RoomMode{21, peers::kTwoWildScene, {4, 1, 1}, &typeid(NLogic::CGameUnitManagerWildEx), GameSceneMode::Normal}),
    [](const ::testing::TestParamInfo<RoomMode>& info) { return "mode" + std::to_string(info.param.playMode); });

// Each ranked family of the loopback world reached from the lobby by clicks: the ranked card
// opens the ranked panel on its sessions (the directory tells that no run goes on); a player new
// to ranked play first meets the spotlight guide over the panel, three steps each closed by a
// click anywhere, which the clicks do not pass; then the family's session shows its room, and
// the room's click enrols there (16202, for that room's scene); the directory's enrolment begins
// a run, the game server's room login seats the player, and the ranked table opens with that
// family's unit manager.
class LoopbackRankedModesRoadTest : public LoopbackModesWorld {
protected:
  static constexpr int kGuideSteps = 3;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoopbackModesWorld::SetUp());
    peers::LobbyPlayer player;
    player.uin = lobbytest::kUin;
    player.level = 12;
    runs = std::make_shared<peers::RankedRuns>(player);
    directory.SetReplyMaker(16201, [this](const peers::PeerPacket& request) { return runs->Detail(request); });
    directory.SetReplyMaker(16202, [this](const peers::PeerPacket& request) { return runs->Enrol(request); });
    directory.SetReplyMaker(16204, [this](const peers::PeerPacket& request) { return runs->End(request); });
    LMDataManager::GetInstancePtr()->getCompetitiveData()->m_nPower = 10;
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_nLevel = 12;
  }
  void TearDown() override {
    LMDataManager::GetInstancePtr()->getCompetitiveData()->clearData();
    LoopbackModesWorld::TearDown();
  }
  // The ranked panel's list item at that place (scene < 0), or the room of that scene.
  static cocos2d::ui::Widget* RankedItem(const char* list, unsigned place, int32_t scene) {
    auto* ranks = lobbyroad::Panel<NDisplay::LMSelectPlayCompetitive>();
    cocos2d::ui::Widget* root = ranks ? ranks->getSelectPlay() : nullptr;
    auto* items = dynamic_cast<cocos2d::ui::ListView*>(root ? root->getOffspringByName(list) : nullptr);
    unsigned seen = 0;
    for (unsigned i = 0; items && i < items->getItems()->count(); ++i) {
      auto* item = dynamic_cast<NDisplay::UISelectItem*>(items->getItem(i));
      if (item == nullptr) continue;
      auto* room = dynamic_cast<NDisplay::UIRoomItem*>(item);
      if (scene < 0 ? seen++ == place : room && room->getSceneID() == scene) return item->getItemRoot();
    }
    return nullptr;
  }
  // The table of EnterTheLobbyOver plays by itself from its deal on, seats the player with the
  // hearts of the run and settles each game's points in the run.
  void SeatWithTheRunsHearts() {
    m_rooms->setPlaysItself();
    m_rooms->setResultNotes([this](const GameSvr::TableMsgResult& result) {
      return std::vector<GameSvr::TableMsg>{runs->Settle(result, m_rooms->playerChair())};
    });
    gamePeer.SetReplyMaker(peers::CGamePeer::kLoginId, [this](const peers::PeerPacket&) {
      m_rooms->setPlayerHearts(runs->Hearts());
      return m_rooms->RoomLoginReply(101);
    });
  }
  // The ranked table's result board, shown; null while none shows.
  NDisplay::CRecipientResultCompetitive* ShownBoard() {
    auto* scene = dynamic_cast<LMGameScene*>(m_engine.director()->getRunningScene());
    for (NDisplay::IRecipient* recipient : scene ? scene->getRecipients() : std::vector<NDisplay::IRecipient*>())
      if (auto* board = dynamic_cast<NDisplay::CRecipientResultCompetitive*>(recipient))
        if (board->getResultLayout() && lobbyroad::Shown(board->getResultLayout())) return board;
    return nullptr;
  }
  // Whether a shown label under the node reads that text.
  static bool TextShown(cocos2d::CCNode* node, const std::string& text) {
    if (node == nullptr || !node->isVisible()) return false;
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(node))
      if (label->getStringValue() == text) return true;
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
      if (TextShown(dynamic_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), text)) return true;
    return false;
  }
  // The board's shown progress box: the player's tier's milestones and its star's score on the
  // bar, and the text of the score the star still needs at one of the scores given (the score
  // before the game, or after it once the bar has run); the board offers the next game, not the
  // run's end.
  static void ExpectTheTiersProgress(cocos2d::ui::Widget* board, std::initializer_list<int32_t> scores) {
    cocos2d::ui::Widget* box = nullptr;
    for (const char* holder : {"Pnl_CurtainLose", ""}) {
      cocos2d::ui::Widget* parent = *holder ? board->getOffspringByName(holder) : board;
      cocos2d::ui::Widget* found = parent ? parent->getOffspringByName("Pnl_GotScoreBar") : nullptr;
      if (lobbyroad::Shown(found)) {
        box = found;
        break;
      }
    }
    ASSERT_NE(box, nullptr) << "the progress box";
    cocos2d::ui::Widget* points = box->getOffspringByName("Pnl_Progress");
    ASSERT_TRUE(lobbyroad::Shown(points));
    // The points stand one after another along the bar, on it.
    std::vector<float> places;
    cocos2d::CCArray* children = points->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
      auto* point = static_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i));
      if (!point->isVisible()) continue;
      places.push_back(point->getPositionX());
      EXPECT_FLOAT_EQ(point->getPositionY(), 0.f);
    }
    ASSERT_EQ(places.size(), std::size(peers::kTierMilestones) + 1) << "the milestones and the star's score";
    for (size_t i = 0; i < places.size(); ++i) {
      EXPECT_GT(places[i], i == 0 ? 0.f : places[i - 1] + 10.f) << "point " << i << " after the one before";
      EXPECT_LT(places[i], points->getSize().width) << "point " << i << " on the bar";
    }
    auto* text = dynamic_cast<cocos2d::ui::RichText*>(box->getOffspringByName("RLab_Txt"));
    ASSERT_NE(text, nullptr) << "the score text";
    ASSERT_FALSE(text->getElements().empty());
    const std::string missing = text->getElements().front()->getText();
    bool matches = false;
    for (int32_t score : scores)
      matches = matches || missing == "还差" + std::to_string(peers::kScoreToStar - score) + "分,";
    EXPECT_TRUE(matches) << missing;
    // The text stands on its plate, inside the box, not beside the board.
    const auto* plate = box->getOffspringByName("Img_Txt");
    const float textLeft = text->convertToWorldSpace(cocos2d::CCPointZero).x;
    const float textRight = text->convertToWorldSpace(cocos2d::CCPoint(text->getContentSize().width, 0)).x;
    const float plateLeft = plate->convertToWorldSpace(cocos2d::CCPointZero).x;
    const float plateRight = plate->convertToWorldSpace(cocos2d::CCPoint(plate->getContentSize().width, 0)).x;
    EXPECT_GT(textRight, textLeft) << "the text has a width";
    EXPECT_GE(textLeft, plateLeft) << "the text's left end on the plate";
    EXPECT_LE(textRight, plateRight) << "the text's right end on the plate";
    EXPECT_GE(plateLeft, box->convertToWorldSpace(cocos2d::CCPointZero).x) << "the plate in the box";
    EXPECT_LE(plateRight, box->convertToWorldSpace(cocos2d::CCPoint(box->getSize().width, 0)).x)
        << "the plate in the box";
    cocos2d::ui::Widget* buttons = board->getOffspringByName("Pnl_Buttons");
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->getOffspringByName("Pnl_NextGame")->isVisible()) << "the next game offered";
    EXPECT_FALSE(buttons->getOffspringByName("Pnl_ForceEnd")->isVisible()) << "the run's end not offered";
  }
  std::shared_ptr<peers::RankedRuns> runs;
  // The newbie spotlight over the lobby, when shown.
  cocos2d::ui::Widget* GuideMask() {
    cocos2d::ui::Widget* mask = Lobby()->getRootWidget()->getOffspringByName("Pnl_CompetitiveGuideMask");
    return lobbyroad::Shown(mask) ? mask : nullptr;
  }
};

TEST_P(LoopbackRankedModesRoadTest, TheFamilysRoomEnrolsAndOpensItsTable) {
  using NDisplay::LMSelectPlayCompetitive;
  const RoomMode& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnterTheLobbyOver(c.scene));
  SeatWithTheRunsHearts();
  EXPECT_FALSE(runs->InFight()) << "no run before the enrolment";
  const size_t fetches = directory.CountOf(16201);
  Click(lobbyroad::ModeButton(2));
  auto* ranks = lobbyroad::Panel<LMSelectPlayCompetitive>();
  ASSERT_NE(ranks, nullptr) << "the lobby's ranked panel";
  ASSERT_TRUE(TickUntil([&] {
    return lobbyroad::Shown(ranks->getSelectPlay()) && ranks->getSubPanel() == LMSelectPlayCompetitive::kSubSessions &&
           directory.CountOf(16201) > fetches;
  })) << "the ranked panel's sessions, the run asked for: view "
      << ranks->getSubPanel();
  Settle();
  EXPECT_TRUE(TextShown(ranks->getSelectPlay(), "青铜III")) << "the player's tier on the ranked panel";
  cocos2d::ui::Widget* sessionItem =
      RankedItem("ListView_SelectSession", static_cast<unsigned>(c.road.sessionEntry), -1);
  ASSERT_NE(sessionItem, nullptr);
  // Each click on the session while the spotlight shows closes one step and nothing else.
  int steps = 0;
  for (; GuideMask() != nullptr && steps <= kGuideSteps; ++steps) {
    Click(sessionItem);
    Settle();
    EXPECT_EQ(ranks->getSubPanel(), LMSelectPlayCompetitive::kSubSessions) << "the step's click went no further";
  }
  EXPECT_EQ(steps, kGuideSteps) << "the spotlight's steps for a player new to ranked play";
  ASSERT_EQ(GuideMask(), nullptr) << "the spotlight is through";
  ASSERT_NO_FATAL_FAILURE(Click(sessionItem));
  Settle();
  ASSERT_EQ(ranks->getSubPanel(), LMSelectPlayCompetitive::kSubRooms) << "the session's rooms";
  // The session's game type, its room's card-rule family, is the one a quick start remembers.
  const int family = c.playMode == 4 ? 1 : c.playMode == 5 ? 2 : c.playMode == 24 ? 3 : 4;
  EXPECT_EQ(Outer()->m_nCurSelectGameType, family);
  EXPECT_EQ(Outer()->m_nCurSelectPlayModeIndex, 1) << "the ranked card";
  const size_t enrolments = directory.CountOf(16202);
  const size_t logins = gamePeer.CountOf(15801);
  ASSERT_NO_FATAL_FAILURE(Click(RankedItem("ListView_SelectRoom", 0, c.scene)));
  ASSERT_TRUE(TickUntil([&] { return directory.CountOf(16202) > enrolments; })) << "the enrolment";
  const auto enrol = Decode<FightSvr::CReqEnrollFight>(Sent(16202).back());
  ASSERT_NE(enrol, nullptr);
  EXPECT_EQ(enrol->iSceneID, c.scene);
  EXPECT_TRUE(runs->InFight()) << "the enrolment begins a run";
  EXPECT_EQ(runs->Hearts(), 2);
  ASSERT_TRUE(TickUntil([&] { return gamePeer.CountOf(15801) > logins; })) << "the room login";
  ASSERT_TRUE(TickUntil([&] { return AtTheTable(); })) << "the ranked table";
  EXPECT_EQ(gamePeer.CountOf(15801), logins + 1);
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->getSceneID(), c.scene);
  EXPECT_TRUE(RunUntil([&] { return Data()->m_userInfo.nRoomStatus == 4; })) << "in the room";
  ExpectTheTableOf(c);
  ExpectTheDeal();
  // The table seated the player with the run's two hearts: the run goes on, nobody asks for its
  // end, and the hand, played by the table, ends on the ranked result board; no settlement
  // failure shows.
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getCompetitiveData()->m_stFightInfor.iCurHeart, 2);
  ASSERT_TRUE(TickUntil([&] { return ShownBoard() != nullptr; }, 20000)) << "the ranked result board";
  EXPECT_EQ(directory.CountOf(16204), 0u) << "the run's end asked for";
  EXPECT_TRUE(runs->InFight());
  EXPECT_TRUE(AtTheTable());
  Tick(600);
  EXPECT_NE(ShownBoard(), nullptr);
  EXPECT_FALSE(TextShown(m_engine.director()->getRunningScene(), peers::StringTexts().at(83)))
      << "the settlement failure";
  // The player's tier as the fight service told it, whose progress the board shows.
  const LMCompetitiveData* tiers = LMDataManager::GetInstancePtr()->getCompetitiveData();
  EXPECT_EQ(tiers->m_iCurFightDuanID, peers::kPlayerTier);
  EXPECT_EQ(tiers->m_iFightScore2AddStar, peers::kScoreToStar);
  ExpectTheTiersProgress(ShownBoard()->getResultLayout(), {1000, runs->Score()});
  // The game's points as the table settled them: a win's points (the player's multiple's and the
  // round win's) on the board and in the run's score, a loss's heart taken in the client's run
  // and the world's, which the next room login names.
  const int chair = m_rooms->playerChair();
  const GameSvr::TableMsgResult& result = m_rooms->result();
  const LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  if (result.allOffsetScore[chair] > 0) {
    const int32_t points = static_cast<int32_t>(result.allMulti[chair]) * peers::RankedRuns::kPointsPerMultiple +
                           peers::RankedRuns::kRoundWinPoints;
    EXPECT_EQ(ranked->m_nGameingScore, points) << "the game's points";
    EXPECT_EQ(ranked->m_nRoundWinScore, peers::RankedRuns::kRoundWinPoints);
    EXPECT_EQ(ranked->m_stFightInfor.iCurScore, runs->Score());
    EXPECT_EQ(runs->Score(), 1000 + points);
    EXPECT_EQ(ranked->m_stFightInfor.iCurHeart, 2);
    EXPECT_EQ(runs->Hearts(), 2);
  } else {
    EXPECT_EQ(ranked->m_nGameingScore, 0);
    EXPECT_EQ(ranked->m_stFightInfor.iCurHeart, 1) << "the lost game's heart";
    EXPECT_EQ(runs->Hearts(), 1);
    EXPECT_EQ(runs->Score(), 1000);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, LoopbackRankedModesRoadTest,
                         ::testing::Values(RoomMode{4,
                                                    peers::kRankedScene,
                                                    {2, 0, 1},
                                                    &typeid(NLogic::CGameUnitManagerCompetitive),
                                                    GameSceneMode::Competitive},
                                           RoomMode{5,
                                                    peers::kRankedWildScene,
                                                    {2, 1, 1},
                                                    &typeid(NLogic::CGameUnitManagerCompetitiveWild),
                                                    GameSceneMode::Competitive},
                                           RoomMode{24,
                                                    peers::kRankedTwoWildScene,
                                                    {2, 2, 1},
                                                    &typeid(NLogic::CGameUnitManagerCompetitiveWildEx),
                                                    GameSceneMode::Competitive},
                                           RoomMode{27,
                                                    peers::kRankedPlainScene,
                                                    {2, 3, 1},
                                                    &typeid(NLogic::CGameUnitManagerCompetitive),
                                                    GameSceneMode::Competitive}),
                         [](const ::testing::TestParamInfo<RoomMode>& info) {
                           return "mode" + std::to_string(info.param.playMode);
                         });

// A shown widget of that name under the node (depth first), or null.
cocos2d::ui::Widget* ShownNamed(cocos2d::CCNode* node, const std::string& name) {
  if (node == nullptr || !node->isVisible()) return nullptr;
  auto* widget = dynamic_cast<cocos2d::ui::Widget*>(node);
  if (widget && widget->getName() == name) return widget;
  cocos2d::CCArray* children = node->getChildren();
  for (unsigned i = 0; children && i < children->count(); ++i)
    if (cocos2d::ui::Widget* found = ShownNamed(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), name))
      return found;
  return nullptr;
}

// The player ends his ranked run himself, from the lobby: with a run under way the ranked card
// opens the ranked panel on the run's continue view (the run's score and the score its star
// still needs); its abandon button asks first, and the dialog's confirmation sends the run's end
// (16204, reason 3: given up) for the run's room; the fight service ends the run, and the panel
// goes back to the ranked sessions, no run on.
class LoopbackRankedRunEndTest : public LoopbackRankedModesRoadTest {};

TEST_P(LoopbackRankedRunEndTest, TheRankedPanelsAbandonEndsTheRun) {
  using NDisplay::LMSelectPlayCompetitive;
  const RoomMode& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnterTheLobbyOver(c.scene));
  // A run under way at the fight service: the ranked panel's first showing learns it (the fight
  // detail), the change-mode button closes the panel, and the ranked card opens it again on the
  // run.
  runs->Begin(c.scene);
  const LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  Click(lobbyroad::ModeButton(2));
  auto* ranks = lobbyroad::Panel<LMSelectPlayCompetitive>();
  ASSERT_NE(ranks, nullptr);
  ASSERT_TRUE(TickUntil([&] { return ranked->m_stFightInfor.bInStyle; })) << "the run told";
  Settle();
  for (int steps = 0; GuideMask() != nullptr && steps <= kGuideSteps; ++steps) {
    Click(ranks->getSelectPlay());
    Settle();
  }
  cocos2d::ui::Widget* change = ShownNamed(ranks->getSelectPlay(), "Btn_huanwanfa");
  ASSERT_NE(change, nullptr) << "the change-mode button";
  Click(change);
  Settle();
  Click(lobbyroad::ModeButton(2));
  ASSERT_TRUE(TickUntil([&] {
    return lobbyroad::Shown(ranks->getSelectPlay()) && ranks->getSubPanel() == LMSelectPlayCompetitive::kSubContinue;
  })) << "the run's continue view: view "
      << ranks->getSubPanel();
  Settle();
  cocos2d::CCNode* lobby = m_engine.director()->getRunningScene();
  // A player new to ranked play first meets the spotlight's steps, each closed by a click.
  for (int steps = 0; GuideMask() != nullptr && steps <= kGuideSteps; ++steps) {
    Click(ranks->getSelectPlay());
    Settle();
  }
  ASSERT_EQ(GuideMask(), nullptr) << "the spotlight is through";
  EXPECT_TRUE(TextShown(lobby, "1000")) << "the run's score";
  EXPECT_TRUE(TextShown(lobby, "还差" + std::to_string(peers::kScoreToStar - 1000) + "分晋级")) << "the star's score";
  cocos2d::ui::Widget* abandon = ShownNamed(lobby, "CBtn_Abandon");
  ASSERT_NE(abandon, nullptr) << "the abandon button";
  Click(abandon);
  Settle();
  EXPECT_EQ(directory.CountOf(16204), 0u) << "nothing ended before the confirmation";
  cocos2d::ui::Widget* confirm = nullptr;
  ASSERT_TRUE(TickUntil([&] {
    return (confirm = ShownNamed(m_engine.director()->getRunningScene(), "Btn_queding_tips")) != nullptr;
  })) << "the abandon's question";
  Click(confirm);
  ASSERT_TRUE(TickUntil([&] { return directory.CountOf(16204) == 1; })) << "the run's end";
  const auto end = Decode<FightSvr::CReqEndFight>(Sent(16204).back());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->iEndReason, LMSelectPlayCompetitive::kEndAbandoned);
  EXPECT_EQ(end->dwUin, lobbytest::kUin);
  EXPECT_FALSE(runs->InFight()) << "the run ended at the fight service";
  EXPECT_EQ(runs->Ends(), 1);
  ASSERT_TRUE(TickUntil([&] {
    return !LMDataManager::GetInstancePtr()->getCompetitiveData()->m_stFightInfor.bInStyle &&
           ranks->getSubPanel() == LMSelectPlayCompetitive::kSubSessions && lobbyroad::Shown(ranks->getSelectPlay());
  })) << "the ranked sessions again, no run on: view "
      << ranks->getSubPanel();
  EXPECT_EQ(directory.CountOf(16204), 1u);
  EXPECT_FALSE(AtTheTable());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LoopbackRankedRunEndTest,
    ::testing::Values(RoomMode{
        4, peers::kRankedScene, {2, 0, 1}, &typeid(NLogic::CGameUnitManagerCompetitive), GameSceneMode::Competitive}),
    [](const ::testing::TestParamInfo<RoomMode>& info) { return "mode" + std::to_string(info.param.playMode); });

// Each match play mode from the series' sign-up in the lobby to its first game dealt at its match
// table (LoopbackMatchModesWorld::SignUpToTheFirstDeal).
class LoopbackMatchModesRoadTest : public LoopbackMatchModesWorld, public ::testing::WithParamInterface<MatchMode> {};

TEST_P(LoopbackMatchModesRoadTest, TheSeriesSignUpStartsItsMatchTableAndItsFirstGame) {
  SignUpToTheFirstDeal(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modes, LoopbackMatchModesRoadTest, ::testing::ValuesIn(MatchModes()), MatchModeName);

// A request to a service of the world as the client packs it, and a service's answer as a packet.
template <class Request>
peers::PeerPacket Asked(Request& request) {
  peers::PeerPacket packet;
  packet.para = peers::PackedPara(request);
  return packet;
}
peers::PeerPacket Answered(const std::string& para) {
  peers::PeerPacket packet;
  packet.para = para;
  return packet;
}

// The fight service's run memory: no run at first; an enrolment begins one in its scene with two
// hearts of three, which the fight detail tells; the end of the fight ends it, tells it ended
// with the reason asked for echoed, and the detail then tells no run.
// A run's games settled at their results: a win's points (the player's multiple's and the round
// win's) go to the run's score and the streak, the message telling the hearts held; a loss takes
// a heart (the message telling the hearts before it, which the client counts down itself), ends
// the streak and earns nothing; the hearts stop at none; outside a run nothing changes.
TEST(LoopbackRankedRuns, EachGamesResultSettlesItsPointsOrTakesAHeart) {
  peers::LobbyPlayer player;
  player.uin = lobbytest::kUin;
  peers::RankedRuns runs(player);
  constexpr int kChair = 1;
  auto resultOf = [](int64_t playerScore, int64_t multiple) {
    GameSvr::TableMsgResult result;
    result.allOffsetScore[kChair] = playerScore;
    result.allMulti[kChair] = multiple;
    return result;
  };
  const GameSvr::TableMsg outside = runs.Settle(resultOf(-200, 2), kChair);
  EXPECT_EQ(outside.stBody.stChallengePoint.iCurHeart, 0);
  EXPECT_EQ(runs.Score(), 0) << "no run";
  runs.Begin(peers::kRankedScene);
  struct Case {
    const char* what;
    int64_t score, multiple;
    int win, heartsTold, points, roundWin, streak;
    int16_t heartsAfter;
    int32_t scoreAfter;
  };
  const Case cases[] = {
      {"a win at four", 400, 4, 1, 2, 4 * 10 + 20, 20, 1, 2, 1060},
      {"a second win", 100, 1, 1, 2, 1 * 10 + 20, 20, 2, 2, 1090},
      {"a loss", -200, 2, 0, 2, 0, 0, 0, 1, 1090},
      {"the last heart", -100, 1, 0, 1, 0, 0, 0, 0, 1090},
      {"no heart left to take", -100, 1, 0, 0, 0, 0, 0, 0, 1090},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GameSvr::TableMsg settled = runs.Settle(resultOf(c.score, c.multiple), kChair);
    EXPECT_EQ(settled.iMsgType, 17);
    const GameSvr::TableMsgChallengePoint& points = settled.stBody.stChallengePoint;
    EXPECT_EQ(points.bWin, c.win);
    EXPECT_EQ(points.iCurHeart, c.heartsTold);
    EXPECT_EQ(points.iGameingScore, c.points);
    EXPECT_EQ(points.iRoundWinScore, c.roundWin);
    EXPECT_EQ(points.iContinueWin, c.streak);
    EXPECT_EQ(points.iPointUpCount, 0);
    EXPECT_EQ(runs.Hearts(), c.heartsAfter);
    EXPECT_EQ(runs.Score(), c.scoreAfter);
    EXPECT_EQ(runs.Streak(), c.streak);
  }
}

TEST(LoopbackRankedRuns, AnEnrolmentBeginsARunAndTheEndOfTheFightEndsIt) {
  peers::LobbyPlayer player;
  player.uin = lobbytest::kUin;
  player.level = 12;
  peers::RankedRuns runs(player);
  FightSvr::CReqFetchFightDetail fetch;
  fetch.dwUin = player.uin;
  auto detail = [&] {
    return peers::UnpackedRequest<FightSvr::CRspFetchFightDetail>(Answered(runs.Detail(Asked(fetch))));
  };
  auto before = detail();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->stFightInfo.chInFight, 0);
  EXPECT_EQ(runs.Hearts(), 0);

  FightSvr::CReqEnrollFight enrol;
  enrol.dwUin = player.uin;
  enrol.iSceneID = peers::kRankedWildScene;
  enrol.iEnrollType = 0;
  const auto enrolled = peers::UnpackedRequest<FightSvr::CRspEnrollFight>(Answered(runs.Enrol(Asked(enrol))));
  ASSERT_NE(enrolled, nullptr);
  EXPECT_EQ(enrolled->iResult, 0);
  EXPECT_EQ(enrolled->iSceneID, peers::kRankedWildScene);
  EXPECT_EQ(enrolled->iCurHeart, 2);
  EXPECT_EQ(enrolled->stFightInfo.chInFight, 1);
  EXPECT_EQ(runs.Hearts(), 2);
  const auto running = detail();
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->dwUin, player.uin);
  EXPECT_EQ(running->stFightInfo.chInFight, 1);
  EXPECT_EQ(running->stFightInfo.iSceneID, peers::kRankedWildScene);
  EXPECT_EQ(running->stFightInfo.iCurHeart, 2);
  EXPECT_EQ(running->stFightInfo.iMaxHeartCout, 3);
  EXPECT_GT(running->stFightInfo.iRoundEndLeftTime, 0) << "time left to play";
  // The player's tier of the world's tier table, whose star's score stands above the run's.
  EXPECT_EQ(running->stFightDuanInfo.iFightDuanID, peers::kPlayerTier);
  EXPECT_EQ(running->stFightDuanInfo.iFightStar, peers::kPlayerStar);
  EXPECT_EQ(running->stFightDuanInfo.iFightScore2AddStar, peers::kScoreToStar);
  EXPECT_GT(running->stFightDuanInfo.iFightScore2AddStar, running->stFightInfo.iCurScore)
      << "no star's score reached at once";

  FightSvr::CReqEndFight end;
  end.dwUin = player.uin;
  end.iSceneID = peers::kRankedWildScene;
  end.chForceEnd = 1;
  end.iEndReason = 3;
  const auto ended = peers::UnpackedRequest<FightSvr::CRspEndFight>(Answered(runs.End(Asked(end))));
  ASSERT_NE(ended, nullptr);
  EXPECT_EQ(ended->iResult, 0);
  EXPECT_EQ(ended->dwUin, player.uin);
  EXPECT_EQ(ended->stFightInfo.chInFight, 0);
  EXPECT_EQ(ended->stFightInfo.iSceneID, peers::kRankedWildScene);
  EXPECT_EQ(ended->iEndReason, 3);
  EXPECT_EQ(ended->nFightStarChangeInfoNum, 0);
  EXPECT_EQ(ended->stBeforeEndFightDuanInfo.iFightDuanID, peers::kPlayerTier) << "the tier as it was";
  EXPECT_EQ(ended->stAfterEndFightDuanInfo.iFightDuanID, peers::kPlayerTier);
  EXPECT_EQ(ended->stAfterEndFightDuanInfo.iFightStar, peers::kPlayerStar);
  EXPECT_EQ(runs.Ends(), 1);
  EXPECT_EQ(runs.Hearts(), 0);
  const auto after = detail();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->stFightInfo.chInFight, 0);
  // A request that does not unpack is not answered.
  EXPECT_TRUE(runs.End(peers::PeerPacket()).empty());
}

// The world's match server on its own, on a clock of its own: a join takes a listed series'
// current game only and makes it ready, its start at the next full minute; a second join of the
// same game counts the player once, a refused join records nothing and says why; the series
// list shows each match's series in the rooms of their play modes, each game as the book holds
// it; a start of a joined game names the room and hands the match over once, a start of a game
// not joined is refused.
TEST(LoopbackMatchSignUps, AJoinMakesASeriesGameReadyAndItsStartHandsTheMatchOver) {
  constexpr time_t kNow = 1767225600 + 20;  // 40 seconds before a full minute
  constexpr time_t kNextMinute = 1767225660;
  peers::MatchSignUps book;
  time_t now = kNow;
  book.SetClock([&now] { return now; });
  EXPECT_EQ(book.NextStart(), kNextMinute);
  const int32_t daily = peers::MatchSeriesId(peers::kDailyMatch, 1);
  const int32_t weekend = peers::MatchSeriesId(peers::kWeekendMatch);
  struct Case {
    const char* what;
    int32_t series;
    int32_t game;
    int16_t result;
  };
  const Case cases[] = {
      {"the daily match's wild game", daily, peers::SeriesGameId(daily), 0},
      {"the same game again", daily, peers::SeriesGameId(daily), 0},
      {"an unknown series", 9991, peers::SeriesGameId(9991), peers::MatchSignUps::kNoSuchGame},
      {"another game of a listed series", weekend, peers::SeriesGameId(weekend) + 1, peers::MatchSignUps::kNoSuchGame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto request = std::make_unique<MarloOlympicSvr::CReqJoinGame>();
    request->iSeriesId = c.series;
    request->iGameId = c.game;
    request->iIsCheckJoinTime = 1;
    const auto answer = peers::UnpackedRequest<MarloOlympicSvr::CRspJoinGame>(Answered(book.Join(Asked(*request))));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->nResultID, c.result);
    EXPECT_EQ(answer->iSeriesId, c.series);
    EXPECT_EQ(answer->iGameId, c.game);
    EXPECT_EQ(answer->nTicketLen, 0) << "nothing paid";
    EXPECT_EQ(book.Joined(c.game), c.result == 0);
    if (c.result == 0) {
      EXPECT_EQ(answer->stCurGame.iIsAlreadyJoin, 1);
      EXPECT_EQ(answer->stCurGame.iId, c.game);
      EXPECT_EQ(answer->stCurGame.iStatus, peers::MatchSignUps::kReady);
      EXPECT_EQ(answer->stCurGame.iStartTime, kNextMinute);
      EXPECT_EQ(answer->stCurGame.iPlayerNum, peers::MatchSignUps::kOtherPlayers + 1);
      EXPECT_EQ(answer->nResultStrLen, 0);
    } else {
      EXPECT_GT(answer->nResultStrLen, 0) << "the refusal says why";
    }
    now += 5;  // the second join's start stays the first's
  }
  EXPECT_EQ(peers::MatchSignUps().Join(peers::PeerPacket()), std::string()) << "no answer to bytes that do not unpack";

  // The series lists: a row a series, in its play mode's room; the daily wild game joined with
  // the player counted, the others taking sign-ups for the next minute.
  for (const peers::LobbyMatch& match : peers::LobbyMatches()) {
    SCOPED_TRACE(match.id);
    auto request = std::make_unique<MarloOlympicSvr::CReqFetchSeriesList>();
    request->iMatchId = match.id;
    const auto list =
        peers::UnpackedRequest<MarloOlympicSvr::CRspFetchSeriesList>(Answered(book.Series(Asked(*request))));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->nSeriesListLen, 4);
    for (size_t i = 0; i < 4; ++i) {
      const MarloOlympicSvr::TCurGame& game = list->astSeriesList[i].stCurGame;
      const bool joined = list->astSeriesList[i].iId == daily;
      EXPECT_EQ(list->astSeriesList[i].iId, peers::MatchSeriesId(match.id, i));
      EXPECT_EQ(list->astSeriesExtraList[i].iSceneId, peers::MatchSceneOf(match.series[i].playMode));
      EXPECT_EQ(game.iId, peers::SeriesGameId(peers::MatchSeriesId(match.id, i)));
      EXPECT_EQ(game.iIsAlreadyJoin, joined ? 1 : 0);
      EXPECT_EQ(game.iStatus, joined ? peers::MatchSignUps::kReady : peers::MatchSignUps::kCanJoin);
      EXPECT_EQ(game.iStartTime, kNextMinute);
      EXPECT_EQ(game.iPlayerNum, peers::MatchSignUps::kOtherPlayers + (joined ? 1 : 0));
    }
  }

  // The starts: a game not joined is refused and hands nothing over; the joined one names the
  // world's game server and room, the wild match's room and a ticket key, once.
  peers::MatchEntry entry;
  auto startOf = [&](int32_t series) {
    auto request = std::make_unique<MarloOlympicSvr::CReqStartGame>();
    request->iSeriesId = series;
    request->iGameId = peers::SeriesGameId(series);
    return peers::UnpackedRequest<MarloOlympicSvr::CRspStartGame>(Answered(book.Start(Asked(*request))));
  };
  const auto refused = startOf(weekend);
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->nResultID, peers::MatchSignUps::kNotJoined);
  EXPECT_GT(refused->nResultStrLen, 0);
  EXPECT_FALSE(book.TakeEntry(&entry));
  const auto started = startOf(daily);
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started->nResultID, 0);
  EXPECT_EQ(started->stSvrInfo.iServerId, peers::MatchSignUps::kServerId);
  EXPECT_EQ(started->stSvrInfo.iRoomId, peers::MatchSignUps::kRoomId);
  EXPECT_EQ(started->stSvrInfo.iSceneId, peers::MatchSceneOf(3));
  EXPECT_EQ(started->stSvrInfo.iSeriesId, daily);
  EXPECT_EQ(started->stSvrInfo.iGameId, peers::SeriesGameId(daily));
  EXPECT_GT(started->nTicketKeyLen, 0);
  ASSERT_TRUE(book.TakeEntry(&entry));
  EXPECT_EQ(entry.playMode, 3);
  EXPECT_EQ(entry.scene, peers::MatchSceneOf(3));
  EXPECT_EQ(entry.startTime, kNextMinute);
  EXPECT_EQ(entry.title, "癞子比赛");
  EXPECT_FALSE(book.TakeEntry(&entry)) << "handed over once";
}

// The match the player is in when he logs in: only a play mode with a series holds one; it is
// the series' current game, joined (the series list shows it ready), running from now, handed
// to the game server's next room login once, marked held.
TEST(LoopbackMatchSignUps, AHeldMatchIsTheModesSeriesGameJoinedAndRunning) {
  constexpr time_t kNow = 1767225600 + 20;
  peers::MatchSignUps book;
  book.SetClock([] { return kNow; });
  EXPECT_FALSE(book.Hold(0)) << "no match series plays the classic room's mode";
  peers::MatchEntry entry;
  EXPECT_FALSE(book.TakeEntry(&entry));
  ASSERT_TRUE(book.Hold(22));
  ASSERT_TRUE(book.TakeEntry(&entry));
  EXPECT_TRUE(entry.held);
  EXPECT_EQ(entry.playMode, 22);
  EXPECT_EQ(entry.scene, peers::MatchSceneOf(22));
  EXPECT_EQ(entry.startTime, kNow);
  EXPECT_EQ(entry.title, "天地癞子比赛");
  EXPECT_EQ(entry.game, peers::SeriesGameId(entry.series));
  EXPECT_TRUE(book.Joined(entry.game));
  EXPECT_FALSE(book.TakeEntry(&entry)) << "handed over once";
  auto request = std::make_unique<MarloOlympicSvr::CReqFetchSeriesList>();
  request->iMatchId = peers::kDailyMatch;
  const auto list =
      peers::UnpackedRequest<MarloOlympicSvr::CRspFetchSeriesList>(Answered(book.Series(Asked(*request))));
  ASSERT_NE(list, nullptr);
  int ready = 0;
  for (int i = 0; i < list->nSeriesListLen; ++i) {
    const MarloOlympicSvr::TCurGame& game = list->astSeriesList[i].stCurGame;
    if (list->astSeriesList[i].iId != entry.series) continue;
    ++ready;
    EXPECT_EQ(game.iStatus, peers::MatchSignUps::kReady);
    EXPECT_EQ(game.iIsAlreadyJoin, 1);
    EXPECT_EQ(game.iStartTime, kNow);
  }
  EXPECT_EQ(ready, 1) << "the daily match lists the held series";
}

// The game server's match table on its own, on a clock of its own, its rooms' table playing
// every seat (one section end plays a whole hand): a room login without a match started is a
// rooms' login; a global match's login enters the match, whose introduction tells the player
// signed up, as does its session answer with the match's beginning; nothing is dealt before
// the start; at the start the player's status (playing,
// game 1) and the deal; after each game's result the standings (each seat's match total, the
// sum of its score changes, which the result also carries, and its rank) and, the table playing
// by itself, the next game some seconds after the client's end of the game; the third ends the round and the match, with the final rank and its
// reward; no fourth. A normal match deals nothing until the enrolment at the
// table, which the table answers full; taken back, nothing is dealt at the start.
class LoopbackMatchTable : public ::testing::Test {
protected:
  static constexpr time_t kStart = 1767225660;

  void SetUp() override { MakeTable(TableSetup(), peers::CMatchTable::kGames); }
  static peers::CLoopbackTable::Setup TableSetup() {
    peers::CLoopbackTable::Setup setup = peers::CLoopbackTable::SetupFor(7, 1, 101, lobbytest::kUin, 5000, 3);
    setup.playsItself = true;
    return setup;
  }
  void MakeTable(const peers::CLoopbackTable::Setup& setup, int games) {
    auto entries = &m_entries;
    m_table = std::make_unique<peers::CMatchTable>(
        std::make_unique<peers::CLoopbackTable>(setup),
        [entries](peers::MatchEntry* entry) {
          if (entries->empty()) return false;
          *entry = entries->front();
          entries->erase(entries->begin());
          return true;
        },
        [this] { return m_now; }, games);
  }
  static peers::PeerPacket Request(uint16_t msgId, const std::string& para = gamebytes::Para("")) {
    peers::PeerPacket request;
    request.msgId = msgId;
    request.para = para;
    request.bodyOk = true;
    return request;
  }
  // The client's end of the deal's section, as its play request carries it.
  static peers::PeerPacket DealEnd() {
    auto cmd = std::make_unique<GameSvr::TableCmd>();
    cmd->iMsgType = 1002;
    cmd->stBody.stSectionEnd.nSectionID = 3;
    return Command(*cmd);
  }
  // A table command as the client's play request carries it.
  static peers::PeerPacket Command(GameSvr::TableCmd& cmd) {
    std::string bytes(GameSvr::TableCmd::kPackRoom, '\0');
    uint32_t used = 0;
    EXPECT_EQ(cmd.pack(&bytes[0], static_cast<uint32_t>(bytes.size()), &used, 0), 0);
    bytes.resize(used);
    return Request(peers::CGamePeer::kPlayId, gamebytes::Para(gamebytes::Be32(lobbytest::kUin) + gamebytes::Be32(0) +
                                                              gamebytes::Be16(used) + bytes));
  }
  // The client's trusteeship command, as the client sends it at a game's end (off).
  static peers::PeerPacket TrustCommand(uint8_t on) {
    auto cmd = std::make_unique<GameSvr::TableCmd>();
    cmd->iMsgType = 8;
    cmd->stBody.stTrust.bTrust = on;
    return Command(*cmd);
  }
  static peers::MatchEntry Entry(int playMode) {
    peers::MatchEntry entry;
    entry.series = 30011;
    entry.game = 3001101;
    entry.playMode = playMode;
    entry.scene = peers::MatchSceneOf(playMode);
    entry.title = "经典大奖赛";
    entry.startTime = kStart;
    return entry;
  }
  // The player's status the answer to the match synchronisation names; -1 when none unpacks.
  int IntroducedStatus() {
    const std::vector<peers::CGamePeer::Out> outs = m_table->Heard(Request(peers::CMatchTable::kSynPlayerInfoId));
    if (outs.size() != 1) return -1;
    peers::PeerPacket packet;
    packet.para = outs[0].para;
    const auto intro = peers::UnpackedRequest<GameSvr::CResponseSynMatchPlayerInfoRZPara>(packet);
    return intro != nullptr ? intro->iPlayerStatus : -1;
  }
  // The answer to the match session request; null when none unpacks.
  std::unique_ptr<GameSvr::CResponseMatchSessionRZPara> Session() {
    const std::vector<peers::CGamePeer::Out> outs = m_table->Heard(Request(peers::CMatchTable::kMatchSessionId));
    if (outs.size() != 1 || outs[0].kind != peers::CGamePeer::Out::kReply) return nullptr;
    peers::PeerPacket packet;
    packet.para = outs[0].para;
    return peers::UnpackedRequest<GameSvr::CResponseMatchSessionRZPara>(packet);
  }
  using Notice = std::unique_ptr<GameSvr::CNotifyMatchPlayerStatusRZPara>;
  // The player's status notifications among the outs.
  static std::vector<Notice> Notices(const std::vector<peers::CGamePeer::Out>& outs) {
    std::vector<Notice> notices;
    for (const peers::CGamePeer::Out& out : outs) {
      if (out.kind != peers::CGamePeer::Out::kPush || out.msgId != peers::CMatchTable::kPlayerStatusId) continue;
      peers::PeerPacket packet;
      packet.para = out.para;
      if (Notice status = peers::UnpackedRequest<GameSvr::CNotifyMatchPlayerStatusRZPara>(packet))
        notices.push_back(std::move(status));
    }
    return notices;
  }
  // (status, game, round status) of each.
  static std::vector<std::tuple<int, int, int>> Statuses(const std::vector<peers::CGamePeer::Out>& outs) {
    std::vector<std::tuple<int, int, int>> statuses;
    for (const Notice& status : Notices(outs))
      statuses.emplace_back(status->nPlayerStatus, status->stRoundInfo.nGameIdx,
                            status->stRoundInfo.nPlayerRoundStatus);
    return statuses;
  }
  // A result's standings: every seat's match identifier, total and rank, each total the sum of
  // the seat's score changes so far, as the result carries it; the player's rank, the players.
  void ExpectStandings(const GameSvr::CNotifyMatchPlayerStatusRZPara& status, const int64_t (&totals)[3]) {
    const GameSvr::TableMsgResult& result = m_table->rooms().result();
    ASSERT_EQ(status.nPlayerNum, 3);
    ASSERT_EQ(status.nPlayerRankNum, 3);
    ASSERT_EQ(status.nRankNum, 3);
    EXPECT_EQ(status.nLockyDogNum, 3) << "the players in the match";
    for (int c = 0; c < 3; ++c) {
      SCOPED_TRACE("chair " + std::to_string(c));
      EXPECT_EQ(result.aiTotalScore[c], totals[c]) << "the result's match total";
      const GameSvr::PlayerRankInfo& info = status.astPlayerMatchRankInfo[c];
      EXPECT_EQ(info.dwUin, static_cast<uint32_t>(m_table->rooms().seatId(c)) + peers::CMatchTable::kMatchIdBase);
      EXPECT_EQ(info.iMatchScore, totals[c]);
      int rank = 1;
      for (int64_t other : totals) rank += other > totals[c] ? 1 : 0;
      EXPECT_EQ(info.nRank, rank);
      EXPECT_EQ(status.playerMatchRank[c], rank);
      if (c == m_table->rooms().playerChair()) {
        EXPECT_EQ(status.stRoundInfo.wRank, rank) << "the player's rank";
      }
    }
  }
  std::unique_ptr<peers::CMatchTable> m_table;
  std::vector<peers::MatchEntry> m_entries;
  time_t m_now = kStart - 30;
};

TEST_F(LoopbackMatchTable, AGlobalMatchsGamesFollowEachOtherToTheRoundsEnd) {
  // No match started: the rooms' table.
  m_table->Heard(Request(peers::CGamePeer::kLoginId));
  EXPECT_FALSE(m_table->inMatch());
  // The match's login and introduction.
  m_entries.push_back(Entry(6));
  m_table->Heard(Request(peers::CGamePeer::kLoginId));
  ASSERT_TRUE(m_table->inMatch());
  const std::vector<peers::CGamePeer::Out> intro = m_table->Heard(Request(peers::CMatchTable::kSynPlayerInfoId));
  ASSERT_EQ(intro.size(), 1u);
  peers::PeerPacket packet;
  packet.para = intro[0].para;
  const auto answer = peers::UnpackedRequest<GameSvr::CResponseSynMatchPlayerInfoRZPara>(packet);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->iPlayerStatus, peers::CMatchTable::kEnrolled);
  EXPECT_EQ(StringUtil::gbkToUtf8(std::string(answer->stMatchInfo.szMatchNameStr,
                                              static_cast<size_t>(answer->stMatchInfo.nMatchNameStrLen))),
            "经典大奖赛");
  EXPECT_TRUE(m_table->Heard(Request(15803)).empty()) << "a sit-down deals nothing at a match";
  EXPECT_TRUE(m_table->Due().empty()) << "nothing before the start";
  {
    SCOPED_TRACE("the session before the start");
    const auto session = Session();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->nPlayerStatus, peers::CMatchTable::kEnrolled);
    EXPECT_EQ(session->nSessionStatus, peers::CMatchTable::kSessionRunning);
    EXPECT_EQ(session->iMatchBeginTime, kStart);
    EXPECT_EQ(session->iServerTime, kStart - 30);
    EXPECT_EQ(session->iTimeLeft, 30);
    ASSERT_EQ(session->nRoundInfoNum, 1);
    EXPECT_EQ(session->stRoundInfo[0].nRoundIdx, 1);
  }
  int64_t totals[3] = {};
  for (int game = 1; game <= peers::CMatchTable::kGames; ++game) {
    SCOPED_TRACE(game);
    if (game == 1) m_now = kStart;
    if (game > 1) {
      // This table plays by itself: the next game waits for the client's end of the game (the
      // seat's trusteeship taken off), then its seconds.
      m_now += 60;
      EXPECT_TRUE(m_table->Due().empty()) << "the client has not shown the game's end";
      m_table->Heard(TrustCommand(1));
      EXPECT_TRUE(m_table->Due().empty()) << "trusteeship on is no game end";
      m_table->Heard(TrustCommand(0));
      m_now += peers::CMatchTable::kNextWatchedGameSeconds - peers::CMatchTable::kAssignLeadSeconds - 1;
      EXPECT_TRUE(m_table->Due().empty()) << "the next game waits its seconds";
      // Shortly before the deal the next table is being assigned, the game just played still
      // the player's; the session answer says so until the deal.
      m_now += peers::CMatchTable::kAssignLeadSeconds;
      const std::vector<peers::CGamePeer::Out> assigning = m_table->Due();
      EXPECT_EQ(Statuses(assigning),
                (std::vector<std::tuple<int, int, int>>{{peers::CMatchTable::kPlaying, game - 1, 0}}));
      const std::vector<Notice> assigned = Notices(assigning);
      ASSERT_EQ(assigned.size(), 1u);
      EXPECT_EQ(assigned[0]->nSessionStatus, peers::CMatchTable::kSessionWaitAssign);
      EXPECT_EQ(assigned[0]->stRoundInfo.wRank, m_table->lastStatus().rank) << "the player's rank kept";
      EXPECT_EQ(m_table->gamesDealt(), game - 1) << "nothing dealt yet";
      EXPECT_TRUE(m_table->Due().empty()) << "told once";
      const auto session = Session();
      ASSERT_NE(session, nullptr);
      EXPECT_EQ(session->nSessionStatus, peers::CMatchTable::kSessionWaitAssign);
      ++m_now;
    }
    const std::vector<peers::CGamePeer::Out> dealt = m_table->Due();
    EXPECT_EQ(Statuses(dealt), (std::vector<std::tuple<int, int, int>>{{peers::CMatchTable::kPlaying, game, 0}}));
    EXPECT_EQ(m_table->gamesDealt(), game);
    EXPECT_TRUE(m_table->rooms().handRuns());
    EXPECT_TRUE(m_table->Due().empty()) << "one deal a game";
    if (game > 1) {
      const auto session = Session();
      ASSERT_NE(session, nullptr);
      EXPECT_NE(session->nSessionStatus, peers::CMatchTable::kSessionWaitAssign) << "the table assigned at the deal";
    }
    // The deal's end plays the hand through (a deal again when nobody calls asks for another).
    std::vector<peers::CGamePeer::Out> played;
    for (int deal = 0; deal < 10 && m_table->rooms().phase() == peers::CLoopbackTable::Phase::kDealing; ++deal)
      played = m_table->Heard(DealEnd());
    ASSERT_EQ(m_table->rooms().phase(), peers::CLoopbackTable::Phase::kResult) << "the hand played through";
    for (int c = 0; c < 3; ++c) totals[c] += m_table->rooms().result().allOffsetScore[c];
    const std::vector<Notice> ended = Notices(played);
    ASSERT_EQ(ended.size(), 1u) << "the standings after the result";
    const GameSvr::CNotifyMatchPlayerStatusRZPara& status = *ended[0];
    EXPECT_EQ(status.stRoundInfo.nGameIdx, game);
    EXPECT_EQ(status.stRoundInfo.nFixRoundNum, peers::CMatchTable::kGames);
    ExpectStandings(status, totals);
    const std::string desc(status.stRoundInfo.szDesc,
                           static_cast<size_t>(std::max<int16_t>(status.stRoundInfo.nDescLen, 0)));
    if (game < peers::CMatchTable::kGames) {
      EXPECT_EQ(status.nPlayerStatus, peers::CMatchTable::kPlaying);
      EXPECT_EQ(status.nSessionStatus, peers::CMatchTable::kSessionRanked) << "placed at the table, the next awaited";
      EXPECT_EQ(status.stRoundInfo.nPlayerRoundStatus, 0);
      EXPECT_EQ(desc, "") << "no rewards before the end";
    } else {
      EXPECT_EQ(status.nPlayerStatus, peers::CMatchTable::kMatchOver);
      EXPECT_EQ(status.nSessionStatus, peers::CMatchTable::kSessionOver);
      EXPECT_EQ(status.stRoundInfo.nPlayerRoundStatus, peers::CMatchTable::kRoundEnded);
      const int rank = status.stRoundInfo.wRank;
      EXPECT_EQ(StringUtil::gbkToUtf8(desc), std::to_string(rank) + ",40000001," +
                                                 (rank == 1   ? "5000"
                                                  : rank == 2 ? "2000"
                                                              : "1000") +
                                                 ",豆子")
          << "the player's reward";
    }
  }
  const auto session = Session();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->nPlayerStatus, peers::CMatchTable::kMatchOver) << "the session after the end";
  EXPECT_EQ(session->nSessionStatus, peers::CMatchTable::kSessionOver);
  EXPECT_EQ(session->iMatchBeginTime, kStart);
  m_now += 60;
  EXPECT_TRUE(m_table->Due().empty()) << "no game after the round's last";
  EXPECT_TRUE(m_table->Heard(Request(15810)).empty()) << "a ready deals nothing at a match";
  EXPECT_FALSE(m_table->rooms().handRuns());
}

// A match of two games of the short hand: each deal is the deck as given, the bomb holder
// (chair 2, after the player) ends the landlord whoever bids first, leads its bombs, which
// nobody answers, and goes out after five leads at most; the second game ends the match. A
// match that places all three gives the player (second) the place's reward; one that places
// only its winner eliminates the player, without a reward.
TEST_F(LoopbackMatchTable, AShortHandIsDealtAtEveryGameAndEndsAfterAFewLeads) {
  peers::CLoopbackTable::Setup setup = TableSetup();
  setup.deck = peers::tablecards::ShortHandDeck(2, 1);
  ASSERT_EQ(setup.deck.size(), 54u);
  EXPECT_EQ(std::set<uint8_t>(setup.deck.begin(), setup.deck.end()).size(), 54u) << "every card once";
  for (const int places : {3, 1}) {
    SCOPED_TRACE("places " + std::to_string(places));
    MakeTable(setup, 2);
    m_table->setPlaces(places);
    m_entries.push_back(Entry(6));
    m_table->Heard(Request(peers::CGamePeer::kLoginId));
    ASSERT_TRUE(m_table->inMatch());
    int64_t totals[3] = {};
    for (int game = 1; game <= 2; ++game) {
      SCOPED_TRACE(game);
      if (game > 1) m_table->Heard(TrustCommand(0));  // the client's game end
      m_now = kStart + 10 * game;
      ASSERT_FALSE(m_table->Due().empty());
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(m_table->rooms().dealt(c),
                  std::vector<uint8_t>(setup.deck.begin() + 17 * c, setup.deck.begin() + 17 * (c + 1)));
      const std::vector<peers::CGamePeer::Out> played = m_table->Heard(DealEnd());
      ASSERT_EQ(m_table->rooms().phase(), peers::CLoopbackTable::Phase::kResult);
      EXPECT_EQ(m_table->rooms().landlord(), 2);
      EXPECT_LE(m_table->rooms().actions(), 13) << "five leads, each passed by both others";
      EXPECT_EQ(m_table->rooms().result().bSpring, 1) << "the farmers never played";
      for (int c = 0; c < 3; ++c) totals[c] += m_table->rooms().result().allOffsetScore[c];
      const std::vector<Notice> ended = Notices(played);
      ASSERT_EQ(ended.size(), 1u);
      ExpectStandings(*ended[0], totals);
      EXPECT_EQ(ended[0]->stRoundInfo.nFixRoundNum, 2);
      if (game == 1) {
        EXPECT_EQ(ended[0]->nPlayerStatus, peers::CMatchTable::kPlaying);
        continue;
      }
      const bool placed = places == 3;
      const std::string desc(ended[0]->stRoundInfo.szDesc,
                             static_cast<size_t>(std::max<int16_t>(ended[0]->stRoundInfo.nDescLen, 0)));
      EXPECT_EQ(ended[0]->nPlayerStatus, placed ? peers::CMatchTable::kMatchOver : peers::CMatchTable::kEliminated);
      EXPECT_EQ(ended[0]->nSessionStatus, placed ? peers::CMatchTable::kSessionOver : peers::CMatchTable::kEliminated);
      EXPECT_EQ(ended[0]->stRoundInfo.nPlayerRoundStatus,
                placed ? peers::CMatchTable::kRoundEnded : peers::CMatchTable::kRoundOut);
      EXPECT_EQ(StringUtil::gbkToUtf8(desc), placed ? "2,40000001,2000,豆子" : "") << "the reward";
    }
    EXPECT_EQ(m_table->lastStatus().rank, 2) << "the two farmers share the second place";
    m_now += 60;
    EXPECT_TRUE(m_table->Due().empty()) << "the match is over";
    m_entries.clear();
  }
}

TEST_F(LoopbackMatchTable, ANormalMatchDealsOnlyAfterTheEnrolmentAtTheTable) {
  m_entries.push_back(Entry(2));
  m_table->Heard(Request(peers::CGamePeer::kLoginId));
  ASSERT_TRUE(m_table->inMatch());
  EXPECT_EQ(IntroducedStatus(), peers::CMatchTable::kCanEnrol);
  peers::PeerPacket packet;
  m_now = kStart;
  EXPECT_TRUE(m_table->Due().empty()) << "not enrolled: nothing dealt at the start";
  // The enrolment, answered full; taken back; again.
  const std::vector<peers::CGamePeer::Out> enrolled = m_table->Heard(Request(peers::CMatchTable::kEnrollId));
  ASSERT_EQ(enrolled.size(), 1u);
  packet.para = enrolled[0].para;
  const auto full = peers::UnpackedRequest<GameSvr::CResponseEnrollMatchRZPara>(packet);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->shResult, 0);
  EXPECT_EQ(full->nCurPlayerNum, 3);
  EXPECT_EQ(full->nLeftPlayerNum, 0);
  EXPECT_EQ(m_table->Heard(Request(peers::CMatchTable::kCancelEnrollId)).size(), 1u);
  EXPECT_TRUE(m_table->Due().empty()) << "the enrolment taken back";
  m_table->Heard(Request(peers::CMatchTable::kEnrollId));
  EXPECT_EQ(Statuses(m_table->Due()), (std::vector<std::tuple<int, int, int>>{{peers::CMatchTable::kPlaying, 1, 0}}));
  EXPECT_EQ(m_table->rooms().deals(), 1);
  EXPECT_EQ(m_table->gamesDealt(), 1);
}

// A match the player is in when he logs in (held): enrolled already at a normal match too, and
// its first game, due since its start, waits for the second hello after the room login (the
// client's table is open by then); a fresh entry of the same match after it waits for no hello.
TEST_F(LoopbackMatchTable, AHeldMatchCountsThePlayerEnrolledAndDealsAtTheSecondHello) {
  constexpr uint16_t kHello = 15812;
  for (const int playMode : {2, 6}) {
    SCOPED_TRACE(playMode);
    MakeTable(TableSetup(), peers::CMatchTable::kGames);
    peers::MatchEntry held = Entry(playMode);
    held.held = true;
    m_entries.push_back(held);
    m_now = kStart + 5;
    m_table->Heard(Request(peers::CGamePeer::kLoginId));
    ASSERT_TRUE(m_table->inMatch());
    EXPECT_EQ(IntroducedStatus(), peers::CMatchTable::kEnrolled);
    EXPECT_TRUE(m_table->Due().empty()) << "no hello yet";
    m_table->Heard(Request(kHello));
    EXPECT_TRUE(m_table->Due().empty()) << "one hello";
    m_table->Heard(Request(kHello));
    EXPECT_EQ(Statuses(m_table->Due()), (std::vector<std::tuple<int, int, int>>{{peers::CMatchTable::kPlaying, 1, 0}}));
    EXPECT_EQ(m_table->gamesDealt(), 1);
  }
  // Not held: the global match deals at its start without a hello.
  MakeTable(TableSetup(), peers::CMatchTable::kGames);
  m_entries.push_back(Entry(6));
  m_now = kStart - 1;
  m_table->Heard(Request(peers::CGamePeer::kLoginId));
  EXPECT_TRUE(m_table->Due().empty()) << "before the start";
  m_now = kStart;
  EXPECT_EQ(Statuses(m_table->Due()), (std::vector<std::tuple<int, int, int>>{{peers::CMatchTable::kPlaying, 1, 0}}));
}

// The rooms' table with two wild ranks (6, announced before the deal, and 9 after it), the
// player holding the short hand's bombs: the deal tells the room type and both numbers around
// the own cards; the player, first to bid, calls and leads. A plain play message is refused at
// this table, as is a wild card standing for a card that makes no reading; a 3 with a 6 standing
// for a 3 goes as the pair of threes, and its notice tells each card with its stand-in, listed
// by code. The table reads cards with its own numbers and leaves the client's as they were.
class LoopbackWildTable : public LoopbackMatchTable {
protected:
  // The card model's wild numbers live in the client's data store.
  void SetUp() override {
    if (LMDataManager::GetInstancePtr() != nullptr) return;
    ASSERT_TRUE(m_data.Start());
    m_started = true;
  }
  void TearDown() override {
    if (m_started) m_data.Stop();
  }
  // The player's wild play: the cards, what each stands for, the type and key card.
  static peers::PeerPacket WildPlay(const std::vector<uint8_t>& codes, const std::vector<uint8_t>& playsAs,
                                    int32_t type, int32_t max) {
    auto cmd = std::make_unique<GameSvr::TableCmd>();
    cmd->iMsgType = 42;
    GameSvr::TableMsgWildGiveCmd& give = cmd->stBody.stWildGive;
    give.nCardNum = static_cast<int16_t>(codes.size());
    std::copy(codes.begin(), codes.end(), give.acCards);
    std::copy(playsAs.begin(), playsAs.end(), give.acPlayAsCards);
    give.iCardType = type;
    give.bMaxCard = static_cast<uint8_t>(max);
    return Command(*cmd);
  }
  static bool Tells(const std::vector<peers::CGamePeer::Out>& outs, const GameSvr::TableMsg& msg) {
    const std::string carried = peers::tablemsg::Carried(msg);
    for (const peers::CGamePeer::Out& out : outs)
      if (std::find(out.carried.begin(), out.carried.end(), carried) != out.carried.end()) return true;
    return false;
  }
  CDataContext m_data;
  bool m_started = false;
};

TEST_F(LoopbackWildTable, TellsItsNumbersAroundTheDealAndTakesWildPlaysWithTheirStandIns) {
  peers::CLoopbackTable::Setup setup = peers::CLoopbackTable::SetupFor(7, 1, 101, lobbytest::kUin, 5000, 1);
  setup.deck = peers::tablecards::ShortHandDeck(1, 0);
  setup.wild = {2, 9, 6};
  peers::CLoopbackTable table(setup);
  LMRoundData* round = LMDataManager::GetInstancePtr()->getRoundData();
  round->m_nWildNumber = 0;
  round->m_nExWildNumber = 0;

  const std::vector<peers::CGamePeer::Out> dealt = table.Heard(Request(15803));
  const std::string base = peers::tablemsg::GameData(peers::tablemsg::BaseInfo(3));
  EXPECT_TRUE(std::any_of(dealt.begin(), dealt.end(), [&](const peers::CGamePeer::Out& out) {
    return out.para == base;
  })) << "the two-wild room type";
  GameSvr::TableMsg deal = peers::tablemsg::MsgOf(1);
  deal.stBody.stDeal.nCardNum = 17;
  std::copy(table.dealt(1).begin(), table.dealt(1).end(), deal.stBody.stDeal.acCards);
  const std::vector<std::string> order = peers::tablemsg::CarriedAll(
      {peers::tablemsg::GameStart(), peers::tablemsg::WildCard(6, 1), deal, peers::tablemsg::WildCard(9, 2)});
  ASSERT_FALSE(dealt.empty());
  EXPECT_EQ(dealt.back().carried, order) << "the first number before the own cards, the second after them";

  table.Heard(DealEnd());
  ASSERT_EQ(table.bidderOnTurn(), 1);
  auto call = std::make_unique<GameSvr::TableCmd>();
  call->iMsgType = 6;
  call->stBody.stOrder.bOrder = 1;
  table.Heard(Command(*call));
  ASSERT_EQ(table.landlord(), 1) << "the bombs' holder";
  ASSERT_EQ(table.onTurn(), 1);

  // The pair of threes, a 6 standing for a 3, as the table's card model reads it.
  const std::vector<uint8_t> pair = {6, 3};
  std::unique_ptr<CardSet> reading;
  {
    const peers::WildRules::Reading numbers(setup.wild);
    reading = peers::tablecards::PlayableReading(peers::tablecards::SetOf(pair, {3, 3}), nullptr);
  }
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(reading->type, E_CARD_TYPE_PAIR);

  auto plain = std::make_unique<GameSvr::TableCmd>();
  plain->iMsgType = 4;
  plain->stBody.stGive.nCardNum = 1;
  plain->stBody.stGive.acCards[0] = 3;
  plain->stBody.stGive.iCardType = reading->type;
  EXPECT_TRUE(Tells(table.Heard(Command(*plain)), peers::tablemsg::WildNotice(1, 1, {}, 0, 0, {}, 1)))
      << "the wild table's refusal";
  EXPECT_EQ(table.lastRefusal(), "a play as table message 4");
  table.Heard(WildPlay(pair, {4, 3}, reading->type, reading->max));
  EXPECT_EQ(table.lastRefusal(), "a type and key card that are not a reading of the cards") << "a 6 as a 4";
  EXPECT_EQ(table.refusals(), 2);
  EXPECT_EQ(table.actions(), 0);

  const std::vector<peers::CGamePeer::Out> played = table.Heard(WildPlay(pair, {3, 3}, reading->type, reading->max));
  EXPECT_EQ(table.lastRefusal(), "");
  EXPECT_EQ(table.refusals(), 2);
  EXPECT_GE(table.actions(), 1);
  EXPECT_EQ(table.hand(1).size(), 18u);
  EXPECT_TRUE(Tells(
      played, peers::tablemsg::WildNotice(1, 2, {3, 6}, reading->type, static_cast<int8_t>(reading->max), {3, 3})))
      << "the play told by code, each card with its stand-in";
  EXPECT_EQ(round->m_nWildNumber, 0) << "the client's numbers left as they were";
  EXPECT_EQ(round->m_nExWildNumber, 0);
}

}  // namespace
