// The text flash at the table, on the shipped layouts: the super double and the promotion texts
// with their glow, light effects and timeline, shown for two seconds from the first request,
// an unknown text shown as the bare flash, a table left while it shows, and the flash drawn in a
// real window (LM_WINDOW_SHOTS=<folder> keeps table_text_flash.png).
#include <gtest/gtest.h>

#include <string>

#include "Display/InGameMain/RecipientTextFlash.h"
#include "Display/Logic/ResizeManager.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/window/SdlWindow.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/LogCapture.h"
#include "support/TableScreen.h"
#include "support/WindowFrame.h"

namespace {

using NDisplay::CRecipientTextFlash;

class RecipientTextFlashTest : public tablescreen::TableScreenFixture {
protected:
  void SetUp() override {
    TableScreenFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode) {
      flash = new CRecipientTextFlash();
      flash->init(provider);
      provider->addRecipient(flash);
    };
  }
  // The request as the doubling panel and the challenge tips send it, one frame on.
  void request(int index) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = index;
    CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_PLAY_TEXT_FLASH, &param);
    step();
  }
  cocos2d::ui::Widget* part(const char* name) {
    return flash && flash->getRoot() ? flash->getRoot()->getOffspringByName(name) : nullptr;
  }
  bool shown(const char* name) {
    cocos2d::ui::Widget* widget = part(name);
    return widget && widget->isVisible();
  }
  std::string picture(const char* name) {
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(part(name));
    return image ? image->getTextureFile() : std::string("<none>");
  }
  int effects(int tag) {
    int n = 0;
    cocos2d::ui::Layout* host = flash ? flash->getCCBPanel() : nullptr;
    if (!host) return 0;
    for (cocos2d::CCNode* node : host->getNodes()) n += node->getTag() == tag ? 1 : 0;
    return n;
  }
  bool visibleFlash() { return flash && flash->getRoot() && flash->getRoot()->isVisible(); }

  CRecipientTextFlash* flash = nullptr;  // owned by the scene
};

// Each text: the flash in the table's body 2, the picture and its glow of that text, the two
// lights once each, the timeline playing; all hidden and the lights gone two seconds on.
TEST_F(RecipientTextFlashTest, EachTextFlashesForTwoSecondsWithItsGlowAndLights) {
  const struct {
    int index;
    const char* base;
  } kCases[] = {{0, "image/UI/chaojijiabei/ChaoJiJiaBeiWenzi"}, {1, "image/UI/chaojijiabei/gongxijingji"}};
  ASSERT_NE(sitDown(0), nullptr);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.index);
    request(c.index);
    ASSERT_NE(flash->getRoot(), nullptr);
    EXPECT_EQ(flash->getRoot()->getParent(), LMGameScene::getGameLayout()->getOffspringByName("Panel_body_2"));
    EXPECT_TRUE(visibleFlash());
    EXPECT_TRUE(shown("Img_PlayTextAnim"));
    EXPECT_TRUE(shown("Img_PlayGlowAnim"));
    EXPECT_EQ(picture("Img_Content"), std::string(c.base) + ".png");
    EXPECT_EQ(picture("Img_Content_glow"), std::string(c.base) + "_glow.png");
    EXPECT_EQ(effects(CRecipientTextFlash::kLightTag), 1);
    EXPECT_EQ(effects(CRecipientTextFlash::kSparkTag), 1);
    cocos2d::extension::ActionObject* timeline = cocos2d::extension::ActionManager::shareManager()->getActionByName(
        CRecipientTextFlash::kLayoutName, CRecipientTextFlash::kAction);
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isPlaying());
    steps(1.9f);
    EXPECT_TRUE(visibleFlash());
    steps(0.2f);
    EXPECT_FALSE(visibleFlash());
    EXPECT_FALSE(shown("Img_PlayTextAnim"));
    EXPECT_EQ(effects(CRecipientTextFlash::kLightTag), 0);
    EXPECT_EQ(effects(CRecipientTextFlash::kSparkTag), 0);
  }
}

// A second request within the two seconds replaces the text and the lights but keeps the first
// request's end; an index that names no text shows the flash without one.
TEST_F(RecipientTextFlashTest, ASecondRequestKeepsTheFirstEndAndAnUnknownTextShowsNone) {
  ASSERT_NE(sitDown(0), nullptr);
  request(0);
  steps(1.0f);
  request(1);
  EXPECT_EQ(picture("Img_Content"), "image/UI/chaojijiabei/gongxijingji.png");
  EXPECT_EQ(effects(CRecipientTextFlash::kLightTag), 1) << "the first lights replaced, not added to";
  steps(0.9f);
  EXPECT_TRUE(visibleFlash());
  steps(0.2f);
  EXPECT_FALSE(visibleFlash()) << "two seconds after the first request";

  request(5);
  EXPECT_TRUE(visibleFlash());
  EXPECT_FALSE(shown("Img_PlayTextAnim"));
  EXPECT_FALSE(shown("Img_PlayGlowAnim"));
  EXPECT_EQ(effects(CRecipientTextFlash::kSparkTag), 1);
  steps(2.1f);
  EXPECT_FALSE(visibleFlash());
}

// Leaving the table while the flash shows takes the flash with it; its end never runs on the
// next table, where a new request shows again for its full two seconds.
TEST_F(RecipientTextFlashTest, LeavingWhileItShowsTakesItAlong) {
  ASSERT_NE(sitDown(0), nullptr);
  request(0);
  steps(1.0f);
  director()->replaceScene(cocos2d::CCScene::create());
  step();
  EXPECT_EQ(LMGameScene::getGameLayout()->getOffspringByName("Pnl_TextFlash"), nullptr);
  ASSERT_NE(sitDown(0), nullptr);
  steps(1.5f);
  request(1);
  steps(1.9f);
  EXPECT_TRUE(visibleFlash());
  steps(0.2f);
  EXPECT_FALSE(visibleFlash());
}

class RecipientTextFlashWindowTest : public RecipientTextFlashTest {
protected:
  RecipientTextFlashWindowTest() { m_bWindowed = true; }
};

// The super double's text over the middle of the table, its lights around it.
TEST_F(RecipientTextFlashWindowTest, TheTextIsDrawnOverTheTable) {
  runEmptyScene();
  ASSERT_NE(sitDown(0), nullptr);
  // The window's size reaches the table as the program sends it.
  cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(800, 600);
  NDisplay::CResizeManager::getInstance()->EventProc(LM_EV_TP_CLIENT_INNER, LM_EV_LOCAL_UI_RESIZE, nullptr, {});
  request(0);
  steps(0.5f);
  const windowtest::Frame frame(m_window.get(), "table_text_flash.png");
  // Its middle lies in the middle third of the window, a little above half height.
  const cocos2d::CCSize size = part("Img_Content")->getSize();
  int x = 0, y = 0;
  ASSERT_TRUE(frame.pixelOf(part("Img_Content")->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)),
                            &x, &y));
  EXPECT_GT(x, frame.width() / 3);
  EXPECT_LT(x, frame.width() * 2 / 3);
  EXPECT_GT(y, frame.height() / 4);
  EXPECT_LT(y, frame.height() / 2);
  EXPECT_TRUE(frame.drawnOverCloth(part("Img_Content"))) << "the text is drawn";
}

}  // namespace
