// The texts of the operations-activity library: the client's messages it reads, the operations
// service's answers it checks, and the messages it sends the client. Pure functions: the
// library's threads, its service requests and its dialog window live elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lmops {

// Bounds on what the operations service may answer: a larger or longer answer is refused whole.
constexpr size_t kMaxAnswerBytes = 64 * 1024;
constexpr size_t kMaxActivities = 64;
constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxPageBytes = 2048;
constexpr size_t kMaxFakeLinkBytes = 1024;
// An activity's time is an offset from now in seconds, at most about a year ahead.
constexpr int64_t kMaxActivityTime = 400LL * 24 * 3600;

// One operations activity as the service describes it.
struct Activity {
  std::string name;    // the activity's name, part of the client's entry command
  std::string dialog;  // the dialog name the client asks to show (the name when not given)
  bool open = false;   // the entry state
  bool redPoint = false;
  int32_t time = 0;  // seconds from now
  std::string page;  // the dialog's page: an https address
};

// The player's account from the client's login hand-over (the texts the service needs). The
// tokens are secrets: never logged.
struct Account {
  std::string accType;
  std::string accessToken;
  std::string appId;
  std::string openId;
  std::string uid;
  std::string gameEnv;
  std::string gameAppVersion;
  std::string payToken;
};

// One message from the client: {"type":<text>,"content":<text or object>}. False when the text is
// not such an object.
struct ClientMessage {
  std::string type;
  std::string text;        // a text content ("" for an object)
  std::string objectJson;  // an object content as compact JSON ("" for a text)
};
bool ReadClientMessage(const char* data, size_t size, ClientMessage* out);

// The account of a "login" or "refreshtoken" message's object content: every member a text,
// "accessToken" present. False (out untouched) otherwise.
bool ReadAccount(const std::string& objectJson, Account* out);

// The client's command to close whatever dialog is shown: type "operation" with the object
// content {"cassia":"close"} (the client sends it when one of its own panels takes the screen).
bool IsCloseCommand(const ClientMessage& message);

// The service's answer: {"activities":[{"name","dialog"?,"entrystate","redpoint","time"?,"page"}]}.
// Names and dialogs of letters, digits, '_', '-' and '.', unique; states and red points 0 or 1;
// pages https addresses of printable characters without quotes, blanks or backslashes. Any
// fault refuses the whole answer (false, `why` says which, without the answer's text).
bool ParseActivities(const char* data, size_t size, std::vector<Activity>* out, std::string* why);

// True for an https address the dialog may show (the rule the pages of an answer follow).
bool IsPageAddress(const std::string& address);

// The request body for the service: the account's open id, uid, token, app, kind, environment and
// client version as one JSON object.
std::string ActivitiesRequest(const Account& account);

// {"type":"cassia_activity_entry","content":{"activityname":..,"cmd":7,"entrystate":..,"redpoint":..,"time":..}}:
// state, red point and time all set (bits 1, 2 and 4).
std::string EntryMessage(const Activity& activity);

// The in-app command a followed address stands for: from "llcustom@" on, percent-decoded; "" when
// the address holds none, or the command is too long or holds a control character.
std::string FakeLinkOf(const std::string& address);
// {"type":"cassia_fake_link","content":{"fakelink":<link>}}.
std::string FakeLinkMessage(const std::string& link);

}  // namespace lmops
