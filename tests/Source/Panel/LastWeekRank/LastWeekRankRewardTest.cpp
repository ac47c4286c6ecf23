// Last week's rank reward in the popup world's lobby: entering asks the game logic for its
// pop-up checks, a rewarded list's answer queues a pop-up on the shipped layout filled from the
// real data store (first three or other places, list titles, medal, place picture, reward row),
// confirming by a click asks for the player's wealth and closes it; answers without a reward
// open nothing, and a pop-up whose turn comes outside the lobby stays hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Before the popup world, which names the mouse buttons and the frame's service.
#include "engine/core/input/CCTouch.h"
#include "framework/Frame/GameServiceFacade.h"
//
#include "Data/Sub/LastWeekRankData.h"
#include "Display/CommonRecipient/PopupWorld.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/Panel/LastWeekRank/LastWeekRankManager.h"
#include "Source/Panel/LastWeekRank/LastWeekRankRewardPanel.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ImageView.h"

namespace {

using popuptest::Lines;
using popuptest::LogicNotes;

// The game logic's side of the pop-up checks: the window events it hears, noted.
class NotingPopupCheck : public LMFramework::CLogicUnit {
public:
  // SetUp adds the unit to the manager under this name.
  static constexpr const char* kUnitName = "class LastWeekRankTest::NotingPopupCheck";
  // Events of other types pass unnoted, so the expected lists hold window events alone; the answer
  // is true in both cases.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam*) override {
    if (nType == LM_EV_TP_HERON_MSG) LogicNotes::heard.push_back("check " + std::to_string(nEventID));
    return true;
  }
};

struct RankCase {
  int32_t rankID;
  int32_t rank;
};

class LastWeekRankRewardTest : public popuptest::PopupFixture {
protected:
  // The hook for extra units is set while no game logic lives: the old one is dropped first and a
  // new one is made after the hook is in place.
  void SetUp() override {
    PopupFixture::SetUp();
    // The earlier hook is copied and captured by value. The static is overwritten just below and
    // SetUp returns long before the last call, so a reference would not do. It may be empty, hence
    // the test before calling it.
    auto units = toolkittest::ToolkitUnits::moreUnits;
    m_logic.reset();
    toolkittest::ToolkitUnits::moreUnits = [units](toolkittest::ToolkitUnits& manager) {
      if (units) units(manager);
      manager.addUnit(new NotingPopupCheck(), NotingPopupCheck::kUnitName);
    };
    m_logic = std::make_unique<toolkittest::ScopedLogic>();
    // The outer main scene already has a factory at this point; it is removed so that the one
    // below takes its place.
    m_scenes->unregisterScene(LMSceneManager::kOuterMainScene);
    // Runs for each lobby scene made, so m_manager points to the manager of the latest one. The
    // manager is initialised with the scene before it becomes one of its recipients.
    m_scenes->registerScene(LMSceneManager::kOuterMainScene, [this] {
      popuptest::PopupScene* scene = popuptest::PopupScene::create();
      m_manager = new LMLastWeekRankManager();
      m_manager->init(scene);
      scene->addRecipient(m_manager);
      return scene;
    });
    // A popup scene without the rank manager: the place outside the lobby for the last test.
    m_scenes->registerScene(LMSceneManager::kGameScene, [] { return popuptest::PopupScene::create(); });
    // Three known items. Id 99999999, used further down, is left out on purpose, to stand for a
    // reward the item table does not know.
    addItem(40000001, "Beans", "image/Icon/Item/beans.png");
    addItem(40000010, "Diamonds", "image/Icon/Item/diamond.png");
    addItem(30000000, "Stamina", "image/Icon/Item/stamina.png");
  }
  // The rank data belongs to a singleton and would reach the next test, so it is reset before the
  // base fixture goes down.
  void TearDown() override {
    LMDataManager::GetInstancePtr()->getLastWeekRankData()->reset();
    PopupFixture::TearDown();
  }

  // The item table takes over the item through the move; the local pointer is empty afterwards.
  static void addItem(int id, const char* name, const char* icon) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = static_cast<uint32_t>(id);
    item->m_sName = name;
    item->m_sIconName = icon;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }
  // The store's entry of a list as the logic writes it, then its answer as the logic raises it.
  static void Answer(int32_t rankID, int32_t rank, std::vector<std::pair<int32_t, int32_t>> rewards, uint8_t flag = 1,
                     int result = 0) {
    LMLastWeekRankData* data = LMDataManager::GetInstancePtr()->getLastWeekRankData();
    // The store has one entry per kind, not per rank id: 26002 is expected to open a panel of kind
    // 0, while 26005 and 26009 open kind 1. Two answers of the same kind would therefore overwrite
    // each other.
    const int kind = LMLastWeekRankData::KindOfRankID(rankID);
    data->m_ucRewardFlag[kind] = flag;
    LMLastWeekRankSelf& self = data->m_stSelf[kind];
    self.dwMyUin = 10001;
    self.iRankID = rankID;
    self.iMyRank = rank;
    // The count is taken before the vector is moved on the next line; afterwards rewards no longer
    // has a size to rely on.
    self.iRewardNum = static_cast<int32_t>(rewards.size());
    self.vecReward = std::move(rewards);
    LMFramework::LMEventParamBase param;
    param.m_nResultID = result;
    // The event carries the result and the rank id, nothing of the place or the rewards. Those
    // have to be in the store before the dispatch. The parameter lives on the stack and ends with
    // this call.
    param.nParam1 = rankID;
    CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_UI_LAST_WEEK_RANK_REWARD_RSP, &param);
  }
  // Null both when no pop-up shows and when the one showing is of another class.
  static LMLastWeekRankRewardPanel* Showing() {
    return dynamic_cast<LMLastWeekRankRewardPanel*>(LMPopupPanelManager::getInstance()->getShowingPanel());
  }
  // Counts the pop-ups still queued; the one on screen is not among them, so two answers give 1.
  static size_t Waiting() { return LMPopupPanelManager::getInstance()->getQueue().size(); }
  // Accepts a null panel, so a lookup after a failed step gives null instead of a crash.
  static cocos2d::ui::Widget* In(LMLastWeekRankRewardPanel* panel, const char* name) {
    return panel ? FindIn(panel->getLayout(), name) : nullptr;
  }
  static std::string Texture(cocos2d::ui::Widget* parent, const char* name) {
    // The marker text tells a missing image widget from an image with an empty file name.
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(FindIn(parent, name));
    return image ? image->getTextureFile() : "<no image>";
  }
  // The reward cells of the row, as "x name" in order.
  static Lines Cells(cocos2d::ui::Widget* container) {
    Lines out;
    // Without a row the list stays empty, and the comparison in the test fails with a readable
    // difference.
    cocos2d::ui::Widget* row = FindIn(container, LMLastWeekRankRewardView::kRow);
    if (!row) return out;
    cocos2d::CCArray* children = row->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
      auto* cell = dynamic_cast<cocos2d::ui::Widget*>(children->objectAtIndex(i));
      if (!cell) continue;
      // The position is cut to a whole number: a second cell at 100 + 46 reads "146 Diamondsx20".
      out.push_back(std::to_string(static_cast<int>(cell->getPositionX())) + " " +
                    popuptest::LabelText(FindIn(cell, LMLastWeekRankRewardView::kLabel)));
    }
    return out;
  }

  LMLastWeekRankManager* m_manager = nullptr;
};

// The whole list is compared, so a second check or a further window event would fail as well.
TEST_F(LastWeekRankRewardTest, EnteringTheLobbyRunsThePopupChecks) {
  enter();
  frames(2);
  EXPECT_EQ((Lines{"check " + std::to_string(LM_EV_UI_CHECK_POPUP)}), LogicNotes::heard);
}

TEST_F(LastWeekRankRewardTest, TheFirstThreeShowMedalIconTitleAndRewardRow) {
  struct Expect {
    int32_t rank;
    const char* medal;
  };
  const Expect kCases[] = {
      {1, "jinguan_jingjibang.png"}, {2, "yinguan_jingjibang.png"}, {3, "tongguan_jingjibang.png"}};
  enter();
  // The cases share one lobby. Each pass ends by confirming its pop-up; otherwise the next one
  // would wait in the queue and Showing would still give the old panel.
  for (const Expect& c : kCases) {
    SCOPED_TRACE(c.rank);
    // Three rewards with the unknown item in the middle, to show that the cell after it moves up
    // to the second position.
    Answer(26005, c.rank, {{40000001, 5000}, {99999999, 1}, {40000010, 20}});
    frames(2);
    LMLastWeekRankRewardPanel* panel = Showing();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(1, panel->getRankKind());
    EXPECT_EQ(scene()->getBody(3), panel->getLayout()->getParent());
    EXPECT_TRUE(Shown(In(panel, "Panel_TopThree")));
    EXPECT_TRUE(Shown(In(panel, "Btn_queding_TopThree")));
    EXPECT_FALSE(Shown(In(panel, "Btn_queding_notTopThree")));
    EXPECT_FALSE(Shown(In(panel, "Panel_NotTopThree")));
    EXPECT_FALSE(Shown(In(panel, "Panel_NotTopThree_dikuang")));
    // Rank id 26005 brings this title; the other title of the same group stays hidden.
    EXPECT_TRUE(Shown(In(panel, "Img_shengju_top3_title")));
    EXPECT_FALSE(Shown(In(panel, "Img_jingji_top3_title")));
    EXPECT_EQ(std::string("image/UI/LastWeekRankRewardUI/") + c.medal,
              Texture(In(panel, "Panel_TopThree"), "Img_jinguan"));
    // Of the three numbered icons the one equal to the place shows: for place 2, Img_Icon_2 alone.
    for (int icon = 1; icon <= 3; ++icon) {
      const std::string name = "Img_Icon_" + std::to_string(icon);
      EXPECT_EQ(icon == c.rank, Shown(In(panel, name.c_str()))) << name;
    }
    // The head picture sits on its image.
    cocos2d::ui::Widget* head = FindIn(In(panel, "Panel_TopThree"), "Img_touxiang_Ranking");
    ASSERT_NE(head, nullptr);
    EXPECT_GT(head->getChildrenCount(), 0);
    // The unknown item gets no cell; the cells stand 100 + 46 apart.
    EXPECT_EQ((Lines{"0 Beansx5000", "146 Diamondsx20"}), Cells(In(panel, "Panel_TopThree_dikuang")));
    // 392, the width of three slots, although the unknown item leaves two cells in the row.
    EXPECT_EQ(3 * 100 + 2 * 46,
              static_cast<int>(FindIn(In(panel, "Panel_TopThree_dikuang"), "Panel_itemContainers")->getSize().width));
    // The effects are found by their tags. Both belong to the first three places; the next test
    // checks that the weekly one is missing for place 4.
    EXPECT_NE(nullptr, In(panel, "Img_effect_guadian_02")->getNodeByTag(LMLastWeekRankRewardPanel::kTagWeekly));
    EXPECT_NE(nullptr, In(panel, "Panel_effect_guadian")->getNodeByTag(LMLastWeekRankRewardPanel::kTagGlow));
    clickOn(In(panel, "Btn_queding_TopThree"));
    EXPECT_EQ(nullptr, Showing());
  }
}

TEST_F(LastWeekRankRewardTest, OtherPlacesShowThePlacePictureAndConfirmingAsksForTheWealth) {
  enter();
  // Entering has already noted the pop-up check, which would stand in front of the lines compared
  // at the end.
  LogicNotes::heard.clear();
  Answer(26002, 4, {{30000000, 2}});
  frames(2);
  LMLastWeekRankRewardPanel* panel = Showing();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(0, panel->getRankKind());
  EXPECT_FALSE(Shown(In(panel, "Panel_TopThree")));
  EXPECT_TRUE(Shown(In(panel, "Panel_NotTopThree")));
  EXPECT_TRUE(Shown(In(panel, "Btn_queding_notTopThree")));
  EXPECT_FALSE(Shown(In(panel, "Btn_queding_TopThree")));
  EXPECT_TRUE(Shown(In(panel, "Img_jingji_not_top3_title")));
  EXPECT_FALSE(Shown(In(panel, "Img_shengju_not_top3_title")));
  // The picture's name begins with the place, here 4.
  EXPECT_EQ("image/UI/LastWeekRankRewardUI/4_jingjibang.png",
            Texture(In(panel, "Panel_NotTopThree"), "Img_mingci_bangdan"));
  EXPECT_EQ((Lines{"0 Staminax2"}), Cells(In(panel, "Panel_NotTopThree_dikuang")));
  EXPECT_EQ(nullptr, In(panel, "Img_effect_guadian_02")->getNodeByTag(LMLastWeekRankRewardPanel::kTagWeekly));

  clickOn(In(panel, "Btn_queding_notTopThree"));
  EXPECT_EQ(nullptr, Showing());
  // The closed pop-up leaves the scene's body; it is not merely hidden there.
  EXPECT_EQ(0, scene()->getBody(3)->getChildrenCount());
  // The order counts: the statistic first, then the query for the wealth.
  EXPECT_EQ((Lines{"statistic 10000,10010", "query 263"}), LogicNotes::heard);
}

TEST_F(LastWeekRankRewardTest, AnOtherRankListShowsNeitherTitleAndTwoListsQueueTwoPopups) {
  enter();
  // The two ids fall into different kinds, 0 and 1, so both entries stand in the store when the
  // pop-ups are filled.
  Answer(26002, 8, {{40000001, 100}});
  Answer(26009, 5, {{40000010, 1}});
  frames(2);
  LMLastWeekRankRewardPanel* first = Showing();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(0, first->getRankKind());
  EXPECT_EQ(1u, Waiting());
  // Confirming the first pop-up brings the waiting one forward.
  clickOn(In(first, "Btn_queding_notTopThree"));

  LMLastWeekRankRewardPanel* second = Showing();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(1, second->getRankKind());
  // The kind alone does not choose the title: 26009 is of kind 1 like 26005, yet neither title
  // shows.
  EXPECT_FALSE(Shown(In(second, "Img_jingji_not_top3_title")));
  EXPECT_FALSE(Shown(In(second, "Img_shengju_not_top3_title")));
  EXPECT_EQ((Lines{"0 Diamondsx1"}), Cells(In(second, "Panel_NotTopThree_dikuang")));
}

TEST_F(LastWeekRankRewardTest, AnswersWithoutARewardOpenNothing) {
  enter();
  // Four refusals, one reason at a time: the flag is 0, the reward list is empty, the result is 5,
  // and last the event comes without a parameter.
  Answer(26002, 1, {{40000001, 100}}, /*flag=*/0);
  Answer(26005, 1, {}, /*flag=*/1);
  Answer(26002, 1, {{40000001, 100}}, /*flag=*/1, /*result=*/5);
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_UI_LAST_WEEK_RANK_REWARD_RSP, nullptr);
  frames(2);
  // Nothing on screen and nothing queued: a pop-up that was merely waiting would pass the first
  // check.
  EXPECT_EQ(nullptr, Showing());
  EXPECT_EQ(0u, Waiting());
}

TEST_F(LastWeekRankRewardTest, APopupWhoseTurnComesOutsideTheLobbyStaysHidden) {
  enter();
  cocos2d::ui::Widget* root = scene()->getWidget();
  m_scenes->replaceScene(LMSceneManager::kGameScene);
  frames(2);
  // The panel is made by hand and shown directly, past the queue, so that its turn comes while the
  // game scene is running.
  LMLastWeekRankRewardPanel* panel = LMLastWeekRankRewardPanel::create();
  panel->setRootWidget(root);
  panel->onShow();
  // The layout is built even here; it is its visibility that the scene decides.
  ASSERT_NE(panel->getLayout(), nullptr);
  EXPECT_FALSE(panel->getLayout()->isVisible());
}

}  // namespace
