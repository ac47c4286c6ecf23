// The mission recipient as the lobby and the table use it: the missions' red dot on the
// operations icons, the request for all missions, the answers that refresh the centre or not,
// the force close, the bean refresh at the table after a change, the light behind the reward
// dialog, and the release on exit.
#include <gtest/gtest.h>

#include "MissionWorld.h"
#include "Data/Sub/RemindWareData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "engine/core/base/CCString.h"

namespace missiontest {
namespace {

// Runs the mission recipient inside a scene and judges it from outside, by the notes its calls
// leave, the red-dot items and the centre's panel. SetUp registers a reminder item for every
// red-dot key, because the dots are switched on those items. The tests prepare tabs and missions,
// bring the scene in with enter(), then send events or answers. Notes pile up, so they are cleared
// where only a later step's notes are to be checked.
class RecipientMissionTest : public MissionFixture {
protected:
  void SetUp() override {
    MissionFixture::SetUp();
    CRemindWareData* reminders = CRemindWareData::getInstance();
    reminders->clear();
    // Indexes start at 1, and both maps must agree on them, since dot() goes from name to index to
    // item. The first key gets 1, the second 2.
    int16_t index = 1;
    for (const char* key : CRecipientMission::kRedDotKeys) {
      TRemindWareItem* item = reminders->createItem();
      item->strName = key;
      reminders->m_mapNameToIndex[key] = index;
      reminders->m_mapIndexToItem[index] = item;
      ++index;
    }
  }
  void TearDown() override {
    // The reminder data is a singleton, so items left here would still be there for the next test.
    CRemindWareData::getInstance()->clear();
    MissionFixture::TearDown();
  }
  static TRemindWareItem* dot(int i) {
    CRemindWareData* reminders = CRemindWareData::getInstance();
    return reminders->itemByIndex(reminders->indexByName(CRecipientMission::kRedDotKeys[i]));
  }
};

TEST_F(RecipientMissionTest, TheRedDotFollowsTheClaimableTabsOnEntryAndOnEveryNotice) {
  addMission(1, 11, 3, 10);
  addMission(2, 36, 3, 10);
  configureTabs({11, 36});
  enter();
  EXPECT_TRUE(dot(0)->bOperateShow);
  EXPECT_TRUE(dot(1)->bOperateShow);
  EXPECT_EQ(only("local 100355"), (Lines{"local 100355"}));
  // Both items are listed as changed, yet the check above allows a single notice for the pair.
  std::vector<TRemindWareItem*>& changed = CRemindWareData::getInstance()->m_vecChangedItems;
  EXPECT_EQ(changed.size(), 2u);

  // The new state is one where both dots must go out: tab 36 has no mission left, and tab 11 has
  // one added with 2, 1 instead of 3, 10.
  missions().clear();
  addMission(3, 11, 2, 1);
  Notes().clear();
  reply(LM_EV_UI_UPDATE_MISSION_RED_POINT, 0);
  EXPECT_FALSE(dot(0)->bOperateShow);
  EXPECT_FALSE(dot(1)->bOperateShow);
  EXPECT_EQ(only("local 100355"), (Lines{"local 100355"}));
  // A failed answer still recomputes the dot but does not build the centre.
  Notes().clear();
  reply(LM_EV_UI_GET_INFO_MISSION_RSP, 5);
  EXPECT_EQ(only("local 100355"), (Lines{"local 100355"}));
  EXPECT_EQ(panel(), nullptr);
}

TEST_F(RecipientMissionTest, TheRequestForAllMissionsAndAShowWithoutParameter) {
  configureTabs({11});
  addMission(1, 11, 2, 1);
  enter();
  Notes().clear();
  LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
  manager->SendEventToHandler(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_REQUEST_ALL_MISSION, nullptr,
                              manager->GetHandlerByName("lm_mainUI"), LMFramework::LMEventHandle::None());
  EXPECT_EQ(only("fetch"), (Lines{"fetch -1"}));
  EXPECT_EQ(panel(), nullptr) << "asking builds nothing";
  manager->SendEventToHandler(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_SHOW_MISSION, nullptr,
                              manager->GetHandlerByName("lm_mainUI"), LMFramework::LMEventHandle::None());
  frame();
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(panel()->isShown());
  // The event named no panel, and the centre opens on panel 1.
  EXPECT_EQ(panel()->getCurrentShownPanel(), 1);
}

TEST_F(RecipientMissionTest, ChangeAnswersRefreshThePlayerAndAtTheTableTheBeans) {
  struct Case {
    bool inGame;
    int result;
    Lines global;
  };
  // The bean refresh needs both the table and a result of 0: the third row is at the table too,
  // but its 159 sends nothing.
  const Case cases[] = {
      {false, 0, {}},
      {true, 0, {"global 7,100042 to lm_uiinGame"}},
      {true, 159, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.inGame) + " " + std::to_string(c.result));
    missions().clear();
    addMission(1, 11, 2, 1);
    configureTabs({11});
    LMDataManager::GetInstancePtr()->m_bIsLogicInGame = c.inGame;
    enter();
    requestShow();
    // Cleared after the centre is opened, so that the queries checked below come from the answer
    // alone.
    Notes().clear();
    reply(LM_EV_UI_CHANGE_MISSION_RSP, c.result);
    EXPECT_EQ(only("global"), c.global);
    // Player info and items are asked for again in all three rows, the one with 159 included.
    EXPECT_EQ(only("query"), (Lines{"query info 287", "query items"}));
  }
}

TEST_F(RecipientMissionTest, TheForceCloseHidesTheCentreAndExitReleasesIt) {
  addMission(1, 11, 2, 1);
  configureTabs({11});
  enter();
  requestShow();
  ASSERT_TRUE(panel()->isShown());
  reply(LM_EV_UI_INNER_OUT_MAIN_FORCE_CLOSE_DIALOG, 0);
  // Closing hides the panel but keeps the object, which panel() still returns.
  EXPECT_FALSE(panel()->isShown());
  // A reward answer without the centre shown still reaches it; one with no parameter does not.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GET_MISSION_REWARD_RSP, nullptr);
  EXPECT_TRUE(only("query").empty());
  // Leaving the scene releases the centre and takes its layout away.
  cocos2d::ui::Layout* body = scene()->getBody(3);
  // The extra reference keeps the layout readable after its scene is gone; the release() below
  // gives it back.
  body->retain();
  director()->replaceScene(cocos2d::CCScene::create());
  // replaceScene only notes the next scene; the switch happens while frames run.
  step(2);
  EXPECT_EQ(body->getChildrenCount(), 0u);
  body->release();
}

TEST_F(RecipientMissionTest, TheRewardDialogsTipsAnimationLightsTheBackground) {
  enter();
  cocos2d::ui::Widget* background = FindIn(scene()->getWidget(), CRecipientMission::kEffectBackground);
  ASSERT_NE(background, nullptr);
  auto* node = cocos2d::CCString::create("Panel_donghuajiedian");
  auto* other = cocos2d::CCString::create("Panel_Other");
  auto* animation = cocos2d::CCString::create("Panel_Tips");
  // The animation name alone is not enough: with another node no light appears.
  m_recipient->onAnimationFinish(other, animation);
  EXPECT_EQ(background->getChildByTag(CRecipientMission::kLightTag), nullptr);
  m_recipient->onAnimationFinish(node, animation);
  ASSERT_NE(NDisplay::DisplayServices::effectSprites, nullptr);
  {
    EXPECT_NE(background->getChildByTag(CRecipientMission::kLightTag), nullptr);
    m_recipient->onAnimationFinish(node, animation);
    // A lookup by tag returns one match and could not tell one light from two, so the children are
    // counted. The array can be null while a node has no children.
    unsigned int lights = 0;
    cocos2d::CCArray* children = background->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
      if (static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))->getTag() == CRecipientMission::kLightTag) ++lights;
    EXPECT_EQ(lights, 1u) << "the earlier light is replaced";
  }
}

}  // namespace
}  // namespace missiontest
