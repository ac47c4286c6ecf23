// The generated resources as the program reads them: every layout the build wrote loads through
// the engine's layout reader with the tree, names, sizes and pictures its description gives,
// and the card sheet holds every frame the card widgets ask for, at their sizes.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/base/CCArray.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/textures/CCSpriteFrame.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/core/base/ccUTF8.h"
#include "engine/core/label/CCLabelAtlas.h"
#include "engine/core/label/CCLabelBMFont.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "support/UIFixture.h"
#include "resources/Manifest.h"
#include "resources/Seek.h"
#include "support/TempDir.h"
#include "peers/LobbyTables.h"

using namespace cocos2d;
using namespace cocos2d::ui;
using namespace cocos2d::extension;
using restest::endsWith;
using restest::isLayout;
using restest::manifest;
using restest::seek;

namespace {

// Every picture option of the layout's widgets: (kind, path as written).
void pictures(const rapidjson::Value& widget, std::vector<std::pair<int, std::string>>& out) {
  if (!widget.IsObject()) return;
  auto options = widget.FindMember("options");
  if (options != widget.MemberEnd() && options->value.IsObject())
    for (const auto& o : options->value.GetObject())
      if (o.value.IsObject() && o.value.HasMember("path") && o.value["path"].IsString())
        out.emplace_back(o.value.HasMember("resourceType") ? o.value["resourceType"].GetInt() : 0,
                         o.value["path"].GetString());
  auto children = widget.FindMember("children");
  if (children != widget.MemberEnd() && children->value.IsArray())
    for (const auto& c : children->value.GetArray()) pictures(c, out);
}

class GeneratedResourcesTest : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
  }
  Widget* load(const std::string& name) { return GUIReader::shareReader()->widgetFromJsonFile(name.c_str()); }
};

// A format of the loopback world's string table with its one integer ("%d") filled in.
std::string worldText(int id, int value) {
  const std::map<int, const char*>& texts = peers::StringTexts();
  auto it = texts.find(id);
  if (it == texts.end()) return "missing string " + std::to_string(id);
  std::string text = it->second;
  const size_t at = text.find("%d");
  return at == std::string::npos ? "no number in string " + std::to_string(id)
                                 : text.replace(at, 2, std::to_string(value));
}

TEST_F(GeneratedResourcesTest, EveryLayoutLoadsAndEveryPictureItNamesExists) {
  int layouts = 0;
  for (const std::string& name : manifest()) {
    if (!isLayout(name)) continue;
    ++layouts;
    SCOPED_TRACE(name);
    Widget* root = load(name);
    ASSERT_NE(root, nullptr);
    rapidjson::Document doc;
    const std::string text = lmtest::ReadFile(std::string(LM_RESOURCE_DIR) + "/" + name);
    doc.Parse(text.c_str(), text.size());
    ASSERT_TRUE(doc.IsObject());
    std::vector<std::pair<int, std::string>> named;
    pictures(doc["widgetTree"], named);
    const std::string folder = name.substr(0, name.rfind('/') + 1);
    for (const auto& p : named) {
      if (p.first == 0)
        EXPECT_TRUE(CCFileUtils::sharedFileUtils()->isFileExist(CCFileUtils::normalizePath(folder + p.second)))
            << p.second;
      else
        EXPECT_NE(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(p.second.c_str()), nullptr)
            << p.second;
    }
  }
  EXPECT_GE(layouts, 7);
}

// Every scrolling container of the layouts (the engine's and the program's list, scroll, grid
// and page views): "name (class)" of those that leave their content unclipped.
void unclippedScrollers(const rapidjson::Value& widget, std::vector<std::string>& out) {
  if (!widget.IsObject()) return;
  const std::string cls =
      widget.HasMember("classname") && widget["classname"].IsString() ? widget["classname"].GetString() : std::string();
  const bool scrolls = endsWith(cls, "ListView") || endsWith(cls, "ScrollView") || endsWith(cls, "GridView") ||
                       endsWith(cls, "PageView");
  auto options = widget.FindMember("options");
  if (scrolls && options != widget.MemberEnd() && options->value.IsObject()) {
    auto clip = options->value.FindMember("clipAble");
    if (clip == options->value.MemberEnd() || !clip->value.IsBool() || !clip->value.GetBool()) {
      auto name = options->value.FindMember("name");
      out.push_back((name != options->value.MemberEnd() && name->value.IsString() ? name->value.GetString() : "?") +
                    std::string(" (") + cls + ")");
    }
  }
  auto children = widget.FindMember("children");
  if (children != widget.MemberEnd() && children->value.IsArray())
    for (const auto& c : children->value.GetArray()) unclippedScrollers(c, out);
}

// A list that does not clip draws its rows scrolled out of it over the rest of the screen, and
// those rows still take clicks there (a mail claimed from under the hint line, a chat line over
// the table): every scrolling container clips.
TEST_F(GeneratedResourcesTest, EveryScrollingContainerClipsItsContent) {
  int scrollers = 0;
  for (const std::string& name : manifest()) {
    if (!isLayout(name)) continue;
    SCOPED_TRACE(name);
    rapidjson::Document doc;
    const std::string text = lmtest::ReadFile(std::string(LM_RESOURCE_DIR) + "/" + name);
    doc.Parse(text.c_str(), text.size());
    ASSERT_TRUE(doc.IsObject());
    if (!doc.HasMember("widgetTree")) continue;
    std::vector<std::string> unclipped;
    unclippedScrollers(doc["widgetTree"], unclipped);
    for (const std::string& widget : unclipped) ADD_FAILURE() << widget << " does not clip";
    scrollers += static_cast<int>(text.find("View\"") != std::string::npos);
  }
  EXPECT_GE(scrollers, 20);
}

TEST_F(GeneratedResourcesTest, LayoutsReadBackWithTheirTreesNamesSizesAndPictures) {
  struct Expect {
    const char* widget;
    const char* parent;  // the widget's parent's name
    float width, height;
    const char* text;  // for labels and buttons; null when not checked
  };
  struct Case {
    const char* layout;
    const char* root;
    std::vector<Expect> widgets;
  };
  const Case kCases[] = {
      {"image/UI/loading_pc/loading_pc.json",
       "Panel_root",
       {{"Img_bg", "Panel_root", 1440, 810, nullptr},
        {"Btn_close", "Panel_setting", 36, 28, "X"},
        {"Panel_LoginLoading", "Panel_root", 400, 200, nullptr},
        {"Img_Loading_Login", "Panel_LoginLoading", 64, 64, nullptr},
        {"LoadingBar_Resource", "Panel_ResourceLoading", 800, 24, nullptr},
        {"Lab_init", "Panel_root", 0, 0, "正在初始化…"}}},
      {"image/UI/Tips_1/Tips_1.json",
       "Panel_tips",
       {{"Img_tips_bg", "Panel_tips", 480, 280, nullptr},
        {"Btn_queding_tips", "Img_tips_bg", 140, 48, "确定"},
        {"Btn_quxiao_tips", "Img_tips_bg", 140, 48, "取消"},
        {"Label_neir_tips", "Img_tips_bg", 0, 0, ""}}},
      {"image/UI/Dialog/TwoButtonDialog.ExportJson",
       "Panel_dialog",
       {{"Img_qingdutips", "Panel_dialog", 420, 120, nullptr}, {"Label_wenzi_tips", "Img_qingdutips", 0, 0, ""}}},
      {"image/UI/playing_pc/InGame_Playing.json",
       "Panel_root",
       {{"Panel_body_0", "Panel_root", 960, 640, nullptr},
        {"Pnl_RecordCard_body", "Panel_body_1", 960, 640, nullptr},
        {"Label_Tips_playing", "Panel_Tipswenzi_playing", 0, 0, ""}}},
      {"image/UI/playing_pc/InGame_BottomBar_Normal.json",
       "Panel_BottomBar_Normal",
       {{"Btn_tuoguan_playing", "Panel_button", 64, 40, "托管"}, {"Panel_talk", "Pnl_TalkHolder", 320, 300, nullptr}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.layout);
    Widget* root = load(c.layout);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), c.root);
    EXPECT_EQ(GUIReader::shareReader()->getFileDesignSize(c.layout).width, 960);
    for (const Expect& e : c.widgets) {
      SCOPED_TRACE(e.widget);
      Widget* w = seek(root, e.widget);
      ASSERT_NE(w, nullptr);
      ASSERT_NE(w->getWidgetParent(), nullptr);
      EXPECT_EQ(w->getWidgetParent()->getName(), e.parent);
      if (e.width > 0) {
        EXPECT_EQ(w->getSize().width, e.width);
        EXPECT_EQ(w->getSize().height, e.height);
      }
      if (!e.text) continue;
      if (Label* label = dynamic_cast<Label*>(w)) {
        EXPECT_EQ(label->getStringValue(), e.text);
      }
      if (Button* button = dynamic_cast<Button*>(w)) {
        EXPECT_EQ(button->getTitleText(), e.text);
      }
    }
  }
}

TEST_F(GeneratedResourcesTest, TheTableLayoutCarriesItsBubbleTimelines) {
  ASSERT_NE(load("image/UI/playing_pc/InGame_Playing.json"), nullptr);
  for (const char* name : {"Img_selfqipao_playing", "Img_leftqipao_playing", "Img_rightqipao_playing"})
    EXPECT_NE(ActionManager::shareManager()->getActionByName("image/UI/playing_pc/InGame_Playing.json", name), nullptr)
        << name;
}

// Every bitmap-font and atlas label of the layouts has its generated font, and the fonts hold
// every character of the texts the program writes into them.
TEST_F(GeneratedResourcesTest, NumberLabelsDrawWithTheirGeneratedFonts) {
  int fonts = 0;
  for (const std::string& name : manifest()) {
    if (!isLayout(name)) continue;
    Widget* root = load(name);
    ASSERT_NE(root, nullptr) << name;
    std::vector<Widget*> open = {root};
    while (!open.empty()) {
      Widget* w = open.back();
      open.pop_back();
      if (CCArray* children = w->getChildren())
        for (unsigned i = 0; i < children->count(); ++i)
          if (auto* child = dynamic_cast<Widget*>(children->objectAtIndex(i))) open.push_back(child);
      if (auto* font = dynamic_cast<LabelBMFont*>(w)) {
        ++fonts;
        EXPECT_NE(font->getVirtualRenderer(), nullptr) << name << " " << w->getName();
      }
    }
  }
  EXPECT_GE(fonts, 20);

  const struct {
    const char* layout;
    const char* label;
    std::vector<std::string> texts;
  } kTexts[] = {
      {"image/UI/playing_pc/InGame_BottomBar_Normal.json", "LabelBMFont_douzi", {"0", "9999", "1.234万", "12亿", "-5"}},
      {"image/UI/playing_pc/InGame_BottomBar_Normal.json", "LabelBMFont_beishu", {"0", "x12", "+3", "384"}},
      {"image/UI/playing_pc/InGame_Playing.json", "LabelBMFont_beishu", {"x2", "+1"}},
      {"image/UI/playing_pc/InGame_Playing.json", "LabelBMFont_time", {"15", "0", "9"}},
      {"image/UI/playing_pc/laizi_1.json", "LabelBMFont_time", {"5", "10"}},
      {"image/UI/playing_pc/InGame_BottomBar_Competitive.json", "LabelBM_CurScore", {"2048", "-30"}},
      {"image/UI/playing_pc/InGame_BottomBar_Challenge.json", "LabelBMFont_rank", {"1", "250"}},
      {"image/UI/result/ResultWinLeisure.json", "Bmf_Win", {"春天", "3连胜", "胜利"}},
      // The ranked boards' titles: the win board's and the streak curtain's.
      {"image/UI/result/ResultWinCompetitive.json", "LabBMF_Title", {"春天", "3连胜", "胜利"}},
      {"image/UI/result/ResultLoseCompetitive.json", "LabBMF_Title", {"12连胜", "胜利"}},
      // A label whose layout names no font: the default one.
      {"image/UI/result/ResultWinCompetitive.json", "LabBMF_Score", {"1500", "-20", "+35"}},
      // Lines of the world's string table: the match's game banner and final rank (default
      // font), the ranked pop-up's farmer, landlord and skill points.
      {"image/UI/playing_pc/InGame_CompetitiveVS.json", "Bmf_Round", {worldText(86, 1), worldText(86, 12)}},
      {"image/UI/result/Final_Challenge.json", "Fnt_Rank", {worldText(221, 3), worldText(221, 128)}},
      // The podium's ribbon: a match's name and the place won.
      {"image/UI/result/Final_Challenge.json",
       "Bmf_Title",
       {std::string("经典比赛") + peers::StringTexts().at(223),
        std::string("天地癞子比赛") + peers::StringTexts().at(224),
        std::string("欢乐大奖赛") + peers::StringTexts().at(225), "每日欢乐赛"}},
      {"image/UI/playing_pc/InGame_BottomBar_Competitive.json",
       "LabelBMFont_yazhi",
       {worldText(300, 7), worldText(301, -4)}},
      {"image/UI/playing_pc/InGame_BottomBar_Competitive.json", "LabelBMFont_jineng", {worldText(302, 30)}},
  };
  for (const auto& t : kTexts) {
    Widget* root = load(t.layout);
    ASSERT_NE(root, nullptr) << t.layout;
    auto* label = dynamic_cast<LabelBMFont*>(root->getOffspringByName(t.label));
    ASSERT_NE(label, nullptr) << t.layout << " " << t.label;
    ASSERT_NE(label->getVirtualRenderer(), nullptr) << t.label;
    CCBMFontConfiguration* config = label->getVirtualRenderer()->getConfiguration();
    ASSERT_NE(config, nullptr);
    for (const std::string& text : t.texts) {
      for (uint32_t c : utf8::decode(text)) EXPECT_NE(config->glyph(c), nullptr) << t.label << " '" << text << "'";
      label->setText(text.c_str());
      const CCSize drawn = label->getVirtualRenderer()->getContentSize();
      EXPECT_GT(drawn.width, 0) << t.label << " '" << text << "'";
      EXPECT_EQ(drawn.height, config->getCommonHeight()) << t.label;
    }
  }

  // The matching wait's seconds: an atlas of the ten digits.
  Widget* table = load("image/UI/playing_pc/InGame_Playing.json");
  ASSERT_NE(table, nullptr);
  auto* wait = dynamic_cast<LabelAtlas*>(table->getOffspringByName("Label_miao_playing"));
  ASSERT_NE(wait, nullptr);
  wait->setStringValue("29");
  EXPECT_TRUE(wait->getVirtualRenderer()->getContentSize().equals(CCSize(32, 24)));
}

// The card sheet named by the card layout: a frame for every image a card of each of the four
// kinds shows, for all 54 cards and the backs; blank faces at the card sizes.
TEST_F(GeneratedResourcesTest, TheCardSheetHoldsEveryCardImageAtTheCardSizes) {
  rapidjson::Document doc;
  const std::string text = lmtest::ReadFile(std::string(LM_RESOURCE_DIR) + "/image/UI/playing_pc/CardWidgetEx_1.json");
  doc.Parse(text.c_str(), text.size());
  ASSERT_TRUE(doc.IsObject() && doc["textures"].IsArray() && doc["textures"].Size() >= 1);
  const std::string sheet = std::string("image/UI/playing_pc/") + doc["textures"][0].GetString();
  CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
  ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet.c_str()));
  auto frame = [frames](const std::string& name) {
    return frames->spriteFrameByName(("image/UI/playing_pc/" + name).c_str());
  };
  struct Blank {
    const char* name;
    float width, height;
  };
  for (const Blank& b :
       {Blank{"paimian_XL_PC.png", 136, 172}, Blank{"paimian_L_PC.png", 86, 114}, Blank{"paimian_M_PC.png", 72, 94},
        Blank{"paimian_S_PC.png", 54, 70}, Blank{"paibei_PC.png", 136, 172}, Blank{"paimian_Dipai_PC.png", 72, 94}}) {
    CCSpriteFrame* f = frame(b.name);
    ASSERT_NE(f, nullptr) << b.name;
    EXPECT_EQ(f->getOriginalSize().width, b.width) << b.name;
    EXPECT_EQ(f->getOriginalSize().height, b.height) << b.name;
  }
  // What a face shows: the number image (index by colour), the small suit, and the big suit
  // or the court picture; jokers their title and picture.
  std::set<std::string> faces;
  for (const char* prefix : {"LargeCard_", "DipaiCard_", "MingCard_"}) {
    const std::string p = prefix;
    for (int shape = 1; shape <= 4; ++shape) {
      for (int number = 1; number <= 13; ++number) {
        const int index = shape == 2 || shape == 4 ? number + 13 : number;
        const std::string figure = number >= 11 ? p + "huase_" + std::to_string(shape * 3 + number - 13) + ".png"
                                                : p + "huase_da_" + std::to_string(shape) + ".png";
        const std::string face =
            p + "num_" + std::to_string(index) + ".png|" + p + "huase_xiao_" + std::to_string(shape) + ".png|" + figure;
        for (const std::string& part :
             {p + "num_" + std::to_string(index) + ".png", p + "huase_xiao_" + std::to_string(shape) + ".png", figure})
          EXPECT_NE(frame(part), nullptr) << part;
        faces.insert(face);
      }
    }
    for (int number : {14, 15}) {
      EXPECT_NE(frame(p + "king_title_" + std::to_string(number) + ".png"), nullptr);
      EXPECT_NE(frame(p + "king_huase_" + std::to_string(number) + ".png"), nullptr);
      faces.insert(p + "king_" + std::to_string(number));
    }
    for (int index = 27; index <= 39; ++index) EXPECT_NE(frame(p + "num_" + std::to_string(index) + ".png"), nullptr);
    EXPECT_NE(frame(p + "huase_da_5.png"), nullptr);
    EXPECT_NE(frame(p + "huase_xiao_5.png"), nullptr);
  }
  EXPECT_EQ(faces.size(), 3u * 54u);
  for (const char* overlay : {"jiaobiao_PC.png", "mengban_PC.png", "mingpai_loge_playing.png", "guangquan_XL.png",
                              "guangquan_L.png", "guangquan_M.png", "guangquan_S.png", "LaiziIcon_1.png"})
    EXPECT_NE(frame(overlay), nullptr) << overlay;
}

}  // namespace
