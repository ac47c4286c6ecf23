// The table's small notices at the in-room panel: the mission bubble's tips shown one after the
// other as their timelines end, short tips and tips dialogs, the multiple figure and the
// added-multiple tip, the show-cards multiple, the call-player messages held until the result
// boards close, the switch to another room through the room-entry unit, and the buy-bean scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/MatchRecords.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/LogicUnitManagerBase.h"
#include "GameLogic/Logic/PlayerInfoSeams.h"
#include "InRoomFixture.h"
#include "Source/Scene/LoadingSprite.h"
#include "peers/TableMessages.h"
#include "support/ClassicHand.h"
#include "support/LogCapture.h"
#include "support/ResizeNotice.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LoadingBar.h"
#include "framework/Event/Param/LMEventParamBuff.h"
#include "framework/Event/Param/LMEventParamUIMissionCompletedRsp.h"
#include "framework/Event/Param/LMEventParamUIMissionNotRewardRsp.h"
#include "framework/Event/Param/LMEventParamUIMissionStatusRsp.h"
#include "framework/Logic/Behavior.h"

namespace {

using inroom::Log;

// The room-entry unit as the table asks it: its answer is set, its calls noted.
class RecordingEnterRoom : public LMFramework::CBehavior, public NLogic::IEnterRoomScene {
public:
  int checkCanEnterScene(uint32_t unSceneId, std::string* text) override {
    calls.push_back("check " + std::to_string(unSceneId));
    if (text) *text = refusal;
    return answer;
  }
  void enterScene(uint32_t unSceneId) override { calls.push_back("enter " + std::to_string(unSceneId)); }

  int answer = 0;
  std::string refusal;
  std::vector<std::string> calls;
};

// The player-information unit as the table's start asks it: only the clearing of its query
// marks is noted.
class RecordingPlayerInfo : public LMFramework::CBehavior, public NLogic::IPlayerInfoQueries {
public:
  NLogic::PlayerInfoRecord& getPlayerInfo(uint32_t uin) override { return records[uin]; }
  const NLogic::PlayerInfoRecord* findPlayerInfo(uint32_t) const override { return nullptr; }
  void QueryPlayerInfo(uint32_t uin, int32_t, int32_t, int) override {
    calls.push_back("query " + std::to_string(uin));
  }
  void sendTableMessage(int, const std::vector<uint8_t>&) override {}
  void clearRequestMarks() override { calls.push_back("clear marks"); }

  std::map<uint32_t, NLogic::PlayerInfoRecord> records;
  std::vector<std::string> calls;
};

class RecipientInRoomNoticesTest : public inroom::InRoomFixture {
protected:
  void SetUp() override {
    InRoomFixture::SetUp();
    locals.record({100006, 100041, 100111, 100151, 100479});
    DataMission* missions = DataMission::GetInstancePtr();
    missions->reset();
    for (const Mission& m :
         {Mission{1, "Win", 10}, Mission{2, "Play", 1}, Mission{3, "Bomb", 4}, Mission{4, "Deal", 10}}) {
      MissionSysItem item;
      item.nMissionID = m.id;
      item.strTitle = m.name;
      item.nCount = m.target;
      item.nMissionState = 2;
      missions->m_rspMissionAllInfo.m_stMissionUIInfo.push_back(item);
    }
  }
  void TearDown() override {
    DataMission::GetInstancePtr()->reset();
    store()->getDateInfoData()->m_bIsPrivateRoom = false;
    store()->m_vecCallPlayerParams.clear();
    round()->m_vecDeferredCallPlayer.clear();
    store()->getInGameUserData()->setMultiType(0);
    store()->m_bIsLogicInGame = false;
    LMMatchDataManager::getInstance()->setAllMatchInfo({});
    LMMatchDataManager::getInstance()->setCurMatchId(0);
    LMCommonInfoManager::getInstance()->m_nRVQGuideTipsTimes = 0;
    InRoomFixture::TearDown();
  }
  struct Mission {
    int id;
    const char* name;
    int target;
  };
  void atTable(int mode = 0) {
    ASSERT_NE(sitDown(mode), nullptr);
    locals.take();
  }
  static void complete(int id) {
    NLogic::LMEventParamUIMissionCompletedRsp param;
    param.m_nMissionID = id;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_NOTIFY_MISSION_COMPLETE, &param);
  }
  static void progress(int id, int64_t value) {
    NLogic::LMEventParamUIMissionStatusRsp param;
    param.m_nStatus = id;
    param.m_n64Value = value;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_NOTIFY_MISSION_PROGRESS, &param);
  }
  cocos2d::ui::Widget* bubble() { return control("llcustom@mission_ui", "Pnl_Bubble_RightTop_ForInnerMissionBtn"); }
  std::string bubbleText(const char* body) {
    cocos2d::ui::Widget* holder = bubble() ? bubble()->getOffspringByName(body) : nullptr;
    auto* label = holder ? dynamic_cast<cocos2d::ui::Label*>(holder->getOffspringByName("Lbl_Content")) : nullptr;
    return label ? label->getStringValue() : "<none>";
  }
  static void tipsDialogAsked(int code, int kind, const std::string& text) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = code;
    param.nParam3 = kind;
    param.strParam1 = text;
    CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_SHOW_TIPS_DIALOG, &param);
  }
  // A call-player message in the store's queue: the text bytes (no terminator added), its kind,
  // its UTF-8 flag and the result.
  static void callPlayer(const std::string& text, int16_t kind, bool utf8 = true, int result = 0) {
    auto message = std::make_unique<LMFramework::LMEventParamBuff>();
    message->m_nResultID = result;
    std::memcpy(message->m_szBuff + 16, text.data(), std::min<size_t>(text.size(), 1024));
    std::memcpy(message->m_szBuff + 1040, &kind, sizeof kind);
    message->m_szBuff[1042] = utf8 ? 1 : 0;
    store()->m_vecCallPlayerParams.push_back(std::move(message));
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_OTHERMSG_CALLPLAYER, nullptr);
  }
  // Multiples are added, the table is not a match's (match 77 of type 0), the added-multiple tip
  // has not been shown and may be shown `limit` times. Returns the match.
  static TMatchInfo addedMultiplesOutsideAMatch(int limit) {
    LMMatchDataManager* matches = LMMatchDataManager::getInstance();
    TMatchInfo match;
    match.nMatchId = 77;
    match.nMatchType = 0;
    matches->setAllMatchInfo({match});
    matches->setCurMatchId(77);
    LMCommonInfoManager::getInstance()->m_nRVQGuideTipsTimes = limit;
    LMPlayerConfigManager::getInstance()->setValue(E_PLAYER_CONFIG_INGAMENEWBIETIPS, 70005, 0);
    store()->getInGameUserData()->setMultiType(1);
    return match;
  }
  static int heardCount(const Log& log, const std::string& line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
};

TEST_F(RecipientInRoomNoticesTest, MissionTipsShowOneAfterAnother) {
  atTable();
  complete(1);
  progress(3, 2);  // half of 4
  progress(4, 8);  // 80 % of 10
  step();
  ASSERT_NE(bubble(), nullptr);
  EXPECT_TRUE(bubble()->isVisible());
  EXPECT_TRUE(inRoom->isMissionTipShowing());
  EXPECT_EQ(inRoom->getMissionTips().size(), 2u);
  EXPECT_EQ(bubbleText("Img_Body_Complete"), "完成\"Win\"任务");
  EXPECT_TRUE(bubble()->getOffspringByName("Img_Body_Complete")->isVisible());
  EXPECT_FALSE(bubble()->getOffspringByName("Img_Body")->isVisible());
  EXPECT_EQ(heardCount(locals.take(), "100041"), 1);

  steps(3.2f);  // the completion timeline ends: the next tip
  Log heard = locals.take();
  EXPECT_EQ(heardCount(heard, "100041"), 2) << "the end and the next show";
  EXPECT_EQ(heardCount(heard, "100151"), 1);
  EXPECT_EQ(bubbleText("Img_Body"), "\"Bomb\"任务:2/4");
  auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(bubble()->getOffspringByName("LoadingBar_progress"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercent(), 50);

  steps(3.2f);
  EXPECT_EQ(bubbleText("Img_Body"), "\"Deal\"任务:8/10");
  EXPECT_EQ(bar->getPercent(), 80);
  steps(3.2f);
  EXPECT_FALSE(bubble()->isVisible());
  EXPECT_FALSE(inRoom->isMissionTipShowing());
}

TEST_F(RecipientInRoomNoticesTest, ProgressTipsAtHalfAndEightyPercentOnce) {
  struct Case {
    int id;
    std::vector<int64_t> progress;
    size_t tips;
  };
  // Target 10: 5 and 8 once each, never 6 or a repeat; target 1: both marks are 1, never shown.
  const Case kCases[] = {{1, {5, 6, 5, 8, 8}, 2}, {2, {1, 1}, 0}};
  for (const Case& c : kCases) {
    atTable();
    size_t shown = 0;
    for (int64_t value : c.progress) {
      progress(c.id, value);
      step();
      const Log heard = locals.take();
      shown += static_cast<size_t>(heardCount(heard, "100041") > 0);
      steps(3.2f);
      locals.take();
    }
    EXPECT_EQ(shown, c.tips) << c.id;
  }
  // In a private room nothing is queued.
  store()->getDateInfoData()->m_bIsPrivateRoom = true;
  complete(3);
  step();
  EXPECT_TRUE(inRoom->getMissionTips().empty());
  EXPECT_FALSE(inRoom->isMissionTipShowing());
}

TEST_F(RecipientInRoomNoticesTest, MissionsNotRewardedQueueCompletedThenRunning) {
  atTable();
  DataMission::GetInstancePtr()->getMissionByID(3)->nMissionState = 3;
  DataMission::GetInstancePtr()->getMissionByID(1)->nMissionCurrProgress = 5;
  NLogic::LMEventParamUIMissionNotRewardRsp param;
  param.m_vecMissionIDs = {1, 3};
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MISSION_NOT_REWARD_RSP, &param);
  step();
  EXPECT_EQ(bubbleText("Img_Body_Complete"), "完成\"Bomb\"任务");
  ASSERT_EQ(inRoom->getMissionTips().size(), 1u);
  EXPECT_EQ(inRoom->getMissionTips()[0].strText, "\"Win\"任务:5/10");
}

TEST_F(RecipientInRoomNoticesTest, ShortTipsAndTipsDialogs) {
  atTable();
  // A short tip shows three seconds; another one meanwhile is dropped.
  tipsDialogAsked(1, 10, "first");
  step();
  cocos2d::ui::Widget* lite = control("Panel_qingdu");
  ASSERT_NE(lite, nullptr);
  EXPECT_TRUE(lite->isVisible());
  auto text = [lite] {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(lite->getOffspringByName("Label_wenzi_tips"));
    return label ? label->getStringValue() : "<none>";
  };
  EXPECT_EQ(text(), "first");
  tipsDialogAsked(2, 10, "second");
  steps(2.5f);
  EXPECT_EQ(text(), "first");
  EXPECT_TRUE(lite->isVisible());
  steps(0.6f);
  EXPECT_FALSE(lite->isVisible());

  // Code 3 of another source: the notice dialog; closing it leaves the table too.
  tipsDialogAsked(3, 0, "notice");
  step();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->getLayoutFile(), "image/UI/Tips_1/Tips_4.json");
  EXPECT_EQ(dialog()->getDialogId(), 3);
  EXPECT_EQ(dialogText(), "notice");
  locals.take();
  pressDialogButton("Btn_guanbi_tips");
  EXPECT_EQ(heardCount(locals.take(), "100006"), 1);
  EXPECT_TRUE(atLobby());
  tipsDialogAsked(5, 0, "nothing");  // other codes of other sources: nothing
  step();
  EXPECT_EQ(dialog(), nullptr);

  // Code 18 of the short tips: the dialog whose OK leaves the table.
  atTable();
  store()->getOuterGameData()->m_mapStringInfo[44] = "you were asked to leave";
  LMFramework::LMEventParamBase forced;
  forced.nParam1 = 18;
  forced.nParam2 = 44;
  forced.nParam3 = 10;
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_SHOW_TIPS_DIALOG, &forced);
  step();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->getDialogId(), 18);
  EXPECT_EQ(dialogText(), "you were asked to leave");
  locals.take();
  pressDialogButton("Btn_queding_tips");
  EXPECT_TRUE(heardCount(locals.take(), "100006") == 1);
  EXPECT_TRUE(atLobby());
}

TEST_F(RecipientInRoomNoticesTest, AShortTipsPanelMissingFromTheLayoutIsMadeOnlyWhereItHasAHolder) {
  const struct {
    const char* name;
    bool bodyKept;  // the layout's body 2, where a made panel goes
  } kCases[] = {{"made under body 2", true}, {"no holder: not made", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    atTable();
    // A layout without the panel (and, in the second case, without the body that holds it):
    // renamed, so that the widgets other panels keep stay where they are.
    cocos2d::ui::Widget* layout = LMGameScene::getGameLayout();
    ASSERT_NE(layout, nullptr);
    control("Panel_qingdu")->setName("Panel_qingdu_gone");
    if (!c.bodyKept) layout->getChildByName("Panel_body_2")->setName("Panel_body_2_gone");
    lmtest::LogCapture logs;
    tipsDialogAsked(1, 10, "first");
    steps(3.5f);  // shown and hidden again; the frames' releases have run
    tipsDialogAsked(2, 10, "second");
    ASSERT_TRUE(lmtest::SendResizeNotice());  // the full-screen widgets are laid out again
    step();
    cocos2d::ui::Widget* lite = control("Panel_qingdu");
    EXPECT_EQ(lite != nullptr, c.bodyKept);
    if (lite) {
      EXPECT_EQ(lite->getParent(), layout->getChildByName("Panel_body_2"));
      EXPECT_TRUE(lite->isVisible());
      auto* label = dynamic_cast<cocos2d::ui::Label*>(lite->getOffspringByName("Label_wenzi_tips"));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->getStringValue(), "second");
    }
    EXPECT_EQ(logs.count("qingdu tips can not create!"), c.bodyKept ? 0u : 2u);
  }
}

TEST_F(RecipientInRoomNoticesTest, MultipleFigureAndTheAddedMultipleTip) {
  struct Case {
    int type;
    int64_t num;
    const char* figure;  // null: nothing shown
  };
  const Case kCases[] = {{0, 1, nullptr}, {0, 3, "x3"}, {1, 1, "+1"}, {1, 0, nullptr}};
  for (const Case& c : kCases) {
    store()->getInGameUserData()->setMultiType(c.type);
    atTable();
    auto* figure = dynamic_cast<cocos2d::ui::LabelBMFont*>(control("Panel_ChaoJijiabei_beishu", "LabelBMFont_beishu"));
    ASSERT_NE(figure, nullptr);
    figure->setText("");
    LMFramework::LMEventParamBase param;
    param.nParam1 = static_cast<int32_t>(c.num);
    CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_PLAY_MULTI_UP_WORDS, &param);
    step(2);
    EXPECT_EQ(figure->getStringValue(), c.figure ? c.figure : "") << c.type << " " << c.num;
    EXPECT_EQ(control("Panel_ChaoJijiabei_beishu")->isVisible(), c.figure != nullptr) << c.type << " " << c.num;
  }

  // The added-multiple tip: plain multiples, playing, below the limit, not in a match.
  TMatchInfo match = addedMultiplesOutsideAMatch(2);
  LMMatchDataManager* matches = LMMatchDataManager::getInstance();
  atTable();
  auto change = [this](int64_t num, int section) {
    round()->m_nCurSOSection = section;
    LMFramework::LMEventParamBase param;
    param.n64Param1 = num;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GAMEMSG_MULTY_CHANGE, &param);
    step();
    return locals.take();
  };
  EXPECT_EQ(change(2, 7), Log{"100479 n0 b0 multiple +2"});
  EXPECT_EQ(change(2, 5), Log{}) << "outside the playing section";
  EXPECT_EQ(change(3, 7), Log{"100479 n0 b0 multiple +3"});
  EXPECT_EQ(change(4, 7), Log{}) << "the limit of two reached";
  EXPECT_EQ(LMPlayerConfigManager::getInstance()->getValue(E_PLAYER_CONFIG_INGAMENEWBIETIPS, 70005, 0), 2);
  LMPlayerConfigManager::getInstance()->setValue(E_PLAYER_CONFIG_INGAMENEWBIETIPS, 70005, 0);
  match.nMatchType = 1;
  matches->setAllMatchInfo({match});
  EXPECT_EQ(change(2, 7), Log{}) << "in a match";
  round()->m_nCurSOSection = 1;
}

TEST_F(RecipientInRoomNoticesTest, ShowCardsEffectEndRaisesTheShareMultiple) {
  atTable();
  struct Case {
    int chair;
    bool share;
    int stage;
    int32_t expected;
  };
  const Case kCases[] = {{1, true, 4, 4}, {1, true, 9, 4}, {2, false, 5, 4}, {-1, true, 5, 4}, {2, true, 5, 5}};
  round()->m_cMaxShareTimes = 1;
  for (const Case& c : kCases) {
    if (c.chair >= 0) {
      seat(c.chair)->m_bShare = c.share;
      seat(c.chair)->m_cShareType = static_cast<int8_t>(c.stage);
    }
    LMFramework::LMEventParamBase param;
    param.strParam1 = "CCBMingPai";
    param.nParam2 = c.chair;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_ANIM_COMPLETED, &param);
    EXPECT_EQ(round()->m_cMaxShareTimes, c.expected) << c.chair << " " << c.stage;
  }
  for (int v = 0; v < 3; ++v) seat(v)->m_bShare = false;
}

TEST_F(RecipientInRoomNoticesTest, CallPlayerMessagesWaitForTheResultBoards) {
  atTable();
  // At once outside play; a failed one dropped.
  callPlayer("hello", 1);
  callPlayer("failed", 0, true, 5);
  step();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialogText(), "hello");
  pressDialogButton("Btn_queding_tips");
  EXPECT_EQ(dialog(), nullptr) << "the failed message shows nothing";
  EXPECT_TRUE(store()->m_vecCallPlayerParams.empty());

  // Kind 1 during play waits for the result board's end.
  round()->m_nCurSOSection = 7;
  callPlayer(std::string(1024, 'z'), 1);  // fills the whole field, no terminator
  step();
  EXPECT_EQ(dialog(), nullptr);
  ASSERT_EQ(round()->m_vecDeferredCallPlayer.size(), 1u);
  round()->m_nCurSOSection = 8;
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, nullptr);
  step();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialogText(), std::string(1024, 'z'));
  EXPECT_TRUE(round()->m_vecDeferredCallPlayer.empty());
  pressDialogButton("Btn_queding_tips");
  round()->m_nCurSOSection = 1;
}

// A round's reset keeps its section: a table entered after a finished round is "after the result"
// until the new table's base information comes, which starts it anew, outside play.
TEST_F(RecipientInRoomNoticesTest, ATableEnteredAfterAFinishedRoundShowsCallPlayerMessagesAtOnce) {
  atTable();
  round()->m_nCurSOSection = 8;  // the last round's result
  atTable();
  store()->getRoundData()->Reset();
  EXPECT_EQ(round()->m_nCurSOSection, 8) << "the reset keeps the section";
  // The base information also sets the table's limits: they are put back for the next tests.
  LMInGameUserData* user = store()->getInGameUserData();
  const uint8_t roomType = user->m_ucSvrRoomType;
  const int32_t limits[4] = {user->m_iOrderTimeout, user->m_iMultipleTimeout, user->m_iScoreBeanScale,
                             user->m_iTotalTimeOut};
  const bool totalTimer = user->m_bNeedCalcTotalTimer;
  ASSERT_TRUE(kit->injectTableMsg(peers::tablemsg::MsgOf(13)));
  step();
  user->m_ucSvrRoomType = roomType;
  user->m_iOrderTimeout = limits[0];
  user->m_iMultipleTimeout = limits[1];
  user->m_iScoreBeanScale = limits[2];
  user->m_iTotalTimeOut = limits[3];
  user->m_bNeedCalcTotalTimer = totalTimer;
  store()->getCardManager()->pool().init(roomType);
  EXPECT_EQ(round()->m_nCurSOSection, 1);
  callPlayer("welcome", 1);
  step();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialogText(), "welcome");
  EXPECT_TRUE(round()->m_vecDeferredCallPlayer.empty());
  pressDialogButton("Btn_queding_tips");
}

TEST_F(RecipientInRoomNoticesTest, InAMatchTheFinalBoardIsWaitedFor) {
  atTable(2);
  round()->m_nCurSOSection = 7;
  round()->m_bFinalPending = true;
  callPlayer("after the final", 1);
  step();
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, nullptr);
  step();
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(round()->m_vecDeferredCallPlayer.size(), 1u);
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_CHALLENGE_FINAL_SHOW_FINISH, nullptr);
  step();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialogText(), "after the final");
  round()->m_nCurSOSection = 1;
  round()->m_bFinalPending = false;
}

// Each game's start clears the player-information unit's query marks, so the seats' information
// is asked for again.
TEST_F(RecipientInRoomNoticesTest, GameStartClearsThePlayerInformationQueryMarks) {
  atTable();
  auto* units = dynamic_cast<LMFramework::CLogicUnitManagerBase*>(m_pTableUnits);
  ASSERT_NE(units, nullptr);
  auto* info = new RecordingPlayerInfo();
  units->addUnit(info, NLogic::IPlayerInfoQueries::kUnitName);
  for (int game = 1; game <= 2; ++game) {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_OTHERMSG_GAME_START, nullptr);
    step();
    EXPECT_EQ(info->calls, std::vector<std::string>(static_cast<size_t>(game), "clear marks"));
  }
}

TEST_F(RecipientInRoomNoticesTest, SwitchingRoomsFromTheTable) {
  atTable();
  auto* units = dynamic_cast<LMFramework::CLogicUnitManagerBase*>(m_pTableUnits);
  ASSERT_NE(units, nullptr);
  auto* enterRoom = new RecordingEnterRoom();
  units->addUnit(enterRoom, NLogic::IEnterRoomScene::kUnitName);
  store()->m_bIsLogicInGame = true;
  seat(0)->m_n64Bean = 1234;
  auto ask = [this](uint32_t sceneId) {
    LMFramework::LMEventParamBase param;
    param.unParam1 = sceneId;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_ENTERROOM_FROM_INGAME, &param);
    step();
    return locals.take();
  };
  EXPECT_EQ(ask(1001), Log{});
  EXPECT_EQ(enterRoom->calls, (std::vector<std::string>{"check 1001", "enter 1001"}));
  ASSERT_NE(LoadingSprite::peekInstance(), nullptr);
  EXPECT_TRUE(LoadingSprite::peekInstance()->isShowing());
  enterRoom->answer = 1;
  EXPECT_EQ(ask(1002), Log{"100111 n0 b0 need beans, you have 1234"});
  enterRoom->answer = 7;
  enterRoom->refusal = "closed";
  EXPECT_EQ(ask(1003), Log{"100111 n0 b0 closed"});
  EXPECT_EQ(enterRoom->calls.size(), 4u) << "no entry after a refusal";

  // The answer: entered, a fresh table.
  LMFramework::LMEventParamBase entered;
  entered.bParam1 = true;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_ENTERROOM_FROM_INGAME_RSP, &entered);
  step(2);
  EXPECT_FALSE(LoadingSprite::peekInstance()->isShowing());
  EXPECT_NE(dynamic_cast<LMGameScene*>(director()->getRunningScene()), nullptr);

  // Not in the game: nothing asked.
  store()->m_bIsLogicInGame = false;
  EXPECT_EQ(ask(1004), Log{});
}

// Configured texts longer than their room end on a whole character: the room switch's bean line
// keeps at most 127 bytes, the added-multiple tip at most 99. Two ASCII bytes before three-byte
// characters put neither limit on a character's start.
TEST_F(RecipientInRoomNoticesTest, LongConfiguredTextsEndOnAWholeCharacter) {
  auto characters = [](int count) {
    std::string text = "ab";
    for (int i = 0; i < count; ++i) text += "\xE8\xB1\x86";
    return text;
  };
  auto& strings = store()->getOuterGameData()->m_mapStringInfo;
  strings[219] = characters(60) + "%lld";
  strings[357] = characters(60) + "%d";
  addedMultiplesOutsideAMatch(1);
  atTable();
  auto* units = dynamic_cast<LMFramework::CLogicUnitManagerBase*>(m_pTableUnits);
  ASSERT_NE(units, nullptr);
  auto* enterRoom = new RecordingEnterRoom();
  enterRoom->answer = 1;
  units->addUnit(enterRoom, NLogic::IEnterRoomScene::kUnitName);
  store()->m_bIsLogicInGame = true;

  round()->m_nCurSOSection = 7;
  LMFramework::LMEventParamBase asked;
  asked.unParam1 = 1002;  // the room to switch to
  asked.n64Param1 = 2;    // the multiple added
  const struct {
    int event;
    std::string heard;
  } kCases[] = {{LM_EV_UI_ENTERROOM_FROM_INGAME, "100111 n0 b0 " + characters(41)},  // 125 bytes, not 127
                {LM_EV_UI_GAMEMSG_MULTY_CHANGE, "100479 n0 b0 " + characters(32)}};  // 98 bytes, not 99
  for (const auto& c : kCases) {
    CEventManager::GetInstancePtr()->SendEvent(c.event, &asked);
    step();
    EXPECT_EQ(locals.take(), Log{c.heard}) << c.event;
  }
  round()->m_nCurSOSection = 1;
  LMPlayerConfigManager::getInstance()->setValue(E_PLAYER_CONFIG_INGAMENEWBIETIPS, 70005, 0);
}

TEST_F(RecipientInRoomNoticesTest, SceneEnteredSetsTheBuyBeanScene) {
  atTable();
  store()->getOuterGameData()->m_uBuyBeanSceneId = 0;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_SCENE_ENTER_GAME, nullptr);
  EXPECT_EQ(store()->getOuterGameData()->m_uBuyBeanSceneId, static_cast<uint32_t>(tablekit::ThreeSeats::SceneOf(0)));
}

}  // namespace
