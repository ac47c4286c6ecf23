// The server-access behaviour in the lobby world: the check after login against the cache
// file and the directory peer, the get and set replies, the set request's packed values, and
// the developer switch's draw.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "GameLogic/Logic/BehaviorServerAccess.h"
#include "GameLogic/Logic/PlayerConfigSave.h"
#include "GameLogic/Protocol/PlayerConfigEntries.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/LogicServicePlayerConfig/MRPlayerConfigMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/PackedPara.h"
#include "sdk/Log/LMLog.h"
#include "support/LobbyWorld.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using LogicServicePlayerConfig::CReqManipulatePlayerConfig;
using LogicServicePlayerConfig::CRspManipulatePlayerConfig;
using NLogic::CBehaviorServerAccess;

constexpr uint16_t kMsg = CBehaviorServerAccess::kPlayerConfigMsgId;

// Entries as a reply carries them: key, then a value record (type, length, bytes).
std::string Entry(uint32_t key, uint8_t type, const std::string& value) {
  std::string out{static_cast<char>(key >> 24), static_cast<char>(key >> 16), static_cast<char>(key >> 8),
                  static_cast<char>(key)};
  out += static_cast<char>(type);
  out += static_cast<char>(value.size());
  return out + value;
}
std::string Int8(int8_t v) { return std::string(1, static_cast<char>(v)); }
std::string Int32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}

class ServerAccessTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    Sections()->initSections();
    ASSERT_TRUE(LogIn());
    access = Unit<CBehaviorServerAccess>();
    ASSERT_NE(access, nullptr);
    local.listen({LM_EV_UI_PLAYER_CONFIG_CHANGE_RSP});
  }
  void TearDown() override {
    Sections()->initSections();
    LobbyWorld::TearDown();
  }

  static LMPlayerConfigManager* Sections() { return LMPlayerConfigManager::getInstance(); }
  static std::string Value(int type, int key) {
    const auto& values = Sections()->getSections().at(type).m_mapValues;
    auto it = values.find(key);
    return it == values.end() ? "(none)" : it->second;
  }
  // A cache file as an earlier run left it; the configuration files forget what they held.
  void WriteCache(const std::string& text) {
    ConfigManager::GetInstance()->GetConfigData(CacheFile(), CONFIG_FILE_INI, true);
    dir.write("NewDivideAccount" + std::to_string(lobbytest::kUin) + ".ini", text);
    ConfigManager::GetInstance()->GetConfigData(CacheFile(), CONFIG_FILE_INI, true);
  }
  std::string CacheFile() const { return dir.file("NewDivideAccount" + std::to_string(lobbytest::kUin) + ".ini"); }

  // The check after login; the types of the get requests it sent, once `expected` arrived.
  std::vector<int32_t> Check(size_t expected) {
    const size_t before = Sent(kMsg).size();
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_LOGIC_CHECK_SERVERDATA, nullptr);
    EXPECT_TRUE(RunUntil([&] { return Sent(kMsg).size() >= before + expected; }));
    Frames(10);
    std::vector<int32_t> types;
    const auto sent = Sent(kMsg);
    for (size_t i = before; i < sent.size(); ++i) {
      auto req = Decode<CReqManipulatePlayerConfig>(sent[i]);
      EXPECT_NE(req, nullptr);
      if (req == nullptr) continue;
      EXPECT_EQ(req->iCmd, Protocol::kPlayerConfigGet);
      types.push_back(req->iDataType);
    }
    return types;
  }
  // A reply pushed by the directory; true once the change event of its type was heard (when
  // `announced`), else after some frames.
  bool Reply(int32_t cmd, int32_t type, int32_t result, const std::string& data, bool announced) {
    CRspManipulatePlayerConfig rsp;
    rsp.iCmd = cmd;
    rsp.iDataType = type;
    rsp.iResult = result;
    rsp.nDataLen = static_cast<int16_t>(data.size());
    std::memcpy(rsp.szData, data.data(), data.size());
    local.events.clear();
    Push(kMsg, rsp);
    if (!announced) {
      Frames(30);
      return local.Heard(LM_EV_UI_PLAYER_CONFIG_CHANGE_RSP).empty();
    }
    return RunUntil([&] { return !local.Heard(LM_EV_UI_PLAYER_CONFIG_CHANGE_RSP).empty(); }) &&
           local.Heard(LM_EV_UI_PLAYER_CONFIG_CHANGE_RSP).at(0).param.nParam1 == type;
  }

  CBehaviorServerAccess* access = nullptr;
};

TEST_F(ServerAccessTest, AFreshPlayerPullsEverySectionAndTakesTheServersAnswers) {
  EXPECT_EQ(Check(4), (std::vector<int32_t>{1, 4, 5, 7}));
  EXPECT_NE(capture.allText().find("not found the file:" + CacheFile()), std::string::npos);
  auto first = Decode<CReqManipulatePlayerConfig>(Sent(kMsg).at(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->dwUin, lobbytest::kUin);
  EXPECT_EQ(first->nDataLen, 0);
  EXPECT_EQ(first->iReserved1, 1);
  EXPECT_EQ(first->iKeyClientType, 0);
  EXPECT_EQ(first->iClientType, facade->getClientType());
  EXPECT_EQ(Sent(kMsg).at(0).service, CBehaviorServerAccess::kPlayerConfigService);
  EXPECT_EQ(Sent(kMsg).at(0).timeoutMs, CBehaviorServerAccess::kTimeoutMs);

  // Nothing kept on the server: the deciding keys are cleared and the sections marked pulled.
  Sections()->setValue(5, 50003, 1);
  Sections()->setValue(5, 50004, 1);
  Sections()->setValue(1, 10010, 1);
  ASSERT_TRUE(Reply(100, 5, Protocol::kPlayerConfigNoData, "", true));
  ASSERT_TRUE(Reply(100, 1, Protocol::kPlayerConfigNoData, "", true));
  EXPECT_EQ(Value(5, 50003), "0");
  EXPECT_EQ(Value(5, 50004), "0");
  EXPECT_EQ(Value(5, 0), "1");
  EXPECT_EQ(Value(1, 10010), "0");
  EXPECT_EQ(Value(1, 0), "1");
  const std::string cache = lmtest::ReadFile(CacheFile());
  EXPECT_NE(cache.find("[UNLOCK]"), std::string::npos) << cache;
  EXPECT_NE(cache.find("[NEWBIE]"), std::string::npos) << cache;

  // Values of the server: a small number, a larger one, a text, two stray bytes after them;
  // keys the reply does not name keep theirs.
  Sections()->setValue(4, 40002, 77);
  const std::string data = Entry(40001, 2, Int32(32000005)) + Entry(40003, 1, Int8(-5)) +
                           Entry(40004, 4,
                                 std::string("\x03"
                                             "abc",
                                             4)) +
                           std::string("\x01\x02", 2);
  ASSERT_TRUE(Reply(100, 4, 0, data, true));
  EXPECT_EQ(Value(4, 40001), "32000005");
  EXPECT_EQ(Value(4, 40003), "-5");
  EXPECT_EQ(Value(4, 40004), "abc");
  EXPECT_EQ(Value(4, 40002), "77");
  EXPECT_EQ(Value(4, 0), "1");
}

TEST_F(ServerAccessTest, RepliesThatCannotApplyChangeNothing) {
  Check(4);
  access->writeModulesToIni();
  const std::string before = lmtest::ReadFile(CacheFile());
  struct Case {
    const char* name;
    int32_t cmd;
    int32_t type;
    int32_t result;
    std::string data;
    const char* logged;
  };
  const Case kCases[] = {
      {"unknown type", 100, 9, 0, "", "error not found the type:9"},
      {"server error", 100, 5, 3, "", "error++++++++++iResult:3"},
      {"broken record", 100, 5, 0,
       Entry(50002, 4,
             std::string("\x09"
                         "ab",
                         3)),
       "unpackData error"},
      {"unknown command", 102, 5, 0, "", "iCmd error"},
      {"set refused", 101, 5, 8, "", "error++++++++++iResult:8"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Reply(c.cmd, c.type, c.result, c.data, false));
    EXPECT_NE(capture.allText().find(c.logged), std::string::npos);
    EXPECT_EQ(Value(5, 0), "0");
    EXPECT_EQ(Value(5, 50002), "0");
  }
  EXPECT_EQ(lmtest::ReadFile(CacheFile()), before);

  // A body whose data length is beyond the field is dropped whole.
  CRspManipulatePlayerConfig rsp;
  rsp.iCmd = 100;
  rsp.iDataType = 5;
  std::string bytes = peers::PackedPara(rsp);
  ASSERT_GT(bytes.size(), 20u);
  bytes[2 + 2 + 12] = static_cast<char>(0x04);  // nDataLen 0x0400 + 1
  bytes[2 + 2 + 13] = static_cast<char>(0x01);
  PushRaw(kMsg, bytes);
  Frames(30);
  EXPECT_TRUE(local.Heard(LM_EV_UI_PLAYER_CONFIG_CHANGE_RSP).empty());
  EXPECT_NE(capture.allText().find("the reply does not decode"), std::string::npos);
}

TEST_F(ServerAccessTest, StoringASectionPacksItsValuesAndRefusesWhatCannotTravel) {
  Sections()->setValue(5, 50001, 5);
  Sections()->setValue(5, 50002, 300);
  LMPlayerConfig big;
  big.m_mapValues[50005] = "1099511627776";  // 2^40
  big.m_mapValues[50006] = "abc";
  Sections()->mergeSection(5, big);
  NLogic::savePlayerConfigModule(5);
  ASSERT_TRUE(RunUntil([&] { return !Sent(kMsg).empty(); }));
  auto req = Decode<CReqManipulatePlayerConfig>(Sent(kMsg).back());
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->iCmd, Protocol::kPlayerConfigSet);
  EXPECT_EQ(req->iDataType, 5);
  const std::string data(req->szData, static_cast<size_t>(req->nDataLen));
  EXPECT_EQ(data, Entry(0, 1, Int8(0)) + Entry(50001, 1, Int8(5)) + Entry(50002, 2, Int32(300)) +
                      Entry(50003, 1, Int8(1)) + Entry(50004, 1, Int8(0)) +
                      Entry(50005, 3, std::string("\x00\x00\x01\x00\x00\x00\x00\x00", 8)) +
                      Entry(50006, 4,
                            std::string("\x03"
                                        "abc",
                                        4)));
  // The cache has the section; the log shows the data only as hexadecimal.
  EXPECT_NE(lmtest::ReadFile(CacheFile()).find("50005=1099511627776"), std::string::npos);
  EXPECT_NE(capture.allText().find("szData:000000000101000000c351010105"), std::string::npos);
  EXPECT_EQ(capture.allText().find(data.substr(0, 6)), std::string::npos);

  // A set reply writes the cache; a text of 127 bytes is refused and nothing sent.
  ASSERT_TRUE(Reply(101, 5, 0, "", false));
  EXPECT_NE(capture.allText().find("rspSetPlayerConfigData result == 0,accessType = 5"), std::string::npos);
  LMPlayerConfig longText;
  longText.m_mapValues[50007] = std::string(127, 'x');
  Sections()->mergeSection(5, longText);
  const size_t sent = Sent(kMsg).size();
  NLogic::savePlayerConfigModule(5);
  Frames(30);
  EXPECT_EQ(Sent(kMsg).size(), sent);
  EXPECT_NE(capture.allText().find("pack error, ret:-3"), std::string::npos);
  // A type the store does not hold.
  NLogic::savePlayerConfigModule(9);
  Frames(10);
  EXPECT_EQ(Sent(kMsg).size(), sent);
  EXPECT_NE(capture.allText().find("type error++++++++++++uin:5150, type:9"), std::string::npos);
}

TEST_F(ServerAccessTest, EveryValueRecordReceivedOrSentIsLoggedWithItsDump) {
  // The lines of the records' dumps: the key, then the record's dump, at debug level.
  const auto dumpLines = [&] {
    std::vector<std::string> lines;
    for (const lmtest::CapturedRecord& r : capture.records()) {
      if (r.text.find("[chType]") == std::string::npos) continue;
      EXPECT_EQ(r.level, NOVA::LOG_DEBUG) << r.text;
      EXPECT_EQ(r.tag, "GAME") << r.text;
      lines.push_back(r.text);
    }
    capture.clear();
    return lines;
  };
  const std::string longest(126, 'k');
  std::string longestDump = "        [szBuff][0 : 125]:";
  for (size_t i = 0; i < longest.size(); ++i) longestDump += " 0x6b";

  // A get reply: each record as it came, also one longer than its value, one of a type that
  // selects none, and the longest text, whose dump still fits whole.
  const std::string data = Entry(40001, 2, Int32(32000005)) + Entry(40003, 1, Int8(-5)) +
                           Entry(40004, 4,
                                 std::string("\x03"
                                             "abc",
                                             4)) +
                           Entry(40005, 3, std::string("\xff\xff\xff\xff\xff\xff\xff\xfe", 8)) +
                           Entry(40006, 2, Int32(7) + "\xaa\xbb") + Entry(40007, 9, "") +
                           Entry(40008, 4, "\x7e" + longest) + std::string("\x01\x02", 2);
  capture.clear();
  ASSERT_TRUE(Reply(100, 4, 0, data, true));
  const std::vector<std::string> received{
      "40001,  [chType]: 0x02\n[chLen]: 0x04\n[stValue]\n    [stAccessDataInt32]\n        [iInt32]: 32000005\n ",
      "40003,  [chType]: 0x01\n[chLen]: 0x01\n[stValue]\n    [stAccessDataInt8]\n        [chInt8]: 0xfb\n ",
      "40004,  [chType]: 0x04\n[chLen]: 0x04\n[stValue]\n    [stAccessDataStrBuf]\n        [chBufLen]: 0x03\n"
      "        [szBuff][0 : 2]: 0x61 0x62 0x63\n ",
      "40005,  [chType]: 0x03\n[chLen]: 0x08\n[stValue]\n    [stAccessDataInt64]\n        [llInt64]: -2\n ",
      "40006,  [chType]: 0x02\n[chLen]: 0x06\n[stValue]\n    [stAccessDataInt32]\n        [iInt32]: 7\n ",
      "40007,  [chType]: 0x09\n[chLen]: 0x00\n[stValue]\n ",
      "40008,  [chType]: 0x04\n[chLen]: 0x7f\n[stValue]\n    [stAccessDataStrBuf]\n        [chBufLen]: 0x7e\n" +
          longestDump + "\n ",
  };
  EXPECT_EQ(dumpLines(), received);
  EXPECT_EQ(Value(4, 40008), longest);

  // A reply whose second record breaks: the first is logged, the broken one is not.
  ASSERT_TRUE(Reply(100, 5, 0,
                    Entry(50001, 1, Int8(3)) + Entry(50002, 4,
                                                     std::string("\x09"
                                                                 "ab",
                                                                 3)),
                    false));
  EXPECT_EQ(dumpLines(), (std::vector<std::string>{"50001,  [chType]: 0x01\n[chLen]: 0x01\n[stValue]\n    "
                                                   "[stAccessDataInt8]\n        [chInt8]: 0x03\n "}));

  // Storing a section: each record as it was packed, in key order.
  LMPlayerConfig values;
  values.m_mapValues[50001] = "300";
  values.m_mapValues[50003] = "ab";
  values.m_mapValues[50004] = "-4294967296";
  Sections()->mergeSection(5, values);
  NLogic::savePlayerConfigModule(5);
  ASSERT_TRUE(RunUntil([&] { return !Sent(kMsg).empty(); }));
  const std::vector<std::string> sent{
      "0,  [chType]: 0x01\n[chLen]: 0x01\n[stValue]\n    [stAccessDataInt8]\n        [chInt8]: 0x00\n ",
      "50001,  [chType]: 0x02\n[chLen]: 0x04\n[stValue]\n    [stAccessDataInt32]\n        [iInt32]: 300\n ",
      "50002,  [chType]: 0x01\n[chLen]: 0x01\n[stValue]\n    [stAccessDataInt8]\n        [chInt8]: 0x00\n ",
      "50003,  [chType]: 0x04\n[chLen]: 0x03\n[stValue]\n    [stAccessDataStrBuf]\n        [chBufLen]: 0x02\n"
      "        [szBuff][0 : 1]: 0x61 0x62\n ",
      "50004,  [chType]: 0x03\n[chLen]: 0x08\n[stValue]\n    [stAccessDataInt64]\n        [llInt64]: -4294967296\n ",
  };
  EXPECT_EQ(dumpLines(), sent);
}

TEST_F(ServerAccessTest, TheNextLoginReadsTheCacheAndPullsWhatIsNotFinal) {
  struct Case {
    const char* name;
    const char* cache;
    std::vector<int32_t> pulled;
  };
  const Case kCases[] = {
      {"final",
       "[NEWBIE]\n0=1\n10010=1\n10011=2\n[UNLOCK]\n0=1\n50002=1\n50004=1\n[BACKGROUND]\n0=1\n40001=9\n",
       {4, 7}},
      {"deciding keys unset", "[NEWBIE]\n0=1\n10010=0\n10011=2\n[UNLOCK]\n0=1\n50002=0\n50004=1\n", {1, 4, 5, 7}},
      {"never pulled", "[NEWBIE]\n10010=1\n10011=2\n[UNLOCK]\n50002=1\n50004=1\nnokey=1\n", {1, 4, 5, 7}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Sections()->initSections();
    WriteCache(c.cache);
    EXPECT_EQ(Check(c.pulled.size()), c.pulled);
  }
  // The last cache's values are in memory; a key that is no number is skipped.
  EXPECT_EQ(Value(1, 10011), "2");
  EXPECT_EQ(Value(5, 50002), "1");
  EXPECT_EQ(Value(5, 0), "0");
}

TEST_F(ServerAccessTest, TheDevelopersSwitchDrawsTheUnlockPull) {
  WriteCache("[NEWBIE]\n0=1\n10010=1\n10011=1\n[UNLOCK]\n0=1\n50002=1\n50004=1\n");
  // Without the switch a final unlock section is never pulled.
  EXPECT_EQ(Check(2), (std::vector<int32_t>{4, 7}));
  dir.write("ClientTestKeys.txt", "CompetitiveNewbie");
  constexpr uint32_t kSeed = 20181;
  access->setRandomSeed(kSeed);
  std::mt19937 expected(kSeed);
  int pulls = 0;
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE(round);
    const bool draw = (expected() & 0x7FFFFFFFu) % 4 == 0;
    pulls += draw ? 1 : 0;
    const std::vector<int32_t> pulled = draw ? std::vector<int32_t>{4, 5, 7} : std::vector<int32_t>{4, 7};
    EXPECT_EQ(Check(pulled.size()), pulled);
  }
  // The seed chosen draws some pulls and leaves some.
  EXPECT_GT(pulls, 0);
  EXPECT_LT(pulls, 16);
}

}  // namespace
