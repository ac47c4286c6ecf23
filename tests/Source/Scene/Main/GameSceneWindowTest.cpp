// The table scene on the shipped in-game layout, drawn in a real window on the tests' own X
// server. LM_WINDOW_SHOTS=<folder> keeps the frame as table_scene.png.
#include <cstdlib>
#include <string>

#include "engine/ui/Layout.h"
#include "support/ResizeNotice.h"
#include "GameSceneFixture.h"
#include "support/ViewInput.h"

namespace gamescenetest {
namespace {

class GameSceneWindowTest : public GameSceneFixture {
protected:
  GameSceneWindowTest() {
    m_bWindowed = true;
    m_resources = LM_RESOURCE_DIR;
  }
  struct Pixel {
    int r, g, b;
  };
  // The drawn pixel at a window point (y up).
  Pixel pixelAt(const std::vector<unsigned char>& frame, int width, int height, float x, float y) const {
    const int px = static_cast<int>(x), py = height - 1 - static_cast<int>(y);
    const unsigned char* p = &frame[(static_cast<size_t>(py) * width + px) * 4];
    return Pixel{p[0], p[1], p[2]};
  }
};

TEST_F(GameSceneWindowTest, TheTableShowsOnTheShippedLayoutAndLeavesItLoaded) {
  runEmptyScene();
  LMGameScene* table = enterTable(26);
  ASSERT_NE(table, nullptr);
  step(3);
  int width = 0, height = 0;
  const std::vector<unsigned char> frame = m_window->readFrame(&width, &height);
  ASSERT_EQ(width, static_cast<int>(kWidth));
  ASSERT_EQ(height, static_cast<int>(kHeight));
  const char* dir = std::getenv("LM_WINDOW_SHOTS");
  if (dir && *dir) {
    EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/table_scene.png"));
  }
  // The root's green table cloth, and the add-beans button's picture drawn over it.
  cocos2d::ui::Widget* add = LMGameScene::getGameLayout()->getOffspringByName("Btn_add_playing");
  ASSERT_NE(add, nullptr);
  const cocos2d::CCPoint button = add->convertToWorldSpaceAR(cocos2d::CCPoint(0, 0));
  EXPECT_GT(button.x, 100) << "the button sits in the bottom strip, not at its corner";
  const Pixel cloth = pixelAt(frame, width, height, 20, 300);
  const Pixel onButton = pixelAt(frame, width, height, button.x, button.y);
  EXPECT_GT(cloth.g, cloth.r) << "the table's green";
  EXPECT_NE(onButton.r * 65536 + onButton.g * 256 + onButton.b, cloth.r * 65536 + cloth.g * 256 + cloth.b)
      << "the button is drawn";
  leaveTable();
  EXPECT_NE(LMGameScene::getGameLayout(), nullptr);
}

// Fitted to the window, the table's title strip runs along its top edge with the window's own
// buttons at its right end, as in the lobby, however much wider the client is than the layout.
TEST_F(GameSceneWindowTest, TheFittedTableKeepsTheWindowsButtonsAtTheTitleStripsRightEnd) {
  runEmptyScene();
  LMGameScene* table = enterTable(26);
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(lmtest::SendResizeNotice());
  step(3);
  int width = 0, height = 0;
  const std::vector<unsigned char> frame = m_window->readFrame(&width, &height);
  cocos2d::ui::Widget* title = LMGameScene::getGameLayout()->getChildByName("Panel_title");
  ASSERT_NE(title, nullptr);
  EXPECT_NEAR(viewinput::WorldBox(title).getMaxX(), width, 1) << "the strip spans the window";
  const Pixel cloth = pixelAt(frame, width, height, 20, 300);
  for (const char* name : {"Btn_setting", "Btn_min", "Btn_max", "Btn_close"}) {
    cocos2d::ui::Widget* button = title->getOffspringByName(name);
    ASSERT_NE(button, nullptr) << name;
    const cocos2d::CCRect box = viewinput::WorldBox(button);
    EXPECT_LE(box.getMaxX(), width + 1) << name;
    EXPECT_LE(box.getMaxY(), height + 1) << name;
    const cocos2d::CCPoint middle = button->convertToWorldSpaceAR(cocos2d::CCPointZero);
    const Pixel drawn = pixelAt(frame, width, height, middle.x, middle.y);
    EXPECT_NE(drawn.r * 65536 + drawn.g * 256 + drawn.b, cloth.r * 65536 + cloth.g * 256 + cloth.b)
        << name << " is drawn";
  }
  cocos2d::ui::Widget* close = title->getOffspringByName("Btn_close");
  EXPECT_GE(viewinput::WorldBox(close).getMaxX(), width - 8.f) << "the close button ends the strip";
}

}  // namespace
}  // namespace gamescenetest
