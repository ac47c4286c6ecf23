// The result board at the table as the game brings it: the result message goes through the
// real result unit, which stores it and raises the saved result both ways; the board shows
// after its two seconds on engine time, its buttons and icons are clicked and hovered through
// the window, the seats' desk avatars play the configured actions. The events the board raises
// on the table, the bus and to the music controller are noted in one log, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/InGameMain/RecipientAvatarAtDesk.h"
#include "Display/InGameMain/RecipientPlayerCards.h"
#include "Display/InGameMain/RecipientReplay.h"
#include "Display/InGameMain/RecipientResultNormal.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Avatar/AvatarFixture.h"
#include "Source/ResManager/AnimationManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "framework/Frame/GameServiceFacade.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "support/KelpTableWriter.h"
#include "support/RecordingFrameNeighbours.h"
#include "support/TableScreen.h"

namespace {

using gamescenetest::Log;
using gamescenetest::Note;

constexpr int kResultAvatar = 100;

// Notes what the table's panels hear: the board's table events and the start-button request.
class ResultProbe : public NDisplay::CRecipient {
public:
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override {
    static const int kIds[] = {100530, 100531, 100533, 100537, 100300, 100550};
    if (std::find(std::begin(kIds), std::end(kIds), nEventID) == std::end(kIds)) return true;
    std::string line = "table " + std::to_string(nType) + "/" + std::to_string(nEventID);
    if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam)) line += " n" + std::to_string(base->nParam1);
    Note(line);
    return true;
  }
};

// Notes the board's events on the local bus.
class ResultBusEar : public IEventHandler {
public:
  ResultBusEar() {
    for (int id : {100532, 100533, 100470, 100276}) subscribeEvent(id, this, &ResultBusEar::onEvent);
  }
  int onEvent(int nEventID, LMFramework::LMEventParam*) {
    Note("bus " + std::to_string(nEventID));
    return 0;
  }
};

// The UI's event centre hands the table's window events to the running scene, as the program's.
class ResultSceneNeighbours : public lmtest::RecordingFrameNeighbours {
public:
  bool offerOn(int nType, int nEventID, LMFramework::LMEventParam* pParam,
               const LMFramework::LMEventHandle& sender) override {
    auto* scene = dynamic_cast<LMSceneBase*>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
    return scene && scene->EventProc(nType, nEventID, pParam, sender);
  }
};

class RecipientResultTest : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode) {
      auto* probe = new ResultProbe();
      probe->init(provider);
      provider->addRecipient(probe);
      added<NDisplay::CRecipientAvatarAtDesk>(provider);
      board = added<NDisplay::CRecipientResultNormal>(provider);
      hands = added<NDisplay::CRecipientPlayerCards>(provider);
      replay = added<NDisplay::CRecipientReplay>(provider);
    };
    lmtest::KelpTableWriter table(32, 1);
    table.addRecord(lmtest::RecordBytes().i32(0).i32(kResultAvatar).i32(0));
    m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName, table.build());
    configs = std::make_unique<LMConfigMgr>(100);
    auto& figures = LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig;
    figures[kResultAvatar] = avatartest::avatarConfig(kResultAvatar, "Moren");
    figures[LMAvatarBase::kDefaultAvatarId] = avatartest::avatarConfig(LMAvatarBase::kDefaultAvatarId, "Moren");
    LMOuterGameData* outer = store()->getOuterGameData();
    outer->m_mapStringInfo[184] = "Victory";
    outer->m_mapStringInfo[57] = " wins in a row";
    for (int level : {3, 4, 5}) outer->m_mapLevelExpData[level].unExp = 100;
    gamescenetest::g_log = &log;
    music = std::make_unique<gamescenetest::NamedHandler>("lm_MusicController");
    centre = std::make_unique<LMFramework::LMUIEventCenter>(&neighbours);
  }
  void TearDown() override {
    music.reset();
    centre.reset();
    for (int8_t v = 0; v < 3; ++v) {
      LMPlayerData* player = seat(v);
      player->m_bLord = false;
      player->m_bShare = false;
      player->m_cShareType = 0;
      player->m_strWinLimitTips.clear();
      player->m_eMulti = 0;
    }
    store()->getInGameUserData()->m_iScoreBeanScale = 0;
    store()->getOuterGameData()->m_mapLevelExpData.clear();
    TableScreenFixture::TearDown();
    LMAvatarDeskManager::getInstancePtr()->onExit();
    LMAnimationManager::getInstance()->stopAll();
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
    configs.reset();
  }

  template <class Panel>
  static Panel* added(NDisplay::CProvider* provider) {
    auto* panel = new Panel();
    panel->setProvider(provider);
    provider->addRecipient(panel);
    return panel;
  }
  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  static LMPlayerData* seat(int8_t v) { return store()->GetPlayerDataByViewChair(v); }
  static LMRoundData* round() { return store()->getRoundData(); }
  LMAvatarDeskManager* desk() { return LMAvatarDeskManager::getInstancePtr(); }

  // At a normal table with the three avatars seated, in the play section.
  void atTable() {
    for (int8_t v = 0; v < 3; ++v) seat(v)->SetAvatarID(kResultAvatar);
    ASSERT_NE(sitDown(0), nullptr);
    ASSERT_NE(board, nullptr);
    seat(0)->SetAvatarID(kResultAvatar);
    for (uint32_t chair = 1; chair < 3; ++chair) {
      LMFramework::LMEventParamBase param;
      param.unParam1 = chair;
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_AVATAR_CHANGE, &param);
    }
    round()->m_nCurSOSection = 7;
    steps(0.5f);
    log.clear();
  }
  // The server's result: the seats' score changes (beans the same), cards left 0 / 2 / 2.
  static GameSvr::TableMsg result(const int64_t (&scores)[3], int spring = 0) {
    GameSvr::TableMsg msg;
    msg.iMsgType = 5;
    auto& r = msg.stBody.stResult;
    r.bSpring = static_cast<uint8_t>(spring);
    for (int c = 0; c < 3; ++c) {
      r.allOffsetScore[c] = scores[c];
      r.allOffsetBean[c] = scores[c];
      r.allMulti[c] = 2;
      r.aiLevel[c] = 3;
      r.aiOldLevel[c] = 3;
      r.astHandCards[c].iCardNum = c == 0 ? 0 : 2;
      r.astHandCards[c].acCards[0] = static_cast<uint8_t>(5 + c);
      r.astHandCards[c].acCards[1] = static_cast<uint8_t>(18 + c);
    }
    return msg;
  }
  void inject(const GameSvr::TableMsg& msg) {
    ASSERT_TRUE(kit->injectTableMsg(msg));
    step();
  }
  void injectResult(const int64_t (&scores)[3], int spring = 0) { inject(result(scores, spring)); }
  // Through the two seconds to the shown board.
  void toShownBoard() {
    steps(2.05f);
    ASSERT_NE(board->getResultLayout(), nullptr);
    ASSERT_TRUE(board->getResultLayout()->isVisible());
  }
  cocos2d::ui::Widget* onBoard(const char* name) {
    cocos2d::ui::Layout* layout = board->getResultLayout();
    return layout ? layout->getOffspringByName(name) : nullptr;
  }
  cocos2d::ui::Widget* onLine(int line, const char* name) {
    cocos2d::ui::Widget* panel = onBoard(("Pnl_Detail" + std::to_string(line + 1)).c_str());
    return panel ? panel->getOffspringByName(name) : nullptr;
  }
  std::string textOf(cocos2d::ui::Widget* widget) {
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(widget)) return label->getStringValue();
    if (auto* font = dynamic_cast<cocos2d::ui::LabelBMFont*>(widget)) return font->getStringValue();
    return "<no label>";
  }
  bool shownOnBoard(const char* name) {
    cocos2d::ui::Widget* widget = onBoard(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget && widget->isVisible();
  }
  int layoutsUnderBody(const char* name) {
    cocos2d::ui::Widget* body = control("Panel_body_2");
    int count = 0;
    cocos2d::CCArray* children = body->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
      if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i));
          widget && widget->getName() == std::string(name))
        ++count;
    return count;
  }
  // Back to an empty scene with the table's units gone.
  void leaveTheTable() {
    CSingClockGroup::getInstance()->reset();
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    logic()->createOuterUnitManager();
    step();
  }
  std::string action(int chair) { return desk()->getAvatarActionName(chair); }
  Log events() { return only({"table", "bus", "lm_MusicController"}); }
  cocos2d::ui::LMCardPanel* cardPanel(const char* name) {
    return dynamic_cast<cocos2d::ui::LMCardPanel*>(control(name));
  }

  NDisplay::CRecipientResultNormal* board = nullptr;  // owned by the scene
  NDisplay::CRecipientPlayerCards* hands = nullptr;
  NDisplay::CRecipientReplay* replay = nullptr;
  std::unique_ptr<LMConfigMgr> configs;
  std::unique_ptr<gamescenetest::NamedHandler> music;
  ResultSceneNeighbours neighbours;
  std::unique_ptr<LMFramework::LMUIEventCenter> centre;
  ResultBusEar bus;
};

// Win or loss by the full 64-bit score change, the avatars' actions by each seat's own change,
// and one layout per outcome however many rounds end.
TEST_F(RecipientResultTest, OutcomeFollowsTheWholeScoreChangeAndEachRoundReusesItsLayout) {
  atTable();
  const struct {
    int64_t score;
    bool win;
  } kCases[] = {{0, true}, {1, true}, {-1, false}, {int64_t{1} << 31, true}, {-(int64_t{1} << 32), false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.score);
    const int64_t scores[3] = {c.score, -1, 5};
    injectResult(scores);
    EXPECT_EQ(events(), (Log{"table 8/100530"})) << "prepared at once, shown later";
    ASSERT_NE(board->getResultLayout(), nullptr);
    EXPECT_EQ(board->getResultLayout(), c.win ? board->getWinLayout() : board->getLoseLayout());
    EXPECT_EQ(board->getCurLayoutJson(), c.win ? "ResultWinLeisure.json" : "ResultLoseLeisure.json");
    EXPECT_EQ(action(0), c.win ? "shengli" : "shibai");
    EXPECT_EQ(action(1), "shibai");
    EXPECT_EQ(action(2), "shengli");
    toShownBoard();
    inject([] {
      GameSvr::TableMsg start;
      start.iMsgType = 101;
      return start;
    }());
    EXPECT_FALSE(board->getResultLayout()->isVisible()) << "the next game closes the board";
    EXPECT_FALSE(round()->m_bResultClosed);
    log.clear();
  }
  EXPECT_EQ(layoutsUnderBody("Panel_ResultWinLeisure"), 1);
  EXPECT_EQ(layoutsUnderBody("Panel_ResultLoseLeisure"), 1);
}

// The show in order: started, two seconds, board, jingle, show start; the start button closes
// it with the sit-down actions, the normal music before the bus's finish, and the delegate.
TEST_F(RecipientResultTest, BoardShowsAfterTwoSecondsAndStartClosesItThroughTheStartDelegate) {
  atTable();
  const int64_t scores[3] = {100, -50, -50};
  injectResult(scores);
  steps(1.9f);
  EXPECT_EQ(events(), (Log{"table 8/100530"}));
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  steps(0.15f);
  EXPECT_EQ(events(), (Log{"table 8/100530", "bus 100532", "lm_MusicController 7,100236 2 MusicEx/MusicEx_Win.m4a",
                           "table 8/100531"}))
      << "without a spring the panel goes out before the show start";
  EXPECT_TRUE(board->getResultLayout()->isVisible());
  EXPECT_TRUE(board->isBlurAdded());
  EXPECT_EQ(board->getFilterEntries().size(), 1u);
  EXPECT_NE(onBoard("Img_RoleHook")->getNodeByTag(NDisplay::CRecipientResultBase::kRoleEffectTag), nullptr);
  EXPECT_NE(onBoard("Img_EffectHook")->getNodeByTag(NDisplay::CRecipientResultBase::kRibbonEffectTag), nullptr);
  EXPECT_TRUE(shownOnBoard("Img_DetailBtn"));
  log.clear();

  clickOn(onBoard("Btn_Start"));
  EXPECT_EQ(events(), (Log{"table 8/100533", "lm_MusicController 7,100236 3 MusicEx/MusicEx_Normal.ogg", "bus 100533",
                           "table 8/100537 n100246"}));
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  EXPECT_FALSE(board->isBlurAdded());
  EXPECT_TRUE(board->getFilterEntries().empty());
  EXPECT_TRUE(round()->m_bResultClosed);
  EXPECT_EQ(round()->m_nLastRoundEndClicked, 4u);
  for (int chair = 0; chair < 3; ++chair) EXPECT_EQ(action(chair), "dazhaohu") << chair;
  log.clear();

  // Closing while nothing shows raises nothing; the next game still clears the closed flag.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_GET_INROOM, nullptr);
  CEventManager::GetInstancePtr()->SendEvent(101, nullptr);
  EXPECT_TRUE(events().empty());
  EXPECT_FALSE(round()->m_bResultClosed);
}

// The three closing buttons: what each asks of the start buttons and records.
TEST_F(RecipientResultTest, ClosingButtonsAskTheStartButtonsEachInItsOwnWay) {
  atTable();
  const struct {
    const char* button;
    const char* asked;
    uint32_t clicked;
  } kCases[] = {{"Btn_Start", "table 8/100537 n100246", 4},
                {"Btn_Change", "table 8/100537 n100248", 2},
                {"Btn_Close", "table 9/100300 n0", 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.button);
    round()->m_nLastRoundEndClicked = 9;
    const int64_t scores[3] = {-10, 20, -10};
    injectResult(scores);
    toShownBoard();
    log.clear();
    clickOn(onBoard(c.button));
    const Log heard = only({"table 8/100537", "table 9/100300"});
    EXPECT_EQ(heard, (Log{c.asked})) << "only the close button asks for the start button";
    EXPECT_EQ(round()->m_nLastRoundEndClicked, c.clicked);
    EXPECT_EQ(only({"bus 100533"}).size(), 1u);
    EXPECT_FALSE(board->getResultLayout()->isVisible());
  }
}

// A won spring plays the spring panel first; a lost spring shows the board at once; a board whose
// table is left within the two seconds never shows.
TEST_F(RecipientResultTest, SpringPlaysBeforeAWonBoardOnlyAndALeftTableShowsNothing) {
  atTable();
  const int64_t won[3] = {200, -100, -100};
  injectResult(won, 1);
  steps(2.05f);
  cocos2d::ui::Widget* spring = control("Panel_chuntian");
  ASSERT_NE(spring, nullptr) << "made from its layout under body 2";
  EXPECT_EQ(spring->getParent(), control("Panel_body_2"));
  EXPECT_TRUE(spring->isVisible());
  EXPECT_FALSE(board->getResultLayout()->isVisible());
  EXPECT_EQ(events(),
            (Log{"table 8/100530", "lm_MusicController 7,100236 2 MusicEx/MusicEx_Win.m4a", "table 8/100531"}));
  steps(2.0f);
  EXPECT_FALSE(spring->isVisible());
  EXPECT_TRUE(board->getResultLayout()->isVisible());
  EXPECT_EQ(only({"bus 100532"}).size(), 1u);
  clickOn(onBoard("Btn_Close"));
  log.clear();

  const int64_t lost[3] = {-200, 100, 100};
  injectResult(lost, 1);
  steps(2.05f);
  EXPECT_FALSE(spring->isVisible()) << "a spring lost by the player plays nothing";
  EXPECT_TRUE(board->getResultLayout()->isVisible());
  EXPECT_EQ(events(), (Log{"table 8/100530", "bus 100532", "lm_MusicController 7,100236 2 MusicEx/MusicEx_Lose.m4a",
                           "table 8/100531"}));
  clickOn(onBoard("Btn_Close"));
  log.clear();

  injectResult(won);
  steps(1.0f);
  leaveTheTable();
  steps(3.0f);
  EXPECT_TRUE(only({"table 8/100531", "bus 100532"}).empty());
  EXPECT_EQ(control("Panel_chuntian"), nullptr) << "the spring panel leaves with the board";
}

// The lines: the player, his partner, then the landlord; names, beans, base and multiples; the
// win title by streak and the lose mark after a won round.
TEST_F(RecipientResultTest, LinesTitlesAndLoseMarksFollowTheRound) {
  atTable();
  seat(0)->SetNickname("Selfish player with a long name");
  seat(1)->SetNickname("Lord");
  seat(2)->SetNickname("Partner");
  seat(1)->m_bLord = true;
  store()->getInGameUserData()->m_iScoreBeanScale = 30;
  GameSvr::TableMsg msg = result({120, -240, 120});
  msg.stBody.stResult.allMulti[1] = 4;
  msg.stBody.stResult.aiContinueWinCount[0] = 2;
  inject(msg);
  EXPECT_EQ(textOf(onLine(0, "Lbl_Name")), "Selfish player w");
  EXPECT_EQ(textOf(onLine(1, "Lbl_Name")), "Partner");
  EXPECT_EQ(textOf(onLine(2, "Lbl_Name")), "Lord");
  EXPECT_EQ(textOf(onLine(0, "Lbl_Bean")), "120");
  EXPECT_EQ(textOf(onLine(2, "Lbl_Bean")), "-240");
  EXPECT_EQ(textOf(onLine(1, "Lbl_Base")), "30");
  EXPECT_EQ(textOf(onLine(2, "Lbl_Multi")), "x4");
  EXPECT_FALSE(onLine(0, "Img_Lord")->isVisible());
  EXPECT_TRUE(onLine(2, "Img_Lord")->isVisible());
  EXPECT_EQ(textOf(onBoard("Bmf_Win")), "2 wins in a row");
  EXPECT_EQ(textOf(onBoard("Lbl_Lv")), "LV.3");
  toShownBoard();
  clickOn(onBoard("Btn_Close"));

  store()->getInGameUserData()->m_iScoreBeanScale = 0;
  LMOneSceneData* scene =
      store()->getOuterGameData()->getSceneDataBySceneID(store()->getInGameUserData()->getSceneID());
  ASSERT_NE(scene, nullptr);
  scene->nBaseScore = 50;
  msg.stBody.stResult.aiContinueWinCount[0] = 1;
  inject(msg);
  EXPECT_EQ(textOf(onBoard("Bmf_Win")), "Victory");
  EXPECT_EQ(textOf(onLine(0, "Lbl_Base")), "50") << "without a scale the scene's base";
  toShownBoard();
  clickOn(onBoard("Btn_Close"));

  for (bool lastWon : {true, false}) {
    GameSvr::TableMsg lost = result({-120, 240, -120});
    lost.stBody.stResult.bLastRoundWin = lastWon ? 1 : 0;
    inject(lost);
    EXPECT_EQ(shownOnBoard("Img_ContinueEnd"), lastWon);
    EXPECT_EQ(shownOnBoard("Img_Lose"), !lastWon);
    toShownBoard();
    clickOn(onBoard("Btn_Close"));
  }
}

}  // namespace
