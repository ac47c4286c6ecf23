// The SDK's own message families of the game and directory servers: exact encodings, the
// limits of lengths and counts, bodies that end early, and the dump rules of each family.
// The generic registry suite (tests/tools) runs every structure through random round trips;
// these cases pin the bytes and the family settings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gen/sdk/AppLoginSvr/AppLoginMsgPara.h"
#include "gen/sdk/AppQuickGameSvr/AppQuickGameMsgPara.h"
#include "gen/sdk/AppStatus/AppStatusMsgPara.h"
#include "gen/sdk/BookRouter/BookRouterPara.h"
#include "gen/sdk/MissionSvr/MissionMsgPara.h"
#include "gen/sdk/NOVAPARA/NOVA_GameSvrMsgPara.h"
#include "gen/sdk/NotifyClientExeCmd/NotifyClientExeCmdMsgPara.h"
#include "gen/sdk/UnlockSvr/UnlockMsgPara.h"
#include "sdk/NewMsgPara/CodecResult.h"
#include "sdk/NewMsgPara/NRX/HeronSvrPara/InitQuickGamePara.h"
#include "support/TempDir.h"

#include "MsgBytes.h"

namespace {

using msgtest::Dumped;
using msgtest::H;
using msgtest::Packed;
using msgtest::PackedRecord;
using msgtest::UnpackBody;
using msgtest::UnpackRecord;

// Mode 3 (search by scene), 5 (search by node) or another mode of the quick-game search.
AppQuickGameSvr::TSearchInfo Search(int32_t mode) {
  AppQuickGameSvr::TSearchInfo s;
  s.iClientVersion = 0x02110005;
  s.iClientType = 13;
  s.iAppID = 1053;
  s.nGameID = 1053;
  s.iSearchType = mode;
  s.chSearchConditionLen = 99;  // the packer writes the member's size whatever this holds
  s.stSearchTypeDefinedCondition.construct(mode);
  if (mode == 3) {
    s.stSearchTypeDefinedCondition.stSearchCondition.dwSceneID = 0xFFFFFFFFu;
    s.stSearchTypeDefinedCondition.stSearchCondition.iExpectAppID = 1053;
  } else if (mode == 5) {
    s.stSearchTypeDefinedCondition.stSearchByNode.dwNodeID = 77;
    s.stSearchTypeDefinedCondition.stSearchByNode.iExpectAppID = 1053;
    s.stSearchTypeDefinedCondition.stSearchByNode.nExpectGameID = 1053;
    s.stSearchTypeDefinedCondition.stSearchByNode.iReserver = -1;
  }
  return s;
}

const char* const kSearchHead = "02110005 0000000d 0000041d 041d 00 64";

std::string Hex(const std::string& bytes) { return lmtest::Hex(bytes); }

TEST(SdkMsgFamilies, ExactEncodings) {
  struct Case {
    const char* what;
    std::string (*encode)(int* rc);
    std::string expected;
  };
  const Case kCases[] = {
      {"login notice without items",
       [](int* rc) {
         AppLoginSvr::CNotifyLogin m;
         m.dwM_unUin = 0x01020304;
         m.iM_iAccountType = 2;
         m.nM_shGameID = 1053;
         m.nM_shClientType = 13;
         m.iM_iVersion = 0x02110005;
         for (int i = 0; i < 16; ++i) m.szM_szConfileMd5[i] = static_cast<uint8_t>(0xA0 + i);
         return Packed(m, rc);
       },
       H("0028 01020304 00000002 041d 000d 02110005 a0a1a2a3a4a5a6a7a8a9aaabacadaeaf 0000 00000000")},
      {"ready request without extras",
       [](int* rc) {
         NOVAPARA::CRequestReadyRZPara m;
         m.nRoomID = 5;
         m.nTableID = 7;
         return Packed(m, rc);
       },
       H("000a 0000 0005 0007 0000")},
      {"stand-up request",
       [](int* rc) {
         NOVAPARA::CRequestStandUpRZPara m;
         m.dwStandUpValue = 1;
         m.nRoomID = 5;
         return Packed(m, rc);
       },
       H("0008 00000001 0005")},
      {"logout request",
       [](int* rc) {
         NOVAPARA::CRequestLogoutRZPara m;
         return Packed(m, rc);
       },
       H("0004 0000")},
      {"server-information request",
       [](int* rc) {
         NOVAPARA::CRequestSvrInfoRZPara m;
         m.wInfoType = 2;
         return Packed(m, rc);
       },
       H("0004 0002")},
      {"mission login request",
       [](int* rc) {
         MissionSvr::CReqMissionLoginPara m;
         m.dwUin = 0x01020304;
         m.iMissionClientType = 13;
         m.iVersionNumber = 0x02110005;
         return Packed(m, rc);
       },
       H("001a 01020304 00000000 0000000d 02110005 00000000 00000000")},
      {"mission login reply",
       [](int* rc) {
         MissionSvr::CRspMissionLoginPara m;
         m.dwUin = 0x01020304;
         m.iTransparent = 7;
         return Packed(m, rc);
       },
       H("000c 0000 01020304 00000007")},
      {"empty client report, account kind unset",
       [](int* rc) {
         AppStatus::CReportClientInfo m;
         m.dwUin = 0x01020304;
         m.nClientType = 13;
         m.nGameID = 1053;
         m.dwTlvType = 1;
         return Packed(m, rc);
       },
       H("001e 01020304 ffffffff 000d 041d 0000 00000001 00000000 00000000 0000")},
      {"integer client item",
       [](int* rc) {
         AppLoginSvr::TClientInfoTLV item;
         item.wType = 3;
         item.stValue.construct(3);
         item.stValue.stInt.nLen = 4;
         item.stValue.stInt.dwValue = 0x11223344;
         return PackedRecord(item, rc);
       },
       H("0003 0004 11223344")},
      {"client item of type 20: its type alone",
       [](int* rc) {
         AppLoginSvr::TClientInfoTLV item;
         item.wType = 20;
         return PackedRecord(item, rc);
       },
       H("0014")},
      {"search by scene, mode 3",
       [](int* rc) {
         AppQuickGameSvr::TSearchInfo s = Search(3);
         return PackedRecord(s, rc);
       },
       H(std::string(kSearchHead) + "00000003 0c ffffffff 0000041d 0000 0000")},
      {"search by node, mode 5",
       [](int* rc) {
         AppQuickGameSvr::TSearchInfo s = Search(5);
         return PackedRecord(s, rc);
       },
       H(std::string(kSearchHead) + "00000005 0e 0000004d 0000041d 041d ffffffff")},
      {"search without condition, mode 0",
       [](int* rc) {
         AppQuickGameSvr::TSearchInfo s = Search(0);
         return PackedRecord(s, rc);
       },
       H(std::string(kSearchHead) + "00000000 00")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    int rc = -100;
    const std::string bytes = c.encode(&rc);
    EXPECT_EQ(NRX_OK, rc);
    EXPECT_EQ(Hex(c.expected), Hex(bytes));
  }
}

TEST(SdkMsgFamilies, SearchConditionSizeReadsBack) {
  // The size the packer wrote is a check on the way back, and the member decodes.
  for (int32_t mode : {3, 5, 0}) {
    AppQuickGameSvr::TSearchInfo s = Search(mode);
    int rc = -100;
    const std::string bytes = PackedRecord(s, &rc);
    ASSERT_EQ(NRX_OK, rc);
    AppQuickGameSvr::TSearchInfo back;
    uint32_t used = 0;
    ASSERT_EQ(NRX_OK, UnpackRecord(back, bytes, &used)) << mode;
    EXPECT_EQ(bytes.size(), used);
    EXPECT_EQ(static_cast<int>(bytes.size()) - 21, back.chSearchConditionLen);
    if (mode == 5) {
      EXPECT_EQ(-1, back.stSearchTypeDefinedCondition.stSearchByNode.iReserver);
    }
  }
}

// Each limit case decodes (or packs) one input and describes what it kept.
struct LimitCase {
  const char* what;
  int (*run)(std::string* kept);
  int code;
  const char* kept;
};

std::string Fields(std::initializer_list<std::pair<const char*, long long>> fields) {
  std::string out;
  for (const auto& f : fields) {
    if (!out.empty()) out += ' ';
    out += std::string(f.first) + "=" + std::to_string(f.second);
  }
  return out;
}

// The player state up to its value count: table 12, state 13 just before the count.
const char* const kPlayerStateHead =
    "00000001 00000002 0003 000c 0005 0000 06 07 0008 00000009 000000000000000a 000b 0000 "
    "0000000c 0000000d";

TEST(SdkMsgFamilies, LimitsStopWithTheirCodeAndKeepWhatWasRead) {
  const LimitCase kCases[] = {
      {"login reply with 33 extras",
       [](std::string* kept) {
         NOVAPARA::CResponseLoginRZPara m;
         const int rc = UnpackBody(m, H("00000005 0000 00000000 ffff 00000000 00000000 00000000 00000009 "
                                        "00000003 0021"));
         *kept = Fields({{"iResultID", m.iResultID},
                         {"dwDialogID", m.dwDialogID},
                         {"dwLoginValue7", m.dwLoginValue7},
                         {"nTLVNum", m.nTLVNum}});
         return rc;
       },
       NRX_COUNT_ABOVE_MAX, "iResultID=5 dwDialogID=9 dwLoginValue7=3 nTLVNum=33"},
      {"room-event notification with 33 events",
       [](std::string* kept) {
         NOVAPARA::CNotifyGameEvent2ClientRZPara m;
         const int rc = UnpackBody(m, H("0021 00000005"));
         *kept = Fields({{"nEventNum", m.nEventNum}, {"iEventID", m.astEvents[0].iEventID}});
         return rc;
       },
       NRX_COUNT_ABOVE_MAX, "nEventNum=33 iEventID=-1"},
      {"room event with 5 extras",
       [](std::string* kept) {
         NOVAPARA::CNotifyGameEvent2ClientRZPara m;
         const int rc = UnpackBody(m, H("0001 00000006 00000001 0002 0003 0004 0005"));
         *kept = Fields({{"iEventID", m.astEvents[0].iEventID},
                         {"wEventValue4", m.astEvents[0].wEventValue4},
                         {"nTLVNum", m.astEvents[0].nTLVNum}});
         return rc;
       },
       NRX_COUNT_ABOVE_MAX, "iEventID=6 wEventValue4=4 nTLVNum=5"},
      {"player state with 33 values",
       [](std::string* kept) {
         NOVAPARA::TGameSvrPlayerState s;
         const int rc = UnpackRecord(s, H(std::string(kPlayerStateHead) + "00000021 00000001"));
         *kept = Fields({{"nTableID", s.nTableID}, {"dwState13", s.dwState13}, {"iValueNum", s.iValueNum}});
         return rc;
       },
       NRX_COUNT_ABOVE_MAX, "nTableID=12 dwState13=13 iValueNum=33"},
      {"player state with -1 values",
       [](std::string* kept) {
         NOVAPARA::TGameSvrPlayerState s;
         const int rc = UnpackRecord(s, H(std::string(kPlayerStateHead) + "ffffffff 00000001"));
         *kept = Fields({{"nTableID", s.nTableID}, {"iValueNum", s.iValueNum}});
         return rc;
       },
       NRX_NEGATIVE_COUNT, "nTableID=12 iValueNum=-1"},
      {"tagged value of type 7 and length 10: nothing read after its head",
       [](std::string* kept) {
         NOVAPARA::TTaggedValue v;
         uint32_t used = 0;
         const int rc = UnpackRecord(v, H("0007 000a 00112233445566778899"), &used);
         *kept = Fields({{"nType", v.nType}, {"nLen", v.nLen}, {"used", used}});
         return rc;
       },
       NRX_OK, "nType=7 nLen=10 used=4"},
      {"tagged value longer than the input, though its member fits",
       [](std::string* kept) {
         NOVAPARA::TTaggedValue v;
         const int rc = UnpackRecord(v, H("0002 0005 7f"));
         *kept = Fields({{"nType", v.nType}, {"nLen", v.nLen}, {"chValue", v.stMember.stByte.chValue}});
         return rc;
       },
       NRX_SHORT_INPUT, "nType=2 nLen=5 chValue=0"},
      {"tagged value with a negative length",
       [](std::string* kept) {
         NOVAPARA::TTaggedValue v;
         const int rc = UnpackRecord(v, H("0002 ffff 7f"));
         *kept = Fields({{"nLen", v.nLen}});
         return rc;
       },
       NRX_SHORT_INPUT, "nLen=-1"},
      {"recommended-room reply with condition size 0x80, enough bytes after",
       [](std::string* kept) {
         AppQuickGameSvr::CRspRecommandRoom m;
         const int rc = UnpackBody(m, H(std::string("00") + kSearchHead + "00000003 80") + std::string(200, '\0'));
         *kept = Fields({{"iSearchType", m.stSearchInfo.iSearchType},
                         {"chSearchConditionLen", m.stSearchInfo.chSearchConditionLen}});
         return rc;
       },
       NRX_SHORT_INPUT, "iSearchType=3 chSearchConditionLen=-128"},
      {"129 transparent bytes",
       [](std::string* kept) {
         AppQuickGameSvr::CReqRecommandRoom m;
         const int rc = UnpackBody(m, H("81") + std::string(129 + 21, '\0'));
         *kept = Fields({{"bTransplatomLength", m.bTransplatomLength}, {"iSearchType", m.stSearchInfo.iSearchType}});
         return rc;
       },
       NRX_COUNT_ABOVE_MAX, "bTransplatomLength=129 iSearchType=1"},
      {"seat state of 9 bytes",
       [](std::string* kept) {
         NOVAPARA::TSeatStateInfo s;
         const int rc = UnpackRecord(s, H("000c 0001 0002 0003 00"));
         *kept = Fields({{"nTableID", s.nTableID}, {"wSeatState3", s.wSeatState3}, {"wSeatState4", s.wSeatState4}});
         return rc;
       },
       NRX_SHORT_INPUT, "nTableID=12 wSeatState3=3 wSeatState4=0"},
      {"pop-up title of 257 bytes",
       [](std::string* kept) {
         NotifyClientExeCmd::CNotifyClientExeCommond m;
         const int rc = UnpackBody(m, H("000000c9 00000000 0001 0002 0101") + std::string(257, 'x'));
         *kept = Fields({{"iFirstLvlCmd", m.iFirstLvlCmd},
                         {"nType", m.stValue.stPopUpInfo.nType},
                         {"nTitleLen", m.stValue.stPopUpInfo.nTitleLen}});
         return rc;
       },
       NRX_COUNT_ABOVE_MAX, "iFirstLvlCmd=201 nType=2 nTitleLen=257"},
      {"string item of 70 bytes",
       [](std::string* kept) {
         AppLoginSvr::TClientInfoTLV item;
         item.wType = 6;
         item.stValue.construct(6);
         item.stValue.stStr.nLen = 70;
         int rc = -100;
         *kept = Hex(PackedRecord(item, &rc));
         return rc;
       },
       NRX_COUNT_ABOVE_MAX, "00060046"},
      {"report record with 17 integers",
       [](std::string* kept) {
         AppStatus::TSNSFLowSpecInfo r;
         r.nSNSFLowReportIntNum = 17;
         int rc = -100;
         *kept = Hex(PackedRecord(r, &rc));
         return rc;
       },
       NRX_COUNT_ABOVE_MAX, "000000000011"},
      {"login notice with an item field of 1025 bytes",
       [](std::string* kept) {
         AppLoginSvr::CNotifyLogin m;
         m.nM_shClinetInfoLen = 1025;
         int rc = -100;
         *kept = std::to_string(Packed(m, &rc).size());
         return rc;
       },
       NRX_COUNT_ABOVE_MAX, "36"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string kept;
    EXPECT_EQ(c.code, c.run(&kept));
    EXPECT_EQ(c.kept, kept);
  }
}

TEST(SdkMsgFamilies, ShortBodiesEndingAtAFieldAreAccepted) {
  struct Case {
    const char* what;
    int (*run)(std::string* kept);
    const char* kept;
  };
  const Case kCases[] = {
      {"login reply ending after the dialog id",
       [](std::string* kept) {
         NOVAPARA::CResponseLoginRZPara m;
         const int rc = UnpackBody(m, H("00000000 0000 00000001 0002 00000003 00000004 00000005 00000009"));
         *kept = Fields({{"dwDialogID", m.dwDialogID},
                         {"dwLoginValue7", m.dwLoginValue7},
                         {"nTLVNum", m.nTLVNum},
                         {"dwLoginValue11", m.dwLoginValue11}});
         return rc;
       },
       "dwDialogID=9 dwLoginValue7=1000 nTLVNum=0 dwLoginValue11=4294967295"},
      {"sit-down reply ending after the seat",
       [](std::string* kept) {
         NOVAPARA::CResponseSitDownRZPara m;
         const int rc = UnpackBody(m, H("00000000 0000 0001 0003 0002"));
         *kept = Fields({{"nTableID", m.nTableID},
                         {"nSeatID", m.nSeatID},
                         {"wSitValue4", m.wSitValue4},
                         {"wSitValue6", m.wSitValue6},
                         {"nTLVNum", m.nTLVNum}});
         return rc;
       },
       "nTableID=3 nSeatID=2 wSitValue4=0 wSitValue6=0 nTLVNum=0"},
      {"hello ending after its items",
       [](std::string* kept) {
         AppLoginSvr::CLookoutHello m;
         const int rc = UnpackBody(
             m, H("01020304 00000002 041d 000d 02110005 00000000000000000000000000000000 00000001 0002 0102"));
         *kept = Fields({{"iM_iReserver", m.iM_iReserver},
                         {"nM_shClinetInfoLen", m.nM_shClinetInfoLen},
                         {"nM_shGameInfoLen", m.nM_shGameInfoLen}});
         return rc;
       },
       "iM_iReserver=1 nM_shClinetInfoLen=2 nM_shGameInfoLen=0"},
      {"recommended-room reply ending after its result",
       [](std::string* kept) {
         AppQuickGameSvr::CRspRecommandRoom m;
         const int rc = UnpackBody(m, H(std::string("00") + kSearchHead +
                                        "00000003 0c ffffffff 0000041d 0000 0000 "
                                        "00000000 0000 00000010 0000041d 0007 0008 0009"));
         *kept = Fields({{"nSvrID", m.stSearchResultInfo.nSvrID},
                         {"nRoomID", m.stSearchResultInfo.nRoomID},
                         {"nExtBufLen", m.nExtBufLen},
                         {"bIsLocked", m.bIsLocked},
                         {"nLockRoomID", m.nLockRoomID}});
         return rc;
       },
       "nSvrID=7 nRoomID=8 nExtBufLen=0 bIsLocked=0 nLockRoomID=0"},
      {"command 101 ending after its text",
       [](std::string* kept) {
         NotifyClientExeCmd::CNotifyClientExeCommond m;
         const int rc = UnpackBody(m, H("00000065 00000002 0010 00000005 00000006 02 000a") + "0123456789");
         const auto& v = m.stValue.stReLoginSpecInfo;
         *kept = Fields({{"iFirstErrCode", v.iFirstErrCode},
                         {"nErrMsgLen", v.nErrMsgLen},
                         {"bTraceCodeFormat", v.bTraceCodeFormat},
                         {"iPunishEndTimestamp", v.iPunishEndTimestamp}});
         return rc;
       },
       "iFirstErrCode=5 nErrMsgLen=10 bTraceCodeFormat=1 iPunishEndTimestamp=0"},
      {"command 300: no value",
       [](std::string* kept) {
         NotifyClientExeCmd::CNotifyClientExeCommond m;
         const int rc = UnpackBody(m, H("0000012c 00000001 0000"));
         *kept = Fields({{"iFirstLvlCmd", m.iFirstLvlCmd}, {"iSecLvlCmd", m.iSecLvlCmd}, {"nValueLen", m.nValueLen}});
         return rc;
       },
       "iFirstLvlCmd=300 iSecLvlCmd=1 nValueLen=0"},
      {"command -100: no value",
       [](std::string* kept) {
         NotifyClientExeCmd::CNotifyClientExeCommond m;
         const int rc = UnpackBody(m, H("ffffff9c 00000001 0004 00000007"));
         *kept = Fields({{"iFirstLvlCmd", m.iFirstLvlCmd}, {"nValueLen", m.nValueLen}});
         return rc;
       },
       "iFirstLvlCmd=-100 nValueLen=4"},
      {"server time ending after the three leading fields",
       [](std::string* kept) {
         NotifyClientExeCmd::CNotifyClientExeCommond m;
         const int rc = UnpackBody(m, H("000000c8 00000000 0004"));
         *kept = Fields({{"iISysTime", m.stValue.stSysTimeInfo.iISysTime}});
         return rc;
       },
       "iISysTime=0"},
      {"mission reply of 2 bytes",
       [](std::string* kept) {
         MissionSvr::CRspMissionLoginPara m;
         const int rc = UnpackBody(m, H("0007"));
         *kept = Fields({{"nResultID", m.nResultID}, {"dwUin", m.dwUin}, {"iTransparent", m.iTransparent}});
         return rc;
       },
       "nResultID=7 dwUin=0 iTransparent=0"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string kept;
    EXPECT_EQ(NRX_OK, c.run(&kept));
    EXPECT_EQ(c.kept, kept);
  }
}

TEST(SdkMsgFamilies, RecommendedRoomReplyStartsFromItsTableValues) {
  AppQuickGameSvr::CRspRecommandRoom m;
  ASSERT_EQ(NRX_OK, UnpackBody(m, H(std::string("00") + kSearchHead +
                                    "00000005 0e 0000004d 0000041d 041d ffffffff "
                                    "00000000 0000 00000010 0000041d 0007 0008 0009 0000 01 0001 0002 0003")));
  ASSERT_EQ(1, m.bIsLocked);
  ASSERT_EQ(NRX_OK, AppQuickGameSvr::InitQuickGamePara(m));
  AppQuickGameSvr::CRspRecommandRoom fresh;
  int rc = -100;
  const std::string initial = Packed(fresh, &rc);
  EXPECT_EQ(Hex(initial), Hex(Packed(m, &rc)));
  // Client type -1, maximum percentage 100, search type 1 (a zero scene condition), room -1.
  EXPECT_EQ(Hex(H("0041 00 00000000 ffffffff 00000000 0000 00 64 00000001 0c 00000000 00000000 0000 0000 "
                  "00000000 0000 00000000 00000000 0000 ffff 0000 0000 00 0000 0000 0000")),
            Hex(initial));
}

TEST(SdkMsgFamilies, SelectedCommandStartsFromItsDefaults) {
  // The value area is shared by the members: a pop-up read before leaves bytes where the
  // re-login notice's fields lie, and selecting the notice sets its defaults first.
  NotifyClientExeCmd::CNotifyClientExeCommond m;
  ASSERT_EQ(NRX_OK, UnpackBody(m, H("000000c9 00000000 0000 7777 0000 0000 0000 55 0000 66")));
  ASSERT_EQ(NRX_OK, UnpackBody(m, H("00000066 00000000 0000 00000009")));
  const auto& v = m.stValue.stReLoginSpecInfo;
  EXPECT_EQ(Fields({{"iFirstErrCode", 9}, {"iSecErrCode", 0}, {"bErrMsgCodeFormat", 1}, {"nErrMsgLen", 0}}),
            Fields({{"iFirstErrCode", v.iFirstErrCode},
                    {"iSecErrCode", v.iSecErrCode},
                    {"bErrMsgCodeFormat", v.bErrMsgCodeFormat},
                    {"nErrMsgLen", v.nErrMsgLen}}));
}

TEST(SdkMsgFamilies, GameDataNear32KiBDecodesAgainstItsTrueLength) {
  // 32,766 data bytes make a total of 32,772: above what a signed 16-bit length holds.
  std::string framed = H("0000 7ffe") + std::string(32766, '\x5a');
  framed[0] = static_cast<char>(framed.size() >> 8);
  framed[1] = static_cast<char>(framed.size() & 0xFF);
  NOVAPARA::CNotifyGameDataRZPara m;
  ASSERT_EQ(NRX_OK, m.Unpack(framed.data(), static_cast<int16_t>(static_cast<uint16_t>(framed.size()))));
  EXPECT_EQ(32766, m.nDataLen);
  EXPECT_EQ('\x5a', m.szData[32765]);
  // Packing so much passes the packing room: refused, as the client never sends it.
  std::vector<char> out(40000);
  int16_t length = 32767;
  EXPECT_EQ(NRX_NO_ROOM, m.Pack(out.data(), length));
}

TEST(SdkMsgFamilies, DumpsFollowEachFamilysRules) {
  AppQuickGameSvr::CReqRecommandRoom req;
  req.bTransplatomLength = 1;
  req.szTransplatomBuffer[0] = static_cast<char>(0x9c);
  req.stSearchInfo = Search(3);
  int rc = -100;
  EXPECT_EQ(
      "[bTransplatomLength]: 0x01\n"
      "[szTransplatomBuffer][0 : 0]: 0xffffff9c\n"
      "[stSearchInfo]\n"
      "    [iClientVersion]: 34668549\n"
      "    [iClientType]: 13\n"
      "    [iAppID]: 1053\n"
      "    [nGameID]: 1053\n"
      "    [chMiniOnlinePercent]: 0x00\n"
      "    [chMaxOnlinePercent]: 0x64\n"
      "    [iSearchType]: 3\n"
      "    [chSearchConditionLen]: 0x63\n"
      "    [stSearchTypeDefinedCondition]\n"
      "        [stSearchCondition]\n"
      "            [dwSceneID]: 4294967295\n"
      "            [iExpectAppID]: 1053\n"
      "            [nSvrID]: 0\n"
      "            [nRoomID]: 0\n",
      Dumped(req, &rc));
  EXPECT_EQ(NRX_OK, rc);

  NotifyClientExeCmd::CNotifyClientExeCommond cmd;
  ASSERT_EQ(NRX_OK, UnpackBody(cmd, H("000000ca 00000000 0000 00000001 00000000 01 0002 ff01 02 0001 80 00000000")));
  EXPECT_EQ(
      "[iFirstLvlCmd]: 202\n"
      "[iSecLvlCmd]: 0\n"
      "[nValueLen]: 0\n"
      "[stValue]\n"
      "    [stForceVerifyInfo]\n"
      "        [iFirstErrCode]: 1\n"
      "        [iSecErrCode]: 0\n"
      "        [bErrMsgCodeFormat]: 1\n"
      "        [nErrMsgLen]: 2\n"
      "        [szErrMsg][0 : 1]: 255 1\n"
      "        [bTraceCodeFormat]: 2\n"
      "        [nTraceLen]: 1\n"
      "        [szTraceId][0 : 0]: 0xffffff80\n"
      "        [iPunishEndTimestamp]: 0\n",
      Dumped(cmd, &rc));
  EXPECT_EQ(NRX_OK, rc);

  // A command without member stops after the heading of its value.
  ASSERT_EQ(NRX_OK, UnpackBody(cmd, H("0000012c 00000000 0001")));
  EXPECT_EQ("[iFirstLvlCmd]: 300\n[iSecLvlCmd]: 0\n[nValueLen]: 1\n[stValue]\n", Dumped(cmd, &rc));

  // The unlock family prints its fixed blocks' bytes sign-extended.
  UnlockSvr::CRspUnlock unlock;
  unlock.szTransparent[15] = -1;
  const std::string text = Dumped(unlock, &rc);
  EXPECT_NE(std::string::npos, text.find("[szTransparent][0 : 15]: 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 "
                                         "0x00 0x00 0x00 0x00 0x00 0x00 0x00 0xffffffff\n"))
      << text;

  // So does the route-booking family with its byte strings.
  BookRouter::CRspBookPara book;
  book.wRouteInfoLen = 1;
  book.szRouteInfoBuf[0] = static_cast<char>(0x80);
  EXPECT_NE(std::string::npos, Dumped(book, &rc).find("[szRouteInfoBuf][0 : 0]: 0xffffff80\n"));
}

TEST(SdkMsgFamilies, GameServerClassesDumpNothing) {
  // A dump would refuse the count above its maximum; the game-server family keeps the base
  // slot, which renders nothing and so has nothing to refuse.
  NOVAPARA::CResponseLoginRZPara login;
  login.nTLVNum = 33;
  NOVA::CMsgPara& gameServer = login;
  EXPECT_EQ(NRX_OK, gameServer.Visualize(0));

  AppQuickGameSvr::CRspRecommandRoom room;
  room.nExtBufLen = 257;
  NOVA::CMsgPara& quickGame = room;
  EXPECT_EQ(NRX_COUNT_ABOVE_MAX, quickGame.Visualize(0));
}

TEST(SdkMsgFamilies, ClonesCopyExtrasAndEvents) {
  NOVAPARA::CNotifyGameEvent2ClientRZPara m;
  m.nEventNum = 1;
  m.astEvents[0].iEventID = 5;
  m.astEvents[0].nTLVNum = 1;
  m.astEvents[0].astTLVs[0].setValue(10001, "abc", 3);
  std::unique_ptr<NOVA::CMsgPara> copy = m.Clone();
  m.astEvents[0].astTLVs[0].setValue(1, "zz", 2);
  auto* c = static_cast<NOVAPARA::CNotifyGameEvent2ClientRZPara*>(copy.get());
  ASSERT_EQ(3, c->astEvents[0].astTLVs[0].length());
  EXPECT_EQ(10001, c->astEvents[0].astTLVs[0].type());
  EXPECT_EQ(0, std::memcmp("abc", c->astEvents[0].astTLVs[0].value(), 3));
}

template <class M>
int DecodeWhole(const std::string& body, uint32_t* used) {
  M m;
  return m.unpack(body.data(), static_cast<uint32_t>(body.size()), used, 0);
}

TEST(SdkMsgFamilies, FuzzSeedsOfReceivedMessagesAreWholeEncodings) {
  struct Seed {
    const char* file;
    int (*decode)(const std::string& body, uint32_t* used);
  };
  const Seed kSeeds[] = {
      {"gamesvr_login_reply", &DecodeWhole<NOVAPARA::CResponseLoginRZPara>},
      {"gamesvr_logout_reply", &DecodeWhole<NOVAPARA::CResponseLogoutRZPara>},
      {"gamesvr_sitdown_reply", &DecodeWhole<NOVAPARA::CResponseSitDownRZPara>},
      {"gamesvr_room_events", &DecodeWhole<NOVAPARA::CNotifyGameEvent2ClientRZPara>},
      {"gamesvr_viewseat_reply", &DecodeWhole<NOVAPARA::CResponseViewSeatRZPara>},
      {"gamesvr_game_data", &DecodeWhole<NOVAPARA::CNotifyGameDataRZPara>},
      {"quickgame_room_reply", &DecodeWhole<AppQuickGameSvr::CRspRecommandRoom>},
      {"unlock_reply", &DecodeWhole<UnlockSvr::CRspUnlock>},
      {"mission_login_reply", &DecodeWhole<MissionSvr::CRspMissionLoginPara>},
      {"mission_logout_reply", &DecodeWhole<MissionSvr::CRspMissionLogoutPara>},
      {"client_command_popup", &DecodeWhole<NotifyClientExeCmd::CNotifyClientExeCommond>},
  };
  for (const auto& s : kSeeds) {
    SCOPED_TRACE(s.file);
    const std::string bytes = lmtest::ReadFile(lmtest::SourceDir() + "/fuzz/corpus/nrx_unpack/" + s.file);
    ASSERT_GT(bytes.size(), 4u);
    // Behind the 4-byte structure hash, one body that decodes whole.
    const std::string body = bytes.substr(4);
    uint32_t used = 0;
    EXPECT_EQ(NRX_OK, s.decode(body, &used));
    EXPECT_EQ(body.size(), used);
  }
}

}  // namespace
