// Sizes and positions relative to the parent, and the linear and relative layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ImageFiles.h"
#include "engine/core/render/CCRenderer.h"
#include "engine/core/sprites/CCScale9Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "support/RecordingRenderer.h"
#include "support/UIFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// Builds small widget trees, lets them lay out or draw, and compares the outcome with numbers
// worked out by hand. Percent sizes and positions are read back with no step in between, whereas
// linear and relative placement waits for a frame, so those tests step before they read positions.
// The placement tables build a new layout for each case and take it out of the group again. The
// colour tests use a second fixture that puts a recording renderer in place: frame empties the
// record and steps, colourBatches keeps the untextured batches, and colourAt picks out a corner's
// colour.
class LayoutTest : public enginetest::UIFixture {};

using enginetest::RecordingRenderer;

// The plain-colour batches of one frame.
class LayoutColourTest : public LayoutTest {
protected:
  // The base fixture is set up first and the recording renderer is installed over whatever it left
  // current, so what the frames of a test draw lands in m_renderer.
  void SetUp() override {
    LayoutTest::SetUp();
    ccSetCurrentRenderer(&m_renderer);
  }
  // Runs in the reverse order of SetUp. The renderer is a member of this fixture, so the global
  // pointer has to be cleared before the object goes away, or it would point at a destroyed
  // renderer.
  void TearDown() override {
    ccSetCurrentRenderer(nullptr);
    LayoutTest::TearDown();
  }
  std::vector<RecordingRenderer::Batch> frame() {
    // Without this the batches of earlier frames would still be in the list, and the tests that
    // expect exactly one or three batches would count them too.
    m_renderer.batches.clear();
    step();
    return m_renderer.batches;
  }
  std::vector<RecordingRenderer::Batch> colourBatches() {
    std::vector<RecordingRenderer::Batch> plain;
    for (const RecordingRenderer::Batch& b : frame())
      if (!b.texture) plain.push_back(b);
    return plain;
  }
  // The colour at the world corner (x, y) of a two-triangle batch.
  static ccColor4B colourAt(const RecordingRenderer::Batch& b, float x, float y) {
    // The match is exact, so corners have to be whole numbers that floats hold without rounding.
    // Two triangles share a diagonal, so two of the four corners occur twice among the six
    // vertices; the first one found answers for both.
    for (const ccVertex& v : b.vertices)
      if (v.x == x && v.y == y) return v.color;
    // ADD_FAILURE marks the test as failed but does not leave the function, so a colour still has
    // to be returned afterwards.
    ADD_FAILURE() << "no corner at " << x << ", " << y;
    return ccc4(0, 0, 0, 0);
  }
  RecordingRenderer m_renderer;
};

TEST_F(LayoutTest, PercentSizesAndPositionsFollowAParentResize) {
  Layout* parent = make<Layout>("parent", 0, 0, 400, 200);
  m_group->addWidget(parent);
  struct Case {
    SizeType type;
    // Shares of the parent from 0 to 1, not 0 to 100. Where a type uses one axis only, the other
    // holds a value that would show if it were used: 0.9 of the parent's height would give 180
    // where the custom 40 is expected.
    CCPoint percent;
    // Used on the axes that the size type does not take from the parent. For SIZE_PERCENT neither
    // 10 should show up in the result.
    CCSize custom;
    CCSize before, after;  // parent 400 x 200, then 600 x 300
  };
  const Case kCases[] = {
      {SIZE_PERCENT, ccp(0.5f, 0.5f), CCSize(10, 10), CCSize(200, 100), CCSize(300, 150)},
      {SIZE_WIDTH_PERCENT, ccp(0.5f, 0.9f), CCSize(10, 40), CCSize(200, 40), CCSize(300, 40)},
      {SIZE_HEIGHT_PERCENT, ccp(0.9f, 0.25f), CCSize(30, 10), CCSize(30, 50), CCSize(30, 75)},
      {SIZE_ABSOLUTE, ccp(0.9f, 0.9f), CCSize(30, 10), CCSize(30, 10), CCSize(30, 10)},
  };
  std::vector<Widget*> children;
  for (const auto& c : kCases) {
    Widget* child = make<Widget>("child", 0, 0, c.custom.width, c.custom.height);
    child->setSizeType(c.type);
    child->setSizePercent(c.percent);
    child->setPositionType(POSITION_PERCENT);
    child->setPositionPercent(ccp(0.5f, 0.25f));
    // Size and position types are set before the child has a parent, so joining the parent is the
    // moment at which the shares first have something to be measured against.
    parent->addChild(child);
    children.push_back(child);
  }
  for (size_t i = 0; i < children.size(); ++i) {
    EXPECT_TRUE(children[i]->getSize().equals(kCases[i].before)) << i;
    // All four children share one position whatever their size type: 0.5 of 400 is 200 and 0.25 of
    // 200 is 50.
    EXPECT_EQ(children[i]->getPosition(), ccp(200, 50)) << i;
  }
  // No step follows, so the resize itself has to reach the children. Position follows as well as
  // size: 0.5 of 600 is 300 and 0.25 of 300 is 75.
  parent->setSize(CCSize(600, 300));
  for (size_t i = 0; i < children.size(); ++i) {
    EXPECT_TRUE(children[i]->getSize().equals(kCases[i].after))
        << i << ": " << children[i]->getSize().width << "x" << children[i]->getSize().height;
    EXPECT_EQ(children[i]->getPosition(), ccp(300, 75)) << i;
    // The content size is a separate value from the widget's size, and both have to follow the
    // parent.
    EXPECT_TRUE(children[i]->getContentSize().equals(kCases[i].after)) << i;
  }
}

// Places three 40 x 20 children (anchor 0.5) in a 200 x 100 layout and reads their centres.
struct Placement {
  const char* name;
  LayoutType type;
  // A function rather than a ready list, so that each case creates its parameters just before its
  // children take them. The lambdas in the table capture nothing, which is what lets them convert
  // to this plain function pointer.
  std::vector<LayoutParameter*> (*params)();
  // In the order in which the children are added, which for the relative case is not the order in
  // which they can be resolved.
  std::vector<CCPoint> centres;
};

// Margins are given as left, top, right, bottom. Along the layout's direction they add to the
// spacing; across it they push the child off the edge its gravity names.
LinearLayoutParameter* linear(LinearGravity gravity, Margin margin) {
  LinearLayoutParameter* p = LinearLayoutParameter::create();
  p->setGravity(gravity);
  p->setMargin(margin);
  return p;
}

// The name is what siblings refer to, and the target is the name of the sibling to stand against.
// An empty target goes with the alignments that refer to the parent.
RelativeLayoutParameter* relative(RelativeAlign align, const char* name, const char* to, Margin margin) {
  RelativeLayoutParameter* p = RelativeLayoutParameter::create();
  p->setAlign(align);
  p->setRelativeName(name);
  p->setRelativeToWidgetName(to);
  p->setMargin(margin);
  return p;
}

TEST_F(LayoutTest, LinearAndRelativeLayoutsPlaceChildrenAsTheirParametersSay) {
  const Placement kCases[] = {
      {"vertical, gravities and margins",
       LAYOUT_LINEAR_VERTICAL,
       [] {
         return std::vector<LayoutParameter*>{linear(LINEAR_GRAVITY_LEFT, Margin(5, 2, 0, 3)),
                                              linear(LINEAR_GRAVITY_CENTER_HORIZONTAL, Margin()),
                                              linear(LINEAR_GRAVITY_RIGHT, Margin(0, 4, 6, 0))};
       },
       // top 100: first 2 below, its bottom 78, then 3: second top 75; third 4 below 55.
       {ccp(25, 88), ccp(100, 65), ccp(174, 41)}},
      {"horizontal, gravities and margins",
       LAYOUT_LINEAR_HORIZONTAL,
       [] {
         // Left to right: the first starts at 5, so its centre is 25 and its right edge 45. Its
         // right margin of 3 puts the second at 48 to 88, centre 68. The third starts 4 further on
         // at 92, centre 112, and its bottom margin of 6 gives y 6 + 10 = 16.
         return std::vector<LayoutParameter*>{linear(LINEAR_GRAVITY_TOP, Margin(5, 2, 3, 0)),
                                              linear(LINEAR_GRAVITY_CENTER_VERTICAL, Margin()),
                                              linear(LINEAR_GRAVITY_BOTTOM, Margin(4, 0, 0, 6))};
       },
       {ccp(25, 88), ccp(68, 50), ccp(112, 16)}},
      {"relative to the parent and to siblings",
       LAYOUT_RELATIVE,
       [] {
         // With "a" at x 5 to 45, "b" starts 10 further right at 55 and has its centre at 75, on
         // the same y of 85. "c" is measured from the far corner: 200 - 2 - 20 = 178 and 3 + 10 =
         // 13.
         return std::vector<LayoutParameter*>{
             relative(RELATIVE_LOCATION_RIGHT_OF_CENTER, "b", "a", Margin(10, 0, 0, 0)),  // waits for "a"
             relative(RELATIVE_ALIGN_PARENT_TOP_LEFT, "a", "", Margin(5, 5, 0, 0)),
             relative(RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM, "c", "", Margin(0, 0, 2, 3))};
       },
       {ccp(75, 85), ccp(25, 85), ccp(178, 13)}},
  };
  for (const auto& c : kCases) {
    Layout* layout = make<Layout>("layout", 0, 0, 200, 100);
    layout->setLayoutType(c.type);
    const std::vector<LayoutParameter*> params = c.params();
    std::vector<Widget*> children;
    for (LayoutParameter* p : params) {
      Widget* child = make<Widget>("c", 0, 0, 40, 20);
      // With the anchor in the middle, a child's position is its centre, so the table can be
      // compared with getPosition directly.
      child->setAnchorPoint(ccp(0.5f, 0.5f));
      child->setLayoutParameter(p);
      layout->addChild(child);
      children.push_back(child);
    }
    m_group->addWidget(layout);
    // Adding children only marks the layout; the placing is left to the next frame. Reading
    // positions before the step would give the values from before the layout ran.
    EXPECT_TRUE(layout->isLayoutDirty());
    step();  // laid out before the walk
    EXPECT_FALSE(layout->isLayoutDirty());
    for (size_t i = 0; i < children.size(); ++i)
      EXPECT_EQ(children[i]->getPosition(), c.centres[i])
          << c.name << " #" << i << ": " << children[i]->getPositionX() << "," << children[i]->getPositionY();
    m_group->removeWidget(layout);
  }
}

TEST_F(LayoutTest, EveryRelativeAlignmentWithMargins) {
  // A 40 x 20 child (anchor 0.5) with margins left 3, top 4, right 5, bottom 6 in a 200 x 100
  // layout; its sibling "s" sits centred (80..120 x 40..60). Expected: the child's centre.
  struct Case {
    RelativeAlign align;
    CCPoint centre;
  };
  // The four margins differ, so a mix-up of sides changes the result. ABOVE_LEFTALIGN: left edge
  // 80 + 3 = 83, centre 103; bottom edge 60 + 6 = 66, centre 76. LEFT_OF_TOPALIGN: right edge 80 -
  // 5 = 75, centre 55; top edge 60 - 4 = 56, centre 46. On an axis where the child is centred, the
  // margins have no effect.
  const Case kCases[] = {
      {RELATIVE_ALIGN_PARENT_TOP_LEFT, ccp(23, 86)},
      {RELATIVE_ALIGN_PARENT_TOP_CENTER_HORIZONTAL, ccp(100, 86)},
      {RELATIVE_ALIGN_PARENT_TOP_RIGHT, ccp(175, 86)},
      {RELATIVE_ALIGN_PARENT_LEFT_CENTER_VERTICAL, ccp(23, 50)},
      {RELATIVE_CENTER_IN_PARENT, ccp(100, 50)},
      {RELATIVE_ALIGN_PARENT_RIGHT_CENTER_VERTICAL, ccp(175, 50)},
      {RELATIVE_ALIGN_PARENT_LEFT_BOTTOM, ccp(23, 16)},
      {RELATIVE_ALIGN_PARENT_BOTTOM_CENTER_HORIZONTAL, ccp(100, 16)},
      {RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM, ccp(175, 16)},
      {RELATIVE_LOCATION_ABOVE_LEFTALIGN, ccp(103, 76)},
      {RELATIVE_LOCATION_ABOVE_CENTER, ccp(100, 76)},
      {RELATIVE_LOCATION_ABOVE_RIGHTALIGN, ccp(95, 76)},
      {RELATIVE_LOCATION_LEFT_OF_TOPALIGN, ccp(55, 46)},
      {RELATIVE_LOCATION_LEFT_OF_CENTER, ccp(55, 50)},
      {RELATIVE_LOCATION_LEFT_OF_BOTTOMALIGN, ccp(55, 56)},
      {RELATIVE_LOCATION_RIGHT_OF_TOPALIGN, ccp(143, 46)},
      {RELATIVE_LOCATION_RIGHT_OF_CENTER, ccp(143, 50)},
      {RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN, ccp(143, 56)},
      {RELATIVE_LOCATION_BELOW_LEFTALIGN, ccp(103, 26)},
      {RELATIVE_LOCATION_BELOW_CENTER, ccp(100, 26)},
      {RELATIVE_LOCATION_BELOW_RIGHTALIGN, ccp(95, 26)},
  };
  for (const auto& c : kCases) {
    Layout* layout = make<Layout>("layout", 0, 0, 200, 100);
    layout->setLayoutType(LAYOUT_RELATIVE);
    Widget* sibling = make<Widget>("s", 0, 0, 40, 20);
    sibling->setAnchorPoint(ccp(0.5f, 0.5f));
    // The sibling names itself "s" because the child looks it up by that relative name. For the
    // nine parent alignments the child still names it as target, yet its place must not change the
    // result.
    sibling->setLayoutParameter(relative(RELATIVE_CENTER_IN_PARENT, "s", "", Margin()));
    Widget* child = make<Widget>("c", 0, 0, 40, 20);
    child->setAnchorPoint(ccp(0.5f, 0.5f));
    child->setLayoutParameter(relative(c.align, "c", "s", Margin(3, 4, 5, 6)));
    layout->addChild(sibling);
    layout->addChild(child);
    m_group->addWidget(layout);
    step();
    EXPECT_EQ(child->getPosition(), c.centre)
        << "align " << c.align << ": " << child->getPositionX() << "," << child->getPositionY();
    m_group->removeWidget(layout);
  }
}

TEST_F(LayoutTest, BackgroundPictureFillsTheLayoutAndColoursAreKept) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "bg.png", 30, 30));
  Layout* layout = make<Layout>("bg", 0, 0, 200, 100);
  // Switched on before the picture is set, so that the background node is created as a
  // CCScale9Sprite; the cast below relies on that.
  layout->setBackGroundImageScale9Enabled(true);
  // The insets mark the stretchable middle. In a 30 x 30 picture, a 10 x 10 rectangle at (10, 10)
  // leaves a border of 10 on every side.
  layout->setBackGroundImageCapInsets(CCRect(10, 10, 10, 10));
  layout->setBackGroundImage("bg.png");
  CCScale9Sprite* picture = dynamic_cast<CCScale9Sprite*>(layout->getBackGroundImage());
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->getPreferredSize().equals(CCSize(200, 100)));
  EXPECT_TRUE(picture->getCapInsets().equals(CCRect(10, 10, 10, 10)));
  // A negative order keeps the picture beneath children that are added with the default order of
  // 0.
  EXPECT_EQ(picture->getZOrder(), -2);
  layout->setSize(CCSize(300, 50));
  EXPECT_TRUE(picture->getPreferredSize().equals(CCSize(300, 50)));
  layout->setBackGroundColorType(LAYOUT_COLOR_GRADIENT);
  layout->setBackGroundColor(ccc3(1, 2, 3), ccc3(4, 5, 6));
  layout->setBackGroundColorOpacity(90);
  // The copy is taken while the picture is still set, so it has to carry the file name and a
  // background node of its own, besides the gradient settings.
  Layout* copy = dynamic_cast<Layout*>(layout->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getBackGroundColorType(), LAYOUT_COLOR_GRADIENT);
  EXPECT_EQ(copy->getBackGroundEndColor(), ccc3(4, 5, 6));
  EXPECT_EQ(copy->getBackGroundColorOpacity(), 90);
  EXPECT_EQ(copy->getBackGroundImageFile(), "bg.png");
  EXPECT_NE(copy->getBackGroundImage(), nullptr);
  layout->removeBackGroundImage();
  EXPECT_EQ(layout->getBackGroundImage(), nullptr);
  // The pointer's last place in design coordinates.
  moveTo(12, 34);
  EXPECT_EQ(view()->getLastTouch(), ccp(12, 34));
}

TEST_F(LayoutColourTest, SolidColourFillsTheLayoutAtItsOpacityAndFollowsItsSize) {
  Layout* dim = make<Layout>("dim", 10, 20, 200, 100);
  m_group->addWidget(dim);
  EXPECT_TRUE(colourBatches().empty()) << "no colour until one is set";

  dim->setBackGroundColorType(LAYOUT_COLOR_SOLID);
  dim->setBackGroundColor(ccBLACK);
  dim->setBackGroundColorOpacity(190);
  std::vector<RecordingRenderer::Batch> drawn = colourBatches();
  ASSERT_EQ(drawn.size(), 1u);
  // Two triangles make the rectangle. Its corners are in world coordinates: a 200 x 100 layout at
  // (10, 20) reaches to (210, 120).
  ASSERT_EQ(drawn[0].vertices.size(), 6u);
  for (const CCPoint& p : {ccp(10, 20), ccp(210, 20), ccp(10, 120), ccp(210, 120)})
    EXPECT_EQ(colourAt(drawn[0], p.x, p.y), ccc4(0, 0, 0, 190)) << p.x << ", " << p.y;

  // A new size, place, colour and opacity show in the next frame.
  dim->setSize(CCSize(300, 50));
  dim->setPosition(ccp(0, 0));
  dim->setBackGroundColor(ccc3(20, 40, 60));
  dim->setBackGroundColorOpacity(153);
  drawn = colourBatches();
  ASSERT_EQ(drawn.size(), 1u);
  for (const CCPoint& p : {ccp(0, 0), ccp(300, 0), ccp(0, 50), ccp(300, 50)})
    EXPECT_EQ(colourAt(drawn[0], p.x, p.y), ccc4(20, 40, 60, 153)) << p.x << ", " << p.y;

  // A layout passing its opacity down takes its backdrop along.
  dim->setCascadeOpacityEnabled(true);
  dim->setOpacity(102);
  drawn = colourBatches();
  ASSERT_EQ(drawn.size(), 1u);
  // The colour's opacity and the layout's own are multiplied: 153 * 102 / 255 is 61.2, which
  // integer division cuts to 61.
  EXPECT_EQ(colourAt(drawn[0], 0, 0).a, 153 * 102 / 255);

  // Hidden, empty or without a colour type it draws nothing.
  dim->setVisible(false);
  EXPECT_TRUE(colourBatches().empty());
  dim->setVisible(true);
  dim->setSize(CCSize(0, 50));
  EXPECT_TRUE(colourBatches().empty());
  // A size with area again, and visible since the step before, so the missing colour type is the
  // one remaining reason for an empty frame.
  dim->setSize(CCSize(30, 50));
  dim->setBackGroundColorType(LAYOUT_COLOR_NONE);
  EXPECT_TRUE(colourBatches().empty());
  // The backdrop is drawn by the layout but must not appear among its children, or code that walks
  // them would meet a widget nobody added.
  EXPECT_EQ(dim->getChildrenCount(), 0u);
}

TEST_F(LayoutColourTest, GradientRunsAlongItsVectorFromStartToEndColour) {
  Layout* layout = make<Layout>("gradient", 0, 0, 100, 40);
  m_group->addWidget(layout);
  layout->setBackGroundColorType(LAYOUT_COLOR_GRADIENT);
  layout->setBackGroundColor(ccc3(200, 0, 100), ccc3(0, 100, 200));
  layout->setBackGroundColorOpacity(128);
  const ccColor4B start = ccc4(200, 0, 100, 128), end = ccc4(0, 100, 200, 128), half = ccc4(100, 50, 150, 128);
  struct Case {
    CCPoint vector;
    ccColor4B bottomLeft, bottomRight, topLeft, topRight;
  };
  // The ramp is measured in shares of the size, not in points: for (1, 1) both off corners get
  // exactly half, although the layout is 100 x 40. The vector's length does not matter either, as
  // (-2, 0) simply runs from right to left.
  for (const Case& c : {
           Case{ccp(0, -1), end, end, start, start},  // the default: top down
           Case{ccp(1, 0), start, end, start, end},
           Case{ccp(0, 1), start, start, end, end},
           Case{ccp(1, 1), start, half, half, end},
           Case{ccp(-2, 0), end, start, end, start},
       }) {
    layout->setBackGroundColorVector(c.vector);
    std::vector<RecordingRenderer::Batch> drawn = colourBatches();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(colourAt(drawn[0], 0, 0), c.bottomLeft) << c.vector.x << ", " << c.vector.y;
    EXPECT_EQ(colourAt(drawn[0], 100, 0), c.bottomRight) << c.vector.x << ", " << c.vector.y;
    EXPECT_EQ(colourAt(drawn[0], 0, 40), c.topLeft) << c.vector.x << ", " << c.vector.y;
    EXPECT_EQ(colourAt(drawn[0], 100, 40), c.topRight) << c.vector.x << ", " << c.vector.y;
  }
}

TEST_F(LayoutColourTest, ColourIsDrawnUnderThePictureAndTheChildren) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "bg.png", 30, 30));
  Layout* layout = make<Layout>("panel", 0, 0, 60, 60);
  layout->setBackGroundImage("bg.png");
  Layout* child = make<Layout>("child", 5, 5, 10, 10);
  child->setBackGroundColorType(LAYOUT_COLOR_SOLID);
  child->setBackGroundColor(ccRED);
  layout->addChild(child);
  m_group->addWidget(layout);
  // Set after the picture and the child were added, so the drawing order cannot come from the
  // order of the calls.
  layout->setBackGroundColorType(LAYOUT_COLOR_SOLID);
  layout->setBackGroundColor(ccBLUE);
  std::vector<RecordingRenderer::Batch> drawn = frame();
  ASSERT_EQ(drawn.size(), 3u);
  ASSERT_EQ(drawn[0].texture, nullptr);
  // No colour opacity was set, so the backdrop comes out fully opaque.
  EXPECT_EQ(drawn[0].vertices[0].color, ccc4(0, 0, 255, 255));
  EXPECT_NE(drawn[1].texture, nullptr) << "the picture";
  ASSERT_EQ(drawn[2].texture, nullptr);
  EXPECT_EQ(drawn[2].vertices[0].color, ccc4(255, 0, 0, 255));
  // The colour is not one of the widgets, and a copy draws the same.
  EXPECT_EQ(layout->getChildByName("child"), child);
  Layout* copy = dynamic_cast<Layout*>(layout->clone());
  ASSERT_NE(copy, nullptr);
  // The original leaves before the copy enters; with both in the group a frame would hold six
  // batches instead of three.
  m_group->removeWidget(layout);
  m_group->addWidget(copy);
  drawn = frame();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].vertices[0].color, ccc4(0, 0, 255, 255));
  EXPECT_EQ(drawn[2].vertices[0].color, ccc4(255, 0, 0, 255));
}

}  // namespace
