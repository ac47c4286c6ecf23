// The result board's details as a player meets them on the shown board: the limited lines'
// icons and five-second tips, the multiple detail under the pointer, the round's detail popup
// by its button, the experience bar counting the levels up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <string>

#include "Display/Logic/ResizeManager.h"
#include "ResultBoardFixture.h"

namespace {

using resultboard::Log;
using RecipientResultDetailTest = resultboard::ResultBoardFixture;

// The win limits of the seats (view chair = server chair): tip text and kind.
void limitSeat(GameSvr::TableMsg& msg, int chair, const char* text, int kind) {
  auto& tip = msg.stBody.stResult.astWinLimitTips[chair];
  tip.nWinLimitTipsLen = static_cast<int>(std::strlen(text));
  std::memcpy(tip.szWinLimitTips, text, std::strlen(text));
  msg.stBody.stResult.aiValue2[chair] = kind;
}

// Which seats are limited decides the icons and which tip opens by itself. No landlord: the
// lines are the player, the left seat, the right seat.
TEST_F(RecipientResultDetailTest, LimitedLinesShowTheirIconAndOneTipOpensWhenItIsClearWhose) {
  atTable();
  const struct {
    const char* what;
    int limited[3];  // kind per chair, 0 none
    const char* icons[3];
    int tipLine;  // the tip that opens by itself, -1 none
  } kCases[] = {
      {"only the left seat", {0, 0, 1}, {nullptr, "Img_LimitedBtnCeiling", nullptr}, 1},
      {"the player and the right seat", {3, 7, 0}, {"Img_LimitedBtnBroken", nullptr, "Img_LimitedBtnUnknown"}, 0},
      {"both others", {0, 2, 1}, {nullptr, "Img_LimitedBtnCeiling", "Img_LimitedBtnCeiling"}, -1},
  };
  const int chairOfLine[3] = {0, 2, 1};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    GameSvr::TableMsg msg = result({50, -25, -25});
    for (int chair = 0; chair < 3; ++chair)
      if (c.limited[chair] != 0) limitSeat(msg, chair, "Capped at the table's limit", c.limited[chair]);
    inject(msg);
    toShownBoard();
    for (int line = 0; line < 3; ++line) {
      for (const char* icon : {"Img_LimitedBtnUnknown", "Img_LimitedBtnCeiling", "Img_LimitedBtnBroken"})
        EXPECT_EQ(onLine(line, icon)->isVisible(), c.icons[line] && std::string(icon) == c.icons[line])
            << line << " " << icon;
      EXPECT_EQ(onLine(line, "Img_Limited")->isVisible(), line == c.tipLine) << line;
      const bool limited = c.limited[chairOfLine[line]] != 0;
      EXPECT_EQ(textOf(onLine(line, "Lbl_Desc")), limited ? "Capped at the table's limit" : "") << line;
      if (limited) {
        auto* desc = dynamic_cast<cocos2d::ui::Label*>(onLine(line, "Lbl_Desc"));
        EXPECT_EQ(onLine(line, "Img_Limited")->getSize().width,
                  static_cast<float>(static_cast<int>(desc->getContentSize().width) + 24))
            << "the tip fits its text";
      }
    }
    if (c.tipLine >= 0) {
      steps(5.1f);
      EXPECT_FALSE(onLine(c.tipLine, "Img_Limited")->isVisible()) << "closed after five seconds";
    }
    clickOn(onBoard("Btn_Close"));
  }
}

// The pointer on an icon opens its line's tip and closes it when it leaves; over a tip already
// open it does not give the tip more time.
TEST_F(RecipientResultDetailTest, HoveringALimitIconOpensItsTipWithoutRestartingAnOpenOne) {
  atTable();
  GameSvr::TableMsg msg = result({50, -25, -25});
  limitSeat(msg, 2, "Capped", 1);
  inject(msg);
  toShownBoard();
  cocos2d::ui::Widget* icon = onLine(1, "Img_LimitedBtnCeiling");
  cocos2d::ui::Widget* tip = onLine(1, "Img_Limited");
  ASSERT_TRUE(tip->isVisible());
  steps(3.0f);
  log.clear();
  moveOnto(icon);
  EXPECT_TRUE(tip->isVisible());
  EXPECT_EQ(only({"sound"}).size(), 1u) << "the hover sound";
  steps(2.1f);
  EXPECT_FALSE(tip->isVisible()) << "still the first five seconds";
  moveAway();
  moveOnto(icon);
  EXPECT_TRUE(tip->isVisible()) << "a closed tip opens again";
  moveAway();
  EXPECT_FALSE(tip->isVisible()) << "and closes when the pointer leaves";
}

// The multiple detail opens under the pointer with the round's multiples and the player's own.
TEST_F(RecipientResultDetailTest, MultipleDetailShowsTheKindsTheLandlordsAndTheOwnMultiple) {
  atTable();
  const struct {
    const char* what;
    int32_t kinds[6];
    int lordChair;  // -1 none
    int32_t lordMulti;
    int64_t own;
    const char* labels[6];
    const char* sums[4];  // common, landlord's, own, total
  } kCases[] = {
      {"plain", {2, 1, 3, 1, 1, 1}, 1, 2, 24, {"x2", "--", "x3", "--", "--", "--"}, {"6", "x2", "x2", "24"}},
      {"a zero kind divides by one",
       {0, 2, 1, 1, 1, 1},
       1,
       2,
       8,
       {"--", "x2", "--", "--", "--", "--"},
       {"0", "x2", "x4", "8"}},
      {"no landlord and no multiple",
       {1, 1, 1, 1, 1, 1},
       -1,
       0,
       0,
       {"--", "--", "--", "--", "--", "--"},
       {"1", "x0", "x0", "0"}},
      {"no landlord", {1, 1, 1, 1, 1, 1}, -1, 0, 3, {"--", "--", "--", "--", "--", "--"}, {"1", "x1", "x3", "3"}},
      {"a quotient below one",
       {2, 1, 1, 1, 1, 1},
       2,
       4,
       4,
       {"x2", "--", "--", "--", "--", "--"},
       {"2", "x4", "x1", "4"}},
      {"a negative multiple",
       {1, 1, 1, 1, 1, 1},
       1,
       2,
       -5,
       {"--", "--", "--", "--", "--", "--"},
       {"1", "x2", "x0", "-5"}},
  };
  seat(0)->SetNickname("Twelve bytes and more");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    for (int8_t v = 0; v < 3; ++v) seat(v)->m_bLord = v == c.lordChair;
    injectResult({-40, 20, 20});
    toShownBoard();
    for (int k = 0; k < 6; ++k) round()->m_stMultiDetail[0].astDetail[k].TypeCount = c.kinds[k];
    if (c.lordChair >= 0) seat(static_cast<int8_t>(c.lordChair))->m_eMulti = c.lordMulti;
    seat(0)->m_n64Multi = c.own;
    cocos2d::ui::Widget* detail = onLine(0, "Img_Detail");
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->isVisible());
    moveOnto(onBoard("Img_DetailBtn"));
    EXPECT_TRUE(detail->isVisible());
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(textOf(detail->getOffspringByName(("Label_MultiNum_0" + std::to_string(k + 1)).c_str())), c.labels[k])
          << k;
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(textOf(detail->getOffspringByName(("Label_beishuNum_0" + std::to_string(k + 1)).c_str())), c.sums[k])
          << k;
    EXPECT_EQ(textOf(detail->getOffspringByName("Label_MultiShenFen_01")), "Twelve bytes");
    moveAway();
    EXPECT_FALSE(detail->isVisible());
    clickOn(onBoard("Btn_Close"));
  }
}

// The landlord's line offers the round's detail: its button opens the popup beside it and
// closes it again; a touch elsewhere closes it; after a resize it stays beside the button.
TEST_F(RecipientResultDetailTest, DetailPopupOpensBesideItsButtonAndClosesOnATouchElsewhere) {
  atTable();
  seat(1)->m_bLord = true;
  GameSvr::TableMsg msg = result({30, -60, 30});
  const char kText[] = "Spring x2, bomb x2";
  msg.stBody.stResult.nResultTextLen = sizeof kText - 1;
  std::memcpy(msg.stBody.stResult.szResultText, kText, sizeof kText - 1);
  inject(msg);
  toShownBoard();
  cocos2d::ui::Widget* button = onLine(2, "Btn_LimitedBtnDetail");
  EXPECT_TRUE(button->isVisible()) << "on the landlord's line";
  EXPECT_FALSE(onLine(0, "Btn_LimitedBtnDetail")->isVisible());
  cocos2d::ui::Widget* popup = onBoard("Panel_Detail_Result");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(textOf(popup->getOffspringByName("Label_content_result")), kText);
  EXPECT_FALSE(popup->isVisible());
  const auto besideButton = [&] {
    const cocos2d::CCPoint world = button->getPositionInWorld();
    const cocos2d::CCPoint at = popup->getParent()->convertToNodeSpace(world);
    EXPECT_FLOAT_EQ(popup->getPosition().x, at.x - 246.f);
    EXPECT_FLOAT_EQ(popup->getPosition().y, at.y + 17.f);
  };

  steps(1.0f);  // the board's coming-in animation has ended
  clickOn(button);
  EXPECT_TRUE(popup->isVisible());
  besideButton();
  steps(0.4f);  // not a double click
  clickOn(button);
  EXPECT_FALSE(popup->isVisible()) << "the button toggles it";
  steps(0.4f);
  clickOn(button);
  clickAt(cocos2d::CCPoint(20, 20));
  EXPECT_FALSE(popup->isVisible()) << "a touch outside the popup and its button";

  steps(0.4f);
  clickOn(button);
  cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1200, 700);
  NDisplay::CResizeManager::getInstance()->EventProc(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr, {});
  step();
  EXPECT_TRUE(popup->isVisible());
  besideButton();
}

// The bar runs from the old level's share to the new level's when the buttons have come in,
// counting the level up at each wrap; a level gained is announced once.
TEST_F(RecipientResultDetailTest, ExperienceBarCountsTheLevelsUpAndAnnouncesTheLevelGainedOnce) {
  atTable();
  GameSvr::TableMsg msg = result({30, -15, -15});
  msg.stBody.stResult.aiOldLevel[0] = 3;
  msg.stBody.stResult.aiOldExperience[0] = 70;
  msg.stBody.stResult.aiLevel[0] = 5;
  msg.stBody.stResult.aiExperience[0] = 40;
  msg.stBody.stResult.aiExpAddition[0] = 170;
  inject(msg);
  auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(onBoard("Ldb_Exp"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercent(), 70);
  EXPECT_EQ(textOf(onBoard("Lbl_Lv")), "LV.3");
  EXPECT_EQ(textOf(onBoard("Lbl_AddExp")), "+170");
  toShownBoard();
  // The bar from 70 to 240: it wraps twice, the level label counting up at each wrap, and its
  // last round stops short of 40.
  std::vector<std::string> levels;
  std::vector<int> percents;
  for (int frame = 0; frame < 240; ++frame) {
    const std::string shown = textOf(onBoard("Lbl_Lv"));
    if (levels.empty() || levels.back() != shown) levels.push_back(shown);
    if (percents.empty() || percents.back() != bar->getPercent()) percents.push_back(bar->getPercent());
    step();
  }
  EXPECT_EQ(levels, (std::vector<std::string>{"LV.3", "LV.4", "LV.5"}));
  ASSERT_GE(percents.size(), 3u);
  EXPECT_EQ(percents.front(), 70);
  std::vector<size_t> wraps;
  for (size_t i = 1; i < percents.size(); ++i)
    if (percents[i] < percents[i - 1]) wraps.push_back(i);
  ASSERT_EQ(wraps.size(), 2u);
  const int lastRound = *std::max_element(percents.begin() + static_cast<long>(wraps[1]), percents.end() - 1);
  EXPECT_LE(lastRound, 40);
  EXPECT_GE(lastRound, 30);
  EXPECT_EQ(percents.back(), 100) << "a run past a level ends on a full bar";
  EXPECT_EQ(only({"bus 100470"}).size(), 1u);
  clickOn(onBoard("Btn_Close"));
  log.clear();

  msg.stBody.stResult.aiLevel[0] = 3;
  msg.stBody.stResult.aiExperience[0] = 90;
  inject(msg);
  toShownBoard();
  steps(3.0f);
  EXPECT_EQ(bar->getPercent(), 90);
  EXPECT_EQ(textOf(onBoard("Lbl_Lv")), "LV.3");
  EXPECT_TRUE(only({"bus 100470"}).empty()) << "no level gained";
}

// The levels are the server's: a jump far beyond the old level runs the bar to its end and
// announces the level gained once, its figures held at the int range's bound.
TEST_F(RecipientResultDetailTest, ALevelJumpBeyondTheIntRangeStillRunsTheBarToTheLevelUp) {
  atTable();
  inject(levelled(result({30, -15, -15}), 1, 0, 2000000000, 0));
  toShownBoard();
  auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(onBoard("Ldb_Exp"));
  ASSERT_NE(bar, nullptr);
  for (int second = 0; second < 20 && only({"bus 100470"}).empty(); ++second) steps(1.0f);
  EXPECT_EQ(only({"bus 100470"}).size(), 1u);
  EXPECT_EQ(bar->getPercent(), 100);
  clickOn(onBoard("Btn_Close"));
}

}  // namespace
