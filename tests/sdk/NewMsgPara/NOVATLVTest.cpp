// The generic tag-length-value element: wire form, owned value and refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sdk/NewMsgPara/NOVATLV.h"
#include "sdk/NewMsgPara/NetBufReader.h"
#include "sdk/NewMsgPara/NetBufWriter.h"

namespace {

TEST(NOVATLV, PacksTypeLengthValueAndReadsItBack) {
  NOVAPARA::NOVATLV tlv;
  tlv.setValue(20001, "xyz", 3);
  char buf[16] = {};
  NetBufWriter w(buf, sizeof buf);
  ASSERT_EQ(tlv.pack(w, 0), 0);
  ASSERT_EQ(w.used, 7u);
  EXPECT_EQ(std::string(buf, 7), std::string("\x4e\x21\x00\x03xyz", 7));

  NOVAPARA::NOVATLV back;
  back.setValue(1, "old", 3);
  NetBufReader r(buf, 7);
  ASSERT_EQ(back.unpack(r, 5), 0);
  EXPECT_EQ(back.type(), 20001);
  EXPECT_EQ(back.length(), 3);
  EXPECT_EQ(std::string(back.value(), 3), "xyz");
  EXPECT_EQ(r.position(), 7u);
}

TEST(NOVATLV, RefusalsAndEdges) {
  char buf[16] = {};
  {
    NOVAPARA::NOVATLV fresh;  // no value: -8 even with length 0
    NetBufWriter w(buf, sizeof buf);
    EXPECT_EQ(fresh.pack(w, 1), -8);
    EXPECT_EQ(w.used, 4u);  // type and length were written before the value
  }
  {
    // A length beyond the input is refused before anything is allocated.
    const char in[6] = {0, 1, static_cast<char>(0xFF), static_cast<char>(0xFF), 'a', 'b'};
    NOVAPARA::NOVATLV t;
    NetBufReader r(in, sizeof in);
    EXPECT_EQ(t.unpack(r, 0), -2);
    EXPECT_EQ(t.value(), nullptr);
    EXPECT_EQ(r.position(), 4u);
    EXPECT_TRUE(r.torn());
  }
  {
    // An empty value round-trips.
    const char in[4] = {0, 9, 0, 0};
    NOVAPARA::NOVATLV t;
    NetBufReader r(in, sizeof in);
    ASSERT_EQ(t.unpack(r, 0), 0);
    NetBufWriter w(buf, sizeof buf);
    EXPECT_EQ(t.pack(w, 0), 0);
    EXPECT_EQ(w.used, 4u);
  }
}

TEST(NOVATLV, CopiesOwnTheirBytes) {
  NOVAPARA::NOVATLV a;
  a.setValue(4, "ticket", 6);
  NOVAPARA::NOVATLV b(a);
  a.setValue(5, "zz", 2);
  EXPECT_EQ(b.type(), 4);
  EXPECT_EQ(std::string(b.value(), b.length()), "ticket");
  a = b;
  b.reset();
  EXPECT_EQ(std::string(a.value(), a.length()), "ticket");
  EXPECT_EQ(b.value(), nullptr);
}

}  // namespace
