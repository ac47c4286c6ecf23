// Fuzz target: the operations service's answer as the operations library reads it, and the
// client's messages and the followed addresses it reads. Whatever the bytes: an accepted answer
// holds only bounded, unique, command-safe names and https pages, and each entry message the
// library would send is one JSON object naming the activity; a found in-app command starts with
// its marker and holds no control character.
#include <rapidjson/document.h>

#include <set>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "platform/Cassia/OperationsAnswer.h"

LM_FUZZ_TARGET(cassia_service_answer) {
  const char* text = reinterpret_cast<const char*>(data);
  std::vector<lmops::Activity> activities;
  std::string why;
  if (lmops::ParseActivities(text, size, &activities, &why)) {
    if (size > lmops::kMaxAnswerBytes || activities.size() > lmops::kMaxActivities) __builtin_trap();
    std::set<std::string> names;
    for (const lmops::Activity& activity : activities) {
      if (activity.name.empty() || activity.name.size() > lmops::kMaxNameBytes) __builtin_trap();
      if (activity.name.find_first_of("~,@\"\\ ") != std::string::npos) __builtin_trap();
      if (!lmops::IsPageAddress(activity.page) || !names.insert(activity.name).second) __builtin_trap();
      if (activity.time < 0 || activity.time > lmops::kMaxActivityTime) __builtin_trap();
      rapidjson::Document entry;
      const std::string message = lmops::EntryMessage(activity);
      entry.Parse(message.c_str());
      if (!entry.IsObject() || entry["content"]["activityname"].GetString() != activity.name) __builtin_trap();
    }
  } else if (why.empty()) {
    __builtin_trap();
  }

  lmops::ClientMessage message;
  if (lmops::ReadClientMessage(text, size, &message)) {
    lmops::Account account;
    if (lmops::ReadAccount(message.objectJson, &account) && message.objectJson.empty()) __builtin_trap();
  }

  const std::string link = lmops::FakeLinkOf(std::string(text, size));
  if (!link.empty()) {
    if (link.rfind("llcustom@", 0) != 0 || link.size() > lmops::kMaxFakeLinkBytes) __builtin_trap();
    for (char c : link)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) __builtin_trap();
  }
  return 0;
}
