// The detail tips and the centre tips over fixture layouts read by the real reader, with the
// pointer moved through the window (fixed text metrics: an ASCII character is half the size
// wide, a line the size high) and frames stepped.
#include <gtest/gtest.h>

#include <memory>

#include "Data/Sub/ItemInfoConfig.h"
#include "engine/core/base/CCArray.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/TipsSprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "SceneFixture.h"
#include "support/LayoutBuilder.h"
#include "support/LogCapture.h"
#include "support/ViewInput.h"

namespace scenetest {
namespace {

// The tips are singletons reached through getInstance, so what one test sets would still be there
// in the next. Every test therefore starts with both layouts on disk and a running scene to hang
// boxes in, and TearDown drops the detail tips and the item table.
class TipsTest : public SceneFixture {
protected:
  void SetUp() override {
    SceneFixture::SetUp();
    writeLayouts();
    registerTestScene("LMOuterMainScene");
    registerTestScene("LMGameScene");
    // The new scene becomes the running one on a stepped frame, so running() can be used only
    // after the step.
    manager()->replaceScene("LMOuterMainScene");
    step();
  }
  void TearDown() override {
    // The purge comes before the base TearDown, while the scene the box may still hang in exists.
    // Emptying the item table keeps ids such as 301 and 501 out of later tests.
    DetailTipsSprite::purgeInstance();
    LMItemInfoConfig::getInstance()->clear();
    SceneFixture::TearDown();
  }
  void writeLayouts() {
    {
      lmtest::LayoutBuilder layout(kWidth, kHeight);
      auto& r = layout.root("Layout", "Panel_Dtip").size(200, 132);
      // With ignoreSize off, the images keep the sizes given here and do not take a texture's
      // size. The height checks on the background and the 178 width of the dividing line depend on
      // that.
      auto& bg = r.child("ImageView", "Img_xiangxi_Dtip").size(200, 132).option("ignoreSize", false);
      bg.child("Label", "Label_Title_Dtip").pos(20, 110).option("fontSize", 20);
      bg.child("Label", "Label_Detail_Dtip").pos(23, 80).option("fontSize", 20);
      r.child("ImageView", "Img_fenggexian_Dtip").size(178, 2).option("ignoreSize", false);
      m_dir.write(DetailTipsSprite::kLayout, layout.json());
    }
    {
      lmtest::LayoutBuilder layout(kWidth, kHeight);
      auto& r = layout.root("Layout", "Panel_Dtip2").size(280, 203);
      r.child("Label", "Label_Title_Dtip").pos(20, 180);
      r.child("Label", "Label_Detail_Dtip").pos(20, 150);
      // The panels start at x 10, 75, 140 and 205 and are 60 wide, so the last ends at 265 inside
      // the 280 wide box. All four repeat the same label names.
      for (int i = 1; i <= 4; ++i) {
        auto& panel = r.child("Layout", "Panel_wupin0" + std::to_string(i)).size(60, 60).pos(10 + 65 * (i - 1), 10);
        panel.child("Label", "Label_item_name");
        panel.child("ImageView", "Img_item").size(40, 40);
        panel.child("Label", "Label_item_num");
      }
      m_dir.write(DetailTipsSprite::kListLayout, layout.json());
    }
  }
  // Ownership of the item passes to the table, which keeps it until TearDown clears it.
  void addItem(uint32_t id, const std::string& name, const std::string& describe) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = id;
    item->m_sName = name;
    item->m_sDescribe = describe;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
  }
  // The pointer moved to a point in design units of the window as it is now.
  void pointTo(float x, float y) {
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    // A view that has no positive scale yet is treated as unscaled, so the pointer does not
    // collapse to one corner.
    const float sx = view->getScaleX() > 0 ? view->getScaleX() : 1.f;
    const float sy = view->getScaleY() > 0 ? view->getScaleY() : 1.f;
    // Design y counts up from the bottom and window y down from the top, hence the subtraction. At
    // scale 1.25 in a 1000 x 750 window, (100, 500) becomes (125, 750 - 625 = 125). A fatal
    // failure here leaves only this helper, and the calling test goes on.
    ASSERT_NO_FATAL_FAILURE(viewinput::Move(cocos2d::CCPoint(x * sx, view->getFrameSize().height - y * sy)));
  }
  DetailTipsSprite* tips() { return DetailTipsSprite::getInstance(); }
};

TEST_F(TipsTest, APlainBoxGrowsByTheLinesBeyondItsTextRoom) {
  struct Case {
    const char* detail;
    float height;
  };
  // 154 units wrap ten-letter words one to a line; lines of 20 units fit 51 units twice.
  const Case cases[] = {
      {"aaaaaaaaaa", 132.f},
      {"aaaaaaaaaa bbbbbbbbbb", 132.f},
      {"aaaaaaaaaa bbbbbbbbbb cccccccccc", 141.f},
      {"aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd", 161.f},
  };
  // One box serves all cases, so each height has to start from the layout's 132. The fourth case
  // follows a box of 141 and must still give 161, not 170.
  for (const Case& c : cases) {
    tips()->setTipsContent({"Title", c.detail, 200.f});
    // Three lines need 60 units, 9 more than the room of 51, which gives 132 + 9 = 141. Four need
    // 80, which gives 132 + 29 = 161. Two need 40 and leave the box alone.
    EXPECT_FLOAT_EQ(tips()->getPlainBox()->getSize().height, c.height) << c.detail;
    EXPECT_FLOAT_EQ(tips()->getPlainBox()->getSize().width, 200.f);
    cocos2d::ui::Widget* background = tips()->getPlainBox()->getOffspringByName("Img_xiangxi_Dtip");
    EXPECT_FLOAT_EQ(background->getSize().height, c.height);
    EXPECT_FLOAT_EQ(tips()->getPlainBox()->getOffspringByName("Img_fenggexian_Dtip")->getSize().width, 178.f);
  }
  auto* title = dynamic_cast<cocos2d::ui::Label*>(tips()->getPlainBox()->getOffspringByName("Label_Title_Dtip"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getStringValue(), "Title");
}

TEST_F(TipsTest, TheBoxHangsBelowRightAndFlipsAtTheRightAndBottomEdges) {
  // px and py are the pointer, ax and ay the expected anchor point, x and y the expected position.
  // The box stands 15 units sideways and 10 units vertically from the pointer, and a flip changes
  // the anchor and the sign of the offset together: 700 is past 585, so x is 700 - 15 = 685 with
  // anchor 1.
  struct Case {
    float px, py;
    float ax, ay;
    float x, y;
  };
  // A 200 x 132 box: right limit 800 - 200 - 15 = 585, bottom limit 142.
  const Case cases[] = {
      {100, 500, 0, 1, 115, 490},  // below-right
      {700, 500, 1, 1, 685, 490},  // at the right edge: below-left
      {100, 100, 0, 0, 115, 110},  // at the bottom: above-right
      {700, 100, 1, 0, 685, 110},  // in the corner: above-left
  };
  tips()->setTipsContent({"Title", "short", 200.f});
  // The expected positions are in design units, so they must be the same in a window 1.25 times as
  // large.
  for (float scale : {1.f, 1.25f}) {
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    // The view's scale follows from the frame size and the design size together, so the design
    // size is set again after the frame changes.
    view->setFrameSize(kWidth * scale, kHeight * scale);
    view->setDesignResolutionSize(kWidth, kHeight, cocos2d::kResolutionShowAll);
    for (const Case& c : cases) {
      pointTo(c.px, c.py);
      tips()->showTips(0);
      cocos2d::ui::Widget* box = tips()->getPlainBox();
      ASSERT_EQ(box->getParent(), running());
      EXPECT_EQ(box->getZOrder(), DetailTipsSprite::kZOrder);
      EXPECT_EQ(box->getTag(), DetailTipsSprite::kTag);
      EXPECT_FLOAT_EQ(box->getAnchorPoint().x, c.ax) << scale << " " << c.px << "," << c.py;
      EXPECT_FLOAT_EQ(box->getAnchorPoint().y, c.ay) << scale << " " << c.px << "," << c.py;
      EXPECT_NEAR(box->getPosition().x, c.x, 0.01f) << scale;
      EXPECT_NEAR(box->getPosition().y, c.y, 0.01f) << scale;
    }
  }
  // Hiding takes the box out of the scene but does not discard it, since getPlainBox still returns
  // it.
  tips()->hideTips();
  EXPECT_EQ(tips()->getPlainBox()->getParent(), nullptr);
}

TEST_F(TipsTest, TheBoxFollowsThePointerEveryFrameAndTwoShowsLeaveOneBox) {
  tips()->setTipsContent({"Title", "short", 200.f});
  pointTo(100, 500);
  tips()->showTips(0);
  // The second call finds the box already in the scene and must not add it again.
  tips()->showTips(0);
  int boxes = 0;
  for (unsigned int i = 0; i < running()->getChildrenCount(); ++i)
    if (running()->getChildren()->objectAtIndex(i) == tips()->getPlainBox()) ++boxes;
  EXPECT_EQ(boxes, 1);
  // No show call follows this move; the frame step alone has to bring the box to 200 + 15 and 400
  // - 10.
  pointTo(200, 400);
  step();
  EXPECT_FLOAT_EQ(tips()->getPlainBox()->getPosition().x, 215.f);
  EXPECT_FLOAT_EQ(tips()->getPlainBox()->getPosition().y, 390.f);
  tips()->hideTips();
  pointTo(300, 300);
  step();
  EXPECT_FLOAT_EQ(tips()->getPlainBox()->getPosition().x, 215.f);  // no longer followed
}

TEST_F(TipsTest, FiveItemsFillFourPanels) {
  addItem(501, "Gift pack", "");
  struct Case {
    int lines;
    bool shown2, shown3, shown4;
  };
  // Panel n is visible only when there are at least n lines. The fifth line has no panel and is
  // left out.
  const Case cases[] = {
      {1, false, false, false}, {2, true, false, false}, {3, true, true, false},
      {4, true, true, true},    {5, true, true, true},
  };
  for (const Case& c : cases) {
    DetailTipsListInfo info;
    info.nItemId = 501;
    info.strDetail = "contents";
    for (int i = 1; i <= c.lines; ++i) info.lines.push_back({"icon.png", "item " + std::to_string(i), i * 10});
    tips()->setListTipsContent(info);
    cocos2d::ui::Widget* box = tips()->getListBox();
    EXPECT_EQ(box->getOffspringByName("Panel_wupin02")->isVisible(), c.shown2) << c.lines;
    EXPECT_EQ(box->getOffspringByName("Panel_wupin03")->isVisible(), c.shown3) << c.lines;
    EXPECT_EQ(box->getOffspringByName("Panel_wupin04")->isVisible(), c.shown4) << c.lines;
  }
  cocos2d::ui::Widget* box = tips()->getListBox();
  EXPECT_FLOAT_EQ(box->getSize().width, 280.f);
  // The panel is looked up first because the label names occur in all four; a search from the box
  // could not tell them apart.
  auto text = [box](const char* panel, const char* label) {
    return dynamic_cast<cocos2d::ui::Label*>(box->getOffspringByName(panel)->getChildByName(label))->getStringValue();
  };
  EXPECT_EQ(text("Panel_wupin04", "Label_item_name"), "item 4");
  EXPECT_EQ(text("Panel_wupin04", "Label_item_num"), "x40");
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(box->getOffspringByName("Label_Title_Dtip"))->getStringValue(),
            "Gift pack");
}

TEST_F(TipsTest, AnAttachedWidgetShowsItsItemWhileThePointerIsOnIt) {
  addItem(301, "Gold key", "Opens the chest");
  auto* icon = cocos2d::ui::ImageView::create();
  // Without this the icon would take its image's size. With the anchor at its lower left corner it
  // covers 100 to 160 both ways, so (130, 130) is on it and (400, 400) is off it.
  icon->ignoreContentAdaptWithSize(false);
  icon->setSize(cocos2d::CCSize(60, 60));
  icon->setAnchorPoint(cocos2d::CCPoint(0, 0));
  icon->setPosition(cocos2d::CCPoint(100, 100));
  icon->setTouchEnabled(true);
  running()->getRootWidget()->addChild(icon);
  EXPECT_FALSE(tips()->attachToWidget(nullptr, 301));
  ASSERT_TRUE(tips()->attachToWidget(icon, 301));
  // The pointer starts off the icon, so that the next move is a real entry.
  pointTo(400, 400);
  step();
  pointTo(130, 130);
  step();
  ASSERT_EQ(tips()->getPlainBox()->getParent(), running());
  EXPECT_EQ(tips()->getTitle(), "Gold key");
  EXPECT_EQ(tips()->getDetail(), "Opens the chest");
  pointTo(400, 400);
  step();
  EXPECT_EQ(tips()->getPlainBox()->getParent(), nullptr);
  EXPECT_EQ(tips()->getShownScene(), nullptr);
  // An item the table does not know shows nothing.
  tips()->attachToWidget(icon, 999);
  pointTo(130, 130);
  step();
  // The second attach has replaced the first one's item; if 301 were still in force, the box would
  // be showing again.
  EXPECT_EQ(tips()->getPlainBox()->getParent(), nullptr);
}

TEST_F(TipsTest, TheCentreTipsShowTheirTextAndForgetABoxLeftInAnExitedScene) {
  TipsSprite* centre = TipsSprite::getInstance();
  // The text is set before anything is shown: it must be kept for the later show and must not
  // bring up the box itself.
  centre->setText("Reconnecting 10");
  EXPECT_FALSE(centre->isShowing());
  centre->showTips();
  centre->showTips();
  ASSERT_TRUE(centre->isShowing());
  int boxes = 0;
  for (unsigned int i = 0; i < running()->getChildrenCount(); ++i)
    if (static_cast<cocos2d::CCNode*>(running()->getChildren()->objectAtIndex(i))->getTag() == TipsSprite::kTag)
      ++boxes;
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(centre->getBox()->getZOrder(), 1000);
  EXPECT_FLOAT_EQ(centre->getBox()->getSize().width, 740.f);
  EXPECT_FLOAT_EQ(centre->getBox()->getPosition().x, 400.f);
  EXPECT_FLOAT_EQ(centre->getLabel()->getFontSize(), 38.f);
  EXPECT_EQ(centre->getLabel()->getStringValue(), "Reconnecting 10");
  // While the box is up, new text reaches the label at once; text set while it is hidden, as with
  // "Reconnecting 8" below, appears at the next show.
  centre->setText("Reconnecting 9");
  EXPECT_EQ(centre->getLabel()->getStringValue(), "Reconnecting 9");
  centre->hideTips();
  EXPECT_FALSE(centre->isShowing());
  centre->setText("Reconnecting 8");
  centre->showTips();
  EXPECT_EQ(centre->getLabel()->getStringValue(), "Reconnecting 8");

  // Left shown in a table that is then destroyed: the sprite forgets it, nothing freed is
  // touched when the next scene (maybe at the same address) shows and hides the tips.
  manager()->replaceScene("LMGameScene");
  step();
  centre->showTips();
  manager()->replaceScene("LMOuterMainScene");
  step(2);
  EXPECT_FALSE(centre->isShowing());
  manager()->replaceScene("LMGameScene");
  step();
  // The hide comes before the show on purpose: a pointer kept to the destroyed scene's box would
  // be used right here.
  centre->hideTips();
  centre->showTips();
  centre->hideTips();
  EXPECT_FALSE(centre->isShowing());
}

}  // namespace
}  // namespace scenetest
