// The mail panel drawn in a real window on the tests' own X server: the friend tab's rows with
// their buttons, then a system mail's detail over the panel. LM_WINDOW_SHOTS=<folder> keeps the
// frames as mail_list.png and mail_detail.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MailWorld.h"
#include "engine/core/window/SdlWindow.h"
#include "support/WindowFrame.h"

namespace mailtest {
namespace {

class MailWindowTest : public MailFixture {
protected:
  void SetUp() override {
    MailFixture::SetUp();
    std::string error;
    m_window = cocos2d::CSdlWindow::create(cocos2d::CCEGLView::sharedOpenGLView(), &error);
    ASSERT_TRUE(m_window) << error;
    m_window->keepFramePixels(true);
    cocos2d::CCEGLView::sharedOpenGLView()->showWindow();
  }
};

TEST_F(MailWindowTest, TheRowsAndTheDetailAreDrawnOverThePanel) {
  MailResponseMessage system = MakeMail(1000, 1000, "每周礼物", "1,40000001,0,100;1,40000010,0,5");
  system.szMsgContent = "感谢你这周的陪伴，这是送你的礼物。";
  enter();
  open();
  answerFetch({MakeMail(3, 10, "好友送的欢乐豆", "1,40000001,0,100", kNow - 300),
               MakeMail(2, 11, "你好", "", kNow - 7200), system});
  clickOn(tab(0));
  step(2);
  windowtest::Frame list(m_window.get(), "mail_list.png");
  ASSERT_EQ(rowCount(), 2);
  const int panelColour = list.colourAt(control("Img_youjian_guadian"), 0.02f, 0.5f);
  EXPECT_NE(list.colourAt(row(0), 0.6f, 0.1f), panelColour) << "the row is drawn";
  EXPECT_NE(list.colourAt(FindIn(row(0), LMMailItem::kGetButton), 0.1f, 0.5f), list.colourAt(row(0), 0.6f, 0.1f))
      << "the receive button is drawn on its row";

  clickOn(tab(1));
  clickOn(FindIn(row(0), LMMailItem::kGetButton));  // a system mail with attachments: receive
  EXPECT_EQ(m_tap->requests.size(), 1u);
  LMFramework::LMEventParamBase param;
  param.nParam1 = 1000;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_MAIL_DETAIL, &param);
  step(30);
  windowtest::Frame detail(m_window.get(), "mail_detail.png");
  ASSERT_NE(m_detail->getDetailWidget(), nullptr);
  cocos2d::ui::Widget* get = m_detail->getDetailWidget()->getOffspringByName("Button_get");
  EXPECT_NE(detail.colourAt(get, 0.1f, 0.5f), list.colourAt(get, 0.1f, 0.5f)) << "the detail lies over the panel";
}

}  // namespace
}  // namespace mailtest
