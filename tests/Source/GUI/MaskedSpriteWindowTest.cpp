// A head picture shown in a real window on the tests' own X server through a round mask: the
// picture's colour inside the circle, nothing at the square's corners, faded with the image
// view's opacity. LM_WINDOW_SHOTS=<folder> keeps the frame as masked_head.png.
#include <cmath>
#include <vector>

#include "Source/GUI/MaskedSprite.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TouchGroup.h"
#include "engine/window/WindowFixture.h"

namespace enginetest {
namespace {

using MaskedSpriteWindowTest = WindowFixture;

// A side x side RGBA PNG: `inside` within the centred circle, `outside` elsewhere.
bool writeDisc(const lmtest::TempDir& dir, const std::string& name, int side, Rgba inside, Rgba outside) {
  const std::string path = dir.write(name, "");
  std::vector<unsigned char> pixels(static_cast<size_t>(side * side * 4));
  const float r = side / 2.0f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const bool in = std::hypot(x + 0.5f - r, y + 0.5f - r) < r;
      const Rgba& c = in ? inside : outside;
      unsigned char* p = &pixels[static_cast<size_t>((y * side + x) * 4)];
      p[0] = static_cast<unsigned char>(c.r), p[1] = static_cast<unsigned char>(c.g);
      p[2] = static_cast<unsigned char>(c.b), p[3] = static_cast<unsigned char>(c.a);
    }
  cocos2d::CCImage image;
  return image.initWithRawData(pixels.data(), pixels.size(), side, side, true) && image.saveToFile(path.c_str(), false);
}

TEST_F(MaskedSpriteWindowTest, TheRoundMaskCutsTheSquarePicture) {
  const Rgba orange{240, 140, 20, 255};
  ASSERT_TRUE(writeDisc(m_dir, "head.png", 64, orange, orange));
  ASSERT_TRUE(writeDisc(m_dir, "mask.png", 64, Rgba{255, 255, 255, 255}, Rgba{0, 0, 0, 0}));
  cocos2d::CCScene* scene = runEmptyScene();
  cocos2d::ui::TouchGroup* group = cocos2d::ui::TouchGroup::create();
  scene->addChild(group);
  const struct {
    float x;
    cocos2d::GLubyte opacity;
  } kHeads[] = {{80, 255}, {220, 128}};
  for (const auto& h : kHeads) {
    cocos2d::ui::ImageView* view = cocos2d::ui::ImageView::create();
    view->setPosition(cocos2d::CCPoint(h.x, 120));
    view->setOpacity(h.opacity);
    group->addWidget(view);
    cocos2d::CCMaskedSprite* sprite = cocos2d::CCMaskedSprite::createWithFile("head.png");
    sprite->setMaskFile("mask.png");
    sprite->setScale(2.0f);  // 128 x 128 on screen
    view->addNode(sprite);
  }
  drawFrame();
  keepShot("masked_head");
  EXPECT_TRUE(colourNear(pixelAt(80, 120), orange)) << "the middle of the circle";
  EXPECT_TRUE(colourNear(pixelAt(80 - 60, 120 + 60), Rgba{0, 0, 0, 255})) << "a corner of the square stays empty";
  EXPECT_TRUE(colourNear(pixelAt(80 + 50, 120), orange)) << "inside the circle near its edge";
  const Rgba faded = pixelAt(220, 120);
  EXPECT_NEAR(faded.r, 120, 12) << "half the opacity over the black background";
  EXPECT_TRUE(colourNear(pixelAt(220 + 60, 120 - 60), Rgba{0, 0, 0, 255}));
}

}  // namespace
}  // namespace enginetest
