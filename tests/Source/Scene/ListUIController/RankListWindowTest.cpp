// The rank list drawn in a real window on the tests' own X server: the fixture panel opened
// around the player's own row, with its rows, medals, names and send buttons, then scrolled to
// the top. LM_WINDOW_SHOTS=<folder> keeps the frames as rank_list_own.png and rank_list_top.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ListFixture.h"
#include "Source/Scene/ListUIController/CompetitiveRankItem.h"
#include "engine/core/window/SdlWindow.h"
#include "support/WindowFrame.h"

namespace {

using cocos2d::ui::Widget;

class RankListWindowTest : public listtest::ListFixture {
protected:
  void SetUp() override {
    ListFixture::SetUp();
    std::string error;
    m_window = cocos2d::CSdlWindow::create(cocos2d::CCEGLView::sharedOpenGLView(), &error);
    ASSERT_TRUE(m_window) << error;
    m_window->keepFramePixels(true);
    cocos2d::CCEGLView::sharedOpenGLView()->showWindow();
  }
  void TearDown() override {
    m_window.reset();
    ListFixture::TearDown();
  }
  std::unique_ptr<cocos2d::CSdlWindow> m_window;
};

TEST_F(RankListWindowTest, TheRowsAreDrawnInTheListWithTheOwnRowMarked) {
  makeList();
  openWith(1, 60, 3000, 20);
  step(2);
  windowtest::Frame own(m_window.get(), "rank_list_own.png");
  const int background = own.colourAt(cocos2d::CCPoint(600, 500));
  for (Widget* row : rows()) {
    auto* rank = dynamic_cast<CompetitiveRankItem*>(row);
    ASSERT_NE(rank, nullptr);
    if (topInView(row) > listtest::kViewHeight || topInView(row) < listtest::kRowHeight) continue;  // cut rows
    SCOPED_TRACE(row->getTag());
    EXPECT_NE(own.colourAt(rank->getContent()->getOffspringByName("Label_name_main"), 0.1f, 0.5f), -1);
    Widget* send = rank->getContent()->getOffspringByName("Btn_SendHeart_Ranking");
    EXPECT_EQ(send->isVisible(), rank->getUin() != listtest::kOwnUin);
    if (send->isVisible()) {
      EXPECT_NE(own.colourAt(send, 0.5f, 0.5f), background) << "the send button is drawn";
    }
  }
  auto* self = dynamic_cast<CompetitiveRankItem*>(rowAt(19));
  ASSERT_NE(self, nullptr);
  Widget* highlight = self->getContent()->getOffspringByName("Img_xuanzhongkuang");
  EXPECT_TRUE(highlight->isVisible());
  for (float x : {0.005f, 0.6f})
    EXPECT_NE(own.colourAt(self, x, 0.5f), own.colourAt(rowAt(18), x, 0.5f)) << "the own row looks unlike the others";

  // At the top: the three medals.
  for (int i = 0; i < 5; ++i) wheelOver(1);
  step(2);
  windowtest::Frame top(m_window.get(), "rank_list_top.png");
  for (int pos = 0; pos < 3; ++pos) {
    auto* rank = dynamic_cast<CompetitiveRankItem*>(rowAt(pos));
    ASSERT_NE(rank, nullptr);
    Widget* medal = rank->getContent()->getOffspringByName("Img_gold_main");
    EXPECT_TRUE(medal->isVisible());
    EXPECT_NE(top.colourAt(medal, 0.5f, 0.5f), background) << "medal " << pos + 1;
  }
}

}  // namespace
