// Every command name the web pages and the server send is registered once, each with an object
// of its own, and the registry holds no name besides them and this program's test operations;
// the shared operation-name constants hold exactly these names.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FakeUrlHandler/UrlOperation.h"
#include "FakeUrlHandler/UrlOperationRegistry.h"
#include "framework/Base/FakeUrlOps.h"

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

// The check runs both ways. Looking up each listed name finds a command that is absent or shares
// an object, but it can't reveal a surplus registration; only the walk over registry.names() at
// the end does that.
TEST(UrlOperationNames, EveryCommandHasItsOwnOperationAndNoOtherIsRegistered) {
  UrlOperationRegistry& registry = UrlOperationRegistry::getInstance();
  // Pins the length of the list, so adding or dropping a command means changing this number as
  // well as the table.
  ASSERT_EQ(std::size(kOperationNames), 40u);
  // Holds addresses, not names: two names registered with one object would both be found by the
  // lookup and only collide here.
  std::set<const UrlOperation*> objects;
  for (const char* name : kOperationNames) {
    SCOPED_TRACE(name);
    const UrlOperation* operation = registry.find(name);
    // Leaves the test at the first name not found. If it went on, null would enter the set, and a
    // second absent name would be reported as sharing its object.
    ASSERT_NE(operation, nullptr);
    EXPECT_TRUE(objects.insert(operation).second) << "shares its object with another command";
  }
  // Names are exact: the pages' spelling, case included.
  EXPECT_EQ(registry.find("outerrank_ui"), nullptr);
  EXPECT_EQ(registry.find("Shop_ui"), nullptr);
  // The trailing space must count as part of the name: the lookup is expected not to trim what it
  // is given.
  EXPECT_EQ(registry.find("shop_ui "), nullptr);

  // Copies the names into std::string so that count() below compares their characters and not the
  // addresses of the literals.
  const std::set<std::string> expected(std::begin(kOperationNames), std::end(kOperationNames));
  for (const std::string& name : registry.names()) {
    // With position 0, rfind can match only at the very start, so this is a prefix test:
    // "urltest_a" gives 0 and is skipped, while "my_urltest_a" gives npos and is still checked.
    if (name.rfind("urltest_", 0) == 0) continue;  // the operations this test program registers
    EXPECT_EQ(expected.count(name), 1u) << name << " is registered but is no known command";
  }
}

// The shared constants, in their declaration order, each the exact name of a registered command.
TEST(UrlOperationNames, TheSharedConstantsNameTheRegisteredCommands) {
  struct Case {
    // With a std::string on one side, the comparison with value below is by text and not by
    // address.
    const std::string& constant;
    const char* value;
  };
  const Case kCases[] = {
      {FAKE_URL_OP_URLOUT, "urlout"},
      {FAKE_URL_OP_URLIN, "urlin"},
      {FAKE_URL_OP_SHOP_UI, "shop_ui"},
      {FAKE_URL_OP_NEW_SHOP_UI, "new_shop_ui"},
      {FAKE_URL_OP_BAG_UI, "bag_ui"},
      {FAKE_URL_OP_ACTIVITY_UI, "activity_ui"},
      {FAKE_URL_OP_MAIL_UI, "mail_ui"},
      {FAKE_URL_OP_CHOOSEROOM_UI, "chooseroom_ui"},
      {FAKE_URL_OP_MATCH_UI, "match_ui"},
      {FAKE_URL_OP_FANKUI_UI, "fankui_ui"},
      {FAKE_URL_OP_NEWBIEGIFT_UI, "newbiegift_ui"},
      {FAKE_URL_OP_DAILYREWARD_UI, "dailyreward_ui"},
      {FAKE_URL_OP_SETTING_UI, "setting_ui"},
      {FAKE_URL_OP_NEWBIEGUIDE_UI, "newbieguide_ui"},
      {FAKE_URL_OP_MISSION_UI, "mission_ui"},
      {FAKE_URL_OP_INTOROOM, "intoroom"},
      {FAKE_URL_OP_COMMAND_MONEY, "command_money"},
      {FAKE_URL_OP_COMMAND_PERSONALINFO, "command_personalinfo"},
      {FAKE_URL_OP_COMMAND_ITEM, "command_item"},
      {FAKE_URL_OP_NOTIFY_ICON, "notify_icon"},
      {FAKE_URL_OP_RVQMATCH_UI, "rvqmatch_ui"},
      {FAKE_URL_OP_ROLESHOP_UI, "roleshop_ui"},
      {FAKE_URL_OP_SELECTMODE_UI, "selectmode_ui"},
      {FAKE_URL_OP_SELECTSESSION_UI, "selectsession_ui"},
      {FAKE_URL_OP_SELECTROOM_UI, "selectroom_ui"},
      {FAKE_URL_OP_XUNBAO_UI, "xunbao_ui"},
      {FAKE_URL_OP_LEVELUP_UI, "levelup_ui"},
      {FAKE_URL_OP_COMMAND_MISSION, "command_mission"},
      {FAKE_URL_OP_WELFARE_UI, "welfare_ui"},
      {FAKE_URL_OP_OUTERRANK_UI, "outerRank_ui"},
      {FAKE_URL_OP_ACTIVATE_RVQ_TICKET, "activate_RVQ_Ticket"},
      {FAKE_URL_OP_SHOW_RVQ_OFFER, "show_RVQ_Offer"},
      {FAKE_URL_OP_EXPLANATION_UI, "explanation_ui"},
      {FAKE_URL_OP_WELFARE_NEWBIEGUIDE_UI, "welfare_newbieGuide_ui"},
      {FAKE_URL_OP_WELFARE_EXCHANGE, "welfare_exchange"},
      {FAKE_URL_OP_WELFARE_WEEKLYREPORT, "welfare_weeklyreport"},
      {FAKE_URL_OP_CASSIA_UI, "cassia_ui"},
      {FAKE_URL_OP_SEND_CMD2CASSIA, "send_cmd2cassia"},
      {FAKE_URL_OP_OPEN_TILLBOX, "open_tillbox"},
      {FAKE_URL_OP_CMD_STRING_2_CASSIA, "cmd_string_2_cassia"},
  };
  // Equal length alone would let one constant stand twice and another be left out. Together with
  // the set of seen values and the lookup of each one, it makes the table cover every listed
  // command exactly once.
  ASSERT_EQ(std::size(kCases), std::size(kOperationNames));
  UrlOperationRegistry& registry = UrlOperationRegistry::getInstance();
  std::set<std::string> seen;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    // An EXPECT, so a constant with the wrong text doesn't end the loop; the lookups below then
    // also tell whether that text names some other command.
    EXPECT_EQ(c.constant, c.value);
    EXPECT_TRUE(seen.insert(c.constant).second) << "two constants of one value";
    ASSERT_NE(registry.find(c.constant), nullptr);
    EXPECT_EQ(registry.find(c.constant), registry.find(c.value));
  }
}

}  // namespace
