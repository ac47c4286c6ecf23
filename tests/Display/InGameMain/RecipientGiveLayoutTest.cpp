// The play panel on a table layout that lacks a widget: each step that needs it is skipped with
// the missing-widget line, and nothing else is logged as an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Display/InGameMain/RecipientGive.h"
#include "Display/Logic/Provider.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/reader/GUIReader.h"
#include "sdk/Log/LMLog.h"
#include "support/LayoutBuilder.h"
#include "support/LogCapture.h"
#include "support/UIFixture.h"

namespace {

// Hands the panel the loaded tree as its widget root. It keeps a bare pointer and deletes nothing,
// so the tree must outlive the provider; here both last until the test body ends.
class FixtureProvider : public NDisplay::CProvider {
public:
  explicit FixtureProvider(cocos2d::ui::Widget* root) : m_root(root) {}
  cocos2d::ui::Widget* getWidget() override { return m_root; }

private:
  cocos2d::ui::Widget* m_root;
};

class RecipientGiveLayoutTest : public enginetest::UIFixture {};

// Builds a table that has every play button set except the plain one, Img_Button_Playing, then
// walks the panel through enter, show, can't-beat, tip and exit. A step that meets the gap has to
// return without touching a null widget, and the captured errors show which steps complained.
TEST_F(RecipientGiveLayoutTest, WithoutThePlainPlayButtonsOnlyTheirBindingsAreReported) {
  lmtest::LayoutBuilder layout(960, 640);
  auto& root = layout.root("Layout", "Panel_root").size(960, 640).anchor(0, 0);
  root.child("Layout", "Panel_tuipai_dianji").size(960, 300).touch();
  auto& container = root.child("Layout", "Panel_Container").size(960, 640);
  for (const char* seat : {"Panel_SeftTips_playing", "Panel_RightTips_playing", "Panel_leftTips_playing"})
    container.child("Layout", seat).size(200, 40).child("ImageView", "Img_buchu").size(80, 36);
  container.child("Layout", "Panel_Tipswenzi_playing").size(400, 40).child("Label", "Label_Tips_playing");
  for (const char* panel : {"Panel_selfHand_card", "Panel_rightMing_card", "Panel_leftMing_card", "Panel_selfGive_card",
                            "Panel_rightGive_card", "Panel_leftGive_card"})
    root.child("LMCardPanel", panel).size(300, 100).custom("{\"CardTemplateType\":1}");
  auto& buttons = root.child("Layout", "Panel_button_playing").size(560, 60);
  for (const char* share : {"Img_BtnMingpai", "Img_BtnMingpai_fan"}) {
    auto& image = buttons.child("ImageView", share).size(400, 60);
    image.child("Button", "Btn_chupai").size(100, 40).touch();
    image.child("Button", "Btn_mingpai").size(100, 40).touch().child("Label", "CLab_MingMulti");
  }
  // The mirrored set is complete: its four names are the same four that the absent plain set would
  // hold. That is why the expected list has four entries, one failed binding per button, and why
  // the panel still has a usable set to show.
  auto& mirrored = buttons.child("ImageView", "Img_Button_Playing_fan").size(520, 60);
  for (const char* name : {"Btn_chupai", "Btn_buchu", "Btn_tishi", "Btn_yaobuqi"})
    mirrored.child("Button", name).size(100, 40).touch();
  buttons.child("ImageView", "Img_BtnChupai").size(240, 60).child("Button", "Btn_chupai").size(100, 40).touch();
  buttons.child("ImageView", "Img_Button_pass").size(240, 60).child("Button", "Btn_buchu").size(100, 40).touch();
  root.child("ImageView", "Img_TimeOut").size(360, 80);
  // The layout goes through a file because the reader loads it by path, so the tree under test is
  // built by the same reader call as any JSON layout.
  m_dir.write("ui/table.json", layout.json());
  cocos2d::ui::Widget* tree = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile("ui/table.json");
  ASSERT_NE(tree, nullptr);
  m_group->addWidget(tree);
  step();

  FixtureProvider provider(tree);
  auto* panel = new NDisplay::CRecipientGive();
  // Capturing starts after the layout is loaded and before the panel gets its provider, so
  // messages from reading the JSON stay out of the list while those from binding the buttons are
  // in it.
  lmtest::LogCapture log;
  panel->setProvider(&provider);
  provider.addRecipient(panel);
  panel->onEnter();
  panel->showGiveCardsPanel(NDisplay::CRecipientGive::kPanelPlay, true);
  panel->setYaobuqi(true);
  panel->showTips(true, "tip", true);
  panel->onExit();

  std::vector<std::string> errors;
  // Only error records count, each joined as tag, space, text. Comparing the whole vector fixes
  // the number as well as the wording: a fifth error of another kind fails the test just as a
  // missing one does.
  for (const lmtest::CapturedRecord& record : log.records())
    if (record.level == NOVA::LOG_ERROR) errors.push_back(record.tag + " " + record.text);
  const std::string unbound = "NOVA [SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!";
  EXPECT_EQ(errors, (std::vector<std::string>{unbound, unbound, unbound, unbound}))
      << "the four buttons of the missing set, nothing more";
  // The current set is still the mirrored one after onExit, and the can't-beat button inside it
  // was made visible, so the failed bindings did not stop the later calls from working.
  EXPECT_EQ(static_cast<cocos2d::ui::Widget*>(panel->getCurrentButtonsImage()),
            tree->getOffspringByName("Img_Button_Playing_fan"));
  EXPECT_TRUE(tree->getOffspringByName("Img_Button_Playing_fan")->getChildByName("Btn_yaobuqi")->isVisible());
}

}  // namespace
