// The ranked season's reward popup in the popup world's lobby, on its shipped layout: the items
// (beans with the membership bonus, a reward pack) and the new season's tier, the sound once per
// opening, "CBtn_Next" clicked closes it and leads on once; a second season event rebuilds one
// dialog; leaving the lobby closes it without leading on.
#include <gtest/gtest.h>

// Before the popup world, which names the mouse buttons and the frame's service.
#include "engine/core/input/CCTouch.h"
#include "framework/Frame/GameServiceFacade.h"
//
#include "Data/Sub/CompetitiveData.h"
#include "Display/CommonRecipient/PopupWorld.h"
#include "Display/CommonRecipient/RecipientRewardFightSeason.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "engine/ui/ImageView.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "support/FightDuanKit.h"

namespace {

using popuptest::LabelText;
using popuptest::Lines;

// The lobby's maker is replaced by one that builds a popup scene holding just the season
// recipient. The recipient exists once that maker has run, so Dialog() and the helpers built on it
// may be called only after enter(). m_bus keeps the listed bus events as lines, which the tests
// compare whole, order included.
class RecipientRewardFightSeasonTest : public popuptest::PopupFixture {
protected:
  void SetUp() override {
    PopupFixture::SetUp();
    m_scenes->unregisterScene(LMSceneManager::kOuterMainScene);
    m_scenes->registerScene(LMSceneManager::kOuterMainScene, [this] {
      popuptest::PopupScene* scene = popuptest::PopupScene::create();
      m_season = new NDisplay::CRecipientRewardFightSeason();
      m_season->init(scene);
      scene->addRecipient(m_season);
      return scene;
    });
    // A scene without the recipient: going there tests leaving the lobby and nothing else.
    m_scenes->registerScene(LMSceneManager::kGameScene, [] { return popuptest::PopupScene::create(); });
    auto bean = std::make_unique<ItemInfo>();
    bean->m_nID = 40000001;
    bean->m_sName = "Beans";
    bean->m_sIconName = "image/Icon/Item/beans.png";
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(bean));
    // The name shown for an item with id 0, such as the pack in BeansAndPack().
    outer()->m_mapStringInfo[214] = "Gift pack";
    fightduankit::FillTiers(m_program);
    m_bus.listen({LM_EV_LTU_FIGHT_SEASON_INHERITANCE_TRIGGER, LM_EV_UI_MUSIC_CONTROL});
  }
  void TearDown() override {
    // The ranked data belongs to a process-wide instance, so a tier left here would reach the next
    // test; the test without a new tier counts on id 0.
    LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
    ranked->m_nSeasonDuanID = 0;
    ranked->m_nSeasonStar = 0;
    fightduankit::ClearTiers();
    PopupFixture::TearDown();
  }
  // The event takes a plain pointer, hence the cast. Some callers pass temporaries that die at the
  // end of their statement, so the recipient must have taken what it needs before SendEvent
  // returns.
  static void Season(const LMFramework::LMEventParamGetReward& param) {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_REWARD_EFFECT_FIGHT_SEASON,
                                               const_cast<LMFramework::LMEventParamGetReward*>(&param));
  }
  static LMFramework::LMEventParamGetReward BeansAndPack() {
    LMFramework::LMEventParamGetReward param;
    param.nItemCount = 2;
    param.nItemID[0] = 40000001;
    param.nItemNum[0] = 2000;
    param.strItemName[0] = "Beans";
    param.nItemID[1] = 0;
    param.nItemNum[1] = 3;
    param.nBonusPercent = 10;
    return param;
  }
  cocos2d::ui::Widget* Dialog() { return m_season->getDialogPanel(); }
  // Looks inside the variant's panel first, so the item number counts within that row.
  cocos2d::ui::Widget* Cell(int variant, int item) {
    cocos2d::ui::Widget* panel = FindIn(Dialog(), ("Panel_Reward_" + std::to_string(variant)).c_str());
    return FindIn(panel, ("Panel_Item_" + std::to_string(item)).c_str());
  }
  // Collects the visible rows, so comparing with a one-name list also proves that the other three
  // are hidden.
  Lines ShownVariants() {
    Lines shown;
    for (int n = 1; n <= 4; ++n) {
      const std::string name = "Panel_Reward_" + std::to_string(n);
      if (Shown(FindIn(Dialog(), name.c_str()))) shown.push_back(name);
    }
    return shown;
  }

  NDisplay::CRecipientRewardFightSeason* m_season = nullptr;
  popuptest::BusListener m_bus;
};

TEST_F(RecipientRewardFightSeasonTest, ItemsAndTheNewTierShowAndNextLeadsOnOnce) {
  LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  // Set before the event, since the season block's texts come from these two values.
  ranked->m_nSeasonDuanID = 21;
  ranked->m_nSeasonStar = 2;
  enter();
  Season(BeansAndPack());
  frames(2);

  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(Shown(Dialog()));
  EXPECT_EQ(scene()->getBody(3), Dialog()->getParent());
  EXPECT_EQ((Lines{"Panel_Reward_2"}), ShownVariants());
  // 2000 beans plus 10 percent make 2200. The pack's 3 stays 3 and stands in its name, while its
  // count label reads 1.
  EXPECT_EQ("Beansx2200", LabelText(FindIn(Cell(2, 1), "Lbl_Name")));
  EXPECT_EQ("1", LabelText(FindIn(Cell(2, 2), "Label_Num")));
  EXPECT_EQ("Gift packx3", LabelText(FindIn(Cell(2, 2), "Lbl_Name")));
  cocos2d::ui::Widget* block = FindIn(Dialog(), "Pnl_SeasonContainer");
  EXPECT_EQ(fightduankit::TierName(21, 2), LabelText(FindIn(block, "Lab_FightName")));
  EXPECT_EQ("2", LabelText(FindIn(block, "Lab_FightStar")));
  auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(FindIn(block, "Img_Icon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(fightduankit::GroupIcon(2), icon->getTextureFile());
  EXPECT_EQ((Lines{"Panel_Reward_2"}), scene()->played);

  clickOn(FindIn(Dialog(), "CBtn_Next"));
  EXPECT_EQ(nullptr, Dialog());
  EXPECT_EQ(0, scene()->getBody(3)->getChildrenCount());
  const std::string sound = std::to_string(LM_EV_UI_MUSIC_CONTROL) + " 1 Special/Special_Reward_Effect.ogg";
  // Exact comparison: one sound from the opening, then one trigger from the click, with nothing
  // repeated.
  EXPECT_EQ((Lines{sound, std::to_string(LM_EV_LTU_FIGHT_SEASON_INHERITANCE_TRIGGER)}), m_bus.heard);
}

TEST_F(RecipientRewardFightSeasonTest, WithoutANewTierTheSeasonBlockKeepsTheLayoutsTexts) {
  enter();
  Season(BeansAndPack());
  frames(2);
  ASSERT_NE(Dialog(), nullptr);
  cocos2d::ui::Widget* block = FindIn(Dialog(), "Pnl_SeasonContainer");
  // The tier id is still 0, so nothing is written over the layout's empty texts.
  EXPECT_EQ("", LabelText(FindIn(block, "Lab_FightName")));
  EXPECT_EQ("", LabelText(FindIn(block, "Lab_FightStar")));
}

TEST_F(RecipientRewardFightSeasonTest, ASecondSeasonEventRebuildsOneDialogAndLeavingClosesWithoutLeadingOn) {
  enter();
  Season(BeansAndPack());
  frames(2);
  LMFramework::LMEventParamGetReward more;
  more.nItemCount = 6;  // more than the layout holds: the first four
  // Amounts 10, 20, 30 and 40 tell the slots apart, so the fourth cell's x40 shows that the order
  // is kept as well.
  for (int i = 0; i < 4; ++i) {
    more.nItemID[i] = 40000001;
    more.nItemNum[i] = 10 * (i + 1);
    more.strItemName[i] = "Beans";
  }
  Season(more);
  frames(2);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(1, scene()->getBody(3)->getChildrenCount());
  EXPECT_EQ((Lines{"Panel_Reward_4"}), ShownVariants());
  EXPECT_EQ("Beansx40", LabelText(FindIn(Cell(4, 4), "Lbl_Name")));

  m_scenes->replaceScene(LMSceneManager::kGameScene);
  frames(2);
  const std::string sound = std::to_string(LM_EV_UI_MUSIC_CONTROL) + " 1 Special/Special_Reward_Effect.ogg";
  // Two openings give two sounds; the trigger is listened for too, so its absence shows that
  // neither the rebuild nor the leaving led on.
  EXPECT_EQ((Lines{sound, sound}), m_bus.heard);
  EXPECT_EQ(nullptr, m_season->getDialogPanel());
}

// The pointer rests on an item when the popup goes without a click (a second season event
// rebuilds it, the lobby is left): the item's detail tips go with it instead of following the
// pointer over the scene.
TEST_F(RecipientRewardFightSeasonTest, TheDetailTipsOfAnItemGoWithThePopup) {
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  for (const bool rebuilt : {true, false}) {
    SCOPED_TRACE(rebuilt ? "rebuilt" : "lobby left");
    enter();
    Season(BeansAndPack());
    frames(2);
    ASSERT_NO_FATAL_FAILURE(viewinput::Move(pointIn(Cell(2, 1), 0.5f, 0.5f), "the beans"));
    frames(2);
    // Without the tips up here, the check after the popup goes would pass for nothing.
    ASSERT_NE(tips->getShownScene(), nullptr);
    EXPECT_EQ(tips->getTitle(), "Beans");
    if (rebuilt)
      Season(BeansAndPack());
    else
      m_scenes->replaceScene(LMSceneManager::kGameScene);
    frames(2);
    EXPECT_EQ(tips->getShownScene(), nullptr);
    // The box may not have been made at all; if it was, it must hang on no parent.
    cocos2d::ui::Widget* plain = tips->getPlainBox();
    EXPECT_TRUE(plain == nullptr || plain->getParent() == nullptr) << "no box left over the scene";
    // Takes the pointer off the item's place, so the next round's hover starts with a fresh move.
    ASSERT_NO_FATAL_FAILURE(viewinput::Move(cocos2d::CCPoint(2, 2), "away"));
    frames(2);
  }
}

TEST_F(RecipientRewardFightSeasonTest, AParameterOfAnotherKindIsIgnored) {
  enter();
  // The base parameter has no item fields, so the recipient has to check the kind before it reads
  // them; no dialog and no sound follow.
  LMFramework::LMEventParamBase other;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LTU_REWARD_EFFECT_FIGHT_SEASON, &other);
  frames(2);
  EXPECT_EQ(nullptr, Dialog());
  EXPECT_TRUE(m_bus.heard.empty());
}

}  // namespace
