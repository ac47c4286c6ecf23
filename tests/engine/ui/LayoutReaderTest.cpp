// The layout reader: engine widget classes with their properties, program classes made by
// their creators with their custom properties, sheets loaded first, bad files, and the source
// of parsed layouts that a test program installs to keep them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ImageFiles.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCLog.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "support/UIFixture.h"
#include "support/LayoutBuilder.h"
#include "support/ParsedLayoutMemo.h"

using namespace cocos2d;
using namespace cocos2d::ui;
using namespace cocos2d::extension;

namespace {

// A program class in the style the program registers before main.
class CustomPanel : public Layout {
public:
  // The new panel is handed to the autorelease pool, so the caller gets it without owning it and a
  // parent has to retain it to keep it.
  static CCObject* createInstance() {
    CustomPanel* p = new CustomPanel();
    p->init();
    p->autorelease();
    return p;
  }
  std::string flavour;
};

// Logs the class name of every call and copies the custom "flavour" into the panel, which lets a
// test tell a callback that did not run from one that ran but found nothing to use.
class CustomReader : public CCObject {
public:
  void onCustom(const std::string& className, CCObject* object, const rapidjson::Value& custom) {
    calls.push_back(className);
    CustomPanel* panel = dynamic_cast<CustomPanel*>(object);
    // The order of the checks matters: HasMember is valid only on an object, operator[] needs the
    // member to exist, and GetString needs a string. Custom data that fails a check leaves flavour
    // empty.
    if (panel && custom.IsObject() && custom.HasMember("flavour") && custom["flavour"].IsString())
      panel->flavour = custom["flavour"].GetString();
  }
  std::vector<std::string> calls;
};

class LayoutReaderTest : public enginetest::UIFixture {
protected:
  // The pictures go to ui/, next to the layouts, because the layouts name them without a folder. A
  // failed write is a fatal failure in SetUp, so googletest does not run the test body.
  void SetUp() override {
    UIFixture::SetUp();
    for (const char* p : {"ui/btn.png", "ui/img.png", "ui/bar.png", "ui/ball.png", "ui/box.png", "ui/cross.png"})
      ASSERT_TRUE(enginetest::writePatternPng(m_dir, p, 40, 20));
  }
};

TEST_F(LayoutReaderTest, EveryEngineClassReadsBackWithItsProperties) {
  lmtest::LayoutBuilder layout(960, 640);
  // The numbers in the layout are checked later against the engine's constants: layoutType 1 has
  // to read back as LAYOUT_LINEAR_VERTICAL, and the 3 given to linear() on the button as
  // LINEAR_GRAVITY_RIGHT with the margin 1, 2, 3, 4.
  auto& root = layout.root("Layout", "root").size(960, 640).anchor(0, 0).option("layoutType", 1);
  root.child("Button", "Btn_OK")
      .size(40, 20)
      .pos(100, 50)
      .touch()
      .tag(7)
      .picture("normalData", "btn.png")
      .option("text", "OK")
      .linear(3, 1, 2, 3, 4);
  root.child("ImageView", "Img").picture("fileNameData", "img.png").pos(5, 6).option("visible", false);
  // The first argument is the size type: 1 reads back as SIZE_PERCENT, with 0.5 and 0.25 as the
  // two percentages.
  root.child("Label", "Lab").option("text", "Hello").option("fontSize", 20.0).sizePercent(1, 0.5, 0.25);
  root.child("LoadingBar", "Bar").picture("textureData", "bar.png").option("percent", 30);
  root.child("Slider", "Sld")
      .picture("barFileNameData", "bar.png")
      .picture("ballNormalData", "ball.png")
      .option("percent", 60);
  root.child("CheckBox", "Chk")
      .picture("backGroundBoxData", "box.png")
      .picture("frontCrossData", "cross.png")
      .option("selectedState", true);
  root.child("TextField", "Txt").option("placeHolder", "name").option("maxLengthEnable", true).option("maxLength", 6);
  // The node is kept in a reference so that "inside" can be hung below the scroll view and not
  // below the root. The inner size of 100 by 400 is larger than the view's own 100 by 100, so the
  // check cannot mistake one for the other.
  auto& scroll =
      root.child("ScrollView", "Scr").size(100, 100).option("innerWidth", 100.0).option("innerHeight", 400.0);
  scroll.child("Widget", "inside").size(10, 10).relative(RELATIVE_ALIGN_PARENT_TOP_LEFT, "a", "");
  auto& list = root.child("ListView", "Lst").size(100, 100).option("itemMargin", 4.0);
  list.child("Widget", "item0").size(100, 30);
  list.child("Widget", "item1").size(100, 30);
  m_dir.write("ui/all.json", layout.json());

  Widget* w = GUIReader::shareReader()->widgetFromJsonFile("ui/all.json");
  ASSERT_NE(w, nullptr);
  // The design size is asked for by file name after the layout was read; it is the 960 by 640
  // given to the builder, not the size of a widget.
  EXPECT_TRUE(GUIReader::shareReader()->getFileDesignSize("ui/all.json").equals(CCSize(960, 640)));
  Layout* rootLayout = dynamic_cast<Layout*>(w);
  ASSERT_NE(rootLayout, nullptr);
  EXPECT_EQ(rootLayout->getLayoutType(), LAYOUT_LINEAR_VERTICAL);
  // The cast checks the class the reader chose: a plain Widget with the right name would give null
  // here and end the test.
  Button* button = dynamic_cast<Button*>(w->getChildByName("Btn_OK"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getTag(), 7);
  EXPECT_TRUE(button->isTouchEnabled());
  EXPECT_EQ(button->getTitleText(), "OK");
  EXPECT_NE(button->getNormalRenderer(), nullptr);
  EXPECT_EQ(button->getPosition(), ccp(100, 50));
  LinearLayoutParameter* lp = dynamic_cast<LinearLayoutParameter*>(button->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
  ASSERT_NE(lp, nullptr);
  EXPECT_EQ(lp->getGravity(), LINEAR_GRAVITY_RIGHT);
  EXPECT_TRUE(lp->getMargin() == Margin(1, 2, 3, 4));
  ImageView* image = dynamic_cast<ImageView*>(w->getChildByName("Img"));
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->isVisible());
  EXPECT_NE(image->getVirtualRenderer(), nullptr);
  Label* label = dynamic_cast<Label*>(w->getChildByName("Lab"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getStringValue(), "Hello");
  EXPECT_EQ(label->getSizeType(), SIZE_PERCENT);
  EXPECT_EQ(label->getSizePercent(), ccp(0.5f, 0.25f));
  EXPECT_EQ(dynamic_cast<LoadingBar*>(w->getChildByName("Bar"))->getPercent(), 30);
  EXPECT_EQ(dynamic_cast<Slider*>(w->getChildByName("Sld"))->getPercent(), 60);
  EXPECT_TRUE(dynamic_cast<CheckBox*>(w->getChildByName("Chk"))->getSelectedState());
  TextField* field = dynamic_cast<TextField*>(w->getChildByName("Txt"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getPlaceHolder(), "name");
  EXPECT_EQ(field->getMaxLength(), 6);
  ScrollView* scrollView = dynamic_cast<ScrollView*>(w->getChildByName("Scr"));
  ASSERT_NE(scrollView, nullptr);
  EXPECT_TRUE(scrollView->getInnerContainerSize().equals(CCSize(100, 400)));
  ASSERT_NE(scrollView->getChildByName("inside"), nullptr) << "children go to the inner container";
  EXPECT_NE(scrollView->getChildByName("inside")->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE), nullptr);
  ListView* listView = dynamic_cast<ListView*>(w->getChildByName("Lst"));
  ASSERT_NE(listView, nullptr);
  // The two child widgets of the list node must come out as list items, not just as children of
  // the view.
  EXPECT_EQ(listView->getItems()->count(), 2u);
  EXPECT_FLOAT_EQ(listView->getItemsMargin(), 4);
  // "inside" sits below the scroll view, so from the root it is found by the search through all
  // descendants.
  EXPECT_NE(w->getOffspringByName("inside"), nullptr);
}

TEST_F(LayoutReaderTest, CommonOptionsAndTheTextClassesReadBack) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "ui/num.png", 100, 20));
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "ui/digits.png", 64, 32));
  // A font of two glyphs, codes 48 and 49, the digits 0 and 1. Their advances, 22 and 15, and the
  // line height of 36 fix the size that the label is checked for at the end.
  m_dir.write("ui/digits.fnt",
              "common lineHeight=36 base=29 scaleW=64 scaleH=32 pages=1\n"
              "page id=0 file=\"digits.png\"\n"
              "char id=48 x=0 y=0 width=20 height=30 xoffset=1 yoffset=3 xadvance=22 page=0 chnl=0\n"
              "char id=49 x=22 y=0 width=12 height=30 xoffset=2 yoffset=3 xadvance=15 page=0 chnl=0\n");
  lmtest::LayoutBuilder layout(400, 300);
  auto& root = layout.root("Layout", "root").size(400, 300).anchor(0, 0);
  // Options that come in pairs or threes get different values, such as scale 2 and 0.5 or colours
  // 10, 20 and 30, so one read into another's place fails a check.
  root.child("Widget", "common")
      .size(50, 60)
      .anchor(0, 1)
      .pos(10, 20)
      .tag(5)
      .actionTag(9)
      .option("ZOrder", 3)
      .option("scaleX", 2.0)
      .option("scaleY", 0.5)
      .option("rotation", 30.0)
      .option("opacity", 128)
      .option("colorR", 10)
      .option("colorG", 20)
      .option("colorB", 30);
  // With positionType 1 the position comes from the percentages: half of the root's 400 and a
  // quarter of its 300 give (200, 75).
  root.child("Widget", "placed")
      .size(10, 10)
      .option("positionType", 1)
      .option("positionPercentX", 0.5)
      .option("positionPercentY", 0.25);
  // Type 3 takes only the width from the percentages and type 4 only the height; the other side
  // stays as given by size(). So "wide" becomes 0.5 * 400 = 200 by 40, and "tall" 30 by 0.5 * 300
  // = 150.
  root.child("Widget", "wide").sizePercent(3, 0.5, 0).size(10, 40);
  root.child("Widget", "tall").sizePercent(4, 0, 0.5).size(30, 10);
  // Text widgets take their text's size when the layout says so.
  root.child("LabelAtlas", "Atl")
      .option("ignoreSize", true)
      .picture("charMapFileData", "num.png")
      .option("stringValue", "123")
      .option("itemWidth", 10)
      .option("itemHeight", 20)
      .option("startCharMap", "0");
  root.child("LabelBMFont", "Fnt")
      .option("ignoreSize", true)
      .picture("fileNameData", "digits.fnt")
      .option("text", "10");
  m_dir.write("ui/common.json", layout.json());

  Widget* w = GUIReader::shareReader()->widgetFromJsonFile("ui/common.json");
  ASSERT_NE(w, nullptr);
  // Percentages need a parent size to work on, so the tree is put into the running scene and
  // stepped once before the positions and sizes are read.
  m_group->addWidget(w);
  step();
  Widget* common = w->getChildByName("common");
  ASSERT_NE(common, nullptr);
  EXPECT_TRUE(common->getSize().equals(CCSize(50, 60)));
  EXPECT_EQ(common->getAnchorPoint(), ccp(0, 1));
  EXPECT_EQ(common->getPosition(), ccp(10, 20));
  EXPECT_EQ(common->getTag(), 5);
  EXPECT_EQ(common->getActionTag(), 9);
  EXPECT_EQ(common->getZOrder(), 3);
  EXPECT_FLOAT_EQ(common->getScaleX(), 2);
  EXPECT_FLOAT_EQ(common->getScaleY(), 0.5f);
  EXPECT_FLOAT_EQ(common->getRotation(), 30);
  EXPECT_EQ(common->getOpacity(), 128);
  EXPECT_EQ(common->getColor().r, 10);
  EXPECT_EQ(common->getColor().g, 20);
  EXPECT_EQ(common->getColor().b, 30);
  EXPECT_EQ(w->getChildByName("placed")->getPosition(), ccp(200, 75)) << "position percent of the parent";
  EXPECT_TRUE(w->getChildByName("wide")->getSize().equals(CCSize(200, 40))) << "width percent";
  EXPECT_TRUE(w->getChildByName("tall")->getSize().equals(CCSize(30, 150))) << "height percent";
  LabelAtlas* atlas = dynamic_cast<LabelAtlas*>(w->getChildByName("Atl"));
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->getStringValue(), "123");
  // Three characters in cells of 10 by 20 make 30 by 20, whatever size the options might hold,
  // because ignoreSize is on.
  EXPECT_TRUE(atlas->getSize().equals(CCSize(30, 20)));
  LabelBMFont* font = dynamic_cast<LabelBMFont*>(w->getChildByName("Fnt"));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->getStringValue(), "10");
  // The layout names the font as "digits.fnt"; the folder of the layout file has been put in front
  // of it.
  EXPECT_EQ(font->getFntFile(), "ui/digits.fnt");
  // "10" is as wide as its two advances, 15 for the 1 and 22 for the 0, which makes 37; its height
  // is the font's line height, 36.
  EXPECT_TRUE(font->getSize().equals(CCSize(37, 36))) << font->getSize().width << "x" << font->getSize().height;
}

TEST_F(LayoutReaderTest, ARegisteredProgramClassIsMadeByItsCreatorWithItsCustomProperties) {
  CustomReader* reader = new CustomReader();
  // Two things are tied to the class name: the creator that makes the object, and the selector
  // with its target that gets the custom properties once the object exists.
  GUIReader::shareReader()->registerTypeAndCallBack("CustomPanel", &CustomPanel::createInstance, reader,
                                                    parseselector(CustomReader::onCustom));
  reader->release();  // the reader keeps it
  lmtest::LayoutBuilder layout(100, 100);
  auto& root = layout.root("Layout", "root").size(100, 100);
  // The custom properties travel as a string that itself holds JSON, hence the escaped quotes.
  // clipAble is an option of Layout, so it shows that the base class's options are read for a
  // program class too.
  root.child("CustomPanel", "Pnl").size(30, 40).pos(1, 2).option("clipAble", true).custom("{\"flavour\":\"lemon\"}");
  // Custom text that does not parse must not cost the widget: "Plain" is still made and its
  // flavour stays empty.
  root.child("CustomPanel", "Plain").size(5, 5).custom("not json");
  m_dir.write("ui/custom.json", layout.json());
  Widget* w = GUIReader::shareReader()->widgetFromJsonFile("ui/custom.json");
  ASSERT_NE(w, nullptr);
  CustomPanel* panel = dynamic_cast<CustomPanel*>(w->getChildByName("Pnl"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->flavour, "lemon");
  EXPECT_TRUE(panel->isClippingEnabled()) << "read as the layout it derives from";
  EXPECT_TRUE(panel->getSize().equals(CCSize(30, 40)));
  CustomPanel* plain = dynamic_cast<CustomPanel*>(w->getChildByName("Plain"));
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->flavour.empty());
  // One call is expected for each of the two panels, so the callback also runs for the one whose
  // custom text was not JSON. Reading calls here relies on the reference that the GUIReader holds.
  EXPECT_EQ(reader->calls, (std::vector<std::string>{"CustomPanel", "CustomPanel"}));
}

// A program widget whose creator gives it an anchor of its own.
class CornerBadge : public Widget {
public:
  // The anchor is set after init, so nothing that init sets can replace it. Its value (1, 0.25) is
  // neither the corner nor the middle, so it can only come from this creator.
  static CCObject* createInstance() {
    CornerBadge* b = new CornerBadge();
    b->init();
    b->setAnchorPoint(CCPoint(1, 0.25f));
    b->autorelease();
    return b;
  }
};

// Without an anchor in the file a widget keeps its class's own: the layouts, scroll and list
// views (and a program class made from a layout) stand on their bottom-left corner, the other
// engine classes on their middle, a program class where its creator put it; the file's anchor
// wins over all of them.
TEST_F(LayoutReaderTest, WithoutAnAnchorEveryWidgetKeepsTheAnchorOfItsClass) {
  // The name is only the key the layout uses: "AnchoredPanel" runs the creator of CustomPanel. No
  // callback is given here, as the layout of this test carries no custom properties.
  ObjectFactory::getInstance()->registerType(ObjectFactory::TInfo("AnchoredPanel", &CustomPanel::createInstance));
  ObjectFactory::getInstance()->registerType(ObjectFactory::TInfo("CornerBadge", &CornerBadge::createInstance));
  struct Case {
    const char* className;
    CCPoint own;
  };
  const CCPoint corner(0, 0), middle(0.5f, 0.5f);
  const Case cases[] = {
      {"Layout", corner},        {"Panel", corner},  {"ScrollView", corner}, {"ListView", corner},
      {"AnchoredPanel", corner}, {"Widget", middle}, {"Button", middle},     {"CheckBox", middle},
      {"ImageView", middle},     {"Label", middle},  {"LabelAtlas", middle}, {"LabelBMFont", middle},
      {"LoadingBar", middle},    {"Slider", middle}, {"TextField", middle},  {"CornerBadge", CCPoint(1, 0.25f)}};
  lmtest::LayoutBuilder layout(400, 300);
  auto& root = layout.root("Layout", "root").size(400, 300);
  // Two widgets per class, alike but for the anchor: "own_" leaves it out and must keep the
  // class's anchor, "named_" gives one that is no class's own, so a value read from the file
  // cannot be confused with a default.
  for (const Case& c : cases) {
    root.child(c.className, std::string("own_") + c.className).size(40, 20).pos(100, 50);
    root.child(c.className, std::string("named_") + c.className).size(40, 20).pos(100, 50).anchor(0.25, 0.75);
  }
  Widget* w = GUIReader::shareReader()->widgetFromJsonString(layout.json(), "ui/anchors.json");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->getAnchorPoint(), ccp(0, 0)) << "the root layout";
  for (const Case& c : cases) {
    // The checks below are the same for every case, so the class name is added to each failure
    // message.
    SCOPED_TRACE(c.className);
    Widget* own = w->getChildByName((std::string("own_") + c.className).c_str());
    Widget* named = w->getChildByName((std::string("named_") + c.className).c_str());
    ASSERT_NE(own, nullptr);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(own->getAnchorPoint(), c.own);
    // The anchor stands on the position the file gives: the box lies around it accordingly.
    EXPECT_FLOAT_EQ(own->getLeftInParent(), 100 - c.own.x * own->getSize().width);
    // A box of 40 by 20 at (100, 50) with its anchor in the middle starts at 100 - 0.5 * 40 = 80
    // and 50 - 0.5 * 20 = 40; with the badge's (1, 0.25) it starts at 60 and 45. The size is read
    // from the widget rather than assumed.
    EXPECT_FLOAT_EQ(own->getBottomInParent(), 50 - c.own.y * own->getSize().height);
    EXPECT_EQ(named->getAnchorPoint(), ccp(0.25f, 0.75f));
  }
}

// "StaticPanel" registers itself before main from a library nothing references
// (StaticPanel.cpp). Run twice: the registration must outlive the first test's teardown.
class StaticRegistrationTest : public LayoutReaderTest, public ::testing::WithParamInterface<int> {};

TEST_P(StaticRegistrationTest, AClassRegisteredFromALibraryComesOutOfLayoutsWithItsCallback) {
  lmtest::LayoutBuilder layout(100, 100);
  // The parameter goes into the custom properties, and the callback has to turn it into the
  // widget's tag. As no tag option is written, the tag check fails if the callback does not run.
  layout.root("StaticPanel", "root").size(50, 60).custom("{\"tag\":" + std::to_string(GetParam()) + "}");
  Widget* w = GUIReader::shareReader()->widgetFromJsonString(layout.json(), "ui/static.json");
  ASSERT_NE(w, nullptr) << "the registration was dropped by the link";
  EXPECT_EQ(w->getDescription(), "StaticPanel");
  EXPECT_EQ(w->getTag(), GetParam()) << "the reader callback registered before main is gone";
  EXPECT_TRUE(w->getSize().equals(CCSize(50, 60)));
}

// Two values give two tests, each with its own SetUp and TearDown. They differ so that a tag left
// from the first run could not satisfy the second.
INSTANTIATE_TEST_SUITE_P(FirstAndSecond, StaticRegistrationTest, ::testing::Values(7, 8));

TEST_F(LayoutReaderTest, SheetsNamedByTheLayoutAreLoadedBeforeItsWidgets) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "ui/sheet.png", 64, 64));
  // The sheet holds one frame, star.png, 16 by 16 in a picture of 64 by 64. No file named star.png
  // is written, so the widget can get its picture only from the sheet.
  m_dir.write("ui/sheet.plist",
              "<plist><dict><key>frames</key><dict><key>star.png</key><dict><key>frame</key><string>{{0,0},{16,16}}"
              "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key>"
              "<string>{16,16}</string></dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
              "</dict></dict></plist>");
  lmtest::LayoutBuilder layout(100, 100);
  layout.texture("sheet.plist");
  // The 1 marks the name as a sheet frame rather than a file. ignoreSize makes the widget take the
  // size of its picture, so 16 by 16 shows that the frame was used and not the whole sheet. The
  // root here is an ImageView: it need not be a layout.
  layout.root("ImageView", "star").picture("fileNameData", "star.png", 1).option("ignoreSize", true);
  m_dir.write("ui/star.json", layout.json());
  ImageView* star = dynamic_cast<ImageView*>(GUIReader::shareReader()->widgetFromJsonFile("ui/star.json"));
  ASSERT_NE(star, nullptr);
  ASSERT_NE(star->getVirtualRenderer(), nullptr);
  EXPECT_TRUE(star->getSize().equals(CCSize(16, 16)));
  // The frames stay in the shared cache after the reading, where other code can find them by name.
  EXPECT_NE(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("star.png"), nullptr);
}

TEST_F(LayoutReaderTest, BadFilesAndWidgetsAreLoggedAndSkipped) {
  // children is compared only when rootMade is true; for a layout that gives no root it has no
  // meaning.
  struct Case {
    const char* name;
    std::string json;
    bool rootMade;
    int children;
  };
  std::string deep = "{\"classname\":\"Widget\",\"options\":{}}";
  // Each pass wraps the tree in one more widget, so 80 passes around the innermost one give 81
  // levels. The expected child count of 1 is that of the root: the test asks that excess depth
  // does not lose the whole layout, not where the reader stops.
  for (int i = 0; i < 80; ++i) deep = "{\"classname\":\"Widget\",\"options\":{},\"children\":[" + deep + "]}";
  // A fault costs the smallest part that holds it. Options of a wrong kind leave the root
  // standing, while the Button whose options are an array is dropped and its sibling kept, which
  // makes 1 child. A width of 1e30 and a height of -5 each drop their widget, which makes 0.
  const Case kCases[] = {
      {"not JSON", "{\"widgetTree\": [", false, 0},
      {"no tree", "{\"designWidth\":1}", false, 0},
      {"unknown class", "{\"widgetTree\":{\"classname\":\"Gizmo\",\"options\":{}}}", false, 0},
      {"wrong kinds",
       "{\"widgetTree\":{\"classname\":\"Layout\",\"options\":{\"width\":\"wide\",\"name\":5,\"visible\":\"yes\"},"
       "\"children\":[{\"classname\":\"Button\",\"options\":[]},{\"classname\":\"Widget\",\"options\":{}}]}}",
       true, 1},
      {"absurd size",
       "{\"widgetTree\":{\"classname\":\"Layout\",\"options\":{},\"children\":[{\"classname\":\"Widget\","
       "\"options\":{\"width\":1e30}},{\"classname\":\"Widget\",\"options\":{\"height\":-5}}]}}",
       true, 0},
      {"too deep", "{\"widgetTree\":" + deep + "}", true, 1},
  };
  for (const auto& c : kCases) {
    Widget* w = GUIReader::shareReader()->widgetFromJsonString(c.json, c.name);
    EXPECT_EQ(w != nullptr, c.rootMade) << c.name;
    if (w) {
      EXPECT_EQ(static_cast<int>(w->getChildrenCount()), c.children) << c.name;
    }
  }
  EXPECT_EQ(GUIReader::shareReader()->widgetFromJsonFile("ui/missing.json"), nullptr);
}

// An option is found by its whole name only, a repeated one by its first value, and a value of
// another kind leaves the option's default, on a widget and on a class's own options alike.
TEST_F(LayoutReaderTest, OptionsAreFoundByTheirWholeNameAndARepeatedOneByItsFirstValue) {
  struct Case {
    const char* name;
    const char* options;
    int tag;
    int zOrder;
    bool visible;
    const char* text;
  };
  // tag, ZOrder and visible belong to every widget and text to the Button, so both kinds of lookup
  // are covered. The defaults are 0, 0, true and an empty text; in "repeated", tag 7 wins over the
  // later 8 and ZOrder, which is absent, stays 0.
  const Case kCases[] = {
      {"plain", "\"tag\":7,\"ZOrder\":2,\"visible\":false,\"text\":\"go\"", 7, 2, false, "go"},
      {"repeated", "\"tag\":7,\"text\":\"first\",\"tag\":8,\"visible\":false,\"visible\":true,\"text\":\"second\"", 7,
       0, false, "first"},
      {"longer and shorter names", "\"tagged\":4,\"ta\":5,\"ZOrde\":6,\"ZOrder2\":7,\"visibl\":false,\"texts\":\"no\"",
       0, 0, true, ""},
      {"other kinds", "\"tag\":\"7\",\"ZOrder\":true,\"visible\":0,\"text\":9", 0, 0, true, ""},
      {"letter case", "\"Tag\":7,\"zorder\":2,\"Visible\":false,\"Text\":\"go\"", 0, 0, true, ""},
  };
  for (const Case& c : kCases) {
    // The options are pasted in as raw text, which allows repeated names and values of a wrong
    // kind. width and height come first and are checked in every case, so a bad option must not
    // disturb its good neighbours.
    const std::string json =
        std::string("{\"widgetTree\":{\"classname\":\"Button\",\"options\":{\"width\":40,\"height\":20,") + c.options +
        "}}}";
    Widget* w = GUIReader::shareReader()->widgetFromJsonString(json, c.name);
    Button* button = dynamic_cast<Button*>(w);
    ASSERT_NE(button, nullptr) << c.name;
    EXPECT_EQ(button->getTag(), c.tag) << c.name;
    EXPECT_EQ(button->getZOrder(), c.zOrder) << c.name;
    EXPECT_EQ(button->isVisible(), c.visible) << c.name;
    EXPECT_EQ(button->getTitleText(), c.text) << c.name;
    EXPECT_TRUE(button->getSize().equals(CCSize(40, 20))) << c.name;
  }
}

// Documents nested past the reader's bound are refused, by name, before RapidJSON's recursive
// parse (and free) can overflow the stack.
std::vector<std::string>* g_logLines = nullptr;
// The sink is a plain function with no data of its own, so it reaches the collecting vector
// through g_logLines; while that is null the lines are dropped.
void KeepLogLine(const char* line) {
  if (g_logLines) g_logLines->push_back(line);
}

TEST_F(LayoutReaderTest, DeeplyNestedLayoutsAreRefusedByName) {
  std::string deepObject;
  // Every opened object is closed again below, so this is well-formed JSON and can be refused for
  // its depth alone.
  for (int i = 0; i < 300000; ++i) deepObject += "{\"a\":";
  deepObject += "1" + std::string(300000, '}');
  // The three cases put the depth in different places: in arrays that are never closed, in objects
  // from the top, and below a proper widgetTree key. The first is malformed as well, yet the log
  // has to say "refused".
  const std::pair<const char*, std::string> kCases[] = {
      {"ui/arrays.json", std::string(300000, '[')},
      {"ui/objects.json", deepObject},
      {"ui/tree.json", "{\"widgetTree\":" + deepObject + "}"},
  };
  std::vector<std::string> lines;
  // The pointer leads to a local vector, so it may be used only while this test body runs.
  g_logLines = &lines;
  const CCLogSink previous = CCSetLogSink(KeepLogLine);
  for (const auto& c : kCases) {
    // Emptied for each document, so that the count of one line below belongs to this document
    // only.
    lines.clear();
    EXPECT_EQ(GUIReader::shareReader()->widgetFromJsonString(c.second, c.first), nullptr) << c.first;
    ASSERT_EQ(lines.size(), 1u) << c.first;
    EXPECT_NE(lines[0].find(c.first), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
  }
  CCSetLogSink(previous);
  g_logLines = nullptr;
}

// Every widgetFromJsonFile takes its document from the installed source, until removed.
TEST_F(LayoutReaderTest, AnInstalledLayoutSourceAnswersForEveryFileUntilRemoved) {
  // Being static, the vector can be used in the lambda without a capture. It also outlives the
  // test, so it is emptied first in case the test runs again in the same process.
  static std::vector<std::string> asked;
  asked.clear();
  lmtest::LayoutBuilder layout(100, 100);
  layout.root("Layout", "given").size(10, 10);
  m_dir.write("ui/given.json", layout.json());
  // The source answers every name with the same document. readLayout reads the file itself and
  // does not come back to the source: asked ends up with one entry, not a chain of them.
  GUIReader::setLayoutSource([](const char* name) {
    asked.push_back(name);
    return GUIReader::readLayout("ui/given.json");
  });
  Widget* given = GUIReader::shareReader()->widgetFromJsonFile("ui/nowhere.json");
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given->getName(), "given");
  GUIReader::setLayoutSource(nullptr);
  // The same name gave a widget a moment ago; now the missing file is looked for again and null
  // comes back. asked must not have grown by this call.
  EXPECT_EQ(GUIReader::shareReader()->widgetFromJsonFile("ui/nowhere.json"), nullptr);
  EXPECT_EQ(asked, std::vector<std::string>{"ui/nowhere.json"});
}

TEST_F(LayoutReaderTest, TheMemoParsesAShippedLayoutOnceAndEveryReadingBuildsFreshWidgets) {
  // Writes a layout with one button and one action. The action's node(4) refers to the button
  // through its actionTag(4), so the action depends on the widgets of the reading it is built for.
  auto write = [this](const char* file, const char* root, const char* child) {
    lmtest::LayoutBuilder layout(100, 100);
    layout.root("Layout", root).size(50, 50).child("Button", child).size(10, 10).actionTag(4);
    layout.action("show", 0.1).node(4).fade(0, 0).fade(2, 255);
    m_dir.write(file, layout.json());
  };
  write("shipped/panel.json", "panel", "ok");
  // Same file name in another folder: the memo below is made for "shipped" only, so this one must
  // not be kept.
  write("elsewhere/panel.json", "other", "ok");
  m_dir.write("shipped/bad.json", "{\"widgetTree\": [");
  std::vector<std::string> lines;
  g_logLines = &lines;
  const CCLogSink previous = CCSetLogSink(KeepLogLine);
  GUIReader* reader = GUIReader::shareReader();
  // The count is shared by the whole process and may already hold layouts, so the checks compare
  // with this value and not with zero.
  const size_t before = lmtest::ParsedLayoutMemo::kept();
  {
    // The memo works for the length of this block; its destructor at the closing brace ends it,
    // which the last checks rely on.
    lmtest::ParsedLayoutMemo memo(m_dir.file("shipped"));
    Widget* first = reader->widgetFromJsonFile("shipped/panel.json");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(lmtest::ParsedLayoutMemo::kept(), before + 1);
    // What one reading's widgets go through no later reading sees.
    first->getChildByName("ok")->setName("renamed");
    // The document is shared but the widgets are not: the second root is another object, and its
    // button is called "ok" although the first one was renamed.
    Widget* second = reader->widgetFromJsonFile("shipped/panel.json");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getName(), "panel");
    EXPECT_NE(second->getChildByName("ok"), nullptr);
    // The actions are registered under the file name also when the document comes from the memo.
    EXPECT_NE(ActionManager::shareManager()->getActionByName("shipped/panel.json", "show"), nullptr);
    // Layouts elsewhere and layouts that do not parse go the reader's way, logged each time.
    ASSERT_NE(reader->widgetFromJsonFile("elsewhere/panel.json"), nullptr);
    // Read twice to show that a failure is not remembered: both attempts have to parse and log,
    // and the log is counted further down.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(reader->widgetFromJsonFile("shipped/bad.json"), nullptr);
    EXPECT_EQ(lmtest::ParsedLayoutMemo::kept(), before + 1);
    // A file written anew is parsed anew.
    write("shipped/panel.json", "rewritten panel", "ok");
    // The path was already kept, so the new root name proves that the old document was not served
    // again.
    Widget* rewritten = reader->widgetFromJsonFile("shipped/panel.json");
    ASSERT_NE(rewritten, nullptr);
    EXPECT_EQ(rewritten->getName(), "rewritten panel");
  }
  CCSetLogSink(previous);
  g_logLines = nullptr;
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& line) { return line.find("bad.json is not a layout") != std::string::npos; }),
      2);
  // Gone with the object: layouts are read as the reader reads them.
  const size_t kept = lmtest::ParsedLayoutMemo::kept();
  // With the memo gone the layout still loads, and the unchanged count shows that this reading was
  // not kept.
  ASSERT_NE(reader->widgetFromJsonFile("shipped/panel.json"), nullptr);
  EXPECT_EQ(lmtest::ParsedLayoutMemo::kept(), kept);
}

}  // namespace
