// Fuzz target: the ranked relive's web reply takes any bytes. The reading never fails: a text
// that is no JSON object keeps the transport's code and reads every value as 0; the left
// diamonds count only when the reply carried them.
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/Logic/FightReplies.h"

LM_FUZZ_TARGET(relive_reply) {
  if (size > 65536) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const NLogic::ReliveReply reply = NLogic::ParseReliveReply(200, text);
  if (!reply.hasLeftDiamond && reply.leftDiamond != 0) __builtin_trap();
  if (text.find('{') == std::string::npos) {
    const NLogic::ReliveReply none;
    if (reply.code != 200 || reply.hasLeftDiamond || reply.curHeart != none.curHeart ||
        reply.totalReliveCount != none.totalReliveCount || reply.curFightScore != none.curFightScore)
      __builtin_trap();
  }
  return 0;
}
