// The table in room drawn in a real window on the tests' own X server: the start buttons with the
// base score, the leave button and the right seat's ready mark, then after a click on start the
// matching wait with its seconds. LM_WINDOW_SHOTS=<folder> keeps the frames as table_in_room.png
// and table_matching.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "InRoomFixture.h"
#include "engine/core/window/SdlWindow.h"

namespace {

class RecipientInRoomWindowTest : public inroom::InRoomFixture {
protected:
  RecipientInRoomWindowTest() { m_bWindowed = true; }
  static int colourAt(const std::vector<unsigned char>& frame, int width, int height, const cocos2d::CCPoint& at) {
    const int px = static_cast<int>(at.x), py = height - 1 - static_cast<int>(at.y);
    const unsigned char* p = &frame[(static_cast<size_t>(py) * width + px) * 4];
    return p[0] * 65536 + p[1] * 256 + p[2];
  }
  // The frame now, kept under the name when shots are asked for; true when the widget's middle is
  // inside the window and drawn in another colour than the empty cloth.
  bool drawnOverCloth(cocos2d::ui::Widget* widget, const char* shot) {
    EXPECT_NE(widget, nullptr) << shot;
    if (!widget) return false;
    step(2);
    int width = 0, height = 0;
    const std::vector<unsigned char> frame = m_window->readFrame(&width, &height);
    const char* dir = std::getenv("LM_WINDOW_SHOTS");
    if (dir && *dir) {
      EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/" + shot));
    }
    const int cloth = colourAt(frame, width, height, cocos2d::CCPoint(20, 330));
    const cocos2d::CCSize size = widget->getSize();
    const cocos2d::CCPoint middle = widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    const bool inside = middle.x >= 0 && middle.x < width && middle.y >= 0 && middle.y < height;
    EXPECT_TRUE(inside) << shot;
    return inside && colourAt(frame, width, height, middle) != cloth;
  }
};

TEST_F(RecipientInRoomWindowTest, StartButtonsThenTheMatchingWaitAreDrawn) {
  runEmptyScene();
  seat(1)->m_nPlayerState = 3;
  ASSERT_NE(sitDown(0), nullptr);
  steps(0.5f);
  EXPECT_TRUE(drawnOverCloth(control("Img_StartGame_button", "Btn_startgame"), "table_in_room.png"));
  EXPECT_TRUE(drawnOverCloth(control("Panel_RightTips_playing", "Img_handup"), "table_in_room.png"));
  EXPECT_TRUE(drawnOverCloth(control("But_tuifang_playing"), "table_in_room.png"));
  EXPECT_EQ(labelText("Label_ccDifen"), "Room0 底分50");

  clickOn(control("Img_StartGame_button", "Btn_startgame"));
  steps(2.f);
  EXPECT_EQ(waitSeconds(), "27");
  EXPECT_TRUE(drawnOverCloth(control("Panel_cuohe_playing", "Img_cuohe_playing"), "table_matching.png"));
  EXPECT_FALSE(control("Img_StartGame_button")->isVisible());
}

}  // namespace
