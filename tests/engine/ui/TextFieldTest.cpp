// Text fields: typing mixed text through the window, deleting, the length limit counted in
// characters, digits-only input and the event kinds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/TextField.h"
#include "support/UIFixture.h"
#include "engine/core/base/ccUTF8.h"
#include "engine/core/label/CCLabelFreeType.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

class TextLog : public CCObject {
public:
  void onText(CCObject*, TextFiledEventType type) { events.push_back(type); }
  std::vector<int> events;
};

class TextFieldTest : public enginetest::UIFixture {
protected:
  TextField* field() {
    TextField* f = TextField::create();
    f->setPlaceHolder("name");
    f->ignoreContentAdaptWithSize(false);
    f->setSize(CCSize(200, 30));
    f->setAnchorPoint(CCPointZero);
    f->setPosition(ccp(100, 100));
    m_textLog = new TextLog();
    f->addEventListenerTextField(m_textLog, textfieldeventselector(TextLog::onText));
    m_group->addWidget(f);
    step();
    return f;
  }
  void TearDown() override {
    UIFixture::TearDown();
    CC_SAFE_RELEASE(m_textLog);
  }
  TextLog* m_textLog = nullptr;
};

TEST_F(TextFieldTest, TypingMixedTextAndDeletingThroughTheWindow) {
  TextField* f = field();
  EXPECT_EQ(f->getShownText(), "name");
  view()->handleCharInput("ignored");  // not attached yet
  click(150, 110);
  EXPECT_TRUE(f->isAttached());
  view()->handleCharInput("ab");
  view()->handleCharInput("你好");
  view()->handleKeyDown(8);
  EXPECT_EQ(f->getStringValue(), "ab你");
  view()->handleKeyDown(13);
  EXPECT_FALSE(f->isAttached());
  EXPECT_EQ(m_textLog->events, (std::vector<int>{TEXTFIELD_EVENT_ATTACH_WITH_IME, TEXTFIELD_EVENT_INSERT_TEXT,
                                                 TEXTFIELD_EVENT_INSERT_TEXT, TEXTFIELD_EVENT_DELETE_BACKWARD,
                                                 TEXTFIELD_EVENT_INPUT_ENDED, TEXTFIELD_EVENT_DETACH_WITH_IME}));
  // A typed line break ends the input as the enter key does, and is not kept.
  m_textLog->events.clear();
  click(150, 110);
  view()->handleCharInput("\r");
  EXPECT_FALSE(f->isAttached());
  EXPECT_EQ(f->getStringValue(), "ab你");
  EXPECT_EQ(m_textLog->events, (std::vector<int>{TEXTFIELD_EVENT_ATTACH_WITH_IME, TEXTFIELD_EVENT_INPUT_ENDED,
                                                 TEXTFIELD_EVENT_DETACH_WITH_IME}));
}

TEST_F(TextFieldTest, MaxLengthCountsCharactersAndNeverCutsOne) {
  TextField* f = field();
  f->setMaxLengthEnabled(true);
  f->setMaxLength(4);
  click(150, 110);
  struct Case {
    const char* typed;
    const char* after;
  };
  const Case kCases[] = {{"ab", "ab"}, {"你好世界", "ab你好"}, {"x", "ab你好"}};
  for (const auto& c : kCases) {
    view()->handleCharInput(c.typed);
    EXPECT_EQ(f->getStringValue(), c.after) << c.typed;
  }
  // Nothing fitted in the last case: no insert reported for it.
  EXPECT_EQ(m_textLog->events, (std::vector<int>{TEXTFIELD_EVENT_ATTACH_WITH_IME, TEXTFIELD_EVENT_INSERT_TEXT,
                                                 TEXTFIELD_EVENT_INSERT_TEXT}));
  // Four-byte characters count as one each.
  f->setText("");
  f->setMaxLength(3);
  view()->handleCharInput(
      "a\xF0\x9F\x98\x80"
      "b\xF0\x9F\x98\x80");
  EXPECT_EQ(f->getStringValue(),
            "a\xF0\x9F\x98\x80"
            "b");
  f->setMaxLength(4);
  f->setText("一二三四五六");
  EXPECT_EQ(f->getStringValue(), "一二三四");
  f->setMaxLengthEnabled(false);
  view()->handleCharInput("z");
  EXPECT_EQ(f->getStringValue(), "一二三四z");
  while (!f->getStringValue().empty()) view()->handleKeyDown(8);
  EXPECT_EQ(f->getShownText(), "name");
}

TEST_F(TextFieldTest, RestrictedInputTakesDigitsAndPasswordsShowStars) {
  TextField* f = field();
  f->setInputRestricted(true);
  click(150, 110);
  view()->handleCharInput("1a2");
  view()->handleCharInput("x");
  EXPECT_EQ(f->getStringValue(), "12");
  f->setInputRestricted(false);
  f->setPasswordEnabled(true);
  view()->handleCharInput("你");
  EXPECT_EQ(f->getShownText(), "***");
  EXPECT_EQ(f->getStringValue(), "12你");
}

TEST_F(TextFieldTest, APressOffTheFieldEndsEditingWithTheDetachEvent) {
  TextField* f = field();
  Widget* other = make<Widget>("Other", 400, 400, 50, 50);
  m_group->addWidget(other);
  click(150, 110);
  ASSERT_TRUE(f->isAttached());
  click(160, 115);  // on the field: editing goes on
  EXPECT_TRUE(f->isAttached());
  m_textLog->events.clear();
  press(700, 50);  // nothing there
  EXPECT_FALSE(f->isAttached());
  EXPECT_EQ(m_textLog->events, (std::vector<int>{TEXTFIELD_EVENT_DETACH_WITH_IME}));
  release(700, 50);
  view()->handleCharInput("x");
  EXPECT_EQ(f->getStringValue(), "");
  // A press on another widget ends editing too, and that widget still gets its click.
  click(150, 110);
  m_textLog->events.clear();
  m_log->events.clear();
  click(420, 420);
  EXPECT_FALSE(f->isAttached());
  EXPECT_EQ(m_textLog->events, (std::vector<int>{TEXTFIELD_EVENT_DETACH_WITH_IME}));
  EXPECT_EQ(m_log->events, (std::vector<std::string>{"Other:0", "Other:2"}));
}

TEST_F(TextFieldTest, MaxLengthCountsBrokenSequencesAsTheLabelsDo) {
  TextField* f = field();
  f->setMaxLengthEnabled(true);
  f->setMaxLength(3);
  struct Case {
    const char* text;
    const char* kept;
  };
  const Case kCases[] = {
      {"a\xE4"
       "bcd",
       "a\xE4"
       "b"},                                 // a lead byte cut short by "b" is one character
      {"ab\xE4\xBD", "ab\xE4"},              // cut at the end of the text
      {"\x80\x80\x80\x80", "\x80\x80\x80"},  // stray continuation bytes, one each
      {"\xC0\xAF"
       "xy",
       "\xC0\xAF"
       "x"},  // an overlong form: two characters
      {"\xE4\xBD\xA0\xE4\xBD\xA0z!", "\xE4\xBD\xA0\xE4\xBD\xA0z"},
  };
  for (const Case& c : kCases) {
    f->setText(c.text);
    EXPECT_EQ(f->getStringValue(), c.kept) << c.text;
    f->setMaxLengthEnabled(false);
    f->setText(c.kept);
    // The label lays out the same number of characters.
    EXPECT_EQ(utf8::length(f->getStringValue()), 3u) << c.text;
    f->setMaxLengthEnabled(true);
  }
  // Deleting takes one bad byte at a time.
  f->setText("a\xE4\xBD");
  click(150, 110);
  view()->handleKeyDown(8);
  EXPECT_EQ(f->getStringValue(), "a\xE4");
  view()->handleKeyDown(8);
  EXPECT_EQ(f->getStringValue(), "a");
}

// The place holder shows in its own colour; typed text in the field's colour, and the place
// holder's colour comes back when the text is deleted again.
TEST_F(TextFieldTest, PlaceHolderKeepsItsOwnColourUntilTextIsTyped) {
  TextField* f = field();
  f->setColor(ccc3(10, 20, 30));
  EXPECT_TRUE(f->getVirtualRenderer()->getColor() == ccc3(10, 20, 30)) << "no place-holder colour set";
  f->setPlaceHolderColor(ccc3(172, 193, 255));
  EXPECT_TRUE(f->getVirtualRenderer()->getColor() == ccc3(172, 193, 255));
  click(150, 110);
  view()->handleCharInput("7");
  EXPECT_TRUE(f->getVirtualRenderer()->getColor() == ccc3(10, 20, 30));
  view()->handleKeyDown(8);
  EXPECT_EQ(f->getShownText(), "name");
  EXPECT_TRUE(f->getVirtualRenderer()->getColor() == ccc3(172, 193, 255));
  f->setColor(ccc3(1, 2, 3));
  EXPECT_TRUE(f->getVirtualRenderer()->getColor() == ccc3(172, 193, 255)) << "the field's colour waits";
  f->setText("x");
  EXPECT_TRUE(f->getVirtualRenderer()->getColor() == ccc3(1, 2, 3));
}

}  // namespace
