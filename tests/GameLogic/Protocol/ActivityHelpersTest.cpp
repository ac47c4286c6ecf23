// The player configuration's entries read from and built into the data bytes, the request
// filler, and the treasure hunt's tier prices on the wall clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/Protocol/PlayerConfigEntries.h"
#include "GameLogic/Protocol/ServiceRequests.h"
#include "GameLogic/Protocol/TreasureHuntPrice.h"
#include "ProtocolBytes.h"
#include "gen/GameLogic/LogicServicePlayerConfig/MRPlayerConfigMsgPara.h"
#include "gen/GameLogic/LogicServiceTreasureHuntForClient/TreasureHuntForClientMsgPara.h"
#include "support/Bytes.h"
#include "support/SettableClock.h"

namespace activity_helpers_test {

using Protocol::PlayerConfigEntry;
using prototest::Be32;

int Read(const std::string& hex, std::vector<PlayerConfigEntry>& out) {
  const std::string bytes = lmtest::Unhex(hex);
  std::vector<char> in(bytes.begin(), bytes.end());
  return Protocol::ReadPlayerConfigEntries(in.empty() ? "" : in.data(), static_cast<int>(in.size()), out);
}

PlayerConfigEntry Entry(uint32_t key, const std::string& text) {
  PlayerConfigEntry e;
  e.key = key;
  EXPECT_EQ(e.value.FromText(text.data(), static_cast<uint32_t>(text.size())), 0);
  return e;
}

TEST(PlayerConfigEntries, ReadWhileAKeyFits) {
  const std::string one = Be32(10001) + "010105";
  struct Case {
    const char* what;
    std::string hex;
    int result;
    size_t entries;
  };
  const Case kCases[] = {
      {"one entry", one, 0, 1},
      {"three stray bytes", one + "aabbcc", 0, 1},
      {"a fourth byte makes a key without a record", one + "aabbccdd", -2, 1},
      {"a record longer than the rest", one + Be32(2) + "0204000000", -2, 1},
      {"empty", "", 0, 0},
      {"two", one + Be32(7) + "0403026869" + "aa", 0, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<PlayerConfigEntry> out;
    EXPECT_EQ(Read(c.hex, out), c.result);
    ASSERT_EQ(out.size(), c.entries);
    if (!out.empty()) {
      EXPECT_EQ(out[0].key, 10001u);
      EXPECT_EQ(out[0].value.ToText(), "5");
    }
    if (c.entries == 2) {
      EXPECT_EQ(out[1].key, 7u);
      EXPECT_EQ(out[1].value.ToText(), "hi");
    }
  }
  // A record whose type names no value, or whose text lost its bytes, gives an unset value.
  std::vector<PlayerConfigEntry> out;
  EXPECT_EQ(Read(Be32(1) + "0900" + Be32(2) + "040105", out), 0);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].value.kind, ServerAccessTlvValue::kUnset);
  EXPECT_EQ(out[1].value.kind, ServerAccessTlvValue::kUnset);
  // A reply's length outside the room reads nothing.
  auto rsp = std::make_unique<LogicServicePlayerConfig::CRspManipulatePlayerConfig>();
  rsp->nDataLen = 1025;
  EXPECT_EQ(Protocol::ReadPlayerConfigEntries(*rsp, out), -7);
  rsp->nDataLen = -1;
  EXPECT_EQ(Protocol::ReadPlayerConfigEntries(*rsp, out), -6);
  EXPECT_EQ(out.size(), 2u);
}

TEST(PlayerConfigEntries, BuiltSetsFitTheRoomOrGoNowhere) {
  auto req = std::make_unique<LogicServicePlayerConfig::CReqManipulatePlayerConfig>();
  Protocol::ServiceAccount account;
  account.uin = 4242;
  account.gameId = 260;
  account.accountType = 3;
  account.clientType = 7;
  Protocol::FillPlayerConfigRequest(*req, account, Protocol::kPlayerConfigSet, 5);
  // Eight texts of 121 bytes make entries of 128: exactly the room.
  std::vector<PlayerConfigEntry> entries;
  for (uint32_t k = 0; k < 8; ++k) entries.push_back(Entry(k, std::string(121, static_cast<char>('a' + k))));
  ASSERT_EQ(Protocol::BuildPlayerConfigData(*req, entries), 0);
  EXPECT_EQ(req->nDataLen, 1024);
  int rc = -100;
  const std::string body = prototest::Body(*req, &rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(body.size(), 1080u);
  EXPECT_EQ(lmtest::Hex(body.substr(0, 38)),
            "0000" + Be32(4242) + Be32(260) + Be32(3) + Be32(7) + Be32(101) + Be32(260) + Be32(3) + Be32(0) + Be32(5));
  EXPECT_EQ(lmtest::Hex(body.substr(body.size() - 16)), Be32(1) + Be32(0) + Be32(0) + Be32(0));
  // They read back as they were.
  std::vector<PlayerConfigEntry> back;
  ASSERT_EQ(Protocol::ReadPlayerConfigEntries(req->szData, req->nDataLen, back), 0);
  ASSERT_EQ(back.size(), 8u);
  for (size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].key, i);
    EXPECT_EQ(back[i].value.ToText(), entries[i].value.ToText());
  }

  // One byte more: refused whole, no data left behind.
  entries[7] = Entry(7, std::string(122, 'z'));
  EXPECT_EQ(Protocol::BuildPlayerConfigData(*req, entries), -7);
  EXPECT_EQ(req->nDataLen, 0);
  // A text the record cannot read back: refused before anything is built.
  entries.assign(1, Entry(1, std::string(127, 'x')));
  EXPECT_EQ(Protocol::BuildPlayerConfigData(*req, entries), -3);
  EXPECT_EQ(req->nDataLen, 0);
  entries.assign(1, PlayerConfigEntry{});
  EXPECT_EQ(Protocol::BuildPlayerConfigData(*req, entries), -3);
  // Numbers travel in their narrowest records.
  entries = {Entry(1, "-1"), Entry(2, "70000"), Entry(3, "5000000000")};
  ASSERT_EQ(Protocol::BuildPlayerConfigData(*req, entries), 0);
  EXPECT_EQ(lmtest::Hex(std::string(req->szData, static_cast<size_t>(req->nDataLen))),
            Be32(1) + "0101ff" + Be32(2) + "0204" + Be32(70000) + Be32(3) + "0308" + "00000001" + "2a05f200");
}

TEST(PlayerConfigEntries, GetRequestIs56Bytes) {
  auto req = std::make_unique<LogicServicePlayerConfig::CReqManipulatePlayerConfig>();
  Protocol::ServiceAccount account;
  account.uin = 1;
  account.gameId = 2;
  account.accountType = 3;
  account.clientType = 4;
  Protocol::FillPlayerConfigRequest(*req, account, Protocol::kPlayerConfigGet, 7);
  int rc = -100;
  const std::string body = prototest::Body(*req, &rc);
  EXPECT_EQ(lmtest::Hex(body), "0000" + Be32(1) + Be32(2) + Be32(3) + Be32(4) + Be32(100) + Be32(2) + Be32(3) +
                                   Be32(0) + Be32(7) + "0000" + Be32(1) + Be32(0) + Be32(0) + Be32(0));
}

TEST(TreasureHuntPrice, DiscountWindowAndNoOverflow) {
  struct Case {
    const char* what;
    int32_t list;
    int16_t discount;
    int32_t begin;
    int32_t end;
    int64_t now;
    int32_t price;
  };
  const Case kCases[] = {
      {"no discount at 10000", 1000, 10000, 0, 0, 50, 1000},
      {"above 10000", 1000, 12000, 0, 0, 50, 1000},
      {"half inside the window", 1000, 5000, 10, 100, 50, 500},
      {"at the begin", 1000, 5000, 50, 100, 50, 1000},
      {"a second after the begin", 1000, 5000, 50, 100, 51, 500},
      {"a second before the end", 1000, 5000, 10, 100, 99, 500},
      {"at the end", 1000, 5000, 10, 100, 100, 1000},
      {"no end", 1000, 2500, 10, 0, 1000000, 250},
      {"rounds down", 999, 3333, 0, 0, 1, 332},
      {"a 32-bit product would overflow", 300000, 9999, 0, 0, 1, 299970},
      {"the largest list price", 2147483647, 9999, 0, 0, 1, 2147268898},
      {"a negative factor is no discount", 1000, -5000, 0, 0, 1, 1000},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Protocol::DiscountedTreasurePrice(c.list, c.discount, c.begin, c.end, c.now), c.price);
  }
}

TEST(TreasureHuntPrice, TiersReadTheWallClock) {
  lmtest::ScopedClock clock;  // 2026-01-01T00:00:00Z
  const int64_t now = lmtest::SettableClock::kDefaultWallMs / 1000;
  auto page = std::make_unique<LogicServiceTreasureHuntForClient::CRspTreasurePage>();
  page->iNormalGiftBuyValue = 100;
  page->nNormalGiftBuyDiscount = 8000;
  page->iNormalGiftDiscountBeginTime = static_cast<int32_t>(now - 10);
  page->iNormalGiftDiscountEndTime = static_cast<int32_t>(now + 10);
  page->iHighGiftBuyValue = 300;
  page->iTopGiftBuyValue = 600;
  page->nTopGiftBuyDiscount = 5000;
  page->iTopGiftDiscountBeginTime = static_cast<int32_t>(now + 5);
  EXPECT_EQ(Protocol::TreasureTierPrice(*page, Protocol::kTreasureNormal), 80);
  EXPECT_EQ(Protocol::TreasureTierPrice(*page, Protocol::kTreasureHigh), 300);
  EXPECT_EQ(Protocol::TreasureTierPrice(*page, Protocol::kTreasureTop), 600);
  EXPECT_EQ(Protocol::TreasureTierPrice(*page, Protocol::kTreasureFree), 0);
  EXPECT_EQ(Protocol::TreasureTierPrice(*page, 9), -1);
  clock.advance(20 * 1000);
  EXPECT_EQ(Protocol::TreasureTierPrice(*page, Protocol::kTreasureNormal), 100);
  EXPECT_EQ(Protocol::TreasureTierPrice(*page, Protocol::kTreasureTop), 300);
}

}  // namespace activity_helpers_test
