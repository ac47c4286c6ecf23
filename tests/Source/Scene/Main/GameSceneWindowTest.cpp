// The table scene on the shipped in-game layout, drawn in a real window on the tests' own X
// server. LM_WINDOW_SHOTS=<folder> keeps the frame as table_scene.png.
#include <cstdlib>
#include <string>

#include "engine/ui/Layout.h"
#include "GameSceneFixture.h"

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

}  // namespace
}  // namespace gamescenetest
