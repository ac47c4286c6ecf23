// The UI utilities: amounts with units, VIP icons on both platforms, head-frame and CCB names,
// the rich text in place of a label, and the controller base's look-ups.
#include <gtest/gtest.h>

#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/UIController.h"
#include "Source/GUI/UIUtils.h"
#include "engine/ImageFiles.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "support/LogCapture.h"
#include "support/UIFixture.h"
#include "ToolkitLogic.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace toolkittest {
namespace {

// These tests call the static helpers of LMUIUtils and the look-ups of LMUIController and compare
// exact strings, positions and pointers. Widgets are built by hand, and pictures are written into
// the fixture's m_dir first where the result depends on which file exists. Two inputs reach the
// helpers outside their parameters: the unit table NumbersUnit::units, filled inside a
// ScopedLogic, and the platform id, set on a NovaGameService. Failing calls are checked through
// their log lines, read with a LogCapture that must exist before the call.
class UIUtilsTest : public enginetest::UIFixture {};

TEST_F(UIUtilsTest, AmountsTakeTheirUnitsTruncatedToFourDigits) {
  ScopedLogic logic;
  // The returned level is the one-based place of the largest threshold the amount reaches:
  // 123456789 passes both entries and takes the second, so level 2 and "Y".
  NumbersUnit::units = {{10000, "W"}, {100000000, "Y"}};
  struct Case {
    int64_t amount;
    const char* plain;
    const char* withUnit;
    int level;
  };
  // Digits are cut, not rounded: 19999 / 10000 is 1.9999 and gives 1.999. Trailing zeros go, so
  // -10500 gives -1.05. The whole part is never shortened, which is why 12345 Y keeps five digits.
  // A negative amount picks its unit by magnitude.
  const Case cases[] = {
      {0, "0", "0", 0},
      {9999, "9999", "9999", 0},
      {10000, "1", "1W", 1},
      {12345, "1.234", "1.234W", 1},
      {19999, "1.999", "1.999W", 1},
      {123456, "12.34", "12.34W", 1},
      {1234567, "123.4", "123.4W", 1},
      {12345678, "1234", "1234W", 1},
      {100000000, "1", "1Y", 2},
      {123456789, "1.234", "1.234Y", 2},
      {1234500000000, "12345", "12345Y", 2},
      {-12345, "-1.234", "-1.234W", 1},
      {-10500, "-1.05", "-1.05W", 1},
      {-9999, "-9999", "-9999", 0},
  };
  for (const Case& c : cases) {
    // Both calls write to the same string, so the second must replace the text; appending would
    // give "1.2341.234W" for 12345.
    std::string out;
    EXPECT_EQ(LMUIUtils::formatNumberWithUnits(out, c.amount, false), c.level) << c.amount;
    EXPECT_EQ(out, c.plain) << c.amount;
    LMUIUtils::formatNumberWithUnits(out, c.amount, true);
    EXPECT_EQ(out, c.withUnit) << c.amount;
  }
}

// No unit table is filled here. The level for 12345 is still 1 although the text comes back empty,
// so a level above 0 does not prove that there is a text to show.
TEST_F(UIUtilsTest, WithoutTheConfigurationAUnitTextIsEmpty) {
  // Starting from "old" shows that the call clears the string instead of leaving the former text
  // in it.
  std::string out = "old";
  EXPECT_EQ(LMUIUtils::formatNumberWithUnits(out, 12345, true), 1);
  EXPECT_EQ(out, "");
  EXPECT_EQ(LMUIUtils::formatNumberWithUnits(out, 12, true), 0);
  EXPECT_EQ(out, "12") << "no unit needed";
}

class VipIconTest : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    for (const char* f :
         {"image/Icon/Vip/vippt3.png", "image/Icon/Vip/viphh.png", "image/Icon/Vip/yvippt3.png",
          "image/Icon/Vip/yearVip_main.png", "image/Icon/Vip/yyearVip_main.png", "image/Icon/Vip/viphh0.png"})
      ASSERT_TRUE(enginetest::writePatternPng(m_dir, f, 8, 8));
  }
  // "vip <picture> | year <picture>", "-" for a hidden icon.
  static std::string state(ImageView* vip, ImageView* year) {
    // The texture file is printed for a hidden icon too, so a case can tell a picture loaded but
    // not shown from one never loaded. With nothing loaded the result is "-  | - ", with two
    // spaces after the first dash.
    return std::string(vip->isVisible() ? "vip " : "- ") + vip->getTextureFile() + " | " +
           (year->isVisible() ? "year " : "- ") + year->getTextureFile();
  }
};

TEST_F(VipIconTest, TheFlagsOfThePlatformTheGameCameFromChooseTheIcons) {
  // SetVipIcon takes no platform argument; the platform of each case reaches it through this
  // service, which therefore has to outlive the loop.
  NovaGameService service;
  struct Case {
    int platform;
    int32_t flags;
    const char* expected;
  };
  const int lumora = NovaGameService::kDefaultLobbyChannel, pavilion = NovaGameService::kDefaultSocialChannel;
  // The year picture is loaded whenever the platform is known and only its visibility follows the
  // yearly bit, as the third case shows. Platform 0 matches neither set of bits, so no picture is
  // loaded at all.
  const Case cases[] = {
      // member, yearly, level 3 on the lobby's bits
      {lumora, (1 << 14) | (1 << 15) | (3 << 17),
       "vip image/Icon/Vip/vippt3.png | year image/Icon/Vip/yearVip_main.png"},
      // the same bits mean nothing on the social platform
      {pavilion, (1 << 14) | (1 << 15) | (3 << 17), "-  | - "},
      {pavilion, (1 << 22) | (3 << 25), "vip image/Icon/Vip/yvippt3.png | - image/Icon/Vip/yyearVip_main.png"},
      // luxury without the member bit: the picture loads, the icon stays hidden
      {lumora, (1 << 16), "- image/Icon/Vip/viphh0.png | - image/Icon/Vip/yearVip_main.png"},
      // level 9 and more: no number
      {lumora, (1 << 14) | (1 << 16) | (9 << 17), "vip image/Icon/Vip/viphh.png | - image/Icon/Vip/yearVip_main.png"},
      {0, (1 << 14) | (1 << 22), "-  | - "},
  };
  for (const Case& c : cases) {
    service.setPlatformId(c.platform);
    // A fresh pair for each case, so a picture left by the case before cannot hide a missing load
    // or spoil an expected empty name.
    ImageView* vip = ImageView::create();
    ImageView* year = ImageView::create();
    LMUIUtils::SetVipIcon(vip, year, c.flags);
    EXPECT_EQ(state(vip, year), c.expected) << c.platform << " " << c.flags;
  }
  lmtest::LogCapture log;
  LMUIUtils::SetVipIcon(nullptr, ImageView::create(), 0);
  EXPECT_TRUE(log.contains("SetVipIcon NULL"));
}

TEST_F(UIUtilsTest, FlagReadersTakeTheirBits) {
  // The platforms get opposite member, yearly and luxury bits, so a reader looking at the other
  // platform's bit fails. The levels are four bits wide: 0xA at bit 17 reads as 10, 0x5 at bit 25
  // as 5.
  const int32_t flags = (1 << 14) | (1 << 16) | (0xA << 17) | (1 << 23) | (0x5 << 25);
  EXPECT_TRUE(LMUIUtils::isLumoraVip(flags));
  EXPECT_FALSE(LMUIUtils::isLumoraYearVip(flags));
  EXPECT_TRUE(LMUIUtils::isLumoraLuxuryVip(flags));
  EXPECT_EQ(LMUIUtils::getLumoraVipLevel(flags), 10);
  EXPECT_FALSE(LMUIUtils::isPavilionVip(flags));
  EXPECT_TRUE(LMUIUtils::isPavilionYearVip(flags));
  EXPECT_FALSE(LMUIUtils::isPavilionLuxuryVip(flags));
  EXPECT_EQ(LMUIUtils::getPavilionVipLevel(flags), 5);
  // With every bit set the level must still be masked to its four bits, giving 15; a signed shift
  // without the mask would leave -1.
  EXPECT_EQ(LMUIUtils::getPavilionVipLevel(-1), 15);
}

TEST_F(UIUtilsTest, HeadFramesAndCcbNames) {
  // One frame picture is written. An id without a file falls back to 32010000, whose path is
  // returned although this test writes no such file.
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "image/Icon/HeadFrame/32010005.png", 4, 4));
  EXPECT_EQ(LMUIUtils::getHeadFrameImagePath(32010005), "image/Icon/HeadFrame/32010005.png");
  EXPECT_EQ(LMUIUtils::getHeadFrameImagePath(32010006), "image/Icon/HeadFrame/32010000.png");
  EXPECT_EQ(LMUIUtils::getHeadFrameImagePath(0), "image/Icon/HeadFrame/32010000.png");
  struct Case {
    const char* path;
    const char* name;
  };
  // A name needs both a slash before it and .ccbi at the very end, so a bare "effect.ccbi" gives
  // nothing, and neither does the extension inside a directory name.
  const Case cases[] = {{"image/CCB/CCBEffect/effect.ccbi", "effect"},
                        {"effect.ccbi", ""},
                        {"", ""},
                        {"a/b.png", ""},
                        {"a.ccbi/b", ""},
                        {"a/", ""},
                        {"a/.ccbi", ""}};
  for (const Case& c : cases) EXPECT_EQ(LMUIUtils::getCcbiBaseName(c.path), c.name) << c.path;
}

TEST_F(UIUtilsTest, ARichTextTakesTheLabelsPlaceOnceAndIsFoundAfterwards) {
  Layout* parent = Layout::create();
  Layout* box = Layout::create();
  // The label sits one level below the widget passed in, so the search must go deeper than direct
  // children, and the rich text must join the label's own parent.
  parent->addChild(box);
  Label* label = Label::create();
  label->setName("Label_a");
  label->setText("some text");
  label->setAnchorPoint(CCPoint(0.5f, 0.5f));
  label->setPosition(CCPoint(200, 100));
  box->addChild(label);
  m_group->addWidget(parent);
  RichText* rich = LMUIUtils::GetOrCreateRichTextWithLabel(parent, "Label_a", "Rich_a");
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(rich->getParent(), box);
  EXPECT_FALSE(label->isVisible());
  // The label is centred on (200, 100) and the rich text is placed by the label's lower left
  // corner, so half the size comes off. The size is read back because it depends on the font.
  const CCSize size = label->getContentSize();
  EXPECT_EQ(rich->getPosition(), CCPoint(200 - size.width / 2, 100 - size.height / 2));
  EXPECT_EQ(rich->getName(), "Rich_a");
  // The second call finds the first one's rich text by name, so repeated calls do not stack texts.
  EXPECT_EQ(LMUIUtils::GetOrCreateRichTextWithLabel(parent, "Label_a", "Rich_a"), rich);
  lmtest::LogCapture log;
  EXPECT_EQ(LMUIUtils::GetOrCreateRichTextWithLabel(parent, "Label_none", "Rich_b"), nullptr);
  EXPECT_TRUE(log.contains("GetOrCreateRichTextWithLabel pLabel NULL"));
  EXPECT_EQ(LMUIUtils::GetOrCreateRichTextWithLabel(nullptr, "Label_a", "Rich_a"), nullptr);
}

TEST_F(UIUtilsTest, AlignToReferenceNeedsTheSameParent) {
  Layout* parent = Layout::create();
  Widget* w = Widget::create();
  w->setSize(CCSize(40, 20));
  Widget* ref = Widget::create();
  ref->setAnchorPoint(CCPoint(0.5f, 1.f));
  ref->setPosition(CCPoint(100, 100));
  parent->addChild(w);
  parent->addChild(ref);
  // The reference's anchor is applied to the moved widget's own size: 100 - 0.5 * 40 = 80 and 100
  // - 1 * 20 = 80.
  LMUIUtils::alignToReference(w, ref);
  EXPECT_EQ(w->getPosition(), CCPoint(80, 80));
  // This widget has no parent, so its position has no common space with the reference and is left
  // alone.
  Widget* stranger = Widget::create();
  stranger->setPosition(CCPoint(5, 5));
  LMUIUtils::alignToReference(stranger, ref);
  EXPECT_EQ(stranger->getPosition(), CCPoint(5, 5));
}

// The smallest usable controller: it counts as valid while it has a root, and it has no schedules
// to stop.
class Controller : public LMUIController {
public:
  using LMUIController::LMUIController;
  bool isValid() override { return m_pRootWidget != nullptr; }
  bool stopAllSchedules() override { return true; }
};

TEST_F(UIUtilsTest, ControllersFindTheirWidgetsUnderTheRootOrAGivenParent) {
  Layout* root = Layout::create();
  Layout* panel = Layout::create();
  panel->setName("Panel");
  Widget* inner = Widget::create();
  inner->setName("Btn");
  Widget* outer = Widget::create();
  outer->setName("Other");
  panel->addChild(inner);
  root->addChild(panel);
  root->addChild(outer);
  Controller c(root, nullptr, 7);
  EXPECT_TRUE(c.isValid());
  EXPECT_EQ(c.getValue(), 7);
  EXPECT_EQ(c.getCtrl("Btn"), inner);
  // A given parent limits the search to its own subtree; "Other" hangs beside the panel, not under
  // it.
  EXPECT_EQ(c.getCtrl("Other", panel), nullptr);
  EXPECT_EQ(c.getCtrl(""), nullptr);
  Controller empty(nullptr, nullptr, 0);
  EXPECT_FALSE(empty.isValid());
  EXPECT_EQ(empty.getCtrl("Btn"), nullptr);
  // Hiding also disables the control, so both states have to be restored to use it again.
  LMUIController::hideCtrl(inner);
  EXPECT_FALSE(inner->isVisible());
  EXPECT_FALSE(inner->isEnabled());
  LMUIController::hideCtrl(nullptr);
}

}  // namespace
}  // namespace toolkittest
