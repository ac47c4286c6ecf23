// Buttons: press states switch the picture, the release notification and the click-armed
// flag, and a missing picture fetched through the request hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ImageFiles.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCTouchDispatcher.h"
#include "engine/core/director/CCNotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextureLoading.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

class ButtonTest : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    ASSERT_TRUE(enginetest::writePatternPng(m_dir, "btn/normal.png", 60, 30));
    ASSERT_TRUE(enginetest::writePatternPng(m_dir, "btn/pressed.png", 60, 30));
    ASSERT_TRUE(enginetest::writePatternPng(m_dir, "btn/disabled.png", 60, 30));
  }
  Button* button() {
    Button* b = Button::create();
    b->setName("b");
    b->loadTextures("btn/normal.png", "btn/pressed.png", "btn/disabled.png");
    b->setPosition(ccp(100, 100));
    m_log->listen(b);
    m_group->addWidget(b);
    step();
    return b;
  }
};

class ReleaseObserver : public CCObject {
public:
  void onRelease(CCObject* sender) { senders.push_back(sender); }
  std::vector<CCObject*> senders;
};

TEST_F(ButtonTest, PressStatesSwitchTheShownPicture) {
  Button* b = button();
  EXPECT_TRUE(b->getSize().equals(CCSize(60, 30))) << "the size of the normal picture";
  EXPECT_EQ(b->getNormalRenderer()->getZOrder(), -2);
  EXPECT_EQ(b->getTitleRenderer()->getZOrder(), -1);
  EXPECT_TRUE(b->getNormalRenderer()->isVisible());
  EXPECT_FALSE(b->getPressedRenderer()->isVisible());
  press(100, 100);
  EXPECT_EQ(b->getVirtualRenderer(), b->getPressedRenderer());
  EXPECT_TRUE(b->getPressedRenderer()->isVisible());
  EXPECT_FALSE(b->getNormalRenderer()->isVisible());
  moveTo(300, 300);  // off the button: normal again while held
  EXPECT_TRUE(b->getNormalRenderer()->isVisible());
  release(300, 300);
  b->setBright(false);
  EXPECT_TRUE(b->getDisabledRenderer()->isVisible());
  EXPECT_FALSE(b->getNormalRenderer()->isVisible());
  b->setBright(true);
  EXPECT_TRUE(b->getNormalRenderer()->isVisible());
}

TEST_F(ButtonTest, ZoomWhilePressed) {
  Button* b = button();
  b->setPressedActionEnabled(true);
  press(100, 100);
  step(5);
  EXPECT_FLOAT_EQ(b->getPressedRenderer()->getScale(), 1.1f);
  release(100, 100);
  step(5);
  EXPECT_FLOAT_EQ(b->getNormalRenderer()->getScale(), 1.f);
  // With one picture it is that picture that grows and shrinks back.
  Button* single = Button::create();
  single->setName("single");
  single->loadTextureNormal("btn/normal.png");
  single->setPosition(ccp(400, 400));
  single->setTouchEnabled(true);
  single->setPressedActionEnabled(true);
  m_group->addWidget(single);
  step();
  press(400, 400);
  step(5);
  EXPECT_FLOAT_EQ(single->getNormalRenderer()->getScale(), 1.1f);
  release(400, 400);
  step(5);
  EXPECT_FLOAT_EQ(single->getNormalRenderer()->getScale(), 1.f);
}

TEST_F(ButtonTest, AClickPostsTheReleaseNotificationAndArmsTheFlag) {
  Button* b = button();
  ReleaseObserver* observer = new ReleaseObserver();
  CCNotificationCenter::sharedNotificationCenter()->addObserver(
      observer, callfuncO_selector(ReleaseObserver::onRelease), "buttonReleaseUpEvent", nullptr);
  click(100, 100);
  EXPECT_TRUE(b->isClickArmed());
  EXPECT_EQ(observer->senders, std::vector<CCObject*>{b});
  EXPECT_EQ(m_log->events, (std::vector<std::string>{"b:0", "b:2"}));
  // A release off the button clears the flag and posts nothing.
  press(100, 100);
  moveTo(400, 400);
  release(400, 400);
  EXPECT_FALSE(b->isClickArmed());
  EXPECT_EQ(observer->senders.size(), 1u);
  director()->mainLoop(1.f);  // no double click
  click(100, 100);
  EXPECT_TRUE(b->isClickArmed());
  EXPECT_EQ(observer->senders.size(), 2u);
  // A touch taken away by the system disarms it too.
  press(100, 100);
  CCTouch touch;
  touch.setTouchInfo(0, 100, 100);
  director()->getTouchDispatcher()->touchCancelled(&touch);
  EXPECT_FALSE(b->isClickArmed());
  release(100, 100);  // the end of a touch given up reaches nobody
  EXPECT_FALSE(b->isClickArmed());
  // The second click of a double click is no release: nothing posted for it.
  director()->mainLoop(1.f);
  m_log->events.clear();
  click(100, 100);
  director()->mainLoop(0.1f);
  click(100, 100);
  EXPECT_EQ(m_log->events, (std::vector<std::string>{"b:0", "b:2", "b:0", "b:8"}));
  EXPECT_EQ(observer->senders.size(), 3u);
  CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(observer);
  observer->release();
}

TEST_F(ButtonTest, AMissingPictureIsRequestedAndTakenWhenItArrives) {
  struct Request {
    Widget* requester;
    std::string name, savePath;
  };
  std::vector<Request> requests;
  setTextureRequestHandler([&requests](Widget* w, const std::string& name, const std::string& savePath) {
    requests.push_back(Request{w, name, savePath});
  });
  Button* b = Button::create();
  b->setDownloadEnabled(true);
  b->loadTextureNormal("shop/Goods_7.png");
  b->loadTexturePressed("btn/pressed.png");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].requester, b);
  EXPECT_EQ(requests[0].name, "shop/Goods_7.png");
  EXPECT_EQ(requests[0].savePath, m_dir.file("shop/Goods_7.png"));
  EXPECT_EQ(b->getNormalRenderer(), nullptr);
  EXPECT_NE(b->getPressedRenderer(), nullptr);
  // A download that brought nothing asks no second time; a placeholder shows the button.
  b->onTextureDownloaded(requests[0].savePath);
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_TRUE(isPlaceholderRenderer(b->getNormalRenderer()));
  // The file arrives.
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "shop/Goods_7.png", 44, 22));
  b->onTextureDownloaded(requests[0].savePath);
  ASSERT_NE(b->getNormalRenderer(), nullptr);
  EXPECT_TRUE(b->getSize().equals(CCSize(44, 22)));
  // Without downloads a missing picture is not asked for: a placeholder stands in.
  Button* plain = Button::create();
  plain->loadTextureNormal("shop/Goods_8.png");
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_TRUE(isPlaceholderRenderer(plain->getNormalRenderer()));
}

TEST_F(ButtonTest, RequestsThatWouldLeaveTheResourceRootAreRefused) {
  std::vector<std::string> names;
  setTextureRequestHandler([&names](Widget*, const std::string& name, const std::string&) { names.push_back(name); });
  // Layouts may come from downloaded packages: none of these names may steer a download.
  for (const char* name : {"../x.png", "shop/../../x.png", "/etc/x.png", "\\x.png", "C:x.png", "c:/x.png"}) {
    Button* b = Button::create();
    b->setDownloadEnabled(true);
    b->loadTextureNormal(name);
    EXPECT_TRUE(isPlaceholderRenderer(b->getNormalRenderer())) << name;
  }
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(isSafeTextureRequest("a.png", "/res/", "/elsewhere/a.png"));
  EXPECT_TRUE(isSafeTextureRequest("a/b.png", "/res/", "/res/a/b.png"));
  Button* fine = Button::create();
  fine->setDownloadEnabled(true);
  fine->loadTextureNormal("shop/x1.png");
  EXPECT_EQ(names, (std::vector<std::string>{"shop/x1.png"}));
}

}  // namespace
