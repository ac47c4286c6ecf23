// Deferred drawing under a backdrop that covers the scene, read back from a real window: the
// backdrop dims what was queued before it, work at a higher global z-order stays over it, and a
// clipping backdrop leaves what lies outside its clipping drawn.
#include <gtest/gtest.h>

#include "engine/core/nodes/CCBatchNodeMgr.h"
#include "engine/core/nodes/CCLayerColor.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"
#include "engine/window/WindowFixture.h"

using namespace cocos2d;

namespace enginetest {
namespace coverwindow {

// A square that hands its drawing to the deferred queue, as the heads' pictures do.
class DeferredSquare : public CCLayerColor {
public:
  static DeferredSquare* create(const ccColor4B& colour, float x, float y, float size, float globalZ = 0.f) {
    DeferredSquare* square = new DeferredSquare();
    square->initWithColor(colour, size, size);
    square->setPosition(ccp(x, y));
    square->setGlobalZOrder(globalZ);
    square->autorelease();
    return square;
  }
  void visit() override {
    if (isVisible()) CCBatchNodeMgr::GetInstance()->CacheNode(this);
  }
};

// A half-transparent black layout that covers the scene.
ui::Layout* Backdrop(float x, float y, float w, float h) {
  ui::Layout* layout = ui::Layout::create();
  layout->setSize(CCSize(w, h));
  layout->setPosition(ccp(x, y));
  layout->setBackGroundColorType(ui::LAYOUT_COLOR_SOLID);
  layout->setBackGroundColor(ccBLACK);
  layout->setBackGroundColorOpacity(128);
  layout->setCoversScene(true);
  return layout;
}

class DeferredCoverWindowTest : public WindowFixture {
protected:
  CCScene* sceneOnBlue() {
    CCScene* scene = runEmptyScene();
    scene->addChild(CCLayerColor::create(ccc4(0, 0, 255, 255), kWidth, kHeight), -10);
    return scene;
  }
};

const Rgba kBlue{0, 0, 255, 255};
const Rgba kDimBlue{0, 0, 127, 255};
const Rgba kDimRed{127, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kYellow{255, 255, 0, 255};
const Rgba kDimYellow{127, 127, 0, 255};

TEST_F(DeferredCoverWindowTest, ABackdropDimsTheDeferredDrawingBelowIt) {
  CCScene* scene = sceneOnBlue();
  scene->addChild(DeferredSquare::create(ccc4(255, 0, 0, 255), 20, 20, 40));
  scene->addChild(DeferredSquare::create(ccc4(0, 255, 0, 255), 80, 20, 40, 5.f));
  ui::TouchGroup* group = ui::TouchGroup::create();
  scene->addChild(group);
  group->addWidget(Backdrop(0, 0, kWidth, kHeight));
  drawFrame();
  keepShot("deferred_under_backdrop");
  const struct {
    const char* what;
    CCPoint at;
    Rgba want;
  } cases[] = {
      {"the ground under the backdrop", ccp(200, 150), kDimBlue},
      {"deferred at the backdrop's global z-order, under it", ccp(40, 40), kDimRed},
      {"deferred above the backdrop's global z-order, over it", ccp(100, 40), kGreen},
  };
  for (const auto& c : cases) EXPECT_TRUE(colourNear(pixelAt(c.at.x, c.at.y), c.want)) << c.what;
}

// A clipping backdrop: what was queued before it is drawn before its clipping begins, so it is
// dimmed where the backdrop lies and left whole where it does not.
TEST_F(DeferredCoverWindowTest, AClippingBackdropDrawsWhatWasQueuedBeforeItOutsideItsClipping) {
  CCScene* scene = sceneOnBlue();
  scene->addChild(DeferredSquare::create(ccc4(255, 255, 0, 255), 10, 10, 60));
  ui::TouchGroup* group = ui::TouchGroup::create();
  scene->addChild(group);
  ui::Layout* backdrop = Backdrop(40, 40, 100, 100);
  backdrop->setClippingEnabled(true);
  // Drawn under the backdrop's clipping: a square that runs past its edge.
  backdrop->addChild(DeferredSquare::create(ccc4(0, 255, 0, 255), 90, 90, 40));
  group->addWidget(backdrop);
  drawFrame();
  keepShot("deferred_under_clipping_backdrop");
  const struct {
    const char* what;
    CCPoint at;
    Rgba want;
  } cases[] = {
      {"queued before, under the backdrop", ccp(55, 55), kDimYellow},
      {"queued before, outside the backdrop", ccp(20, 20), kYellow},
      {"queued inside, within the clipping", ccp(135, 135), kGreen},
      {"queued inside, past the clipping", ccp(150, 150), kBlue},
  };
  for (const auto& c : cases) EXPECT_TRUE(colourNear(pixelAt(c.at.x, c.at.y), c.want)) << c.what;
}

}  // namespace coverwindow
}  // namespace enginetest
