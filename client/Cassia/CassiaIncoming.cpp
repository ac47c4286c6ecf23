// The operations bridge's incoming messages, the operations entries it announces to the lobby
// and the table, the dialogs, and the messages it sends on the UI's behalf.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <vector>

#include "Cassia/CassiaJson.h"
#include "Cassia/LMCassiaController.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Logic/DisplayServices.h"
#include "FakeUrlHandler/LMFakeUrlHandler.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorPlayerInfo.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ComponentManager.h"
#include "platform/JsonRead.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using cassiajson::Member;
using cassiajson::Number;
using cassiajson::NumberRead;
using cassiajson::Text;

// Entry states are stored as text and compared with this word exactly; any other stored word, not
// just the one below, counts as not open.
constexpr char kCassiaOpen[] = "open";
constexpr char kCassiaClose[] = "close";

// For the log only: the handlers work on the unmasked text.
std::string CassiaMasked(const std::string& text) { return NOVA::MaskSecretValues(text); }

// The text as a JSON string, quotation marks included: a web page's text must stay one value.
std::string CassiaJsonString(const std::string& text) {
  // The writer escapes quotation marks, backslashes and control characters, so a"b becomes "a\"b".
  // The length is passed along, so a zero byte inside the text does not cut it short.
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return std::string(buffer.GetString(), buffer.GetSize());
}

// The icon-state key a red-point message belongs to ("" for other types).
std::string CassiaRedPointKey(const std::string& type) {
  // postEntry looks the red point up under the same key as the icon state, so a flag stored under
  // the message's own type would not be found.
  static const char* const kPairs[][2] = {{"mystery_redpoint", "mystery_iconstate"},
                                          {"lucky_redpoint", "lucky_iconstate"},
                                          {"lossprevention_redpoint", "lossprevention_iconstate"},
                                          {"lottery_redpoint", "lottery_iconstate"}};
  for (const auto& pair : kPairs) {
    if (type == pair[0]) return pair[1];
  }
  return std::string();
}

// These are the same four keys as the right-hand column in CassiaRedPointKey; an icon added to one
// belongs in the other too.
bool CassiaIsIconState(const std::string& type) {
  return type == "lucky_iconstate" || type == "mystery_iconstate" || type == "lossprevention_iconstate" ||
         type == "lottery_iconstate";
}

// A number member as the 32-bit value the entry fields keep.
NumberRead CassiaNumber32(const rapidjson::Value& object, const char* name, int32_t& out) {
  // A value beyond 32 bits keeps its low bits: 4294967297 arrives as 1. The output is written
  // whatever the outcome, so a caller that needs a particular fallback must look at the result and
  // set it itself.
  int64_t value = 0;
  const NumberRead read = Number(Member(object, name), value);
  out = static_cast<int32_t>(value);
  return read;
}

// Server time plus the library's offset, in the 32 bits the entry times keep.
int32_t CassiaEntryTime(int32_t offset) {
  // The sum is made in unsigned arithmetic, where wrapping is defined, so a negative offset works:
  // time 1000 with offset -10 gives 990.
  const uint32_t now = static_cast<uint32_t>(LMServersTime::getInstance()->getCurServersTime());
  return static_cast<int32_t>(now + static_cast<uint32_t>(offset));
}

// The entry notification's parameter. The red point rides in the flag after bParam1, which a
// plain parameter's copy leaves false; the notice is posted, and posted during another event it
// is delivered from such a copy, so its copy keeps the flag.
class CassiaEntryParam : public LMFramework::LMEventParamBase {
public:
  // The base makes the copy and this adds the one flag it leaves out. The cast relies on the
  // base's Clone returning an LMEventParamBase; the copy does not have this class's type.
  LMFramework::LMEventParam* Clone() const override {
    auto* copy = static_cast<LMFramework::LMEventParamBase*>(LMFramework::LMEventParamBase::Clone());
    copy->bParam2 = bParam2;
    return copy;
  }
};

}  // namespace

// ---- the operations table

std::string cassiaConfigText(int32_t offset) {
  // A missing config manager and a missing string both give an empty text, so callers need no null
  // test of their own.
  LMConfigMgr* configs = LMConfigMgr::GetInstance();
  if (configs == nullptr) return std::string();
  const char* text = configs->GetTableString(RES_TABLE_CASSIA, offset);
  return text ? text : "";
}

// Goes through the table from the start and returns the first record whose key name or dialog name
// matches, so callers may pass either. The pointer leads into the table's own bytes: the caller
// must not free it, nor use it once the table is gone.
const CassiaConfigRecord* findCassiaConfig(const std::string& name) {
  LMConfigMgr* configs = LMConfigMgr::GetInstance();
  std::vector<const char*> records;
  // A table whose records are shorter than the record type would be read past its end.
  if (configs != nullptr && configs->GetRecordSize(RES_TABLE_CASSIA) >= static_cast<int>(sizeof(CassiaConfigRecord)))
    configs->GetRecordsOfTable(RES_TABLE_CASSIA, records);
  for (const char* bytes : records) {
    // The bytes are read in place as a record, which holds only while the layout of
    // CassiaConfigRecord matches the table's; the size test above does not check the fields.
    const auto* record = reinterpret_cast<const CassiaConfigRecord*>(bytes);
    if (cassiaConfigText(record->iKeyName) == name || cassiaConfigText(record->iDialogName) == name) return record;
  }
  // A missing config manager, a table with records that are too short and an unknown name all end
  // here, with the same line in the log.
  LM_LOG(NOVA::LOG_ERROR, "GAME", "ERROR, name:%s", name.c_str());
  return nullptr;
}

// ---- incoming messages

int LMCassiaController::handleMessage(const std::string& text) {
  // The result is 0 for a message that was taken and 1 for one that was refused. An empty text is
  // refused before anything is logged.
  if (text.empty()) return 1;
  LM_LOG(NOVA::LOG_INFO, "GAME", "cassia callback=%s", CassiaMasked(text).c_str());
  rapidjson::Document doc;
  // Bounded and iterative: the nesting of an outside text must not decide the depth of the stack.
  lm::ReadJson(&doc, text.data(), text.size());
  if (doc.HasParseError() || !doc.IsObject()) return 1;

  // A missing type does not end the method at once: the content is still read and logged, so that
  // the log shows as much as possible of a message that is then refused.
  bool rejected = false;
  std::string type;
  const rapidjson::Value* typeValue = Member(doc, "type");
  if (typeValue != nullptr && typeValue->IsString()) {
    type = Text(*typeValue);
    LM_LOG(NOVA::LOG_INFO, "GAME", "cassia type=%s", type.c_str());
  } else {
    rejected = true;
  }

  std::string content;
  const rapidjson::Value* object = nullptr;
  const rapidjson::Value* contentValue = Member(doc, "content");
  if (contentValue != nullptr && contentValue->IsString()) {
    content = Text(*contentValue);
    LM_LOG(NOVA::LOG_INFO, "GAME", "cassia content=%s", CassiaMasked(content).c_str());
  } else if (contentValue != nullptr && contentValue->IsObject()) {
    object = contentValue;
    // The text is taken from the third member by its position, whatever its name, so the order of
    // the members matters to the commands. {"a":1,"b":2,"c":"open"} gives the content "open". When
    // that member is missing or not a string, the content stays empty and the message is not
    // refused for it.
    const rapidjson::Value* third = cassiajson::MemberAt(*contentValue, 2);
    if (third != nullptr && third->IsString()) {
      content = Text(*third);
      LM_LOG(NOVA::LOG_INFO, "GAME", "content %s", CassiaMasked(content).c_str());
    }
  } else {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "cassia content get error");
    rejected = true;
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "bValidate=%d", 1);
  if (rejected) return 1;

  if (type == "csaCloseDialog") {
    findCassiaConfig(content);
    return 0;
  }
  if (type == "cassiashare") {
    // Set before the content is examined, so sendShareResult will answer even a share message that
    // is refused here.
    m_bSharePending = true;
    return object != nullptr && handleCassiaShare(*object) ? 0 : 1;
  }
  if (type == "cassia_playerinfo") {
    m_bPlayerListAsked = true;
    return object != nullptr && parseCassiaPlayerList(*object) ? 0 : 1;
  }
  // The types handled with an object need one: with a string as content, the pointer is null and
  // the message is refused.
  if (type == "cassia_activity_entry") return object != nullptr && handleCassiaActivityEntry(*object) ? 0 : 1;
  if (type == "cassia_fake_link") return object != nullptr && handleFakeLink(*object) ? 0 : 1;
  if (type == "InfoData") {
    // Only the kind of the content can cause a refusal; the members inside are all optional.
    if (object == nullptr) return 1;
    handleInfoData(*object);
    return 0;
  }
  // The remaining types get just the text. For an object, that is its third member or an empty
  // text.
  return handleCommand(type, content);
}

// Handles the types that need no more than a text. A known type returns 0 even when its action
// finds nothing to do, such as a count asked for before there is a player; 1 is kept for unknown
// types.
int LMCassiaController::handleCommand(const std::string& type, const std::string& content) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "key=%s,content=%s", type.c_str(), CassiaMasked(content).c_str());
  if (type == "cassia") {
    // A word other than these two leaves the flag as it was, and the message still counts as
    // taken.
    if (content == kCassiaClose) m_bLibraryOpen = false;
    if (content == kCassiaOpen) m_bLibraryOpen = true;
    return 0;
  }
  if (CassiaIsIconState(type)) {
    handleIconState(type, content);
    return 0;
  }
  const std::string redPointKey = CassiaRedPointKey(type);
  if (!redPointKey.empty()) {
    // Anything but "0" sets the red point, an empty text included. For example, "lucky_redpoint"
    // with "1" sets the flag under "lucky_iconstate".
    m_mapRedPoints[redPointKey] = content != "0";
    if (type != "mystery_redpoint") LM_LOG(NOVA::LOG_INFO, "GAME", "read point conte=%s", content.c_str());
    // A red point travels only inside an entry's notice, so the entries are posted again. If the
    // icon has no state yet, the flag waits in the map until one arrives.
    notifyEntryStates();
    return 0;
  }
  if (type == "economy") {
    NLogic::CBehaviorPlayerInfo* info = nullptr;
    // The answer to this query does not come back through here; without the player info unit
    // nothing is asked.
    if (getBehavior(&info)) info->QueryInfoBitFlag(kEconomyQueryFlags);
    return 0;
  }
  if (type == "getdiamond") {
    sendDiamondCount();
    return 0;
  }
  if (type == "getmarlodou") {
    sendBeanCount();
    return 0;
  }
  // The recharge panels it names are not opened from here.
  if (type == "act_jump") return 0;
  LM_LOG(NOVA::LOG_ERROR, "GAME", "Cassia Oncall Error, invalid params:%s", CassiaMasked(content).c_str());
  return 1;
}

// The bits of "cmd" choose what is done: 1 stores the entry state and its time, 2 the red point, 4
// the time alone, 8 tries to open the entry at the end. With cmd 11 (1 + 2 + 8), redpoint 1,
// entrystate 1 and time 60, the entry is stored as open with a red point and a time 60 past the
// server's, then announced and tried for opening.
bool LMCassiaController::handleCassiaActivityEntry(const JsonValue& content) {
  // A format error rejects the message, but the fields around it are still read and stored.
  bool ok = true;
  std::string key;
  const rapidjson::Value* name = Member(content, "activityname");
  const std::string activityName = name != nullptr && name->IsString() ? Text(*name) : std::string();
  if (name != nullptr && name->IsString()) {
    // The prefixed name is the key in all three maps, and also the name under which tryOpenEntry
    // looks for the config record.
    key = kEntryKeyPrefix + activityName;
  } else {
    ok = false;
  }
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s strActivityName=%s", "LMCassiaController::handleCassiaActivityEntry",
         activityName.c_str());

  int32_t offset = 0;
  // The result is not looked at, so a missing time does not refuse the message; the offset is then
  // 0 and the entry time is the current server time.
  CassiaNumber32(content, "time", offset);
  int32_t cmd = 0;
  if (CassiaNumber32(content, "cmd", cmd) != NumberRead::kRead) {
    ok = false;
    // The read may have left something in cmd, so it is cleared to keep all the bit tests below
    // from acting on it.
    cmd = 0;
  }
  // Without a name there is no entry to store the fields under.
  const bool keyed = !key.empty();
  if (cmd & 2) {
    int32_t redPoint = 0;
    if (CassiaNumber32(content, "redpoint", redPoint) == NumberRead::kRead) {
      if (keyed) m_mapRedPoints[key] = redPoint != 0;
    } else {
      ok = false;
    }
  }
  if (cmd & 1) {
    int32_t state = 0;
    if (CassiaNumber32(content, "entrystate", state) == NumberRead::kRead) {
      if (keyed) {
        // Unlike an icon-state message, which brings a word, this one brings a number: any value
        // but 0 means open.
        m_mapEntryStates[key] = state != 0 ? kCassiaOpen : kCassiaClose;
        m_mapEntryTimes[key] = CassiaEntryTime(offset);
      }
    } else {
      ok = false;
    }
  }
  // Moves the time of an entry without touching its state. An entry that has no state yet is still
  // not announced.
  if ((cmd & 4) && keyed) m_mapEntryTimes[key] = CassiaEntryTime(offset);
  // What was stored above remains in the maps, so the next notifyEntryStates posts it, even though
  // this message is refused and announces nothing itself.
  if (!ok) return false;
  // The listeners hear the new state before the activity is opened.
  notifyEntryStates();
  if (cmd & 8) tryOpenEntry(key);
  return true;
}

// False only when the link is missing or not a string. With no handler registered, or a component
// of another type under that id, the link is dropped and the message still counts as taken.
bool LMCassiaController::handleFakeLink(const JsonValue& content) {
  const rapidjson::Value* link = Member(content, "fakelink");
  if (link == nullptr || !link->IsString()) return false;
  auto* handler =
      dynamic_cast<ILMFakeUrlHandler*>(lm_common::ComponentManager::GetInstance()->FindComponent(LM_ID_FAKE_URL));
  if (handler != nullptr) handler->go(Text(*link), 1);
  return true;
}

void LMCassiaController::handleInfoData(const JsonValue& content) {
  LMFramework::LMEventParamBase param;
  // Stands for a message without a result, so that listeners can tell it from a result of 0. The
  // other fields keep the parameter's own defaults when their member is missing.
  param.nParam1 = -1;
  if (const rapidjson::Value* name = Member(content, "name"); name != nullptr && name->IsString()) {
    param.strParam1 = Text(*name);
    LM_LOG(NOVA::LOG_INFO, "GAME", "InfoData name=%s", param.strParam1.c_str());
  }
  if (const rapidjson::Value* result = Member(content, "result"); result != nullptr && result->IsInt()) {
    param.nParam1 = result->GetInt();
    LM_LOG(NOVA::LOG_INFO, "GAME", "InfoData Result=%d", param.nParam1);
  }
  if (const rapidjson::Value* status = Member(content, "status"); status != nullptr && status->IsInt()) {
    param.nParam2 = status->GetInt();
    LM_LOG(NOVA::LOG_INFO, "GAME", "InfoData Status=%d", param.nParam2);
  }
  if (const rapidjson::Value* path = Member(content, "iconPath"); path != nullptr && path->IsString()) {
    param.strParam2 = Text(*path);
    LM_LOG(NOVA::LOG_INFO, "GAME", "InfoData Path=%s", param.strParam2.c_str());
  }
  if (const rapidjson::Value* redPoint = Member(content, "redPoint"); redPoint != nullptr && redPoint->IsInt()) {
    // 1 and above show the red point; 0 and negative numbers do not.
    param.bParam1 = redPoint->GetInt() >= 1;
    LM_LOG(NOVA::LOG_INFO, "GAME", "InfoData redPoint=%d", redPoint->GetInt());
  }
  // The parameter lives in this call's frame, so a listener must copy what it needs and not keep
  // the pointer.
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_CASSIA_INFO_DATA, &param);
}

// Both numbers are required. Type 1 also needs a title and a description, type 2 an image path;
// other types need nothing more and are not logged. A failed check does not stop the reading, so
// the log line shows every text that could be read.
bool LMCassiaController::handleCassiaShare(const JsonValue& content) {
  bool ok = true;
  int32_t shareType = 0;
  int32_t destination = 0;
  if (CassiaNumber32(content, "sharetype", shareType) != NumberRead::kRead) ok = false;
  if (CassiaNumber32(content, "destination", destination) != NumberRead::kRead) ok = false;
  // A text member: false when it is missing or of another kind.
  auto text = [&content](const char* name, std::string& out) {
    const rapidjson::Value* value = Member(content, name);
    if (value == nullptr || !value->IsString()) return false;
    out = Text(*value);
    return true;
  };
  std::string title;
  std::string description;
  std::string h5url;
  std::string imgurl;
  if (shareType == 1) {
    if (!text("title", title)) ok = false;
    if (!text("description", description)) ok = false;
    // The result is dropped because the link is optional: without it the text stays empty and the
    // message is still good.
    text("h5url", h5url);
  } else if (shareType == 2) {
    if (!text("imgfileurl", imgurl)) ok = false;
  }
  if (shareType == 1 || shareType == 2) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "Cassia Share param, desti:%d, shareType:%d, title:%s, des:%s, h5:%s, imgurl:%s",
           destination, shareType, title.c_str(), description.c_str(), h5url.c_str(), imgurl.c_str());
  }
  return ok;
}

// An empty list is accepted. One "uid" of the wrong kind makes the whole message fail, but the
// remaining players are still read.
bool LMCassiaController::parseCassiaPlayerList(const JsonValue& content) {
  const rapidjson::Value* list = Member(content, "playerlist");
  if (list == nullptr || !list->IsArray()) return false;
  bool ok = true;
  for (const rapidjson::Value& player : list->GetArray()) {
    int64_t uid = 0;
    // A player without "uid" is skipped; the list is read and not answered.
    if (Number(Member(player, "uid"), uid) == NumberRead::kWrongKind) ok = false;
  }
  return ok;
}

// ---- the entries

void LMCassiaController::postEntry(const std::string& key) {
  // Brings together what the three maps hold under one key. A value that is not there counts as
  // closed, without a red point, or as time 0.
  CassiaEntryParam param;
  // find() is used instead of the index operator, which would add an empty state for an unknown
  // key, and notifyEntryStates would then announce it as an entry.
  auto state = m_mapEntryStates.find(key);
  auto redPoint = m_mapRedPoints.find(key);
  auto time = m_mapEntryTimes.find(key);
  param.bParam1 = state != m_mapEntryStates.end() && state->second == kCassiaOpen;
  param.bParam2 = redPoint != m_mapRedPoints.end() && redPoint->second;
  param.strParam1 = key;
  // The stored time is signed and the field unsigned; the cast keeps the same 32 bits.
  param.unParam1 = time != m_mapEntryTimes.end() ? static_cast<uint32_t>(time->second) : 0u;
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_LOCAL_UI_CASSIA_CONTROL, &param);
}

// "shining" is stored as open, so the difference between the two is not kept; other words are
// stored unchanged. "lucky_iconstate" with "shining" is posted as open and then tried for opening,
// while with "close" it is only posted.
void LMCassiaController::handleIconState(const std::string& key, const std::string& content) {
  const std::string state = content == "shining" ? std::string(kCassiaOpen) : content;
  m_mapEntryStates[key] = state;
  // Posts this one entry without asking CassiaSwitchOn(); the switch is tested later, in
  // tryOpenEntry.
  postEntry(key);
  LM_LOG(NOVA::LOG_INFO, "GAME", "enter key=%s, state=%s", key.c_str(), state.c_str());
  if (state == kCassiaOpen) tryOpenEntry(key);
}

void LMCassiaController::notifyEntryStates() {
  const bool on = CassiaSwitchOn();
  LM_LOG(NOVA::LOG_INFO, "GAME", "cassia open=%d", on ? 1 : 0);
  // The maps are kept while the switch is off, so a later call with the switch on announces what
  // was gathered in between.
  if (!on) return;
  // Walks the states only: a red point or a time stored for a key without a state is not posted.
  for (const auto& entry : m_mapEntryStates) {
    postEntry(entry.first);
    LM_LOG(NOVA::LOG_INFO, "GAME", "notify show key=%s,state=%d", entry.first.c_str(),
           entry.second == kCassiaOpen ? 1 : 0);
  }
}

// Three conditions must hold: the switch is on, the config record allows the player's level, and
// the stored state is open. The cheap switch test comes first and saves the table search.
void LMCassiaController::tryOpenEntry(const std::string& key) {
  if (!CassiaSwitchOn() || !checkEntryLevel(key)) return;
  auto state = m_mapEntryStates.find(key);
  if (state != m_mapEntryStates.end() && state->second == kCassiaOpen) openEntryActivity(key);
}

// An entry without a config record cannot be opened, and findCassiaConfig logs its name.
bool LMCassiaController::checkEntryLevel(const std::string& key) {
  const CassiaConfigRecord* record = findCassiaConfig(key);
  if (record == nullptr) return false;
  LMDataManager* data = LMDataManager::GetInstancePtr();
  const LMPlayerData* self = data ? data->GetSelfPlayer() : nullptr;
  // Before the player's data is there the level counts as 0, so only entries that require no level
  // pass.
  const int32_t level = self ? self->m_nLevel : 0;
  LM_LOG(NOVA::LOG_INFO, "GAME", "Switch:%d, SelfLevel:%d, RequireLevel:%d", record->iOpen, level, record->iMinLevel);
  // iOpen closes an entry for everyone, whatever the level. The required level itself is enough:
  // with iMinLevel 5, level 5 passes and level 4 does not.
  return record->iOpen != 0 && level >= record->iMinLevel;
}

// ---- dialogs and the messages sent for the UI

void LMCassiaController::setDialogVisiable(const std::string& key, bool bVisible) {
  // The key may be the record's key name or its dialog name. The library is sent the dialog name
  // from the table in both cases, and nothing when no record matches.
  const CassiaConfigRecord* record = findCassiaConfig(key);
  if (record == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s [Err]pCfg = NULL! %s not found. bVisiable = %d",
           "LMCassiaController::setDialogVisiable", key.c_str(), bVisible ? 1 : 0);
    return;
  }
  const std::string dialog = cassiaConfigText(record->iDialogName);
  if (bVisible) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "cassia show dialig=%s", dialog.c_str());
    sendToCassia(makeCassiaMessage("showDialog", dialog, true));
  } else {
    LM_LOG(NOVA::LOG_INFO, "GAME", "cassia close dialig=%s", dialog.c_str());
    sendToCassia(makeCassiaMessage("closeDialog", dialog, true));
  }
}

void LMCassiaController::sendShareResult(int platform, int flag, const std::string& desc, const std::string& extinfo) {
  // One share message gets at most one result: further results are dropped until the next
  // "cassiashare" sets the flag again.
  if (!m_bSharePending) return;
  // Cleared before the sending, so a result that came in during it would not go out a second time.
  m_bSharePending = false;
  std::map<std::string, std::string> pairs;
  pairs["platform"] = std::to_string(platform);
  pairs["flag"] = std::to_string(flag);
  pairs["desc"] = desc;
  pairs["extinfo"] = extinfo;
  const std::string message = makeCassiaMapMessage("vexel_share_result", pairs);
  LM_LOG(NOVA::LOG_INFO, "GAME", "cassia share result: %s", message.c_str());
  sendToCassia(message);
}

// Without a config of the own player nothing is sent, not even a zero. The 64-bit count goes out
// as text, so no digits are lost on the way.
void LMCassiaController::sendBeanCount() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  const LMPlayerData* self = data ? data->GetSelfPlayer() : nullptr;
  if (self != nullptr)
    sendToCassia(makeCassiaMessage("marlodouCount", StringUtil::int64ToString(self->m_n64Bean), true));
}

void LMCassiaController::sendDiamondCount() {
  LMDataManager* data = LMDataManager::GetInstancePtr();
  const LMPlayerData* self = data ? data->GetSelfPlayer() : nullptr;
  if (self != nullptr)
    sendToCassia(makeCassiaMessage("diamondCount", StringUtil::int64ToString(self->m_n64Diamond), true));
}

// Reports a cancelled share with fixed values. It reaches the library only while a share message
// is waiting for its result, since sendShareResult drops the rest.
int LMCassiaController::onShareCancelled(int, LMFramework::LMEventParam*) {
  sendShareResult(1, 1, "user cancel", "image file");
  return 0;
}

int LMCassiaController::onOpenWebView(int, LMFramework::LMEventParam*) {
  // The content is itself a JSON object, which is why the last argument differs from the one used
  // for plain texts such as the counts.
  sendToCassia(makeCassiaMessage("cassia_fake_link", "{\"action\": \"open_fake_link\"}", false));
  return 0;
}

int LMCassiaController::onCloseWebView(int, LMFramework::LMEventParam*) {
  sendToCassia(makeCassiaMessage("cassia_fake_link", "{\"action\": \"close_fake_link\"}", false));
  return 0;
}

// A missing parameter, or one of another type, counts as an empty result, and the message is sent
// all the same.
int LMCassiaController::onWebViewResult(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  const std::string result = param ? param->strParam1 : std::string();
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s webResult=%s", "LMCassiaController::onWebViewResult",
         CassiaMasked(result).c_str());
  // CassiaJsonString brings its own quotation marks, so none are written around it. The result a"b
  // gives {"type":"action","content":{"webResult":"a\"b"}}.
  const std::string content = "{\"type\":\"action\",\"content\":{\"webResult\":" + CassiaJsonString(result) + "}}";
  sendToCassia(makeCassiaMessage("cassia_fake_link", content, false));
  return 0;
}

int LMCassiaController::onSendCmd(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // Without a parameter there is no command name to send, so nothing goes out, unlike in
  // onWebViewResult.
  if (param == nullptr) return 0;
  LM_LOG(NOVA::LOG_INFO, "GAME", "Send CMD to PlannedActivity: %s", param->strParam1.c_str());
  // The first text is the message type and the second its content. The content is passed with the
  // same last argument as the JSON objects above, not as the plain texts are.
  sendToCassia(makeCassiaMessage(param->strParam1, param->strParam2, false));
  return 0;
}
