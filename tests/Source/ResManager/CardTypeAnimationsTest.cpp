// The card-type effects over a table root: where each sprite goes, the phases of the bomb and
// the rocket, the rocket's shake, straights of two seats, the fall-back folder, a missing
// document and what stop removes.
#include <gtest/gtest.h>

#include <cmath>

#include "Source/ResManager/EffectFixture.h"
#include "Source/ResManager/Shake.h"

namespace {

using effecttest::Completed;

// Plays the card-type effects on a table root and checks where their sprites hang, when one phase
// gives way to the next and what is left after an end or a stop. Sprites are found by tag under a
// seat's anchor or under the root, so a null lookup means the phase is not showing. Document
// lengths are given in seconds and stepped at 60 frames per second, which fixes the frame counts
// used. A document has to be prepared before the effect that reads it is played.
class CardTypeAnimationsTest : public effecttest::EffectFixture {
protected:
  void TearDown() override {
    // The random source is static and would otherwise carry the rocket test's replacement into
    // later tests.
    CCShake::setRandomSource(nullptr);
    EffectFixture::TearDown();
  }
};

TEST_F(CardTypeAnimationsTest, BombFliesFromTheRightHandAndExplodesMidTable) {
  // At 60 frames per second the flight takes 12 frames and the explosion 18, so the whole effect
  // is over after about 30.
  document("zhadanfei2", 0.2f);
  document("zhadan", 0.3f);
  const int id = play("CCBCardTypeBomb", 1);
  ASSERT_EQ(1, id);
  cocos2d::ui::Widget* hand = widget("Img_RightHand_CCB_Node");
  CCSpriteCCB* flight = sprite(hand, 1001046);
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ("zhadanfei2", flight->getCurrentAnimation());
  EXPECT_FLOAT_EQ(hand->getSize().width / 2, flight->getPositionX());
  EXPECT_FLOAT_EQ(hand->getSize().height / 2 + 100, flight->getPositionY());
  EXPECT_FLOAT_EQ(-1.f, flight->getScaleX()) << "the right seat's flight is mirrored";
  EXPECT_EQ(nullptr, m_root->getNodeByTag(1001047));

  step(14);  // the flight (12 frames) is over
  EXPECT_EQ(nullptr, hand->getNodeByTag(1001046));
  CCSpriteCCB* blast = sprite(m_root, 1001047);
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ("zhadan", blast->getCurrentAnimation());
  EXPECT_EQ(9, blast->getZOrder());
  EXPECT_FLOAT_EQ(clientMiddle().x, blast->getPositionX());
  EXPECT_FLOAT_EQ(clientMiddle().y, blast->getPositionY());
  // The end of the flight is not the end of the effect: completion waits for the explosion.
  EXPECT_TRUE(m_completed.heard.empty());

  // Together with the 14 frames above this makes 34, past the 30 both phases need.
  step(20);
  EXPECT_EQ((std::vector<Completed>{{id, -1, "CCBCardTypeBomb"}}), m_completed.heard);
  EXPECT_EQ(nullptr, m_root->getNodeByTag(1001047));
}

TEST_F(CardTypeAnimationsTest, SeatsChooseFilesAnchorsAndPositions) {
  // With five seconds per document the first phase is still showing when a row is checked.
  allDocuments(5.f);
  struct Case {
    const char* type;
    int seat;
    const char* parent;  // null: the root
    int tag;
    const char* file;
    float dx;  // from the anchor's middle (the client area's middle under the root)
    float dy;
    bool mirrored;
  };
  // The seats differ in more than the anchor. The bomb has one flight file for the own seat and
  // another, raised by 100, for the side seats. The two straight effects have a separate file for
  // seat 1 and sit 60 left of the middle at the seats listed.
  const Case kCases[] = {
      {"CCBCardTypeBomb", 0, "Img_SelftHand_CCB_Node", 1001046, "zhadanfei1", 0, 0, false},
      {"CCBCardTypeBomb", 2, "Img_LeftHand_CCB_Node", 1001046, "zhadanfei2", 0, 100, false},
      {"CCBCardTypeKingBomb", 1, "Panel_rightGive_card", 1001044, "wangzhachu", 0, 0, false},
      {"CCBCardTypeLiandui", 0, "Panel_selfGive_card", 1001041, "liandui", -60, 0, false},
      {"CCBCardTypeLiandui", 1, "Panel_rightGive_card", 1001041, "liandui2", -60, 0, false},
      {"CCBCardTypeLiandui", 2, "Panel_leftGive_card", 1001041, "liandui", -60, 0, false},
      {"CCBCardTypeShunzi", 1, "Panel_rightGive_card", 1001042, "shunzi2", -60, 0, false},
      {"CCBCardTypeShunzi", 2, "Panel_leftGive_card", 1001042, "shunzi", -60, 0, false},
      {"CCBCardTypePlane", 2, nullptr, 1001040, "feijifeiguo", 0, 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.type) + " seat " + std::to_string(c.seat));
    const int id = play(c.type, c.seat);
    cocos2d::ui::Widget* parent = c.parent ? widget(c.parent) : m_root;
    CCSpriteCCB* shown = sprite(parent, c.tag);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(c.file, shown->getCurrentAnimation());
    // Positions are relative to the parent, so an anchor's middle is half its size, while effects
    // under the root use the middle of the client area.
    const cocos2d::CCPoint middle =
        c.parent ? cocos2d::CCPoint(parent->getSize().width / 2, parent->getSize().height / 2) : clientMiddle();
    EXPECT_FLOAT_EQ(middle.x + c.dx, shown->getPositionX());
    EXPECT_FLOAT_EQ(middle.y + c.dy, shown->getPositionY());
    EXPECT_EQ(c.mirrored, shown->getScaleX() < 0);
    // Stopped before the next row, so that sprites do not gather on anchors that several rows
    // share.
    EXPECT_TRUE(m_manager->stopAnimationById(id));
  }
}

TEST_F(CardTypeAnimationsTest, RocketShakesTheTableAfterTheExplosionStartsAndPutsItBack) {
  document("wangzhachu", 0.1f);
  document("wangzha", 1.5f);
  // Alternating ends of the range: the largest jitter the shake can give.
  CCShake::setRandomSource([] {
    // The counter yields 0, 1, 0, 1 and so on, which makes the shake repeatable.
    static int n = 0;
    return static_cast<float>(n++ % 2);
  });
  // A home away from the origin tells a true return from a reset to (0, 0).
  const cocos2d::CCPoint home(13, 7);
  m_root->setPosition(home);
  play("CCBCardTypeKingBomb", 0);
  int frame = 0;
  int explosionFrame = -1, firstMoved = -1, lastMoved = -1;
  float largest = 0;
  // The flight's 6 frames, the 18 of delay and the 48 of shaking make 72, so 120 frames also show
  // the table at rest again.
  for (; frame < 120; ++frame) {
    step(1);
    if (explosionFrame < 0 && m_root->getNodeByTag(1001045)) explosionFrame = frame;
    const cocos2d::CCPoint at = m_root->getPosition();
    // The larger of the two axes is taken, because the limit of 10 checked below holds for x and y
    // separately.
    const float off = std::max(std::fabs(at.x - home.x), std::fabs(at.y - home.y));
    if (off > 0) {
      if (firstMoved < 0) firstMoved = frame;
      lastMoved = frame;
    }
    largest = std::max(largest, off);
  }
  ASSERT_GE(explosionFrame, 0);
  // 0.3 s after the explosion starts (18 frames), for 0.8 s (48 frames).
  EXPECT_NEAR(explosionFrame + 18, firstMoved, 2);
  // Both the first and the last moved frame count, hence the added 1.
  EXPECT_NEAR(48, lastMoved - firstMoved + 1, 2);
  EXPECT_LE(largest, 10.f);
  EXPECT_GT(largest, 9.f) << "the jitter reaches full strength at the end";
  // The comparison is exact: the old position has to be put back, not approached by undoing
  // offsets.
  EXPECT_EQ(home.x, m_root->getPositionX());
  EXPECT_EQ(home.y, m_root->getPositionY());
}

TEST_F(CardTypeAnimationsTest, TwoStraightsRemoveOnlyTheirOwnSprites) {
  // The first straight lasts 12 frames and the second 36, so at frame 16 one has ended and the
  // other has not. Both sprites carry the same tag and differ only in their parent.
  document("shunzi", 0.2f);
  document("shunzi2", 0.6f);
  const int first = play("CCBCardTypeShunzi", 0);
  const int second = play("CCBCardTypeShunzi", 1);
  step(16);
  EXPECT_EQ((std::vector<Completed>{{first, -1, "CCBCardTypeShunzi"}}), m_completed.heard);
  EXPECT_EQ(nullptr, widget("Panel_selfGive_card")->getNodeByTag(1001042));
  EXPECT_NE(nullptr, widget("Panel_rightGive_card")->getNodeByTag(1001042)) << "the second keeps running";
  step(30);
  EXPECT_EQ((std::vector<Completed>{{first, -1, "CCBCardTypeShunzi"}, {second, -1, "CCBCardTypeShunzi"}}),
            m_completed.heard);
  EXPECT_EQ(nullptr, widget("Panel_rightGive_card")->getNodeByTag(1001042));
}

TEST_F(CardTypeAnimationsTest, FallBackFolderAndMissingDocuments) {
  // The third argument puts the document in the named folder instead of the usual one.
  document("liandui", 0.2f, "main_ccb");
  const int fallBack = play("CCBCardTypeLiandui", 0);
  CCSpriteCCB* shown = sprite(widget("Panel_selfGive_card"), 1001041);
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(nullptr, shown->getCCBNode()) << "read from image/CCB/main_ccb/";
  // No document anywhere: the sprite is placed, shows nothing and never ends.
  const int missing = play("CCBCardTypeShunzi", 2);
  CCSpriteCCB* empty = sprite(widget("Panel_leftGive_card"), 1001042);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(nullptr, empty->getCCBNode());
  // Without the anchor, nothing shows and nothing ends either.
  widget("Panel_rightGive_card")->setName("renamed");
  const int noAnchor = play("CCBMingPai", 1);
  EXPECT_NE(0, noAnchor);
  // A seat the table does not have finds no anchor either.
  for (const char* type : {"CCBMingPai", "CCBCardTypeBomb", "CCBCardTypeKingBomb", "CCBCardTypeShunzi"}) {
    // The id is still handed out: a missing anchor does not count as a failed creation.
    EXPECT_NE(0, play(type, 3)) << type;
    EXPECT_NE(0, play(type, -1)) << type;
  }
  step(60);
  // Of everything played here, just the effect with a document reports; the others stay registered
  // until they are stopped.
  EXPECT_EQ((std::vector<Completed>{{fallBack, -1, "CCBCardTypeLiandui"}}), m_completed.heard);
  EXPECT_NE(nullptr, m_manager->getAnimation(missing));
}

TEST_F(CardTypeAnimationsTest, StopRemovesWhatTheEffectShows) {
  allDocuments(0.5f);
  struct Case {
    const char* type;
    int seat;
    int frames;          // stepped before the stop
    const char* parent;  // where the sprite is (null: root)
    int tag;
  };
  // A phase lasts 30 frames, so 3 frames stop an effect in its first phase and 40 stop the bomb
  // and the rocket in their second, when the sprite hangs under the root with another tag.
  const Case kCases[] = {
      {"CCBCardTypeBomb", 2, 3, "Img_LeftHand_CCB_Node", 1001046},
      {"CCBCardTypeBomb", 0, 40, nullptr, 1001047},
      {"CCBCardTypeKingBomb", 1, 40, nullptr, 1001045},
      {"CCBCardTypeLiandui", 2, 3, "Panel_leftGive_card", 1001041},
      {"CCBCardTypeShunzi", 0, 3, "Panel_selfGive_card", 1001042},
      {"CCBCardTypePlane", 1, 3, nullptr, 1001040},
      {"CCBMingPai", 1, 3, "Panel_rightGive_card", 1001043},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    const int id = play(c.type, c.seat);
    step(c.frames);
    cocos2d::ui::Widget* parent = c.parent ? widget(c.parent) : m_root;
    ASSERT_NE(nullptr, parent->getNodeByTag(c.tag));
    EXPECT_TRUE(m_manager->stopAnimationById(id));
    EXPECT_EQ(nullptr, parent->getNodeByTag(c.tag));
  }
  // Ninety frames are longer than two whole phases, 60, so a stopped effect that went on in secret
  // would have reported.
  step(90);
  EXPECT_TRUE(m_completed.heard.empty());
}

}  // namespace
