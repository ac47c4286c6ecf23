// The tournament ticket activation form in the lobby as a player fills it: opened by its local
// event, the entries typed into the real text fields through clicks and keys, the marks while
// typing, the telephone regrouped, a minor's identity refused, the terms box, the confirmation
// view, the hand-over to the logic, the identity on record fixing name and number, the close
// that drops the layout, and no entry ever in the log or on standard output.
#include <gtest/gtest.h>

#include <string>

#include "Data/Sub/MatchDataManager.h"
#include "Display/CommonRecipient/PersonalInfo/PersonalFieldMarks.h"
#include "Display/OuterMain/RecipientRVQTicketActivate.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "framework/Event/EventManager.h"
#include "Display/OuterMain/FormScreen.h"
#include "support/IdentityNumbers.h"
#include "support/LogCapture.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace lobbyscreen {
namespace {

using NDisplay::CRecipientRVQTicketActivate;

// The events the form raises: "<id> <strParam1> n2=<nParam2>".
std::string TicketEventLine(int nEventID, LMFramework::LMEventParam* pParam) {
  // An event whose parameter is null or of another type yields the bare id. An empty strParam1
  // still leaves its blank, so such a line has two blanks before n2, as in the expected
  // explanation event.
  std::string line = std::to_string(nEventID);
  if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
    line += " " + base->strParam1 + " n2=" + std::to_string(base->nParam2);
  return line;
}

// The birth date is eight digits, year, month, day. The second part is fixed, so an expectation
// can rebuild the number that was typed from the date alone.
std::string TicketIdNumber(const std::string& birth) { return lmtest::IdentityNumber(birth, "456"); }

// Each test drives the form through clicks and key input and reads the results from the widgets,
// the ticket record and the recorded events.
class TicketActivateTest : public FormScreenFixture {
protected:
  void SetUp() override {
    FormScreenFixture::SetUp();
    // Short texts of the test's own stand in the string table, so the dialog events can be
    // compared word for word.
    outer()->m_mapStringInfo[CRecipientRVQTicketActivate::kStrUnderAge] = "under age";
    outer()->m_mapStringInfo[CRecipientRVQTicketActivate::kStrAgreeTerms] = "agree first";
    // The match data manager is a singleton that outlives a test: both records are emptied here
    // and again in TearDown, or one test's entries would prefill the next test's form.
    LMMatchDataManager::getInstance()->setOfflineTicketInfo(TOfflineTicketInfo());
    LMMatchDataManager::getInstance()->m_tIdentityInfo = TIdentityInfo();
    heard.record({LM_EV_LOCAL_UI_SHOW_DIALOG, LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION});
  }
  void TearDown() override {
    LMMatchDataManager::getInstance()->setOfflineTicketInfo(TOfflineTicketInfo());
    LMMatchDataManager::getInstance()->m_tIdentityInfo = TIdentityInfo();
    FormScreenFixture::TearDown();
  }

  CRecipientRVQTicketActivate* form() { return panel<CRecipientRVQTicketActivate>(); }
  // The lobby is opened only when none is up, so a second call within a test reopens the form over
  // the same lobby.
  void openForm() {
    if (!lobby()) openLobby();
    CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_SHOW_PRIVATE_FILL, nullptr);
    step();
  }
  cocos2d::ui::Widget* fieldPanel(const char* name) { return control("Pnl_ToFill_Container", name); }
  // The text fields share the name Txt_Content, so one is found only through its row's panel. Null
  // when the panel is missing or the child is not a text field.
  cocos2d::ui::TextField* field(const char* panelName) {
    cocos2d::ui::Widget* holder = fieldPanel(panelName);
    return holder ? dynamic_cast<cocos2d::ui::TextField*>(holder->getOffspringByName("Txt_Content")) : nullptr;
  }
  // Clicks into the field and types the text, one piece per frame.
  void type(const char* panelName, const std::string& text) { typeInto(field(panelName), text); }
  // Each byte goes in as an input of its own with a frame after it, so the text must be ASCII: a
  // multi-byte character would be torn apart.
  void typeEachCharacter(const char* panelName, const std::string& text) {
    clickOn(field(panelName));
    for (char c : text) {
      cocos2d::CCEGLView::sharedOpenGLView()->handleCharInput(std::string(1, c));
      step();
    }
  }
  // The answer is "none" before any check, then "wrong" or "right".
  std::string marks(const char* panelName) { return marksOf(field(panelName)); }
  // Types a valid entry into every field.
  void fillAllValid() {
    // The birth date makes the player 35 at the fixture's clock, so no under-age dialog comes up.
    // The telephone is typed as bare digits; the form itself groups them.
    type("Pnl_Name", "Li Lei");
    type("Pnl_IDCard", TicketIdNumber("19900315"));
    type("Pnl_Telephone", "13800138000");
    type("Pnl_EMail", "li@example.org");
    type("Pnl_Address", "1 Long Road, Springfield");
  }
  screentest::EventRecorder heard{&TicketEventLine};
  // Zone and clock are fixed because the age check turns on the calendar day. As members they are
  // in place before SetUp opens anything.
  lmtest::ScopedTimeZone zone{"UTC0"};
  lmtest::ScopedClock clock;  // 2026-01-01
};

TEST_F(TicketActivateTest, TheEventOpensTheFillViewWithTheStoredEntriesAndNoMarks) {
  // Only two entries are stored; the others must come up empty, and a prefilled field must not be
  // marked as if it had been typed.
  TOfflineTicketInfo stored;
  stored.strName = "Han Meimei";
  stored.strAddress = "2 Short Lane";
  LMMatchDataManager::getInstance()->setOfflineTicketInfo(stored);
  openForm();
  ASSERT_NE(form(), nullptr);
  ASSERT_NE(form()->getFormRoot(), nullptr);
  EXPECT_TRUE(shown("Pnl_ToFill"));
  EXPECT_FALSE(shown("Pnl_ToCheck"));
  EXPECT_EQ(field("Pnl_Name")->getStringValue(), "Han Meimei");
  EXPECT_EQ(field("Pnl_Address")->getStringValue(), "2 Short Lane");
  EXPECT_EQ(field("Pnl_Telephone")->getStringValue(), "");
  for (const auto& row : CRecipientRVQTicketActivate::kFields) {
    EXPECT_EQ(marks(row.panel), "none") << row.panel;
    // The tag carries the field's kind from the kFields table, so table and layout are checked
    // against each other here.
    EXPECT_EQ(field(row.panel)->getTag(), row.kind) << row.panel;
  }
  // The terms box starts out ticked; a later test has to clear it to be refused.
  EXPECT_TRUE(dynamic_cast<cocos2d::ui::CheckBox*>(control("Chk_AgreeProtocol"))->getSelectedState());
  EXPECT_TRUE(field("Pnl_Name")->getPlaceHolderColor() == cocos2d::ccc3(172, 193, 255));
  EXPECT_NE(log, Log{}) << "the lobby's own requests";
}

TEST_F(TicketActivateTest, MarksFollowTheTypingAndTheEleventhDigitRegroupsThePhone) {
  openForm();
  // Read before any field is focused, since the focus takes the place holder away; the end of the
  // test compares with it.
  const std::string placeHolder = field("Pnl_Address")->getPlaceHolder();
  // Ten digits are one short of a number: they stay wrong, and the grouping into 3, 4 and 4 waits
  // for the eleventh.
  typeEachCharacter("Pnl_Telephone", "1380013800");
  EXPECT_EQ(marks("Pnl_Telephone"), "wrong");
  cocos2d::CCEGLView::sharedOpenGLView()->handleCharInput("0");
  step();
  EXPECT_EQ(field("Pnl_Telephone")->getStringValue(), "138 0013 8000");
  EXPECT_EQ(marks("Pnl_Telephone"), "right");
  // Deleting a digit takes one character off the grouped text and leaves the blanks where they
  // are.
  backspace();
  EXPECT_EQ(field("Pnl_Telephone")->getStringValue(), "138 0013 800");
  EXPECT_EQ(marks("Pnl_Telephone"), "wrong");
  // A letter in the last place would bring the text to 13 characters, the length of a complete
  // grouped number; the mark must be wrong all the same.
  typeEachCharacter("Pnl_Telephone", "a");
  EXPECT_EQ(marks("Pnl_Telephone"), "wrong");

  // A name of 65 bytes (63 characters) is wrong, of 64 right.
  type("Pnl_Name", std::string(62, 'n') + "你");
  EXPECT_EQ(marks("Pnl_Name"), "wrong");
  // One backspace removes the whole three-byte character: 65 - 3 = 62 bytes, and the two letters
  // typed next make 64, the longest right name.
  backspace();
  type("Pnl_Name", "nn");
  EXPECT_EQ(field("Pnl_Name")->getStringValue().size(), 64u);
  EXPECT_EQ(marks("Pnl_Name"), "right");
  // Whatever the e-mail holds is right; an address of 128 bytes is right.
  type("Pnl_EMail", "x");
  EXPECT_EQ(marks("Pnl_EMail"), "right");
  type("Pnl_Address", std::string(128, 'a'));
  EXPECT_EQ(marks("Pnl_Address"), "right");

  // Focusing an empty field hides its place holder; leaving it empty brings the place holder
  // back with the wrong marks.
  cocos2d::ui::TextField* address = field("Pnl_Address");
  ASSERT_FALSE(placeHolder.empty());
  // The address still has the focus from the typing above, and 128 backspaces match its 128
  // letters.
  backspace(128);
  EXPECT_EQ(address->getStringValue(), "");
  clickOn(field("Pnl_Name"));  // leaves the address
  EXPECT_EQ(address->getPlaceHolder(), placeHolder);
  EXPECT_EQ(marks("Pnl_Address"), "wrong");
  clickOn(address);
  EXPECT_TRUE(address->isAttached());
  // The shown text differs from the string value: it is the place holder while an empty field is
  // idle and nothing while it is focused.
  EXPECT_EQ(address->getShownText(), "");
  clickOn(field("Pnl_Name"));
  EXPECT_EQ(address->getShownText(), placeHolder);
  EXPECT_EQ(marks("Pnl_Address"), "wrong");
  // None of the wrong marks above raised a dialog; a wrong entry alone is told by its marks.
  EXPECT_EQ(heard.take(), std::vector<std::string>{});
}

TEST_F(TicketActivateTest, AMinorsNumberIsRefusedWithTheUnderAgeDialogUntilTheBirthday) {
  openForm();
  // Born on 2008-01-02, the player turns eighteen on 2026-01-02, one day after the fixture's
  // clock.
  const std::string tomorrow18 = TicketIdNumber("20080102");
  type("Pnl_IDCard", tomorrow18);
  EXPECT_EQ(marks("Pnl_IDCard"), "wrong");
  EXPECT_EQ(heard.take(), std::vector<std::string>{std::to_string(LM_EV_LOCAL_UI_SHOW_DIALOG) + " under age n2=0"});
  // A wrong check character is wrong without the dialog.
  backspace();
  // Picks a character that surely differs from the right one: '1' when the number ends in '0',
  // otherwise '0', which also serves for a letter at the end.
  const char wrongLast = tomorrow18.back() == '0' ? '1' : '0';
  cocos2d::CCEGLView::sharedOpenGLView()->handleCharInput(std::string(1, wrongLast));
  step();
  EXPECT_EQ(marks("Pnl_IDCard"), "wrong");
  EXPECT_EQ(heard.take(), std::vector<std::string>{});
  // On the birthday the same number is right.
  clock.advance(24LL * 3600 * 1000);
  // The last character is deleted and typed again so that the field is checked anew under the new
  // date.
  backspace();
  cocos2d::CCEGLView::sharedOpenGLView()->handleCharInput(std::string(1, tomorrow18.back()));
  step();
  EXPECT_EQ(marks("Pnl_IDCard"), "right");
  EXPECT_EQ(heard.take(), std::vector<std::string>{});
}

TEST_F(TicketActivateTest, EnableChecksEveryFieldTheTermsAndThenShowsTheEntriesToConfirm) {
  openForm();
  fillAllValid();
  // Typing nothing only puts the focus into the address. The 30 backspaces then outnumber its 24
  // characters, and the surplus ones meet an empty field.
  type("Pnl_Address", "");
  backspace(30);
  // One wrong field: only its circle blinks, nothing is stored.
  tap(control("Btn_Enable"));
  cocos2d::ui::Widget* circle = fieldPanel("Pnl_Address")->getOffspringByName("Img_Circle_wrong");
  cocos2d::ui::Widget* nameCircle = fieldPanel("Pnl_Name")->getOffspringByName("Img_Circle_wrong");
  EXPECT_TRUE(circle->isVisible());
  EXPECT_GT(circle->numberOfRunningActions(), 0u);
  EXPECT_FALSE(nameCircle->isVisible());
  EXPECT_EQ(nameCircle->numberOfRunningActions(), 0u);
  // The record is written only after every check has passed, so the valid name is not stored
  // either.
  EXPECT_EQ(LMMatchDataManager::getInstance()->getOfflineTicketInfo().strName, "");
  step(60);  // 0.8 s of blinking and more
  EXPECT_EQ(circle->numberOfRunningActions(), 0u);
  EXPECT_TRUE(circle->isVisible());
  // The blinking must end on a fully opaque circle and not at whatever opacity its last step had.
  EXPECT_EQ(circle->getOpacity(), 255);
  EXPECT_TRUE(shown("Pnl_ToFill"));

  // All right but the terms cleared: the terms dialog, still the fill view.
  type("Pnl_Address", "1 Long Road");
  tap(control("Chk_AgreeProtocol"));
  ASSERT_FALSE(dynamic_cast<cocos2d::ui::CheckBox*>(control("Chk_AgreeProtocol"))->getSelectedState());
  // Taking the recorded events also empties the recorder, so the next comparison sees only what
  // the button raises.
  heard.take();
  tap(control("Btn_Enable"));
  EXPECT_EQ(heard.take(), std::vector<std::string>{std::to_string(LM_EV_LOCAL_UI_SHOW_DIALOG) + " agree first n2=0"});
  dismissDialog();
  EXPECT_TRUE(shown("Pnl_ToFill"));
  EXPECT_EQ(LMMatchDataManager::getInstance()->getOfflineTicketInfo().strName, "");
  tap(control("Btn_Protocol"));
  EXPECT_EQ(heard.take(), std::vector<std::string>{std::to_string(LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION) + "  n2=10"});

  // Agreed: the record holds the entries as shown, the confirmation view shows them.
  tap(control("Chk_AgreeProtocol"));
  tap(control("Btn_Enable"));
  const TOfflineTicketInfo& info = LMMatchDataManager::getInstance()->getOfflineTicketInfo();
  EXPECT_EQ(info.strName, "Li Lei");
  EXPECT_EQ(info.strIDCard, TicketIdNumber("19900315"));
  // The telephone is stored as the field shows it, blanks included, not as the digits typed.
  EXPECT_EQ(info.strPhone, "138 0013 8000");
  EXPECT_EQ(info.strEmail, "li@example.org");
  EXPECT_EQ(info.strAddress, "1 Long Road");
  EXPECT_FALSE(shown("Pnl_ToFill"));
  EXPECT_TRUE(shown("Pnl_ToCheck"));
  const struct {
    const char* label;
    std::string text;
  } kShown[] = {{"Lab_PlayerName", "Li Lei"},
                {"Lab_PlayerIDCard", TicketIdNumber("19900315")},
                {"Lab_PlayerTelephone", "138 0013 8000"},
                {"Lbl_Content", "li@example.org"},
                {"Lab_PlayerAddress", "1 Long Road"}};
  for (const auto& row : kShown)
    EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(control("Pnl_ToCheck", row.label))->getStringValue(), row.text)
        << row.label;

  // Change goes back; confirming again and OK hides the form and hands the activation over.
  tap(control("Btn_Change"));
  EXPECT_TRUE(shown("Pnl_ToFill"));
  // The entries survived the way back: the second confirmation passes without retyping.
  tap(control("Btn_Enable"));
  // Emptied so that the hand-over found below can only come from the OK button.
  log.clear();
  tap(control("Btn_OK"));
  // OK hides the form but keeps its layout, unlike the close button, which drops it.
  EXPECT_FALSE(form()->getFormRoot()->isVisible());
  EXPECT_EQ(only({"lm_GameLogic"}), Log{"lm_GameLogic 9," + std::to_string(LM_EV_UTE_ACTIVE_OFFLINE_TICKET)});
}

TEST_F(TicketActivateTest, TheIdentityOnRecordFixesNameAndNumber) {
  openForm();
  // A reference to the manager's own record: the answer event brings only the result in nParam1,
  // and the form reads name and number from here.
  TIdentityInfo& identity = LMMatchDataManager::getInstance()->m_tIdentityInfo;
  identity.strName = "Wang Fang";
  identity.strIdent = TicketIdNumber("19851120");
  LMFramework::LMEventParamBase failed;
  failed.nParam1 = 7;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_IDENTITY_INFO_RSP, &failed);
  EXPECT_EQ(field("Pnl_Name")->getStringValue(), "") << "a failed query changes nothing";
  LMFramework::LMEventParamBase answer;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_IDENTITY_INFO_RSP, &answer);
  EXPECT_EQ(field("Pnl_Name")->getStringValue(), "Wang Fang");
  EXPECT_EQ(field("Pnl_IDCard")->getStringValue(), identity.strIdent);
  EXPECT_EQ(marks("Pnl_Name"), "right");
  EXPECT_EQ(marks("Pnl_IDCard"), "right");
  // The click on the fixed field gives it no focus, so the typed letter has nowhere to go.
  type("Pnl_Name", "X");
  EXPECT_FALSE(field("Pnl_Name")->isAttached());
  EXPECT_EQ(field("Pnl_Name")->getStringValue(), "Wang Fang");
}

TEST_F(TicketActivateTest, CloseDropsTheLayoutAtTheNextFrameAndTheNextOpeningBuildsItAgain) {
  openForm();
  type("Pnl_Name", "Li Lei");
  tap(control(CRecipientRVQTicketActivate::kFormRoot, "Btn_Close"));
  // The recipient itself remains and can still be asked; only its layout is gone.
  EXPECT_EQ(form()->getFormRoot(), nullptr);
  EXPECT_EQ(control(CRecipientRVQTicketActivate::kFormRoot), nullptr);
  step(2);
  openForm();
  ASSERT_NE(form()->getFormRoot(), nullptr);
  EXPECT_TRUE(form()->getFormRoot()->isVisible());
  EXPECT_EQ(field("Pnl_Name")->getStringValue(), "") << "a new layout, filled from the empty record";
  // Leaving the lobby drops it too.
  CRecipientRVQTicketActivate* ticket = form();
  runEmptyScene();
  step();
  EXPECT_EQ(ticket->getFormRoot(), nullptr);
}

TEST_F(TicketActivateTest, NoEntryReachesTheLogOrStandardOutput) {
  // Both captures start before the form opens, so the opening and each keystroke are covered too.
  lmtest::LogCapture capture;
  testing::internal::CaptureStdout();
  openForm();
  fillAllValid();
  tap(control("Btn_Enable"));
  tap(control("Btn_OK"));
  step(3);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string logged = capture.allText();
  // Parts of entries are searched as well: the telephone both as typed and as grouped, and a piece
  // of the address that a shortened output would still show.
  for (const std::string& typed : {std::string("Li Lei"), TicketIdNumber("19900315"), std::string("13800138000"),
                                   std::string("0013 8000"), std::string("li@example.org"), std::string("Long Road")}) {
    EXPECT_EQ(logged.find(typed), std::string::npos) << typed;
    EXPECT_EQ(out.find(typed), std::string::npos) << typed;
  }
  // Without this the test would also pass if the form had never taken the entries.
  EXPECT_EQ(LMMatchDataManager::getInstance()->getOfflineTicketInfo().strName, "Li Lei") << "the flow went through";
}

}  // namespace
}  // namespace lobbyscreen
