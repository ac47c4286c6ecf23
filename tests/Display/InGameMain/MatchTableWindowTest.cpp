// The match table drawn in a real window on the tests' own X server: the enrolment panel with
// its rewards, sign-up counts and a notice, then the podium over the blurred table.
// LM_WINDOW_SHOTS=<folder> keeps the frames as match_enroll.png and match_final.png.
#include <gtest/gtest.h>

#include "MatchTableFixture.h"
#include "support/WindowFrame.h"

namespace {

class MatchTableWindowTest : public matchtable::MatchTableFixture {
protected:
  MatchTableWindowTest() { m_bWindowed = true; }
};

TEST_F(MatchTableWindowTest, EnrolmentPanelAndPodiumAreDrawn) {
  runEmptyScene();
  atMatchTable(2);
  // The match server's texts are GBK: 春季杯, 第1名：5000欢乐豆 and so on.
  Intro intro{0, 1, 5, 30, "\xb4\xba\xbc\xbe\xb1\xad", {}};
  intro.rows = {
      "\xb5\xda"
      "1\xc3\xfb\xa3\xba"
      "5000\xbb\xb6\xc0\xd6\xb6\xb9",
      "\xb5\xda"
      "2\xc3\xfb\xa3\xba"
      "3000\xbb\xb6\xc0\xd6\xb6\xb9",
      "\xb5\xda"
      "3\xc3\xfb\xa3\xba"
      "1000\xbb\xb6\xc0\xd6\xb6\xb9",
      "\xb5\xda"
      "4-10\xc3\xfb:200\xbb\xb6\xc0\xd6\xb6\xb9"};
  injectIntro(intro);
  // Enrolled players wait at the table: the match server's notice slides in.
  NovaMatch::MatchInfoRecord info;
  info.nPlayerStatus = 0;
  info.nSessionStatus = 0;
  const char kCentre[] =
      "\xb5\xda"
      "1\xc2\xd6$\xc7\xb0"
      "9\xc3\xfb\xbd\xfa\xbc\xb6";  // 第1轮$前9名晋级
  info.stRoundInfoExt.nRoundCenterStringLen = sizeof kCentre - 1;
  std::memcpy(info.stRoundInfoExt.szRoundCenterString, kCentre, sizeof kCentre - 1);
  injectMatchInfo(info);
  steps(0.5f);
  cocos2d::ui::Widget* panel = control("Pnl_MatchEnroll");
  ASSERT_NE(panel, nullptr);
  const windowtest::Frame enrolment(m_window.get(), "match_enroll.png");
  // The panel's own colour (250, 236, 210) at a bare spot near its top right corner.
  const int bare = enrolment.colourAt(panel, 0.98f, 0.98f);
  EXPECT_GT(bare >> 16, 200) << std::hex << bare;
  EXPECT_NE(enrolment.colourAt(control("Pnl_MatchEnroll", "Btn_Enroll"), 0.5f, 0.5f), bare)
      << "the enrol button is drawn";

  round()->m_bResultClosed = true;
  challenge()->m_strMatchName = "春季杯";
  NovaMatch::MatchInfoRecord end;
  end.nPlayerStatus = 0;
  end.nSessionStatus = 7;
  end.iRank = 1;
  const char kRewards[] = "a,40000001,5000,\xbb\xb6\xc0\xd6\xb6\xb9";  // 欢乐豆
  end.iDescLen = sizeof kRewards - 1;
  std::memcpy(end.szDesc, kRewards, sizeof kRewards - 1);
  injectMatchInfo(end);
  steps(1.0f);
  const windowtest::Frame finalBoard(m_window.get(), "match_final.png");
  cocos2d::ui::Widget* top = control("Panel_FinalChallenge", "Pnl_WinTop");
  ASSERT_NE(top, nullptr);
  const int podium = finalBoard.colourAt(top, 0.02f, 0.02f);
  EXPECT_GT(podium >> 16, (podium >> 8) & 0xff) << std::hex << podium;
  EXPECT_NE(finalBoard.colourAt(control("Panel_FinalChallenge", "Img_Gold"), 0.5f, 0.5f), podium)
      << "the gold medal is drawn";
  // Around the podium the table and its enrolment panel show blurred.
  const double before = enrolment.roughness(top), behind = finalBoard.roughness(top);
  EXPECT_GT(before, 0.01) << "the table has edges to blur";
  EXPECT_LT(behind, before / 3) << "sharp table " << before << ", behind the podium " << behind;
}

}  // namespace
