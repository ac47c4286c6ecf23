// The rank panels drawn in a window: the main page's rank panel beside the play modes with its
// friends' rows, the ranked lists with a global page over the ranked selection, and the record
// panel with its rows (each saved as a picture when LM_WINDOW_SHOTS names a folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"

#include "Display/OuterMain/RecipientOuterFightRank.h"
#include "Display/OuterMain/RecipientOuterFightRecord.h"
#include "Display/OuterMain/RecipientOuterRank.h"
#include "Source/GUI/CustomListView.h"
#include "Source/Scene/ListUIController/ScrollViewController.h"
#include "engine/core/base/CCArray.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/ScopedTimeZone.h"
#include "support/ScreenGeometry.h"
#include "support/WindowFrame.h"
#include "RankScreen.h"

namespace lobbyscreen {
namespace {

// Draws the lobby's rank panels in a window and checks them by sampled pixels, widget positions
// and label texts. Each case opens the lobby, plays the server by handing replies to the shared
// rank lists or the shared record store, lets the screen settle, and only then takes a WindowFrame
// to probe. Replies come before the frame because the checks need the rows already built. The base
// fixture resets the rank lists and server clock between cases, while the record store is emptied
// by the case that fills it.
class RankPanelsWindowTest : public RankScreenFixture {
protected:
  // Set in the constructor because gtest runs SetUp after it, so the flag already holds there.
  RankPanelsWindowTest() { m_bWindowed = true; }
  // The widget lies wholly inside the window.
  static void expectInside(const windowtest::Frame& frame, cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    // Two opposite corners, 2% in from the edges, are enough for an upright rectangle; a negative
    // colour counts as a point outside the frame.
    EXPECT_GE(frame.colourAt(widget, 0.02f, 0.02f), 0) << widget->getName();
    EXPECT_GE(frame.colourAt(widget, 0.98f, 0.98f), 0) << widget->getName();
  }
};

TEST_F(RankPanelsWindowTest, TheMainPageRankPanelStandsBesideThePlayModes) {
  openFitted();
  deliver(kFriends, 1, 12, 12, 3, kNow + 5 * 86400);
  settle(40);
  windowtest::Frame frame(m_window.get(), "lobby_rank_panel.png");
  cocos2d::ui::Widget* root = control(CRecipientOuterRank::kRootName);
  expectInside(frame, root);
  // Without this check an empty panel would still pass the position checks.
  LMScrollViewController* friends = panel<CRecipientOuterRank>()->getController(true);
  ASSERT_FALSE(friends->isEmpty());
  // The panel does not cover the last play mode.
  cocos2d::ui::Widget* mode = modeButton(4);
  // Both edges are compared in world space, so the parents' own offsets do not matter.
  const float modeRight = mode->convertToWorldSpace(cocos2d::CCPoint(mode->getSize().width, 0)).x;
  EXPECT_LE(modeRight, root->convertToWorldSpace(cocos2d::CCPointZero).x);
}

TEST_F(RankPanelsWindowTest, TheRankedListsAndTheRecordsOverTheRankedSelection) {
  // Record end times are printed in local time, so the expected text below holds only with the
  // zone fixed.
  lmtest::ScopedTimeZone zone("Asia/Shanghai");
  outer()->m_mapStringInfo[NDisplay::CRecipientOuterFightRecord::kStrExplanation] = "最近的排位赛";
  outer()->m_mapStringInfo[rankpanel::kStrDaysLeft] = "还剩%d天";
  openFitted();
  showRankedSelection();
  clickOn(control("Panel_Btns_Fight", "Button_Rank_Fight"));
  // 30 of 75 ranks, so the global list runs on past its first page.
  deliver(kGlobal, 1, 30, 75, 4);
  deliver(kFriends, 1, 8, 8, 2, kNow + 5 * 86400);
  settle(40);
  {
    windowtest::Frame frame(m_window.get(), "lobby_ranked_lists.png");
    expectInside(frame, control(CRecipientOuterFightRank::kRootName));
    auto* list =
        dynamic_cast<cocos2d::ui::CustomListView*>(control(CRecipientOuterFightRank::kRootName, "ListView02_Ranking"));
    ASSERT_NE(list, nullptr);
    // 30 rows mean the global page is on show, not the 8 friends delivered after it.
    EXPECT_EQ(list->getItems()->count(), 30u);
    expectInside(frame, control(CRecipientOuterFightRank::kRootName, "Pnl_Page"));
    // The days come from the friends' reply, as the global one carries a season end of 0: 5 *
    // 86400 seconds past the server clock gives 5.
    EXPECT_EQ(text(control(CRecipientOuterFightRank::kRootName), rankpanel::kExplanation), "还剩5天");
  }
  clickOn(control(CRecipientOuterFightRank::kRootName, "Btn_close"));
  settle();
  auto& strings = outer()->m_mapStringInfo;
  strings[NDisplay::CRecipientOuterFightRecord::kStrScore] = "积分%d";
  strings[NDisplay::CRecipientOuterFightRecord::kStrWinCount] = "%d胜%d分";
  clickOn(control("Panel_Btns_Fight", "Button_Record_Fight"));
  // The ranked unit here only notes a records request, so the test fills the store itself and then
  // sends the reply event, which carries no records.
  FightDuanRecord& history = LMDataManager::GetInstancePtr()->getCompetitiveData()->m_stFightDuanRecord;
  history = FightDuanRecord();
  history.chCount = 4;
  for (int i = 0; i < 4; ++i) {
    // The second value is the end time and the last the star change, i - 1: row 0 loses one (-1),
    // row 1 stays level (0), rows 2 and 3 gain (1 and 2).
    const int32_t values[6] = {9, 1718013540 + 3600 * i, 1200 + 50 * i, i, 10 * i, i - 1};
    std::copy(std::begin(values), std::end(values), history.aiRecords[i]);
  }
  LMFramework::LMEventParamBase reply;
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LGE_RSP_UI_FIGHT_RECORD, &reply);
  settle(40);
  windowtest::Frame frame(m_window.get(), "lobby_ranked_records.png");
  expectInside(frame, control(NDisplay::CRecipientOuterFightRecord::kRootName));
  auto* rows = dynamic_cast<cocos2d::ui::CustomListView*>(
      control(NDisplay::CRecipientOuterFightRecord::kRootName, "ListView_Record"));
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->getItems()->count(), 4u);
  auto* gain = dynamic_cast<cocos2d::ui::Widget*>(rows->getItems()->objectAtIndex(2));
  auto* loss = dynamic_cast<cocos2d::ui::Widget*>(rows->getItems()->objectAtIndex(0));
  // Compares drawn pixels at the same relative spot of each ground, so two rows that look alike
  // fail whatever their widgets are called.
  EXPECT_NE(frame.colourAt(gain->getChildByName("Img_BG_red"), 0.1f, 0.5f),
            frame.colourAt(loss->getChildByName("Img_BG_blue"), 0.1f, 0.5f))
      << "a gain and a loss on grounds of their own";
  // Every row's score, star change, games won and end time (date and minute) is seen whole.
  std::vector<std::string> values;
  // Four texts per row, 16 in all, with row r's end time at index 4 * r + 3.
  for (unsigned int i = 0; i < rows->getItems()->count(); ++i) {
    auto* row = dynamic_cast<cocos2d::ui::Widget*>(rows->getItems()->objectAtIndex(i));
    for (const char* name : {"Label_score", "Label_star", "Label_win_count", "Label_time"})
      values.push_back(text(row, name));
  }
  // Row 0's time: 1718013540 is 09:59 UTC, eight hours earlier than Shanghai.
  EXPECT_EQ(values[3], "2024/06/10/17:59");
  // One answer per text is expected, and a default-constructed string stands for a text that is
  // seen.
  EXPECT_EQ(screengeometry::WhyNotSeen(control(NDisplay::CRecipientOuterFightRecord::kRootName), values),
            std::vector<std::string>(values.size()));
  // The store outlives this case and the fixture's TearDown does not reset it.
  LMDataManager::GetInstancePtr()->getCompetitiveData()->m_stFightDuanRecord = FightDuanRecord();
}

}  // namespace
}  // namespace lobbyscreen
