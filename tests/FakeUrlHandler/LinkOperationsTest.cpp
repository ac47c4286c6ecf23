// The link, query, window and operations-library commands: the message texts for the library
// (read back with a JSON reader), the commands to the library through an installed bridge and
// the local bus, the data queries the real behaviours send over a recording SDK service, the
// desktop opener run as a fake program on PATH, the page inside the client, and the window flash.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CommandBench.h"
#include "GameLogic/Logic/BehaviorItem.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "GameLogic/Logic/BehaviorPlayerInfo.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/RecordingService.h"
#include "FakeUrlHandler/CassiaBridge.h"
#include "Source/GUI/LMWebView.h"
#include "Source/GUI/OperatorPages.h"
#include "Source/GUI/ToolkitFixture.h"
#include "Source/Scene/LMWebGeneralController.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/render/CCWindowBackend.h"
#include "gen/GameLogic/LogicSvc_PersonalInfo/PersonalInfoPannelMsgPara.h"
#include "gen/GameLogic/MRMissionWareHouse/MRMissionWareHousePara.h"
#include "platform/Web/RecordingWebHost.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace linkcmdtest {
namespace {

using cmdbench::RunCommand;

// ---- message texts for the operations library

// The message read back: its type and its content (a string's text, or an object's members
// written "k=v;" in order).
struct ReadMessage {
  // Stays false unless the whole message was read, so it has to be checked before the other fields
  // are used.
  bool ok = false;
  std::string type;
  std::string content;
};

// Accepts only an object with exactly two members, a string "type" and a "content". A text that
// broke out of its string and added a member would raise the count and fail here.
ReadMessage ReadBack(const std::string& text) {
  ReadMessage out;
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError() || !doc.IsObject() || doc.MemberCount() != 2 || !doc.HasMember("type") ||
      !doc["type"].IsString() || !doc.HasMember("content"))
    return out;
  out.type.assign(doc["type"].GetString(), doc["type"].GetStringLength());
  const rapidjson::Value& content = doc["content"];
  if (content.IsString()) {
    // Copying by length keeps a text whole even if it holds a zero character.
    out.content.assign(content.GetString(), content.GetStringLength());
  } else if (content.IsObject()) {
    for (auto it = content.MemberBegin(); it != content.MemberEnd(); ++it) {
      // Leaves with `ok` still false, though `content` may already hold the members read before
      // this one.
      if (!it->value.IsString()) return out;
      out.content += std::string(it->name.GetString(), it->name.GetStringLength()) + "=" +
                     std::string(it->value.GetString(), it->value.GetStringLength()) + ";";
    }
  } else {
    return out;
  }
  out.ok = true;
  return out;
}

TEST(CassiaMessages, TypedMessagesAreExactAndKeepEveryTextInsideItsString) {
  struct Case {
    const char* what;
    std::string type, content;
    // True puts the content inside a JSON string; false places it in the message as it stands, for
    // content that is already JSON.
    bool quoted;
    std::string text;
  };
  // The control character row splits its literal because "\x1fb" would be read as a single hex
  // escape; the 4 counts a, 0x1f, b and 0x7f. In the expected text 0x1f is escaped while 0x7f
  // stays as it is, since JSON demands escapes only below 0x20.
  const Case cases[] = {
      {"empty quoted content", "logout", "", true, R"({"type":"logout","content":""})"},
      {"raw content kept with its space", "cassia_fake_link", R"({"action": "open_fake_link"})", false,
       R"({"type":"cassia_fake_link","content":{"action": "open_fake_link"}})"},
      {"quoted key", "showDialog", "Storagetank_Bubble_ForYunyingPlaying", true,
       R"({"type":"showDialog","content":"Storagetank_Bubble_ForYunyingPlaying"})"},
      {"white space runs become one space", "t", "  a \t\n b\r\n", true, R"({"type":"t","content":" a b "})"},
      {"quotation mark and backslash escaped", "t", R"(say "hi"\)", true, R"({"type":"t","content":"say \"hi\"\\"})"},
      {"a breakout attempt stays text", "t", R"(x","type":"evil)", true,
       R"({"type":"t","content":"x\",\"type\":\"evil"})"},
      {"control characters escaped", "t\x01",
       std::string("a\x1f"
                   "b\x7f",
                   4),
       true, "{\"type\":\"t\\u0001\",\"content\":\"a\\u001fb\x7f\"}"},
  };
  for (const Case& c : cases) {
    const std::string text = makeCassiaMessage(c.type, c.content, c.quoted);
    EXPECT_EQ(text, c.text) << c.what;
    // Raw content is an object here, not a string that could be compared with the input, so the
    // exact text above is its whole check.
    if (!c.quoted) continue;
    const ReadMessage read = ReadBack(text);
    ASSERT_TRUE(read.ok) << c.what << ": " << text;
    EXPECT_EQ(read.type, c.type) << c.what;
    // Runs of white space are shortened, so "  a \t\n b\r\n" reads back as " a b " and would not
    // equal its input. Any content with white space is therefore left to the exact comparison.
    if (c.content.find_first_of(" \t\r\n") == std::string::npos) {
      EXPECT_EQ(read.content, c.content) << c.what;
    }
  }
}

TEST(CassiaMessages, KeyValueMessagesListThePairsInByteOrder) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> pairs;
    std::string text;
  };
  // The order is that of the map's keys compared byte by byte: "B" (0x42) comes before "a" (0x61),
  // and "a" before "ab". An empty map gives an empty text rather than a message with an empty
  // object.
  const Case cases[] = {
      {"empty map", {}, ""},
      {"sorted", {{"b", "2"}, {"a", "1"}}, R"({"type":"t","content":{"a":"1","b":"2"}})"},
      {"upper case before lower, prefix first",
       {{"ab", "3"}, {"a", "1"}, {"B", "2"}},
       R"({"type":"t","content":{"B":"2","a":"1","ab":"3"}})"},
      {"empty value", {{"a", ""}}, R"({"type":"t","content":{"a":""}})"},
      {"escaped key and value", {{"k\"", "v\\"}}, R"({"type":"t","content":{"k\"":"v\\"}})"},
  };
  for (const Case& c : cases) {
    const std::string text = makeCassiaMapMessage("t", c.pairs);
    EXPECT_EQ(text, c.text) << c.what;
    // The empty text is not JSON, so there is nothing to read back.
    if (c.pairs.empty()) continue;
    const ReadMessage read = ReadBack(text);
    ASSERT_TRUE(read.ok) << c.what;
    std::string expected;
    // The map is walked in key order and ReadBack keeps the order of the document, so this
    // compares the order as well as the values.
    for (const auto& pair : c.pairs) expected += pair.first + "=" + pair.second + ";";
    EXPECT_EQ(read.content, expected) << c.what;
  }
}

// ---- commands to the operations library

class RecordingBridge : public ILMCassiaBridge {
public:
  // Dialog calls and messages share one list, so a single comparison also shows that no call of
  // the other kind was made.
  void setDialogVisiable(const std::string& key, bool bVisible) override {
    calls.push_back("dialog " + key + (bVisible ? " shown" : " hidden"));
  }
  int sendToCassia(const std::string& message) override {
    calls.push_back("send " + message);
    return 0;
  }
  std::vector<std::string> calls;
};

// Runs the library commands with a recording bridge installed and a recorder on the one bus event
// they may post, so each test can see which of the two ways a command took.
class CassiaCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    UrlOperationRegistry::getInstance();
    ILMCassiaBridge::install(&m_bridge);
  }
  // The installed bridge is a member of this fixture, so it is taken out before the member is
  // destroyed.
  void TearDown() override { ILMCassiaBridge::install(nullptr); }

  RecordingBridge m_bridge;
  cmdbench::BusRecorder m_bus{LM_EV_LOCAL_SEND_CMD_TO_CASSIA};
};

TEST_F(CassiaCommandsTest, SendCommandPostsTheKindAndContentForTheBridge) {
  const std::string sent = std::to_string(LM_EV_LOCAL_SEND_CMD_TO_CASSIA);
  struct Case {
    const char* command;
    int result;
    std::vector<std::string> posted;
  };
  // The first number picks the kind, 0 for operation and 1 for resize; the second picks the
  // content, 0 for close and 1 for a width and height. Other values answer 0 and post nothing,
  // while a list that is too short or not numeric answers 5. Sizes are written as signed 32-bit
  // numbers, so 2147483648 comes out as -2147483648.
  const Case cases[] = {
      {"llcustom@send_cmd2cassia~0,0", 0, {sent + R"( s=[operation][{"cassia":"close"}])"}},
      {"llcustom@send_cmd2cassia~1,1,800,600", 0, {sent + R"( s=[resize][{"width":800,"height":600}])"}},
      {"llcustom@send_cmd2cassia~0,1,-1,2147483648",
       0,
       {sent + R"( s=[operation][{"width":-1,"height":-2147483648}])"}},
      {"llcustom@send_cmd2cassia~1,0,5", 0, {sent + R"( s=[resize][{"cassia":"close"}])"}},
      {"llcustom@send_cmd2cassia~0", 5, {}},
      {"llcustom@send_cmd2cassia~http://a", 5, {}},
      {"llcustom@send_cmd2cassia~2,0", 0, {}},
      {"llcustom@send_cmd2cassia~0,2", 0, {}},
      {"llcustom@send_cmd2cassia~-1,0", 0, {}},
      // A resize without its size is as short as a list without the content.
      {"llcustom@send_cmd2cassia~1,1", 5, {}},
      {"llcustom@send_cmd2cassia~1,1,800", 5, {}},
      {"llcustom@send_cmd2cassia", 1, {}},
  };
  for (const Case& c : cases) {
    // The answer has to be the same with and without the flag; only the posting depends on it.
    for (bool flag : {false, true}) {
      EXPECT_EQ(RunCommand(c.command, flag), c.result) << c.command << " flag " << flag;
      EXPECT_EQ(m_bus.take(), flag ? c.posted : std::vector<std::string>{}) << c.command << " flag " << flag;
    }
  }
  EXPECT_TRUE(m_bridge.calls.empty()) << "the bus carries these, not the bridge";
}

TEST_F(CassiaCommandsTest, StringCommandSendsTypedOrKeyValueMessages) {
  struct Case {
    const char* command;
    int result;
    std::vector<std::string> calls;
  };
  // The first piece is the type. One more piece makes a text message, further ones are taken in
  // pairs of key and value. In "t,b,2,a" the last key has no value and gets an empty one, and the
  // keys come out sorted. For "t,k,1,k,2" the first value of k stays. Empty pieces are dropped, so
  // "t,,x" is type t with content x, and ",," has nothing left and answers 5.
  const Case cases[] = {
      {"llcustom@cmd_string_2_cassia~showDialog,Storagetank_Bubble_ForYunyingPlaying",
       0,
       {R"(send {"type":"showDialog","content":"Storagetank_Bubble_ForYunyingPlaying"})"}},
      {"llcustom@cmd_string_2_cassia~t,b,2,a", 0, {R"(send {"type":"t","content":{"a":"","b":"2"}})"}},
      {"llcustom@cmd_string_2_cassia~t,k,1,k,2", 0, {R"(send {"type":"t","content":{"k":"1"}})"}},
      {"llcustom@cmd_string_2_cassia~t,a,1,b,2,c", 0, {R"(send {"type":"t","content":{"a":"1","b":"2","c":""}})"}},
      {"llcustom@cmd_string_2_cassia~open,http://a.test/x", 0, {R"(send {"type":"open","content":"http://a.test/x"})"}},
      {"llcustom@cmd_string_2_cassia~t,,x", 0, {R"(send {"type":"t","content":"x"})"}},
      {"llcustom@cmd_string_2_cassia~t,\"}x", 0, {R"(send {"type":"t","content":"\"}x"})"}},
      {"llcustom@cmd_string_2_cassia~single", 5, {}},
      {"llcustom@cmd_string_2_cassia~,,", 5, {}},
  };
  for (const Case& c : cases) {
    // The run without the flag comes first and must leave the bridge untouched, yet give the same
    // answer.
    EXPECT_EQ(RunCommand(c.command, false), c.result) << c.command;
    EXPECT_TRUE(m_bridge.calls.empty()) << c.command;
    EXPECT_EQ(RunCommand(c.command, true), c.result) << c.command;
    // Taking the calls out empties the list for the next row.
    EXPECT_EQ(std::exchange(m_bridge.calls, {}), c.calls) << c.command;
  }
  lmtest::LogCapture log;
  // A command with no parameter at all answers 1 and logs it, unlike the lone "single" above,
  // which answers 5.
  EXPECT_EQ(RunCommand("llcustom@cmd_string_2_cassia", true), 1);
  EXPECT_EQ(log.count("no, url to open!"), 1u);
  EXPECT_TRUE(m_bridge.calls.empty());
}

TEST_F(CassiaCommandsTest, DialogCommandShowsTheKeysDialog) {
  EXPECT_EQ(RunCommand("llcustom@cassia_ui~Storagetank_Bubble", false), 0);
  EXPECT_TRUE(m_bridge.calls.empty());
  EXPECT_EQ(RunCommand("llcustom@cassia_ui~Storagetank_Bubble", true), 0);
  EXPECT_EQ(m_bridge.calls, std::vector<std::string>{"dialog Storagetank_Bubble shown"});
  lmtest::LogCapture log;
  EXPECT_EQ(RunCommand("llcustom@cassia_ui", true), 1);
  EXPECT_EQ(log.count("no, url to open!"), 1u);
  // Still the one call from before, so the command without a key did not reach the bridge.
  EXPECT_EQ(m_bridge.calls.size(), 1u);
}

TEST_F(CassiaCommandsTest, WithoutABridgeTheCommandsAnswerAlikeAndSayItIsMissing) {
  // Undoes the installation from SetUp; `m_bridge` still exists and must hear nothing.
  ILMCassiaBridge::install(nullptr);
  lmtest::LogCapture log;
  EXPECT_EQ(RunCommand("llcustom@cassia_ui~key", true), 0);
  EXPECT_EQ(RunCommand("llcustom@cmd_string_2_cassia~t,c", true), 0);
  // A list that is too short answers 5 even now. The count of one below belongs to "t,c", so this
  // command did not get as far as reporting the missing bridge.
  EXPECT_EQ(RunCommand("llcustom@cmd_string_2_cassia~t", true), 5);
  EXPECT_EQ(log.count("Op_OpenCassia: the operations bridge is missing"), 1u);
  EXPECT_EQ(log.count("Op_CmdString2Cassia: the operations bridge is missing"), 1u);
  EXPECT_TRUE(m_bridge.calls.empty());
  // The bus command needs no bridge.
  EXPECT_EQ(RunCommand("llcustom@send_cmd2cassia~0,0", true), 0);
  EXPECT_EQ(m_bus.take().size(), 1u);
}

// ---- data queries

// The SDK service noting each server message with what the query carried.
class QueryService : public novatest::RecordingService {
public:
  // Notes the message id and, for the two known query types, the value that tells one query from
  // another; other messages leave just their id. The base class then handles the message and gives
  // the answer.
  int SendTransparentMsg(NOVA::CMsg* msg, int timeout, uint32_t* seq) override {
    std::string line = std::to_string(msg->m_stHead.shMsgID);
    if (auto* query = dynamic_cast<LogicSvc_PersonalInfo::CReqQueryInfoByBitflag*>(msg->GetPara()))
      line += " flag " + std::to_string(query->llQueryFlag);
    if (auto* fetch = dynamic_cast<MRMissionWareHouse::CReqFetMissionFmWHPara*>(msg->GetPara()))
      line += " type " + std::to_string(fetch->iM_iMissionType);
    sent.push_back(line);
    return RecordingService::SendTransparentMsg(msg, timeout, seq);
  }
  std::vector<std::string> sent;
};

// Registers the real behaviours under their unit names, with the game service placed on the
// recording SDK, so the tests see the messages that would go to the server.
class QueryCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    UrlOperationRegistry::getInstance();
    m_facade.setPayToken("pay");
    m_units.add(NLogic::CBehaviorPlayerInfo::kUnitName, &m_info);
    m_units.add(NLogic::CBehaviorItem::kUnitName, &m_items);
    m_units.add(NLogic::CBehaviorMission::kUnitName, &m_missions);
  }

  QueryService m_sdk;
  NovaGameService m_facade{&m_sdk};
  novatest::ScopedUnitComponent m_units;
  NLogic::CBehaviorPlayerInfo m_info;
  NLogic::CBehaviorItem m_items;
  NLogic::CBehaviorMission m_missions;
};

TEST_F(QueryCommandsTest, MoneyInfoAndItemsAreAlwaysAskedForMissionsOnlyWhenRun) {
  // Money and personal info go out under the same message id, so only the flag tells the two
  // queries apart.
  const std::string money = std::to_string(NLogic::CBehaviorPlayerInfo::kQueryMsgId) + " flag 259";
  const std::string personal = std::to_string(NLogic::CBehaviorPlayerInfo::kQueryMsgId) + " flag 24";
  const std::string items = std::to_string(NLogic::CBehaviorItem::kQueryItemsMsgId);
  const std::string missions = std::to_string(NLogic::CBehaviorMission::kFetchMsgId) + " type -1";
  struct Case {
    const char* command;
    bool flag;
    int result;
    std::vector<std::string> sent;
  };
  // Only the mission command heeds the flag. The item command answers 1 even though its query is
  // sent, so its result must not be read as a failure to send.
  const Case cases[] = {
      {"llcustom@command_money", true, 0, {money}},
      {"llcustom@command_money", false, 0, {money}},
      {"llcustom@command_personalinfo", true, 0, {personal}},
      {"llcustom@command_personalinfo", false, 0, {personal}},
      {"llcustom@command_item", true, 1, {items}},
      {"llcustom@command_item", false, 1, {items}},
      {"llcustom@command_mission", true, 0, {missions}},
      {"llcustom@command_mission", false, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunCommand(c.command, c.flag), c.result) << c.command << " flag " << c.flag;
    EXPECT_EQ(std::exchange(m_sdk.sent, {}), c.sent) << c.command << " flag " << c.flag;
  }
}

TEST_F(QueryCommandsTest, WithoutTheBehavioursNothingIsSentAndTheResultsStay) {
  // With the units gone the commands find no behaviour to ask. The answers equal those of the test
  // above, so a caller cannot learn from them whether a query went out.
  m_units.clear();
  EXPECT_EQ(RunCommand("llcustom@command_money", true), 0);
  EXPECT_EQ(RunCommand("llcustom@command_personalinfo", true), 0);
  EXPECT_EQ(RunCommand("llcustom@command_item", true), 1);
  EXPECT_EQ(RunCommand("llcustom@command_mission", true), 0);
  EXPECT_TRUE(m_sdk.sent.empty());
}

// ---- the desktop's browser

// A stand-in opener named like the desktop's, first on PATH: each run writes its arguments,
// each in brackets, to a file of its own.
class OpenerBench {
public:
  OpenerBench() {
    // The record is written under a ".part" name and then renamed, so a reader does not see a
    // half-written one. "$$" is the process id of the shell, which keeps the files of separate
    // runs apart. The brackets show where each argument begins and ends, so a split address would
    // appear as several.
    m_dir.write("bin/xdg-open", "#!/bin/sh\nout=\"" + m_dir.file("opened") +
                                    ".$$\"\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$out.part\"\n"
                                    "mv \"$out.part\" \"$out\"\n");
    // The file has to be executable, or the search along PATH would pass it over.
    std::filesystem::permissions(m_dir.file("bin/xdg-open"), std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // The old PATH stays behind the new directory because the script itself needs mv from it; an
    // unset PATH counts as empty.
    m_path = std::make_unique<lmtest::ScopedEnv>("PATH", (m_dir.file("bin") + ":" + (path ? path : "")).c_str());
  }
  // Every finished record, waiting (generously) until there are `count`.
  std::vector<std::string> waitFor(size_t count) const {
    // The steady clock is not moved by changes of the system time, so the limit holds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<std::string> records;
    for (;;) {
      // Each pass reads the directory afresh, so the list has to be emptied or earlier records
      // would count twice.
      records.clear();
      for (const auto& entry : std::filesystem::directory_iterator(m_dir.path())) {
        const std::string name = entry.path().filename().string();
        // The prefix leaves out the bin directory, and the second test leaves out records still
        // being written.
        if (name.rfind("opened.", 0) == 0 && name.find(".part") == std::string::npos)
          records.push_back(m_dir.read(name));
      }
      // When the time is up it returns what there is, so a missing record fails the caller's
      // comparison instead of hanging the test. There may also be more records than asked for.
      if (records.size() >= count || std::chrono::steady_clock::now() > deadline) return records;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  const lmtest::TempDir& dir() const { return m_dir; }

private:
  // Declared before `m_path`, so the PATH setting is destroyed first and the directory it points
  // to afterwards.
  lmtest::TempDir m_dir;
  std::unique_ptr<lmtest::ScopedEnv> m_path;
};

TEST(OpenUrlCommand, OnlyWebAddressesReachTheOpenerAsOneArgument) {
  UrlOperationRegistry::getInstance();
  OpenerBench opener;
  struct Case {
    const char* what;
    std::string command;
    bool flag;
    int result;
  };
  // The first row has the flag clear: it answers 0 and logs neither message. The last has no
  // address and gets the "no, url" text; the five between them account for the count of 5 below.
  const Case refused[] = {
      {"asked first", "llcustom@urlout~https://asked.example.test/", false, 0},
      {"a local file", "llcustom@urlout~file:///etc/passwd", true, 1},
      {"a command line", "llcustom@urlout~calc.exe", true, 1},
      {"white space inside", "llcustom@urlout~https://a.example.test/x y", true, 1},
      {"no host", "llcustom@urlout~http:///etc", true, 1},
      {"option-like", "llcustom@urlout~--help", true, 1},
      {"empty", "llcustom@urlout", true, 1},
  };
  lmtest::LogCapture log;
  for (const Case& c : refused) EXPECT_EQ(RunCommand(c.command, c.flag), c.result) << c.what;
  EXPECT_EQ(log.count("Op_OpenUrl: not a web address, not opened"), 5u);
  EXPECT_EQ(log.count("no, url to open!"), 1u);

  // The text behind the first "~" is the address, "~" and shell signs included, and no shell
  // ever reads it.
  const std::string address = "https://pages.example.test/a~b?q=$(touch${IFS}pwned)&x=`id`;exit";
  EXPECT_EQ(RunCommand("llcustom@urlout~" + address, true), 0);
  // Comparing the whole list also shows that no refused row had left a record by then.
  const std::vector<std::string> opened = opener.waitFor(1);
  EXPECT_EQ(opened, std::vector<std::string>{"[" + address + "]"});
  // Had a shell read the address, the touch inside it would have made this file, either beside the
  // opener's records or in the working directory. Both places are checked.
  EXPECT_FALSE(std::filesystem::exists(opener.dir().file("pwned")));
  EXPECT_FALSE(std::filesystem::exists("pwned"));

  // An address carrying the session's keys is opened whole, but its keys never reach the log.
  const std::string keyed = "https://pay.example.test/p?uin=5&openkey=OKEY5&skey=SKEY5&webskey=WKEY5&paytoken=PTOK5";
  EXPECT_EQ(RunCommand("llcustom@urlout~" + keyed, true), 0);
  // The first record is still there, so two are awaited. Only their number is compared, because a
  // directory is listed in no fixed order.
  EXPECT_EQ(opener.waitFor(2).size(), 2u);
  // The log keeps the address up to the first key's name, which shows that it was logged at all;
  // without this the checks for absent keys would pass on an empty log.
  EXPECT_TRUE(log.contains("Op_OpenUrl strParam=https://pay.example.test/p?uin=5&openkey="));
  for (const char* key : {"OKEY5", "SKEY5", "WKEY5", "PTOK5"}) EXPECT_FALSE(log.contains(key)) << key;
}

// ---- the page inside the client

class InnerUrlCommandTest : public toolkittest::ToolkitFixture {
protected:
  // Builds the widget tree, writes the page's layout file and only then attaches and enters the
  // controller, so both are in place before a command opens a page.
  void SetUp() override {
    ToolkitFixture::SetUp();
    UrlOperationRegistry::getInstance();
    m_layer = LMUILayerBase::create();
    m_scene->addChild(m_layer);
    m_root = cocos2d::ui::Layout::create();
    m_root->setSize(cocos2d::CCSize(kWidth, kHeight));
    auto* body = cocos2d::ui::Layout::create();
    body->setName("Panel_body_3");
    body->setSize(cocos2d::CCSize(kWidth, kHeight));
    m_root->addChild(body);
    m_layer->addRootWidget(m_root);
    lmtest::LayoutBuilder layout(kWidth, kHeight);
    auto& root = layout.root("Layout", "Panel_webview").size(kWidth, kHeight);
    // The frame starts at 500 by 400, unlike the 576 by 512 in the command, so the test can tell a
    // resized frame from an untouched one.
    auto& frame = root.child("ImageView", "Img_tongyong").size(500, 400).pos(400, 300).anchor(0.5, 0.5);
    frame.child("ImageView", "Img_tongyongyemian").size(470, 370).pos(250, 200).anchor(0.5, 0.5);
    m_dir.write("image/UI/WebView_pc/WebView_tongyong_pc.json", layout.json());
    LMOperatorPages::resetHosts();
    controller()->setRootWidget(m_root, 0, m_layer);
    controller()->onEnter();
    step();
  }
  void TearDown() override {
    // The controller is a single shared instance, so it leaves and lets go of the root and layer
    // before the base fixture tears down.
    controller()->onExit();
    controller()->setRootWidget(nullptr, 0, nullptr);
    ToolkitFixture::TearDown();
  }
  static LMWebGeneralController* controller() { return LMWebGeneralController::getInstance(); }
  // Null when no page is open or when its host is not the recording one, so tests check it before
  // use.
  lm::RecordingWebHost* host() {
    ModalWebView* view = controller()->getWebView();
    return view ? dynamic_cast<lm::RecordingWebHost*>(view->getWebHost()) : nullptr;
  }

  LMUILayerBase* m_layer = nullptr;
  cocos2d::ui::Layout* m_root = nullptr;
};

TEST_F(InnerUrlCommandTest, OpensThePageInAFrameOfTheGivenSize) {
  // The part after the second "~" is the size, width before height; the address keeps its own
  // query.
  const char* command = "llcustom@urlin~https://pages.example.test/notice?id=3~576*512";
  EXPECT_EQ(RunCommand(command, false), 0);
  step();
  EXPECT_EQ(controller()->getPageWidget(), nullptr) << "asked first, nothing opens";

  EXPECT_EQ(RunCommand(command, true), 0);
  step();
  ASSERT_NE(host(), nullptr);
  EXPECT_EQ(host()->currentUrl(), "https://pages.example.test/notice?id=3");
  cocos2d::ui::Widget* frame = controller()->getPageWidget()->getOffspringByName("Img_tongyong");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getSize().width, 576);
  EXPECT_EQ(frame->getSize().height, 512);

  // Nothing behind the command and an empty text behind "~" are treated alike, so the message
  // appears twice.
  lmtest::LogCapture log;
  EXPECT_EQ(RunCommand("llcustom@urlin", true), 1);
  EXPECT_EQ(RunCommand("llcustom@urlin~", true), 1);
  EXPECT_EQ(log.count("no, url to open!"), 2u);
}

// ---- the window flash

class FlashRecordingWindow : public cocos2d::CCWindowBackend {
public:
  // The backend calls that do not matter here do nothing; only flash leaves a trace.
  void pollEvents() override {}
  void beginFrame() override {}
  void endFrame() override {}
  void setTitle(const std::string&) override {}
  void show() override {}
  void setFrame(const cocos2d::CCPoint&, const cocos2d::CCSize&) override {}
  void minimize() override {}
  void setCursor(Cursor) override {}
  void flash() override { ++flashes; }
  int flashes = 0;
};

TEST(NotifyIconCommand, FlashesAWindowThatIsShownAndAnswersOneHeadless) {
  UrlOperationRegistry::getInstance();
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  // The director is shared, so its view is remembered and put back at the end.
  cocos2d::CCEGLView* saved = director->getOpenGLView();
  director->setOpenGLView(nullptr);
  EXPECT_EQ(RunCommand("llcustom@notify_icon", true), 1) << "no view";

  // Now there is a view but no window backend behind it, and the answer is the same as with no
  // view.
  cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
  director->setOpenGLView(view);
  EXPECT_EQ(RunCommand("llcustom@notify_icon", true), 1) << "headless";

  FlashRecordingWindow window;
  view->setBackend(&window);
  // With a window present the answer is 0 even with the flag clear, but the window must not flash.
  EXPECT_EQ(RunCommand("llcustom@notify_icon", false), 0);
  EXPECT_EQ(window.flashes, 0);
  EXPECT_EQ(RunCommand("llcustom@notify_icon", true), 0);
  EXPECT_EQ(window.flashes, 1);
  // `window` lives on this test's stack, so the shared view has to drop its pointer before the
  // test returns.
  view->setBackend(nullptr);
  director->setOpenGLView(saved);
}

}  // namespace
}  // namespace linkcmdtest
