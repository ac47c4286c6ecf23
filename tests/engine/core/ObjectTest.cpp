// Reference counting, autorelease pools and the object containers.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "support/EngineFixture.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/base/CCDictionary.h"
#include "engine/core/base/CCSet.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCScheduler.h"

using namespace cocos2d;

namespace {

// Counts destructions per object id, so a double free or a leak shows as a wrong count.
std::map<unsigned int, int>& freed() {
  // Shared by all tests in this program and not cleared between them, so exact counts depend on
  // ids not being used again.
  static std::map<unsigned int, int> counts;
  return counts;
}

class Counted : public CCObject {
public:
  // The id belongs to the base class part, which is still intact while this body runs.
  ~Counted() override { ++freed()[m_uID]; }
  static Counted* make() { return new Counted(); }
};

// Uses find instead of the index operator, so asking about an id adds no entry. An id without an
// entry has been freed zero times.
int timesFreed(unsigned int id) {
  auto it = freed().find(id);
  return it == freed().end() ? 0 : it->second;
}

class ObjectTest : public enginetest::EngineFixture {};

TEST_F(ObjectTest, RetainReleaseFreesOnceAtZero) {
  Counted* object = Counted::make();
  // Copied now because the object is gone by the time the last count is checked.
  unsigned int id = object->m_uID;
  EXPECT_EQ(object->retainCount(), 1u);
  object->retain();
  EXPECT_EQ(object->retainCount(), 2u);
  object->release();
  EXPECT_EQ(timesFreed(id), 0);
  object->release();
  EXPECT_EQ(timesFreed(id), 1);
}

// Autoreleases objects from inside the frame's scheduler step.
class Autoreleaser : public CCObject {
public:
  // The scheduler calls this inside step(), so the autoreleases below fall into that frame's pool.
  // Clearing makeNow first limits the work to one frame, however many steps follow.
  void update(float) override {
    if (!makeNow) return;
    makeNow = false;
    Counted* loose = Counted::make();
    loose->autorelease();
    // Only the id is kept, since the frame's drain frees the object before the test looks at it.
    looseId = loose->m_uID;
    Counted* kept = Counted::make();
    kept->autorelease();
    // The count is now 2. The drain takes one, and the remaining reference belongs to the test,
    // which releases it at the end.
    kept->retain();
    keptObject = kept;
    // Autoreleased twice with two references: both drain releases land on it.
    Counted* twice = Counted::make();
    twice->retain();
    twice->autorelease();
    twice->autorelease();
    twiceId = twice->m_uID;
  }
  bool makeNow = false;
  unsigned int looseId = 0;
  unsigned int twiceId = 0;
  Counted* keptObject = nullptr;
};

TEST_F(ObjectTest, AutoreleasedInFrameIsFreedAtThatFramesDrainUnlessRetained) {
  Autoreleaser maker;
  director()->getScheduler()->scheduleUpdateForTarget(&maker, 0, false);
  // A frame with makeNow still false shows that scheduling alone makes nothing.
  step();  // frame k-1: nothing made
  maker.makeNow = true;
  step();  // frame k
  EXPECT_EQ(timesFreed(maker.looseId), 1);
  EXPECT_EQ(timesFreed(maker.twiceId), 1);
  ASSERT_NE(maker.keptObject, nullptr);
  unsigned int keptId = maker.keptObject->m_uID;
  EXPECT_EQ(timesFreed(keptId), 0);
  EXPECT_EQ(maker.keptObject->retainCount(), 1u);
  // Three further drains must not release the kept object again, as each autorelease is worth one
  // release only.
  step(3);
  EXPECT_EQ(timesFreed(keptId), 0);
  maker.keptObject->release();
  EXPECT_EQ(timesFreed(keptId), 1);
  EXPECT_EQ(timesFreed(maker.looseId), 1);
  // maker is a local, so it has to be out of the scheduler before it is destroyed.
  director()->getScheduler()->unscheduleAllForTarget(&maker);
}

TEST_F(ObjectTest, NestedPoolDrainsOnlyItsOwnObjects) {
  CCPoolManager* pools = CCPoolManager::sharedPoolManager();
  Counted* outer = Counted::make();
  // Lands in the pool that is current before the push, so the first pop below must not touch it.
  outer->autorelease();
  pools->push();
  Counted* inner = Counted::make();
  inner->autorelease();
  unsigned int innerId = inner->m_uID, outerId = outer->m_uID;
  pools->pop();
  EXPECT_EQ(timesFreed(innerId), 1);
  EXPECT_EQ(timesFreed(outerId), 0);
  // Now the pool that holds outer is drained, which gives back its only reference.
  pools->pop();
  EXPECT_EQ(timesFreed(outerId), 1);
}

TEST_F(ObjectTest, DeletingAnAutoreleasedObjectEarlyLeavesThePoolSafe) {
  Counted* object = Counted::make();
  unsigned int id = object->m_uID;
  object->autorelease();
  // The pool had this object listed. The pop that follows must not release it once more, and a
  // count of exactly one shows that it does not.
  delete object;  // owner destroys it directly before the frame ends
  CCPoolManager::sharedPoolManager()->pop();
  EXPECT_EQ(timesFreed(id), 1);
}

TEST_F(ObjectTest, SetHoldsEachObjectOnceAndReleasesIt) {
  CCSet* set = new CCSet();
  Counted* a = Counted::make();
  Counted* b = Counted::make();
  // Read ahead, because both objects are dead when their counts are checked.
  const unsigned int aId = a->m_uID, bId = b->m_uID;
  set->addObject(a);
  set->addObject(a);  // held once
  set->addObject(b);
  set->addObject(nullptr);
  // With the test's own references given back, the set is the only owner, so removal from it must
  // free the object.
  a->release();
  b->release();
  // Four additions leave two members: the second a and the null change nothing. If the repeated a
  // had been retained twice, removing it once would not free it below.
  EXPECT_EQ(set->count(), 2);
  EXPECT_TRUE(set->containsObject(a));
  set->removeObject(a);
  EXPECT_EQ(timesFreed(aId), 1);
  EXPECT_EQ(set->anyObject(), b);
  set->release();
  EXPECT_EQ(timesFreed(bId), 1);
  // An empty set answers null, so callers have to check before using the result.
  EXPECT_EQ(CCSet().anyObject(), nullptr);
}

TEST_F(ObjectTest, ArrayRetainsAndReleasesItsObjects) {
  CCArray* array = new CCArray();
  Counted* a = Counted::make();
  Counted* b = Counted::make();
  unsigned int aId = a->m_uID, bId = b->m_uID;
  array->addObject(a);
  array->addObject(b);
  array->addObject(nullptr);
  a->release();
  b->release();
  // The null was not stored, so the count is 2 after three additions.
  EXPECT_EQ(array->count(), 2u);
  EXPECT_EQ(array->indexOfObject(b), 1u);
  // An index past the end gives null instead of reading outside the array.
  EXPECT_EQ(array->objectAtIndex(5), nullptr);
  // The pool takes over the new object's first reference, which leaves the array as its lasting
  // owner. Inserting at 0 moves a from index 0 to 1 and b from 1 to 2.
  array->insertObject(Counted::make()->autorelease(), 0);
  EXPECT_EQ(array->indexOfObject(a), 1u);
  array->removeObject(a);
  EXPECT_EQ(timesFreed(aId), 1);
  // After a is removed the order is new object, b. The exchange brings b to index 0.
  array->exchangeObjectAtIndex(0, 1);
  EXPECT_EQ(array->objectAtIndex(0), b);
  int seen = 0;
  CCObject* item = nullptr;
  CCARRAY_FOREACH(array, item) {
    EXPECT_NE(item, nullptr);
    ++seen;
  }
  EXPECT_EQ(seen, 2);
  array->release();
  EXPECT_EQ(timesFreed(bId), 1);
}

TEST_F(ObjectTest, StringFormatsAndConverts) {
  struct Case {
    const char* text;
    int asInt;
    float asFloat;
    bool asBool;
  };
  // Number reading stops at the first character that does not fit, so "-7abc" gives -7 and "2.5"
  // gives 2 as an integer. The texts that count as false are the empty one, "0" and "false".
  const Case kCases[] = {
      {"42", 42, 42.f, true}, {"-7abc", -7, -7.f, true}, {"", 0, 0.f, false},
      {"0", 0, 0.f, false},   {"false", 0, 0.f, false},  {"2.5", 2, 2.5f, true},
  };
  for (const auto& c : kCases) {
    CCString* s = CCString::create(c.text);
    EXPECT_EQ(s->intValue(), c.asInt) << c.text;
    EXPECT_FLOAT_EQ(s->floatValue(), c.asFloat) << c.text;
    EXPECT_EQ(s->boolValue(), c.asBool) << c.text;
  }
  EXPECT_STREQ(CCString::createWithFormat("%d:%02d", 5, 7)->getCString(), "5:07");
  EXPECT_TRUE(CCString::create("x")->isEqual(CCString::create("x")));
  EXPECT_FALSE(CCString::create("x")->isEqual(CCString::create("y")));
}

TEST_F(ObjectTest, DictionaryKeepsOneKeyKindAndReplacesValues) {
  CCDictionary* dict = CCDictionary::create();
  Counted* first = Counted::make();
  unsigned int firstId = first->m_uID;
  dict->setObject(first, "k");
  // Leaves the dictionary as the only owner, so replacing the value under "k" has to free it.
  first->release();
  dict->setObject(CCString::create("v"), "k");
  EXPECT_EQ(timesFreed(firstId), 1);
  EXPECT_STREQ(dict->valueForKey("k")->getCString(), "v");
  // A key that is not there yields an empty string object, not null, so the result can be used
  // without a check. objectForKey, by contrast, answers null.
  EXPECT_STREQ(dict->valueForKey("missing")->getCString(), "");
  // The first setObject used a text key, and that settles the key kind for this dictionary.
  dict->setObject(CCString::create("int"), 7);  // refused: text-keyed dictionary
  EXPECT_EQ(dict->count(), 1u);
  EXPECT_EQ(dict->objectForKey(7), nullptr);
  dict->setObject(CCString::create("a"), "a");
  CCArray* keys = dict->allKeys();
  ASSERT_EQ(keys->count(), 2u);
  // "k" was set before "a", yet "a" is listed first, so keys do not come out in the order they
  // were added.
  EXPECT_STREQ(static_cast<CCString*>(keys->objectAtIndex(0))->getCString(), "a");
  dict->removeObjectForKey("a");
  EXPECT_EQ(dict->count(), 1u);
}

}  // namespace
