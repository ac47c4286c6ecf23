// The newbie guides as a player meets them in the lobby: the tournament's one-page guide and its
// four pictures, the welfare centre's three pictures, the pages, dots and buttons of the picture
// guide, skipping, the flags kept once a guide is finished, and the unlocking variant of the
// tips guide with its question before a skip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Display/OuterMain/CommonNewbieGuide/CommonGuidePanels.h"
#include "Display/OuterMain/CommonNewbieGuide/NewbieGuideRecipients.h"
#include "Source/GUI/DialogBase.h"
#include "Source/GUI/DialogManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventManager.h"
#include "support/DisplayStandIns.h"
#include "support/EventRecorder.h"
#include "support/LobbyScreen.h"

namespace lobbyscreen {
namespace {

using cocos2d::ui::Widget;

// Each recorded event becomes its number, followed by its two parameters only if the parameter
// casts to LMEventParamBase. An event sent with null therefore reads "100553", one with parameters
// "100571 4,0".
std::string GuideLine(int nEventID, LMFramework::LMEventParam* pParam) {
  std::string line = std::to_string(nEventID);
  if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
    line += " " + std::to_string(base->nParam1) + "," + std::to_string(base->nParam2);
  return line;
}

class NewbieGuidesTest : public LobbyScreenFixture {
protected:
  void SetUp() override {
    LobbyScreenFixture::SetUp();
    outer()->m_mapStringInfo[433] = "Skip the guide?";
    // Both flags start as false before the lobby opens, so a true flag at a test's end was set by
    // the guide finished there.
    setFlag(1, RecipientRVQNewbieGuide::kSeenKey, false);
    setFlag(1, CRecipientWelfareNewbieGuide::kSeenKey, false);
    // Recording starts before the lobby opens, so if the opening sent one of these five events it
    // would turn up in a test's first take().
    heard.record({LM_EV_UI_GUIDE_TIPS_CONTINUE, LM_EV_UI_GUIDE_TIPS_SKIP, LM_EV_UI_GUIDE_SEQUENCE_IMAGE_SKIP,
                  LM_EV_UI_GUIDE_SEQUENCE_IMAGE_FINISH_BTN_CLICK, LOCAL_EVENT_RECIPIENT_SHOW_RVQ_MATCH_VIEW});
    openLobby();
    settle();
    // Over the program's own command handler, which the lobby's start registered.
    urls = std::make_unique<lmtest::RecordingFakeUrlHandler>();
  }
  void TearDown() override {
    urls.reset();
    LobbyScreenFixture::TearDown();
  }
  // A negative guide, the default, sends null instead of a parameter. Otherwise the id travels in
  // nParam1, where the listeners look for the guide that is meant.
  void send(int eventId, int guide = -1) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = guide;
    CEventManager::GetInstancePtr()->SendEvent(eventId, guide < 0 ? nullptr : &param);
    settle(12);
  }
  // The ranked mode's unlocking tips (the tips' variant with its own layout) shown.
  void showUnlockingTips() {
    NDisplay::CommonGuideTipsData tips;
    // This id returns as the first number of the guide's events, as in "100569 1,0".
    tips.nGuideID = 1;
    tips.strTitleImage = "image/UI/CompetitiveGuide/txt_xsyd_yjsjjms.png";
    tips.strText = "new mode";
    NDisplay::DisplayServices::guidePanels->showTips(tips, true);
    settle(12);
  }
  // The guide layout on show (the tips' and the pictures' share the root's name), or null.
  Widget* guide() {
    // A hidden root counts as no guide, so a null result means closed whether the root was removed
    // or merely hidden.
    Widget* root = control("Panel_jiedujinji_BG");
    return root && root->isVisible() ? root : nullptr;
  }
  Widget* part(const char* name) { return guide() ? guide()->getOffspringByName(name) : nullptr; }
  // A missing part counts as not shown, and so does every part once the guide is closed.
  bool shows(const char* name) { return part(name) && part(name)->isVisible(); }
  void press(const char* name) {
    // A failed ASSERT leaves only this helper. The test goes on with its next line, but without
    // the click.
    ASSERT_TRUE(shows(name)) << name;
    clickOn(part(name));
    settle(30);  // no double click on the next press
  }
  std::string picture() {
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(part("Img_bg"));
    return image ? image->getTextureFile() : "<none>";
  }
  // The dots of the page row, by tag: "x" for a bright one, "o" for the current.
  std::string dots() {
    std::string out;
    Widget* row = part("Panel_dots");
    cocos2d::CCArray* children = row ? row->getChildren() : nullptr;
    // The string follows the order of the children, while the place of each dot is checked against
    // its tag: tag 2 must stand at x 26. Hidden dots are passed over, so the string's length is
    // the number of pages on show.
    for (unsigned i = 0; children && i < children->count(); ++i) {
      auto* dot = dynamic_cast<Widget*>(children->objectAtIndex(i));
      if (!dot || !dot->isVisible()) continue;
      EXPECT_FLOAT_EQ(dot->getPositionX(), 13.f * static_cast<float>(dot->getTag()));
      out += dot->isBright() ? "x" : "o";
    }
    return out;
  }

  screentest::EventRecorder heard{&GuideLine};
  std::unique_ptr<lmtest::RecordingFakeUrlHandler> urls;
};

// Two guides run in a row here: the tips carry id 2 and the pictures id 4. The continue event of
// the first brings up the second without any further event from the test.
TEST_F(NewbieGuidesTest, TheTournamentGuideLeadsThroughItsPicturesAndOpensTheTournament) {
  send(LM_EV_UI_SHOW_RVQ_NEWBIE_GUIDE);
  ASSERT_NE(guide(), nullptr);
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(part("Label_text"))->getStringValue(),
            "为了让RVQ更公平，更专业，我们调整了RVQ赛事规则");
  EXPECT_TRUE(shows("Label_text_2"));
  EXPECT_EQ(dynamic_cast<cocos2d::ui::ImageView*>(part("Img_title"))->getTextureFile(),
            "image/UI/CompetitiveGuide/Tite_xsyd_wz.png");
  EXPECT_FALSE(shows("Btn_skip")) << "no skipping the tournament's tips";
  press("Btn_continue");
  EXPECT_EQ(heard.take(), std::vector<std::string>{"100568 2,0"});
  ASSERT_NE(guide(), nullptr) << "the pictures follow";
  const char* const pages[] = {"Frame_xsyd_l1", "Frame_xsyd_l2", "Frame_xsyd_l3", "Frame_xsyd_l4"};
  const char* const marks[] = {"oxxx", "xoxx", "xxox", "xxxo"};
  // Three presses lead through four pages. The last page offers the start button in place of the
  // continue button, so the loop must not press there.
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(picture(), std::string("image/Icon/CommonGuide/") + pages[page] + ".png");
    EXPECT_EQ(dots(), marks[page]);
    EXPECT_EQ(shows("Btn_continue"), page < 3);
    EXPECT_EQ(shows("Btn_start"), page == 3);
    if (page < 3) press("Btn_continue");
  }
  // Having seen every page is not enough: the flag is still false here and changes only with the
  // start button.
  EXPECT_FALSE(flag(1, RecipientRVQNewbieGuide::kSeenKey, false));
  press("Btn_start");
  // The order matters: first the finish event with the guide's id, then the event without a
  // parameter that asks for the tournament view.
  EXPECT_EQ(heard.take(), (std::vector<std::string>{"100571 4,0", "100553"}));
  EXPECT_TRUE(flag(1, RecipientRVQNewbieGuide::kSeenKey, false));
  EXPECT_EQ(guide(), nullptr) << "closed";
}

// The pictures are opened directly, without the tips before them. A skip sends 100570 instead of
// the finish event 100571, and only the finish sets the flag.
TEST_F(NewbieGuidesTest, SkippingThePicturesRecordsNothing) {
  send(LM_EV_UI_SHOW_RVQ_SEQUENCE_IMAGE_GUIDE);
  ASSERT_NE(guide(), nullptr);
  press("Btn_skip");
  EXPECT_EQ(heard.take(), std::vector<std::string>{"100570 4,0"});
  EXPECT_EQ(guide(), nullptr);
  EXPECT_FALSE(flag(1, RecipientRVQNewbieGuide::kSeenKey, false));
}

// Three pictures need two continues and one start. The finish carries id 5, which the welfare
// recipient answers by setting its own flag and opening the centre.
TEST_F(NewbieGuidesTest, TheWelfareGuideOpensTheCentreOnceAndThenNoMore) {
  send(LM_EV_UI_SHOW_WELFARE_SEQUENCE_IMAGE_GUIDE);
  ASSERT_NE(guide(), nullptr);
  EXPECT_EQ(picture(), "image/Icon/CommonGuide/WelfareGuide/pic01_xsyd_fulizhongxin.png");
  EXPECT_EQ(dots(), "oxx");
  press("Btn_continue");
  press("Btn_continue");
  press("Btn_start");
  EXPECT_EQ(heard.take(), std::vector<std::string>{"100571 5,0"});
  EXPECT_TRUE(flag(1, CRecipientWelfareNewbieGuide::kSeenKey, false));
  EXPECT_FALSE(flag(1, RecipientRVQNewbieGuide::kSeenKey, false)) << "the tournament's flag is its own";
  // The centre is opened by a command through the URL handler, not by an event, which is why
  // take() above holds the finish alone.
  EXPECT_EQ(urls->gone, std::vector<std::string>{"llcustom@welfare_ui 1"});
  send(LM_EV_UI_SHOW_WELFARE_SEQUENCE_IMAGE_GUIDE);
  EXPECT_EQ(guide(), nullptr) << "seen once: not again";
}

// Every guide sends the same continue and finish events, so a recipient must compare the id before
// it acts. Ids 3 and 6 belong to neither recipient, and nothing may follow from them: no flag, no
// pictures, no command.
TEST_F(NewbieGuidesTest, AnotherGuidesFinishChangesNoFlag) {
  for (int other : {3, 6}) {
    send(LM_EV_UI_GUIDE_SEQUENCE_IMAGE_FINISH_BTN_CLICK, other);
    send(LM_EV_UI_GUIDE_TIPS_CONTINUE, other);
  }
  EXPECT_FALSE(flag(1, RecipientRVQNewbieGuide::kSeenKey, false));
  EXPECT_FALSE(flag(1, CRecipientWelfareNewbieGuide::kSeenKey, false));
  EXPECT_EQ(guide(), nullptr) << "no pictures for another guide's continue";
  EXPECT_EQ(urls->gone, std::vector<std::string>{});
}

// With no pictures the first page is already the last, so the start button must show at once or
// the guide could not be finished.
TEST_F(NewbieGuidesTest, APictureGuideWithoutPicturesOffersStartAtOnce) {
  NDisplay::CommonGuideSequenceData empty;
  empty.nGuideID = 6;
  // This value is handed back as the second number of the finish event, "100571 6,17"; the guides
  // opened by the recipients give 0 there.
  empty.nValue = 17;
  NDisplay::DisplayServices::guidePanels->showSequence(empty);
  settle(12);
  ASSERT_NE(guide(), nullptr);
  EXPECT_TRUE(shows("Btn_start"));
  EXPECT_FALSE(shows("Btn_continue"));
  press("Btn_start");
  EXPECT_EQ(heard.take(), std::vector<std::string>{"100571 6,17"});
}

// The skip takes two steps: the button opens a dialog, and only its confirmation sends the skip
// event and closes the guide.
TEST_F(NewbieGuidesTest, TheUnlockingVariantAsksBeforeItIsSkipped) {
  showUnlockingTips();
  ASSERT_NE(guide(), nullptr);
  EXPECT_FALSE(shows("Label_text_2")) << "no second text";
  EXPECT_NE(part("Img_upguang_effect"), nullptr) << "the variant's own layout";
  press("Btn_skip");
  EXPECT_EQ(heard.take(), std::vector<std::string>{}) << "not before the question is answered";
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  ASSERT_NE(dialogs->getCurrentDialog(), nullptr);
  EXPECT_EQ(dialogs->getCurrentDialog()->getDialogId(), CommonGuideTipsPanelEx::kSkipDialogId);
  Widget* ok = dialogs->getCurrentDialog()->getRootWidget()->getOffspringByName("Btn_queding_tips");
  ASSERT_NE(ok, nullptr);
  // press() cannot be used for this button, since it searches below the guide's root and the
  // button belongs to the dialog.
  clickOn(ok);
  settle(12);
  EXPECT_EQ(heard.take(), std::vector<std::string>{"100569 1,0"});
  EXPECT_EQ(guide(), nullptr);
}

// The unlocking variant's lights and ribbon hang on the middle line of its page, behind the
// title, and not at a corner of their holders.
TEST_F(NewbieGuidesTest, TheUnlockingVariantsLightsSitOnThePagesMiddleLine) {
  showUnlockingTips();
  ASSERT_NE(guide(), nullptr);
  Widget* page = part("Img_guide_bg");
  ASSERT_NE(page, nullptr);
  // The page and the effects have different parents, so both are compared in world coordinates.
  const cocos2d::CCRect box = viewinput::WorldBox(page);
  struct Case {
    const char* holder;
    int tag;
  };
  const Case cases[] = {{"Img_upguang_effect", CommonGuideTipsPanelEx::kTagTopLight},
                        {"Img_diguang_effect", CommonGuideTipsPanelEx::kTagBackLight},
                        {"Img_diguang_effect", CommonGuideTipsPanelEx::kTagRibbons}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.holder) + " " + std::to_string(c.tag));
    ASSERT_NE(part(c.holder), nullptr);
    // Two of the effects share one holder, so the tag, not the holder's name, tells them apart.
    cocos2d::CCNode* effect = part(c.holder)->getNodeByTag(c.tag);
    ASSERT_NE(effect, nullptr);
    const cocos2d::CCPoint at = effect->getPositionInWorld();
    // The tolerance is 2% of the page's width: on a page 1000 wide an effect may be 20 off the
    // middle.
    EXPECT_NEAR(at.x, box.getMidX(), box.size.width * 0.02f) << "off the page's middle line";
    EXPECT_GT(at.y, box.getMidY()) << "in the page's upper half, behind the title";
    EXPECT_LT(at.y, box.getMaxY());
  }
}

}  // namespace
}  // namespace lobbyscreen
