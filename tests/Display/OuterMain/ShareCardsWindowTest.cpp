// The share cards drawn in a real window over the fitted lobby: the event card with its hand, the
// picture the save writes from it (the card's own pixels, not a blank), and the new-role dialog.
// LM_WINDOW_SHOTS=<folder> keeps the frames as share_event_card.png and share_new_role.png, and
// the saved picture as share_saved_card.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Data/Sub/PingoShareData.h"
#include "Display/CommonRecipient/PingoShare/RecipientCommonShare.h"
#include "Display/CommonRecipient/PingoShare/RecipientPingoShare.h"
#include "GameLogic/Logic/BehaviorPingoShare.h"
#include "engine/core/textures/CCImage.h"
#include "gen/GameLogic/MRReactRtiMsgPara/MRReactRtiMsgPara.h"
#include "support/LobbyScreen.h"
#include "support/ScriptedSaveDialog.h"
#include "support/TempDir.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

class ShareCardsWindowTest : public LobbyScreenFixture {
protected:
  ShareCardsWindowTest() { m_bWindowed = true; }
  void TearDown() override {
    LMDataManager::GetInstancePtr()->getPingoShareData()->reset();
    LobbyScreenFixture::TearDown();
  }
  static bool fits(cocos2d::ui::Widget* widget) {
    const cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
    const cocos2d::CCRect box = viewinput::WorldBox(widget);
    return box.getMinX() >= 0 && box.getMinY() >= 0 && box.getMaxX() <= win.width && box.getMaxY() <= win.height;
  }

  lmtest::TempDir pictures;
  lmtest::ScopedSaveDialog saveDialog;
};

TEST_F(ShareCardsWindowTest, TheEventCardItsSavedPictureAndTheNewRoleDialogAreDrawn) {
  LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0)->SetNickname("安妮");
  openFitted();
  MRReactRtiMsgPara::CNotifyShareInfo offer;
  offer.iTemplateId = 2000;
  offer.nTransparentParamLen = 2;
  offer.TransparentparamList[0] = 1;
  offer.TransparentparamList[1] = 2000;
  const unsigned char hand[] = {3, 16, 29, 42, 53, 54};
  offer.set_szCardSet(hand, sizeof hand);
  const std::string title = "王炸加春天";
  offer.set_szShareToLanYardTitle(title.data(), title.size());
  NLogic::CBehaviorPingoShare unit;
  unit.onShareInfoNotify(offer);
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_LOCAL_UI_NEXT_SAHRE, nullptr);
  step(30);
  auto* card = panel<CRecipientCommonShare>();
  ASSERT_NE(card, nullptr);
  cocos2d::ui::Widget* shown = card->getCurrentPanel();
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(shown->isVisible());
  {
    windowtest::Frame frame(m_window.get(), "share_event_card.png");
    for (const char* name : {"Img_Center", "CBtn_Save", "Btn_Close", "Panel_Card"}) {
      cocos2d::ui::Widget* widget = shown->getOffspringByName(name);
      ASSERT_NE(widget, nullptr) << name;
      EXPECT_TRUE(fits(widget)) << name;
      EXPECT_GE(frame.colourAt(widget, 0.5f, 0.5f), 0) << name;
    }
  }
  // The saved picture holds the card as drawn: more than one colour.
  saveDialog.script.path = pictures.file("card.png");
  clickOn(shown->getOffspringByName("CBtn_Save"));
  step(2);
  cocos2d::CCImage saved;
  ASSERT_TRUE(saved.initWithImageFile(pictures.file("card.png").c_str()));
  EXPECT_EQ(saved.getWidth(), 600);
  EXPECT_EQ(saved.getHeight(), 380);
  const unsigned char* p = saved.getData();
  const int channels = saved.hasAlpha() ? 4 : 3;
  int differing = 0;
  for (size_t i = channels; i + 2 < saved.getDataLen(); i += static_cast<size_t>(channels) * 97)
    if (p[i] != p[0] || p[i + 1] != p[1] || p[i + 2] != p[2]) ++differing;
  EXPECT_GT(differing, 10) << "a blank picture";
  if (const char* dir = std::getenv("LM_WINDOW_SHOTS"))
    saved.saveToFile((std::string(dir) + "/share_saved_card.png").c_str(), false);
  step(200);
  clickOn(shown->getOffspringByName("Btn_Close"));

  LMFramework::LMEventParamBase grant;
  grant.nParam1 = 10180000;
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_ROLE_SHARE, &grant);
  step(40);
  auto* queue = panel<CRecipientPingoShare>();
  ASSERT_NE(queue->getRoleDialog(), nullptr);
  {
    windowtest::Frame frame(m_window.get(), "share_new_role.png");
    for (const char* name : {"Img_Role", "Btn_Share", "Btn_OK", "Btn_Close", "Img_Name"}) {
      cocos2d::ui::Widget* widget = queue->getRoleDialog()->getOffspringByName(name);
      ASSERT_NE(widget, nullptr) << name;
      EXPECT_TRUE(fits(widget)) << name;
      EXPECT_GE(frame.colourAt(widget, 0.5f, 0.5f), 0) << name;
    }
  }
}

}  // namespace
}  // namespace lobbyscreen
