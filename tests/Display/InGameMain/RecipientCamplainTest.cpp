// The player report at the table: the form placed and bound on the first request, its target,
// the reasons picked with the pointer, the report sent through the real complaint unit as its web
// request, the reply's dialog, closing without a report and the layout's arrival; a seat panel's
// report button through the table's own player-information unit to the directory.
#include "Display/InGameMain/RecipientCamplain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorComplain.h"
#include "GameLogic/Logic/BehaviorPlayerInfo.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/HttpToCsProtocol.h"
#include "SeatPanelsFixture.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Panel/CheatReportPanel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "gen/GameLogic/HttpOutSvr/HttpOutMsgPara.h"

namespace {

using cocos2d::ui::Widget;

// Opens the report form by sending the scene a local event, works it with the pointer, and checks
// what leaves through the kit's recorded web requests and messages. Targets are 1 for the right
// seat, 2 for the left and 3 for both, and the form turns the choice into parallel player lists
// that the complaint unit sends. Requests travel as web requests or as bridged directory messages,
// depending on a setting in a shared manager that the fixture sets and restores. The form closes
// through an animation, so time has to be stepped before it counts as hidden.
constexpr int kNormalMode = 0;

// Seat 1 is the right player, 10002, and seat 2 the left player, 10003. They get different names,
// open ids and account types, so a swapped or mixed-up list entry shows in the checks.
class RecipientCamplainTest : public seatpanels::SeatPanelsFixture {
protected:
  void SetUp() override {
    SeatPanelsFixture::SetUp();
    LMCommonInfoManager::getInstance()->m_vecReportReason = {"cheating", "abuse", "stalling"};
    // The configuration opens the web road: the report goes out as a web request.
    LMCommonInfoManager::getInstance()->setOpenCsProtocol(1);
    // These two texts are what the reply test expects to read in the dialog for success and
    // failure.
    auto& strings = store()->getOuterGameData()->m_mapStringInfo;
    strings[273] = "report sent";
    strings[274] = "report failed";
    seat(1)->SetNickname("right");
    seat(2)->SetNickname("left");
    seat(1)->m_strReserved = "openRight";
    seat(2)->m_strReserved = "openLeft";
    seat(1)->m_nAccountType = 1;
    seat(2)->m_nAccountType = 2;
  }
  // The common info manager is a singleton that outlives the test, so the values changed here or
  // in a test body are put back before the next one runs.
  void TearDown() override {
    LMCommonInfoManager::getInstance()->m_vecReportReason.clear();
    LMCommonInfoManager::getInstance()->setOpenCsProtocol(0);
    LMCommonInfoManager::getInstance()->m_bHttpToCsCompress = true;
    LMCommonInfoManager::getInstance()->m_vecPersonalInfoComplain.clear();
    SeatPanelsFixture::TearDown();
  }

  // The report request as a personal panel or a result board raises it.
  void request(const int* target) {
    LMFramework::LMEventParamBase param;
    if (target) param.nParam2 = *target;
    // A null target sends no parameter object at all, which is a different case from sending one
    // that holds 0.
    toScene(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_SHOW_COMPLAIN, target ? &param : nullptr);
  }
  // Lets a plain number be passed; the address stays valid for the whole call.
  void request(int target) { request(&target); }
  LMCheatReportPanel* form() { return complain->getCheatReportPanel(); }
  Widget* formWidget(const char* name) { return control("Panel_Root_jubao", name); }
  // Rows count from 0. Gives null when the list is not there or is of another type.
  Widget* row(int index) {
    auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(formWidget("ListView_jubao"));
    return list ? list->getItem(static_cast<unsigned int>(index)) : nullptr;
  }
  // A picked row shows two images, and both have to be visible.
  bool marked(int index) {
    Widget* r = row(index);
    return r && r->getChildByName("Img_xuanzhong")->isVisible() && r->getChildByName("Img_gou")->isVisible();
  }
  // Reading does not empty the log, so the count grows through a test: the second report is entry
  // 1.
  std::vector<std::string> reports() { return kit->sdk().log.StartingWith("SendCgiRequest"); }
  // Null when there is no dialog manager, no current dialog, or a current dialog of another type.
  static cocos2d::ui::LMTipsDialog* dialog() {
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    return dialogs ? dynamic_cast<cocos2d::ui::LMTipsDialog*>(dialogs->getCurrentDialog()) : nullptr;
  }
};

TEST_F(RecipientCamplainTest, ARequestOpensTheFormOnceWithItsTarget) {
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  EXPECT_EQ(control("Panel_Root_jubao"), nullptr) << "placed on the first request";
  // Only 1 and 2 name a single seat. 0, 4 and a missing parameter all fall back to 3, both
  // opponents.
  const struct {
    bool given;
    int target;
    int8_t expected;
  } kCases[] = {{true, 0, 3}, {true, 4, 3}, {false, 0, 3}, {true, 1, 1}, {true, 2, 2}, {true, 3, 3}};
  LMCheatReportPanel* first = nullptr;
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.given) + " " + std::to_string(c.target));
    request(c.given ? &c.target : nullptr);
    ASSERT_NE(form(), nullptr);
    if (!first) first = form();
    // The form is not closed between requests, so this also covers a request that arrives while it
    // is open.
    EXPECT_EQ(form(), first) << "made once";
    EXPECT_EQ(form()->getReportTarget(), c.expected);
    EXPECT_TRUE(control("Panel_Root_jubao")->isVisible());
    // The number of reported players follows the target: 3 gives 2 players, 1 or 2 gives 1.
    EXPECT_EQ(form()->getReportParam().beportnum, c.expected == 3 ? 2 : 1);
  }
}

TEST_F(RecipientCamplainTest, BothOpponentsAreReportedLeftFirstWithTheOneBasedReasonThroughTheComplaintUnit) {
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  // Set before the request, because the opened form's parameters are expected to hold the scene
  // and round already.
  round()->m_nSceneID = 1000;
  round()->m_strRoundID = "R-77";
  request(3);
  ASSERT_NE(form(), nullptr);
  const LMCheatReportParam& param = form()->getReportParam();
  // The four lists run in parallel: index 0 is the left player in each and index 1 the right.
  EXPECT_EQ(param.zrnick, (std::vector<std::string>{"left", "right"}));
  EXPECT_EQ(param.zruin, (std::vector<int32_t>{10003, 10002}));
  EXPECT_EQ(param.zropenid, (std::vector<std::string>{"openLeft", "openRight"}));
  EXPECT_EQ(param.zraccount, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(param.roundid, "R-77");
  EXPECT_EQ(param.sceneid, 1000);

  // Three rows; the report button greyed until a reason is picked; one mark at a time.
  ASSERT_NE(row(2), nullptr);
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(row(1)->getChildByName("Label_jubao01"))->getStringValue(), "abuse");
  // Btn_QuXiao_Playing is the report button. While no reason is picked it is hidden and a disabled
  // image shows instead.
  EXPECT_FALSE(formWidget("Btn_QuXiao_Playing")->isVisible());
  EXPECT_TRUE(formWidget("Img_juebao_disable")->isVisible());
  clickOn(row(0));
  EXPECT_TRUE(marked(0));
  // Picking another row has to move the mark, not add a second one.
  clickOn(row(2));
  EXPECT_FALSE(marked(0));
  EXPECT_TRUE(marked(2));
  EXPECT_TRUE(formWidget("Btn_QuXiao_Playing")->isVisible());
  EXPECT_FALSE(formWidget("Img_juebao_disable")->isVisible());
  // The hover frame only while the pointer is over the row.
  pointAt(middleOf(row(1)));
  EXPECT_TRUE(row(1)->getChildByName("Img_waikuang")->isVisible());
  // A point away from the row, so that the pointer leaves it.
  pointAt(cocos2d::CCPoint(5, 5));
  EXPECT_FALSE(row(1)->getChildByName("Img_waikuang")->isVisible());

  // Picking reasons sends nothing, so the one request found below comes from the button.
  ASSERT_TRUE(reports().empty());
  clickOn(formWidget("Btn_QuXiao_Playing"));
  const std::vector<std::string> sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  // The picked row has index 2 and the request counts from 1, hence 3. The trailing ampersand
  // keeps a longer number such as 30 from matching.
  EXPECT_NE(sent[0].find("reason1=3&"), std::string::npos) << sent[0];
  EXPECT_NE(sent[0].find("beportnum=2"), std::string::npos);
  EXPECT_LT(sent[0].find("zruin0=10003"), sent[0].find("zruin1=10002"));
  // Hiding waits for the closing animation, so time has to pass before the check.
  steps(1.f);
  EXPECT_FALSE(control("Panel_Root_jubao")->isVisible()) << "closed by its disappearing animation";
}

TEST_F(RecipientCamplainTest, ClosingSendsNothingAndANewReportCarriesOnlyItsOwnPlayers) {
  kit->facade().setOpenId("OPEN-ME");  // the statistics report carries it
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  // Drops what taking the seat sent, so the statistics checks see only what the form causes.
  kit->sdk().msgs.clear();
  // Both buttons close without reporting. A reason is picked first each time, so the missing
  // report is not due to a missing choice.
  for (const char* close : {"Btn_QueDing_Playing", "Btn_close_complain"}) {
    SCOPED_TRACE(close);
    request(3);
    clickOn(row(1));
    clickOn(formWidget(close));
    steps(1.f);
    EXPECT_FALSE(control("Panel_Root_jubao")->isVisible());
  }
  EXPECT_TRUE(reports().empty());
  EXPECT_TRUE(statistics().empty()) << "nothing reported without a report";
  request(1);
  // The two openings before this one held both players; the list has to be rebuilt, not added to.
  EXPECT_EQ(form()->getReportParam().zruin, (std::vector<int32_t>{10002}));
  // -1 stands for no reason; row 1 was picked in both earlier openings and must not carry over.
  EXPECT_EQ(form()->getSelectedReason(), -1) << "every opening starts unselected";
  EXPECT_FALSE(marked(1));
  clickOn(row(0));
  clickOn(formWidget("Btn_QuXiao_Playing"));
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_NE(reports()[0].find("beportnum=1"), std::string::npos);
  // The second player's field must be absent, not merely empty.
  EXPECT_EQ(reports()[0].find("zruin1="), std::string::npos);
  EXPECT_EQ(statistics(), std::vector<std::string>{"8000/8009"}) << "the report counted once";
}

TEST_F(RecipientCamplainTest, AReportGoesOutOnceWhateverIsPressedWhileTheFormFades) {
  kit->facade().setOpenId("OPEN-ME");  // the statistics report carries it
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  kit->sdk().msgs.clear();
  request(3);
  clickOn(row(1));
  // The second press arrives before the form has faded out, when its button can still be hit.
  doubleClickOn(formWidget("Btn_QuXiao_Playing"));
  EXPECT_EQ(reports().size(), 1u) << "a double click reports once";
  // Still fading: picking a row and pressing again reports nothing more.
  clickOn(row(2));
  clickOn(formWidget("Btn_QuXiao_Playing"));
  // A new choice during the fade does not make the form ready to send again; only a new opening
  // does.
  EXPECT_EQ(reports().size(), 1u);
  EXPECT_EQ(statistics(), std::vector<std::string>{"8000/8009"});
  steps(1.f);
  EXPECT_FALSE(control("Panel_Root_jubao")->isVisible());

  request(3);
  clickOn(row(0));
  clickOn(formWidget("Btn_QuXiao_Playing"));
  ASSERT_EQ(reports().size(), 2u) << "the next opening reports again";
  // Row 0 gives reason 1, so neither row 1 nor row 2 from the previous opening was kept.
  EXPECT_NE(reports()[1].find("reason1=1&"), std::string::npos) << reports()[1];

  // Opened again while it still fades out: the fading does not close the new opening.
  request(1);
  EXPECT_TRUE(control("Panel_Root_jubao")->isVisible());
  // Long enough for the interrupted fade to have hidden the form, had it still been running.
  steps(1.f);
  EXPECT_TRUE(control("Panel_Root_jubao")->isVisible());
  clickOn(row(2));
  clickOn(formWidget("Btn_QuXiao_Playing"));
  ASSERT_EQ(reports().size(), 3u);
  EXPECT_NE(reports()[2].find("beportnum=1"), std::string::npos) << reports()[2];
}

TEST_F(RecipientCamplainTest, TheReplyShowsItsResultInADialog) {
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  // Result 0 gives the success text and title, the other value the failure ones. No form is opened
  // here, so the dialog depends on the reply alone.
  const struct {
    const char* reply;
    const char* text;
    const char* title;
  } kCases[] = {{"{\"result\":0,\"CgiResult\":0}", "report sent", "image/UI/Tips_1/jbcg_title.png"},
                {"{\"result\":5}", "report failed", "image/UI/Tips_1/jbsb_title.png"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.reply);
    kit->injectCgiReply(32784, 1, 0, c.reply);
    step(2);
    cocos2d::ui::LMTipsDialog* shown = dialog();
    ASSERT_NE(shown, nullptr);
    Widget* root = shown->getRootWidget();
    ASSERT_NE(root, nullptr);
    auto* text = dynamic_cast<cocos2d::ui::Label*>(root->getOffspringByName("Txt_WenZi_Playing"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getStringValue(), c.text);
    auto* title = dynamic_cast<cocos2d::ui::ImageView*>(root->getOffspringByName("Img_title_tips_complain"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTextureFile(), c.title);
    // In this dialog the button of this name dismisses it, while in the report form the same name
    // closes without reporting.
    clickOn(root->getOffspringByName("Btn_QueDing_Playing"));
    step(2);
    // The first dialog has to be gone, or the second case could read the old one.
    EXPECT_EQ(dialog(), nullptr);
  }
}

// The pointer on the right seat opens its personal panel; its report button goes through the
// table's own player-information unit to the form, and the report travels over the directory's
// bridge (the configuration's default road for web requests).
TEST_F(RecipientCamplainTest, ASeatPanelsReportReachesTheDirectoryThroughThePlayerInformationUnit) {
  // Set before sitting down, so that the table is built with its own unit.
  realPlayerInfo = true;
  LMCommonInfoManager* common = LMCommonInfoManager::getInstance();
  // Undoes the web road chosen in SetUp, so the report has to go over the bridge.
  common->setOpenCsProtocol(0);
  // Plain post text in the bridge's message (its compression has its own tests).
  common->m_bHttpToCsCompress = false;
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  NLogic::CBehaviorPlayerInfo* unit = nullptr;
  ASSERT_TRUE(fetchLogicBehavior(&unit)) << "the table's own unit";
  round()->m_nSceneID = 1000;
  round()->m_strRoundID = "R-78";
  // The same number as the scene given to the round above; TearDown empties the list again.
  common->m_vecPersonalInfoComplain = {1000};

  pointAt(middleOf(control("Img_Rightxinxi_playing")));
  ASSERT_NE(personal->getPanel(), nullptr);
  ASSERT_TRUE(personal->getPanel()->isVisible());
  // Drops earlier messages, so those counted below come from the clicks that follow.
  kit->sdk().msgs.clear();
  clickOn(personal->getPanel()->getOffspringByName("Btn_jubao_zuo_grzl"));
  // Gives the engine a step to carry the button's request through to the form.
  step();
  ASSERT_NE(form(), nullptr);
  // The panel belongs to the right seat, so the form must open for target 1 and not for both.
  EXPECT_EQ(form()->getReportTarget(), 1);
  ASSERT_TRUE(control("Panel_Root_jubao")->isVisible());
  clickOn(row(1));
  clickOn(formWidget("Btn_QuXiao_Playing"));

  const std::vector<tablekit::KitService::SentMsg> bridged = sentOf(HttpToCsProtocol::kMsgId);
  ASSERT_EQ(bridged.size(), 1u);
  EXPECT_EQ(bridged[0].service, HttpToCsProtocol::kServiceFlag);
  EXPECT_TRUE(reports().empty()) << "no web request beside it";
  auto req = unpacked<HttpOutSvr::CSimpleHttpRequestMsgPara>(bridged[0]);
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->iCgiID, NLogic::CBehaviorComplain::kCheatReportCgiId);
  // 0 matches the compression switched off above and means the text below can be read directly.
  EXPECT_EQ(req->chReqParaZipFlag, 0);
  // Built from the length field, so the text does not depend on a terminator in the buffer.
  const std::string post(req->szCGIPostPara, static_cast<size_t>(req->nCGIPostParaLen));
  // Row 1 is sent as reason 2, the same count from 1 as on the web road.
  EXPECT_NE(post.find("sceneid=1000&reason1=2&roundid=R-78&"), std::string::npos) << post;
  EXPECT_NE(post.find("beportnum=1&"), std::string::npos) << post;
  // Each field name ends in the player's index, and the values are the ones SetUp gave seat 1.
  EXPECT_NE(post.find("zrnick0=right&zruin0=10002&zropenid0=openRight&zraccount0=1"), std::string::npos) << post;
  EXPECT_EQ(post.find("zruin1="), std::string::npos) << "only the right seat's player";
}

TEST_F(RecipientCamplainTest, OnlyTheFormsOwnLayoutArrivingBuildsIt) {
  ASSERT_NE(sitAt(kNormalMode), nullptr);
  LMFramework::LMEventParamBase other;
  other.strParam1 = "image/UI/Tips_1/Panel_other.json";
  toScene(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_READY, &other);
  // Another layout's arrival reaches the same handler and must leave both the form and its widgets
  // unmade.
  EXPECT_EQ(form(), nullptr);
  EXPECT_EQ(control("Panel_Root_jubao"), nullptr);
  LMFramework::LMEventParamBase own;
  own.strParam1 = NDisplay::CRecipientCamplain::kLayoutPath;
  toScene(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_READY, &own);
  ASSERT_NE(form(), nullptr);
  ASSERT_NE(control("Panel_Root_jubao"), nullptr);
  // The arrival only prepares the form; opening it still takes a report request.
  EXPECT_FALSE(control("Panel_Root_jubao")->isVisible()) << "built closed";
}

}  // namespace
