// The picture notices' whole road over the loopback picture peer: the lobby asks for the
// configuration, the reply names a picture, the recipient fetches it once into the program's
// picture folder (lower-cased name under the configured address), the behaviour releases the
// notice and its window shows the saved picture. A lobby left before the picture arrived hears
// nothing of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <functional>

#include "Display/CommonRecipient/PictureNoticeWorld.h"
#include "peers/HttpPeer.h"

namespace {

using picturetest::PictureNoticeFixture;

class RecipientPictureNoticeThreadsTest : public PictureNoticeFixture {
protected:
  void SetUp() override {
    PictureNoticeFixture::SetUp();
    LMFramework::LMUIEventCenter::SetPictureDownloadAddress(m_peer.Base() + "/pcpic/");
    m_peer.SetAnswer("/pcpic/notice_c.png", 200, m_png);
  }
  void TearDown() override {
    m_lobbyLeft = true;
    PictureNoticeFixture::TearDown();
    m_peer.Stop();
  }
  bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      frames();
      usleep(1000);
    }
    return done();
  }

  peers::CHttpPeer m_peer;
  std::atomic<bool> m_lobbyLeft{false};
};

TEST_F(RecipientPictureNoticeThreadsTest, PictureIsFetchedSavedAndItsNoticeOpens) {
  enter();
  ReplyNotices({{81, "Notice_C.png", "llcustom@mail_ui"}});
  ASSERT_TRUE(FramesUntil([] { return Showing() != nullptr; }));
  frames(2);

  ASSERT_EQ(1u, m_peer.Requests().size());
  EXPECT_EQ("GET /pcpic/notice_c.png HTTP/1.1", m_peer.Requests()[0].line);
  EXPECT_TRUE(m_png == m_program.read("PictureDownload/notice_c.png"));
  LMPictureNoticeUI* window = Showing();
  EXPECT_EQ(81, window->getNoticeID());
  EXPECT_EQ(Saved("notice_c.png"), window->getPicturePath());
  ASSERT_NE(Picture(window), nullptr);
  EXPECT_EQ(Saved("notice_c.png"), Picture(window)->getTextureFile());
  EXPECT_TRUE(Shown(window->getRoot()));
}

TEST_F(RecipientPictureNoticeThreadsTest, APictureArrivingAfterTheLobbyClosedOpensNothing) {
  m_peer.SetAnswer("/pcpic/notice_c.png", 200, "");
  m_peer.SetResponder([this](const peers::HttpPeerRequest&, const std::string& path) -> std::string {
    if (path != "/pcpic/notice_c.png") return "";
    // The answer waits until the lobby is gone.
    while (!m_lobbyLeft) usleep(1000);
    return "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + std::to_string(m_png.size()) +
           "\r\nConnection: close\r\n\r\n" + m_png;
  });
  enter();
  ReplyNotices({{82, "notice_c.png", "x"}});
  ASSERT_TRUE(FramesUntil([this] { return !m_peer.Requests().empty(); }));
  m_scenes->replaceScene(LMSceneManager::kGameScene);
  frames(2);
  EXPECT_EQ(0u, MiniDownloader::getInstance()->waitingUrlCount());
  m_lobbyLeft = true;
  // The answer comes to a downloader that holds no caller for it any more. The HTTP client
  // delivers in order, so a picture asked for now comes back after it.
  m_peer.SetAnswer("/pcpic/after.png", 200, m_png);
  auto* after = new httpkit::Recorder();
  MiniDownloader::getInstance()->requestPicture(after,
                                                static_cast<MiniDownloader::Callback>(&httpkit::Recorder::onPicture),
                                                m_peer.Base() + "/pcpic/after.png", m_program.file("after.png"));
  const bool delivered = FramesUntil([&] { return !after->pictures.empty(); });
  after->release();
  ASSERT_TRUE(delivered);
  frames(2);
  EXPECT_EQ(nullptr, Showing());
  EXPECT_EQ(0u, Waiting());
}

}  // namespace
