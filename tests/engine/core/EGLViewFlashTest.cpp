// The GL view's attention flash: handed to the window's back end once per request, nothing
// headless.
#include <gtest/gtest.h>

#include "engine/core/director/CCEGLView.h"
#include "engine/core/render/CCWindowBackend.h"

namespace {

class FlashCountingWindow : public cocos2d::CCWindowBackend {
public:
  void pollEvents() override {}
  void beginFrame() override {}
  void endFrame() override {}
  void setTitle(const std::string&) override {}
  void show() override {}
  void setFrame(const cocos2d::CCPoint&, const cocos2d::CCSize&) override {}
  void minimize() override {}
  void setCursor(Cursor) override {}
  void flash() override { ++flashes; }
  int flashes = 0;
};

TEST(EGLViewFlash, EachRequestReachesTheWindowAndHeadlessNothingHappens) {
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  view->flashWindow();  // headless: no window to ask

  FlashCountingWindow window;
  view->setBackend(&window);
  view->flashWindow();
  view->flashWindow();
  EXPECT_EQ(window.flashes, 2);
  EXPECT_FALSE(view->isWndMax()) << "the flash changes nothing of the window model";

  view->setBackend(nullptr);
  view->flashWindow();
  EXPECT_EQ(window.flashes, 2);
  cocos2d::CCEGLView::purgeSharedOpenGLView();
}

}  // namespace
