// Fuzz target: a match answer as the match plug-in receives it (the first byte picks one of
// the answer ids, the rest is the raw body), decoded and handed to the real match handler,
// which builds its room-event records. Counts and lengths of whatever decodes must stay inside
// the records (ASan watches the copies).
#include <cstring>
#include <memory>

#include "FuzzTarget.h"
#include "GameLogic/NOVA/LarkMatches.h"
#include "GameLogic/NOVA/NovaMatchHandler.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/UnknowMsgPara.h"

LM_FUZZ_TARGET(match_answer) {
  static const uint16_t kIds[] = {16601, 16602, 16603, 16604, 16605, 16607, 16608, 16055, 15830,
                                  15831, 15834, 15835, 15836, 15838, 15840, 16015, 16606};
  if (size < 1) return 0;
  const uint16_t id = kIds[data[0] % (sizeof kIds / sizeof kIds[0])];
  const size_t rest = size - 1 > 32767 ? 32767 : size - 1;
  std::unique_ptr<char[]> bytes(new char[rest == 0 ? 1 : rest]);
  if (rest > 0) std::memcpy(bytes.get(), data + 1, rest);
  NOVA::CUnknowMsgPara para;
  if (para.Unpack(bytes.get(), static_cast<int16_t>(rest)) != 0) return 0;
  NOVA::CMsg msg;
  msg.m_stHead.shMsgID = id;
  msg.SetPara(&para);
  NovaMatchHandler handler(-1);
  PluginLarkMatches::PlgLarkMatches plugin;
  plugin.Init(nullptr, &handler);
  if (!plugin.OnRecvMsg(0, &msg)) __builtin_trap();  // always consumed
  return 0;
}
