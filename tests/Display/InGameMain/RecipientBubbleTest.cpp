// The speech bubbles at the seats: chats posted as the chat unit posts them, the bubbles, their
// labels and emoji animations read after engine time stepped.
#include "Display/InGameMain/RecipientBubble.h"

#include <gtest/gtest.h>

#include "Display/InGameMain/TableChatFixture.h"
#include "engine/core/actions/CCAnimation.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "support/LogCapture.h"

namespace {

// Posts chats for players 101, 102 and 103, who sit at chairs 0, 1 and 2, and reads the result
// back from the bubble widgets. Type 3 chats pick a phrase by id, type 1 chats carry typed text
// and type 7 chats pick an emoji. The table has to exist before a chat is posted, so the tests
// assert atTable first. Timed checks move engine time with steps and then look at frames, running
// actions or visibility. Geometry is compared in the bubble's own space or on the screen, because
// the right seat's bubble is mirrored.
class RecipientBubbleTest : public tablechat::TableChatFixture {
protected:
  // Counts line feeds plus one, so "a\nb\nc" gives 3; an empty label counts as 0 lines rather than
  // 1.
  int lines(int chair) {
    const std::string text = bubble->getBubbleLabel(chair)->getStringValue();
    return text.empty() ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }
  // The sheet rectangle the emoji's sprite shows.
  cocos2d::CCRect shownFrame(int chair) {
    auto* display = dynamic_cast<cocos2d::CCSpriteFrameDisplay*>(bubble->getEmojiImage(chair)->getVirtualRenderer());
    EXPECT_NE(display, nullptr) << "the emoji's sprite";
    return display && display->displayFrame() ? display->displayFrame()->getRect() : cocos2d::CCRect();
  }
  // A missing frame gives a rectangle at -1,-1, unlike the default one shownFrame falls back to,
  // so two failed lookups do not compare equal.
  static cocos2d::CCRect frame(const char* name) {
    cocos2d::CCSpriteFrame* frame = cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    EXPECT_NE(frame, nullptr) << name;
    return frame ? frame->getRect() : cocos2d::CCRect(-1, -1, 0, 0);
  }
  // A widget's place measured from its bubble's anchor point, where a mirrored bubble's axis lies.
  static float fromAnchor(cocos2d::ui::Widget* bubble, cocos2d::ui::Widget* content) {
    // Going through world space cancels the transforms between the two widgets; the result is in
    // the bubble's unmirrored local axes, where its own flip does not show.
    const cocos2d::CCPoint at =
        bubble->convertToNodeSpace(content->convertToWorldSpace(content->getAnchorPointInPoints()));
    return at.x - bubble->getAnchorPointInPoints().x;
  }
  // What a widget covers on the screen.
  static cocos2d::CCRect shown(cocos2d::ui::Widget* widget) {
    const cocos2d::CCSize size = widget->getContentSize();
    // The transformed rectangle is the box around the moved corners, so a mirrored widget still
    // gets a positive width and its min and max stay in order.
    return cocos2d::CCRectApplyAffineTransform(cocos2d::CCRect(0, 0, size.width, size.height),
                                               widget->nodeToWorldTransform());
  }
  // Touching edges count as inside.
  static bool inside(const cocos2d::CCRect& inner, const cocos2d::CCRect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
  }
  // An emoji without a sprite counts as 0 running actions, the same as a finished animation.
  unsigned runningActions(int chair) {
    cocos2d::CCNode* sprite = bubble->getEmojiImage(chair)->getVirtualRenderer();
    return sprite ? sprite->numberOfRunningActions() : 0;
  }
};

TEST_F(RecipientBubbleTest, TextBubblesWrapIntoAtMostThreeLines) {
  ASSERT_NE(atTable(), nullptr);
  struct Case {
    const char* what;
    int32_t player;
    int type;
    int id;
    std::string data;
    int chair;
    int lines;
  };
  // The last case has five lines and keeps three; the middle one shows that shorter text is not
  // padded.
  const Case cases[] = {
      {"a long phrase", 101, 3, kLong, "", 0, 3},
      {"line feeds", 102, 1, 0, textChat(10002, "one\ntwo"), 1, 2},
      {"many line feeds", 103, 1, 0, textChat(10003, "a\nb\nc\nd\ne"), 2, 3},
  };
  for (const Case& c : cases) {
    notify(c.player, c.type, c.id, c.data);
    EXPECT_TRUE(bubble->getBubble(c.chair)->isVisible()) << c.what;
    EXPECT_EQ(lines(c.chair), c.lines) << c.what << ": " << bubble->getBubbleLabel(c.chair)->getStringValue();
  }
  EXPECT_EQ(bubble->getBubbleLabel(1)->getStringValue(), "one\ntwo");
  EXPECT_EQ(bubble->getBubbleLabel(2)->getStringValue(), "a\nb\nc");
  const std::string shown = bubble->getBubbleLabel(0)->getStringValue();
  // The shown text holds two added line feeds, so it can be shorter than the phrase only if
  // characters were cut.
  EXPECT_LT(shown.size(), std::string(kLongPhrase).size()) << "the rest is dropped";
  const std::vector<std::string> wrapped = bubble->wrapBubbleText(kLongPhrase, 0, 170);
  ASSERT_EQ(wrapped.size(), 3u);
  EXPECT_EQ(wrapped[0] + "\n" + wrapped[1] + "\n" + wrapped[2], shown);
  // Searching backwards from position 0 can match only at the start. The lines are joined without
  // a separator, so this also proves that wrapping loses no character at a break.
  EXPECT_EQ(std::string(kLongPhrase).rfind(wrapped[0] + wrapped[1] + wrapped[2], 0), 0u) << "the text's beginning";
}

TEST_F(RecipientBubbleTest, BubbleSizeFollowsTheLabelAndTheRightSeatIsMirrored) {
  ASSERT_NE(atTable(), nullptr);
  notify(102, 1, 0, textChat(10002, "hi"));
  cocos2d::ui::Label* label = bubble->getBubbleLabel(1);
  // Both limits are the minimum bubble size less the 50 of padding: 102 - 50 = 52 and 80 - 50 =
  // 30. Below them the minimum decides the size, which the next checks rely on.
  ASSERT_LT(label->getContentSize().width, 52.f);
  ASSERT_LT(label->getContentSize().height, 30.f);
  EXPECT_EQ(bubble->getBubble(1)->getSize().width, 102.f);
  EXPECT_EQ(bubble->getBubble(1)->getSize().height, 80.f);
  // The right seat's bubble is mirrored about its anchor: the text sits at a negative x from
  // there, shows inside the bubble and reads the right way round.
  cocos2d::ui::Widget* right = bubble->getBubble(1);
  // The transform's a is the horizontal scale on the screen, so its sign tells whether the widget
  // is flipped.
  EXPECT_LT(right->nodeToWorldTransform().a, 0.f) << "the right seat's bubble is mirrored";
  // A label 20 wide would sit at -(51 - 10) = -41.
  EXPECT_NEAR(fromAnchor(right, label), -(102.f / 2 - label->getContentSize().width / 2), 0.01f);
  EXPECT_TRUE(inside(shown(label), shown(right)));
  EXPECT_NEAR(shown(label).getMidX(), shown(right).getMidX(), 1.f) << "centred across";
  // Positive on the screen although the parent is flipped, so the label has to carry a flip of its
  // own that cancels the bubble's.
  EXPECT_GT(label->nodeToWorldTransform().a, 0.f) << "the text is not mirrored";
  notify(103, 1, 0, textChat(10003, "hi"));
  cocos2d::ui::Widget* left = bubble->getBubble(2);
  EXPECT_GT(fromAnchor(left, bubble->getBubbleLabel(2)), 0.f);
  EXPECT_TRUE(inside(shown(bubble->getBubbleLabel(2)), shown(left)));
  notify(101, 3, kLong);
  const cocos2d::CCSize size = bubble->getBubbleLabel(0)->getContentSize();
  // Padding is added first, then the minimum applied, then the fraction cut: a label 120.6 wide
  // gives 170.
  EXPECT_EQ(bubble->getBubble(0)->getSize().width, std::trunc(std::max(size.width + 50, 102.f)));
  EXPECT_EQ(bubble->getBubble(0)->getSize().height, std::trunc(std::max(size.height + 50, 80.f)));

  // Uses the seat that still shows "hi", so the switch from text to emoji in one bubble is covered
  // too.
  notify(102, 7, kCry);
  cocos2d::ui::ImageView* emoji = bubble->getEmojiImage(1);
  EXPECT_NEAR(fromAnchor(right, emoji), -25.f, 0.01f) << "mirrored emoji";
  EXPECT_EQ(right->getSize().width, 130.f);
  EXPECT_TRUE(inside(shown(emoji), shown(right)));
  EXPECT_GT(emoji->nodeToWorldTransform().a, 0.f) << "the emoji is not mirrored";
  EXPECT_FALSE(label->isVisible()) << "an emoji replaces the seat's text";
}

TEST_F(RecipientBubbleTest, EmojiPlaysItsFramesUntilTheFirstMissingOne) {
  ASSERT_NE(atTable(), nullptr);
  notify(103, 7, kSmile);
  ASSERT_TRUE(bubble->getEmojiImage(2)->isVisible());
  EXPECT_EQ(bubble->getEmojiImage(2)->getScale(), 0.8f);
  EXPECT_EQ(runningActions(2), 1u);
  // Frames last 1/6 s, so the eighth starts at 7/6 s; the extra 0.05 s lands inside it instead of
  // on the boundary.
  steps(7.f / 6.f + 0.05f);
  EXPECT_EQ(shownFrame(2), frame("image/Animation/SpriteSheet/smile0008.png"));
  EXPECT_EQ(runningActions(2), 1u) << "8 frames last 8/6 s";
  // Total time is now about 1.37 s, just past the 8/6 s (1.33 s) the animation lasts.
  steps(0.15f);
  EXPECT_EQ(runningActions(2), 0u);

  notify(101, 7, kCry);
  steps(0.5f + 0.05f);
  // The last frame stays on show after the action has ended at 3/6 s.
  EXPECT_EQ(shownFrame(0), frame("image/Animation/SpriteSheet/cry0003.png"));
  EXPECT_EQ(runningActions(0), 0u) << "3 frames, then the sheet has no 0004";
}

TEST_F(RecipientBubbleTest, SheetNameThatIsNoPlainNameAnimatesNothing) {
  ASSERT_NE(atTable(), nullptr);
  // Has to exist before the first chat, or the single log line would be missed.
  lmtest::LogCapture logs;
  notify(101, 7, kClimbing);
  // The repeat shows that the name is not logged again.
  notify(101, 7, kClimbing);
  EXPECT_TRUE(bubble->getBubble(0)->isVisible());
  EXPECT_EQ(runningActions(0), 0u);
  EXPECT_EQ(logs.count("no plain file name"), 1u) << "logged once";
}

TEST_F(RecipientBubbleTest, EachSeatIsHiddenByItsOwnTimeline) {
  ASSERT_NE(atTable(), nullptr);
  notify(101, 3, kHello);
  steps(1.f);
  notify(102, 3, kHello);
  notify(103, 7, kSmile);
  // Chair 0 is now at 2.5 s, past its 2.4 s, while chairs 1 and 2 are only 1.5 s into theirs.
  steps(1.5f);
  EXPECT_FALSE(bubble->getBubble(0)->isVisible()) << "the own timeline ended after 2.4 s";
  EXPECT_TRUE(bubble->getBubble(1)->isVisible());
  EXPECT_TRUE(bubble->getBubble(2)->isVisible());
  steps(1.f);
  EXPECT_FALSE(bubble->getBubble(1)->isVisible());
  EXPECT_FALSE(bubble->getBubble(2)->isVisible());
}

// The timeline each seat plays fades that seat's own bubble in and out: a bubble shows at full
// strength while its timeline holds, whatever another seat's timeline did before.
TEST_F(RecipientBubbleTest, EachSeatsTimelineFadesItsOwnBubble) {
  ASSERT_NE(atTable(), nullptr);
  // The second round starts after each seat has already faded out once, so opacity left behind by
  // an earlier timeline would show up here.
  for (int round = 0; round < 2; ++round) {
    for (int chair : {2, 1, 0}) {
      notify(101 + chair, 3, kHello);
      steps(1.f);
      ASSERT_TRUE(bubble->getBubble(chair)->isVisible()) << "chair " << chair;
      EXPECT_EQ(bubble->getBubble(chair)->getOpacity(), 255) << "chair " << chair << ", round " << round;
      for (int other = 0; other < 3; ++other) {
        if (other == chair) continue;
        EXPECT_FALSE(bubble->getBubble(other)->isVisible()) << other << " after " << chair;
      }
      // Makes 2.5 s since the chat, past the timeline's 2.4 s, so the next chair starts with no
      // bubble showing.
      steps(1.5f);
      EXPECT_FALSE(bubble->getBubble(chair)->isVisible()) << "chair " << chair;
    }
  }
}

}  // namespace
