// The URL command component: how a command text is read, what go answers and logs, the
// operation registry, and the component as the start-up generates it and the UI reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Display/Logic/DisplayServices.h"
#include "FakeUrlHandler/LMFakeUrlHandler.h"
#include "FakeUrlHandler/UrlOperationRegistry.h"
#include "UrlTestOperations.h"
#include "platform/ComponentManager.h"
#include "sdk/Log/LMLog.h"
#include "support/LogCapture.h"
#include "framework/Base/LMComponentIds.h"

namespace urlcmdtest {
namespace {

// The test family, registered before main as every operation family is.
const UrlOperationRegistry::Entry kUrlTestEntries[] = {
    {urlops_test::kRecordName, &UrlOperationRegistry::Make<urlops_test::RecordOperation>},
    {urlops_test::kLobbyName, &UrlOperationRegistry::Make<urlops_test::LobbyOperation>},
};
const UrlOperationRegistry::Registrar kUrlTestRegistrar(kUrlTestEntries,
                                                        sizeof kUrlTestEntries / sizeof kUrlTestEntries[0]);

const uint32_t kMax = 4294967295u;

TEST(FakeUrlParse, ReadsNameNumbersAndParameterText) {
  struct Case {
    const char* what;
    std::string url;
    std::string name;
    std::vector<uint32_t> numbers;
    std::string strParam;
  };
  const Case cases[] = {
      {"name alone", "llcustom@mail_ui", "mail_ui", {}, ""},
      {"leading text ignored", "see llcustom@shop_ui~2", "shop_ui", {2}, "2"},
      {"two numbers in order", "llcustom@selectroom_ui~2,1", "selectroom_ui", {2, 1}, "2,1"},
      {"empty pieces dropped", "llcustom@bag_ui~,,3,", "bag_ui", {3}, ",,3,"},
      {"non-numeric piece reads 0", "llcustom@bag_ui~x", "bag_ui", {0}, "x"},
      {"address: no numbers, text after the first ~ whole",
       "llcustom@urlin~http://a.example/p?x=1~576*512",
       "urlin",
       {},
       "http://a.example/p?x=1~576*512"},
      {"http anywhere stops the numbers", "llcustom@urlin~1,2,http", "urlin", {}, "1,2,http"},
      {"HTTP upper case is no address", "llcustom@x~HTTP,5", "x", {0, 5}, "HTTP,5"},
      {"tab and spaces before digits, plus sign", "llcustom@x~\t7,+8, 9", "x", {7, 8, 9}, "\t7,+8, 9"},
      {"minus one is all bits", "llcustom@x~-1,-2", "x", {kMax, kMax - 1}, "-1,-2"},
      {"overflow clamps",
       "llcustom@x~4294967295,4294967296,99999999999",
       "x",
       {kMax, kMax, kMax},
       "4294967295,4294967296,99999999999"},
      {"digits stop at the first other character", "llcustom@x~12ab,3 4", "x", {12, 3}, "12ab,3 4"},
      {"the first prefix counts", "a llcustom@one~1 llcustom@two~2", "one", {1}, "1 llcustom@two~2"},
      {"prefix in the middle of a word", "xxllcustom@mail_ui", "mail_ui", {}, ""},
      {"tilde with nothing behind", "llcustom@x~", "x", {}, ""},
      {"second tilde belongs to the parameter", "llcustom@x~~3", "x", {0}, "~3"},
      {"name not trimmed", "llcustom@mail_ui ", "mail_ui ", {}, ""},
      {"name case kept", "llcustom@Mail_ui", "Mail_ui", {}, ""},
      {"prefix alone", "llcustom@", "", {}, ""},
      {"no name before the tilde", "llcustom@~5", "", {5}, "5"},
      {"upper-case prefix is none", "LLCUSTOM@mail_ui~1", "", {}, ""},
      {"no prefix", "mail_ui~1", "", {}, ""},
      {"empty", "", "", {}, ""},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> numbers = {99};  // what a caller held before is replaced
    std::string strParam = "stale";
    EXPECT_EQ(LMFakeUrlHandler::parseFakeUrl(c.url, numbers, strParam), c.name) << c.what;
    EXPECT_EQ(numbers, c.numbers) << c.what;
    EXPECT_EQ(strParam, c.strParam) << c.what;
  }
}

class FakeUrlGoTest : public ::testing::Test {
protected:
  void SetUp() override {
    UrlOperationRegistry::getInstance();  // built before the capture: only go's own records count
    urlops_test::Calls().clear();
    urlops_test::RecordOperation::s_nResult = 0;
  }
  void TearDown() override { urlops_test::RecordOperation::s_nResult = 0; }

  // The handler's own records: "<level> <tag> <text>".
  static std::vector<std::string> Logged(const lmtest::LogCapture& capture) {
    std::vector<std::string> out;
    for (const lmtest::CapturedRecord& r : capture.records())
      out.push_back(std::to_string(r.level) + " " + r.tag + " " + r.text);
    return out;
  }

  LMFakeUrlHandler handler;
};

TEST_F(FakeUrlGoTest, CommandsWithoutAnOperationAnswerOneAndSayWhy) {
  struct Case {
    std::string url;
    std::vector<std::string> logged;
  };
  const std::string noUrl = std::to_string(NOVA::LOG_ERROR) + " NOVA LMFakeUrlHandler::go FakeUrl is NULL!";
  const std::string noCmd = std::to_string(NOVA::LOG_ERROR) + " NOVA LMFakeUrlHandler::go CMD is NULL!";
  const Case cases[] = {
      {"", {noUrl}},
      {"no command here", {noCmd}},
      {"llcustom@", {noCmd}},
      {"llcustom@~5", {noCmd}},
      {"LLCUSTOM@urltest_record", {noCmd}},
      // Unknown names go quietly.
      {"llcustom@Urltest_record", {}},
      {"llcustom@urltest_record ", {}},
      {"llcustom@urltest_recordx~1", {}},
  };
  for (const Case& c : cases) {
    for (int flag : {0, 1}) {
      lmtest::LogCapture capture;
      EXPECT_EQ(handler.go(c.url, flag), kUrlOpNothingDone) << c.url;
      EXPECT_EQ(Logged(capture), c.logged) << c.url;
    }
  }
  EXPECT_FALSE(handler.handleUrl("llcustom@Urltest_record"));
  EXPECT_TRUE(urlops_test::Calls().empty());
}

TEST_F(FakeUrlGoTest, RunsTheOperationAndPassesItsResultOn) {
  struct Case {
    int result;
    int flag;
    std::string url;
    std::string call;
  };
  const Case cases[] = {
      {0, 1, "llcustom@urltest_record", "urltest_record []  1"},
      {2, 1, "marquee: llcustom@urltest_record~3,-1", "urltest_record [3,4294967295] 3,-1 1"},
      {4, 0, "llcustom@urltest_record~7", "urltest_record [7] 7 0"},
      {5, 7, "llcustom@urltest_record~http://x~1", "urltest_record [] http://x~1 1"},
      {1, 1, "llcustom@urltest_record~,,", "urltest_record [] ,, 1"},
  };
  for (const Case& c : cases) {
    urlops_test::Calls().clear();
    urlops_test::RecordOperation::s_nResult = c.result;
    lmtest::LogCapture capture;
    EXPECT_EQ(handler.go(c.url, c.flag), c.result) << c.url;
    EXPECT_EQ(urlops_test::Calls(), std::vector<std::string>{c.call}) << c.url;
    EXPECT_TRUE(Logged(capture).empty()) << c.url;
  }
  // handleUrl runs the command and says whether it was done.
  urlops_test::Calls().clear();
  urlops_test::RecordOperation::s_nResult = 0;
  EXPECT_TRUE(handler.handleUrl("llcustom@urltest_record~1"));
  urlops_test::RecordOperation::s_nResult = 4;
  EXPECT_FALSE(handler.handleUrl("llcustom@urltest_record~2"));
  EXPECT_EQ(urlops_test::Calls(), (std::vector<std::string>{"urltest_record [1] 1 1", "urltest_record [2] 2 1"}));
}

TEST(UrlOperationRegistryTest, OneObjectPerNameAndUnknownNamesAnswerOne) {
  urlops_test::Calls().clear();
  UrlOperationRegistry& registry = UrlOperationRegistry::getInstance();
  EXPECT_EQ(&registry, &UrlOperationRegistry::getInstance());
  EXPECT_FALSE(registry.isEmpty());
  UrlOperation* record = registry.find(urlops_test::kRecordName);
  ASSERT_NE(record, nullptr);
  EXPECT_NE(dynamic_cast<urlops_test::RecordOperation*>(record), nullptr);
  EXPECT_EQ(registry.find(urlops_test::kRecordName), record);  // reused, never made again
  EXPECT_NE(dynamic_cast<urlops_test::LobbyOperation*>(registry.find(urlops_test::kLobbyName)), nullptr);
  EXPECT_EQ(registry.find(""), nullptr);
  EXPECT_EQ(registry.find("urltest_Record"), nullptr);
  const std::vector<std::string> names = registry.names();
  EXPECT_EQ(std::count(names.begin(), names.end(), urlops_test::kRecordName), 1);

  urlops_test::RecordOperation::s_nResult = 5;
  lmtest::LogCapture capture;
  EXPECT_EQ(registry.execute("", {1}, "1", true), kUrlOpNothingDone);
  EXPECT_EQ(registry.execute("no_such_operation", {1}, "1", true), kUrlOpNothingDone);
  EXPECT_TRUE(capture.records().empty());
  EXPECT_EQ(registry.execute(urlops_test::kRecordName, {6, 7}, "six", false), 5);
  urlops_test::RecordOperation::s_nResult = 0;
  EXPECT_EQ(urlops_test::Calls(), std::vector<std::string>{"urltest_record [6,7] six 0"});
}

// The component as the start-up makes it: generated by class name, found by its id, and the
// UI's callers reach it through the display services until the components are released.
class FakeUrlComponentTest : public ::testing::Test {
protected:
  void SetUp() override {
    urlops_test::Calls().clear();
    NDisplay::DisplayServices::fakeUrlHandler = nullptr;
  }
  void TearDown() override {
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    NDisplay::DisplayServices::fakeUrlHandler = nullptr;
  }
  static lm_common::IComponent* Generate() {
    lm_common::IComponent* component = lm_common::ComponentManager::GetInstance()->GenComponent("LMFakeUrlHandler");
    if (component) component->setId("lm_FakeUrl");
    return component;
  }
};

TEST_F(FakeUrlComponentTest, GeneratedOnceFoundByIdAndReachedByTheUi) {
  lm_common::ComponentManager* registry = lm_common::ComponentManager::GetInstance();
  ASSERT_TRUE(registry->has_factory("LMFakeUrlHandler"));
  lm_common::IComponent* component = Generate();
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(Generate(), component);  // one instance, kept once
  EXPECT_EQ(registry->GetComponentCount(), 1u);
  EXPECT_TRUE(component->enabled());
  EXPECT_TRUE(component->init());
  EXPECT_EQ(component->handleCommand("llcustom@urltest_record"), nullptr);  // the base's answer

  auto* urls = dynamic_cast<ILMFakeUrlHandler*>(registry->FindComponent(LM_ID_FAKE_URL));
  ASSERT_NE(urls, nullptr);
  EXPECT_EQ(urls->go("llcustom@urltest_record~1,2", 1), 0);
  EXPECT_EQ(NDisplay::DisplayServices::fakeUrlHandler, urls);
  urlops_test::RecordOperation::s_nResult = 2;
  EXPECT_EQ(NDisplay::DisplayServices::fakeUrlHandler->go("llcustom@urltest_record~3", 0), 2);
  urlops_test::RecordOperation::s_nResult = 0;
  EXPECT_EQ(urlops_test::Calls(), (std::vector<std::string>{"urltest_record [1,2] 1,2 1", "urltest_record [3] 3 0"}));

  registry->ReleaseAllComponents();
  EXPECT_EQ(NDisplay::DisplayServices::fakeUrlHandler, nullptr);
  EXPECT_EQ(registry->FindComponent("lm_FakeUrl"), nullptr);
  // A later generation makes a live one again rather than handing out the deleted one.
  lm_common::IComponent* again = Generate();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(registry->HasComponent(again));
  ASSERT_NE(NDisplay::DisplayServices::fakeUrlHandler, nullptr);
  EXPECT_EQ(NDisplay::DisplayServices::fakeUrlHandler->go("llcustom@urltest_record~9", 1), 0);
  EXPECT_EQ(urlops_test::Calls().back(), "urltest_record [9] 9 1");
}

}  // namespace
}  // namespace urlcmdtest
