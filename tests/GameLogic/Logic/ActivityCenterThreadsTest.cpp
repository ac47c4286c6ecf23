// The activity centre's web requests over the real road: each request goes out through the game
// service, the SDK's web transaction and the HTTP client to the loopback HTTPS peer, and every
// answer the peer gives comes back to the activity-centre panel with its id, its request's id,
// result, flag and body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "GameLogic/Logic/BehaviorActivityCenter.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyWorld.h"

namespace {

using NLogic::CBehaviorActivityCenter;

class ActivityCenterWorldTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    center = Unit<CBehaviorActivityCenter>();
    ASSERT_NE(center, nullptr);
    local.listen({LM_EV_ACTIVITY_CENTER_RESPONSE_CGI});
  }
  // The answers heard so far as "<id> #<request id> r<result> <flag> <body>".
  std::vector<std::string> Answers() const {
    std::vector<std::string> out;
    for (const lobbytest::HeardEvent& e : local.Heard(LM_EV_ACTIVITY_CENTER_RESPONSE_CGI))
      out.push_back(std::to_string(e.param.nParam1) + " #" + std::to_string(e.param.unParam1) + " r" +
                    std::to_string(e.result) + " " + (e.param.bParam1 ? "1" : "0") + " " + e.param.strParam1);
    return out;
  }
  bool AnswersReach(size_t count) {
    return RunUntil([&] { return Answers().size() >= count; });
  }

  CBehaviorActivityCenter* center = nullptr;
};

TEST_F(ActivityCenterWorldTest, EachRequestReachesThePeerAndEachAnswerTheActivityCentre) {
  // The path follows the web base address as it stands (here ".../cgi-bin/").
  struct Case {
    const char* path;  // after the base address, query included
    const char* peerPath;
    int id;
    int status;
    std::string body;
    std::string heard;
  };
  const Case kCases[] = {
      {"Act/List?uin=1&page=2", "/cgi-bin/Act/List", 32787, 200, R"({"ret":0,"list":[1,2]})",
       R"(32787 #1 r0 1 {"ret":0,"list":[1,2]})"},
      {"Act/Empty", "/cgi-bin/Act/Empty", 32786, 200, "", "32786 #2 r0 1 "},
      {"Act/Gone", "/cgi-bin/Act/Gone", 32788, 500, "oops", "32788 #3 r500 0 oops"},
      {"Act/Later", "/cgi-bin/Act/Later", 32788, 404, "none", "32788 #4 r404 0 none"},
  };
  std::vector<std::string> expected;
  uint32_t requestId = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.path);
    web.SetAnswer(c.peerPath, c.status, c.body);
    center->sendActivityCgi(c.path, c.id, ++requestId);
    expected.push_back(c.heard);
    ASSERT_TRUE(AnswersReach(expected.size()));
    EXPECT_EQ(Answers(), expected);
    const peers::HttpPeerRequest sent = web.Requests().back();
    EXPECT_EQ(sent.line, std::string("POST /cgi-bin/") + c.path + " HTTP/1.1");
    EXPECT_EQ(sent.body, "") << "the request carries no text";
  }
  EXPECT_EQ(web.Requests().size(), std::size(kCases));
}

// Each answer carries the id of its own request, whichever transfer ends first.
TEST_F(ActivityCenterWorldTest, TwoRequestsOfOneIdAreAnsweredTwice) {
  web.SetAnswer("/cgi-bin/Act/One", 200, "first");
  web.SetAnswer("/cgi-bin/Act/Two", 200, "second");
  center->sendActivityCgi("Act/One", 32786, 71);
  center->sendActivityCgi("Act/Two", 32786, 72);
  ASSERT_TRUE(AnswersReach(2));
  std::vector<std::string> answers = Answers();
  std::sort(answers.begin(), answers.end());  // the two transfers may end in either order
  EXPECT_EQ(answers, (std::vector<std::string>{"32786 #71 r0 1 first", "32786 #72 r0 1 second"}));
  Frames(30);
  EXPECT_EQ(Answers().size(), 2u) << "one answer per request";
}

}  // namespace
