// The loading animations and the detail tips on the shipped layouts, drawn in a real window on
// the tests' own X server. LM_WINDOW_SHOTS=<folder> keeps the frame as scene_overlays.png.
#include <string>

#include "Display/Logic/UIScale.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/LoadingSprite.h"
#include "Source/Scene/RegionLoadingSprite.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"
#include "engine/window/WindowFixture.h"

namespace enginetest {
namespace {

class SceneWindowTest : public WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
    LMUIScale::scaleX = LMUIScale::scaleY = LMUIScale::scale = 1.f;
  }
  void TearDown() override {
    LoadingSprite::purgeInstance();
    DetailTipsSprite::purgeInstance();
    WindowFixture::TearDown();
  }
  static bool drawn(const Rgba& c) { return c.r + c.g + c.b > 30; }
};

TEST_F(SceneWindowTest, TheSpinnersAndTheTipsBoxShowOverTheScene) {
  cocos2d::CCScene* scene = runEmptyScene();
  cocos2d::ui::TouchGroup* group = cocos2d::ui::TouchGroup::create();
  scene->addChild(group);
  // The flip-book over the upper right quarter, the region spinner over the lower one.
  auto* upper = cocos2d::ui::Layout::create();
  upper->setSize(cocos2d::CCSize(160, 120));
  upper->setPosition(cocos2d::CCPoint(160, 120));
  group->addWidget(upper);
  auto* right = cocos2d::ui::Layout::create();
  right->setSize(cocos2d::CCSize(160, 120));
  right->setPosition(cocos2d::CCPoint(160, 0));
  group->addWidget(right);
  LoadingSprite::getInstance()->startOnWidget(upper, 0);
  ASSERT_TRUE(LoadingSprite::getInstance()->isShowing());
  RegionLoadingSprite* region = RegionLoadingSprite::create();
  region->startOnWidget(right, true, 1.f);
  ASSERT_NE(region->getPanel(), nullptr);
  // The tips box hangs below-right of the pointer on the left.
  DetailTipsSprite* tips = DetailTipsSprite::getInstance();
  tips->setTipsContent({"金钥匙", "能打开本周的宝箱", 140.f});
  cocos2d::CCEGLView::sharedOpenGLView()->handleMouseMove(5, 5);
  tips->showTips(0);
  for (int i = 0; i < 10; ++i) step();
  drawFrame();
  keepShot("scene_overlays");
  EXPECT_TRUE(drawn(pixelAt(240, 186))) << "the turning card in the upper right quarter";
  EXPECT_TRUE(drawn(pixelAt(240, 88))) << "the top petal of the ring in the lower right";
  EXPECT_FALSE(drawn(pixelAt(240, 60))) << "the ring's empty middle";
  EXPECT_TRUE(drawn(pixelAt(90, 160))) << "the tips box below-right of the pointer";
  region->stopOnWidget();
  region->release();
}

}  // namespace
}  // namespace enginetest
