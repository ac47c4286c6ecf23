// The avatar factory with the second format's data loading on the runtime's loader thread:
// requests complete strictly in arrival order, cancelled ones only free textures, missing
// files and failed loads never hold the queue; first-format figures come back at once; the
// cache keeps only the local player's own avatar.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Source/Avatar/AnimDragonBones.h"
#include "Source/Avatar/AnimSpine.h"
#include "Source/Avatar/AvatarAtRoom.h"
#include "Source/Avatar/AvatarFixture.h"
#include "engine/ImageFiles.h"
#include "engine/core/textures/CCTextureCache.h"
#include "engine/extension/skeleton/CCDragonBones.h"

namespace {

using avatartest::kFirstFormat;
using avatartest::kSecondFormat;

// Stands in for a caller of the factory and notes every answer in the order heard, so a test can
// compare the whole sequence at once. The fixture holds it by value, so a late callback still
// finds it alive.
class Requester : public cocos2d::CCObject {
public:
  void onLoaded(const LMAvatarLoadRequest& request, CAvatarAnimBase* anim) {
    // An answer without a figure is noted too: id 30 with a figure gives "30", id 32 with a null
    // one gives "32 without figure".
    heard.push_back(std::to_string(request.nAvatarID) + (anim ? "" : " without figure"));
  }
  LMAvatarLoadRequest request(int id) {
    LMAvatarLoadRequest r;
    r.nAvatarID = id;
    r.strAction = "daiji";
    // The target belongs with the callback, a member function that needs an object to run on. It
    // is also the pointer by which the cancelling test names its requests.
    r.pTarget = this;
    r.pCallback = avatarloaded_selector(Requester::onLoaded);
    return r;
  }
  std::vector<std::string> heard;
};

class AvatarFactoryThreadsTest : public avatartest::AvatarFixture {
protected:
  void TearDown() override {
    // A test that stopped at a failed assertion may have left loads held, and the wait below could
    // then run its full 20 seconds. Names a test has released itself are released again here,
    // since m_held is never shortened.
    for (const std::string& name : m_held) runtime().releaseLoads(name);
    // The loader gets its chance to finish before the base clears the factory and the avatar
    // table.
    waitForLoader();
    AvatarFixture::TearDown();
  }
  LMAvatarBaseFactory* factory() { return LMAvatarBaseFactory::getInstance(); }
  static dragonBones::CCDBFactory& runtime() { return dragonBones::CCDBFactory::factory(); }
  // A further second-format avatar with its own files.
  int addSecondFormat(int id, const std::string& file) {
    // The name must be new to the whole run, because the runtime keeps loaded data. Callers
    // therefore add a letter to m_dbName, as in "DbFig5b".
    writeDragonBones(file);
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[id] = avatartest::avatarConfig(id, file);
    return id;
  }
  void hold(const std::string& name) {
    // Call this before the request: the loader runs beside the test and might otherwise finish the
    // load before the hold is set.
    runtime().holdLoads(name);
    m_held.push_back(name);
  }
  // The loader thread may wait long for a core on a loaded machine under the thread checker:
  // the waits are bounded by wall time, not by a count of short sleeps (2,000 frames of 0.2 ms
  // once ran out after 0.6 s with the load still queued).
  static constexpr std::chrono::seconds kLoaderWait{20};
  static void waitForLoader() {
    // The steady clock does not follow changes of the system time. When the time is up the
    // function returns without a word, so a caller that depends on the result has to check it.
    const auto end = std::chrono::steady_clock::now() + kLoaderWait;
    while (runtime().pendingLoads() > 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Steps frames until the condition holds (the loader runs beside), for at most 20 s.
  template <class F>
  bool stepUntil(F done) {
    const auto end = std::chrono::steady_clock::now() + kLoaderWait;
    // The condition is asked before the first frame, so one that already holds costs no step.
    while (!done() && std::chrono::steady_clock::now() < end) {
      step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Asked once more after the loop, so the result is the condition's state now and not whether
    // time ran out: one met by the last step still counts.
    return done();
  }
  std::vector<std::string> m_held;
  Requester m_requester;
};

TEST_F(AvatarFactoryThreadsTest, FirstFormatCallsBackBeforeTheRequestReturns) {
  EXPECT_TRUE(factory()->requestAvatar(m_requester.request(kFirstFormat)));
  // No frame is stepped between request and check, so the callback can only have come from inside
  // requestAvatar.
  EXPECT_EQ(m_requester.heard, std::vector<std::string>{"20"});
  EXPECT_EQ(factory()->pendingCount(), 0u);
}

TEST_F(AvatarFactoryThreadsTest, SecondFormatRequestsCompleteInArrivalOrder) {
  const std::string secondFile = m_dbName + "b";
  const int other = addSecondFormat(31, secondFile);
  // Only the first file is held, so the second load can overtake it. Without the hold the order of
  // the answers would prove nothing.
  hold(m_dbName);
  ASSERT_TRUE(factory()->requestAvatar(m_requester.request(kSecondFormat)));
  ASSERT_TRUE(factory()->requestAvatar(m_requester.request(other)));
  ASSERT_TRUE(stepUntil([&] { return runtime().existsSkeletonData(secondFile); }));
  // The second's data being there says nothing yet about its callback. Three more frames give the
  // factory the opportunity to answer out of turn.
  step(3);
  EXPECT_TRUE(m_requester.heard.empty()) << "the second's data is in, the first's is not";
  runtime().releaseLoads(m_dbName);
  ASSERT_TRUE(stepUntil([&] { return m_requester.heard.size() == 2; }));
  EXPECT_EQ(m_requester.heard, (std::vector<std::string>{"30", "31"}));
  // The wait above ends with the second callback; one more frame is allowed for the queue to let
  // go of the request.
  step();
  EXPECT_EQ(factory()->pendingCount(), 0u);
}

TEST_F(AvatarFactoryThreadsTest, CancelledRequestCompletesWithoutCallbackAndPurgesTexturesOnce) {
  // This picture is a probe: no sprite uses it, so it stays in the texture cache only until unused
  // textures are removed.
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "unused.png", 2, 2));
  hold(m_dbName);
  ASSERT_TRUE(factory()->requestAvatar(m_requester.request(kSecondFormat)));
  // Cancelled while the load is held, so the request is certainly still waiting. It leaves the
  // queue only after the release below.
  factory()->cancelRequests(&m_requester);
  runtime().releaseLoads(m_dbName);
  ASSERT_TRUE(stepUntil([&] { return factory()->pendingCount() == 0; }));
  // Loaded after the queue has emptied and before the next frame, so its disappearance dates the
  // purge to exactly that frame.
  ASSERT_NE(cocos2d::CCTextureCache::sharedTextureCache()->addImage("unused.png"), nullptr);
  step();
  EXPECT_EQ(cocos2d::CCTextureCache::sharedTextureCache()->textureForKey("unused.png"), nullptr)
      << "the frame after the cancelled request, unused textures go";
  // The same probe again: if the purge repeated itself, one of the next three frames would take
  // it.
  ASSERT_NE(cocos2d::CCTextureCache::sharedTextureCache()->addImage("unused.png"), nullptr);
  step(3);
  EXPECT_NE(cocos2d::CCTextureCache::sharedTextureCache()->textureForKey("unused.png"), nullptr) << "only once";
  EXPECT_TRUE(m_requester.heard.empty());
}

TEST_F(AvatarFactoryThreadsTest, MissingFilesAreRefusedAndAFailedLoadDoesNotHoldTheQueue) {
  // This id is in the avatar table but has no files, while 777 below is not in the table at all.
  // Both are refused by the return value, and nothing is queued for them.
  EXPECT_FALSE(factory()->requestAvatar(m_requester.request(avatartest::kMissingFiles)));
  EXPECT_FALSE(factory()->requestAvatar(m_requester.request(777))) << "not configured";
  EXPECT_EQ(factory()->pendingCount(), 0u);
  // A skeleton file the reader refuses: its load ends without data.
  const std::string broken = m_dbName + "x";
  const int brokenId = addSecondFormat(32, broken);
  // Replaces the good skeleton that addSecondFormat has just written. The file exists, so the
  // request is accepted and the failure shows only in the load.
  m_dir.write("image/Animation/SkeletonData/" + broken + "/skeleton.xml", "<dragonBones");
  ASSERT_TRUE(factory()->requestAvatar(m_requester.request(brokenId)));
  ASSERT_TRUE(factory()->requestAvatar(m_requester.request(kSecondFormat)));
  ASSERT_TRUE(stepUntil([&] { return m_requester.heard.size() == 2; }));
  // The failed load is answered in its turn, with a null figure, and the good one follows it. A
  // callback for one of the refused requests would show up in this list as well.
  EXPECT_EQ(m_requester.heard, (std::vector<std::string>{"32 without figure", "30"}));
}

TEST_F(AvatarFactoryThreadsTest, RoomAvatarEnteredAsynchronouslyPlaysItsEventAfterTheLoad) {
  hold(m_dbName);
  LMAvatarAtRoom* room = new LMAvatarAtRoom();
  cocos2d::ui::Widget* host = widget("Panel_room_avatar");
  // The last argument asks for loading in the background: onEnter reports success although there
  // is no figure yet.
  ASSERT_TRUE(room->onEnter(kSecondFormat, host, enumConfigActionOutGameResultWin, true));
  // Replaces the event given on entering. The two have different actions, "shengli" for the first
  // and "zhanshi" for this one, so the name checked after the load tells which of them was kept.
  room->avatarPlayEvent(enumConfigActionOutGamePersonInfo);
  EXPECT_EQ(room->getPendingEvent(), enumConfigActionOutGamePersonInfo) << "the latest event waits";
  EXPECT_EQ(room->getAvatarActionName(), "");
  runtime().releaseLoads(m_dbName);
  ASSERT_TRUE(stepUntil([&] { return room->getAvatarAnim() != nullptr; }));
  EXPECT_EQ(room->getAvatarActionName(), "zhanshi");
  EXPECT_EQ(room->getPendingEvent(), LMAvatarAtRoom::kNoPendingEvent);
  EXPECT_EQ(room->getAvatarAnim()->getNode()->getParent(), host);
  // The figure leaves the widget first; the release then gives back the reference that new
  // created.
  room->onExit();
  room->release();
}

TEST_F(AvatarFactoryThreadsTest, AResultArrivingAfterTheAvatarLeftIsDropped) {
  hold(m_dbName);
  LMAvatarAtRoom* room = new LMAvatarAtRoom();
  ASSERT_TRUE(room->onEnter(kSecondFormat, widget("Panel_room_avatar"), enumConfigActionOutGameResultWin, true));
  // The avatar leaves while its load is held. The test keeps its own reference, so the object can
  // still be asked after the result has come in.
  room->onExit();
  runtime().releaseLoads(m_dbName);
  // An empty queue means the late result has been dealt with, so the checks below do not merely
  // run ahead of it.
  ASSERT_TRUE(stepUntil([&] { return factory()->pendingCount() == 0; }));
  EXPECT_EQ(room->getAvatarAnim(), nullptr);
  EXPECT_EQ(widget("Panel_room_avatar")->getChildrenCount(), 0u);
  room->release();
}

TEST_F(AvatarFactoryThreadsTest, CacheKeepsOnlyTheOwnAvatar) {
  // Set before any figure is made, because the fixture's -1 makes none of the test ids the
  // player's own.
  ShopDataManager::getInstancePtr()->m_nCurrentRoleID = kFirstFormat;
  ASSERT_TRUE(enginetest::writePatternPng(m_dir, "unused.png", 2, 2));
  ASSERT_NE(factory()->createAvatarSync(kSecondFormat, "daiji"), nullptr);
  EXPECT_TRUE(factory()->cache().empty()) << "another avatar than the own one is not kept";
  ASSERT_NE(factory()->createAvatarSync(kFirstFormat, "daiji"), nullptr);
  ASSERT_TRUE(factory()->requestAvatar(m_requester.request(avatartest::kLowSeated)));
  // The low-seated avatar is not the player's own and yet is in the cache after its request. It is
  // the purge below that sorts it out.
  EXPECT_EQ(factory()->cache().size(), 2u);

  ASSERT_NE(cocos2d::CCTextureCache::sharedTextureCache()->addImage("unused.png"), nullptr);
  // The cache goes from two entries to one, and because something was released the unused probe
  // texture goes with it.
  factory()->purgeCache();
  ASSERT_EQ(factory()->cache().size(), 1u);
  EXPECT_EQ(factory()->cache().begin()->first, kFirstFormat);
  EXPECT_EQ(cocos2d::CCTextureCache::sharedTextureCache()->textureForKey("unused.png"), nullptr);
  ASSERT_NE(cocos2d::CCTextureCache::sharedTextureCache()->addImage("unused.png"), nullptr);
  // This time there is nothing to drop, so the reloaded probe must stay.
  factory()->purgeCache();
  EXPECT_NE(cocos2d::CCTextureCache::sharedTextureCache()->textureForKey("unused.png"), nullptr)
      << "nothing released, textures left alone";
  // Autoreleased objects go at the end of a frame. The kept figure must still have its node
  // afterwards, which it would lose if the cache held no reference of its own.
  step();
  EXPECT_NE(factory()->cache().begin()->second->getNode(), nullptr);
}

}  // namespace
