// The bankrupt-care popup as a player meets it: the server's notice is in the store, the round
// shop or the behaviour raises 100223, the popup shows the section of the notice's offer with its
// text, and the section's button, clicked through the window, carries the offer out: the relief
// reward through the real mission behaviour, an in-app command, or the bean-pool room. A player
// with enough diamonds never sees it.
#include "Display/CommonRecipient/RecipientBankruptCare.h"

#include <gtest/gtest.h>

#include "CarePanelsWorld.h"
#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/PlayerData.h"
#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichText.h"
#include "engine/core/base/CCArray.h"
#include "support/LogCapture.h"

namespace carepanels {
namespace {

using Care = CRecipientBankruptCare;

// Starts every test with a player the care is meant for: 5 diamonds against a limit of 20. A test
// then puts a notice in the store, raises the event and reads the panel, the log, the commands and
// the statistics.
class BankruptCareTest : public CareFixture {
protected:
  void SetUp() override {
    CareFixture::SetUp();
    // The limit lives in a shared singleton that outlasts the test, so the old value is kept for
    // TearDown.
    m_savedLimit = LMCommonInfoManager::getInstance()->m_nBankruptDiamondNum;
    LMCommonInfoManager::getInstance()->m_nBankruptDiamondNum = 20;
    LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0)->m_n64Diamond = 5;
    // The recipient is made inside the callback, and m_care keeps a plain pointer to it, through
    // which the helpers below reach the panel.
    enterPanels([this] {
      m_care = new Care();
      return std::vector<NDisplay::CRecipient*>{m_care};
    });
  }
  void TearDown() override {
    store()->resetAllData();
    LMCommonInfoManager::getInstance()->m_nBankruptDiamondNum = m_savedLimit;
    LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0)->m_n64Diamond = 0;
    CareFixture::TearDown();
  }
  static CBankruptCareInfoManager* store() { return LMDataManager::GetInstancePtr()->getBankruptCareInfoManager(); }
  // Only fills the store; nothing appears until show() raises the event. Every notice carries both
  // the command address and the task id, whatever its type, so a test can tell that the type alone
  // picks which of them the button uses.
  static void notice(int type, const std::string& content, bool utf8 = true, bool rich = false) {
    BankruptCareInfo info;
    info.m_eType = type;
    info.m_strTitle = "care";
    info.m_strContent = content;
    info.m_strFakeUrl = "llcustom@openshop~2";
    info.m_bUTF8 = utf8;
    info.m_bRichContent = rich;
    info.m_nTaskID = 4711;
    store()->setData(info);
  }
  void show() {
    raise(LM_EV_UTE_SHOW_BANKRUPT_CARE);
    frames(2);
  }
  cocos2d::ui::Widget* panel() { return m_care->getPanel(); }
  cocos2d::ui::Widget* part(const char* name) { return FindIn(panel(), name); }
  // The rich text's runs, as "text/red".
  std::string richText() {
    // The cast gives null both for a missing part and for a part of another class, and the
    // placeholder then shows up in the failed comparison.
    auto* rich = dynamic_cast<cocos2d::ui::RichText*>(part(Care::kRichText));
    if (!rich) return "<no rich text>";
    std::string text;
    for (cocos2d::ui::RichElement* element : rich->getElements()) {
      text += "[" + element->getText();
      // Only text runs have a colour; other elements are listed by their text alone. Red is enough
      // to tell the tests' two colours apart: ff0000 gives 255 and 00ff00 gives 0.
      if (auto* run = dynamic_cast<cocos2d::ui::RichElementText*>(element))
        text += "/" + std::to_string(run->getTextColor().r);
      text += "]";
    }
    return text;
  }

  Care* m_care = nullptr;
  int32_t m_savedLimit = 0;
};

// One row per notice type: what is shown, what is clicked and what must come of it. The mission
// text is only tested for being empty, so "yes" is a mark and is never compared with the log.
struct OfferCase {
  int type;
  const char* section;
  const char* button;
  const char* command;  // the in-app command run, "" for none
  const char* mission;  // the mission request logged, "" for none
  const char* statistic;
};

class BankruptCareOffers : public BankruptCareTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(BankruptCareOffers, TheNoticesSectionIsShownAndItsButtonCarriesTheOfferOut) {
  const OfferCase& c = GetParam();
  // Set for all three types although only the bean-pool offer uses it, so the last check can show
  // that carrying out an offer leaves the id alone.
  store()->setSceneId(305);
  notice(c.type, "you are out of beans");
  // Has to start before show(), since the line with the notice's details is logged while the popup
  // opens.
  lmtest::LogCapture capture;
  show();
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(Shown(panel()));
  EXPECT_EQ(panel()->getParent(), scene()->getBody(2));
  // All three sections are looked at for each type, so a second section left visible fails as well
  // as a missing one.
  for (const char* section : {Care::kSectionReward, Care::kSectionGo, Care::kSectionTaodou})
    EXPECT_EQ(Shown(part(section)), std::string(section) == c.section) << section;
  EXPECT_EQ(popuptest::LabelText(part(Care::kLabel)), "you are out of beans");
  EXPECT_TRUE(Shown(part(Care::kLabel)));
  EXPECT_EQ(statistics(), (Lines{"27100,27101"}));
  // The lengths follow from the notice: "care" has 4 characters and "you are out of beans" has 20.
  EXPECT_TRUE(capture.contains("nType=" + std::to_string(c.type) +
                               ", TitleLen=4, FakeStr=llcustom@openshop~2, ContentLen=20, bUTF8=1, taskidlen=4711"));

  clickOn(part(c.button));
  EXPECT_FALSE(Shown(panel()));
  EXPECT_EQ(m_urls.calls, std::string(c.command).empty() ? Lines{} : Lines{c.command});
  // Compares two truths: the request must be logged for the relief offer and must be absent for
  // the other two.
  EXPECT_EQ(capture.contains("reqMissionGetRewardCgi nMissionID:4711"), !std::string(c.mission).empty());
  EXPECT_EQ(statistics(), (Lines{"27100,27101", c.statistic}));
  EXPECT_FALSE(store()->getData().m_bHasData) << "the notice is consumed";
  EXPECT_EQ(store()->getSceneId(), 305) << "the bean pool stays";
}

// Type 101 asks for the reward of task 4711, type 100 runs the address the notice brought, and
// type 102 builds its command from the stored scene id, 305.
INSTANTIATE_TEST_SUITE_P(
    Types, BankruptCareOffers,
    ::testing::Values(OfferCase{101, Care::kSectionReward, Care::kBtnReward, "", "yes", "27100,27102"},
                      OfferCase{100, Care::kSectionGo, Care::kBtnGo, "llcustom@openshop~2 1", "", "27100,27103"},
                      OfferCase{102, Care::kSectionTaodou, Care::kBtnTaodou, "llcustom@intoroom~305 1", "",
                                "27100,27104"}));

TEST_F(BankruptCareTest, APlayerWithDiamondsUpToTheLimitSeesNothingAndTheCareIsDropped) {
  struct Case {
    int64_t diamonds;
    bool shown;
  };
  // The limit is 20 and reaching it is enough to be refused: 19 sees the popup, 20 does not. A
  // negative count is simply below the limit.
  for (const Case& c : {Case{19, true}, Case{20, false}, Case{21, false}, Case{-1, true}}) {
    SCOPED_TRACE(c.diamonds);
    LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0)->m_n64Diamond = c.diamonds;
    // Scene id and notice are stored anew in each round, because a refused player loses both (the
    // id goes to 0) and closing the popup consumes the notice.
    store()->setSceneId(305);
    notice(100, "help");
    show();
    EXPECT_EQ(Shown(panel()), c.shown);
    EXPECT_EQ(store()->getData().m_bHasData, c.shown);
    EXPECT_EQ(store()->getSceneId(), c.shown ? 305 : 0);
    // Closes what was shown, so the next round starts from a hidden panel.
    if (c.shown) clickOn(part(Care::kBtnClose));
  }
}

// No scene id is stored here, so the button finds no room to enter. The click then adds no
// statistic of its own; only the pair from showing remains.
TEST_F(BankruptCareTest, TheBeanPoolOfferWithoutARoomOnlyClosesAndDropsTheNotice) {
  notice(102, "go earn beans");
  show();
  ASSERT_TRUE(Shown(part(Care::kSectionTaodou)));
  lmtest::LogCapture capture;
  clickOn(part(Care::kBtnTaodou));
  EXPECT_FALSE(Shown(panel()));
  EXPECT_TRUE(capture.contains("CRecipientBankruptCare::onTouchBtnOK: not found taodou sceneID"));
  EXPECT_TRUE(m_urls.calls.empty());
  EXPECT_EQ(statistics(), (Lines{"27100,27101"}));
  EXPECT_FALSE(store()->getData().m_bHasData);
}

// Closing uses the notice up just as an offer does, but reports no second statistic. The unknown
// type comes after that, when the panel already exists, so the check is that it stays hidden.
TEST_F(BankruptCareTest, CloseAndUnknownTypesHideThePanelWithoutAnOffer) {
  notice(101, "relief");
  show();
  clickOn(part(Care::kBtnClose));
  EXPECT_FALSE(Shown(panel()));
  EXPECT_FALSE(store()->getData().m_bHasData);
  EXPECT_EQ(statistics(), (Lines{"27100,27101"}));

  lmtest::LogCapture capture;
  notice(7, "strange");
  show();
  EXPECT_FALSE(Shown(panel()));
  EXPECT_TRUE(capture.contains("CRecipientBankruptCare::showUI, unKnown info.m_eType 7"));
  EXPECT_TRUE(m_urls.calls.empty());
}

// Rich text: carets become spaces and dollars number signs; the label keeps both. The second
// show reuses the panel and the one rich text.
TEST_F(BankruptCareTest, RichTextReplacesCaretsAndDollarsAndIsMadeOnce) {
  // The replacement covers the markup as well as the words: the tag becomes <font
  // color="#ff0000">, which can then be parsed, and "pay^now$1" becomes "pay now#1".
  notice(100, "<font^color=\"$ff0000\">pay^now$1</font>", true, true);
  show();
  cocos2d::ui::Widget* first = panel();
  EXPECT_EQ(richText(), "[pay now#1/255]");
  EXPECT_TRUE(Shown(part(Care::kRichText)));
  EXPECT_FALSE(Shown(part(Care::kLabel)));
  clickOn(part(Care::kBtnClose));

  notice(100, "<font^color=\"$00ff00\">again^and$again</font>", true, true);
  show();
  EXPECT_EQ(panel(), first);
  EXPECT_EQ(richText(), "[again and#again/0]");
  // Counts the rich texts beside the label by name; making a new one on each show would give 2
  // here.
  int count = 0;
  cocos2d::CCArray* siblings = part(Care::kLabel)->getParent()->getChildren();
  for (unsigned i = 0; i < siblings->count(); ++i) {
    auto* widget = dynamic_cast<cocos2d::ui::Widget*>(siblings->objectAtIndex(i));
    if (widget && widget->getName() == Care::kRichText) ++count;
  }
  EXPECT_EQ(count, 1);
  clickOn(part(Care::kBtnClose));

  // The same marks with the rich flag off: the text stays untouched, and the reused panel has to
  // switch back from the rich text to the label.
  notice(100, "plain^text$5", true, false);
  show();
  EXPECT_EQ(popuptest::LabelText(part(Care::kLabel)), "plain^text$5");
  EXPECT_TRUE(Shown(part(Care::kLabel)));
  EXPECT_FALSE(Shown(part(Care::kRichText)));
}

// Both notices must end in the same label text. The flag decides whether a conversion runs, and
// running it on the second notice, already UTF-8, would garble it.
TEST_F(BankruptCareTest, GbkContentIsConvertedAndUtf8ContentShownAsItIs) {
  notice(100, "\xc4\xe3\xba\xc3", false, false);
  show();
  EXPECT_EQ(popuptest::LabelText(part(Care::kLabel)), "你好");
  clickOn(part(Care::kBtnClose));
  notice(100, "你好", true, false);
  show();
  EXPECT_EQ(popuptest::LabelText(part(Care::kLabel)), "你好");
}

}  // namespace
}  // namespace carepanels
