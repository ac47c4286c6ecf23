// Deferred drawing under a backdrop that covers the scene, read back from a real window: the
// backdrop dims what was queued before it, whatever its global z-order, and a
// clipping backdrop leaves what lies outside its clipping drawn. A read-back of the frame under
// a clipping draws what was queued outside it whole.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/director/CCEGLView.h"
#include "engine/core/nodes/CCBatchNodeMgr.h"
#include "engine/core/nodes/CCClippingNode.h"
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

// Reads one pixel of the frame back when walked, after flushing the deferred drawing, as the
// blurred backdrops and list borders read theirs.
class PixelReader : public CCNode {
public:
  static PixelReader* create(int x, int y) {
    PixelReader* node = new PixelReader();
    node->init();
    node->m_x = x;
    node->m_y = y;
    node->autorelease();
    return node;
  }
  void visit() override {
    FlushDraw();
    std::vector<unsigned char> rgba;
    if (CCEGLView::sharedOpenGLView()->readPixels(m_x, m_y, 1, 1, &rgba) && rgba.size() == 4)
      read = Rgba{rgba[0], rgba[1], rgba[2], rgba[3]};
  }
  Rgba read{-1, -1, -1, -1};

private:
  int m_x = 0, m_y = 0;
};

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
const Rgba kDimGreen{0, 127, 0, 255};
const Rgba kYellow{255, 255, 0, 255};
const Rgba kDimYellow{127, 127, 0, 255};
const Rgba kRed{255, 0, 0, 255};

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
      {"deferred at a higher global z-order (a list row's), under it too", ccp(100, 40), kDimGreen},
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

// A picture queued before a clipping, and a node under the clipping that reads the frame back:
// the picture is drawn at the read-back outside the clipping, so it is whole where the clipping
// does not reach, and the read sees it; the clipping still clips what its children draw later.
TEST_F(DeferredCoverWindowTest, AReadBackUnderAClippingDrawsWhatWasQueuedBeforeItWhole) {
  enum Kind { kClippingLayout, kClippingNode };
  const struct {
    const char* what;
    Kind kind;
  } kinds[] = {{"a clipping layout", kClippingLayout}, {"a clipping node", kClippingNode}};
  for (const auto& k : kinds) {
    CCScene* scene = sceneOnBlue();
    scene->addChild(DeferredSquare::create(ccc4(255, 255, 0, 255), 10, 10, 60));
    // The clipping covers (40, 40) to (140, 140); its children are placed in its own space.
    CCNode* clip = nullptr;
    if (k.kind == kClippingLayout) {
      ui::Layout* layout = ui::Layout::create();
      layout->setSize(CCSize(100, 100));
      layout->setClippingEnabled(true);
      clip = layout;
    } else {
      clip = CCClippingNode::create(CCLayerColor::create(ccc4(255, 255, 255, 255), 100, 100));
    }
    clip->setPosition(ccp(40, 40));
    PixelReader* reader = PixelReader::create(20, 20);
    clip->addChild(reader);
    // Drawn after the read-back, each running past the clipping's right or top edge.
    CCLayerColor* red = CCLayerColor::create(ccc4(255, 0, 0, 255), 40, 40);
    red->setPosition(ccp(80, 0));
    clip->addChild(red);
    clip->addChild(DeferredSquare::create(ccc4(0, 255, 0, 255), 80, 80, 40));
    if (k.kind == kClippingLayout) {
      ui::TouchGroup* group = ui::TouchGroup::create();
      scene->addChild(group);
      group->addWidget(static_cast<ui::Layout*>(clip));
    } else {
      scene->addChild(clip);
    }
    drawFrame();
    keepShot(k.kind == kClippingLayout ? "read_back_under_clipping_layout" : "read_back_under_clipping_node");
    EXPECT_TRUE(colourNear(reader->read, kYellow)) << k.what << ": the read-back sees the picture";
    const struct {
      const char* what;
      CCPoint at;
      Rgba want;
    } cases[] = {
        {"queued before, outside the clipping", ccp(20, 20), kYellow},
        {"queued before, within the clipping's area", ccp(55, 55), kYellow},
        {"drawn after the read-back, within the clipping", ccp(130, 50), kRed},
        {"drawn after the read-back, past the clipping", ccp(150, 50), kBlue},
        {"queued after the read-back, within the clipping", ccp(130, 130), kGreen},
        {"queued after the read-back, past the clipping", ccp(150, 150), kBlue},
    };
    for (const auto& c : cases) EXPECT_TRUE(colourNear(pixelAt(c.at.x, c.at.y), c.want)) << k.what << ": " << c.what;
    EXPECT_EQ(CCBatchNodeMgr::GetInstance()->pendingCount(), 0u) << k.what;
  }
}

}  // namespace coverwindow
}  // namespace enginetest
