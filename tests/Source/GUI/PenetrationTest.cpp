// The touch penetration notifier: overlays hear of every touch that begins, ahead of the
// widgets and without taking the touch from them, by clicks injected through the GL view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Source/GUI/Penetration.h"
#include "engine/core/input/CCTouch.h"
#include "engine/ui/Button.h"
#include "ToolkitFixture.h"

namespace {

// One story of what happened, shared by the panels and the widget's listener.
std::vector<std::string>* gStory = nullptr;

class PenetrationPanel : public ILMPenetrationCallback {
public:
  explicit PenetrationPanel(std::string name) : m_name(std::move(name)) {}
  ~PenetrationPanel() override = default;
  void onPenetration(cocos2d::CCTouch* pTouch) override {
    const cocos2d::CCPoint at = pTouch->getLocation();
    gStory->push_back(m_name + "@" + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    if (onTouch) onTouch();
  }
  std::function<void()> onTouch;

private:
  std::string m_name;
};

class Listener : public cocos2d::CCObject {
public:
  void onTouch(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type) {
    gStory->push_back(static_cast<cocos2d::ui::Widget*>(sender)->getName() + ":" + std::to_string(type));
  }
};

class PenetrationTest : public toolkittest::ToolkitFixture {
protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    gStory = &m_story;
    m_button = make<cocos2d::ui::Button>("Btn_under", 100, 100, 80, 40);
    m_button->addTouchEventListener(&m_listener, toucheventselector(Listener::onTouch));
    m_group->addWidget(m_button);
    step();
  }
  void TearDown() override {
    gStory = nullptr;
    ToolkitFixture::TearDown();
  }
  LMPenetration* notifier() { return LMPenetration::getInstance(); }

  std::vector<std::string> m_story;
  Listener m_listener;
  cocos2d::ui::Button* m_button = nullptr;
};

TEST_F(PenetrationTest, APanelAddedTwiceIsListedOnceAndOneRemovalTakesItOff) {
  PenetrationPanel panel("p");
  ASSERT_NE(notifier(), nullptr);
  notifier()->addWidget(&panel);
  notifier()->addWidget(&panel);
  notifier()->addWidget(nullptr);
  EXPECT_EQ(notifier()->getWidgetCount(), 1u);
  click(120, 110);
  EXPECT_EQ(m_story, (std::vector<std::string>{"p@120,110", "Btn_under:0", "Btn_under:2"})) << "called once";
  notifier()->removeWidget(&panel);
  notifier()->removeWidget(nullptr);
  EXPECT_EQ(notifier()->getWidgetCount(), 0u);
}

TEST_F(PenetrationTest, EveryPanelHearsABeganTouchBeforeTheLayerWhichStillGetsIt) {
  PenetrationPanel first("a"), second("b");
  notifier()->addWidget(&first);
  notifier()->addWidget(&second);
  // Inside the button (a panel's own overlay would be here too) and on empty ground.
  click(120, 110);
  click(500, 400);
  EXPECT_EQ(m_story, (std::vector<std::string>{"a@120,110", "b@120,110", "Btn_under:0", "Btn_under:2", "a@500,400",
                                               "b@500,400"}));
  // Moves, the release and hovering are not the notifier's.
  m_story.clear();
  step(30);  // no double click
  press(120, 110);
  moveTo(125, 112);
  release(125, 112);
  moveTo(300, 300);
  EXPECT_EQ(m_story, (std::vector<std::string>{"a@120,110", "b@120,110", "Btn_under:0", "Btn_under:1", "Btn_under:2"}));
}

TEST_F(PenetrationTest, WithoutPanelsTouchesPassUnchanged) {
  ASSERT_NE(notifier(), nullptr);
  click(120, 110);
  EXPECT_EQ(m_story, (std::vector<std::string>{"Btn_under:0", "Btn_under:2"}));
}

TEST_F(PenetrationTest, ADestroyedPanelIsNeverCalledAgain) {
  auto gone = std::make_unique<PenetrationPanel>("gone");
  PenetrationPanel stays("stays");
  notifier()->addWidget(gone.get());
  notifier()->addWidget(&stays);
  gone.reset();
  EXPECT_EQ(notifier()->getWidgetCount(), 1u);
  click(120, 110);
  EXPECT_EQ(m_story.front(), "stays@120,110");

  // A panel that closes another one while the touch is handed round: the closed one is skipped.
  m_story.clear();
  auto second = std::make_unique<PenetrationPanel>("second");
  PenetrationPanel first("first");
  notifier()->removeWidget(&stays);
  notifier()->addWidget(&first);
  notifier()->addWidget(second.get());
  first.onTouch = [&second] { second.reset(); };
  click(500, 400);
  EXPECT_EQ(m_story, (std::vector<std::string>{"first@500,400"}));
  notifier()->removeWidget(&first);
}

TEST_F(PenetrationTest, TheNotifierIsATargetedDelegateOfTheRunningDirector) {
  PenetrationPanel panel("p");
  notifier()->addWidget(&panel);
  cocos2d::CCTouchDispatcher* dispatcher = director()->getTouchDispatcher();
  EXPECT_TRUE(dispatcher->hasDelegate(notifier()));
  notifier()->removeWidget(&panel);
}

}  // namespace
