// Keyboard input from the window: text to the attached delegate, key codes, and the back
// and menu keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input/CCIMEDispatcher.h"
#include "engine/core/input/CCKeypadDispatcher.h"
#include "support/UIFixture.h"

using namespace cocos2d;

namespace {

// Accepts every attach and detach and logs each callback as one string, so a test can compare the
// content and the order of the events in one vector.
class Field : public CCIMEDelegate {
public:
  bool canAttachWithIME() override { return true; }
  bool canDetachWithIME() override { return true; }
  void didAttachWithIME() override { log.push_back("attach"); }
  void didDetachWithIME() override { log.push_back("detach"); }
  // The length is passed along, so the string takes exactly len bytes and does not rely on a
  // terminator.
  void insertText(const char* text, int len) override { log.push_back("text:" + std::string(text, len)); }
  void deleteBackward() override { log.push_back("delete"); }
  void keydownEvent(int key) override { log.push_back("key:" + std::to_string(key)); }
  std::vector<std::string> log;
};

struct Keypad : CCKeypadDelegate {
  void keyBackClicked() override { log.push_back("back"); }
  void keyMenuClicked() override { log.push_back("menu"); }
  std::vector<std::string> log;
};

class KeyboardTest : public enginetest::UIFixture {};

TEST_F(KeyboardTest, TextAndKeysReachTheAttachedField) {
  Field first, second;
  view()->handleCharInput("lost");  // nobody attached
  ASSERT_TRUE(first.attachWithIME());
  view()->handleCharInput("你好");
  // Key 8 logs two entries, "delete" and then "key:8"; key 13 logs only "key:13".
  view()->handleKeyDown(8);
  view()->handleKeyDown(13);
  ASSERT_TRUE(second.attachWithIME());  // takes over
  // The log of first must end with "detach" and second alone must hold "key:37", so one delegate
  // is attached at a time.
  view()->handleKeyDown(37);
  EXPECT_EQ(first.log, (std::vector<std::string>{"attach", "text:你好", "delete", "key:8", "key:13", "detach"}));
  EXPECT_EQ(second.log, (std::vector<std::string>{"attach", "key:37"}));
  EXPECT_TRUE(second.detachWithIME());
  EXPECT_FALSE(second.detachWithIME());
  EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), nullptr);
}

TEST_F(KeyboardTest, BackAndMenuKeys) {
  Keypad keypad;
  CCKeypadDispatcher::sharedDispatcher()->addDelegate(&keypad);
  view()->handleKeyDown(27);
  view()->handleKeyDown(93);
  view()->handleKeyDown(65);
  // The dispatcher holds the address of a local, so it must be taken out before the test returns;
  // the second key 27 then adds no "back".
  CCKeypadDispatcher::sharedDispatcher()->removeDelegate(&keypad);
  view()->handleKeyDown(27);
  EXPECT_EQ(keypad.log, (std::vector<std::string>{"back", "menu"}));
}

}  // namespace
