// Popups over the lobby drawn in a real window: a popup's dim backdrop covers the whole lobby
// behind it, the player's head in the top bar included (its masked picture is drawn late, at
// the end of the frame, unless something covers it). LM_WINDOW_SHOTS=<folder> keeps the frames
// as backdrop_<popup>_before.png and backdrop_<popup>_after.png.
#include <gtest/gtest.h>

#include <string>

#include "Source/Scene/DetailTipsSprite.h"
#include "support/LobbyScreen.h"
#include "support/ViewInput.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

class PopupBackdropWindowTest : public LobbyScreenFixture {
protected:
  PopupBackdropWindowTest() { m_bWindowed = true; }
  void TearDown() override {
    DetailTipsSprite::purgeInstance();
    LobbyScreenFixture::TearDown();
  }
  // A window or server event for the lobby, as a command from an icon or the server raises it.
  void offer(int nType, int nEventID) {
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    events->SendEventToHandler(nType, nEventID, nullptr, events->GetHandlerByName(LMOuterMainScene::kSceneName),
                               LMFramework::LMEventHandle::None());
    step();
  }
};

int Channel(int colour, int shift) { return (colour >> shift) & 0xff; }

TEST_F(PopupBackdropWindowTest, APopupsBackdropDimsTheHeadInTheTopBar) {
  struct Case {
    const char* name;
    const char* root;    // the popup's full-screen root, its backdrop 150 of 255 black
    const char* inner;   // the popup's own panel, clear of the head
    const char* button;  // the title bar's button that asks for it; none: the command's event
  };
  const Case cases[] = {
      {"daily_reward", "Panel_DailyReward_root", "Panel_Layout", nullptr},
      {"settings", "Pnl_Setting", "Pnl_Setting_Box", "Btn_setting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openFitted();
    cocos2d::ui::Widget* head = control("Panel_top_main", "Panel_headTop_main");
    ASSERT_NE(head, nullptr);
    const cocos2d::CCRect headBox = viewinput::WorldBox(head);
    const cocos2d::CCPoint onHead(headBox.getMidX(), headBox.getMidY());
    const std::string shot = std::string("backdrop_") + c.name;
    const windowtest::Frame before(m_window.get(), shot + "_before.png");
    const int lit = before.colourAt(onHead);
    // The head's picture, not the top bar's strip around it.
    ASSERT_GE(lit, 0);
    ASSERT_NE(lit, before.colourAt(control("Panel_top_main", "ImgTopBg_main"), 0.99f, 0.5f));

    if (c.button) {
      // The click reaches the UI's event centre, which hands the request to the lobby.
      log.clear();
      clickOn(control("Panel_title", c.button));
      const std::string asked =
          "lm_mainUI " + std::to_string(LM_EV_TP_UI_EVENT) + "," + std::to_string(LM_EV_UIE_SHOW_SETTING);
      ASSERT_EQ(only({"lm_mainUI"}), Log{asked});
      offer(LM_EV_TP_UI_EVENT, LM_EV_UIE_SHOW_SETTING);
    } else {
      offer(LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_DAILY_REWARD);
    }
    step(20);
    cocos2d::ui::Widget* root = control(c.root);
    ASSERT_TRUE(root && root->isVisible()) << "the popup is open";
    cocos2d::ui::Widget* inner = root->getOffspringByName(c.inner);
    ASSERT_NE(inner, nullptr);
    ASSERT_FALSE(viewinput::WorldBox(inner).intersectsRect(headBox)) << "only the backdrop lies over the head";
    const windowtest::Frame after(m_window.get(), shot + "_after.png");
    const int dimmed = after.colourAt(onHead);
    // Black at 150 of 255 over the picture: each channel keeps 105 of 255.
    for (int shift : {16, 8, 0}) {
      const int want = Channel(lit, shift) * 105 / 255;
      EXPECT_NEAR(Channel(dimmed, shift), want, 8) << "channel " << shift << ": lit " << Channel(lit, shift)
                                                   << ", under the backdrop " << Channel(dimmed, shift);
    }
    runEmptyScene();
    step();
  }
}

}  // namespace
}  // namespace lobbyscreen
