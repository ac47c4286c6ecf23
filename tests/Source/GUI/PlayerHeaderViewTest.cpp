// Head pictures on a panel's image widget with the real download manager, fetching from the
// loopback HTTP peer: replacing a view, the cached picture's age, short and missing addresses,
// the anonymous match, cancelling on leaving, the size segment and the head frame.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "Data/DataContext.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/HeadFrameData.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/PlayerInfoManager.h"
#include "Data/Sub/PlayerRankInfo.h"
#include "Data/Sub/ServersTime.h"
#include "Source/GUI/HeaderDownloadManger.h"
#include "Source/GUI/MaskedSprite.h"
#include "Source/GUI/PictureHttpClient.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "engine/ImageFiles.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/textures/CCTextureCache.h"
#include "framework/Event/LMEventManager.h"
#include "peers/HttpPeer.h"
#include "support/LogCapture.h"
#include "support/TempProgramDir.h"
#include "support/UIFixture.h"

namespace {

// The account the fixture logs in with. The anonymous-match test needs it to tell the own head,
// which is still fetched, from an opponent's.
constexpr uint32_t kOwnUin = 1001;
// Seconds in an hour, the unit `cache()` takes its ages in: 23 hours is 82800 s and 25 hours is
// 90000 s, on either side of the 86400 s day.
constexpr int kHour = 3600;

// Each test gets a 64x64 widget, a loopback peer that answers two head addresses, and a picture
// cache in a temporary program directory. The singletons set up here outlive a test, so whatever a
// test changes in them has to be put back, in the test or in `TearDown`.
class PlayerHeaderViewTest : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    ASSERT_TRUE(m_data.Start());
    m_events = std::make_unique<LMFramework::LMEventManager>();
    LMLoginInfoData* login = LMDataManager::GetInstancePtr()->getLoginInfoData();
    // With login type 1 and no host marker matching, requests ask for the 100 size; the guest
    // login asks for 96. Tests that expect `/head/100` depend on this value.
    login->setLoginType(1);
    login->m_uUin = kOwnUin;
    // The clock gets a fixed start because `cache()` writes its stamps relative to the server
    // time.
    LMServersTime::getInstance()->setServersTime(1800000000);
    manager()->setHttpClient(MakeCurlPictureHttpClient());
    // The 8x8 size matters: the scale check in the first test expects 64 / 8 = 8.
    ASSERT_TRUE(enginetest::writePatternPng(m_dir, LMPlayerHeaderView::kDefaultPicture, 8, 8));
    ASSERT_TRUE(enginetest::writePatternPng(m_dir, "image/playerCircleBg64.png", 8, 8));
    ASSERT_TRUE(enginetest::writePatternPng(m_dir, LMPlayerHeaderView::kDefaultFrame, 10, 10));
    // The served picture is 32x32 while `cache()` plants a 40x40 one, so comparing file bytes
    // tells a fetched picture from the planted one.
    ASSERT_TRUE(enginetest::writePatternPng(m_dir, "picture.png", 32, 32));
    m_picture = m_dir.read("picture.png");
    // Only the sized addresses get this picture. `url()` ends in `/head/0`, which is not among
    // them, so the view has to put the size in before it receives the picture.
    for (const char* path : {"/head/96", "/head/100"}) m_peer.SetAnswer(path, 200, m_picture);

    m_widget = cocos2d::ui::ImageView::create();
    // Without this the image widget would take its texture's size, and the 64x64 set on the next
    // line would not hold.
    m_widget->ignoreContentAdaptWithSize(false);
    m_widget->setSize(cocos2d::CCSize(64, 64));
    m_group->addWidget(m_widget);
  }
  void TearDown() override {
    // The views go first, while the manager still has its client and the peer still runs, so that
    // cancelling has something to work on.
    m_widget->removeAllChildren();  // views leave: their requests go
    manager()->setHttpClient(nullptr);
    m_peer.Stop();
    // Reset here rather than in the test, so that a test stopped by a failed assertion does not
    // leave later ones in an anonymous match.
    LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = false;
    m_events.reset();
    m_data.Stop();
    UIFixture::TearDown();
  }
  static HeaderDownloadManger* manager() { return HeaderDownloadManger::getInstance(); }
  // The default path ends in 0, the number the view swaps for the wanted size: `/head/0` becomes
  // `/head/96` or `/head/100`.
  std::string url(const char* path = "/head/0") { return m_peer.Base() + path; }
  // Each call on the shared widget replaces the view of the call before, which also cancels a
  // request that view still has running. Wait for a download before calling again if its request
  // is to be counted.
  LMPlayerHeaderView* show(uint32_t uin, const std::string& address) {
    return LMPlayerHeaderView::createWithUrl(m_widget, uin, address, "image/playerCircleBg64.png", 0);
  }
  // The file name is the prefix followed by the number, so 3001 is kept in `picCache/pingo3001`.
  std::string cacheFile(uint32_t uin) { return m_program.file("picCache/pingo" + std::to_string(uin)); }
  // Plants both halves of a cached picture: the file and the time stamp its age is judged by. An
  // age of 90000 puts the stamp 25 hours before the server's present time. A failed assertion in
  // here ends only this helper, not the calling test.
  void cache(uint32_t uin, int ageSeconds) {
    ASSERT_TRUE(enginetest::writePatternPng(m_dir, "cached.png", 40, 40));
    m_program.write("picCache/pingo" + std::to_string(uin), m_dir.read("cached.png"));
    manager()->setReqTime(std::to_string(uin), "TimeStamp",
                          LMServersTime::getInstance()->getCurServersTime() - ageSeconds);
  }
  // Counts from the start of the peer, so a test with several rounds has to compare against an
  // earlier count.
  size_t fetches() { return m_peer.Requests().size(); }
  // Looks at both lists, since a request still waiting for its turn is as unfinished as one being
  // sent.
  bool pending() { return manager()->getInFlight()->count() + manager()->getWaiting()->count() > 0; }
  // Runs engine frames until the condition holds or five seconds have passed. The condition is
  // tested before the first frame, so one that already holds costs no frame. A timeout is only
  // returned, which is why callers wrap the call in `ASSERT_TRUE`.
  bool stepUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // The texture the view's masked picture shows.
  static cocos2d::CCTexture2D* shown(LMPlayerHeaderView* view) {
    // The cast gives null both for a missing child and for one of another type, and the caller
    // then gets a null texture instead of a crash.
    auto* sprite = dynamic_cast<cocos2d::CCMaskedSprite*>(view->getNodeByTag(LMPlayerHeaderView::kPictureTag));
    return sprite ? sprite->getTexture() : nullptr;
  }
  // The texture cache hands back the object it already holds for a path, so comparing pointers is
  // enough to tell which file a view shows.
  static cocos2d::CCTexture2D* texture(const std::string& file) {
    return cocos2d::CCTextureCache::sharedTextureCache()->addImage(file.c_str());
  }

  lmtest::TempProgramDir m_program;
  CDataContext m_data;
  std::unique_ptr<LMFramework::LMEventManager> m_events;
  peers::CHttpPeer m_peer;
  // Held by the group once added, so this pointer is only borrowed and is not released here.
  cocos2d::ui::ImageView* m_widget = nullptr;
  // The bytes the peer serves, kept to compare with the cache file after a download.
  std::string m_picture;
};

TEST_F(PlayerHeaderViewTest, ASecondViewReplacesTheFirstAndTheFirstClearsTheWidget) {
  // This child is there before any head view, and the first view is expected to remove it, leaving
  // a count of 1.
  m_widget->addChild(cocos2d::ui::Widget::create());
  LMPlayerHeaderView* first = show(2001, "");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(m_widget->getChildrenCount(), 1u);
  // Added after the first view, so it has to survive the second: this child and the new view make
  // 2.
  m_widget->addChild(cocos2d::ui::Widget::create());
  LMPlayerHeaderView* second = show(2002, "");
  EXPECT_EQ(m_widget->getChildrenCount(), 2u) << "only the earlier head view goes";
  EXPECT_EQ(m_widget->getChildByTag(LMPlayerHeaderView::kViewTag), second);
  EXPECT_EQ(shown(second), texture(LMPlayerHeaderView::kDefaultPicture)) << "the default picture at once";
  auto* sprite = dynamic_cast<cocos2d::CCMaskedSprite*>(second->getNodeByTag(LMPlayerHeaderView::kPictureTag));
  EXPECT_EQ(sprite->getMaskTexture(), texture("image/playerCircleBg64.png"));
  EXPECT_FLOAT_EQ(sprite->getScaleX(), 64.0f / 8.0f) << "scaled to the widget";
  // The head covers the picture it replaces: centred on the widget, whatever the widget's anchor.
  for (const cocos2d::CCPoint& anchor :
       {cocos2d::CCPoint(0.5f, 0.5f), cocos2d::CCPoint(0, 0), cocos2d::CCPoint(1, 0.25f)}) {
    // The point (32, 32) is the middle of a 64x64 node counted from its lower left corner,
    // whatever the anchor. Moving the anchor shifts the widget in the world, and both the picture
    // and the view have to follow it.
    m_widget->setAnchorPoint(anchor);
    LMPlayerHeaderView* view = show(2003, "");
    ASSERT_NE(view, nullptr);
    auto* picture = dynamic_cast<cocos2d::CCMaskedSprite*>(view->getNodeByTag(LMPlayerHeaderView::kPictureTag));
    ASSERT_NE(picture, nullptr);
    const cocos2d::CCPoint middle = m_widget->convertToWorldSpace(cocos2d::CCPoint(32, 32));
    const cocos2d::CCPoint shownMiddle = picture->convertToWorldSpaceAR(cocos2d::CCPointZero);
    EXPECT_NEAR(shownMiddle.x, middle.x, 0.01f) << anchor.x << "," << anchor.y;
    EXPECT_NEAR(shownMiddle.y, middle.y, 0.01f) << anchor.x << "," << anchor.y;
    const cocos2d::CCPoint viewMiddle = view->convertToWorldSpace(cocos2d::CCPoint(32, 32));
    EXPECT_NEAR(viewMiddle.x, middle.x, 0.01f) << "the view lies over the widget";
    EXPECT_NEAR(viewMiddle.y, middle.y, 0.01f);
  }
  m_widget->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
  // Without a widget to sit on, the factory returns null.
  EXPECT_EQ(LMPlayerHeaderView::createWithUrl(nullptr, 1, "", "", 0), nullptr);
}

TEST_F(PlayerHeaderViewTest, ACachedPictureUnderADayOldIsNotFetchedAgain) {
  // The two ages lie an hour either side of the limit; an age of exactly a day is not covered.
  const struct {
    uint32_t uin;
    int age;
    size_t fetched;
  } kCases[] = {{3001, 23 * kHour, 0}, {3002, 25 * kHour, 1}};
  for (const auto& c : kCases) {
    cache(c.uin, c.age);
    const size_t before = fetches();
    LMPlayerHeaderView* view = show(c.uin, url());
    // Checked before any frame runs: even the picture due for a new fetch is shown while its
    // replacement is on the way.
    EXPECT_EQ(shown(view), texture(cacheFile(c.uin))) << c.uin << ": the cached picture first";
    ASSERT_TRUE(stepUntil([&] { return !pending(); }));
    EXPECT_EQ(fetches() - before, c.fetched) << c.uin;
    if (c.fetched) {
      // The space after the number closes the path in the request line, so a longer one such as
      // `/head/1000` would not match.
      EXPECT_NE(m_peer.Requests().back().line.find("/head/100 "), std::string::npos)
          << "the size segment replaces the 0: " << m_peer.Requests().back().line;
      // The planted 40x40 file has been overwritten with exactly the bytes served.
      EXPECT_EQ(lmtest::ReadFile(cacheFile(c.uin)), m_picture);
      EXPECT_EQ(shown(view), texture(cacheFile(c.uin))) << "the fresh picture shown";
    }
  }
}

TEST_F(PlayerHeaderViewTest, ShortOrMissingAddressesKeepTheDefaultPicture) {
  lmtest::LogCapture logs;
  LMPlayerHeaderView* view = show(4001, "http");
  // Called directly because the factory hides this result: it still returns a view for a refused
  // address, only with the default picture.
  EXPECT_FALSE(view->initWithPicData(4001, "http", "image/playerCircleBg64.png"));
  EXPECT_TRUE(logs.contains("initWithPicData, playerHeaderUrl:http"));
  EXPECT_EQ(shown(view), texture(LMPlayerHeaderView::kDefaultPicture));
  // A known player without a picture address: nothing to ask for.
  CPlayerRankInfo entry;
  entry.dwUin = 4002;
  // A reference to the manager's own list, so the address filled in below is seen by the next
  // lookup. With an empty address argument the view turns to this entry.
  auto& entries = PlayerInfoManager::GetInstancePtr()->m_vecAllRankPlayerInfo;
  entries.push_back(entry);
  EXPECT_FALSE(view->initWithPicData(4002, "", "image/playerCircleBg64.png"));
  entries.back().strFaceUrl = url();
  EXPECT_TRUE(view->initWithPicData(4002, "", "image/playerCircleBg64.png")) << "the rank entry's address";
  ASSERT_TRUE(stepUntil([&] { return !pending(); }));
  // One fetch in all: neither the short address nor the entry without an address reached the peer.
  EXPECT_EQ(fetches(), 1u);
  entries.clear();
}

TEST_F(PlayerHeaderViewTest, AnAnonymousMatchHidesOpponentsButNotTheOwnHead) {
  // The anonymous rule is tested with both flags on: being in a game and the match being
  // anonymous.
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = true;
  LMMatchDataManager::getInstance()->m_bIsAnonymousMatch = true;
  // The address is a good one, so the lack of a request comes from the match and not from the
  // address.
  LMPlayerHeaderView* opponent = show(5001, url());
  EXPECT_EQ(opponent->getPendingRequest(), nullptr);
  EXPECT_FALSE(pending());
  show(kOwnUin, url());
  ASSERT_TRUE(stepUntil([&] { return !pending(); }));
  EXPECT_EQ(fetches(), 1u) << "only the own head";
  LMDataManager::GetInstancePtr()->m_bIsLogicInGame = false;
}

TEST_F(PlayerHeaderViewTest, LeavingTheSceneCancelsTheRequest) {
  LMPlayerHeaderView* view = show(6001, url("/hang"));
  ASSERT_TRUE(pending());
  // The extra reference keeps the view alive through its removal, so the cancel has to come from
  // leaving the widget and not from the view's destruction.
  view->retain();
  m_widget->removeChild(view, true);
  EXPECT_FALSE(pending());
  view->release();
}

TEST_F(PlayerHeaderViewTest, SizeSegmentReplacesASmallNumberOrIsAdded) {
  // A last segment of digits alone is replaced when its value is under 1000, whatever its length:
  // `0999` counts as 999 and goes, while `1000` stays and gets the size added. `12a` is not a
  // number, so it stays too. A trailing slash is not doubled, and an empty address gives just the
  // size.
  const struct {
    const char* url;
    int size;
    const char* out;
  } kCases[] = {
      {"http://h/u/0", 96, "http://h/u/96"},         {"http://h/u/140", 96, "http://h/u/96"},
      {"http://h/u/abc", 96, "http://h/u/abc/96"},   {"http://h/u/1000", 100, "http://h/u/1000/100"},
      {"http://h/u/", 100, "http://h/u/100"},        {"http://h/u/0999", 100, "http://h/u/100"},
      {"http://h/u/12a", 100, "http://h/u/12a/100"}, {"", 96, "96"},
  };
  for (const auto& c : kCases) EXPECT_EQ(LMPlayerHeaderView::appendHeadSize(c.url, c.size), c.out) << c.url;
}

TEST_F(PlayerHeaderViewTest, SizeFollowsTheHostMarkersThenTheLoginKind) {
  // The peer's own host and port as first marker asks for the 96 size, although login type 1 alone
  // would give 100.
  LMPlayerHeaderView::setSizeHostMarkers("127.0.0.1:" + std::to_string(m_peer.Port()), "");
  show(7001, url());
  // Each download has to end before the next `show()`, which would otherwise cancel it. The
  // numbers differ so that no picture cached by an earlier step answers a later one.
  ASSERT_TRUE(stepUntil([&] { return !pending(); }));
  // The markers are static and would carry over. Empty ones match no address, so from here the
  // login type decides: guest gives 96 and type 1 gives 100.
  LMPlayerHeaderView::setSizeHostMarkers("", "");
  LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(E_LOGIN_TYPE_GUEST);
  show(7002, url());
  ASSERT_TRUE(stepUntil([&] { return !pending(); }));
  LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(1);
  show(7003, url());
  ASSERT_TRUE(stepUntil([&] { return !pending(); }));
  const auto requests = m_peer.Requests();
  // Stops the test on a wrong count, since the lines below index all three requests.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_NE(requests[0].line.find("/head/96 "), std::string::npos) << requests[0].line;
  EXPECT_NE(requests[1].line.find("/head/96 "), std::string::npos) << requests[1].line;
  EXPECT_NE(requests[2].line.find("/head/100 "), std::string::npos) << requests[2].line;
}

TEST_F(PlayerHeaderViewTest, HeadFramesKnownDefaultOrHidden) {
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "image/Icon/HeadFrame/32010005.png", 10, 10));
  LMHeadFrameInfo frame;
  frame.nFrameID = 32010005;
  frame.sFrameIcon = "image/Icon/HeadFrame/32010005.png";
  LMHeadFrameData::getInstance()->m_vecHeadFrames.push_back(frame);
  LMPlayerHeaderView* view = show(8001, "");
  const struct {
    int id;
    bool showDefault;
    const char* picture;  // null: hidden
  } kCases[] = {{32010005, false, "image/Icon/HeadFrame/32010005.png"},
                {99, true, LMPlayerHeaderView::kDefaultFrame},
                {99, false, nullptr}};
  // One view goes through all the cases, so each call also has to undo what the last one showed.
  // Number 99 is not in the list, and the flag then decides between the default frame and none.
  for (const auto& c : kCases) {
    view->updateAndShowHeadFrame(c.id, c.showDefault);
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(view->getChildByTag(LMPlayerHeaderView::kFrameTag));
    // A hidden frame keeps its image child, so the size and position checks below run for it as
    // well.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->isVisible(), c.picture != nullptr) << c.id;
    if (c.picture) {
      EXPECT_EQ(image->getTextureFile(), c.picture);
    }
    EXPECT_FLOAT_EQ(image->getSize().width, 80.0f) << "1.25 times the widget";
    // Around the head, a little to the left of its middle.
    const cocos2d::CCPoint middle = m_widget->convertToWorldSpace(cocos2d::CCPoint(32, 32));
    // The frame is 64 * 1.25 = 80 wide, so its middle is (40, 40). It has to lie at the height of
    // the head's middle and less than 20 to the left of it.
    const cocos2d::CCPoint ring = image->convertToWorldSpace(cocos2d::CCPoint(40, 40));
    EXPECT_NEAR(ring.y, middle.y, 0.01f) << c.id;
    EXPECT_LT(ring.x, middle.x) << c.id;
    EXPECT_GT(ring.x, middle.x - 20) << c.id;
  }
  LMHeadFrameData::getInstance()->m_vecHeadFrames.clear();
}

}  // namespace
