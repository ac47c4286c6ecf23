// Tips dialogs made by the dialog manager's factories on fixture layouts: texts, buttons and
// their callbacks through injected clicks, the link line, the count-down and the timer tips.
#include <gtest/gtest.h>

#include "Data/Sub/ShopData.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichText.h"
#include "Source/GUI/TimerTipsDialog.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/core/label/CCLabelFreeType.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "support/DisplayStandIns.h"
#include "support/LogCapture.h"
#include "support/SettableClock.h"
#include "ToolkitFixture.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace toolkittest {
namespace {

// Records the dialog callbacks as "name id shown?".
class Target : public CCObject {
public:
  void onConfirm(int id, LMDialogBase* dialog) { record("confirm", id, dialog); }
  void onCancel(int id, LMDialogBase* dialog) { record("cancel", id, dialog); }
  void onClose(int id, LMDialogBase* dialog) { record("close", id, dialog); }
  void onShown(LMDialogBase* dialog) { calls.push_back(std::string("shown ") + (dialog ? "dialog" : "null")); }
  // The hidden state is read at the moment of the call, so the recorded word tells whether the
  // dialog closed before or after its callback.
  void record(const char* what, int id, LMDialogBase* dialog) {
    calls.push_back(std::string(what) + " " + std::to_string(id) + (dialog->isHidden() ? " hidden" : " open"));
  }
  std::vector<std::string> calls;
};

class TipsDialogTest : public ToolkitFixture {
protected:
  // The base set-up must come first, since the program layer is added to the scene it makes.
  void SetUp() override {
    ToolkitFixture::SetUp();
    addProgramLayer();
  }
  LMDialogManager* manager() { return LMDialogManager::getInstance(); }
  // The standard tips layout: confirm at (100,100), cancel at (300,100), close at (500,100).
  std::string writeTipsLayout(const std::string& file) {
    lmtest::LayoutBuilder layout(kWidth, kHeight);
    // Action tag 9 ties this root to the two animations below, which address node 9.
    auto& root = layout.root("Layout", "Panel_tips").size(kWidth, kHeight).actionTag(9);
    // With the anchor at its lower left corner this button covers x 100 to 200 and y 100 to 150,
    // so the tests click its middle at (150,125). Cancel and close are hit at (350,125) and
    // (550,125) in the same way.
    root.child("Button", "Btn_QueDing_Playing").size(100, 50).pos(100, 100).anchor(0, 0).touch();
    root.child("Button", "Btn_QuXiao_Playing").size(100, 50).pos(300, 100).anchor(0, 0).touch();
    root.child("Button", "Btn_close").size(100, 50).pos(500, 100).anchor(0, 0).touch();
    root.child("Label", "Txt_WenZi_Playing").pos(400, 400).option("text", "layout text");
    root.child("Label", "Txt_Second").pos(400, 350);
    root.child("Label", "Txt_CuoWuMa").pos(400, 300).option("text", "code");
    root.child("Label", "Label_count").pos(400, 250);
    root.child("Label", "Label_richtxt_URL").pos(100, 500).anchor(0, 0).option("fontSize", 14);
    root.child("LabelAtlas", "LabelAtlas_zuanshu").pos(400, 200);
    root.child("ImageView", "Img_icon").pos(600, 400);
    // Two frames of 0.1 seconds make the appear last 0.2 seconds, and the disappear likewise.
    // Tests that run 0.25 seconds are therefore past the end of either.
    layout.action("Panel_chuxian", 0.1).node(9).fade(0, 0).fade(2, 255);
    layout.action("Panel_xiaoshi", 0.1).node(9).fade(0, 255).fade(2, 0);
    m_dir.write(file, layout.json());
    return file;
  }
  // Null comes back for a dialog without a root, for an unknown name and for a widget of another
  // type, so a test can assert on one value.
  template <class T>
  T* widget(LMDialogBase* dialog, const char* name) {
    return dialog->getRootWidget() ? dynamic_cast<T*>(dialog->getRootWidget()->getOffspringByName(name)) : nullptr;
  }
  std::string text(LMDialogBase* dialog, const char* name) {
    Label* label = widget<Label>(dialog, name);
    // A missing label gives a marker text, which keeps it apart from a label that is there but
    // empty.
    return label ? label->getStringValue() : "<none>";
  }
  // As a fixture member the target outlives the dialogs, which TearDown takes out of the scene
  // before the members are destroyed.
  Target m_target;
};

TEST_F(TipsDialogTest, FactoriesMakeTheKindsOnTheirLayoutsWithTheStandardNames) {
  struct Case {
    int kind;
    const char* layout;
    const char* expected;
  };
  // A null layout selects the file by kind, 0 for Tips_2 and 1 for Tips_1; a given path wins over
  // the kind.
  const Case cases[] = {
      {0, nullptr, "image/UI/Tips_1/Tips_2.json"},
      {1, nullptr, "image/UI/Tips_1/Tips_1.json"},
      {1, "ui/own.json", "ui/own.json"},
  };
  for (const Case& c : cases) {
    LMTipsDialog* d = manager()->createTipsDialog(m_root, c.kind, c.layout);
    ASSERT_NE(d, nullptr) << c.kind;
    EXPECT_EQ(d->getLayoutFile(), c.expected);
    std::vector<std::string> names;
    for (const auto& e : d->getButtonEntries()) names.push_back(e.strName);
    EXPECT_EQ(names, (std::vector<std::string>{"Btn_QueDing_Playing", "Btn_QuXiao_Playing", "Txt_CuoWuMa"}));
    LMTipsDialogWithTextCountdown* cd = manager()->createCountdownTipsDialog(m_root, c.kind, c.layout, true);
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->getLayoutFile(), c.expected);
    EXPECT_EQ(cd->getButtonEntries().size(), 3u);
    EXPECT_EQ(cd->getBackGroundColorType(), LAYOUT_COLOR_NONE);
  }
  // These factories know kinds 0 and 1 only; the neighbours 2 and -1 give null, and so does a null
  // owner in the two calls after them.
  EXPECT_EQ(manager()->createTipsDialog(m_root, 2, nullptr), nullptr);
  EXPECT_EQ(manager()->createCountdownTipsDialog(m_root, -1, nullptr, false), nullptr);
  EXPECT_EQ(manager()->createTimerTipsDialog(nullptr, nullptr), nullptr);
  EXPECT_EQ(manager()->createCountdownDialog(nullptr, nullptr, false), nullptr);
  LMTipsDialogWithTextCountdown* plain = manager()->createCountdownDialog(m_root, nullptr, false);
  ASSERT_NE(plain, nullptr);
  // This factory, called with false, gives no button entries and a solid background, where the
  // countdown tips above, made with true, have three entries and no background colour.
  EXPECT_TRUE(plain->getButtonEntries().empty());
  EXPECT_EQ(plain->getBackGroundColorType(), LAYOUT_COLOR_SOLID);
  EXPECT_EQ(plain->getBackGroundColorOpacity(), 153);
  LMTipsDialog* tips = manager()->createTipsDialog(m_root, 1, nullptr);
  EXPECT_EQ(tips->getBackGroundColorOpacity(), 190);
  EXPECT_EQ(tips->getSize(), CCSize(1440, 810));
  EXPECT_EQ(tips->getZOrder(), 100);
  // Unlike createTipsDialog, this factory does not refuse an unknown kind: 99 falls back to the
  // layout of kind 1.
  LMTipsDialogShowCallback* shown =
      manager()->createTipsDialogShowCallback(m_root, 99, nullptr, &m_target, dialogshowcallback(Target::onShown));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getLayoutFile(), "image/UI/Tips_1/Tips_1.json");
}

TEST_F(TipsDialogTest, TheDisplayFrameworksConfirmationShowsATipsDialogWhoseOkRunsTheAction) {
  NDisplay::IDialogManager* seam = NDisplay::DisplayServices::dialogManager;
  ASSERT_NE(seam, nullptr);
  int confirmed = 0;
  // The names stand in the order setControlNames takes them: confirm, cancel, text, close, then
  // two that are left empty here.
  ASSERT_TRUE(
      seam->showConfirmTips(m_root, 1, writeTipsLayout("ui/tips.json"),
                            {"Btn_QueDing_Playing", "Btn_QuXiao_Playing", "Txt_WenZi_Playing", "Btn_close", "", ""},
                            "quit$now?", [&confirmed] { ++confirmed; }));
  EXPECT_TRUE(seam->hasCurrentDialog());
  auto* d = dynamic_cast<LMTipsDialog*>(manager()->getCurrentDialog());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(text(d, "Txt_WenZi_Playing"), "quit\nnow?");
  // The appear must be over before the click, because a hide during it is ignored and the dialog
  // would stay current.
  run(0.25f);
  click(350, 125);  // cancel: closes only
  EXPECT_EQ(confirmed, 0);
  // The manager lets the dialog go only when its disappear has ended, so the check for no current
  // dialog has to wait.
  run(0.25f);
  EXPECT_FALSE(seam->hasCurrentDialog());
  ASSERT_TRUE(
      seam->showConfirmTips(m_root, 1, "ui/tips.json",
                            {"Btn_QueDing_Playing", "Btn_QuXiao_Playing", "Txt_WenZi_Playing", "Btn_close", "", ""},
                            "again", [&confirmed] { ++confirmed; }));
  run(0.25f);
  click(150, 125);
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(seam->showConfirmTips(m_root, 7, "ui/tips.json", {}, "", [] {})) << "no such kind";
}

TEST_F(TipsDialogTest, DollarSignsSeparateLinesWithoutEmptyOnes) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // Empty pieces vanish at the start, at the end and between two dollar signs, so "$a$$b$" gives
  // two lines. A piece holding only a space is kept as a line, and a tab becomes a space.
  const Case cases[] = {
      {"$a$$b$", "a\nb"}, {"one", "one"}, {"a\tb$c", "a b\nc"}, {"$$", ""}, {"x$ $y", "x\n \ny"},
  };
  for (const Case& c : cases) EXPECT_EQ(LMTipsDialog::joinDollarLines(c.text), c.shown) << c.text;
}

TEST_F(TipsDialogTest, ShowingFillsTheTextsPicturesAndTheBuyPowerPrice) {
  // The shop data is a singleton that outlives the test, so the list is emptied to make the goods
  // below its only entry.
  ShopDataManager::getInstancePtr()->m_mapGoodData[4].clear();
  GoodData goods;
  goods.m_nGoodSeq = 300;
  goods.m_fPrice = 12.9f;
  ShopDataManager::getInstancePtr()->m_mapGoodData[4].push_back(goods);
  LMTipsDialog* d = manager()->createTipsDialog(m_root, 1, writeTipsLayout("ui/tips.json").c_str());
  d->setControlNames("Btn_QueDing_Playing", "Btn_QuXiao_Playing", "Txt_WenZi_Playing", "Btn_close", "Txt_Second", "");
  d->setTipsTextEx("$first$$line$", "", false);
  // The flag asks for conversion: the four GBK bytes must arrive in the label as six bytes of
  // UTF-8.
  d->addTextItem("Label_count", "\xc4\xe3\xba\xc3", true);  // GBK
  // No widget has this name; the item must be passed over without disturbing the others.
  d->addTextItem("Missing", "skipped", false);
  // The price is filled in for this dialog name, so it has to be set before the show.
  d->setDialogName("buyPower_AiXin_Tips", 3);
  d->show();
  EXPECT_EQ(text(d, "Txt_WenZi_Playing"), "first\nline");
  EXPECT_EQ(text(d, "Txt_Second"), "");
  EXPECT_EQ(text(d, "Label_count"), "\xe4\xbd\xa0\xe5\xa5\xbd");
  // The layout gives this label the text "code", yet showing the dialog hides it.
  EXPECT_FALSE(widget<Widget>(d, "Txt_CuoWuMa")->isVisible());
  ASSERT_NE(widget<LabelAtlas>(d, "LabelAtlas_zuanshu"), nullptr);
  // The price is cut, not rounded: 12.9 shows as 12.
  EXPECT_EQ(widget<LabelAtlas>(d, "LabelAtlas_zuanshu")->getStringValue(), "12");
  // The owner passed in is the root panel, but the dialog is attached to the body panel inside it.
  EXPECT_EQ(d->getParent(), m_body);
}

TEST_F(TipsDialogTest, AMissingLayoutStillShowsAnEmptyDialogAndLogs) {
  lmtest::LogCapture log;
  // Creation succeeds without the file because the layout is only read by the show, which is where
  // the error is logged.
  LMTipsDialog* d = manager()->createTipsDialog(m_root, 1, "ui/none.json");
  d->show();
  EXPECT_TRUE(log.contains("[onShow]: root null! res=ui/none.json"));
  EXPECT_FALSE(d->isHidden());
  EXPECT_EQ(d->getRootWidget(), nullptr);
}

TEST_F(TipsDialogTest, CallbacksAreReplacedByNameAndEmptyNamesAreKept) {
  LMTipsDialog* d = manager()->createTipsDialog(m_root, 1, nullptr);
  d->setButtonCallbacks(&m_target, dialogcallback(Target::onConfirm), dialogcallback(Target::onCancel));
  // A known name has its callback replaced in place, while an empty name never matches and is
  // appended. Three standard entries plus two empty ones make the five counted below.
  d->addButtonCallback("Btn_QueDing_Playing", &m_target, dialogcallback(Target::onClose));
  d->addButtonCallback("", &m_target, dialogcallback(Target::onClose));
  d->addButtonCallback("", nullptr, nullptr);
  const auto& entries = d->getButtonEntries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_TRUE(entries[0].pfnCallback == dialogcallback(Target::onClose));
  EXPECT_TRUE(entries[1].pfnCallback == dialogcallback(Target::onCancel));
  EXPECT_TRUE(entries[2].pfnCallback == dialogcallback(Target::onCancel)) << "the close control cancels";
  EXPECT_EQ(entries[3].strName, "");
  EXPECT_EQ(entries[4].strName, "");
  // Names set afterwards take the callbacks of the three buttons away.
  d->setControlNames("Btn_QueDing_Playing", "Btn_QuXiao_Playing", "Txt_WenZi_Playing", "Txt_CuoWuMa", "", "");
  // Names therefore have to be set before callbacks; the other order leaves the buttons without
  // any.
  EXPECT_EQ(d->getButtonEntries()[0].pTarget, nullptr);
  EXPECT_EQ(d->getButtonEntries()[1].pfnCallback, nullptr);
  // This variant gives the close control a callback of its own instead of sharing the cancel one.
  d->setButtonCallbacksEx(&m_target, dialogcallback(Target::onConfirm), dialogcallback(Target::onCancel),
                          dialogcallback(Target::onClose));
  EXPECT_TRUE(d->getButtonEntries()[2].pfnCallback == dialogcallback(Target::onClose));
}

TEST_F(TipsDialogTest, ButtonsCloseThenCallBackAndClicksDuringAnimationsFollowTheirRule) {
  LMTipsDialog* d = manager()->createTipsDialog(m_root, 1, writeTipsLayout("ui/tips.json").c_str());
  d->setControlNames("Btn_QueDing_Playing", "Btn_QuXiao_Playing", "Txt_WenZi_Playing", "Btn_close", "", "");
  d->setButtonCallbacks(&m_target, dialogcallback(Target::onConfirm), dialogcallback(Target::onCancel));
  d->setDialogId(17);
  d->retain();  // looked at after the manager let it go
  d->show();
  ASSERT_TRUE(d->isAnimating());
  click(150, 125);  // during the appear: called, and the hide is ignored
  // The word "open" shows that the callback ran although the hide before it had no effect.
  EXPECT_EQ(m_target.calls, (std::vector<std::string>{"confirm 17 open"}));
  EXPECT_FALSE(d->isHidden());
  run(0.25f);
  click(550, 125);  // the close control: hidden first, then the cancel callback
  EXPECT_EQ(m_target.calls, (std::vector<std::string>{"confirm 17 open", "cancel 17 hidden"}));
  // The dialog counts as hidden from the start of its disappear, so hidden and animating are both
  // true here.
  EXPECT_TRUE(d->isAnimating());
  click(350, 125);  // during the disappear: nothing
  EXPECT_EQ(m_target.calls.size(), 2u);
  run(0.25f);
  step();
  EXPECT_EQ(d->getParent(), nullptr);
  // Balances the retain above; until then the test's own reference keeps the detached dialog
  // readable.
  d->release();
}

TEST_F(TipsDialogTest, AButtonWithoutCallbackOnlyCloses) {
  LMTipsDialog* d = manager()->createTipsDialog(m_root, 1, writeTipsLayout("ui/tips.json").c_str());
  d->setControlNames("Btn_QueDing_Playing", "Btn_QuXiao_Playing", "Txt_WenZi_Playing", "Btn_close", "", "");
  // Without animation the dialog takes clicks and closes at once, so no time has to be run around
  // the click.
  d->setAnimated(false);
  d->show();
  click(150, 125);
  EXPECT_TRUE(d->isHidden());
  EXPECT_TRUE(m_target.calls.empty());
}

TEST_F(TipsDialogTest, ALayoutSharedByTwoNamingsShowsTheSetOfTheDialogsConfirmButton) {
  // Two sets at the same place: the one named after this dialog's buttons shows and takes the click.
  lmtest::LayoutBuilder layout(kWidth, kHeight);
  auto& root = layout.root("Layout", "Panel_tips").size(kWidth, kHeight);
  for (const char* set : {"Pnl_ControlSet_Message", "Pnl_ControlSet_Table"}) {
    auto& panel = root.child("Layout", set).size(kWidth, kHeight).anchor(0, 0);
    const bool table = std::string(set) == "Pnl_ControlSet_Table";
    // Both buttons lie on the same spot, so the click at (150,125) can tell them apart only if one
    // set is invisible.
    panel.child("Button", table ? "Btn_queding_tips" : "Btn_QueDing_Playing")
        .size(100, 50)
        .pos(100, 100)
        .anchor(0, 0)
        .touch();
  }
  m_dir.write("ui/shared.json", layout.json());
  const struct {
    const char* confirm;
    bool message, table;
  } kCases[] = {{"Btn_queding_tips", false, true}, {"Btn_QueDing_Playing", true, false}, {"Btn_none", false, false}};
  // The third case names a button found in neither set: both sets are hidden and the click must
  // reach nothing.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.confirm);
    m_target.calls.clear();
    LMTipsDialog* d = manager()->createTipsDialog(m_root, 1, "ui/shared.json");
    d->setControlNames(c.confirm, "", "", "", "", "");
    d->setButtonCallbacks(&m_target, dialogcallback(Target::onConfirm), nullptr);
    d->setAnimated(false);
    d->show();
    ASSERT_NE(d->getRootWidget(), nullptr);
    EXPECT_EQ(d->getRootWidget()->getChildByName("Pnl_ControlSet_Message")->isVisible(), c.message);
    EXPECT_EQ(d->getRootWidget()->getChildByName("Pnl_ControlSet_Table")->isVisible(), c.table);
    click(150, 125);
    EXPECT_EQ(m_target.calls.size(), c.message || c.table ? 1u : 0u) << "the shown set's button answers";
    // The dialog of the third case is not closed by its click, and one left open could stand in
    // the way of the next show, so each round clears the owner's dialogs.
    manager()->closeDialogsOfOwner(m_root);
    step();
  }
}

TEST_F(TipsDialogTest, TheShowCallbackHearsEachShow) {
  LMTipsDialogShowCallback* d = manager()->createTipsDialogShowCallback(
      m_root, 0, writeTipsLayout("ui/tips.json").c_str(), &m_target, dialogshowcallback(Target::onShown));
  // The callback gets the dialog itself and no id, hence the different record.
  d->show();
  EXPECT_EQ(m_target.calls, (std::vector<std::string>{"shown dialog"}));
}

TEST_F(TipsDialogTest, TheLinkLineShowsTheTextAsItIsAndHandsTheLinkToTheUrlCommands) {
  lmtest::RecordingFakeUrlHandler urls;
  // The markup ends the text with a space, which returns in the shown text further down.
  EXPECT_EQ(LMTipsDialogURL::linkMarkup("Go", "llcustom@open~1"),
            "<a color=\"#30c3ee\" size=\"14\" href=\"llcustom@open~1\">Go </a>");
  LMTipsDialogURL* d = LMTipsDialogURL::create(m_root, writeTipsLayout("ui/tips.json"));
  d->setControlNames("Btn_QueDing_Playing", "Btn_QuXiao_Playing", "Txt_WenZi_Playing", "Btn_close", "", "");
  d->setAnimated(false);
  // Quotes would end an attribute and angle brackets would open a tag if they were pasted into the
  // markup unchanged.
  d->setLink("a\"<b>", "llcustom@shop~\"x\"<y>");
  d->show();
  step();
  // The layout has no widget of this name. Showing adds it and hides the label that marks its
  // place.
  RichText* rich = widget<RichText>(d, "RichTxt_URL");
  ASSERT_NE(rich, nullptr);
  EXPECT_FALSE(widget<Widget>(d, "Label_richtxt_URL")->isVisible());
  EXPECT_TRUE(widget<Widget>(d, "Btn_close")->isVisible());
  std::string shown;
  for (RichElement* e : rich->getElements()) shown += e->getText();
  EXPECT_EQ(shown, "a\"<b> ") << "quotes and angle brackets stay text";
  const CCSize size = rich->getContentSize();
  ASSERT_GT(size.width, 0);
  // A quarter of the width lies well inside the link text, away from the space at its end.
  const CCPoint at = rich->convertToWorldSpace(CCPoint(size.width / 4, size.height / 2));
  click(at.x, at.y);
  EXPECT_EQ(urls.gone, (std::vector<std::string>{"llcustom@shop~\"x\"<y> 1"}));
  EXPECT_FALSE(d->isHidden()) << "the dialog stays open";
}

TEST_F(TipsDialogTest, TheCountDownShowsMinutesAndSecondsAndClosesAtItsEnd) {
  struct Case {
    int seconds;
    const char* shown;
  };
  // Two digits of minutes reach up to 59:59, so 3600 seconds leave the label empty, while 0 still
  // shows as "00:00".
  const Case cases[] = {{3599, "59:59"}, {65, "01:05"}, {3600, ""}, {0, "00:00"}};
  lmtest::ScopedClock clock;
  for (const Case& c : cases) {
    LMTipsDialogWithTextCountdown* d = manager()->createCountdownTipsDialog(m_root, 1, "ui/tips.json", false);
    // Writing the file after creating the dialog still works, since the layout is read by the
    // show.
    writeTipsLayout("ui/tips.json");
    d->setCountdownLabelName("Label_count");
    d->setCountdownSeconds(c.seconds);
    d->setAnimated(false);
    d->show();
    EXPECT_EQ(text(d, "Label_count"), c.shown) << c.seconds;
    // Each dialog is hidden before the next round, so none is left over when the lists are checked
    // below.
    d->hide(false);
  }
  LMTipsDialog* queued = manager()->createTipsDialog(m_root, 1, "ui/tips.json");
  queued->setAnimated(false);
  queued->show();
  LMTipsDialogWithTextCountdown* d = manager()->createCountdownTipsDialog(m_root, 1, "ui/tips.json", false);
  d->setCountdownLabelName("Label_count");
  d->setCountdownSeconds(3);
  d->setAnimated(false);
  d->show();
  // The countdown dialog does not wait its turn: it goes to the at-once list while the queued
  // dialog stays current.
  EXPECT_EQ(manager()->getAtOnceList().size(), 1u) << "beside the queued dialog";
  EXPECT_EQ(manager()->getCurrentDialog(), queued);
  // The test moves the clock and run() only steps frames, so both are needed: the first changes
  // the time left, the second lets a tick notice it. After 1000 ms, 3 seconds have become 2.
  clock.advance(1000);
  run(1.0f);
  EXPECT_EQ(text(d, "Label_count"), "00:02");
  // Now 2500 of the 3000 ms have passed, so the ticks must not close it yet; the next 500 reach
  // the end exactly.
  clock.advance(1500);
  run(1.0f);
  EXPECT_FALSE(d->isHidden()) << "half a second before its end";
  clock.advance(500);
  run(1.0f);
  EXPECT_TRUE(d->isHidden()) << "closed in the first tick at its end";
  EXPECT_TRUE(manager()->getAtOnceList().empty());
  EXPECT_EQ(manager()->getCurrentDialog(), queued);
}

TEST_F(TipsDialogTest, TheTimerTipsClosesAfterItsSecondsAndAnnouncesItOnce) {
  lmtest::LayoutBuilder layout(kWidth, kHeight);
  auto& root = layout.root("Layout", "Panel_timer").size(kWidth, kHeight);
  root.child("Label", "Label_wenzi_tips").pos(400, 300).option("fontSize", 20);
  root.child("ImageView", "Img_qingdutips").pos(400, 300);
  root.child("ImageView", "Img_qingdutips_dou").pos(400, 300);
  m_dir.write("ui/timer.json", layout.json());
  LMTimerTipsDialog* d = manager()->createTimerTipsDialog(m_root, "ui/timer.json");
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->getRootWidget(), nullptr) << "built at init";
  d->retain();  // looked at after the manager let it go
  // The text can be set before the show because this dialog, unlike the other tips, has its
  // widgets from init on.
  d->setTipsText("short", false);
  Label* label = widget<Label>(d, "Label_wenzi_tips");
  // The dialog sets its own font size over the 20 given in the layout.
  EXPECT_EQ(label->getFontSize(), 16);
  EXPECT_EQ(widget<Widget>(d, "Img_qingdutips")->getSize(), CCSize(300, 77)) << "at least its minimum";
  EXPECT_EQ(widget<Widget>(d, "Img_qingdutips_dou")->getSize(), CCSize(348, 142));
  d->setTipsText(std::string(80, 'w'), false);
  // From here on this local hides the fixture's text() helper.
  const CCSize text = label->getVirtualRenderer()->getContentSize();
  // The text alone must exceed the minimum width of 300, or the sums below could not be told from
  // the minimum. A text 400 wide would give pictures of 520 and 530.
  ASSERT_GT(text.width, 300);
  EXPECT_EQ(widget<Widget>(d, "Img_qingdutips")->getSize().width, text.width + 120);
  EXPECT_EQ(widget<Widget>(d, "Img_qingdutips_dou")->getSize().width, text.width + 130);
  d->show();
  // At 60 steps a second this is 174 steps; the next 12 bring the total to 3.1 seconds, so the
  // close is pinned between 2.9 and 3.1.
  run(2.9f);
  EXPECT_FALSE(d->isHidden());
  run(0.2f);
  EXPECT_TRUE(d->isHidden());
  // The extra two seconds would bring out a second announcement if the timer went on after the
  // close.
  run(2.f);
  EXPECT_EQ(std::count(m_neighbours.offered.begin(), m_neighbours.offered.end(), "7,100231"), 1);
  d->release();
}

}  // namespace
}  // namespace toolkittest
