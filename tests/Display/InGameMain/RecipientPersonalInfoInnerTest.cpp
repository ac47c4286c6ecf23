// The personal information panel at the table: opened and closed by the pointer over the seats'
// information images and the panel, moved between seats, filled from the player-information
// records (loaded or filled from the seat and asked for), refreshed by the reply, the honour page
// and high score by the scene, the rank tier's text, the avatar's skill lines, the interactive
// emoji by the talk switch and their page buttons, the report button's way to the report form, and
// the statistics the panel reports.
#include "Display/InGameMain/RecipientPersonalInfoInner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Logic/BehaviorPlayerInfo.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "SeatPanelsFixture.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichText.h"
#include "Source/Panel/CheatReportPanel.h"
#include "engine/ui/Label.h"
#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"
#include "peers/PackedPara.h"
#include "support/AvatarSkillTableWriter.h"
#include "support/KelpTableWriter.h"

namespace {

using cocos2d::ui::Widget;

// The ranked table differs from the normal one in the kind of record it asks for, the medals it
// shows and its high score line.
constexpr int kNormalMode = 0;
constexpr int kRankedMode = 4;
// These are the players at view chairs 1 and 2. The local player is 10001, set as the login in
// SetUp.
constexpr uint32_t kRightUin = 10002;
constexpr uint32_t kLeftUin = 10003;
// A window point on the empty table, away from the seats and their panels.
const cocos2d::CCPoint kEmptyTable(400, 560);

// The tests move the pointer or send events and then read the panel's widgets. The
// player-information unit offers records for them to fill and lists the queries it received, while
// the chat and report units show what the panel passed on.
class RecipientPersonalInfoInnerTest : public seatpanels::SeatPanelsFixture {
protected:
  void SetUp() override {
    SeatPanelsFixture::SetUp();
    // The interactive emoji: 31 "egg" and 32 "flower", then as many more as emojiCount asks.
    const int count = std::max(2, emojiCount());
    lmtest::KelpTableWriter emoji(80, count);
    // Names go into the string table first, because a record stores only the reference that
    // addString returns.
    const int egg = emoji.addString("egg");
    const int flower = emoji.addString("flower");
    emoji.addRecord(lmtest::RecordBytes().i32(0).i32(31).chars("", 54).i32(egg));
    emoji.addRecord(lmtest::RecordBytes().i32(0).i32(32).chars("", 54).i32(flower));
    // The loop completes exactly the number of records announced to the writer, with ids following
    // 32. For 16 emoji the last id is 46.
    for (int i = 2; i < count; ++i) {
      const int name = emoji.addString("more" + std::to_string(i));
      emoji.addRecord(lmtest::RecordBytes().i32(0).i32(31 + i).chars("", 54).i32(name));
    }
    // Both tables are written before the configuration manager is built below, so they are in
    // place whenever it reads them.
    m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_INTERACTIVE_EMOJ].fileName, emoji.build());
    // Two avatar skills with their prices, names, icons and descriptions: the panel reads the
    // descriptions.
    m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR_SKILL].fileName,
                    lmtest::AvatarSkillTable(lmtest::TwoAvatarSkills()));
    configs = std::make_unique<LMConfigMgr>(100);
    // The login has to match the player in the own seat, so that the panel can tell the own seat
    // from the others.
    store()->getLoginInfoData()->m_uUin = 10001;
    locals.record({LM_EV_CHAT_UI_LOCAL_NOTIFY_UI});
  }
  void TearDown() override {
    // The switch, the anonymous flag, the rank tiers and the report list are shared data. A value
    // left behind would change which buttons or texts the next test sees.
    store()->getInGameUserData()->m_dwTalkSwitch = 0;
    LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = false;
    LMCompetitiveData* competitive = store()->getCompetitiveData();
    competitive->m_vecFightDuan.clear();
    competitive->m_mapFightDisplay.clear();
    LMCommonInfoManager::getInstance()->m_vecPersonalInfoComplain.clear();
    SeatPanelsFixture::TearDown();
    // The configuration manager goes last, after the base has taken down the table whose panels
    // read from it.
    configs.reset();
  }

  // SetUp calls this when the object is complete, so the override in the paging fixture takes
  // effect. A call from a constructor would not reach it.
  virtual int emojiCount() const { return 2; }
  // There is no panel until a seat has been opened for the first time, so a null result is normal
  // early in a test.
  Widget* panel() { return personal ? personal->getPanel() : nullptr; }
  std::string text(const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(panel() ? panel()->getOffspringByName(name) : nullptr);
    return label ? label->getStringValue() : "<none>";
  }
  cocos2d::ui::CustomListView* emojiList() {
    return dynamic_cast<cocos2d::ui::CustomListView*>(panel()->getOffspringByName("ListView_Emoji"));
  }
  // A shown chair of 255 stands for no seat. Visibility and chair are checked together, so a panel
  // left visible without a seat does not count as shown.
  bool panelShown() { return panel() && panel()->isVisible() && personal->getShownChair() != 255; }
  Widget* infoImage(int chair) {
    static const char* const kImages[3] = {"Img_Selfxinxi_playing", "Img_Rightxinxi_playing", "Img_Leftxinxi_playing"};
    return control(kImages[chair]);
  }
  void hoverSeat(int chair) { pointAt(middleOf(infoImage(chair))); }
  // This takes the event's way in, without the pointer. It allows chairs that have no image to
  // hover over, and a second request for the seat already shown.
  void ask(int chair) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = chair;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_SHOW_PERSONAL_INFO, &param);
    step();
  }
  // The rank tier's rich text as its elements' texts.
  std::string tierText() {
    // The texts are joined in the order of the elements, after the markup was parsed, so escaped
    // characters appear here as plain ones.
    auto* rich = dynamic_cast<cocos2d::ui::RichText*>(panel()->getOffspringByName("RichText_FightDuanInfon"));
    if (!rich) return "<none>";
    std::string out;
    for (cocos2d::ui::RichElement* element : rich->getElements()) out += element->getText();
    return out;
  }
  // The record is made on first use and marked as loaded, which is what keeps the panel from
  // asking for it. A second call for the same player keeps the other fields as they were.
  NLogic::PlayerInfoRecord& loaded(uint32_t uin) {
    NLogic::PlayerInfoRecord& record = playerInfo->records[uin];
    record.uUin = uin;
    record.cComplete = 1;
    record.cReady = 1;
    return record;
  }

  // Owned by the fixture so that it lives as long as the table does.
  std::unique_ptr<LMConfigMgr> configs;
};

TEST_F(RecipientPersonalInfoInnerTest, ThePointerOnASeatOpensItsPanelWhichStaysWhileThePointerIsOnIt) {
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  // Seating alone builds no panel. The first hover does.
  EXPECT_EQ(panel(), nullptr);
  hoverSeat(1);
  ASSERT_TRUE(panelShown());
  EXPECT_EQ(panel()->getParent(), control("Img_rightguadian_playing"));
  // An anchor of 0.9 puts most of the panel to the left of its attach point. The left seat's 0.1
  // does the reverse, so both open toward the middle of the table.
  EXPECT_FLOAT_EQ(panel()->getAnchorPoint().x, 0.9f);
  EXPECT_FLOAT_EQ(panel()->getAnchorPoint().y, 0.5f);
  // Onto the panel: it stays; out to the empty table: it goes.
  pointAt(middleOf(panel()));
  EXPECT_TRUE(panelShown());
  pointAt(kEmptyTable);
  EXPECT_FALSE(panelShown());

  // The same seat again only once; another seat moves the panel to its attach point.
  hoverSeat(1);
  Widget* first = panel();
  const size_t queries = playerInfo->queries.size();
  // The event is used here because the pointer already rests on the seat, and the request must
  // reach the panel a second time.
  ask(1);
  EXPECT_EQ(playerInfo->queries.size(), queries) << "the shown seat asks nothing again";
  hoverSeat(2);
  ASSERT_TRUE(panelShown());
  EXPECT_EQ(personal->getShownChair(), 2);
  EXPECT_EQ(panel()->getParent(), control("Img_leftguadian_playing"));
  EXPECT_FLOAT_EQ(panel()->getAnchorPoint().x, 0.1f);
  EXPECT_NE(first, nullptr);
}

TEST_F(RecipientPersonalInfoInnerTest, EmptySeatsUnknownChairsAndAnonymousMatchesShowNothing) {
  // A player state of 0 makes the seat empty. It is set before seating and put back to 2 at the
  // end, since TearDown does not touch it.
  seat(2)->m_nPlayerState = 0;
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  hoverSeat(2);
  EXPECT_FALSE(panelShown());
  // These lie outside the three view chairs. 255 is also the mark for no shown seat, so it must
  // not be taken for a request.
  for (int chair : {3, 255, -1}) {
    ask(chair);
    EXPECT_FALSE(panelShown()) << chair;
  }
  // Chair 1 is occupied and would open otherwise, so only the anonymous flag can be what stops it.
  LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = true;
  hoverSeat(1);
  EXPECT_FALSE(panelShown());
  EXPECT_TRUE(playerInfo->queries.empty());
  seat(2)->m_nPlayerState = 2;
}

TEST_F(RecipientPersonalInfoInnerTest, ARecordNotLoadedIsFilledFromTheSeatAskedForAndRefreshedByTheReply) {
  // Until a reply comes, the seat is the only source for the name and the beans, and its client
  // and account types go into the query.
  seat(1)->SetNickname("rival");
  seat(1)->m_n64Bean = 4200;
  seat(1)->m_nClientType = 5;
  seat(1)->m_nAccountType = 6;
  for (int mode : {kNormalMode, kRankedMode}) {
    SCOPED_TRACE(mode);
    ASSERT_NE(sitAt(mode), nullptr);
    hoverSeat(1);
    ASSERT_TRUE(panelShown());
    ASSERT_EQ(playerInfo->queries.size(), 1u);
    // The query lists the player, the client type, the account type and the kind of record, which
    // is 2 at the ranked table and 1 at the normal one.
    EXPECT_EQ(playerInfo->queries[0], "10002 5 6 " + std::to_string(mode == kRankedMode ? 2 : 1));
    EXPECT_EQ(text("Label_name_grzl"), "rival");
    EXPECT_EQ(text("Label_douzishu_grzl"), "4200");
    // With no games the win rate is shown as 0% instead of being divided by zero.
    EXPECT_EQ(text("Label_shenglvshu_grzl"), "0%") << "no games yet";
    EXPECT_EQ(personal->getShownUin(), kRightUin);

    // The reply: 7 wins of 20.
    NLogic::PlayerInfoRecord& record = loaded(kRightUin);
    record.nGameCount = 20;
    record.nWinCount = 7;
    record.nRankedGold = 4;
    record.nGold = 9;
    record.nWinListGold = 2;
    record.nHighScore = 1800;
    // The event carries no data. The panel looks up the record of the player it is showing and
    // fills itself again.
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_RSP_PLAYER_INFO, nullptr);
    // 7 wins of 20 games give 35%, and the losses are the remaining 13.
    EXPECT_EQ(text("Label_shenglvshu_grzl"), "35%");
    EXPECT_EQ(text("Label_fujushu_grzl"), "13");
    EXPECT_EQ(text("Label_shengjushu_grzl"), "7");
    // The honour page's medals: the ranked list in ranked scenes, else the win list.
    EXPECT_EQ(text("Label_jinshu_grzl"), mode == kRankedMode ? "x4" : "x2");
    EXPECT_EQ(text("Lbl_HighScoreDesc"), mode == kRankedMode ? "最高竞技分" : "历史胜局数");
    // The normal table has no score of its own and shows the 7 wins in its place, while the ranked
    // one shows the stored 1800.
    EXPECT_EQ(text("Lbl_HighScore"), mode == kRankedMode ? "1800" : "7");
    // The honour page of the scene.
    clickOn(panel()->getOffspringByName("Btn_rongyao_down"));
    EXPECT_TRUE(panel()->getOffspringByName("Panel_rongyu_grzl")->isVisible());
    EXPECT_EQ(text("Label_rongyu_title"), mode == kRankedMode ? "竞技榜荣誉" : "胜局榜荣誉");
    // Closing the honour page must bring back the emoji page it had replaced.
    clickOn(panel()->getOffspringByName("Btn_rongyao_up"));
    EXPECT_FALSE(panel()->getOffspringByName("Panel_rongyu_grzl")->isVisible());
    EXPECT_TRUE(panel()->getOffspringByName("Panel_Info_Emoji")->isVisible());
    // Both are emptied so that the second mode starts from a record not loaded and again expects
    // exactly one query.
    playerInfo->records.clear();
    playerInfo->queries.clear();
  }
}

TEST_F(RecipientPersonalInfoInnerTest, ALoadedRecordIsShownWithoutAskingAndAReplyForAnotherPlayerIsIgnored) {
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  NLogic::PlayerInfoRecord& left = loaded(kLeftUin);
  left.strNickname = "known";
  left.nGameCount = 3;
  left.nWinCount = 3;
  hoverSeat(2);
  ASSERT_TRUE(panelShown());
  // Both flags of the record are set, so the panel opens from it without a query.
  EXPECT_TRUE(playerInfo->queries.empty());
  EXPECT_EQ(text("Label_name_grzl"), "known");
  EXPECT_EQ(text("Label_shenglvshu_grzl"), "100%");
  NLogic::PlayerInfoRecord& right = loaded(kRightUin);
  right.nGameCount = 10;
  // By now the right player's record holds 10 games, but the left player is shown. The total stays
  // 3 because the panel refreshes from the shown player's record only.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_RSP_PLAYER_INFO, nullptr);
  EXPECT_EQ(text("Label_zongduijushu_grzl"), "3") << "the shown player's record stays";
}

// The honour page belongs to the normal, ranked and match tables: a global match's table offers
// none, and its high score is its entries.
TEST_F(RecipientPersonalInfoInnerTest, TheHonourPageAndTheHighScoreFollowTheKindOfMatch) {
  constexpr int kMatchMode = 2;
  constexpr int kGlobalMatchMode = 6;
  // The global match has no scene in the outer data yet. It needs one with the matching id and
  // mode before the player can be seated there.
  LMOneSceneData global;
  global.unSceneID = static_cast<uint32_t>(tablekit::ThreeSeats::SceneOf(kGlobalMatchMode));
  global.nPlayMode = kGlobalMatchMode;
  store()->getOuterGameData()->m_vecSceneData.push_back(global);
  const struct {
    int mode;
    bool honour;
    const char* desc;
    const char* score;
  } kCases[] = {{kMatchMode, true, "挑战赛参赛次数", "12"}, {kGlobalMatchMode, false, "历史参赛次数", "5"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    ASSERT_NE(sitAt(c.mode), nullptr);
    NLogic::PlayerInfoRecord& record = loaded(kRightUin);
    // The three numbers differ, so the score shown tells which field was read: 12 for the match
    // table, 5 for the global one.
    record.nGold = 9;
    record.nMatchEntries = 12;
    record.nGlobalMatchEntries = 5;
    hoverSeat(1);
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(text("Lbl_HighScoreDesc"), c.desc);
    EXPECT_EQ(text("Lbl_HighScore"), c.score);
    Widget* down = panel()->getOffspringByName("Btn_rongyao_down");
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->isVisible(), c.honour);
    if (c.honour) {
      clickOn(down);
      EXPECT_TRUE(panel()->getOffspringByName("Panel_rongyu_grzl")->isVisible());
      EXPECT_EQ(text("Label_rongyu_title"), "挑战赛荣誉");
      clickOn(panel()->getOffspringByName("Btn_rongyao_up"));
    }
    // The panel is closed before its records go, and the next case opens it afresh with its own
    // values.
    pointAt(kEmptyTable);
    playerInfo->records.clear();
  }
}

// A seat whose attach point the layout lacks opens no panel, and the table keeps none that hangs
// nowhere: the reply, the pointer leaving and the other seats' panels go on as before.
TEST_F(RecipientPersonalInfoInnerTest, ASeatWithoutItsAttachPointOpensNoPanel) {
  // The present builder is copied first and then called inside the new one. Calling panels itself
  // from there would call the new function again without end.
  const auto seated = panels;
  panels = [seated](NDisplay::CProvider* provider, GameSceneMode mode) {
    seated(provider, mode);
    Widget* point = provider->getWidget()->getOffspringByName("Img_rightguadian_playing");
    ASSERT_NE(point, nullptr);
    // The attach point goes after the normal panels have been built, so the rest of the table is
    // complete.
    point->removeFromParent();
  };
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  hoverSeat(1);
  EXPECT_FALSE(panelShown());
  // The refused seat must not be remembered as shown. Otherwise the reply below would try to fill
  // a panel that was never opened.
  EXPECT_EQ(personal->getShownChair(), 255);
  loaded(kRightUin);
  // With no panel open, the reply and the pointer leaving have nothing to act on and must pass
  // without effect. The left seat then opens normally.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_RSP_PLAYER_INFO, nullptr);
  pointAt(kEmptyTable);
  hoverSeat(2);
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(personal->getShownChair(), 2);
}

TEST_F(RecipientPersonalInfoInnerTest, TheRankTierTextEscapesItsNameAndNeedsATier) {
  LMCompetitiveData* competitive = store()->getCompetitiveData();
  FightDuanEntry tier;
  tier.iFightDuanID = 31;
  tier.iFightStar = 2;
  // A name containing tags shows whether it is escaped. Taken as markup, the tags would vanish
  // from the text.
  tier.strName = "<b>Gold</b>";
  tier.iOrder = 5;
  competitive->m_vecFightDuan.push_back(tier);
  FightDisplayEntry group;  // tier 31's icon is text 4 of group 3's display entry
  group.strText[4] = "image/Icon/Competitive/tier31.png";
  competitive->setFightDisplay(3, group);
  // Text 392 follows the star count, so tier 31 with two stars reads as the name, then 2, then "
  // stars".
  store()->getOuterGameData()->m_mapStringInfo[392] = " stars";
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  const struct {
    int32_t id;
    // Tier 0 means no tier, and the whole line stays empty even though the record still has two
    // stars.
    const char* text;
  } kCases[] = {{31, "<b>Gold</b>2 stars"}, {0, ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.id);
    NLogic::PlayerInfoRecord& record = loaded(kRightUin);
    record.nFightDuanID = c.id;
    record.nFightStar = 2;
    hoverSeat(1);
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(tierText(), c.text);
    // Hovering over a seat already shown changes nothing, so the panel is closed to let the next
    // case read the changed record.
    pointAt(kEmptyTable);
  }
  // A tier picture outside the resources is left out; the text stays.
  group.strText[4] = "../../etc/secret.png";
  competitive->setFightDisplay(3, group);
  // The markup is taken directly, before parsing, because only there can the picture's path and
  // the escaped name be seen.
  const std::string markup = NDisplay::CRecipientPersonalInfoInner::tierMarkup(31, 2);
  EXPECT_EQ(markup.find("secret"), std::string::npos);
  EXPECT_NE(markup.find("&lt;b&gt;Gold"), std::string::npos);
}

TEST_F(RecipientPersonalInfoInnerTest, EmojiFollowTheTalkSwitchAndAClickThrowsOneAtThePlayer) {
  // Bit 0x80 of the talk switch allows the emoji. It is set before the panel opens, since the list
  // takes its state from it.
  for (uint32_t talk : {0u, 0x80u}) {
    SCOPED_TRACE(talk);
    store()->getInGameUserData()->m_dwTalkSwitch = talk;
    ASSERT_NE(sitAt(kNormalMode), nullptr);
    hoverSeat(1);
    ASSERT_TRUE(panelShown());
    auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(panel()->getOffspringByName("ListView_Emoji"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems()->count(), 2u);
    Widget* egg = dynamic_cast<Widget*>(list->getItem(0))->getChildByName("Img_item_icon");
    ASSERT_NE(egg, nullptr);
    // The icon's tag holds the emoji's id, which is how a click knows what to send.
    EXPECT_EQ(egg->getTag(), 31);
    EXPECT_EQ(egg->isTouchEnabled(), talk != 0);
    EXPECT_EQ(egg->isBright(), talk != 0);
    locals.take();
    clickOn(egg);
    if (talk == 0) {
      // A switched-off emoji is still listed but greyed. The click sends nothing, raises no event
      // and leaves the panel open.
      EXPECT_TRUE(chat->sent.empty());
      EXPECT_TRUE(locals.take().empty());
      EXPECT_TRUE(panelShown());
    } else {
      // The entry starts with the emoji's id and ends with the player it is thrown at, here the
      // right seat's.
      EXPECT_EQ(chat->sent, (std::vector<std::string>{"31 8 10002"}));
      EXPECT_EQ(locals.take(), (tablescreen::Log{"100147 n0 b0"}));
      EXPECT_FALSE(panelShown()) << "an emoji sent closes the panel";
    }
  }
}

TEST_F(RecipientPersonalInfoInnerTest, TheReportButtonOpensTheReportFormForThatSeat) {
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  round()->m_nSceneID = 1000;
  // Reporting is offered only in scenes on this list, so scene 1000 has to be both the table's
  // scene and an entry.
  LMCommonInfoManager::getInstance()->m_vecPersonalInfoComplain = {1000};
  hoverSeat(1);
  ASSERT_TRUE(panelShown());
  Widget* left = panel()->getOffspringByName("Btn_jubao_zuo_grzl");
  Widget* right = panel()->getOffspringByName("Btn_jubao_you_grzl");
  EXPECT_TRUE(left->isVisible()) << "the right seat's player is reported from the left button";
  EXPECT_FALSE(right->isVisible());
  clickOn(left);
  step();
  ASSERT_NE(complain->getCheatReportPanel(), nullptr);
  // The form is aimed at the view chair, not at the player's number.
  EXPECT_EQ(complain->getCheatReportPanel()->getReportTarget(), 1);
  EXPECT_TRUE(complain->getCheatReportPanel()->getLayoutRoot()->isVisible());
  // Not reportable in a scene off the list.
  clickOn(control("Panel_Root_jubao", "Btn_close_complain"));
  // The form gets a second to close before the pointer moves on to the next seat.
  steps(1.f);
  pointAt(kEmptyTable);
  LMCommonInfoManager::getInstance()->m_vecPersonalInfoComplain = {999};
  hoverSeat(2);
  // The test stops here if the left seat did not open, as the hidden buttons below would then say
  // nothing about the list.
  ASSERT_EQ(personal->getShownChair(), 2);
  EXPECT_FALSE(panel()->getOffspringByName("Btn_jubao_zuo_grzl")->isVisible());
  EXPECT_FALSE(panel()->getOffspringByName("Btn_jubao_you_grzl")->isVisible());
}

TEST_F(RecipientPersonalInfoInnerTest, TheTablesPlayerInformationUnitAsksForTheRecordAndRaisesTheReport) {
  // This is set before seating, because the table is put together there and must get the real unit
  // instead of the one the other tests fill.
  realPlayerInfo = true;
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  NLogic::CBehaviorPlayerInfo* unit = nullptr;
  ASSERT_TRUE(fetchLogicBehavior(&unit));
  round()->m_nSceneID = 1000;
  LMCommonInfoManager::getInstance()->m_vecPersonalInfoComplain = {1000};
  // Messages sent while seating are dropped, so that the only request found below is the one
  // caused by the hover.
  kit->sdk().msgs.clear();
  hoverSeat(1);
  ASSERT_TRUE(panelShown());
  // The record was not loaded: the unit asked the personal-information service for it.
  const uint32_t uin = seat(1)->m_uUin;
  const std::vector<tablekit::KitService::SentMsg> asked = sentOf(NLogic::CBehaviorPlayerInfo::kPersonalInfoMsgId);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].service, NLogic::CBehaviorPlayerInfo::kService);
  auto req = unpacked<LogicSvc_PersonalInfo::CReqPersonalInfo>(asked[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->dwUin, uin);
  // The unit already keeps an entry filled from the seat, which the panel can show. It does not
  // count as loaded until the reply arrives.
  EXPECT_EQ(unit->getPlayerInfo(uin).uUin, uin);
  EXPECT_FALSE(unit->hasPlayerInfo(uin));

  // The reply fills the cache and the open panel.
  LogicSvc_PersonalInfo::CRspPersonalInfo rsp;
  rsp.nResult = 0;
  rsp.dwUin = uin;
  // The length is passed along with the text: "Replied" has 7 characters.
  rsp.set_szNick("Replied", 7);
  rsp.iTotalGame = 20;
  rsp.iWinGame = 7;
  int rc = -1;
  const std::string body = peers::PackedPara(rsp, {false, &rc});
  // A failed packing would inject a useless reply, so the test stops before that.
  ASSERT_EQ(rc, 0);
  // The reply comes in under the same message id as the request, and it names the player so that
  // the right entry is completed.
  kit->injectServerMsg(NLogic::CBehaviorPlayerInfo::kPersonalInfoMsgId, body);
  step();
  EXPECT_TRUE(unit->hasPlayerInfo(uin));
  EXPECT_EQ(text("Label_name_grzl"), "Replied");

  // The report button goes through the unit to the report form, aimed at that seat.
  clickOn(panel()->getOffspringByName("Btn_jubao_zuo_grzl"));
  step();
  ASSERT_NE(complain->getCheatReportPanel(), nullptr);
  EXPECT_EQ(complain->getCheatReportPanel()->getReportTarget(), 1);
  EXPECT_TRUE(complain->getCheatReportPanel()->getLayoutRoot()->isVisible());
}

TEST_F(RecipientPersonalInfoInnerTest, TheOwnSeatShowsItsStatisticsAndWelfareCardsAndNoReport) {
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  round()->m_nSceneID = 1000;
  LMCommonInfoManager::getInstance()->m_vecPersonalInfoComplain = {1000};
  // The own record counts as loaded, so opening the own seat sends no query.
  NLogic::PlayerInfoRecord& own = loaded(10001);
  own.an64OwnStats[0] = 12;
  own.an64OwnStats[3] = 250000;
  hoverSeat(0);
  ASSERT_TRUE(panelShown());
  EXPECT_EQ(panel()->getParent(), control("Img_selfguadian_playing"));
  // An anchor height of 0 makes the panel stand on its attach point and grow upward from it.
  EXPECT_FLOAT_EQ(panel()->getAnchorPoint().y, 0.f);
  EXPECT_TRUE(playerInfo->queries.empty());
  EXPECT_TRUE(panel()->getOffspringByName("Panel_Info_self")->isVisible());
  EXPECT_FALSE(panel()->getOffspringByName("Panel_Info_Emoji")->isVisible());
  Widget* stats = panel()->getOffspringByName("Panel_Info_self");
  auto count = [stats](int i) {
    Widget* item = stats->getChildByName(("Panel_selfinfo_item" + std::to_string(i)).c_str());
    auto* label = dynamic_cast<cocos2d::ui::Label*>(item ? item->getChildByName("Label_selfinfo_cnt") : nullptr);
    return label ? label->getStringValue() : "<none>";
  };
  EXPECT_EQ(count(0), "12");
  // Large counts are shortened to units of ten thousand, so 250000 reads as 25万.
  EXPECT_EQ(count(3), "25万");
  EXPECT_TRUE(panel()->getOffspringByName("Img_Fuka")->isVisible());
  EXPECT_EQ(text("Lab_Fuka_grzl"), "2.345万");
  // The scene is on the report list, so the buttons are hidden because the seat is the player's
  // own.
  for (const char* report : {"Btn_jubao_zuo_grzl", "Btn_jubao_you_grzl"})
    EXPECT_FALSE(panel()->getOffspringByName(report)->isVisible()) << report;
  EXPECT_FALSE(panel()->getOffspringByName("Button_dianzan_grzl")->isTouchEnabled()) << "no vote for oneself";
}

TEST_F(RecipientPersonalInfoInnerTest, TheAvatarsSkillLinesJoinTheGoodsTextsAndTheSkillTable) {
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  // The goods are shared by all tests. A full copy is kept and put back at the end.
  const std::map<int, std::vector<GoodData>> saved = shop->m_mapGoodData;
  GoodData skilled;
  skilled.m_nGoodID = 10070000;
  skilled.m_nSkillIDCount = 2;
  skilled.m_arrSkillID[0] = 50010001;
  skilled.m_arrSkillID[1] = 50020002;
  skilled.m_skillDec = {"Fire: "};  // the second skill has no goods text of its own
  GoodData unknownSkill = skilled;
  unknownSkill.m_nGoodID = 10071111;
  unknownSkill.m_nSkillIDCount = 1;
  // The goods text is inherited from the entry above and only the skill id is one the table lacks,
  // so the expected line is the goods text alone.
  unknownSkill.m_arrSkillID[0] = 59999999;
  GoodData textsOnly;
  textsOnly.m_nGoodID = 10080000;
  textsOnly.m_skillDec = {"first line", "second line"};
  GoodData bare;
  bare.m_nGoodID = 10090000;
  // The goods of one kind are replaced by these four. The last avatar among the cases is in none
  // of them.
  shop->m_mapGoodData[1] = {skilled, unknownSkill, textsOnly, bare};
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  const struct {
    int32_t avatar;
    const char* lines;
  } kCases[] = {
      {10070000, "Fire: doubles the bombs\nsees the bottom"},
      {10071111, "Fire: "},  // a skill the table lacks keeps the goods' text
      {10080000, "first line\nsecond line"},
      {10090000, ""},
      {10999999, ""},  // no goods for the avatar
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.avatar);
    loaded(kRightUin).nAvatarID = c.avatar;
    hoverSeat(1);
    ASSERT_TRUE(panelShown());
    // Each skill gives one line, made of the goods' text followed by the table's description. The
    // first joins "Fire: " with its description, while the second has only the description. Goods
    // without skills show their texts as lines.
    EXPECT_EQ(text("Lbl_Desc"), c.lines);
    const bool some = *c.lines != '\0';
    // The description and the no-skill picture exclude each other, so exactly one of them is
    // visible in each case.
    EXPECT_EQ(panel()->getOffspringByName("Lbl_Desc")->isVisible(), some);
    EXPECT_EQ(panel()->getOffspringByName("Img_NoSkill")->isVisible(), !some);
    pointAt(kEmptyTable);
  }
  shop->m_mapGoodData = saved;
}

TEST_F(RecipientPersonalInfoInnerTest, AListWithinItsWidthShowsNoPageButtons) {
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  hoverSeat(1);
  ASSERT_TRUE(panelShown());
  ASSERT_NE(emojiList(), nullptr);
  // The content is as wide as the list itself, so there is nothing to scroll to. Both widths are
  // compared as whole numbers to ignore small fractions.
  ASSERT_EQ(static_cast<int>(emojiList()->getInnerContainerSize().width),
            static_cast<int>(emojiList()->getSize().width))
      << "two emoji fit the list";
  EXPECT_FALSE(panel()->getOffspringByName("Button_page_left")->isVisible());
  EXPECT_FALSE(panel()->getOffspringByName("Button_page_right")->isVisible());
}

// More emoji than the list shows at once.
class RecipientPersonalInfoInnerPagingTest : public RecipientPersonalInfoInnerTest {
protected:
  // Sixteen are enough to make the content wider than the list, which the test checks before it
  // pages.
  int emojiCount() const override { return 16; }
  // A click on the button clicked last, after a pause (two clicks within 0.3 s at one place make
  // a double click).
  void clickAgain(Widget* button) {
    // The pause of 0.4 s is longer than the double-click time, so each press counts as a single
    // click.
    steps(0.4f);
    clickOn(button);
  }
};

TEST_F(RecipientPersonalInfoInnerPagingTest, ThePageButtonsMoveTheEmojiByTheListsWidth) {
  // The emoji are switched on because the test ends by throwing one.
  store()->getInGameUserData()->m_dwTalkSwitch = 0x80;
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  hoverSeat(1);
  ASSERT_TRUE(panelShown());
  cocos2d::ui::CustomListView* list = emojiList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getItems()->count(), 16u);
  const float width = list->getSize().width;
  const float content = list->getInnerContainerSize().width;
  ASSERT_GT(content, width) << "more than one page";
  Widget* left = panel()->getOffspringByName("Button_page_left");
  Widget* right = panel()->getOffspringByName("Button_page_right");
  EXPECT_FALSE(left->isVisible()) << "on the first page";
  EXPECT_TRUE(right->isVisible());

  clickOn(right);
  // Paging moves the content, not the list, so its position becomes negative as later emoji come
  // into view.
  EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), -width);
  EXPECT_TRUE(panelShown()) << "paging keeps the panel";
  EXPECT_TRUE(left->isVisible());
  // Right again until the content's end is reached exactly or passed: the right button goes
  // only at the exact end.
  const int pages = static_cast<int>((content - 1.f) / width);
  // One page has been turned already, so the loop starts at 2. With a list 400 wide and content
  // 1000, pages is 999 / 400 = 2 and one more click follows.
  for (int page = 2; page <= pages; ++page) clickAgain(right);
  const float x = list->getInnerContainer()->getPositionX();
  EXPECT_FLOAT_EQ(x, -width * static_cast<float>(pages));
  // With width 400 and content 800, one page gives -400, which is 100 percent, and the button
  // hides. With content 1000, two pages give -800 of -600, about 133 percent, and the button
  // stays.
  EXPECT_EQ(right->isVisible(), static_cast<int>(100.f * x / (width - content)) != 100);

  // The last click was on the other button, so no pause is needed before this one.
  clickOn(left);
  for (int page = 2; page <= pages; ++page) clickAgain(left);
  EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionX(), 0.f);
  EXPECT_FALSE(left->isVisible());
  EXPECT_TRUE(right->isVisible());
  // The emoji of the first page still throw at the player.
  clickOn(dynamic_cast<Widget*>(list->getItem(0))->getChildByName("Img_item_icon"));
  // After paging there and back, the first icon again takes clicks at its old place and still
  // sends its own id.
  EXPECT_EQ(chat->sent, (std::vector<std::string>{"31 8 10002"}));
}

// Opening the panel reports whose panel it is; an emoji thrown reports its id; both through the
// table's own statistics unit to the directory.
TEST_F(RecipientPersonalInfoInnerTest, OpeningThePanelAndThrowingAnEmojiAreReported) {
  kit->facade().setOpenId("OPEN-ME");
  store()->getInGameUserData()->m_dwTalkSwitch = 0x80;
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  // Seating may send messages of its own, so the list is emptied before the first panel is opened.
  kit->sdk().msgs.clear();
  loaded(10001);
  hoverSeat(0);
  ASSERT_TRUE(panelShown());
  // The second number tells whose panel was opened: 24701 for the own, 24702 for another player's.
  EXPECT_EQ(statistics(), (std::vector<std::string>{"24700/24701"}));
  pointAt(kEmptyTable);
  hoverSeat(2);
  ASSERT_TRUE(panelShown());
  // Closing the panel adds no entry. The list keeps the earlier reports, so each check repeats
  // them and adds the newest at the end.
  EXPECT_EQ(statistics(), (std::vector<std::string>{"24700/24701", "24700/24702"}));
  // The second item is the flower with id 32, which must appear both in the chat message and in
  // the report.
  clickOn(dynamic_cast<Widget*>(emojiList()->getItem(1))->getChildByName("Img_item_icon"));
  EXPECT_EQ(chat->sent, (std::vector<std::string>{"32 8 10003"}));
  EXPECT_EQ(statistics(), (std::vector<std::string>{"24700/24701", "24700/24702", "24700/24705 32 0"}));
}

}  // namespace
