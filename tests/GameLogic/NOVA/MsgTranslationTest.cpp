// The message translation: player records from player information and seat views, the
// bounds of lists and texts, the onlooker look-up, and the open-id item writer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/DateInfoData.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/NOVA/EventHandlerFixture.h"
#include "GameLogic/NOVA/GameMsgTranlateUitl.h"
#include "gen/GameLogic/GameSvrMsgPara/GameSvrMsgPara.h"
#include "sdk/NewMsgPara/CSWriteStream.h"

namespace {

namespace T = GameMsgTranlateUitl;

// Copies the value out of the raw bytes, which works at offsets that aren't aligned for the type.
// The caller must give the exact type and offset of the field.
template <class V>
V TranslatedAt(const unsigned char* bytes, int offset) {
  V value{};
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

// The entries are set up through Player and View, and the records that the translation sends are
// read back from the recorded channel messages by byte offset. Up to 32 entries fit.
class MsgTranslationTest : public ::testing::Test, public eventtest::EventHandlerFixture {
protected:
  MsgTranslationTest() : tlvs(new GameSvr::GameSvrTLV[32]) {}
  // The private-room flag lives in a shared store and changes the command of entering players, so
  // it is reset for the tests that follow.
  ~MsgTranslationTest() override { LMDataManager::GetInstancePtr()->getDateInfoData()->m_bIsPrivateRoom = false; }
  // The type 10001 marks the entry as player information, and View uses 10003 for a seat view. The
  // type has to match the part of stValue that is filled.
  void Player(int i, int32_t id, int16_t seat, uint32_t uin) {
    tlvs[i].nType = 10001;
    tlvs[i].stValue.stPlayerInfo.iPlayerID = id;
    tlvs[i].stValue.stPlayerInfo.nSeatID = seat;
    tlvs[i].stValue.stPlayerInfo.dwUin = uin;
  }
  void View(int i, int32_t id, int16_t seat) {
    tlvs[i].nType = 10003;
    tlvs[i].stValue.stViewSeatInfo.iPlayerID = id;
    tlvs[i].stValue.stViewSeatInfo.nSeatID = seat;
  }
  std::unique_ptr<GameSvr::GameSvrTLV[]> tlvs;
};

TEST_F(MsgTranslationTest, APlayerRecordTakesTheFieldsOfThePlayerInformation) {
  auto info = std::make_unique<GameSvr::GameSvrTlvPlayerInfo>();
  info->iPlayerID = 7;
  info->dwUin = 70007;
  info->nPlayerStatus = 2;
  info->nTableID = 11;
  info->nSeatID = 1;
  info->nNickLen = 70;  // longer than the record's field
  std::memset(info->szNick, 'n', sizeof info->szNick);
  info->chValue = 5;
  info->chSex = 'F';
  info->nLevel = -3;
  info->dwExperience = 1234;
  // The two halves differ, so a value cut to 32 bits or with its halves swapped would show.
  info->llBean = 0x0000000500000006LL;
  info->nHeartValue = 4;
  info->nTextLen = 2;
  std::memcpy(info->szText, "ok", 2);
  // The count claims 40 but the list has 32 places. The record must say 32, and its last id, 100 +
  // 31 = 131, lies at 248 + 31 * 4 = 372, right before the client type at 376.
  info->iAvatarSkillNum = 40;  // more than the list holds
  for (int i = 0; i < 32; ++i) info->aiAvatarSkillID[i] = 100 + i;
  info->iClientType = 9;
  info->nHeadUrlLen = 3;
  std::memcpy(info->szHeadUrl, "url", 3);
  info->llScore = -77;
  info->nVipInfoLen = 1;
  info->szVipInfo[0] = 0x41;
  info->iValue = 55;
  T::PlayerRecord record;
  T::ConvertPlayerInfo(record, *info);
  const unsigned char* r = record.bytes;
  EXPECT_EQ(TranslatedAt<int32_t>(r, 0), 7);
  EXPECT_EQ(TranslatedAt<uint32_t>(r, 4), 70007u);
  EXPECT_EQ(TranslatedAt<uint32_t>(r, 8), 0u);
  // The record has its own field order: the table comes at 12, the status at 14 and the seat at
  // 16.
  EXPECT_EQ(TranslatedAt<int16_t>(r, 12), 11);
  EXPECT_EQ(TranslatedAt<int16_t>(r, 14), 2);
  EXPECT_EQ(TranslatedAt<int16_t>(r, 16), 1);
  // The length is cut from 70 to 64 along with the text, so the name ends at 20 + 64 = 84, where
  // the next field begins.
  EXPECT_EQ(TranslatedAt<int16_t>(r, 18), 64);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 20), 64), std::string(64, 'n'));
  EXPECT_EQ(r[84], 5);
  EXPECT_EQ(r[85], 'F');
  // The two single bytes end at 86, and the level starts at 88, the next multiple of four.
  EXPECT_EQ(TranslatedAt<int32_t>(r, 88), -3);
  EXPECT_EQ(TranslatedAt<uint32_t>(r, 92), 1234u);
  EXPECT_EQ(TranslatedAt<int64_t>(r, 96), 0x0000000500000006LL);
  EXPECT_EQ(TranslatedAt<int16_t>(r, 104), 4);
  EXPECT_EQ(TranslatedAt<int16_t>(r, 106), 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 108), 2), "ok");
  EXPECT_EQ(TranslatedAt<int32_t>(r, 244), 32);
  EXPECT_EQ(TranslatedAt<int32_t>(r, 248 + 31 * 4), 131);
  EXPECT_EQ(TranslatedAt<int32_t>(r, 376), 9);
  EXPECT_EQ(TranslatedAt<int16_t>(r, 384), 3);
  EXPECT_EQ(TranslatedAt<int64_t>(r, 648), -77);
  EXPECT_EQ(TranslatedAt<int16_t>(r, 656), 1);
  EXPECT_EQ(r[658], 0x41);
  EXPECT_EQ(TranslatedAt<int32_t>(r, 724), 55);
}

TEST_F(MsgTranslationTest, ListsHoldNinePlayersAtMost) {
  for (int i = 0; i < 12; ++i) Player(i, 100 + i, 0, 1);
  GameSvr::GameSvrTlvPlayerInfo own;
  own.iPlayerID = 99;
  T::SendPlayerDataToGame(0, T::SC_USER_LIST, 12, tlvs.get(), false, nullptr);
  T::SendPlayerDataToGame(0, T::SC_USER_LIST, 12, tlvs.get(), true, &own);
  T::SendPlayerDataToGame(3, T::SC_USER_LIST, 12, tlvs.get(), true, &own);
  const auto& others = channelRecorder.others;
  ASSERT_EQ(others.size(), 3u);
  EXPECT_EQ(TranslatedAt<int32_t>(others[0].m_szData, 0), 9);
  // Records of 1760 bytes follow an 8-byte list head, so the ninth starts at 8 + 8 * 1760 = 14088.
  // Without an own player it holds the ninth entry, 100 + 8 = 108.
  EXPECT_EQ(TranslatedAt<int32_t>(others[0].m_szData, 8 + 8 * 1760), 108);
  EXPECT_EQ(TranslatedAt<int32_t>(others[1].m_szData, 0), 9);
  // The own player takes the first place and counts towards the nine, which leaves room for eight
  // entries, and the last record is therefore 107.
  EXPECT_EQ(TranslatedAt<int32_t>(others[1].m_szData, 8), 99);
  EXPECT_EQ(TranslatedAt<int32_t>(others[1].m_szData, 8 + 8 * 1760), 107);
  // A failure sends the list empty, with its result.
  EXPECT_EQ(TranslatedAt<int32_t>(others[2].m_szData, 0), 0);
  EXPECT_EQ(others[2].m_nResult, 3);
}

TEST_F(MsgTranslationTest, APlayerEnteringIsOneRecordAndEmptyOnFailure) {
  Player(0, 5, 1, 2);
  T::SendPlayerDataToGame(0, T::SC_USER_ENTER, 1, tlvs.get(), false, nullptr);
  T::SendPlayerDataToGame(7, T::SC_USER_ENTER, 1, tlvs.get(), false, nullptr);
  LMDataManager::GetInstancePtr()->getDateInfoData()->m_bIsPrivateRoom = true;
  // The same request as the first one, but the private-room flag turns the command from 40001 into
  // 40011.
  T::SendPlayerDataToGame(0, T::SC_USER_ENTER, 1, tlvs.get(), false, nullptr);
  const auto& others = channelRecorder.others;
  ASSERT_EQ(others.size(), 3u);
  EXPECT_EQ(others[0].m_nCmd, 40001);
  EXPECT_EQ(TranslatedAt<int32_t>(others[0].m_szData, 0), 5);
  EXPECT_EQ(others[1].m_nResult, 7);
  const unsigned char zero[1760] = {};
  // The command is still sent on failure, with its result and a record that is zero throughout its
  // 1760 bytes, so the receiver finds no stale player in it.
  EXPECT_EQ(0, std::memcmp(others[1].m_szData, zero, sizeof zero));
  EXPECT_EQ(others[2].m_nCmd, 40011);
}

TEST_F(MsgTranslationTest, TheOnlookerIsFoundAmongPlayersThenSeatsThenTheDefaultPlayer) {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  LMPlayerData* fallback = store->GetPlayerDataByChair(2);
  // This player belongs to the shared store, so its value is saved and put back after the two
  // sends.
  const uint32_t savedUin = fallback->m_uUin;
  Player(0, 1, 0, 1111);
  Player(1, 2, 0, 2222);  // the last player of that seat wins
  View(2, 30, 0);
  // No player information uses seat 2, so the uin for this onlooker depends on the default player:
  // 0 in the first send and 4444 in the second.
  View(3, 31, 2);
  fallback->m_uUin = 0;
  T::SendPlayerDataToGame(0, T::SC_VIEW_SEAT, 4, tlvs.get(), false, nullptr);
  fallback->m_uUin = 4444;
  T::SendPlayerDataToGame(0, T::SC_VIEW_SEAT, 4, tlvs.get(), false, nullptr);
  fallback->m_uUin = savedUin;
  const auto& others = channelRecorder.others;
  ASSERT_EQ(others.size(), 2u);
  EXPECT_EQ(others[0].m_nCmd, 40006);
  EXPECT_EQ(TranslatedAt<int32_t>(others[0].m_szData, 0), 2);
  EXPECT_EQ(TranslatedAt<int32_t>(others[0].m_szData, 8), 30);
  // The onlooker's uin sits at offset 8 of the record, a field that is zero in a plain player
  // record. Both players are on seat 0, and 2222 comes from the later one.
  EXPECT_EQ(TranslatedAt<uint32_t>(others[0].m_szData, 8 + 8), 2222u);
  EXPECT_EQ(TranslatedAt<uint32_t>(others[0].m_szData, 8 + 1760 + 8), 0u);
  EXPECT_EQ(TranslatedAt<uint32_t>(others[1].m_szData, 8 + 1760 + 8), 4444u);
}

TEST_F(MsgTranslationTest, TheReconnectInfoCarriesFour) {
  T::SendReConnectInfoToGame();
  const int32_t three = 3;
  T::SendReConnectValueToGame(&three);
  // A null value sends nothing, which is why three calls leave two messages.
  T::SendReConnectValueToGame(nullptr);
  const auto& others = channelRecorder.others;
  ASSERT_EQ(others.size(), 2u);
  EXPECT_EQ(others[0].m_nCmd, 40018);
  EXPECT_EQ(others[0].m_nDataLen, 4);
  EXPECT_EQ(TranslatedAt<int32_t>(others[0].m_szData, 0), 4);
  EXPECT_EQ(TranslatedAt<int32_t>(others[1].m_szData, 0), 3);
}

TEST_F(MsgTranslationTest, TheOpenIdItemIsTypeLengthAndText) {
  char buffer[16] = {};
  NOVA::CSWriteStream stream(buffer, sizeof buffer);
  EXPECT_TRUE(T::writeOpenIdItem(&stream, "ABCD", 4));
  EXPECT_EQ(stream.Error(), 0);
  // The length is given because the text contains zero bytes. The literal is split because A to D
  // are hex digits and would otherwise become part of the \x04 escape.
  EXPECT_EQ(std::string(buffer, 8), std::string("\x00\x02\x00\x04"
                                                "ABCD",
                                                8));
  // An empty text is valid and writes just the four bytes of type and length, which brings the
  // stream to 12.
  EXPECT_TRUE(T::writeOpenIdItem(&stream, "", 0));
  EXPECT_EQ(stream.Written(), 12);
  EXPECT_FALSE(T::writeOpenIdItem(nullptr, "x", 1));
  EXPECT_FALSE(T::writeOpenIdItem(&stream, nullptr, 1));
  // No room: the stream keeps the error.
  EXPECT_TRUE(T::writeOpenIdItem(&stream, "XYZ", 3));
  EXPECT_NE(stream.Error(), 0);
}

}  // namespace
