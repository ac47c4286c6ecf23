// The shop's scenes tab as a player uses it through the shop frame: the strip of the scenes that
// are owned or sold (and whose pictures are there), the current scene selected with its marks and
// the use panel, the arrows wrapping round, prices with a sale, buying a scene through the
// purchase checker and using it once bought, the link and treasure buttons, and the tab's release.
#include "Display/CommonRecipient/RecipientBackGroundShop.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/SceneUIData.h"
#include "PurchaseWorld.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ListView.h"
#include "support/WindowFrame.h"

namespace shoptest {
namespace {

constexpr int32_t kDefault = 32000000;
constexpr int32_t kNight = 32000005;
constexpr int32_t kBeach = 32000006;
constexpr int32_t kLinked = 32000007;
constexpr int32_t kNoPicture = 32000008;
constexpr int32_t kNotSold = 32000009;

class BackGroundShopTest : public PurchaseFixture {
protected:
  std::vector<NDisplay::CRecipient*> moreRecipients() override {
    m_scenes = new RecipientBackGroundShop();
    return {m_scenes};
  }
  void SetUp() override {
    PurchaseFixture::SetUp();
    urls.install();
    bus.listen({LM_EV_UI_BACKGROUND_INFO_RSP, LM_EV_UTE_HIDE_SHOP, LM_EV_UTE_SHOW_SHOP_TREASURE});
    outer()->m_mapStringInfo[305] = "永久";
    std::vector<SceneUIData> list = {scene(kDefault, "默认场景", true),    scene(kNight, "夜晚", false),
                                     scene(kBeach, "海滩", false),         scene(kLinked, "联动场景", false),
                                     scene(kNoPicture, "无图场景", false), scene(kNotSold, "不出售", false)};
    list[4].sPicUrl = "image/BackGround/missing.png";
    SceneUIDataManager::getInstancePtr()->getSceneUIData() = list;
    GoodData night = sceneGoods(81, kNight, "星空", 1, 100.f);
    night.m_nTag = ShopTagEnum_DisCount;
    night.m_fLimitPrice = 80.f;
    GoodData linked = sceneGoods(83, kLinked, "联动场景", 4, 0.f);
    linked.m_strFakeUrl = "0";
    stock(RecipientBackGroundShop::kSceneShop,
          {night, sceneGoods(82, kBeach, "海滩", 2, 30.f), linked, sceneGoods(84, kNoPicture, "无图场景", 1, 10.f)});
    selfPlayer()->m_n64Bean = 1000;
    enter();
    bus.take();
  }
  void TearDown() override {
    outer()->m_mapStringInfo.clear();
    PurchaseFixture::TearDown();
    urls.uninstall();
  }
  static SceneUIData scene(int32_t id, const char* name, bool owned) {
    SceneUIData s;
    s.nID = id;
    s.sName = name;
    s.sPicUrl = "image/BackGround/SceneDefault.png";
    s.sIconUrl = "image/Icon/Head/default.png";
    s.bOwned = owned;
    s.bValid = owned;
    return s;
  }
  static GoodData sceneGoods(int32_t seq, int32_t id, const char* name, int money, float price) {
    GoodData g = goods(seq, name);
    g.m_nGoodID = static_cast<uint32_t>(id);
    g.m_curCfgShopType = RecipientBackGroundShop::kSceneShop;
    g.m_nMoneytype = money;
    g.m_fPrice = price;
    return g;
  }
  void openTab() {
    send(LM_EV_UTE_SHOW_SHOP_SCENE);
    frames(5);
  }
  std::vector<cocos2d::ui::Widget*> items() {
    std::vector<cocos2d::ui::Widget*> out;
    cocos2d::ui::ListView* strip = m_scenes->getStrip();
    if (!strip || !strip->getItems()) return out;
    for (cocos2d::CCObject* item : strip->getItems()->data()) out.push_back(static_cast<cocos2d::ui::Widget*>(item));
    return out;
  }
  Lines titles() {
    Lines out;
    for (cocos2d::ui::Widget* item : items()) {
      auto* label = dynamic_cast<cocos2d::ui::Label*>(FindIn(item, "Label_biaoti"));
      out.push_back(label ? label->getStringValue() : "<none>");
    }
    return out;
  }
  int selectedId() {
    cocos2d::ui::Widget* item = m_scenes->selectedItem();
    return item ? static_cast<int>(item->getUserDataInt()) : -1;
  }
  cocos2d::ui::Widget* tab(const char* name) { return FindIn(m_scenes->getPanel(), name); }
  // The buttons of the selected scene that show.
  Lines shownButtons() {
    Lines out;
    for (const char* name : {"Panel_shiyong", "Panel_shiyong_center", "Btn_buy_shop", "Btn_buy_shop_center",
                             "Button_cannot_get", "Button_goto", "Button_goto_xunbao"})
      if (tab(name) && tab(name)->isVisible()) out.push_back(name);
    return out;
  }
  cocos2d::ui::Widget* itemOf(int32_t id) {
    for (cocos2d::ui::Widget* item : items())
      if (static_cast<int32_t>(item->getUserDataInt()) == id) return item;
    return nullptr;
  }

  RecipientBackGroundShop* m_scenes = nullptr;
  NotingUrlCommands urls;
  BusListener bus;
};

TEST_F(BackGroundShopTest, TheStripShowsOwnedAndSoldScenesWithTheCurrentOneSelected) {
  openTab();
  ASSERT_NE(m_scenes->getPanel(), nullptr);
  EXPECT_EQ(m_scenes->getPanel()->getParent(), control("Panel_Scene_Shop_Container"));
  // Not sold and not owned, or without its pictures: left out. Goods names before scene names.
  EXPECT_EQ(titles(), (Lines{"默认场景", "星空", "海滩", "联动场景"}));
  EXPECT_EQ(selectedId(), kDefault);
  EXPECT_TRUE(FindIn(itemOf(kDefault), "Img_dangqianxuanzhong")->isVisible());
  EXPECT_FALSE(FindIn(itemOf(kNight), "Img_dangqianxuanzhong")->isVisible());
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(FindIn(itemOf(kDefault), "Label_lastday"))->getStringValue(), "永久");
  EXPECT_FALSE(FindIn(itemOf(kDefault), "Panel_shadow")->isVisible());
  EXPECT_TRUE(FindIn(itemOf(kNight), "Panel_shadow")->isVisible());
  // The current, permanent scene: the centred use panel with its mark instead of the button.
  EXPECT_EQ(shownButtons(), Lines{"Panel_shiyong_center"});
  EXPECT_TRUE(FindIn(tab("Panel_shiyong_center"), "Img_used")->isVisible());
  EXPECT_FALSE(FindIn(tab("Panel_shiyong_center"), "Button_shiyongchangjing")->isVisible());
  EXPECT_TRUE(tab("Button_jiantou_left")->isVisible());
  EXPECT_TRUE(tab("Button_jiantou_right")->isVisible());

  // Hiding the tab throws the panel away.
  sendTab(LM_EV_UTE_SHOP_HIDE_TAB, 5);
  EXPECT_EQ(m_scenes->getPanel(), nullptr);
  EXPECT_EQ(FindIn(control("Panel_Scene_Shop_Container"), "Panel_genghuanchangjing"), nullptr);
}

// The arrows step through the strip and wrap round at both ends; each scene shows its buttons.
TEST_F(BackGroundShopTest, TheArrowsWrapRoundAndEachSceneShowsItsButtons) {
  openTab();
  clickOn(tab("Button_jiantou_left"));
  EXPECT_EQ(selectedId(), kLinked);
  EXPECT_EQ(shownButtons(), Lines{"Button_goto"});
  clickOn(tab("Button_jiantou_right"));
  EXPECT_EQ(selectedId(), kDefault);
  clickOn(tab("Button_jiantou_right"));
  EXPECT_EQ(selectedId(), kNight);
  EXPECT_EQ(shownButtons(), Lines{"Btn_buy_shop_center"});
  // On sale: the sale price, the discount in tenths, the list price beside.
  cocos2d::ui::Widget* buy = tab("Btn_buy_shop_center");
  EXPECT_TRUE(FindIn(buy, "Img_Bean_icon")->isVisible());
  EXPECT_FALSE(FindIn(buy, "Img_Diamond_icon")->isVisible());
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(FindIn(buy, "Label_price_bean"))->getStringValue(), "80");
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(FindIn(buy, "Label_zhekou"))->getStringValue(), "8");
  EXPECT_TRUE(FindIn(buy, "Panel_originPrice_shop")->isVisible());
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(FindIn(buy, "Label_OriginPrice"))->getStringValue(), "100");
  clickOn(tab("Button_jiantou_right"));
  EXPECT_EQ(selectedId(), kBeach);
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(FindIn(buy, "Label_price_zuan"))->getStringValue(), "30");
  EXPECT_FALSE(FindIn(buy, "Img_zhekou_shop")->isVisible());
  EXPECT_FALSE(FindIn(buy, "Panel_originPrice_shop")->isVisible());
  // A click on a strip item selects it.
  clickOn(itemOf(kNight));
  EXPECT_EQ(selectedId(), kNight);
}

// Buying: the request goes to the purchase checker; the answer makes the scene owned, used and
// selected at once.
TEST_F(BackGroundShopTest, ABoughtSceneIsUsedAndSelectedAtOnce) {
  openTab();
  clickOn(itemOf(kNight));
  clickOn(tab("Btn_buy_shop_center"));
  EXPECT_EQ(m_requests.take(), Lines{"seq 81 count 1 money 1 shop 10 quern 1100 source 0"});
  answer(0, 81, RecipientBackGroundShop::kSceneShop);
  EXPECT_TRUE(SceneUIDataManager::getInstancePtr()->getSceneUIDataByID(kNight).bOwned);
  EXPECT_EQ(LMPlayerConfigManager::getInstance()->getValue(E_PLAYER_CONFIG_BACKGROUND,
                                                           LMPlayerConfigManager::kBackgroundKey, 0),
            kNight);
  EXPECT_EQ(bus.take(), Lines{"100029"});
  EXPECT_EQ(selectedId(), kNight);
  EXPECT_TRUE(FindIn(itemOf(kNight), "Img_dangqianxuanzhong")->isVisible());
  EXPECT_FALSE(FindIn(itemOf(kDefault), "Img_dangqianxuanzhong")->isVisible());

  // Using the default one again through its button.
  clickOn(itemOf(kDefault));
  EXPECT_TRUE(FindIn(tab("Panel_shiyong_center"), "Button_shiyongchangjing")->isVisible());
  clickOn(FindIn(tab("Panel_shiyong_center"), "Button_shiyongchangjing"));
  EXPECT_EQ(bus.take(), Lines{"100029"});
  EXPECT_TRUE(FindIn(tab("Panel_shiyong_center"), "Img_used")->isVisible());

  // A failed answer or another shop's changes nothing.
  answer(3, 82, RecipientBackGroundShop::kSceneShop);
  answer(0, 21, E_BEAN_SHOP);
  EXPECT_TRUE(bus.take().empty());
}

TEST_F(BackGroundShopTest, TheLinkButtonFollowsOnlyARealLink) {
  openTab();
  clickOn(itemOf(kLinked));
  clickOn(tab("Button_goto"));
  EXPECT_TRUE(bus.take().empty());
  EXPECT_TRUE(urls.take().empty());
  shopData()->getDataByID(kLinked, RecipientBackGroundShop::kSceneShop).m_strFakeUrl = "llcustom@xunbao_ui~1";
  clickOn(tab("Button_goto"));
  EXPECT_EQ(bus.take(), Lines{"100194"});
  EXPECT_EQ(urls.take(), Lines{"llcustom@xunbao_ui~1|1"});
}

// Dragging the preview: less than 100 points does nothing; to the left the next scene.
TEST_F(BackGroundShopTest, SwipingThePreviewChangesTheSceneOnlyWhenFarEnough) {
  openTab();
  cocos2d::ui::Widget* preview = tab("Img_beijingtu");
  ASSERT_NE(preview, nullptr);
  auto drag = [&](float dx) {
    const cocos2d::CCPoint from = middleOf(preview);
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    view->handleMouseDown(cocos2d::kCCMouseButtonLeft, from.x, from.y);
    view->handleMouseMove(from.x + dx / 2, from.y);
    view->handleMouseMove(from.x + dx, from.y);
    view->handleMouseUp(cocos2d::kCCMouseButtonLeft, from.x + dx, from.y);
    frames(30);
  };
  drag(-60);
  EXPECT_EQ(selectedId(), kDefault);
  drag(-150);
  EXPECT_EQ(selectedId(), kNight);
  drag(150);
  EXPECT_EQ(selectedId(), kDefault);
}

}  // namespace
}  // namespace shoptest

namespace shoptest {
namespace {

// The scenes tab drawn in a real window on the tests' own X server; LM_WINDOW_SHOTS=<folder>
// keeps the frame as shop_scenes.png.
class BackGroundShopWindowTest : public windowtest::OnDisplay<BackGroundShopTest> {};

TEST_F(BackGroundShopWindowTest, ThePreviewAndTheStripAreDrawnInTheFrame) {
  openTab();
  clickOn(itemOf(kNight));
  step(20);
  int width = 0, height = 0;
  const std::vector<unsigned char> pixels = m_window->readFrame(&width, &height);
  ASSERT_EQ(width, static_cast<int>(kWidth));
  const char* dir = std::getenv("LM_WINDOW_SHOTS");
  if (dir && *dir) {
    EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/shop_scenes.png"));
  }
  cocos2d::ui::Widget* preview = tab("Img_beijingtu");
  const cocos2d::CCPoint middle =
      preview->convertToWorldSpace(cocos2d::CCPoint(preview->getSize().width / 2, preview->getSize().height / 2));
  const size_t at =
      (static_cast<size_t>(height - 1 - static_cast<int>(middle.y)) * width + static_cast<size_t>(middle.x)) * 4;
  ASSERT_LT(at + 2, pixels.size());
  EXPECT_GT(pixels[at] + pixels[at + 1] + pixels[at + 2], 30) << "the preview covers the scene";
}

}  // namespace
}  // namespace shoptest
