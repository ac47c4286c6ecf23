// The prize activity as the player meets it: the activity centre's dialog opened on a prize
// activity, the slots filled from the award list, the state line from the web service's answers,
// a click on the draw button through the GL view, the highlight running round the ring frame by
// frame, slowing down and stopping on the drawn slot, and the reward popup asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActivityCenter/ActivityScreenFixture.h"
#include "ActivityCenter/Common/LMSpriteCCB.h"
#include "ActivityCenter/MainUI/LMActivityCenterMainUI.h"
#include "ActivityCenter/Prize/LMPrizeActivity.h"
#include "ActivityCenter/Prize/PrizeTestWorld.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/TouchGroup.h"
#include "support/EngineFixture.h"
#include "support/SettableClock.h"
#include "support/TempProgramDir.h"
#include "support/ViewInput.h"

namespace {

using cocos2d::ui::Widget;
using prizetest::PrizeRecord;
using prizetest::Status;

// Three prizes, an element without count (skipped) and the empty slot's item.
const std::string kRingAwards =
    R"([{"award":7001,"number":3},{"award":375000000,"number":1},{"award":7001},{"award":7001,"number":12345}])";

class PrizeModuleTest : public actest::ActivityScreenFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SetUpScreen();
    world = std::make_unique<prizetest::World>();
    world->host->pictureRoot = LM_RESOURCE_DIR;
  }
  void TearDown() override {
    if (ui != nullptr) ui->removeFromParent();
    world.reset();
    EngineFixture::TearDown();
  }
  // The dialog opened on the first activity, its module's status query answered.
  void Open(const std::vector<ActivityCenterConfig>& records, const std::string& status) {
    world->Load(records);
    ASSERT_NO_FATAL_FAILURE(OpenCentredDialog());
    module = dynamic_cast<LMPrizeActivity*>(ui->cachedModule(2));
    ASSERT_NE(module, nullptr) << "the main UI made the prize module for kind 2";
    ASSERT_FALSE(world->host->cgiRequests.empty());
    EXPECT_NE(world->host->cgiRequests.back().first.find("&cmd=1&"), std::string::npos) << "the status query";
    if (!status.empty()) world->Answer(status);
    step();
    world->ear->take();
    world->host->cgiRequests.clear();
    world->host->reports.clear();
  }
  Widget* find(const char* name) { return module->root()->getOffspringByName(name); }
  std::string text(Widget* parent, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(parent ? parent->getOffspringByName(name) : nullptr);
    return label ? label->getStringValue() : "<none>";
  }
  std::string state() { return text(module->root(), "Label_lefttime"); }
  // Frames until the lit slot changes; the slots lit on the way.
  std::vector<int> runUntilStopped(int maxFrames = 2000) {
    std::vector<int> lit{module->spinIndex()};
    for (int i = 0; i < maxFrames && module->spinState() != 0; ++i) {
      step();
      if (module->spinIndex() != lit.back()) lit.push_back(module->spinIndex());
    }
    return lit;
  }
  std::string slotPicture(int i) { return module->slotImage(i)->getTextureFile(); }

  std::unique_ptr<prizetest::World> world;
  LMPrizeActivity* module = nullptr;
};

TEST_F(PrizeModuleTest, TheRingShowsTheAwardListAndTheChances) {
  Open({PrizeRecord(5, kRingAwards)}, Status(5, 0, 3, 0));
  EXPECT_EQ(module->awardCount(), 3);
  EXPECT_EQ(text(module->root(), "Label_description"), "Draw a prize 5");
  const bool prize[8] = {true, false, true, false, false, false, false, false};
  for (int i = 0; i < 8; ++i) {
    Widget* slot = module->slotImage(i);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getChildByName("Panel_with_gift")->isVisible(), prize[i]) << i;
    EXPECT_EQ(slot->getChildByName("Label_no_gift")->isVisible(), !prize[i]) << i;
    ASSERT_NE(module->slotEffect(i), nullptr) << "every slot carries its highlight effect";
    EXPECT_EQ(slot->getNodeByTag(LMPrizeActivity::kSlotEffectTag), module->slotEffect(i));
  }
  EXPECT_EQ(text(module->slotImage(0), "Label_name"), "宝石");
  EXPECT_EQ(text(module->slotImage(0), "Label_unit"), "3pc");
  EXPECT_EQ(text(module->slotImage(2), "Label_unit"), "1.23万pc");
  EXPECT_EQ(module->slotImage(2)->getChildByName("Panel_with_gift")->getUserDataInt(), 7001u);
  EXPECT_EQ(state(), "3次机会");
  EXPECT_TRUE(module->canDraw());
  EXPECT_FALSE(find("Button_go")->isVisible()) << "no action";
  // Hovering a prize asks the panel for the item's tip.
  viewinput::Move(cocos2d::CCPoint(1, 1), "the window's corner");  // the pointer starts over nothing
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  const cocos2d::CCPoint at = viewinput::PointOf(module->slotImage(0)->getChildByName("Panel_with_gift"));
  view->handleMouseMove(at.x, at.y);
  step();
  view->handleMouseMove(1, 1);
  step();
  std::vector<std::string> heard = world->ear->take();
  EXPECT_EQ(heard, (std::vector<std::string>{"22:4:7001:in", "22:4:7001:out"}));
}

TEST_F(PrizeModuleTest, ADrawSpinsTheHighlightToTheDrawnSlotAndAsksForTheRewardPopup) {
  Open({PrizeRecord(5, kRingAwards)}, Status(5, 0, 3, 0));
  click(module->root()->getChildByName("Button_getprize"));
  ASSERT_EQ(world->host->cgiRequests.size(), 1u);
  EXPECT_NE(world->host->cgiRequests[0].first.find("&cmd=2&"), std::string::npos);
  ASSERT_EQ(world->host->reports.size(), 1u);
  EXPECT_EQ(world->host->reports[0].subtype, 4000000);
  EXPECT_EQ(world->host->reports[0].values, (std::vector<uint32_t>{5}));
  EXPECT_EQ(module->spinState(), 2);
  EXPECT_FALSE(module->canDraw()) << "no second draw while one runs";
  // While the answer is awaited the highlight runs round at the fast pace, the step stays 0.
  std::vector<int> lit{module->spinIndex()};
  while (lit.size() < 12) {
    step();
    if (module->spinIndex() != lit.back()) lit.push_back(module->spinIndex());
    ASSERT_EQ(module->spinStep(), 0);
    ASSERT_TRUE(module->slotEffect(module->spinIndex())->isVisible());
  }
  EXPECT_EQ(lit, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3}));
  // The answer names slot 5 while slot 3 is lit: ten more steps, the last seven slower.
  world->Answer(Status(5, 0, 3, 1, ",\"reward_idx\":5"));
  EXPECT_EQ(module->prizeIndex(), 5);
  EXPECT_EQ(module->targetIndex(), 5);
  EXPECT_EQ(module->spinStep(), 13);
  EXPECT_EQ(module->spinState(), 2);
  EXPECT_EQ(runUntilStopped(), (std::vector<int>{3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(module->spinState(), 0);
  EXPECT_EQ(slotPicture(5), "image/UI/ActivityCenter/getprize_square.png") << "the drawn slot stays lit";
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(module->slotEffect(i)->getRootNode()->isVisible() && i != 5);
  for (const std::string& line : world->ear->take()) EXPECT_NE(line.rfind("6:", 0), 0u) << "slot 5 holds no prize";
  EXPECT_EQ(state(), "2次机会");
  EXPECT_TRUE(module->canDraw());
}

TEST_F(PrizeModuleTest, LandingOnTheLitSlotTakesAFullRoundAndAnEmptySlotGivesNoReward) {
  Open({PrizeRecord(5, kRingAwards)}, Status(5, 0, 3, 0));
  click(module->root()->getChildByName("Button_getprize"));
  while (module->spinIndex() != 2) step();
  world->Answer(Status(5, 0, 3, 1, ",\"reward_idx\":2"));
  EXPECT_EQ(module->spinStep(), 15) << "d = 8";
  EXPECT_EQ(runUntilStopped(), (std::vector<int>{2, 3, 4, 5, 6, 7, 0, 1, 2}));
  EXPECT_EQ(slotPicture(2), "image/UI/ActivityCenter/getprize_top_right.png");
  std::vector<std::string> heard = world->ear->take();
  EXPECT_EQ(heard.back(), "6:1:7001x12345");
  EXPECT_EQ(state(), "2次机会");
  EXPECT_TRUE(module->canDraw());
  // The next draw first clears the last slot's highlight; the empty slot 1 shows no reward.
  click(module->root()->getChildByName("Button_getprize"));
  EXPECT_EQ(slotPicture(2), "image/UI/ActivityCenter/touminggaudian.png");
  // Slot 1 drawn while slot 6 is lit: on past the top, eleven steps.
  while (module->spinIndex() != 6) step();
  world->Answer(Status(5, 0, 3, 2, ",\"reward_idx\":1"));
  EXPECT_EQ(module->spinStep(), 12);
  EXPECT_EQ(runUntilStopped(), (std::vector<int>{6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
  heard = world->ear->take();
  for (const std::string& line : heard) EXPECT_NE(line.rfind("6:", 0), 0u) << line;
  EXPECT_EQ(module->prizeIndex(), 1);
}

TEST_F(PrizeModuleTest, APrizeMessageStopsTheSpinAndARefusedDrawOnlyTips) {
  Open({PrizeRecord(5, kRingAwards)}, Status(5, 0, 3, 0));
  click(module->root()->getChildByName("Button_getprize"));
  step(10);
  world->Answer(Status(5, 3, 3, 3, ",\"msg\":\"all gone\",\"reward_idx\":1"));
  EXPECT_EQ(module->spinState(), 0);
  std::vector<std::string> heard = world->ear->take();
  EXPECT_EQ(heard, (std::vector<std::string>{"16:0:all gone", "11:0:all gone"}));
  EXPECT_EQ(state(), "0次机会(进度2/5)");
  EXPECT_FALSE(module->canDraw());
  const int lit = module->spinIndex();
  step(30);
  EXPECT_EQ(module->spinIndex(), lit) << "the ring stands still";
  // A slot the ring does not have stops the spin too.
  step(30);
  ASSERT_TRUE(world->logic()->GetPrizeCgiRequest(1, 5));
  world->Answer(Status(5, 0, 3, 1));
  ASSERT_TRUE(module->canDraw());
  click(module->root()->getChildByName("Button_getprize"));
  ASSERT_EQ(module->spinState(), 2);
  world->Answer(Status(5, 0, 3, 2, ",\"reward_idx\":9"));
  EXPECT_EQ(module->spinState(), 0);
  EXPECT_EQ(module->prizeIndex(), -1);
  // A draw the request manager refuses (one still waits) tips and does not spin.
  world->ear->take();
  world->host->cgiRequests.clear();
  ASSERT_TRUE(world->logic()->GetPrizeCgiRequest(1, 5));
  world->Answer(Status(5, 0, 3, 1));
  ASSERT_TRUE(module->canDraw());
  ASSERT_TRUE(world->logic()->GetPrizeCgiRequest(1, 5));  // waits
  step(30);                                               // not a double click of the last one
  world->ear->take();
  click(module->root()->getChildByName("Button_getprize"));
  EXPECT_EQ(module->spinState(), 0);
  EXPECT_EQ(world->ear->take(), (std::vector<std::string>{"11:0:领奖请求失败，请稍后重试！"}));
}

TEST_F(PrizeModuleTest, TheStateLineFollowsTheStatus) {
  struct Case {
    std::string status;
    std::string text;
    bool canDraw;
  };
  const Case cases[] = {
      {Status(5, 0, 3, 3), "0次机会(进度2/5)", false},
      {Status(5, 0, 4, 4), "今日已达次数上限", false},
      {Status(5, 0, 1, 0, ",\"cost_item_id\":7001,\"cost_item_num\":12345,\"player_item_num\":3"),
       "   x1.23万(拥有3个)", false},
      {Status(5, 0, 1, 0, ",\"cost_item_id\":7001,\"cost_item_num\":2,\"player_item_num\":30000"), "   x2(拥有3万个)",
       true},
      {Status(5, 0, 5, 4, ",\"cost_item_id\":7001,\"cost_item_num\":2,\"player_item_num\":30000"), "今日已达次数上限",
       false},
  };
  Open({PrizeRecord(5, kRingAwards)}, "");
  EXPECT_EQ(state(), "正在更新抽奖信息...") << "the status is asked for";
  EXPECT_FALSE(module->canDraw());
  for (const Case& c : cases) {
    world->Answer(c.status);
    EXPECT_EQ(state(), c.text) << c.status;
    EXPECT_EQ(module->canDraw(), c.canDraw) << c.status;
    auto* button = module->root()->getChildByName("Button_getprize");
    EXPECT_EQ(button->isTouchEnabled(), c.canDraw);
    EXPECT_EQ(button->isBright(), c.canDraw);
    ASSERT_TRUE(world->logic()->GetPrizeCgiRequest(1, 5));
  }
  Widget* icon = module->root()->getChildByName("Button_getprize")->getChildByName("ImageView_Item");
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->isVisible()) << "hidden at the daily limit";
}

TEST_F(PrizeModuleTest, AnotherActivityResetsTheRingAndABadAwardListKeepsIt) {
  ActivityCenterConfig broken = PrizeRecord(6, "{not a list");
  broken.set_action("llcustom@OpenShop");
  Open({PrizeRecord(5, kRingAwards), broken, PrizeRecord(7, "[]")}, Status(5, 0, 3, 0));
  click(module->root()->getChildByName("Button_getprize"));
  step(5);
  ASSERT_EQ(module->spinState(), 2);
  // The second tab item: the spin stops, the slots keep the first list, the action shows.
  Widget* second = ui->tabList(1)->getItem(1);
  ASSERT_NE(second, nullptr);
  viewinput::ClickOn(second->getChildByName("Img_subtab_item"));
  step();
  EXPECT_EQ(ui->currentActivityID(), 6);
  EXPECT_EQ(module->spinState(), 0);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(module->slotEffect(i)->isVisible());
  EXPECT_EQ(module->awardCount(), 3);
  EXPECT_TRUE(module->slotImage(0)->getChildByName("Panel_with_gift")->isVisible());
  EXPECT_TRUE(find("Button_go")->isVisible());
  // "[]": eight empty slots.
  viewinput::ClickOn(ui->tabList(1)->getItem(2)->getChildByName("Img_subtab_item"));
  step();
  EXPECT_EQ(module->awardCount(), 0);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(module->slotImage(i)->getChildByName("Label_no_gift")->isVisible());
}

}  // namespace
