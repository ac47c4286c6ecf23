// The seats' panels drawn in a real window on the tests' own X server: both opponents' information
// panels with names and beans and the landlord's mark, the personal information panel over the
// right seat, then the report form opened from its report button. LM_WINDOW_SHOTS=<folder> keeps
// the frames as table_seats.png, table_personal_info.png and table_report.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "SeatPanelsFixture.h"
#include "engine/core/window/SdlWindow.h"

namespace {

class SeatPanelsWindowTest : public seatpanels::SeatPanelsFixture {
protected:
  SeatPanelsWindowTest() { m_bWindowed = true; }
  void TearDown() override {
    LMCommonInfoManager::getInstance()->m_vecPersonalInfoComplain.clear();
    LMCommonInfoManager::getInstance()->m_vecReportReason.clear();
    SeatPanelsFixture::TearDown();
  }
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
    const int cloth = colourAt(frame, width, height, cocos2d::CCPoint(780, 100));
    const cocos2d::CCSize size = widget->getSize();
    const cocos2d::CCPoint middle = widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    const bool inside = middle.x >= 0 && middle.x < width && middle.y >= 0 && middle.y < height;
    EXPECT_TRUE(inside) << shot;
    return inside && colourAt(frame, width, height, middle) != cloth;
  }
};

TEST_F(SeatPanelsWindowTest, SeatsThePersonalPanelAndTheReportFormAreDrawn) {
  runEmptyScene();
  seat(1)->SetNickname("RightPlayer");
  seat(1)->m_n64Bean = 56000;
  seat(2)->SetNickname("LeftPlayer");
  seat(2)->m_n64Bean = 1200;
  LMCommonInfoManager::getInstance()->m_vecReportReason = {"Cheating", "Abuse", "Stalling"};
  ASSERT_NE(sitAt(0), nullptr);
  round()->m_nSceneID = 1000;
  LMCommonInfoManager::getInstance()->m_vecPersonalInfoComplain = {1000};
  GameSvr::TableMsg lord = msgOf(27);
  lord.stBody.stOrderResult.bLordChair = 2;
  inject(lord);
  steps(2.f);
  EXPECT_TRUE(drawnOverCloth(control("Panel_Rightinformation", "Img_seatFrame"), "table_seats.png"));
  EXPECT_TRUE(drawnOverCloth(control("Panel_Leftinformation", "Img_Landlord_playing"), "table_seats.png"));

  pointAt(middleOf(control("Img_Rightxinxi_playing")));
  ASSERT_NE(personal->getPanel(), nullptr);
  EXPECT_TRUE(drawnOverCloth(personal->getPanel()->getChildByName("Img_mbg_grzl_small"), "table_personal_info.png"));

  clickOn(personal->getPanel()->getChildByName("Btn_jubao_zuo_grzl"));
  steps(0.5f);
  EXPECT_TRUE(drawnOverCloth(control("Panel_Root_jubao", "Img_jubao_bg"), "table_report.png"));
}

}  // namespace
