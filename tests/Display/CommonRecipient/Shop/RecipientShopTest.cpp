// The shop's frame as a person uses it, on its shipped layout: opened by the show events, tabs
// chosen by their buttons and events with the hide-tab and show-tab announcements the tab panels
// hear, the shop state and switch in the shop data, the close, bag and recharge buttons, the
// currencies with their "+" effect, the light, the mission-reward answers, leaving the scene and
// a layout whose files are missing.
#include "Display/CommonRecipient/Shop/RecipientShop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "ShopWorld.h"
#include "Source/GUI/DialogManager.h"
#include "Source/ResManager/SpriteCCB.h"
#include "support/WindowFrame.h"

namespace shoptest {
namespace {

constexpr std::initializer_list<int> kHeard = {LM_EV_UTE_SHOP_SHOW_TAB,
                                               LM_EV_UTE_SHOP_HIDE_TAB,
                                               LM_EV_UTE_TAB_HIDE_FINISH_SHOP,
                                               LM_EV_UTE_SHOP_HAS_HIDEN,
                                               LM_EV_UIE_NOTIFY_FULL_CHECK_RED_DOT,
                                               LM_EV_UIE_BUTTON_CLICKED};

class RecipientShopTest : public ShopFixture {
protected:
  void SetUp() override {
    ShopFixture::SetUp();
    bus.listen(kHeard);
  }
  bool isOpen() {
    LMPopupPanelManager* popups = LMPopupPanelManager::peekInstance();
    if (!popups) return false;
    for (LMPopupPanelNormal* open : popups->getOpenNormalPanels())
      if (open == m_shop) return true;
    return false;
  }
  void open(int nEventID = LM_EV_UTE_SHOW_SHOP) {
    send(nEventID);
    frames();
  }
  cocos2d::ui::Widget* tabButton(int tab) { return control(CRecipientShop::tabButtonName(tab)); }
  bool dimmed(cocos2d::ui::Widget* widget) { return widget && !widget->isBright() && !widget->isTouchEnabled(); }
  bool active(cocos2d::ui::Widget* widget) { return widget && widget->isBright() && widget->isTouchEnabled(); }
  // The one tab whose container shows, or 0.
  int shownContainer() {
    int shown = 0;
    for (int tab = 1; tab <= CRecipientShop::kTabCount; ++tab)
      if (control(CRecipientShop::tabContainerName(tab))->isVisible()) shown = shown ? -1 : tab;
    return shown;
  }
  // An effect sprite shows its document while a timeline runs and hides it at a timeline's end.
  static bool Playing(cocos2d::CCNode* node) {
    auto* sprite = dynamic_cast<CCSpriteCCB*>(node);
    return sprite && sprite->getCCBNode() && sprite->getCCBNode()->isVisible();
  }
  cocos2d::CCNode* light() {
    cocos2d::ui::Widget* anchor = control("Panel_CCBmaodian_shop");
    return anchor ? anchor->getChildByTag(CRecipientShop::kLightTag) : nullptr;
  }

  BusListener bus;
  NotingBag bag;
};

TEST_F(RecipientShopTest, TheFirstShowOpensTheBeanTabAndTheCloseButtonReleasesTheFrame) {
  selfPlayer()->m_n64Bean = 8888;
  selfPlayer()->m_n64Diamond = 66;
  enter();
  EXPECT_EQ(control(CRecipientShop::kRoot), nullptr) << "built on first use";
  open();
  ASSERT_NE(m_shop->getRoot(), nullptr);
  EXPECT_EQ(m_shop->getRoot()->getParent(), scene()->getBody(2));
  EXPECT_TRUE(Shown(m_shop->getRoot()));
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(bus.take(), (Lines{"100464 tab 1", "100186", "100244 Btn_Bean_tab_shop"}))
      << "no hide-tab before the first tab; the click is posted behind the dispatch";
  EXPECT_TRUE(shopData()->getShopSwitch());
  EXPECT_EQ(shopData()->getShopState(), 1);
  EXPECT_TRUE(shopData()->IsShopShown()) << "the roles tab reads the same facts";
  EXPECT_EQ(shopData()->getCurrShowTab(), 1);
  EXPECT_TRUE(dimmed(tabButton(1)));
  for (int tab = 2; tab <= CRecipientShop::kTabCount; ++tab) EXPECT_TRUE(active(tabButton(tab))) << tab;
  EXPECT_EQ(shownContainer(), 1);
  EXPECT_FALSE(control("Panel_Empty_Shop_Container")->isVisible());
  EXPECT_TRUE(active(control("Btn_chongzhi_shop")));
  EXPECT_EQ(text("Label_marlodou_shop"), "8888");
  EXPECT_EQ(text("Label_zuanshi_shop"), "66");
  EXPECT_EQ(m_shop->getDiamondEffect(), nullptr) << "no '+' on the first value";
  EXPECT_EQ(scene()->played, (Lines{"Panel_shop"}));
  ASSERT_NE(light(), nullptr);
  EXPECT_TRUE(Playing(light()));
  wait(3.f);
  EXPECT_TRUE(Playing(light())) << "looping";
  EXPECT_EQ(light()->getPosition().x, 640.f);
  EXPECT_EQ(light()->getPosition().y, -10.f);

  clickOn(control("Btn_guanbi_shop"));
  EXPECT_EQ(bus.take(), (Lines{"100465 tab 1", "100463", "100196"}));
  EXPECT_EQ(m_shop->getRoot(), nullptr) << "released";
  EXPECT_EQ(scene()->getBody(2)->getChildByName(CRecipientShop::kRoot), nullptr);
  EXPECT_FALSE(isOpen());
  EXPECT_FALSE(shopData()->getShopSwitch());
  EXPECT_EQ(shopData()->getShopState(), 0);

  // The tab shown last comes back, on a layout built anew.
  sendTab(LM_EV_UTE_SHOW_SHOP_SCENE, 0);
  frames();
  bus.take();
  clickOn(control("Btn_guanbi_shop"));
  bus.take();
  open();
  EXPECT_EQ(bus.take(), (Lines{"100464 tab 5", "100186", "100244 Btn_Scene_tab_shop"}));
  EXPECT_EQ(shownContainer(), 5);
  EXPECT_EQ(scene()->played.size(), 3u);
}

TEST_F(RecipientShopTest, TabsSwitchByEventAndByButtonAnnouncingTheOldTabsHideFirst) {
  enter();
  open(LM_EV_UTE_SHOW_SHOP_BEAN);
  bus.take();

  open(LM_EV_UTE_SHOW_SHOP_PROP);
  EXPECT_EQ(bus.take(), (Lines{"100465 tab 1", "100464 tab 2", "100186", "100244 Btn_Prop_tab_shop"}));
  EXPECT_TRUE(active(tabButton(1)));
  EXPECT_TRUE(dimmed(tabButton(2)));
  EXPECT_EQ(shownContainer(), 2);
  EXPECT_EQ(shopData()->getShopState(), 2);

  open(LM_EV_UTE_SHOW_SHOP_PROP);
  EXPECT_EQ(bus.take(), (Lines{"100464 tab 2", "100186", "100244 Btn_Prop_tab_shop"})) << "the same tab: no hide";
  EXPECT_EQ(scene()->played.size(), 1u) << "shown once";

  // A tab button: no red-dot check.
  clickOn(tabButton(4));
  EXPECT_EQ(bus.take(), (Lines{"100465 tab 2", "100464 tab 4", "100244 Btn_Treasure_tab_shop"}));
  EXPECT_EQ(shownContainer(), 4);
  EXPECT_TRUE(dimmed(tabButton(4)));
  EXPECT_EQ(m_shop->getCurrentTab(), 4);
  clickOn(tabButton(4));
  EXPECT_TRUE(bus.take().empty()) << "the chosen tab's button takes no clicks";

  // Every show event has its tab.
  struct Case {
    int nEventID;
    int nTab;
  };
  const Case cases[] = {{LM_EV_UTE_SHOW_SHOP_ROLE, 3},     {LM_EV_UTE_SHOW_SHOP_SCENE, 5},
                        {LM_EV_UTE_SHOW_SHOP_EXCHANGE, 6}, {LM_EV_UTE_SHOW_SHOP_DIAMOND_SHOP, 7},
                        {LM_EV_UTE_SHOW_SHOP_BEAN, 1},     {LM_EV_UTE_SHOW_SHOP, 1}};
  for (const Case& c : cases) {
    const int before = m_shop->getCurrentTab();
    open(c.nEventID);
    Lines expected;
    if (before != c.nTab) expected.push_back("100465 tab " + std::to_string(before));
    expected.push_back("100464 tab " + std::to_string(c.nTab));
    expected.push_back("100186");
    expected.push_back(std::string("100244 ") + CRecipientShop::tabButtonName(c.nTab));
    EXPECT_EQ(bus.take(), expected) << c.nEventID;
    EXPECT_EQ(shownContainer(), c.nTab) << c.nEventID;
    EXPECT_EQ(shopData()->getShopState(), c.nTab) << c.nEventID;
  }
}

TEST_F(RecipientShopTest, TheRechargeButtonOpensTheDiamondTabWhereItIsDimmed) {
  enter();
  open(LM_EV_UTE_SHOW_SHOP_PROP);
  bus.take();
  clickOn(control("Btn_chongzhi_shop"));
  EXPECT_EQ(bus.take(), (Lines{"100465 tab 2", "100464 tab 7", "100186", "100244 Btn_Diamond_tab_shop"}));
  EXPECT_EQ(shownContainer(), 7);
  EXPECT_TRUE(dimmed(control("Btn_chongzhi_shop")));
  clickOn(control("Btn_chongzhi_shop"));
  EXPECT_TRUE(bus.take().empty());
  clickOn(tabButton(1));
  EXPECT_TRUE(active(control("Btn_chongzhi_shop")));
}

TEST_F(RecipientShopTest, TheBagButtonOpensTheBagAndHidesTheFrameWithoutReleasingIt) {
  enter();
  open(LM_EV_UTE_SHOW_SHOP_PROP);
  bus.take();
  cocos2d::ui::Widget* root = m_shop->getRoot();
  clickOn(control("Btn_beibao_shop"));
  EXPECT_EQ(bag.calls, (Lines{"open 0"}));
  EXPECT_EQ(bus.take(), (Lines{"100196"})) << "no hide-tab";
  EXPECT_EQ(m_shop->getRoot(), root) << "kept loaded";
  EXPECT_FALSE(root->isVisible());
  EXPECT_FALSE(isOpen());
  EXPECT_FALSE(shopData()->getShopSwitch());
  EXPECT_EQ(shopData()->getShopState(), 2);
  EXPECT_EQ(light(), nullptr);

  open();
  EXPECT_TRUE(root->isVisible());
  EXPECT_EQ(bus.take(), (Lines{"100464 tab 2", "100186", "100244 Btn_Prop_tab_shop"}));
  ASSERT_NE(light(), nullptr);
}

TEST_F(RecipientShopTest, CurrenciesFollowTheEconomicChangesAndAChangedDiamondValuePlaysThePlus) {
  toolkittest::NumbersUnit::units[10000] = "万";
  selfPlayer()->m_n64Bean = -5;
  selfPlayer()->m_n64Diamond = -1;
  enter();
  open();
  EXPECT_EQ(text("Label_marlodou_shop"), "0") << "negative as 0";
  EXPECT_EQ(text("Label_zuanshi_shop"), "0");
  EXPECT_EQ(m_shop->getDiamondEffect(), nullptr) << "the first value after '-'";

  auto change = [&](int flags) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = flags;
    send(LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, &param);
    frames();
  };
  selfPlayer()->m_n64Bean = 123456;
  selfPlayer()->m_n64Diamond = 30;
  change(1);
  EXPECT_EQ(text("Label_marlodou_shop"), "12.34万");
  EXPECT_EQ(text("Label_zuanshi_shop"), "0") << "beans only";
  change(2);
  EXPECT_EQ(text("Label_zuanshi_shop"), "30");
  cocos2d::CCNode* plus = m_shop->getDiamondEffect();
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(plus->getParent(), control("Img_zuanshiBG_shop"));
  EXPECT_EQ(plus->getPosition().x, 77.f);
  EXPECT_EQ(plus->getPosition().y, -11.f);
  EXPECT_TRUE(Playing(plus));
  wait(1.f);
  EXPECT_FALSE(Playing(plus)) << "played once, hidden at its end";
  change(2);
  EXPECT_FALSE(Playing(plus)) << "an unchanged value plays nothing";
  selfPlayer()->m_n64Diamond = 31;
  change(3);
  EXPECT_EQ(m_shop->getDiamondEffect(), plus) << "the same sprite again";
  EXPECT_TRUE(Playing(plus));
  toolkittest::NumbersUnit::units.clear();
}

TEST_F(RecipientShopTest, HideAndForceCloseEventsReleaseAndLeavingTheSceneClosesTheOpenShop) {
  enter();
  open(LM_EV_UTE_SHOW_SHOP_ROLE);
  bus.take();
  send(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG);
  EXPECT_EQ(bus.take(), (Lines{"100465 tab 3", "100463", "100196"}));
  EXPECT_EQ(m_shop->getRoot(), nullptr);
  EXPECT_FALSE(isOpen());

  open();
  bus.take();
  send(LM_EV_UTE_HIDE_SHOP);
  EXPECT_EQ(bus.take(), (Lines{"100465 tab 3", "100463", "100196"}));
  EXPECT_EQ(shopData()->getShopState(), 0);

  open(LM_EV_UTE_SHOW_SHOP_PROP);
  bus.take();
  director()->replaceScene(cocos2d::CCScene::create());
  step(2);
  EXPECT_EQ(bus.take(), (Lines{"100465 tab 2", "100463", "100196"})) << "the open tab's hide sequence";
  EXPECT_FALSE(shopData()->getShopSwitch());
  EXPECT_EQ(shopData()->getShopState(), 0);
}

TEST_F(RecipientShopTest, TheLayoutBecomingReadyIsBuiltHidden) {
  enter();
  LMFramework::LMEventParamBase ready;
  ready.strParam1 = CRecipientShop::kLayout;
  scene()->EventProc(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_READY, &ready, LMFramework::LMEventHandle::None());
  ASSERT_NE(m_shop->getRoot(), nullptr);
  EXPECT_FALSE(m_shop->getRoot()->isVisible());
  EXPECT_EQ(bus.take(), (Lines{"100196"}));
  EXPECT_EQ(text("Label_zuanshi_shop"), "-");
  EXPECT_FALSE(isOpen());
}

TEST_F(RecipientShopTest, MissionRewardAnswersPassTheRewardOnOrShowTheFailureText) {
  BusListener rewards;
  rewards.listen({LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT});
  outer()->m_mapStringInfo[295] = "already taken";
  outer()->m_mapStringInfo[103] = "try again later";
  enter();
  LMFramework::LMEventParamBase reward;
  reward.nParam1 = 77;
  send(LM_EV_UI_GET_MISSION_REWARD_SUCCESS_CGI_RSP, &reward);
  EXPECT_EQ(rewards.take(), (Lines{"100545"}));

  struct Case {
    int nResult;
    const char* szText;
  };
  for (const Case& c : {Case{141, "already taken"}, Case{5, "try again later"}}) {
    LMFramework::LMEventParamBase fail;
    fail.m_nResultID = c.nResult;
    send(LM_EV_UI_GET_MISSION_REWARD_FAIL_CGI_RSP, &fail);
    frames(2);
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control("Label_wenzi_tips"));
    ASSERT_NE(label, nullptr) << c.nResult;
    EXPECT_EQ(label->getStringValue(), c.szText);
    wait(2.5f);
    frames(2);
    EXPECT_EQ(control("Label_wenzi_tips"), nullptr) << "gone after its two seconds";
  }
  send(LM_EV_UI_GET_MISSION_REWARD_FAIL_CGI_RSP, nullptr);
  EXPECT_EQ(control("Label_wenzi_tips"), nullptr);
}

// Without the layout's files the frame is not built, yet the tab announcements go out.
class ShopWithoutLayoutTest : public RecipientShopTest {
protected:
  ShopWithoutLayoutTest() { m_bLayoutFiles = false; }
};

TEST_F(ShopWithoutLayoutTest, OpeningRegistersThePopupButShowsNothing) {
  enter();
  open();
  EXPECT_EQ(m_shop->getRoot(), nullptr);
  EXPECT_EQ(control(CRecipientShop::kRoot), nullptr);
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(bus.take(), (Lines{"100464 tab 1", "100186"})) << "no button to name";
  EXPECT_FALSE(shopData()->getShopSwitch());
  EXPECT_EQ(shopData()->getShopState(), 1);
}

// The frame's light drawn in a real window larger than the frame, on the tests' own X server:
// over a whole loop (the light pulses, whole from its first frame) its colour shows
// along the title row with the tabs and nowhere else, neither over the goods below the row nor
// over the lobby above the frame (what the frame shows in that colour without the light, the
// rim of the bean counter's coin, does not count). It is a soft light, not a drawn line: across
// the row's top edge it brightens step by step to its brightest line, and the title's text in
// the row's middle stays as it is. LM_WINDOW_SHOTS=<folder> keeps a frame as shop_light.png.
class ShopLightWindowTest : public windowtest::OnDisplay<RecipientShopTest> {
protected:
  void beforeWindow() override { cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1200, 800); }

  // How many times the colour comes closer to `rgb` going down the node's middle from `above`
  // design units over its top edge to its middle, one window pixel at a time.
  static int stepsTowards(const windowtest::Frame& shot, cocos2d::CCNode* node, int rgb, float above) {
    const cocos2d::CCSize size = node->getContentSize();
    const float pixel = 1.f / cocos2d::CCEGLView::sharedOpenGLView()->getScaleY();
    int steps = 0, last = 256;
    for (float y = size.height + above; y > size.height / 2; y -= pixel) {
      const int colour = shot.colourAt(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, y)));
      int distance = 0;
      for (int shift : {16, 8, 0})
        distance = std::max(distance, std::abs(((colour >> shift) & 0xff) - ((rgb >> shift) & 0xff)));
      if (distance < last) ++steps;
      if (distance <= 36) break;
      last = distance;
    }
    return steps;
  }
};

TEST_F(ShopLightWindowTest, TheLightRingsTheTitleRowOnlyAndIsSoft) {
  enter();
  open();
  ASSERT_NE(light(), nullptr);
  cocos2d::ui::Widget* frame = control("Panel_frame_shop");
  cocos2d::ui::Widget* title = control("Panel_title_shop");
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(title, nullptr);
  constexpr int kLightColour = 0xFFE68C;  // the light's colour in the effect descriptions
  wait(0.5f);                             // the frame has come in
  light()->setVisible(false);
  wait(0.1f);
  const windowtest::Frame without(m_window.get());
  const int titleText = without.colourAt(title, 0.5f, 0.5f);
  light()->setVisible(true);
  int along = 0, elsewhere = 0, brightest = 0, steps = 0;
  for (int tenth = 0; tenth < 12; ++tenth) {  // more than the light's one-second loop
    wait(0.1f);
    windowtest::Frame shot(m_window.get(), tenth == 9 ? "shop_light.png" : "");
    const int inRow = shot.countNear(title, kLightColour, 36, 6.f, &without);
    along += inRow;
    elsewhere += shot.countNear(frame, kLightColour, 36, 60.f, &without) - inRow;
    if (inRow > brightest) {
      brightest = inRow;
      steps = stepsTowards(shot, title, kLightColour, 6.f);
    }
    EXPECT_EQ(shot.colourAt(title, 0.5f, 0.5f), titleText) << "the row's middle is clear of the light";
  }
  EXPECT_GT(along, 0) << "the light shows along the title row";
  EXPECT_EQ(elsewhere, 0) << "the light strays over the goods or above the frame";
  EXPECT_GE(steps, 4) << "a soft light brightening towards its line, not a drawn outline";
}

}  // namespace
}  // namespace shoptest
