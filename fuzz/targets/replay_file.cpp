// Fuzz target: a replay file of the message channel (a count, then kind, command, length and
// bytes per entry). Its entries never claim more bytes than the file holds, and playing them
// through a channel without a game logic stays within every record.
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"

LM_FUZZ_TARGET(replay_file) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::list<LMNOVAFacade::LMNOVAMsgChannel::HeldEntry> entries;
  const size_t count = LMNOVAFacade::LMNOVAMsgChannel::ParseReplayEntries(bytes, entries);
  if (count != entries.size()) __builtin_trap();
  size_t claimed = 4;
  for (const auto& entry : entries) {
    if (entry.nLength < 0) __builtin_trap();
    claimed += 12 + static_cast<size_t>(entry.nLength);
  }
  if (count > 0 && claimed > size) __builtin_trap();
  // Each entry delivered as the pump would, to nobody.
  LMNOVAFacade::LMNOVAMsgChannel channel;
  for (const auto& entry : entries) {
    if (entry.nKind == 0) channel.OnOtherMsg(entry.nCmd, entry.nLength, entry.pData.get());
    if (entry.nKind == 1) channel.OnGameMsg(entry.nLength, entry.pData.get(), 0);
  }
  return 0;
}
