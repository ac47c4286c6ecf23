// Picture notices in a temporary program folder, a fixed time zone (UTC+8) and a set server
// clock: the group request with the cached copies' digests as the configuration unit sends it,
// a group reply cached and loaded, the download requests of the notices in their window, the
// saved list's bytes, the window rule, and a downloaded picture shown once a day.
#include "GameLogic/Logic/BehaviorPictureNotice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigTables/Config/Md5.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/LocalTime.h"
#include "support/KelpTableWriter.h"
#include "support/ScopedTimeZone.h"
#include "support/TableKit.h"
#include "support/TempProgramDir.h"

namespace {

using NLogic::CBehaviorPictureNotice;
using NLogic::PictureNoticeConfigList;
using CustomizedConfigReply = CustomizeConfigMsgPara::CRspGroupCustomizedConfig;

// Seconds since the epoch of a calendar time in the test zone (UTC+8).
int64_t PictureAt(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
  // The first argument is the zone's offset in seconds east of UTC, 28800, so noon here is 04:00
  // UTC. The result does not depend on the zone the process runs in.
  return lmtest::EpochSecondsInZone(8 * 3600, y, mo, d, h, mi, s);
}

// One notice before packing. The members stand in the order in which PictureTable writes them into
// the record.
struct PictureRow {
  int32_t key;
  int32_t id;
  std::string begin, end, texture, link;
};

// A configuration: a record table of 370-byte notices.
std::string PictureTable(const std::vector<PictureRow>& notices) {
  // The writer is told the record size and the row count up front, so exactly one record has to
  // follow for each notice.
  lmtest::KelpTableWriter table(CBehaviorPictureNotice::kRecordSize, static_cast<int>(notices.size()));
  // The field widths add up to the record size: 4 + 4 + 21 + 21 + 64 + 256 = 370. A full date and
  // time such as "2026-03-10 12:00:00" takes 19 characters and fits its 21.
  for (const PictureRow& n : notices)
    table.addRecord(lmtest::RecordBytes()
                        .i32(n.key)
                        .i32(n.id)
                        .chars(n.begin, 21)
                        .chars(n.end, 21)
                        .chars(n.texture, 64)
                        .chars(n.link, 256));
  return table.build();
}

// Reads the file in binary so that zero bytes and line ends come through unchanged. A file that
// cannot be opened gives an empty string, the same as an empty file.
std::string PictureFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What the picture-notice panel hears: "download <texture>" and "show <id> <path> <link>".
class PictureTap : public IEventHandler {
public:
  // Both events go to one handler, so heard keeps downloads and showings in the order in which
  // they were raised.
  PictureTap() {
    subscribeEvent(LM_EV_UI_PICTURENOTICE_MSG_DOWNLOAD_TEXTURE, this, &PictureTap::on);
    subscribeEvent(LM_EV_UI_SHOW_PICTURE_NOTICE, this, &PictureTap::on);
  }
  std::vector<std::string> heard;

private:
  void on(int id, LMFramework::LMEventParam* param) {
    // The parameter has to be the base parameter type with the string and number slots. The ASSERT
    // leaves this handler alone, not the test, and then nothing is noted.
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    ASSERT_NE(base, nullptr);
    // A download carries the texture in strParam1. A showing carries the notice id in nParam1, the
    // picture's path in strParam1 and the link in strParam2.
    heard.push_back(id == LM_EV_UI_PICTURENOTICE_MSG_DOWNLOAD_TEXTURE
                        ? "download " + base->strParam1
                        : "show " + std::to_string(base->nParam1) + " " + base->strParam1 + " " + base->strParam2);
  }
};

// Enters the notice unit beside a record unit and a configuration unit. Tests hand it replies
// through raise(), read what it sent with requests(), and read what it announced from tap.
class PictureNoticeTest : public ::testing::Test {
protected:
  PictureNoticeTest() {
    kit.sdk().loginResult.dwUin = 10001;
    kit.sdk().loginResult.nAccountType = 1;
    // The clock is set before the unit enters. Noon on 10 March 2026 is the moment that the
    // windows in the tests' tables are laid around.
    setNow(PictureAt(2026, 3, 10, 12));
    component.add(NLogic::CBehaviorLocalRecord::kUnitName, &records);
    component.add(NLogic::CBehaviorConfigFile::kUnitName, &configs);
    notices.onEnter();
  }
  // The unit leaves in the destructor's body, while the members it was entered with are still
  // alive.
  ~PictureNoticeTest() override { notices.onExit(); }

  void setNow(int64_t seconds) {
    // Two clocks move together: the wall clock takes milliseconds, the server clock whole seconds
    // in an int, which holds dates up to January 2038.
    seats.clock.setWallMs(seconds * 1000);
    LMServersTime::getInstance()->setServersTime(static_cast<int>(seconds));
  }
  // The group reply as the configuration unit raises it.
  static void raise(CustomizedConfigReply& reply) {
    LMFramework::LMEventParamBase param;
    // The event carries a bare pointer, so the reply must outlive the call. param itself ends with
    // this function, and the tests check results right after it, so they rely on delivery inside
    // SendEvent.
    param.pParam = &reply;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_NTE_HALL_CUSTOM_CONFIG_RSP, &param);
  }
  // A successful reply without entries. Group 2 is the default because it is the group the unit
  // asks for; another number makes a reply that the unit has to ignore.
  static std::unique_ptr<CustomizedConfigReply> GroupReply(int32_t group = 2) {
    auto reply = std::make_unique<CustomizedConfigReply>();
    reply->iRet = 0;
    reply->iRspGroupID = group;
    return reply;
  }
  static void addEntry(CustomizedConfigReply& reply, int32_t id, int32_t ret, const std::string& cfg = std::string()) {
    // The post-increment picks the next free slot and counts it in one step. In ret, 0 brings a
    // new configuration, 1 withdraws the id and 2 keeps the cached copy.
    auto& entry = reply.astRspGroupConfigInfo[reply.nRspGroupConfigNum++];
    entry.iRet = ret;
    entry.iID = id;
    entry.iCfgLen = static_cast<int32_t>(cfg.size());
    // The length travels in iCfgLen, so the bytes may hold zeros. The configuration has to fit
    // into szCfg; nothing is checked here.
    std::memcpy(entry.szCfg, cfg.data(), cfg.size());
  }
  // The group requests sent: "group <id>: <id>/<digest length>/<digest is zero> ...".
  std::vector<std::string> requests() {
    std::vector<std::string> out;
    for (const auto& msg : kit.sdk().msgs) {
      if (msg.id != 17025) continue;
      // The captured body lacks the length word that Unpack expects, so it is put back: two bytes,
      // high byte first, counting themselves. A body of 300 bytes gets 302, the bytes 0x01 0x2e.
      const std::string bytes =
          std::string{static_cast<char>((msg.body.size() + 2) >> 8), static_cast<char>((msg.body.size() + 2) & 0xff)} +
          msg.body;
      CustomizeConfigMsgPara::CReqGroupCustomizedConfig req;
      // A request that does not decode leaves a visible entry in the result, so that a comparison
      // fails instead of missing it.
      if (req.Unpack(bytes.data(), static_cast<int16_t>(bytes.size())) != 0) {
        out.push_back("undecodable");
        continue;
      }
      std::string line = "group " + std::to_string(req.iReqGroupID) + ":";
      for (int i = 0; i < req.nReqGroupConfigNum; ++i) {
        const auto& entry = req.astReqGroupConfigInfo[i];
        unsigned char digest[16] = {};
        // The digest is worked out again from the cached file at this moment and compared with the
        // one sent. Without a file it stays all zero, so a zero digest for a missing copy is not
        // marked stale.
        getFileMd5(CBehaviorPictureNotice::configFilePath(entry.iID), digest);
        const bool zero = std::string(reinterpret_cast<const char*>(entry.szMd5), 16) == std::string(16, '\0');
        const bool same = std::memcmp(digest, entry.szMd5, 16) == 0;
        line += " " + std::to_string(entry.iID) + "/" + std::to_string(entry.nMd5Len) + (zero ? "/zero" : "") +
                (same ? "" : "/stale");
      }
      out.push_back(line);
    }
    return out;
  }

  // POSIX zone strings count west as positive, so "UTC-8" means eight hours ahead of UTC.
  lmtest::ScopedTimeZone zone{"UTC-8"};
  tablekit::ThreeSeats seats;
  lmtest::TempProgramDir dir;
  tablekit::TableKit kit;
  NLogic::CBehaviorLocalRecord records;
  NLogic::CBehaviorConfigFile configs;
  CBehaviorPictureNotice notices;
  PictureTap tap;
  novatest::ScopedUnitComponent component;  // last: released before the units go
};

TEST_F(PictureNoticeTest, TheRequestNamesTheCachedConfigurationsWithTheirDigests) {
  // rfind with position 0 tests for a prefix: the path must start with the temporary folder.
  EXPECT_EQ(CBehaviorPictureNotice::listFilePath().rfind(dir.path(), 0), 0u) << "in the writable folder";
  notices.reqPictureNoticeConfig();
  EXPECT_EQ(requests(), (std::vector<std::string>{"group 2:"})) << "no list yet";

  auto reply = GroupReply();
  addEntry(*reply, 5, 0, PictureTable({{1, 50, "2026-03-01", "2026-04-01", "a.png", "page://a"}}));
  addEntry(*reply, 6, 1);  // withdrawn
  addEntry(*reply, 7, 2);  // unchanged, but no copy here
  raise(*reply);
  PictureNoticeConfigList expect;
  // The saved list keeps ids 5 and 7 in reply order. Id 6 drops out as withdrawn, while 7 stays
  // although no copy of it is cached.
  expect.count = 2;
  expect.ids[0] = 5;
  expect.ids[1] = 7;
  const std::string saved = PictureFileBytes(CBehaviorPictureNotice::listFilePath());
  EXPECT_EQ(saved, CBehaviorPictureNotice::writeConfigList(expect));
  // 136 bytes are a leading zero word, the count and room for 32 ids: 4 + 4 + 32 * 4.
  ASSERT_EQ(saved.size(), 136u);
  // Little-endian words 0, 2, 5 and 7. The explicit length is needed because the literal would
  // otherwise end at its first zero byte.
  EXPECT_EQ(saved.substr(0, 16), std::string("\0\0\0\0\x02\0\0\0\x05\0\0\0\x07\0\0\0", 16));
  EXPECT_EQ(saved.substr(16), std::string(120, '\0'));

  // Drops the first request so that only the one made with the saved list is compared.
  kit.sdk().msgs.clear();
  notices.reqPictureNoticeConfig();
  EXPECT_EQ(requests(), (std::vector<std::string>{"group 2: 5/16 7/16/zero"}));
}

TEST_F(PictureNoticeTest, TheListFileIsTrustedOnlyAsFarAsItGoes) {
  struct Case {
    const char* what;
    std::string bytes;
    int32_t count;
  };
  std::string forty(136, '\0');
  // Byte 4 is the low byte of the count. A count of 40 is cut to the 32 ids that the list has room
  // for, not refused.
  forty[4] = 40;
  std::string foreign(136, '\0');
  // A first word other than 0 voids the whole list, though its count of 2 would be valid.
  foreign[0] = 1;
  foreign[4] = 2;
  const Case kCases[] = {{"missing", "", 0},
                         {"short", std::string(100, '\0'), 0},
                         {"first word not 0", foreign, 0},
                         {"count 40", forty, 32}};
  for (const Case& c : kCases) EXPECT_EQ(CBehaviorPictureNotice::readConfigList(c.bytes).count, c.count) << c.what;
}

TEST_F(PictureNoticeTest, AReplyCachesItsConfigurationsAndAsksForThePicturesInTheirWindow) {
  auto reply = GroupReply();
  addEntry(*reply, 5, 0,
           PictureTable({{1, 50, "2026-03-01", "2026-04-01", "a.png", "page://a"},
                         {0, 51, "2026-03-01", "2026-04-01", "keyless.png", ""},
                         {2, 52, "2026-03-11", "2026-04-01", "later.png", ""},
                         {3, 53, "2026-03-01 00:00:00", "2026-03-10 12:00:00", "ended.png", ""},
                         {4, 54, "2026-03-10 12:00:00", "2026-03-10 12:00:01", "now.png", ""},
                         {5, 55, "2026-03-01", "2026-04-01", "../a.png", ""},
                         {6, 56, "2026-03-01", "2026-04-01", "x]\n.png", ""},
                         {7, 57, "2026-03-01", "2026-04-01", "a.png", "page://second"}}));
  raise(*reply);
  // Order and repeats follow the table: a.png is asked for twice because two notices name it. At
  // 12:00:00 "ended" is just over and "now" just begun; names with a path step, a bracket or a
  // line break are not requested.
  EXPECT_EQ(tap.heard, (std::vector<std::string>{"download a.png", "download now.png", "download a.png"}));
  EXPECT_EQ(notices.notices().size(), 7u) << "every notice with a key of 1 or more is kept";

  // An entry that keeps its cache loads the cached file; another group changes nothing.
  tap.heard.clear();
  // Code 2 carries no configuration, so three requests can come only from the file cached by the
  // first reply.
  auto kept = GroupReply();
  addEntry(*kept, 5, 2);
  raise(*kept);
  EXPECT_EQ(tap.heard.size(), 3u);
  auto other = GroupReply(3);
  addEntry(*other, 9, 0, PictureTable({{1, 90, "2026-03-01", "2026-04-01", "b.png", ""}}));
  tap.heard.clear();
  raise(*other);
  EXPECT_TRUE(tap.heard.empty());
  EXPECT_EQ(notices.notices().size(), 7u);

  // An empty reply empties the notices and saves an empty list.
  auto empty = GroupReply();
  raise(*empty);
  EXPECT_TRUE(notices.notices().empty());
  EXPECT_EQ(PictureFileBytes(CBehaviorPictureNotice::listFilePath()), std::string(136, '\0'));
}

// The window is half-open, and a date without a time means midnight. So "2020-01-01" to
// "2020-01-02" covers exactly one day. Slashes and a double blank read like dashes and a single
// one.
TEST_F(PictureNoticeTest, AWindowHoldsFromItsBeginSecondToBeforeItsEnd) {
  struct Case {
    int64_t t;
    const char* begin;
    const char* end;
    bool in;
  };
  const Case kCases[] = {
      {PictureAt(2020, 1, 1, 0, 0, 0), "2020-01-01", "2020-01-02", true},
      {PictureAt(2020, 1, 1, 23, 59, 59), "2020-01-01", "2020-01-02", true},
      {PictureAt(2020, 1, 2, 0, 0, 0), "2020-01-01", "2020-01-02", false},
      {PictureAt(2019, 12, 31, 23, 59, 59), "2020-01-01", "2020-01-02", false},
      {PictureAt(2019, 12, 31, 20, 0, 0), "2019-12-31 20:00:00", "2020-01-01 00:00:00", true},
      {PictureAt(2019, 12, 31, 19, 59, 59), "2019-12-31 20:00:00", "2020-01-01 00:00:00", false},
      {PictureAt(2019, 12, 31, 20, 0, 0), "2019/12/31  20:00:00", "2019/12/31 20:00:01", true},
      {PictureAt(2020, 5, 5), "2020-06-01", "2020-05-01", false},  // an end before the begin
      {PictureAt(2020, 5, 5), "", "2030-01-01", true},             // unreadable numbers are 0
  };
  for (const Case& c : kCases)
    EXPECT_EQ(CBehaviorPictureNotice::isInWindow(c.t, c.begin, c.end), c.in) << c.begin << " .. " << c.end;
}

TEST_F(PictureNoticeTest, ADownloadedPictureShowsItsFirstNoticeInWindowOnceADay) {
  auto reply = GroupReply();
  addEntry(*reply, 5, 0,
           PictureTable({{1, 50, "2026-03-01", "2026-03-05", "Pic.png", "page://old"},
                         {2, 51, "2026-03-01", "2026-04-01", "Pic.png", "page://first"},
                         {3, 52, "2026-03-01", "2026-04-01", "pic.png", "page://second"}}));
  raise(*reply);
  tap.heard.clear();
  // No picture is written there; the path's last part is what gets matched. Row 1 is over, row 2
  // matches "Pic.png" without regard to case, and row 3 comes too late, which leaves id 51.
  const std::string saved = dir.path() + "/pictures/pic.png";

  notices.onTextureDownloaded("pic.png");  // no folder in the path: ignored
  notices.onTextureDownloaded(saved);
  notices.onTextureDownloaded(saved);  // the same day
  EXPECT_EQ(tap.heard, (std::vector<std::string>{"show 51 " + saved + " page://first"}));

  // The next day it shows again; a showing before 00:03 does not count for that day.
  setNow(PictureAt(2026, 3, 11, 0, 1));
  // At 00:01 the last showing was on 10 March, so it shows. That showing does not count for 11
  // March, so the one at 09:00 goes through as well.
  notices.onTextureDownloaded(saved);
  setNow(PictureAt(2026, 3, 11, 9, 0));
  // A backslash separates folders too, and the path is passed on as it came.
  notices.onTextureDownloaded("C:\\pictures\\pic.png");
  EXPECT_EQ(tap.heard,
            (std::vector<std::string>{"show 51 " + saved + " page://first", "show 51 " + saved + " page://first",
                                      "show 51 C:\\pictures\\pic.png page://first"}));
  notices.onTextureDownloaded(dir.path() + "/other.png");
  EXPECT_EQ(tap.heard.size(), 3u) << "a picture without a notice shows nothing";
}

}  // namespace
