// The treasure package notice drawn in a real window of the client's size over the lobby: a
// granted box, the logic's package event handed to the lobby as the UI event centre hands it,
// after the player came back from a room whose mode shows packages at once. The dimmed
// background covers the whole window, the dialog and its parts lie inside it, and a click on
// its button confirms. LM_WINDOW_SHOTS=<folder> keeps the frame as lobby_treasure_box.png.
#include <gtest/gtest.h>

#include <memory>

#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Display/CommonRecipient/RecipientTreasurePackage.h"
#include "support/LobbyScreen.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

using NDisplay::CRecipientTreasurePackage;

class TreasurePackageWindowTest : public LobbyScreenFixture {
protected:
  TreasurePackageWindowTest() { m_bWindowed = true; }
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    if (!LMItemInfoConfig::getInstance()->find(CRecipientTreasurePackage::kMysteryPack)) {
      auto pack = std::make_unique<ItemInfo>();
      pack->m_nID = CRecipientTreasurePackage::kMysteryPack;
      pack->m_sName = "Mystery pack";
      pack->m_sDescribe = "Something inside";
      pack->m_nType = CRecipientTreasurePackage::kBoxItemType;
      LMItemInfoConfig::getInstance()->addItemInfo(std::move(pack));
    }
  }
  void TearDown() override {
    LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(0);
    LobbyScreenFixture::TearDown();
  }
  CRecipientTreasurePackage* notice() { return panel<CRecipientTreasurePackage>(); }
  cocos2d::ui::Widget* part(const char* name) {
    cocos2d::ui::Widget* root = notice() ? notice()->getRewardRoot() : nullptr;
    return root ? root->getOffspringByName(name) : nullptr;
  }
  // The granted package as the logic raises it, handed to the lobby.
  void grant(const TreasurePackage& package) {
    TreasurePackage copy = package;
    LMFramework::LMEventParamBase param;
    param.pParam = &copy;
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    events->SendEventToHandler(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_GET_TREASURE_PACKAGE, &param,
                               events->GetHandlerByName(LMOuterMainScene::kSceneName),
                               LMFramework::LMEventHandle::None());
    // The box's timeline runs out (nine frames of a twentieth of a second).
    step(40);
  }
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

TEST_F(TreasurePackageWindowTest, TheBoxDialogCoversTheLobbyAndItsButtonConfirms) {
  openLobby();
  cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1280, 720);
  ASSERT_TRUE(lmtest::SendResizeNotice());
  step(3);
  // Back from a room of the first configured scene, whose mode shows packages at once.
  outer()->getSceneDataBySceneID(kFirstScene)->nPlayMode = 2;
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(kFirstScene);
  TreasurePackage package;
  package.strDescribe = "A gift for the week: open it from the bag";
  package.vecPackage.push_back({});
  package.vecPackage.back().iItemID = CRecipientTreasurePackage::kMysteryPack;
  package.vecPackage.back().iItemCount = 1;
  grant(package);
  ASSERT_NE(notice()->getRewardRoot(), nullptr);
  ASSERT_TRUE(notice()->getRewardRoot()->isVisible());
  windowtest::Frame frame(m_window.get(), "lobby_treasure_box.png");
  using viewinput::WorldBox;
  const cocos2d::CCRect body = WorldBox(lobby()->getBody(CRecipientTreasurePackage::kBody));
  const cocos2d::CCRect dim = WorldBox(part("Pnl_Adapt_Tips"));
  EXPECT_TRUE(Within(body, dim)) << "the dimmed background covers the whole body";
  const cocos2d::CCRect box = WorldBox(part("Img_TipsBox"));
  EXPECT_TRUE(Within(box, body));
  EXPECT_NEAR(box.getMidX(), body.getMidX(), 0.5f);
  for (const char* name : {"Img_TreasureBox", "Img_Box_Name", "Lab_Describe", "CBtn_OK"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Within(WorldBox(part(name)), box));
  }
  EXPECT_FALSE(WorldBox(part("Img_Box_Name")).intersectsRect(WorldBox(part("Img_TreasureBox"))));
  EXPECT_FALSE(WorldBox(part("Lab_Describe")).intersectsRect(WorldBox(part("CBtn_OK"))));
  EXPECT_NE(frame.colourAt(part("CBtn_OK"), 0.5f, 0.5f), frame.colourAt(part("Img_TipsBox"), 0.03f, 0.5f))
      << "the button is drawn over the dialog";
  clickOn(part("CBtn_OK"));
  step(3);
  EXPECT_EQ(notice()->getRewardRoot(), nullptr) << "confirmed: the dialog goes";
}

}  // namespace
}  // namespace lobbyscreen
