// Report-server transaction: the hello's files and client items, the hello timer, digests and
// saved configuration files, refused files, hand-over texts, the log-upload order, the account
// file, pushes for another account, and the login's refresh of the upload strategies.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gen/sdk/LookoutEye/LookoutEyeMsgPara.h"
#include "Md5Digest.h"
#include "SdkFakes.h"
#include "platform/ProgramDir.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/Log/LogConfigInfo.h"
#include "sdk/Log/UploadStrategyMgr.h"
#include "sdk/NOVAService/NOVAService.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/Transaction/LookoutEyeTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/Transaction/TransactionProvider.h"
#include "support/Bytes.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using LookoutEye::CNotifyCmdCfgMultiFile;
using LookoutEye::CNotifyHelloMultiFile;
using NOVA::CLookoutEyeTransaction;

// Drives the report transaction with a clock, connections, configuration reader and directory that
// the tests control. Hellos are taken from the fake report connection and decoded, while
// notifications are packed, unpacked and passed through the transaction manager, so both
// directions cross the real message format. Results are read from the saved files, the reader's
// recorded calls, the event handler, the upload strategies and the shared data store. The
// transaction and the log configuration are global, so the fixture recreates the first before a
// test and publishes a fresh second after it.
constexpr int64_t kWallStartMs = 1767225600000LL;                  // 2026-01-01T00:00:00Z
// 1767225600000 modulo 2^32 is 1994041344, the value expected in the hello's four-byte times;
// adding the 5000 ms used below does not wrap.
constexpr uint32_t kWallMs = static_cast<uint32_t>(kWallStartMs);  // its low 32 bits

// The configuration reader as the transaction drives it, recorded; the switch it reads and what
// parsing a file does are the test's.
class FakeConfigReader : public NOVA::ISdkConfigReader {
public:
  void OpenXmlContext() override { calls.push_back("open"); }
  // Writes the test's switch into the shared user data, so a value a test puts there directly is
  // overwritten as soon as the switch is read.
  bool ReadZeroConfigSwitch() override {
    calls.push_back("switch");
    NOVA::CNovaDataMgr::GetInstance()->m_userInfo.bZeroConfig = zeroConfig;
    return true;
  }
  void ParseConfigInfos(int index) override {
    calls.push_back("parse " + std::to_string(index));
    // Runs after the call is recorded and stands in for the effect of parsing, such as a new hello
    // interval; an empty function leaves the configuration as it is.
    if (onParse) onParse(index);
  }
  void CloseXmlContext() override { calls.push_back("close"); }

  // Keeps the entries that begin with "parse", in call order, so tests about file selection need
  // not list the open, switch and close calls.
  std::vector<std::string> parsed() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind("parse", 0) == 0) out.push_back(c);
    return out;
  }

  uint8_t zeroConfig = 0;
  std::vector<std::string> calls;
  std::function<void(int)> onParse;
};

struct ConfigUpdate {
  std::string path;
  int type = 0;
};

// Keeps the updates in arrival order, so a test can check both their number and their contents.
class UpdateHandler : public NOVA::INovaComEventHandler {
public:
  void OnConfigFileUpdated(std::string path, int type) override { updates.push_back({path, type}); }
  std::vector<ConfigUpdate> updates;
};

class LookoutEyeTest : public sdktest::SdkFixture {
protected:
  LookoutEyeTest() {
    clock.setWallMs(kWallStartMs);
    // Has to come before the transaction is created and used, so that its files land in the
    // temporary directory.
    lm::SetProgramDir(dir.path());
    Data()->m_userInfo.wGameId = 7;
    Data()->m_userInfo.dwClientType = 301;
    logger = std::make_unique<NOVA::LMLoggerService>();
    // Drops any instance left from earlier, along with its account and digests; the Eye() call
    // below then creates a new one.
    CLookoutEyeTransaction::DestroyInstance();
    Eye()->SetConfigReader(&reader);
    Eye()->SetLogger(logger.get());
    Manager()->SetComEventHandler(&handler);
  }
  // The transaction holds a plain pointer to the logger, so it is destroyed first.
  ~LookoutEyeTest() override {
    CLookoutEyeTransaction::DestroyInstance();
    logger.reset();
    lm::SetProgramDir(std::string());
    // Replaces the configuration that onParse or a parsed file changed, so intervals and upload
    // settings do not leak into the next test.
    NOVA::PublishLogConfig(std::make_shared<NOVA::CLogConfigInfo>());
  }

  CLookoutEyeTransaction* Eye() { return CLookoutEyeTransaction::GetInstance(); }
  // The 7 is the game id set in the constructor, and the result is relative to the temporary
  // directory.
  std::string ConfigFile(const std::string& name) const { return "Log7/" + name; }
  NOVA::UploadStrategyMgr* Strategies() { return logger->GetUploadStrategyMgr(); }

  // The hellos sent so far, decoded.
  std::vector<std::unique_ptr<CNotifyHelloMultiFile>> Hellos() {
    // Decodes everything sent since the list was last cleared, so repeated calls return the
    // earlier hellos again.
    std::vector<std::unique_ptr<CNotifyHelloMultiFile>> out;
    for (const sdktest::SentMsg& sent : conn[NOVA::SVR_KIND_LOOKOUTEYE]->sent) {
      // The header checks use EXPECT because GoogleTest allows ASSERT only in functions that
      // return void.
      EXPECT_EQ(sent.id, CLookoutEyeTransaction::kHelloMsgId);
      EXPECT_EQ(sent.type, NOVA::MSG_TYPE_NOTIFY);
      EXPECT_EQ(sent.flag1, 0);
      EXPECT_EQ(sent.flag2, 0x93);
      EXPECT_EQ(sent.dialog, 0xFFFF);
      EXPECT_EQ(0, sent.packResult);
      auto hello = std::make_unique<CNotifyHelloMultiFile>();
      // The message body starts after the fixed-length head.
      const std::string body = sent.bytes.substr(NOVA::CMsgHead::kLength);
      EXPECT_EQ(0, hello->Unpack(body.data(), static_cast<int16_t>(body.size())));
      out.push_back(std::move(hello));
    }
    return out;
  }
  static std::vector<int> FileIndexes(const CNotifyHelloMultiFile& hello) {
    std::vector<int> out;
    for (int i = 0; i < hello.iM_iNum; ++i) out.push_back(hello.astM_astFileInfo[i].iM_iIndex);
    return out;
  }
  // A digest is 16 raw bytes that may include zeros, so the length is given explicitly; "absent"
  // is shorter and cannot be mistaken for one.
  static std::string FileDigest(const CNotifyHelloMultiFile& hello, int index) {
    for (int i = 0; i < hello.iM_iNum; ++i) {
      if (hello.astM_astFileInfo[i].iM_iIndex == index)
        return std::string(reinterpret_cast<const char*>(hello.astM_astFileInfo[i].szM_szConfigMD5), 16);
    }
    return "absent";
  }

  // A notification for the current account (uin and game id), without entries.
  std::unique_ptr<CNotifyCmdCfgMultiFile> Command() {
    auto cmd = std::make_unique<CNotifyCmdCfgMultiFile>();
    // The uin is read at this moment, so a command made before the account changes carries the old
    // one.
    cmd->dwM_unUin = Eye()->GetUin();
    cmd->iM_iAppID = 7;
    return cmd;
  }
  // Appends an entry and returns a reference to it, so a test can damage a single field before
  // delivery. The content and its packed form must fit the int16_t lengths and the entry's buffer.
  static LookoutEye::TCfgFileInfo& AddFile(CNotifyCmdCfgMultiFile& cmd, int index, const std::string& content) {
    LookoutEye::TCfgFileInfo& e = cmd.astM_astCfgFileInfo[cmd.iM_iNum++];
    e.iM_iIndex = index;
    // The digest covers the plain content, not the compressed bytes that travel in the buffer.
    std::memcpy(e.szM_szConfigMD5, sdktest::Md5(content).data(), 16);
    e.nM_shOriginalLen = static_cast<int16_t>(content.size());
    const std::string packed = lmtest::Deflate(content);
    e.nM_shBufferLen = static_cast<int16_t>(packed.size());
    std::memcpy(e.szM_ucCfgBuffer, packed.data(), packed.size());
    return e;
  }
  // Through the wire and the transaction manager, as a connection hands a notification on.
  void Deliver(CNotifyCmdCfgMultiFile& cmd, int result = 0) {
    // Carries the command through a full pack and unpack, so the transaction sees a decoded copy
    // rather than the object the test filled in.
    NOVA::CMsg out;
    out.m_stHead.shMsgID = CLookoutEyeTransaction::kConfigNotifyMsgId;
    out.m_stHead.shMsgType = NOVA::MSG_TYPE_NOTIFY;
    out.SetPara(&cmd);
    std::string buffer(NOVA::CMsg::kMaxMsgLen, '\0');
    int length = 0;
    ASSERT_EQ(0, out.Pack(&buffer[0], NOVA::CMsg::kMaxMsgLen, &length));
    NOVA::CMsg in;
    ASSERT_EQ(0, in.Unpack(buffer.data(), length));
    // Shows that the message id led the decoder to the right parameter type; without that, a later
    // "nothing happened" could have the wrong cause.
    ASSERT_NE(nullptr, dynamic_cast<CNotifyCmdCfgMultiFile*>(in.GetPara()));
    // A nonzero result plays the part of a connection reporting that a message failed to decode.
    Manager()->OnSvrRecvMsg(NOVA::SVR_KIND_LOOKOUTEYE, result, &in);
  }

  lmtest::TempDir dir;
  std::unique_ptr<NOVA::LMLoggerService> logger;
  FakeConfigReader reader;
  UpdateHandler handler;
};

TEST_F(LookoutEyeTest, HelloListsTheFilesOfItsKind) {
  Data()->m_vireoData.m_strHeronHash = "0123456789abcdef";
  struct Case {
    const char* name;
    uint8_t zeroConfig;
    int kind;
    std::vector<int> indexes;
  };
  // Kind 1 lists the two hand-over texts; another kind lists file 0 with the switch on and files 1
  // to 4 with it off, so kind 7 with switch 0 gives 1 to 4.
  const Case kCases[] = {
      {"combined configuration", 1, 0, {0}},
      {"separate files", 0, 0, {1, 2, 3, 4}},
      {"hand-over request", 1, 1, {5, 6}},
      {"unknown kind is the configuration hello", 0, 7, {1, 2, 3, 4}},
  };
  for (const auto& c : kCases) {
    // Each row starts from an empty list, so the single hello found below is its own.
    conn[NOVA::SVR_KIND_LOOKOUTEYE]->sent.clear();
    Data()->m_userInfo.bZeroConfig = c.zeroConfig;
    EXPECT_EQ(0, Eye()->SendHello(c.kind)) << c.name;
    auto hellos = Hellos();
    ASSERT_EQ(hellos.size(), 1u) << c.name;
    EXPECT_EQ(FileIndexes(*hellos[0]), c.indexes) << c.name;
    for (int index : c.indexes) {
      // Just the hash for entry 5 was filled in above, so entry 6 and the configuration files
      // still announce 16 zero bytes.
      const std::string expected = index == 5 ? "0123456789abcdef" : std::string(16, '\0');
      EXPECT_EQ(FileDigest(*hellos[0], index), expected) << c.name << " " << index;
    }
  }
  // The hello expects no answer: nothing waits under a time-out.
  EXPECT_EQ(Manager()->PendingCount(), 0u);
  // A send error is the caller's.
  conn[NOVA::SVR_KIND_LOOKOUTEYE]->sendResult = NOVA::TCP_CONNECTOR_NULL_ARGUMENT;
  // The connection's error code comes back unchanged.
  EXPECT_EQ(NOVA::TCP_CONNECTOR_NULL_ARGUMENT, Eye()->SendHello(0));
}

TEST_F(LookoutEyeTest, HelloCarriesTheAccountAndClientItemsInOrder) {
  Data()->m_loginResult.strAccountTexts[0] = std::string(200, 'o');  // cut at 128 bytes
  Eye()->SetLookoutEyeAccountInfo(42, "open", 3);
  // Setting the account sends a hello of its own, which would shift the indexes used below.
  conn[NOVA::SVR_KIND_LOOKOUTEYE]->sent.clear();
  Eye()->StartLookoutEyeService();
  clock.advance(5000);
  Eye()->SendHello(0);
  auto hellos = Hellos();
  ASSERT_EQ(hellos.size(), 2u);
  // The second hello is examined because it left 5000 ms after the start, which makes the login
  // time and the current time differ.
  const CNotifyHelloMultiFile& h = *hellos[1];
  EXPECT_EQ(h.dwM_unUin, 42u);
  EXPECT_EQ(h.iM_iAccountType, 3);
  EXPECT_EQ(h.iM_iAppID, 7);
  EXPECT_EQ(h.dwM_uiClientType, 301u);
  EXPECT_EQ(h.dwM_uiVersion, Eye()->GetClientVersion());
  EXPECT_EQ(h.chM_chCompress, 1);
  ASSERT_EQ(h.nM_shClinetInfoNum, 5);
  const int16_t kTypes[] = {2, 20, 21, 22, 23};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(h.astM_shClinetDetailInfo[i].nClientInfoType, kTypes[i]) << i;
  const auto& open = h.astM_shClinetDetailInfo[0].stClientDefinedInfo.stOpenID;
  // The text comes from the login result and not from the "open" passed with the account: 200
  // bytes go in and 128 come out.
  EXPECT_EQ(std::string(open.szSzOpenID, static_cast<size_t>(open.nLenth)), std::string(128, 'o'));
  const auto& login = h.astM_shClinetDetailInfo[1].stClientDefinedInfo.stLoginTime;
  // For the numeric items the length is the size of the value, four bytes.
  EXPECT_EQ(login.nLenth, 4);
  EXPECT_EQ(login.dwILoginTime, kWallMs);
  EXPECT_EQ(Eye()->GetServiceStartTime(), kWallMs);
  const auto& now = h.astM_shClinetDetailInfo[2].stClientDefinedInfo.stTime;
  EXPECT_EQ(now.nLenth, 4);
  EXPECT_EQ(now.dwITime, kWallMs + 5000);
  EXPECT_EQ(h.astM_shClinetDetailInfo[3].stClientDefinedInfo.stLogFileSize.nLenth, 4);
  EXPECT_EQ(h.astM_shClinetDetailInfo[3].stClientDefinedInfo.stLogFileSize.iILogFileSize, 0);
  EXPECT_EQ(h.astM_shClinetDetailInfo[4].stClientDefinedInfo.stLogLevel.nLenth, 4);
  EXPECT_EQ(h.astM_shClinetDetailInfo[4].stClientDefinedInfo.stLogLevel.iILogLevel, 0);
}

TEST_F(LookoutEyeTest, HelloTimerRunsAtTheConfiguredInterval) {
  // Parsing is where the interval enters the configuration, so the start has to read the files
  // before it sets the timer.
  reader.onParse = [](int) { NOVA::CurrentLogConfig()->m_nHelloInterval = 2500; };
  Eye()->StartLookoutEyeService();
  ASSERT_NE(Eye()->GetHelloTimerId(), 0u);
  EXPECT_EQ(Hellos().size(), 1u);
  // The start sends one hello at once; at 2499 ms the timer is still one short, and the next
  // millisecond brings the second.
  Advance(2499);
  EXPECT_EQ(Hellos().size(), 1u);
  Advance(1);
  EXPECT_EQ(Hellos().size(), 2u);

  // A hand-over request goes with the tick while hand-over is on and an update is due.
  Data()->m_vireoData.m_bSwitch = true;
  Data()->m_vireoData.updateFlag = true;
  // This tick sends the configuration hello and then the hand-over request, raising the count from
  // 2 to 4.
  Advance(2500);
  auto hellos = Hellos();
  ASSERT_EQ(hellos.size(), 4u);
  EXPECT_EQ(FileIndexes(*hellos[3]), (std::vector<int>{5, 6}));

  // A received logger configuration brings its own interval.
  reader.onParse = [](int) { NOVA::CurrentLogConfig()->m_nHelloInterval = 400; };
  // With the update no longer due, the next tick adds one hello instead of two.
  Data()->m_vireoData.updateFlag = false;
  auto cmd = Command();
  AddFile(*cmd, 1, "<Logger/>");
  Deliver(*cmd);
  // The new interval applies right after the delivery; the old timer would have needed 2500 ms.
  Advance(400);
  EXPECT_EQ(Hellos().size(), 5u);

  Eye()->StopLookoutEyeService();
  EXPECT_EQ(Eye()->GetHelloTimerId(), 0u);
  // Long enough for 25 ticks at 400 ms, so a timer that survived the stop would be noticed.
  Advance(10000);
  EXPECT_EQ(Hellos().size(), 5u);
}

TEST_F(LookoutEyeTest, ALoggerConfigurationReceivedWhileStoppedStartsNoHelloTimer) {
  Eye()->StartLookoutEyeService();
  Eye()->StopLookoutEyeService();
  reader.onParse = [](int) { NOVA::CurrentLogConfig()->m_nHelloInterval = 400; };
  auto cmd = Command();
  AddFile(*cmd, 1, "<Logger/>");
  Deliver(*cmd);
  // The first four entries come from the start and the last from the delivery, so the file was
  // parsed even though the service is stopped.
  ASSERT_EQ(reader.parsed(), (std::vector<std::string>{"parse 1", "parse 2", "parse 3", "parse 4", "parse 1"}));
  EXPECT_EQ(Eye()->GetHelloTimerId(), 0u);
  // The count is taken after the delivery, so just hellos sent from here on would change it.
  const size_t sent = Hellos().size();
  Advance(10000);
  EXPECT_EQ(Hellos().size(), sent);
}

TEST_F(LookoutEyeTest, AStartAfterTheSdksShutDownRoutesTheNotificationAgain) {
  // Opened before the first start, so a failed registration in any of the three starts is counted.
  lmtest::LogCapture capture;
  Eye()->StartLookoutEyeService();
  // A second start on the same manager keeps the one registration and asks for no other.
  Eye()->StartLookoutEyeService();
  EXPECT_EQ(Manager()->GetNotifyHandler(CLookoutEyeTransaction::kConfigNotifyMsgId), Eye());
  EXPECT_EQ(capture.count("RegisterNotifyMsgID failed!"), 0u);

  // The shut-down replaces the transaction manager, the data store and the run loop.
  NOVA::CTransactionManager::DestroyInstance();
  NOVA::CNovaDataMgr::DestroyInstance();
  NOVA::LMRunLoop::DestroyInstance();
  // The new data store has lost the game id, which both the Log7 directory and the account check
  // depend on.
  Data()->m_userInfo.wGameId = 7;
  EXPECT_EQ(Manager()->GetNotifyHandler(CLookoutEyeTransaction::kConfigNotifyMsgId), nullptr);

  reader.onParse = [](int) { NOVA::CurrentLogConfig()->m_nHelloInterval = 1000; };
  // The transaction itself was not destroyed, so this start must notice that its registration and
  // timer belonged to objects that are gone.
  Eye()->StartLookoutEyeService();
  EXPECT_EQ(Manager()->GetNotifyHandler(CLookoutEyeTransaction::kConfigNotifyMsgId), Eye());
  const std::string content = "<Report/>";
  auto cmd = Command();
  AddFile(*cmd, 3, content);
  Deliver(*cmd);
  // The saved file shows that the notification really reached the transaction through the new
  // manager.
  EXPECT_EQ(dir.read(ConfigFile("ReportConfig.xml")), content + std::string(1, '\0'));

  // The hello timer runs on the new run loop.
  const size_t sent = Hellos().size();
  Advance(1000);
  EXPECT_EQ(Hellos().size(), sent + 1);
  EXPECT_EQ(capture.count("RegisterNotifyMsgID failed!"), 0u);
}

TEST_F(LookoutEyeTest, DestroyingTheSdkServiceStopsTheHellos) {
  NOVA::ITransactionProvider sdkOnly;  // the SDK's own report service
  NOVA::SetTransactionProvider(&sdkOnly);
  // Creates the service, so that the later destroy has something to shut down.
  NOVA::NOVAService::GetInstance();
  Eye()->StartLookoutEyeService();
  ASSERT_NE(Eye()->GetHelloTimerId(), 0u);
  // Forgets the calls made by the start, leaving the single "close" of the shutdown to be checked.
  reader.calls.clear();
  NOVA::NOVAService::DestroyInstance();
  EXPECT_EQ(Eye()->GetHelloTimerId(), 0u);
  EXPECT_EQ(reader.calls, std::vector<std::string>{"close"});
  const size_t sent = Hellos().size();
  Advance(60000);
  EXPECT_EQ(Hellos().size(), sent);
  // sdkOnly is a local object, so the fixture's provider has to be back in place before it goes
  // out of scope.
  NOVA::SetTransactionProvider(&transactions);
}

TEST_F(LookoutEyeTest, AHelloIntervalOfZeroFallsBackToTheDefault) {
  reader.onParse = [](int) { NOVA::CurrentLogConfig()->m_nHelloInterval = 0; };
  Eye()->StartLookoutEyeService();
  // The default is 10000 ms: nothing new is sent at 9999, and one hello follows a millisecond
  // later.
  Advance(9999);
  EXPECT_EQ(Hellos().size(), 1u);
  Advance(1);
  EXPECT_EQ(Hellos().size(), 2u);
}

TEST_F(LookoutEyeTest, ReloadStoresThePathsAndParsesWhatTheSwitchSelects) {
  for (uint8_t zero : {0, 1}) {
    reader.calls.clear();
    reader.zeroConfig = zero;
    Eye()->ReloadConfigFiles();
    // The switch has to be read before the first parse, because it decides between the combined
    // file and the four separate ones.
    const std::vector<std::string> expected =
        zero ? std::vector<std::string>{"open", "switch", "parse 0", "close"}
             : std::vector<std::string>{"open", "switch", "parse 1", "parse 2", "parse 3", "parse 4", "close"};
    EXPECT_EQ(reader.calls, expected) << int(zero);
  }
  // The last round parsed just the combined file, yet all five paths are stored, each at the index
  // of its file.
  EXPECT_EQ(Data()->m_userInfo.strConfigPaths[0], dir.path() + "/Log7/LookoutEyeConfig.xml");
  EXPECT_EQ(Data()->m_userInfo.strConfigPaths[1], dir.path() + "/Log7/LogStrategyConfig.xml");
  EXPECT_EQ(Data()->m_userInfo.strConfigPaths[2], dir.path() + "/Log7/UpgradeConfig.xml");
  EXPECT_EQ(Data()->m_userInfo.strConfigPaths[3], dir.path() + "/Log7/ReportConfig.xml");
  EXPECT_EQ(Data()->m_userInfo.strConfigPaths[4], dir.path() + "/Log7/NOVAConfig.xml");
}

TEST_F(LookoutEyeTest, DigestsAreZeroWithoutFilesAndReadFromWholeDigestFiles) {
  Eye()->StartLookoutEyeService();
  auto hellos = Hellos();
  ASSERT_EQ(hellos.size(), 1u);
  // A missing digest file gives 16 zero bytes, and the entry is still listed in the hello.
  for (int index = 1; index <= 4; ++index) EXPECT_EQ(FileDigest(*hellos[0], index), std::string(16, '\0'));

  // One digest file has the exact 16 bytes, one is a byte short and one a byte long; the last two
  // must be rejected rather than padded or cut.
  dir.write(ConfigFile("LogStrategyConfig.md5"), "ABCDEFGHIJKLMNOP");
  dir.write(ConfigFile("ReportConfig.md5"), "ABCDEFGHIJKLMNO");  // 15 bytes
  dir.write(ConfigFile("NOVAConfig.md5"), "ABCDEFGHIJKLMNOPQ");  // 17 bytes
  // A new instance has to read the digests from disk, and it needs its reader and logger attached
  // again because the old one held them.
  CLookoutEyeTransaction::DestroyInstance();
  Eye()->SetConfigReader(&reader);
  Eye()->SetLogger(logger.get());
  conn[NOVA::SVR_KIND_LOOKOUTEYE]->sent.clear();
  Eye()->StartLookoutEyeService();
  hellos = Hellos();
  ASSERT_EQ(hellos.size(), 1u);
  EXPECT_EQ(FileDigest(*hellos[0], 1), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(FileDigest(*hellos[0], 3), std::string(16, '\0'));
  EXPECT_EQ(FileDigest(*hellos[0], 4), std::string(16, '\0'));
}

TEST_F(LookoutEyeTest, AReceivedFileIsSavedWithATrailingZeroAndItsDigestAnnounced) {
  const std::string content = "<LoggerSystem><Settings/></LoggerSystem>";
  auto cmd = Command();
  AddFile(*cmd, 3, content);
  Deliver(*cmd);
  const std::string saved = dir.read(ConfigFile("ReportConfig.xml"));
  ASSERT_EQ(saved.size(), content.size() + 1);
  EXPECT_EQ(saved, content + std::string(1, '\0'));
  // The digest is that of the content as received, without the zero byte added to the saved file.
  EXPECT_EQ(dir.read(ConfigFile("ReportConfig.md5")), sdktest::Md5(content));
  // The temporary name used while saving must be gone once the file is in place.
  EXPECT_FALSE(lmtest::Exists(dir.file(ConfigFile("ReportConfig.xml.tmp"))));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Eye()->GetDigest(3)), 16), sdktest::Md5(content));
  EXPECT_EQ(reader.parsed(), std::vector<std::string>{"parse 3"});

  Eye()->SendHello(0);
  auto hellos = Hellos();
  ASSERT_EQ(hellos.size(), 1u);
  EXPECT_EQ(FileDigest(*hellos[0], 3), sdktest::Md5(content));

  // An empty file is one zero byte.
  cmd = Command();
  // Zero bytes of content are valid: they inflate to nothing, match their digest and are saved as
  // 0 + 1 bytes.
  AddFile(*cmd, 4, "");
  Deliver(*cmd);
  EXPECT_EQ(dir.read(ConfigFile("NOVAConfig.xml")), std::string(1, '\0'));
}

TEST_F(LookoutEyeTest, FilesOfTheOtherSwitchAreSavedButNotParsed) {
  struct Case {
    const char* name;
    uint8_t zeroConfig;
    int index;
    bool parsed;
    std::vector<int> updateTypes;
  };
  // Saving does not depend on the switch, but parsing does. Files 0 and 2 are announced to the
  // handler with their index as the type, parsed or not, while file 1 brings no announcement.
  const Case kCases[] = {
      {"combined file, switch off", 0, 0, false, {0}}, {"logger file, switch on", 1, 1, false, {}},
      {"combined file, switch on", 1, 0, true, {0}},   {"update file, switch off", 0, 2, true, {2}},
      {"update file, switch on", 1, 2, false, {2}},
  };
  for (const auto& c : kCases) {
    reader.calls.clear();
    // Set on the reader and not in the user data, because the switch is read through the reader
    // when a file arrives.
    reader.zeroConfig = c.zeroConfig;
    handler.updates.clear();
    // The row's name makes each content unique, so a file left by an earlier row with the same
    // index cannot satisfy the check.
    const std::string content = std::string("<file ") + c.name + "/>";
    auto cmd = Command();
    AddFile(*cmd, c.index, content);
    Deliver(*cmd);
    const std::string name = CLookoutEyeTransaction::ConfigFileName(c.index);
    EXPECT_EQ(dir.read(ConfigFile(name)), content + std::string(1, '\0')) << c.name;
    const std::vector<std::string> parsed =
        c.parsed ? std::vector<std::string>{"parse " + std::to_string(c.index)} : std::vector<std::string>{};
    EXPECT_EQ(reader.parsed(), parsed) << c.name;
    ASSERT_EQ(handler.updates.size(), c.updateTypes.size()) << c.name;
    for (size_t i = 0; i < c.updateTypes.size(); ++i) {
      EXPECT_EQ(handler.updates[i].type, c.updateTypes[i]) << c.name;
      EXPECT_EQ(handler.updates[i].path, dir.path() + "/Log7/" + name) << c.name;
    }
  }
}

TEST_F(LookoutEyeTest, FilesThatDoNotInflateOrMatchTheirDigestAreRefused) {
  lmtest::LogCapture capture;
  struct Case {
    const char* name;
    int index;
    std::function<void(LookoutEye::TCfgFileInfo&)> spoil;
  };
  // Each row damages one thing in a valid entry. The content has 29 bytes, so the length rows
  // claim 30 and 28. The row of x bytes breaks the zlib header: 0x7878 is 30840, which is not a
  // multiple of 31 as the header check demands.
  const Case kCases[] = {
      {"digest of other content", 1, [](LookoutEye::TCfgFileInfo& e) { e.szM_szConfigMD5[0] ^= 1; }},
      {"not zlib data", 2, [](LookoutEye::TCfgFileInfo& e) { std::memset(e.szM_ucCfgBuffer, 'x', 8); }},
      {"cut content", 3, [](LookoutEye::TCfgFileInfo& e) { e.nM_shBufferLen = 4; }},
      {"longer original length", 4, [](LookoutEye::TCfgFileInfo& e) { ++e.nM_shOriginalLen; }},
      {"shorter original length", 0, [](LookoutEye::TCfgFileInfo& e) { --e.nM_shOriginalLen; }},
      {"negative original length", 1, [](LookoutEye::TCfgFileInfo& e) { e.nM_shOriginalLen = -1; }},
  };
  for (const auto& c : kCases) {
    auto cmd = Command();
    c.spoil(AddFile(*cmd, c.index, "<config>some content</config>"));
    Deliver(*cmd);
    const std::string name = CLookoutEyeTransaction::ConfigFileName(c.index);
    EXPECT_FALSE(lmtest::Exists(dir.file(ConfigFile(name)))) << c.name;
    EXPECT_FALSE(lmtest::Exists(dir.file(ConfigFile(CLookoutEyeTransaction::DigestFileName(c.index))))) << c.name;
    // The digest in memory must stay zero too, or the next hello would claim a file that was
    // refused.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Eye()->GetDigest(c.index)), 16), std::string(16, '\0'))
        << c.name;
  }
  // One message for each of the six rows.
  EXPECT_EQ(capture.count("does not inflate or match its digest"), 6u);
  EXPECT_TRUE(reader.parsed().empty());
  EXPECT_TRUE(handler.updates.empty());

  // Indexes outside the table are skipped; the good entry beside them is kept.
  auto cmd = Command();
  // The two bad indexes come first, so the saved third entry shows that they are skipped one by
  // one and do not end the loop.
  AddFile(*cmd, 9, "<a/>");
  AddFile(*cmd, -1, "<b/>");
  AddFile(*cmd, 1, "<c/>");
  Deliver(*cmd);
  EXPECT_EQ(capture.count("unknown, ignored"), 2u);
  EXPECT_EQ(dir.read(ConfigFile("LogStrategyConfig.xml")), std::string("<c/>") + '\0');
}

TEST_F(LookoutEyeTest, HandOverTextsUpdateTheDigestAndAreReadOnlyWhileHandOverIsOn) {
  // The account type has to fit the LoginType=2 and AppInfo_2 of the text below, or its address
  // would not be taken.
  Data()->m_loginResult.nAccountType = 1;  // login kind 2
  const std::string heron =
      "[Global]\nAppID=7\nLoginType=2\n[AppInfo_2]\nLevelNum=1\nIPLevel0=a.test:80\nIPLevel0DstLevel=0\n";
  NOVA::CVireoServerData& vireo = Data()->m_vireoData;
  // The round with hand-over off comes first, while the address list is still empty, so its
  // expected size of 0 means something.
  for (bool on : {false, true}) {
    vireo.m_bSwitch = on;
    vireo.updateFlag = true;
    auto cmd = Command();
    AddFile(*cmd, 5, heron);
    AddFile(*cmd, 6, "[Global]\nAppID=7\nLoginType=2\n");
    Deliver(*cmd);
    EXPECT_EQ(vireo.m_strHeronHash, sdktest::Md5(heron)) << on;
    EXPECT_EQ(vireo.m_strGameSvrHash, sdktest::Md5("[Global]\nAppID=7\nLoginType=2\n")) << on;
    // An accepted text settles the request even with hand-over off, so it is not asked for again.
    EXPECT_FALSE(vireo.updateFlag) << on;
    // The text has one level with one address, hence one entry when it is read.
    EXPECT_EQ(vireo.m_heronKind2.size(), on ? 1u : 0u) << on;
  }

  // A spoiled text changes nothing and the request stays due.
  vireo.updateFlag = true;
  auto cmd = Command();
  // Flipping one bit of the digest is enough to have the whole text refused.
  AddFile(*cmd, 5, "[Global]\nAppID=7\n").szM_szConfigMD5[3] ^= 1;
  Deliver(*cmd);
  EXPECT_EQ(vireo.m_strHeronHash, sdktest::Md5(heron));
  EXPECT_TRUE(vireo.updateFlag);
  // The entry read in the second round survives the refused text.
  EXPECT_EQ(vireo.m_heronKind2.size(), 1u);

  // While hand-over is off no request is made.
  conn[NOVA::SVR_KIND_LOOKOUTEYE]->sent.clear();
  // The update is still marked as due at this point, so the switch alone holds the request back.
  vireo.m_bSwitch = false;
  Eye()->RequestVireoConfig();
  EXPECT_TRUE(conn[NOVA::SVR_KIND_LOOKOUTEYE]->sent.empty());
}

TEST_F(LookoutEyeTest, AnUploadOrderAddsAServerHistoryStrategy) {
  struct Case {
    const char* name;
    uint32_t start;
    uint32_t end;
    uint32_t size;
    bool added;
  };
  // An order needs an end later than its start and a nonzero size. The valid row stands last, so
  // each refused row is checked against a count of 0.
  const Case kCases[] = {
      {"end equal to start", 1000, 1000, 4096, false},
      {"end before start", 2000, 1000, 4096, false},
      {"size 0", 1000, 2000, 0, false},
      {"valid order", 1000, 2000, 4096, true},
  };
  for (const auto& c : kCases) {
    auto cmd = Command();
    cmd->dwM_uiStartTime = c.start;
    cmd->dwM_uiEndTime = c.end;
    cmd->dwM_uiFileMaxSize = c.size;
    Deliver(*cmd);
    EXPECT_EQ(Strategies()->StrategyCount(), c.added ? 1u : 0u) << c.name;
  }
  // The accepted order is also kept in the shared log configuration, with the source and type of a
  // server history upload.
  const NOVA::UploadStrategyRecord& record = NOVA::CurrentLogConfig()->m_upStrategy;
  EXPECT_EQ(record.nSource, 2);
  EXPECT_EQ(record.nType, 1);
  EXPECT_EQ(record.uStartTime, 1000u);
  EXPECT_EQ(record.uEndTime, 2000u);
  EXPECT_EQ(record.uMaxFileSize, 4096u);
  EXPECT_EQ(record.bOnlyWifi, 0);
  NOVA::BaseUploadStrategy* s = Strategies()->StrategyAt(0);
  EXPECT_EQ(s->GetType(), NOVA::BaseUploadStrategy::kHistory);
  EXPECT_EQ(s->GetSource(), NOVA::UploadStrategyMgr::kSourceServer);

  // Files beside an order make it no order.
  auto cmd = Command();
  cmd->dwM_uiStartTime = 1000;
  cmd->dwM_uiEndTime = 3000;
  cmd->dwM_uiFileMaxSize = 4096;
  // The times and size alone would make a valid order, so the entry added here is what turns it
  // down.
  AddFile(*cmd, 2, "<u/>");
  Deliver(*cmd);
  // The count remains at the one strategy added by the valid row.
  EXPECT_EQ(Strategies()->StrategyCount(), 1u);
}

TEST_F(LookoutEyeTest, TheAccountFileHoldsUinOpenIdAndAccountType) {
  // This mask leaves read access for group and others, so a result of 0600 has to come from the
  // code that writes the file.
  const mode_t oldMask = ::umask(022);
  Eye()->SetLookoutEyeAccountInfo(42, "abc", 1);
  ::umask(oldMask);
  // Twelve bytes: 42 as four little-endian bytes, "abc" with its zero, and the account type 1 in
  // four more. The explicit length keeps the string from ending at the first zero.
  const std::string expected("\x2A\x00\x00\x00\x61\x62\x63\x00\x01\x00\x00\x00", 12);
  EXPECT_EQ(dir.read(ConfigFile("LookoutEyeUserInfo.dat")), expected);
  EXPECT_EQ(0600, lmtest::PermissionBits(dir.file(ConfigFile("LookoutEyeUserInfo.dat")))) << "the user's alone";
  auto hellos = Hellos();
  // Setting the account sends a hello at once, before any start of the service.
  ASSERT_EQ(hellos.size(), 1u);
  EXPECT_EQ(hellos[0]->dwM_unUin, 42u);

  // A new run reads the account back.
  CLookoutEyeTransaction::DestroyInstance();
  Eye()->SetConfigReader(&reader);
  Eye()->SetLogger(logger.get());
  // The start loads the account file, so the three values below come from disk and not from the
  // destroyed instance.
  Eye()->StartLookoutEyeService();
  EXPECT_EQ(Eye()->GetUin(), 42u);
  EXPECT_EQ(Eye()->GetOpenId(), "abc");
  EXPECT_EQ(Eye()->GetAccountType(), 1);

  Eye()->ClearUserInfo();
  EXPECT_FALSE(lmtest::Exists(dir.file(ConfigFile("LookoutEyeUserInfo.dat"))));

  // A damaged file is not taken in part.
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each row stops at a later point of the layout; the last has 4 + 3 + 1 + 1 = 9 bytes, one of
  // the four the account type needs.
  const Case kCases[] = {
      {"uin only", std::string("\x07\x00\x00\x00", 4)},
      {"no zero after the open id", std::string("\x07\x00\x00\x00xyz", 7)},
      {"no account type", std::string("\x07\x00\x00\x00xyz\x00\x01", 9)},
  };
  for (const auto& c : kCases) {
    CLookoutEyeTransaction::DestroyInstance();
    Eye()->SetLogger(logger.get());
    dir.write(ConfigFile("LookoutEyeUserInfo.dat"), c.bytes);
    Eye()->StartLookoutEyeService();
    // The files hold uin 7, so a 0 here shows that even the readable part was discarded.
    EXPECT_EQ(Eye()->GetUin(), 0u) << c.name;
    EXPECT_EQ(Eye()->GetOpenId(), "") << c.name;
  }
}

TEST_F(LookoutEyeTest, TheOpenIdNeverReachesTheLogInClear) {
  lmtest::LogCapture capture;
  Eye()->SetLookoutEyeAccountInfo(42, "OPEN-5f3c9a1e77", 1);
  // Destroying and starting again takes the open id through loading as well as setting and saving,
  // the three places that log about the account.
  CLookoutEyeTransaction::DestroyInstance();
  Eye()->SetConfigReader(&reader);
  Eye()->SetLogger(logger.get());
  Eye()->StartLookoutEyeService();
  ASSERT_EQ(Eye()->GetOpenId(), "OPEN-5f3c9a1e77");
  // These lines must be present, since the search below would also succeed on an empty log.
  EXPECT_TRUE(capture.contains("SetLookoutEyeAccountInfo uin:42"));
  EXPECT_TRUE(capture.contains("SaveUserInfo filePath:"));
  EXPECT_TRUE(capture.contains("LoadUserInfo filePath:"));
  // Searches for the tail of the id, so a log line that shows part of it fails as well.
  EXPECT_EQ(capture.allText().find("5f3c9a1e77"), std::string::npos) << capture.allText();
}

TEST_F(LookoutEyeTest, APushForAnotherAccountIsIgnored) {
  Eye()->SetLookoutEyeAccountInfo(42, "abc", 1);
  lmtest::LogCapture capture;
  struct Case {
    const char* name;
    uint32_t uin;
    int32_t appId;
  };
  // The account is uin 42 with app 7, and each row differs from it in one field; a uin of 0 is no
  // wildcard.
  const Case kCases[] = {{"other uin", 43, 7}, {"other app", 42, 8}, {"no account", 0, 7}};
  for (const auto& c : kCases) {
    auto files = Command();
    files->dwM_unUin = c.uin;
    files->iM_iAppID = c.appId;
    AddFile(*files, 1, "<other/>");
    Deliver(*files);
    // Sent apart from the files, because a command that carries files is not treated as an order.
    auto order = Command();
    order->dwM_unUin = c.uin;
    order->iM_iAppID = c.appId;
    order->dwM_uiStartTime = 10;
    order->dwM_uiEndTime = 20;
    order->dwM_uiFileMaxSize = 100;
    Deliver(*order);
  }
  EXPECT_FALSE(lmtest::Exists(dir.file(ConfigFile("LogStrategyConfig.xml"))));
  EXPECT_EQ(Strategies()->StrategyCount(), 0u);
  // Three rows with two messages each give six.
  EXPECT_EQ(capture.count("ignored, account uin:42"), 6u);

  // Failed decodes, other ids and a missing para reach nothing.
  auto cmd = Command();
  AddFile(*cmd, 1, "<mine/>");
  // The command itself is valid, so the result of -2 is the sole reason for it to be dropped.
  Deliver(*cmd, -2);
  NOVA::CMsg bare;
  bare.m_stHead.shMsgID = CLookoutEyeTransaction::kConfigNotifyMsgId;
  // Both calls return true, so the message counts as handled even when there is nothing to read in
  // it.
  EXPECT_TRUE(Eye()->OnRecvMsg(0, &bare));
  EXPECT_TRUE(Eye()->OnRecvMsg(0, nullptr));
  EXPECT_FALSE(lmtest::Exists(dir.file(ConfigFile("LogStrategyConfig.xml"))));
  // The same command is accepted with result 0, which confirms that nothing else was wrong with
  // it.
  Deliver(*cmd);
  EXPECT_TRUE(lmtest::Exists(dir.file(ConfigFile("LogStrategyConfig.xml"))));
}

TEST_F(LookoutEyeTest, TheLoginsRefreshReloadsTheConfigurationAndAppliesItsUpload) {
  // Ties the logger's upload strategies to the transaction, which lets a refresh asked of the
  // strategies reload the files.
  CLookoutEyeTransaction::AttachLogger(logger.get());
  // Called once per parsed file, so four times in one refresh, and still a single strategy must
  // come out of it.
  reader.onParse = [](int) {
    auto config = NOVA::CurrentLogConfig();
    config->m_bUpload = true;
    config->m_upStrategy.nSource = 1;
    config->m_upStrategy.nType = 0;
    config->m_upStrategy.uEndTime = 0xFFFFFFF0u;
    config->SetStrategyName("KeyString");
  };
  Strategies()->RefreshStrategy(0, 0);  // no account: only logged
  EXPECT_TRUE(reader.calls.empty());
  Strategies()->RefreshStrategy(0, 42);
  EXPECT_EQ(reader.parsed(), (std::vector<std::string>{"parse 1", "parse 2", "parse 3", "parse 4"}));
  EXPECT_EQ(Data()->m_userInfo.strConfigPaths[1], dir.path() + "/Log7/LogStrategyConfig.xml");
  ASSERT_EQ(Strategies()->StrategyCount(), 1u);
  // The strategy name stored by onParse decides the kind that is created.
  EXPECT_EQ(Strategies()->StrategyAt(0)->GetType(), NOVA::BaseUploadStrategy::kKeyString);

  // The logger's start-up loads the configuration through the same transaction.
  reader.calls.clear();
  reader.zeroConfig = 1;
  // With the switch now on, the start-up parses just the combined file.
  EXPECT_TRUE(logger->Startup(10240, 7, false));
  EXPECT_EQ(reader.parsed(), std::vector<std::string>{"parse 0"});
}

TEST_F(LookoutEyeTest, TheProgramsLoggerIsAttachedWhenFirstAskedFor) {
  NOVA::LMLoggerService::GetLoggerService();
  NOVA::UploadStrategyMgr* global = NOVA::LMLoggerService::GetInstance()->GetUploadStrategyMgr();
  ASSERT_NE(global, nullptr);
  // Emptied first, so that finding the path again proves that the refresh reached the transaction.
  Data()->m_userInfo.strConfigPaths[2].clear();
  global->RefreshStrategy(0, 5);
  EXPECT_EQ(Data()->m_userInfo.strConfigPaths[2], dir.path() + "/Log7/UpgradeConfig.xml");
  EXPECT_FALSE(reader.calls.empty());
}

TEST_F(LookoutEyeTest, AReceivedCombinedConfigurationIsReadWithItsIntervalAndUpload) {
  // Without a reader of the test's, the transaction falls back to the SDK's own, so this content
  // is really parsed.
  Eye()->SetConfigReader(nullptr);  // the SDK XML configuration itself
  Eye()->StartLookoutEyeService();
  ASSERT_EQ(Hellos().size(), 1u);
  // No "ZeroConfig" anywhere: the combined file is the one read.
  const std::string combined =
      "<LoggerSystem><Logger><Level>info</Level><HelloInterval>700</HelloInterval>"
      "<Upload><Strategy>FileSize</Strategy><StartTime>1767225000</StartTime>"
      "<EndTime>1767229200</EndTime></Upload></Logger></LoggerSystem>";
  auto cmd = Command();
  AddFile(*cmd, 0, combined);
  Deliver(*cmd);
  EXPECT_EQ(NOVA::CurrentLogConfig()->m_nHelloInterval, 700);
  EXPECT_EQ(logger->GetLevel(), 3);
  ASSERT_EQ(Strategies()->StrategyCount(), 1u);
  // An upload named FileSize with a start and an end becomes a time-range strategy. Its window
  // runs from 600 seconds before the test clock's 1767225600 to 3600 seconds after it.
  EXPECT_EQ(Strategies()->StrategyAt(0)->GetType(), NOVA::BaseUploadStrategy::kTimeRange);
  ASSERT_EQ(handler.updates.size(), 1u);
  EXPECT_EQ(handler.updates[0].type, 0);
  // The timer already follows the 700 ms read from the file.
  Advance(700);
  EXPECT_EQ(Hellos().size(), 2u);

  // The same content as the separate logger file is kept but not read while the switch is on.
  cmd = Command();
  AddFile(*cmd, 1, "<LoggerSystem><Logger><HelloInterval>300</HelloInterval></Logger></LoggerSystem>");
  Deliver(*cmd);
  // The separate file asked for 300; the interval stays at 700 because that file was saved without
  // being read.
  EXPECT_EQ(NOVA::CurrentLogConfig()->m_nHelloInterval, 700);
  EXPECT_TRUE(lmtest::Exists(dir.file(ConfigFile("LogStrategyConfig.xml"))));
}

TEST_F(LookoutEyeTest, TheReportConnectionComingUpSendsTheHelloAndTheHandOverRequest) {
  NOVA::ITransactionProvider sdkOnly;  // hands out no transaction of its own
  NOVA::SetTransactionProvider(&sdkOnly);
  Data()->m_vireoData.m_bSwitch = true;
  Data()->m_vireoData.updateFlag = true;
  Manager()->OnLookoutEyeSvrConnected(0);
  auto hellos = Hellos();
  // The configuration hello goes first and the hand-over request second, the latter because
  // hand-over is on and an update is due.
  ASSERT_EQ(hellos.size(), 2u);
  EXPECT_EQ(FileIndexes(*hellos[1]), (std::vector<int>{5, 6}));
  Manager()->OnLookoutEyeSvrConnected(NOVA::TCP_CONNECTOR_NULL_ARGUMENT);  // a failed connection sends nothing
  EXPECT_EQ(Hellos().size(), 2u);
  // Puts the fixture's provider back before the local one is destroyed.
  NOVA::SetTransactionProvider(&transactions);
}

}  // namespace
