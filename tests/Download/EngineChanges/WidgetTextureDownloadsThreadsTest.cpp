// Widget textures fetched on demand, end to end: the engine's image view and button ask for a
// missing picture, the loopback picture server answers, the file lands under the resource root
// and the widget shows it.
#include <gtest/gtest.h>

#include <string>

#include "Download/EngineChanges/HttpKit.h"
#include "engine-changes/WidgetTextureDownloads.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextureLoading.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "peers/HttpPeer.h"

namespace {

using namespace httpkit;
using LMFramework::LMUIEventCenter;

class WidgetTextureTest : public HttpFixture {
protected:
  void SetUp() override {
    HttpFixture::SetUp();
    LMUIEventCenter::SetPictureDownloadAddress(m_peer.Base() + "/");
    InstallWidgetTextureDownloads();
  }
  void TearDown() override {
    ShutdownWidgetTextureDownloads();
    LMUIEventCenter::SetPictureDownloadAddress("");
    HttpFixture::TearDown();
  }
  peers::CHttpPeer m_peer;
};

TEST_F(WidgetTextureTest, ImageViewShowsAMissingPictureOnceItArrives) {
  m_peer.SetAnswer("/pic/big/name.png", 200, PngBytes(m_dir, 7, 5));
  cocos2d::ui::ImageView* view = cocos2d::ui::ImageView::create();
  view->retain();
  view->loadTexture("Pic/Big/Name.PNG");
  ASSERT_TRUE(StepUntil([&] { return view->getPendingTexture().empty(); }));
  ASSERT_EQ(1u, m_peer.Requests().size());
  EXPECT_EQ("GET /pic/big/name.png HTTP/1.1", m_peer.Requests()[0].line);
  EXPECT_TRUE(lmtest::Exists(m_dir.file("Pic/Big/Name.PNG")));
  const cocos2d::CCSize size = cocos2d::ui::textureRendererSize(view->getVirtualRenderer());
  EXPECT_EQ(7.f, size.width);
  EXPECT_EQ(5.f, size.height);
  EXPECT_FALSE(cocos2d::ui::isPlaceholderRenderer(view->getVirtualRenderer()));
  step(2);
  EXPECT_EQ(1u, view->retainCount());
  view->release();
}

TEST_F(WidgetTextureTest, ButtonReloadsTheStateWhosePictureArrived) {
  m_peer.SetAnswer("/btn/normal.png", 200, PngBytes(m_dir, 4, 3));
  m_peer.SetAnswer("/btn/down.png", 200, PngBytes(m_dir, 6, 3));
  cocos2d::ui::Button* button = cocos2d::ui::Button::create();
  button->retain();
  button->setDownloadEnabled(true);
  button->loadTextureNormal("Btn/Normal.png");
  button->loadTexturePressed("Btn/Down.png");
  ASSERT_TRUE(StepUntil([&] { return m_peer.Requests().size() == 2 && button->retainCount() == 1; }));
  EXPECT_EQ(4.f, cocos2d::ui::textureRendererSize(button->getNormalRenderer()).width);
  EXPECT_EQ(6.f, cocos2d::ui::textureRendererSize(button->getPressedRenderer()).width);
  button->release();
}

TEST_F(WidgetTextureTest, WidgetWaitingAtShutDownIsReleased) {
  cocos2d::ui::ImageView* view = cocos2d::ui::ImageView::create();
  view->retain();
  view->loadTexture("hang");
  ASSERT_TRUE(StepUntil([&] { return !m_peer.Requests().empty(); }));
  EXPECT_EQ(2u, view->retainCount());
  ShutdownWidgetTextureDownloads();
  EXPECT_EQ(1u, view->retainCount());
  view->release();
}

}  // namespace
