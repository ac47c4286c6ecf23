// Reading and writing the operations library's texts with RapidJSON: iterative parsing, so the
// nesting of an outside text never decides the depth of the stack.
#include "platform/Cassia/OperationsAnswer.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <set>
#include <utility>

#include "platform/JsonRead.h"

namespace lmops {

namespace {

// Matched case-sensitively, and kept as the start of the link that FakeLinkOf returns.
constexpr char kFakeLinkMarker[] = "llcustom@";

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

bool ParseObject(const char* data, size_t size, rapidjson::Document* doc) {
  if (data == nullptr) return false;
  lm::ReadJson(doc, data, size);
  // Find needs an object, so a valid text whose root is an array or a number is refused here as
  // well.
  return !doc->HasParseError() && doc->IsObject();
}

// The result points into the document and lives only as long as it does. A member whose value is
// JSON null is still found, so callers check the type too.
const rapidjson::Value* Find(const rapidjson::Value& object, const char* name) {
  auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

std::string TextOf(const rapidjson::Value& value) { return std::string(value.GetString(), value.GetStringLength()); }

std::string Compact(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

void Key(JsonWriter& writer, const char* name) { writer.Key(name); }

void Str(JsonWriter& writer, const std::string& text) {
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// Activity and dialog names become part of an in-app command: a name of other characters could
// carry a second command or parameter.
bool IsName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  for (char c : name) {
    // Plain ASCII ranges, independent of the locale; each byte of a multi-byte UTF-8 character
    // fails them.
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// 0 or 1 as an integer.
bool ReadFlag(const rapidjson::Value& object, const char* name, bool* out) {
  const rapidjson::Value* value = Find(object, name);
  // true, "1" and 1.0 are all refused, since none of them is stored as an integer.
  if (value == nullptr || !value->IsInt()) return false;
  if (value->GetInt() != 0 && value->GetInt() != 1) return false;
  *out = value->GetInt() == 1;
  return true;
}

// Fills out while it checks, so after a false return out may be half filled; ParseActivities then
// drops it.
bool ReadActivity(const rapidjson::Value& item, Activity* out, std::string* why) {
  if (!item.IsObject()) {
    *why = "an activity is not an object";
    return false;
  }
  const rapidjson::Value* name = Find(item, "name");
  if (name == nullptr || !name->IsString() || !IsName(TextOf(*name))) {
    *why = "an activity has no usable name";
    return false;
  }
  out->name = TextOf(*name);
  // Set before the optional member is read, so an activity without "dialog" is shown under its own
  // name.
  out->dialog = out->name;
  if (const rapidjson::Value* dialog = Find(item, "dialog")) {
    if (!dialog->IsString() || !IsName(TextOf(*dialog))) {
      *why = "activity " + out->name + " has an unusable dialog name";
      return false;
    }
    out->dialog = TextOf(*dialog);
  }
  if (!ReadFlag(item, "entrystate", &out->open) || !ReadFlag(item, "redpoint", &out->redPoint)) {
    *why = "activity " + out->name + " has no entry state or red point of 0 or 1";
    return false;
  }
  out->time = 0;
  if (const rapidjson::Value* time = Find(item, "time")) {
    // The type test comes first because GetInt64 may only be called on a value that fits. The
    // upper bound, 34,560,000 seconds, also makes the narrowing to int32_t below lossless.
    if (!time->IsInt64() || time->GetInt64() < 0 || time->GetInt64() > kMaxActivityTime) {
      *why = "activity " + out->name + " has a time out of range";
      return false;
    }
    out->time = static_cast<int32_t>(time->GetInt64());
  }
  const rapidjson::Value* page = Find(item, "page");
  if (page == nullptr || !page->IsString() || !IsPageAddress(TextOf(*page))) {
    // The address itself is not repeated: it may carry the player's session values.
    *why = "activity " + out->name + " has no https page";
    return false;
  }
  out->page = TextOf(*page);
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ReadClientMessage(const char* data, size_t size, ClientMessage* out) {
  rapidjson::Document doc;
  if (!ParseObject(data, size, &doc)) return false;
  const rapidjson::Value* type = Find(doc, "type");
  const rapidjson::Value* content = Find(doc, "content");
  if (type == nullptr || !type->IsString() || content == nullptr) return false;
  if (!content->IsString() && !content->IsObject()) return false;
  out->type = TextOf(*type);
  // At most one of text and objectJson is filled, so a handler that expects the other kind of
  // content finds an empty string.
  out->text = content->IsString() ? TextOf(*content) : std::string();
  out->objectJson = content->IsObject() ? Compact(*content) : std::string();
  return true;
}

bool IsCloseCommand(const ClientMessage& message) {
  if (message.type != "operation") return false;
  rapidjson::Document doc;
  // A text content leaves objectJson empty, which does not parse, so such a message is no close
  // command.
  if (!ParseObject(message.objectJson.data(), message.objectJson.size(), &doc)) return false;
  const rapidjson::Value* command = Find(doc, "cassia");
  return command != nullptr && command->IsString() && TextOf(*command) == "close";
}

bool ReadAccount(const std::string& objectJson, Account* out) {
  rapidjson::Document doc;
  if (!ParseObject(objectJson.data(), objectJson.size(), &doc)) return false;
  // Covers members not used below too: {"accessToken":"a","uid":7} is refused whole. It also lets
  // the lambda call TextOf without a type check of its own.
  for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it)
    if (!it->value.IsString()) return false;
  // Only presence is required: an empty token passes, and any other missing member becomes "".
  if (Find(doc, "accessToken") == nullptr) return false;
  auto text = [&doc](const char* name) {
    const rapidjson::Value* value = Find(doc, name);
    return value ? TextOf(*value) : std::string();
  };
  Account account;
  account.accType = text("accType");
  account.accessToken = text("accessToken");
  account.appId = text("appId");
  account.openId = text("openId");
  account.uid = text("uid");
  account.gameEnv = text("gameEnv");
  account.gameAppVersion = text("gameAppVersion");
  account.payToken = text("payToken");
  *out = account;
  return true;
}

bool IsPageAddress(const std::string& address) {
  static const char kScheme[] = "https://";
  const size_t schemeSize = sizeof(kScheme) - 1;
  // At least one character must follow the 8 of the scheme, which keeps the read of
  // address[schemeSize] at the end in range.
  if (address.size() <= schemeSize || address.size() > kMaxPageBytes) return false;
  for (size_t i = 0; i < schemeSize; ++i) {
    const char c = address[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != kScheme[i]) return false;
  }
  for (char c : address) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Compared as unsigned, so bytes from 0x80 up are refused and not taken for negative values.
    // Non-ASCII characters must therefore arrive percent-encoded.
    if (u <= 0x20 || u >= 0x7f || c == '"' || c == '\\' || c == '<' || c == '>') return false;
  }
  // A host must follow the scheme.
  const char first = address[schemeSize];
  return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

// Everything is gathered in a local list and moved to out only at the end, so a fault in the last
// activity still leaves out as it was. A null why is pointed at a local string, which lets the
// checks write their reason unconditionally.
bool ParseActivities(const char* data, size_t size, std::vector<Activity>* out, std::string* why) {
  std::string reason;
  if (why == nullptr) why = &reason;
  // Comes before parsing, so an oversized answer costs no parser work or memory.
  if (size > kMaxAnswerBytes) {
    *why = "the answer is too large";
    return false;
  }
  rapidjson::Document doc;
  if (!ParseObject(data, size, &doc)) {
    *why = "the answer is not a JSON object";
    return false;
  }
  const rapidjson::Value* list = Find(doc, "activities");
  if (list == nullptr || !list->IsArray()) {
    *why = "the answer has no list of activities";
    return false;
  }
  if (list->Size() > kMaxActivities) {
    *why = "the answer lists too many activities";
    return false;
  }
  std::vector<Activity> activities;
  std::set<std::string> names;
  std::set<std::string> dialogs;
  for (const rapidjson::Value& item : list->GetArray()) {
    Activity activity;
    if (!ReadActivity(item, &activity, why)) return false;
    // A dialog name picks one page: two activities may not share one.
    if (!names.insert(activity.name).second || !dialogs.insert(activity.dialog).second) {
      *why = "activity " + activity.name + " is listed twice";
      return false;
    }
    activities.push_back(std::move(activity));
  }
  *out = std::move(activities);
  return true;
}

// The pay token is deliberately absent from the list below, so it never enters the request body.
// Empty fields are still written, as "".
std::string ActivitiesRequest(const Account& account) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  // The service's order of the members.
  const std::pair<const char*, const std::string*> members[] = {{"openId", &account.openId},
                                                                {"uid", &account.uid},
                                                                {"accessToken", &account.accessToken},
                                                                {"appId", &account.appId},
                                                                {"accType", &account.accType},
                                                                {"gameEnv", &account.gameEnv},
                                                                {"gameAppVersion", &account.gameAppVersion}};
  writer.StartObject();
  for (const auto& member : members) {
    Key(writer, member.first);
    Str(writer, *member.second);
  }
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::string EntryMessage(const Activity& activity) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartObject();
  Key(writer, "type");
  writer.String("cassia_activity_entry");
  Key(writer, "content");
  writer.StartObject();
  Key(writer, "activityname");
  Str(writer, activity.name);
  Key(writer, "cmd");
  // Gives 7. The three members that follow are written in every message, whatever their values, so
  // the bits are constant.
  writer.Int(1 | 2 | 4);
  Key(writer, "entrystate");
  writer.Int(activity.open ? 1 : 0);
  Key(writer, "redpoint");
  writer.Int(activity.redPoint ? 1 : 0);
  Key(writer, "time");
  writer.Int(activity.time);
  writer.EndObject();
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

// The marker is looked for in the raw address, before any decoding, so "llcustom%40" is not found.
// Whatever stands before the marker is dropped.
std::string FakeLinkOf(const std::string& address) {
  const size_t at = address.find(kFakeLinkMarker);
  if (at == std::string::npos) return std::string();
  std::string link;
  for (size_t i = at; i < address.size(); ++i) {
    char c = address[i];
    // An escape needs two hex digits inside the text; otherwise the '%' is kept as it is. "%3D"
    // gives 3 * 16 + 13 = 61, "=". Decoding runs once: "%2541" becomes "%41" and stays so.
    if (c == '%' && i + 2 < address.size() && HexValue(address[i + 1]) >= 0 && HexValue(address[i + 2]) >= 0) {
      c = static_cast<char>(HexValue(address[i + 1]) * 16 + HexValue(address[i + 2]));
      i += 2;
    }
    const unsigned char u = static_cast<unsigned char>(c);
    // Tested after decoding, so "%0A" refuses the link just as a raw line break does. Bytes from
    // 0x80 up pass, which lets UTF-8 text through.
    if (u < 0x20 || u == 0x7f) return std::string();
    link += c;
    // Counts decoded bytes, marker included. A link that is too long is refused whole, since a
    // shortened command could mean something else.
    if (link.size() > kMaxFakeLinkBytes) return std::string();
  }
  return link;
}

// The link may hold decoded quotes or backslashes; the writer escapes them, so they stay inside
// the "fakelink" text and cannot add members to the message.
std::string FakeLinkMessage(const std::string& link) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartObject();
  Key(writer, "type");
  writer.String("cassia_fake_link");
  Key(writer, "content");
  writer.StartObject();
  Key(writer, "fakelink");
  Str(writer, link);
  writer.EndObject();
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace lmops
