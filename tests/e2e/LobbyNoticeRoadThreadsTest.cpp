// The lobby's notice line over the real stack: the client logged in against the loopback peers,
// the real lobby scene on the shipped layout with the real marquee unit. The lobby's entry asks
// the marquee service for the lobby's notices, the notices the directory pushes scroll in the
// lobby's strip (the table's stay out), and when the welfare centre's line stops the lobby asks
// for its notices again at once.
#include <gtest/gtest.h>

#include <string>

#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "GameLogic/Logic/BehaviorMarquee.h"
#include "LobbyOverWorld.h"
#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichText.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/GnaNotifyClientMarqueeMsgPara/GnaNotifyClientMarqueeMsgPara.h"
#include "peers/LobbyAnswers.h"

namespace {

using GnaNotifyClientMarqueeMsgPara::GnaClientGetMarqueeReq;
using NLogic::CBehaviorMarquee;

class LobbyNoticeRoadTest : public lobbytest::LobbyOverWorld {
protected:
  void SetUp() override {
    LMMarqueeDataManager::getInstance()->reset();
    ASSERT_TRUE(LogIn());
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
  }
  void TearDown() override {
    LobbyOverWorld::TearDown();
    LMMarqueeDataManager::getInstance()->reset();
  }
  // The scene types of the marquee requests the directory received, in order.
  std::string RequestedScenes() {
    std::string out;
    for (const lobbytest::SentRequest& sent : Sent(CBehaviorMarquee::kRequestMsgId)) {
      const auto req = Decode<GnaClientGetMarqueeReq>(sent);
      out += (out.empty() ? "" : " ") + (req ? std::to_string(req->iMarqeeSceneType) : std::string("?"));
    }
    return out;
  }
  // The text the lobby's strip scrolls now ("" when it scrolls nothing).
  std::string Scrolling() {
    cocos2d::ui::Widget* root = Lobby() ? Lobby()->getRootWidget() : nullptr;
    cocos2d::ui::Widget* strip = root ? root->getOffspringByName("Panel_notice_main") : nullptr;
    auto* rich = strip ? dynamic_cast<cocos2d::ui::RichText*>(strip->getChildByName("RichTextNotice")) : nullptr;
    if (!strip || !strip->isVisible() || !rich) return "";
    std::string text;
    for (cocos2d::ui::RichElement* element : rich->getElements()) text += element->getText();
    return text;
  }
};

TEST_F(LobbyNoticeRoadTest, TheDirectorysNoticesScrollInTheLobbyAndTheWelfareHandOverAsksAgain) {
  ASSERT_TRUE(TickUntil([&] { return RequestedScenes() == "10000"; })) << RequestedScenes();
  EXPECT_EQ(Scrolling(), "") << "nothing to show yet";

  PushRaw(CBehaviorMarquee::kNotifyMsgId, peers::MarqueePara({{"<font size='14'>Table news</font>", 10002},
                                                              {"<font size='14'>Lobby news</font>", 10000}}));
  ASSERT_TRUE(TickUntil([&] { return !Scrolling().empty(); }));
  EXPECT_EQ(Scrolling(), "Lobby news");

  CEventManager::GetInstancePtr()->SendEvent(100581, nullptr);
  ASSERT_TRUE(TickUntil([&] { return RequestedScenes() == "10000 10000"; })) << RequestedScenes();
}

}  // namespace
