// The toolkit's buttons play their idle and hover animations from real timeline documents
// through the effect-sprite service, with the pointer moved through the engine's dispatch.
#include <gtest/gtest.h>

#include "Display/Logic/DisplayServices.h"
#include "Source/GUI/CustomButton.h"
#include "Source/ResManager/EffectSprites.h"
#include "Source/ResManager/SpriteCCB.h"
#include "engine/ImageFiles.h"
#include "support/UIFixture.h"

namespace {

using cocos2d::ui::CustomButton;
using cocos2d::ui::CustomButtonCCBInfo;

// Works through files written afresh for each test: images and timeline documents come first, then
// button() builds a button on them, a CustomButtonCCBInfo ties a document and a timeline name to
// one button state, and step() moves time on. Visibility is read on both the effect's node and the
// button's own renderer.
class EffectSpritesTest : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    // The images are 40 by 20, the size button() gives its button, and must exist before
    // loadTextures() names them.
    for (const char* file : {"ui/n.png", "ui/p.png", "ui/d.png", "ui/hover.png"})
      ASSERT_TRUE(enginetest::writePatternPng(m_dir, file, 40, 20));
    // A document with one timeline of 0.1 s.
    for (const char* name : {"idle", "hover"})
      m_dir.write(std::string("fx/") + name + ".ccbi",
                  std::string("{\"root\":{\"class\":\"CCNode\",\"children\":[{\"class\":\"CCLayerColor\","
                              "\"size\":[40,20]}]},\"sequences\":[{\"name\":\"") +
                      name + "\",\"id\":0,\"duration\":0.1,\"autoPlay\":false}]}");
  }
  CustomButton* button() {
    CustomButton* b = make<CustomButton>("b", 100, 100, 40, 20);
    b->loadTextures("ui/n.png", "ui/p.png", "ui/d.png", "ui/hover.png");
    m_group->addWidget(b);
    return b;
  }
};

// The body registers nothing itself, so equal pointers mean the service was already in place when
// the test began.
TEST_F(EffectSpritesTest, TheServiceIsRegisteredBeforeMain) {
  EXPECT_EQ(&CEffectSprites::instance(), NDisplay::DisplayServices::effectSprites);
  CEffectSprites& sprites = CEffectSprites::instance();
  EXPECT_EQ(nullptr, sprites.createByCcbi("fx/missing.ccbi")) << "a document that does not load gives null";
  cocos2d::CCNode* plain = cocos2d::CCNode::create();
  EXPECT_FALSE(sprites.hasAnimation(plain, "idle"));
  // These two calls have no expectation: the test passes if they return for a node that is not a
  // CCSpriteCCB.
  sprites.runAnimation(plain, "idle", false, false);  // not a timeline sprite: nothing
  sprites.setCompletedListener(plain, [] {});
}

TEST_F(EffectSpritesTest, AnIdleAnimationPlaysOnceAndGivesThePictureBack) {
  CustomButton* b = button();
  CustomButtonCCBInfo idle;
  idle.strCCBFileName = "fx/idle.ccbi";
  idle.strCCBAniName = "idle";
  // With the original picture turned off, the normal renderer is hidden while the timeline plays,
  // which is what makes its return after the end observable.
  idle.bShowOriginPic = false;
  b->setNormalCCB(idle, false);
  b->startNormalCCB();
  ASSERT_TRUE(b->getNormalCCBEnable());
  auto* sprite = dynamic_cast<CCSpriteCCB*>(b->getNormalCCBNode());
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->getCCBNode()->isVisible());
  EXPECT_FALSE(b->getNormalRenderer()->isVisible());
  // Ten frames outlast the 0.1 s timeline, which takes about six at 60 frames a second.
  step(10);
  EXPECT_TRUE(b->getNormalRenderer()->isVisible()) << "the timeline ended: the picture is back";
  EXPECT_FALSE(sprite->getCCBNode()->isVisible());
}

TEST_F(EffectSpritesTest, TheHoverAnimationShowsWhileThePointerIsOver) {
  CustomButton* b = button();
  CustomButtonCCBInfo hover;
  hover.strCCBFileName = "fx/hover.ccbi";
  hover.strCCBAniName = "hover";
  b->setHoverCCB(hover);
  ASSERT_TRUE(b->getHoverCCBEnable());
  auto* sprite = dynamic_cast<CCSpriteCCB*>(b->getHoverCCBNode());
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->getCCBNode()->isVisible());
  // (110, 110) falls on the button placed at (100, 100), while (300, 300) is well clear of it.
  moveTo(110, 110);
  step(2);
  EXPECT_TRUE(sprite->getCCBNode()->isVisible());
  EXPECT_EQ("hover", sprite->getCurrentAnimation());
  moveTo(300, 300);
  step(2);
  EXPECT_FALSE(sprite->getCCBNode()->isVisible()) << "stopped when the pointer left";
  // A timeline the document lacks attaches nothing.
  hover.strCCBAniName = "missing";
  // The document still loads here and only the timeline name is wrong, so the hover effect that
  // worked a moment ago must be switched off too: the enabled flag goes from true to false.
  b->setHoverCCB(hover);
  EXPECT_FALSE(b->getHoverCCBEnable());
}

}  // namespace
