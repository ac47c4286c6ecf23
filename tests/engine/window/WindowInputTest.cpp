// Input through the real window: events put on SDL's queue (as the desktop would) reach a
// button, a scroll view and a text field through the engine's dispatch, and a close request
// ends the run through the program's way out.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input/CCIMEDispatcher.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TouchGroup.h"
#include "engine/window/WindowFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace enginetest {
namespace {

class Clicks : public CCObject {
public:
  void onTouch(CCObject*, TouchEventType type) { events.push_back(type); }
  std::vector<int> events;
};

class WindowInputTest : public WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    CCScene* scene = runEmptyScene();
    m_group = TouchGroup::create();
    scene->addChild(m_group);
    step();
  }
  void TearDown() override {
    CC_SAFE_RELEASE(m_clicks);
    WindowFixture::TearDown();
  }
  // Window pixels: x right, y down from the top-left corner, as SDL reports them.
  void pushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void pushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  void pushWheel(int notches, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    SDL_PushEvent(&e);
  }
  void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  void pushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    SDL_PushEvent(&e);
  }
  // What the run loop does before each frame.
  void deliver() { m_window->pollEvents(); }

  TouchGroup* m_group = nullptr;
  Clicks* m_clicks = nullptr;
};

TEST_F(WindowInputTest, ClickAndDragReachAButton) {
  Button* button = Button::create();
  button->ignoreContentAdaptWithSize(false);
  button->setSize(CCSize(100, 40));
  button->setAnchorPoint(CCPointZero);
  button->setPosition(ccp(20, 20));  // window rows 180 to 220 from the top
  button->setTouchEnabled(true);
  m_clicks = new Clicks();
  button->addTouchEventListener(m_clicks, toucheventselector(Clicks::onTouch));
  m_group->addWidget(button);
  step();

  struct Case {
    const char* what;
    int downX, downY, moveX, moveY, upX, upY;
    std::vector<int> events;
  } cases[] = {
      {"click inside", 50, 200, 60, 200, 60, 200, {TOUCH_EVENT_BEGAN, TOUCH_EVENT_MOVED, TOUCH_EVENT_ENDED}},
      {"dragged off before release",
       50,
       200,
       200,
       100,
       200,
       100,
       {TOUCH_EVENT_BEGAN, TOUCH_EVENT_MOVED, TOUCH_EVENT_CANCELED}},
      {"pressed outside", 200, 100, 50, 200, 50, 200, {}},
  };
  for (const Case& c : cases) {
    m_clicks->events.clear();
    pushButton(SDL_MOUSEBUTTONDOWN, c.downX, c.downY);
    pushMotion(c.moveX, c.moveY);
    pushButton(SDL_MOUSEBUTTONUP, c.upX, c.upY);
    deliver();
    EXPECT_EQ(m_clicks->events, c.events) << c.what;
  }
}

// The program fits its client area to the window by scaling its root widget and telling the view
// that scale: a client area twice the window's size fills the whole window, and a click lands on
// the widget drawn under the pointer (the scale is not applied a second time).
TEST_F(WindowInputTest, AResizedClientAreaFillsTheWindowAndTakesClicksWhereItIsDrawn) {
  CCEGLView* view = CCEGLView::sharedOpenGLView();
  Layout* root = Layout::create();
  root->setSize(CCSize(2 * kWidth, 2 * kHeight));
  root->setAnchorPoint(CCPointZero);
  root->setScale(0.5f);
  view->setResizeScale(0.5f);
  // Four quarters of the client area, each its own colour.
  const struct {
    float x, y;
    ccColor3B colour;
  } kQuarters[] = {{0, 0, ccRED}, {kWidth, 0, ccGREEN}, {0, kHeight, ccBLUE}, {kWidth, kHeight, ccWHITE}};
  for (const auto& q : kQuarters) {
    Layout* quarter = Layout::create();
    quarter->setSize(CCSize(kWidth, kHeight));
    quarter->setPosition(ccp(q.x, q.y));
    quarter->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    quarter->setBackGroundColor(q.colour);
    root->addChild(quarter);
  }
  Button* button = Button::create();
  button->ignoreContentAdaptWithSize(false);
  button->setSize(CCSize(100, 60));
  button->setAnchorPoint(CCPointZero);
  button->setPosition(ccp(500, 380));  // window x 250 to 300, rows 20 to 50 from the top
  button->setTouchEnabled(true);
  m_clicks = new Clicks();
  button->addTouchEventListener(m_clicks, toucheventselector(Clicks::onTouch));
  root->addChild(button);
  m_group->addWidget(root);
  drawFrame();
  keepShot("resized_client");

  const struct {
    float x, y;  // window pixels, y up
    Rgba colour;
  } kPixels[] = {{2, 2, {255, 0, 0, 255}},
                 {kWidth - 3, 2, {0, 255, 0, 255}},
                 {2, kHeight - 3, {0, 0, 255, 255}},
                 {kWidth - 3, kHeight - 3, {255, 255, 255, 255}},
                 {kWidth / 2 - 3, kHeight / 2 - 3, {255, 0, 0, 255}},
                 {kWidth / 2 + 3, kHeight / 2 + 3, {255, 255, 255, 255}}};
  for (const auto& p : kPixels) EXPECT_TRUE(colourNear(pixelAt(p.x, p.y), p.colour)) << p.x << "," << p.y;

  const struct {
    const char* what;
    int x, y;  // window pixels from the top left
    std::vector<int> events;
  } kClicks[] = {
      {"on the button where it is drawn", 275, 35, {TOUCH_EVENT_BEGAN, TOUCH_EVENT_ENDED}},
      {"where a second scaling would put it", 137, 137, {}},
  };
  for (const auto& c : kClicks) {
    m_clicks->events.clear();
    pushButton(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    pushButton(SDL_MOUSEBUTTONUP, c.x, c.y);
    deliver();
    EXPECT_EQ(m_clicks->events, c.events) << c.what;
  }
  view->setResizeScale(1.f);
}

TEST_F(WindowInputTest, WheelScrollsTheViewUnderThePointer) {
  ScrollView* scroll = ScrollView::create();
  scroll->ignoreContentAdaptWithSize(false);
  scroll->setSize(CCSize(100, 100));
  scroll->setPosition(ccp(100, 50));  // window rows 90 to 190 from the top
  scroll->setInnerContainerSize(CCSize(100, 500));
  scroll->setWheelPassThrough(false);
  m_group->addWidget(scroll);
  step();
  // The top shows first; each notch moves a fixed step.
  const float top = scroll->getInnerContainer()->getPositionY();
  pushWheel(-1, 150, 140);  // towards the user: down the content
  pushWheel(-1, 150, 140);
  deliver();
  EXPECT_FLOAT_EQ(scroll->getInnerContainer()->getPositionY(), top + 2 * ScrollView::kWheelStep);
  pushWheel(1, 150, 140);  // away from the user: back towards the top
  deliver();
  EXPECT_FLOAT_EQ(scroll->getInnerContainer()->getPositionY(), top + ScrollView::kWheelStep);
  pushWheel(-1, 20, 20);  // not over the view
  deliver();
  EXPECT_FLOAT_EQ(scroll->getInnerContainer()->getPositionY(), top + ScrollView::kWheelStep);
}

TEST_F(WindowInputTest, TypedTextAndKeysReachTheTextFieldWhileItHasTheKeyboard) {
  TextField* field = TextField::create();
  field->ignoreContentAdaptWithSize(false);
  field->setSize(CCSize(200, 30));
  field->setAnchorPoint(CCPointZero);
  field->setPosition(ccp(50, 100));  // window rows 110 to 140 from the top
  m_group->addWidget(field);
  step();
  EXPECT_FALSE(m_window->isTextInputOn());
  pushText("lost");  // nobody has the keyboard yet
  pushButton(SDL_MOUSEBUTTONDOWN, 100, 125);
  pushButton(SDL_MOUSEBUTTONUP, 100, 125);
  deliver();
  ASSERT_TRUE(field->isAttached());
  EXPECT_TRUE(m_window->isTextInputOn());
  pushText("ab");
  pushText("你好");
  pushKey(SDLK_BACKSPACE);
  deliver();
  EXPECT_EQ(field->getStringValue(), "ab你");
  pushKey(SDLK_RETURN);  // ends the input
  deliver();
  EXPECT_FALSE(field->isAttached());
  EXPECT_FALSE(m_window->isTextInputOn());
}

TEST_F(WindowInputTest, CloseRequestAsksTheProgramToEnd) {
  CCEGLView* view = CCEGLView::sharedOpenGLView();
  ASSERT_FALSE(view->isEndRequested());
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  deliver();
  // The run loop ends through the application's quit path; nothing has ended yet.
  EXPECT_TRUE(view->isEndRequested());
  EXPECT_FALSE(director()->isEnded());
}

}  // namespace
}  // namespace enginetest
