// The configuration unit against the loopback directory: the lobby's customised-configuration
// request as the directory receives it, a reply the directory serves written and read, a group
// reply handed on, and a configuration download the directory serves re-read with its events.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/Config/Md5.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyWorld.h"
#include "support/StuffAnswer.h"

namespace {

using namespace CustomizeConfigMsgPara;
using NLogic::CBehaviorConfigFile;

// The digest comes back as 16 raw bytes, not hex text, so it can be copied into or compared with
// the szMd5 field of a message. The explicit length matters because a digest may hold zero bytes.
std::string ConfigDigest(const std::string& bytes) {
  Md5 md5;
  md5.update(bytes.data(), bytes.size());
  unsigned char digest[16];
  md5.finish(digest);
  return std::string(reinterpret_cast<const char*>(digest), 16);
}

// Each test begins with a logged-in lobby and the unit under test in config. A failed ASSERT in
// SetUp skips the test body, so the tests use config without checking it again.
class ConfigFileWorldTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    config = Unit<CBehaviorConfigFile>();
    ASSERT_NE(config, nullptr) << "the lobby's first unit";
  }
  CBehaviorConfigFile* config = nullptr;
};

TEST_F(ConfigFileWorldTest, TheLobbysRequestReachesTheDirectoryWithTheDigestsOfTheOnlineCopies) {
  const std::string remind = "[RemindConfig]\nVersion=4\n";
  // Written before the request, since the request carries the digest of this text. Of the five ids
  // asked for below, the first, 60004, is the one with an online copy here, so its digest length
  // is 16 and the other four have length 0.
  dir.write("Config/RemindConfig_OL.ini", remind);
  auto* request = Unit<NLogic::ICustomizedConfigRequest>();
  ASSERT_NE(request, nullptr);
  request->requestCustomizedConfig({60004, 60002, 60003, 60006, 60007});
  // Frames are run until the directory has counted the message. The size check that follows then
  // shows that the five ids travel in one request, not in five.
  ASSERT_TRUE(RunUntil([&] { return directory.CountOf(16048) >= 1; }));
  const auto sent = Sent(16048);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].timeoutMs, 8000);
  EXPECT_EQ(sent[0].service, 0xA0);
  auto req = Decode<CReqCustomizedConfig>(sent[0]);
  ASSERT_NE(req, nullptr);
  ASSERT_EQ(req->nReqConfigNum, 5);
  const int ids[] = {60004, 60002, 60003, 60006, 60007};
  for (int i = 0; i < 5; ++i) {
    const ReqConfigInfo& entry = req->astReqConfigInfo[i].stValue.stReqConfigInfo;
    EXPECT_EQ(entry.iID, ids[i]);
    EXPECT_EQ(entry.nMd5Len, i == 0 ? 16 : 0) << ids[i];
  }
  // szMd5 has no terminator, so the string is built from exactly 16 bytes. The same holds for the
  // player texts below, which are read with their own length fields.
  EXPECT_EQ(std::string(req->astReqConfigInfo[0].stValue.stReqConfigInfo.szMd5, 16), ConfigDigest(remind));
  const ReqPlayerInfoWithChannel& player = req->stReqPlayerInfo.stValue.stReqPlayerInfo;
  EXPECT_EQ(player.dwUin, lobbytest::kUin);
  EXPECT_EQ(std::string(player.szOpenID, player.nOpenIDLen), lobbytest::kOpenId);
  EXPECT_EQ(std::string(player.szPf, player.nPfLen), lobbytest::kPf);
  EXPECT_EQ(player.dwChannelID, static_cast<uint32_t>(NovaGameService::kDefaultLobbyChannel));
}

TEST_F(ConfigFileWorldTest, AReplyTheDirectoryServesIsWrittenReadAndPosted) {
  const std::string marquee = "[GameMarquee]\nSpeed=64\nStayTime=1.5\nReqIntervalTime=33\n";
  // compressBound gives the worst-case size for the buffer. compress then overwrites packedLength
  // with the real size, and the string is cut to it so that no padding is sent.
  uLongf packedLength = compressBound(static_cast<uLong>(marquee.size()));
  std::string packed(packedLength, '\0');
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(&packed[0]), &packedLength,
                     reinterpret_cast<const Bytef*>(marquee.data()), static_cast<uLong>(marquee.size())),
            Z_OK);
  packed.resize(packedLength);
  auto rsp = std::make_unique<CRspCustomizedConfig>();
  rsp->iRet = 0;
  rsp->nRspConfigNum = 2;
  for (int i = 0; i < 2; ++i) {
    // The entry's value is a union picked by type. nType and construct must both get 5 before
    // stRspConfigInfo is filled below.
    ConfigTLV& value = rsp->astRspConfigInfo[i];
    value.nType = 5;
    value.stValue.construct(5);
  }
  // A changed entry: the digest and iOriLen describe the plain text, while iCfgLen and szCfg hold
  // the compressed bytes. Mixing up the two lengths would break the unpacking.
  RspConfigInfo& fresh = rsp->astRspConfigInfo[0].stValue.stRspConfigInfo;
  fresh.iRet = 0;
  fresh.iID = 60002;
  fresh.nMd5Len = 16;
  std::memcpy(fresh.szMd5, ConfigDigest(marquee).data(), 16);
  fresh.iCfgLen = static_cast<int32_t>(packed.size());
  std::memcpy(fresh.szCfg, packed.data(), packed.size());
  fresh.dwCfgFlag = 1;
  fresh.iOriLen = static_cast<int32_t>(marquee.size());
  // The second entry has iRet 1 and no body. It must cause neither a file nor an event, which is
  // why one post is expected for two entries.
  RspConfigInfo& same = rsp->astRspConfigInfo[1].stValue.stRspConfigInfo;
  same.iRet = 1;
  same.iID = 60004;
  Answer(16048, *rsp);
  // Speed is 1 here and 64 in the reply, so the final check on m_nSpeed tells which of the two
  // files was read.
  dir.write("Config/Marquee.ini", "[GameMarquee]\nSpeed=1\n");  // the shipped copy
  local.listen({LM_EV_NTE_CUSTOMCFG_NOTIFY_DOWNLOAD_COMPLETE});

  config->reqOnlineConfigs();
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(LM_EV_NTE_CUSTOMCFG_NOTIFY_DOWNLOAD_COMPLETE).empty(); }));
  // A few more frames give a wrong second event the time to arrive before the posts are counted.
  Frames(5);
  const auto posted = local.Heard(LM_EV_NTE_CUSTOMCFG_NOTIFY_DOWNLOAD_COMPLETE);
  ASSERT_EQ(posted.size(), 1u) << "the unchanged entry is skipped";
  EXPECT_EQ(posted[0].param.nParam1, 60002);
  EXPECT_EQ(dir.read("Config/Marquee_OL.ini"), marquee);
  EXPECT_EQ(LMMarqueeDataManager::getInstance()->m_nSpeed, 64);
  EXPECT_EQ(LMMarqueeDataManager::getInstance()->m_nReqIntervalTime, 33);
  // The marquee manager is a singleton that outlives the test, so the values read here are put
  // back.
  LMMarqueeDataManager::getInstance()->reset();
}

TEST_F(ConfigFileWorldTest, AGroupReplyIsHandedToItsListeners) {
  auto rsp = std::make_unique<CRspGroupCustomizedConfig>();
  rsp->iRet = 0;
  rsp->iRspGroupID = 2;
  rsp->nRspGroupConfigNum = 0;
  // The answer is registered before the request goes out. It lists no configurations, and the
  // event is still expected, with a non-null pointer to its data.
  Answer(17025, *rsp);
  local.listen({LM_EV_NTE_HALL_CUSTOM_CONFIG_RSP});
  std::vector<NLogic::ConfigIdData> ids(1);
  ids[0].nId = 60006;
  config->reqGroupCustomizedConfigByIds(ids);
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(LM_EV_NTE_HALL_CUSTOM_CONFIG_RSP).empty(); }));
  EXPECT_NE(local.Heard(LM_EV_NTE_HALL_CUSTOM_CONFIG_RSP)[0].param.pParam, nullptr);
  auto req = Decode<CReqGroupCustomizedConfig>(Sent(17025).at(0));
  ASSERT_NE(req, nullptr);
  // The caller passed just the id 60006, so the group number 2 in the request was filled in by the
  // unit.
  EXPECT_EQ(req->iReqGroupID, 2);
  EXPECT_EQ(req->astReqGroupConfigInfo[0].iID, 60006);
}

TEST_F(ConfigFileWorldTest, ADownloadTheDirectoryServesIsReadAgainThenAnnounced) {
  const std::string strings = "[all]\nStrCount=2\n[str0]\nstrValue=Downloaded^text\n[str1]\nstrValue=Two\n";
  // The login asked for every table; the directory answered none, and they time out.
  ASSERT_TRUE(RunUntil([&] { return directory.CountOf(10401) >= 2; }));
  clock.advance(NovaGameService::kConfigTimeoutMs + 1000);
  Frames(3);
  local.listen({LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE});
  // The timeouts alone announce nothing, so the event heard later belongs to the download
  // requested below.
  ASSERT_TRUE(local.Heard(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE).empty());
  Answer(10401, *lmtest::StuffAnswer(635, strings));
  // A return of 0 means the request was taken. The answer was set just before it, after the
  // login's own requests had expired.
  ASSERT_EQ(facade->RequestDownloadCfg(635, "Config/StringInfo_OL.ini", 8000, nullptr), 0);
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE).empty(); }));
  EXPECT_EQ(local.Heard(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE)[0].param.nParam1, 635);
  LMOuterGameData* store = LMDataManager::GetInstancePtr()->getOuterGameData();
  // The caret in the table text is read as a space. The store is checked after the event, which
  // shows the table was already read when the event was heard.
  EXPECT_EQ(store->getStringByID(0), "Downloaded text");
  EXPECT_EQ(store->getStringByID(1), "Two");
  store->m_mapStringInfo.clear();
}

}  // namespace
