// A screen whose pictures and font are missing still opens: each missing file is logged once
// by name, and every picture is replaced by a visible placeholder of the size the widget asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/CCLog.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureLoading.h"
#include "support/UIFixture.h"
#include "resources/Seek.h"
#include "support/TempDir.h"

using namespace cocos2d;
using namespace cocos2d::ui;
using namespace cocos2d::extension;
using restest::seek;

namespace {

std::vector<std::string>* g_lines = nullptr;
void KeepLine(const char* line) {
  if (g_lines) g_lines->push_back(line);
}

size_t linesWith(const std::vector<std::string>& lines, const std::string& fragment) {
  size_t n = 0;
  for (const std::string& line : lines) n += line.find(fragment) != std::string::npos;
  return n;
}

class MissingResourcesTest : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    // The shipped tips dialog alone: none of its pictures, and a font that is not there.
    std::string layout = lmtest::ReadFile(std::string(LM_RESOURCE_DIR) + "/image/UI/Tips_1/Tips_1.json");
    const std::string label = "\"name\": \"Label_neir_tips\"";
    const size_t at = layout.find(label);
    ASSERT_NE(at, std::string::npos);
    layout.insert(at + label.size(), ", \"fontName\": \"fonts/gone_tips.ttf\"");
    m_dir.write("image/UI/Tips_1/Tips_1.json", layout);
    g_lines = &m_lines;
    m_previous = CCSetLogSink(KeepLine);
  }
  void TearDown() override {
    CCSetLogSink(m_previous);
    g_lines = nullptr;
    UIFixture::TearDown();
  }
  std::vector<std::string> m_lines;
  CCLogSink m_previous = nullptr;
};

TEST_F(MissingResourcesTest, TheScreenOpensWithPlaceholdersAndEachMissingFileIsLoggedOnce) {
  for (int screen = 0; screen < 2; ++screen) {
    Widget* root = GUIReader::shareReader()->widgetFromJsonFile("image/UI/Tips_1/Tips_1.json");
    ASSERT_NE(root, nullptr);
    m_group->addWidget(root);
    step();
    struct Case {
      const char* widget;
      float width, height;
    };
    for (const Case& c :
         {Case{"Img_tips_bg", 480, 280}, Case{"Btn_queding_tips", 140, 48}, Case{"Btn_guanbi_tips", 40, 40}}) {
      Widget* w = seek(root, c.widget);
      ASSERT_NE(w, nullptr) << c.widget;
      CCNode* renderer = nullptr;
      if (ImageView* image = dynamic_cast<ImageView*>(w)) renderer = image->getVirtualRenderer();
      if (Button* button = dynamic_cast<Button*>(w)) renderer = button->getNormalRenderer();
      ASSERT_TRUE(isPlaceholderRenderer(renderer)) << c.widget;
      EXPECT_TRUE(renderer->isVisible()) << c.widget;
      const CCSize shown = textureRendererSize(renderer);
      EXPECT_EQ(shown.width, c.width) << c.widget;
      EXPECT_EQ(shown.height, c.height) << c.widget;
      EXPECT_EQ(w->getSize().width, c.width) << c.widget;
    }
    // The text is there, in the default font.
    Label* text = dynamic_cast<Label*>(seek(root, "Label_neir_tips"));
    ASSERT_NE(text, nullptr);
    m_group->removeWidget(root);
  }
  EXPECT_EQ(linesWith(m_lines, "image/UI/Tips_1/tips_bg.png"), 1u);
  EXPECT_EQ(linesWith(m_lines, "image/UI/Dialog/btn_ok.png"), 1u);
  EXPECT_EQ(linesWith(m_lines, "image/UI/Dialog/btn_close.png"), 1u);
  EXPECT_EQ(linesWith(m_lines, "fonts/gone_tips.ttf"), 1u);
}

TEST_F(MissingResourcesTest, AFrameNotInAnySheetAndAPictureLargerThanTheBoxStillGetTheirSizes) {
  const CCSize big(3000, 20);
  CCNode* frame = createTextureRendererOrPlaceholder("no_such_frame.png", UI_TEX_TYPE_PLIST, false, CCRectZero, big);
  ASSERT_TRUE(isPlaceholderRenderer(frame));
  EXPECT_EQ(textureRendererSize(frame).width, 3000);
  EXPECT_EQ(textureRendererSize(frame).height, 20);
  // A widget that asks no size gets a point, not nothing.
  CCNode* tiny = createTextureRendererOrPlaceholder("no_size.png", UI_TEX_TYPE_LOCAL, false, CCRectZero, CCSizeZero);
  ASSERT_TRUE(isPlaceholderRenderer(tiny));
  EXPECT_EQ(textureRendererSize(tiny).width, 1);
  EXPECT_EQ(createTextureRendererOrPlaceholder("", UI_TEX_TYPE_LOCAL, false, CCRectZero, big), nullptr);
  EXPECT_EQ(linesWith(m_lines, "no_such_frame.png"), 1u);
  // A family name is not a file: nothing to report.
  checkFontFile("Microsoft YaHei");
  EXPECT_EQ(linesWith(m_lines, "YaHei"), 0u);
}

}  // namespace
