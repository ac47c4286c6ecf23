// The picture notices: the cached configurations of group 2, their notices and windows, and
// the once-a-day showing of a downloaded picture.
#include "GameLogic/Logic/BehaviorPictureNotice.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "ConfigTables/Config/Md5.h"
#include "ConfigTables/ResTable/KelpMemFile.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/Logic/BehaviorLocalRecord.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/PathFunctions.h"
#include "framework/DateTime.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/DirUtil.h"
#include "sdk/FileReplace.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

// The record's fields: offsets and sizes.
constexpr int kNoticeIdAt = 4;
// The fields lie back to back: 8 + 21 = 29, 29 + 21 = 50, 50 + 64 = 114, and 114 + 256 = 370, the
// kRecordSize the loader asks for. Changing one size moves the offsets after it and the record
// size with them.
constexpr int kBeginAt = 8;
constexpr int kEndAt = 29;
constexpr int kTimeSize = 21;
constexpr int kTextureAt = 50;
constexpr int kTextureSize = 64;
constexpr int kLinkAt = 114;
constexpr int kLinkSize = 256;

// The length is bounded by the field, because a text that fills its field has no closing zero and
// an unbounded read would run on into the next field.
std::string NoticeRecordText(const char* record, int at, int size) {
  const char* text = record + at;
  return std::string(text, strnlen(text, static_cast<size_t>(size)));
}

// Copied byte by byte because the address may be unaligned: records are 370 bytes long, so the
// second one of a table starts at 370, which is no multiple of 4. The bytes are taken in the
// machine's own order.
int32_t RecordInt(const char* record, int at) {
  int32_t value = 0;
  std::memcpy(&value, record + at, sizeof value);
  return value;
}

// A missing file and an empty one both give an empty string, which readConfigList turns into an
// empty list. Binary mode keeps the bytes as they are on platforms that translate line ends.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Writes the bytes beside the file, syncs them, then renames them over it: neither a reader nor
// a crash or a full disk leaves half a file under the name.
bool WriteFileWhole(const std::string& path, const char* data, size_t size) {
  return NOVA::ReplaceFileContents(path, data, size) == NOVA::FileReplaceResult::kOk;
}

// Year, month, day, hour, minute, second of a window text; unreadable numbers are 0.
struct NoticeTime {
  // Ordered from the coarsest unit to the finest, so that comparing element by element in Before
  // gives the order in time.
  int v[6] = {};
};

// The length picks the form: from 17 characters on date and time are read, below that the date
// alone, so "2019-12-31" means midnight at the start of that day and the 16 characters of
// "2019-12-31 20:00" give the same. sscanf stops at the first part that does not fit and the rest
// stays 0; an empty text is therefore all zeros, a time before every real one.
NoticeTime ParseNoticeTime(const std::string& text) {
  NoticeTime t;
  char sep[5] = {};
  if (text.size() >= 17) {
    // One separator character each ("2019-12-31 20:00:00"); blanks may stand before a number.
    std::sscanf(text.c_str(), "%d%c%d%c%d%c%d%c%d%c%d", &t.v[0], &sep[0], &t.v[1], &sep[1], &t.v[2], &sep[2], &t.v[3],
                &sep[3], &t.v[4], &sep[4], &t.v[5]);
  } else {
    std::sscanf(text.c_str(), "%d%c%d%c%d", &t.v[0], &sep[0], &t.v[1], &sep[1], &t.v[2]);
  }
  return t;
}

// Strictly earlier: two equal times give false, which is what makes the begin of a window
// inclusive and its end exclusive.
bool Before(const NoticeTime& a, const NoticeTime& b) {
  return std::lexicographical_compare(std::begin(a.v), std::end(a.v), std::begin(b.v), std::end(b.v));
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

void CBehaviorPictureNotice::registerEvents() {
  subscribeEvent(LM_EV_NTE_HALL_CUSTOM_CONFIG_RSP, this, &CBehaviorPictureNotice::OnPictureNoticeConfigRsp);
}

std::string CBehaviorPictureNotice::cacheFolder() { return JoinPath(DirUtil::getWritableDir(), "bincfg"); }

// The name carries the user number and the account type, so accounts that share a device keep
// separate lists. Without a game service both parts are 0.
std::string CBehaviorPictureNotice::listFilePath() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  char name[96];
  std::snprintf(name, sizeof name, "PictureNoticeConfigList_%u_%d.data", facade ? facade->getUserNumber() : 0u,
                facade ? facade->getAccountType() : 0);
  return JoinPath(cacheFolder(), name);
}

// Unlike the list, a configuration file is not tied to an account: two accounts with the same id
// use one copy. The id is printed unsigned, so a negative one puts no minus sign into the name.
std::string CBehaviorPictureNotice::configFilePath(int32_t configId) {
  char name[64];
  std::snprintf(name, sizeof name, "PictureNoticeConfig_%u.data", static_cast<uint32_t>(configId));
  return JoinPath(cacheFolder(), name);
}

// The layout is a zero word, the count and 32 ids, 4 + 4 + 32 * 4 = 136 bytes, the same that
// writeConfigList produces.
PictureNoticeConfigList CBehaviorPictureNotice::readConfigList(const std::string& bytes) {
  PictureNoticeConfigList list;
  // A short file counts as no list, as does a foreign first word.
  if (bytes.size() < static_cast<size_t>(kListFileSize) || RecordInt(bytes.data(), 0) != 0) return list;
  // The count later sizes a vector and bounds the loops over the ids, so a damaged value must not
  // get through: -5 becomes 0 and 40 becomes 32.
  list.count = std::clamp(RecordInt(bytes.data(), 4), 0, PictureNoticeConfigList::kMaxIds);
  for (int i = 0; i < PictureNoticeConfigList::kMaxIds; ++i) list.ids[i] = RecordInt(bytes.data(), 8 + 4 * i);
  return list;
}

// The first word stays zero from the fill, as readConfigList demands. Slots past the count are
// written as 0, whatever the array still holds there.
std::string CBehaviorPictureNotice::writeConfigList(const PictureNoticeConfigList& list) {
  std::string bytes(kListFileSize, '\0');
  std::memcpy(&bytes[4], &list.count, 4);
  for (int i = 0; i < PictureNoticeConfigList::kMaxIds; ++i) {
    const int32_t id = i < list.count ? list.ids[i] : 0;
    std::memcpy(&bytes[static_cast<size_t>(8 + 4 * i)], &id, 4);
  }
  return bytes;
}

// The caller must provide kRecordSize readable bytes; nothing is checked here. The reply handler
// tests the record length before calling and drops keys below 1 afterwards.
PictureNotice CBehaviorPictureNotice::readNotice(const char* record) {
  PictureNotice notice;
  notice.key = RecordInt(record, 0);
  notice.noticeId = RecordInt(record, kNoticeIdAt);
  notice.beginTime = NoticeRecordText(record, kBeginAt, kTimeSize);
  notice.endTime = NoticeRecordText(record, kEndAt, kTimeSize);
  notice.texture = NoticeRecordText(record, kTextureAt, kTextureSize);
  notice.link = NoticeRecordText(record, kLinkAt, kLinkSize);
  return notice;
}

// With the window "2019-12-31 20:00:00" to "2020-01-01", 20:00:00 on the 31st is inside and
// 00:00:00 on the 1st is already outside. An empty begin counts as long past, while an empty end
// closes the window for good.
bool CBehaviorPictureNotice::isInWindow(int64_t serverTime, const std::string& beginTime, const std::string& endTime) {
  const DateTime local = DateTime::fromSeconds(serverTime);
  NoticeTime now;
  const int fields[6] = {local.m_nYear, local.m_nMonth, local.m_nDay, local.m_nHour, local.m_nMinute, local.m_nSecond};
  std::copy(std::begin(fields), std::end(fields), now.v);
  return !Before(now, ParseNoticeTime(beginTime)) && Before(now, ParseNoticeTime(endTime));
}

// Emptiness is tested apart because all_of accepts an empty range. The character set leaves out
// both slashes, so the name cannot point into another folder.
bool CBehaviorPictureNotice::isPlainName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0 || c == '_' || c == '.' || c == '-'; });
}

// The ids come from the list on disk, not from m_vecNotices, so the request also works before a
// reply has arrived in this session. With no list it still goes out, with a count of 0.
void CBehaviorPictureNotice::reqPictureNoticeConfig() {
  const PictureNoticeConfigList list = readConfigList(ReadWholeFile(listFilePath()));
  std::vector<GroupConfigEntry> entries(static_cast<size_t>(list.count));
  for (int i = 0; i < list.count; ++i) {
    entries[static_cast<size_t>(i)].iID = list.ids[i];
    entries[static_cast<size_t>(i)].nMd5Len = 16;
    // A missing file gives 16 zero bytes.
    getFileMd5(configFilePath(list.ids[i]), entries[static_cast<size_t>(i)].szMd5);
  }
  CBehaviorConfigFile* configs = nullptr;
  if (getBehavior(&configs)) configs->reqGroupCustomizedConfig(kGroupId, list.count, entries.data());
}

// Rebuilds the notices and the cached list from one reply: save or reuse the file of each
// configuration, load its records, write the list, then ask for the pictures that are due. The
// type of the body is a contract with the sender of the event, as pParam carries no type of its
// own.
int CBehaviorPictureNotice::OnPictureNoticeConfigRsp(int, LMFramework::LMEventParam* pParam) {
  const auto* base = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  const auto* rsp =
      base != nullptr ? static_cast<const CustomizeConfigMsgPara::CRspGroupCustomizedConfig*>(base->pParam) : nullptr;
  // This test stands before the clearing below, so the reply of another group leaves the notices
  // and the files alone.
  if (rsp == nullptr || rsp->iRspGroupID != kGroupId) return 0;
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorPictureNotice::OnPictureNoticeConfigRsp RspGroupConfigNum:%d",
         rsp->nRspGroupConfigNum);
  m_vecNotices.clear();
  PictureNoticeConfigList list;
  const std::string folder = cacheFolder();
  // An existing folder is what is wanted; only a folder that is still missing is a failure.
  if (!DirUtil::makeDir(folder) && !DirUtil::isPathExist(folder))
    LM_LOG(NOVA::LOG_EVENT, "", "savePictureNoticeConfigList makedir failed!");
  // Besides bounding the reply's entries, this keeps list.ids within its 32 slots, since an entry
  // adds at most one id.
  const int count = std::clamp<int>(rsp->nRspGroupConfigNum, 0, PictureNoticeConfigList::kMaxIds);
  for (int i = 0; i < count; ++i) {
    const auto& entry = rsp->astRspGroupConfigInfo[i];
    if (entry.iRet == 1) continue;  // withdrawn: not loaded, and its id leaves the list
    const std::string path = configFilePath(entry.iID);
    // Result 0 brings new content, which replaces the file. Other results except 1 skip the saving
    // and load the copy cached earlier. When saving fails, reading goes on with what the path
    // already holds.
    if (entry.iRet == 0) {
      const size_t length = static_cast<size_t>(std::clamp<int>(entry.iCfgLen, 0, sizeof entry.szCfg));
      if (!WriteFileWhole(path, entry.szCfg, length))
        LM_LOG(NOVA::LOG_ERROR, kGame, "picture notice configuration %d not saved", entry.iID);
    }
    KelpTableData table;
    const int records = readKelpFile(path, table);
    // Records shorter than a notice are not read at all.
    if (records > 0 && table.unit >= kRecordSize) {
      // The announced record count is checked against the bytes present: with a unit of 370 and
      // 1000 bytes, three announced records give two notices, as the third would end at 1110. The
      // stride is the table's own unit, so longer records load too and their tail is ignored.
      for (int r = 0; r < records && static_cast<int64_t>(r + 1) * table.unit <= table.dataSize; ++r) {
        const PictureNotice notice = readNotice(table.data.get() + static_cast<size_t>(r) * table.unit);
        if (notice.key >= 1) m_vecNotices.push_back(notice);
      }
    } else if (records != 0) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "NULL Table, fullPath:%s", path.c_str());
    }
    // The id is listed even when its table gave no notices, so the next request names it again
    // with the digest of whatever file is there.
    list.ids[list.count++] = entry.iID;
  }
  // Written after the configuration files, so the list is not replaced before the saving of the
  // files it names has been tried.
  const std::string bytes = writeConfigList(list);
  if (!WriteFileWhole(listFilePath(), bytes.data(), bytes.size()))
    LM_LOG(NOVA::LOG_ERROR, kGame, "picture notice list not saved");
  // Taken once, so that the notices of a reply are judged by the same moment.
  const int64_t now = LMServersTime::getInstance()->getCurServersTime();
  for (const PictureNotice& notice : m_vecNotices) {
    if (!isPlainName(notice.texture)) {
      LM_LOG(NOVA::LOG_ERROR, kGame, "picture notice %d: a picture name that is no plain file name is skipped",
             notice.noticeId);
      continue;
    }
    // A notice whose window opens later asks for no picture now; it is looked at again when the
    // next reply comes in.
    if (!isInWindow(now, notice.beginTime, notice.endTime)) continue;
    LMFramework::LMEventParamBase param;
    param.strParam1 = notice.texture;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_PICTURENOTICE_MSG_DOWNLOAD_TEXTURE, &param);
  }
  return 0;
}

// Finds the notice that belongs to a saved picture by the file name alone, since the download
// request handed out nothing but that name.
void CBehaviorPictureNotice::onTextureDownloaded(const std::string& strSavePath) {
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorPictureNotice::onTextureDownloaded savePath:%s", strSavePath.c_str());
  const size_t cut = strSavePath.find_last_of("/\\");
  if (cut == std::string::npos) {
    LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorPictureNotice::onTextureDownloaded ERROR savePath:%s",
           strSavePath.c_str());
    return;
  }
  // A path that ends in a slash leaves an empty name here, which the next test refuses.
  const std::string fileName = strSavePath.substr(cut + 1);
  if (!isPlainName(fileName)) return;
  // Pictures are saved in lower case: the marks and the comparison use that form.
  const std::string section = Lower(fileName);
  CBehaviorLocalRecord* records = nullptr;
  const bool haveRecords = getBehavior(&records);
  // The mark belongs to the picture, not to the notice, so two notices with one picture share a
  // single showing per day. Without the record unit there is no mark to ask, and the notice is
  // shown.
  if (haveRecords && records->isLastTimeTodayByServerTime(false, section)) return;
  const int64_t now = LMServersTime::getInstance()->getCurServersTime();
  for (const PictureNotice& notice : m_vecNotices) {
    if (!isPlainName(notice.texture) || Lower(notice.texture) != section) continue;
    LM_LOG(NOVA::LOG_INFO, kGame,
           "CBehaviorPictureNotice::onTextureDownloaded currentSvrTime:%u beginTime:%s endTime:%s",
           static_cast<uint32_t>(now), notice.beginTime.c_str(), notice.endTime.c_str());
    // The window is tested again because time has passed since the download was requested. The
    // search goes on instead of ending, as a later notice may use the same picture in another
    // window; the first one that is due wins.
    if (!isInWindow(now, notice.beginTime, notice.endTime)) continue;
    LM_LOG(NOVA::LOG_INFO, kGame, "fakelink:%s", notice.link.c_str());
    LMFramework::LMEventParamBase param;
    param.nParam1 = notice.noticeId;
    param.strParam1 = strSavePath;
    param.strParam2 = notice.link;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_SHOW_PICTURE_NOTICE, &param);
    // The day is marked after the event has gone out, so a picture whose notices are all outside
    // their windows keeps its showing for later.
    if (haveRecords) records->saveLastServerTime(false, section);
    return;
  }
}

}  // namespace NLogic
