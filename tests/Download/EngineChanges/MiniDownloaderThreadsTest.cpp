// The picture downloader over the loopback peer: one transfer for every waiter of a URL, the
// picture cache, removal of waiters, answers that are no pictures, failed transfers, and
// pictures that cannot be stored whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Download/EngineChanges/HttpKit.h"
#include "peers/HttpPeer.h"
#include "support/SmallDisk.h"

namespace {

using namespace httpkit;

class MiniDownloaderTest : public HttpFixture {
protected:
  void SetUp() override {
    HttpFixture::SetUp();
    m_first = new Recorder();
    m_second = new Recorder();
    m_png = PngBytes(m_dir, 3, 2);
  }
  void TearDown() override {
    HttpFixture::TearDown();
    m_first->release();
    m_second->release();
  }
  void Request(Recorder* target, const std::string& path, const std::string& savePath) {
    MiniDownloader::getInstance()->requestPicture(target, static_cast<MiniDownloader::Callback>(&Recorder::onPicture),
                                                  m_peer.Base() + path, savePath);
  }
  // Frames until every transfer asked for so far is answered and delivered: the HTTP client
  // runs its transfers one after another and delivers them in order, so a picture asked for
  // now comes back after all of them.
  bool Settle() {
    m_peer.SetAnswer(kLastPath, 200, m_png);
    Recorder* last = new Recorder();
    Request(last, kLastPath, m_dir.file("last.png"));
    const bool settled = StepUntil([&] { return !last->pictures.empty(); });
    last->release();
    return settled;
  }
  // The transfers the peer received for that path.
  size_t Asked(const std::string& path) const {
    size_t n = 0;
    for (const peers::HttpPeerRequest& r : m_peer.Requests()) n += r.line == "GET " + path + " HTTP/1.1" ? 1 : 0;
    return n;
  }
  static constexpr char kLastPath[] = "/pics/last.png";

  Recorder* m_first = nullptr;
  Recorder* m_second = nullptr;
  std::string m_png;
  peers::CHttpPeer m_peer;
};

TEST_F(MiniDownloaderTest, TwoWaitersOfOneUrlAreServedByOneTransfer) {
  m_peer.SetAnswer("/pics/a.png", 200, m_png);
  Request(m_first, "/pics/a.png", m_dir.file("first/a.png"));
  Request(m_second, "/pics/a.png", m_dir.file("second/a.png"));
  EXPECT_EQ(2u, m_first->retainCount());  // held while waiting
  ASSERT_TRUE(StepUntil([&] { return !m_second->pictures.empty(); }));
  // Both with the later save path, where the picture was saved.
  EXPECT_EQ(std::vector<std::string>{m_dir.file("second/a.png")}, m_first->pictures);
  EXPECT_EQ(std::vector<std::string>{m_dir.file("second/a.png")}, m_second->pictures);
  EXPECT_TRUE(m_png == m_dir.read("second/a.png"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(1u, Asked("/pics/a.png"));
  EXPECT_EQ(1u, m_first->retainCount());
  EXPECT_EQ(1u, m_second->retainCount());
  EXPECT_EQ(0u, MiniDownloader::getInstance()->waitingUrlCount());
}

TEST_F(MiniDownloaderTest, CachedPictureIsServedAtOnceWithoutTransfer) {
  const std::string cache = MiniDownloader::getInstance()->getCachePath(m_peer.Base() + "/pics/c.png");
  EXPECT_EQ(m_program.file("PictureDownload/c.png"), cache);
  m_program.write("PictureDownload/c.png", m_png);
  Request(m_first, "/pics/c.png", m_dir.file("c.png"));
  EXPECT_EQ(std::vector<std::string>{m_dir.file("c.png")}, m_first->pictures);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(0u, Asked("/pics/c.png"));
  EXPECT_EQ(1u, m_first->retainCount());
}

TEST_F(MiniDownloaderTest, CachePathIsTheLastSegmentInTheProgramsPictureFolder) {
  struct Case {
    const char* url;
    const char* cache;
  };
  const Case kCases[] = {
      {"http://h/a/b/pic.png", "PictureDownload/pic.png"},
      {"http://h/a/", "PictureDownload/"},
      {"no-slash", "PictureDownload/"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(m_program.file(c.cache), MiniDownloader::getInstance()->getCachePath(c.url)) << c.url;
  }
  EXPECT_TRUE(lmtest::Exists(m_program.file("PictureDownload")));
}

TEST_F(MiniDownloaderTest, RemovedWaiterIsNotCalledAndThePictureNotSaved) {
  m_peer.SetAnswer("/pics/r.png", 200, m_png);
  Request(m_first, "/pics/r.png", m_dir.file("r.png"));
  MiniDownloader::getInstance()->removeCallbacks(m_first);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(1u, Asked("/pics/r.png"));
  EXPECT_TRUE(m_first->pictures.empty());
  EXPECT_FALSE(lmtest::Exists(m_dir.file("r.png")));
  EXPECT_EQ(1u, m_first->retainCount());
}

TEST_F(MiniDownloaderTest, AnswerThatIsNoPictureKeepsTheWaitersUntilOneIs) {
  std::string contentType = "text/html";
  m_peer.SetResponder([&contentType, this](const peers::HttpPeerRequest&, const std::string& path) -> std::string {
    if (path != "/pics/t.png") return "";
    const std::string type = contentType.empty() ? "" : "content-type: " + contentType + "\r\n";
    return "HTTP/1.1 200 OK\r\n" + type + "Content-Length: " + std::to_string(m_png.size()) + "\r\n\r\n" + m_png;
  });
  Request(m_first, "/pics/t.png", m_dir.file("t.png"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(1u, Asked("/pics/t.png"));
  EXPECT_TRUE(m_first->pictures.empty());
  EXPECT_FALSE(lmtest::Exists(m_dir.file("t.png")));
  EXPECT_EQ(2u, m_first->retainCount());

  contentType = "";  // no content type: accepted
  Request(m_second, "/pics/t.png", m_dir.file("t.png"));
  ASSERT_TRUE(StepUntil([&] { return !m_second->pictures.empty(); }));
  EXPECT_EQ(1u, m_first->pictures.size());
  EXPECT_TRUE(m_png == m_dir.read("t.png"));
}

// After a redirect the content type of the answer that carries the body decides, not the
// redirect's.
TEST_F(MiniDownloaderTest, AfterARedirectTheLastAnswersContentTypeDecides) {
  struct Case {
    const char* redirectType;
    const char* finalType;
    bool accepted;
  } cases[] = {{"text/html", "image/png", true}, {"image/png", "text/html", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finalType);
    m_peer.SetResponder([&c, this](const peers::HttpPeerRequest&, const std::string& path) -> std::string {
      if (path == "/pics/moved.png")
        return std::string("HTTP/1.1 302 Found\r\nContent-Type: ") + c.redirectType +
               "\r\nLocation: /pics/there.png\r\nContent-Length: 0\r\n\r\n";
      if (path == "/pics/there.png")
        return std::string("HTTP/1.1 200 OK\r\nContent-Type: ") + c.finalType +
               "\r\nContent-Length: " + std::to_string(m_png.size()) + "\r\n\r\n" + m_png;
      return "";
    });
    Recorder* waiter = new Recorder();
    MiniDownloader::getInstance()->requestPicture(waiter, static_cast<MiniDownloader::Callback>(&Recorder::onPicture),
                                                  m_peer.Base() + "/pics/moved.png", m_dir.file("moved.png"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(c.accepted, !waiter->pictures.empty());
    EXPECT_EQ(c.accepted, lmtest::Exists(m_dir.file("moved.png")));
    MiniDownloader::getInstance()->removeCallbacks(waiter);
    waiter->release();
    std::remove(m_dir.file("moved.png").c_str());
  }
}

TEST_F(MiniDownloaderTest, FailedTransferIsFetchedAgainForThoseWhoAskedMeanwhile) {
  int answers = 0;
  m_peer.SetResponder([&answers, this](const peers::HttpPeerRequest&, const std::string& path) -> std::string {
    if (path != "/pics/f.png") return "";
    // The first answer fails; later ones carry the picture.
    if (answers++ == 0) return "HTTP/1.1 404 X\r\nContent-Length: 0\r\n\r\n";
    return "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + std::to_string(m_png.size()) +
           "\r\n\r\n" + m_png;
  });
  Request(m_first, "/pics/f.png", m_dir.file("f.png"));
  Request(m_second, "/pics/f.png", m_dir.file("f.png"));  // while the first transfer runs
  ASSERT_TRUE(StepUntil([&] { return !m_first->pictures.empty(); }));
  EXPECT_EQ(1u, m_second->pictures.size());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(2u, Asked("/pics/f.png"));
}

// A picture that cannot be stored whole, on a full disk or from a peer that closes mid-body,
// leaves the picture saved before it whole and nothing cut under its name or beside it; once
// there is room the picture is stored.
TEST_F(MiniDownloaderTest, APictureNotStoredWholeLeavesTheOneBeforeWhole) {
  const std::string disk = m_dir.file("disk");
  std::filesystem::create_directories(disk);
  lmtest::SmallDisk small(disk, "512k");
  if (!small.mounted()) GTEST_SKIP() << "this process may not mount a memory file system";
  const std::string path = disk + "/p.png";
  const std::string before = PngBytes(m_dir, 5, 5);
  m_dir.write("disk/p.png", before);
  const std::string picture = m_png + std::string(64 * 1024, '\0');
  bool cut = false;
  m_peer.SetResponder([&cut, &picture](const peers::HttpPeerRequest&, const std::string& at) -> std::string {
    if (at != "/pics/p.png") return "";
    return peers::ClosingReply("image/png", picture, cut ? picture.size() / 2 : picture.size());
  });
  for (const lmtest::InterruptedWrite& c : lmtest::kInterruptedWrites) {
    SCOPED_TRACE(c.what);
    if (c.full) small.fill();
    cut = c.cut;
    Request(m_first, "/pics/p.png", path);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(lmtest::ReadFile(path) == before) << "the picture before is cut";
    EXPECT_FALSE(lmtest::Exists(path + ".tmp"));
    small.free();
  }
  cut = false;
  m_first->pictures.clear();
  Request(m_first, "/pics/p.png", path);
  ASSERT_TRUE(StepUntil([&] { return !m_first->pictures.empty(); }));
  EXPECT_TRUE(lmtest::ReadFile(path) == picture);
}

TEST_F(MiniDownloaderTest, ShutDownLetsWaitingTargetsGo) {
  Request(m_first, "/hang", m_dir.file("h.png"));
  ASSERT_TRUE(StepUntil([&] { return !m_peer.Requests().empty(); }));
  EXPECT_EQ(2u, m_first->retainCount());
  CCHttpClient::destroyInstance();
  MiniDownloader::destroyInstance();
  EXPECT_EQ(1u, m_first->retainCount());
  EXPECT_TRUE(m_first->pictures.empty());
}

}  // namespace
