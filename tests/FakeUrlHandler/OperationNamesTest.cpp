// Every command name the web pages and the server send is registered once, each with an object
// of its own, and the registry holds no name besides them and this program's test operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FakeUrlHandler/UrlOperation.h"
#include "FakeUrlHandler/UrlOperationRegistry.h"

namespace {

// In the order of the command numbers the pages use (1 to 40).
const char* const kOperationNames[] = {
    "intoroom",
    "dailyreward_ui",
    "mail_ui",
    "newbieguide_ui",
    "newbiegift_ui",
    "shop_ui",
    "new_shop_ui",
    "chooseroom_ui",
    "match_ui",
    "bag_ui",
    "setting_ui",
    "activity_ui",
    "fankui_ui",
    "mission_ui",
    "urlin",
    "urlout",
    "command_money",
    "command_personalinfo",
    "command_item",
    "command_mission",
    "notify_icon",
    "rvqmatch_ui",
    "roleshop_ui",
    "selectmode_ui",
    "selectsession_ui",
    "selectroom_ui",
    "xunbao_ui",
    "levelup_ui",
    "welfare_ui",
    "outerRank_ui",
    "activate_RVQ_Ticket",
    "show_RVQ_Offer",
    "explanation_ui",
    "welfare_newbieGuide_ui",
    "welfare_exchange",
    "welfare_weeklyreport",
    "cassia_ui",
    "send_cmd2cassia",
    "open_tillbox",
    "cmd_string_2_cassia",
};

TEST(UrlOperationNames, EveryCommandHasItsOwnOperationAndNoOtherIsRegistered) {
  UrlOperationRegistry& registry = UrlOperationRegistry::getInstance();
  ASSERT_EQ(std::size(kOperationNames), 40u);
  std::set<const UrlOperation*> objects;
  for (const char* name : kOperationNames) {
    SCOPED_TRACE(name);
    const UrlOperation* operation = registry.find(name);
    ASSERT_NE(operation, nullptr);
    EXPECT_TRUE(objects.insert(operation).second) << "shares its object with another command";
  }
  // Names are exact: the pages' spelling, case included.
  EXPECT_EQ(registry.find("outerrank_ui"), nullptr);
  EXPECT_EQ(registry.find("Shop_ui"), nullptr);
  EXPECT_EQ(registry.find("shop_ui "), nullptr);

  const std::set<std::string> expected(std::begin(kOperationNames), std::end(kOperationNames));
  for (const std::string& name : registry.names()) {
    if (name.rfind("urltest_", 0) == 0) continue;  // the operations this test program registers
    EXPECT_EQ(expected.count(name), 1u) << name << " is registered but is no known command";
  }
}

}  // namespace
