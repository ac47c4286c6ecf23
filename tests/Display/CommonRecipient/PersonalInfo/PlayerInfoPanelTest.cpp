// The personal-information panel on a fixture of its layout, opened over a lobby root and
// watched at a table root, with a recording player-information unit and the welfare-card
// behaviour over the item list: what the panel shows for a record, the replies it listens to, the seats the pointer enters, and its buttons clicked.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "Data/DataContext.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/CommonRecipient/PersonalInfo/PlayerInfoPanelController.h"
#include "Display/Logic/DisplayServices.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorFuka.h"
#include "GameLogic/Logic/PlayerInfoSeams.h"
#include "Source/Avatar/AvatarAnimBase.h"
#include "Source/Avatar/AvatarAtRoom.h"
#include "Source/Avatar/AvatarFixture.h"
#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/ToolkitLogic.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "engine/ImageFiles.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"
#include "engine/window/WindowFixture.h"
#include "support/LayoutBuilder.h"
#include "support/RecordingUrls.h"
#include "support/ViewInput.h"

namespace {

// The login data gets this number in SetUp, which is what makes its record the own player's; the
// other number is a different person.
constexpr uint32_t kOwnUin = 1001;
constexpr uint32_t kOtherUin = 2002;

// Takes the place of the player-information unit: it answers from a map the tests fill and writes
// each request down as one line of text, so that a test compares both the requests and their
// order.
class PlayerInfoUnit : public LMFramework::CLogicUnit, public NLogic::IPlayerInfoQueries {
public:
  // Creates an empty record for an unknown number, while findPlayerInfo returns null and adds
  // nothing. References into a std::map stay valid when other records are added, so a test may
  // hold one across several draws.
  NLogic::PlayerInfoRecord& getPlayerInfo(uint32_t uin) override { return records[uin]; }
  const NLogic::PlayerInfoRecord* findPlayerInfo(uint32_t uin) const override {
    auto it = records.find(uin);
    return it == records.end() ? nullptr : &it->second;
  }
  void QueryPlayerInfo(uint32_t uin, int32_t a, int32_t b, int flag) override {
    calls.push_back("query " + std::to_string(uin) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                    std::to_string(flag));
  }
  // Keeps the message type and the number of bytes, not the bytes: a message of type 47 with two
  // bytes becomes "table 47 2".
  void sendTableMessage(int type, const std::vector<uint8_t>& bytes) override {
    calls.push_back("table " + std::to_string(type) + " " + std::to_string(bytes.size()));
  }
  void clearRequestMarks() override { calls.push_back("clear marks"); }
  // Static because the unit is created inside PanelUnits and the tests hold no pointer to it. The
  // contents therefore outlive the unit and are cleared by ScopedPanelLogic before each start.
  static inline std::map<uint32_t, NLogic::PlayerInfoRecord> records;
  static inline std::vector<std::string> calls;
};

// The player's welfare cards as the item list holds them: two batches, 5 and 7 cards.
void KeepTwoWelfareCardBatches() {
  auto config = std::make_unique<ItemInfo>();
  config->m_nID = NLogic::CBehaviorFuka::kFukaItemID;
  LMItemInfoConfig::getInstance()->addItemInfo(std::move(config));
  std::vector<ItemInfo> batches(2);
  // Both batches carry the same item id and differ in their sequence number, 1 and 2. The counts
  // are 5 + 2 * 0 = 5 and 5 + 2 * 1 = 7, together the 12 that the own player's panel shows.
  for (int i = 0; i < 2; ++i) {
    batches[i].m_nID = NLogic::CBehaviorFuka::kFukaItemID;
    batches[i].m_nItemSeq = i + 1;
    batches[i].m_nCount = 5 + 2 * i;
  }
  NLogic::CBehaviorFuka* cards = nullptr;
  // Does nothing when the behaviour is not registered, so this function has to run after the game
  // logic has started.
  if (getBehavior(&cards)) cards->updateFukaItems(batches);
}

// Registers each unit under the name constant of its interface or class, and so puts the recording
// units where the panel's code looks for the real ones.
class PanelUnits : public LMFramework::CLogicUnitManagerBase {
public:
  void createUnits() override {
    addUnit(new PlayerInfoUnit(), NLogic::IPlayerInfoQueries::kUnitName);
    addUnit(new NLogic::CBehaviorFuka(), NLogic::CBehaviorFuka::kUnitName);
    addUnit(new toolkittest::StatisticUnit(), NLogic::IClientStatistic::kUnitName);
  }
};

// The game logic with the panel's units, as the running client registers them.
class ScopedPanelLogic {
public:
  // The order matters: the static recordings are emptied first, the download maker is set before
  // the logic starts, and the cards come last because they go into a unit that the start creates.
  ScopedPanelLogic() {
    PlayerInfoUnit::records.clear();
    PlayerInfoUnit::calls.clear();
    toolkittest::StatisticUnit::reports.clear();
    NLogic::CGameLogicComponent::SetDownloadManagerMaker([] { return new toolkittest::NoDownloads(); });
    lm_common::ComponentManager::GetInstance()->GenComponent("LMDownloadManager")->setId("lm_download");
    lmtest::StartGameLogicWith<PanelUnits>();
    KeepTwoWelfareCardBatches();
  }
  // The controller is a singleton and outlives the test, so it lets go of its layout first, while
  // the units are still there. After the logic has stopped, the item lists are emptied and the
  // maker is taken back.
  ~ScopedPanelLogic() {
    LMPlayerInfoPanelController::getInstance()->attachToLayout(nullptr, nullptr, false);
    lmtest::StopGameLogic();
    ItemInfoManager::getInstance()->m_vecUserItemPackage.clear();
    LMItemInfoConfig::getInstance()->clear();
    NLogic::CGameLogicComponent::SetDownloadManagerMaker(nullptr);
  }
};

// Runs the panel on small layouts that have just the widgets the tests need, under the names the
// controller looks up.
class PlayerInfoPanelTest : public avatartest::AvatarFixture {
protected:
  void SetUp() override {
    // The data store has to run before anything below reaches it through store(), such as the
    // login number.
    ASSERT_TRUE(m_data.Start());
    AvatarFixture::SetUp();
    m_logic = std::make_unique<ScopedPanelLogic>();
    store()->getLoginInfoData()->m_uUin = kOwnUin;
    writeLayouts();
  }
  void TearDown() override {
    // Releases the logic before the avatar fixture goes, so the controller is detached while the
    // widgets it points to still exist; the data store is stopped last.
    m_logic.reset();
    AvatarFixture::TearDown();
    m_data.Stop();
  }
  static LMPlayerInfoPanelController* controller() { return LMPlayerInfoPanelController::getInstance(); }
  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }

  // Writes three files: the panel under the path the controller loads it from, a lobby root, and a
  // table root with its three seats.
  void writeLayouts() {
    lmtest::LayoutBuilder panel(800, 600);
    auto& root = panel.root("Layout", "Panel_gerenxinxi").size(800, 600).anchor(0, 0);
    root.child("ImageView", "Img_avatar_grzl")
        .size(228, 300)
        .pos(100, 100)
        .anchor(0.5, 0)
        .picture(lmtest::LayoutOption::kFileNameData, "avatar_stand.png");
    // The picture has the same 228 x 300 as the widget that shows it.
    ASSERT_TRUE(enginetest::writePatternPng(m_dir, "image/UI/PersonalInfo/avatar_stand.png", 228, 300));
    root.child("ImageView", "Img_headguadian_grzl").size(64, 64).pos(100, 500);
    root.child("Button", "Btn_guanbi_grzl").size(40, 40).pos(760, 560).touch();
    root.child("Button", "Button_changeHeaderFrame_grzl").size(100, 30).pos(100, 440).touch();
    root.child("Button", "Button_dianzan_grzl").size(60, 30).pos(60, 40).touch();
    root.child("Button", "Button_beicai_grzl").size(60, 30).pos(160, 40).touch();
    root.child("ImageView", "Img_cobalt_grzl").size(20, 20).pos(400, 520);
    root.child("ImageView", "Img_nianfei_grzl").size(20, 20).pos(430, 520);
    root.child("ImageView", "Img_Fuka").size(20, 20).pos(460, 520);
    // The labels share one column, and y is lowered before it is used: the first stands at 480 and
    // the twentieth at 100, so none covers another.
    int y = 500;
    for (const char* name :
         {"Label_name_grzl",    "Label_dengji_grzl",       "Label_douzishu_grzl",   "Lbl_GoodNum",
          "Lbl_BadNum",         "Label_zongduijushu_grzl", "Label_shenglvshu_grzl", "Label_zuigaolianshengshu_grzl",
          "Label_jinshu_grzl",  "Label_yinshu_grzl",       "Label_tongshu_grzl",    "Label_shengjushu_grzl",
          "Label_fujushu_grzl", "Lbl_HighScore",           "Lbl_GoldThrone",        "Lbl_SilverThrone",
          "Lbl_BronzeThrone",   "Lab_Fuka_grzl",           "Label_StrID",           "Lab_FightDuanInfo"})
      root.child("Label", name).size(120, 20).pos(600, y -= 20).option(lmtest::LayoutOption::kText, "");
    m_dir.write(LMPlayerInfoPanelController::kLayout, panel.json());

    lmtest::LayoutBuilder lobby(800, 600);
    // The body is anchored at its corner as the lobby's own layout has it.
    lobby.root("Layout", "Panel_lobby")
        .size(800, 600)
        .anchor(0, 0)
        .child("Layout", "Panel_body_2")
        .size(800, 600)
        .anchor(0, 0);
    m_dir.write("ui/lobby.json", lobby.json());

    lmtest::LayoutBuilder table(800, 600);
    auto& seats = table.root("Layout", "Panel_table_info").size(800, 600).anchor(0, 0);
    // Each seat is a hidden image above a panel of 120 x 100 anchored at its corner. The right one
    // spans 600 to 720 by 350 to 450 and the left one 50 to 170 at the same height, which is where
    // the pointer test aims.
    const struct {
      const char* image;
      const char* panel;
      float x, y;
    } kSeats[] = {{"Img_Selfxinxi_playing", "Panel_SelfInfo", 300, 20},
                  {"Img_Rightxinxi_playing", "Panel_Rightinformation", 600, 350},
                  {"Img_Leftxinxi_playing", "Panel_Leftinformation", 50, 350}};
    for (const auto& s : kSeats) {
      seats.child("ImageView", s.image)
          .size(80, 40)
          .pos(s.x, s.y + 120)
          .anchor(0, 0)
          .option(lmtest::LayoutOption::kVisible, false);
      seats.child("Layout", s.panel)
          .size(120, 100)
          .pos(s.x, s.y)
          .anchor(0, 0)
          .child("ImageView", "Img_infoBackground")
          .size(120, 100)
          .anchor(0, 0);
    }
    m_dir.write("ui/table_info.json", table.json());
  }
  cocos2d::ui::Widget* load(const char* file) {
    cocos2d::ui::Widget* root = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(file);
    m_group->addWidget(root);
    return root;
  }
  // Attaches with false as the last argument, the lobby way, where the panel can be shown; the
  // pointer test passes true for a table.
  cocos2d::ui::Widget* openLobby() {
    cocos2d::ui::Widget* root = load("ui/lobby.json");
    controller()->attachToLayout(root, nullptr, false);
    return root;
  }
  // Reads from the open panel, so it needs a lobby root: at a table getPanel() is null.
  std::string text(const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(controller()->getPanel()->getOffspringByName(name));
    return label ? label->getStringValue() : "<none>";
  }
  cocos2d::ui::Widget* panelWidget(const char* name) { return controller()->getPanel()->getOffspringByName(name); }
  // Presses and releases at the middle of the widget in world coordinates, so the click travels
  // through the pointer input and does not call the handler directly.
  void click(cocos2d::ui::Widget* widget) {
    const cocos2d::CCPoint at =
        widget->convertToWorldSpace(cocos2d::CCPoint(widget->getSize().width / 2, widget->getSize().height / 2));
    press(at.x, at.y);
    release(at.x, at.y);
    step(20);  // past the engine's double-click guard
  }
  NLogic::PlayerInfoRecord& record(uint32_t uin) { return PlayerInfoUnit::records[uin]; }
  // The event carries no data, so the record must be marked ready before it is sent; the panel can
  // learn whose reply came from the records alone.
  void reply(uint32_t uin) {
    record(uin).cReady = 1;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_RSP_PLAYER_INFO, nullptr);
  }

  // Declared first and so destroyed last, after the logic that works on the data store.
  CDataContext m_data;
  std::unique_ptr<ScopedPanelLogic> m_logic;
  // Collects the addresses the panel opens as text, so that the header-frame button can be checked
  // by what it asked for.
  lmtest::RecordingUrls m_urls;
};

// The rate is won * 100 / played in whole numbers, so 1 of 3 gives 33, and no games give 0%
// instead of a division by zero. Lost games are played minus won, and a negative bean count is
// shown as 0.
TEST_F(PlayerInfoPanelTest, RecordsShowTheirCountsRatesAndBeans) {
  openLobby();
  const struct {
    int32_t played, won;
    int64_t beans;
    const char* rate;
    const char* lost;
    const char* beanText;
  } kCases[] = {
      {0, 0, 0, "0%", "0", "0"},
      {4, 3, -20, "75%", "1", "0"},
      {3, 1, 500, "33%", "2", "500"},
      {2000000000, 1500000000, 7, "75%", "500000000", "7"},  // won x 100 needs 64 bits
  };
  for (const auto& c : kCases) {
    NLogic::PlayerInfoRecord& r = record(kOtherUin);
    // Resets the record, so no value of the case before remains in it.
    r = NLogic::PlayerInfoRecord();
    r.nGameCount = c.played;
    r.nWinCount = c.won;
    r.n64Bean = c.beans;
    r.cComplete = 1;
    controller()->showPlayerInfoByUin(kOtherUin, 0, 0);
    EXPECT_EQ(text("Label_shenglvshu_grzl"), c.rate) << c.played;
    EXPECT_EQ(text("Label_fujushu_grzl"), c.lost) << c.played;
    EXPECT_EQ(text("Label_douzishu_grzl"), c.beanText) << c.beans;
  }
  EXPECT_EQ(text("Label_name_grzl"), "--") << "an empty name";
  // The literal is split because a hex escape takes in every hex digit that follows it; written in
  // one piece, the digits of the number would become part of the escape.
  EXPECT_EQ(text("Label_StrID"),
            "ID\xEF\xBC\x9A"
            "2002 ");
  EXPECT_TRUE(controller()->getPanel()->isVisible());
}

TEST_F(PlayerInfoPanelTest, OwnOnlyWidgetsShowOnlyForTheOwnPlayer) {
  openLobby();
  const struct {
    uint32_t uin;
    bool own;
  } kCases[] = {{kOtherUin, false}, {kOwnUin, true}};
  // The other player comes first, so the second round has to show again what the first one hid.
  for (const auto& c : kCases) {
    record(c.uin).uUin = c.uin;
    controller()->showPlayerInfoByUin(c.uin, 0, 0);
    EXPECT_EQ(panelWidget("Button_changeHeaderFrame_grzl")->isVisible(), c.own) << c.uin;
    EXPECT_EQ(panelWidget("Img_Fuka")->isVisible(), c.own) << c.uin;
    EXPECT_EQ(panelWidget("Lab_Fuka_grzl")->isVisible(), c.own) << c.uin;
  }
  EXPECT_EQ(text("Lab_Fuka_grzl"), "12") << "the two batches of the welfare-card behaviour";
}

// Medals have two sets of counts, and the selected scene decides which is shown: 1 without a
// scene, 7 for the ranked scene 41. The thrones take the ranked counts in both cases.
TEST_F(PlayerInfoPanelTest, MedalsFollowTheRankedSceneWhileThronesStay) {
  openLobby();
  NLogic::PlayerInfoRecord& r = record(kOtherUin);
  r.uUin = kOtherUin;
  r.nGold = 1, r.nSilver = 2, r.nBronze = 3;
  r.nRankedGold = 7, r.nRankedSilver = 8, r.nRankedBronze = 9;
  LMOuterGameData* outer = store()->getOuterGameData();
  LMOneSceneData ranked;
  ranked.unSceneID = 41;
  ranked.nPlayMode = 24;
  // The scene is entered both in the list and in the map by id, so a lookup through either finds
  // it.
  outer->m_vecSceneData.push_back(ranked);
  outer->m_mapSceneData[41] = ranked;
  const struct {
    int scene;
    const char* gold;
  } kCases[] = {{0, "x1"}, {41, "x7"}};
  for (const auto& c : kCases) {
    // Set before the panel is shown, because showing the record is what picks the set of counts.
    outer->m_nCurSelectSceneID = c.scene;
    controller()->showPlayerInfoByUin(kOtherUin, 0, 0);
    EXPECT_EQ(text("Label_jinshu_grzl"), c.gold) << c.scene;
    EXPECT_EQ(text("Lbl_GoldThrone"), "x7") << c.scene;
    EXPECT_EQ(text("Lbl_BronzeThrone"), "x9") << c.scene;
  }
}

// The avatar stands over the panel's picture: the picture stays while avatars come and go.
TEST_F(PlayerInfoPanelTest, TheAvatarShownIsTheRecordsOrTheDefault) {
  openLobby();
  record(kOtherUin).uUin = kOtherUin;
  record(kOtherUin).nAvatarID = avatartest::kFirstFormat;
  controller()->showPlayerInfoByUin(kOtherUin, 0, 0);
  EXPECT_EQ(controller()->getAvatar()->getAvatarId(), avatartest::kFirstFormat);
  EXPECT_EQ(controller()->getAvatar()->getAvatarActionName(), "zhanshi");
  auto* image = dynamic_cast<cocos2d::ui::ImageView*>(panelWidget("Img_avatar_grzl"));
  ASSERT_NE(image, nullptr);
  step();
  // No avatar is known under this number, so the default one has to replace the avatar shown
  // before.
  record(kOtherUin).nAvatarID = 777;
  controller()->showPlayerInfoByUin(kOtherUin, 0, 0);
  EXPECT_EQ(controller()->getAvatar()->getAvatarId(), LMAvatarBase::kDefaultAvatarId);
  step();
  ASSERT_NE(image->getVirtualRenderer(), nullptr);
  EXPECT_EQ(image->getVirtualRenderer()->getParent(), image) << "the panel's picture under the avatar";
  ASSERT_NE(controller()->getAvatar()->getAvatarAnim(), nullptr);
  EXPECT_EQ(controller()->getAvatar()->getAvatarAnim()->getNode()->getParent(), image);
  // Had the first avatar stayed when the second one came, there would be three.
  EXPECT_EQ(image->getChildrenCount(), 2u) << "the picture and the one avatar shown";
  // Runs a frame with the picture and the avatar half transparent; there is no value to compare,
  // the frame just has to complete.
  image->setOpacity(120);
  step();
}

TEST_F(PlayerInfoPanelTest, RankTierMarkupNamesTheTierAndStarsOrTheNoTierText) {
  openLobby();
  LMCompetitiveData* competitive = store()->getCompetitiveData();
  FightDisplayEntry group;  // tier 31 belongs to group 3, whose text 4 is the icon
  group.strText[4] = "image/Icon/Competitive/Tier_3.png";
  competitive->setFightDisplay(3, group);
  FightDuanEntry entry;
  entry.iFightDuanID = 31;
  entry.iFightStar = 2;
  // The angle brackets are there on purpose: the name goes into markup, and it has to come out as
  // text and not be read as a tag.
  entry.strName = "Gold <II>";
  competitive->m_vecFightDuan.push_back(entry);
  store()->getOuterGameData()->m_mapStringInfo[392] = "No tier";
  NLogic::PlayerInfoRecord& r = record(kOtherUin);
  r.uUin = kOtherUin;
  r.nFightDuanID = 31;
  r.nFightStar = 2;
  controller()->showPlayerInfoByUin(kOtherUin, 0, 0);
  // The layout written above has no widget of this name, so showing the record is what creates it.
  auto* tier = dynamic_cast<cocos2d::ui::RichText*>(panelWidget("RichText_FightDuanInfon"));
  ASSERT_NE(tier, nullptr);
  std::vector<std::string> texts;
  for (cocos2d::ui::RichElement* e : tier->getElements()) texts.push_back(e->getText());
  // Image elements have an empty text, so the icon and the star appear as "" at the first and
  // third place.
  EXPECT_EQ(texts, (std::vector<std::string>{"", "Gold <II>", "", "2"})) << "icon, name, star, stars";
  ASSERT_EQ(tier->getElements().size(), 4u);
  auto* icon = dynamic_cast<cocos2d::ui::RichElementImage*>(tier->getElements()[0]);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getFilePath(), "image/Icon/Competitive/Tier_3.png") << "the group's icon";
  // r still refers to the record in the unit's map, so the next show sees the change. The same
  // RichText is read again, and its old four elements must have given way to the single text.
  r.nFightDuanID = 0;
  controller()->showPlayerInfoByUin(kOtherUin, 0, 0);
  texts.clear();
  for (cocos2d::ui::RichElement* e : tier->getElements()) texts.push_back(e->getText());
  EXPECT_EQ(texts, std::vector<std::string>{"No tier"});
}

TEST_F(PlayerInfoPanelTest, RepliesForTheShownPlayerRedrawOthersAreIgnored) {
  openLobby();
  controller()->showPlayerInfoByUin(kOtherUin, 5, 6);
  // The two numbers given to the call are passed on in the query, followed by 16; the query made
  // from a seat ends in 4 instead.
  EXPECT_EQ(PlayerInfoUnit::calls, std::vector<std::string>{"query 2002 5 6 16"});
  // 99 is a count that would be noticed at once if the reply for 3003 were drawn into the panel of
  // 2002.
  record(3003).nGameCount = 99;
  reply(3003);
  EXPECT_EQ(text("Label_zongduijushu_grzl"), "0");
  record(kOtherUin).nGameCount = 42;
  reply(kOtherUin);
  EXPECT_EQ(text("Label_zongduijushu_grzl"), "42");
}

TEST_F(PlayerInfoPanelTest, PointerOnAnOccupiedSeatAsksForItsPlayerOnAnEmptyOneNothing) {
  cocos2d::ui::Widget* root = load("ui/table_info.json");
  controller()->attachToLayout(root, nullptr, true);
  // The layout has this image hidden, so attaching as a table is what shows it.
  EXPECT_TRUE(root->getOffspringByName("Img_Rightxinxi_playing")->isVisible());
  // View chair 1 is the seat on the right; the vote test uses 2 for the left one.
  LMPlayerData* right = store()->GetPlayerDataByViewChair(1);
  right->m_uUin = kOtherUin;
  right->m_nPlayerState = 2;
  // Client type 8 and account type 9 differ from each other so that the query text shows which
  // goes where: "query 2002 8 9 4".
  right->m_nClientType = 8;
  right->m_nAccountType = 9;
  // This point lies within the left panel, so the missing query is due to the empty seat and not
  // to a pointer that missed.
  moveTo(110, 400);  // the left seat: nobody there
  step();
  EXPECT_TRUE(PlayerInfoUnit::calls.empty());
  moveTo(660, 400);  // the right seat
  step();
  EXPECT_EQ(PlayerInfoUnit::calls, std::vector<std::string>{"query 2002 8 9 4"});
  EXPECT_EQ(controller()->getPanel(), nullptr) << "no panel at the table";
}

TEST_F(PlayerInfoPanelTest, ButtonsClickedByThePointer) {
  openLobby();
  record(kOwnUin).uUin = kOwnUin;
  controller()->showPlayerInfoByUin(kOwnUin, 0, 0);
  // Showing the record has already sent a query; without this the list would not be empty after
  // the two clicks.
  PlayerInfoUnit::calls.clear();
  click(panelWidget("Button_dianzan_grzl"));
  click(panelWidget("Button_beicai_grzl"));
  EXPECT_TRUE(PlayerInfoUnit::calls.empty()) << "in the lobby nobody is seated: no vote";
  EXPECT_TRUE(toolkittest::StatisticUnit::reports.empty());
  click(panelWidget("Button_changeHeaderFrame_grzl"));
  EXPECT_EQ(m_urls.calls, std::vector<std::string>{"llcustom@bag_ui~6 1"});
  EXPECT_FALSE(controller()->getPanel()->isVisible());
  // The header-frame button hid the panel, and a hidden panel has no close button to click.
  controller()->showPlayerInfoByUin(kOwnUin, 0, 0);
  ASSERT_TRUE(controller()->getPanel()->isVisible());
  click(panelWidget("Btn_guanbi_grzl"));
  EXPECT_FALSE(controller()->getPanel()->isVisible());
}

TEST_F(PlayerInfoPanelTest, AVoteForASeatedPlayerNamesItsSeat) {
  openLobby();
  // The vote needs a seat, and it is found by the number of the player shown, so the left seat
  // gets the same number as the record.
  LMPlayerData* left = store()->GetPlayerDataByViewChair(2);
  left->m_uUin = kOtherUin;
  left->m_cChair = 1;
  record(kOtherUin).uUin = kOtherUin;
  controller()->showPlayerInfoByUin(kOtherUin, 0, 0);
  PlayerInfoUnit::calls.clear();
  click(panelWidget("Button_dianzan_grzl"));
  click(panelWidget("Button_beicai_grzl"));
  // Both votes leave the same line, as the unit keeps type and length alone. The statistic reports
  // tell them apart: 8003 for the first button, 8004 for the second.
  EXPECT_EQ(PlayerInfoUnit::calls, (std::vector<std::string>{"table 47 2", "table 47 2"}));
  EXPECT_EQ(toolkittest::StatisticUnit::reports, (std::vector<std::string>{"8000,8003", "8000,8004"}));
}

// The shipped layout in a real window on the tests' own X server, at a third of its size.
// LM_WINDOW_SHOTS=<folder> keeps the frame as personal_info.png.
class PlayerInfoPanelWindowTest : public enginetest::WindowFixture {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_data.Start());
    WindowFixture::SetUp();
    // Set after the window fixture is up, so that files are taken from the shipped resources; no
    // layouts are written for this test.
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
    m_logic = std::make_unique<ScopedPanelLogic>();
  }
  void TearDown() override {
    m_logic.reset();
    WindowFixture::TearDown();
    m_data.Stop();
  }
  CDataContext m_data;
  std::unique_ptr<ScopedPanelLogic> m_logic;
};

TEST_F(PlayerInfoPanelWindowTest, TheLobbyPanelShowsARecord) {
  cocos2d::CCScene* scene = runEmptyScene();
  cocos2d::ui::TouchGroup* group = cocos2d::ui::TouchGroup::create();
  scene->addChild(group);
  cocos2d::ui::Layout* root = cocos2d::ui::Layout::create();
  root->setSize(cocos2d::CCSize(960, 640));
  root->setScale(1.0f / 3);
  cocos2d::ui::Layout* body = cocos2d::ui::Layout::create();
  // The body is built by hand but needs the same name as in the lobby layout, since the controller
  // is given the root alone.
  body->setName("Panel_body_2");
  body->setSize(cocos2d::CCSize(960, 640));
  root->addChild(body);
  group->addWidget(root);
  LMPlayerInfoPanelController::getInstance()->attachToLayout(root, nullptr, false);
  NLogic::PlayerInfoRecord& r = PlayerInfoUnit::records[kOtherUin];
  r.uUin = kOtherUin;
  r.strNickname = "王小明";
  r.nGameCount = 4;
  r.nWinCount = 3;
  r.n64Bean = 1200;
  LMPlayerInfoPanelController::getInstance()->showPlayerInfoByUin(kOtherUin, 0, 0);
  ASSERT_NE(LMPlayerInfoPanelController::getInstance()->getPanel(), nullptr);
  // Several frames are drawn before the picture is kept and the pixel is read.
  for (int i = 0; i < 10; ++i) drawFrame();
  keepShot("personal_info");
  // About the middle of the scaled root: 960 / 3 / 2 is 160, and 640 / 3 / 2 is about 107.
  const enginetest::Rgba middle = pixelAt(160, 107);
  // Fails only if all three channels are below 20, that is, if the middle is almost black; the
  // exact colour of the background does not matter.
  EXPECT_FALSE(middle.r < 20 && middle.g < 20 && middle.b < 20) << "the panel's background covers the middle";
  // The panel takes the lobby body's size, which the window's shape sets, not the layout's
  // 960 x 640: its box stands in the body's middle.
  cocos2d::ui::Widget* panel = LMPlayerInfoPanelController::getInstance()->getPanel();
  const cocos2d::CCRect whole = viewinput::WorldBox(panel);
  // The middles are compared with each other and not with fixed coordinates, so the check holds
  // for whatever window shape the panel takes its size from.
  const cocos2d::CCRect box = viewinput::WorldBox(panel->getOffspringByName("Img_bg_grzl"));
  EXPECT_GT(whole.size.width, 960.f / 3) << "the root is drawn at a third";
  EXPECT_NEAR(box.getMidX(), whole.getMidX(), 0.5f);
  EXPECT_NEAR(box.getMidY(), whole.getMidY(), 0.5f);
}

}  // namespace
