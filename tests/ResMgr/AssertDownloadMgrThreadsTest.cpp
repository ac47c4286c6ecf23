// The asset download manager against loopback HTTP and HTTPS peers through the real HTTP
// client: at most four downloads in flight, packages streamed into part files, checked by MD5,
// saved, extracted and recorded one after another with retries, progress numbers, and the
// configuration's result handed back.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ResMgr/AssertDownloadMgr.h"
#include "ResMgr/ResMgrKit.h"
#include "engine-changes/HttpClient.h"
#include "peers/HttpPeer.h"
#include "support/LogCapture.h"
#include "support/SmallDisk.h"

namespace {

using resmgrkit::InfoBytes;
using resmgrkit::kClientVersionNumber;
using resmgrkit::ReadInfo;
using resmgrkit::ZipEntry;

// Bytes that do not compress, so that a package takes several progress reports.
std::string Noise(size_t size) {
  std::string out(size, '\0');
  // The fixed seed makes the bytes the same in each run. The state wraps at 32 bits, which
  // unsigned arithmetic defines, and the top byte is taken because the low bits of such a
  // generator repeat after short periods.
  uint32_t state = 12345;
  for (char& c : out) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return out;
}

// This gives lower-case hex, the form a listed MD5 needs: the same digits in capitals are refused
// in a case further down.
std::string Md5Of(const std::string& bytes) { return Md5Digest::compute(bytes.data(), bytes.size()).toHex(); }

// Records the manager's progress and completion calls.
class AssetRecorder : public cocos2d::CCObject {
public:
  struct Progress {
    int id;
    double fileTotal, fileReceived, listTotal, listReceived;
    int count, ordinal;
  };
  void onProgress(int id, double fileTotal, double fileReceived, double listTotal, double listReceived, int count,
                  int ordinal) {
    // The entry is stored before the hook runs. The hook gets a reference into progress, so it
    // must not add to that vector, which could move its elements.
    progress.push_back(Progress{id, fileTotal, fileReceived, listTotal, listReceived, count, ordinal});
    if (onEachProgress) onEachProgress(progress.back());
  }
  void onCompleted(int id, int kind) {
    completions.push_back({id, kind});
    if (onEachCompletion) onEachCompletion();
  }
  std::vector<Progress> progress;
  std::vector<std::pair<int, int>> completions;
  std::function<void()> onEachCompletion;
  std::function<void(const Progress&)> onEachProgress;
};

// Asks for a header on every request and takes every body.
class HeaderPreProcessor : public HttpPreProcessor {
public:
  bool onProcessHttpResp(int downloadId, const char*, int) override {
    ids.push_back(downloadId);
    // The hook runs before the body is accepted, so a test can look at the manager's counts in the
    // middle of the handover.
    if (onBody) onBody();
    return true;
  }
  void addRequestHeaders(int downloadId, std::vector<std::string>& headers) override {
    // With the id in the header, a test can see at the peer which download a request was made for.
    headers.push_back("Referer: http://referer.test/" + std::to_string(downloadId));
  }
  std::vector<int> ids;
  std::function<void()> onBody;
};

class AssetDownloadTest : public resmgrkit::ResMgrFixture {
protected:
  void SetUp() override {
    resmgrkit::ResMgrFixture::SetUp();
    m_manager = startUp();
    m_assets = m_manager->getAssertDownloadMgr();
    m_recorder = new AssetRecorder();
    // Both callbacks are set before a test can add a download, so no progress or completion is
    // missed.
    m_assets->setCompletionCallback(m_recorder, assetcompleted_selector(AssetRecorder::onCompleted));
    m_assets->setProgressCallback(m_recorder, assetprogress_selector(AssetRecorder::onProgress));
    runEmptyScene();
  }
  void TearDown() override {
    // The client goes first, while the peer it may still be talking to is up. The recorder is
    // released last because it is the target of the manager's callbacks and must outlast them.
    cocos2d::extension::CCHttpClient::destroyInstance();
    m_peer.Stop();
    resmgrkit::ResMgrFixture::TearDown();
    m_recorder->release();
  }
  // Steps frames until the condition holds; false after a generous deadline.
  bool StepUntil(const std::function<bool()>& done) {
    // The condition is tested ahead of the deadline and of the first step, so one that already
    // holds costs no frame. Results are handed over on the main thread while frames are stepped,
    // and the short sleep gives the network threads time to run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // A package served at /pkg/<name>, listed with its MD5 and the given listed size.
  ResourceItem Package(const std::string& name, int version, const std::vector<ZipEntry>& entries, int listedSize,
                       int limit = 1) {
    // The zip is built in a scratch folder that goes when the function returns, and the peer
    // answers from the bytes in memory. The listed size need not be the real one, which lets tests
    // tell the two apart in progress numbers. The MD5 is of the real bytes, so the item succeeds
    // until a test changes it.
    lmtest::TempDir scratch;
    // ASSERT_TRUE would not compile here, since it returns without a value and this function
    // returns an item.
    EXPECT_TRUE(resmgrkit::WriteZip(scratch.file(name), entries));
    const std::string bytes = lmtest::ReadFile(scratch.file(name));
    m_peer.SetAnswer("/pkg/" + name, 200, bytes);
    ResourceItem item;
    item.resVersion = version;
    item.fileName = name;
    item.url = m_peer.Base() + "/pkg/" + name;
    item.localPath = CDynamicResourceMgr::getDownloadPath();
    item.size = listedSize;
    item.failureLimit = limit;
    item.md5 = Md5Of(bytes);
    item.minAppVersion = 100;
    item.maxAppVersion = 200;
    return item;
  }
  size_t RequestsFor(const std::string& path) {
    size_t n = 0;
    // A request line looks like "GET /pkg/good.zip HTTP/1.1". The spaces around the path keep a
    // longer path with the same beginning from being counted.
    for (const peers::HttpPeerRequest& r : m_peer.Requests())
      if (r.line.find(" " + path + " ") != std::string::npos) ++n;
    return n;
  }
  // This stays true from the first completion on, so a test that waits more than once has to clear
  // completions in between or its next wait ends at once.
  bool Completed() { return !m_recorder->completions.empty(); }
  // Fetches the resource configuration from /cfg into the folder as the resource manager does,
  // and steps until it completed; false when it did not.
  bool DownloadConfig(const std::string& folder) {
    m_recorder->completions.clear();
    // The flow is set by hand because the download is added here directly. A test can then check
    // that the result took it back to idle.
    m_manager->m_eFlow = E_RES_FLOW_DOWNLOAD_CONFIG;
    DownLoadInfo info;
    info.url = m_peer.Base() + "/cfg";
    info.fileName = "UpgradeRes.xml";
    info.savePath = folder;
    info.downloadId = kResourceConfigDownloadId;
    m_assets->addDownload(info);
    return StepUntil([&] { return Completed(); });
  }

  peers::CHttpPeer m_peer;
  // The two managers are borrowed, one from startUp and the other from it in turn. The recorder is
  // the one object here that TearDown releases.
  CDynamicResourceMgr* m_manager = nullptr;
  CAssertDownloadMgr* m_assets = nullptr;
  AssetRecorder* m_recorder = nullptr;
};

TEST_F(AssetDownloadTest, AtMostFourDownloadsAreInFlightAndTheFifthFollows) {
  // This test has a download manager of its own, as it gives it a pre-processor. That
  // pre-processor is on the stack, so the manager is released at the end of the test while it
  // still exists.
  CAssertDownloadMgr* assets = new CAssertDownloadMgr();
  assets->setCompletionCallback(m_recorder, assetcompleted_selector(AssetRecorder::onCompleted));
  HeaderPreProcessor headers;
  assets->setPreProcessor(&headers);
  // When the first body arrives its download has left the four in flight; the fifth still waits.
  std::vector<size_t> atFirstBody;
  headers.onBody = [&] {
    // Later bodies leave the first snapshot alone. The expected {3, 1} means the arrived download
    // has given up its place and "a" has not been sent into it yet.
    if (atFirstBody.empty()) atFirstBody = {assets->inFlightCount(), assets->waitingCount()};
  };
  const std::string folder = m_program.file("five") + "/";
  // Queued in reverse name order: the waiting list is sent in byte-wise name order.
  for (const char* name : {"e", "d", "c", "b", "a"}) {
    m_peer.SetAnswer(std::string("/five/") + name, 200, std::string("body-") + name);
    DownLoadInfo info;
    info.url = m_peer.Base() + "/five/" + name;
    info.fileName = name;
    info.savePath = folder;
    // All five share one id, which is why they complete together.
    info.downloadId = 7;
    assets->addDownload(info);
  }
  // No frame has been stepped yet, so this shows that addDownload sends at once while a place is
  // free.
  EXPECT_EQ(assets->inFlightCount(), 4u);
  EXPECT_EQ(assets->waitingCount(), 1u);
  ASSERT_TRUE(StepUntil([&] { return assets->inFlightCount() + assets->waitingCount() == 0; }));
  std::vector<std::string> lines;
  for (const peers::HttpPeerRequest& r : m_peer.Requests()) {
    lines.push_back(r.line.substr(0, r.line.find(" HTTP")));
    EXPECT_EQ(r.referer, "http://referer.test/7");
  }
  // The first four each found a free place when added and went out in the order of the calls. Just
  // "a" had to wait, so it comes last although its name sorts first.
  EXPECT_EQ(lines,
            (std::vector<std::string>{"GET /five/e", "GET /five/d", "GET /five/c", "GET /five/b", "GET /five/a"}));
  for (const char* name : {"a", "b", "c", "d", "e"})
    EXPECT_EQ(lmtest::ReadFile(folder + name), std::string("body-") + name) << "the folder is made, the body written";
  EXPECT_EQ(headers.ids, std::vector<int>(5, 7));
  // One completion, when the last download of the id was handled.
  EXPECT_EQ(m_recorder->completions, (std::vector<std::pair<int, int>>{{7, 1}}));
  EXPECT_EQ(atFirstBody, (std::vector<size_t>{3, 1}));
  assets->release();
}

TEST_F(AssetDownloadTest, AListIsFetchedExtractedAndRecordedOnePackageAfterAnother) {
  m_program.write("Config/UpgradeRes.info", "");
  // A version installed earlier has to survive: 101 and 102 are added behind the 5, in memory and
  // in the record file.
  m_manager->installedVersions() = {5};
  // The listed sizes are round numbers that are easy to add up. The noise brings the second
  // package to about 200000 bytes, so that it reports progress during its transfer under a size
  // other than the listed one.
  const std::vector<ResourceItem> list = {
      Package("one.zip", 101, {{"image/one.png", "1"}}, 1000),
      Package("two.zip", 102, {{"Sound/two.ogg", "2"}, {"Sound/noise.ogg", Noise(200000)}}, 3000),
  };
  lmtest::LogCapture log;
  m_assets->setResourceList(list, E_RES_LIST_REQUIRED);
  EXPECT_TRUE(m_peer.Requests().empty()) << "the list waits for downloadResource";
  m_assets->downloadResource();
  ASSERT_TRUE(StepUntil([&] { return Completed(); }));

  EXPECT_EQ(m_recorder->completions, (std::vector<std::pair<int, int>>{{1000, E_RES_LIST_REQUIRED}}));
  for (const ResourceItem& item : m_assets->resourceList()) EXPECT_EQ(item.state, E_RES_ITEM_DONE) << item.fileName;
  EXPECT_TRUE(lmtest::Exists(normal() + "image/one.png"));
  EXPECT_EQ(lmtest::ReadFile(normal() + "Sound/two.ogg"), "2");
  EXPECT_FALSE(lmtest::Exists(writable() + "DyDownload/one.zip")) << "a package goes once extracted";
  EXPECT_EQ(m_manager->installedVersions(), (std::vector<int>{5, 101, 102}));
  // The 3 in the record is the number of versions that follow it: 5, 101 and 102.
  EXPECT_EQ(ReadInfo(infoPath()), (std::vector<int32_t>{0, kClientVersionNumber, 3, 5, 101, 102}));
  EXPECT_EQ(log.count("error++++++++++++++not found zip"), 1u);
  EXPECT_TRUE(log.contains("CDynamicResourceMgr::downloadResource+++++++++++++++++++fileName:two.zip"));
  EXPECT_EQ(log.count("onHttpRequestCompleted ：0"), 2u);
  EXPECT_EQ(resmgrkit::RecordOrigin(log, "not found zip"), "2 GAME AssertDownloadMgr");

  // Each package's last call reports its listed size on top of the packages finished before it.
  std::vector<std::vector<double>> finals;
  for (const AssetRecorder::Progress& p : m_recorder->progress) {
    EXPECT_EQ(p.id, 1000);
    EXPECT_EQ(p.listTotal, 4000);
    EXPECT_EQ(p.count, 2);
    // Equal numbers that match a listed size pick out the closing call of a package, since reports
    // during the transfer carry the real size as fileTotal. The list stands at 1000 after the
    // first package and at 1000 + 3000 = 4000 after the second.
    if (p.fileTotal > 0 && p.fileTotal == p.fileReceived && (p.fileTotal == 1000 || p.fileTotal == 3000))
      finals.push_back({p.fileTotal, p.listReceived, double(p.ordinal)});
  }
  EXPECT_EQ(finals, (std::vector<std::vector<double>>{{1000, 1000, 1}, {3000, 4000, 2}}));
  // While the second package transfers, its bytes count on top of the first one's listed size.
  bool sawSecondTransfer = false;
  for (const AssetRecorder::Progress& p : m_recorder->progress) {
    if (p.ordinal == 2 && p.fileTotal > 0 && p.fileTotal != 3000) {
      // The finished package counts with its listed 1000 and not with the bytes it really took.
      // With 50000 bytes of the second one in, listReceived is 51000, past listTotal, because the
      // real size here is far above the listed one.
      EXPECT_EQ(p.listReceived, 1000 + p.fileReceived);
      sawSecondTransfer = true;
    }
  }
  EXPECT_TRUE(sawSecondTransfer);
}

TEST_F(AssetDownloadTest, AFailingPackageIsRetriedToItsLimitThenMarkedFailedAndTheNextFollows) {
  struct Case {
    const char* what;
    // Each spoil changes an item that would otherwise succeed, so the failure has that one cause.
    std::function<void(ResourceItem&)> spoil;
    int limit;
    const char* logged;
  };
  // The logged number tells the stages apart: -2 for the transfer, -1 for the MD5, 0 for a body
  // that passed both. The body that is no zip is therefore given its own matching MD5, so that it
  // passes with 0 and fails in the extraction, which is retried as well.
  const Case cases[] = {
      {"MD5 differs", [](ResourceItem& i) { i.md5 = std::string(32, '0'); }, 2, "onHttpRequestCompleted ：-1"},
      {"MD5 in capitals",
       [](ResourceItem& i) {
         // The digits stay right and just their case changes, which shows that the comparison is
         // exact.
         for (char& c : i.md5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
       },
       1, "onHttpRequestCompleted ：-1"},
      {"transfer fails", [&](ResourceItem& i) { i.url = m_peer.Base() + "/status/404"; }, 1,
       "onHttpRequestCompleted ：-2"},
      {"not a zip",
       [&](ResourceItem& i) {
         m_peer.SetAnswer("/pkg/bad.zip", 200, "no archive");
         i.md5 = Md5Of("no archive");
       },
       2, "onHttpRequestCompleted ：0"},
      {"entry leaves the folder",
       [&](ResourceItem& i) {
         // Building the package again also replaces the peer's answer for /pkg/bad.zip. Its entry
         // names a file one folder above the target.
         i = Package("bad.zip", 301, {{"../out.png", "x"}}, 10, i.failureLimit);
       },
       1, "zip entry refused"},
  };
  for (const Case& c : cases) {
    // The cases share one manager and one recorder. Without the clearing, the wait would end on
    // the completion of the case before, and 302 would already be installed.
    m_recorder->completions.clear();
    m_manager->installedVersions().clear();
    ResourceItem bad = Package("bad.zip", 301, {{"bad/b.png", "b"}}, 10, c.limit);
    c.spoil(bad);
    const ResourceItem good = Package("good.zip", 302, {{"good/g.png", "g"}}, 20);
    // This is counted after the spoiling, which may change the address, and subtracted below
    // because the peer's list of requests grows over all cases.
    const size_t badBefore = RequestsFor(bad.url.substr(m_peer.Base().size()));
    lmtest::LogCapture log;
    m_assets->setResourceList({bad, good}, E_RES_LIST_NOTICE);
    m_assets->downloadResource();
    ASSERT_TRUE(StepUntil([&] { return Completed(); })) << c.what;

    // The limit counts retries after the first attempt: 1 gives two requests and two failures, 2
    // gives three of each.
    EXPECT_EQ(RequestsFor(bad.url.substr(m_peer.Base().size())) - badBefore, size_t(c.limit + 1)) << c.what;
    const ResourceItem& failed = m_assets->resourceList()[0];
    EXPECT_EQ(failed.state, E_RES_ITEM_FAILED) << c.what;
    EXPECT_EQ(failed.failures, c.limit + 1) << c.what;
    // A failed package does not hold up the list. The next one is installed, its version alone is
    // recorded, and the list still completes once.
    EXPECT_EQ(m_assets->resourceList()[1].state, E_RES_ITEM_DONE) << c.what;
    EXPECT_EQ(m_manager->installedVersions(), std::vector<int>{302}) << c.what;
    EXPECT_FALSE(lmtest::Exists(normal() + "bad")) << c.what;
    EXPECT_FALSE(lmtest::Exists(writable() + "DyDownload/bad.zip")) << c.what;
    EXPECT_FALSE(lmtest::Exists(m_program.file("DyResource/out.png"))) << c.what;
    EXPECT_TRUE(log.contains(c.logged)) << c.what;
    EXPECT_EQ(m_recorder->completions, (std::vector<std::pair<int, int>>{{1000, E_RES_LIST_NOTICE}})) << c.what;
  }
}

TEST_F(AssetDownloadTest, TheConfigurationsResultGoesBackToTheResourceManager) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    const char* logged;  // null: nothing of a failure
    bool saved;
  };
  // A failed transfer is logged as -2 and refused content as -4. A missing version element is
  // accepted, a negative version is not. In each case that fails, the file keeps its earlier
  // content.
  const Case cases[] = {
      {"accepted", 200, "<UpgradeRes><version>3</version></UpgradeRes>", nullptr, true},
      {"no version element", 200, "<UpgradeRes/>", nullptr, true},
      {"negative version", 200, "<UpgradeRes><version>-1</version></UpgradeRes>", "dowload confi faile, result:-4",
       false},
      {"not XML", 200, "<UpgradeRes><version>", "dowload confi faile, result:-4", false},
      {"transfer fails", 500, "", "dowload confi faile, result:-2", false},
  };
  const std::string folder = CDynamicResourceMgr::getPatchPath(E_RES_PATCH_ROOT) + "Config/";
  for (const Case& c : cases) {
    // The file is written anew for each case, because an accepted body replaces it.
    m_program.write("DyResource/Config/UpgradeRes.xml", "previous");
    m_peer.SetAnswer("/cfg", c.status, c.body);
    // The old date makes a new stamp visible. The stamp is set and the flow goes back to idle
    // after a failure too, not just after a success.
    m_manager->m_lastUpateConfigDate = DateTime(2000, 1, 1, 0, 0, 0, 0);
    lmtest::LogCapture log;
    ASSERT_TRUE(DownloadConfig(folder)) << c.what;
    EXPECT_EQ(m_manager->m_eFlow, E_RES_FLOW_IDLE) << c.what;
    EXPECT_GT(m_manager->m_lastUpateConfigDate.toMilliseconds(), DateTime(2001, 1, 1, 0, 0, 0, 0).toMilliseconds())
        << c.what;
    EXPECT_EQ(lmtest::ReadFile(folder + "UpgradeRes.xml"), c.saved ? c.body : "previous") << c.what;
    if (c.logged)
      EXPECT_TRUE(log.contains(c.logged)) << c.what;
    else
      EXPECT_FALSE(log.contains("dowload confi faile")) << c.what;
    // The completion carries the same numbers whether the download worked or not, so a listener
    // cannot learn the outcome from it.
    EXPECT_EQ(m_recorder->completions, (std::vector<std::pair<int, int>>{{kResourceConfigDownloadId, 1}})) << c.what;
  }
}

// A download that cannot be stored whole, on a full disk or from a peer that closes mid-body,
// leaves the file before it whole and nothing beside it, and goes back to the resource manager
// as a failure.
TEST_F(AssetDownloadTest, ADownloadNotStoredWholeLeavesTheFileBeforeWhole) {
  const std::string folder = CDynamicResourceMgr::getPatchPath(E_RES_PATCH_ROOT) + "Config/";
  // The folder has to exist before the small disk can be mounted on it.
  std::filesystem::create_directories(folder);
  lmtest::SmallDisk small(folder, "256k");
  if (!small.mounted()) GTEST_SKIP() << "this process may not mount a memory file system";
  // Spaces between elements are allowed in XML, so the content is good and a failure must come
  // from the transfer or the storing. The 100 KiB fit on the 256k disk as long as it has not been
  // filled.
  const std::string body = "<UpgradeRes><version>3</version>" + std::string(100 * 1024, ' ') + "</UpgradeRes>";
  // The responder holds a reference and looks at the flag at each request, so a case has to set it
  // before its download starts.
  bool cut = false;
  m_peer.SetResponder([&cut, &body](const peers::HttpPeerRequest&, const std::string& path) -> std::string {
    if (path != "/cfg") return "";
    return peers::ClosingReply("", body, cut ? body.size() / 2 : body.size());
  });
  // The two results name different stages: -3 for a body that arrived but could not be saved, -2
  // for one that did not arrive whole.
  const struct {
    const char* what;
    bool full, cut;
    const char* logged;
  } kCases[] = {{"a full disk", true, false, "dowload confi faile, result:-3"},
                {"a peer that closes mid-body", false, true, "dowload confi faile, result:-2"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The earlier file is written while there is still room, so before the disk is filled. The
    // space is given back at the end of the round, as the next case writes this file again.
    m_program.write("DyResource/Config/UpgradeRes.xml", "previous");
    if (c.full) small.fill();
    cut = c.cut;
    lmtest::LogCapture log;
    ASSERT_TRUE(DownloadConfig(folder));
    EXPECT_EQ(lmtest::ReadFile(folder + "UpgradeRes.xml"), "previous");
    EXPECT_FALSE(lmtest::Exists(folder + "UpgradeRes.xml.tmp"));
    EXPECT_TRUE(log.contains(c.logged));
    small.free();
  }
}

// A package streams over https into "<name>.part" beside its name, never whole into memory,
// and takes its name only once whole and its MD5 checked. A transfer cut mid-body, a full disk
// or a damaged body leaves neither file and fails the package.
TEST_F(AssetDownloadTest, APackageStreamsIntoItsPartFileAndTakesItsNameOnlyWhole) {
  const peers::TestCertificates& certs = peers::SharedTestCertificates();
  // The test CA's certificate is put in place before the first request to the https peer, so that
  // the client can check the peer against it.
  m_program.write("NOVAConfig/cacert.pem", certs.caPem);
  peers::CHttpPeer secure(&certs);
  const std::string folder = CDynamicResourceMgr::getDownloadPath();
  std::filesystem::create_directories(folder);
  // Mounted before the HTTP client's thread starts, which then writes into it too.
  lmtest::SmallDisk small(folder, "1m");
  const std::string noise = Noise(300000);
  lmtest::TempDir scratch;
  ASSERT_TRUE(resmgrkit::WriteZip(scratch.file("s.zip"), {{"Sound/stream.ogg", noise}}, true));
  const std::string zip = lmtest::ReadFile(scratch.file("s.zip"));
  bool cut = false;
  secure.SetResponder([&](const peers::HttpPeerRequest&, const std::string& path) -> std::string {
    if (path != "/pkg/s.zip") return "";
    return peers::ClosingReply("application/zip", zip, cut ? zip.size() / 2 : zip.size());
  });
  const std::string part = folder + "s.zip.part";
  const std::string whole = folder + "s.zip";
  // This is far from the zip's real size, so fileTotal tells the manager's closing call from the
  // reports of the transfer.
  const int kListedSize = 10;
  // While the body transfers, only its part file is there.
  bool partWhileTransferring = false;
  bool nameWhileTransferring = false;
  m_recorder->onEachProgress = [&](const AssetRecorder::Progress& p) {
    if (p.fileTotal == kListedSize) return;  // the manager's own call once the package is stored
    // One sighting in any report is enough, so the flags gather over all reports of a case.
    partWhileTransferring = partWhileTransferring || lmtest::Exists(part);
    nameWhileTransferring = nameWhileTransferring || lmtest::Exists(whole);
  };
  // A full disk gives -2 here, where the configuration's gave -3. The client writes the part file
  // while it receives, so a failed write is a failed transfer.
  const struct {
    const char* what;
    bool cut, damaged, full;
    const char* logged;
  } kCases[] = {
      {"whole", false, false, false, "onHttpRequestCompleted ：0"},
      {"cut mid-body", true, false, false, "onHttpRequestCompleted ：-2"},
      {"damaged", false, true, false, "onHttpRequestCompleted ：-1"},
      {"a full disk", false, false, true, "onHttpRequestCompleted ：-2"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Just the full-disk case depends on the mount; the others run in the plain folder as well.
    if (c.full && !small.mounted()) {
      std::printf("the full-disk case is skipped: this process may not mount a memory file system\n");
      continue;
    }
    if (c.full) small.fill();
    cut = c.cut;
    // What the case before left would hide a failure: an old completion would end the wait at
    // once, and the file it extracted would pass for a new one.
    partWhileTransferring = nameWhileTransferring = false;
    m_recorder->completions.clear();
    m_manager->installedVersions().clear();
    std::remove((normal() + "Sound/stream.ogg").c_str());
    ResourceItem item;
    item.resVersion = 401;
    item.fileName = "s.zip";
    item.url = secure.Base() + "/pkg/s.zip";
    item.localPath = folder;
    item.size = kListedSize;
    // With no retry the first failure settles the item, so each case makes a single attempt.
    item.failureLimit = 0;
    // The peer sends the right bytes in the damaged case too. Listing the MD5 of another body has
    // the same effect on the check as damage on the way.
    item.md5 = c.damaged ? Md5Of("another body") : Md5Of(zip);
    item.minAppVersion = 100;
    item.maxAppVersion = 200;
    lmtest::LogCapture log;
    m_assets->setResourceList({item}, E_RES_LIST_REQUIRED);
    m_assets->downloadResource();
    ASSERT_TRUE(StepUntil([&] { return Completed(); }));
    small.free();

    const bool stored = !c.cut && !c.damaged && !c.full;
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_EQ(m_assets->resourceList()[0].state, stored ? E_RES_ITEM_DONE : E_RES_ITEM_FAILED);
    // The comparison works both ways: a whole package must leave the noise in the folder, and a
    // failed one must not.
    EXPECT_EQ(lmtest::ReadFile(normal() + "Sound/stream.ogg") == noise, stored);
    // A failed transfer's part file goes on the client's thread, maybe before its progress is
    // handed over; a whole one stays until the completion, on the main thread.
    if (stored) {
      EXPECT_TRUE(partWhileTransferring) << "the body went into the part file as it came";
    }
    EXPECT_FALSE(nameWhileTransferring);
    EXPECT_FALSE(lmtest::Exists(part));
    EXPECT_FALSE(lmtest::Exists(whole)) << "extracted and removed, or never there";
  }
  // The hook refers to locals of this test, but the recorder lives on until TearDown, so the hook
  // is taken away first.
  m_recorder->onEachProgress = nullptr;
}

TEST_F(AssetDownloadTest, DuplicateNamesAreRefusedAndADownloadWithoutAddressWaits) {
  m_peer.SetAnswer("/slow", 200, "x");
  DownLoadInfo info;
  info.url = m_peer.Base() + "/slow";
  info.fileName = "same";
  info.savePath = m_program.file("dup") + "/";
  info.downloadId = 5;
  lmtest::LogCapture log;
  // The first call puts the download in flight at once, so the second finds its name there. In the
  // logged pair a 0 marks the lookup that found the name, the first for downloads in flight and
  // the second for waiting ones, as the reversed pair further down shows.
  m_assets->addDownload(info);
  m_assets->addDownload(info);
  EXPECT_TRUE(log.contains("error++++++++++++++++downLoadInfo0 == NULL:0, downLoadInfo1 == NULL:1"));
  // A download without a file name is dropped, and neither of the counts below includes it.
  DownLoadInfo nameless = info;
  nameless.fileName.clear();
  m_assets->addDownload(nameless);
  // This one stays in the waiting list although three of the four places are free. Its own id of 6
  // keeps it from holding back the completion of id 5.
  DownLoadInfo noAddress = info;
  noAddress.url.clear();
  noAddress.fileName = "waiting";
  noAddress.downloadId = 6;
  m_assets->addDownload(noAddress);
  m_assets->addDownload(noAddress);
  EXPECT_TRUE(log.contains("error++++++++++++++++downLoadInfo0 == NULL:1, downLoadInfo1 == NULL:0"));
  EXPECT_EQ(m_assets->inFlightCount(), 1u);
  EXPECT_EQ(m_assets->waitingCount(), 1u);
  ASSERT_TRUE(StepUntil([&] { return Completed(); }));
  // There is one request because the duplicate was refused outright and not kept for later.
  EXPECT_EQ(RequestsFor("/slow"), 1u);
  EXPECT_EQ(m_recorder->completions, (std::vector<std::pair<int, int>>{{5, 1}}));
  EXPECT_EQ(m_assets->waitingCount(), 1u) << "never sent, never completed";
}

}  // namespace
