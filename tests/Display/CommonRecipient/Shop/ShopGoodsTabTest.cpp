// The beans and props tabs as a person uses them through the shop frame: the grid built in the
// frame's container with one cell per goods record in the shop data's order, a cell's buy
// button asking for the purchase, the pointer marking the cell under it, the goods changing
// while the tab shows or while the shop is closed, and the tab thrown away when it hides.
#include "Display/CommonRecipient/Shop/ShopGoodsTab.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "PictureServer.h"
#include "ShopWorld.h"
#include "Source/GUI/CustomGridView.h"
#include "engine-changes/WidgetTextureDownloads.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextureLoading.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "support/WindowFrame.h"

namespace shoptest {
namespace {

class ShopGoodsTabTest : public ShopFixture {
protected:
  void SetUp() override {
    ShopFixture::SetUp();
    bus.listen({LM_EV_UI_BUY_GOODS_REQ});
    stock(E_BEAN_SHOP, {goods(11, "1万欢乐豆"), goods(12, "2万欢乐豆"), goods(13, "3万欢乐豆"), goods(14, "4万欢乐豆"),
                        goods(15, "5万欢乐豆"), goods(16, "6万欢乐豆")});
    stock(E_PROPERTY_SHOP, {goods(21, "card counter"), goods(22, "double card")});
  }
  void open(int nEventID) {
    send(nEventID);
    frames();
  }
  cocos2d::ui::Widget* container(const char* name) { return control(name); }
  // The cells of a tab's grid, in grid order.
  std::vector<cocos2d::ui::Widget*> cells(CShopGoodsTab* tab) {
    std::vector<cocos2d::ui::Widget*> out;
    if (!tab->getGrid()) return out;
    for (cocos2d::CCObject* item : tab->getGrid()->getItems()->data())
      out.push_back(static_cast<cocos2d::ui::Widget*>(item));
    return out;
  }
  static std::string Name(cocos2d::ui::Widget* cell) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(FindIn(cell, "Label_mingcheng2_shop"));
    return label ? label->getStringValue() : "<none>";
  }
  Lines names(CShopGoodsTab* tab) {
    Lines out;
    for (cocos2d::ui::Widget* cell : cells(tab)) out.push_back(Name(cell));
    return out;
  }
  std::vector<unsigned> userData(CShopGoodsTab* tab) {
    std::vector<unsigned> out;
    for (cocos2d::ui::Widget* cell : cells(tab)) out.push_back(cell->getUserDataInt());
    return out;
  }
  bool marked(cocos2d::ui::Widget* cell) { return FindIn(cell, "Img_xuanzhong_shop")->isVisible(); }

  BusListener bus;
};

TEST_F(ShopGoodsTabTest, TheBeanTabFillsItsGridInTheFramesContainerAndACellsBuyButtonAsksForThePurchase) {
  enter();
  open(LM_EV_UTE_SHOW_SHOP);
  cocos2d::ui::Widget* root = m_bean->getRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getParent(), container("Panel_Bean_Shop_Container"));
  EXPECT_EQ(root->getName(), std::string("Panel_Bean_Shop"));
  EXPECT_EQ(m_prop->getRoot(), nullptr) << "the other tab's show is not its own";
  ASSERT_NE(m_bean->getGrid(), nullptr);
  EXPECT_EQ(m_bean->getGrid()->getName(), std::string("GridView_shangpin_shop"));
  EXPECT_EQ(m_bean->getGrid()->getNumOfItemsInARow(), 4);
  EXPECT_EQ(m_bean->getGrid()->getItemsMarginHor(), 25.f);
  EXPECT_FALSE(FindIn(root, "ScrollView_shangpin_shop")->isVisible()) << "the grid takes its place";
  EXPECT_FALSE(FindIn(root, "Panel_dangeshangpin_shop")->isVisible());
  EXPECT_EQ(names(m_bean), (Lines{"1万欢乐豆", "2万欢乐豆", "3万欢乐豆", "4万欢乐豆", "5万欢乐豆", "6万欢乐豆"}));
  EXPECT_EQ(userData(m_bean), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(m_bean->getItems().size(), 6u);
  EXPECT_FALSE(m_bean->isDirty());
  for (cocos2d::ui::Widget* cell : cells(m_bean)) EXPECT_TRUE(Shown(cell));

  clickOn(FindIn(cells(m_bean)[2], "Btn_goumai_shop"));
  EXPECT_EQ(bus.take(), (Lines{"100207 seq 13 type 2 count 1 source 0"}));
  EXPECT_EQ(NotingStatistic::reports.size(), 1u) << "the bean cell's own click report";

  // The pointer over a cell's picture marks that cell alone.
  moveOnto(FindIn(cells(m_bean)[1], "Img_shangpintupian_shop"));
  std::vector<bool> marks;
  for (cocos2d::ui::Widget* cell : cells(m_bean)) marks.push_back(marked(cell));
  EXPECT_EQ(marks, (std::vector<bool>{false, true, false, false, false, false}));
  moveOnto(FindIn(cells(m_bean)[0], "Img_shangpintupian_shop"));
  EXPECT_TRUE(marked(cells(m_bean)[0]));
  EXPECT_FALSE(marked(cells(m_bean)[1]));
}

TEST_F(ShopGoodsTabTest, SwitchingTabsReleasesTheOldTabAndReChoosingKeepsTheCells) {
  enter();
  open(LM_EV_UTE_SHOW_SHOP_BEAN);
  const std::vector<cocos2d::ui::Widget*> first = cells(m_bean);
  open(LM_EV_UTE_SHOW_SHOP_BEAN);
  EXPECT_EQ(cells(m_bean), first) << "no data change: the same cells";

  open(LM_EV_UTE_SHOW_SHOP_PROP);
  EXPECT_EQ(m_bean->getRoot(), nullptr);
  EXPECT_TRUE(m_bean->getItems().empty());
  EXPECT_TRUE(m_bean->isDirty());
  EXPECT_EQ(container("Panel_Bean_Shop_Container")->getChildByName("Panel_Bean_Shop"), nullptr);
  ASSERT_NE(m_prop->getRoot(), nullptr);
  EXPECT_EQ(m_prop->getRoot()->getParent(), container("Panel_Prop_Shop_Container"));
  EXPECT_EQ(names(m_prop), (Lines{"card counter", "double card"}));
  clickOn(FindIn(cells(m_prop)[1], "Btn_goumai_shop"));
  EXPECT_EQ(bus.take(), (Lines{"100207 seq 22 type 8 count 1 source 0"}));
  EXPECT_TRUE(NotingStatistic::reports.empty()) << "only bean cells report their clicks";

  // A second hide of the same tab does nothing harmful.
  sendTab(LM_EV_UTE_SHOP_HIDE_TAB, 1);
  sendTab(LM_EV_UTE_SHOP_HIDE_TAB, 2);
  sendTab(LM_EV_UTE_SHOP_HIDE_TAB, 2);
  EXPECT_EQ(m_prop->getRoot(), nullptr);
  EXPECT_TRUE(m_prop->getItems().empty());
}

TEST_F(ShopGoodsTabTest, GoodsChangesRefillAShownTabAtOnceAndAHiddenOneOnItsNextShow) {
  stock(E_BEAN_SHOP, {});
  enter();
  open(LM_EV_UTE_SHOW_SHOP);
  ASSERT_NE(m_bean->getGrid(), nullptr);
  EXPECT_TRUE(cells(m_bean).empty()) << "no goods: an empty grid";

  struct Case {
    int nEventID;
    std::vector<GoodData> list;
    Lines names;
  };
  const Case cases[] = {
      {LM_EV_UTE_UPDATE_SHOP, {goods(31, "sack")}, {"sack"}},
      {LM_EV_NTE_HALL_QUERY_LIMITE_RSP, {goods(32, "chest"), goods(31, "sack")}, {"chest", "sack"}},
  };
  for (const Case& c : cases) {
    stock(E_BEAN_SHOP, c.list);
    send(c.nEventID);
    EXPECT_EQ(names(m_bean), c.names) << c.nEventID;
    EXPECT_EQ(userData(m_bean).size(), c.names.size());
  }
  cocos2d::ui::Widget* before = cells(m_bean)[0];
  send(LM_EV_UTE_UPDATE_SHOP);
  EXPECT_NE(cells(m_bean)[0], before) << "an update rebuilds even with the same goods";

  // While the shop is closed only the mark is set.
  send(LM_EV_UTE_HIDE_SHOP);
  EXPECT_EQ(m_bean->getRoot(), nullptr);
  stock(E_BEAN_SHOP, {goods(41, "a"), goods(42, "b"), goods(43, "c")});
  send(LM_EV_UTE_UPDATE_SHOP);
  EXPECT_EQ(m_bean->getRoot(), nullptr) << "nothing built while closed";
  EXPECT_TRUE(m_bean->isDirty());
  open(LM_EV_UTE_SHOW_SHOP);
  EXPECT_EQ(names(m_bean), (Lines{"a", "b", "c"}));
  EXPECT_EQ(userData(m_bean), (std::vector<unsigned>{0, 1, 2}));

  // The other tab's update while this one shows: marked, not built.
  send(LM_EV_UTE_UPDATE_SHOP);
  EXPECT_EQ(m_prop->getRoot(), nullptr);
  EXPECT_TRUE(m_prop->isDirty());
}

TEST_F(ShopGoodsTabTest, ALayoutBecomingReadyFillsTheShownTabOnly) {
  enter();
  open(LM_EV_UTE_SHOW_SHOP_PROP);
  sendTab(LM_EV_UTE_SHOP_HIDE_TAB, 2);
  ASSERT_EQ(m_prop->getRoot(), nullptr);
  LMFramework::LMEventParamBase ready;
  ready.strParam1 = CRecipientShopBean::kKind.szLayout;
  scene()->EventProc(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_READY, &ready, LMFramework::LMEventHandle::None());
  EXPECT_EQ(m_bean->getRoot(), nullptr) << "not the tab on show";
  ready.strParam1 = CRecipientShopProp::kKind.szLayout;
  scene()->EventProc(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_RESOURCE_READY, &ready, LMFramework::LMEventHandle::None());
  ASSERT_NE(m_prop->getRoot(), nullptr);
  EXPECT_EQ(names(m_prop), (Lines{"card counter", "double card"}));
}

}  // namespace
}  // namespace shoptest

namespace shoptest {
namespace {

// The frame with the bean tab drawn in a real window on the tests' own X server; the goods' icons
// downloaded from the loopback world's picture server. LM_WINDOW_SHOTS=<folder> keeps the frames
// as shop_beans.png and shop_served_icons.png for a person to look at.
class ShopWindowTest : public windowtest::OnDisplay<ShopGoodsTabTest> {};

TEST_F(ShopWindowTest, TheFrameAndTheBeanCellsAreDrawnOverTheScene) {
  enter();
  open(LM_EV_UTE_SHOW_SHOP);
  step(20);
  int width = 0, height = 0;
  const std::vector<unsigned char> pixels = m_window->readFrame(&width, &height);
  ASSERT_EQ(width, static_cast<int>(kWidth));
  const char* dir = std::getenv("LM_WINDOW_SHOTS");
  if (dir && *dir) {
    EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/shop_beans.png"));
  }
  // A cell's middle is drawn, not the empty scene's black.
  cocos2d::ui::Widget* cell = cells(m_bean)[0];
  const cocos2d::CCPoint middle =
      cell->convertToWorldSpace(cocos2d::CCPoint(cell->getSize().width / 2, cell->getSize().height / 2));
  const size_t at =
      (static_cast<size_t>(height - 1 - static_cast<int>(middle.y)) * width + static_cast<size_t>(middle.x)) * 4;
  ASSERT_LT(at + 2, pixels.size());
  EXPECT_GT(pixels[at] + pixels[at + 1] + pixels[at + 2], 30) << "the cell covers the scene";
}

// The goods' icons the client does not ship come from the picture address: the loopback world's
// picture server hands out the item icons it draws, and the cells show them (a bean coin, a card
// back) instead of the placeholder of a picture not arrived.
TEST_F(ShopWindowTest, TheGoodsShowTheIconsThePictureServerHandsOut) {
  localworld::CPictureServer pictures(LM_SERVED_PICTURE_DIR);
  ASSERT_GT(pictures.PictureCount(), 0u) << "no served pictures in " << LM_SERVED_PICTURE_DIR;
  LMFramework::LMUIEventCenter::SetPictureDownloadAddress(pictures.TextureAddress());
  InstallWidgetTextureDownloads();
  GoodData coin = goods(11, "欢乐豆");
  coin.m_nPicture = 40000001;
  GoodData back = goods(12, "牌背");
  back.m_nPicture = 10011;
  stock(E_BEAN_SHOP, {coin, back});
  enter();
  open(LM_EV_UTE_SHOW_SHOP);
  std::vector<cocos2d::ui::ImageView*> icons;
  for (cocos2d::ui::Widget* cell : cells(m_bean))
    icons.push_back(dynamic_cast<cocos2d::ui::ImageView*>(FindIn(cell, "Img_shangpintupian_shop")));
  ASSERT_EQ(icons.size(), 2u);
  ASSERT_TRUE(icons[0] && icons[1]);
  auto arrived = [&] {
    for (cocos2d::ui::ImageView* icon : icons)
      if (!icon->getPendingTexture().empty() || cocos2d::ui::isPlaceholderRenderer(icon->getVirtualRenderer()))
        return false;
    return true;
  };
  for (int i = 0; i < 600 && !arrived(); ++i) {
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(arrived()) << pictures.Served() << " pictures served";
  EXPECT_EQ(pictures.Missing(), std::set<std::string>{});
  step(2);
  const windowtest::Frame frame(m_window.get(), "shop_served_icons.png");
  const cocos2d::CCSize size = icons[0]->getContentSize();
  const int area = static_cast<int>(size.width * size.height * icons[0]->nodeToWorldTransform().a *
                                    icons[0]->nodeToWorldTransform().d);
  EXPECT_GT(frame.countNear(icons[0], 0xe8b228, 20) * 4, area) << "the bean coin's gold";
  EXPECT_GT(frame.countNear(icons[1], 0xaa2832, 20) * 5, area) << "the card back's red field";
  EXPECT_GT(frame.countNear(icons[1], 0xfafafa, 12) * 20, area) << "its white border";
  EXPECT_LT(frame.countNear(icons[0], 0xaa2832, 20) * 20, area) << "each cell its own icon";
  ShutdownWidgetTextureDownloads();
  LMFramework::LMUIEventCenter::SetPictureDownloadAddress("");
  pictures.Stop();
}

}  // namespace
}  // namespace shoptest
