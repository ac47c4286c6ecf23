// The two skeletal back ends side by side: hand cards, the remaining-cards counter, actions,
// the first format's cross-fades, the display presets and the lower seat of one avatar.
#include <gtest/gtest.h>

#include <cmath>

#include "Source/Avatar/AnimDragonBones.h"
#include "Source/Avatar/AnimSpine.h"
#include "Source/Avatar/AvatarFixture.h"
#include "support/ViewInput.h"
#include "engine/extension/skeleton/CCDragonBones.h"
#include "engine/extension/skeleton/CCSkeletonAnimation.h"
#include "platform/Spine/Skeleton.h"

using cocos2d::extension::CCSkeletonAnimation;

namespace {

// Runs the same requests against figures from createSpineAnim and createDragonBonesAnim through
// their shared base, then reads the outcome straight from the skeleton underneath. A cast to
// LMAnimSpine tells the two formats apart and picks part names and expected values where they
// differ. The static helpers turn a part name into a yes or no, reading slot alpha on one format
// and bone visibility on the other. Several tests send a series of requests to one figure, so each
// request must also undo what the one before it left showing.
class AvatarAnimTest : public avatartest::AvatarFixture {
protected:
  // The id is used twice: to find the configuration entry and as an argument of the factory.
  // Passing another id, such as kLowSeated, gives a figure of the same format with that avatar's
  // own adjustments.
  CAvatarAnimBase* spine(int id = avatartest::kFirstFormat) {
    const stAvatarConfigItem* item = LMAvatarBaseData::GetInstancePtr()->findAvatarConfig(id);
    return createSpineAnim(item, id);
  }
  CAvatarAnimBase* bones() {
    return createDragonBonesAnim(LMAvatarBaseData::GetInstancePtr()->findAvatarConfig(avatartest::kSecondFormat),
                                 "daiji");
  }
  // Whether a part shows: a slot's alpha on the first format, a bone's visibility on the
  // second (looked up in the named child armatures first).
  static bool shows(CAvatarAnimBase* anim, const std::string& part, std::vector<const char*> childSlots = {}) {
    // childSlots is ignored on this branch, because the slot is found by name on the whole
    // skeleton. An unknown name records a failure and counts as hidden, so a misspelt part cannot
    // pass as a hidden one.
    if (auto* s = dynamic_cast<LMAnimSpine*>(anim)) {
      spine::Slot* slot = static_cast<CCSkeletonAnimation*>(s->getNode())->findSlot(part.c_str());
      EXPECT_NE(slot, nullptr) << part;
      return slot && slot->alpha > 0;
    }
    auto* d = dynamic_cast<LMAnimDragonBones*>(anim);
    dragonBones::Armature* armature = d->getSkeletonNode()->getArmature();
    // Each name goes one level deeper: {"shouA", "pai"} leads to the armature held by shouA, then
    // to the one held by its slot pai, and the bone is looked up only there. Every named slot has
    // to exist and hold a child armature.
    for (const char* slot : childSlots) armature = armature->getSlot(slot)->childArmature();
    dragonBones::Bone* bone = armature->getBone(part);
    EXPECT_NE(bone, nullptr) << part;
    return bone && bone->visible();
  }
  // The counter is a separate skeleton on the first format, reached through getBottomCards(), and
  // a child armature in the slot dipai_Num on the second. A first-format figure without a counter
  // fails the slot expectation.
  static bool counterShows(CAvatarAnimBase* anim, const std::string& part) {
    if (auto* s = dynamic_cast<LMAnimSpine*>(anim)) {
      CCSkeletonAnimation* counter = s->getBottomCards();
      spine::Slot* slot = counter ? counter->findSlot(part.c_str()) : nullptr;
      EXPECT_NE(slot, nullptr) << part;
      return slot && slot->alpha > 0;
    }
    return shows(anim, part, {"dipai_Num"});
  }
};

TEST_F(AvatarAnimTest, HandCardsShowOneCountUpToFive) {
  for (CAvatarAnimBase* anim : {spine(), bones()}) {
    ASSERT_NE(anim, nullptr);
    const bool first = dynamic_cast<LMAnimSpine*>(anim) != nullptr;
    const std::vector<const char*> hand = first ? std::vector<const char*>{} : std::vector<const char*>{"shouA", "pai"};
    // Counts above five and negative ones both end at the full hand: 7 and -2 show Num_5. With
    // shown at 0 no index from 1 to 5 matches, so all five parts must be hidden.
    const struct {
      int count;
      int shown;  // 0: none
    } kCases[] = {{0, 0}, {3, 3}, {5, 5}, {7, 5}, {-2, 5}};
    // The rows run on one figure without a reset. Going from 3 to 5 therefore also proves that
    // Num_3 is hidden again.
    for (const auto& c : kCases) {
      anim->showCardCount(c.count);
      for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(shows(anim, "Num_" + std::to_string(i), hand), i == c.shown)
            << (first ? "first" : "second") << " format, count " << c.count << ", Num_" << i;
    }
  }
}

TEST_F(AvatarAnimTest, BottomCardCounterShowsTheCountOnOneSide) {
  for (CAvatarAnimBase* anim : {spine(), bones()}) {
    ASSERT_NE(anim, nullptr);
    const bool first = dynamic_cast<LMAnimSpine*>(anim) != nullptr;
    // The number parts are spelled differently: 17 is DP_Num17 on the first format and DP_Num_17
    // on the second. The side parts share one spelling.
    const std::string num = first ? "DP_Num" : "DP_Num_";
    anim->showBottomCards(17, true);
    for (int i = 1; i <= 20; ++i) {
      const std::string n = std::to_string(i);
      EXPECT_EQ(counterShows(anim, num + n), i == 17) << n;
      EXPECT_EQ(counterShows(anim, "DP_left_" + n), i == 17) << n;
      EXPECT_FALSE(counterShows(anim, "DP_right_" + n)) << n;
    }
    // The second call has to clear the first one completely: the number 17 goes, and the display
    // moves from the left parts to the right ones.
    anim->showBottomCards(3, false);
    EXPECT_TRUE(counterShows(anim, "DP_right_3"));
    EXPECT_FALSE(counterShows(anim, "DP_left_3"));
    EXPECT_FALSE(counterShows(anim, num + "17"));
    // Zero is not shown as a number: it empties the counter, so every part listed for the format
    // must be hidden.
    anim->showBottomCards(0, false);
    for (const std::string& part : avatartest::counterParts(first)) EXPECT_FALSE(counterShows(anim, part)) << part;
  }
}

TEST_F(AvatarAnimTest, ActionsPlayByNameAndRefuseEmptyOrUnknownNames) {
  for (CAvatarAnimBase* anim : {spine(), bones()}) {
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->playAction("shengli", 1));
    EXPECT_FALSE(anim->playAction("", 0));
    EXPECT_FALSE(anim->playAction("nothing", 0));
    // The duration is looked up by name and does not depend on what is playing. An unknown name
    // gives 0 instead of an error.
    EXPECT_FLOAT_EQ(anim->getActionDuration("shengli"), 1.2f);
    EXPECT_FLOAT_EQ(anim->getActionDuration("nothing"), 0.0f);
    EXPECT_TRUE(anim->hasBone("avatar"));
    EXPECT_FALSE(anim->hasBone("tail"));
  }
  auto* first = static_cast<CCSkeletonAnimation*>(spine()->getNode());
  ASSERT_NE(first, nullptr);
}

TEST_F(AvatarAnimTest, FirstFormatPlaysOnceOrLoopsAndContinuesWithTheIdle) {
  CAvatarAnimBase* anim = spine();
  auto* node = static_cast<CCSkeletonAnimation*>(anim->getNode());
  ASSERT_TRUE(anim->playAction("shengli", 1));
  EXPECT_FALSE(node->getState()->getCurrent(0)->loop);
  ASSERT_TRUE(anim->playAction("wuliao", 0));
  EXPECT_TRUE(node->getState()->getCurrent(0)->loop);
  // On this format continuing does not resume wuliao, the action asked for last: it goes back to a
  // looping daiji. The second format starts its last action again instead.
  anim->continueLastAction();
  EXPECT_EQ(node->getState()->getCurrent(0)->animation->name, "daiji");
  EXPECT_TRUE(node->getState()->getCurrent(0)->loop);
}

TEST_F(AvatarAnimTest, SecondFormatCountZeroTakesTheActionsOwnLoop) {
  auto* anim = static_cast<LMAnimDragonBones*>(bones());
  dragonBones::Animation* animation = anim->getSkeletonNode()->getAnimation();
  ASSERT_TRUE(anim->playAction("daiji", 0));
  EXPECT_EQ(animation->getLastAnimationState()->playTimes, 0) << "daiji loops by its own setting";
  // A count above zero overrides the action's own loop setting, so the same daiji that looped
  // before now stops after two rounds.
  ASSERT_TRUE(anim->playAction("daiji", 2));
  EXPECT_EQ(animation->getLastAnimationState()->playTimes, 2);
  // Five seconds outlast the two rounds, so the animation has finished by itself before it is
  // continued.
  anim->advanceTime(5.0f);
  EXPECT_FALSE(animation->isPlaying());
  anim->continueLastAction();
  EXPECT_TRUE(animation->isPlaying()) << "the last action starts again";
}

TEST_F(AvatarAnimTest, FirstFormatCrossFadesHalfTheShorterActionAtMostAQuarterSecond) {
  auto* node = static_cast<CCSkeletonAnimation*>(spine()->getNode());
  const spine::SkeletonData& data = node->getSkeleton()->data();
  const spine::AnimationStateData& mixes = node->getState()->data();
  // The mix is the smaller of half the shorter action and 0.25 s. Pairs are directional: daiji to
  // deyi fades for 0.2 s, while deyi to daiji has no entry and reads as 0.
  const struct {
    const char* from;
    const char* to;
    float mix;
  } kCases[] = {
      {"daiji", "xuanpai", 0.15f},                                                          // 0.3 s / 2
      {"daiji", "deyi", 0.2f},                                                              // 0.4 s / 2
      {"daiji", "wuliao", 0.25f},                                                           // 1.0 s / 2, capped
      {"chupai", "shengli", 0.25f}, {"xuanpai", "chupai", 0.15f}, {"deyi", "daiji", 0.0f},  // not a pair of the table
  };
  for (const auto& c : kCases)
    EXPECT_FLOAT_EQ(mixes.getMix(data.findAnimation(c.from), data.findAnimation(c.to)), c.mix)
        << c.from << " -> " << c.to;
}

// The scale is a magnitude. Mirroring is expected as a negative x scale only, so preset 4 on the
// second format means x -1.1 and y 1.1.
struct Placement {
  float scale;
  bool mirrored;
  float x, y;
};

TEST_F(AvatarAnimTest, DisplayPresetsPlaceAndTurnTheFigure) {
  const struct {
    int preset;
    // The second format's values come first in each row, matching the order of bones() and spine()
    // in the loop below.
    Placement second, first;
  } kCases[] = {
      {1, {0.65f, false, 0, 0}, {0.61f, false, 0, 0}},  {2, {0.6f, false, 0, 0}, {0.56f, false, 0, 0}},
      {4, {1.1f, true, -10, 0}, {1.08f, true, -10, 0}}, {5, {0.9f, false, -5, -10}, {0.9f, false, -5, -10}},
      {6, {0.8f, false, 0, 0}, {0.72f, false, 0, 0}},   {7, {1, false, -50, -110}, {1, false, -50, -110}},
      {8, {1, false, -1, -36}, {1, false, -26, -36}},   {9, {1, true, 2, -102}, {1, true, 25, -102}},
      {10, {0.75f, false, 0, 0}, {0.73f, false, 0, 0}}, {11, {1, false, 0, 0}, {1, false, 0, 0}},
  };
  for (const auto& c : kCases) {
    // The figures are created anew for each preset, so no placement builds on an earlier one.
    for (CAvatarAnimBase* anim : {bones(), spine()}) {
      const bool first = dynamic_cast<LMAnimSpine*>(anim) != nullptr;
      const Placement& want = first ? c.first : c.second;
      anim->placeForView(c.preset, nullptr);
      cocos2d::CCNode* node = anim->getNode();
      EXPECT_FLOAT_EQ(node->getScaleY(), want.scale) << "preset " << c.preset << (first ? " first" : " second");
      EXPECT_EQ(node->getScaleX() < 0, want.mirrored) << "preset " << c.preset;
      // The sign was checked separately, so only the size is compared here; a mirrored figure
      // would otherwise never equal the positive scale.
      EXPECT_FLOAT_EQ(std::fabs(node->getScaleX()), want.scale) << "preset " << c.preset;
      EXPECT_FLOAT_EQ(node->getPosition().x, want.x) << "preset " << c.preset;
      EXPECT_FLOAT_EQ(node->getPosition().y, want.y) << "preset " << c.preset;
    }
  }
}

TEST_F(AvatarAnimTest, SeatPresetsShowTheArmCopiesOnlyForTheLocalPlayer) {
  for (CAvatarAnimBase* anim : {bones(), spine()}) {
    // One figure passes through all three presets, so preset 8 must undo what 7 did. The copies
    // and the original arm parts are exclusive: exactly one set shows at a time.
    for (int preset : {7, 8, 9}) {
      anim->placeForView(preset, nullptr);
      for (const char* copy : {"shouB_copy", "shangbiB_copy", "qianbiB_copy"})
        EXPECT_EQ(shows(anim, copy), preset == 7);
      for (const char* arm : {"shouB", "shangbiB", "qianbiB"}) EXPECT_EQ(shows(anim, arm), preset != 7);
    }
  }
}

TEST_F(AvatarAnimTest, PresetThreeFitsToTheWidgetAndWithoutOneOnlyShowsTheLobbyTable) {
  cocos2d::ui::Widget* host = widget("Panel_room_avatar");  // 228 x 456, anchor (0.5, 0)
  const cocos2d::CCRect box = viewinput::WorldBox(host);
  for (CAvatarAnimBase* anim : {bones(), spine()}) {
    const bool first = dynamic_cast<LMAnimSpine*>(anim) != nullptr;
    host->addNode(anim->getNode());
    // Switching the copies on first makes the later check meaningful: preset 3 hides them on the
    // first format and leaves them alone on the second.
    anim->showArmCopies(true);
    // Positions count from the host's anchor point, the middle of its lower edge here: where
    // the figure is drawn.
    anim->setNodePosition(cocos2d::CCPoint(7, 8));
    EXPECT_FLOAT_EQ(anim->getNode()->getPositionX(), 7) << "the position as given";
    const cocos2d::CCPoint moved = viewinput::DrawnAt(anim->getNode());
    EXPECT_FLOAT_EQ(moved.x, box.getMidX() + 7);
    EXPECT_FLOAT_EQ(moved.y, box.getMinY() + 8);
    anim->placeForView(3, nullptr);
    EXPECT_FLOAT_EQ(anim->getNode()->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(anim->getNode()->getPosition().x, 7) << "nothing fitted without a widget";
    EXPECT_EQ(shows(anim, "shouB_copy"), !first) << "the first format's table 3 hides the arm copies";
    if (!first) {
      EXPECT_FALSE(shows(anim, "zhuoA"));
      EXPECT_FALSE(shows(anim, "dipai_Num"));
    }
    // The scale is the host's height over a divisor that depends on the format: 456 / 456 = 1 for
    // the first, 456 / 443, about 1.03, for the second.
    anim->placeForView(3, host);
    EXPECT_FLOAT_EQ(anim->getNode()->getScaleY(), 456.0f / (first ? 456.0f : 443.0f));
    const cocos2d::CCPoint feet = viewinput::DrawnAt(anim->getNode());
    // The earlier offset of (7, 8) is replaced, not added to: 228 / 2 - 0.5 * 228 = 0, which puts
    // the figure on the anchor point.
    EXPECT_FLOAT_EQ(feet.x, box.getMidX()) << "width / 2 - anchor x * width from the anchor: the middle";
    EXPECT_FLOAT_EQ(feet.y, box.getMinY());
    // Both formats use the same host, so the figure is taken off before the next one is added.
    host->removeNode(anim->getNode());
  }
}

TEST_F(AvatarAnimTest, TablesOfTheSeats) {
  CAvatarAnimBase* second = bones();
  const struct {
    int type;
    bool a, b, counter;
  } kCases[] = {{0, false, false, false}, {1, true, false, true}, {2, false, true, true}, {3, false, false, false}};
  // The rows share one figure, so type 3 also shows that zhuoB and the counter left by type 2 are
  // hidden again.
  for (const auto& c : kCases) {
    second->showTable(c.type);
    EXPECT_EQ(shows(second, "zhuoA"), c.a) << c.type;
    EXPECT_EQ(shows(second, "zhuoB"), c.b) << c.type;
    EXPECT_EQ(shows(second, "dipai_Num"), c.counter) << c.type;
  }
  CAvatarAnimBase* first = spine();
  first->showTable(2);
  auto* node = static_cast<CCSkeletonAnimation*>(first->getNode());
  // The enlargement sits on the bone avatar inside the skeleton, not on the node whose scale the
  // display presets set.
  EXPECT_FLOAT_EQ(node->findBone("avatar")->scaleX, 1.08f);
  EXPECT_TRUE(shows(first, "Num_5")) << "a seat shows a full hand";
  EXPECT_GT(node->findSlot("zhuo_PC")->alpha, 0.0f);
  first->showTable(0);
  EXPECT_EQ(node->findSlot("zhuo_PC")->alpha, 0.0f);
}

TEST_F(AvatarAnimTest, OneAvatarSitsLowerInTheSeatsOfTheFirstFormat) {
  const struct {
    int id;
    int preset;
    float drop;
  } kCases[] = {{avatartest::kLowSeated, 7, 40},
                {avatartest::kLowSeated, 8, 80},
                {avatartest::kLowSeated, 9, 80},
                {avatartest::kLowSeated, 3, 0},
                {avatartest::kFirstFormat, 7, 0}};
  for (const auto& c : kCases) {
    CAvatarAnimBase* anim = spine(c.id);
    auto* node = static_cast<CCSkeletonAnimation*>(anim->getNode());
    // The height is read from a new figure before placing it, so the drop is measured against that
    // avatar's own rest position. Bone y grows upwards, hence the subtraction.
    const float before = node->findBone("avatar")->y;
    anim->placeForView(c.preset, nullptr);
    EXPECT_FLOAT_EQ(node->findBone("avatar")->y, before - c.drop) << c.id << " preset " << c.preset;
  }
}

TEST_F(AvatarAnimTest, MissingFilesOrConfigurationMakeNoFigureAndNoPreload) {
  const stAvatarConfigItem* missing = LMAvatarBaseData::GetInstancePtr()->findAvatarConfig(avatartest::kMissingFiles);
  EXPECT_EQ(createSpineAnim(missing, avatartest::kMissingFiles), nullptr);
  EXPECT_EQ(createDragonBonesAnim(missing, "daiji"), nullptr);
  EXPECT_FALSE(preloadDragonBones(missing)) << "nothing would ever complete the request";
  EXPECT_EQ(createSpineAnim(nullptr, 1), nullptr);
  EXPECT_FALSE(preloadDragonBones(nullptr));
  const stAvatarConfigItem* second = LMAvatarBaseData::GetInstancePtr()->findAvatarConfig(avatartest::kSecondFormat);
  // The configuration entry itself is usable here, as bones() builds from it; the first format's
  // factory still returns null because its own files are absent.
  EXPECT_EQ(createSpineAnim(second, avatartest::kSecondFormat), nullptr) << "only the second format's files";
}

TEST_F(AvatarAnimTest, NodesOnBonesFollowAndCanBeTakenOff) {
  for (CAvatarAnimBase* anim : {bones(), spine()}) {
    m_root->addNode(anim->getNode());
    cocos2d::CCNode* badge = cocos2d::CCNode::create();
    anim->addNodeToBone("avatar", badge);
    // The badge becomes a child of the figure's node, since bones are not scene nodes and cannot
    // be a parent.
    EXPECT_EQ(badge->getParent(), anim->getNode());
    // Removal needs only the node, not the name of the bone it was put on.
    anim->removeNodeFromBone(badge);
    EXPECT_EQ(badge->getParent(), nullptr);
    const cocos2d::CCPoint world = anim->getBoneWorldPosition("avatar");
    EXPECT_FLOAT_EQ(world.x, 10.0f);
    EXPECT_FLOAT_EQ(world.y, 20.0f);
    // An unknown bone gives an x of 0 rather than the figure's own position, so callers cannot
    // tell it from a bone that really lies there.
    EXPECT_FLOAT_EQ(anim->getBoneWorldPosition("tail").x, 0.0f);
    m_root->removeNode(anim->getNode());
  }
}

}  // namespace
