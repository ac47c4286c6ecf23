// Fuzz target: the entries of a player-configuration set read from its data bytes. Whatever is
// read holds keys and values the reader can give; every record read or packed dumps within the
// log's room; every set value, built into a set request again, reads back the same entries.
#include <cstring>
#include <memory>
#include <vector>

#include "Data/Sub/ServerAccess/ServerAccessRecord.h"
#include "FuzzTarget.h"
#include "GameLogic/Protocol/PlayerConfigEntries.h"
#include "gen/GameLogic/LogicServicePlayerConfig/MRPlayerConfigMsgPara.h"

LM_FUZZ_TARGET(player_config_entries) {
  if (size > 2048) return 0;
  // An exact-size copy, so reading past the data is caught.
  std::unique_ptr<char[]> bytes(new char[size == 0 ? 1 : size]);
  if (size > 0) std::memcpy(bytes.get(), data, size);
  size_t seen = 0;
  const auto dumped = [&seen](uint32_t, const ServerAccess::ServerAccessTlv& record) {
    ++seen;
    if (ServerAccessRecord::Dump(record).size() >= ServerAccessRecord::kDumpRoom) __builtin_trap();
  };
  std::vector<Protocol::PlayerConfigEntry> entries;
  const int rc = Protocol::ReadPlayerConfigEntries(bytes.get(), static_cast<int>(size), entries, dumped);
  if (seen != entries.size()) __builtin_trap();
  if (size > static_cast<size_t>(Protocol::kPlayerConfigDataRoom) && (rc != -7 || !entries.empty())) __builtin_trap();
  // Every entry takes at least 6 bytes (key, type and length).
  if (entries.size() * 6 > size) __builtin_trap();
  std::vector<Protocol::PlayerConfigEntry> set;
  for (const auto& e : entries) {
    if (e.value.kind > ServerAccessTlvValue::kText) __builtin_trap();
    // A text record's count byte covers the text and its length byte: at most 126 bytes.
    if (e.value.kind == ServerAccessTlvValue::kText && e.value.value.text.length > 126) __builtin_trap();
    if (e.value.kind != ServerAccessTlvValue::kUnset) set.push_back(e);
  }
  auto req = std::make_unique<LogicServicePlayerConfig::CReqManipulatePlayerConfig>();
  seen = 0;
  if (const int built = Protocol::BuildPlayerConfigData(*req, set, dumped); built != 0) {
    // Every value has a record; only the room may refuse (an integer record that came without
    // its bytes goes back whole, so a set can grow), and then nothing is left in the data.
    if (built != -7 || req->nDataLen != 0) __builtin_trap();
    return 0;
  }
  if (seen != set.size()) __builtin_trap();
  std::vector<Protocol::PlayerConfigEntry> back;
  if (Protocol::ReadPlayerConfigEntries(req->szData, req->nDataLen, back) != 0 || back.size() != set.size())
    __builtin_trap();
  for (size_t i = 0; i < set.size(); ++i)
    if (back[i].key != set[i].key || back[i].value.ToText() != set[i].value.ToText() ||
        back[i].value.kind != set[i].value.kind)
      __builtin_trap();
  return 0;
}
