// The forms the player types into, over the real stack: the client logged in against the
// loopback peers (the lobby world), the real lobby scene on the shipped layouts with its forms,
// the real units of the logic. The ticket activation typed into the form reaches the match
// service with the five entries; the contact details saved in the exchange's form reach the web
// service through the exchange unit, and its answer shows the saved details.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Display/CommonRecipient/PersonalInfo/RecipientExchangePersonInfor.h"
#include "GameLogic/Logic/BehaviorExchange.h"
#include "GameLogic/Logic/ExchangeSamples.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/TextField.h"
#include "framework/Event/EventManager.h"
#include "framework/StringUtil.h"
#include "gen/GameLogic/LogicServiceCommonRegister/MRCommonRegisterMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "LobbyOverWorld.h"
#include "support/ContactForms.h"
#include "support/IdentityNumbers.h"

namespace {

constexpr uint16_t kTicketMsgId = 16055;

class FormsRoadTest : public lobbytest::LobbyOverWorld {
protected:
  void SetUp() override {
    LMMatchDataManager::getInstance()->setOfflineTicketInfo(TOfflineTicketInfo());
    LMExchangeDataManager::getInstancePtr()->setPersonInfor(PersonInformation());
    ASSERT_TRUE(LogIn());
    StartScreen();
    m_engine.runEmptyScene();
    m_manager->replaceScene(LMOuterMainScene::kSceneName);
    Tick(10);
    ASSERT_NE(Lobby(), nullptr);
  }
  void TearDown() override {
    LMMatchDataManager::getInstance()->setOfflineTicketInfo(TOfflineTicketInfo());
    LMExchangeDataManager::getInstancePtr()->setPersonInfor(PersonInformation());
    LobbyOverWorld::TearDown();
  }

  void Type(cocos2d::ui::Widget* field, const std::string& text) {
    Click(field);
    cocos2d::CCEGLView::sharedOpenGLView()->handleCharInput(text);
    Tick();
  }
  static std::string IdNumber() { return lmtest::IdentityNumber("19870707", "321"); }
};

TEST_F(FormsRoadTest, TheTypedTicketActivationReachesTheMatchService) {
  auto reply = std::make_unique<LogicServiceCommonRegister::CRspRegisterTicket>();
  reply->iTicketIndex = 12;
  Answer(kTicketMsgId, *reply);
  CEventManager::GetInstancePtr()->SendEvent(LOCAL_EVENT_RECIPIENT_SHOW_PRIVATE_FILL, nullptr);
  Tick(3);
  const struct {
    const char* panel;
    std::string text;
  } kEntries[] = {{"Pnl_Name", "Sun Li"},
                  {"Pnl_IDCard", IdNumber()},
                  {"Pnl_Telephone", "13711112222"},
                  {"Pnl_EMail", "sun@example.org"},
                  {"Pnl_Address", "5 Hill Road"}};
  for (const auto& entry : kEntries) Type(Control(entry.panel, "Txt_Content"), entry.text);
  Click(Control("Pnl_OfflineMatchInfo", "Btn_Enable"));
  Click(Control("Pnl_ToCheck", "Btn_OK"));
  ASSERT_TRUE(RunUntil([&] { return !Sent(kTicketMsgId).empty(); })) << "the activation at the match service";
  auto request = Decode<LogicServiceCommonRegister::CReqRegisterTicket>(Sent(kTicketMsgId).at(0));
  ASSERT_NE(request, nullptr);
  const auto& info = request->stInfo;
  EXPECT_EQ(std::string(info.szName, info.nNameLen), "Sun Li");
  EXPECT_EQ(std::string(info.szIdent, info.nIdentLen), IdNumber());
  EXPECT_EQ(std::string(info.szPhone, info.nPhoneLen), "137 1111 2222");
  EXPECT_EQ(std::string(info.szMail, info.nMailLen), "sun@example.org");
  EXPECT_EQ(std::string(info.szAddress, info.nAddressLen), "5 Hill Road");
  EXPECT_TRUE(RunUntil([&] { return LMMatchDataManager::getInstance()->getOfflineTicketInfo().iTicketIndex == 12; }));
}

TEST_F(FormsRoadTest, SavedContactDetailsReachTheWebServiceAndTheAnswerShowsThem) {
  const std::string path = WebPath(NLogic::CBehaviorExchange::kRegisterInfoPath, false);
  web.SetAnswer(path, 200, R"({"result":0})");
  formtest::AskForContact(true, EX_TYPE_GOODS_COUPON, "a kettle");
  Tick(3);
  const formtest::PostalEntries typed{"Sun Li", IdNumber(),    "13711112222",  "4455",
                                      "200000", "5 Hill Road", "137 1111 2222"};
  typed.TypeInto([&](const char* name, const std::string& text) { Type(Control("Pnl_ToFill_Container", name), text); });
  const size_t before = web.Requests().size();
  Click(Control(CRecipientExchangePersonInfor::kPostalRoot, "CBtn_Save"));
  // The lobby's own requests (its gifts) may reach the web service meanwhile: the upload is the
  // first request to the register path after the click.
  const std::string line = "POST " + path + " HTTP/1.1";
  std::string body;
  ASSERT_TRUE(RunUntil([&] {
    const auto requests = web.Requests();
    for (size_t i = before; i < requests.size(); ++i)
      if (requests[i].line == line) {
        body = requests[i].body;
        return true;
      }
    return false;
  })) << "the upload at the web service";
  const PersonInformation expected = typed.Saved();
  EXPECT_EQ(body, "cmd=102&info=" + StringUtil::urlEncode(exchangesamples::Base64Of(
                                        NLogic::CBehaviorExchange::makePersonInfoJson(expected))));
  // The service's acceptance turns the form into the saved details with the exchange's buttons.
  ASSERT_TRUE(TickUntil([&] {
    cocos2d::ui::Widget* filled = Control(CRecipientExchangePersonInfor::kPostalRoot, "Pnl_Filled_Container");
    return filled && filled->isVisible();
  }));
  EXPECT_TRUE(Control(CRecipientExchangePersonInfor::kPostalRoot, "Panel_Filled_Exchange_Btns")->isVisible());
}

}  // namespace
