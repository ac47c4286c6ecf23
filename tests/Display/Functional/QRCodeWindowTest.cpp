// A QR picture shown as the match view shows it (a texture and a sprite of the image) in a real
// window on the tests' own X server: the symbol stands the right way up, finder patterns at the
// top left, top right and bottom left, in a white quiet zone. LM_WINDOW_SHOTS=<folder> keeps
// the frame as qr_code.png.
#include "Display/Functional/QRCodeImage.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/tree/CCScene.h"
#include "engine/window/WindowFixture.h"

namespace enginetest {
namespace {

using QRCodeWindowTest = WindowFixture;

const Rgba kBlack{0, 0, 0, 255};
const Rgba kWhite{255, 255, 255, 255};

TEST_F(QRCodeWindowTest, TheSymbolShowsTheRightWayUp) {
  cocos2d::CCScene* scene = runEmptyScene();
  cocos2d::CCImage* image = createQRCodeImage("abc", 6, 1);
  ASSERT_NE(image, nullptr);
  auto* texture = new cocos2d::CCTexture2D();
  ASSERT_TRUE(texture->initWithImage(image));
  image->release();
  cocos2d::CCSprite* sprite = cocos2d::CCSprite::createWithTexture(texture);
  texture->release();
  // The picture's top-left corner at (20, 200): image pixel (x, y) is design (20 + x, 200 - y).
  sprite->setAnchorPoint(cocos2d::CCPoint(0, 1));
  sprite->setPosition(cocos2d::CCPoint(20, 200));
  scene->addChild(sprite);
  drawFrame();
  keepShot("qr_code");
  struct Case {
    const char* what;
    int x, y;
    Rgba colour;
  };
  const Case kCases[] = {
      {"quiet zone, top left", 2, 2, kWhite},
      {"top-left finder's corner", 8, 8, kBlack},
      {"its light ring", 14, 14, kWhite},
      {"its dark centre", 26, 26, kBlack},
      {"top-right finder", 128, 8, kBlack},
      {"bottom-left finder", 8, 128, kBlack},
      {"no finder at the bottom right", 128, 128, kWhite},
      {"quiet zone, bottom right", 135, 135, kWhite},
  };
  for (const Case& c : kCases)
    EXPECT_TRUE(colourNear(pixelAt(20.f + c.x + 0.5f, 200.f - c.y - 0.5f), c.colour)) << c.what;
}

}  // namespace
}  // namespace enginetest
