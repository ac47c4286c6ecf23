// Batch statistics reports: which accounts report, batch sizes, the flush timer, the state
// file kept from logout to the next login, and a failed send that keeps its records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectoryFixture.h"
#include "gen/sdk/AppStatus/AppStatusMsgPara.h"
#include "sdk/Transaction/OtherTransaction/BatchReportSnsTransaction.h"

namespace {

using NOVA::BatchReportSnsTransaction;

AppStatus::TSNSFLowSpecInfo SnsRecord(int16_t type, std::vector<int32_t> ints, const std::string& text) {
  AppStatus::TSNSFLowSpecInfo r;
  r.nSnsType = type;
  r.nSnsSubType = static_cast<int16_t>(type + 1);
  r.nSNSFLowReportIntNum = static_cast<int16_t>(ints.size());
  for (size_t i = 0; i < ints.size(); ++i) r.SNSFLowReportInt[i] = ints[i];
  r.nSNSFLowReportStrLen = static_cast<int16_t>(text.size());
  text.copy(r.szSNSFLowReportStr, text.size());
  return r;
}

class BatchReportSnsTransactionTest : public sdktest::DirectoryFixture {
protected:
  BatchReportSnsTransactionTest() {
    Data()->m_loginResult.dwUin = 1007;
    Data()->m_loginResult.nAccountType = 4;
    Data()->m_loginResult.OpenId() = "open-id";
    Data()->m_batchSns.nModulus = 100;
    Data()->m_batchSns.nRemainder = 7;
  }
  BatchReportSnsTransaction* Batch() { return BatchReportSnsTransaction::GetInstance(); }
  // The records of every batch that went out, by type.
  std::vector<std::vector<int16_t>> SentBatches() {
    std::vector<std::vector<int16_t>> batches;
    for (const sdktest::SentMsg& s : Sent()) {
      if (s.id != 14798) continue;
      auto para = std::make_unique<AppStatus::CBatchReportSnsClientInfo>();
      EXPECT_EQ(ParaOf(s, *para), 0);
      std::vector<int16_t> types;
      for (int i = 0; i < para->nTSNSFLowSpecInfoNum; ++i) types.push_back(para->astSNSFLowSpecInfo[i].nSnsType);
      batches.push_back(types);
    }
    return batches;
  }
};

TEST_F(BatchReportSnsTransactionTest, SelectionAndBatchSizeFollowTheConfiguration) {
  struct Case {
    int32_t mold;
    int32_t remainder;
    int32_t maxCatch;
    uint32_t uin;
    int records;
    bool reports;
    std::vector<size_t> batchSizes;  // of the batches sent
    int heldAfter;
  };
  const Case kCases[] = {
      {100, 7, 100, 1007, 2, true, {}, 2},    {100, 7, 100, 1008, 2, false, {}, 0},
      {0, 7, 100, 1007, 1, true, {}, 1},      {0, 7, 100, 1107, 1, true, {}, 1},  // mold 0 acts as 100
      {3, 2, 100, 1007, 1, true, {}, 1},      {100, 7, 3, 1007, 3, true, {3}, 0},
      {100, 7, 3, 1007, 7, true, {3, 3}, 1},  {100, 7, 250, 1007, 101, true, {100}, 1},  // 250 acts as 100
      {100, 7, 0, 1007, 100, true, {100}, 0},
  };
  for (const auto& c : kCases) {
    BatchReportSnsTransaction::DestroyInstance();
    Sent().clear();
    Data()->m_batchSns.nModulus = c.mold;
    Data()->m_batchSns.nRemainder = c.remainder;
    Data()->m_batchSns.nMaxBatch = c.maxCatch;
    Data()->m_loginResult.dwUin = c.uin;
    Batch()->AfterLogin();
    EXPECT_EQ(Batch()->NeedReport(), c.reports) << c.uin << " mod " << c.mold;
    for (int i = 0; i < c.records; ++i)
      EXPECT_EQ(Batch()->BatchReportSns(SnsRecord(static_cast<int16_t>(i), {}, "")), 0);
    std::vector<size_t> sizes;
    for (const auto& b : SentBatches()) sizes.push_back(b.size());
    EXPECT_EQ(sizes, c.batchSizes) << c.uin << " maxCatch " << c.maxCatch;
    EXPECT_EQ(Batch()->Batch().nTSNSFLowSpecInfoNum, c.heldAfter) << c.uin << " maxCatch " << c.maxCatch;
  }
}

TEST_F(BatchReportSnsTransactionTest, AFullBatchGoesOutAsANotificationWithItsHeader) {
  Data()->m_batchSns.nMaxBatch = 2;
  Batch()->AfterLogin();
  ASSERT_EQ(Batch()->BatchReportSns(SnsRecord(1, {5}, "a")), 0);
  ASSERT_EQ(Batch()->BatchReportSns(SnsRecord(2, {6}, "b")), 0);
  ASSERT_EQ(Sent().size(), 1u);
  const sdktest::SentMsg& s = Sent()[0];
  EXPECT_EQ(s.type, 2);
  EXPECT_EQ(s.flag1, 0x00);
  EXPECT_EQ(s.flag2, 0x93);
  auto para = std::make_unique<AppStatus::CBatchReportSnsClientInfo>();
  ASSERT_EQ(ParaOf(s, *para), 0);
  EXPECT_EQ(para->dwUin, 1007u);
  EXPECT_EQ(para->iAccountType, 4);
  EXPECT_EQ(para->nGameID, kGameId);
  EXPECT_EQ(std::string(para->szOpenID, static_cast<size_t>(para->nOpenIDLen)), "open-id");
  ASSERT_EQ(para->nTSNSFLowSpecInfoNum, 2);
  EXPECT_EQ(para->astSNSFLowSpecInfo[1].SNSFLowReportInt[0], 6);
}

TEST_F(BatchReportSnsTransactionTest, LogoutSavesTheBatchAndTheNextLoginSendsItAndEmptiesTheFile) {
  Batch()->AfterLogin();
  ASSERT_EQ(Batch()->BatchReportSns(SnsRecord(1, {5, 17, 3}, "first")), 0);
  ASSERT_EQ(Batch()->BatchReportSns(SnsRecord(2, {}, "second")), 0);
  Batch()->AfterLogOut();
  EXPECT_EQ(Batch()->Batch().nTSNSFLowSpecInfoNum, 0);
  const std::string text = dir.read("BatchReportSns.ini");
  EXPECT_NE(text.find("nTSNSFLowSpecInfoNum\t= 2"), std::string::npos) << text;
  EXPECT_NE(text.find("[astSNSFLowSpecInfo0]"), std::string::npos);
  EXPECT_NE(text.find("[astSNSFLowSpecInfo1]"), std::string::npos);
  EXPECT_NE(text.find("SNSFLowReportInt\t= 5#17#3"), std::string::npos) << text;
  EXPECT_TRUE(Sent().empty());

  Batch()->AfterLogin();
  ASSERT_EQ(SentBatches(), (std::vector<std::vector<int16_t>>{{1, 2}}));
  auto para = std::make_unique<AppStatus::CBatchReportSnsClientInfo>();
  ASSERT_EQ(ParaOf(Sent()[0], *para), 0);
  const AppStatus::TSNSFLowSpecInfo& first = para->astSNSFLowSpecInfo[0];
  ASSERT_EQ(first.nSNSFLowReportIntNum, 3);
  EXPECT_EQ(std::vector<int32_t>(first.SNSFLowReportInt, first.SNSFLowReportInt + 3), (std::vector<int32_t>{5, 17, 3}));
  EXPECT_EQ(std::string(first.szSNSFLowReportStr, static_cast<size_t>(first.nSNSFLowReportStrLen)), "first");
  EXPECT_EQ(para->astSNSFLowSpecInfo[1].nSNSFLowReportIntNum, 0);
  EXPECT_EQ(dir.read("BatchReportSns.ini"), "") << "emptied once loaded";
  Batch()->AfterLogin();
  EXPECT_EQ(SentBatches().size(), 1u) << "nothing left to send";
}

TEST_F(BatchReportSnsTransactionTest, AFailedSendKeepsTheRecords) {
  Data()->m_batchSns.nMaxBatch = 2;
  Batch()->AfterLogin();
  conn[0]->sendResult = 123040011;
  ASSERT_EQ(Batch()->BatchReportSns(SnsRecord(1, {}, "")), 0);
  EXPECT_EQ(Batch()->BatchReportSns(SnsRecord(2, {}, "")), 123040011) << "the full batch's send result";
  EXPECT_EQ(Batch()->Batch().nTSNSFLowSpecInfoNum, 2) << "kept for the next send";
  EXPECT_EQ(Batch()->BatchReportSns(SnsRecord(3, {}, "")), 123040011) << "still full: the record is refused";
  EXPECT_EQ(Batch()->Batch().nTSNSFLowSpecInfoNum, 2);
  Batch()->Flush();
  EXPECT_EQ(Batch()->Batch().nTSNSFLowSpecInfoNum, 2);

  conn[0]->sendResult = 0;
  const size_t before = Sent().size();
  ASSERT_EQ(Batch()->BatchReportSns(SnsRecord(4, {}, "")), 0) << "the held batch goes first";
  ASSERT_EQ(Sent().size(), before + 1);
  EXPECT_EQ(SentBatches().back(), (std::vector<int16_t>{1, 2}));
  EXPECT_EQ(Batch()->Batch().nTSNSFLowSpecInfoNum, 1);

  // A saved batch whose send fails at the next login goes back into the file.
  Batch()->AfterLogOut();
  conn[0]->sendResult = 123040011;
  Batch()->AfterLogin();
  EXPECT_NE(dir.read("BatchReportSns.ini").find("nTSNSFLowSpecInfoNum\t= 1"), std::string::npos);
}

TEST_F(BatchReportSnsTransactionTest, TheFlushTimerRunsOnlyWithAnInterval) {
  Data()->m_batchSns.dwFlushInterval = 0;
  Batch()->AfterLogin();
  EXPECT_EQ(Batch()->FlushTimerId(), 0u);
  ASSERT_EQ(Batch()->BatchReportSns(SnsRecord(1, {}, "")), 0);
  Advance(3600000);
  EXPECT_TRUE(Sent().empty());

  Data()->m_batchSns.dwFlushInterval = 5000;
  Batch()->RefreshConfig();
  EXPECT_EQ(SentBatches(), (std::vector<std::vector<int16_t>>{{1}})) << "a new configuration sends what is held";
  EXPECT_NE(Batch()->FlushTimerId(), 0u);
  ASSERT_EQ(Batch()->BatchReportSns(SnsRecord(2, {}, "")), 0);
  Advance(4999);
  EXPECT_EQ(SentBatches().size(), 1u);
  Advance(1);
  EXPECT_EQ(SentBatches(), (std::vector<std::vector<int16_t>>{{1}, {2}}));
  Advance(5000);
  EXPECT_EQ(SentBatches().size(), 2u) << "an empty batch is not sent";
}

TEST_F(BatchReportSnsTransactionTest, ANewConfigurationSendsWhatIsHeldAndReselects) {
  Batch()->AfterLogin();
  ASSERT_EQ(Batch()->BatchReportSns(SnsRecord(1, {}, "")), 0);
  Data()->m_batchSns.nRemainder = 8;
  Batch()->RefreshConfig();
  EXPECT_EQ(SentBatches(), (std::vector<std::vector<int16_t>>{{1}}));
  EXPECT_FALSE(Batch()->NeedReport());
  EXPECT_EQ(Batch()->BatchReportSns(SnsRecord(2, {}, "")), 0);
  EXPECT_EQ(Batch()->Batch().nTSNSFLowSpecInfoNum, 0) << "an account that does not report keeps nothing";
}

TEST_F(BatchReportSnsTransactionTest, AnOversizedStateFileIsCutToTheBatch) {
  Batch()->AfterLogin();
  std::string text =
      "[BatchReportSns]\ndwUin\t= 1007\nnOpenIDLen\t= 900\nszOpenID\t= abc\nnTSNSFLowSpecInfoNum\t= 500\n";
  text += "[astSNSFLowSpecInfo0]\nnSNSFLowReportIntNum\t= 40\nSNSFLowReportInt\t= ";
  for (int i = 0; i < 40; ++i) text += std::to_string(i) + "#";
  text += "\nnSNSFLowReportStrLen\t= 9000\nszSNSFLowReportStr\t= xy\n";
  // Read from the file (which is emptied) and from the same bytes in memory.
  for (const bool fromFile : {true, false}) {
    SCOPED_TRACE(fromFile ? "file" : "memory");
    dir.write("BatchReportSns.ini", text);
    auto batch = std::make_unique<AppStatus::CBatchReportSnsClientInfo>();
    ASSERT_EQ(fromFile ? BatchReportSnsTransaction::LoadSnsFile(Batch()->StatePath(), *batch)
                       : BatchReportSnsTransaction::LoadSnsText(text.data(), text.size(), *batch),
              0);
    EXPECT_EQ(dir.read("BatchReportSns.ini"), fromFile ? "" : text);
    EXPECT_EQ(batch->dwUin, 1007u);
    EXPECT_EQ(batch->nOpenIDLen, 3);
    EXPECT_EQ(batch->nTSNSFLowSpecInfoNum, 100);
    EXPECT_EQ(batch->astSNSFLowSpecInfo[0].nSNSFLowReportIntNum, 16);
    EXPECT_EQ(batch->astSNSFLowSpecInfo[0].SNSFLowReportInt[15], 15);
    EXPECT_EQ(batch->astSNSFLowSpecInfo[0].nSNSFLowReportStrLen, 2);
    EXPECT_EQ(batch->astSNSFLowSpecInfo[1].nSnsType, -1) << "a missing key reads as -1";
  }
  // No bytes are no state: refused as a missing file is.
  auto batch = std::make_unique<AppStatus::CBatchReportSnsClientInfo>();
  EXPECT_NE(BatchReportSnsTransaction::LoadSnsText(text.data(), 0, *batch), 0);
  EXPECT_NE(BatchReportSnsTransaction::LoadSnsFile(dir.file("missing.ini"), *batch), 0);
}

}  // namespace
