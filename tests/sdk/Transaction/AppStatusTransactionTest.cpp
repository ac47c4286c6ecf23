// Application status: the login, hello and logout notifications with their client-information
// items, the hello timer, and the refusal outside the logged-in stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DirectoryFixture.h"
#include "gen/sdk/AppLoginSvr/AppLoginMsgPara.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/OtherTransaction/AppStatusTransaction.h"

namespace {

using NOVA::CAppStatusTransaction;

struct Item {
  uint16_t type = 0;
  int16_t len = 0;
  std::string value;  // the value's bytes as sent
};

// Walks a client-information buffer: type and length big-endian, then 4 bytes for an integer
// item or `len` bytes for a text item.
std::vector<Item> Items(const char* data, int length) {
  static const std::vector<uint16_t> kText = {2, 4, 5, 6, 7, 8, 13, 14, 16, 17, 18, 25};
  std::vector<Item> items;
  int pos = 0;
  while (pos + 4 <= length) {
    Item item;
    item.type = static_cast<uint16_t>((static_cast<uint8_t>(data[pos]) << 8) | static_cast<uint8_t>(data[pos + 1]));
    item.len = static_cast<int16_t>((static_cast<uint8_t>(data[pos + 2]) << 8) | static_cast<uint8_t>(data[pos + 3]));
    pos += 4;
    const bool text = std::find(kText.begin(), kText.end(), item.type) != kText.end();
    const int size = text ? item.len : 4;
    item.value.assign(data + pos, static_cast<size_t>(size));
    pos += size;
    items.push_back(item);
  }
  return items;
}

std::vector<uint16_t> Types(const std::vector<Item>& items) {
  std::vector<uint16_t> types;
  for (const Item& i : items) types.push_back(i.type);
  return types;
}

class ExtraHandler : public NOVA::INovaComEventHandler {
public:
  bool GetAppStatusExtraBuffer(char* buffer, int* length) override {
    asked.push_back(*length);
    std::memcpy(buffer, "GAME", 4);
    *length = 4;
    return true;
  }
  std::vector<int> asked;
};

class AppStatusTransactionTest : public sdktest::DirectoryFixture {
protected:
  AppStatusTransactionTest() {
    Data()->m_loginResult.dwUin = 4242;
    Data()->m_loginResult.nAccountType = 4;
    Data()->m_loginResult.nDialogId = 0x1234;
    Data()->m_loginResult.OpenId() = std::string(70, 'o');
    Data()->m_loginResult.AccessToken() = std::string(300, 't');
    Data()->m_loginResult.nAccountValue = 9;
    Data()->m_loginResult.cIdentityKind = 5;
    Data()->m_userInfo.strChannelId = "77";
  }
  ~AppStatusTransactionTest() override { CAppStatusTransaction::DestroyInstance(); }
  CAppStatusTransaction* Status() { return CAppStatusTransaction::GetInstance(); }
  size_t CountSent(uint16_t id) {
    size_t n = 0;
    for (const auto& s : Sent()) n += s.id == id ? 1 : 0;
    return n;
  }
};

TEST_F(AppStatusTransactionTest, LoginCarriesItsItemsAndSaysHelloAtOnce) {
  ASSERT_EQ(Status()->NotifyLogin(), 0);
  ASSERT_EQ(Sent().size(), 2u);
  const sdktest::SentMsg& login = Sent()[0];
  EXPECT_EQ(login.id, 14700);
  EXPECT_EQ(login.type, 2);
  EXPECT_EQ(login.flag1, 0x00);
  EXPECT_EQ(login.flag2, 0x01);
  EXPECT_EQ(login.dialog, 0x1234);
  AppLoginSvr::CNotifyLogin para;
  ASSERT_EQ(ParaOf(login, para), 0);
  EXPECT_EQ(para.dwM_unUin, 4242u);
  EXPECT_EQ(para.iM_iAccountType, 4);
  EXPECT_EQ(para.nM_shGameID, kGameId);
  EXPECT_EQ(para.iM_iReserver, 0);
  const std::vector<Item> items = Items(para.szM_ucClinetDetailInfo, para.nM_shClinetInfoLen);
  EXPECT_EQ(Types(items), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 25}));
  ASSERT_EQ(items.size(), 18u);
  EXPECT_EQ(items[1].value, std::string(64, 'o')) << "the open id is cut to 64 bytes";
  EXPECT_EQ(items[2].value, std::string("\0\0\0\x09", 4));
  EXPECT_EQ(items[11].value, std::string("\0\0\0\x4d", 4)) << "channel 77";
  EXPECT_EQ(items[16].value, std::string("\0\0\0\x05", 4)) << "identity kind";
  EXPECT_EQ(items[17].len, 256);
  EXPECT_EQ(items[17].value, std::string(256, 't')) << "the token is cut to 256 bytes";
  for (uint16_t type : {1, 3, 9, 10, 11, 12, 15, 19}) {
    for (const Item& i : items) {
      if (i.type == type) {
        EXPECT_EQ(i.len, 4) << type;
      }
    }
  }

  AppLoginSvr::CLookoutHello hello;
  ASSERT_EQ(Sent()[1].id, 14702);
  ASSERT_EQ(ParaOf(Sent()[1], hello), 0);
  const std::vector<Item> helloItems = Items(hello.szM_ucClinetDetailInfo, hello.nM_shClinetInfoLen);
  EXPECT_EQ(Types(helloItems), std::vector<uint16_t>{2});
  EXPECT_EQ(helloItems[0].value, std::string(64, 'o'));
  EXPECT_EQ(hello.iM_iReserver, 0);
}

TEST_F(AppStatusTransactionTest, TwoLoginsLeaveOneHelloTimer) {
  ASSERT_EQ(Status()->NotifyLogin(), 0);
  ASSERT_EQ(Status()->NotifyLogin(), 0);
  EXPECT_EQ(CountSent(14702), 2u) << "one hello at once per login";
  const uint32_t interval = Data()->m_svrConfig.dwHeronHelloInterval;
  Advance(interval - 1);
  EXPECT_EQ(CountSent(14702), 2u);
  Advance(1);
  EXPECT_EQ(CountSent(14702), 3u) << "one timer fires, not two";
  Advance(interval);
  EXPECT_EQ(CountSent(14702), 4u);
}

TEST_F(AppStatusTransactionTest, LogoutStopsTheHelloAndGoesOutAlsoWithoutATimer) {
  ASSERT_EQ(Status()->NotifyLogOut(), 0) << "no timer runs yet";
  ASSERT_EQ(Status()->NotifyLogin(), 0);
  ASSERT_EQ(Status()->NotifyLogOut(), 0);
  EXPECT_EQ(Status()->GetHelloTimerId(), 0u);
  Advance(Data()->m_svrConfig.dwHeronHelloInterval * 3);
  EXPECT_EQ(CountSent(14702), 1u) << "only the hello of the login";
  ASSERT_EQ(CountSent(14701), 2u);
  AppLoginSvr::CNotifyLogOut para;
  ASSERT_EQ(ParaOf(Sent().back(), para), 0);
  EXPECT_EQ(Sent().back().type, 2);
  const std::vector<Item> items = Items(para.szM_ucClinetDetailInfo, para.nM_shClinetInfoLen);
  EXPECT_EQ(Types(items), (std::vector<uint16_t>{2, 3, 19}));
  EXPECT_EQ(para.nM_shClinetInfoLen, 68 + 8 + 8);
}

TEST_F(AppStatusTransactionTest, ServerTimeHelloHasReserveOneAndNoGameBlock) {
  ExtraHandler handler;
  Manager()->SetComEventHandler(&handler);
  ASSERT_EQ(Status()->RequestSayHello(), 0);
  ASSERT_EQ(Status()->RequestSyncSvrTime(), 0);
  Manager()->SetComEventHandler(nullptr);
  EXPECT_EQ(handler.asked, std::vector<int>{1024}) << "only the periodic hello asks the game";
  ASSERT_EQ(Sent().size(), 2u);
  AppLoginSvr::CLookoutHello periodic, sync;
  ASSERT_EQ(ParaOf(Sent()[0], periodic), 0);
  ASSERT_EQ(ParaOf(Sent()[1], sync), 0);
  EXPECT_EQ(periodic.iM_iReserver, 0);
  EXPECT_EQ(sync.iM_iReserver, 1);
  EXPECT_EQ(std::string(periodic.szM_ucGameInfo, static_cast<size_t>(periodic.nM_shGameInfoLen)), "GAME");
  EXPECT_EQ(sync.nM_shGameInfoLen, 0);
  // Apart from those two fields the hellos are the same bytes.
  periodic.iM_iReserver = 1;
  periodic.nM_shGameInfoLen = 0;
  char a[4096], b[4096];
  int16_t la = sizeof a, lb = sizeof b;
  ASSERT_EQ(periodic.Pack(a, la), 0);
  ASSERT_EQ(sync.Pack(b, lb), 0);
  EXPECT_EQ(std::string(a, static_cast<size_t>(la)), std::string(b, static_cast<size_t>(lb)));
}

TEST_F(AppStatusTransactionTest, OutsideTheLoggedInStageNothingGoesOutAndNoTimerStarts) {
  for (int stage : {1, 2}) {
    Data()->m_userInfo.nLoginStage = stage;
    EXPECT_EQ(Status()->NotifyLogin(), 123040010) << stage;
    EXPECT_EQ(Status()->RequestSyncSvrTime(), 123040010) << stage;
    EXPECT_EQ(Status()->GetHelloTimerId(), 0u) << stage;
  }
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
