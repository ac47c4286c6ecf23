// The ranked-games record panel as a player uses it: asked for on every lobby entry and every
// opening (the ranked pair's button, the open event), rows rebuilt from a successful reply of
// the ranked unit (score, star change on its red or blue ground with its outline, games won with
// the points, the end time in local time), a failed reply keeping them, and closing with the
// ranked panel shown or its leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Display/OuterMain/RecipientOuterFightRecord.h"
#include "Source/GUI/CustomListView.h"
#include "engine/ui/Label.h"
#include "engine/core/base/CCArray.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/ScopedTimeZone.h"
#include "RankScreen.h"

namespace lobbyscreen {
namespace {

using Records = NDisplay::CRecipientOuterFightRecord;

struct Record {
  int32_t endTime, score, wins, points, stars;
};

class FightRecordPanelTest : public RankScreenFixture {
protected:
  void SetUp() override {
    RankScreenFixture::SetUp();
    auto& strings = outer()->m_mapStringInfo;
    strings[Records::kStrScore] = "Score %d";
    strings[Records::kStrWinCount] = "%d wins %d pts";
    strings[Records::kStrExplanation] = "your last ranked runs";
  }
  void TearDown() override {
    LMDataManager::GetInstancePtr()->getCompetitiveData()->m_stFightDuanRecord = FightDuanRecord();
    RankScreenFixture::TearDown();
  }
  // The ranked unit's reply: the records stored, then the reply event with its result.
  static void reply(int result, const std::vector<Record>& records) {
    FightDuanRecord& history = LMDataManager::GetInstancePtr()->getCompetitiveData()->m_stFightDuanRecord;
    if (result == 0) {
      history = FightDuanRecord();
      history.chCount = static_cast<int8_t>(records.size());
      for (size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        const int32_t values[6] = {9, r.endTime, r.score, r.wins, r.points, r.stars};
        std::copy(std::begin(values), std::end(values), history.aiRecords[i]);
      }
    }
    LMFramework::LMEventParamBase param;
    param.nResult = result;
    CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LGE_RSP_UI_FIGHT_RECORD, &param);
  }
  Records* records() { return panel<Records>(); }
  std::vector<cocos2d::ui::Widget*> rows() {
    std::vector<cocos2d::ui::Widget*> out;
    cocos2d::ui::CustomListView* view = records() ? records()->getListView() : nullptr;
    for (unsigned int i = 0; view && i < view->getItems()->count(); ++i)
      out.push_back(dynamic_cast<cocos2d::ui::Widget*>(view->getItems()->objectAtIndex(i)));
    return out;
  }
  // A row as "score | star (ground) | wins | time".
  static std::string line(cocos2d::ui::Widget* row) {
    const bool red = row->getChildByName("Img_BG_red")->isVisible();
    const bool blue = row->getChildByName("Img_BG_blue")->isVisible();
    return text(row, "Label_score") + " | " + text(row, "Label_star") + (red ? " red" : "") + (blue ? " blue" : "") +
           " | " + text(row, "Label_win_count") + " | " + text(row, "Label_time");
  }
  cocos2d::ui::Widget* recordButton() { return control("Panel_Btns_Fight", "Button_Record_Fight"); }
};

TEST_F(FightRecordPanelTest, EveryEntryAndOpeningAsksForTheRecords) {
  openLobby();
  EXPECT_EQ(only({"fight record"}), Log{"fight record"});
  ASSERT_NE(records(), nullptr);
  EXPECT_FALSE(records()->isPanelShown());
  EXPECT_EQ(text(control(Records::kRootName), "Label_shuoming_main"), "your last ranked runs");
  const float hidden = control(Records::kRootName)->getPositionX();

  showRankedSelection();
  log.clear();
  clickOn(recordButton());
  settle();
  EXPECT_EQ(only({"fight record", "statistic 29000"}), (Log{"statistic 29000 29009", "fight record"}));
  EXPECT_TRUE(records()->isPanelShown());
  EXPECT_EQ(control(Records::kRootName)->getPositionX(), 0.f) << "the appear timeline brought it in";
  EXPECT_NE(hidden, 0.f);

  log.clear();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_OPEN_FIGHT_RECORD, nullptr);
  EXPECT_EQ(only({"fight record", "statistic"}), Log{"fight record"});

  log.clear();
  runEmptyScene();
  openLobby();
  EXPECT_EQ(only({"fight record"}), Log{"fight record"});
  EXPECT_FALSE(records()->isPanelShown());
}

TEST_F(FightRecordPanelTest, RowsShowEachRecordAndAFailedReplyKeepsThem) {
  lmtest::ScopedTimeZone zone("Asia/Shanghai");
  openLobby();
  reply(0, {{0, 1200, 3, 40, 0}, {1718013540, 1350, 5, 72, 3}, {1718020000, 1100, 1, 10, -2}});
  const std::vector<cocos2d::ui::Widget*> built = rows();
  ASSERT_EQ(built.size(), 3u);
  std::vector<std::string> lines;
  for (cocos2d::ui::Widget* row : built) lines.push_back(line(row));
  EXPECT_EQ(lines, (std::vector<std::string>{"Score 1200 | 0 blue | 3 wins 40 pts | 1970/01/01/08:00",
                                             "Score 1350 | +3 red | 5 wins 72 pts | 2024/06/10/17:59",
                                             "Score 1100 | -2 blue | 1 wins 10 pts | 2024/06/10/19:46"}));
  struct Outline {
    size_t row;
    cocos2d::ccColor4B colour;
  };
  for (const Outline& o :
       {Outline{0, {72, 73, 163, 255}}, Outline{1, {148, 64, 41, 255}}, Outline{2, {72, 73, 163, 255}}}) {
    auto* star = dynamic_cast<cocos2d::ui::Label*>(built[o.row]->getChildByName("Label_star"));
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->isOutlineEnabled());
    EXPECT_EQ(star->getOutlineSize(), 1);
    EXPECT_TRUE(star->getOutlineColor() == o.colour) << o.row;
  }
  // Rows are clones of the inner template (which stays hidden), drawn in order from 1.
  cocos2d::ui::Widget* root = control(Records::kRootName);
  cocos2d::ui::Widget* model = root->getChildByName(Records::kRootName);
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->isVisible());
  EXPECT_TRUE(built[0]->isVisible());
  EXPECT_EQ(built[0]->getName(), Records::kRootName);
  EXPECT_EQ(built[0]->getGlobalZOrder(), 1.f);
  EXPECT_GT(built[0]->getChildByName("Label_time")->getGlobalZOrder(), 1.f);

  // A failed reply (result 5) and a reply without a parameter keep the rows.
  reply(5, {});
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LGE_RSP_UI_FIGHT_RECORD, nullptr);
  EXPECT_EQ(rows(), built);
  // A new success rebuilds them.
  reply(0, {{1718013540, 900, 0, 0, 1}});
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(line(rows()[0]), "Score 900 | +1 red | 0 wins 0 pts | 2024/06/10/17:59");
}

// A row text longer than its 255 bytes keeps whole characters: "a" and 84 three-byte ones.
TEST_F(FightRecordPanelTest, ALongRowTextKeepsWholeCharacters) {
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\xE5\x88\x86";
  outer()->m_mapStringInfo[Records::kStrScore] = "a" + wide + "%d";
  openLobby();
  reply(0, {{0, 1200, 3, 40, 0}});
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(text(rows()[0], "Label_score"), "a" + wide.substr(0, 84 * 3));
}

TEST_F(FightRecordPanelTest, ClosingNeedsTheRankedPanelAndItsLeavingClosesIt) {
  openLobby();
  loadRankedSelectPanel();
  showRankedSelection();
  clickOn(recordButton());
  settle();
  ASSERT_TRUE(records()->isPanelShown());

  outer()->m_bIsCompetivitePanelOnShown = false;
  clickOn(control(Records::kRootName, "Btn_close"));
  settle();
  EXPECT_TRUE(records()->isPanelShown()) << "the ranked panel is not the shown one";
  outer()->m_bIsCompetivitePanelOnShown = true;
  clickOn(control(Records::kRootName, "Btn_close"));
  settle();
  EXPECT_FALSE(records()->isPanelShown());
  EXPECT_NE(control(Records::kRootName)->getPositionX(), 0.f);
  EXPECT_EQ(control("Panel_Btns_Fight")->getPositionX(), 0.f) << "the ranked pair is back";

  clickOn(recordButton());
  settle();
  ASSERT_TRUE(records()->isPanelShown());
  rankedPanelLeaves();
  EXPECT_FALSE(records()->isPanelShown());
  EXPECT_NE(control(Records::kRootName)->getPositionX(), 0.f);
}

}  // namespace
}  // namespace lobbyscreen
