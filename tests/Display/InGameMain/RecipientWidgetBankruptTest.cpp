// The bean-pool table's side widget on the shipped layouts, at a table of the bean-pool mode: the
// time left in the configured formats and its one-second count-down, the score and the reward
// by the number of rewards, the pool's rules in both lists, the middle panel hidden by the start
// buttons and brought back by a replay, the fold-out rules by clicks, and the marquee making
// room above the top panel; then the widget drawn in a real window
// (LM_WINDOW_SHOTS=<folder> keeps table_bean_pool.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/CommonTipsConfig.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/InGameMain/RecipientWidgetBankrupt.h"
#include "Display/Logic/ResizeManager.h"
#include "Source/GUI/CustomListView.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "peers/LobbyTables.h"
#include "support/LogCapture.h"
#include "support/TableScreen.h"
#include "support/WindowFrame.h"

namespace {

using NDisplay::CRecipientWidgetBankrupt;

constexpr int kBeanPoolMode = 28;
constexpr int kPoolClockStart = 1800000000;
constexpr uint32_t kTicketItem = 2001;

class RecipientWidgetBankruptTest : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode) {
      widget = new CRecipientWidgetBankrupt();
      widget->init(provider);
      provider->addRecipient(widget);
    };
    auto& strings = store()->getOuterGameData()->m_mapStringInfo;
    strings[CRecipientWidgetBankrupt::kHoursFormat] = "%s h %s min";
    strings[CRecipientWidgetBankrupt::kMinutesFormat] = "%s min %s s";
    strings[CRecipientWidgetBankrupt::kRewardSuffix] = " and more";
    addItem(CRecipientWidgetBankrupt::kBeanItem, "欢乐豆", "image/Icon/Item/40000001.png");
    addItem(kTicketItem, "参赛券", "image/Icon/Item/2001.png");
    now = kPoolClockStart;
    LMServersTime::getInstance()->setServersTime(now);
    pool()->iTaoDouValue4 = 1250;
    pool()->m_vecTaoDouPairs = {{CRecipientWidgetBankrupt::kBeanItem, 3000}};
    pool()->setEndTimeStamp(now + 3661);
  }
  void TearDown() override {
    LMItemInfoConfig::getInstance()->clear();
    LMCommonTipsConfig::getInstance().erase(CRecipientWidgetBankrupt::kRuleExplanation);
    pool()->resetAllData();
    pool()->iTaoDouValue4 = 0;
    pool()->m_vecTaoDouPairs.clear();
    pool()->setEndTimeStamp(0);
    TableScreenFixture::TearDown();
  }
  static LMDataManager* store() { return LMDataManager::GetInstancePtr(); }
  static CBankruptCareInfoManager* pool() { return store()->getBankruptCareInfoManager(); }
  static void addItem(uint32_t id, const char* name, const char* icon) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = id;
    item->m_sName = name;
    item->m_sIconName = icon;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }
  // The pool's rules among the common tips, as the configuration gives them.
  static void setRules(const std::vector<std::pair<std::string, std::string>>& paragraphs) {
    ExplanationBlock& block = LMCommonTipsConfig::find(CRecipientWidgetBankrupt::kRuleExplanation);
    block.m_nBlockID = CRecipientWidgetBankrupt::kRuleExplanation;
    block.m_vecParagraph.clear();
    for (const auto& p : paragraphs) block.m_vecParagraph.push_back({p.first, p.second});
  }
  void sitAtThePool() {
    ASSERT_NE(sitDown(kBeanPoolMode), nullptr);
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(widget->getRoot(), nullptr);
  }
  void local(int id, bool flag = false) {
    LMFramework::LMEventParamBase param;
    param.bParam1 = flag;
    CEventManager::GetInstancePtr()->SendEvent(id, &param);
    step();
  }
  // Server seconds going by, with the engine's time.
  void seconds(int n) {
    for (int i = 0; i < n; ++i) {
      LMServersTime::getInstance()->setServersTime(++now);
      steps(1.0f);
    }
  }
  cocos2d::ui::Widget* top(const char* name) {
    return widget->getTopPanel() ? widget->getTopPanel()->getOffspringByName(name) : nullptr;
  }
  cocos2d::ui::Widget* middle(const char* name) {
    return widget->getMiddlePanel() ? widget->getMiddlePanel()->getOffspringByName(name) : nullptr;
  }
  static std::string text(cocos2d::ui::Widget* label) {
    auto* l = dynamic_cast<cocos2d::ui::Label*>(label);
    return l ? l->getStringValue() : "<no label>";
  }
  static bool shown(cocos2d::ui::Widget* w) { return w && w->isVisible(); }
  static float topMargin(cocos2d::ui::Widget* panel) {
    auto* relative = dynamic_cast<cocos2d::ui::RelativeLayoutParameter*>(
        panel->getLayoutParameter(cocos2d::ui::LAYOUT_PARAMETER_RELATIVE));
    return relative ? relative->getMargin().top : -1.f;
  }

  CRecipientWidgetBankrupt* widget = nullptr;  // owned by the scene
  int now = kPoolClockStart;
};

// The time left is written on entering in the hours format from one hour on, else in the
// minutes format, each part two digits; a pool already closed shows zero and starts no tick; a
// format that asks for more than two texts prints the rest literally.
TEST_F(RecipientWidgetBankruptTest, TheTimeLeftTakesTheFormatOfItsSize) {
  const struct {
    int left;
    const char* hoursFormat;
    const char* text;
    bool ticking;
  } kCases[] = {{3661, "%s h %s min", "01 h 01 min", true},    {3600, "%s h %s min", "01 h 00 min", true},
                {3599, "%s h %s min", "59 min 59 s", true},    {59, "%s h %s min", "00 min 59 s", true},
                {-40, "%s h %s min", "00 min 00 s", false},    {0, "%s h %s min", "00 min 00 s", false},
                {360000, "%s h %s min", "100 h 00 min", true}, {3661, "%s%n%s", "01%n01", true},
                {7322, "%d:%s:%s", "%d:02:02", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.left);
    store()->getOuterGameData()->m_mapStringInfo[CRecipientWidgetBankrupt::kHoursFormat] = c.hoursFormat;
    pool()->setEndTimeStamp(now + c.left);
    sitAtThePool();
    EXPECT_EQ(text(top("CLab_Bankrupt_Tips_LeftTime")), c.text);
    EXPECT_EQ(widget->isTicking(), c.ticking);
  }
}

// The one-second tick counts the time down on the server clock and ends itself at the tick that
// finds nothing left; the zero text stays. Leaving the table stops a running tick.
TEST_F(RecipientWidgetBankruptTest, TheTickCountsDownAndEndsItselfAtZero) {
  pool()->setEndTimeStamp(now + 62);
  sitAtThePool();
  EXPECT_EQ(text(top("CLab_Bankrupt_Tips_LeftTime")), "01 min 02 s");
  seconds(1);
  EXPECT_EQ(text(top("CLab_Bankrupt_Tips_LeftTime")), "01 min 01 s");
  seconds(2);
  EXPECT_EQ(text(top("CLab_Bankrupt_Tips_LeftTime")), "00 min 59 s");
  seconds(58);
  EXPECT_EQ(text(top("CLab_Bankrupt_Tips_LeftTime")), "00 min 01 s");
  EXPECT_TRUE(widget->isTicking());
  seconds(1);
  EXPECT_EQ(text(top("CLab_Bankrupt_Tips_LeftTime")), "00 min 00 s");
  EXPECT_FALSE(widget->isTicking());
  // The pool's end moved on by the server: nothing recounts until the table is entered again.
  pool()->setEndTimeStamp(now + 30);
  seconds(2);
  EXPECT_EQ(text(top("CLab_Bankrupt_Tips_LeftTime")), "00 min 00 s");

  pool()->setEndTimeStamp(now + 30);
  sitAtThePool();
  ASSERT_TRUE(widget->isTicking());
  cocos2d::ui::Widget* label = top("CLab_Bankrupt_Tips_LeftTime");
  label->retain();
  director()->replaceScene(cocos2d::CCScene::create());
  step(2);
  widget = nullptr;
  const std::string left = text(label);
  seconds(3);
  EXPECT_EQ(text(label), left) << "no tick after leaving";
  label->release();
}

// The score shows in both panels. One reward: its count and name, and in the middle its icon
// with "x" and the count instead of the reward text. Several: the bean reward (or, without one,
// the first reward, logged) with the suffix text. None: logged, the reward texts as they were.
TEST_F(RecipientWidgetBankruptTest, TheRewardIsShownByTheNumberOfRewards) {
  const struct {
    std::vector<std::pair<int32_t, int32_t>> rewards;
    const char* text;  // both reward labels
    bool icon;         // the middle panel shows the icon instead of its reward label
    const char* count;
    bool logged;  // the missing bean reward
  } kCases[] = {
      {{{CRecipientWidgetBankrupt::kBeanItem, 3000}}, "3000欢乐豆", true, "x3000", false},
      {{{static_cast<int32_t>(kTicketItem), 2}}, "2参赛券", true, "x2", false},
      {{{static_cast<int32_t>(kTicketItem), 2}, {CRecipientWidgetBankrupt::kBeanItem, 800}},
       "800欢乐豆 and more",
       false,
       "",
       false},
      {{{static_cast<int32_t>(kTicketItem), 4}, {555, 9}}, "4参赛券 and more", false, "", true},
      {{{555, 9}, {static_cast<int32_t>(kTicketItem), 4}}, " and more", false, "", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    pool()->m_vecTaoDouPairs = c.rewards;
    lmtest::LogCapture log;
    sitAtThePool();
    EXPECT_EQ(text(top("CLab_Bankrupt_Tips_Score")), "1250");
    EXPECT_EQ(text(middle("CLab_Bankrupt_Tips_Score")), "1250");
    EXPECT_EQ(text(top("CLab_Bankrupt_Tips_Reward")), c.text);
    EXPECT_EQ(text(middle("CLab_Bankrupt_Tips_Reward")), c.text);
    EXPECT_EQ(shown(middle("Img_Bankrupt_Tips_Item")), c.icon);
    EXPECT_EQ(shown(middle("CLab_Bankrupt_Tips_Reward")), !c.icon);
    if (c.icon) {
      const ItemInfo* item = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(c.rewards[0].first));
      EXPECT_EQ(dynamic_cast<cocos2d::ui::ImageView*>(middle("Img_Bankrupt_Tips_Item"))->getTextureFile(),
                item->m_sIconName);
      EXPECT_EQ(text(middle("CLab_Bankrupt_Tips_Rd_ONE")), c.count);
    }
    EXPECT_EQ(log.contains("Bankrupt TaoDou Bean reward not find"), c.logged);
  }

  // One reward whose item the table lacks, after a pool with an icon (the table's layout stays
  // from table to table): the count alone in both reward labels, no earlier icon or count.
  pool()->m_vecTaoDouPairs = {{static_cast<int32_t>(kTicketItem), 2}};
  sitAtThePool();
  ASSERT_TRUE(shown(middle("Img_Bankrupt_Tips_Item")));
  pool()->m_vecTaoDouPairs = {{555, 7}};
  sitAtThePool();
  EXPECT_EQ(text(top("CLab_Bankrupt_Tips_Reward")), "7");
  EXPECT_EQ(text(middle("CLab_Bankrupt_Tips_Reward")), "7");
  EXPECT_TRUE(shown(middle("CLab_Bankrupt_Tips_Reward")));
  EXPECT_FALSE(shown(middle("Img_Bankrupt_Tips_Item")));
  EXPECT_EQ(text(middle("CLab_Bankrupt_Tips_Rd_ONE")), "");

  // No reward: logged, the reward texts keep what they had; the score is still written.
  pool()->m_vecTaoDouPairs.clear();
  pool()->iTaoDouValue4 = 90;
  lmtest::LogCapture log;
  sitAtThePool();
  EXPECT_TRUE(log.contains("RewardNum < 1, 0"));
  EXPECT_EQ(text(top("CLab_Bankrupt_Tips_Reward")), "7");
  EXPECT_EQ(text(middle("CLab_Bankrupt_Tips_Score")), "90");
}

// The pool's rules fill both lists, one item per paragraph with its title and content, each item
// one and a half lines taller than its content; a long paragraph wraps over several lines. Without
// the rules both lists stay as they were and the miss is logged.
TEST_F(RecipientWidgetBankruptTest, TheRulesFillBothListsOneItemPerParagraph) {
  const std::string longText =
      "Every game played in the pool adds its score to the pool score; when the pool closes the "
      "reward goes to the players whose score reached the line.";
  setRules({{"Entry", "Bankrupt players only."}, {"Score", longText}, {"Reward", "Paid when the pool closes."}});
  sitAtThePool();
  for (cocos2d::ui::Widget* panel : {top("Panel_Rule_Detail_BK"), middle("Panel_Rule_BK")}) {
    ASSERT_NE(panel, nullptr);
    auto* list = dynamic_cast<cocos2d::ui::CustomListView*>(panel->getOffspringByName("ListView_Rule_BK"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(shown(panel->getChildByName("Panel_RuleDT_Content_BK"))) << "the template stays hidden";
    ASSERT_EQ(list->getItems()->count(), 3u);
    const char* kTitles[] = {"Entry", "Score", "Reward"};
    for (size_t i = 0; i < 3; ++i) {
      cocos2d::ui::Widget* item = list->getItem(i);
      EXPECT_TRUE(item->isVisible());
      EXPECT_EQ(text(item->getOffspringByName("CLab_RuleDT_Title_BK")), kTitles[i]);
      auto* content = dynamic_cast<cocos2d::ui::Label*>(item->getOffspringByName("CLab_RuleDT_Content_BK"));
      ASSERT_NE(content, nullptr);
      const float lineHeight = content->getVirtualRenderer()->getLineHeight();
      const unsigned lines = content->getVirtualRenderer()->getStringNumLines();
      EXPECT_EQ(lines > 1, i == 1) << "only the long paragraph wraps";
      EXPECT_FLOAT_EQ(content->getSize().height, lines * lineHeight);
      EXPECT_FLOAT_EQ(item->getSize().height, content->getSize().height + 1.5f * lineHeight);
      // The title above the content, inside the item.
      EXPECT_GE(item->getOffspringByName("CLab_RuleDT_Title_BK")->getBottomInParent(),
                content->getTopInParent() - 0.5f);
    }
  }

  // Without the rules the lists stay as they are (the table's layout stays from table to table).
  LMCommonTipsConfig::getInstance().erase(CRecipientWidgetBankrupt::kRuleExplanation);
  lmtest::LogCapture log;
  sitAtThePool();
  EXPECT_EQ(log.count("not found nExplanationID = 18"), 2u);
  auto* list = dynamic_cast<cocos2d::ui::ListView*>(middle("ListView_Rule_BK"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getItems()->count(), 3u);
}

// The middle panel shows on entering; each of the three start buttons' presses hides it; a
// replay brings it back in the start section only. The fold-out rules open and close by clicks
// on their two buttons.
TEST_F(RecipientWidgetBankruptTest, TheMiddlePanelAndTheFoldOutFollowThePlayer) {
  setRules({{"Entry", "Bankrupt players only."}});
  sitAtThePool();
  EXPECT_TRUE(shown(widget->getRoot()));
  for (int press : {LM_EV_UIE_BTN_PRESS_STARTGAME, LM_EV_UIE_BTN_PRESS_SHARE_STARTGAME,
                    LM_EV_UIE_BTN_PRESS_CHANGE_TABLE_STARTGAME}) {
    SCOPED_TRACE(press);
    EXPECT_TRUE(shown(widget->getMiddlePanel()));
    local(press);
    EXPECT_FALSE(shown(widget->getMiddlePanel()));
    store()->getRoundData()->m_nCurSOSection = 2;
    local(LM_EV_UI_LOCAL_REPLAY);
    EXPECT_FALSE(shown(widget->getMiddlePanel())) << "a replay during play keeps it hidden";
    store()->getRoundData()->m_nCurSOSection = 1;
    local(LM_EV_UI_LOCAL_REPLAY);
  }
  EXPECT_TRUE(shown(widget->getMiddlePanel()));
  store()->getRoundData()->m_nCurSOSection = 2;
  local(LM_EV_UI_LOCAL_REPLAY);
  EXPECT_FALSE(shown(widget->getMiddlePanel()));
  store()->getRoundData()->m_nCurSOSection = 1;

  // The fold-out as the layout has it: folded.
  EXPECT_FALSE(shown(top("Panel_Rule_Detail_BK")));
  EXPECT_TRUE(shown(top("Btn_Bankrupt_Tips_Unfold")));
  EXPECT_FALSE(shown(top("Btn_Bankrupt_Tips_Fold")));
  clickOn(top("Btn_Bankrupt_Tips_Unfold"));
  EXPECT_TRUE(shown(top("Panel_Rule_Detail_BK")));
  EXPECT_FALSE(shown(top("Btn_Bankrupt_Tips_Unfold")));
  EXPECT_TRUE(shown(top("Btn_Bankrupt_Tips_Fold")));
  clickOn(top("Btn_Bankrupt_Tips_Fold"));
  EXPECT_FALSE(shown(top("Panel_Rule_Detail_BK")));
  EXPECT_TRUE(shown(top("Btn_Bankrupt_Tips_Unfold")));
}

// A marquee on show pushes the top panel down by 23; hidden, and after leaving the table, the
// margin is 0 again.
TEST_F(RecipientWidgetBankruptTest, TheMarqueeMakesRoomAboveTheTopPanel) {
  sitAtThePool();
  cocos2d::ui::Widget* panel = widget->getTopPanel();
  ASSERT_NE(panel, nullptr);
  const float y = panel->getPosition().y;
  local(LM_EV_UI_MARQUEE_IS_SHOW_OR_HIDE, true);
  EXPECT_FLOAT_EQ(topMargin(panel), 23.f);
  EXPECT_FLOAT_EQ(panel->getPosition().y, y - 23.f);
  local(LM_EV_UI_MARQUEE_IS_SHOW_OR_HIDE, false);
  EXPECT_FLOAT_EQ(topMargin(panel), 0.f);
  EXPECT_FLOAT_EQ(panel->getPosition().y, y);

  local(LM_EV_UI_MARQUEE_IS_SHOW_OR_HIDE, true);
  panel->retain();
  director()->replaceScene(cocos2d::CCScene::create());
  step(2);
  widget = nullptr;
  EXPECT_FLOAT_EQ(topMargin(panel), 0.f);
  EXPECT_FALSE(panel->getParent() && panel->getParent()->isVisible()) << "the widget hidden on leaving";
  panel->release();
}

class RecipientWidgetBankruptWindowTest : public RecipientWidgetBankruptTest {
protected:
  RecipientWidgetBankruptWindowTest() { m_bWindowed = true; }
};

// The pool's panels drawn over the table: the top panel with its texts at the top right, the
// middle panel with the rules in the middle, neither covering the other.
TEST_F(RecipientWidgetBankruptWindowTest, ThePanelsAreDrawnOverTheTable) {
  runEmptyScene();
  // What a player reads there, in the loopback world's words.
  auto& strings = store()->getOuterGameData()->m_mapStringInfo;
  for (int id : {CRecipientWidgetBankrupt::kHoursFormat, CRecipientWidgetBankrupt::kMinutesFormat,
                 CRecipientWidgetBankrupt::kRewardSuffix})
    strings[id] = peers::StringTexts().at(id);
  setRules({{"参加", "豆子输光的玩家可以免费在这里玩。"},
            {"积分", "每局的得分计入豆池积分。"},
            {"奖励", "豆池结束前积分达线即可领取奖励。"}});
  pool()->m_vecTaoDouPairs = {{static_cast<int32_t>(kTicketItem), 2}, {CRecipientWidgetBankrupt::kBeanItem, 3000}};
  sitAtThePool();
  cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(800, 600);
  NDisplay::CResizeManager::getInstance()->EventProc(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr, {});
  steps(0.3f);
  const windowtest::Frame frame(m_window.get(), "table_bean_pool.png");
  cocos2d::ui::Widget* topBox = top("Pnl_TotalBg");
  ASSERT_NE(topBox, nullptr);
  int x = 0, y = 0;
  ASSERT_TRUE(frame.pixelOf(topBox->convertToWorldSpace(cocos2d::CCPoint(0, 0)), &x, &y));
  EXPECT_GT(x, frame.width() / 2) << "at the right";
  EXPECT_LT(y, frame.height() / 3) << "near the top";
  EXPECT_TRUE(frame.drawnOverCloth(topBox));
  EXPECT_TRUE(frame.drawnOverCloth(widget->getMiddlePanel()));
  const cocos2d::CCPoint topLow = topBox->convertToWorldSpace(cocos2d::CCPoint(0, 0));
  const cocos2d::CCPoint middleHigh = widget->getMiddlePanel()->convertToWorldSpace(
      cocos2d::CCPoint(widget->getMiddlePanel()->getSize().width, widget->getMiddlePanel()->getSize().height));
  EXPECT_GT(topLow.y, middleHigh.y) << "the top panel lies above the middle panel";
}

}  // namespace
