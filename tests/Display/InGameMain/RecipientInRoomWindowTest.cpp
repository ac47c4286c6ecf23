// The table in room drawn in a real window on the tests' own X server: the start buttons with the
// base score, the leave button and the right seat's ready mark, then after a click on start the
// matching wait with its seconds. LM_WINDOW_SHOTS=<folder> keeps the frames as table_in_room.png
// and table_matching.png.
#include <gtest/gtest.h>

#include "InRoomFixture.h"
#include "engine/core/window/SdlWindow.h"
#include "support/WindowFrame.h"

namespace {

class RecipientInRoomWindowTest : public inroom::InRoomFixture {
protected:
  RecipientInRoomWindowTest() { m_bWindowed = true; }
};

TEST_F(RecipientInRoomWindowTest, StartButtonsThenTheMatchingWaitAreDrawn) {
  runEmptyScene();
  seat(1)->m_nPlayerState = 3;
  ASSERT_NE(sitDown(0), nullptr);
  steps(0.5f);
  step(2);
  const windowtest::Frame inRoom(m_window.get(), "table_in_room.png");
  EXPECT_TRUE(inRoom.drawnOverCloth(control("Img_StartGame_button", "Btn_startgame")));
  EXPECT_TRUE(inRoom.drawnOverCloth(control("Panel_RightTips_playing", "Img_handup")));
  EXPECT_TRUE(inRoom.drawnOverCloth(control("But_tuifang_playing")));
  EXPECT_EQ(labelText("Label_ccDifen"), "房间0 底分50");

  clickOn(control("Img_StartGame_button", "Btn_startgame"));
  steps(2.f);
  EXPECT_EQ(waitSeconds(), "27");
  step(2);
  EXPECT_TRUE(windowtest::Frame(m_window.get(), "table_matching.png")
                  .drawnOverCloth(control("Panel_cuohe_playing", "Img_cuohe_playing")));
  EXPECT_FALSE(control("Img_StartGame_button")->isVisible());
}

}  // namespace
