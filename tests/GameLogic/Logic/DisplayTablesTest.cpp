// The display tables of the configuration unit from table files in a test folder: version-update
// guides with their version ranges and pictures, configured marquees with windows, scene flags
// and display texts, explanation blocks with their paragraphs, the number words, and the
// advertisement table's hand-over; each at program start and after its download, each keeping
// what it had when its table is missing or its rows are too short.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/CommonTipsConfig.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorMarquee.h"
#include "GameLogic/Logic/BehaviorOuterAdvertisement.h"
#include "GameLogic/Logic/DisplayTableFields.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "platform/ProgramDir.h"
#include "support/KelpTableWriter.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using lmtest::KelpTableWriter;
using lmtest::RecordBytes;
using NLogic::CBehaviorConfigFile;
using NLogic::CBehaviorMarquee;

// Both this object and the marquee manager are shared by the whole process, which is why the
// fixture empties them before and after each test.
LMOuterGameData* Outer() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }
LMMarqueeDataManager* Marquees() { return LMMarqueeDataManager::getInstance(); }

std::string Version(const TVersionNumber& v) {
  return std::to_string(v.nMajor) + "." + std::to_string(v.nMinor) + "." + std::to_string(v.nPatch);
}

// Gives the ranges as one text, so a failed comparison prints them readably; no ranges give "".
std::string Ranges(const std::vector<std::pair<TVersionNumber, TVersionNumber>>& ranges) {
  std::string out;
  for (const auto& [low, high] : ranges) out += "[" + Version(low) + "-" + Version(high) + "]";
  return out;
}

// The parts are written without leading zeros, so expected texts read 2024.1.5 and not 2024.01.05.
// Seven ints of at most 11 characters, six separators and the final zero need 84 bytes, which fit
// into the 96.
std::string Time(const DateTime& t) {
  char text[96];
  std::snprintf(text, sizeof text, "%d.%d.%d/%d:%d:%d.%d", t.m_nYear, t.m_nMonth, t.m_nDay, t.m_nHour, t.m_nMinute,
                t.m_nSecond, t.m_nMillisecond);
  return text;
}

// A marquee row of table 9: gate, key, then the texts in their rooms and the valid flag.
RecordBytes MarqueeRow(int key, const std::string& text, const std::string& begin, const std::string& end,
                       const std::string& flags, int valid) {
  // The row takes 4 + 4 + 256 + 3 * 64 + 4 = 460 bytes, the row size the marquee test gives its
  // table writer.
  return RecordBytes().i32(0).i32(key).chars(text, 256).chars(begin, 64).chars(end, 64).chars(flags, 64).i32(valid);
}

// The advertisement unit, noting each re-read of its table.
class NotingAdvertisement : public NLogic::CBehaviorOuterAdvertisement {
public:
  // Does not call the base class, so the test counts the requests to re-read without reading a
  // table.
  void refreshAdvert() override { ++refreshes; }
  int refreshes = 0;
};

// Tests write binary tables into a temporary program folder, start the parsers through
// onProgramInit or downloaded(), and read what arrived in the shared data objects. The unit is
// created directly, without a login or a server.
class DisplayTablesTest : public ::testing::Test {
protected:
  // The program folder is set first, so that the unit looks for its tables in the test folder, and
  // the shared objects are emptied before the unit is entered.
  DisplayTablesTest() {
    lm::SetProgramDir(dir.path());
    Outer()->m_vecVerUpdateIllustration.clear();
    Marquees()->reset();
    LMCommonTipsConfig::getInstance().clear();
    component.add(CBehaviorConfigFile::kUnitName, &unit);
    unit.onEnter();
  }
  // The unit leaves while its data and the folder still exist; the members, the folder among them,
  // are destroyed after this body. The program folder is reset at the end so that it does not
  // point to a deleted place.
  ~DisplayTablesTest() override {
    unit.onExit();
    NovaMsgManager::GetInstance()->clearHandlers();
    Outer()->m_vecVerUpdateIllustration.clear();
    Marquees()->reset();
    LMCommonTipsConfig::getInstance().clear();
    lm::SetProgramDir("");
  }

  void writeTable(int tableId, const KelpTableWriter& table) {
    // The file name comes from the program's own table list, with the id as its index, so the test
    // writes where the unit will read.
    dir.write(std::string("bincfg/") + s_AllResTable[tableId].fileName, table.build());
  }
  void removeTable(int tableId) {
    // The result is ignored: removing a file that is not there is fine.
    std::remove(dir.file(std::string("bincfg/") + s_AllResTable[tableId].fileName).c_str());
  }
  // A download of the stuff id ended with a new file.
  void downloaded(uint16_t stuff) { unit.onTransformCfgDownloaded(stuff, true, ""); }

  // Table 6 with one block per (id, paragraph list) and table 7 with paragraphs (id, title, body).
  void writeExplanations(const std::vector<std::pair<int, std::string>>& blocks,
                         const std::vector<std::tuple<int, std::string, std::string>>& paragraphs) {
    // A block row has 35 bytes: three ints (12), three single-byte flags (3) and five text indexes
    // (20). Texts are not stored in the row; addString gives the index that goes there.
    KelpTableWriter table(35, static_cast<int>(blocks.size()));
    for (const auto& [id, list] : blocks) {
      const std::string tag = std::to_string(id);
      const int title = table.addString("title " + tag);
      const int ids = table.addString(list);
      const int t2 = table.addString("two " + tag);
      const int t3 = table.addString("three " + tag);
      const int t4 = table.addString("four " + tag);
      table.addRecord(
          RecordBytes().i32(0).i32(id).i32(id * 10).i8(1).i8(0).i8(7).i32(title).i32(ids).i32(t2).i32(t3).i32(t4));
    }
    writeTable(RES_TABLE_EXPLANATION, table);
    // A paragraph row is four ints, 16 bytes. This table is written even for an empty list, then
    // with no rows, so a test that wants it gone has to remove it after this call.
    KelpTableWriter rows(16, static_cast<int>(paragraphs.size()));
    for (const auto& [id, title, body] : paragraphs) {
      const int t = rows.addString(title);
      const int b = rows.addString(body);
      rows.addRecord(RecordBytes().i32(0).i32(id).i32(t).i32(b));
    }
    writeTable(RES_TABLE_EXPLANATION_PARAGRAPH, rows);
  }

  // Members are destroyed from last to first, so the folder and the log capture outlive the
  // records and the unit that use them.
  lmtest::TempDir dir;
  lmtest::LogCapture capture;
  std::unique_ptr<LMConfigMgr> records = std::make_unique<LMConfigMgr>(100);
  CBehaviorConfigFile unit;
  novatest::ScopedUnitComponent component;  // last: released before the units go
};

// ---- the text fields ----

TEST(DisplayTableFieldsTest, VersionRangesGivePairsOnlyForTwoBoundsInBrackets) {
  // A bracket counts when it holds exactly two bounds; one or three are dropped, and so is text
  // outside brackets. A bound with two parts such as 2.0 does not drop its pair but gives 0.0.0,
  // so "[2.0-2.1]" becomes a range from 0.0.0 to 0.0.0.
  const struct {
    const char* text;
    const char* ranges;
  } kCases[] = {
      {"[1.2.0-1.3.5],[2.0-2.1]", "[1.2.0-1.3.5][0.0.0-0.0.0]"},
      {"[1.0.0-2.0.0]", "[1.0.0-2.0.0]"},
      {"[1.0.0]", ""},
      {"[]", ""},
      {"[1.0.0-2.0.0-3.0.0]", ""},
      {"x,[3.1.4-3.1.9],,y", "[3.1.4-3.1.9]"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Ranges(NLogic::ParseVersionRanges(c.text)), c.ranges) << c.text;
  }
}

TEST(DisplayTableFieldsTest, MarqueeTimesTextsAndParagraphLists) {
  EXPECT_EQ(Time(NLogic::ParseMarqueeTime("2024.1.5/10:30:0")), "2024.1.5/10:30:0.0");
  EXPECT_EQ(Time(NLogic::ParseMarqueeTime("2024.1")), "2024.1.0/0:0:0.0") << "what the text lacks is 0";
  EXPECT_EQ(Time(NLogic::ParseMarqueeTime("soon")), "0.0.0/0:0:0.0");
  // A number too large for an int stops at 2147483647. Eleven characters are compared: its ten
  // digits and the dot.
  EXPECT_EQ(Time(NLogic::ParseMarqueeTime("99999999999.1.1/0:0:0")).substr(0, 11), "2147483647.");

  // In marquee texts ^ stands for a space and $ for #.
  EXPECT_EQ(NLogic::MarqueeDisplayText("a^$b^c$"), "a #b c#");
  // A lone "0" means no paragraph at all, while a 0 in a longer list is an id like the others. In
  // "3,,x,-2" the empty part is skipped and the x, which is no number, reads as 0.
  EXPECT_EQ(NLogic::ParagraphIdList("0"), std::vector<int32_t>{});
  EXPECT_EQ(NLogic::ParagraphIdList("0,5"), (std::vector<int32_t>{0, 5}));
  EXPECT_EQ(NLogic::ParagraphIdList("3,,x,-2"), (std::vector<int32_t>{3, 0, -2}));
  EXPECT_EQ(NLogic::ParagraphIdList(""), std::vector<int32_t>{});
}

// ---- version-update guides ----

TEST_F(DisplayTablesTest, GuidesReadTheirRangesPicturesAndCommands) {
  // A guide row is seven ints, 28 bytes; the last five give the ranges, the show type, the two
  // commands and the pictures, the texts by their index.
  KelpTableWriter table(28, 2);
  const int ranges = table.addString("[1.2.0-1.3.5],[2.0-2.1]");
  const int url = table.addString("llcustom@shop");
  const int done = table.addString("llcustom@done");
  // The empty part between the two semicolons and the one after the last give no picture.
  const int pictures = table.addString("a.png;;b.png;");
  const int none = table.addString("[]");
  table.addRecord(RecordBytes().i32(0).i32(11).i32(ranges).i32(1).i32(url).i32(done).i32(pictures));
  // An index of -1 and one beyond the texts both read as an empty text, so the row is still
  // accepted.
  table.addRecord(RecordBytes().i32(0).i32(12).i32(none).i32(2).i32(-1).i32(99999).i32(-1));
  writeTable(RES_TABLE_VER_UPDATE_ILLUSTRATION, table);
  unit.onProgramInit(0, nullptr);

  const auto& guides = Outer()->m_vecVerUpdateIllustration;
  ASSERT_EQ(guides.size(), 2u);
  EXPECT_EQ(guides[0].nID, 11);
  EXPECT_EQ(guides[0].iShowType, 1);
  EXPECT_EQ(guides[0].strVersionRanges, "[1.2.0-1.3.5],[2.0-2.1]");
  EXPECT_EQ(Ranges(guides[0].vecVersionRange), "[1.2.0-1.3.5][0.0.0-0.0.0]");
  EXPECT_EQ(guides[0].strFakeUrl, "llcustom@shop");
  EXPECT_EQ(guides[0].strGuideFinishUrl, "llcustom@done");
  EXPECT_EQ(guides[0].vecStrImage, (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(guides[1].nID, 12);
  EXPECT_TRUE(guides[1].vecVersionRange.empty());
  EXPECT_EQ(guides[1].strFakeUrl, "") << "index -1";
  EXPECT_EQ(guides[1].strGuideFinishUrl, "") << "an index outside the texts";
  EXPECT_TRUE(guides[1].vecStrImage.empty());

  // A missing table keeps the guides known; a new download replaces them.
  removeTable(RES_TABLE_VER_UPDATE_ILLUSTRATION);
  // The records manager keeps tables it has read; without the unload the old rows could still be
  // found after the file is gone.
  records->UnloadTable(RES_TABLE_VER_UPDATE_ILLUSTRATION);
  downloaded(708);
  EXPECT_EQ(Outer()->m_vecVerUpdateIllustration.size(), 2u);
  EXPECT_TRUE(capture.contains("RES_TABLE_VER_UPDATE_ILLUSTRATION missing!"));
  KelpTableWriter one(28, 1);
  one.addRecord(RecordBytes().i32(0).i32(13).i32(-1).i32(2).i32(-1).i32(-1).i32(-1));
  writeTable(RES_TABLE_VER_UPDATE_ILLUSTRATION, one);
  downloaded(708);
  ASSERT_EQ(Outer()->m_vecVerUpdateIllustration.size(), 1u);
  EXPECT_EQ(Outer()->m_vecVerUpdateIllustration[0].nID, 13);
}

TEST_F(DisplayTablesTest, TablesWithRowsTooShortForTheirFieldsAreRefused) {
  // One old entry stands in the guides, and below one in the marquees, to show that a refused
  // table leaves what was there.
  Outer()->m_vecVerUpdateIllustration.resize(1);
  // Each table is declared a little too narrow: 24 bytes for the guides' 28, 456 for the marquees'
  // 460 and 34 for the explanations' 35.
  KelpTableWriter guides(24, 1);
  guides.addRecord(RecordBytes().i32(0).i32(1));
  writeTable(RES_TABLE_VER_UPDATE_ILLUSTRATION, guides);
  KelpTableWriter marquees(456, 1);
  marquees.addRecord(MarqueeRow(1, "cut", "", "", "10000", 1));
  writeTable(RES_TABLE_MARQUEE, marquees);
  // Writes a good paragraph table; the block table from the same call is replaced just below. The
  // refusal can then come from the narrow block rows alone.
  writeExplanations({{1, "0"}}, {});
  KelpTableWriter shortBlocks(34, 1);
  shortBlocks.addRecord(RecordBytes().i32(0).i32(1));
  writeTable(RES_TABLE_EXPLANATION, shortBlocks);
  Marquees()->m_vecMarqueeItem.push_back(std::make_unique<MarqueeData>());
  unit.onProgramInit(0, nullptr);
  EXPECT_EQ(Outer()->m_vecVerUpdateIllustration.size(), 1u);
  EXPECT_EQ(Marquees()->m_vecMarqueeItem.size(), 1u);
  EXPECT_EQ(Marquees()->m_nMarqueeCount, 0);
  EXPECT_TRUE(LMCommonTipsConfig::getInstance().empty());
  // The program start runs the explanation parser once for each of its two stuff ids, so one bad
  // table is reported twice.
  EXPECT_EQ(capture.count("table refused"), 4u) << "the guides, the marquees, the explanations twice";
}

// ---- configured marquees ----

TEST_F(DisplayTablesTest, ConfiguredMarqueesReplaceEveryNoticeAndCountEveryRow) {
  CBehaviorMarquee marquee;
  component.add(CBehaviorMarquee::kUnitName, &marquee);
  Marquees()->m_vecMarqueeItem.push_back(std::make_unique<MarqueeData>());
  Marquees()->m_vecMarqueeItem.back()->strContent = "from the server";

  KelpTableWriter table(460, 3);
  table.addRecord(MarqueeRow(1, "Hello^world$1", "2024.1.5/10:30:0", "2024.1", "10000,10002", 1));
  table.addRecord(MarqueeRow(2, "skipped", "", "", "10000", 2));
  // The text fills its 256 bytes and the begin time its 64, leaving no room for a final zero, so
  // reading has to stop at the end of the field. The 64 sevens also overflow the year.
  table.addRecord(MarqueeRow(3, std::string(256, 'z'), std::string(64, '7'), "", "", 1));
  writeTable(RES_TABLE_MARQUEE, table);
  downloaded(709);

  // A reference to the manager's own vector, so the check after the second download sees the
  // current content and not a copy.
  const auto& items = Marquees()->m_vecMarqueeItem;
  ASSERT_EQ(items.size(), 2u) << "the server's notice went; the row with valid flag 2 was skipped";
  EXPECT_EQ(Marquees()->m_nMarqueeCount, 3) << "every row counts";
  EXPECT_EQ(items[0]->strContent, "Hello world#1");
  EXPECT_EQ(Time(items[0]->tStartTime), "2024.1.5/10:30:0.0");
  EXPECT_EQ(Time(items[0]->tEndTime), "2024.1.0/0:0:0.0");
  EXPECT_EQ(items[0]->vecSceneFlag, (std::vector<int32_t>{10000, 10002}));
  EXPECT_EQ(items[0]->nTimeLimited, 1);
  EXPECT_EQ(items[0]->nType, 1);
  EXPECT_EQ(items[1]->strContent, std::string(256, 'z')) << "a text filling its room ends there";
  EXPECT_TRUE(items[1]->vecSceneFlag.empty());
  EXPECT_EQ(Time(items[1]->tStartTime), "2147483647.0.0/0:0:0.0") << "a number too large for its part is cut";

  // Without the table nothing changes.
  removeTable(RES_TABLE_MARQUEE);
  downloaded(709);
  EXPECT_EQ(items.size(), 2u);
  EXPECT_TRUE(capture.contains("MarqueeBin missing!"));
  // The marquee unit is local to this test while the component belongs to the fixture, so its
  // pointer has to go before the function ends.
  component.remove(CBehaviorMarquee::kUnitName);
}

TEST_F(DisplayTablesTest, RemovingMarqueesByKind) {
  CBehaviorMarquee marquee;
  // Kind 0 removes everything, 1 the notices of type 1, 2 those of type 0, and 3 nothing.
  const struct {
    int kind;
    const char* left;
  } kCases[] = {{0, ""}, {1, "s1 s2 "}, {2, "c1 c2 "}, {3, "c1 s1 c2 s2 "}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    Marquees()->reset();
    // The two types alternate, so a removal that skips the neighbour of an erased item would leave
    // a wrong text. The names c1, s1, c2 and s2 also show that the remaining ones keep their
    // order.
    for (const char* text : {"c1", "s1", "c2", "s2"}) {
      Marquees()->m_vecMarqueeItem.push_back(std::make_unique<MarqueeData>());
      Marquees()->m_vecMarqueeItem.back()->strContent = text;
      Marquees()->m_vecMarqueeItem.back()->nType = text[0] == 'c' ? 1 : 0;
    }
    marquee.removeMarqueeData(c.kind);
    std::string left;
    for (const auto& item : Marquees()->m_vecMarqueeItem) left += item->strContent + " ";
    EXPECT_EQ(left, c.left);
  }
}

// ---- explanations ----

TEST_F(DisplayTablesTest, ExplanationsGatherTheirParagraphsAndReadingTwiceEqualsOnce) {
  // Block 1 lists no paragraph, block 2 one that does not exist and one that does, and block 3 two
  // that exist.
  writeExplanations({{1, "0"}, {2, "0,5"}, {3, "5,6"}}, {{5, "Rules", "one$two$$three"}, {6, "Prizes", "all"}});
  unit.onProgramInit(0, nullptr);  // both stuff ids run the parser
  auto& blocks = LMCommonTipsConfig::getInstance();
  ASSERT_EQ(blocks.size(), 3u);
  const ExplanationBlock& first = blocks.at(1);
  EXPECT_EQ(first.m_nBlockID, 1);
  EXPECT_EQ(first.m_nParam, 10);
  EXPECT_EQ(first.m_strTitle, "title 1");
  EXPECT_EQ(first.m_strText1, "two 1");
  EXPECT_EQ(first.m_strText2, "three 1");
  EXPECT_EQ(first.m_strText3, "four 1");
  EXPECT_TRUE(first.m_bFlag1);
  EXPECT_FALSE(first.m_bFlag2);
  // The byte in the row was 7: a value other than 0 and 1 also counts as set.
  EXPECT_TRUE(first.m_bFlag3);
  EXPECT_TRUE(first.m_vecParagraph.empty()) << "\"0\" lists no paragraph";

  const ExplanationBlock& second = blocks.at(2);
  ASSERT_EQ(second.m_vecParagraph.size(), 1u) << "paragraph 0 does not exist";
  EXPECT_EQ(second.m_vecParagraph[0].m_strTitle, "Rules");
  // Each $ begins a new line, but the doubled one before "three" gives a single break and no empty
  // line.
  EXPECT_EQ(second.m_vecParagraph[0].m_strContent, "one\ntwo\nthree");
  // The unknown id is logged and left out; the block keeps its other paragraph.
  EXPECT_GE(capture.count("not found tagTExplanationParagraphCfg:0"), 1u);
  ASSERT_EQ(blocks.at(3).m_vecParagraph.size(), 2u);
  EXPECT_EQ(blocks.at(3).m_vecParagraph[1].m_strContent, "all");

  // Running again (the second stuff id) leaves the same content, not doubled paragraphs.
  downloaded(700);
  EXPECT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks.at(3).m_vecParagraph.size(), 2u);

  // A newer table replaces its ids and keeps the others; without the paragraph table, nothing.
  writeExplanations({{3, "6"}}, {{6, "Prizes", "new"}});
  downloaded(699);
  // The new table holds block 3 alone, and blocks 1 and 2 are still there.
  EXPECT_EQ(blocks.size(), 3u);
  ASSERT_EQ(blocks.at(3).m_vecParagraph.size(), 1u);
  EXPECT_EQ(blocks.at(3).m_vecParagraph[0].m_strContent, "new");
  removeTable(RES_TABLE_EXPLANATION_PARAGRAPH);
  writeExplanations({{3, "0"}}, {});
  // writeExplanations has just written the paragraph table again, so it has to be removed after
  // that call.
  removeTable(RES_TABLE_EXPLANATION_PARAGRAPH);
  downloaded(699);
  // The new block row lists "0" and would have left block 3 without paragraphs. The one still
  // there shows that blocks are not applied when the paragraphs cannot be read.
  EXPECT_EQ(blocks.at(3).m_vecParagraph.size(), 1u);
  EXPECT_TRUE(capture.contains("ExplanationBin missing!"));
}

// ---- number words and the advertisement ----

TEST_F(DisplayTablesTest, NumberWordsComeFromTheSecondColumnOfTheNumbersRow) {
  EXPECT_EQ(unit.getChineseNumer(10000), "") << "no table";
  // The row of 5 has no second column, and 7 has no row; both give an empty word.
  dir.write("Config/ChineserNumbe.ini", "10000 wan extra\n100000000 yi\n5\n");
  const struct {
    int number;
    const char* word;
  } kCases[] = {{10000, "wan"}, {100000000, "yi"}, {5, ""}, {7, ""}};
  for (const auto& c : kCases) EXPECT_EQ(unit.getChineseNumer(c.number), c.word) << c.number;
  // The table is read again on every call.
  dir.write("Config/ChineserNumbe.ini", "10000 WAN\n");
  EXPECT_EQ(unit.getChineseNumer(10000), "WAN");
  dir.write("Config/ChineserNumbe.ini", "");
  // An empty file counts as one that cannot be read: the word is empty, the failure is logged, and
  // the word of the earlier call is not reused.
  EXPECT_EQ(unit.getChineseNumer(10000), "");
  EXPECT_TRUE(capture.contains("ChineserNumbe read failed"));
}

TEST_F(DisplayTablesTest, ANewAdvertisementTableReachesTheAdvertisementUnit) {
  unit.onProgramInit(0, nullptr);  // without the unit nothing happens
  NotingAdvertisement advert;
  component.add(NLogic::CBehaviorOuterAdvertisement::kUnitName, &advert);
  unit.onProgramInit(0, nullptr);
  // The count is 1 because the first start ran before the unit was added and had nobody to tell.
  EXPECT_EQ(advert.refreshes, 1);
  // The component outlives this local unit, so the unit is taken out before it is destroyed.
  component.remove(NLogic::CBehaviorOuterAdvertisement::kUnitName);
}

}  // namespace
