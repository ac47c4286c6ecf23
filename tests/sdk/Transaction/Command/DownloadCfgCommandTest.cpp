// Configuration download: the stuff request with the digest of the client's copy, the notes of
// the two server lists, decoding of answers and saving through a temporary file.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <string>

#include "../SdkFakes.h"
#include "gen/sdk/AppDir/AppDirStuffMsgPara.h"
#include "platform/ProgramDir.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/Command/DownloadCfgCommand.h"
#include "support/Bytes.h"
#include "support/TempDir.h"

namespace {

using NOVA::CDownloadCfgCommand;
using NOVA::StuffDigest;
using sdktest::RecordingTransaction;

StuffDigest Md5(const std::string& bytes) {
  StuffDigest d{};
  unsigned int n = 0;
  EVP_Digest(bytes.data(), bytes.size(), d.data(), &n, EVP_md5(), nullptr);
  return d;
}

class DownloadCfgTest : public sdktest::SdkFixture {
protected:
  DownloadCfgTest() {
    lm::SetProgramDir(dir.path());
    Data()->m_userInfo.nLoginStage = 3;
    Data()->m_userInfo.wGameId = 1053;
    Data()->m_userInfo.dwClientType = 32;
    Data()->m_loginResult.dwUin = 4001;
  }
  ~DownloadCfgTest() override { lm::SetProgramDir(std::string()); }

  // The stuff key of the last request sent to the directory server.
  AppDir::TStuffKey SentKey(uint16_t* client = nullptr) {
    const sdktest::SentMsg& sent = conn[0]->sent.back();
    EXPECT_EQ(10401, sent.id);
    EXPECT_EQ(104, sent.flag2);
    auto req = std::make_unique<AppDir::CReqAppDirStuffPara>();
    const std::string body = sent.bytes.substr(14);
    EXPECT_EQ(0, req->Unpack(body.data(), static_cast<int16_t>(body.size())));
    EXPECT_EQ(1, req->wStuffTLVNum);
    EXPECT_EQ(10001, req->astStuffTLV[0].iTLVType);
    if (client) *client = req->wClient;
    auto info = std::make_unique<AppDir::TStuffInfo>();
    uint32_t used = 0;
    EXPECT_EQ(0, info->unpack(req->astStuffTLV[0].szTLVBuffer, req->astStuffTLV[0].dwTLVLen, &used, 1));
    return info->stKey;
  }
  static StuffDigest HashOf(const AppDir::TStuffKey& key) {
    StuffDigest d{};
    std::memcpy(d.data(), key.szHash, 16);
    return d;
  }

  lmtest::TempDir dir;
  RecordingTransaction cb;
};

TEST_F(DownloadCfgTest, DigestComesFromTheFileOnceThenFromTheCache) {
  dir.write("HallHeronList.xml", "<list/>");
  // The notes are process-wide: the game-server list's one must stay as it was.
  const std::string gameSvrNote = CDownloadCfgCommand::GetGameSvrListNote();
  ASSERT_EQ(0, CDownloadCfgCommand::DownloadCfg(502, "HallHeronList.xml", &cb, nullptr, -1, false));
  uint16_t client = 0;
  AppDir::TStuffKey key = SentKey(&client);
  EXPECT_EQ(502, key.wStuffID);
  EXPECT_EQ(2, key.wKind);
  EXPECT_EQ(1u, key.dwOption);
  ASSERT_EQ(1, key.wKeyNum);
  EXPECT_EQ(1053u, key.adwKey[0]);
  EXPECT_EQ(32, client);
  EXPECT_EQ(Md5("<list/>"), HashOf(key));
  EXPECT_EQ("File=HallHeronList.xml&bHash=0", CDownloadCfgCommand::GetHeronListNote());
  EXPECT_EQ(gameSvrNote, CDownloadCfgCommand::GetGameSvrListNote());

  // A changed file is not read again: the cached digest goes out.
  dir.write("HallHeronList.xml", "<list>changed</list>");
  ASSERT_EQ(0, CDownloadCfgCommand::DownloadCfg(502, "HallHeronList.xml", &cb, nullptr, -1, false));
  EXPECT_EQ(Md5("<list/>"), HashOf(SentKey()));
  EXPECT_EQ("File=HallHeronList.xml&bHash=1", CDownloadCfgCommand::GetHeronListNote());
  // The default time-out of directory requests applies.
  EXPECT_EQ(2u, Manager()->PendingCount());
  Advance(8000);
  EXPECT_EQ(2u, cb.received.size());
}

TEST_F(DownloadCfgTest, FallBackFoldersAndNotes) {
  dir.write("GameConfig/GameSvrList.ini", "[S]\n");
  ASSERT_EQ(0, CDownloadCfgCommand::DownloadCfg(400, "GameSvrList.ini", &cb, nullptr, 0, false));
  EXPECT_EQ(Md5("[S]\n"), HashOf(SentKey()));
  EXPECT_EQ("File=GameSvrList.ini&bHash=0", CDownloadCfgCommand::GetGameSvrListNote());

  ASSERT_EQ(0, CDownloadCfgCommand::DownloadCfg(684, "Config/Missing_OL.ini", &cb, nullptr, 0, false));
  EXPECT_EQ(StuffDigest{}, HashOf(SentKey()));
  auto& cache = Data()->m_stuffHash.Hashes();
  ASSERT_EQ(1u, cache.count("Config/Missing_OL.ini"));
  EXPECT_EQ(684, cache["Config/Missing_OL.ini"].wStuffId);
  EXPECT_EQ("File=GameSvrList.ini&bHash=0", CDownloadCfgCommand::GetGameSvrListNote());

  ASSERT_EQ(0, CDownloadCfgCommand::DownloadCfg(400, "Game List.ini", &cb, nullptr, 0, false));
  EXPECT_EQ("File=Game", CDownloadCfgCommand::GetGameSvrListNote());

  Data()->m_userInfo.nLoginStage = 2;
  EXPECT_EQ(NOVA::TRANS_HERON_NOT_LOGGED_IN,
            CDownloadCfgCommand::DownloadCfg(400, "GameSvrList.ini", &cb, nullptr, 0, false));
  EXPECT_EQ(0, CDownloadCfgCommand::DownloadCfg(400, "GameSvrList.ini", &cb, nullptr, 0, true));
}

TEST_F(DownloadCfgTest, SceneRequestCarriesTheClientType) {
  ASSERT_EQ(0, CDownloadCfgCommand::SendStuffRequest(35, nullptr, &cb, 0, nullptr, true, false));
  AppDir::TStuffKey key = SentKey();
  EXPECT_EQ(35, key.wStuffID);
  ASSERT_EQ(2, key.wKeyNum);
  EXPECT_EQ(1053u, key.adwKey[0]);
  EXPECT_EQ(32u, key.adwKey[1]);
  EXPECT_EQ(StuffDigest{}, HashOf(key));
}

// An answer with the given elements; each element's value is a packed stuff record.
struct Element {
  int tag;
  uint16_t stuffId;
  uint16_t compress;
  std::string body;
  uint32_t origLen;
};

std::unique_ptr<AppDir::CRspAppDirStuffPara> StuffElementsAnswer(std::initializer_list<Element> elements,
                                                                 uint16_t isp = 1) {
  auto rsp = std::make_unique<AppDir::CRspAppDirStuffPara>();
  rsp->wIsp = isp;
  rsp->iZoneID = 44;
  for (const Element& e : elements) {
    AppDir::TStuffTLV& tlv = rsp->astStuffTLV[rsp->wStuffTLVNum++];
    tlv.iTLVType = e.tag;
    auto info = std::make_unique<AppDir::TStuffInfo>();
    info->stKey.wStuffID = e.stuffId;
    info->wCompress = e.compress;
    info->dwBodyLen = static_cast<uint32_t>(e.body.size());
    info->dwOrigLen = e.origLen;
    std::memcpy(info->szBody, e.body.data(), e.body.size());
    uint32_t used = 0;
    EXPECT_EQ(0, info->pack(tlv.szTLVBuffer, 32768, &used, 1));
    tlv.dwTLVLen = used;
  }
  return rsp;
}

TEST_F(DownloadCfgTest, DecodingAnswers) {
  const std::string file = "[Shop]\nitem=1\n";
  struct Case {
    const char* name;
    std::unique_ptr<AppDir::CRspAppDirStuffPara> rsp;
    int expected;
    std::string data;
  };
  Case kCases[] = {
      {"stored", StuffElementsAnswer({{10002, 684, 0, file, static_cast<uint32_t>(file.size())}}), 0, file},
      {"stored, shorter original", StuffElementsAnswer({{10002, 684, 0, file, 6}}), 0, file.substr(0, 6)},
      {"compressed, after another element",
       StuffElementsAnswer(
           {{10001, 1, 0, "", 0}, {10002, 684, 1, lmtest::Deflate(file), static_cast<uint32_t>(file.size())}}),
       0, file},
      {"no answer element", StuffElementsAnswer({{10001, 684, 0, file, 3}}), NOVA::CFG_NO_STUFF, ""},
      {"corrupt compressed body", StuffElementsAnswer({{10002, 684, 1, "not zlib", 100}}), NOVA::CFG_INFLATE_FAILED,
       ""},
      {"compressed body shorter than stated",
       StuffElementsAnswer({{10002, 684, 1, lmtest::Deflate(file), static_cast<uint32_t>(file.size() + 5)}}),
       NOVA::CFG_INFLATE_FAILED, ""},
      // The stated length sizes the buffer: at most 4 MiB is taken on a server's word.
      {"stated length of 4 MiB", StuffElementsAnswer({{10002, 684, 0, file, 4u << 20}}), 0, file},
      {"stated length above 4 MiB", StuffElementsAnswer({{10002, 684, 0, file, (4u << 20) + 1}}), NOVA::CFG_NO_MEMORY,
       ""},
      {"stated length of 4 GiB", StuffElementsAnswer({{10002, 684, 0, file, 0xFFFFFFFFu}}), NOVA::CFG_NO_MEMORY, ""},
  };
  for (auto& c : kCases) {
    NOVA::CMsg msg;
    msg.m_stHead.shMsgID = 10401;
    msg.SetPara(c.rsp.get());
    NOVA::CfgStuffItem item;
    EXPECT_EQ(c.expected, CDownloadCfgCommand::DecodeStuffAnswer(&msg, item)) << c.name;
    if (c.expected != 0) continue;
    EXPECT_EQ(684, item.wStuffId) << c.name;
    EXPECT_EQ(c.data, std::string(item.pData.get(), item.dwSize)) << c.name;
    EXPECT_EQ(44, item.iZoneId);
  }
  NOVA::CfgStuffItem item;
  EXPECT_EQ(NOVA::CFG_NO_ANSWER, CDownloadCfgCommand::DecodeStuffAnswer(nullptr, item));

  auto rsp = StuffElementsAnswer({{10002, 502, 0, "x", 1}}, 5);
  NOVA::CMsg msg;
  msg.SetPara(rsp.get());
  ASSERT_EQ(0, CDownloadCfgCommand::DecodeStuffAnswer(&msg, item));
  EXPECT_EQ(5, item.wIsp);
  EXPECT_EQ(2, Data()->m_svrConfig.wCarrierHint);
}

TEST_F(DownloadCfgTest, SavingReplacesTheFileWholeAndUpdatesTheCache) {
  dir.write("Config/Shop_OL.ini", "old");
  ASSERT_EQ(0, CDownloadCfgCommand::DownloadCfg(684, "Config/Shop_OL.ini", &cb, nullptr, 0, false));
  EXPECT_EQ(Md5("old"), Data()->m_stuffHash.Hashes()["Config/Shop_OL.ini"].digest);

  ASSERT_EQ(0, CDownloadCfgCommand::SaveCfg("Config/Shop_OL.ini", "new!", 4, 684));
  EXPECT_EQ("new!", dir.read("Config/Shop_OL.ini"));
  EXPECT_EQ("", dir.read("Config/Shop_OL.ini.tmp"));
  EXPECT_EQ(Md5("new!"), Data()->m_stuffHash.Hashes()["Config/Shop_OL.ini"].digest);

  // A file in a folder that does not exist yet: the folder is made.
  ASSERT_EQ(0, CDownloadCfgCommand::SaveCfg("bincfg/Items.bin", "abc", 3, 685));
  EXPECT_EQ("abc", dir.read("bincfg/Items.bin"));
  EXPECT_EQ(685, Data()->m_stuffHash.Hashes()["bincfg/Items.bin"].wStuffId);

  // A target that cannot be replaced keeps what was there and the cached digest.
  dir.write("Locked/inner.txt", "x");
  EXPECT_EQ(NOVA::CFG_WRITE_FAILED, CDownloadCfgCommand::SaveCfg("Locked", "data", 4, 686));
  EXPECT_EQ("x", dir.read("Locked/inner.txt"));
  EXPECT_EQ(0u, Data()->m_stuffHash.Hashes().count("Locked"));
}

TEST_F(DownloadCfgTest, GameSideMaySaveAndHashFilesItself) {
  struct Handler : NOVA::INovaComEventHandler {
    void OnSaveCfgFile(uint16_t, const char*, int length, std::string, bool* handled, bool* result) override {
      *handled = true;
      *result = length > 1;
    }
    void OnLoadCfgFile(uint16_t, std::string, uint8_t* digest, bool* handled, bool* result) override {
      *handled = true;
      std::memset(digest, 0xAB, 16);
      *result = true;
    }
  } handler;
  Manager()->SetComEventHandler(&handler);
  EXPECT_EQ(0, CDownloadCfgCommand::SaveCfg("Config/A_OL.ini", "ab", 2, 700));
  EXPECT_EQ(NOVA::CFG_WRITE_FAILED, CDownloadCfgCommand::SaveCfg("Config/A_OL.ini", "a", 1, 700));
  EXPECT_EQ("", dir.read("Config/A_OL.ini"));  // the SDK wrote nothing
  ASSERT_EQ(0, CDownloadCfgCommand::DownloadCfg(700, "Config/A_OL.ini", &cb, nullptr, 0, false));
  StuffDigest expected;
  expected.fill(0xAB);
  EXPECT_EQ(expected, HashOf(SentKey()));
}

}  // namespace
