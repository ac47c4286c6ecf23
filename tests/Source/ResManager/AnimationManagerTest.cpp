// The animation manager: ids, the completion event, stopping one or all effects, the
// window/server entry, and an effect stopped by a listener of its own end.
#include <gtest/gtest.h>

#include "Source/ResManager/Animation.h"
#include "Source/ResManager/AnimationParam.h"
#include "Source/ResManager/CardTypeAnimations.h"
#include "Source/ResManager/EffectFixture.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventType.h"

namespace {

using effecttest::Completed;

// Plays effects through the manager over prepared documents, steps frames, and checks the ids, the
// running records, the sprites found by tag and the completions gathered in m_completed. An
// effect's record outlives its finish: it goes when the effect is stopped by id, by stopAll or by
// a finished parameter given to EventProc. Documents must exist before play() for a sprite to show
// something and end. The parameter classes are tested apart, without a table.
class AnimationManagerTest : public effecttest::EffectFixture {};

TEST_F(AnimationManagerTest, IdsCountSuccessfulCreationsOnly) {
  allDocuments();
  struct Case {
    const char* type;
    bool withInfo;
    int id;
  };
  // The rows depend on their order, as one counter runs through them: 1 and 2 are handed out, the
  // two unknown types use nothing, the null info returns 0 but consumes 3, and so the last play
  // gets 4.
  const Case kCases[] = {
      {"CCBCardTypeLiandui", true, 1}, {"CCBCardTypeShunzi", true, 2},
      {"NoSuchEffect", true, 0},       {"", true, 0},  // no creator: no id used
      {"CCBCardTypePlane", false, 0},                  // a null info is refused, its id used up
      {"CCBMingPai", true, 4},
  };
  for (const Case& c : kCases) {
    // play() brings an info of its own, so the null case has to call the manager directly.
    const int id = c.withInfo ? play(c.type, 0) : m_manager->playCardTypeAnimation(c.type, 0, nullptr);
    EXPECT_EQ(c.id, id) << c.type;
  }
  // The four records are ids 1, 2, 3 and 4; number 3 belongs to the play that returned 0.
  EXPECT_EQ(4u, m_manager->getRunningCount()) << "the refused play keeps its record until stopped";
  EXPECT_FALSE(m_manager->registerAnimation("", &LMAniCCBMingPai::create));
  EXPECT_FALSE(m_manager->registerAnimation("CCBMingPai", &LMAniCCBCardTypePlane::create)) << "no overwrite";
  // Id 3 can be stopped although its caller was given 0. The second try fails because the record
  // is gone, and 99 was not handed out here.
  EXPECT_TRUE(m_manager->stopAnimationById(3));
  EXPECT_FALSE(m_manager->stopAnimationById(3));
  EXPECT_FALSE(m_manager->stopAnimationById(99));
}

TEST_F(AnimationManagerTest, ShownCardsReportTheirSeat) {
  allDocuments();
  struct Case {
    int seat;
    const char* file;
    const char* panel;
  };
  const Case kCases[] = {{0, "mingpai_middle", "Panel_selfGive_card"},
                         {1, "mingpai_R", "Panel_rightGive_card"},
                         {2, "mingpai_L", "Panel_leftGive_card"}};
  for (const Case& c : kCases) {
    // Finished effects of earlier seats stay in the manager, but their reports are dropped here so
    // that the list below holds this seat's alone.
    m_completed.heard.clear();
    const int id = play("CCBMingPai", c.seat);
    cocos2d::ui::Widget* panel = widget(c.panel);
    CCSpriteCCB* shown = sprite(panel, 1001043);
    ASSERT_NE(shown, nullptr) << c.file;
    EXPECT_EQ(c.file, shown->getCurrentAnimation());
    EXPECT_EQ(9, shown->getZOrder());
    EXPECT_FLOAT_EQ(panel->getSize().width / 2, shown->getPositionX());
    EXPECT_FLOAT_EQ(panel->getSize().height / 2, shown->getPositionY());
    step(20);
    // This effect reports the seat it was played for, where the bomb and the straights report -1.
    EXPECT_EQ((std::vector<Completed>{{id, c.seat, "CCBMingPai"}}), m_completed.heard);
    EXPECT_EQ(nullptr, panel->getNodeByTag(1001043)) << "the finish removes the sprite";
    EXPECT_NE(nullptr, m_manager->getAnimation(id)) << "kept until stopped";
  }
}

TEST_F(AnimationManagerTest, StopAllStopsAndReleasesEveryEffect) {
  // Two seconds are 120 frames, so three frames in, all three effects are still showing their
  // sprites.
  allDocuments(2.f);
  play("CCBCardTypeShunzi", 1);
  play("CCBCardTypePlane", 0);
  play("CCBMingPai", 2);
  step(3);
  ASSERT_NE(nullptr, sprite(widget("Panel_rightGive_card"), 1001042));
  ASSERT_NE(nullptr, sprite(m_root, 1001040));
  ASSERT_NE(nullptr, sprite(widget("Panel_leftGive_card"), 1001043));
  m_manager->stopAll();
  EXPECT_EQ(0u, m_manager->getRunningCount());
  EXPECT_EQ(nullptr, widget("Panel_rightGive_card")->getNodeByTag(1001042));
  EXPECT_EQ(nullptr, m_root->getNodeByTag(1001040));
  EXPECT_EQ(nullptr, widget("Panel_leftGive_card")->getNodeByTag(1001043));
  // 150 frames run past the 120 the documents last, so an effect that had survived the stop would
  // have reported by now.
  step(150);
  EXPECT_TRUE(m_completed.heard.empty()) << "a stopped effect never reports";
}

// A listener that stops the effect inside its own end event: the effect is still running its
// finish, which must not touch freed memory (the address sanitizer watches).
TEST_F(AnimationManagerTest, AnEffectStoppedByTheListenerOfItsEndFinishesSafely) {
  allDocuments();
  for (const char* type : {"CCBCardTypeShunzi", "CCBCardTypeBomb", "CCBMingPai", "CCBCardTypePlane"}) {
    m_completed.heard.clear();
    // The stop has to succeed from inside the event, which means the record is still registered
    // while the completion is being sent.
    m_completed.hook = [this](int id) { EXPECT_TRUE(m_manager->stopAnimationById(id)); };
    const int id = play(type, 1);
    // Forty frames also cover the bomb, which reports after its second phase and not after its
    // flight.
    step(40);
    m_completed.hook = nullptr;
    ASSERT_EQ(1u, m_completed.heard.size()) << type;
    EXPECT_EQ(nullptr, m_manager->getAnimation(id)) << type;
  }
  EXPECT_EQ(0u, m_manager->getRunningCount());
}

TEST_F(AnimationManagerTest, WindowServerEntryTakesFinishedParameters) {
  allDocuments(5.f);
  struct Case {
    int type;
    int event;
    bool animationParam;
    bool finished;
    bool handled;
    size_t running;  // afterwards
  };
  // One effect serves all rows, so the row that ends it comes last. The first three are turned
  // down for the wrong type, the wrong event and the wrong parameter class. The fourth is handled,
  // but an unfinished parameter leaves the effect running.
  const Case kCases[] = {
      {LM_EV_TP_UI_EVENT, LM_EV_ANIM_COMPLETED, true, true, false, 1},
      {LM_EV_TP_CLIENT_INNER, LM_EV_ANIM_AVATAR_COMPLETED, true, true, false, 1},
      {LM_EV_TP_CLIENT_INNER, LM_EV_ANIM_COMPLETED, false, true, false, 1},
      {LM_EV_TP_CLIENT_INNER, LM_EV_ANIM_COMPLETED, true, false, true, 1},
      {LM_EV_TP_CLIENT_INNER, LM_EV_ANIM_COMPLETED, true, true, true, 0},
  };
  const int id = play("CCBCardTypePlane", 0);
  for (const Case& c : kCases) {
    LMAnimationParam param;
    param.m_nAnimationID = id;
    param.m_bFinished = c.finished;
    LMFramework::LMEventParamBase other;
    // The cast gives both branches of the conditional one pointer type; two sibling classes have
    // none in common by themselves.
    LMFramework::LMEventParam* sent = c.animationParam ? static_cast<LMFramework::LMEventParam*>(&param) : &other;
    EXPECT_EQ(c.handled, m_manager->EventProc(c.type, c.event, sent, LMFramework::LMEventHandle()));
    EXPECT_EQ(c.running, m_manager->getRunningCount());
  }
  // Finished: stopped and released on the next frame, its sprite gone.
  ASSERT_NE(nullptr, sprite(m_root, 1001040));
  // The running count was already 0 in the last row while the sprite was still there: the record
  // goes at once, the sprite a frame later.
  step(1);
  EXPECT_EQ(nullptr, m_root->getNodeByTag(1001040));
  LMAnimationParam unknown;
  unknown.m_nAnimationID = 77;
  // An id without a record still counts as handled; there is just nothing to stop.
  EXPECT_TRUE(
      m_manager->EventProc(LM_EV_TP_CLIENT_INNER, LM_EV_ANIM_COMPLETED, &unknown, LMFramework::LMEventHandle()));
  EXPECT_TRUE(m_completed.heard.empty()) << "a zero notify value sends nothing on";

  // A non-zero notify value passes the parameter on to the local bus.
  const int notified = m_manager->playCardTypeAnimation("CCBCardTypePlane", 5, new LMAnimationCCBCardTypeInfo(0));
  LMAnimationParam param;
  param.m_nAnimationID = notified;
  // Left unfinished, so the passing on is checked apart from the stopping.
  param.m_bFinished = false;
  int passedOn = 0;
  struct Listener : IEventHandler {
    explicit Listener(int* count) : m_count(count) { subscribeEvent(LM_EV_ANIM_COMPLETED, this, &Listener::on); }
    int on(int, LMFramework::LMEventParam* p) {
      // The cast makes sure that the parameter arrives with its own class, not merely that some
      // event was sent.
      if (dynamic_cast<LMAnimationParam*>(p)) ++*m_count;
      return 0;
    }
    int* m_count;
  } listener(&passedOn);
  m_manager->EventProc(LM_EV_TP_CLIENT_INNER, LM_EV_ANIM_COMPLETED, &param, LMFramework::LMEventHandle());
  EXPECT_EQ(1, passedOn);
}

TEST(AnimationParamTest, ClonesCopyEverythingButTheInfo) {
  LMAnimationCCBCardTypeInfo info(2);
  LMAnimationParam param;
  param.m_nAnimationID = 7;
  param.m_strTypeName = "CCBCardTypeBomb";
  param.m_nParam1 = 1;
  param.m_nParam4 = 4;
  param.m_bFinished = false;
  // The info lives on this test's stack. The copy gets a null pointer instead of sharing it, so a
  // copy that outlives the info does not point at it.
  param.m_pInfo = &info;
  std::unique_ptr<LMFramework::LMEventParam> copy(param.Clone());
  auto* c = dynamic_cast<LMAnimationParam*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(7, c->m_nAnimationID);
  EXPECT_EQ("CCBCardTypeBomb", c->m_strTypeName);
  EXPECT_EQ(1, c->m_nParam1);
  EXPECT_EQ(4, c->m_nParam4);
  EXPECT_FALSE(c->m_bFinished);
  EXPECT_EQ(nullptr, c->m_pInfo);
  LMAvatarAnimationParam avatar;
  // The chair starts at 255, so the 1 found in the copy below cannot be a default.
  EXPECT_EQ(255, avatar.m_nViewChair);
  avatar.m_nViewChair = 1;
  avatar.m_strActionName = "give";
  std::unique_ptr<LMFramework::LMEventParam> avatarCopy(avatar.Clone());
  auto* a = dynamic_cast<LMAvatarAnimationParam*>(avatarCopy.get());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(1, a->m_nViewChair);
  EXPECT_EQ("give", a->m_strActionName);
}

}  // namespace
