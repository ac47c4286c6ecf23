// The download record book and its "DownLoadRecord.ini": read as Windows reads private-profile
// files, written back whole (sorted, renumbered) with the bytes spelled out below.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "Download/Source/DownloadRecordBook.h"
#include "support/TempDir.h"
#include "support/TempProgramDir.h"

namespace {

// Uses the CR LF line ends that the save writes, so the same text serves as input and as expected
// output. The keys must already end in a line break, because the next section is appended directly
// after them.
std::string RecordSection(int n, const std::string& keys) { return "[Download_" + std::to_string(n) + "]\r\n" + keys; }

// The seven keys stand in the order the save writes them, since the tests compare the saved file
// as one whole string. Loading does not depend on this order.
std::string RecordKeys(int id, int priority, int version, int type, const std::string& name,
                       const std::string& location, const std::string& url) {
  return "ResID=" + std::to_string(id) + "\r\nPriority=" + std::to_string(priority) +
         "\r\nResVersion=" + std::to_string(version) + "\r\nResType=" + std::to_string(type) + "\r\nResName=" + name +
         "\r\nResLocation=" + location + "\r\nTargetUrl=" + url + "\r\n";
}

// EXPECT rather than ASSERT, so that one run reports all the fields that differ.
void ExpectRecord(const DownloadRecord& r, int id, int priority, int version, int type, const std::string& name,
                  const std::string& location, const std::string& url) {
  EXPECT_EQ(r.ResID, id);
  EXPECT_EQ(r.Priority, priority);
  EXPECT_EQ(r.ResVersion, version);
  EXPECT_EQ(r.ResType, type);
  EXPECT_EQ(r.ResName, name);
  EXPECT_EQ(r.ResLocation, location);
  EXPECT_EQ(r.TargetUrl, url);
}

// Gives the names in the order of readdir, unsorted, so a direct comparison is dependable for a
// folder of one entry. A folder that cannot be opened gives an empty list.
std::vector<std::string> FolderEntries(const std::string& path) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

// GoogleTest builds a new fixture for each test, so every test has its own m_dir and can use the
// same file name without seeing another test's records.
class DownloadRecordBookTest : public ::testing::Test {
protected:
  // A book of the file after writing the text into it, loaded.
  DownloadRecordBook Loaded(const std::string& text) {
    DownloadRecordBook book(m_dir.write("DownLoadRecord.ini", text));
    book.LoadRecords();
    return book;
  }
  std::string Saved(const DownloadRecordBook& book) {
    // A failed save is reported here but does not stop the helper; the read below then feeds the
    // caller's comparison. The book must have been made on this same path in m_dir.
    EXPECT_TRUE(book.SaveRecords());
    return m_dir.read("DownLoadRecord.ini");
  }

  lmtest::TempDir m_dir;
};

TEST_F(DownloadRecordBookTest, AnUnknownNameHasTheDefaults) {
  DownloadRecordBook book = Loaded("[Record]\r\nCount=1\r\n" + RecordSection(1, RecordKeys(3, 2, 1, 9, "a", "L", "U")));
  // The defaults of an unknown name are -1 for three of the numbers and 0 for the type. They
  // differ from a key missing in a section that was read, which gives 0 for all four numbers.
  ExpectRecord(book.FindRecord("b"), -1, -1, -1, 0, "", "", "");
  ExpectRecord(book.FindRecord("A"), -1, -1, -1, 0, "", "", "");  // names keep their case
  EXPECT_FALSE(book.IsRecordDone("b"));
  ExpectRecord(book.FindRecord("a"), 3, 2, 1, 9, "a", "L", "U");
  EXPECT_TRUE(book.IsRecordDone("a"));
}

TEST_F(DownloadRecordBookTest, AMissingFileGivesAnEmptyBookAndTheSaveMakesIt) {
  DownloadRecordBook book(m_dir.file("DownLoadRecord.ini"));
  book.LoadRecords();
  // With no file there is no count and so no section to read. Not even the nameless record exists,
  // unlike in a book whose count goes beyond its sections.
  EXPECT_FALSE(book.IsRecordDone(""));
  ExpectRecord(book.FindRecord(""), -1, -1, -1, 0, "", "", "");
  EXPECT_EQ(Saved(book), "[Record]\r\nCount=0\r\n");
}

TEST_F(DownloadRecordBookTest, TheFirstSectionOfANameWinsAndTheSaveRenumbers) {
  DownloadRecordBook book =
      Loaded("[Record]\r\nCount=2\r\n" + RecordSection(1, RecordKeys(1, 5, 10, 2, "same", "Mode/A", "http://h/a.7z")) +
             RecordSection(2, RecordKeys(2, 4, 11, 3, "same", "Mode/B", "http://h/b.7z")));
  ExpectRecord(book.FindRecord("same"), 1, 5, 10, 2, "same", "Mode/A", "http://h/a.7z");
  // The second section's record is dropped at loading, so the saved count falls from 2 to 1.
  EXPECT_EQ(Saved(book),
            "[Record]\r\nCount=1\r\n" + RecordSection(1, RecordKeys(1, 5, 10, 2, "same", "Mode/A", "http://h/a.7z")));
}

TEST_F(DownloadRecordBookTest, TheSaveSortsByNameAsBytes) {
  DownloadRecordBook book =
      Loaded("[Record]\r\nCount=3\r\n" + RecordSection(1, RecordKeys(1, 1, 1, 1, "b", "B", "ub")) +
             RecordSection(2, RecordKeys(2, 2, 2, 2, "a", "A", "ua")) +
             RecordSection(3, RecordKeys(3, 3, 3, 3, "B", "BB", "uB")));
  // The bytes are 'B' 0x42, 'a' 0x61 and 'b' 0x62, so the sections read as 3, 2, 1 are written as
  // 1, 2, 3. A sort that ignored case would put "a" first.
  EXPECT_EQ(Saved(book), "[Record]\r\nCount=3\r\n" + RecordSection(1, RecordKeys(3, 3, 3, 3, "B", "BB", "uB")) +
                             RecordSection(2, RecordKeys(2, 2, 2, 2, "a", "A", "ua")) +
                             RecordSection(3, RecordKeys(1, 1, 1, 1, "b", "B", "ub")));
  // Written beside the old file and renamed over it: nothing else is left in the folder.
  EXPECT_EQ(FolderEntries(m_dir.path()), std::vector<std::string>{"DownLoadRecord.ini"});
}

TEST_F(DownloadRecordBookTest, ACountBeyondTheSectionsAddsOneEmptyRecord) {
  DownloadRecordBook book =
      Loaded("[Record]\r\nCount=5\r\n" + RecordSection(1, RecordKeys(1, 1, 1, 1, "x", "X", "ux")) +
             RecordSection(2, RecordKeys(2, 2, 2, 2, "y", "Y", "uy")));
  EXPECT_TRUE(book.IsRecordDone("x"));
  EXPECT_TRUE(book.IsRecordDone("y"));
  // Sections 3, 4 and 5 are missing, and each stands for a record with an empty name and zeros. As
  // the first record of a name wins, the three become one, and the saved count is 2 + 1 = 3 with
  // the empty name sorted first.
  EXPECT_TRUE(book.IsRecordDone(""));
  ExpectRecord(book.FindRecord(""), 0, 0, 0, 0, "", "", "");
  EXPECT_EQ(Saved(book), "[Record]\r\nCount=3\r\n" + RecordSection(1, RecordKeys(0, 0, 0, 0, "", "", "")) +
                             RecordSection(2, RecordKeys(1, 1, 1, 1, "x", "X", "ux")) +
                             RecordSection(3, RecordKeys(2, 2, 2, 2, "y", "Y", "uy")));
}

TEST_F(DownloadRecordBookTest, AHugeCountReadsOnlyTheSectionsThere) {
  // Windows would read two billion missing sections; the book reads what is there and one gap.
  DownloadRecordBook book =
      Loaded("[Record]\r\nCount=2147483647\r\n" + RecordSection(2147483647, RecordKeys(5, 0, 0, 0, "last", "", "")) +
             RecordSection(2, "ResID=4\r\nResName=\r\n"));
  // The section bears the highest number the count admits, so it is found without stepping through
  // the two billion numbers below it.
  EXPECT_TRUE(book.IsRecordDone("last"));
  // Section 1 is missing and comes first: the empty name keeps its empty record, not section 2's.
  ExpectRecord(book.FindRecord(""), 0, 0, 0, 0, "", "", "");
}

// Each case writes its own text over the same file and loads it into a new book, so nothing
// carries over from the case before.
TEST_F(DownloadRecordBookTest, ReadsAsWindowsReadsPrivateProfiles) {
  struct Case {
    const char* name;
    std::string text;
    DownloadRecord record;  // the record of ResName "n"
  };
  // Numbers the text does not set are passed as 0 and texts as "", which is what a missing key
  // reads as. The fields are copied into strings, so a pointer into a temporary is good enough for
  // the arguments.
  auto record = [](int id, int priority, int version, int type, const char* location, const char* url) {
    DownloadRecord r;
    r.ResID = id;
    r.Priority = priority;
    r.ResVersion = version;
    r.ResType = type;
    r.ResName = "n";
    r.ResLocation = location;
    r.TargetUrl = url;
    return r;
  };
  // 300 bytes are more than the 259 that a read value keeps, so the last 41 must be cut off.
  const std::string longText(300, 'w');
  // Worked numbers: 4294967297 is 2^32 + 1 and wraps to 1; "12abc" gives 12, "+4" gives 4 and
  // "x9", without a leading digit, gives 0. The lowest int is spelled -2147483647 - 1 because
  // 2147483648 does not fit an int before the minus is applied.
  const Case kCases[] = {
      {"names in any case, LF line ends", "[record]\ncount=1\n[DOWNLOAD_1]\nresid=7\nRESNAME=n\nResLocation=L\n",
       record(7, 0, 0, 0, "L", "")},
      {"blanks around names and values, comments",
       "; written by the installer\r\n  [ Record ]  \r\n Count = 1 \r\n[Download_1]\r\n\tResID =\t-1\r\n"
       ";ResType=5\r\nResName = n \r\nTargetUrl = http://h/p?a=b#c;d \r\n",
       record(-1, 0, 0, 0, "", "http://h/p?a=b#c;d")},
      {"quotes are taken off", "[Record]\nCount=1\n[Download_1]\nResName=\"n\"\nResLocation=' L '\nPriority=\"3\"\n",
       record(0, 3, 0, 0, " L ", "")},
      {"leading digits count", "[Record]\nCount=1x\n[Download_1]\nResName=n\nResVersion=12abc\nResType=+4\nResID=x9\n",
       record(0, 0, 12, 4, "", "")},
      {"numbers wrap at 32 bits", "[Record]\nCount=1\n[Download_1]\nResName=n\nResID=4294967297\nResType=-2147483648\n",
       record(1, 0, 0, -2147483647 - 1, "", "")},
      {"texts end at 259 bytes", "[Record]\nCount=1\n[Download_1]\nResName=n\nTargetUrl=" + longText + "\n",
       record(0, 0, 0, 0, "", longText.substr(0, 259).c_str())},
      {"the first key and section of a name count",
       "[Record]\nCount=1\n[Download_1]\nResName=n\nResID=1\nresid=2\n[download_1]\nResLocation=late\n",
       record(1, 0, 0, 0, "", "")},
      {"a byte-order mark and CR line ends", "\xEF\xBB\xBF[Record]\rCount=1\r[Download_1]\rResName=n\rResID=8\r",
       record(8, 0, 0, 0, "", "")},
      {"leading zeros name another section",
       "[Record]\nCount=2\n[Download_01]\nResName=wrong\n[Download_1]\nResName=n\n[Download_2]\nResName=n\nResID=3\n",
       record(0, 0, 0, 0, "", "")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    DownloadRecordBook book = Loaded(c.text);
    // A missing record would only hand the defaults to the comparison below, so the test stops
    // here and the trace names the case.
    ASSERT_TRUE(book.IsRecordDone("n"));
    const DownloadRecord& e = c.record;
    ExpectRecord(book.FindRecord("n"), e.ResID, e.Priority, e.ResVersion, e.ResType, "n", e.ResLocation, e.TargetUrl);
    // Matters for the case with leading zeros: [Download_01] is not section 1, so its name must
    // not turn up in the book.
    EXPECT_FALSE(book.IsRecordDone("wrong"));
  }
}

TEST_F(DownloadRecordBookTest, TextsThatNeedQuotesComeBackAsTheyWere) {
  // Reading trims blanks and takes off a pair of quotes, so " lead" or "'single'" written plainly
  // would come back shorter. The other texts hold characters that mean something elsewhere in such
  // a file.
  const std::vector<std::string> kTexts = {" lead",   "trail\t", "\"quoted\"", "'single'", "\"",
                                           "a=b;c#d", "[x]",     "\"'",        ""};
  DownloadRecordBook book(m_dir.file("DownLoadRecord.ini"));
  for (size_t i = 0; i < kTexts.size(); ++i) {
    DownloadRecord r;
    r.ResID = static_cast<int>(i);
    r.ResName = "name" + std::to_string(i);
    r.ResLocation = kTexts[i];
    r.TargetUrl = kTexts[i];
    // The record must be pending before it is marked, because marking a name that the book does
    // not hold does nothing.
    book.AddPendingRecord(r);
    book.MarkRecordDone(r.ResName);
  }
  ASSERT_TRUE(book.SaveRecords());
  // A second book on the same path has nothing but the file to go by, so the values compared below
  // have passed through the writing and the reading.
  DownloadRecordBook again(book.GetPath());
  again.LoadRecords();
  for (size_t i = 0; i < kTexts.size(); ++i) {
    SCOPED_TRACE(kTexts[i]);
    const DownloadRecord r = again.FindRecord("name" + std::to_string(i));
    EXPECT_EQ(r.ResID, static_cast<int>(i));
    EXPECT_EQ(r.ResLocation, kTexts[i]);
    EXPECT_EQ(r.TargetUrl, kTexts[i]);
  }
}

TEST_F(DownloadRecordBookTest, ARecordWithALineBreakIsNotWrittenIntoTheFile) {
  DownloadRecordBook book(m_dir.file("DownLoadRecord.ini"));
  DownloadRecord broken;
  // Written as it is, this name would end its own line and start a second [Record] section with a
  // count of 99.
  broken.ResName = "evil\r\n[Record]\r\nCount=99";
  DownloadRecord fine;
  fine.ResID = 1;
  fine.ResName = "fine";
  for (const DownloadRecord& r : {broken, fine}) {
    book.AddPendingRecord(r);
    book.MarkRecordDone(r.ResName);
  }
  // The broken record is left out whole and not counted, and the save still succeeds. The fields
  // never set on the other one are written with their defaults, -1, -1 and 0.
  EXPECT_EQ(Saved(book), "[Record]\r\nCount=1\r\n" + RecordSection(1, RecordKeys(1, -1, -1, 0, "fine", "", "")));
}

TEST_F(DownloadRecordBookTest, PendingRecordsBecomeDoneWhenMarked) {
  DownloadRecordBook book =
      Loaded("[Record]\r\nCount=1\r\n" + RecordSection(1, RecordKeys(1, 1, 1, 1, "old", "O", "u")));
  DownloadRecord fresh;
  fresh.ResID = 2;
  fresh.ResName = "fresh";
  fresh.ResLocation = "F";
  book.AddPendingRecord(fresh);
  // Has the name of a completed record but ResID 9, so the lookups below show which of the two is
  // found.
  DownloadRecord again;
  again.ResID = 9;
  again.ResName = "old";
  book.AddPendingRecord(again);

  // Pending records are found, completed ones first, but are not done.
  EXPECT_EQ(book.FindRecord("fresh").ResID, 2);
  EXPECT_FALSE(book.IsRecordDone("fresh"));
  EXPECT_EQ(book.FindRecord("old").ResID, 1);

  // Marking a name that is neither pending nor completed must not create a record; the saved count
  // of 2 confirms it.
  book.MarkRecordDone("unknown");
  book.MarkRecordDone("fresh");
  book.MarkRecordDone("old");  // completed already: the completed record stays
  EXPECT_TRUE(book.IsRecordDone("fresh"));
  EXPECT_EQ(book.FindRecord("old").ResID, 1);
  EXPECT_FALSE(book.IsRecordDone("unknown"));
  EXPECT_EQ(Saved(book), "[Record]\r\nCount=2\r\n" + RecordSection(1, RecordKeys(2, -1, -1, 0, "fresh", "F", "")) +
                             RecordSection(2, RecordKeys(1, 1, 1, 1, "old", "O", "u")));
}

TEST_F(DownloadRecordBookTest, ASaveIntoAMissingFolderFailsAndMakesNothing) {
  DownloadRecordBook book(m_dir.file("absent/DownLoadRecord.ini"));
  // The save does not create the folder, and it reports the failure through its result.
  EXPECT_FALSE(book.SaveRecords());
  EXPECT_FALSE(lmtest::Exists(m_dir.file("absent")));
}

TEST(DownloadRecordBookPath, TheFileLiesInTheProgramFolder) {
  lmtest::TempProgramDir dir;
  // The temporary program folder is set up before the book, which is given no path and has to find
  // the folder by itself.
  DownloadRecordBook book;
  EXPECT_EQ(book.GetPath(), dir.path() + "/DownLoadRecord.ini");
  // Written after the book was made: the records are read by LoadRecords, not by the constructor.
  dir.write("DownLoadRecord.ini", "[Record]\nCount=1\n[Download_1]\nResName=here\n");
  book.LoadRecords();
  EXPECT_TRUE(book.IsRecordDone("here"));
}

}  // namespace
