// The SDK's XML configuration: which files are read with and without the combined switch,
// the logger settings (levels, modules, upload record), the data-report sampling rules, the
// SDK intervals and hand-over switch, and missing or broken files.
#include <gtest/gtest.h>

#include <string>

#include "../../FreshSdk.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/InputLimits.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/Transaction/Command/ConfigParser.h"
#include "sdk/Transaction/Command/ParseLookoutConfig.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using NOVA::CNovaDataMgr;

const char* const kFileNames[5] = {"LookoutEyeConfig.xml", "LogStrategyConfig.xml", "UpgradeConfig.xml",
                                   "ReportConfig.xml", "NOVAConfig.xml"};

class ParseLookoutConfigTest : public testing::Test {
protected:
  void SetUp() override {
    for (int i = 0; i < 5; ++i) Store()->m_userInfo.strConfigPaths[i] = dir.file(kFileNames[i]);
    NOVA::OpenXmlContext();
  }
  void TearDown() override { NOVA::CloseXmlContext(); }

  static CNovaDataMgr* Store() { return CNovaDataMgr::GetInstance(); }
  static NOVA::CLogConfigInfo& Log() { return *Store()->m_pLogConfig; }
  static std::string Platform() { return NOVA::CHeronSvrConfigParser::GetPlatformName(); }

  std::string Write(int index, const std::string& text) { return dir.write(kFileNames[index], text); }

  // What the report-server transaction does when it reloads its files.
  void Reload() {
    NOVA::OpenXmlContext();
    NOVA::ReadZeroConfigSwitch();
    if (Store()->m_userInfo.bZeroConfig) {
      NOVA::ParseConfigInfos(NOVA::eLookoutEyeConfig);
    } else {
      for (int i = 1; i <= 4; ++i) NOVA::ParseConfigInfos(i);
    }
    NOVA::CloseXmlContext();
  }

  // The four sections of one configuration, marked by `mark` so a test can tell which file
  // its values came from.
  std::string Sections(int mark) const {
    const std::string m = std::to_string(mark);
    return "<Logger><Settings><FlushInterval>" + m + "</FlushInterval></Settings></Logger>";
  }
  std::string ReportSection(int mark) const {
    return "<DataReport><" + Platform() + "><Frequence time=\"" + std::to_string(mark) + "\"/></" + Platform() +
           "></DataReport>";
  }

  lmtest::TempDir dir;
  sdktest::FreshSdk sdk;
};

std::string Combined(const std::string& zeroConfig, int mark) {
  const std::string m = std::to_string(mark);
  return "<LoggerSystem><Settings><FlushInterval>" + m + "</FlushInterval></Settings>" + "<DataReport><" +
         NOVA::CHeronSvrConfigParser::GetPlatformName() + "><Frequence time=\"" + m + "\"/></" +
         NOVA::CHeronSvrConfigParser::GetPlatformName() + "></DataReport></LoggerSystem>" + zeroConfig;
}

TEST_F(ParseLookoutConfigTest, CombinedSwitchChoosesTheFiles) {
  struct Case {
    const char* what;
    const char* combinedSwitch;  // appended at the top level of "LookoutEyeConfig.xml"
    const char* novaSwitch;      // at the top level of "NOVAConfig.xml"
    int zeroConfig;
  };
  const Case kCases[] = {
      {"no switch anywhere: the default is on", "", "", 1},
      {"NOVAConfig.xml overrides the combined file", "<ZeroConfig enable=\"1\"/>", "<ZeroConfig enable=\"0\"/>", 0},
      {"on in NOVAConfig.xml wins over off", "<ZeroConfig enable=\"0\"/>", "<ZeroConfig enable=\"3\"/>", 1},
      {"off in the combined file only", "<ZeroConfig enable=\"0\"/>", "", 0},
      {"an element without enable turns it off", "", "<ZeroConfig/>", 0},
  };
  for (const Case& c : kCases) {
    CNovaDataMgr::DestroyInstance();
    SetUp();
    Write(0, Combined(c.combinedSwitch, 1111));
    Write(1, Sections(2222));
    Write(3, ReportSection(2222));
    Write(4, std::string("<NOVAConfig/>") + c.novaSwitch);
    Reload();
    EXPECT_EQ(c.zeroConfig, Store()->m_userInfo.bZeroConfig) << c.what;
    const int expected = c.zeroConfig ? 1111 : 2222;
    EXPECT_EQ(expected, Log().m_nFlushInterval) << c.what;
    EXPECT_EQ(static_cast<uint32_t>(expected), Store()->m_dataReport.dwReportInterval) << c.what;
  }
}

TEST_F(ParseLookoutConfigTest, SwitchIsReadOnlyFromFilesThatExist) {
  lmtest::LogCapture capture;
  Store()->m_userInfo.bZeroConfig = 0;
  EXPECT_TRUE(NOVA::ReadZeroConfigSwitch());
  EXPECT_EQ(0, Store()->m_userInfo.bZeroConfig);
  EXPECT_FALSE(capture.contains("GetNOVAConfigSwitch"));

  Write(4, "<NOVAConfig/>");
  EXPECT_FALSE(NOVA::GetNOVAConfigSwitch(Store()->m_userInfo.strConfigPaths[4]));
  EXPECT_TRUE(capture.contains("GetNOVAConfigSwitch can not find Switch node."));
  Write(4, "<ZeroConfig enable=");
  EXPECT_FALSE(NOVA::GetNOVAConfigSwitch(Store()->m_userInfo.strConfigPaths[4]));
  EXPECT_TRUE(capture.contains("UpdateZeroConfigSwitch can not open config file."));
  Write(4, "<ZeroConfig enable=\"7\"/>");
  EXPECT_TRUE(NOVA::GetNOVAConfigSwitch(Store()->m_userInfo.strConfigPaths[4]));
  EXPECT_EQ(1, Store()->m_userInfo.bZeroConfig);
  EXPECT_TRUE(capture.contains("GetNOVAConfigSwitch Enable Switch is 7."));
}

TEST_F(ParseLookoutConfigTest, CombinedFileReadsEverySection) {
  const std::string p = Platform();
  Write(0,
        "<LoggerSystem>"
        "  <Settings><Level>info</Level><HelloInterval>4500</HelloInterval></Settings>"
        "  <NewUpgrade><" +
            p + "><ForceUpgradeFul ver=\"999.0\"/></" + p +
            "></NewUpgrade>"
            "  <DataReport><" +
            p + "><MaxMem maxCount=\"77\"/></" + p +
            "></DataReport>"
            "  <NOVAConfig><StuffConfigUpdate frequency=\"1234\"/></NOVAConfig>"
            "  <Vireo enable=\"1\"/>"
            "</LoggerSystem>");
  NOVA::ParseConfigInfos(NOVA::eLookoutEyeConfig);
  EXPECT_EQ("info", Log().GetLevelName());
  EXPECT_EQ(4500, Log().m_nHelloInterval);
  EXPECT_EQ(NOVA::EUpGrade_ForceFul, Store()->m_updateInfo.nUpdateType);
  EXPECT_EQ(77, Store()->m_dataReport.nMaxReportCount);
  EXPECT_EQ(1234u, Store()->m_dwConfigUpdateInterval);
  EXPECT_TRUE(Store()->m_vireoData.m_bSwitch);
}

TEST_F(ParseLookoutConfigTest, SeparateIndexesReadTheirOwnFile) {
  lmtest::LogCapture capture;
  const std::string p = Platform();
  Write(1, "<L><S><OutOfDate>3</OutOfDate></S></L>");
  Write(2, "<NewUpgrade><" + p + "><ForceUpgradeFul ver=\"999.0\"/></" + p + "></NewUpgrade>");
  Write(3, "<DataReport><" + p + "><MaxMem maxCount=\"9\"/></" + p + "></DataReport>");
  Write(4, "<NOVAConfig><SvrInfoSync frequency=\"5000\"/></NOVAConfig>");
  for (int index : {5, 6, -1, 8}) NOVA::ParseConfigInfos(index);
  EXPECT_EQ(7, Log().m_nOutOfDate);
  EXPECT_EQ(NOVA::EUpGrade_None, Store()->m_updateInfo.nUpdateType);

  NOVA::ParseConfigInfos(NOVA::eLookoutEyeMaxConfig);
  EXPECT_TRUE(capture.contains("ParseConfigInfos case eLookoutEyeMaxConfig."));
  EXPECT_EQ(3, Log().m_nOutOfDate);
  EXPECT_EQ(NOVA::EUpGrade_ForceFul, Store()->m_updateInfo.nUpdateType);
  EXPECT_EQ(9, Store()->m_dataReport.nMaxReportCount);
  EXPECT_EQ(5000u, Store()->m_dwSvrInfoSyncInterval);
}

class AcceptingSource : public NOVA::IConfigParser {
public:
  explicit AcceptingSource(bool accept) : m_accept(accept) {}
  bool ParseUpateInfo(const std::string& path, bool wrapped) override {
    seen = path + (wrapped ? " wrapped" : " plain");
    return m_accept;
  }
  std::string seen;

private:
  bool m_accept;
};

TEST_F(ParseLookoutConfigTest, UpdateInformationGoesToTheConfigurationSourceFirst) {
  const std::string p = Platform();
  const std::string path = Write(2, "<NewUpgrade><" + p + "><ForceUpgradeFul ver=\"999.0\"/></" + p + "></NewUpgrade>");
  AcceptingSource accepting(true);
  NOVA::ParseUpdateInfo(path, false, &accepting);
  EXPECT_EQ(path + " plain", accepting.seen);
  EXPECT_EQ(NOVA::EUpGrade_None, Store()->m_updateInfo.nUpdateType);

  AcceptingSource refusing(false);
  NOVA::ParseUpdateInfo(path, false, &refusing);
  EXPECT_EQ(path + " plain", refusing.seen);
  EXPECT_EQ(NOVA::EUpGrade_ForceFul, Store()->m_updateInfo.nUpdateType);
}

TEST_F(ParseLookoutConfigTest, LoggerLevelRules) {
  struct Case {
    const char* what;
    const char* settings;
    const char* level;
    const char* novaLevel;
  };
  const Case kCases[] = {
      {"Level alone sets both", "<Level>error</Level>", "error", "error"},
      {"NOVALevel first keeps its own", "<NOVALevel>max</NOVALevel><Level>error</Level>", "error", "max"},
      {"NOVALevel after Level replaces it", "<Level>error</Level><NOVALevel>info</NOVALevel>", "error", "info"},
      {"names are exact", "<level>error</level><NovaLevel>info</NovaLevel>", "debug", "debug"},
      {"a level without text is ignored", "<Level/><NOVALevel></NOVALevel>", "debug", "debug"},
  };
  for (const Case& c : kCases) {
    CNovaDataMgr::DestroyInstance();
    SetUp();
    NOVA::LoadLogConfig(Write(1, std::string("<Any><Container>") + c.settings + "</Container></Any>"));
    EXPECT_EQ(c.level, Log().GetLevelName()) << c.what;
    EXPECT_EQ(c.novaLevel, Log().GetNovaLevelName()) << c.what;
  }
}

TEST_F(ParseLookoutConfigTest, LoggerSettingsFromTheFirstContainerOnly) {
  // Only the first child of the first top-level element holds settings.
  NOVA::LoadLogConfig(
      Write(1,
            "<?xml version=\"1.0\"?><!-- settings --><Root>"
            "<First><FlushInterval>500</FlushInterval><CacheCapacity>2048</CacheCapacity>"
            "<Unknown>1</Unknown></First>"
            "<Second><OutOfDate>1</OutOfDate></Second></Root><Other><A><OutOfDate>2</OutOfDate></A></Other>"));
  EXPECT_EQ(500, Log().m_nFlushInterval);
  EXPECT_EQ(2048, Log().m_nCacheCapacity);
  EXPECT_EQ(7, Log().m_nOutOfDate);

  // A combined file that opens with "ZeroConfig" has no container: nothing is read.
  Write(0, "<ZeroConfig enable=\"1\"/><LoggerSystem><S><FlushInterval>9</FlushInterval></S></LoggerSystem>");
  NOVA::ParseConfigInfos(NOVA::eLookoutEyeConfig);
  EXPECT_EQ(500, Log().m_nFlushInterval);
}

TEST_F(ParseLookoutConfigTest, ModuleSetIsReplaced) {
  Log().AddModule("OLD");
  NOVA::LoadLogConfig(
      Write(1, "<R><C><ModuleSet><M>GAME</M><X></X><Y>NOVA::NET</Y><Z><Inner/></Z></ModuleSet></C></R>"));
  EXPECT_FALSE(Log().IsModuleEnabled("OLD"));
  EXPECT_TRUE(Log().IsModuleEnabled("GAME"));
  EXPECT_TRUE(Log().IsModuleEnabled("NOVA::NET"));
  EXPECT_FALSE(Log().IsModuleEnabled("game"));
  EXPECT_FALSE(Log().IsModuleEnabled(""));
}

TEST_F(ParseLookoutConfigTest, UploadSettingsFillTheRecord) {
  NOVA::LoadLogConfig(Write(1,
                            "<R><C><Upload>"
                            "<Strategy>KeyString</Strategy><Param>42</Param><StartTime>100</StartTime>"
                            "<Expired>200</Expired><FileMaxSize>4096</FileMaxSize><IsOnlyWifi>1</IsOnlyWifi>"
                            "<LogLevel>error</LogLevel><TimeMaxSpan>60</TimeMaxSpan><KeyString>crash</KeyString>"
                            "<UploadTimes>3</UploadTimes><FrontSeconds>5</FrontSeconds><TailSeconds>6</TailSeconds>"
                            "</Upload></C></R>"));
  const NOVA::UploadStrategyRecord& rec = Log().m_upStrategy;
  EXPECT_TRUE(Log().m_bUpload);
  EXPECT_EQ(1, rec.nSource);
  EXPECT_EQ("KeyString", Log().GetStrategyName());
  EXPECT_EQ(42, Log().m_nStrategyParam);
  EXPECT_EQ(100u, rec.uStartTime);
  EXPECT_EQ(200u, rec.uEndTime);
  EXPECT_EQ(4096u, rec.uMaxFileSize);  // Param does not touch it outside "FileSize"
  EXPECT_EQ(1, rec.bOnlyWifi);
  EXPECT_EQ("error", Log().GetStrategyLevelName());
  EXPECT_EQ(60, rec.nTimeMaxSpan);
  EXPECT_EQ("crash", rec.strKeyString);
  EXPECT_EQ(3, rec.nUploadTimes);
  EXPECT_EQ(5, rec.nFrontSeconds);
  EXPECT_EQ(6, rec.nTailSeconds);

  // Reloading a file without "Upload" turns the switch off again.
  NOVA::LoadLogConfig(Write(1, "<R><C><Level>info</Level></C></R>"));
  EXPECT_FALSE(Log().m_bUpload);
}

TEST_F(ParseLookoutConfigTest, UploadSwitchesAndTheFileSizeParameter) {
  struct Case {
    const char* what;
    const char* upload;
    uint32_t maxFileSize;
    uint8_t onlyWifi;
    uint32_t endTime;
  };
  const Case kCases[] = {
      {"Param sets the size under FileSize", "<Param>777</Param>", 777, 0, 0},
      {"Param before a new strategy name still sees FileSize", "<Param>777</Param><Strategy>History</Strategy>", 777, 0,
       0},
      {"Param after another strategy name leaves the size", "<Strategy>History</Strategy><Param>777</Param>", 1024000,
       0, 0},
      {"an empty strategy keeps the name", "<Strategy/><Param>55</Param>", 55, 0, 0},
      {"Wi-Fi only with 1", "<IsOnlyWifi>1</IsOnlyWifi>", 1024000, 1, 0},
      {"Wi-Fi only off with 2", "<IsOnlyWifi>1</IsOnlyWifi><IsOnlyWifi>2</IsOnlyWifi>", 1024000, 0, 0},
      {"EndTime and Expired are one field", "<EndTime>5</EndTime><Expired>9</Expired>", 1024000, 0, 9},
  };
  for (const Case& c : kCases) {
    CNovaDataMgr::DestroyInstance();
    SetUp();
    NOVA::LoadLogConfig(Write(1, std::string("<R><C><Upload>") + c.upload + "</Upload></C></R>"));
    EXPECT_TRUE(Log().m_bUpload) << c.what;
    EXPECT_EQ(c.maxFileSize, Log().m_upStrategy.uMaxFileSize) << c.what;
    EXPECT_EQ(c.onlyWifi, Log().m_upStrategy.bOnlyWifi) << c.what;
    EXPECT_EQ(c.endTime, Log().m_upStrategy.uEndTime) << c.what;
  }
}

std::string Deep(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<d>";
    close += "</d>";
  }
  return open + close;
}

TEST_F(ParseLookoutConfigTest, MissingOrBrokenLoggerFilesKeepTheSettings) {
  Log().m_bUpload = true;
  NOVA::LoadLogConfig(dir.file("absent.xml"));
  EXPECT_FALSE(Log().m_bUpload);  // cleared before the file is opened
  const struct {
    const char* what;
    std::string bytes;
  } kCases[] = {
      {"empty", ""},
      {"cut short", "<R><C><FlushInterval>1"},
      {"no container", "<R/>"},
      {"not XML", std::string("\x00\x01<R><C><OutOfDate>1</OutOfDate></C></R>", 40)},
      {"root only text", "text"},
      {"settings before a fault", "<R><C><OutOfDate>1</OutOfDate><FlushInterval>2</Flush></C></R>"},
      {"nested 100,000 deep", "<R><C><OutOfDate>1</OutOfDate>" + Deep(100000) + "</C></R>"},
      {"over the size cap",
       "<R><C><OutOfDate>1</OutOfDate>" + std::string(NOVA::kMaxConfigFileBytes, ' ') + "</C></R>"},
  };
  for (const auto& c : kCases) {
    NOVA::LoadLogConfig(Write(1, c.bytes));
    EXPECT_EQ(10000, Log().m_nFlushInterval) << c.what;
    EXPECT_EQ(7, Log().m_nOutOfDate) << c.what;
  }
}

class ReportConfigTest : public ParseLookoutConfigTest {
protected:
  void ParseReport(const std::string& platformBody, bool wrapped = false) {
    const std::string p = Platform();
    // A decoy platform before the running one is never read.
    std::string doc =
        "<DataReport><Decoy><Frequence time=\"1\"/></Decoy><" + p + ">" + platformBody + "</" + p + "></DataReport>";
    if (wrapped) doc = "<LoggerSystem>" + doc + "</LoggerSystem>";
    NOVA::ParseReportConfig(Write(3, doc), wrapped);
  }
  static const NOVA::DataReportConfig& Report() { return Store()->m_dataReport; }
};

TEST_F(ReportConfigTest, IntervalCountAndItems) {
  lmtest::LogCapture capture;
  ParseReport(
      "<Frequence time=\"15000\"/><MaxMem maxCount=\"20\"/>"
      "<Default succRate=\"8000\" immediately=\"1\"/>"
      "<Events>"
      "  <Event type=\"1\" failedRate=\"100\"/>"
      "  <Event type=\"2\" succRate=\"3000\" immediately=\"0\"/>"
      "  <Event succRate=\"1\"/>"
      "  <Event type=\"3\" succRate=\"1\"/><Event type=\"3\" succRate=\"2\"/>"
      "</Events>",
      true);
  EXPECT_EQ(15000u, Report().dwReportInterval);
  EXPECT_EQ(20, Report().nMaxReportCount);
  EXPECT_EQ(8000, Report().defaultItem.nSuccessRate);
  EXPECT_EQ(10000, Report().defaultItem.nFailureRate);
  EXPECT_EQ(1, Report().defaultItem.bImmediate);
  ASSERT_EQ(3u, Report().events.size());
  // Missing values come from "Default", not from the built-in 5000.
  const NOVA::ReportItem& one = Report().events.at(1);
  EXPECT_EQ(8000, one.nSuccessRate);
  EXPECT_EQ(100, one.nFailureRate);
  EXPECT_EQ(1, one.bImmediate);
  const NOVA::ReportItem& two = Report().events.at(2);
  EXPECT_EQ(3000, two.nSuccessRate);
  EXPECT_EQ(0, two.bImmediate);
  EXPECT_EQ(2, Report().events.at(3).nSuccessRate);
  EXPECT_TRUE(capture.contains("GetReportItem nType = -1, SuccRate = 1, FailedRate = 10000, bImmediately = 1"));
  EXPECT_TRUE(capture.contains("GetReportFreq Frequence is 15000."));
}

TEST_F(ReportConfigTest, DefaultWithoutAttributesAndEventsEmptiedEachTime) {
  Store()->m_dataReport.events[9] = NOVA::ReportItem();
  ParseReport("<Default/><Events><Event type=\"4\"/></Events>");
  EXPECT_EQ(5000, Report().defaultItem.nSuccessRate);
  EXPECT_EQ(10000, Report().defaultItem.nFailureRate);
  EXPECT_EQ(0, Report().defaultItem.bImmediate);
  ASSERT_EQ(1u, Report().events.size());
  EXPECT_EQ(5000, Report().events.at(4).nSuccessRate);
  // Interval and count keep their values without their elements.
  EXPECT_EQ(30000u, Report().dwReportInterval);
  EXPECT_EQ(50, Report().nMaxReportCount);

  lmtest::LogCapture capture;
  ParseReport("<Frequence/><Events/>");
  EXPECT_EQ(0u, Report().dwReportInterval);  // present without "time"
  EXPECT_TRUE(Report().events.empty());
  EXPECT_EQ(5000, Report().defaultItem.nSuccessRate);  // kept without "Default"
  EXPECT_TRUE(capture.contains("GetDefaultRate No Default."));
  EXPECT_TRUE(capture.contains("GetReportFreq No MaxMemByte."));
}

TEST_F(ReportConfigTest, MissingPiecesLeaveTheStoreAndSayWhy) {
  struct Case {
    const char* what;
    std::string doc;
    bool wrapped;
    const char* log;
  };
  const Case kCases[] = {
      {"no LoggerSystem", "<DataReport/>", true, "ParseReportConfig can not find loggersystem node in "},
      {"no DataReport", "<Other/>", false, "ParseReportConfig can not find datareport node."},
      {"no platform", "<DataReport><Decoy><Frequence time=\"1\"/></Decoy></DataReport>", false,
       "ParseReportConfig can not find platform node, platform is : "},
      {"broken", "<DataReport><", false, "ParseReportConfig can not open config file."},
  };
  for (const Case& c : kCases) {
    lmtest::LogCapture capture;
    NOVA::ParseReportConfig(Write(3, c.doc), c.wrapped);
    EXPECT_TRUE(capture.contains(c.log)) << c.what;
    EXPECT_EQ(30000u, Report().dwReportInterval) << c.what;
    EXPECT_EQ(10000, Report().defaultItem.nSuccessRate) << c.what;
  }
  lmtest::LogCapture capture;
  NOVA::ParseReportConfig(dir.file("absent.xml"), false);
  EXPECT_FALSE(capture.contains("ParseReportConfig"));
}

TEST_F(ParseLookoutConfigTest, SdkIntervalsAndTheHandOverSwitch) {
  struct Case {
    const char* what;
    std::string doc;
    bool switchBefore;
    uint32_t configUpdate;
    uint32_t svrInfoSync;
    bool switchAfter;
  };
  const Case kCases[] = {
      {"both intervals and the switch on",
       "<NOVAConfig><StuffConfigUpdate frequency=\"600000\"/><SvrInfoSync frequency=\"30000\"/></NOVAConfig>"
       "<Vireo enable=\"1\"/>",
       false, 600000, 30000, true},
      {"SvrInfoSync without frequency gives 0", "<NOVAConfig><SvrInfoSync/></NOVAConfig>", false, 1800000, 0, false},
      {"switch off", "<NOVAConfig/><Vireo enable=\"0\"/>", true, 1800000, 60000, false},
      {"switch without enable stays", "<Vireo/>", true, 1800000, 60000, true},
      {"Vireo before NOVAConfig is not found", "<Vireo enable=\"1\"/><NOVAConfig/>", false, 1800000, 60000, false},
      {"Vireo alone is found", "<Vireo enable=\"1\"/>", false, 1800000, 60000, true},
      {"SvrInfoSync before StuffConfigUpdate is passed by",
       "<NOVAConfig><SvrInfoSync frequency=\"5\"/><StuffConfigUpdate frequency=\"6\"/></NOVAConfig>", false, 6, 60000,
       false},
      {"an attribute longer than its buffer is cut",
       "<NOVAConfig><StuffConfigUpdate frequency=\"123456789012345\"/></NOVAConfig>", false, 123456789, 60000, false},
  };
  for (const Case& c : kCases) {
    CNovaDataMgr::DestroyInstance();
    SetUp();
    Store()->m_vireoData.m_bSwitch = c.switchBefore;
    NOVA::ParseNOVAConfig(Write(4, c.doc), false);
    EXPECT_EQ(c.configUpdate, Store()->m_dwConfigUpdateInterval) << c.what;
    EXPECT_EQ(c.svrInfoSync, Store()->m_dwSvrInfoSyncInterval) << c.what;
    EXPECT_EQ(c.switchAfter, Store()->m_vireoData.m_bSwitch) << c.what;
  }
}

TEST_F(ParseLookoutConfigTest, SdkSettingsDiagnostics) {
  lmtest::LogCapture capture;
  NOVA::ParseNOVAConfig(Write(0, "<NOVAConfig><StuffConfigUpdate frequency=\"1\"/></NOVAConfig>"), true);
  EXPECT_TRUE(capture.contains("ParseNOVAConfig can not find loggersystem node in " + dir.file(kFileNames[0]) + "."));
  EXPECT_EQ(1800000u, Store()->m_dwConfigUpdateInterval);
  NOVA::ParseNOVAConfig(Write(4, "<Other/>"), false);
  EXPECT_TRUE(capture.contains("ParseNOVAConfig can not find datareport node."));
  EXPECT_TRUE(capture.contains("ParseNOVAConfig can not find VIREO node."));
  NOVA::ParseNOVAConfig(Write(4, "<NOVAConfig>"), false);
  EXPECT_TRUE(capture.contains("ParseNOVAConfig can not open config file."));
  NOVA::ParseNOVAConfig(Write(4, "<NOVAConfig><StuffConfigUpdate frequency=\"3\"/></NOVAConfig>"), false);
  EXPECT_TRUE(capture.contains("GetNOVAStuffUpdateFrq Frequence is 3."));
  EXPECT_TRUE(capture.contains("GetNOVASvrInfoSyncFrq No Frequence."));
}

TEST_F(ParseLookoutConfigTest, ReadersWorkOutsideAnOpenContext) {
  NOVA::CloseXmlContext();
  NOVA::CloseXmlContext();
  Write(4, "<ZeroConfig enable=\"0\"/><NOVAConfig><SvrInfoSync frequency=\"7\"/></NOVAConfig>");
  EXPECT_TRUE(NOVA::ReadZeroConfigSwitch());
  EXPECT_EQ(0, Store()->m_userInfo.bZeroConfig);
  EXPECT_EQ(7u, Store()->m_dwSvrInfoSyncInterval);
  NOVA::ParseConfigInfos(NOVA::eUpgradeConfig);
  NOVA::OpenXmlContext();
  NOVA::OpenXmlContext();
  NOVA::ParseConfigInfos(NOVA::eLookoutEyeMaxConfig);
}

}  // namespace
