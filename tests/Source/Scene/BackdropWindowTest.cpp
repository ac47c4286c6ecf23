// A board's blurred backdrop drawn in a real window on the tests' own X server: the copy of the
// table behind the board shows blurred where the board does not cover it, blurred once, and the
// table is not drawn again under it; and a scene's blurred snapshot over it.
// LM_WINDOW_SHOTS=<folder> keeps the frames as board_backdrop.png and scene_blur.png.
#include <climits>
#include <string>

#include "Display/Logic/FrameFilterNode.h"
#include "Source/Scene/SceneBlur.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/nodes/CCLayerColor.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/window/GLRenderer.h"
#include "engine/core/window/SdlWindow.h"
#include "engine/extension/filters/CCFilter.h"
#include "engine/extension/filters/CCFilteredSpriteWithMulti.h"
#include "engine/window/WindowFixture.h"

namespace enginetest {
namespace {

class BackdropWindowTest : public WindowFixture {
protected:
  // A table over the whole window, squares of `side` pixels, dark green and light yellow, added
  // to the scene; false when its picture does not load.
  bool addTable(cocos2d::CCScene* scene, const std::string& name, int side) {
    writePng(name, kWidth, kHeight, [side](int x, int y) {
      return (x / side + y / side) % 2 ? Rgba{240, 230, 90, 255} : Rgba{20, 90, 30, 255};
    });
    cocos2d::CCSprite* table = cocos2d::CCSprite::create(name.c_str());
    if (!table) return false;
    table->setAnchorPoint(cocos2d::CCPointZero);
    scene->addChild(table);
    return true;
  }
  // The mean squared difference of neighbouring pixels' red and green across and down the
  // window's strip left of the board (x 8 to 72): high for the sharp table, low once blurred.
  double stripVariance() const {
    double sum = 0;
    int n = 0;
    for (int y = 8; y < kHeight - 8; ++y)
      for (int x = 8; x < 72; ++x) {
        const Rgba here = pixelAt(static_cast<float>(x), static_cast<float>(y));
        for (const Rgba& next : {pixelAt(static_cast<float>(x + 1), static_cast<float>(y)),
                                 pixelAt(static_cast<float>(x), static_cast<float>(y + 1))}) {
          sum += (here.r - next.r) * (here.r - next.r) + (here.g - next.g) * (here.g - next.g);
          ++n;
        }
      }
    return sum / n;
  }
  double stripMeanRed() const {
    double sum = 0;
    int n = 0;
    for (int y = 8; y < kHeight - 8; ++y)
      for (int x = 8; x < 72; ++x, ++n) sum += pixelAt(static_cast<float>(x), static_cast<float>(y)).r;
    return sum / n;
  }
};

TEST_F(BackdropWindowTest, TheTableBehindABoardShowsBlurred) {
  // The table: squares of 4 pixels.
  cocos2d::CCScene* scene = runEmptyScene();
  ASSERT_TRUE(addTable(scene, "table.png", 4));
  drawFrame();
  const double sharp = stripVariance();
  const double sharpRed = stripMeanRed();

  // The board as the result boards put it up: its root holds the backdrop (a blurred copy of
  // what is drawn before it, each way with parameter 2, and the plain copy under it) at the
  // lowest z-order, and the board's panel in the middle of the window.
  cocos2d::CCNode* root = cocos2d::CCNode::create();
  scene->addChild(root, 10);
  cocos2d::CCArray* filters = cocos2d::CCArray::create();
  filters->addObject(cocos2d::extension::CCGaussianHBlurFilter::create(2.f));
  filters->addObject(cocos2d::extension::CCGaussianVBlurFilter::create(2.f));
  LMFrameFilterNode* backdrop =
      LMFrameFilterNode::create(filters, LMFrameFilterNode::kCopyOnceWithPlain, nullptr, nullptr);
  ASSERT_NE(backdrop, nullptr);
  backdrop->refreshCapture(cocos2d::CCRect(0, 0, kWidth, kHeight), 1.f);
  root->addChild(backdrop, INT_MIN);
  cocos2d::CCLayerColor* panel = cocos2d::CCLayerColor::create(cocos2d::ccc4(60, 30, 90, 255), 160, 120);
  panel->setPosition(cocos2d::CCPoint(80, 60));
  root->addChild(panel);
  for (int i = 0; i < 3; ++i) drawFrame();
  keepShot("board_backdrop");

  EXPECT_EQ(backdrop->getCaptureCount(), 1) << "copied once";
  // Blurred once and drawn from its texture after that; what is drawn before it (the table and
  // the plain copy under it) is left out under it.
  cocos2d::extension::CCFilteredSpriteWithMulti* blurredCopy = nullptr;
  for (cocos2d::CCObject* child : backdrop->getChildren()->data())
    if (auto* sprite = dynamic_cast<cocos2d::extension::CCFilteredSpriteWithMulti*>(child)) blurredCopy = sprite;
  ASSERT_NE(blurredCopy, nullptr);
  EXPECT_EQ(blurredCopy->getFilterRuns(), 1u);
  EXPECT_EQ(m_window->renderer()->lastFrameCoveredCalls(), 2u);
  // Well below the sharp table's, with the table's colours (not a blank or black copy).
  const double blurred = stripVariance();
  EXPECT_LT(blurred, sharp / 10) << "sharp " << sharp << ", behind the board " << blurred;
  EXPECT_NEAR(stripMeanRed(), sharpRed, 12.0);
  EXPECT_TRUE(colourNear(pixelAt(160, 120), Rgba{60, 30, 90, 255})) << "the board over its backdrop";

  // The scene's blurred snapshot, which a scene shows under what it adds after it: the scene
  // drawn at an eighth of its size, blurred both ways and scaled back over the window. The table
  // is coarser here (squares of 64 pixels): the eighth alone keeps its squares, so what smooths
  // them is the blur.
  root->removeFromParent();
  ASSERT_TRUE(addTable(scene, "coarse.png", 64));
  drawFrame();
  const double coarseSharp = stripVariance();
  const double coarseRed = stripMeanRed();
  cocos2d::CCNode* snapshot = LMSceneBlur::takeSnapshot(scene);
  ASSERT_NE(snapshot, nullptr);
  scene->addChild(snapshot, 10);
  drawFrame();
  keepShot("scene_blur");
  const double snapshotVariance = stripVariance();
  EXPECT_LT(snapshotVariance, coarseSharp / 20) << "sharp " << coarseSharp << ", snapshot " << snapshotVariance;
  EXPECT_NEAR(stripMeanRed(), coarseRed, 20.0) << "the table's colours, not a blank copy";
}

}  // namespace
}  // namespace enginetest
