// The quality monitor: timing and sampling edge cases under a settable clock, its state file,
// and its batches as the report peer receives them.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>
#include <zlib.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gen/sdk/ReportMsgPara/ReportMsgPara.h"
#include "sdk/DirUtil.h"
#include "sdk/Network/NetFixture.h"
#include "sdk/Network/Svr/SvrConnect.h"
#include "sdk/Transaction/OtherTransaction/MonitorTransaction.h"

namespace {

using NOVA::CMonitorTransaction;

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) parts.push_back(part);
  if (!text.empty() && text.back() == sep) parts.push_back("");
  return parts;
}

class MonitorTest : public nettest::NetFixture {
protected:
  MonitorTest() {
    pumped = {&report};
    WriteServerList("127.0.0.1", report.Port(), "127.0.0.1", report.Port(), report.Port());
    Net()->Init();
  }
  std::string FileName() const { return std::to_string(nettest::kGameId) + "_MonitorData.ini"; }
  // A monitor made anew, over the state file as the test left it.
  CMonitorTransaction* Fresh() {
    CMonitorTransaction::DestroyInstance();
    return CMonitorTransaction::GetInstance();
  }
  void ConnectReport() {
    Net()->GetSvrConnect(NOVA::SVR_KIND_LOOKOUTEYE)->ReconnectSvr(true);
    ASSERT_TRUE(PumpUntil([&] { return Net()->GetSvrConnect(NOVA::SVR_KIND_LOOKOUTEYE)->IsConnected(); }));
  }
  // Field n (1-based) of the newest record.
  std::string Field(int n) {
    const auto& queue = CMonitorTransaction::GetInstance()->Queue();
    if (queue.empty()) return "<none>";
    return Split(queue.back(), '|').at(static_cast<size_t>(n - 1));
  }
  // The batches the report peer received, each inflated into its record lines.
  std::vector<std::vector<std::string>> Batches() {
    std::vector<std::vector<std::string>> batches;
    for (const peers::PeerPacket& r : report.Requests()) {
      if (r.msgId != CMonitorTransaction::kReportMsgId) continue;
      EXPECT_EQ(r.msgType, 0);
      EXPECT_EQ(r.flag1, 0x00);
      EXPECT_EQ(r.flag2, 0x93);
      ReportMsgPara::CReqReportQuernPara para;
      EXPECT_EQ(para.Unpack(r.para.data(), static_cast<int16_t>(r.para.size())), 0);
      EXPECT_EQ(para.nZipFlag, 1);
      std::string text(64 * 1024, '\0');
      uLongf size = text.size();
      EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(&text[0]), &size, reinterpret_cast<const Bytef*>(para.szData),
                           static_cast<uLong>(para.nDataLen)),
                Z_OK);
      text.resize(size);
      std::vector<std::string> lines = Split(text, '\n');
      if (!lines.empty() && lines.back().empty()) lines.pop_back();
      batches.push_back(lines);
    }
    return batches;
  }
  std::string Reply(int resultId) {
    ReportMsgPara::CRspReportQuernPara rsp;
    rsp.iResultID = resultId;
    char buf[128];
    int16_t length = sizeof buf;
    EXPECT_EQ(rsp.Pack(buf, length), 0);
    return std::string(buf, static_cast<size_t>(length));
  }

  peers::CReportPeer report;
};

TEST_F(MonitorTest, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void(CMonitorTransaction&)> run;
  };
  const Case kCases[] = {
      {"background type 7000 is neither timed nor recorded",
       [&](CMonitorTransaction& m) {
         uint32_t cost = 9;
         EXPECT_EQ(m.StartMonitor(7000, 70001, "x", 10), 0);
         EXPECT_EQ(m.EndMonitor(7000, 70001, 0, "", "", &cost), 0);
         EXPECT_EQ(cost, 9u);
         EXPECT_EQ(m.RunningEventCount(), 0u);
         EXPECT_TRUE(m.Queue().empty());
       }},
      {"a second start restarts the timing and says so",
       [&](CMonitorTransaction& m) {
         EXPECT_EQ(m.StartMonitor(4000, 40001, "first", 5000), 0);
         clock.advance(700);
         EXPECT_EQ(m.StartMonitor(4000, 40001, "second", 5000), NOVA::MONITOR_ALREADY_RUNNING);
         clock.advance(300);
         uint32_t cost = 0;
         EXPECT_EQ(m.EndMonitor(4000, 40001, 0, "t2", "A0=1", &cost), 0);
         EXPECT_EQ(cost, 300u);
         EXPECT_EQ(Field(13), "second");
       }},
      {"time-out -1: 121000 ms keeps the result, one more turns it into 123100010",
       [&](CMonitorTransaction& m) {
         m.StartMonitor(3000, 30001, "", -1);
         clock.advance(121000);
         m.EndMonitor(3000, 30001, 7, "", "", nullptr);
         EXPECT_EQ(Field(12), "7");
         m.StartMonitor(3000, 30001, "", -1);
         clock.advance(121001);
         m.EndMonitor(3000, 30001, 7, "", "", nullptr);
         EXPECT_EQ(Field(12), "123100010");
         EXPECT_EQ(Field(9), "121001");
       }},
      {"time-out 0 is never over time",
       [&](CMonitorTransaction& m) {
         m.StartMonitor(5000, 50001, "", 0);
         clock.advance(10000000);
         m.EndMonitor(5000, 50001, 0, "", "", nullptr);
         EXPECT_EQ(Field(12), "0");
       }},
      {"ending an unknown event: 123070032 and cost 0",
       [&](CMonitorTransaction& m) {
         uint32_t cost = 5;
         EXPECT_EQ(m.EndMonitor(6000, 60001, 0, "", "", &cost), NOVA::MONITOR_NOT_RUNNING);
         EXPECT_EQ(cost, 0u);
       }},
      {"a success rate of 0 drops successes but keeps failures",
       [&](CMonitorTransaction& m) {
         NOVA::ReportItem item;
         item.nSuccessRate = 0;
         Data()->m_dataReport.events[2000] = item;
         m.ReportMonitor(2000, 20001, 10, 0, 0, "", "", "");
         EXPECT_TRUE(m.Queue().empty());
         m.ReportMonitor(2000, 20001, 10, 0, 5, "", "", "");
         EXPECT_EQ(m.Queue().size(), 1u);
         Data()->m_dataReport.events.clear();
       }},
      {"a record has 20 fields in order",
       [&](CMonitorTransaction& m) {
         Data()->m_loginResult.dwUin = 4242;
         Data()->m_loginResult.strAccountTexts[0] = "open";
         Data()->m_userInfo.strAccount = "app";
         m.ReportMonitor(8000, 80003, 12, 0, -3, "t1", "t2", "A0=1&A1=2");
         const std::vector<std::string> f = Split(m.Queue().back(), '|');
         ASSERT_EQ(f.size(), 20u);
         EXPECT_EQ(f[0].size(), 14u) << "date and time";
         EXPECT_EQ(f[1], "4242");
         EXPECT_EQ(f[2], "open");
         EXPECT_EQ(f[4], "app");
         EXPECT_EQ(f[5], "1001");
         EXPECT_EQ(f[6], "8000");
         EXPECT_EQ(f[7], "80003");
         EXPECT_EQ(f[8], "12");
         EXPECT_EQ(f[11], "-3");
         EXPECT_EQ(f[12], "t1");
         EXPECT_EQ(f[13], "$ClientIP$");
         EXPECT_EQ(f[14], "t2");
         EXPECT_EQ(f[15], "A0=1&A1=2");
         EXPECT_EQ(f[16], "$SvrTime$");
         EXPECT_EQ(f[18], "3.04.300");
         EXPECT_EQ(f[19], std::to_string(Data()->m_userInfo.nNetworkType));
       }},
      {"a fresh start stores the first record under key 1",
       [&](CMonitorTransaction& m) {
         m.ReportMonitor(4000, 40001, 1, 0, 0, "", "", "");
         const std::string file = dir.read(FileName());
         EXPECT_NE(file.find("RecordNum\t= 1\n"), std::string::npos) << file;
         EXPECT_NE(file.find("1\t= "), std::string::npos) << file;
         EXPECT_EQ(m.GetRecordCount(), 1);
       }},
      {"with an empty queue the timer sends nothing",
       [&](CMonitorTransaction& m) {
         clock.advance(Data()->m_dataReport.dwReportInterval);
         NOVA::LMRunLoop::GetInstance()->RunTimers();
         EXPECT_FALSE(m.IsReportInFlight());
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    DirUtil::removeFile(dir.file(FileName()));
    c.run(*Fresh());
  }
  EXPECT_TRUE(Batches().empty());
}

TEST_F(MonitorTest, InconsistentStateFileIsDeletedAtStartAndNotLoaded) {
  dir.write(FileName(), "[ReportRecord]\nRecordNum\t= 3\n1\t= a|b\n2\t= c|d\n");
  CMonitorTransaction* m = Fresh();
  EXPECT_TRUE(m->Queue().empty());
  EXPECT_EQ(dir.read(FileName()), "");
  dir.write(FileName(), "[ReportRecord]\nRecordNum\t= 2\n1\t= a|b\n2\t= c|d\n");
  m = Fresh();
  EXPECT_EQ(m->Queue().size(), 2u) << "a consistent file comes back";
}

// The records carry the account's identifiers: the state file is the user's alone, whether it
// is made or rewritten.
TEST_F(MonitorTest, TheStateFileIsTheUsersAlone) {
  const mode_t oldMask = ::umask(022);
  for (const bool existed : {false, true}) {
    if (existed) {
      dir.write(FileName(), "");
      ASSERT_EQ(0, ::chmod(dir.file(FileName()).c_str(), 0644));
    }
    Fresh()->ReportMonitor(4000, 40001, 1, 0, 0, "", "", "");
    EXPECT_EQ(0600, lmtest::PermissionBits(dir.file(FileName()))) << existed;
    ::unlink(dir.file(FileName()).c_str());
  }
  ::umask(oldMask);
}

TEST_F(MonitorTest, FullFileSendsTheBatchWhoseLinesHaveTwentyFields) {
  ConnectReport();
  CMonitorTransaction* m = Fresh();
  for (int i = 1; i <= 50; ++i) m->ReportMonitor(4000, 40001, i, 0, 0, "", "", "");
  EXPECT_FALSE(m->IsReportInFlight()) << "50 fit the file";
  m->ReportMonitor(4000, 40001, 51, 0, 0, "", "", "");
  EXPECT_TRUE(m->IsReportInFlight()) << "the 51st found the file full";
  ASSERT_TRUE(PumpUntil([&] { return !Batches().empty(); }));
  const auto batches = Batches();
  ASSERT_EQ(batches[0].size(), 50u);
  for (size_t i = 0; i < 50; ++i) {
    const std::vector<std::string> fields = Split(batches[0][i], '|');
    ASSERT_EQ(fields.size(), 20u);
    EXPECT_EQ(fields[8], std::to_string(i + 1)) << "oldest first";
  }
  ASSERT_EQ(m->Queue().size(), 1u);
  // An immediate type sends again at once, though a batch is in flight.
  NOVA::ReportItem immediate;
  immediate.bImmediate = 1;
  Data()->m_dataReport.events[8000] = immediate;
  m->ReportMonitor(8000, 80005, 0, 0, 0, "", "", "");
  ASSERT_TRUE(PumpUntil([&] { return Batches().size() == 2; }));
  EXPECT_EQ(Batches()[1].size(), 2u) << "both waiting records: the file's count was 50";
}

TEST_F(MonitorTest, FailedAnswerPutsTheRecordsBackOnceAheadOfNewerOnes) {
  ConnectReport();
  report.SetReply(CMonitorTransaction::kReportMsgId, Reply(1));
  CMonitorTransaction* m = Fresh();
  for (int i = 1; i <= 3; ++i) m->ReportMonitor(4000, 40001, i, 0, 0, "", "", "");
  ASSERT_EQ(m->SendReport(), 0);
  EXPECT_TRUE(m->Queue().empty());
  m->ReportMonitor(4000, 40001, 4, 0, 0, "", "", "");  // arrives while the batch is out
  ASSERT_TRUE(PumpUntil([&] { return !m->IsReportInFlight(); }));
  std::vector<std::string> costs;
  for (const std::string& record : m->Queue()) costs.push_back(Split(record, '|')[8]);
  EXPECT_EQ(costs, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(m->GetFailureCount(), 1);
  EXPECT_EQ(m->GetRecordCount(), 4) << "the file rebuilt from the queue";
}

TEST_F(MonitorTest, RefusedSendPutsBackOnlyWhatTheBatchTook) {
  CMonitorTransaction* m = Fresh();  // the report connection is closed: every send is refused
  const std::string wide(900, 'w');  // 31 such records fill a batch's text
  for (int i = 1; i <= 40; ++i) m->ReportMonitor(4000, 40001, i, 0, 0, "", "", wide);
  EXPECT_NE(m->SendReport(), 0);
  ASSERT_EQ(m->Queue().size(), 40u) << "no record twice";
  for (size_t i = 0; i < 40; ++i) EXPECT_EQ(Split(m->Queue()[i], '|')[8], std::to_string(i + 1));
}

TEST_F(MonitorTest, TheQueueStopsGrowingAtItsBound) {
  EXPECT_EQ(CMonitorTransaction::kMaxQueuedRecords, 2000u);
  CMonitorTransaction* m = Fresh();  // the report connection is closed: nothing leaves
  constexpr size_t kLimit = 60;      // above the file's 50: the refused sends put records back too
  m->SetQueueLimit(kLimit);
  const size_t total = kLimit + 40;
  for (size_t i = 1; i <= total; ++i) {
    m->ReportMonitor(4000, 40001, i, 0, 0, "", "", "");
    ASSERT_LE(m->Queue().size(), kLimit) << i;
  }
  ASSERT_EQ(m->Queue().size(), kLimit);
  std::set<std::string> costs;
  for (const std::string& record : m->Queue()) costs.insert(Split(record, '|')[8]);
  EXPECT_EQ(costs.size(), kLimit) << "no record twice";
  EXPECT_EQ(costs.count("1"), 1u) << "the waiting records stay";
  EXPECT_EQ(costs.count(std::to_string(total)), 0u) << "records past the bound are not kept";
}

}  // namespace
