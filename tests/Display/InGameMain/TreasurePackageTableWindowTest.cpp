// The treasure package notice drawn in a real window of the client's size over the table: the
// player sits at a table whose mode shows packages at once, the logic's package event reaches
// the table scene as the main UI hands logic events on, and the box dialog shows with its dimmed
// background over the whole table; its button confirms. LM_WINDOW_SHOTS=<folder> keeps the frame
// as table_treasure_box.png.
#include <gtest/gtest.h>

#include "Display/CommonRecipient/RecipientTreasurePackage.h"
#include "support/TableScreen.h"
#include "support/TreasureBoxDialog.h"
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
    treasurebox::AddBoxItem(CRecipientTreasurePackage::kDiamondPack, "Diamond pack", "Diamonds inside");
  }

  CRecipientTreasurePackage* notice = nullptr;
};

TEST_F(TreasurePackageTableWindowTest, TheBoxDialogCoversTheTableAndItsButtonConfirms) {
  runEmptyScene();
  LMGameScene* table = sitDown(2);
  ASSERT_NE(table, nullptr);
  cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1280, 720);
  ASSERT_TRUE(lmtest::SendResizeNotice());
  step(3);
  ASSERT_NE(notice, nullptr);
  TreasurePackage package = treasurebox::OneBox(CRecipientTreasurePackage::kDiamondPack, "三连胜奖励");
  LMFramework::LMEventParamBase param;
  param.pParam = &package;
  table->EventProc(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_GET_TREASURE_PACKAGE, &param, LMFramework::LMEventHandle::None());
  step(40);  // the box's timeline runs out
  cocos2d::ui::Widget* root = notice->getRewardRoot();
  windowtest::Frame frame(m_window.get(), "table_treasure_box.png");
  ASSERT_NO_FATAL_FAILURE(treasurebox::ExpectDialogOver(table->getBody(CRecipientTreasurePackage::kBody), root, frame));
  clickOn(root->getOffspringByName("CBtn_OK"));
  step(3);
  EXPECT_EQ(notice->getRewardRoot(), nullptr) << "confirmed: the dialog goes";
}

}  // namespace
