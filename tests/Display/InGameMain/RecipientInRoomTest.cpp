// The table in room as a player meets it: the start buttons clicked through the window ask the
// real wealth check and the real table units (the ready request reaches the SDK), the matching
// wait counts down, the seats' room events come through the table kit into the real users unit,
// leaving asks when the exit check refuses, the reconnect count-down and dialog, the room switch,
// and the tester's switch file in the program folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/EconomicSys/WealthCheckBase.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/NOVA/GameMsgTranlateUitl.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "InRoomFixture.h"
#include "engine/ui/ImageView.h"
#include "framework/Event/EventHandler.h"
#include "support/KelpTableWriter.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Card/CardPanel.h"
#include "Source/Scene/TipsSprite.h"
#include "framework/Event/Param/LMEventParamUIOtherMsgParamRsp.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"

namespace {

using inroom::Log;

// A room event record of the SDK naming that player.
std::string EventOf(int32_t playerId) {
  GameSvr::RoomEvent event;
  event.iPlayerID = playerId;
  const size_t size = static_cast<size_t>(GameMsgTranlateUitl::kEventRecordSize) < sizeof event
                          ? static_cast<size_t>(GameMsgTranlateUitl::kEventRecordSize)
                          : sizeof event;
  return std::string(reinterpret_cast<const char*>(&event), size);
}

class RecipientInRoomTest : public inroom::InRoomFixture {
protected:
  void SetUp() override {
    InRoomFixture::SetUp();
    locals.record({100006, 100104, 100111, 100197, 100236, 100245, 100246, 100247, 100248, 100260, 100261, 100279,
                   100293, 100294, 100468, 100538});
    store()->getOuterGameData()->m_mapSoundInfo[2029] = "share_start.ogg";
    store()->getOuterGameData()->m_mapSoundInfo[1003] = "Special_hover.ogg";
    store()->getOuterGameData()->m_mapStringInfo[59] = "still playing, leave?";
  }
  void TearDown() override {
    store()->getOuterGameData()->m_mapSoundInfo.clear();
    store()->getDateInfoData()->m_bIsPrivateRoom = false;
    InRoomFixture::TearDown();
  }
  LMGameScene* atTable(int mode = 0) {
    LMGameScene* scene = sitDown(mode);
    EXPECT_NE(scene, nullptr);
    EXPECT_NE(inRoom, nullptr);
    steps(0.5f);  // a click is not a double click of one on the table before
    locals.take();
    return scene;
  }
  cocos2d::ui::Widget* startButton() { return control("Img_StartGame_button", "Btn_startgame"); }
  // A ready answer of the SDK for the player of that id, with the result.
  void readyAnswer(int32_t playerId, int32_t result = 0) {
    kit->injectOtherMsg(40004, EventOf(playerId), result);
    step();
  }
};

TEST_F(RecipientInRoomTest, SwitchFileShowsTheTesterButtonsItNamesFirst) {
  struct Case {
    const char* name;
    std::string content;  // empty: no file
    bool configCard;
    bool checkNoType;
  };
  const Case kCases[] = {
      {"check first", "CheckNoType,ConfigCard", false, true},
      {"config first", "ConfigCard,CheckNoType", true, false},
      {"no file", "", false, false},
      {"unknown words skipped", "Other,,ConfigCard", true, false},
      // The word is read within 259 characters: a name beyond them is never seen.
      {"name past the bound", std::string(259, 'x') + ",ConfigCard", false, false},
      {"long word, name inside the bound", "  CheckNoType," + std::string(290, 'y'), false, true},
  };
  const std::string file = m_program.path() + "/" + NDisplay::CRecipientInRoom::kSwitchFile;
  for (const Case& c : kCases) {
    std::remove(file.c_str());
    if (!c.content.empty()) m_program.write(NDisplay::CRecipientInRoom::kSwitchFile, c.content);
    atTable();
    EXPECT_EQ(visible("But_peipai_playing"), c.configCard) << c.name;
    EXPECT_EQ(visible("Btn_NoCheck"), c.checkNoType) << c.name;
    cocos2d::ui::Widget* shown = c.configCard ? control("But_peipai_playing") : control("Btn_NoCheck");
    if (c.configCard || c.checkNoType) {
      clickOn(shown);
      EXPECT_EQ(locals.take(), Log{c.configCard ? "100260" : "100261"}) << c.name;
    }
  }
}

TEST_F(RecipientInRoomTest, StartClickAsksTheWealthCheckFirst) {
  struct Case {
    const char* name;
    int64_t beans;
    int64_t upper;
    bool knownScene;
    int dialogId;  // 0: none
    bool shop;
  };
  const Case kCases[] = {
      {"too few beans", 50, -1, true, 0, true},
      {"too many beans", 5000, 1000, true, NDisplay::CRecipientStartGameBtnGroup::kDialogTooRich, false},
      {"scene unknown", 5000, -1, false, NDisplay::CRecipientStartGameBtnGroup::kDialogRefused, false},
  };
  store()->getOuterGameData()->m_mapStringInfo[eStrSceneIDErr] = "unknown scene";
  for (const Case& c : kCases) {
    atTable();
    seat(0)->m_n64Bean = c.beans;
    for (LMOneSceneData& scene : store()->getOuterGameData()->m_vecSceneData) scene.n64BeanStartUp = c.upper;
    if (!c.knownScene) store()->getInGameUserData()->m_nSceneID = 99999;
    const int readies = sentCount("SendReady(");
    clickOn(startButton());
    step(2);
    const Log heard = locals.take();
    EXPECT_EQ(heardAny(heard, "100197 n2 b0"), c.shop) << c.name;
    EXPECT_FALSE(heardAny(heard, "100246")) << c.name;
    EXPECT_EQ(sentCount("SendReady("), readies) << c.name;
    EXPECT_TRUE(visible("Img_StartGame_button")) << c.name;
    EXPECT_FALSE(visible("Panel_cuohe_playing")) << c.name;
    if (c.dialogId == 0) {
      EXPECT_EQ(dialog(), nullptr) << c.name;
      continue;
    }
    ASSERT_NE(dialog(), nullptr) << c.name;
    EXPECT_EQ(dialog()->getDialogId(), c.dialogId) << c.name;
    EXPECT_EQ(dialog()->getLayoutFile(), "image/UI/Tips_1/Tips_2.json") << c.name;
    if (c.dialogId == NDisplay::CRecipientStartGameBtnGroup::kDialogTooRich) {
      EXPECT_EQ(dialogText(), "赢了好多豆子呀，现在身上豆子数量") << c.name;
      EXPECT_EQ(dialogText("Label_neir02_tips_Copy0"), "已经超过了本场次上限，重新选择一个场次吧！") << c.name;
      pressDialogButton("Btn_queding_tips");
      EXPECT_TRUE(heardAny(locals.take(), "100006")) << c.name;
      EXPECT_TRUE(atLobby()) << c.name;
    } else {
      EXPECT_EQ(dialogText(), "unknown scene") << c.name;
      pressDialogButton("Btn_queding_tips");
      EXPECT_FALSE(atLobby()) << c.name;
    }
    store()->getInGameUserData()->m_nSceneID = tablekit::ThreeSeats::SceneOf(0);
  }
}

TEST_F(RecipientInRoomTest, AllowedStartSendsTheReadyAndCountsTheWaitDown) {
  atTable();
  cocos2d::ui::LMCardPanel* right = dynamic_cast<cocos2d::ui::LMCardPanel*>(control("Panel_rightMing_card"));
  ASSERT_NE(right, nullptr);
  right->setSize(cocos2d::CCSize(100, 50));
  right->setPosition(cocos2d::CCPoint(10, 300));
  dealOwnHand({3, 4, 5});
  ASSERT_GT(handPanel()->getCardChildrenCount(), 0);
  const int readies = sentCount("SendReady(");

  pressOn(startButton());
  EXPECT_EQ(waitSeconds(), "30");
  EXPECT_FALSE(visible("Img_StartGame_button"));
  EXPECT_TRUE(visible("Panel_cuohe_playing"));
  step();  // 0.01 s later the count starts
  EXPECT_EQ(waitSeconds(), "29");
  steps(1.0f);
  EXPECT_EQ(waitSeconds(), "28");
  steps(3.0f);
  EXPECT_EQ(waitSeconds(), "25");

  EXPECT_EQ(sentCount("SendReady("), readies + 1);
  EXPECT_EQ(round()->m_nLastRoundEndClicked, static_cast<uint32_t>(enum_Start_LClick));
  const Log heard = locals.take();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "100246");
  EXPECT_EQ(heard.back(), "100245");
  // The table reset for the new game.
  EXPECT_EQ(handPanel()->getCardChildrenCount(), 0);
  EXPECT_EQ(right->getSize().width, 240.f);
  EXPECT_EQ(right->getSize().height, 112.f);
  EXPECT_FLOAT_EQ(right->getPosition().x, tablescreen::RightOpenHandX(right, 770.f));
  EXPECT_EQ(right->getPosition().y, 300.f);
  EXPECT_EQ(labelText("Label_ccDifen"), "房间0 底分50");
}

TEST_F(RecipientInRoomTest, BaseScoreAndLogosFollowTheScene) {
  struct Case {
    int mode;
    int32_t scale;
    const char* label;  // null: hidden
  };
  const Case kCases[] = {
      {0, 0, "房间0 底分50"}, {0, 20, "房间0 底分20"}, {28, 0, "房间28"}, {inroom::kGlobalMatchMode, 0, nullptr}};
  for (const Case& c : kCases) {
    store()->getInGameUserData()->m_iScoreBeanScale = c.scale;
    atTable(c.mode);
    EXPECT_EQ(visible("Label_ccDifen"), c.label != nullptr) << c.mode;
    if (c.label) {
      EXPECT_EQ(labelText("Label_ccDifen"), c.label) << c.mode;
    }
    EXPECT_EQ(visible("Img_DeskLogo"), c.label != nullptr) << c.mode;
    EXPECT_EQ(visible("Img_DeskLogo_Spec"), c.label == nullptr) << c.mode;
    EXPECT_FALSE(visible("Img_difen_shuiyin")) << c.mode;
  }
}

// The first of two wild ranks empties the card panels as the room of a new game does: the
// opponents' shown hands go back to their size and the right one to its place. Another
// announcement leaves them.
TEST_F(RecipientInRoomTest, TheFirstOfTwoWildRanksEmptiesTheCardPanelsAsANewGame) {
  ASSERT_NE(atTable(21), nullptr);
  const char* const kSideHands[2] = {"Panel_rightMing_card", "Panel_leftMing_card"};
  auto hand = [this](const char* name) { return dynamic_cast<cocos2d::ui::LMCardPanel*>(control(name)); };
  auto announce = [this](int type) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = type;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GAMEMSG_SHOWWILD, &param);
    step();
  };
  for (const char* name : kSideHands) {
    ASSERT_NE(hand(name), nullptr) << name;
    hand(name)->addCard(1, 5, 5, false);
    hand(name)->setSize(cocos2d::CCSize(300.f, 150.f));
    hand(name)->setPositionX(600.f);
  }
  announce(2);
  EXPECT_EQ(hand("Panel_rightMing_card")->getCardChildrenCount(), 1) << "not the first of two";
  announce(1);
  for (const char* name : kSideHands) {
    SCOPED_TRACE(name);
    EXPECT_EQ(hand(name)->getCardChildrenCount(), 0);
    EXPECT_FLOAT_EQ(hand(name)->getSize().width, 240.f);
    EXPECT_FLOAT_EQ(hand(name)->getSize().height, 112.f);
  }
  EXPECT_FLOAT_EQ(hand("Panel_rightMing_card")->getPositionX(),
                  tablescreen::RightOpenHandX(hand("Panel_rightMing_card"), 770.f));
  EXPECT_FLOAT_EQ(hand("Panel_leftMing_card")->getPositionX(), 600.f);
}

TEST_F(RecipientInRoomTest, PendingReplayAsksTheOthersAndLeavesThePanels) {
  round()->m_bReplay = true;
  store()->getInGameUserData()->m_iScoreBeanScale = 0;
  LMGameScene* scene = sitDown(0);
  ASSERT_NE(scene, nullptr);
  const Log heard = locals.take();
  EXPECT_TRUE(heardAny(heard, "100104"));
  EXPECT_FALSE(heardAny(heard, "100245"));
  EXPECT_EQ(labelText("Label_ccDifen"), "");
  round()->m_bReplay = false;
}

TEST_F(RecipientInRoomTest, OpenHandStartAndChangeOpponents) {
  atTable();
  clickOn(control("Img_StartGame_button", "Btn_mingpai"));
  Log heard = locals.take();
  EXPECT_TRUE(heardAny(heard, "100247"));
  EXPECT_TRUE(heardAny(heard, "100236 1 Man/Man_share_start.ogg"));
  EXPECT_EQ(round()->m_nLastRoundEndClicked, static_cast<uint32_t>(enum_Share_LClick));

  // After a result the change-opponents set shows; its press clears the table and waits
  // without the five-second offer.
  toScene(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESULT_SAVED);
  toScene(LM_EV_TP_UI_EVENT, LM_EV_UTE_SHOW_START_BTN);
  EXPECT_TRUE(visible("Img_Start_button"));
  locals.take();
  clickOn(control("Img_Start_button", "Btn_huanduishou"));
  heard = locals.take();
  ASSERT_TRUE(heardAny(heard, "100248"));
  EXPECT_EQ(round()->m_nLastRoundEndClicked, static_cast<uint32_t>(enum_None_LClick));  // the table's clearing
  steps(6.0f);
  EXPECT_FALSE(visible("Btn_huanduishou_mid"));
  EXPECT_TRUE(visible("Panel_cuohe_playing"));
}

// The pointer on an open-hand start button lifts its multiple by a point to the right and up,
// with the hover sound; leaving puts it back. Both start sets carry one.
TEST_F(RecipientInRoomTest, OpenHandStartMultipleLiftsUnderThePointer) {
  atTable();
  for (const char* set : {"Img_StartGame_button", "Img_Start_button"}) {
    SCOPED_TRACE(set);
    if (std::string(set) == "Img_Start_button") {  // the set after a result
      toScene(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESULT_SAVED);
      toScene(LM_EV_TP_UI_EVENT, LM_EV_UTE_SHOW_START_BTN);
    }
    ASSERT_TRUE(visible(set));
    cocos2d::ui::Widget* button = control(set, "Btn_mingpai");
    cocos2d::ui::Widget* multiple = button ? button->getChildByName("CLab_MingMulti") : nullptr;
    ASSERT_NE(multiple, nullptr);
    const cocos2d::CCPoint at = multiple->getPosition();
    locals.take();
    moveOnto(button);
    EXPECT_FLOAT_EQ(multiple->getScale(), 1.05f);
    EXPECT_FLOAT_EQ(multiple->getPositionX(), at.x + 1);
    EXPECT_FLOAT_EQ(multiple->getPositionY(), at.y - 1);
    EXPECT_TRUE(heardAny(locals.take(), "100236 1 Special/Special_hover.ogg"));
    moveAway();
    EXPECT_FLOAT_EQ(multiple->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(multiple->getPositionX(), at.x);
    EXPECT_FLOAT_EQ(multiple->getPositionY(), at.y);
    EXPECT_FALSE(heardAny(locals.take(), "100236")) << "leaving is silent";
  }
}

TEST_F(RecipientInRoomTest, ChangeOpponentsIsOfferedFiveSecondsIntoAWaitAfterAResult) {
  struct Case {
    const char* name;
    bool afterResult;
    int32_t rightState;
    int32_t leftState;
    bool offered;
  };
  const Case kCases[] = {{"first round", false, 2, 2, false},
                         {"after a result", true, 2, 2, true},
                         {"both opponents ready", true, 3, 3, false},
                         {"one opponent ready", true, 3, 2, true}};
  for (const Case& c : kCases) {
    atTable();
    if (c.afterResult) {
      toScene(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESULT_SAVED);
      toScene(LM_EV_TP_UI_EVENT, LM_EV_UTE_SHOW_START_BTN);
    }
    cocos2d::ui::Widget* button = c.afterResult ? control("Img_Start_button", "Btn_startgame") : startButton();
    clickOn(button);
    seat(0)->m_nPlayerState = 3;
    seat(1)->m_nPlayerState = c.rightState;
    seat(2)->m_nPlayerState = c.leftState;
    steps(4.5f);
    EXPECT_FALSE(visible("Btn_huanduishou_mid")) << c.name;
    steps(1.0f);
    EXPECT_EQ(visible("Btn_huanduishou_mid"), c.offered) << c.name;
    if (c.offered) {
      locals.take();
      clickOn(control("Btn_huanduishou_mid"));
      EXPECT_TRUE(heardAny(locals.take(), "100248")) << c.name;
    }
    for (int v = 0; v < 3; ++v) seat(v)->m_nPlayerState = 2;
  }
}

TEST_F(RecipientInRoomTest, EnteringDuringARunningRoundHidesTheStart) {
  struct Case {
    int16_t status;
    bool shown;
  };
  for (const Case& c : {Case{0, true}, Case{2, true}, Case{4, false}, Case{-1, false}}) {
    inroom::s_playerStatus = c.status;
    atTable();
    EXPECT_EQ(visible("Img_StartGame_button"), c.shown) << c.status;
  }
}

TEST_F(RecipientInRoomTest, RankedStartAfterTheRunLeavesForTheLobby) {
  LMCompetitiveData* ranked = store()->getCompetitiveData();
  for (bool inRun : {true, false}) {
    ranked->m_stFightInfor.bInStyle = inRun;
    round()->m_nLastRoundEndClicked = enum_None_LClick;  // no ranked start carried over
    atTable(4);
    clickOn(startButton());
    const Log heard = locals.take();
    EXPECT_EQ(heardAny(heard, "100246"), inRun);
    EXPECT_EQ(heardAny(heard, "100006"), !inRun);
    EXPECT_EQ(heardAny(heard, "100468"), !inRun);
    step(2);
    EXPECT_EQ(atLobby(), !inRun);
  }
  ranked->m_stFightInfor.bInStyle = false;
}

// The ranked start set offers the open-hand multiple of the player's kind-5003 skill (the first
// value of its record in the skill table), 5 without such a skill; a ranked table entered after
// a start press goes straight into the matching wait, a classic table does not.
TEST_F(RecipientInRoomTest, RankedStartShowsTheSkillsMultipleAndWaitsOnEntryAfterAStart) {
  lmtest::KelpTableWriter skills(64, 1);
  skills.addRecord(lmtest::RecordBytes().i32(0).i32(50030002).i32(4).chars("", 28).i32(3).i32(3).i32(2).i32(4));
  m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR_SKILL].fileName, skills.build());
  LMConfigMgr configs(100);
  LMCompetitiveData* ranked = store()->getCompetitiveData();
  ranked->m_stFightInfor.bInStyle = true;
  auto multiple = [this] {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control("Img_StartGame_button", "CLab_MingMulti"));
    return label ? label->getStringValue() : "<none>";
  };
  const struct {
    int32_t skill;
    const char* shown;
  } kSkills[] = {{0, "x5"}, {50030002, "x3"}, {50030009, "x2"}};  // the last has no record: unchanged
  for (const auto& k : kSkills) {
    SCOPED_TRACE(k.skill);
    round()->m_nLastRoundEndClicked = enum_None_LClick;
    seat(0)->m_aiSkillID[0] = k.skill;
    seat(0)->m_iAvatarSkillNum = k.skill != 0 ? 1 : 0;
    atTable(4);
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(control("Img_StartGame_button", "CLab_MingMulti")))
      label->setText("x2");
    toScene(LM_EV_TP_UI_EVENT, LM_EV_UTE_SHOW_START_BTN);
    EXPECT_EQ(multiple(), k.shown);
  }
  seat(0)->m_aiSkillID[0] = 0;
  seat(0)->m_iAvatarSkillNum = 0;

  for (int mode : {4, 0}) {
    SCOPED_TRACE(mode);
    round()->m_nLastRoundEndClicked = enum_Start_LClick;
    atTable(mode);
    steps(0.5f);
    EXPECT_EQ(visible("Panel_cuohe_playing"), mode == 4);
    EXPECT_EQ(visible("Img_StartGame_button"), mode != 4);
    if (mode == 4) {
      EXPECT_EQ(waitSeconds(), "29");  // "30", and one less from the first hundredth on
    }
  }
  round()->m_nLastRoundEndClicked = enum_None_LClick;
  ranked->m_stFightInfor.bInStyle = false;
}

// The server's "GameStart" heard while the table's entry is still under way: the scene reports
// itself shown (its replace-done event) before its panels hear that the entry has finished, and
// the game service delivers the message there, as it does when the server seats and deals at
// once.
class GameStartDuringEntry : public IEventHandler {
public:
  explicit GameStartDuringEntry(tablekit::TableKit& kit) : m_kit(kit) {
    subscribeEvent(LM_EV_UI_INNER_REPLACE_SCENE_DONE, this, &GameStartDuringEntry::onSceneShown);
  }
  bool armed = false;
  bool delivered = false;

private:
  int onSceneShown(int, LMFramework::LMEventParam*) {
    if (!armed) return 0;
    armed = false;
    GameSvr::TableMsg start;
    start.iMsgType = 101;
    delivered = m_kit.injectTableMsg(start);
    return 0;
  }
  tablekit::TableKit& m_kit;
};

// A ranked table entered after a start press goes into the matching wait only while no round has
// started: a round the server started during the entry keeps the wait and the start buttons away,
// and the player's ready state and open-hand choice stay as they are through the round, also
// after the wait's 30 s would have passed.
TEST_F(RecipientInRoomTest, RankedEntryWaitsOnlyWhileNoRoundHasStarted) {
  LMCompetitiveData* ranked = store()->getCompetitiveData();
  ranked->m_stFightInfor.bInStyle = true;
  GameStartDuringEntry server(*kit);
  for (bool startedDuringEntry : {false, true}) {
    SCOPED_TRACE(startedDuringEntry ? "a round started during the entry" : "no round yet");
    round()->m_nLastRoundEndClicked = enum_Start_LClick;
    server.armed = startedDuringEntry;
    server.delivered = false;
    atTable(4);
    EXPECT_EQ(server.delivered, startedDuringEntry);
    EXPECT_EQ(visible("Panel_cuohe_playing"), !startedDuringEntry);
    EXPECT_FALSE(visible("Img_StartGame_button"));
    seat(0)->m_nPlayerState = 3;
    seat(0)->m_cShareType = 2;
    steps(10.f);
    EXPECT_EQ(visible("Panel_cuohe_playing"), !startedDuringEntry);
    if (!startedDuringEntry) {
      EXPECT_EQ(waitSeconds(), "19");
    }
    steps(21.f);
    // Without a round the wait times out and brings the start back; within one nothing changes.
    EXPECT_FALSE(visible("Panel_cuohe_playing"));
    EXPECT_EQ(visible("Img_StartGame_button"), !startedDuringEntry);
    EXPECT_EQ(seat(0)->m_nPlayerState, startedDuringEntry ? 3 : 0);
    EXPECT_EQ(seat(0)->m_cShareType, startedDuringEntry ? 2 : 0);
  }
  round()->m_nLastRoundEndClicked = enum_None_LClick;
  ranked->m_stFightInfor.bInStyle = false;
}

// Stood up by the server while waiting, the player is seated again by the same start: the
// request goes out once more and the wait starts over; outside a wait nothing is pressed.
TEST_F(RecipientInRoomTest, StoodUpDuringAWaitPressesTheSameStartAgain) {
  auto exitAnswer = [this](int result, int who) { logicAnswer(LM_EV_LGE_USER_EXIT, result, who); };
  const struct {
    const char* button;
    const char* request;
  } kStarts[] = {{"Btn_startgame", "100246"}, {"Btn_mingpai", "100247"}};
  for (const auto& k : kStarts) {
    SCOPED_TRACE(k.button);
    atTable();
    clickOn(control("Img_StartGame_button", k.button));
    ASSERT_TRUE(visible("Panel_cuohe_playing"));
    steps(3.0f);
    EXPECT_EQ(waitSeconds(), "26");
    locals.take();
    exitAnswer(0, 0);
    const Log heard = locals.take();
    EXPECT_EQ(
        std::count(heard.begin(), heard.end(), std::string(k.request)) +
            std::count_if(heard.begin(), heard.end(),
                          [&](const std::string& line) { return line.rfind(std::string(k.request) + " ", 0) == 0; }),
        1);
    EXPECT_EQ(waitSeconds(), "29") << "the wait starts over";
    // Another seat leaving during the wait changes the wait's picture only; a failed answer
    // nothing.
    exitAnswer(0, 1);
    auto* picture = dynamic_cast<cocos2d::ui::ImageView*>(control("Panel_cuohe_playing", "Img_cuohe_playing"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTextureFile(), "cuohe02_playing.png");
    exitAnswer(3, 0);
    EXPECT_FALSE(heardAny(locals.take(), k.request));
  }
  // Outside a wait the start is not pressed.
  atTable();
  locals.take();
  exitAnswer(0, 0);
  EXPECT_FALSE(heardAny(locals.take(), "100246"));
}

TEST_F(RecipientInRoomTest, WaitTimesOutAndBringsTheStartBack) {
  atTable();
  seat(0)->m_cShareType = 4;
  clickOn(startButton());
  seat(0)->m_nPlayerState = 3;
  steps(28.5f);
  EXPECT_TRUE(visible("Panel_cuohe_playing"));
  EXPECT_EQ(waitSeconds(), "1");
  steps(1.0f);
  EXPECT_FALSE(visible("Panel_cuohe_playing"));
  EXPECT_TRUE(visible("Img_StartGame_button"));
  EXPECT_EQ(seat(0)->m_nPlayerState, 0);
  EXPECT_EQ(seat(0)->m_cShareType, 0);
}

TEST_F(RecipientInRoomTest, SeatsFollowTheRoomEvents) {
  atTable();
  // The others leave (the real users unit answers the SDK's exit events).
  for (int32_t id : {102, 103}) {
    kit->injectOtherMsg(40003, EventOf(id));
    step();
  }
  EXPECT_FALSE(visible("Img_RightAvar"));
  EXPECT_FALSE(visible("Img_LeftAvar"));

  // controlPlayerUI of the own chair changes nothing.
  control("Img_SelfAvar")->setVisible(false);
  inRoom->controlPlayerUI(0, true);
  EXPECT_FALSE(visible("Img_SelfAvar"));
  control("Img_SelfAvar")->setVisible(true);

  // Everyone is seated again and readies: hand-up marks, then the round plays.
  for (int v = 1; v < 3; ++v) seat(v)->m_nPlayerState = 2;
  LMFramework::LMEventParamBase list;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_REFRESH_USER_LIST, &list);
  step();
  EXPECT_TRUE(visible("Img_RightAvar"));
  EXPECT_TRUE(visible("Img_LeftAvar"));
  LMAvatarDeskManager* desk = LMAvatarDeskManager::getInstancePtr();
  ASSERT_NE(desk, nullptr);
  EXPECT_NE(desk->getAvatarDeskItem(1), nullptr);
  locals.take();
  readyAnswer(102);
  EXPECT_TRUE(visible("Panel_RightTips_playing") && control("Panel_RightTips_playing", "Img_handup")->isVisible());
  EXPECT_FALSE(control("Panel_leftTips_playing", "Img_handup")->isVisible());
  readyAnswer(103);
  readyAnswer(101);
  EXPECT_TRUE(round()->getIsPlaying());
  EXPECT_TRUE(heardAny(locals.take(), "100293 n0"));
}

TEST_F(RecipientInRoomTest, RefusedReadyAnswers) {
  struct Case {
    int32_t result;
    bool shop;
  };
  for (const Case& c : {Case{10810, true}, Case{7, false}}) {
    atTable();
    clickOn(startButton());
    seat(0)->m_cShareType = 3;
    locals.take();
    readyAnswer(101, c.result);
    const Log heard = locals.take();
    EXPECT_TRUE(heardAny(heard, "100293 n" + std::to_string(c.result))) << c.result;
    EXPECT_EQ(heardAny(heard, "100197 n2 b0"), c.shop) << c.result;
    EXPECT_EQ(seat(0)->m_nPlayerState, 0) << c.result;
    EXPECT_EQ(seat(0)->m_cShareType, 0) << c.result;
    EXPECT_TRUE(visible("Img_StartGame_button")) << c.result;
    if (c.shop) {
      EXPECT_EQ(dialog(), nullptr);
    } else {
      ASSERT_NE(dialog(), nullptr);
      EXPECT_EQ(dialog()->getLayoutFile(), "image/UI/Tips_1/Tips_2.json");
      EXPECT_EQ(dialog()->getDialogId(), 7);
      EXPECT_EQ(dialogText(), "start failed");
      pressDialogButton("Btn_queding_tips");
    }
  }
}

TEST_F(RecipientInRoomTest, LeavingAsksWhenTheExitCheckRefuses) {
  // Free to leave: the leave request, the touch event and the lobby.
  atTable();
  clickOn(control("But_tuifang_playing"));
  Log heard = locals.take();
  EXPECT_TRUE(heardAny(heard, "100236 1 Special/SpecCancelOrReturn.ogg"));
  EXPECT_TRUE(heardAny(heard, "100006"));
  EXPECT_TRUE(heardAny(heard, "100468"));
  step(2);
  EXPECT_TRUE(atLobby());

  // During a round: the confirmation; cancel stays, OK leaves.
  atTable();
  round()->setIsPlaying(true);
  round()->m_nCurSOSection = 7;
  clickOn(control("But_tuifang_playing"));
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->getLayoutFile(), "image/UI/Tips_1/Tips_8.json");
  EXPECT_EQ(dialog()->getDialogId(), NDisplay::CRecipientInRoom::kCodeExitConfirm);
  EXPECT_EQ(dialogText(), "still playing, leave?");
  locals.take();
  pressDialogButton("Btn_quxiao_tips");
  EXPECT_FALSE(heardAny(locals.take(), "100006"));
  EXPECT_FALSE(atLobby());
  steps(0.5f);
  clickOn(control("But_tuifang_playing"));
  pressDialogButton("Btn_queding_tips");
  EXPECT_TRUE(heardAny(locals.take(), "100006"));
  EXPECT_TRUE(atLobby());
  round()->setIsPlaying(false);
  round()->m_nCurSOSection = 1;

  // With a room switch under way the table stays.
  atTable();
  store()->getOuterGameData()->m_bIsEnterRoomFromInRoom = true;
  clickOn(control("But_tuifang_playing"));
  step(2);
  heard = locals.take();
  EXPECT_TRUE(heardAny(heard, "100006"));
  EXPECT_TRUE(heardAny(heard, "100468"));
  EXPECT_NE(dynamic_cast<LMGameScene*>(director()->getRunningScene()), nullptr);
}

TEST_F(RecipientInRoomTest, ReconnectCountsDownAndOffersTheDialog) {
  atTable();
  auto stage = [this](int32_t value) {
    NLogic::LMEventParamUIOtherMsgParamRsp param;
    param.setData(&value, sizeof value);
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_OTHERMSG_SHOW_RECONNECT_TIP, &param);
    step();
  };
  stage(0);
  EXPECT_EQ(inRoom->getReconTimerIndex(), 24u);
  steps(1.0f);
  EXPECT_EQ(inRoom->getReconTimerIndex(), 23u);
  EXPECT_TRUE(TipsSprite::getInstance()->isShowing());
  steps(23.0f);
  EXPECT_EQ(inRoom->getReconTimerIndex(), 24u);  // counted to 1, then again from 24
  steps(2.0f);
  EXPECT_EQ(inRoom->getReconTimerIndex(), 22u);

  stage(1);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->getDialogId(), NDisplay::CRecipientInRoom::kCodeReconnect);
  EXPECT_EQ(dialogText(), "reconnect?");
  EXPECT_TRUE(inRoom->isReconDialogShown());
  const unsigned held = inRoom->getReconTimerIndex();
  stage(0);  // the dialog is open: no count-down
  steps(2.0f);
  EXPECT_EQ(inRoom->getReconTimerIndex(), held);
  locals.take();
  pressDialogButton("Btn_queding_tips");
  EXPECT_TRUE(heardAny(locals.take(), "100279"));
  EXPECT_FALSE(inRoom->isReconDialogShown());
  EXPECT_EQ(inRoom->reconnectText(7).find("7") != std::string::npos, true);
}

TEST_F(RecipientInRoomTest, DecliningToReconnectAsksAboutLeavingAndStaysDeclined) {
  atTable();
  round()->setIsPlaying(true);
  auto stage = [this](int32_t value) {
    NLogic::LMEventParamUIOtherMsgParamRsp param;
    param.setData(&value, sizeof value);
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_OTHERMSG_SHOW_RECONNECT_TIP, &param);
    step();
  };
  stage(1);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->getDialogId(), NDisplay::CRecipientInRoom::kCodeReconnect);
  pressDialogButton("Btn_quxiao_tips");
  // Declined: the exit confirmation of a running round.
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->getDialogId(), NDisplay::CRecipientInRoom::kCodeExitConfirm);
  EXPECT_TRUE(inRoom->isReconDialogShown());
  // Later stages neither count down nor ask again.
  const unsigned index = inRoom->getReconTimerIndex();
  stage(0);
  steps(2.0f);
  EXPECT_EQ(inRoom->getReconTimerIndex(), index);
  stage(1);
  for (cocos2d::ui::LMDialogBase* waiting : LMDialogManager::peekInstance()->getWaitingQueue())
    EXPECT_NE(waiting->getDialogId(), NDisplay::CRecipientInRoom::kCodeReconnect);
  EXPECT_EQ(dialog()->getDialogId(), NDisplay::CRecipientInRoom::kCodeExitConfirm);
  pressDialogButton("Btn_quxiao_tips");
  round()->setIsPlaying(false);
}

TEST_F(RecipientInRoomTest, ClearTableSubscribesOnceAgain) {
  atTable();
  locals.take();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_CLEAR_TABLE, nullptr);
  step();
  EXPECT_TRUE(heardAny(locals.take(), "100245"));
  // Later events reach the panel exactly once: one start event, one reset.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_BTN_PRESS_STARTGAME, nullptr);
  const Log heard = locals.take();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "100245"), 1);
}

}  // namespace
