// The prize exchange's contact popup in the lobby as a player meets it: opened by a requester's
// ask (the request in the parameter's object field), the postal form or the number form by the
// request, entries typed into the real text fields, the save with the loading animation and the
// server's answer or its time-out, the filled view with its buttons, the number's confirm dialog,
// the requester told of the confirmation and of every close, and no entry in the log.
#include <gtest/gtest.h>

#include <string>

#include "Data/Sub/ExchangeDataManager.h"
#include "Display/CommonRecipient/PersonalInfo/RecipientExchangePersonInfor.h"
#include "Display/CommonRecipient/PersonalInfo/TextFieldCtrlPersonalInfo.h"
#include "Display/CommonRecipient/PersonalInfo/TextFieldCtrlXC_TEL.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "framework/Event/EventManager.h"
#include "Display/OuterMain/FormScreen.h"
#include "support/ContactForms.h"
#include "support/IdentityNumbers.h"
#include "support/LogCapture.h"

namespace lobbyscreen {
namespace {

int g_requester = 0;  // the requester's context, handed back as it is

// "<id> s=<strParam1> ctx=<requester|none|other>".
std::string ContactEventLine(int nEventID, LMFramework::LMEventParam* pParam) {
  std::string line = std::to_string(nEventID);
  if (auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam))
    line += " s=" + base->strParam1 + " ctx=" +
            (base->pParam == &g_requester ? "requester"
             : base->pParam               ? "other"
                                          : "none");
  return line;
}

// Sent without a parameter.
const std::string kClosed = std::to_string(LM_EV_UTU_WELFARE_CLOSE_ENSURE_AWARD);
const std::string kSave = std::to_string(LM_EV_UTE_REQ_SAVE_EXCHANGE_INFORMATION);
const std::string kEnsure = std::to_string(LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD);

std::string ContactIdNumber() { return lmtest::IdentityNumber("19880808"); }

// The postal entries the tests type, and the details saved of them.
formtest::PostalEntries ZhaoLei() {
  return {"Zhao Lei", ContactIdNumber(), "13900001111", "778899", "100080", "9 River Street", "139 0000 1111"};
}
PersonInformation SavedDetails() { return ZhaoLei().Saved(); }

class ExchangeContactFormTest : public FormScreenFixture {
protected:
  void SetUp() override {
    FormScreenFixture::SetUp();
    LMExchangeDataManager::getInstancePtr()->setPersonInfor(PersonInformation());
    auto& strings = outer()->m_mapStringInfo;
    strings[TextFieldCtrlPersonalInfo::kStrExchangeDescription] = "Deliver %s to:";
    strings[TextFieldCtrlXC_TEL::kStrDescription] = "Prize: %s";
    strings[TextFieldCtrlXC_TEL::kStrKindLead] = "Enter your ";
    strings[TextFieldCtrlXC_TEL::kStrAccount] = "account";
    strings[TextFieldCtrlXC_TEL::kStrPhone] = "phone";
    strings[TextFieldCtrlXC_TEL::kStrConfirmNumber] = "Send to %s %s?";
    heard.record({LM_EV_UTE_REQ_SAVE_EXCHANGE_INFORMATION, LM_EV_UTU_WELFARE_CLICK_ENSURE_AWARD,
                  LM_EV_UTU_WELFARE_CLOSE_ENSURE_AWARD});
    // The exchange unit would answer the save at once here (this bench has no web service): it
    // stops listening, and the tests give the service's answer themselves.
    ASSERT_TRUE(getBehavior(&exchange));
    exchange->onClear();
    openLobby();
    heard.take();
  }
  void TearDown() override {
    if (exchange) exchange->registerEvents();
    LMExchangeDataManager::getInstancePtr()->setPersonInfor(PersonInformation());
    FormScreenFixture::TearDown();
  }

  CRecipientExchangePersonInfor* popup() { return panel<CRecipientExchangePersonInfor>(); }
  void ask(bool bForExchange, int nType, const char* item = "a rice cooker") {
    formtest::AskForContact(bForExchange, nType, item, &g_requester);
    step();
  }
  cocos2d::ui::TextField* field(const char* name) { return dynamic_cast<cocos2d::ui::TextField*>(control(name)); }
  void type(const char* name, const std::string& text) { typeInto(field(name), text); }
  std::string marks(const char* name) { return marksOf(field(name)); }
  std::string labelText(const char* name) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control(name));
    return label ? label->getStringValue() : "<none>";
  }
  void fillPostalForm() {
    ZhaoLei().TypeInto([&](const char* name, const std::string& text) { type(name, text); });
  }
  void answerUpload(int nResult) {
    LMFramework::LMEventParamBase answer;
    answer.nResult = nResult;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_CGI_RSP_UPLOAD_PERSON_INFORMATION, &answer);
    step();
  }
  bool isOpen() { return popup() && popup()->isOpen(); }

  screentest::EventRecorder heard{&ContactEventLine};
  NLogic::CBehaviorExchange* exchange = nullptr;
};

TEST_F(ExchangeContactFormTest, TheRequestChoosesTheForm) {
  struct Case {
    bool bFlag;
    int nType;
    bool postal;
    bool number;
    int tag;  // of "TextField_info"
  };
  const Case kCases[] = {
      {false, 1, true, false, 0}, {false, 2, true, false, 0}, {false, 4, true, false, 0}, {true, 3, true, false, 0},
      {true, 1, false, true, 3},  {true, 2, false, true, 4},  {true, 4, false, false, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.bFlag) + " type " + std::to_string(c.nType));
    ask(c.bFlag, c.nType);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(popup()->getPostalPanel() != nullptr, c.postal);
    EXPECT_EQ(popup()->getNumberPanel() != nullptr, c.number);
    EXPECT_EQ(shown(CRecipientExchangePersonInfor::kPostalRoot), c.postal);
    if (c.number) {
      EXPECT_EQ(field("TextField_info")->getTag(), c.tag);
    }
    popup()->hidePanel();
    step();
    EXPECT_EQ(heard.take(), std::vector<std::string>{kClosed});
    EXPECT_EQ(control(CRecipientExchangePersonInfor::kPostalRoot), nullptr);
    EXPECT_EQ(control(CRecipientExchangePersonInfor::kNumberRoot), nullptr);
  }
  // A show request without a request is ignored.
  LMFramework::LMEventParamBase empty;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_EXCHANGE_PERSONINFO, &empty);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP_EXCHANGE_PERSONINFO, nullptr);
  step();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(popup()->getPostalPanel(), nullptr);
}

TEST_F(ExchangeContactFormTest, SavingChecksEveryFieldThenStoresShowsTheLoadingAndTheSavedDetails) {
  ask(false, 3);
  ASSERT_NE(popup()->getPostalControl(), nullptr);
  EXPECT_EQ(popup()->getPostalControl()->getMode(), 0);
  EXPECT_TRUE(shown("Pnl_ToFill_Container"));
  EXPECT_FALSE(shown("Pnl_Filled_Container"));
  EXPECT_FALSE(shown("Lab_Description_Filled"));
  fillPostalForm();
  EXPECT_EQ(field("TextField_Telephone")->getStringValue(), "139 0000 1111");
  for (const char* name : TextFieldCtrlPersonalInfo::kFieldNames) EXPECT_EQ(marks(name), "right") << name;
  // One wrong field: nothing stored, only its circle blinks, the others keep their right marks.
  type("TextField_PostalCode", "x");
  EXPECT_EQ(marks("TextField_PostalCode"), "wrong");
  tap(control("CBtn_Save"));
  EXPECT_FALSE(LMExchangeDataManager::getInstancePtr()->isHasSavePersonInfo());
  EXPECT_EQ(heard.take(), std::vector<std::string>{});
  cocos2d::ui::Widget* circle =
      field("TextField_PostalCode")->getWidgetParent()->getOffspringByName("Img_Circle_wrong");
  EXPECT_GT(circle->numberOfRunningActions(), 0u);
  EXPECT_EQ(
      field("TextField_Name")->getWidgetParent()->getOffspringByName("Img_Circle_wrong")->numberOfRunningActions(), 0u);
  EXPECT_EQ(marks("TextField_Name"), "right");
  EXPECT_EQ(marks("TextField_Address"), "right");

  // All right: stored with the phone as shown, the save asked for, the loading animation on.
  type("TextField_PostalCode", "");
  backspace();
  tap(control("CBtn_Save"));
  const PersonInformation saved = LMExchangeDataManager::getInstancePtr()->getPersonInfor();
  EXPECT_TRUE(saved.bSave);
  EXPECT_EQ(saved.name, "Zhao Lei");
  EXPECT_EQ(saved.idCardNo, ContactIdNumber());
  EXPECT_EQ(saved.phoneNum, "139 0000 1111");
  EXPECT_EQ(saved.pingo, "778899");
  EXPECT_EQ(saved.zipCode, "100080");
  EXPECT_EQ(saved.address, "9 River Street");
  EXPECT_EQ(saved.EMail, "");
  EXPECT_EQ(heard.take(), std::vector<std::string>{kSave});
  EXPECT_TRUE(popup()->isLoading());

  // The server accepts: the loading ends, the saved details show with the plain buttons.
  answerUpload(0);
  EXPECT_FALSE(popup()->isLoading());
  EXPECT_EQ(popup()->getPostalControl()->getMode(), 1);
  EXPECT_FALSE(shown("Pnl_ToFill_Container"));
  EXPECT_TRUE(shown("Pnl_Filled_Container"));
  EXPECT_TRUE(shown("Panel_Filled_Btns"));
  EXPECT_FALSE(shown("Panel_Filled_Exchange_Btns"));
  EXPECT_EQ(labelText("Lab_PlayerName"), "Zhao Lei");
  EXPECT_EQ(labelText("Lab_PlayerTelephone"), "139 0000 1111");
  EXPECT_EQ(labelText("Lab_PlayerPingoNum"), "778899");
  EXPECT_EQ(labelText("Lab_PlayerPostCode"), "100080");
  EXPECT_EQ(labelText("Lab_PlayerAddress"), "9 River Street");
  EXPECT_TRUE(isOpen());

  // Modify refills the form, every field checked.
  tap(control("CBtn_Mod"));
  EXPECT_TRUE(shown("Pnl_ToFill_Container"));
  EXPECT_EQ(field("TextField_Name")->getStringValue(), "Zhao Lei");
  EXPECT_EQ(field("TextField_Telephone")->getStringValue(), "139 0000 1111");
  for (const char* name : TextFieldCtrlPersonalInfo::kFieldNames) EXPECT_EQ(marks(name), "right") << name;

  // Close: the requester hears it, the panel is gone.
  tap(control(CRecipientExchangePersonInfor::kPostalRoot, "CBtn_Close"));
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(heard.take(), std::vector<std::string>{kClosed});
  step();
  EXPECT_EQ(control(CRecipientExchangePersonInfor::kPostalRoot), nullptr);
}

// The save button pressed again while the save's answer is awaited sends nothing more; once the
// answer came, a changed form is saved again.
TEST_F(ExchangeContactFormTest, ASecondSaveWaitsForTheAnswer) {
  ask(false, 3);
  fillPostalForm();
  tap(control("CBtn_Save"));
  tap(control("CBtn_Save"));
  EXPECT_EQ(heard.take(), std::vector<std::string>{kSave}) << "one save sent";
  answerUpload(0);
  EXPECT_EQ(popup()->getPostalControl()->getMode(), 1);
  tap(control("CBtn_Mod"));
  tap(control("CBtn_Save"));
  EXPECT_EQ(heard.take(), std::vector<std::string>{kSave}) << "saved again after the answer";
  answerUpload(0);
  EXPECT_EQ(popup()->getPostalControl()->getMode(), 1);
}

TEST_F(ExchangeContactFormTest, AFailedOrMissingAnswerClosesThePopup) {
  for (bool timeout : {false, true}) {
    SCOPED_TRACE(timeout ? "time-out" : "failed answer");
    LMExchangeDataManager::getInstancePtr()->setPersonInfor(PersonInformation());
    ask(false, 3);
    fillPostalForm();
    tap(control("CBtn_Save"));
    EXPECT_TRUE(popup()->isLoading());
    heard.take();
    if (timeout) {
      step(540);  // 9 s
      EXPECT_TRUE(isOpen());
      step(70);
    } else {
      answerUpload(-3);
    }
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(popup()->isLoading());
    EXPECT_FALSE(LoadingSprite::peekInstance() && LoadingSprite::peekInstance()->isShowing());
    EXPECT_EQ(heard.take(), std::vector<std::string>{kClosed});
    step();
  }
}

TEST_F(ExchangeContactFormTest, ForAnExchangeTheSavedDetailsAreConfirmedWithTheRequestersContext) {
  LMExchangeDataManager::getInstancePtr()->setPersonInfor(SavedDetails());
  ask(true, 3, "a rice cooker");
  EXPECT_EQ(popup()->getPostalControl()->getMode(), 1);
  EXPECT_TRUE(shown("Panel_Filled_Exchange_Btns"));
  EXPECT_FALSE(shown("Panel_Filled_Btns"));
  EXPECT_TRUE(shown("Lab_Description_Filled"));
  EXPECT_EQ(labelText("Lab_Description_Filled"), "Deliver a rice cooker to:");
  EXPECT_EQ(labelText("Lab_PlayerIDCard"), ContactIdNumber());
  tap(control("CBtn_Ensure"));
  EXPECT_EQ(heard.take(), std::vector<std::string>{kEnsure + " s= ctx=requester"});
  tap(control("CBtn_Modification"));
  EXPECT_TRUE(shown("Pnl_ToFill_Container"));
  EXPECT_TRUE(shown("Lab_Description_Filled"));
  EXPECT_EQ(field("TextField_PostalCode")->getStringValue(), "100080");
}

TEST_F(ExchangeContactFormTest, TheNumberFormConfirmsTheNumberAsTypedAndHandsItOnWithoutBlanks) {
  ask(true, 1, "phone credit");
  EXPECT_EQ(labelText("Lab_Description"), "Prize: phone credit");
  EXPECT_EQ(labelText("Lab_Description_Copy0"), "Enter your phone");
  type("TextField_info", "1390000111");
  EXPECT_EQ(marks("TextField_info"), "wrong");
  tap(control("CBtn_Ensure"));
  EXPECT_EQ(LMDialogManager::getInstance()->getCurrentDialog(), nullptr) << "a wrong number asks nothing";
  type("TextField_info", "1");
  EXPECT_EQ(field("TextField_info")->getStringValue(), "139 0000 1111");
  EXPECT_EQ(marks("TextField_info"), "right");
  tap(control("CBtn_Ensure"));
  step();
  cocos2d::ui::Widget* root = dialogRoot();
  ASSERT_NE(root, nullptr);
  auto* text = dynamic_cast<cocos2d::ui::Label*>(root->getOffspringByName("Label_neir_tips"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getStringValue(), "Send to phone 139 0000 1111?");
  EXPECT_EQ(heard.take(), std::vector<std::string>{});
  tap(root->getOffspringByName("Btn_queding_tips"));
  EXPECT_EQ(heard.take(), std::vector<std::string>{kEnsure + " s=13900001111 ctx=requester"});

  // The account form takes 1 to 10 digits.
  popup()->hidePanel();
  step(2);
  heard.take();
  ask(true, 2, "coins");
  EXPECT_EQ(labelText("Lab_Description_Copy0"), "Enter your account");
  type("TextField_info", "12345678901");
  EXPECT_EQ(marks("TextField_info"), "wrong");
  backspace();
  EXPECT_EQ(marks("TextField_info"), "right");
  tap(control(CRecipientExchangePersonInfor::kNumberRoot, "CBtn_Close"));
  EXPECT_EQ(heard.take(), std::vector<std::string>{kClosed});
}

// The confirm dialog lets the form behind it be used: a second confirmation replaces the first
// (whose OK would otherwise hand on nothing), and closing the form takes the dialog along.
TEST_F(ExchangeContactFormTest, TheConfirmDialogIsOneAndGoesWithItsForm) {
  ask(true, 1, "phone credit");
  type("TextField_info", "13900001111");
  tap(control("CBtn_Ensure"));
  step();
  cocos2d::ui::Widget* first = dialogRoot();
  ASSERT_NE(first, nullptr);
  tap(control("CBtn_Ensure"));
  step();
  cocos2d::ui::Widget* root = dialogRoot();
  ASSERT_NE(root, nullptr);
  tap(root->getOffspringByName("Btn_queding_tips"));
  step();
  EXPECT_EQ(heard.take(), std::vector<std::string>{kEnsure + " s=13900001111 ctx=requester"});
  EXPECT_EQ(dialogRoot(), nullptr) << "no second dialog behind the first";

  // The form closed behind the dialog: the dialog goes with it.
  tap(control("CBtn_Ensure"));
  step();
  ASSERT_NE(dialogRoot(), nullptr);
  tap(control(CRecipientExchangePersonInfor::kNumberRoot, "CBtn_Close"));
  step(2);
  EXPECT_EQ(heard.take(), std::vector<std::string>{kClosed});
  EXPECT_EQ(dialogRoot(), nullptr) << "the dialog went with the form";
}

TEST_F(ExchangeContactFormTest, NoEntryReachesTheLogOrStandardOutput) {
  lmtest::LogCapture capture;
  testing::internal::CaptureStdout();
  ask(false, 3);
  fillPostalForm();
  tap(control("CBtn_Save"));
  answerUpload(0);
  tap(control("CBtn_Mod"));
  tap(control(CRecipientExchangePersonInfor::kPostalRoot, "CBtn_Close"));
  ask(true, 1);
  type("TextField_info", "13900001111");
  tap(control("CBtn_Ensure"));
  step(2);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string logged = capture.allText();
  for (const std::string& typed :
       {std::string("Zhao Lei"), ContactIdNumber(), std::string("13900001111"), std::string("0000 1111"),
        std::string("778899"), std::string("100080"), std::string("River Street")}) {
    EXPECT_EQ(logged.find(typed), std::string::npos) << typed;
    EXPECT_EQ(out.find(typed), std::string::npos) << typed;
  }
  EXPECT_TRUE(LMExchangeDataManager::getInstancePtr()->isHasSavePersonInfo()) << "the flow went through";
}

}  // namespace
}  // namespace lobbyscreen
