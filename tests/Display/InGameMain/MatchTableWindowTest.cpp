// The match table drawn in a real window on the tests' own X server: the enrolment panel with
// its rewards, sign-up counts and a notice, then the podium over the blurred table.
// LM_WINDOW_SHOTS=<folder> keeps the frames as match_enroll.png and match_final.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MatchTableFixture.h"
#include "engine/core/window/SdlWindow.h"

namespace {

class MatchTableWindowTest : public matchtable::MatchTableFixture {
protected:
  MatchTableWindowTest() { m_bWindowed = true; }

  // The colour at a point of the widget in the last frame, as 0xRRGGBB.
  int colourAt(cocos2d::ui::Widget* widget, float fx, float fy) {
    int width = 0, height = 0;
    const std::vector<unsigned char> frame = m_window->readFrame(&width, &height);
    const cocos2d::CCSize size = widget->getSize();
    const cocos2d::CCPoint at = widget->convertToWorldSpace(cocos2d::CCPoint(size.width * fx, size.height * fy));
    const int px = static_cast<int>(at.x), py = height - 1 - static_cast<int>(at.y);
    const unsigned char* p = &frame[(static_cast<size_t>(py) * width + px) * 4];
    return p[0] * 65536 + p[1] * 256 + p[2];
  }
  void keep(const char* name) {
    const char* dir = std::getenv("LM_WINDOW_SHOTS");
    if (dir && *dir) {
      EXPECT_TRUE(m_window->saveLastFrame(std::string(dir) + "/" + name));
    }
  }
};

TEST_F(MatchTableWindowTest, EnrolmentPanelAndPodiumAreDrawn) {
  runEmptyScene();
  atMatchTable(2);
  Intro intro{0, 1, 5, 30, "Spring Cup", {}};
  intro.rows = {
      "1st\xa3\xba"
      "5000 beans",
      "2nd\xa3\xba"
      "3000 beans",
      "3rd\xa3\xba"
      "1000 beans",
      "4th-10th:200 beans"};
  injectIntro(intro);
  // Enrolled players wait at the table: the match server's notice slides in.
  NovaMatch::MatchInfoRecord info;
  info.nPlayerStatus = 0;
  info.nSessionStatus = 0;
  const char kCentre[] = "Round 1$Top 9 go on";
  info.stRoundInfoExt.nRoundCenterStringLen = sizeof kCentre - 1;
  std::memcpy(info.stRoundInfoExt.szRoundCenterString, kCentre, sizeof kCentre - 1);
  injectMatchInfo(info);
  steps(0.5f);
  cocos2d::ui::Widget* panel = control("Pnl_MatchEnroll");
  ASSERT_NE(panel, nullptr);
  keep("match_enroll.png");
  // The panel's own colour (250, 236, 210) at a bare spot near its top right corner.
  const int bare = colourAt(panel, 0.98f, 0.98f);
  EXPECT_GT(bare >> 16, 200) << std::hex << bare;
  EXPECT_NE(colourAt(control("Pnl_MatchEnroll", "Btn_Enroll"), 0.5f, 0.5f), bare) << "the enrol button is drawn";

  round()->m_bResultClosed = true;
  challenge()->m_strMatchName = "Spring Cup";
  NovaMatch::MatchInfoRecord end;
  end.nPlayerStatus = 0;
  end.nSessionStatus = 7;
  end.iRank = 1;
  const char kRewards[] = "a,40000001,5000,Beans";
  end.iDescLen = sizeof kRewards - 1;
  std::memcpy(end.szDesc, kRewards, sizeof kRewards - 1);
  injectMatchInfo(end);
  steps(1.0f);
  keep("match_final.png");
  cocos2d::ui::Widget* top = control("Panel_FinalChallenge", "Pnl_WinTop");
  ASSERT_NE(top, nullptr);
  const int podium = colourAt(top, 0.02f, 0.02f);
  EXPECT_GT(podium >> 16, (podium >> 8) & 0xff) << std::hex << podium;
  EXPECT_NE(colourAt(control("Panel_FinalChallenge", "Img_Gold"), 0.5f, 0.5f), podium) << "the gold medal is drawn";
}

}  // namespace
