// The season rewards of the tier groups on the lobby: opened as the ranked panel's tier badge asks
// (100621), one row per group in the reward table's order with its icon, name and rewards, the
// season line with the rank list's season date, a second opening showing the list once, the
// close button clicked through the view, the lobby's exit letting the panel go; and the panel
// drawn in a window.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/ItemInfoConfig.h"
#include "Display/OuterMain/RecipientFightDuanReward.h"
#include "GameLogic/Logic/RankListDataManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/MRNewKRLRank/VEXELRankPara.h"
#include "support/LobbyScreen.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

using Rewards = NDisplay::CRecipientFightDuanReward;

// The season ends at this server time (seconds).
constexpr int32_t kSeasonEnd = 1798675200;

class FightDuanRewardTest : public LobbyScreenFixture {
protected:
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
    auto row = [](int32_t group, const char* name, std::vector<std::pair<int32_t, int32_t>> items) {
      FightDuanRewardEntry entry;
      entry.iValue = group;
      entry.strText = name;
      for (auto [item, count] : items) entry.vecRewards.push_back({item, count, 1, 0});
      return entry;
    };
    // Configured out of order: the rows show by row id.
    ranked->m_mapFightDuanReward[3] = row(30, "黄金", {{901, 5}, {902, 2}});
    ranked->m_mapFightDuanReward[1] = row(10, "青铜", {{901, 1}});
    ranked->m_mapFightDuanReward[2] = row(20, "白银", {});
    ranked->m_mapFightDuanReward[4] = row(40, "星耀", {{999, 3}});
    for (int32_t group : {10, 20, 30}) {
      FightDisplayEntry display;
      display.strText[4] = "image/Icon/Competitive/group_" + std::to_string(group) + ".png";
      ranked->m_mapFightDisplay[group] = display;
    }
    for (auto [id, name] : {std::pair<uint32_t, const char*>{901, "欢乐豆"}, {902, "钻石"}}) {
      auto item = std::make_unique<ItemInfo>();
      item->m_nID = id;
      item->m_sName = name;
      LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
    }
    outer()->m_mapStringInfo[Rewards::kSeasonTextId] = "赛季将于%d-%02d-%02d结束";
    seasonFromRankList(kSeasonEnd);
  }
  void TearDown() override {
    LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
    ranked->m_mapFightDuanReward.clear();
    ranked->m_mapFightDisplay.clear();
    LMItemInfoConfig::getInstance()->clear();
    NLogic::CompetitiveScoreRankDataMgr::getInstance()->resetData();
    NLogic::CompetitiveScoreRankDataMgr::getInstance()->setListParam(0, 0, false, 0);
    LobbyScreenFixture::TearDown();
  }
  // The friends' ranked list answers with the season's end as its third extra value.
  static void seasonFromRankList(int32_t seconds) {
    NLogic::CompetitiveScoreRankDataMgr* list = NLogic::CompetitiveScoreRankDataMgr::getInstance();
    list->resetData();
    list->setListParam(30, 1, true, 100);
    auto page = std::make_unique<MRNewKRLRank::CResponseFetchRankInfo>();
    const int32_t extra[6] = {0, 0, 0, 0, 0, seconds};
    for (int k = 0; k < 6; ++k)
      for (int b = 0; b < 4; ++b)
        page->szM_abReserved[4 * k + b] = static_cast<char>((static_cast<uint32_t>(extra[k]) >> (8 * b)) & 0xFF);
    page->nM_shReservedLen = 24;
    list->rspData(0, *page);
  }
  static void open() { CEventManager::GetInstancePtr()->SendEvent(Rewards::kEventShow, nullptr); }
  cocos2d::ui::ListView* list() { return dynamic_cast<cocos2d::ui::ListView*>(control("ListView_Container")); }
  static std::string text(cocos2d::ui::Widget* parent, const char* name) {
    auto* label = parent ? dynamic_cast<cocos2d::ui::Label*>(parent->getOffspringByName(name)) : nullptr;
    return label ? label->getStringValue() : "<none>";
  }
  // Each row as "name | rewards".
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    cocos2d::ui::ListView* view = list();
    for (unsigned int i = 0; view && i < view->getItems()->count(); ++i) {
      auto* row = dynamic_cast<cocos2d::ui::Widget*>(view->getItems()->objectAtIndex(i));
      out.push_back(text(row, "Lab_DuanName") + " | " + text(row, "Lab_Rewards") +
                    (row->isVisible() ? "" : " (hidden)"));
    }
    return out;
  }
  static std::string seasonLine() {
    const DateTime end = DateTime::fromSeconds(kSeasonEnd);
    char line[64];
    std::snprintf(line, sizeof line, "赛季将于%d-%02d-%02d结束", end.m_nYear, end.m_nMonth, end.m_nDay);
    return line;
  }
};

TEST_F(FightDuanRewardTest, RowsInTableOrderTheSeasonDateAndTheCloseButton) {
  openLobby();
  settle();
  EXPECT_EQ(control(Rewards::kRootName), nullptr) << "built on first use";
  open();
  step();
  cocos2d::ui::Widget* panel = control(Rewards::kRootName);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  const std::vector<std::string> expected = {"青铜 | 欢乐豆x1", "白银 | ", "黄金 | 欢乐豆x5  钻石x2", "星耀 | x3"};
  EXPECT_EQ(rows(), expected) << "an unknown item shows an empty name";
  EXPECT_EQ(text(panel, "Lab_SeasonReardTips"), seasonLine());
  cocos2d::ui::Widget* rowTemplate = control("Img_DuanReward_bg")->getChildByName("Pnl_Item");
  ASSERT_NE(rowTemplate, nullptr);
  EXPECT_FALSE(rowTemplate->isVisible()) << "the template stays hidden";

  open();
  step();
  EXPECT_EQ(rows(), expected) << "a second opening shows the list once";

  clickOn(control(Rewards::kRootName, "CBtn_Close"));
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(control(Rewards::kRootName), panel) << "it stays loaded";

  // The lobby's exit lets the panel go; the next opening builds it again.
  runEmptyScene();
  ASSERT_NE(openLobby(), nullptr);
  settle();
  EXPECT_EQ(control(Rewards::kRootName), nullptr);
  open();
  step();
  ASSERT_NE(control(Rewards::kRootName), nullptr);
  EXPECT_EQ(rows().size(), 4u);
}

// A season line longer than its 255 bytes keeps whole characters: "a" and 84 three-byte ones.
TEST_F(FightDuanRewardTest, ALongSeasonLineKeepsWholeCharacters) {
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\xE5\x88\x86";
  outer()->m_mapStringInfo[Rewards::kSeasonTextId] = "a" + wide + "%d%d%d";
  openLobby();
  settle();
  open();
  step();
  EXPECT_EQ(text(control(Rewards::kRootName), "Lab_SeasonReardTips"), "a" + wide.substr(0, 84 * 3));
}

class FightDuanRewardWindowTest : public FightDuanRewardTest {
protected:
  FightDuanRewardWindowTest() { m_bWindowed = true; }
};

TEST_F(FightDuanRewardWindowTest, TheRewardListIsDrawnOverTheLobby) {
  openFitted();
  open();
  settle(10);
  windowtest::Frame frame(m_window.get(), "lobby_tier_rewards.png");
  cocos2d::ui::ListView* view = list();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->getItems()->count(), 4u);
  auto* first = dynamic_cast<cocos2d::ui::Widget*>(view->getItems()->objectAtIndex(0));
  auto* second = dynamic_cast<cocos2d::ui::Widget*>(view->getItems()->objectAtIndex(1));
  EXPECT_GT(first->convertToWorldSpace(cocos2d::CCPointZero).y, second->convertToWorldSpace(cocos2d::CCPointZero).y)
      << "rows go down in order";
  EXPECT_GE(frame.colourAt(first, 0.05f, 0.5f), 0) << "inside the window";
  EXPECT_NE(frame.colourAt(first, 0.05f, 0.5f), frame.colourAt(control("Img_DuanReward_bg"), 0.5f, 0.03f))
      << "the group's icon is drawn in its row";
}

}  // namespace
}  // namespace lobbyscreen
