// The seats' panels drawn in a real window on the tests' own X server: both opponents' information
// panels with names and beans and the landlord's mark, the personal information panel over the
// right seat, then the report form opened from its report button. LM_WINDOW_SHOTS=<folder> keeps
// the frames as table_seats.png, table_personal_info.png and table_report.png.
#include <gtest/gtest.h>

#include "Data/Sub/CommonInfoManager.h"
#include "SeatPanelsFixture.h"
#include "support/WindowFrame.h"

namespace {

class SeatPanelsWindowTest : public seatpanels::SeatPanelsFixture {
protected:
  SeatPanelsWindowTest() { m_bWindowed = true; }
  void TearDown() override {
    LMCommonInfoManager::getInstance()->m_vecPersonalInfoComplain.clear();
    LMCommonInfoManager::getInstance()->m_vecReportReason.clear();
    SeatPanelsFixture::TearDown();
  }
};

TEST_F(SeatPanelsWindowTest, SeatsThePersonalPanelAndTheReportFormAreDrawn) {
  runEmptyScene();
  seat(1)->SetNickname("右手玩家");
  seat(1)->m_n64Bean = 56000;
  seat(2)->SetNickname("左手玩家");
  seat(2)->m_n64Bean = 1200;
  LMCommonInfoManager::getInstance()->m_vecReportReason = {"作弊", "辱骂", "拖延时间"};
  ASSERT_NE(sitAt(0), nullptr);
  round()->m_nSceneID = 1000;
  LMCommonInfoManager::getInstance()->m_vecPersonalInfoComplain = {1000};
  GameSvr::TableMsg lord = msgOf(27);
  lord.stBody.stOrderResult.bLordChair = 2;
  inject(lord);
  steps(2.f);
  {
    const windowtest::Frame seats(m_window.get(), "table_seats.png");
    EXPECT_TRUE(seats.drawnOverCloth(control("Panel_Rightinformation", "Img_seatFrame")));
    EXPECT_TRUE(seats.drawnOverCloth(control("Panel_Leftinformation", "Img_Landlord_playing")));
  }

  pointAt(middleOf(control("Img_Rightxinxi_playing")));
  ASSERT_NE(personal->getPanel(), nullptr);
  step(2);
  EXPECT_TRUE(windowtest::Frame(m_window.get(), "table_personal_info.png")
                  .drawnOverCloth(personal->getPanel()->getChildByName("Img_mbg_grzl_small")));

  clickOn(personal->getPanel()->getChildByName("Btn_jubao_zuo_grzl"));
  steps(0.5f);
  EXPECT_TRUE(windowtest::Frame(m_window.get(), "table_report.png")
                  .drawnOverCloth(control("Panel_Root_jubao", "Img_jubao_bg")));
}

}  // namespace
