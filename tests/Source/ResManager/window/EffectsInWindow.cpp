// The table's effects drawn in a real window: the shipped timeline documents played by the
// animation manager over a table root show where the effects put them.
#include <gtest/gtest.h>

#include "Source/ResManager/AnimationManager.h"
#include "Source/ResManager/AnimationParam.h"
#include "engine/core/nodes/CCLayerColor.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"
#include "engine/window/WindowFixture.h"

namespace {

using enginetest::Rgba;

class EffectsInWindowTest : public enginetest::WindowFixture {
protected:
  // Whether (x, y) lies within drawn frames: something is drawn on its row and on its column.
  // An effect is a soft light around a clear middle, so the pixel at the point itself
  // shows nothing.
  bool framed(int x, int y) {
    bool onRow = false, onColumn = false;
    for (int px = 0; px < kWidth && !onRow; ++px) onRow = !dark(pixelAt(px, y));
    for (int py = 0; py < kHeight && !onColumn; ++py) onColumn = !dark(pixelAt(x, py));
    return onRow && onColumn;
  }
  static bool dark(const Rgba& c) { return c.r < 40 && c.g < 40 && c.b < 40; }
  // A scene holding the table's root ("Panel_body_1", the window's size) for the panels.
  static cocos2d::ui::Layout* tableRoot(cocos2d::CCScene** scene) {
    *scene = cocos2d::CCScene::create();
    cocos2d::ui::TouchGroup* group = cocos2d::ui::TouchGroup::create();
    (*scene)->addChild(group);
    cocos2d::ui::Layout* root = cocos2d::ui::Layout::create();
    root->setName("Panel_body_1");
    root->setSize(cocos2d::CCSize(kWidth, kHeight));
    group->addWidget(root);
    return root;
  }
};

TEST_F(EffectsInWindowTest, ShownCardsAndAStraightDrawOverTheirSeats) {
  cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
  cocos2d::CCScene* scene = nullptr;
  cocos2d::ui::Layout* root = tableRoot(&scene);
  const struct {
    const char* name;
    float x, y;
  } kPanels[] = {{"Panel_selfGive_card", 100, 20}, {"Panel_rightGive_card", 220, 140}, {"Panel_leftGive_card", 0, 140}};
  for (const auto& p : kPanels) {
    cocos2d::ui::Layout* panel = cocos2d::ui::Layout::create();
    panel->setName(p.name);
    panel->setSize(cocos2d::CCSize(100, 80));
    panel->setPosition(cocos2d::CCPoint(p.x, p.y));
    root->addChild(panel);
  }
  director()->runWithScene(scene);
  LMAnimationManager* manager = new LMAnimationManager();
  manager->setRootWidget(root);
  drawFrame();
  EXPECT_FALSE(framed(150, 60));
  manager->playCardTypeAnimation("CCBMingPai", 0, new LMAnimationCCBCardTypeInfo(0));
  manager->playCardTypeAnimation("CCBCardTypeShunzi", 0, new LMAnimationCCBCardTypeInfo(1));
  // Half way through: the bursts have grown over their panels.
  for (int i = 0; i < 25; ++i) drawFrame();
  keepShot("effects_mid_play");
  EXPECT_TRUE(framed(150, 60)) << "shown cards over the player's played cards";
  EXPECT_TRUE(framed(210, 180)) << "the straight left of the right seat's middle";
  EXPECT_TRUE(dark(pixelAt(10, 10))) << "nothing elsewhere";
  for (int i = 0; i < 40; ++i) drawFrame();
  EXPECT_FALSE(framed(150, 60)) << "gone when they end";
  EXPECT_FALSE(framed(210, 180));
  manager->stopAll();
  manager->release();
}

// A side seat's shown-cards light rings the side of its played-cards panel where its cards lie:
// the left seat's cards stand against the panel's left edge, the right seat's against its right.
TEST_F(EffectsInWindowTest, ASideSeatsShownCardsLightRingsTheSideOfItsCards) {
  cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
  const struct {
    int seat;
    const char* panel;
    bool cardsLeft;
  } kCases[] = {{2, "Panel_leftGive_card", true}, {1, "Panel_rightGive_card", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.panel);
    cocos2d::CCScene* scene = nullptr;
    cocos2d::ui::Layout* root = tableRoot(&scene);
    // The table's played-cards panel of the seat: 300 x 90, at (10, 75) of the window.
    cocos2d::ui::Layout* panel = cocos2d::ui::Layout::create();
    panel->setName(c.panel);
    panel->setSize(cocos2d::CCSize(300, 90));
    panel->setPosition(cocos2d::CCPoint(10, 75));
    root->addChild(panel);
    if (director()->getRunningScene())
      director()->replaceScene(scene);
    else
      director()->runWithScene(scene);
    LMAnimationManager* manager = new LMAnimationManager();
    manager->setRootWidget(root);
    manager->playCardTypeAnimation("CCBMingPai", c.seat, new LMAnimationCCBCardTypeInfo(c.seat));
    for (int i = 0; i < 25; ++i) drawFrame();
    keepShot(c.cardsLeft ? "effects_shown_cards_left" : "effects_shown_cards_right");
    // Lit points in the panel's third where the cards lie and in the opposite third.
    auto lit = [&](int from, int to) {
      int n = 0;
      for (int x = from; x < to; ++x)
        for (int y = 60; y < 180; ++y) n += dark(pixelAt(static_cast<float>(x), static_cast<float>(y))) ? 0 : 1;
      return n;
    };
    const int left = lit(10, 110), right = lit(210, 310);
    EXPECT_GT(c.cardsLeft ? left : right, 100) << "the light rings the cards' side";
    EXPECT_EQ(c.cardsLeft ? right : left, 0) << "nothing on the far side";
    manager->stopAll();
    manager->release();
  }
}

}  // namespace
