// The treasure package notice drawn in a real window of the client's size over the table: the
// player sits at a table whose mode shows packages at once, the logic's package event reaches
// the table scene as the main UI hands logic events on, and the box dialog shows with its dimmed
// background over the whole table; its button confirms. LM_WINDOW_SHOTS=<folder> keeps the frame
// as table_treasure_box.png.
#include <gtest/gtest.h>

#include <memory>

#include "Data/Sub/ItemInfoConfig.h"
#include "Display/CommonRecipient/RecipientTreasurePackage.h"
#include "support/TableScreen.h"
#include "support/WindowFrame.h"

namespace {

using NDisplay::CRecipientTreasurePackage;

class TreasurePackageTableWindowTest : public tablescreen::TableScreenFixture {
protected:
  TreasurePackageTableWindowTest() { m_bWindowed = true; }
  void SetUp() override {
    TableScreenFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode) {
      notice = new CRecipientTreasurePackage();
      notice->init(provider);
      provider->addRecipient(notice);
    };
    if (!LMItemInfoConfig::getInstance()->find(CRecipientTreasurePackage::kDiamondPack)) {
      auto pack = std::make_unique<ItemInfo>();
      pack->m_nID = CRecipientTreasurePackage::kDiamondPack;
      pack->m_sName = "Diamond pack";
      pack->m_sDescribe = "Diamonds inside";
      pack->m_nType = CRecipientTreasurePackage::kBoxItemType;
      LMItemInfoConfig::getInstance()->addItemInfo(std::move(pack));
    }
  }
  cocos2d::ui::Widget* part(const char* name) {
    cocos2d::ui::Widget* root = notice ? notice->getRewardRoot() : nullptr;
    return root ? root->getOffspringByName(name) : nullptr;
  }

  CRecipientTreasurePackage* notice = nullptr;
};

// True when the inner box lies within the outer one (half a unit of rounding allowed).
::testing::AssertionResult Within(const cocos2d::CCRect& inner, const cocos2d::CCRect& outer) {
  if (inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
      inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << inner.getMinX() << "," << inner.getMinY() << ")-(" << inner.getMaxX()
                                       << "," << inner.getMaxY() << ") leaves (" << outer.getMinX() << ","
                                       << outer.getMinY() << ")-(" << outer.getMaxX() << "," << outer.getMaxY() << ")";
}

TEST_F(TreasurePackageTableWindowTest, TheBoxDialogCoversTheTableAndItsButtonConfirms) {
  runEmptyScene();
  LMGameScene* table = sitDown(2);
  ASSERT_NE(table, nullptr);
  cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1280, 720);
  ASSERT_TRUE(lmtest::SendResizeNotice());
  step(3);
  ASSERT_NE(notice, nullptr);
  TreasurePackage package;
  package.strDescribe = "Three wins in a row";
  package.vecPackage.push_back({});
  package.vecPackage.back().iItemID = CRecipientTreasurePackage::kDiamondPack;
  package.vecPackage.back().iItemCount = 1;
  LMFramework::LMEventParamBase param;
  param.pParam = &package;
  table->EventProc(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_GET_TREASURE_PACKAGE, &param, LMFramework::LMEventHandle::None());
  step(40);  // the box's timeline runs out
  ASSERT_NE(notice->getRewardRoot(), nullptr);
  ASSERT_TRUE(notice->getRewardRoot()->isVisible());
  windowtest::Frame frame(m_window.get(), "table_treasure_box.png");
  using viewinput::WorldBox;
  const cocos2d::CCRect body = WorldBox(table->getBody(CRecipientTreasurePackage::kBody));
  EXPECT_TRUE(Within(body, WorldBox(part("Pnl_Adapt_Tips")))) << "the dimmed background covers the whole table";
  const cocos2d::CCRect box = WorldBox(part("Img_TipsBox"));
  EXPECT_TRUE(Within(box, body));
  EXPECT_NEAR(box.getMidX(), body.getMidX(), 0.5f);
  for (const char* name : {"Img_TreasureBox", "Img_Box_Name", "Lab_Describe", "CBtn_OK"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Within(WorldBox(part(name)), box));
  }
  EXPECT_NE(frame.colourAt(part("CBtn_OK"), 0.5f, 0.5f), frame.colourAt(part("Img_TipsBox"), 0.03f, 0.5f))
      << "the button is drawn over the dialog";
  clickOn(part("CBtn_OK"));
  step(3);
  EXPECT_EQ(notice->getRewardRoot(), nullptr) << "confirmed: the dialog goes";
}

}  // namespace
