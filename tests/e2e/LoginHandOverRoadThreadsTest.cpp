// The login scene's hand-over over the real stack: the client logged in against the loopback
// peers, the login scene kept in the scene cache as the program keeps it, shown first and
// handing over to the lobby on the login's end. A room then entered from the lobby brings
// exactly one table scene: the login scene, still alive in the cache, leaves the room entry's
// answer to the lobby. Shown again (as after the resource download), the login scene takes the
// answer of a room entry itself and leads to the table. A game the servers still hold is taken up
// through the login scene shown again: the login runs again, its lock query finds the game, the
// room is entered directly and the table shows the hand as the game server kept it. An upgrade
// accepted in the lobby leads to the login scene while the session is still logged in: once the
// download ends, the scene's login (the hand-over's, or the tester's password login) ends that
// session, logs in afresh and leads back to the lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/Source/Card.h"
#include "Data/Source/CardManager.h"
#include "Data/Source/CardSet.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RoundData.h"
#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/RecipientCommonTips.h"
#include "LobbyOverWorld.h"
#include "LobbyRoad.h"
#include "Source/Card/CardPanel.h"
#include "Source/Card/CardWidget.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/Main/GameScene.h"
#include "Source/Scene/Main/LoginScene.h"
#include "Source/Scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "peers/LoopbackTable.h"
#include "peers/PasswordLoginPeer.h"
#include "platform/KeygateLogin.h"
#include "platform/ProgramDir.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "sdk/Transaction/RoomFixture.h"

namespace handover {
namespace {

constexpr int32_t kRoom = 21;  // classic, beans 1000 to 100000
constexpr int64_t kBeans = 5000;
// The player's seat at the game peer's table: table 7, chair 1, as the room login seats it.
constexpr int16_t kTable = 7;
constexpr int16_t kChair = 1;
constexpr int32_t kPlayerId = 101;
constexpr uint16_t kSitDown = 15803;
constexpr uint16_t kTableState = 15806;
// The login at the directory once its connection is up.
constexpr uint16_t kDirectoryLogin = 14700;
using Phase = peers::CLoopbackTable::Phase;
// The login scene's login time-out in engine frames of 1/60 s.
constexpr auto kLoginTimeOutFrames = static_cast<unsigned>(LMLoginSceneEx::kLoginTimeout * 60);

// A table command as the client's play request (15813) carries it: the uin, the time and the
// counted command bytes.
peers::PeerPacket PlayRequest(int32_t type, const std::function<void(GameSvr::TableCmd&)>& fill) {
  auto cmd = std::make_unique<GameSvr::TableCmd>();
  cmd->iMsgType = type;
  cmd->nEno = 0;
  fill(*cmd);
  std::string bytes(GameSvr::TableCmd::kPackRoom, '\0');
  uint32_t used = 0;
  EXPECT_EQ(cmd->pack(&bytes[0], static_cast<uint32_t>(bytes.size()), &used, 0), 0);
  bytes.resize(used);
  peers::PeerPacket request;
  request.msgId = peers::CGamePeer::kPlayId;
  request.para = gamebytes::Para(gamebytes::Be32(lobbytest::kUin) + gamebytes::Be32(0) + gamebytes::Be16(used) + bytes);
  request.bodyOk = true;
  return request;
}

// A card as the table shows it or the logic holds it: its suit and number.
using Face = std::pair<int, int>;
std::vector<Face> FacesOf(const CardSet& set) {
  std::vector<Face> faces;
  for (int16_t i = 0; i < set.GetCount(); ++i)
    faces.emplace_back(set.GetCard(i)->getShape(), set.GetCard(i)->getNumber());
  std::sort(faces.begin(), faces.end());
  return faces;
}
std::vector<Face> FacesOf(cocos2d::ui::LMCardPanel& panel) {
  std::vector<Face> faces;
  for (int i = 0; i < panel.getCardChildrenCount(); ++i) {
    const cocos2d::ui::LMCardData data = panel.getCardAt(i)->getCardData();
    faces.emplace_back(data.shape, data.number);
  }
  std::sort(faces.begin(), faces.end());
  return faces;
}
std::vector<uint8_t> CodesOf(const CardSet& set) {
  std::vector<uint8_t> codes;
  for (int16_t i = 0; i < set.GetCount(); ++i) codes.push_back(set.GetCard(i)->getCode());
  std::sort(codes.begin(), codes.end());
  return codes;
}

// The resource manager as far as the login scene asks it: a forced upgrade under way (its state
// keeps the scene waiting) until the test ends the download and tells the scene that waits.
class UpgradeUnderWay : public IDynamicResourceUpdate {
public:
  static constexpr int kForcedUpgrade = 4;
  int getUpdateState() override { return kForcedUpgrade; }
  void setReceiver(IResourceUpdateReceiver* pReceiver) override { receiver = pReceiver; }
  IResourceUpdateReceiver* getReceiver() override { return receiver; }
  IResourceUpdateReceiver* receiver = nullptr;
};

class LoginHandOverRoadTest : public lobbytest::LobbyOverWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    ASSERT_NO_FATAL_FAILURE(StartScreen());
    // Every table scene the manager builds is counted (only compared, never used afterwards).
    m_manager->registerScene(LMGameScene::kSceneName, [this]() -> cocos2d::CCScene* {
      cocos2d::CCScene* scene = LMGameScene::createScene();
      if (scene) m_tables.push_back(scene);
      return scene;
    });
    m_manager->registerScene(LMLoginSceneEx::kSceneName, &LMLoginSceneEx::createScene);
    m_engine.runEmptyScene();

    LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecSceneData = {
        lobbyroad::Room(kRoom, 0, 1000, 100000, "Plain")};
    lobbyroad::Configure({lobbyroad::Session("jingdian", 1, {kRoom})}, {lobbyroad::Mode("jingdian", false, {0})});
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_uUin = lobbytest::kUin;
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_n64Bean = kBeans;
    m_savedLoginType = LoginInfo()->getLoginType();
  }
  void TearDown() override {
    if (LoginSceneServices::resourceUpdate == &m_upgrade) LoginSceneServices::resourceUpdate = nullptr;
    LoginInfo()->setLoginType(m_savedLoginType);
    LobbyOverWorld::TearDown();
  }
  static LMLoginInfoData* LoginInfo() { return LMDataManager::GetInstancePtr()->getLoginInfoData(); }
  bool AtTheTable() { return dynamic_cast<LMGameScene*>(m_engine.director()->getRunningScene()) != nullptr; }
  bool AtTheLogin() { return dynamic_cast<LMLoginSceneEx*>(m_engine.director()->getRunningScene()) != nullptr; }

  // The program's start: the login scene built into the cache and shown. The player has logged
  // in already (a developer login, ready at its first confirmation); the login's end names the
  // lobby, and the scene hands over to it a tenth of a second later.
  void ShowTheLoginAndHandOver() {
    LoginInfo()->setLoginType(E_LOGIN_TYPE_PC);
    m_manager->preloadScene(LMLoginSceneEx::kSceneName);
    m_manager->replaceScene(LMLoginSceneEx::kSceneName);
    Tick(2);
    ASSERT_TRUE(AtTheLogin());
    LMFramework::LMEventParamBase end;
    end.strParam1 = LMSceneManager::kOuterMainScene;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_LOGIN_END_RSP, &end);
    ASSERT_TRUE(TickUntil([&] { return Lobby() != nullptr; })) << m_manager->getCurrentSceneName();
    Tick(10);
  }
  // The game peer seats the player at a room of kRoom the directory recommends.
  void AnswerTheEntry() {
    roomtest::Recommend recommend;
    recommend.searchScene = static_cast<uint32_t>(kRoom);
    recommend.scene = static_cast<uint32_t>(kRoom);
    directory.SetReply(6100, roomtest::RecommendPara(recommend, nettest::kGameId));
    gamePeer.AnswerRoomEntry(SeatedAt7(kBeans));
  }
  // At the table with the one table scene built, still running some frames later.
  void ExpectOneTableScene() {
    ASSERT_TRUE(TickUntil([&] { return AtTheTable(); })) << m_manager->getCurrentSceneName();
    EXPECT_TRUE(RunUntil([&] { return Data()->m_userInfo.nRoomStatus == 4; })) << "in the room";
    Tick(30);
    ASSERT_TRUE(AtTheTable());
    ASSERT_EQ(m_tables.size(), 1u) << "table scenes built for one room entry";
    EXPECT_EQ(m_engine.director()->getRunningScene(), m_tables[0]);
    EXPECT_EQ(m_manager->getCurrentSceneName(), LMSceneManager::kGameScene);
  }

  // The hand the player left running at the game peer's table in an earlier run of the client,
  // as the table heard the player's requests then: the sit-down, the end of each deal and no
  // call at each bidding turn, until a bot is the landlord and the bots have played up to the
  // player's turn (or, `atTheBidding`, up to the player's first bidding turn). The table is the
  // game peer's from now on; it answers every room login.
  peers::CLoopbackTable* LeaveAHandRunning(uint32_t seed, bool atTheBidding = false) {
    auto owned = std::make_unique<peers::CLoopbackTable>(
        peers::CLoopbackTable::SetupFor(kTable, kChair, kPlayerId, lobbytest::kUin, kBeans, seed));
    peers::CLoopbackTable* table = owned.get();
    peers::PeerPacket sitDown;
    sitDown.msgId = kSitDown;
    sitDown.bodyOk = true;
    table->Heard(sitDown);
    for (int step = 0; step < 40 && table->phase() != Phase::kPlaying; ++step) {
      if (atTheBidding && table->bidderOnTurn() == kChair) break;
      if (table->phase() == Phase::kDealing) {
        table->Heard(PlayRequest(1002, [](GameSvr::TableCmd& cmd) { cmd.stBody.stSectionEnd.nSectionID = 3; }));
      } else if (table->bidderOnTurn() == kChair) {
        table->Heard(PlayRequest(6, [](GameSvr::TableCmd& cmd) { cmd.stBody.stOrder.bOrder = 0; }));
      }
    }
    if (atTheBidding) {
      EXPECT_EQ(table->phase(), Phase::kBidding);
      EXPECT_EQ(table->bidderOnTurn(), kChair);
    } else {
      EXPECT_EQ(table->phase(), Phase::kPlaying);
      EXPECT_EQ(table->onTurn(), kChair);
      EXPECT_GT(table->actions(), 0) << "the landlord led";
    }
    gamePeer.HostBotTable(std::move(owned));
    table->AnswerRoomLogins(gamePeer, kPlayerId);
    return table;
  }
  // The lock query's answer after a login: the game in kRoom on the game peer's server, room 3,
  // holds the player.
  void HoldThePlayer() {
    roomtest::Recommend held;
    held.searchScene = static_cast<uint32_t>(kRoom);
    held.scene = static_cast<uint32_t>(kRoom);
    held.locked = 1;
    held.lockServer = roomtest::kServerId;
    held.lockRoom = held.room;
    directory.SetReply(6100, roomtest::RecommendPara(held, nettest::kGameId));
  }
  // The session ends (the client logs out as it does when the room asks for it) while the servers
  // hold the game; the login scene shows again and logs in afresh through the platform lobby's
  // hand-over, and its lock query finds the held game. True once the login scene offers the
  // return.
  bool ComeBackThroughTheLogin() {
    HoldThePlayer();
    EXPECT_EQ(facade->Logout(), 0);
    LoginInfo()->setLoginType(E_LOGIN_TYPE_LOBBY);
    m_manager->replaceScene(LMLoginSceneEx::kSceneName);
    EXPECT_TRUE(TickUntil([&] { return AtTheLogin(); }));
    return TickUntil([&] { return HeldGameOffer() != nullptr; });
  }
  static cocos2d::ui::LMTipsDialog* HeldGameOffer() {
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    auto* dialog = dialogs ? dynamic_cast<cocos2d::ui::LMTipsDialog*>(dialogs->getCurrentDialog()) : nullptr;
    return dialog && dialog->getDialogId() == NDisplay::CRecipientCommonTips::kKindHeldGame ? dialog : nullptr;
  }
  // At the table with the table's state asked once and the own cards in, a second later.
  ::testing::AssertionResult TakenUp(const peers::CLoopbackTable& table) {
    if (!TickUntil([&] { return AtTheTable() && table.replays() == 1; }, 6000) ||
        !TickUntil([&] { return Cards()->GetHandCards(0)->GetCount() > 0; }))
      return ::testing::AssertionFailure()
             << m_manager->getCurrentSceneName() << ", table states asked " << table.replays();
    Tick(60);
    return ::testing::AssertionSuccess();
  }
  static LMDataManager* Store() { return LMDataManager::GetInstancePtr(); }
  static CCardManager* Cards() { return Store()->getCardManager(); }
  // The widget and every node above it are visible.
  static bool Shown(cocos2d::CCNode* node) {
    if (node == nullptr) return false;
    for (; node != nullptr; node = node->getParent())
      if (!node->isVisible()) return false;
    return true;
  }
  cocos2d::ui::Widget* TableControl(const char* name) {
    auto* table = dynamic_cast<LMGameScene*>(m_engine.director()->getRunningScene());
    cocos2d::ui::Widget* root = table ? table->getRootWidget() : nullptr;
    return root ? root->getOffspringByName(name) : nullptr;
  }

  // The upgrade the player accepted: the login scene shown as the resource manager switches to
  // it (the session still logged in, the login of that kind), waiting while the download runs;
  // then the download ends. No login goes out before.
  void UpgradeThroughTheLogin(int loginType) {
    const size_t directoryLogins = directory.CountOf(kDirectoryLogin);
    LoginSceneServices::resourceUpdate = &m_upgrade;
    LoginInfo()->setLoginType(loginType);
    m_manager->replaceScene(LMLoginSceneEx::kSceneName, LM_TRANSITION_DEFAULT, 1.0f);
    ASSERT_TRUE(TickUntil([&] { return AtTheLogin() && m_upgrade.receiver != nullptr; })) << "waiting for the download";
    Tick(10);
    EXPECT_EQ(directory.CountOf(kDirectoryLogin), directoryLogins) << "no login while the download runs";
    m_downloadEndFrame = m_engine.director()->getTotalFrames();
    m_upgrade.receiver->downloadAllCompletedCallback();
  }
  // After the upgrade: the login's outcome, the second login at the directory on a fresh
  // connection, or the scene stopped by its dialog (whose OK ends the program). Then the lobby,
  // logged in, reached once the login's confirmations came: well before the scene's login time-out
  // could have led on.
  void ExpectLoggedInAgainInTheLobby(size_t directoryLogins, size_t directoryConnections) {
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    ASSERT_NE(dialogs, nullptr);
    const auto loggedInAgain = [&] {
      return directory.CountOf(kDirectoryLogin) > directoryLogins && Data()->m_userInfo.nLoginStage == 3;
    };
    ASSERT_TRUE(RunUntil([&] { return loggedInAgain() || dialogs->getCurrentDialog() != nullptr; }));
    Tick(10);
    ASSERT_EQ(dialogs->getCurrentDialog(), nullptr) << "the login scene stopped with its dialog";
    EXPECT_TRUE(loggedInAgain());
    EXPECT_FALSE(capture.contains("HallStatus Err"));
    EXPECT_EQ(directory.CountOf(kDirectoryLogin), directoryLogins + 1);
    EXPECT_EQ(directory.AcceptedCount(), directoryConnections + 1) << "a fresh directory connection";
    ASSERT_TRUE(TickUntil([&] { return Lobby() != nullptr; }, 4000)) << m_manager->getCurrentSceneName();
    EXPECT_LT(m_engine.director()->getTotalFrames() - m_downloadEndFrame, kLoginTimeOutFrames / 10)
        << "engine frames from the download's end to the lobby";
    Tick(10);
    EXPECT_EQ(dialogs->getCurrentDialog(), nullptr) << "a dialog over the lobby";
    EXPECT_EQ(Data()->m_userInfo.nLoginStage, 3);
    EXPECT_TRUE(m_tables.empty());
  }

  std::vector<cocos2d::CCScene*> m_tables;
  int m_savedLoginType = 0;
  UpgradeUnderWay m_upgrade;
  unsigned m_downloadEndFrame = 0;  // the engine's frame count when the download ended
};

TEST_F(LoginHandOverRoadTest, ARoomEnteredFromTheLobbyAfterTheLoginBuildsOneTableScene) {
  ASSERT_NO_FATAL_FAILURE(ShowTheLoginAndHandOver());
  const size_t logins = gamePeer.CountOf(15801);
  Click(lobbyroad::ModeButton(1));
  Tick(60);
  NDisplay::UIRoomItem* room = lobbyroad::ListedRoom(kRoom);
  ASSERT_NE(room, nullptr);
  AnswerTheEntry();
  Click(room->getItemRoot());
  ASSERT_TRUE(TickUntil([&] { return gamePeer.CountOf(15801) > logins; })) << "the room login at the game peer";
  ASSERT_NO_FATAL_FAILURE(ExpectOneTableScene());
  EXPECT_FALSE(capture.contains("replace to GameScene")) << "the login scene stayed out of the lobby's entry";
}

TEST_F(LoginHandOverRoadTest, TheLoginSceneShownAgainLeadsARoomEntryToTheTable) {
  ASSERT_NO_FATAL_FAILURE(ShowTheLoginAndHandOver());
  // Back to the cached login scene, as the resource download does; the logic enters a room
  // (as for a game the servers hold) and the login scene brings the table.
  m_manager->replaceScene(LMLoginSceneEx::kSceneName);
  ASSERT_TRUE(TickUntil([&] { return AtTheLogin(); }));
  Tick(2);
  ASSERT_TRUE(AtTheLogin());
  ASSERT_TRUE(m_tables.empty());
  // The held game's room, as the lock query's answer records it.
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(kRoom);
  ASSERT_TRUE(EnterTable(static_cast<uint32_t>(kRoom), kBeans));
  ASSERT_NO_FATAL_FAILURE(ExpectOneTableScene());
  EXPECT_TRUE(capture.contains("replace to GameScene"));
}

// The player left a hand running (the game server keeps the seat) and the session ended; the
// login scene shows again and the platform lobby's login runs afresh: its lock query finds the
// held game, the login scene's replay enters that room directly (no recommendation), the room
// login answers as playing and the client asks for the table's state. The login scene also
// offers the return in a tips dialog; whatever the player answers there while the return is
// under way, the table shows the hand as the server kept it, the two bots in their seats, and
// the player on turn.
enum class Offer { kUnanswered, kConfirmed, kDeclined };

class HeldGameRoadTest : public LoginHandOverRoadTest, public ::testing::WithParamInterface<Offer> {};

TEST_P(HeldGameRoadTest, AGameTheServersHoldIsTakenUpAtTheTableThroughTheLoginShownAgain) {
  ASSERT_NO_FATAL_FAILURE(ShowTheLoginAndHandOver());
  peers::CLoopbackTable* table = LeaveAHandRunning(5);
  ASSERT_FALSE(HasFatalFailure());
  const size_t lockQueries = directory.CountOf(6100);
  const size_t logins = gamePeer.CountOf(peers::CGamePeer::kLoginId);
  ASSERT_TRUE(ComeBackThroughTheLogin()) << "the login scene offers the return";
  if (GetParam() != Offer::kUnanswered) {
    const char* button = GetParam() == Offer::kConfirmed ? "Btn_queding_tips" : "Btn_quxiao_tips";
    Click(HeldGameOffer()->getRootWidget()->getOffspringByName(button));
    EXPECT_EQ(HeldGameOffer(), nullptr);
  }
  ASSERT_TRUE(TakenUp(*table));

  // What the client sent: one lock query, one room login straight into the held room, one
  // request for the table's state.
  EXPECT_EQ(directory.CountOf(6100), lockQueries + 1);
  EXPECT_EQ(gamePeer.CountOf(peers::CGamePeer::kLoginId), logins + 1);
  EXPECT_EQ(gamePeer.CountOf(kTableState), 1u);
  EXPECT_EQ(Data()->m_userInfo.nGameSvrId, roomtest::kServerId);
  EXPECT_EQ(Data()->m_userInfo.nRoomStatus, 4);
  ASSERT_EQ(m_tables.size(), 1u);
  EXPECT_EQ(m_engine.director()->getRunningScene(), m_tables[0]);
  EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->getSceneID(), kRoom);
  // The room login is the held game's return: it carries the ticket record (with no key).
  const auto login = Decode<NOVAPARA::CRequestLoginRZPara>(Sent(peers::CGamePeer::kLoginId).back());
  ASSERT_NE(login, nullptr);
  std::vector<std::string> tickets;
  const int records = std::min<int>(login->nTLVNum, sizeof login->astTLVs / sizeof login->astTLVs[0]);
  for (int i = 0; i < records; ++i) {
    const NOVAPARA::NOVATLV& record = login->astTLVs[i];
    if (record.type() == 4) tickets.emplace_back(record.value(), record.length());
  }
  EXPECT_EQ(tickets, std::vector<std::string>{std::string("\0\0", 2)});

  // The logic holds the hand as the server kept it: the own cards, the others' counts, the
  // landlord and the player on turn.
  std::vector<uint8_t> held = table->hand(kChair);
  std::sort(held.begin(), held.end());
  EXPECT_EQ(CodesOf(*Cards()->GetHandCards(0)), held);
  for (int8_t view = 1; view < 3; ++view) {
    const LMPlayerData* seat = Store()->GetPlayerDataByViewChair(view);
    ASSERT_NE(seat, nullptr);
    EXPECT_NE(seat->m_uUin, 0u) << int{view};
    EXPECT_EQ(*Cards()->GetHandCount(view), static_cast<int32_t>(table->hand(seat->m_cChair).size())) << int{view};
  }
  LMRoundData* round = Store()->getRoundData();
  EXPECT_EQ(round->m_cOnTurnViewChair, 0);
  EXPECT_NE(round->m_cLordViewChair, 0);
  EXPECT_EQ(round->m_nCurSOSection, 7);

  // The table shows it: the own hand's cards in their panel, each bot named in its seat's
  // panel and the landlord's marked.
  auto* hand = dynamic_cast<cocos2d::ui::LMCardPanel*>(TableControl("Panel_selfHand_card"));
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(FacesOf(*hand), FacesOf(*Cards()->GetHandCards(0)));
  const char* const kSeatPanels[3] = {"", "Panel_Rightinformation", "Panel_Leftinformation"};
  for (int8_t view = 1; view < 3; ++view) {
    SCOPED_TRACE(kSeatPanels[view]);
    const int chair = Store()->GetPlayerDataByViewChair(view)->m_cChair;
    cocos2d::ui::Widget* panel = TableControl(kSeatPanels[view]);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(panel));
    auto* name = dynamic_cast<cocos2d::ui::Label*>(panel->getOffspringByName("Lab_name_playing"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getStringValue(), chair == (kChair + 1) % 3 ? "蓝天" : "朱竹");
    EXPECT_EQ(Shown(panel->getOffspringByName("Img_Landlord_playing")), chair == table->landlord());
  }
}

// Left at the player's first bidding turn: the table comes back at the bidding, the player's
// seat asked, no landlord yet, the whole dealt hand in the hand's panel.
TEST_F(LoginHandOverRoadTest, AHandLeftAtThePlayersBiddingTurnComesBackAtTheBidding) {
  ASSERT_NO_FATAL_FAILURE(ShowTheLoginAndHandOver());
  peers::CLoopbackTable* table = LeaveAHandRunning(5, true);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(ComeBackThroughTheLogin());
  ASSERT_TRUE(TakenUp(*table));
  EXPECT_EQ(table->phase(), Phase::kBidding);
  EXPECT_EQ(gamePeer.CountOf(kTableState), 1u);
  LMRoundData* round = Store()->getRoundData();
  EXPECT_EQ(round->m_nCurSOSection, 4);
  EXPECT_EQ(round->m_cOnTurnViewChair, 0);
  EXPECT_EQ(round->m_cLordViewChair, -1);
  std::vector<uint8_t> dealt = table->dealt(kChair);
  std::sort(dealt.begin(), dealt.end());
  EXPECT_EQ(CodesOf(*Cards()->GetHandCards(0)), dealt);
  auto* hand = dynamic_cast<cocos2d::ui::LMCardPanel*>(TableControl("Panel_selfHand_card"));
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->getCardChildrenCount(), 17);
  EXPECT_EQ(FacesOf(*hand), FacesOf(*Cards()->GetHandCards(0)));
  for (int8_t view = 1; view < 3; ++view) EXPECT_EQ(*Cards()->GetHandCount(view), 17) << int{view};
}

// The upgrade the player accepts in the lobby switches to the login scene while the session is
// still logged in; when the download ends, the scene logs in afresh: the live session ends first
// (the SDK refuses a login over it, and the scene's dialog for a failed login ends the program),
// the whole login runs again at the login service and the directory, and the player is back in
// the lobby, logged in. The scene leads on once the login, the avatar list and the newbie-guide
// flag have come, long before its time-out, and the directory's list and flag are in the store.
TEST_F(LoginHandOverRoadTest, AnUpgradeAcceptedInTheLobbyLogsInAfreshAndComesBackToTheLobby) {
  ASSERT_NO_FATAL_FAILURE(ShowTheLoginAndHandOver());
  ASSERT_EQ(Data()->m_userInfo.nLoginStage, 3) << "logged in at the lobby";
  local.listen({LM_EV_LTU_RSP_GET_AVATAR_LIST, LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG});
  Store()->m_bIsNewbie = true;  // the directory's flag says the guide is finished
  // The token logins the login service took.
  const auto tokenLogins = [&] {
    size_t count = 0;
    for (const peers::HttpPeerRequest& request : login.Requests())
      count += request.line.find("/Common_MobilePingo_SafeLogin ") != std::string::npos;
    return count;
  };
  const size_t tokenLoginsBefore = tokenLogins();
  const size_t directoryLogins = directory.CountOf(kDirectoryLogin);
  const size_t directoryConnections = directory.AcceptedCount();
  ASSERT_NO_FATAL_FAILURE(UpgradeThroughTheLogin(E_LOGIN_TYPE_LOBBY));
  ASSERT_NO_FATAL_FAILURE(ExpectLoggedInAgainInTheLobby(directoryLogins, directoryConnections));
  EXPECT_EQ(tokenLogins(), tokenLoginsBefore + 1) << "the token login at the login service";

  // The directory's two confirmations came once each, and the store holds what they said.
  const auto avatarList = local.Heard(LM_EV_LTU_RSP_GET_AVATAR_LIST);
  ASSERT_EQ(avatarList.size(), 1u);
  EXPECT_EQ(avatarList[0].param.nResult, 0);
  const auto guide = local.Heard(LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG);
  ASSERT_EQ(guide.size(), 1u);
  EXPECT_EQ(guide[0].param.nParam1, 1) << "the guide finished";
  EXPECT_EQ(Store()->m_avatarCnt, 1);
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  const RoleSvrData* held = shop->getRoleSvrData(kHeldAvatar.id, E_AVATAR_TYPE_PERMANENT);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->m_nAvatarSeqNo, kHeldAvatar.seq);
  EXPECT_EQ(held->m_nCurrentLevel, kHeldAvatar.level);
  EXPECT_EQ(shop->getCurrentRoleID(), kHeldAvatar.id) << "worn";
  EXPECT_EQ(Store()->GetSelfPlayer()->m_iAvatarLevel, kHeldAvatar.level);
  EXPECT_FALSE(Store()->m_bIsNewbie);
}

// The tester's password service, made ahead of the world (the world's facade takes the login
// object's maker at its start): the maker ships the login component's settings naming the
// service into the program folder and calls the component's own factory.
constexpr char kTesterPassword[] = "tester-secret-77";
class TesterPasswords {
protected:
  TesterPasswords() {
    passwords.AddAccount(std::to_string(lobbytest::kUin),
                         {kTesterPassword, lobbytest::kUin, roadtest::kSessionKey, roadtest::kPacketKey});
    const std::string url = passwords.Url();
    lobbytest::LobbyWorld::loginObjectMaker = [url]() -> Keygate::IKeygate* {
      std::ofstream(lm::ProgramDir() + Keygate::kSettingsFile) << "[Login]\nServiceUrl=" << url << "\nCaFile=ca.pem\n";
      return Keygate::CreateKeygateInstance();
    };
  }
  ~TesterPasswords() { lobbytest::LobbyWorld::loginObjectMaker = nullptr; }

  peers::CPasswordLoginPeer passwords;
};

// A tester (the developer switch and the tester's file beside the program) takes the same
// upgrade: the scene's password login also ends the live session first and logs in afresh.
class TesterUpgradeRoadTest : private TesterPasswords, public LoginHandOverRoadTest {
protected:
  TesterUpgradeRoadTest() {
    dir.write(NovaGameService::kTestKeysFile, LMLoginSceneEx::kDeveloperSwitch);
    dir.write(LMLoginSceneEx::kDeveloperFile,
              "uin=" + std::to_string(lobbytest::kUin) + ", pw=" + kTesterPassword + "\n");
  }
  const peers::CPasswordLoginPeer& Passwords() const { return passwords; }
};

TEST_F(TesterUpgradeRoadTest, TheTestersLoginAfterAnUpgradeLogsInAfreshAndComesBackToTheLobby) {
  ASSERT_NE(facade->getLoginObject(), nullptr) << "the settings name the service";
  ASSERT_EQ(Data()->m_userInfo.nLoginStage, 3) << "logged in";
  m_manager->replaceScene(LMOuterMainScene::kSceneName);
  ASSERT_TRUE(TickUntil([&] { return Lobby() != nullptr; }));
  const size_t directoryLogins = directory.CountOf(kDirectoryLogin);
  const size_t directoryConnections = directory.AcceptedCount();
  ASSERT_NO_FATAL_FAILURE(UpgradeThroughTheLogin(E_LOGIN_TYPE_PC));
  ASSERT_NO_FATAL_FAILURE(ExpectLoggedInAgainInTheLobby(directoryLogins, directoryConnections));
  EXPECT_EQ(Passwords().PostedAccounts(), std::vector<std::string>{std::to_string(lobbytest::kUin)});
  EXPECT_EQ(capture.allText().find(kTesterPassword), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Answers, HeldGameRoadTest,
                         ::testing::Values(Offer::kUnanswered, Offer::kConfirmed, Offer::kDeclined),
                         [](const ::testing::TestParamInfo<Offer>& info) {
                           return info.param == Offer::kUnanswered  ? std::string("Unanswered")
                                  : info.param == Offer::kConfirmed ? std::string("Confirmed")
                                                                    : std::string("Declined");
                         });

}  // namespace
}  // namespace handover
