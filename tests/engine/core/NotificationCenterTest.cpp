// Named notifications.
#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCNotificationCenter.h"

using namespace cocos2d;

namespace {

// Records the object of each call it gets, null included, so the size of received is the number of
// calls.
class Observer : public CCObject {
public:
  void onEvent(CCObject* object) {
    received.push_back(object);
    // The push comes first, so the observer still counts the post in which it removes another one.
    // The center's list then changes while the center is delivering.
    if (removeOther) CCNotificationCenter::sharedNotificationCenter()->removeObserver(removeOther, "evt");
  }
  std::vector<CCObject*> received;
  // Not owned. Null makes this a plain recorder.
  Observer* removeOther = nullptr;
};

class NotificationCenterTest : public enginetest::EngineFixture {
protected:
  CCNotificationCenter* center() { return CCNotificationCenter::sharedNotificationCenter(); }
};

TEST_F(NotificationCenterTest, TwoObserversBothGetTheObjectAndRemovedGetsNothing) {
  Observer a, b;
  center()->addObserver(&a, callfuncO_selector(Observer::onEvent), "evt", nullptr);
  center()->addObserver(&b, callfuncO_selector(Observer::onEvent), "evt", nullptr);
  center()->addObserver(&a, callfuncO_selector(Observer::onEvent), "evt", nullptr);  // once only
  CCString* payload = CCString::create("p");
  center()->postNotification("evt", payload);
  ASSERT_EQ(a.received.size(), 1u);
  ASSERT_EQ(b.received.size(), 1u);
  EXPECT_EQ(a.received[0], payload);
  EXPECT_EQ(b.received[0], payload);
  center()->removeObserver(&b, "evt");
  // A post without an object delivers null and still counts: a goes from 1 to 2, while b stays at
  // 1.
  center()->postNotification("evt");
  EXPECT_EQ(a.received.size(), 2u);
  EXPECT_EQ(a.received[1], nullptr);
  EXPECT_EQ(b.received.size(), 1u);
  center()->postNotification("other", payload);
  EXPECT_EQ(a.received.size(), 2u);
  // The result counts registrations taken out. a was added twice above, yet only one was held.
  EXPECT_EQ(center()->removeAllObservers(&a), 1);
}

TEST_F(NotificationCenterTest, SenderFilterAndRemovalDuringAPost) {
  Observer filtered, remover, removed;
  CCString* mine = CCString::create("mine");
  CCString* other = CCString::create("other");
  center()->addObserver(&filtered, callfuncO_selector(Observer::onEvent), "evt", mine);
  center()->addObserver(&remover, callfuncO_selector(Observer::onEvent), "evt", nullptr);
  center()->addObserver(&removed, callfuncO_selector(Observer::onEvent), "evt", nullptr);
  // remover registered before removed, so it is called first. The running post then has to pass
  // over removed, although it was listed when the post began.
  remover.removeOther = &removed;
  center()->postNotification("evt", other);
  EXPECT_TRUE(filtered.received.empty());
  EXPECT_EQ(remover.received.size(), 1u);
  EXPECT_TRUE(removed.received.empty());
  // The same observer was skipped for other and is called for mine. A null filter, as remover has,
  // lets both through.
  center()->postNotification("evt", mine);
  EXPECT_EQ(filtered.received.size(), 1u);
  // The observers live on the stack, so they leave the center before the test returns.
  center()->removeAllObservers(&filtered);
  center()->removeAllObservers(&remover);
}

}  // namespace
