// What the window draws: a fixture scene of every kind of node, read back pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/director/CCEGLView.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/core/nodes/CCBatchNodeMgr.h"
#include "engine/core/nodes/CCClippingNode.h"
#include "engine/core/nodes/CCDrawNode.h"
#include "engine/core/nodes/CCLayerColor.h"
#include "engine/core/nodes/CCProgressTimer.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCRenderTexture.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/core/window/GLRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TouchGroup.h"
#include "engine/window/WindowFixture.h"

using namespace cocos2d;

namespace enginetest {
namespace {

const Rgba kBlue{0, 0, 255, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kYellow{255, 255, 0, 255};
const Rgba kWhite{255, 255, 255, 255};

// A layout of that size at that place, filled with the colour when one is given.
ui::Layout* PlacedLayout(float x, float y, float w, float h, const ccColor3B* colour = nullptr) {
  ui::Layout* l = ui::Layout::create();
  l->setSize(CCSize(w, h));
  l->setPosition(ccp(x, y));
  if (colour) {
    l->setBackGroundColorType(ui::LAYOUT_COLOR_SOLID);
    l->setBackGroundColor(*colour);
  }
  return l;
}

// A pixel the frame should show: what it is, where, which colour.
struct PixelCase {
  const char* what;
  CCPoint at;
  Rgba want;
};

class WindowDrawingTest : public WindowFixture {
protected:
  void expectPixels(const std::vector<PixelCase>& cases) const {
    for (const PixelCase& c : cases) EXPECT_TRUE(colourNear(pixelAt(c.at.x, c.at.y), c.want)) << c.what;
  }
  CCScene* sceneOnBlue() {
    CCScene* scene = runEmptyScene();
    scene->addChild(CCLayerColor::create(ccc4(0, 0, 255, 255), kWidth, kHeight), -10);
    return scene;
  }
};

TEST_F(WindowDrawingTest, FixtureSceneDrawsEveryNodeKindWhereTheHitTestsPutIt) {
  CCScene* scene = sceneOnBlue();

  // A sprite from a PNG: left half red, right half green.
  writePng("half.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
  CCSprite* sprite = CCSprite::create("half.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(ccp(40, 200));
  scene->addChild(sprite);

  // A nine-slice of a 9 x 9 picture: 3-pixel green corners and edges around a yellow centre,
  // stretched to 60 x 40.
  writePng("frame.png", 9, 9, [](int x, int y) { return x >= 3 && x < 6 && y >= 3 && y < 6 ? kYellow : kGreen; });
  CCScale9Sprite* nine = CCScale9Sprite::create("frame.png", CCRect(0, 0, 9, 9), CCRect(3, 3, 3, 3));
  ASSERT_NE(nine, nullptr);
  nine->setPreferredSize(CCSize(60, 40));
  nine->setAnchorPoint(CCPointZero);
  nine->setPosition(ccp(100, 160));
  scene->addChild(nine);

  // A clipping node: a red layer of 60 x 60 shown only through a 20 x 20 stencil.
  CCDrawNode* stencil = CCDrawNode::create();
  const CCPoint square[4] = {ccp(200, 20), ccp(220, 20), ccp(220, 40), ccp(200, 40)};
  stencil->drawPolygon(square, 4, ccc4f(1, 1, 1, 1), 0, ccc4f(0, 0, 0, 0));
  CCClippingNode* clip = CCClippingNode::create(stencil);
  CCLayerColor* clipped = CCLayerColor::create(ccc4(255, 0, 0, 255), 60, 60);
  clipped->setPosition(ccp(180, 0));
  clip->addChild(clipped);
  scene->addChild(clip);

  // Half opacity: white at 128 over blue.
  CCLayerColor* half = CCLayerColor::create(ccc4(255, 255, 255, 128), 30, 30);
  half->setPosition(ccp(10, 10));
  scene->addChild(half);

  // Rotated and scaled: a 20 x 4 green bar in a parent turned a quarter and doubled, so it
  // stands 8 wide and 40 high.
  writePng("bar.png", 20, 4, [](int, int) { return kGreen; });
  CCNode* turned = CCNode::create();
  turned->setPosition(ccp(280, 120));
  turned->setRotation(90);
  turned->setScale(2);
  CCSprite* bar = CCSprite::create("bar.png");
  turned->addChild(bar);
  scene->addChild(turned);

  // A label.
  CCLabelFreeType* label = CCLabelFreeType::createWithTTF("MMMM", "", 24);
  label->setAnchorPoint(CCPointZero);
  label->setPosition(ccp(100, 60));
  scene->addChild(label);

  drawFrame();

  expectPixels({
      {"background", ccp(160, 120), kBlue},
      {"sprite left half", ccp(35, 200), kRed},
      {"sprite right half", ccp(45, 200), kGreen},
      {"outside the sprite", ccp(55, 200), kBlue},
      {"nine-slice corner", ccp(101, 161), kGreen},
      {"nine-slice stretched centre", ccp(130, 180), kYellow},
      {"nine-slice right edge", ccp(158, 180), kGreen},
      {"clipped child inside the stencil", ccp(210, 30), kRed},
      {"clipped child outside the stencil", ccp(190, 10), kBlue},
      {"clipped child right of the stencil", ccp(230, 30), kBlue},
      {"half-opacity white over blue", ccp(20, 20), Rgba{128, 128, 255, 255}},
      {"the bar's far end, where the hit tests put it", bar->convertToWorldSpace(ccp(18, 2)), kGreen},
      {"rotated bar, 15 above the centre", ccp(280, 135), kGreen},
      {"not rotated: 15 right of the centre", ccp(295, 120), kBlue},
  });

  // The label put light pixels inside its box and none outside.
  int light = 0;
  const CCSize size = label->getContentSize();
  for (int y = 60; y < 60 + static_cast<int>(size.height); ++y)
    for (int x = 100; x < 100 + static_cast<int>(size.width); ++x)
      if (pixelAt(static_cast<float>(x), static_cast<float>(y)).r > 128) ++light;
  EXPECT_GT(light, 40);
  EXPECT_TRUE(colourNear(pixelAt(100 + size.width + 5, 70), kBlue));
}

TEST_F(WindowDrawingTest, LabelWidgetOutlineRingsItsTextInTheOutlineColour) {
  // Two white "I"s on blue, the left one with a 2-point red outline. Red shows only around the
  // outlined text, within two points of its box, and never where the plain label stands.
  CCScene* scene = sceneOnBlue();
  ui::TouchGroup* group = ui::TouchGroup::create();
  scene->addChild(group);
  ui::Label* labels[2] = {ui::Label::create(), ui::Label::create()};
  for (int i = 0; i < 2; ++i) {
    labels[i]->setFontSize(40);
    labels[i]->setText("II");
    labels[i]->setAnchorPoint(CCPointZero);
    labels[i]->setPosition(ccp(60.f + 120.f * i, 100));
    group->addWidget(labels[i]);
  }
  labels[0]->enableOutline(ccc4(255, 0, 0, 255), 2);
  drawFrame();
  keepShot("label_outline");

  auto redAndWhite = [this](const ui::Label* label, int margin, int* red, int* white) {
    *red = *white = 0;
    const CCSize size = label->getSize();
    const CCPoint at = label->convertToWorldSpace(CCPointZero);
    for (int y = static_cast<int>(at.y) - margin; y < static_cast<int>(at.y + size.height) + margin; ++y)
      for (int x = static_cast<int>(at.x) - margin; x < static_cast<int>(at.x + size.width) + margin; ++x) {
        const Rgba p = pixelAt(static_cast<float>(x), static_cast<float>(y));
        if (p.r > 200 && p.g < 60 && p.b < 60) ++*red;
        if (p.r > 200 && p.g > 200 && p.b > 200) ++*white;
      }
  };
  int red = 0, white = 0;
  redAndWhite(labels[0], 3, &red, &white);
  EXPECT_GT(red, 40);
  EXPECT_GT(white, 20);  // the text stays on top of its outline
  int redAround = 0, whiteAround = 0;
  redAndWhite(labels[0], 12, &redAround, &whiteAround);
  EXPECT_EQ(redAround, red) << "outline drawn further than its size from the text";
  redAndWhite(labels[1], 3, &red, &white);
  EXPECT_EQ(red, 0);
  EXPECT_GT(white, 20);
}

TEST_F(WindowDrawingTest, LayoutBackgroundsDimTheSceneAndShadeTheirPanels) {
  CCScene* scene = sceneOnBlue();
  ui::TouchGroup* group = ui::TouchGroup::create();
  scene->addChild(group);
  auto layout = [](float x, float y, float w, float h) { return PlacedLayout(x, y, w, h); };
  // A dialog's backdrop over the whole window: black at 190 of 255.
  ui::Layout* dialog = layout(0, 0, kWidth, kHeight);
  dialog->setBackGroundColorType(ui::LAYOUT_COLOR_SOLID);
  dialog->setBackGroundColor(ccBLACK);
  dialog->setBackGroundColorOpacity(190);
  group->addWidget(dialog);
  // A panel shaded from red at the top to green at the bottom.
  ui::Layout* shaded = layout(20, 140, 100, 60);
  shaded->setBackGroundColorType(ui::LAYOUT_COLOR_GRADIENT);
  shaded->setBackGroundColor(ccRED, ccGREEN);
  dialog->addChild(shaded);
  // A panel of white at 153 with a yellow picture in its middle.
  writePng("picture.png", 20, 20, [](int, int) { return kYellow; });
  ui::Layout* pictured = layout(200, 40, 60, 60);
  pictured->setBackGroundColorType(ui::LAYOUT_COLOR_SOLID);
  pictured->setBackGroundColor(ccWHITE);
  pictured->setBackGroundColorOpacity(153);
  pictured->setBackGroundImage("picture.png");
  dialog->addChild(pictured);
  drawFrame();
  keepShot("layout-backgrounds");

  const Rgba dimmed{0, 0, 65, 255};  // blue under black at 190
  struct Case {
    const char* what;
    CCPoint at;
    Rgba want;
  };
  const Case cases[] = {
      {"backdrop", ccp(160, 20), dimmed},
      {"backdrop by the window's corner", ccp(318, 238), dimmed},
      {"shaded panel's top", ccp(70, 199), kRed},
      {"shaded panel's middle", ccp(70, 170), Rgba{128, 128, 0, 255}},
      {"shaded panel's bottom", ccp(70, 140), kGreen},
      {"left of the shaded panel", ccp(18, 170), dimmed},
      {"white at 153 over the backdrop", ccp(205, 45), Rgba{153, 153, 179, 255}},
      {"the picture over the panel's colour", ccp(230, 70), kYellow},
  };
  for (const Case& c : cases) EXPECT_TRUE(colourNear(pixelAt(c.at.x, c.at.y), c.want)) << c.what;

  // The backdrop follows the dialog's new size.
  dialog->setSize(CCSize(kWidth / 2, kHeight));
  drawFrame();
  EXPECT_TRUE(colourNear(pixelAt(150, 20), dimmed));
  EXPECT_TRUE(colourNear(pixelAt(170, 20), kBlue));
}

TEST_F(WindowDrawingTest, RenderTextureHoldsWhatWasDrawnIntoIt) {
  sceneOnBlue();
  step();
  CCRenderTexture* target = CCRenderTexture::create(32, 16);
  ASSERT_NE(target, nullptr);
  CCLayerColor* left = CCLayerColor::create(ccc4(255, 0, 0, 255), 16, 16);
  CCLayerColor* right = CCLayerColor::create(ccc4(0, 255, 0, 255), 16, 16);
  right->setPosition(ccp(16, 0));
  // Drawn outside the frame's walk, as the program's snapshots are.
  target->beginWithClear(0, 0, 0, 0);
  left->visit();
  right->visit();
  target->end();

  CCImage* image = target->newCCImage(true);
  ASSERT_NE(image, nullptr);
  auto at = [image](int x, int y) {
    const unsigned char* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(colourNear(at(2, 2), kRed));
  EXPECT_TRUE(colourNear(at(30, 13), kGreen));
  EXPECT_EQ(at(30, 13).a, 255);

  // The picture shows again as a sprite.
  CCTexture2D* texture = new CCTexture2D();
  ASSERT_TRUE(texture->initWithImage(image));
  image->release();
  CCSprite* shown = CCSprite::createWithTexture(texture);
  texture->release();
  shown->setAnchorPoint(CCPointZero);
  shown->setPosition(ccp(50, 50));
  director()->getRunningScene()->addChild(shown);
  drawFrame();
  EXPECT_TRUE(colourNear(pixelAt(52, 60), kRed));
  EXPECT_TRUE(colourNear(pixelAt(78, 60), kGreen));
}

// Reads the frame buffer from inside the frame's walk, as the program's backdrops and list
// borders do: it sees what was drawn before it, nothing of what comes after.
class FrameReader : public CCNode {
public:
  static FrameReader* create(int x, int y, int w, int h) {
    auto* node = new FrameReader();
    node->m_x = x, node->m_y = y, node->m_w = w, node->m_h = h;
    node->autorelease();
    return node;
  }
  void visit() override {
    ok = CCEGLView::sharedOpenGLView()->readPixels(m_x, m_y, m_w, m_h, &pixels);
    CCNode::visit();
  }
  Rgba at(int x, int y) const {  // y up, from the read block's corner
    const unsigned char* p = &pixels[(static_cast<size_t>(y) * m_w + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
  }
  bool ok = false;
  std::vector<unsigned char> pixels;

private:
  int m_x = 0, m_y = 0, m_w = 0, m_h = 0;
};

TEST_F(WindowDrawingTest, FrameBufferReadInsideTheFrameSeesWhatWasDrawnBeforeIt) {
  CCScene* scene = sceneOnBlue();
  CCLayerColor* red = CCLayerColor::create(ccc4(255, 0, 0, 255), 40, 30);
  red->setPosition(ccp(20, 10));
  scene->addChild(red, 1);
  // Straddles the red block, the blue ground and the window's left edge; the second lies wholly
  // inside the window, over the red block's top-right corner (read straight into its block).
  FrameReader* reader = FrameReader::create(-10, 0, 100, 50);
  scene->addChild(reader, 2);
  FrameReader* inside = FrameReader::create(50, 30, 40, 20);
  scene->addChild(inside, 2);
  CCLayerColor* later = CCLayerColor::create(ccc4(0, 255, 0, 255), 30, 30);
  later->setPosition(ccp(70, 10));
  scene->addChild(later, 3);
  drawFrame();

  ASSERT_TRUE(reader->ok);
  ASSERT_EQ(reader->pixels.size(), 100u * 50u * 4u);
  ASSERT_TRUE(inside->ok);
  ASSERT_EQ(inside->pixels.size(), 40u * 20u * 4u);
  const struct {
    const char* what;
    const FrameReader* read;
    int x, y;
    Rgba want;
  } kCases[] = {
      {"left of the window", reader, 5, 20, Rgba{0, 0, 0, 0}},
      {"blue ground", reader, 15, 5, kBlue},
      {"red block, drawn before", reader, 35, 20, kRed},
      {"red block's top-right corner", reader, 69, 39, kRed},
      {"above the red block", reader, 35, 45, kBlue},
      {"green block, drawn after", reader, 90, 20, kBlue},
      {"inside: red block's bottom-left", inside, 0, 0, kRed},
      {"inside: red block's top-right corner", inside, 9, 9, kRed},
      {"inside: right of the red block", inside, 10, 5, kBlue},
      {"inside: above the red block", inside, 5, 10, kBlue},
      {"inside: green block, drawn after", inside, 35, 5, kBlue},
  };
  for (const auto& c : kCases) EXPECT_TRUE(colourNear(c.read->at(c.x, c.y), c.want)) << c.what;
  // The frame itself shows both blocks.
  EXPECT_TRUE(colourNear(pixelAt(80, 20), kGreen));

  // Between frames there is nothing to read: blank pixels, as headless.
  std::vector<unsigned char> between;
  ASSERT_TRUE(CCEGLView::sharedOpenGLView()->readPixels(20, 10, 8, 8, &between));
  EXPECT_EQ(std::count(between.begin(), between.end(), 0), static_cast<long>(between.size()));
}

TEST_F(WindowDrawingTest, TextureWithoutPixelsShowsAPlaceholderOfTheNodeSize) {
  CCScene* scene = sceneOnBlue();
  // A texture whose picture never loaded: nothing to upload.
  CCTexture2D* texture = new CCTexture2D();
  CCSprite* sprite = CCSprite::createWithTexture(texture, CCRect(0, 0, 40, 10));
  texture->release();
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(ccp(160, 120));
  scene->addChild(sprite);
  drawFrame();
  EXPECT_TRUE(colourNear(pixelAt(142, 117), Rgba{255, 0, 255, 255}));
  EXPECT_TRUE(colourNear(pixelAt(178, 123), Rgba{255, 0, 255, 255}));
  EXPECT_TRUE(colourNear(pixelAt(185, 120), kBlue));
  EXPECT_TRUE(colourNear(pixelAt(160, 130), kBlue));
}

TEST_F(WindowDrawingTest, SpritesSharingTextureAndStateDrawInOneCall) {
  CCScene* scene = sceneOnBlue();
  writePng("a.png", 4, 4, [](int, int) { return kRed; });
  writePng("b.png", 4, 4, [](int, int) { return kGreen; });
  struct Case {
    const char* what;
    bool alternate;
    unsigned int maxCalls;
  } cases[] = {
      // Background layer, then one run of 200 sprites.
      {"one texture", false, 2},
      // Every neighbour changes the texture.
      {"two textures interleaved", true, 201},
  };
  for (const Case& c : cases) {
    scene->removeAllChildren();
    scene->addChild(CCLayerColor::create(ccc4(0, 0, 255, 255), kWidth, kHeight), -10);
    for (int i = 0; i < 200; ++i) {
      CCSprite* s = CCSprite::create(c.alternate && i % 2 ? "b.png" : "a.png");
      s->setPosition(ccp(static_cast<float>(i % 20) * 10 + 5, static_cast<float>(i / 20) * 10 + 5));
      scene->addChild(s);
    }
    drawFrame();
    EXPECT_LE(m_window->renderer()->lastFrameDrawCalls(), c.maxCalls) << c.what;
    EXPECT_GE(m_window->renderer()->lastFrameDrawCalls(), c.alternate ? 200u : 2u) << c.what;
  }
}

// A square stencil of the given corners.
CCDrawNode* squareStencil(float x0, float y0, float x1, float y1) {
  CCDrawNode* stencil = CCDrawNode::create();
  const CCPoint square[4] = {ccp(x0, y0), ccp(x1, y0), ccp(x1, y1), ccp(x0, y1)};
  stencil->drawPolygon(square, 4, ccc4f(1, 1, 1, 1), 0, ccc4f(0, 0, 0, 0));
  return stencil;
}

// Clipping nodes inside clipping nodes, each kind inside each kind: a red window-sized layer in
// the inner one shows where both let it through.
TEST_F(WindowDrawingTest, NestedClippingOfEitherKindShowsWhereBothLetThrough) {
  struct Case {
    const char* name;
    bool outerInverted, innerInverted;
    Rgba inBoth, outerOnly, innerOnly, inNeither;  // big square 40..200, small 120..280 (x)
  };
  const Case kCases[] = {
      {"normal in normal", false, false, kRed, kBlue, kBlue, kBlue},
      {"inverted in normal", false, true, kBlue, kRed, kBlue, kBlue},
      {"normal in inverted", true, false, kBlue, kBlue, kRed, kBlue},
      {"inverted in inverted", true, true, kBlue, kBlue, kBlue, kRed},
  };
  CCScene* scene = sceneOnBlue();
  for (const Case& c : kCases) {
    CCClippingNode* outer = CCClippingNode::create(squareStencil(40, 60, 200, 180));
    outer->setInverted(c.outerInverted);
    CCClippingNode* inner = CCClippingNode::create(squareStencil(120, 60, 280, 180));
    inner->setInverted(c.innerInverted);
    inner->addChild(CCLayerColor::create(ccc4(255, 0, 0, 255), kWidth, kHeight));
    outer->addChild(inner);
    scene->addChild(outer);
    drawFrame();
    keepShot(std::string("nested_clipping_") + (c.outerInverted ? "inv" : "norm") + "_" +
             (c.innerInverted ? "inv" : "norm"));
    EXPECT_TRUE(colourNear(pixelAt(160, 120), c.inBoth)) << c.name << ": in both";
    EXPECT_TRUE(colourNear(pixelAt(80, 120), c.outerOnly)) << c.name << ": in the outer stencil only";
    EXPECT_TRUE(colourNear(pixelAt(240, 120), c.innerOnly)) << c.name << ": in the inner stencil only";
    EXPECT_TRUE(colourNear(pixelAt(160, 20), c.inNeither)) << c.name << ": in neither";
    // Content after the clipping nodes is not clipped.
    CCLayerColor* after = CCLayerColor::create(ccc4(0, 255, 0, 255), 10, 10);
    after->setPosition(ccp(300, 220));
    scene->addChild(after);
    drawFrame();
    EXPECT_TRUE(colourNear(pixelAt(305, 225), kGreen)) << c.name << ": after the clipping";
    outer->removeFromParent();
    after->removeFromParent();
  }
}

// A clipping node moved and scaled inside a moved parent: the stencil lies in the clipping
// node's space as its children do, so the hole follows the node (a spotlight over a widget of a
// fitted screen). The stencil's square 10..30 in the node lands at 120..160 (x) and 50..90 (y).
TEST_F(WindowDrawingTest, AStencilLiesInItsClippingNodesSpace) {
  CCScene* scene = sceneOnBlue();
  CCNode* parent = CCNode::create();
  parent->setPosition(ccp(60, 10));
  CCClippingNode* clip = CCClippingNode::create(squareStencil(10, 10, 30, 30));
  clip->setInverted(true);
  clip->setPosition(ccp(40, 20));
  clip->setScale(2);
  clip->addChild(CCLayerColor::create(ccc4(255, 0, 0, 255), kWidth, kHeight));
  parent->addChild(clip);
  scene->addChild(parent);
  drawFrame();
  keepShot("clipping_moved_scaled");
  struct Case {
    float x, y;
    Rgba want;
    const char* what;
  };
  const Case cases[] = {
      {140, 70, kBlue, "the hole's middle"},     {124, 54, kBlue, "inside the hole's corner"},
      {156, 86, kBlue, "inside the far corner"}, {116, 70, kRed, "left of the hole"},
      {164, 70, kRed, "right of the hole"},      {140, 94, kRed, "above the hole"},
  };
  for (const Case& c : cases) EXPECT_TRUE(colourNear(pixelAt(c.x, c.y), c.want)) << c.what;
  EXPECT_EQ(clip->getStencil()->getParent(), nullptr) << "the stencil is no child of the node";
}

// A node that hands its drawing to the deferred drawing manager, as batched nodes do.
class DeferredLayer : public CCLayerColor {
public:
  static DeferredLayer* create(const ccColor4B& colour, float w, float h) {
    DeferredLayer* layer = new DeferredLayer();
    layer->initWithColor(colour, w, h);
    layer->autorelease();
    return layer;
  }
  void visit() override {
    if (isVisible()) CCBatchNodeMgr::GetInstance()->CacheNode(this);
  }
};

TEST_F(WindowDrawingTest, DeferredDrawingInsideAClippingNodeIsClipped) {
  CCScene* scene = sceneOnBlue();
  CCClippingNode* clip = CCClippingNode::create(squareStencil(100, 100, 140, 140));
  DeferredLayer* red = DeferredLayer::create(ccc4(255, 0, 0, 255), 100, 100);
  red->setPosition(ccp(70, 70));
  clip->addChild(red);
  scene->addChild(clip);
  // Outside any clipping it still draws at the frame's end, over what was drawn at once.
  DeferredLayer* green = DeferredLayer::create(ccc4(0, 255, 0, 255), 20, 20);
  green->setPosition(ccp(10, 10));
  scene->addChild(green);
  scene->addChild(CCLayerColor::create(ccc4(255, 255, 0, 255), 40, 40), 5);
  drawFrame();
  keepShot("deferred_in_clipping");
  const struct {
    const char* what;
    CCPoint at;
    Rgba want;
  } cases[] = {
      {"inside the stencil", ccp(120, 120), kRed},
      {"outside the stencil", ccp(80, 80), kBlue},
      {"outside the stencil, right", ccp(160, 120), kBlue},
      {"deferred outside any clipping, over what came after it", ccp(20, 20), kGreen},
      {"drawn at once", ccp(35, 35), kYellow},
  };
  for (const auto& c : cases) EXPECT_TRUE(colourNear(pixelAt(c.at.x, c.at.y), c.want)) << c.what;
}

// A layout that clips shows itself and its children only inside its own rectangle, nested
// clipping layouts only where both let through, and deferred drawing inside stays inside; with
// clipping off, children draw past the edge. A list's rows past its bottom are hidden until
// the list is scrolled to them.
TEST_F(WindowDrawingTest, ClippingLayoutsAndListsShowTheirChildrenOnlyInsideThem) {
  CCScene* scene = sceneOnBlue();
  ui::TouchGroup* group = ui::TouchGroup::create();
  scene->addChild(group);
  auto layout = [](float x, float y, float w, float h, const ccColor3B* colour) {
    return PlacedLayout(x, y, w, h, colour);
  };
  // A clipping frame at (20, 20) of 100 x 80 holding a red block that runs 40 past its right
  // and top edges, a deferred green block across its left edge, and a clipping inner frame
  // that runs past its bottom holding a window-wide yellow block.
  ui::Layout* frame = layout(20, 20, 100, 80, nullptr);
  frame->setClippingEnabled(true);
  frame->addChild(layout(60, 40, 80, 80, &ccRED));
  DeferredLayer* deferred = DeferredLayer::create(ccc4(0, 255, 0, 255), 40, 20);
  deferred->setPosition(ccp(-20, 0));
  frame->addChild(deferred);
  ui::Layout* inner = layout(10, -10, 30, 30, nullptr);
  inner->setClippingEnabled(true);
  inner->addChild(layout(-100, -100, kWidth, kHeight, &ccYELLOW));
  frame->addChild(inner);
  group->addWidget(frame);
  // The same red block under a frame that does not clip.
  ui::Layout* open = layout(200, 20, 40, 40, nullptr);
  open->addChild(layout(20, 20, 40, 40, &ccRED));
  group->addWidget(open);
  // A list 50 high at (200, 120) with four rows of 20, each its own colour.
  ui::ListView* list = ui::ListView::create();
  list->setSize(CCSize(60, 50));
  list->setPosition(ccp(200, 120));
  const ccColor3B rows[] = {ccRED, ccGREEN, ccYELLOW, ccWHITE};
  for (const ccColor3B& c : rows) list->pushBackCustomItem(layout(0, 0, 60, 20, &c));
  group->addWidget(list);
  drawFrame();
  keepShot("clipping_layouts");

  struct Case {
    const char* what;
    CCPoint at;
    Rgba want;
  };
  const Case cases[] = {
      {"red inside the frame", ccp(110, 90), kRed},
      {"red past the frame's right edge", ccp(130, 90), kBlue},
      {"red past the frame's top edge", ccp(110, 110), kBlue},
      {"deferred green inside the frame", ccp(25, 30), kGreen},
      {"deferred green past the frame's left edge", ccp(10, 30), kBlue},
      {"yellow inside both frames", ccp(50, 25), kYellow},
      {"yellow inside the inner frame only", ccp(50, 15), kBlue},
      {"yellow inside the frame only", ccp(80, 30), kBlue},
      {"red past a frame that does not clip", ccp(250, 70), kRed},
      {"first row", ccp(230, 160), kRed},
      {"second row", ccp(230, 140), kGreen},
      {"third row, half inside", ccp(230, 125), kYellow},
      {"third row past the list's bottom", ccp(230, 115), kBlue},
      {"fourth row past the list's bottom", ccp(230, 95), kBlue},
  };
  for (const Case& c : cases) EXPECT_TRUE(colourNear(pixelAt(c.at.x, c.at.y), c.want)) << c.what;

  // Scrolled to its end the list shows its last rows and hides its first ones.
  list->jumpToBottom();
  drawFrame();
  EXPECT_TRUE(colourNear(pixelAt(230, 125), kWhite)) << "last row at the bottom";
  EXPECT_TRUE(colourNear(pixelAt(230, 165), kGreen)) << "second row, half inside at the top";
  EXPECT_TRUE(colourNear(pixelAt(230, 175), kBlue)) << "above the list";
}

// A node drawing its texture cut by a mask, as the program's masked sprites do.
class MaskedQuad : public CCNode {
public:
  MaskedQuad(CCTexture2D* texture, CCTexture2D* mask, float alpha) : m_texture(texture), m_mask(mask), m_alpha(alpha) {}
  void draw() override {
    std::vector<ccVertex> quad;
    render::appendQuad(&quad, nodeToWorldTransform(), CCRect(0, 0, getContentSize().width, getContentSize().height),
                       CCRect(0, 0, 1, 1), ccColor4B{255, 255, 255, 255});
    ccCurrentRenderer()->drawMaskedTriangles(m_texture, m_mask, m_alpha, quad.data(), quad.size());
  }

private:
  CCTexture2D* m_texture;
  CCTexture2D* m_mask;
  float m_alpha;
};

// Each kind of draw takes the shader made for it (plain colour, texture, masked, stencil mark
// with a threshold) and draws as it should; runs of one kind keep their program.
TEST_F(WindowDrawingTest, EachKindOfDrawTakesItsOwnProgramAndDrawsRight) {
  writePng("red.png", 20, 20, [](int, int) { return kRed; });
  writePng("green.png", 20, 20, [](int, int) { return kGreen; });
  // Opaque on the left half, clear on the right.
  writePng("mask.png", 20, 20, [](int x, int) { return x < 10 ? kWhite : Rgba{0, 0, 0, 0}; });
  writePng("holed.png", 20, 20, [](int x, int) { return x < 10 ? kWhite : Rgba{255, 255, 255, 80}; });
  CCTexture2D* green = CCTextureCache::sharedTextureCache()->addImage("green.png");
  CCTexture2D* mask = CCTextureCache::sharedTextureCache()->addImage("mask.png");
  ASSERT_TRUE(green && mask);

  struct Probe {
    CCPoint at;
    Rgba want;
  };
  struct Case {
    const char* what;
    bool sprites, masked, threshold;
    unsigned int switches;
    std::vector<Probe> probes;
  } cases[] = {
      {"colour only", false, false, false, 1, {{ccp(5, 5), kBlue}}},
      {"colour, then sprites", true, false, false, 2, {{ccp(30, 30), kRed}, {ccp(70, 30), kRed}, {ccp(5, 5), kBlue}}},
      // The masked quad sits between two sprites: colour, texture, masked, texture.
      {"a masked draw between sprites",
       true,
       true,
       false,
       4,
       {{ccp(30, 30), kRed}, {ccp(70, 30), kRed}, {ccp(114, 30), kGreen}, {ccp(126, 30), kBlue}}},
      // Clipping by a half-transparent picture: its see-through half (alpha 80 of 255) lies
      // at or below the threshold and lets nothing through.
      {"a stencil with an alpha threshold", false, false, true, 3, {{ccp(204, 30), kGreen}, {ccp(216, 30), kBlue}}},
  };
  CCScene* scene = sceneOnBlue();
  for (const Case& c : cases) {
    scene->removeAllChildren();
    scene->addChild(CCLayerColor::create(ccc4(0, 0, 255, 255), kWidth, kHeight), -10);
    if (c.sprites) {
      for (float x : {30.f, 70.f}) {
        CCSprite* s = CCSprite::create("red.png");
        s->setPosition(ccp(x, 30));
        scene->addChild(s, x > 50 ? 2 : 0);
      }
    }
    if (c.masked) {
      MaskedQuad* quad = new MaskedQuad(green, mask, 1.f);
      quad->autorelease();
      quad->setContentSize(CCSize(20, 20));
      quad->setPosition(ccp(110, 20));
      scene->addChild(quad, 1);
    }
    if (c.threshold) {
      CCSprite* stencil = CCSprite::create("holed.png");
      stencil->setPosition(ccp(210, 30));
      CCClippingNode* clip = CCClippingNode::create(stencil);
      clip->setAlphaThreshold(0.5f);
      clip->addChild(CCLayerColor::create(ccc4(0, 255, 0, 255), kWidth, kHeight));
      scene->addChild(clip);
    }
    drawFrame();
    for (const Probe& p : c.probes)
      EXPECT_TRUE(colourNear(pixelAt(p.at.x, p.at.y), p.want)) << c.what << " at " << p.at.x << ", " << p.at.y;
    EXPECT_EQ(m_window->renderer()->lastFrameProgramSwitches(), c.switches) << c.what;
  }
}

// An opaque picture over the whole frame (a full-screen panel or snapshot) leaves out what was
// drawn before it; anything that lets the frame under it show keeps it.
TEST_F(WindowDrawingTest, AnOpaquePictureOverTheWholeFrameLeavesOutWhatItCovers) {
  writePng("red.png", 10, 10, [](int, int) { return kRed; });
  writePng("cover.png", 32, 24, [](int, int) { return kGreen; });
  // See-through in its left half.
  writePng("holed_cover.png", 32, 24, [](int x, int) { return x < 16 ? Rgba{0, 0, 0, 0} : kGreen; });
  enum Cover { kOpaque, kHalfOpacity, kHoled, kClipped, kShort, kOpaqueThenSprite };
  struct Case {
    const char* what;
    Cover cover;
    bool leftOut;
    CCPoint at;  // where a table sprite lies
    Rgba want;
  } cases[] = {
      {"an opaque picture over the frame", kOpaque, true, ccp(25, 25), kGreen},
      {"at half opacity", kHalfOpacity, false, ccp(25, 25), Rgba{128, 128, 0, 255}},
      {"with see-through pixels", kHoled, false, ccp(25, 25), kRed},
      {"clipped to a square", kClipped, false, ccp(25, 25), kRed},
      {"a pixel short of the frame's top", kShort, false, ccp(25, 239), kRed},
      {"with a sprite drawn over it", kOpaqueThenSprite, true, ccp(160, 120), kRed},
  };
  CCScene* scene = sceneOnBlue();
  for (const Case& c : cases) {
    scene->removeAllChildren();
    scene->addChild(CCLayerColor::create(ccc4(0, 0, 255, 255), kWidth, kHeight), -10);
    for (int i = 0; i < 40; ++i) {
      CCSprite* s = CCSprite::create("red.png");
      s->setPosition(ccp(static_cast<float>(i % 8) * 40 + 25, static_cast<float>(i / 8) * 50 + 25));
      scene->addChild(s);
    }
    CCSprite* top = CCSprite::create("red.png");
    top->setPosition(ccp(25, 239));
    scene->addChild(top);
    CCSprite* cover = CCSprite::create(c.cover == kHoled ? "holed_cover.png" : "cover.png");
    cover->setAnchorPoint(CCPointZero);
    cover->setScaleX(kWidth / 32.f);
    cover->setScaleY((c.cover == kShort ? kHeight - 1 : kHeight) / 24.f);
    if (c.cover == kHalfOpacity) cover->setOpacity(128);
    if (c.cover == kClipped) {
      CCClippingNode* clip = CCClippingNode::create(squareStencil(100, 100, 200, 200));
      clip->addChild(cover);
      scene->addChild(clip, 5);
    } else {
      scene->addChild(cover, 5);
    }
    if (c.cover == kOpaqueThenSprite) {
      CCSprite* over = CCSprite::create("red.png");
      over->setPosition(ccp(160, 120));
      scene->addChild(over, 6);
    }
    drawFrame();
    EXPECT_TRUE(colourNear(pixelAt(c.at.x, c.at.y), c.want)) << c.what;
    if (c.leftOut) {
      // The blue layer's draw and the 41 table sprites'; GL draws the cover (and the sprite
      // over it) only.
      EXPECT_EQ(m_window->renderer()->lastFrameCoveredCalls(), 42u) << c.what;
      EXPECT_EQ(m_window->renderer()->lastFrameDrawCalls(), c.cover == kOpaqueThenSprite ? 2u : 1u) << c.what;
    } else {
      EXPECT_EQ(m_window->renderer()->lastFrameCoveredCalls(), 0u) << c.what;
    }
  }
}

// Opaque batches draw without blending and see-through ones after them still blend.
TEST_F(WindowDrawingTest, OpaqueBatchesReplaceAndSeeThroughBatchesAfterThemBlend) {
  CCScene* scene = sceneOnBlue();
  writePng("solid.png", 20, 20, [](int, int) { return kRed; });
  writePng("glass.png", 20, 20, [](int, int) { return Rgba{0, 255, 0, 128}; });
  CCSprite* solid = CCSprite::create("solid.png");
  solid->setPosition(ccp(50, 50));
  scene->addChild(solid, 1);
  CCSprite* glass = CCSprite::create("glass.png");
  glass->setPosition(ccp(55, 50));
  scene->addChild(glass, 2);
  CCSprite* faded = CCSprite::create("solid.png");
  faded->setPosition(ccp(150, 50));
  faded->setOpacity(128);
  scene->addChild(faded, 3);
  CCLayerColor* veil = CCLayerColor::create(ccc4(255, 255, 255, 128), 20, 20);
  veil->setPosition(ccp(200, 40));
  scene->addChild(veil, 4);
  drawFrame();
  expectPixels({
      {"opaque sprite over the opaque layer", ccp(42, 50), kRed},
      {"half-alpha picture over the sprite", ccp(58, 50), Rgba{127, 128, 0, 255}},
      {"half-alpha picture over the layer", ccp(63, 50), Rgba{0, 128, 127, 255}},
      {"opaque picture at half opacity", ccp(150, 50), Rgba{128, 0, 127, 255}},
      {"half-opacity colour", ccp(210, 50), Rgba{128, 128, 255, 255}},
  });
}

}  // namespace
}  // namespace enginetest
