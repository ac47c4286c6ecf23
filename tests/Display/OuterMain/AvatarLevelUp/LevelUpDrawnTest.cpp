// The level-up window drawn in a real window on the tests' own X server: the owned avatar with
// its level, bonus bars, skills and item strip, then the item chooser over it.
// LM_WINDOW_SHOTS=<folder> keeps the frames as level_up.png and level_up_items.png.
#include <gtest/gtest.h>

#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewExpItemSelect.h"
#include "LevelUpScreen.h"
#include "support/WindowFrame.h"

namespace levelupscreen {
namespace {

class LevelUpDrawnTest : public LevelUpScreenFixture {
protected:
  LevelUpDrawnTest() { m_bWindowed = true; }
};

TEST_F(LevelUpDrawnTest, TheWindowAndTheChooserAreDrawn) {
  own(kFox, 200, 31);
  openWindow(kFox);
  click(w("Button_add_all"));
  settle(60);
  {
    windowtest::Frame frame(m_window.get(), "level_up.png");
    const int ground = frame.colourAt(w("Img_container"), 0.01f, 0.5f);
    EXPECT_GE(ground, 0) << "inside the window";
    EXPECT_NE(frame.colourAt(w("Button_levelup"), 0.5f, 0.5f), ground);
    EXPECT_NE(frame.colourAt(w("LoadingBar_level_chengdi"), 0.3f, 0.5f), ground);
  }
  click(w("Button_addItem"));
  settle(30);
  auto* chooser = dynamic_cast<AvatarLevelUpViewExpItemSelect*>(window()->getViews()[5]);
  ASSERT_NE(chooser, nullptr);
  windowtest::Frame frame(m_window.get(), "level_up_items.png");
  cocos2d::ui::Widget* ok = NDisplay::FindNamedWidget(chooser->getPanel(), "Button_OK");
  ASSERT_NE(ok, nullptr);
  EXPECT_NE(frame.colourAt(ok, 0.5f, 0.5f), frame.colourAt(cocos2d::CCPoint(4, 4)));
}

}  // namespace
}  // namespace levelupscreen
