// The welfare centre page as a player opens, uses and closes it in the lobby: the open event
// builds the page over body 2 with its treasure-draw section, reports the opening, hides the
// lobby's panels and shows the marquee; the information buttons react to the pointer and to
// clicks; the close button, the hide request and a session switch close it, the lobby's panels
// coming back a tenth of a second later with the page released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Display/OuterMain/Welfare/WelfareScreen.h"
#include "engine/ui/Label.h"

namespace welfarescreen {
namespace {

using Lines = std::vector<std::string>;

class WelfareCentreTest : public WelfareScreenFixture {};

TEST_F(WelfareCentreTest, TheOpenEventShowsThePageReportsItAndAsksForTheDraws) {
  setFukaCount(35);
  openCentre();
  ASSERT_NE(page(), nullptr);
  EXPECT_TRUE(visible(page()));
  EXPECT_EQ(page()->getWidgetParent(), lobby()->getBody(2));
  EXPECT_TRUE(centre()->isShowing());
  EXPECT_EQ(store()->getWelfareState()->nOpenCount, 1);
  // The reports, the explanation of a first visit, the card query, and the activity centre's
  // query after it was closed by the page's force-close notice; then the section's request.
  EXPECT_EQ(only({"statistic", "query"}),
            (Lines{"statistic 26000 26002", "statistic 26000 26020 1 35", "query 256", "query 259"}));
  EXPECT_EQ(listRequests(), std::vector<uint32_t>{0});
  EXPECT_EQ(locals.take(),
            (Lines{"100506 n0,0,0 u0 b0", "100507 n0,0,0 u0 b1", "100580", "100478 n26,0,0 u0 b0", "100607"}));
  auto* count = dynamic_cast<cocos2d::ui::Label*>(pageWidget("Lab_FuCardNum"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->getStringValue(), "35");
  EXPECT_TRUE(visible(pageWidget("Pnl_Welfare_Part_Duobao")));
}

TEST_F(WelfareCentreTest, WithTheSwitchOffNothingOpens) {
  LMCommonInfoManager::getInstance()->m_bEnableWelfareSystem = false;
  openCentre();
  LMFramework::LMEventParamBase exchange;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_WELFARE_EXCHANGE_SHOW, &exchange);
  step();
  EXPECT_EQ(page(), nullptr);
  EXPECT_EQ(store()->getWelfareState()->nOpenCount, 0);
  EXPECT_TRUE(only({"statistic"}).empty());
  EXPECT_TRUE(locals.take().empty());
}

TEST_F(WelfareCentreTest, TheCloseButtonHidesThenReleasesThePageATenthLater) {
  openCentre();
  locals.take();
  clickOn(pageWidget("CBtn_Close"));
  EXPECT_FALSE(centre()->isShowing());
  EXPECT_NE(page(), nullptr) << "the hide timeline plays first";
  EXPECT_EQ(locals.take(), Lines{"100507 n0,0,0 u0 b0"});
  runFor(0.2f);
  EXPECT_EQ(locals.take(), (Lines{"100506 n0,0,0 u0 b1", "100581"}));
  EXPECT_EQ(page(), nullptr);
  // A session switch while closed changes nothing.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_SWITCH_TO_SESSION, nullptr);
  step(10);
  EXPECT_TRUE(locals.take().empty());
  // Opened again, the page is built again; the hide request closes it as the button does.
  openCentre();
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(store()->getWelfareState()->nOpenCount, 2);
  locals.take();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_SWITCH_TO_SESSION, nullptr);
  runFor(0.2f);
  EXPECT_EQ(page(), nullptr);
  EXPECT_EQ(locals.take(), (Lines{"100507 n0,0,0 u0 b0", "100506 n0,0,0 u0 b1", "100581"}));
}

TEST_F(WelfareCentreTest, AnOpeningRightAfterACloseKeepsThePage) {
  // A command run just after the hide request, as a mission or a get button runs one: the
  // ordinary opening and the exchange opening.
  for (const bool exchange : {false, true}) {
    SCOPED_TRACE(exchange ? "exchange opening" : "ordinary opening");
    openCentre();
    ASSERT_NE(page(), nullptr);
    locals.take();
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_REQUEST_HIDE_WELARE_MAIN, nullptr);
    LMFramework::LMEventParamBase series;
    series.nParam1 = 4;
    if (exchange)
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_WELFARE_EXCHANGE_SHOW, &series);
    else
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_CLICK_MAIN_WELFARE_SELECT_PLAY_AREA, nullptr);
    runFor(0.3f);
    EXPECT_NE(page(), nullptr) << "the page that opened stays";
    EXPECT_TRUE(centre()->isShowing());
    for (const std::string& line : locals.take()) {
      EXPECT_NE(line, "100506 n0,0,0 u0 b1") << "the lobby's panels stay hidden";
      EXPECT_NE(line, "100581") << "the marquee keeps running";
    }
    // Closed for good, the page goes a tenth of a second later as ever.
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_REQUEST_HIDE_WELARE_MAIN, nullptr);
    runFor(0.2f);
    EXPECT_EQ(page(), nullptr);
    EXPECT_FALSE(centre()->isShowing());
  }
}

TEST_F(WelfareCentreTest, TheInformationButtonsReportAndSendTheirEvents) {
  openCentre();
  locals.take();
  log.clear();
  tap(pageWidget("Pnl_Rule"));
  EXPECT_EQ(locals.take(), Lines{"100478 n12,0,0 u0 b0"});
  cocos2d::ui::Widget* arrow = pageWidget("Img_MyRecordArrow");
  ASSERT_NE(arrow, nullptr);
  const bool flipped = arrow->isFlipX();
  tap(pageWidget("Pnl_MyWelfare"));
  EXPECT_NE(arrow->isFlipX(), flipped);
  tap(pageWidget("Pnl_MyWelfare"));
  EXPECT_EQ(arrow->isFlipX(), flipped);
  EXPECT_EQ(locals.take(), (Lines{"100508 n0,0,0 u0 b1", "100508 n0,0,0 u0 b1"}));
  tap(pageWidget("Pnl_Report"));
  // The first click opens the record view on its draw tab (26009); the second, outside the view,
  // closes it.
  EXPECT_EQ(only({"statistic", "go"}),
            (Lines{"statistic 26000 26012", "statistic 26000 26008", "statistic 26000 26009", "statistic 26000 26008",
                   "statistic 28100 28102", "go llcustom@welfare_weeklyreport 1"}));
}

// The welfare-card button hands the anchor of the card help to its receiver.
class FukaHelpProbe : public IEventHandler {
public:
  FukaHelpProbe() { subscribeEvent(LM_EV_UTU_WELFARE_TO_GET_FUKA, this, &FukaHelpProbe::onEvent); }
  int onEvent(int, LMFramework::LMEventParam* pParam) {
    auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    anchors.push_back(param ? param->pParam : nullptr);
    return 0;
  }
  std::vector<void*> anchors;
};

TEST_F(WelfareCentreTest, TheCardButtonHoversAndSendsTheHelpAnchor) {
  openCentre();
  FukaHelpProbe probe;
  cocos2d::ui::Widget* button = pageWidget("Pnl_FukaNum");
  cocos2d::ui::Widget* hover = button ? button->getOffspringByName("Img_Hover") : nullptr;
  ASSERT_NE(hover, nullptr);
  EXPECT_FALSE(hover->isVisible());
  moveOnto(button);
  EXPECT_TRUE(hover->isVisible());
  moveAway();
  EXPECT_FALSE(hover->isVisible());
  log.clear();
  tap(button);
  ASSERT_EQ(probe.anchors.size(), 1u);
  EXPECT_EQ(probe.anchors[0], button->getOffspringByName("Pnl_MethodToGetFuka_Welfare"));
  EXPECT_EQ(only({"statistic"}), Lines{"statistic 26000 26014"});
}

TEST_F(WelfareCentreTest, TheCardPanelWidensWithItsCountAndFollowsTheCardQuery) {
  setFukaCount(3);
  openCentre();
  cocos2d::ui::Widget* button = pageWidget("Pnl_FukaNum");
  auto* count = dynamic_cast<cocos2d::ui::Label*>(pageWidget("Lab_FuCardNum"));
  ASSERT_NE(button, nullptr);
  ASSERT_NE(count, nullptr);
  ASSERT_LT(count->getSize().width, 80.0f);
  EXPECT_FLOAT_EQ(button->getSize().width, 170.0f);
  setFukaCount(123456789);
  LMFramework::LMEventParamBase other;
  other.nParam1 = 1;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, &other);
  EXPECT_EQ(count->getStringValue(), "3") << "only the card query's answer refreshes the count";
  LMFramework::LMEventParamBase cards;
  cards.nParam1 = 256;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, &cards);
  EXPECT_EQ(count->getStringValue(), "123456789");
  const float width = count->getSize().width;
  EXPECT_FLOAT_EQ(button->getSize().width, (width < 80.0f ? 80.0f : width) + 90.0f);
}

TEST_F(WelfareCentreTest, TheExchangeOpeningForwardsItsParameterAndLeavesTheSectionsAlone) {
  LMFramework::LMEventParamBase exchange;
  exchange.nParam1 = 9;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_WELFARE_EXCHANGE_SHOW, &exchange);
  settle();
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(locals.take(), (Lines{"100506 n0,0,0 u0 b0", "100580", "100590 n9,0,0 u0 b0", "100607"}));
  EXPECT_TRUE(listRequests().empty()) << "no display event: the draws are not asked for";
  // Without its parameter the opening plays the hide timeline and hides the marquee.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_WELFARE_EXCHANGE_SHOW, nullptr);
  EXPECT_EQ(locals.take(), Lines{"100581"});
  EXPECT_EQ(store()->getWelfareState()->nOpenCount, 2);
}

TEST_F(WelfareCentreTest, LeavingTheLobbyMidCloseReleasesThePageAtOnce) {
  openCentre();
  ASSERT_NE(page(), nullptr);
  cocos2d::ui::Layout* body = lobby()->getBody(2);
  clickOn(pageWidget("CBtn_Close"));
  ASSERT_NE(page(), nullptr);
  runEmptyScene();
  EXPECT_EQ(body->getOffspringByName("Pnl_Welfare_Main"), nullptr);
  locals.take();
  runFor(0.3f);
  EXPECT_TRUE(locals.take().empty()) << "the delayed close step went with the page";
}

TEST_F(WelfareCentreTest, LeavingTheLobbyWhileThePageShowsLeavesItClosed) {
  openCentre();
  ASSERT_TRUE(centre()->isShowing());
  runEmptyScene();
  openFitted();
  ASSERT_NE(centre(), nullptr);
  EXPECT_FALSE(centre()->isShowing()) << "the page went with the scene it was shown in";
  locals.take();
  // A session switch in the lobby entered again has no page to close.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_SWITCH_TO_SESSION, nullptr);
  runFor(0.2f);
  EXPECT_TRUE(locals.take().empty());
}

}  // namespace
}  // namespace welfarescreen
