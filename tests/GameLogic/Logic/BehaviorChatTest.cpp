// Table chat through the game logic at a table: the text, phrase and emoji presses and the
// interactions at a player as they reach the SDK's table chat, the send gate on the settable
// clock, chat notices posted to the panels, the enter and exit notices to the main UI, and the
// quick phrases a scene allows.
#include "GameLogic/Logic/BehaviorChat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/NOVA/NovaEventHandler.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/RawMsg.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamUIChatMsgParamRsp.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ComponentManager.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/Fakes/CallLog.h"
#include "support/TableKit.h"
#include "ChatSamples.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using NLogic::CBehaviorChat;

// The kit's game service gets the real SDK event handler while this lives.
struct ChatSdkEvents {
  ChatSdkEvents() { NovaEventHandler::Install(); }
  ~ChatSdkEvents() { NovaGameService::SetEventHandlerMaker(nullptr); }
};

class ChatTest : public ::testing::Test {
protected:
  ChatTest() {
    savedInterval = LMCommonInfoManager::getInstance()->m_nChatMsgSendInterval;
    seats.enterMode(0);
    auto* logic = dynamic_cast<NLogic::CGameLogicComponent*>(
        lm_common::ComponentManager::GetInstance()->GenComponent("NLogic::CGameLogicComponent"));
    if (logic != nullptr) {
      logic->setId(LM_ID_GAME_LOGIC);
      logic->createOuterUnitManager();
      logic->initInner();
    }
    getBehavior(&chat);
    ui.events.clear();
  }
  ~ChatTest() override {
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    LMCommonInfoManager::getInstance()->m_nChatMsgSendInterval = savedInterval;
  }

  // A window event to the game logic, as the chat panel sends it.
  static void press(int id, LMFramework::LMEventParam* param) {
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    events->SendEventToHandler(9, id, param, events->GetHandlerByName(LM_ID_GAME_LOGIC), LMFramework::LMEventHandle());
  }
  std::vector<std::string> chats() { return kit.sdk().log.StartingWith("SendTableChat("); }
  // The SDK call of a chat: type, id, data, length, target, the default wait, no sequence.
  static std::string Chat(int type, int id, const std::string& data, int target) {
    return sdktest::CallText("SendTableChat", type, id, data, static_cast<int>(data.size()), target, -1,
                             static_cast<uint32_t*>(nullptr), 0);
  }

  tablekit::ThreeSeats seats;
  ChatSdkEvents sdkEvents;
  tablekit::TableKit kit;
  tablekit::KitUI ui;
  CBehaviorChat* chat = nullptr;
  int32_t savedInterval = 1;
};

TEST_F(ChatTest, TextPhraseAndEmojiPressesReachTheTableChat) {
  ASSERT_NE(chat, nullptr) << "the table's chat unit";
  LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_uUin = chatsamples::kOwnUin;
  EXPECT_EQ(CBehaviorChat::makeTextChatData(chatsamples::kOwnUin, "hi"), chatsamples::TextHeader() + "hi");

  std::vector<std::string> expected;
  for (const chatsamples::SentChat& c : chatsamples::PressEveryKind(press))
    expected.push_back(Chat(c.type, c.id, c.data, 0));
  EXPECT_EQ(chats(), expected);

  LMFramework::LMEventParamBase text;
  // A text whose chat data would pass the transport's 1023 bytes is refused, not cut.
  kit.sdk().log.calls.clear();
  text.strParam1.assign(1013, 'x');
  EXPECT_EQ(chat->sendTextChat(&text), 1);
  EXPECT_EQ(chat->onEvent(9, LM_EV_UIE_BTN_PRESS_TEXT_MSG, &text), true) << "left to the next unit";
  EXPECT_TRUE(chats().empty());
  text.strParam1 = "ok";
  EXPECT_EQ(chat->onEvent(9, LM_EV_UIE_BTN_PRESS_TEXT_MSG, &text), false) << "consumed once sent";
}

TEST_F(ChatTest, InteractionsPassTheGateOncePerInterval) {
  ASSERT_NE(chat, nullptr);
  LMCommonInfoManager::getInstance()->m_nChatMsgSendInterval = 3000;
  struct Step {
    const char* what;
    int64_t wallMs;  // set before the request
    bool sent;
    int64_t keptMs;  // the time kept afterwards
  };
  const int64_t t0 = 1767225600000LL;
  const Step kSteps[] = {
      {"the first passes", t0, true, t0},
      {"within the interval dropped", t0 + 2999, false, t0},
      {"once it has run out", t0 + 3000, true, t0 + 3000},
      {"the same millisecond", t0 + 3000, false, t0 + 3000},
      {"a clock set back passes", t0 - 60000, true, t0 - 60000},
  };
  int sent = 0;
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.what);
    seats.clock.setWallMs(s.wallMs);
    chat->ReqSendChat(5, CBehaviorChat::kChatInteraction, 10002);
    sent += s.sent ? 1 : 0;
    ASSERT_EQ(chats().size(), static_cast<size_t>(sent));
    EXPECT_EQ(chat->lastReqChatTime(), static_cast<uint64_t>(s.keptMs));
  }
  EXPECT_EQ(chats().back(), Chat(8, 5, "", 10002));

  // Unconfigured, the interval is 1 ms: a second request in the same millisecond is dropped.
  LMCommonInfoManager::getInstance()->m_nChatMsgSendInterval = 1;
  seats.clock.setWallMs(t0 + 100000);
  EXPECT_TRUE(chat->canSendChat());
  EXPECT_FALSE(chat->canSendChat());
  seats.clock.advance(1);
  EXPECT_TRUE(chat->canSendChat());
}

TEST_F(ChatTest, NoticesArePostedToThePanelsCopiedByLength) {
  ASSERT_NE(chat, nullptr);
  // The SDK's chat notices arrive at the game service's event handler.
  NOVA::INovaComEventHandler* handler = kit.facade().getEventHandler();
  ASSERT_NE(handler, nullptr);
  chatsamples::NoticeTap tap;
  const auto notice = chatsamples::Notice();
  auto raw = novatest::Raw(*notice);
  ASSERT_NE(raw, nullptr);
  handler->OnChatMsg(raw.get());
  ASSERT_EQ(tap.heard.size(), 1u);
  chatsamples::ExpectNoticeHeard(tap.heard[0]);
}

TEST_F(ChatTest, BaseInformationAndOwnStandUpTellTheMainUi) {
  ASSERT_NE(chat, nullptr);
  LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  self->m_iPlayerID = 4242;
  auto standUp = [&](int32_t playerId, int32_t result) {
    std::string body(8, '\0');
    std::memcpy(&body[4], &playerId, 4);
    kit.injectOtherMsg(40003, body, result);
    kit.pump();
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> heard;
  };
  const Case kCases[] = {
      {"base information", [&] { chat->onEvent(1, 13, nullptr); }, {"window 5/100148"}},
      {"own stand-up", [&] { standUp(4242, 0); }, {"window 5/100149"}},
      {"another player's", [&] { standUp(4243, 0); }, {}},
      {"a failed one", [&] { standUp(4242, 3); }, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ui.events.clear();
    c.act();
    std::vector<std::string> chatNotices;
    for (const std::string& e : ui.events)
      if (e == "window 5/100148" || e == "window 5/100149") chatNotices.push_back(e);
    EXPECT_EQ(chatNotices, c.heard);
  }
  EXPECT_TRUE(chat->onEvent(1, 13, nullptr)) << "left to the other units";
}

TEST(ChatPhrases, APhraseIsLeftOutOnlyWhereItsTextNamesTheScene) {
  LMInGameUserData* inGame = LMDataManager::GetInstancePtr()->getInGameUserData();
  const int32_t saved = inGame->m_nSceneID;
  inGame->m_nSceneID = 34;
  struct Case {
    const char* text;
    bool allowed;
  };
  const Case kCases[] = {{"12;34", false}, {"34", false}, {"134", true},  {";;", true},
                         {"", true},       {"3;4", true}, {"\t34", true}, {"7;34;", false}};
  for (const Case& c : kCases) {
    const std::string text = c.text;
    EXPECT_EQ(CBehaviorChat::isPhraseAllowedInScene(&text), c.allowed) << c.text;
  }
  EXPECT_TRUE(CBehaviorChat::isPhraseAllowedInScene(nullptr));
  inGame->m_nSceneID = saved;
}

}  // namespace
