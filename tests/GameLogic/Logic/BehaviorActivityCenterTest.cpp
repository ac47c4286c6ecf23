// The activity centre's web requests over the kit's game service: the request as the SDK gets
// it, and each reply raised for the activity-centre panel with its id, result, flag and body.
#include "GameLogic/Logic/BehaviorActivityCenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Logic/LogicUnitMakers.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Transaction/Fakes/CallLog.h"
#include "support/TableKit.h"

namespace {

using NLogic::CBehaviorActivityCenter;

// The activity-centre answers as "<id> #<request id> r<result> <flag> <body>".
class ActivityTap : public IEventHandler {
public:
  ActivityTap() { subscribeEvent(LM_EV_ACTIVITY_CENTER_RESPONSE_CGI, this, &ActivityTap::on); }
  std::vector<std::string> heard;

private:
  // A parameter of another type fails the test and returns before anything is recorded. Otherwise
  // id 32788 with request id 10, result 503, flag true and body "busy" is kept as "32788 #10 r503
  // 1 busy".
  void on(int, LMFramework::LMEventParam* param) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    ASSERT_NE(base, nullptr);
    heard.push_back(std::to_string(base->nParam1) + " #" + std::to_string(base->unParam1) + " r" +
                    std::to_string(base->nResult) + " " + (base->bParam1 ? "1" : "0") + " " + base->strParam1);
  }
};

class ActivityCenterTest : public ::testing::Test {
protected:
  // The account type and addresses are in place before the unit is made and entered. Both service
  // addresses are the same, so the expected request does not depend on which of them is used.
  ActivityCenterTest() {
    kit.sdk().loginResult.nAccountType = 1;
    kit.sdk().userInfo.strNtServiceUrl = "https://act.cgi.test";
    kit.sdk().userInfo.strPingoServiceUrl = "https://act.cgi.test";
    unit.reset(NLogic::MakeLogicUnit(CBehaviorActivityCenter::kUnitName));
    // A borrowed view of the object that unit owns. It is null when the maker yields nothing or
    // another type, which the tests check first.
    center = dynamic_cast<CBehaviorActivityCenter*>(unit.get());
    if (center != nullptr) center->onEnter();
  }
  // Runs before the members are destroyed, so the unit leaves while it and the kit still exist.
  ~ActivityCenterTest() override {
    if (center != nullptr) center->onExit();
  }

  tablekit::ThreeSeats seats;
  tablekit::TableKit kit;
  std::unique_ptr<LMFramework::CLogicUnit> unit;
  CBehaviorActivityCenter* center = nullptr;
  ActivityTap tap;
};

TEST_F(ActivityCenterTest, RequestsGoToTheBaseAddressWithTheirPathAndAnEmptyBody) {
  ASSERT_NE(center, nullptr);
  center->sendActivityCgi("/cgi-bin/Act/List?uin=1&page=2", 32787, 5);
  // An empty path leaves the base address alone, with no slash added.
  center->sendActivityCgi("", 32786, 6);
  EXPECT_EQ(
      kit.sdk().log.StartingWith("SendCgiRequest("),
      (std::vector<std::string>{sdktest::CallText("SendCgiRequest", 32787,
                                                  "https://act.cgi.test/cgi-bin/Act/List?uin=1&page=2", "", 2, 15, 0),
                                sdktest::CallText("SendCgiRequest", 32786, "https://act.cgi.test", "", 2, 15, 0)}));
  // The ids are compared here because the call text above does not contain them.
  EXPECT_EQ(kit.sdk().cgiTags, (std::vector<uint32_t>{5, 6})) << "each request's id goes with it";
}

TEST_F(ActivityCenterTest, EveryReplyIsRaisedWithItsIdResultFlagAndBody) {
  ASSERT_NE(center, nullptr);
  struct Case {
    int id;
    uint32_t tag;
    int success;
    int code;
    std::string body;
    std::string heard;
  };
  // Flag and result follow different rules: success 1 gives result 0 even with code 404, while
  // success 2 keeps its code 503 yet still raises the flag as 1.
  const Case kCases[] = {
      {32786, 7, 1, 200, R"({"ret":0})", R"(32786 #7 r0 1 {"ret":0})"},
      {32787, 8, 1, 404, "x", "32787 #8 r0 1 x"},  // success: 0 whatever the code
      {32788, 9, 0, 28, "", "32788 #9 r28 0 "},    // a failed call: its code, empty body
      {32788, 10, 2, 503, "busy", "32788 #10 r503 1 busy"},
      {32786, 0, 1, 200, "", "32786 #0 r0 1 "},  // a reply without its request's id
  };
  std::vector<std::string> expect;
  for (const Case& c : kCases) {
    // Replies are injected without a request before them, so what is raised comes from the reply
    // alone.
    kit.injectCgiReply(c.id, c.success, c.code, c.body, c.tag);
    expect.push_back(c.heard);
  }
  EXPECT_EQ(tap.heard, expect);
  // The size is compared with the number of cases, so a reply raised for this unbound id would
  // show as one entry too many.
  kit.injectCgiReply(32789, 1, 200, "not ours");
  EXPECT_EQ(tap.heard.size(), expect.size()) << "only the three bound ids";
}

}  // namespace
