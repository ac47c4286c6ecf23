// The treasure package notice drawn in a real window of the client's size over the lobby: a
// granted box, the logic's package event handed to the lobby as the UI event centre hands it,
// after the player came back from a room whose mode shows packages at once. The dimmed
// background covers the whole window, the dialog and its parts lie inside it, and a click on
// its button confirms. LM_WINDOW_SHOTS=<folder> keeps the frame as lobby_treasure_box.png.
#include <gtest/gtest.h>

#include "Data/Sub/InGameUserData.h"
#include "Display/CommonRecipient/RecipientTreasurePackage.h"
#include "support/LobbyScreen.h"
#include "support/TreasureBoxDialog.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

using NDisplay::CRecipientTreasurePackage;

class TreasurePackageWindowTest : public LobbyScreenFixture {
protected:
  TreasurePackageWindowTest() { m_bWindowed = true; }
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    treasurebox::AddBoxItem(CRecipientTreasurePackage::kMysteryPack, "神秘礼包", "里面有好东西");
  }
  void TearDown() override {
    LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(0);
    LobbyScreenFixture::TearDown();
  }
  CRecipientTreasurePackage* notice() { return panel<CRecipientTreasurePackage>(); }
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

TEST_F(TreasurePackageWindowTest, TheBoxDialogCoversTheLobbyAndItsButtonConfirms) {
  openLobby();
  cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1280, 720);
  ASSERT_TRUE(lmtest::SendResizeNotice());
  step(3);
  // Back from a room of the first configured scene, whose mode shows packages at once.
  outer()->getSceneDataBySceneID(kFirstScene)->nPlayMode = 2;
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(kFirstScene);
  grant(treasurebox::OneBox(CRecipientTreasurePackage::kMysteryPack, "本周的礼物：到背包里打开"));
  ASSERT_NE(notice(), nullptr);
  cocos2d::ui::Widget* root = notice()->getRewardRoot();
  windowtest::Frame frame(m_window.get(), "lobby_treasure_box.png");
  ASSERT_NO_FATAL_FAILURE(
      treasurebox::ExpectDialogOver(lobby()->getBody(CRecipientTreasurePackage::kBody), root, frame));
  clickOn(root->getOffspringByName("CBtn_OK"));
  step(3);
  EXPECT_EQ(notice()->getRewardRoot(), nullptr) << "confirmed: the dialog goes";
}

}  // namespace
}  // namespace lobbyscreen
