// Seat and lobby figures and the desk manager, driven by game events with engine time
// stepped: the play-card hand-over, the timed return to normal play, the arm copies, sitting
// down a frame later, the counters by chair, and the lobby figure's placement and greeting.
#include <gtest/gtest.h>

#include "Source/Avatar/AnimDragonBones.h"
#include "Source/Avatar/AnimSpine.h"
#include "Source/Avatar/AvatarAtDesk.h"
#include "Source/Avatar/AvatarAtRoom.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "Source/Avatar/AvatarFixture.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "support/ViewInput.h"
#include "engine/core/base/CCArray.h"
#include "engine/extension/skeleton/CCDragonBones.h"
#include "engine/extension/skeleton/CCSkeletonAnimation.h"
#include "platform/Spine/Skeleton.h"

namespace {

using avatartest::kFirstFormat;
using avatartest::kSecondFormat;

class AvatarsTest : public avatartest::AvatarFixture {
protected:
  void TearDown() override {
    // The desk manager is a single instance too. Its figures leave the seats before the base
    // clears the factory and takes the scene down, so a test may end with its chairs still taken.
    LMAvatarDeskManager::getInstancePtr()->onExit();
    AvatarFixture::TearDown();
  }
  LMAvatarDeskManager* desk() { return LMAvatarDeskManager::getInstancePtr(); }
  cocos2d::ui::Widget* seat(int chair) {
    // The index is the chair as seen by the local player: 0 is the player, 1 the right seat and 2
    // the left. Pass no other number, as the array is not checked.
    static const char* const kSeats[] = {"Panel_self_avatar", "Panel_right_avatar", "Panel_left_avatar"};
    return widget(kSeats[chair]);
  }
  avatartest::AvatarDone m_done;
};

TEST_F(AvatarsTest, EventsPlayTheirConfiguredActionAndTheUnconfiguredOneNothing) {
  for (int id : {kFirstFormat, kSecondFormat}) {
    desk()->onEnter(0, id, seat(0));
    desk()->avatarPlayEvent(0, enumConfigActionOutGameResultWin, false);
    EXPECT_EQ(desk()->getAvatarActionName(0), "shengli") << id;
    // Back to "daiji" first, so that "shengli" from the check above is not what the events below
    // are measured against.
    desk()->avatarPlayEvent(0, enumConfigActionNormalPlay, false);
    desk()->avatarPlayEvent(0, enumConfigActionOutGameResultLose, false);
    desk()->avatarPlayEvent(0, 99, false);
    desk()->avatarPlayEvent(0, -1, false);
    EXPECT_EQ(desk()->getAvatarActionName(0), "daiji") << id << ": 37 and outside the table play nothing";
    // Frees chair 0 for the figure of the other format in the next round.
    desk()->leaveTable(0);
  }
}

TEST_F(AvatarsTest, AFigureShownPlaysTheActionsOfANewCopyOfTheAvatarTable) {
  desk()->onEnter(0, kFirstFormat, seat(0));
  // The avatar table read again, as its parser does after a download: emptied and refilled.
  auto& avatars = LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig;
  stAvatarConfigItem renewed = avatartest::avatarConfig(kFirstFormat, "SpFig");
  renewed.nConfigActionName[enumConfigActionOutGameResultWin] = "deyi";
  // This destroys the row the figure was entered with. A figure that had kept a pointer to it
  // would now read freed memory, so the row has to be looked up by id at each event.
  avatars.clear();
  avatars[kFirstFormat] = renewed;
  desk()->avatarPlayEvent(0, enumConfigActionOutGameResultWin, false);
  // The old copy says "shengli" here, so the name shows which copy was read.
  EXPECT_EQ(desk()->getAvatarActionName(0), "deyi");
  // A new copy without the figure's avatar: its events play nothing.
  desk()->avatarPlayEvent(0, enumConfigActionNormalPlay, false);
  // Now the avatar has no row at all, and the action played before must simply stay.
  avatars.erase(kFirstFormat);
  desk()->avatarPlayEvent(0, enumConfigActionOutGameResultWin, false);
  EXPECT_EQ(desk()->getAvatarActionName(0), "daiji");
  desk()->leaveTable(0);
}

TEST_F(AvatarsTest, PlayCardHandsOverOnceAndDropsEventsUntilThen) {
  // The first format's PlayCardEvent (0.5 s) comes before the 1.0-s timer, the second's
  // (1.5 s) after it: either way one hand-over, and events in between are dropped.
  const struct {
    // The expected moment is the earlier of frame event and 1.0-s timer: 0.5 against 1.0 gives
    // 0.5, and 1.5 against 1.0 gives 1.0.
    int id;
    float handOver;
  } kCases[] = {{kFirstFormat, 0.5f}, {kSecondFormat, 1.0f}};
  for (const auto& c : kCases) {
    // Empties the notes of the round before, since the listener lives for the whole test.
    m_done.heard.clear();
    desk()->onEnter(2, c.id, seat(2));
    desk()->avatarPlayEvent(2, enumConfigActionGiveCard, false);
    ASSERT_EQ(desk()->getAvatarActionName(2), "chupai");
    desk()->avatarPlayEvent(2, enumConfigActionVictory, false);
    EXPECT_EQ(desk()->getAvatarActionName(2), "chupai") << c.id << ": dropped while the hand-over is pending";
    // Stops 0.1 s short of the hand-over. The step of 0.2 s after it ends 0.1 s beyond, so the
    // moment is pinned down from both sides.
    stepSeconds(c.handOver - 0.1f);
    EXPECT_TRUE(m_done.heard.empty()) << c.id;
    stepSeconds(0.2f);
    EXPECT_EQ(m_done.heard, std::vector<std::string>{"2:chupai"}) << c.id;
    // Brings the total to 2.1 s for the first format and 2.6 s for the second, past the later of
    // the two moments in either case.
    stepSeconds(1.5f);
    EXPECT_EQ(m_done.heard.size(), 1u) << c.id << ": the later of frame event and timer finds nothing pending";
    // The same event that was dropped above is taken now, because the hand-over is done.
    desk()->avatarPlayEvent(2, enumConfigActionVictory, false);
    EXPECT_EQ(desk()->getAvatarActionName(2), "shengli") << c.id;
    desk()->leaveTable(2);
  }
}

TEST_F(AvatarsTest, LastPlayCardHandsNothingOver) {
  desk()->onEnter(1, kSecondFormat, seat(1));
  desk()->avatarPlayEvent(1, enumConfigActionGiveCard, true);
  // Goes past the 1.0-s timer, which would have handed over an ordinary play-card action by now.
  stepSeconds(1.2f);
  EXPECT_TRUE(m_done.heard.empty()) << "the frame event finds nothing pending either";
  // Taken at once: without a hand-over to wait for, events are not dropped.
  desk()->avatarPlayEvent(1, enumConfigActionVictory, false);
  EXPECT_EQ(desk()->getAvatarActionName(1), "shengli");
}

TEST_F(AvatarsTest, TimedActionsReturnToNormalPlayOrStay) {
  // Seconds is when the timed return is due and after is the action expected once it has passed.
  // Victory is the row that stays: its name is the same before and after 1.5 s.
  const struct {
    int type;
    float seconds;
    const char* after;
  } kCases[] = {
      {enumConfigActionFailed, 2.0f, "daiji"},
      {enumConfigActionJustBigger, 1.5f, "daiji"},
      {enumConfigActionSkill, 1.5f, "daiji"},
      {enumConfigActionVictory, 1.5f, "shengli"},
  };
  for (const auto& c : kCases) {
    desk()->onEnter(1, kFirstFormat, seat(1));
    desk()->avatarPlayEvent(1, c.type, false);
    // Remembered from the figure rather than repeated in the table, so the check below only says
    // that it has not changed yet.
    const std::string action = desk()->getAvatarActionName(1);
    // The return follows the timer and not the end of the animation: "deyi" runs for 0.4 s, yet
    // its name must still stand after 1.4 s.
    stepSeconds(c.seconds - 0.1f);
    EXPECT_EQ(desk()->getAvatarActionName(1), action) << c.type;
    stepSeconds(0.2f);
    EXPECT_EQ(desk()->getAvatarActionName(1), c.after) << c.type;
    desk()->leaveTable(1);
  }
}

TEST_F(AvatarsTest, ArmCopiesShowOnlyForTheLocalPlayersIdle) {
  for (int chair : {0, 1, 2}) {
    desk()->onEnter(chair, kSecondFormat, seat(chair));
    desk()->avatarPlayEvent(chair, enumConfigActionNormalPlay, false);
    // The cast holds because every chair here has a second-format avatar.
    auto* anim = static_cast<LMAnimDragonBones*>(desk()->getAvatarDeskItem(chair)->getAvatarAnim());
    dragonBones::Armature* armature = anim->getSkeletonNode()->getArmature();
    // Either the arm or its copy is shown, not both: at chair 0 the copy, at chairs 1 and 2 the
    // arm itself.
    EXPECT_EQ(armature->getBone("shouB_copy")->visible(), chair == 0) << chair;
    EXPECT_EQ(armature->getBone("shouB")->visible(), chair != 0) << chair;
    // Any action but the idle one hides the copy again, which matters for chair 0, the one that
    // had it showing.
    desk()->avatarPlayEvent(chair, enumConfigActionVictory, false);
    EXPECT_FALSE(armature->getBone("shouB_copy")->visible()) << chair << ": not idle";
  }
}

TEST_F(AvatarsTest, SitDownShowsTheHiddenFigureAndItsSitDownActionAFrameLater) {
  desk()->avatarDeskEvent(1, kFirstFormat, seat(1), true, true);
  LMAvatarAtDesk* avatar = desk()->getAvatarDeskItem(1);
  ASSERT_NE(avatar, nullptr);
  // Before the next frame the avatar already exists at the chair, but its seat is hidden and no
  // action has been named.
  EXPECT_FALSE(seat(1)->isVisible());
  EXPECT_EQ(avatar->getAvatarActionName(), "");
  step();
  EXPECT_TRUE(seat(1)->isVisible());
  EXPECT_EQ(avatar->getAvatarActionName(), "dazhaohu");
  // The cast also confirms that the first format's figure was made for this id.
  auto* spine = dynamic_cast<LMAnimSpine*>(avatar->getAvatarAnim());
  ASSERT_NE(spine, nullptr);
  EXPECT_EQ(spine->getNode()->getParent(), seat(1));
  EXPECT_LT(spine->getNode()->getScaleX(), 0.0f) << "the right seat's preset turns the figure";
}

// A seat let go (or every seat, on exit) before its sit-down shows takes that sit-down with it:
// the next figure entered at the chair stays hidden and plays nothing until it sits down itself.
TEST_F(AvatarsTest, ASitDownNotYetShownGoesWithItsSeat) {
  const struct {
    const char* name;
    // The lambdas capture nothing, so they fit a plain function pointer.
    void (*letGo)(LMAvatarDeskManager*);
  } kCases[] = {
      {"leaveTable", [](LMAvatarDeskManager* d) { d->leaveTable(1); }},
      {"onExit", [](LMAvatarDeskManager* d) { d->onExit(); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    desk()->avatarDeskEvent(1, kFirstFormat, seat(1), true, true);
    // Comes in the same frame as the sit-down, so that is still waiting when the seat goes.
    c.letGo(desk());
    // Another avatar at the same chair: a leftover sit-down that knew only the chair number would
    // now hit this one.
    desk()->onEnter(1, kSecondFormat, seat(1));
    LMAvatarAtDesk* next = desk()->getAvatarDeskItem(1);
    ASSERT_NE(next, nullptr);
    // The frame in which the earlier sit-down would have come due.
    step();
    EXPECT_FALSE(seat(1)->isVisible()) << "the next figure is shown by the sit-down of the one before";
    EXPECT_EQ(next->getAvatarActionName(), "");
    // Its own sit-down still shows it a frame later.
    desk()->avatarDeskEvent(1, kSecondFormat, seat(1), true, true);
    step();
    EXPECT_TRUE(seat(1)->isVisible());
    // The pointer was taken before the second desk event and is still used here, so sitting down
    // with the same id must keep the avatar already at the chair and not make a new one.
    EXPECT_EQ(next->getAvatarActionName(), "dazhaohu");
    desk()->leaveTable(1);
  }
}

TEST_F(AvatarsTest, StandingUpEmptiesTheHand) {
  desk()->onEnter(0, kFirstFormat, seat(0));
  // Gives the hand three cards, so that there is something for standing up to take away.
  desk()->updateAvatarCardCount(0, 3);
  desk()->avatarDeskEvent(0, kFirstFormat, seat(0), false, false);
  auto* node =
      static_cast<cocos2d::extension::CCSkeletonAnimation*>(desk()->getAvatarDeskItem(0)->getAvatarAnim()->getNode());
  // An alpha of 0 hides the slot without removing it from the skeleton.
  EXPECT_EQ(node->findSlot("Num_3")->alpha, 0.0f);
}

TEST_F(AvatarsTest, LeftCardCountsByChair) {
  for (int chair : {0, 1, 2}) desk()->onEnter(chair, kSecondFormat, seat(chair));
  // Counts of 4, 5 and 6 differ by chair, so a number that landed at the wrong chair would show.
  for (int chair : {0, 1, 2}) desk()->updateAvatarLeftCardCound(chair, 4 + chair);
  // Goes past the desk manager straight to the avatar: the local player's own must refuse the
  // count as well, and 0 is expected below.
  desk()->getAvatarDeskItem(0)->updateAvatarLeftCardCound(9, false);
  EXPECT_EQ(desk()->getAvatarLeftCardNum(0), 0) << "the local player has no counter";
  EXPECT_EQ(desk()->getAvatarLeftCardNum(1), 5);
  EXPECT_EQ(desk()->getAvatarLeftCardNum(2), 6);
  EXPECT_EQ(desk()->getAvatarLeftCardNum(3), 0);
  // The counter's parts lie in the armature inside the "dipai_Num" slot; looked up among the
  // figure's own bones they would not be found.
  auto counter = [&](int chair) {
    auto* anim = static_cast<LMAnimDragonBones*>(desk()->getAvatarDeskItem(chair)->getAvatarAnim());
    return anim->getSkeletonNode()->getArmature()->getSlot("dipai_Num")->childArmature();
  };
  // The side follows the chair: the right seat shows its 5 with a DP_right_ part and the left seat
  // its 6 with a DP_left_ part, with the other side's part hidden each time.
  EXPECT_TRUE(counter(1)->getBone("DP_right_5")->visible());
  EXPECT_FALSE(counter(1)->getBone("DP_left_5")->visible());
  EXPECT_TRUE(counter(2)->getBone("DP_left_6")->visible());
  EXPECT_FALSE(counter(2)->getBone("DP_right_6")->visible());
}

TEST_F(AvatarsTest, EmptyOrUnknownChairsDoNothingAndExitEmptiesAll) {
  // All chairs are still empty here, and 3, -1 and 5 are no chairs at all. Each of these calls has
  // to return without touching anything.
  desk()->leaveTable(3);
  desk()->leaveTable(1);
  desk()->avatarPlayEvent(-1, enumConfigActionVictory, false);
  desk()->setVisible(5, true);
  EXPECT_EQ(desk()->getAvatarActionName(2), "");
  for (int chair : {0, 1, 2}) desk()->onEnter(chair, kFirstFormat, seat(chair));
  // Borrows the widget of chair 0, because seat() has none for chair 3.
  desk()->onEnter(3, kFirstFormat, seat(0));
  desk()->leaveTable(1);
  EXPECT_EQ(desk()->getAvatarDeskItem(1), nullptr);
  // Chair 1 is already empty at this point, so leaving all chairs has to cope with a gap between
  // two taken ones.
  desk()->onExit();
  for (int chair : {0, 1, 2}) EXPECT_EQ(desk()->getAvatarDeskItem(chair), nullptr) << chair;
}

TEST_F(AvatarsTest, UnknownAvatarsSitAsTheDefaultAndNothingLoadableLeavesTheChairEmpty) {
  // There are two ways to the default avatar: an id that is not in the table, as here, and one
  // whose files are missing, as at chair 1.
  desk()->onEnter(0, 777, seat(0));
  EXPECT_EQ(desk()->getAvatarDeskItem(0)->getAvatarId(), LMAvatarBase::kDefaultAvatarId);
  desk()->onEnter(1, avatartest::kMissingFiles, seat(1));
  EXPECT_EQ(desk()->getAvatarDeskItem(1)->getAvatarId(), LMAvatarBase::kDefaultAvatarId)
      << "files missing: the default avatar";
  // Takes away the last resort, so the same id that became the default avatar at chair 1 now finds
  // nothing to show.
  LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.erase(LMAvatarBase::kDefaultAvatarId);
  desk()->onEnter(2, avatartest::kMissingFiles, seat(2));
  ASSERT_NE(desk()->getAvatarDeskItem(2), nullptr) << "the chair keeps the empty avatar";
  EXPECT_EQ(desk()->getAvatarDeskItem(2)->getAvatarAnim(), nullptr);
  // The avatar without a figure still receives events and must ignore them.
  desk()->avatarPlayEvent(2, enumConfigActionVictory, false);
  EXPECT_EQ(desk()->getAvatarActionName(2), "");
}

// Lets the seat go when its play-card moment is handed over.
class LeaveOnHandOver : public IEventHandler {
public:
  LeaveOnHandOver() { subscribeEvent(LM_EV_ANIM_AVATAR_COMPLETED, this, &LeaveOnHandOver::onDone); }
  int onDone(int, LMFramework::LMEventParam* p) {
    // The chair comes from the event itself, so the seat let go is the one whose figure is being
    // stepped at that moment.
    if (auto* param = dynamic_cast<LMAvatarAnimationParam*>(p))
      LMAvatarDeskManager::getInstancePtr()->leaveTable(param->m_nViewChair);
    return 0;
  }
};

// The hand-over comes from inside the figure's own step (its frame event): a receiver that lets
// the seat go there frees the avatar and its figure while that step still runs.
TEST_F(AvatarsTest, ASeatLetGoByTheReceiverOfItsHandOverGoesInTheMiddleOfItsStep) {
  // A second-format figure whose play-card event comes before the 1.0-s timer.
  std::string early = avatartest::dragonBonesFigure(m_dbName + "Early");
  // Has to match word for word what dragonBonesFigure writes for "chupai", 60 frames with the
  // event at 45.
  const std::string late = R"(<frame duration="45"/><frame duration="15" event="PlayCardEvent"/>)";
  // If that text ever changes, the test stops here; replace would throw for a position that was
  // not found.
  ASSERT_NE(early.find(late), std::string::npos);
  // The two parts change places: the event now comes at 15/30 = 0.5 s, and the action still lasts
  // 60 frames.
  early.replace(early.find(late), late.size(), R"(<frame duration="15"/><frame duration="45" event="PlayCardEvent"/>)");
  // Writes the usual skeleton along with the texture list, so the altered skeleton has to be
  // written after it and not before.
  writeDragonBones(m_dbName + "Early");
  m_dir.write("image/Animation/SkeletonData/" + m_dbName + "Early/skeleton.xml", early);
  constexpr int kEarlyEvent = 31;
  LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[kEarlyEvent] =
      avatartest::avatarConfig(kEarlyEvent, m_dbName + "Early");
  LeaveOnHandOver leave;
  for (int id : {kFirstFormat, kEarlyEvent}) {
    SCOPED_TRACE(id);
    m_done.heard.clear();
    desk()->avatarDeskEvent(1, id, seat(1), true, false);
    // Lets the sit-down take place before the play-card action is asked for.
    step(1);
    desk()->avatarPlayEvent(1, enumConfigActionGiveCard, false);
    // Past the frame event at 0.5 s but short of the timer at 1.0 s, so the hand-over can only
    // have come out of the figure's step.
    stepSeconds(0.7f);
    EXPECT_EQ(m_done.heard, std::vector<std::string>{"1:chupai"}) << "the frame event, before the timer";
    EXPECT_EQ(desk()->getAvatarDeskItem(1), nullptr);
    EXPECT_EQ(seat(1)->getChildrenCount(), 0u);
    // Carries on to 1.2 s, beyond the moment of the timer, which must not reach the avatar that
    // has gone.
    stepSeconds(0.5f);
  }
}

class RoomAvatarTest : public avatartest::AvatarFixture {
protected:
  void TearDown() override {
    // One test gives its avatar away and sets the pointer to null; there is nothing left to do
    // then.
    if (m_room) {
      m_room->onExit();
      m_room->release();
    }
    AvatarFixture::TearDown();
  }
  cocos2d::ui::Widget* host() { return widget("Panel_room_avatar"); }
  // The fixture owns the one reference that new creates. The avatar is made before SetUp runs, so
  // its constructor cannot count on the scene or the avatar table.
  LMAvatarAtRoom* m_room = new LMAvatarAtRoom();
};

TEST_F(RoomAvatarTest, PlacesItselfForTheViewAndGreetsBeforeShowingOff) {
  ASSERT_TRUE(m_room->onEnter(kSecondFormat, host(), enumConfigActionOutGameLeft));
  CAvatarAnimBase* anim = m_room->getAvatarAnim();
  // 456 is the height of the host widget, so the figure is drawn about 1.03 times its own size.
  EXPECT_FLOAT_EQ(anim->getNode()->getScaleY(), 456.0f / 443.0f) << "preset 3 fitted to the widget";
  const cocos2d::CCRect box = viewinput::WorldBox(host());
  const cocos2d::CCPoint feet = viewinput::DrawnAt(anim->getNode());
  EXPECT_FLOAT_EQ(feet.x, box.getMidX()) << "standing in the middle of the host";
  EXPECT_FLOAT_EQ(feet.y, box.getMinY());
  EXPECT_EQ(m_room->getAvatarActionName(), "dazhaohu");
  // Switched off by hand, so that the check at the end shows the touch being switched on again
  // after the greeting.
  host()->setTouchEnabled(false);
  auto* node = static_cast<LMAnimDragonBones*>(anim)->getSkeletonNode();
  // The greeting lasts 15 frames at 30 a second, 0.5 s: 0.4 s is still inside it, and the 0.2 s
  // added below is beyond it.
  stepSeconds(0.4f);
  EXPECT_EQ(node->getAnimation()->getLastAnimationState()->name, "dazhaohu");
  stepSeconds(0.2f);
  EXPECT_EQ(node->getAnimation()->getLastAnimationState()->name, "zhanshi") << "after the greeting's 0.5 s";
  EXPECT_TRUE(host()->isTouchEnabled());
}

TEST_F(RoomAvatarTest, EnteringTwiceInOneWidgetLeavesOneFigure) {
  // A child that belongs to no avatar; entering clears it out too.
  host()->addChild(cocos2d::ui::Widget::create());
  ASSERT_TRUE(m_room->onEnter(kFirstFormat, host(), enumConfigActionOutGamePersonInfo));
  // Entered again without leaving first, so onEnter itself has to remove the figure of the other
  // format.
  ASSERT_TRUE(m_room->onEnter(kSecondFormat, host(), enumConfigActionOutGamePersonInfo));
  EXPECT_EQ(host()->getChildrenCount(), 1u) << "the figure only: other children went";
  EXPECT_EQ(host()->getChildren()->objectAtIndex(0), m_room->getAvatarAnim()->getNode());
  EXPECT_EQ(m_room->getAvatarId(), kSecondFormat);
}

// A refreshed view enters the next avatar in the widget before it lets the previous one go:
// the previous one takes only its own figure with it.
TEST_F(RoomAvatarTest, TheNextAvatarsFigureStaysWhenThePreviousAvatarInTheWidgetLeaves) {
  for (bool async : {false, true}) {
    SCOPED_TRACE(async ? "asked for in the background" : "made at once");
    // In the second round the same object enters once more after its onExit, so an avatar must be
    // usable again after leaving.
    ASSERT_TRUE(m_room->onEnter(kFirstFormat, host(), enumConfigActionOutGamePersonInfo));
    auto* next = new LMAvatarAtRoom();
    ASSERT_TRUE(next->onEnter(kFirstFormat, host(), enumConfigActionOutGamePersonInfo, async));
    ASSERT_NE(next->getAvatarAnim(), nullptr) << "the first format calls back at once";
    // Both figures come from the same avatar id and the newer one is already in the widget. The
    // one that leaves must go by its own node and not clear the host.
    m_room->onExit();
    EXPECT_EQ(next->getAvatarAnim()->getNode()->getParent(), host());
    EXPECT_EQ(host()->getChildrenCount(), 1u);
    next->onExit();
    next->release();
    EXPECT_EQ(host()->getChildrenCount(), 0u) << "each leaving avatar takes its figure";
  }
}

// A view lets its lobby figure go while it greets (without its exit first), then closes: the
// greeting, which holds the avatar, goes with the view's clean-up and takes the avatar along,
// whose own clean-up stops the figure's actions once more, inside the first stop.
TEST_F(RoomAvatarTest, AFigureLetGoWhileItGreetsGoesWithItsClosedView) {
  ASSERT_TRUE(m_room->onEnter(kSecondFormat, host(), enumConfigActionOutGameLeft));
  ASSERT_EQ(m_room->getAvatarActionName(), "dazhaohu");
  stepSeconds(0.1f);
  // Gives up the test's only reference while the greeting has about 0.4 s to go. From here on the
  // running greeting alone keeps the avatar alive.
  m_room->release();
  // Keeps TearDown from touching an object that is about to go.
  m_room = nullptr;
  cocos2d::ui::Widget* view = host();
  // Without this reference the view could be destroyed by its removal, and its children could not
  // be counted afterwards.
  view->retain();
  // The clean-up stops the actions below the view, and with them goes the last hold on the avatar.
  view->removeFromParentAndCleanup(true);
  EXPECT_EQ(view->getChildrenCount(), 0u) << "the avatar went and took its figure";
  view->release();
  // Runs well past the end the greeting would have had, so anything still scheduled for the avatar
  // would come due here.
  stepSeconds(1.0f);
}

TEST_F(RoomAvatarTest, NothingLoadableShowsTheDefaultPictureWithASpinner) {
  lmtest::LayoutBuilder spinner(200, 200);
  auto& panel = spinner.root("Layout", "Panel_loading").size(200, 200).child("Layout", "Panel_ZhuanJuHua").size(80, 80);
  for (int i = 1; i <= 8; ++i) panel.child("ImageView", "Img_Juhua0" + std::to_string(i)).size(10, 10);
  m_dir.write("image/UI/LoadingAnim/LoadingAnim.json", spinner.json());
  // With the default avatar gone too, the missing files leave no figure to fall back on.
  LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.erase(LMAvatarBase::kDefaultAvatarId);
  // Fails, yet the host is not left empty. The last argument is the scale of the picture shown
  // instead.
  EXPECT_FALSE(m_room->onEnter(avatartest::kMissingFiles, host(), enumConfigActionOutGamePersonInfo, false, nullptr,
                               nullptr, 0.5f));
  EXPECT_EQ(m_room->getAvatarId(), 0);
  cocos2d::CCNode* picture = host()->getChildByTag(LMAvatarAtRoom::kDefaultPictureTag);
  ASSERT_NE(picture, nullptr);
  EXPECT_FLOAT_EQ(picture->getScaleX(), 0.5f);
  EXPECT_EQ(picture->getAnchorPoint().x, host()->getAnchorPoint().x);
  // It stands where the figure would: on the middle of the host's lower edge.
  const cocos2d::CCRect box = viewinput::WorldBox(host());
  const cocos2d::CCPoint foot = picture->getPositionInWorld();
  EXPECT_FLOAT_EQ(foot.x, box.getMidX());
  EXPECT_FLOAT_EQ(foot.y, box.getMinY());
  ASSERT_NE(m_room->getLoadingSprite(), nullptr);
  cocos2d::ui::Widget* petals = m_room->getLoadingSprite()->getPanel();
  ASSERT_NE(petals, nullptr);
  EXPECT_EQ(petals->getParent(), picture) << "the spinner turns over the picture";
  EXPECT_FLOAT_EQ(petals->getScaleX(), 0.8f);
  ASSERT_TRUE(m_room->onEnter(kFirstFormat, host(), enumConfigActionOutGamePersonInfo));
  EXPECT_EQ(host()->getChildByTag(LMAvatarAtRoom::kDefaultPictureTag), nullptr) << "the figure replaces it";
  EXPECT_EQ(m_room->getLoadingSprite(), nullptr) << "and the spinner stops";
}

}  // namespace
