// A shop goods cell drawn in a real window on the tests' own X server: the goods picture, the
// regular buy button and the price text show; the sale button, the sold-out stamp and the
// counter stay hidden. LM_WINDOW_SHOTS=<folder> keeps the frame as shop_cell.png.
#include "Data/DataContext.h"
#include "Data/Sub/ServersTime.h"
#include "Data/Sub/ShopData.h"
#include "Source/Scene/ShopItem.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/reader/GUIReader.h"
#include "engine/window/WindowFixture.h"
#include "support/LayoutBuilder.h"

namespace enginetest {
namespace {

// Draws one regular goods cell into a window and reads single pixels back to tell which widgets
// ended up on screen. Every picture is a flat rectangle in its own colour, well apart from the
// others, so one pixel names the widget that is on top there. The test paints the pictures, writes
// a layout that points at them, stocks one record, builds the cell over the loaded layout and
// draws a frame. The fixture keeps the item until teardown, as the test may stop early at an
// ASSERT.
const Rgba kPanel{30, 40, 90, 255};
const Rgba kPicture{220, 40, 40, 255};
const Rgba kBuy{40, 180, 60, 255};
const Rgba kSale{230, 200, 40, 255};
const Rgba kStamp{128, 128, 128, 255};

class ShopCellWindowTest : public WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    ASSERT_TRUE(m_data.Start());
    LMServersTime::getInstance()->setServersTime(1767225600);
  }
  // The item goes first, while its widgets are still in the scene. The null check covers a test
  // that stopped before it built one. A replaced scene is swapped in by a later frame, so the two
  // steps let the old one go before the window and the data are shut down.
  void TearDown() override {
    if (m_item) m_item->release();
    m_item = nullptr;
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    WindowFixture::TearDown();
    m_data.Stop();
  }
  CDataContext m_data;
  LMShopItem* m_item = nullptr;
};

TEST_F(ShopCellWindowTest, ARegularCellShowsItsPictureItsBuyButtonAndItsPrice) {
  // The file name carries the record's m_nPicture, 7; the cell picks the picture by that number,
  // as the layout gives the picture widget no file.
  writePng("image/Icon/Item/7.png", 60, 60, [](int, int) { return kPicture; });
  writePng("ui/buy.png", 70, 30, [](int, int) { return kBuy; });
  writePng("ui/sale.png", 70, 30, [](int, int) { return kSale; });
  writePng("ui/stamp.png", 80, 40, [](int, int) { return kStamp; });

  lmtest::LayoutBuilder layout(320, 240);
  // With anchor (0, 0) on the root and the cell, a child's screen place is the plain sum of the
  // positions above it.
  auto& root = layout.root("Layout", "root").size(320, 240).anchor(0, 0);
  auto& cell = root.child("Layout", "Panel_cell").size(160, 220).pos(80, 10).anchor(0, 0);
  cell.option("colorType", 1).option("bgColorR", kPanel.r).option("bgColorG", kPanel.g).option("bgColorB", kPanel.b);
  // The picture hangs from the cell's top: the cell lowers it to y -81 without a counter.
  cell.child("Layout", "Panel_pic")
      .size(1, 1)
      .pos(80, 220)
      .anchor(0, 0)
      .child("ImageView", "Img_shangpintupian_shop")
      .option("ignoreSize", true);
  auto& simple = cell.child("Layout", "Panel_wenzi2_shop").size(160, 40).pos(0, 60).anchor(0, 0);
  simple.child("Label", "Label_mingcheng2_shop").option("ignoreSize", true).option("fontSize", 14).pos(80, 30);
  simple.child("Label", "Label_jiage2_shop").option("ignoreSize", true).option("fontSize", 14).pos(80, 10);
  auto& buy = cell.child("Layout", "Panel_goumai_shop").size(160, 40).anchor(0, 0);
  buy.child("Button", "Btn_goumai_shop")
      .option("ignoreSize", true)
      .pos(40, 25)
      .picture("normalData", "buy.png")
      .touch();
  buy.child("Button", "Btn_youhuigoumai_shop")
      .option("ignoreSize", true)
      .pos(120, 25)
      .picture("normalData", "sale.png")
      .touch();
  // Placed at 10 + 139 = 149, exactly where the lowered picture has its centre, so a stamp that
  // showed by mistake would cover the pixel the test reads.
  cell.child("ImageView", "Img_yishouwan_shop")
      .option("ignoreSize", true)
      .pos(80, 139)
      .picture("fileNameData", "stamp.png");
  m_dir.write("ui/cell.json", layout.json());

  GoodData good;
  good.m_nGoodSeq = 1;
  good.m_strFoodName = "15000欢乐豆";
  good.m_fPrice = 15000.f;
  good.m_nMoneytype = 1;
  good.m_strTips = "0";
  good.m_nPicture = 7;
  // The store has to hold the record before the cell is built, because the constructor gets only a
  // shop type and an index into this list.
  ShopDataManager::getInstancePtr()->m_mapGoodData[E_BEAN_SHOP] = {good};

  cocos2d::CCScene* scene = runEmptyScene();
  cocos2d::ui::TouchGroup* group = cocos2d::ui::TouchGroup::create();
  scene->addChild(group);
  cocos2d::ui::Widget* rootWidget = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile("ui/cell.json");
  ASSERT_NE(rootWidget, nullptr);
  group->addWidget(rootWidget);
  m_item = new LMShopItem(rootWidget->getChildByName("Panel_cell"), E_BEAN_SHOP, 0);
  drawFrame();
  keepShot("shop_cell");
  auto* price = dynamic_cast<cocos2d::ui::Label*>(rootWidget->getOffspringByName("Label_jiage2_shop"));
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->getStringValue(), "售价:1.5万豆") << "one unit's price without a counter";

  // The cell's origin is at (80, 10): the picture's centre at (160, 149), the buttons' at y 35.
  EXPECT_TRUE(colourNear(pixelAt(160, 149), kPicture)) << "the picture, not the sold-out stamp over it";
  // The picture is 60 high around y 149 and so ends at 179; 190 lies above it and still inside the
  // cell, which reaches 230.
  EXPECT_TRUE(colourNear(pixelAt(160, 190), kPanel)) << "the picture lowered from the top";
  EXPECT_TRUE(colourNear(pixelAt(120, 35), kBuy)) << "the buy button";
  EXPECT_TRUE(colourNear(pixelAt(200, 35), kPanel)) << "no sale button";
}

}  // namespace
}  // namespace enginetest
