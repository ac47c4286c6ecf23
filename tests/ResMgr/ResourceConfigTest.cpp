// The resource configuration read from "UpgradeRes.xml" on disk: which packages land in which
// list with which fields, what is skipped and logged, the configuration version recorded, the
// outcome of the check, and the configuration body's check before it is kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ResMgr/DynamicResourceMgr.h"
#include "ResMgr/ResMgrKit.h"
#include "support/LogCapture.h"

namespace {

using resmgrkit::kClientVersionNumber;
using resmgrkit::ReadInfo;

// The tests in this file compare this text with the field it was parsed into; no zip is hashed
// against it.
const char* const kMd5 = "0123456789abcdef0123456789abcdef";

// One "resource" element; an attribute given as null is left out.
struct Entry {
  std::string url;
  const char* status = "required";
  int resVersion = 1;
  // The default bounds enclose the client version these tests run under, 2.5.17, so an entry is in
  // range unless a test narrows them.
  const char* minVersion = "2.0.0";
  const char* maxVersion = "3.0.0";
  const char* title = "title";
  int zipSize = 100;
  const char* md5 = kMd5;
  // Can be changed to show that an element after the version is taken as an entry whatever its
  // name.
  const char* element = "resource";
};

// The leading space lets the results be joined directly. Null drops the attribute, while an empty
// string still writes it, as in status="". Values are not escaped, so they must hold no quote,
// ampersand or angle bracket.
std::string Attribute(const char* name, const char* value) {
  return value ? std::string(" ") + name + "=\"" + value + "\"" : std::string();
}

std::string EntryXml(const Entry& e) {
  // These two are numbers and so are written for every entry; just the attributes held as pointers
  // can be left out.
  const std::string version = std::to_string(e.resVersion);
  const std::string size = std::to_string(e.zipSize);
  // The lower bound goes out under the spelling mix_app_version, which the end to end tests use as
  // well. Keep it, or the entries no longer state their lower bound in the form the tests are
  // about.
  return std::string("<") + e.element + Attribute("res_version", version.c_str()) +
         Attribute("mix_app_version", e.minVersion) + Attribute("max_app_version", e.maxVersion) +
         Attribute("zip_size", size.c_str()) + Attribute("status", e.status) + Attribute("md5", e.md5) +
         Attribute("title", e.title) + ">" + e.url + "</" + e.element + ">";
}

std::string ConfigXml(const std::string& version, const std::vector<Entry>& entries) {
  std::string xml = "<UpgradeRes>";
  // An empty version leaves the whole element out instead of writing an empty one, which is how a
  // test gets a configuration that names no version.
  if (!version.empty()) xml += "<version>" + version + "</version>";
  for (const Entry& e : entries) xml += EntryXml(e);
  return xml + "</UpgradeRes>";
}

// Records the update's completion as the login scene receives it.
class CompletionRecorder : public cocos2d::CCObject {
public:
  // The signature has to fit resourceupdate_selector. A check that leaves nothing to wait for
  // arrives here as (0, 0).
  void onCompleted(int downloadId, int listKind) { calls.emplace_back(downloadId, listKind); }
  std::vector<std::pair<int, int>> calls;
};

class ResourceConfigTest : public resmgrkit::ResMgrFixture {
protected:
  // The recorder is released last, so the callback target handed to the manager is still alive
  // while the base fixture tears down.
  void TearDown() override {
    resmgrkit::ResMgrFixture::TearDown();
    m_recorder->release();
  }
  // The manager started, the configuration written, read and acted on.
  CDynamicResourceMgr* check(const std::string& xml) {
    // A second check in the same test reuses the running manager, so state carries over from one
    // configuration to the next. Files that must exist at start-up have to be written before the
    // first call.
    CDynamicResourceMgr* manager = CDynamicResourceMgr::GetInstancePtr();
    if (!manager) manager = startUp();
    m_program.write("DyResource/Config/UpgradeRes.xml", xml);
    // The callbacks go in before the check because the completion can come from inside
    // checkResourceUpdate: the tests look at the recorded calls as soon as this method returns,
    // without stepping the director.
    manager->setUpdateCallbacks(m_recorder, nullptr, resourceupdate_selector(CompletionRecorder::onCompleted));
    manager->checkResourceUpdate();
    return manager;
  }
  // File names of a list, in order.
  static std::vector<std::string> Names(CDynamicResourceMgr* manager, int list) {
    // A kind that holds no packages gives an empty vector, so tests can ask for a list that was
    // not filled.
    std::vector<std::string> out;
    for (const ResourceItem& item : manager->m_mapResourceLists[list]) out.push_back(item.fileName);
    return out;
  }

  CompletionRecorder* m_recorder = new CompletionRecorder();
};

TEST_F(ResourceConfigTest, EachStatusFillsItsListWithTheEntrysFields) {
  // Each entry starts from the defaults and sets just what differs. The second one keeps the
  // default status, which is why two packages land in the required list.
  std::vector<Entry> entries(6);
  entries[0].url = "http://res.test/pkg/req.zip";
  entries[0].status = "required";
  entries[0].resVersion = 11;
  entries[0].minVersion = "2.5.17";
  entries[0].maxVersion = "2.5.17";
  entries[0].title = "first";
  entries[0].zipSize = 2048;
  entries[1].url = "http://res.test/pkg/req2.zip";
  entries[1].resVersion = 12;
  entries[1].title = "last required";
  entries[2].url = "http://res.test/pkg/notice.zip";
  entries[2].status = "notice";
  entries[3].url = "http://res.test/pkg/specify.zip";
  entries[3].status = "specify";
  entries[4].url = "http://res.test/pkg/capital.zip";
  entries[4].status = "Required";  // compared byte for byte: a silent package
  entries[5].url = "plain.zip";    // no scheme: no HTTPS address, so not listed
  entries[5].status = "";
  CDynamicResourceMgr* manager = check(ConfigXml("7", entries));

  // Packages keep the order they have in the file, which also decides whose title the dialog
  // shows.
  EXPECT_EQ(Names(manager, E_RES_LIST_REQUIRED), (std::vector<std::string>{"req.zip", "req2.zip"}));
  EXPECT_EQ(Names(manager, E_RES_LIST_NOTICE), (std::vector<std::string>{"notice.zip"}));
  EXPECT_EQ(Names(manager, E_RES_LIST_SPECIFY), (std::vector<std::string>{"specify.zip"}));
  EXPECT_EQ(Names(manager, E_RES_LIST_SILENT), (std::vector<std::string>{"capital.zip"}));
  const ResourceItem& item = manager->m_mapResourceLists[E_RES_LIST_REQUIRED][0];
  EXPECT_EQ(item.state, E_RES_ITEM_PENDING);
  EXPECT_EQ(item.resVersion, 11);
  EXPECT_EQ(item.url, "https://res.test/pkg/req.zip") << "fetched over HTTPS from the host named";
  // This is the download folder alone; the file name is held separately in fileName.
  EXPECT_EQ(item.localPath, CDynamicResourceMgr::getDownloadPath());
  EXPECT_EQ(item.size, 2048);
  EXPECT_EQ(item.failures, 0);
  // A required package may fail twice before the third failure gives it up; packages of the other
  // lists get one failure less.
  EXPECT_EQ(item.failureLimit, 2);
  EXPECT_EQ(item.md5, kMd5);
  EXPECT_EQ(item.title, "first");
  // The bounds in the four-part decimal packing of the path maps, not the client's packing.
  EXPECT_EQ(item.minAppVersion, 2 * 100000000 + 5 * 1000000 + 17 * 10000);
  // Both bounds come to 200000000 + 5000000 + 170000 = 205170000, since the entry names 2.5.17 for
  // each.
  EXPECT_EQ(item.maxAppVersion, item.minAppVersion);
  for (int list : {E_RES_LIST_NOTICE, E_RES_LIST_SPECIFY, E_RES_LIST_SILENT})
    EXPECT_EQ(manager->m_mapResourceLists[list][0].failureLimit, 1) << list;

  // The dialogs show the title of the list's last package.
  EXPECT_EQ(manager->getListTitle(E_RES_LIST_REQUIRED), "last required");
  // A number that is no list kind yields an empty title.
  EXPECT_EQ(manager->getListTitle(99), "");
  // Required packages force the update; the configuration version is recorded.
  EXPECT_EQ(manager->m_eUpdateType, E_RES_UPDATE_FORCE);
  EXPECT_EQ(manager->m_configVersion, 7);
  // The record holds the configuration version, the client version number, the count of installed
  // packages and then their versions. Nothing is installed here, so it ends with the count 0.
  EXPECT_EQ(ReadInfo(infoPath()), (std::vector<int32_t>{7, kClientVersionNumber, 0}));
  EXPECT_TRUE(m_recorder->calls.empty()) << "the forced update is followed, not finished";
}

TEST_F(ResourceConfigTest, EntriesOutsideTheClientsRangeAlreadyInstalledOrIncompleteAreSkipped) {
  struct Case {
    const char* what;
    Entry entry;
    bool listed;
    const char* logged;  // null: skipped without a message
  };
  // The status stays "required", so the packages that pass all meet in one list and their order
  // can be compared.
  auto make = [](const char* name, const char* min, const char* max, int version = 1) {
    Entry e;
    e.url = std::string("http://res.test/") + name;
    e.minVersion = min;
    e.maxVersion = max;
    e.resVersion = version;
    return e;
  };
  // The wide bounds 1.0 to 9.0 leave the missing attribute as the one reason to skip this entry
  // and the next.
  Entry noTitle = make("no-title.zip", "1.0", "9.0");
  noTitle.title = nullptr;
  Entry noMd5 = make("no-md5.zip", "1.0", "9.0");
  noMd5.md5 = nullptr;
  Entry otherElement;
  // The element is refused for its missing attributes and logged like the two above; were it
  // passed over for its name, the error count below would be 2.
  otherElement.element = "note";
  otherElement.status = nullptr;
  otherElement.minVersion = otherElement.maxVersion = otherElement.title = otherElement.md5 = nullptr;
  const Case cases[] = {
      {"bounds inclusive", make("exact.zip", "2.5.17", "2.5.17"), true, nullptr},
      {"two-part bounds", make("two.zip", "2.5", "2.6"), true, nullptr},
      {"fourth part ignored", make("four.zip", "2.5.17.9", "2.5.17.0"), true, nullptr},
      {"below the lowest", make("newer.zip", "2.5.18", "3.0.0"), false, nullptr},
      {"above the highest", make("older.zip", "1.0.0", "2.5.16"), false, nullptr},
      {"installed", make("installed.zip", "1.0", "9.0", 42), false, nullptr},
      {"no title", noTitle, false, "CDynamicResourceMgr::parseResourceConfig,parse update config error, strFilePath:"},
      {"no md5", noMd5, false, "parse update config error"},
      {"any later element is an entry", otherElement, false, "parse update config error"},
  };
  std::vector<Entry> entries;
  for (const Case& c : cases) entries.push_back(c.entry);
  // Written before the first check, so it is in place when the manager starts: configuration
  // version 3 and one installed package, version 42, the one installed.zip carries.
  m_program.write("Config/UpgradeRes.info", resmgrkit::InfoBytes({3, kClientVersionNumber, 1, 42}));
  lmtest::LogCapture log;
  CDynamicResourceMgr* manager = check(ConfigXml("", entries));
  std::vector<std::string> expected;
  for (const Case& c : cases)
    if (c.listed) expected.push_back(Entry(c.entry).url.substr(std::string("http://res.test/").size()));
  EXPECT_EQ(Names(manager, E_RES_LIST_REQUIRED), expected);
  for (const Case& c : cases) {
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
  }
  // The three are the entry without a title, the one without an MD5 and the note element. The
  // exact count also proves that entries out of range or already installed are skipped silently.
  EXPECT_EQ(log.count("parse update config error"), 3u);
  EXPECT_EQ(log.count("found the same name"), 0u);
  // Without a version element the configuration version is 0.
  EXPECT_EQ(manager->m_configVersion, 0);
  // The earlier configuration version 3 is replaced by 0, while the installed package 42 stays
  // recorded.
  EXPECT_EQ(ReadInfo(infoPath()), (std::vector<int32_t>{0, kClientVersionNumber, 1, 42}));
}

TEST_F(ResourceConfigTest, ANameTakenTwiceOrOneThatLeavesTheDownloadFolderIsRefused) {
  std::vector<Entry> entries(8);
  entries[0].url = "http://a.test/one/same.zip";
  entries[0].title = "first";
  entries[1].url = "http://b.test/two/same.zip";  // another list, same name: the first wins
  entries[1].status = "notice";
  entries[1].title = "second";
  entries[2].url = "http://a.test/..";
  // In the address these are single backslashes. The part after the last slash is
  // up\..\..\evil.zip, which as a path would climb out of the folder, so splitting at the slash is
  // not enough.
  entries[3].url = "http://a.test/up\\..\\..\\evil.zip";
  entries[4].url = "";  // no text: no name
  entries[5].url = "http://a.test/dir/";
  entries[6].url = "http://a.test/ok.zip";
  entries[7].url = "ftp://a.test/ftp.zip";  // no HTTPS address can be made of it
  lmtest::LogCapture log;
  CDynamicResourceMgr* manager = check(ConfigXml("1", entries));
  EXPECT_EQ(Names(manager, E_RES_LIST_REQUIRED), (std::vector<std::string>{"same.zip", "ok.zip"}));
  EXPECT_EQ(manager->m_mapResourceLists[E_RES_LIST_REQUIRED][0].title, "first");
  // Names are compared across the lists, not just within one, because every package is saved into
  // the same download folder.
  EXPECT_TRUE(Names(manager, E_RES_LIST_NOTICE).empty());
  EXPECT_TRUE(log.contains(
      "CDynamicResourceMgr::parseResourceConfig, 805 error+++++++++++++++++found the same name, fileName:same.zip"));
  // Refused for their names are "..", the one with backslashes, the empty address and the one
  // ending in a slash. The ftp address has a valid name and is counted under its own message
  // below.
  EXPECT_EQ(log.count("package name refused"), 4u);
  ASSERT_NE(manager->findResourceByFileName("ok.zip"), nullptr);
  EXPECT_EQ(manager->findResourceByFileName("ok.zip")->url, "https://a.test/ok.zip");
  EXPECT_EQ(manager->findResourceByFileName(".."), nullptr);
  EXPECT_EQ(manager->findResourceByFileName("ftp.zip"), nullptr);
  EXPECT_EQ(log.count("package address refused (no HTTPS), fileName:ftp.zip"), 1u);
}

TEST_F(ResourceConfigTest, TheOutcomeFollowsTheFirstListThatHoldsPackages) {
  struct Case {
    const char* what;
    std::vector<const char*> statuses;
    int outcome;
    bool completed;  // the login scene's completion called with (0, 0)
  };
  // The first case puts the notice package ahead of the required one, so the outcome must come
  // from the rank of the lists and not from file order. Specified packages do not count towards
  // it.
  const Case cases[] = {
      {"required and notice", {"notice", "required"}, E_RES_UPDATE_FORCE, false},
      {"notice and silent", {"other", "notice"}, E_RES_UPDATE_NOTICE, false},
      {"silent only", {"other"}, E_RES_UPDATE_SILENT, true},
      {"specified only", {"specify"}, E_RES_UPDATE_NONE, true},
      {"nothing", {}, E_RES_UPDATE_NONE, true},
  };
  for (const Case& c : cases) {
    std::vector<Entry> entries;
    for (const char* status : c.statuses) {
      Entry e;
      e.status = status;
      e.url = std::string("http://res.test/") + status + ".zip";
      entries.push_back(e);
    }
    // Each check replaces the lists of the one before, yet the recorder keeps its calls, so they
    // are cleared here.
    m_recorder->calls.clear();
    CDynamicResourceMgr* manager = check(ConfigXml("2", entries));
    EXPECT_EQ(manager->m_eUpdateType, c.outcome) << c.what;
    // The flow must be back at idle, or the check of the next case would be refused with a status
    // error.
    EXPECT_EQ(manager->m_eFlow, E_RES_FLOW_IDLE) << c.what;
    const std::vector<std::pair<int, int>> expected =
        c.completed ? std::vector<std::pair<int, int>>{{0, 0}} : std::vector<std::pair<int, int>>{};
    EXPECT_EQ(m_recorder->calls, expected) << c.what;
  }
}

TEST_F(ResourceConfigTest, AMissingOrBrokenFileLeavesTheListsEmpty) {
  // A good configuration comes first, so that there is a filled list to empty and a version 5 to
  // keep.
  CDynamicResourceMgr* manager = check(ConfigXml("5", {Entry{"http://res.test/a.zip"}}));
  ASSERT_EQ(manager->m_eUpdateType, E_RES_UPDATE_FORCE);
  for (const char* xml : {"", "<UpgradeRes><resource", "no xml at all"}) {
    m_recorder->calls.clear();
    lmtest::LogCapture log;
    check(xml);
    EXPECT_TRUE(manager->m_mapResourceLists.empty() || Names(manager, E_RES_LIST_REQUIRED).empty()) << xml;
    EXPECT_EQ(manager->m_eUpdateType, E_RES_UPDATE_NONE) << xml;
    EXPECT_TRUE(log.contains("Parse resource config : file = " + CDynamicResourceMgr::getConfigPath() + " result = 0"))
        << xml;
    // An unreadable configuration still reports (0, 0), so the login does not wait for an update
    // that will not come.
    EXPECT_EQ(m_recorder->calls, (std::vector<std::pair<int, int>>{{0, 0}})) << xml;
  }
  std::remove(CDynamicResourceMgr::getConfigPath().c_str());
  EXPECT_FALSE(manager->parseResourceConfig());
  // The 5 dates from the first check, so the three broken files in between have left it alone too.
  EXPECT_EQ(manager->m_configVersion, 5) << "kept when there is no file to read";
}

TEST_F(ResourceConfigTest, WhileAStepRunsTheCheckAndTheProcessesRefuse) {
  CDynamicResourceMgr* manager = startUp();
  // A valid configuration lies ready, so a step that wrongly went ahead would fill a list and
  // change the outcome from unknown.
  m_program.write("DyResource/Config/UpgradeRes.xml", ConfigXml("4", {Entry{"http://res.test/a.zip"}}));
  struct Step {
    const char* what;
    std::function<void()> run;
    const char* logged;
  };
  const Step steps[] = {
      {"check", [&] { manager->checkConfigUpdate(true); },
       "CDynamicResourceMgr::checkConfigUpdate, 322++++++++++++++++status error, m_eFlow:1"},
      {"read", [&] { manager->checkResourceUpdate(); },
       "CDynamicResourceMgr::checkResourceUpdate, status error, m_eFlow:1"},
      {"forced", [&] { manager->processDownload_Force(); },
       "CDynamicResourceMgr::processDownload_Force, 516++++++++++++++++status error, m_eFlow:1"},
      {"notice", [&] { manager->processDownload_Notice(); },
       "CDynamicResourceMgr::processDownload_Notice,status error, m_eFlow:1"},
      {"silent", [&] { manager->processDownload_Silence(); },
       "CDynamicResourceMgr::processDownload_Silence,status error, m_eFlow:1"},
  };
  for (const Step& s : steps) {
    // Set by hand, with no request behind it. This state appears as the 1 at the end of the
    // expected messages.
    manager->m_eFlow = E_RES_FLOW_DOWNLOAD_CONFIG;
    lmtest::LogCapture log;
    s.run();
    EXPECT_TRUE(log.contains(s.logged)) << s.what;
    EXPECT_EQ(manager->m_eFlow, E_RES_FLOW_DOWNLOAD_CONFIG) << s.what;
    EXPECT_EQ(manager->m_eUpdateType, E_RES_UPDATE_UNKNOWN) << s.what;
    EXPECT_TRUE(manager->m_mapResourceLists.empty()) << s.what;
    // Requests in flight and those still waiting are added up, so one that was merely queued would
    // be noticed as well.
    EXPECT_EQ(manager->getAssertDownloadMgr()->inFlightCount() + manager->getAssertDownloadMgr()->waitingCount(), 0u)
        << s.what;
    EXPECT_FALSE(log.contains("requestNextZip")) << s.what;
  }
}

TEST_F(ResourceConfigTest, WithTheSwitchOffOrAlreadyCheckedTodayNothingIsAsked) {
  CDynamicResourceMgr* manager = startUp();
  {
    // The switch belongs to a shared instance, so it is turned back on at the end of the block for
    // the code that follows. Forcing the check does not get past it.
    LMCommonInfoManager::getInstance()->m_bIsUseDynamicDownloadRes = false;
    lmtest::LogCapture log;
    manager->checkConfigUpdate(true);
    EXPECT_TRUE(log.contains("CDynamicResourceMgr::checkConfigUpdate, m_bIsUseDynamicDownloadRes:0"));
    EXPECT_EQ(manager->m_eUpdateType, E_RES_UPDATE_NONE);
    LMCommonInfoManager::getInstance()->m_bIsUseDynamicDownloadRes = true;
  }
  // Back to unknown, so that the outcome expected below can come from the second check alone.
  manager->m_eUpdateType = E_RES_UPDATE_UNKNOWN;
  {
    // The manager was made today: without force the day's check has been made.
    lmtest::LogCapture log;
    manager->checkConfigUpdate(false);
    EXPECT_TRUE(log.contains("m_lastUpateConfigDate+++++++++++++++++++year:"));
    EXPECT_EQ(manager->m_eUpdateType, E_RES_UPDATE_NONE);
  }
  EXPECT_EQ(manager->m_eFlow, E_RES_FLOW_IDLE);
  EXPECT_EQ(manager->getAssertDownloadMgr()->inFlightCount() + manager->getAssertDownloadMgr()->waitingCount(), 0u);
}

TEST_F(ResourceConfigTest, TheConfigurationBodyIsCheckedBeforeItIsKept) {
  CDynamicResourceMgr* manager = startUp();
  struct Case {
    std::string body;
    bool kept;
    const char* logged;
  };
  // A missing or empty version is accepted, a negative one is not. Text that is cut off or empty
  // fails as XML before any version matters.
  const Case cases[] = {
      {"<UpgradeRes><version>3</version></UpgradeRes>", true, nullptr},
      {"<UpgradeRes><version></version></UpgradeRes>", true, nullptr},
      {"<UpgradeRes/>", true, nullptr},
      {"<UpgradeRes><version>-1</version></UpgradeRes>", false, "versionCode is -1"},
      {"<UpgradeRes><version>", false, "xml validate fialed ."},
      {"", false, "xml validate fialed ."},
  };
  for (const Case& c : cases) {
    lmtest::LogCapture log;
    // The result decides whether the body replaces the configuration on disk; the length is passed
    // along with the data.
    EXPECT_EQ(manager->onProcessHttpResp(kResourceConfigDownloadId, c.body.data(), static_cast<int>(c.body.size())),
              c.kept)
        << c.body;
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << c.body;
    }
    // Package bodies are the MD5's to judge.
    EXPECT_TRUE(manager->onProcessHttpResp(kResourcePackageDownloadId, c.body.data(), static_cast<int>(c.body.size())));
  }
}

TEST(ResourceConfigNames, AddressesAreFetchedOverHttpsOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://app.landlord-game.net/cgi-bin/GetResCfg?gameid=1",
       "https://app.landlord-game.net/cgi-bin/GetResCfg?gameid=1"},
      {"HTTP://h:8080/p.zip", "https://h:8080/p.zip"},
      {"https://h/p.zip", "https://h/p.zip"},
      {"HTTPS://h/p.zip", "HTTPS://h/p.zip"},
      {"ftp://h/p.zip", ""},
      {"file:///etc/passwd", ""},
      {"//h/p.zip", ""},
      {"http:/h/p.zip", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CDynamicResourceMgr::secureUrl(c.first), c.second) << c.first;
}

TEST(ResourceConfigNames, TheFileNameIsTheLastPartOfTheAddress) {
  // The text after the last slash is taken as it is: a query stays, so "a/b/c?x=1" gives "c?x=1".
  // An address ending in a slash gives an empty name, which the configuration reader refuses.
  const std::pair<const char*, const char*> cases[] = {
      {"http://h/a/b.zip", "b.zip"}, {"b.zip", "b.zip"}, {"http://h/a/", ""}, {"", ""}, {"a/b/c?x=1", "c?x=1"}};
  for (const auto& c : cases) EXPECT_EQ(CDynamicResourceMgr::getFileNameFromUrl(c.first), c.second) << c.first;
}

}  // namespace
