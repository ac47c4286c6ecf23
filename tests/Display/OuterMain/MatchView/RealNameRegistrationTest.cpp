// The real-name registration of matches as a player fills it in the lobby: opened by the match
// panel's event, the fields typed through clicks and keys with their marks, the agreement box,
// the adult-only refusal and its way on, the check dialog with its three buttons, the bind or
// update through the account behaviour, the replies, the record on file pre-filling the fields,
// and no entry ever in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Sub/MatchDataManager.h"
#include "Display/OuterMain/FormScreen.h"
#include "Display/OuterMain/MatchView/RecipientMatchRealNameConfirmationDialog.h"
#include "Display/OuterMain/MatchView/RecipientMatchRealNameView.h"
#include "GameLogic/Logic/BehaviorAccount.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "framework/Event/EventManager.h"
#include "support/IdentityNumbers.h"
#include "support/LogCapture.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"

namespace lobbyscreen {
namespace {

using cocos2d::ui::Widget;
using NDisplay::RecipientMatchRealNameConfirmationDialog;
using NDisplay::RecipientMatchRealNameView;

// The events the view and its dialog raise: "<id> n1=<nParam1> <strParam1>|<strParam2>".
std::string RealNameLine(int nEventID, LMFramework::LMEventParam* pParam) {
  std::string line = std::to_string(nEventID);
  // A null parameter or one of another type leaves the bare event id. With a parameter the line
  // reads for example "100560 n1=100 Li Lei|" followed by the identity number.
  if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
    line += " n1=" + std::to_string(base->nParam1) + " " + base->strParam1 + "|" + base->strParam2;
  return line;
}

// Both numbers are generated from a birth date. On the test clock's 2026-01-01 the first person is
// 35 years old and the second, born on 2015-01-01, is 11, which puts them on either side of the
// adult check.
const std::string kAdult = lmtest::IdentityNumber("19900315");
const std::string kMinor = lmtest::IdentityNumber("20150101");

// Drives the registration view and its check dialog through clicks and keys. Outcomes are read in
// three places: the recorded events in heard, the account unit's log lines in capture, and the
// identity record in the data manager. The lookups return null when a panel is closed, and tests
// use that to tell open from closed.
class RealNameRegistrationTest : public FormScreenFixture {
protected:
  void SetUp() override {
    FormScreenFixture::SetUp();
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    // The real account behaviour is registered under its own name, so the view's requests reach it
    // and leave the log lines that the tests search for.
    units->addUnit(new CBehaviorAccount(), CBehaviorAccount::kUnitName);
    auto& strings = outer()->m_mapStringInfo;
    strings[286] = "tick the agreement first";
    strings[347] = "Matches of this kind ask for your real name.";
    strings[348] = "Your entries are kept safe.";
    strings[349] = "Prizes go to this name only.";
    strings[350] = "This match is for adults only.";
    strings[351] = "Registered";
    // A record left in the singleton would pre-fill and lock the fields, so it is emptied before
    // the lobby opens and once more in TearDown.
    LMMatchDataManager::getInstance()->m_tIdentityInfo = TIdentityInfo();
    // Only these five events are recorded; the request that opens the view and the server replies
    // sent by the tests do not appear in heard.
    heard.record({LM_EV_UI_SHOW_MATCH_REAL_NAME_ConfirmationDialog, LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_Cancel,
                  LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_OK, LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_Close,
                  LM_EV_UI_TIPS_SHOW_COMMON_EXPLANATION});
    openLobby();
    settle();
  }
  void TearDown() override {
    LMMatchDataManager::getInstance()->m_tIdentityInfo = TIdentityInfo();
    FormScreenFixture::TearDown();
  }

  RecipientMatchRealNameView* view() { return panel<RecipientMatchRealNameView>(); }
  RecipientMatchRealNameConfirmationDialog* check() { return panel<RecipientMatchRealNameConfirmationDialog>(); }
  // Null before the view is opened and again after it was closed, even if the view object itself
  // is still there.
  Widget* form() { return view() ? view()->getRegisterWidget() : nullptr; }
  // The match panel's request for the view: a join refused for want of a real name sets the phone
  // as required.
  void open(bool phoneRequired = true) {
    // The parameter lives on the stack and is lent to the handlers for the length of SendEvent.
    LMFramework::LMEventParamBase param;
    param.bParam1 = phoneRequired;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHOW_MATCH_REAL_NAME_VIEW, &param);
    step(2);
  }
  cocos2d::ui::TextField* field(int index) {
    static const char* const kPanels[] = {"Panel_item_1", "Panel_item_2", "Panel_item_3"};
    // The three panels use the same name for their input, so the panel is found first and the
    // input inside it. Index 0 is the name, 1 the identity number, 2 the phone; other values would
    // read past the table.
    Widget* panel = form() ? form()->getOffspringByName(kPanels[index]) : nullptr;
    return panel ? dynamic_cast<cocos2d::ui::TextField*>(panel->getOffspringByName("TextField_Input")) : nullptr;
  }
  // "right", "wrong" (frame and cross), "none" or "mixed".
  std::string marks(int index) {
    // The marks are looked up under the field's parent, which keeps one field's marks apart from
    // the others'. A field that is not found has no visible marks and reads as "none", so tests
    // make sure of the form first.
    Widget* holder = field(index) ? field(index)->getWidgetParent() : nullptr;
    auto on = [&](const char* name) {
      Widget* w = holder ? holder->getOffspringByName(name) : nullptr;
      return w && w->isVisible();
    };
    const bool frame = on("Img_hongkuang"), wrong = on("Img_tips_wrong"), right = on("Img_tips_right");
    if (right && !frame && !wrong) return "right";
    if (!right && frame && wrong) return "wrong";
    if (!right && !frame && !wrong) return "none";
    // Reached by half-switched states, such as a red frame without its cross or both verdicts at
    // once, so they cannot pass for a proper one.
    return "mixed";
  }
  Widget* part(const char* name) { return form() ? form()->getOffspringByName(name) : nullptr; }
  Widget* checkPart(const char* name) {
    Widget* root = check() ? check()->getConfirmWidget() : nullptr;
    return root ? root->getOffspringByName(name) : nullptr;
  }
  // Typing adds to what a field already holds, so this fits empty fields; tests that refill one
  // clear it with setText first.
  void fill(const std::string& name, const std::string& number, const std::string& phone) {
    typeInto(field(0), name);
    typeInto(field(1), number);
    typeInto(field(2), phone);
  }
  void agree() { tap(part("Button_checkBox")); }
  void confirm() { tap(part("Button_confirm_1st")); }
  static std::string dialogText() {
    Widget* root = dialogRoot();
    auto* label = root ? dynamic_cast<cocos2d::ui::Label*>(root->getOffspringByName("Label_neir_tips")) : nullptr;
    // The marker keeps a missing dialog apart from a dialog with an empty text.
    return label ? label->getStringValue() : "<no dialog>";
  }
  // Stands for the server's reply as the view hears it: 0 in nParam1 is success, anything else a
  // refusal, whose message travels in strParam1.
  void answerRegistration(int eventId, int result, const std::string& message = "") {
    LMFramework::LMEventParamBase param;
    param.nParam1 = result;
    param.strParam1 = message;
    CEventManager::GetInstancePtr()->SendEvent(eventId, &param);
    step(2);
  }

  screentest::EventRecorder heard{&RealNameLine};
  // Zone and clock are members, so they are pinned before SetUp opens the lobby and stay so
  // through TearDown. Ages depend on today's date, and without them kMinor would grow up one day.
  lmtest::ScopedTimeZone zone{"UTC0"};
  lmtest::ScopedClock clock;  // 2026-01-01
  lmtest::LogCapture capture;
};

TEST_F(RealNameRegistrationTest, TheEventOpensTheInputPageWithTextsAndNoMarksAndAsksForTheRecord) {
  // Lines logged while the lobby opened are dropped, so the request found below was made by
  // opening the view.
  capture.clear();
  open();
  ASSERT_NE(form(), nullptr);
  EXPECT_TRUE(form()->isVisible());
  EXPECT_TRUE(shown("Panel_Input"));
  EXPECT_FALSE(part("Panel_Confirm")->isVisible());
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(part("Label_Text_1"))->getStringValue(),
            "Matches of this kind ask for your real name.");
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(part("Label_Text_3"))->getStringValue(), "Prizes go to this name only.");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(marks(i), "none") << i;
    EXPECT_EQ(field(i)->getTag(), i);
    EXPECT_TRUE(field(i)->isTouchEnabled());
  }
  EXPECT_FALSE(part("Img_checked")->isVisible());
  EXPECT_TRUE(part("Button_confirm_1st")->isVisible());
  EXPECT_FALSE(part("Button_confirm_2nd")->isVisible());
  EXPECT_TRUE(capture.contains("CBehaviorAccount::requestIdentificationInfo"));
  // A second request only brings it up again.
  Widget* first = form();
  open();
  EXPECT_EQ(form(), first);
}

TEST_F(RealNameRegistrationTest, FieldsAreCheckedAsTyped) {
  struct Case {
    int index;
    std::string text;
    bool phoneRequired;
    const char* marks;
  };
  // The name may have up to 64 characters. The altered identity number changes its last character
  // to 1, or to 2 when it already is 1, so the check character is certainly wrong. "138-0013" and
  // "1380013" have the same seven digits, but the dash brings the first to eight characters, which
  // is enough, while seven are too few; a letter makes a phone wrong at any length.
  const std::vector<Case> cases = {
      {0, std::string(64, 'a'), true, "right"},
      {0, std::string(65, 'a'), true, "wrong"},
      {1, kAdult, true, "right"},
      {1, lmtest::IdentityNumberEndingInX().substr(0, 17) + "x", true, "right"},  // lower-case check character
      {1, kAdult.substr(0, 17) + (kAdult.back() == '1' ? "2" : "1"), true, "wrong"},
      {2, "138-0013", true, "right"},
      {2, "+86-13800138000", true, "right"},
      {2, "1380013", true, "wrong"},
      {2, "1380013a8000", true, "wrong"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The view stays open over the cases; opening it again only passes on whether the phone is
    // required.
    open(c.phoneRequired);
    field(c.index)->setText("");
    typeInto(field(c.index), c.text);
    EXPECT_EQ(marks(c.index), c.marks);
    // The visible mark and the view's own verdict have to agree, since confirming relies on the
    // entries being valid.
    EXPECT_EQ(view()->checkField(c.index, false), std::string(c.marks) == "right");
  }
  // A phone wiped out key by key: wrong when the join asked for one, right (without a mark) when
  // not.
  tap(field(2));
  // Twenty presses are more than the twelve characters left by the last case, so this also covers
  // backspace on an empty field.
  backspace(20);
  EXPECT_EQ(field(2)->getStringValue(), "");
  EXPECT_EQ(marks(2), "wrong");
  open(false);
  // One character is typed and removed again, because the mark is updated by typing and an
  // untouched field would show nothing new.
  typeInto(field(2), "1");
  backspace();
  EXPECT_EQ(field(2)->getStringValue(), "");
  EXPECT_EQ(marks(2), "none");
  // No mark does not mean invalid here: an optional phone left empty passes the check.
  EXPECT_TRUE(view()->checkField(2, false));
}

TEST_F(RealNameRegistrationTest, ConfirmingNeedsTheAgreementThenValidEntriesThenTheCheckDialog) {
  open();
  fill("Li Lei", kAdult, "13800138000");
  // All entries are valid at this point, so the missing agreement is the one thing that can stop
  // the confirmation.
  confirm();
  EXPECT_EQ(dialogText(), "tick the agreement first");
  dismissDialog();
  EXPECT_EQ(heard.take(), std::vector<std::string>{});
  agree();
  EXPECT_TRUE(part("Img_checked")->isVisible());
  // Emptied by code and not by keys, after valid entries and the agreement, so it is left to the
  // confirmation to catch it.
  field(0)->setText("");
  confirm();
  EXPECT_EQ(marks(0), "wrong");
  EXPECT_EQ(heard.take(), std::vector<std::string>{}) << "an empty name stops it";
  typeInto(field(0), "Li Lei");
  confirm();
  // 100560 is the request for the check dialog, and 100 the source id that the dialog keeps and
  // sends back with its answers.
  EXPECT_EQ(heard.take(), std::vector<std::string>{"100560 n1=100 Li Lei|" + kAdult});
  ASSERT_NE(check(), nullptr);
  ASSERT_NE(check()->getConfirmWidget(), nullptr);
  EXPECT_EQ(check()->getSourceId(), 100);
  // Both rows name their label Label_name, so each is looked up inside its own panel.
  Widget* name = checkPart("Panel_RealNameItem")->getOffspringByName("Label_name");
  Widget* number = checkPart("Panel_RealNameItem_2")->getOffspringByName("Label_name");
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(name)->getStringValue(), "Li Lei");
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(number)->getStringValue(), kAdult);
  // A second request while it is open keeps its texts.
  LMFramework::LMEventParamBase again;
  // The same source asks again with another name; if the open dialog took it over, the player
  // would approve something other than what was on screen.
  again.nParam1 = 100;
  again.strParam1 = "Other";
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHOW_MATCH_REAL_NAME_ConfirmationDialog, &again);
  step();
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(checkPart("Panel_RealNameItem")->getOffspringByName("Label_name"))
                ->getStringValue(),
            "Li Lei");
}

TEST_F(RealNameRegistrationTest, TheCheckDialogsButtonsAnswerAndOnlyOKSendsTheBind) {
  struct Case {
    const char* button;
    int event;
    bool sends;
  };
  // The OK button comes last, after three answers that must send nothing. The two close buttons
  // raise the same event. Each round reopens the dialog with confirm(), which works only while the
  // view keeps its entries and the ticked agreement.
  const Case cases[] = {
      {"Btn_modify", LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_Cancel, false},
      {"Btn_guanbi_mail", LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_Close, false},
      {"Btn_guanbi_tips", LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_Close, false},
      {"Btn_confirm", LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_OK, true},
  };
  open();
  fill("Li Lei", kAdult, "13800138000");
  agree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    confirm();
    // Removes the request that opened the dialog, so the line compared below is the button's
    // answer. The log is cleared at the same point for the same reason.
    heard.take();
    capture.clear();
    ASSERT_NE(checkPart(c.button), nullptr);
    tap(checkPart(c.button));
    // The answer names the source and leaves both texts empty; the entries stay with the view and
    // are not sent round again.
    EXPECT_EQ(heard.take(), std::vector<std::string>{std::to_string(c.event) + " n1=100 |"});
    EXPECT_EQ(check()->getConfirmWidget(), nullptr) << "every button closes the dialog";
    EXPECT_NE(form(), nullptr) << "the view stays for changes";
    EXPECT_EQ(capture.contains("CBehaviorAccount::requestIdentificationBind"), c.sends);
  }
  // The accepted entries end up in the shared record, with the phone kept in strReservStr1.
  const TIdentityInfo& record = LMMatchDataManager::getInstance()->m_tIdentityInfo;
  EXPECT_EQ(record.strName, "Li Lei");
  EXPECT_EQ(record.strIdent, kAdult);
  EXPECT_EQ(record.strReservStr1, "13800138000");
  // An OK from another source sends nothing.
  capture.clear();
  LMFramework::LMEventParamBase other;
  // The view raised its dialog with source 100, so an OK carrying 7 belongs to somebody else and
  // must not send the player's entries.
  other.nParam1 = 7;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MATCH_REAL_NAME_ConfirmationDialog_OK, &other);
  // The shortened name matches the bind, the update and the query alike, so any of these requests
  // would be noticed.
  EXPECT_FALSE(capture.contains("CBehaviorAccount::requestIdentification"));
}

TEST_F(RealNameRegistrationTest, AMinorIsToldTheMatchIsForAdultsAndMayGoOnToTheCheck) {
  open();
  fill("Xiao Ming", kMinor, "13800138000");
  agree();
  confirm();
  EXPECT_EQ(dialogText(), "This match is for adults only.");
  EXPECT_EQ(heard.take(), std::vector<std::string>{});
  // Closing the notice is what leads on to the check dialog; until then no request for it was
  // heard.
  dismissDialog();
  EXPECT_EQ(heard.take(), std::vector<std::string>{"100560 n1=100 Xiao Ming|" + kMinor});
}

TEST_F(RealNameRegistrationTest, ARegisteredRecordFixesNameAndNumberAndUpdatesWithoutTheCheck) {
  // A reference into the data manager, filled before the view opens so that opening finds a
  // registered person. The last check reads the new phone through the same reference.
  TIdentityInfo& record = LMMatchDataManager::getInstance()->m_tIdentityInfo;
  record.strName = "Han Meimei";
  record.strIdent = kAdult;
  record.strReservStr1 = "13900139000";
  record.bHasIdent = true;
  open();
  EXPECT_EQ(field(0)->getStringValue(), "Han Meimei");
  EXPECT_EQ(field(1)->getStringValue(), kAdult);
  EXPECT_EQ(field(2)->getStringValue(), "13900139000");
  // Name and number are fixed once registered, and the phone remains the one field to change. That
  // is why this path sends an update and skips the check of name and number.
  EXPECT_FALSE(field(0)->isTouchEnabled());
  EXPECT_FALSE(field(1)->isTouchEnabled());
  EXPECT_TRUE(field(2)->isTouchEnabled());
  field(2)->setText("");
  typeInto(field(2), "13700137000");
  agree();
  capture.clear();
  confirm();
  EXPECT_EQ(heard.take(), std::vector<std::string>{}) << "no check dialog";
  EXPECT_TRUE(capture.contains("CBehaviorAccount::requestIdentificationUpdate"));
  EXPECT_EQ(record.strReservStr1, "13700137000");
}

TEST_F(RealNameRegistrationTest, TheRecordArrivingRefillsTheOpenView) {
  open();
  TIdentityInfo& record = LMMatchDataManager::getInstance()->m_tIdentityInfo;
  record.strName = "Han Meimei";
  record.strIdent = kAdult;
  record.bHasIdent = true;
  // The record is already filled when this failure arrives, so the empty field shows that the
  // result decides, not the presence of data.
  answerRegistration(LM_EV_UI_IDENTITY_INFO_RSP, 5);
  EXPECT_EQ(field(0)->getStringValue(), "") << "a failed query changes nothing";
  answerRegistration(LM_EV_UI_IDENTITY_INFO_RSP, 0);
  EXPECT_EQ(field(0)->getStringValue(), "Han Meimei");
  EXPECT_FALSE(field(1)->isTouchEnabled());
}

TEST_F(RealNameRegistrationTest, RepliesCloseOnSuccessAndShowTheServersMessageOnRefusal) {
  open();
  // A refusal keeps the view open, so the player can correct the entries without typing everything
  // again.
  answerRegistration(LM_EV_UI_IDENTITY_BIND_RSP, 3, "number already bound");
  EXPECT_EQ(dialogText(), "number already bound");
  EXPECT_NE(form(), nullptr) << "still open for changes";
  dismissDialog();
  answerRegistration(LM_EV_UI_IDENTITY_UPDATE_RSP, 0);
  EXPECT_EQ(form(), nullptr);
  Widget* root = dialogRoot();
  // The success text sits in Label_wenzi_tips, a different label from the one dialogText() reads,
  // so it is looked up here directly.
  auto* tip = root ? dynamic_cast<cocos2d::ui::Label*>(root->getOffspringByName("Label_wenzi_tips")) : nullptr;
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getStringValue(), "Registered");
}

TEST_F(RealNameRegistrationTest, TheAgreementLinkAndTheCloseButton) {
  open();
  tap(part("Button_protcol"));
  // The link raises one recorded event with the number 10 and no texts, and the view stays open
  // beneath, as the close button is still there to click.
  EXPECT_EQ(heard.take(), std::vector<std::string>{"100478 n1=10 |"});
  tap(part("Btn_Close"));
  EXPECT_EQ(form(), nullptr);
  open();
  EXPECT_NE(form(), nullptr) << "made again";
}

TEST_F(RealNameRegistrationTest, NoEntryIsEverLogged) {
  // The capture covers the whole way from opening to the sent bind, the steps during which the
  // entries pass through the view, the dialog and the account unit.
  capture.clear();
  open();
  fill("Li Lei", kAdult, "13800138000");
  agree();
  confirm();
  tap(checkPart("Btn_confirm"));
  // The whole log is searched for each entry as typed, so the test does not depend on which line
  // or class might write it.
  const std::string logged = capture.allText();
  for (const std::string& typed : {std::string("Li Lei"), kAdult, std::string("13800138000")})
    EXPECT_EQ(logged.find(typed), std::string::npos) << typed;
}

}  // namespace
}  // namespace lobbyscreen
