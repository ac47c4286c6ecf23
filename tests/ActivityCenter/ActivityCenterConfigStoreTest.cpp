// The store of activity records: blobs of length-prefixed records, the first record of an id
// wins, cut or malformed entries are read up to the blob's end, and clear empties it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActivityCenter/Config/ActivityCenterConfigStore.h"
#include "ActivityTestHost.h"

namespace {

using actest::Blob;
using actest::Entry;
using actest::Record;

// The store is one object shared by the whole test program, so it is emptied on both sides of each
// test: records left over would win over new ones with the same id.
class ActivityConfigStoreTest : public ::testing::Test {
protected:
  void SetUp() override { store->clear(); }
  void TearDown() override { store->clear(); }
  // The size is passed along with the pointer because blobs hold zero bytes, at which a terminated
  // string would end.
  void Parse(const std::string& blob, uint32_t configId) { store->parseConfigList(blob.data(), blob.size(), configId); }
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> out;
    for (size_t i = 0; i < store->size(); ++i) out.push_back(store->at(i)->id());
    return out;
  }
  ActivityCenterConfigStore* store = ActivityCenterConfigStore::getInstance();
};

TEST_F(ActivityConfigStoreTest, RecordsArriveInOrderWithTheirConfigurationNumber) {
  ActivityCenterConfig prize = Record(12, 3, 1);
  prize.set_awardlist("[1,2]");
  prize.set_redflag(2);
  prize.set_leftgetcount(4);
  Parse(Blob({Record(11, 9, 2), prize}), 501);
  // A second parse adds to what is there: 13 lands behind 11 and 12 and gets its own number, 502.
  Parse(Blob({Record(13, 1, 1)}), 502);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{11, 12, 13}));
  EXPECT_EQ(store->findConfigId(11), 501);
  EXPECT_EQ(store->findConfigId(13), 502);
  const ActivityCenterConfig* found = store->findConfig(12);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->awardlist(), "[1,2]");
  EXPECT_EQ(found->redflag(), 2);
  EXPECT_EQ(found->leftgetcount(), 4);
  EXPECT_EQ(found->title(), "活动12");
  EXPECT_EQ(store->findConfig(99), nullptr);
  EXPECT_EQ(store->findConfigId(99), -1);
}

TEST_F(ActivityConfigStoreTest, TheFirstRecordOfAnIdStaysWithItsNumber) {
  ActivityCenterConfig first = Record(5, 1, 1);
  first.set_title("first");
  ActivityCenterConfig second = Record(5, 2, 2);
  second.set_title("second");
  // The second record differs in order and list as well as in title, yet none of it replaces the
  // first.
  Parse(Blob({first, second}), 1);  // within one blob
  ActivityCenterConfig third = Record(5, 3, 1);
  third.set_title("third");
  Parse(Blob({third}), 2);  // and from a later one
  ASSERT_EQ(store->size(), 1u);
  EXPECT_EQ(store->findConfig(5)->title(), "first");
  EXPECT_EQ(store->findConfigId(5), 1);
}

TEST_F(ActivityConfigStoreTest, ShortCutAndMalformedBlobs) {
  // With id 21 the first two bytes are one tag byte and one value byte, so the record cut to two
  // bytes still yields its id.
  const std::string good = Record(21, 1, 1).SerializeAsString();
  struct Case {
    const char* name;
    std::string blob;
    std::vector<int32_t> ids;
  };
  // Entry takes the length to state apart from the bytes, so a case can claim -5 or 100000 for a
  // record that is really shorter.
  const std::vector<Case> cases = {
      {"four bytes or fewer add nothing", Entry("", 0), {}},
      {"a null byte after four still makes an empty record", Entry("", 0) + std::string(1, '\0'), {0}},
      {"a last length field with nothing after it makes no record",
       Entry(good, int32_t(good.size())) + Entry("", 9),
       {21}},
      {"a negative length reads to the end", Entry(good, -5), {21}},
      {"a length beyond the end reads to the end", Entry(good, 100000), {21}},
      {"a cut record keeps the fields before the cut", Entry(good.substr(0, 2), 2), {21}},
      {"a length 0 entry is a default record of id 0", Entry("", 0) + Entry(good, int32_t(good.size())), {0, 21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this a 21 left by the case before would hide a case that reads nothing.
    store->clear();
    Parse(c.blob, 8);
    EXPECT_EQ(Ids(), c.ids);
  }
  // A null pointer adds nothing either.
  store->clear();
  store->parseConfigList(nullptr, 100, 1);
  EXPECT_EQ(store->size(), 0u);
}

TEST_F(ActivityConfigStoreTest, AnEmptyRecordOfIdZeroIsStoredOnlyOnce) {
  // The first entry has bytes after it and so makes a record of id 0; whatever the later ones
  // yield has the same id and is dropped.
  Parse(Entry("", 0) + Entry("", 0) + Entry("", 0), 3);
  ASSERT_EQ(Ids(), (std::vector<int32_t>{0}));
  const ActivityCenterConfig* empty = store->findConfig(0);
  EXPECT_EQ(empty->title(), "");
  EXPECT_EQ(empty->type(), 0);
  EXPECT_EQ(empty->readflag(), 0);
}

TEST_F(ActivityConfigStoreTest, UnknownFieldsAreKeptAndKnownOnesStillRead) {
  // Field 40 (varint 7) and field 2 sent as a varint instead of a string.
  std::string bytes = Record(31, 1, 1).SerializeAsString();
  // The tag is 40 * 8 + 0 = 320, written as a varint in two bytes: 0xC0 holds the low seven bits
  // (64), 0x02 adds 2 * 128.
  bytes += std::string("\xC0\x02\x07", 3);  // field 40, varint
  // The tag 0x10 is 2 * 8 + 0, field 2 as a varint; protobuf puts such a mismatch among the
  // unknown fields instead of failing the record.
  bytes += std::string("\x10\x05", 2);      // field 2 with the wrong wire type
  Parse(Entry(bytes, int32_t(bytes.size())), 4);
  const ActivityCenterConfig* r = store->findConfig(31);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->title(), "活动31");
  EXPECT_FALSE(r->GetReflection()->GetUnknownFields(*r).empty());
}

TEST_F(ActivityConfigStoreTest, ClearForgetsEveryRecord) {
  Parse(Blob({Record(1, 1, 1), Record(2, 2, 2)}), 7);
  store->clear();
  EXPECT_EQ(store->size(), 0u);
  EXPECT_EQ(store->findConfig(1), nullptr);
  EXPECT_EQ(store->findConfigId(2), -1);
  Parse(Blob({Record(2, 1, 1)}), 9);  // usable again
  // The answer is 9 and not 7: had the old entry survived, the first record of id 2 would have
  // won.
  EXPECT_EQ(store->findConfigId(2), 9);
}

}  // namespace
