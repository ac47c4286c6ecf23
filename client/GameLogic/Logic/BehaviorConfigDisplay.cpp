// The display tables of the configuration unit: version-update guides, configured marquees,
// explanation blocks with their paragraphs, the number words and the advertisement hand-over.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/Config/Config2D.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/RecordTable.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/CommonTipsConfig.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorMarquee.h"
#include "GameLogic/Logic/BehaviorOuterAdvertisement.h"
#include "GameLogic/Logic/ConfigRecordFields.h"
#include "GameLogic/Logic/DisplayTableFields.h"
#include "framework/StringUtil.h"
#include "sdk/DirUtil.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// Converts rows of binary record tables into the display objects kept by several shared stores.
// The two add-maps link table numbers to the parse methods, which get their rows through RowsOf
// and so never read past the end of a short row. Guides and marquees replace the earlier set,
// while explanation blocks are overwritten one id at a time. A refused table leaves the stored
// data as it was. Number words take another route: they come from a text file that is read on each
// request.
constexpr const char* kDisplayTag = "NOVA";

// The bytes of a row each parser reads: a table of shorter rows is refused.
constexpr int kIllustrationRowBytes = 28;
// Each minimum is the end of the last field read. Here that is the valid flag at 456 plus its 4
// bytes; for explanations it is the text field at 31 plus 4, giving 35. Reading a further field
// means raising the number as well.
constexpr int kMarqueeRowBytes = 460;
constexpr int kExplanationRowBytes = 35;
constexpr int kParagraphRowBytes = 16;

// Table 9's texts, stored in the row.
constexpr int kMarqueeTextAt = 8;
// The marquee fields lie back to back: text from 8 with room for 256 ends at 264, where the begin
// time starts, and three 64-byte fields then lead to the flag at 456. Changing one room moves the
// offsets after it.
constexpr int kMarqueeTextRoom = 256;
constexpr int kMarqueeBeginAt = 264;
constexpr int kMarqueeEndAt = 328;
constexpr int kMarqueeFlagsAt = 392;
constexpr int kMarqueeTimeRoom = 64;
constexpr int kMarqueeValidAt = 456;

// The table object when its rows are long enough for the parser; null (logged) otherwise.
IRecordTable* RowsOf(LMConfigMgr& records, int tableId, int rowBytes, const char* missing,
                     std::vector<const char*>& rows) {
  records.GetRecordsOfTable(tableId, rows);
  IRecordTable* table = records.GetTable(tableId);
  if (table == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, kDisplayTag, "%s", missing);
    rows.clear();
    return nullptr;
  }
  const int size = records.GetRecordSize(tableId);
  if (size < rowBytes) {
    LM_LOG(NOVA::LOG_ERROR, kDisplayTag, "table %d: rows of %d bytes, %d needed: table refused", tableId, size,
           rowBytes);
    // The rows were collected before the size was known, so they are emptied to keep a caller from
    // walking records that are too short.
    rows.clear();
    return nullptr;
  }
  return table;
}

// A text stored in the row within its room; no zero byte needed.
std::string RowText(const char* row, int at, int room) {
  // A field filled to its last byte has no terminator, and strnlen then stops at the room instead
  // of running into the next field.
  return std::string(row + at, strnlen(row + at, static_cast<size_t>(room)));
}

VerUpdateIllustrationItem IllustrationFromRow(const IRecordTable& table, const char* row) {
  VerUpdateIllustrationItem item;
  item.nID = RecordInt32(row, 4);
  item.strVersionRanges = RecordText(table, row, 8);
  item.iShowType = RecordInt32(row, 12);
  item.strFakeUrl = RecordText(table, row, 16);
  item.strGuideFinishUrl = RecordText(table, row, 20);
  StringUtil::split(RecordText(table, row, 24), ";", item.vecStrImage);
  item.vecVersionRange = ParseVersionRanges(item.strVersionRanges);
  return item;
}

// Needs no table object, unlike the other row readers, because its texts sit inside the row. Time
// limit and type are set to 1 for each marquee from this table. A flags text of "1,3" gives the
// scene flags 1 and 3.
std::unique_ptr<MarqueeData> MarqueeFromRow(const char* row) {
  auto item = std::make_unique<MarqueeData>();
  item->tStartTime = ParseMarqueeTime(RowText(row, kMarqueeBeginAt, kMarqueeTimeRoom));
  item->tEndTime = ParseMarqueeTime(RowText(row, kMarqueeEndAt, kMarqueeTimeRoom));
  item->nTimeLimited = 1;
  std::vector<std::string> flags;
  StringUtil::split(RowText(row, kMarqueeFlagsAt, kMarqueeTimeRoom), ",", flags);
  for (const std::string& flag : flags) item->vecSceneFlag.push_back(ClampedAtoi(flag));
  item->strContent = MarqueeDisplayText(RowText(row, kMarqueeTextAt, kMarqueeTextRoom));
  item->nType = 1;
  return item;
}

}  // namespace

void CBehaviorConfigFile::addDisplayTableParsers() {
  // Both numbers lead to one parser because blocks refer to paragraphs: whichever of the two
  // triggers it, both tables are read again and the blocks rebuilt together.
  m_mapTransformCfgFunc[699] = &CBehaviorConfigFile::parseExplanation;
  m_mapTransformCfgFunc[700] = &CBehaviorConfigFile::parseExplanation;
  m_mapTransformCfgFunc[708] = &CBehaviorConfigFile::parseVerUpdateIllustration;
  m_mapTransformCfgFunc[709] = &CBehaviorConfigFile::parseMarqueeBin;
  m_mapCustomizeCfgFunc[60003] = &CBehaviorConfigFile::reloadAdvertisement;
}

void CBehaviorConfigFile::parseVerUpdateIllustration(int32_t nArg) {
  (void)nArg;
  LMConfigMgr* records = LMConfigMgr::GetInstance();
  LMDataManager* data = LMDataManager::GetInstancePtr();
  if (records == nullptr || data == nullptr) return;
  std::vector<const char*> rows;
  const IRecordTable* table = RowsOf(*records, RES_TABLE_VER_UPDATE_ILLUSTRATION, kIllustrationRowBytes,
                                     "RES_TABLE_VER_UPDATE_ILLUSTRATION missing!", rows);
  // Without a table the guides already known stay.
  if (table == nullptr) return;
  // The list is built aside and moved in whole, so a readable table with no rows empties the
  // guides, unlike a missing one.
  std::vector<VerUpdateIllustrationItem> guides;
  for (const char* row : rows) guides.push_back(IllustrationFromRow(*table, row));
  data->getOuterGameData()->m_vecVerUpdateIllustration = std::move(guides);
}

void CBehaviorConfigFile::parseMarqueeBin(int32_t nArg) {
  (void)nArg;
  LMConfigMgr* records = LMConfigMgr::GetInstance();
  LMMarqueeDataManager* store = LMMarqueeDataManager::getInstance();
  if (records == nullptr || store == nullptr) return;
  records->UnloadTable(RES_TABLE_MARQUEE);
  std::vector<const char*> rows;
  // This test comes before the removal below, so a missing or refused table leaves the present
  // marquees in place.
  if (RowsOf(*records, RES_TABLE_MARQUEE, kMarqueeRowBytes, "MarqueeBin missing!", rows) == nullptr) return;
  CBehaviorMarquee* marquee = nullptr;
  if (getBehavior(&marquee)) marquee->removeMarqueeData(CBehaviorMarquee::kRemoveAll);
  store->m_nMarqueeCount = static_cast<int32_t>(rows.size());
  for (const char* row : rows) {
    // Only rows whose valid field is exactly 1 become marquees. The stored count is still that of
    // all rows: five rows with two valid ones give a count of 5 and two added items.
    if (RecordInt32(row, kMarqueeValidAt) != 1) continue;
    store->m_vecMarqueeItem.push_back(MarqueeFromRow(row));
  }
  store->m_nMarqueeCount = static_cast<int32_t>(rows.size());
}

void CBehaviorConfigFile::parseExplanation(int32_t nArg) {
  (void)nArg;
  LMConfigMgr* records = LMConfigMgr::GetInstance();
  if (records == nullptr) return;
  records->UnloadTable(RES_TABLE_EXPLANATION);
  records->UnloadTable(RES_TABLE_EXPLANATION_PARAGRAPH);
  std::vector<const char*> rows;
  std::vector<const char*> paragraphRows;
  IRecordTable* table = RowsOf(*records, RES_TABLE_EXPLANATION, kExplanationRowBytes, "ExplanationBin missing!", rows);
  IRecordTable* paragraphs =
      RowsOf(*records, RES_TABLE_EXPLANATION_PARAGRAPH, kParagraphRowBytes, "ExplanationBin missing!", paragraphRows);
  // Blocks without their paragraph table would lose their content, so both must be readable before
  // any stored block is replaced.
  if (table == nullptr || paragraphs == nullptr) return;
  for (const char* row : rows) {
    ExplanationBlock block;
    block.m_nBlockID = RecordInt32(row, 4);
    block.m_nParam = RecordInt32(row, 8);
    block.m_bFlag1 = row[12] != 0;
    block.m_bFlag2 = row[13] != 0;
    block.m_bFlag3 = row[14] != 0;
    block.m_strTitle = RecordText(*table, row, 15);
    block.m_strText1 = RecordText(*table, row, 23);
    block.m_strText2 = RecordText(*table, row, 27);
    block.m_strText3 = RecordText(*table, row, 31);
    // The paragraph ids are one text field at byte 19, and the block keeps the paragraphs in the
    // order listed. An unknown id is logged and left out; the rest of the block survives.
    for (const int32_t id : ParagraphIdList(RecordText(*table, row, 19))) {
      const char* paragraph = paragraphs->findByKey(id, 4);
      if (paragraph == nullptr) {
        LM_LOG(NOVA::LOG_ERROR, kDisplayTag, "not found tagTExplanationParagraphCfg:%d", id);
        continue;
      }
      ExplanationParagraph entry;
      entry.m_strTitle = RecordText(*paragraphs, paragraph, 8);
      LMCommonTipsConfig::appendLines(entry.m_strContent, RecordText(*paragraphs, paragraph, 12));
      block.m_vecParagraph.push_back(std::move(entry));
    }
    // std::move is only a cast, so the id is still intact when it is used as the key. A repeated
    // id keeps the later row, and blocks whose ids are no longer in the table remain.
    LMCommonTipsConfig::getInstance()[block.m_nBlockID] = std::move(block);
  }
}

void CBehaviorConfigFile::reloadAdvertisement(int32_t nArg) {
  (void)nArg;
  CBehaviorOuterAdvertisement* advert = nullptr;
  if (getBehavior(&advert)) advert->refreshAdvert();
}

// Looks up the number's decimal text as the row name, so 3 asks for row "3", and returns the cell
// after the name. A missing file, a failed load or a row with fewer than two cells gives an empty
// string; only the failed load is logged.
std::string CBehaviorConfigFile::getChineseNumer(int nNumber) {
  const std::string path = DirUtil::getResourceDir() + "Config/ChineserNumbe.ini";
  if (!DirUtil::isPathExist(path)) return std::string();
  Config2D table;
  if (!table.load(path)) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s,ChineserNumbe read failed", "NLogic::CBehaviorConfigFile::getChineseNumer");
    return std::string();
  }
  const std::vector<std::string> row = table.getRow(std::to_string(nNumber));
  return row.size() >= 2 ? row[1] : std::string();
}

}  // namespace NLogic
