// The picture notices in the lobby with their pictures already in the program's picture folder:
// the behaviour's reply releases the notices, the windows queue and show one at a time, a click
// on the picture follows its link (or not, without one), the close button shows the next; the
// table holds them back; names that are no plain file names are never fetched nor written.
#include <gtest/gtest.h>

#include "Display/CommonRecipient/PictureNoticeWorld.h"

namespace {

using picturetest::NoticeRow;
using picturetest::PictureNoticeFixture;

class RecipientPictureNoticeTest : public PictureNoticeFixture {
protected:
  void SetUp() override {
    PictureNoticeFixture::SetUp();
    // Nothing listens there: the pictures come from the program's picture folder.
    LMFramework::LMUIEventCenter::SetPictureDownloadAddress("http://127.0.0.1:9/pcpic/");
    m_program.write("PictureDownload/notice_a.png", m_png);
    m_program.write("PictureDownload/notice_b.png", m_png);
  }
};

TEST_F(RecipientPictureNoticeTest, CachedNoticesQueueOneWindowEachAndTheCloseButtonShowsTheNext) {
  enter();
  ReplyNotices({{41, "Notice_A.png", "llcustom@shop_ui~2"}, {42, "notice_b.png", ""}});
  frames(2);

  LMPictureNoticeUI* first = Showing();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(41, first->getNoticeID());
  EXPECT_EQ(Saved("notice_a.png"), first->getPicturePath());
  EXPECT_EQ("llcustom@shop_ui~2", first->getFakeLink());
  EXPECT_EQ(1u, Waiting());
  // Shown over the scene's third body layer, with the notice's picture.
  ASSERT_NE(first->getRoot(), nullptr);
  EXPECT_EQ(scene()->getBody(3), first->getRoot()->getParent());
  EXPECT_TRUE(Shown(first->getRoot()));
  ASSERT_NE(Picture(first), nullptr);
  EXPECT_EQ(Saved("notice_a.png"), Picture(first)->getTextureFile());
  EXPECT_EQ((popuptest::Lines{"statistic 27030,27031 [41] [llcustom@shop_ui~2]", "statistic 10000,10010"}),
            popuptest::LogicNotes::heard);

  clickOn(Close(first));
  LMPictureNoticeUI* second = Showing();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(42, second->getNoticeID());
  EXPECT_EQ(0u, Waiting());
  EXPECT_EQ(1, scene()->getBody(3)->getChildrenCount());
  EXPECT_TRUE(m_urls.calls.empty());

  // Without a link a click on the picture changes nothing.
  clickOn(Picture(second));
  EXPECT_EQ(second, Showing());
  EXPECT_TRUE(Shown(second->getRoot()));
  EXPECT_TRUE(m_urls.calls.empty());

  clickOn(Close(second));
  EXPECT_EQ(nullptr, Showing());
  EXPECT_EQ(0, scene()->getBody(3)->getChildrenCount());
}

TEST_F(RecipientPictureNoticeTest, ClickOnThePictureRunsTheLinkReportsAndCloses) {
  enter();
  ReplyNotices({{51, "notice_a.png", "llcustom@welfare_ui"}});
  frames(2);
  LMPictureNoticeUI* window = Showing();
  ASSERT_NE(window, nullptr);
  popuptest::LogicNotes::heard.clear();

  clickOn(Picture(window));
  EXPECT_EQ((std::vector<std::string>{"llcustom@welfare_ui 1"}), m_urls.calls);
  EXPECT_EQ((popuptest::Lines{"statistic 27030,27032 [51] [llcustom@welfare_ui]"}), popuptest::LogicNotes::heard);
  EXPECT_EQ(nullptr, Showing());
  EXPECT_EQ(0, scene()->getBody(3)->getChildrenCount());
}

TEST_F(RecipientPictureNoticeTest, ANoticeShowsOncePerDayAndOnlyInItsPeriod) {
  enter();
  ReplyNotices({{61, "notice_a.png", "x"}, {62, "notice_b.png", "y", "2026-03-11 00:00:00", "2026-03-12 00:00:00"}});
  frames(2);
  ASSERT_NE(Showing(), nullptr);
  EXPECT_EQ(61, Showing()->getNoticeID());
  EXPECT_EQ(0u, Waiting());
  clickOn(Close(Showing()));

  // The same answer again that day opens nothing.
  ReplyNotices({{61, "notice_a.png", "x"}});
  frames(2);
  EXPECT_EQ(nullptr, Showing());
  EXPECT_EQ(0u, Waiting());
}

TEST_F(RecipientPictureNoticeTest, AQueuedNoticeWaitsAtTheTableUntilTheLobbyIsBack) {
  enter();
  // Another panel holds the queue while the notice is released.
  LMPopupPanelManager::getInstance()->requestWait();
  ReplyNotices({{71, "notice_a.png", "link"}});
  frames(2);
  EXPECT_EQ(nullptr, Showing());
  EXPECT_EQ(1u, Waiting());

  m_scenes->replaceScene(LMSceneManager::kGameScene);
  frames(2);
  LMPopupPanelManager::getInstance()->requestGoingOn();
  frames(2);
  EXPECT_EQ(nullptr, Showing());
  EXPECT_EQ(1u, Waiting());

  m_scenes->replaceScene(LMSceneManager::kOuterMainScene);
  frames(3);
  ASSERT_NE(Showing(), nullptr);
  EXPECT_EQ(71, Showing()->getNoticeID());
  EXPECT_TRUE(Shown(Showing()->getRoot()));
  EXPECT_EQ(scene()->getBody(3), Showing()->getRoot()->getParent());
}

TEST_F(RecipientPictureNoticeTest, PictureNamesThatAreNoPlainFileNamesAreNeverFetched) {
  enter();
  for (const char* name : {"../evil.png", "sub/evil.png", "a\\..\\evil.png", "", "dir/"}) {
    SCOPED_TRACE(name);
    LMFramework::LMEventParamBase param;
    param.strParam1 = name;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_PICTURENOTICE_MSG_DOWNLOAD_TEXTURE, &param);
    EXPECT_EQ(0u, MiniDownloader::getInstance()->waitingUrlCount());
  }
  frames(2);
  EXPECT_EQ(nullptr, Showing());
  EXPECT_FALSE(lmtest::Exists(m_program.file("evil.png")));
  // A parameter-less event is ignored.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_PICTURENOTICE_MSG_DOWNLOAD_TEXTURE, nullptr);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHOW_PICTURE_NOTICE, nullptr);
  frames(1);
  EXPECT_EQ(nullptr, Showing());
}

TEST(PictureNoticePathTest, SavePathIsTheLastSegmentInThePictureFolder) {
  lmtest::TempProgramDir program;
  struct Case {
    const char* url;
    const char* saved;
  };
  const Case kCases[] = {
      {"http://h/pcpic/pic.png", "PictureDownload/pic.png"},
      {"http://h/pcpic/", "PictureDownload/"},
      {"nothing", "PictureDownload/"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(program.file(c.saved), CRecipientPictureNotice::computePath(c.url));
  }
  EXPECT_TRUE(lmtest::Exists(program.file("PictureDownload")));
}

}  // namespace
