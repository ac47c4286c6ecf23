// Head pictures fetched from the loopback HTTP peer through the real curl client: tasks per view
// and player, the in-flight limit, what is written, stamped and shown for each kind of answer,
// addresses supplied later by event, cache names, and the weekly clean-up of the cache.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "ConfigTables/ConfigTablesContext.h"
#include "Data/DataContext.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/PlayerData.h"
#include "Source/GUI/HeadRequestInfo.h"
#include "Source/GUI/HeaderDownloadManger.h"
#include "Source/GUI/PictureHttpClient.h"
#include "engine/ImageFiles.h"
#include "engine/core/base/CCArray.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "peers/HttpPeer.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/SmallDisk.h"
#include "support/TempProgramDir.h"
#include "framework/Base/LMComponentIds.h"

namespace {

// A head view that records the pictures it is told to show.
class TestHeadView : public cocos2d::CCObject, public IHeadPictureView {
public:
  void loadTexture(const char* szFile, const char* szDefaultPic) override {
    loads.push_back(std::string(szFile) + " | " + szDefaultPic);
  }
  std::vector<std::string> loads;
};

// A PNG of exactly `size` bytes (at least 80): a small picture padded with a text chunk.
std::string PngOfSize(size_t size) {
  lmtest::TempDir dir;
  EXPECT_TRUE(enginetest::writePatternPng(dir, "p.png", 2, 2));
  std::string png = dir.read("p.png");
  const size_t iend = png.size() - 12;
  const size_t pad = size - png.size() - 12;
  std::string chunk = "tEXt" + std::string("k") + '\0' + std::string(pad - 2, 'x');
  const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
  const uint32_t length = static_cast<uint32_t>(chunk.size() - 4);
  std::string out = png.substr(0, iend);
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((length >> shift) & 0xff);
  out += chunk;
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((crc >> shift) & 0xff);
  return out + png.substr(iend);
}

class HeadDownloadTest : public enginetest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(m_data.Start());
    m_events = std::make_unique<LMFramework::LMEventManager>();
    LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(1);
    manager()->setHttpClient(MakeCurlPictureHttpClient());
  }
  void TearDown() override {
    for (uint32_t uin : m_uins) {
      while (findIn(manager()->getInFlight(), uin) || findIn(manager()->getWaiting(), uin)) manager()->removeTask(uin);
    }
    // Answers still pending go with the client, and with them their references.
    manager()->setHttpClient(nullptr);
    for (auto* task : m_tasks) task->release();
    for (auto* view : m_views) view->release();
    m_peer.Stop();
    m_events.reset();
    m_data.Stop();
    EngineFixture::TearDown();
  }
  static HeaderDownloadManger* manager() { return HeaderDownloadManger::getInstance(); }
  static bool findIn(const cocos2d::CCArray* list, uint32_t uin) {
    for (unsigned int i = 0; i < list->count(); ++i)
      if (static_cast<HeadRequestInfo*>(list->objectAtIndex(i))->m_dwUin == uin) return true;
    return false;
  }
  TestHeadView* newView() {
    m_views.push_back(new TestHeadView());
    return m_views.back();
  }
  HeadRequestInfo* newTask(uint32_t uin, const std::string& path, TestHeadView* view) {
    auto* task = new HeadRequestInfo();
    task->m_dwUin = uin;
    task->m_strUrl = path.empty() || path.find("://") != std::string::npos ? path : m_peer.Base() + path;
    task->m_pHeaderView = view;
    task->m_strDefaultPic = "default.png";
    m_tasks.push_back(task);
    m_uins.push_back(uin);
    return task;
  }
  // Steps frames until the condition holds or five seconds passed.
  bool stepUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  bool settled(uint32_t uin) { return !findIn(manager()->getInFlight(), uin) && !findIn(manager()->getWaiting(), uin); }
  std::string cacheFile(uint32_t uin) { return m_program.file("picCache/pingo" + std::to_string(uin)); }
  int stamp(uint32_t uin) { return manager()->getReqTime(std::to_string(uin), "TimeStamp", -1); }

  lmtest::TempProgramDir m_program;
  CDataContext m_data;
  std::unique_ptr<LMFramework::LMEventManager> m_events;
  peers::CHttpPeer m_peer;
  std::vector<TestHeadView*> m_views;
  std::vector<HeadRequestInfo*> m_tasks;
  std::vector<uint32_t> m_uins;
};

TEST_F(HeadDownloadTest, OneTaskPerViewAndPlayer) {
  TestHeadView* first = newView();
  TestHeadView* second = newView();
  manager()->addTask(newTask(501, "/hang", first));
  manager()->addTask(newTask(501, "/hang", second));
  manager()->addTask(newTask(501, "/hang", first));
  EXPECT_EQ(manager()->getInFlight()->count(), 2u) << "two views of one player: two; the same view twice: one";
  // The manager holds each view while its task is listed, and gives it back when it leaves.
  EXPECT_EQ(first->retainCount(), 2u);
  manager()->removeTask(501);
  manager()->removeTask(501);
  EXPECT_EQ(manager()->getInFlight()->count(), 0u);
  EXPECT_EQ(first->retainCount(), 1u);
  EXPECT_EQ(second->retainCount(), 1u);
}

TEST_F(HeadDownloadTest, EachAddStillSendsOneBeyondFiveInFlight) {
  TestHeadView* view = newView();
  for (uint32_t uin = 601; uin <= 605; ++uin) manager()->addTask(newTask(uin, "/hang", view));
  EXPECT_EQ(manager()->getInFlight()->count(), 5u);
  manager()->addTask(newTask(606, "", view));
  EXPECT_EQ(manager()->getWaiting()->count(), 1u) << "no address: it waits";
  manager()->addTask(newTask(607, "/hang", view));
  manager()->addTask(newTask(608, "/hang", view));
  EXPECT_EQ(manager()->getInFlight()->count(), 7u);
  EXPECT_TRUE(stepUntil([this] { return m_peer.Requests().size() == 7; }));
}

TEST_F(HeadDownloadTest, AnswersDecideWhatIsWrittenStampedAndShown) {
  const std::string small = PngOfSize(99);
  const std::string picture = PngOfSize(300);
  ASSERT_EQ(small.size(), 99u);
  m_peer.SetAnswer("/small", 200, small);
  m_peer.SetAnswer("/picture", 200, picture);
  m_peer.SetAnswer("/same", 304, "");
  m_peer.SetAnswer("/missing", 404, "gone");
  m_peer.SetAnswer("/text", 200, std::string(500, 'a'));
  m_peer.SetAnswer("/huge", 200, std::string(2 * 1024 * 1024, 'x'));
  m_peer.SetResponder([](const peers::HttpPeerRequest&, const std::string& path) -> std::string {
    if (path != "/to-ftp") return "";
    return "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/p.png\r\nContent-Length: 0\r\n\r\n";
  });
  struct Case {
    const char* what;
    const char* path;
    bool written, stamped, shown;
    int requests;  // reaching the peer
  };
  const Case kCases[] = {
      {"a picture", "/picture", true, true, true, 1},
      {"a 99-byte picture", "/small", true, true, false, 1},
      {"not modified", "/same", false, true, false, 1},
      {"not found", "/missing", false, false, false, 1},
      {"not a picture", "/text", false, false, false, 1},
      {"2 MiB", "/huge", false, false, false, 1},
      {"redirected to ftp", "/to-ftp", false, false, false, 1},
      {"an ftp address", "ftp://127.0.0.1/p.png", false, false, false, 0},
      {"a local file", "file:///etc/passwd", false, false, false, 0},
  };
  uint32_t uin = 700;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ++uin;
    TestHeadView* view = newView();
    const size_t before = m_peer.Requests().size();
    lmtest::LogCapture logs;
    manager()->addTask(newTask(uin, c.path, view));
    ASSERT_TRUE(stepUntil([&] { return settled(uin); }));
    EXPECT_EQ(m_peer.Requests().size() - before, static_cast<size_t>(c.requests));
    EXPECT_EQ(lmtest::Exists(cacheFile(uin)), c.written);
    if (c.written) {
      EXPECT_EQ(lmtest::ReadFile(cacheFile(uin)), c.path == std::string("/small") ? small : picture);
    }
    EXPECT_EQ(stamp(uin) != -1, c.stamped);
    EXPECT_EQ(view->loads,
              c.shown ? std::vector<std::string>{cacheFile(uin) + " | default.png"} : std::vector<std::string>{});
    EXPECT_EQ(view->retainCount(), 1u) << "the view is given back";
    if (c.written && !c.shown) {
      EXPECT_EQ(logs.count("use default picture!"), 1u);
    }
  }
}

// A picture that cannot be stored whole, on a full disk or from a peer that closes mid-body,
// leaves the cached picture whole, nothing beside it, and the player unstamped: the picture is
// asked for again and stored once there is room.
TEST_F(HeadDownloadTest, APictureNotStoredWholeLeavesTheCachedOneAndNoStamp) {
  const std::string folder = m_program.file("picCache");
  std::filesystem::create_directories(folder);
  lmtest::SmallDisk small(folder, "256k");
  if (!small.mounted()) GTEST_SKIP() << "this process may not mount a memory file system";
  const std::string before = PngOfSize(300);
  const std::string picture = PngOfSize(120 * 1024);
  bool cut = false;
  m_peer.SetResponder([&cut, &picture](const peers::HttpPeerRequest&, const std::string& path) -> std::string {
    if (path != "/p") return "";
    return peers::ClosingReply("image/png", picture, cut ? picture.size() / 2 : picture.size());
  });
  const uint32_t uin = 801;
  for (const lmtest::InterruptedWrite& c : lmtest::kInterruptedWrites) {
    SCOPED_TRACE(c.what);
    {
      std::ofstream out(cacheFile(uin), std::ios::binary | std::ios::trunc);
      out << before;
    }
    if (c.full) small.fill();
    cut = c.cut;
    manager()->addTask(newTask(uin, "/p", newView()));
    ASSERT_TRUE(stepUntil([&] { return settled(uin); }));
    EXPECT_EQ(lmtest::ReadFile(cacheFile(uin)), before) << "the cached picture is cut";
    EXPECT_FALSE(lmtest::Exists(cacheFile(uin) + ".tmp"));
    EXPECT_EQ(stamp(uin), -1);
    small.free();
  }
  cut = false;
  manager()->addTask(newTask(uin, "/p", newView()));
  ASSERT_TRUE(stepUntil([&] { return settled(uin); }));
  EXPECT_EQ(lmtest::ReadFile(cacheFile(uin)), picture);
  EXPECT_NE(stamp(uin), -1);
}

TEST_F(HeadDownloadTest, TaskWithoutAddressWaitsForThePlayersAddress) {
  m_peer.SetAnswer("/head", 200, PngOfSize(300));
  TestHeadView* view = newView();
  manager()->addTask(newTask(801, "", view));
  ASSERT_EQ(manager()->getWaiting()->count(), 1u);

  LMFramework::LMEventParamBase param;
  param.unParam1 = 801;
  auto send = [&] {
    return m_events->SendEventToHandler(LM_EV_TP_GAME_MSG, LM_EV_UI_HEADER_URL_RSP, &param,
                                        m_events->GetHandlerByName(LM_ID_HEAD_DOWNLOAD), LMFramework::LMEventHandle());
  };
  lmtest::LogCapture logs;
  EXPECT_TRUE(send()) << "handled although the store has no such player";
  EXPECT_EQ(manager()->getWaiting()->count(), 1u);
  EXPECT_EQ(logs.count("task waits"), 1u);

  LMPlayerData* seat = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(1);
  seat->m_uUin = 801;
  seat->SetPlayerHeadUrl(m_peer.Base() + "/head");
  EXPECT_TRUE(send());
  ASSERT_TRUE(stepUntil([&] { return settled(801); }));
  EXPECT_EQ(view->loads.size(), 1u);
  EXPECT_TRUE(lmtest::Exists(cacheFile(801)));
}

TEST_F(HeadDownloadTest, CacheFileNameFollowsTheLoginType) {
  struct Case {
    int loginType;
    const char* name;
  };
  const Case kCases[] = {{2, "nt123"}, {6, "gs123"}, {1, "pingo123"}, {3, "pingo123"}};
  for (const Case& c : kCases) {
    char buffer[512] = {};
    ASSERT_TRUE(HeaderDownloadManger::getHeaderCachePath(123, c.loginType, buffer, sizeof(buffer)));
    EXPECT_EQ(std::string(buffer), m_program.file(std::string("picCache/") + c.name));
  }
  EXPECT_TRUE(std::filesystem::is_directory(m_program.file("picCache")));
  char tiny[8] = {};
  EXPECT_FALSE(HeaderDownloadManger::getHeaderCachePath(123, 1, tiny, sizeof(tiny)));
  EXPECT_EQ(tiny[0], '\0') << "untouched";
}

TEST_F(HeadDownloadTest, CacheOlderThanAWeekIsRemovedWithoutFollowingLinks) {
  const int64_t made = static_cast<int64_t>(std::time(nullptr));
  manager()->setReqTime("42", "TimeStamp", 1000);
  m_program.write("picCache/pingo42", "picture");
  m_program.write("picCache/old/nested", "deep");
  lmtest::TempDir outside;
  outside.write("keep/precious", "mine");
  ASSERT_EQ(symlink(outside.file("keep").c_str(), m_program.file("picCache/link").c_str()), 0);

  EXPECT_FALSE(manager()->purgeOldCache(made + 6 * 86400 + 23 * 3600));
  EXPECT_TRUE(lmtest::Exists(m_program.file("ImgReqTime_.ini")));
  EXPECT_EQ(manager()->getReqTime("42", "TimeStamp", -1), 1000);

  EXPECT_TRUE(manager()->purgeOldCache(made + 7 * 86400 + 1));
  EXPECT_FALSE(lmtest::Exists(m_program.file("ImgReqTime_.ini")));
  EXPECT_FALSE(lmtest::Exists(m_program.file("picCache")));
  EXPECT_EQ(outside.read("keep/precious"), "mine") << "the link was removed, not followed";
  EXPECT_EQ(manager()->getReqTime("42", "TimeStamp", -1), -1);
}

// The program's configuration layer ends before this manager, whose end at exit runs the
// clean-up: then reads give their default and writes do nothing, and the clean-up goes by the
// index noted while the layer ran. An index under a week old and its cache survive the exit; at
// a week both go (the clean-up had not run at all since the index lived in that layer).
TEST_F(HeadDownloadTest, AfterTheConfigurationLayerEndedTheWeekOldCacheIsStillRemoved) {
  const int64_t made = static_cast<int64_t>(std::time(nullptr));
  manager()->setReqTime("42", "TimeStamp", 1000);
  m_program.write("picCache/pingo42", "picture");
  const struct {
    const char* age;
    int64_t seconds;
    bool removed;
  } kCases[] = {{"six days and 23 hours", 6 * 86400 + 23 * 3600, false}, {"a week", 7 * 86400 + 60, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.age);
    {
      CConfigTablesContext tables;
      ASSERT_TRUE(tables.Start());
      tables.Stop();
      EXPECT_EQ(manager()->getReqTime("42", "TimeStamp", -1), -1);
      manager()->setReqTime("43", "TimeStamp", 5);
      EXPECT_EQ(manager()->purgeOldCache(made + c.seconds), c.removed);
      EXPECT_EQ(lmtest::Exists(m_program.file("ImgReqTime_.ini")), !c.removed);
      EXPECT_EQ(lmtest::Exists(m_program.file("picCache/pingo42")), !c.removed);
    }
    // The layer back: the index as it was, or none.
    EXPECT_EQ(manager()->getReqTime("42", "TimeStamp", -1), c.removed ? -1 : 1000);
    EXPECT_EQ(manager()->getReqTime("43", "TimeStamp", -1), -1);
  }
  // Once removed, nothing is left to remove.
  {
    CConfigTablesContext tables;
    ASSERT_TRUE(tables.Start());
    tables.Stop();
    EXPECT_FALSE(manager()->purgeOldCache(made + 30 * 86400));
  }
}

}  // namespace
