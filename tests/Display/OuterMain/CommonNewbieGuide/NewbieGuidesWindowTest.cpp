// The newbie guides drawn in a real window on the tests' own X server: the tournament's tips page
// and its first picture page over the lobby. LM_WINDOW_SHOTS=<folder> keeps the frames as
// guide_tips.png and guide_pictures.png.
#include <gtest/gtest.h>

#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyScreen.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

class NewbieGuidesWindowTest : public LobbyScreenFixture {
protected:
  NewbieGuidesWindowTest() { m_bWindowed = true; }
};

TEST_F(NewbieGuidesWindowTest, TheTipsAndThePicturesAreDrawnOverTheLobby) {
  openLobby();
  settle();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHOW_RVQ_NEWBIE_GUIDE, nullptr);
  settle(12);
  cocos2d::ui::Widget* text = control("Label_text");
  ASSERT_NE(text, nullptr);
  {
    windowtest::Frame frame(m_window.get(), "guide_tips.png");
    EXPECT_NE(frame.colourAt(text, 0.5f, 0.5f), frame.colourAt(cocos2d::CCPoint(4, 4))) << "the text is drawn";
  }
  clickOn(control("Btn_continue"));
  settle(30);
  cocos2d::ui::Widget* picture = control("Img_bg");
  ASSERT_NE(picture, nullptr);
  windowtest::Frame frame(m_window.get(), "guide_pictures.png");
  EXPECT_NE(frame.colourAt(picture, 0.5f, 0.5f), frame.colourAt(cocos2d::CCPoint(4, 4))) << "the page is drawn";
}

}  // namespace
}  // namespace lobbyscreen
