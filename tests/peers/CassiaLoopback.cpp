// A loopback operations-activity library for the bridge's tests, loaded by the bridge through
// the dynamic loader as the real one is. It records every call it receives and, for a message
// whose type has a scripted reply, calls the bridge's callback back at once (on the caller's
// thread, the main thread). The test reaches its record and script through the extra
// "cassiaLoopback*" entries of the same loaded module.
//
// Built in three forms: the whole library; CASSIA_LOOPBACK_INIT_ONLY (only "init": no callback,
// no sending, no "fini"); CASSIA_LOOPBACK_NO_INIT (every entry but "init").
#include <cstring>
#include <map>
#include <string>
#include <vector>

#define CASSIA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using RecvCallback = int (*)(int, const char*);

struct Loopback {
  RecvCallback callback = nullptr;
  std::vector<std::string> calls;
  std::map<std::string, std::string> replies;  // message type -> reply text
  std::vector<int> replyResults;               // what the callback answered to each reply
  int sendResult = 7;
  std::string joined;
};

Loopback& State() {
  static Loopback state;
  return state;
}

// The text's "type" member, by plain search (the messages are the bridge's own).
[[maybe_unused]] std::string TypeOf(const std::string& text) {
  const std::string marker = "\"type\":\"";
  const size_t at = text.find(marker);
  if (at == std::string::npos) return std::string();
  const size_t begin = at + marker.size();
  const size_t end = text.find('"', begin);
  return end == std::string::npos ? std::string() : text.substr(begin, end - begin);
}

// Hands a text to the bridge in a buffer of exactly its length: no zero byte follows it.
int Emit(const std::string& text) {
  Loopback& state = State();
  if (state.callback == nullptr) return -1;
  std::vector<char> bytes(text.begin(), text.end());
  const int result = state.callback(static_cast<int>(bytes.size()), bytes.empty() ? nullptr : bytes.data());
  state.replyResults.push_back(result);
  return result;
}

}  // namespace

#ifndef CASSIA_LOOPBACK_NO_INIT
CASSIA_EXPORT void init(int kind, int width, int height) {
  State().calls.push_back("init " + std::to_string(kind) + " " + std::to_string(width) + " " + std::to_string(height));
}
#endif

#ifndef CASSIA_LOOPBACK_INIT_ONLY
CASSIA_EXPORT void setRecvMessageCallback(RecvCallback callback) {
  State().callback = callback;
  State().calls.push_back(callback ? "callback" : "callback null");
}

CASSIA_EXPORT int sendMessage(int length, const char* text) {
  Loopback& state = State();
  std::string message(text, static_cast<size_t>(length));
  // The bridge promises a zero byte after the text as well.
  if (text[length] != '\0') message += " <not terminated>";
  state.calls.push_back("send " + message);
  auto reply = state.replies.find(TypeOf(message));
  if (reply != state.replies.end()) Emit(reply->second);
  return state.sendResult;
}

CASSIA_EXPORT void fini() { State().calls.push_back("fini"); }
#endif

// ---- the test's side

// Every call so far, one a line, and forgets them.
CASSIA_EXPORT const char* cassiaLoopbackTake() {
  Loopback& state = State();
  state.joined.clear();
  for (const std::string& call : state.calls) state.joined += call + "\n";
  state.calls.clear();
  return state.joined.c_str();
}

// The reply to send back when a message of that type arrives; null or "" removes it.
CASSIA_EXPORT void cassiaLoopbackScript(const char* type, const char* reply) {
  if (reply == nullptr || *reply == '\0') {
    State().replies.erase(type);
  } else {
    State().replies[type] = reply;
  }
}

// What sendMessage answers.
CASSIA_EXPORT void cassiaLoopbackSetSendResult(int result) { State().sendResult = result; }

// Sends a message to the bridge now, as the library does on its own: the callback's answer, or
// -1 without a callback.
CASSIA_EXPORT int cassiaLoopbackEmit(const char* text, int length) {
  return Emit(std::string(text, static_cast<size_t>(length)));
}

// The callback's answers to the scripted replies so far, and forgets them ("0,1,").
CASSIA_EXPORT const char* cassiaLoopbackReplyResults() {
  Loopback& state = State();
  state.joined.clear();
  for (int result : state.replyResults) state.joined += std::to_string(result) + ",";
  state.replyResults.clear();
  return state.joined.c_str();
}

// Back to the state of a fresh load (the callback is kept: the bridge set it once).
CASSIA_EXPORT void cassiaLoopbackReset() {
  Loopback& state = State();
  state.calls.clear();
  state.replies.clear();
  state.replyResults.clear();
  state.sendResult = 7;
}
