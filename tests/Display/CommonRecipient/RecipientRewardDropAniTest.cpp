// The reward drop as a player sees it: the treasure-package behaviour's drop event reaches the
// lobby's main UI handler, a title pops up over the lobby, the items burst open in a row 145
// apart and fly one after another into the bag button, which glows; a drop that comes while the
// result panel, the shop, the welfare selection or the share page is up waits for them.
#include "Display/CommonRecipient/RecipientRewardDropAni.h"

#include <gtest/gtest.h>

#include <map>

#include "CarePanelsWorld.h"
#include "Data/Sub/ShopData.h"
#include "framework/Event/LMEventManager.h"
#include "support/LogCapture.h"
#include "support/ViewInput.h"

namespace carepanels {
namespace {

using Drop = NDisplay::CRecipientRewardDropAni;

class RewardDropTest : public CareFixture {
public:
  // The running scene, for the deferral cases below.
  PopupScene* lobby() { return scene(); }

protected:
  void SetUp() override {
    CareFixture::SetUp();
    enterPanels([this] {
      m_drop = new Drop();
      return std::vector<NDisplay::CRecipient*>{m_drop};
    });
  }
  void TearDown() override {
    ShopDataManager::getInstancePtr()->m_bIsShopShown = false;
    CareFixture::TearDown();
  }
  // The drop as the treasure-package behaviour sends it to the main UI.
  void drop(std::map<int, int> items, const std::string& title = "treasure") {
    LMFramework::LMEventParamBase param;
    param.strParam1 = title;
    param.pParam = &items;
    LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
    manager->SendEventToHandler(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_REWARD_DROP_ITEM, &param,
                                manager->GetHandlerByName("lm_mainUI"), LMFramework::LMEventHandle());
    items.clear();  // the sender's map is gone after the call
  }
  cocos2d::ui::Widget* cell(int n) {
    return m_drop->getLayer() ? m_drop->getLayer()->getChildByName(("Panel_Item" + std::to_string(n)).c_str())
                              : nullptr;
  }
  cocos2d::ui::Widget* bag() { return scene()->getWidget()->getChildByName(Drop::kBagButton); }
  bool playing() { return m_drop->getLayer() && Shown(m_drop->getLayer()); }
  // Frames until the title and the bursts are done and the items stand in their row.
  void untilRow() { frames(33); }
  void untilLanded() { frames(120); }

  Drop* m_drop = nullptr;
};

TEST_F(RewardDropTest, ItemsBurstOpenInARowAndFlyIntoTheGlowingBag) {
  drop({{40000001, 5000}, {31000000, 1}, {31000003, 12}}, "You found a treasure");
  ASSERT_TRUE(playing());
  EXPECT_EQ(m_drop->getLayer()->getParent(), scene()->getBody(2));
  // The layer covers its body layer from the body's corner, as the row's places assume.
  const cocos2d::CCPoint layerCorner = m_drop->getLayer()->convertToWorldSpace(cocos2d::CCPointZero);
  const cocos2d::CCPoint bodyCorner = scene()->getBody(2)->convertToWorldSpace(cocos2d::CCPointZero);
  EXPECT_NEAR(layerCorner.x, bodyCorner.x, 0.01f);
  EXPECT_NEAR(layerCorner.y, bodyCorner.y, 0.01f);
  EXPECT_EQ(popuptest::LabelText(FindIn(m_drop->getLayer(), "Label_biaoti")), "You found a treasure");
  untilRow();
  cocos2d::ui::Widget* tools = FindIn(m_drop->getLayer(), "Panel_tools");
  ASSERT_NE(tools, nullptr);
  EXPECT_FALSE(tools->isVisible());
  const float y = tools->getPositionY() + tools->getSize().height / 2;
  // The layer takes the fitted root's size and scale: 1440 wide at 1 / kFit. In ascending item
  // id (31000000, 31000003, 40000001), 145 apart around the title's middle 720 x kFit.
  ASSERT_FLOAT_EQ(m_drop->getLayer()->getSize().width, 1440);
  ASSERT_FLOAT_EQ(m_drop->getLayer()->getScaleX(), 1 / kFit);
  const float middle = 720 * kFit;
  const float xs[] = {middle - 145, middle, middle + 145};
  EXPECT_NEAR(FindIn(m_drop->getLayer(), "Label_biaoti")->getPositionX(), middle, 0.01f);
  const char* counts[] = {"X1", "X12", "X5000"};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_NE(cell(n), nullptr);
    EXPECT_TRUE(Shown(cell(n)));
    EXPECT_NEAR(cell(n)->getPositionX(), xs[n], 0.01f);
    EXPECT_FLOAT_EQ(cell(n)->getPositionY(), y);
    auto* count = dynamic_cast<cocos2d::ui::Label*>(FindIn(cell(n), "Label_shuzi"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getStringValue(), counts[n]);
    EXPECT_EQ(count->getColor().g, 245);
    EXPECT_EQ(count->getOutlineColor().r, 137);
  }
  EXPECT_EQ(cell(3), nullptr);
  untilLanded();
  EXPECT_FALSE(playing());
  EXPECT_FALSE(m_drop->needShow());
  EXPECT_TRUE(m_drop->rewards().empty());
  // Every cell ended on the bag's middle, and the glow sits on the bag.
  const cocos2d::CCPoint bagMiddle = bag()->convertToWorldSpace(cocos2d::CCPoint(30, 30));
  for (int n = 0; n < 3; ++n) {
    const cocos2d::CCPoint at = cell(n)->getPositionInWorld();
    EXPECT_NEAR(at.x, bagMiddle.x, 0.5f) << n;
    EXPECT_NEAR(at.y, bagMiddle.y, 0.5f) << n;
  }
  ASSERT_EQ(bag()->getNodes().size(), 1u);
  EXPECT_FLOAT_EQ(bag()->getNodes()[0]->getPositionX(), 0);
  EXPECT_FLOAT_EQ(bag()->getNodes()[0]->getPositionY(), 0);

  // The next drop plays again, with one item in the middle (of the layer, where the title
  // stands); the glow is not added twice.
  drop({{40000001, 7}});
  untilRow();
  ASSERT_NE(cell(0), nullptr);
  EXPECT_NEAR(cell(0)->getPositionX(), 720 * kFit, 0.01f);
  EXPECT_NEAR(cell(0)->getPositionX(), FindIn(m_drop->getLayer(), "Label_biaoti")->getPositionX(), 0.01f);
  EXPECT_EQ(cell(1), nullptr) << "a new layer for every drop";
  untilLanded();
  EXPECT_FALSE(playing());
  EXPECT_EQ(bag()->getNodes().size(), 1u);
}

// The glow is an extra node of the bag button, placed on the button's middle whatever the
// button's anchor point: its drawn centre and the button's middle are the same world point.
TEST_F(RewardDropTest, TheGlowLiesOnTheBagsMiddleWhateverItsAnchor) {
  const cocos2d::CCPoint anchors[] = {{0.5f, 0.5f}, {0, 0}, {1, 0.5f}, {0.25f, 1}};
  for (const cocos2d::CCPoint& a : anchors) {
    bag()->setAnchorPoint(a);
    drop({{40000001, 1}});
    untilRow();
    untilLanded();
    ASSERT_EQ(bag()->getNodes().size(), 1u) << a.x << "," << a.y;
    cocos2d::CCNode* glow = bag()->getNodes()[0];
    const cocos2d::CCPoint drawn = viewinput::DrawnAt(glow);
    const cocos2d::CCPoint middle = bag()->convertToWorldSpace(cocos2d::CCPoint(30, 30));
    EXPECT_NEAR(drawn.x, middle.x, 0.01f) << a.x << "," << a.y;
    EXPECT_NEAR(drawn.y, middle.y, 0.01f) << a.x << "," << a.y;
    // Inside the button's box, in the button's parent's space.
    const cocos2d::CCRect box = bag()->boundingBox();
    const cocos2d::CCPoint inParent = bag()->getParent()->convertToNodeSpace(drawn);
    EXPECT_NEAR(inParent.x, box.getMidX(), 0.01f) << a.x << "," << a.y;
    EXPECT_NEAR(inParent.y, box.getMidY(), 0.01f) << a.x << "," << a.y;
  }
}

struct DeferCase {
  const char* what;
  std::function<void(RewardDropTest*)> open;
  std::function<void(RewardDropTest*)> close;
};

class RewardDropDeferred : public RewardDropTest, public ::testing::WithParamInterface<DeferCase> {};

TEST_P(RewardDropDeferred, ADropWaitsUntilThePanelIsGone) {
  const DeferCase& c = GetParam();
  c.open(this);
  drop({{40000001, 10}});
  frames(5);
  EXPECT_FALSE(playing());
  EXPECT_TRUE(m_drop->needShow());
  EXPECT_NE(m_drop->delayShowType(), 0u);
  drop({{31000000, 2}});  // lost: one is pending
  c.close(this);
  ASSERT_TRUE(playing());
  untilRow();
  EXPECT_EQ(m_drop->rewards(), (std::map<int, int>{{40000001, 10}}));
  EXPECT_EQ(popuptest::LabelText(FindIn(cell(0), "Label_shuzi")), "X10");
  untilLanded();
  EXPECT_FALSE(playing());
}

INSTANTIATE_TEST_SUITE_P(
    Panels, RewardDropDeferred,
    ::testing::Values(
        DeferCase{
            "result",
            [](RewardDropTest* t) { t->lobby()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_START, nullptr); },
            [](RewardDropTest* t) { t->lobby()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, nullptr); }},
        DeferCase{"shop", [](RewardDropTest*) { ShopDataManager::getInstancePtr()->m_bIsShopShown = true; },
                  [](RewardDropTest*) {
                    ShopDataManager::getInstancePtr()->m_bIsShopShown = false;
                    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOP_HAS_HIDEN, nullptr);
                  }},
        DeferCase{"welfare",
                  [](RewardDropTest*) {
                    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_CLICK_MAIN_WELFARE_SELECT_PLAY_AREA, nullptr);
                  },
                  [](RewardDropTest*) {
                    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTU_WELFARE_MODLE_DISPLAY, nullptr);
                  }},
        DeferCase{
            "share",
            [](RewardDropTest*) { CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_SHOW_COMMON_SHARE, nullptr); },
            [](RewardDropTest*) { CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_NEXT_SAHRE, nullptr); }}),
    [](const ::testing::TestParamInfo<DeferCase>& info) { return std::string(info.param.what); });

// Two deferrals: the drop waits for both to end.
TEST_F(RewardDropTest, ADropDeferredTwiceWaitsForBoth) {
  scene()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_START, nullptr);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_SHOW_COMMON_SHARE, nullptr);
  drop({{40000001, 3}});
  scene()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, nullptr);
  EXPECT_FALSE(playing());
  EXPECT_EQ(m_drop->delayShowType(), Drop::kDelayShare);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_NEXT_SAHRE, nullptr);
  EXPECT_TRUE(playing());
}

TEST_F(RewardDropTest, WithoutABagButtonTheDropEndsAfterTheBurstAndTheNextOnePlays) {
  bag()->removeFromParent();
  lmtest::LogCapture capture;
  drop({{40000001, 1}, {31000000, 4}});
  untilRow();
  EXPECT_TRUE(playing());
  frames(40);
  EXPECT_TRUE(capture.contains("[Err] NDisplay::CRecipientRewardDropAni::playItemMove btnBag Not Found!"));
  EXPECT_FALSE(playing());
  EXPECT_FALSE(m_drop->needShow());
  drop({{40000001, 2}});
  EXPECT_TRUE(playing());
}

// A drop with no items (a server notice that lists none) has nothing to burst or fly: no title
// is left standing over the lobby, and the next drop plays.
TEST_F(RewardDropTest, ADropWithoutItemsShowsNothingAndTheNextOnePlays) {
  drop({}, "nothing inside");
  untilLanded();
  EXPECT_FALSE(playing());
  EXPECT_FALSE(m_drop->needShow());
  drop({{40000001, 2}}, "treasure");
  EXPECT_TRUE(playing());
  untilRow();
  EXPECT_TRUE(Shown(cell(0)));
  untilLanded();
  EXPECT_FALSE(playing());
}

// Leaving the scene mid-animation takes the layer and its animations away.
TEST_F(RewardDropTest, LeavingTheSceneMidAnimationRemovesTheLayer) {
  drop({{40000001, 1}, {31000000, 4}});
  untilRow();
  ASSERT_TRUE(playing());
  leavePanels();
  EXPECT_EQ(m_drop->getLayer(), nullptr);
  frames(120);
}

}  // namespace
}  // namespace carepanels
