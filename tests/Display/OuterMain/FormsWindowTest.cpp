// The forms the player types into, drawn in a real window over the fitted lobby: the ticket
// activation form with entries and their marks, its confirmation view, the exchange's contact
// form, its number form and the feedback popup. Each covers the lobby where it lies and keeps
// its fields inside the window.
// LM_WINDOW_SHOTS=<folder> keeps the frames as form_ticket.png, form_ticket_check.png,
// form_contact.png, form_number.png and form_feedback.png.
#include <gtest/gtest.h>

#include <string>

#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Display/CommonRecipient/PersonalInfo/RecipientExchangePersonInfor.h"
#include "Display/CommonRecipient/PersonalInfo/TextFieldCtrlPersonalInfo.h"
#include "Display/CommonRecipient/RecipientOuterFeedBack.h"
#include "Display/OuterMain/RecipientRVQTicketActivate.h"
#include "engine/ui/TextField.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "Display/OuterMain/FormScreen.h"
#include "support/ContactForms.h"
#include "support/IdentityNumbers.h"
#include "support/WindowFrame.h"

namespace lobbyscreen {
namespace {

// Opens each typed form over a fitted lobby in a real window and checks the drawn frame, not only
// the widget tree. Each test first samples the colour at the middle of the window, opens its form
// by the event or request that raises it, types into the fields, and then takes a Frame whose
// colour there must differ and which must contain the fields and buttons. The contact and ticket
// data are shared singletons, so TearDown resets them after every test.
class FormsWindowTest : public FormScreenFixture {
protected:
  // Set in the constructor because GoogleTest runs SetUp after it, so the base fixture already
  // finds the flag when it prepares the screen.
  FormsWindowTest() { m_bWindowed = true; }
  void TearDown() override {
    LMExchangeDataManager::getInstancePtr()->setPersonInfor(PersonInformation());
    LMMatchDataManager::getInstance()->setOfflineTicketInfo(TOfflineTicketInfo());
    FormScreenFixture::TearDown();
  }
  // What the lobby shows at the middle of the window before a form opens.
  int lobbyMiddle() {
    windowtest::Frame frame(m_window.get());
    return frame.colourAt(cocos2d::CCPoint(480, 320));
  }
  // Two opposite corners stand for the whole widget: colourAt gives 0 or more for a point inside
  // the window. The ASSERT ends only this helper, so the calling test goes on with its next
  // widget.
  void expectInside(const windowtest::Frame& frame, cocos2d::ui::Widget* widget, const char* name) {
    ASSERT_NE(widget, nullptr) << name;
    EXPECT_GE(frame.colourAt(widget, 0.f, 0.f), 0) << name << " lower left";
    EXPECT_GE(frame.colourAt(widget, 1.f, 1.f), 0) << name << " upper right";
  }
};

TEST_F(FormsWindowTest, TheTicketFormAndItsConfirmationAreDrawnOverTheLobby) {
  openFitted();
  // Must be taken before the event below, as it is the colour of the uncovered lobby that the form
  // has to change.
  const int before = lobbyMiddle();
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_SHOW_PRIVATE_FILL, nullptr);
  step(2);
  typeInto(control("Pnl_Name", "Txt_Content"), "李雷");
  typeInto(control("Pnl_Telephone", "Txt_Content"), "13800138000");
  // Only a partial number, so that the first frame shows a field with an unfinished entry; it is
  // replaced before the form is confirmed.
  typeInto(control("Pnl_IDCard", "Txt_Content"), "1234");
  typeInto(control("Pnl_EMail", "Txt_Content"), "li@example.org");
  clickOn(control("Pnl_Address", "Txt_Content"));  // left empty: the place holder shows while not focused
  clickOn(control("Pnl_Name", "Txt_Content"));
  {
    // The inner block ends this frame before the entries change, and the second frame is made
    // after the confirmation view has opened.
    windowtest::Frame frame(m_window.get(), "form_ticket.png");
    EXPECT_NE(frame.colourAt(cocos2d::CCPoint(480, 320)), before);
    for (const auto& row : NDisplay::CRecipientRVQTicketActivate::kFields)
      expectInside(frame, control(row.panel, "Txt_Content"), row.panel);
    expectInside(frame, control("Btn_Enable"), "Btn_Enable");
    expectInside(frame, control(NDisplay::CRecipientRVQTicketActivate::kFormRoot, "Btn_Close"), "Btn_Close");
  }
  // An empty text only clicks the field, which puts the focus there; the four backspaces then
  // remove exactly the four characters of "1234".
  typeInto(control("Pnl_IDCard", "Txt_Content"), "");
  backspace(4);
  typeInto(control("Pnl_IDCard", "Txt_Content"), lmtest::IdentityNumber("19900315"));
  typeInto(control("Pnl_Address", "Txt_Content"), "长江路1号");
  // By now all five fields are filled, the address included. The widgets checked below belong to
  // the confirmation view.
  tap(control("Btn_Enable"));
  step(2);
  windowtest::Frame frame(m_window.get(), "form_ticket_check.png");
  expectInside(frame, control("Lab_PlayerAddress"), "Lab_PlayerAddress");
  expectInside(frame, control("Btn_OK"), "Btn_OK");
}

TEST_F(FormsWindowTest, TheContactAndNumberFormsAreDrawnOverTheLobby) {
  openFitted();
  const int before = lobbyMiddle();
  // The texts are put in before a form is asked for; each %s leaves room for the name of the
  // prize.
  outer()->m_mapStringInfo[TextFieldCtrlPersonalInfo::kStrExchangeDescription] = "%s将寄往：";
  outer()->m_mapStringInfo[303] = "奖品：%s";
  outer()->m_mapStringInfo[368] = "请输入您的";
  outer()->m_mapStringInfo[370] = "手机号码";
  // The type of the prize selects the form: goods lead to the postal form with its several fields,
  // the telephone coupon further down to the one with a single number.
  formtest::AskForContact(true, EX_TYPE_GOODS_COUPON, "一台电饭煲");
  step(2);
  typeInto(control("TextField_Name"), "赵磊");
  typeInto(control("TextField_Telephone"), "13900001111");
  // The letter makes this an unfit postal code, and the address is left out as well. The save
  // tapped below must leave the form open, since the frame after it still expects every field.
  typeInto(control("TextField_PostalCode"), "1000x");
  tap(control("CBtn_Save"));
  step(30);
  {
    windowtest::Frame frame(m_window.get(), "form_contact.png");
    EXPECT_NE(frame.colourAt(cocos2d::CCPoint(480, 320)), before);
    for (const char* name : TextFieldCtrlPersonalInfo::kFieldNames) expectInside(frame, control(name), name);
    expectInside(frame, control("CBtn_Save"), "CBtn_Save");
  }
  // The postal form is still open after the attempted save and is closed here before the number
  // form is asked for.
  tap(control(CRecipientExchangePersonInfor::kPostalRoot, "CBtn_Close"));
  step(2);
  formtest::AskForContact(true, EX_TYPE_TEL_COUPON, "话费");
  step(2);
  typeInto(control("TextField_info"), "13900001111");
  windowtest::Frame frame(m_window.get(), "form_number.png");
  expectInside(frame, control("TextField_info"), "TextField_info");
  expectInside(frame, control("CBtn_Ensure"), "CBtn_Ensure");
}

TEST_F(FormsWindowTest, TheFeedbackPopupIsDrawnOverTheLobby) {
  openFitted();
  const int before = lobbyMiddle();
  LMFramework::LMEventParamBase param;
  // The popup is opened the way a common button press does it: the string names the button, and
  // the event goes straight to the lobby scene's handler, looked up by name.
  param.strParam1 = "Feedback";
  LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
  events->SendEventToHandler(LM_EV_TP_UI_EVENT, LM_EV_UIE_BTN_PRESS_COMMON, &param,
                             events->GetHandlerByName(LMOuterMainScene::kSceneName),
                             LMFramework::LMEventHandle::None());
  step(30);
  typeInto(control("TextField_input"), "牌可以再大一点。");
  windowtest::Frame frame(m_window.get(), "form_feedback.png");
  EXPECT_NE(frame.colourAt(cocos2d::CCPoint(480, 320)), before);
  expectInside(frame, control("TextField_input"), "TextField_input");
  expectInside(frame, control("Btn_queding_fankui"), "Btn_queding_fankui");
}

}  // namespace
}  // namespace lobbyscreen
