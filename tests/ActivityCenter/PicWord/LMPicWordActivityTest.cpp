// The picture-and-word activity as the player meets it, in the activity centre's dialog on the
// shipped layouts: the form the record chooses (text under a banner, the content picture with its
// rule button, or a title line with the text and an action button in the bottom bar), clicks on
// the picture, the rule and the action through the GL view, and the click effect's one pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ActivityCenter/ActivityScreenFixture.h"
#include "ActivityCenter/Common/LMSpriteCCB.h"
#include "ActivityCenter/MainUI/LMActivityCenterMainUI.h"
#include "ActivityCenter/PicWord/LMPicWordActivity.h"
#include "ActivityCenter/Prize/PrizeTestWorld.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/TouchGroup.h"
#include "support/EngineFixture.h"
#include "support/SettableClock.h"
#include "support/TempProgramDir.h"
#include "support/ViewInput.h"

namespace {

using cocos2d::ui::Widget;

// What the panel hears from the module.
class PicWordEar : public actest::EventEar {
public:
  PicWordEar() {
    for (int id : {AC_EV_READ_STATE_CHANGED, AC_EV_NOTIFICATION_OUT, AC_EV_DOWNLOAD_TEXTURE, AC_EV_PLAY_CLICK_SOUND})
      ActivityCenterEventManager::getInstance()->registerEvent(id, this, [this, id](void* p) {
        std::string line = std::to_string(id);
        if (id == AC_EV_NOTIFICATION_OUT) {
          const auto* para = static_cast<const ActivityEventPara*>(p);
          line += ":" + std::to_string(para->m_nIntValue) + ":" + para->m_strValue;
        } else if (id == AC_EV_DOWNLOAD_TEXTURE) {
          line += ":" + std::string(static_cast<const char*>(p));
        }
        heard.push_back(line);
        return true;
      });
  }
};

ActivityCenterConfig Notice(int id, const std::string& banner, const std::string& picture, const std::string& action,
                            const std::string& rule) {
  ActivityCenterConfig r = actest::Record(id, id, 1);
  r.set_banner(banner);
  r.set_pictruecontent(picture);
  r.set_action(action);
  r.set_rule(rule);
  r.set_description("words of " + std::to_string(id));
  return r;
}

// A picture that exists in the shipped resources, under the activity centre's picture folder.
const char kPresentPicture[] = "subtab_btn_select.png";

class PicWordModuleTest : public actest::ActivityScreenFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SetUpScreen();
    world = std::make_unique<prizetest::World>();
    world->host->pictureRoot = LM_RESOURCE_DIR;
    ear = std::make_unique<PicWordEar>();
  }
  void TearDown() override {
    if (ui != nullptr) ui->removeFromParent();
    ear.reset();
    world.reset();
    EngineFixture::TearDown();
  }
  void Open(const std::vector<ActivityCenterConfig>& records) {
    world->Load(records);
    ASSERT_NO_FATAL_FAILURE(OpenCentredDialog());
    module = dynamic_cast<LMPicWordActivity*>(ui->cachedModule(1));
    ASSERT_NE(module, nullptr) << "the main UI made the picture-and-word module for kind 1";
  }
  void Show(int index) {
    step(30);  // apart from any click before
    viewinput::ClickOn(ui->tabList(1)->getItem(index)->getChildByName("Img_subtab_item"));
    step();
  }
  Widget* find(const char* name) { return module->root()->getOffspringByName(name); }
  Widget* fixed() { return ui->root()->getOffspringByName("Panel_Fixed"); }
  std::string text(const char* panel, const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(find(panel)->getChildByName(name));
    return label ? label->getStringValue() : "<none>";
  }
  std::vector<std::string> heardNow() {
    std::vector<std::string> heard = ear->take();
    // The main UI's own lines of showing an activity are not the module's.
    std::vector<std::string> out;
    for (const std::string& line : heard)
      if (line != "4") out.push_back(line);
    return out;
  }

  std::unique_ptr<prizetest::World> world;
  std::unique_ptr<PicWordEar> ear;
  LMPicWordActivity* module = nullptr;
};

TEST_F(PicWordModuleTest, TheRecordChoosesTheForm) {
  Open({Notice(1, "banner.png", kPresentPicture, "llcustom@OpenShop", "rules"),
        Notice(2, "", kPresentPicture, "llcustom@OpenShop", ""), Notice(3, "", "", "llcustom@OpenShop", ""),
        Notice(4, "", "", "", "")});
  ear->take();
  struct Case {
    int index;
    const char* panel;
    float bottom;  // the bottom bar's height; 0: hidden
  };
  for (const Case& c : {Case{0, "Panel_only_text", 0.f}, Case{1, "Panel_only_img", 0.f},
                        Case{2, "Panel_no_banner", 60.f}, Case{3, "Panel_no_banner", 0.f}}) {
    if (c.index != 0) Show(c.index);
    for (const char* panel : {"Panel_only_text", "Panel_only_img", "Panel_no_banner"})
      EXPECT_EQ(find(panel)->isVisible(), std::string(panel) == c.panel) << c.index << panel;
    EXPECT_EQ(fixed()->isVisible(), c.bottom > 0.f) << c.index;
    if (c.bottom > 0.f) {
      EXPECT_FLOAT_EQ(module->bottomBar()->getSize().height, c.bottom);
    }
  }
  // The banner wins over the picture: the text form, and no picture asked for.
  Show(0);
  EXPECT_EQ(text("Panel_only_text", "Label_description"), "words of 1");
  // The title form centres icon and title over the background.
  Show(3);
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(find("Label_title"))->getStringValue(), "活动4");
  EXPECT_EQ(text("Panel_no_banner", "Label_content"), "words of 4");
  Widget* titleText = find("Panel_title_text");
  Widget* background = find("Img_title_bg");
  EXPECT_FLOAT_EQ(background->getSize().width, module->m_fWidth);
  const float expected = (0.5f - background->getAnchorPoint().x) * module->m_fWidth -
                         (find("Img_icon")->getSize().width + find("Label_title")->getSize().width) / 2.f;
  EXPECT_FLOAT_EQ(titleText->getPositionX(), expected);
  for (const std::string& line : heardNow()) EXPECT_NE(line, std::string("15:") + kPresentPicture);
}

TEST_F(PicWordModuleTest, TheContentPictureItsRuleAndAMissingPicture) {
  Open({Notice(1, "", kPresentPicture, "", "the rules"), Notice(2, "", "later.png", "llcustom@OpenShop", "")});
  EXPECT_EQ(module->contentImage()->getTextureFile(),
            std::string(LM_RESOURCE_DIR) + "/image/UI/ActivityCenter/" + kPresentPicture);
  EXPECT_FLOAT_EQ(module->contentImage()->getSize().width, module->m_fWidth) << "stretched to the module";
  ear->take();
  world->host->reports.clear();
  Widget* rule = find("Button_rule");
  ASSERT_TRUE(rule->isVisible());
  click(rule);
  EXPECT_EQ(heardNow(), (std::vector<std::string>{"11:3:the rules"}));
  ASSERT_EQ(world->host->reports.size(), 1u);
  EXPECT_EQ(world->host->reports[0].subtype, 2000000);
  EXPECT_EQ(world->host->reports[0].values, (std::vector<uint32_t>{1}));
  // A picture not here yet is asked for, once per showing; no rule button without a rule.
  const cocos2d::CCPoint firstPicture = viewinput::PointOf(module->contentImage());
  Show(1);
  std::vector<std::string> shown = heardNow();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "15:later.png"), 1);
  EXPECT_FALSE(rule->isVisible());
  // Its place stays empty: the first activity's picture neither shows nor runs this one's action.
  EXPECT_FALSE(module->contentImage()->isVisible());
  EXPECT_FLOAT_EQ(module->getSize().height, 0.f);
  step(30);
  viewinput::ClickAt(firstPicture);
  step();
  EXPECT_TRUE(heardNow().empty());
  Show(0);
  EXPECT_TRUE(module->contentImage()->isVisible()) << "a present picture shows again";
  Show(1);
  std::vector<std::string> heard = heardNow();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "15:later.png"), 1);
}

TEST_F(PicWordModuleTest, AClickOnThePicturePlaysTheEffectAndRunsTheAction) {
  Open({Notice(1, "", kPresentPicture, "", ""), Notice(2, "", kPresentPicture, "llcustom@OpenShop", "")});
  LMSpriteCCB* effect = module->clickEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(module->contentImage()->getNodeByTag(LMPicWordActivity::kClickEffectTag), effect);
  ear->take();
  world->host->reports.clear();
  // Without action only the effect plays, where the click was.
  const cocos2d::CCPoint at = viewinput::PointOf(module->contentImage(), 0.25f, 0.5f);
  viewinput::ClickAt(at);
  step();
  EXPECT_TRUE(effect->getRootNode()->isVisible());
  EXPECT_EQ(effect->getLastAnimation(), "click_effect");
  const cocos2d::CCPoint spot = effect->getPositionInWorld();
  EXPECT_NEAR(spot.x,
              viewinput::WorldBox(module->contentImage()).origin.x +
                  viewinput::WorldBox(module->contentImage()).size.width * 0.25f,
              1.5f);
  EXPECT_TRUE(heardNow().empty());
  EXPECT_TRUE(world->host->reports.empty());
  step(60);
  EXPECT_FALSE(effect->getRootNode()->isVisible()) << "one pass, then hidden";
  // With an action: the click sound, the read state, the report and the action.
  Show(1);
  ear->take();
  click(module->contentImage());
  EXPECT_EQ(ear->take(), (std::vector<std::string>{"20", "4", "11:2:llcustom@OpenShop"}));
  ASSERT_FALSE(world->host->reports.empty());
  EXPECT_EQ(world->host->reports.back().subtype, 3000000);
}

}  // namespace
