// Links of a rich text in the widget layer: presses, clicks and hover reach the listeners as
// the mouse is pressed, moved and released through the engine's dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichLabel.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/RichTextProbe.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

using Events = std::vector<std::string>;

class RichTextLinksTest : public enginetest::UIFixture {
protected:
  // A rich text 100 x 40 at (100, 100), left and top aligned, in the widget layer. With font
  // size 20 a character is 10 wide and a row 20 high: the first row spans y 120 to 140.
  RichText* place(const std::vector<RichElement*>& elements) {
    RichText* text = RichText::create();
    text->ignoreContentAdaptWithSize(false);
    text->setSize(CCSize(100, 40));
    text->setAlignment(0, 0);
    text->setAnchorPoint(CCPointZero);
    text->setPosition(CCPoint(100, 100));
    for (RichElement* e : elements) text->pushBackElement(e);
    text->addListener(&m_listener);
    m_group->addWidget(text);
    step();
    return text;
  }
  static RichElementLink* link(const char* s, const char* url) {
    RichElementLink* e = RichElementLink::create();
    e->init(s, kRichTextDefaultFont, 20.f);
    e->setLinkUrl(url);
    return e;
  }
  static RichElementText* plain(const char* s) {
    RichElementText* e = RichElementText::create();
    e->init(s, kRichTextDefaultFont, 20.f);
    return e;
  }
  richtest::RecordingListener m_listener;
};

TEST_F(RichTextLinksTest, AWrappedLinkIsPressedThroughAllItsLabelsAndClickedOnce) {
  RichText* text = place({link("aaaaaaaaaaaaaaa", "cmd://wrapped")});  // 10 + 5 characters on two rows
  ASSERT_EQ(richtest::labels(text).size(), 2u);
  richtest::RecordingListener second;
  text->addListener(&second);
  press(110, 110);  // on the second row's label
  EXPECT_EQ(m_listener.take(), (Events{"press", "press"}));
  EXPECT_EQ(second.take(), (Events{"press", "press"}));
  EXPECT_TRUE(text->isHitted());
  release(500, 500);  // released anywhere: the click of the link pressed
  EXPECT_EQ(m_listener.take(), (Events{"press", "click cmd://wrapped"}));
  EXPECT_EQ(second.take(), (Events{"press", "click cmd://wrapped"}));
  click(500, 500);
  EXPECT_TRUE(m_listener.take().empty());
  text->removeListener(&second);
}

TEST_F(RichTextLinksTest, HoverInOnEachMoveOverALinkAndOutOnceWhenLeaving) {
  RichText* text = place({link("ab", "u")});
  moveTo(105, 130);
  EXPECT_EQ(m_listener.take(), (Events{"in", "in"}));
  EXPECT_TRUE(richtest::labels(text)[0]->IsHoverd());
  moveTo(115, 125);
  EXPECT_EQ(m_listener.take(), Events{"in"});
  moveTo(300, 300);
  EXPECT_EQ(m_listener.take(), Events{"out"});
  EXPECT_FALSE(richtest::labels(text)[0]->IsHoverd());
  moveTo(310, 300);
  EXPECT_TRUE(m_listener.take().empty());
  EXPECT_EQ(m_group->getHoveredWidget(), nullptr);  // the rich text never takes the hover
}

TEST_F(RichTextLinksTest, PlainTextAndEmptySpaceTakeNoPress) {
  RichText* text = place({plain("abc"), link("de", "u")});
  press(105, 130);  // plain text
  EXPECT_FALSE(text->isHitted());
  release(105, 130);
  press(190, 105);  // empty space
  release(190, 105);
  EXPECT_TRUE(m_listener.take().empty());
  // A press outside every link still marks the link labels it tested: their end reports once.
  RichLabel* linkLabel = richtest::labels(text)[1];
  press(105, 130);
  EXPECT_TRUE(linkLabel->isPressed());
  EXPECT_TRUE(linkLabel->onTouchEnded(nullptr, nullptr));
  EXPECT_FALSE(linkLabel->onTouchEnded(nullptr, nullptr));
  release(105, 130);
  // An empty list takes no press at all.
  text->removeAllElements();
  press(105, 130);
  EXPECT_FALSE(text->isHitted());
  release(105, 130);
  EXPECT_TRUE(m_listener.take().empty());
}

TEST_F(RichTextLinksTest, TheSecondOfTwoLinksReportsOnlyItsUrl) {
  RichText* text = place({link("aa", "first"), link("bb", "second")});
  const auto shown = richtest::labels(text);
  press(125, 130);  // on "bb"
  EXPECT_EQ(m_listener.take(), Events{"press"});
  EXPECT_TRUE(shown[0]->isPressed());  // tested first, so marked
  release(125, 130);
  EXPECT_EQ(m_listener.take(), (Events{"press", "click second"}));
}

TEST_F(RichTextLinksTest, ListenersAreCalledOnceEachAndAnEmptyUrlClicksNothing) {
  RichText* text = place({link("aa", "")});
  text->addListener(&m_listener);
  text->addListener(nullptr);
  click(105, 130);
  EXPECT_EQ(m_listener.take(), (Events{"press", "press"}));  // no click without a URL
  text->removeListener(&m_listener);
  text->removeListener(nullptr);
  click(105, 130);
  moveTo(105, 130);
  EXPECT_TRUE(m_listener.take().empty());
}

// Deletes another listener from its press notification; that one removes itself as it goes.
class SelfRemovingListener : public richtest::RecordingListener {
public:
  explicit SelfRemovingListener(RichText* text) : m_text(text) { text->addListener(this); }
  ~SelfRemovingListener() override { m_text->removeListener(this); }

private:
  RichText* m_text;
};

class DeletingListener : public richtest::RecordingListener {
public:
  void onStateChangedToPress() override {
    RecordingListener::onStateChangedToPress();
    delete victim;
    victim = nullptr;
  }
  SelfRemovingListener* victim = nullptr;
};

TEST_F(RichTextLinksTest, AListenerThatRemovedItselfIsNeverCalled) {
  RichText* text = place({link("aa", "u")});
  DeletingListener killer;
  text->addListener(&killer);
  killer.victim = new SelfRemovingListener(text);
  click(105, 130);
  EXPECT_EQ(killer.take(), (Events{"press", "press", "click u"}));
  EXPECT_EQ(m_listener.take(), (Events{"press", "press", "click u"}));
  text->removeListener(&killer);
}

TEST_F(RichTextLinksTest, DestroyingTheTextSendsHoverOutAndForgetsTheListeners) {
  RichText* text = place({link("ab", "u")});
  moveTo(105, 130);
  m_listener.take();
  m_group->removeWidget(text);
  step();
  EXPECT_EQ(m_listener.take(), Events{"out"});
}

TEST_F(RichTextLinksTest, ALayoutKeepsThePressOfALabelItReplaced) {
  RichText* text = place({link("ab", "u")});
  press(105, 130);
  text->insertElement(plain("x"), 1);
  text->formatText();  // new labels; the pressed one is still in the list
  release(105, 130);
  EXPECT_EQ(m_listener.take(), (Events{"press", "press", "click u"}));
}

}  // namespace
