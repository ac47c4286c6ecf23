// The program's button read from layouts by the real reader: picture captions per state, the
// press zoom, cloning and the click listener, driven by injected pointer input.
#include <gtest/gtest.h>

#include "Source/GUI/LMButton.h"
#include "engine/ImageFiles.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTextureCache.h"
#include "support/LayoutBuilder.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

class Clicks : public CCObject {
public:
  void onClick(CCObject* sender, TouchEventType type) {
    events.push_back(static_cast<Widget*>(sender)->getName() + ":" + std::to_string(type));
    if (owner) {
      // The handler deletes the panel that holds the button.
      owner->removeFromParent();
      owner = nullptr;
    }
  }
  std::vector<std::string> events;
  Widget* owner = nullptr;
};

class LMButtonTest : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    for (const char* f : {"ui/n.png", "ui/p.png", "ui/title.png"})
      ASSERT_TRUE(enginetest::writePatternPng(m_dir, f, 40, 20));
    CCTexture2D* title = CCTextureCache::sharedTextureCache()->addImage(m_dir.file("ui/title.png").c_str(), false);
    ASSERT_NE(title, nullptr);
    for (const char* frame : {"cap_n.png", "cap_p.png", "cap_d.png"})
      CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
          CCSpriteFrame::createWithTexture(title, CCRect(0, 0, 30, 12)), frame);
    // The button's own pictures as frames, as the shipped layouts give them.
    for (const char* name : {"n", "p"}) {
      CCTexture2D* t =
          CCTextureCache::sharedTextureCache()->addImage(m_dir.file(std::string("ui/") + name + ".png").c_str(), false);
      ASSERT_NE(t, nullptr);
      CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
          CCSpriteFrame::createWithTexture(t, CCRect(0, 0, 40, 20)), (std::string("frame_") + name + ".png").c_str());
    }
  }
  // An LMButton at (100, 100) the size of its 40 x 20 frame pictures, with the given custom
  // properties.
  LMButton* load(const std::string& custom, bool zoom = false) {
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "root").size(800, 600).anchor(0, 0);
    root.child("LMButton", "Btn")
        .size(40, 20)
        .pos(100, 100)
        .anchor(0, 0)
        .touch()
        .picture("normalData", "frame_n.png", 1)
        .picture("pressedData", "frame_p.png", 1)
        .option("text", "caption")
        .custom(custom);
    m_dir.write("ui/panel.json", layout.json());
    Widget* w = extension::GUIReader::shareReader()->widgetFromJsonFile("ui/panel.json");
    if (!w) return nullptr;
    m_group->addWidget(w);
    step();  // the layout's own reference is gone: the tree holds the widgets
    auto* b = dynamic_cast<LMButton*>(w->getChildByName("Btn"));
    if (b) b->setPressedActionEnabled(zoom);
    return b;
  }
  // Which captions show: "n", "p", "d" or "-" each, then "t" when the text title shows.
  static std::string shown(LMButton* b) {
    std::string s;
    s += b->getTitleNormalSprite()->isVisible() ? "n" : "-";
    s += b->getTitlePressedSprite()->isVisible() ? "p" : "-";
    s += b->getTitleDisabledSprite()->isVisible() ? "d" : "-";
    if (b->getTitleRenderer()->isVisible()) s += "t";
    return s;
  }
  Clicks m_clicks;
};

TEST_F(LMButtonTest, AButtonWithOnlyANormalCaptionShowsItInTheNormalStateOnlyAtItsOwnSize) {
  LMButton* b = load("{\"TitleNormal\":\"cap_n.png\",\"TitlePressed\":\"\"}");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isTitleNormalLoaded());
  EXPECT_FALSE(b->isTitlePressedLoaded()) << "an empty name loads nothing";
  EXPECT_FALSE(b->isPressedActionEnabled()) << "no zoom unless asked";
  EXPECT_EQ(b->getTitleNormalSprite()->getContentSize(), CCSize(30, 12));
  EXPECT_EQ(b->getTitleNormalSprite()->getScaleX(), 1.f) << "not stretched to the button";
  EXPECT_EQ(b->getSize(), CCSize(40, 20));
  EXPECT_EQ(shown(b), "n--");
  press(110, 110);
  EXPECT_EQ(shown(b), "-p-");
  release(110, 110);
  EXPECT_EQ(shown(b), "n--");
  b->setBright(false);
  EXPECT_EQ(shown(b), "--d");
}

TEST_F(LMButtonTest, WithoutCaptionsTheTextTitleStays) {
  LMButton* b = load("{}");
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->isTitleNormalLoaded());
  EXPECT_EQ(shown(b), "n--t");
}

TEST_F(LMButtonTest, ACaptionFollowsTheWayTheNormalPictureWasLoaded) {
  LMButton* b = load("{}");
  b->loadTextureNormal("ui/n.png", UI_TEX_TYPE_LOCAL);
  b->loadTitlePressed("title.png", UI_TEX_TYPE_PLIST);  // the normal picture is a file: beside the layout
  EXPECT_EQ(b->getTitlePressedSprite()->getContentSize(), CCSize(40, 20));
  b->loadTextureNormal("frame_n.png", UI_TEX_TYPE_PLIST);
  b->loadTitleDisabled("cap_d.png", UI_TEX_TYPE_LOCAL);  // looked up as a frame all the same
  EXPECT_EQ(b->getTitleDisabledSprite()->getContentSize(), CCSize(30, 12));
}

TEST_F(LMButtonTest, PressingZoomsThePressedCaptionAndReleasingBringsTheNormalBack) {
  LMButton* b = load("{\"TitleNormal\":\"cap_n.png\",\"TitlePressed\":\"cap_p.png\"}", true);
  ASSERT_NE(b, nullptr);
  // The pictures fill the button at their own size: the state scale is 1, the zoom goes to 1.1.
  const float pressed = 1.1f;
  press(110, 110);
  EXPECT_FLOAT_EQ(b->getTitleNormalSprite()->getScaleX(), pressed) << "the normal caption jumps";
  step(4);  // 0.067 s: past the 0.05 s zoom
  EXPECT_FLOAT_EQ(b->getTitlePressedSprite()->getScaleX(), pressed);
  EXPECT_FLOAT_EQ(b->getTitlePressedSprite()->getScaleY(), 1.1f);
  release(110, 110);
  step(4);
  EXPECT_FLOAT_EQ(b->getTitleNormalSprite()->getScaleX(), 1.f);
  EXPECT_FLOAT_EQ(b->getTitlePressedSprite()->getScaleX(), 1.f);
}

TEST_F(LMButtonTest, AClonedButtonKeepsItsThreeCaptions) {
  LMButton* b = load("{\"TitleNormal\":\"cap_n.png\",\"TitlePressed\":\"cap_p.png\",\"TitleDisabled\":\"cap_d.png\"}");
  ASSERT_NE(b, nullptr);
  b->loadTextureNormal("frame_none.png", UI_TEX_TYPE_LOCAL);
  auto* copy = dynamic_cast<LMButton*>(b->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getTitleNormalFile(), "cap_n.png");
  EXPECT_EQ(copy->getTitlePressedFile(), "cap_p.png");
  EXPECT_EQ(copy->getTitleDisabledFile(), "cap_d.png");
  EXPECT_TRUE(copy->isTitleDisabledLoaded());
}

TEST_F(LMButtonTest, TheClickListenerReplacesTheTouchListenerAndHearsCompletedClicksOnly) {
  LMButton* b = load("{}", true);
  m_log->listen(b);
  b->addClickEventListener(&m_clicks, toucheventselector(Clicks::onClick));
  click(110, 110);
  EXPECT_EQ(m_clicks.events, (std::vector<std::string>{"Btn:2"}));
  EXPECT_TRUE(m_log->events.empty()) << "the touch listener was cleared";
  EXPECT_FALSE(b->isClickArmed());
  press(110, 110);
  moveTo(700, 500);
  release(700, 500);  // dragged off: nothing
  EXPECT_EQ(m_clicks.events.size(), 1u);
  m_log->listen(b);  // a touch listener beside the click listener
  step(30);          // beyond the double-click window
  click(110, 110);
  EXPECT_EQ(m_clicks.events.size(), 2u);
  EXPECT_EQ(m_log->events.back(), "Btn:2");
}

TEST_F(LMButtonTest, AHandlerThatDeletesTheButtonsOwnerLeavesNothingDangling) {
  LMButton* b = load("{}", true);
  b->addClickEventListener(&m_clicks, toucheventselector(Clicks::onClick));
  m_clicks.owner = static_cast<Widget*>(b->getParent());
  click(110, 110);
  EXPECT_EQ(m_clicks.events, (std::vector<std::string>{"Btn:2"}));
  step(2);
  click(110, 110);
  EXPECT_EQ(m_clicks.events.size(), 1u);
}

}  // namespace
