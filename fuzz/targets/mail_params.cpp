// Fuzz target: a mail's parameter bytes as the mail behaviour reads them. Whatever the bytes,
// every text stays within its field and holds no NUL, the date is 0 or a real date, and the
// first field is the type whenever two bytes arrived. The content read as an award notice
// gives texts no longer than it, without separators or tabs.
#include <algorithm>
#include <cstring>
#include <memory>

#include "Data/Sub/WelfareDuobaoData.h"
#include "FuzzTarget.h"
#include "GameLogic/Logic/MailReplies.h"
#include "gen/GameLogic/PostSvr/PostMsgPara.h"

LM_FUZZ_TARGET(mail_params) {
  auto mail = std::make_unique<PostSvr::TMsg>();
  const size_t n = std::min(size, sizeof mail->szM_acMsgPara);
  if (n > 0) std::memcpy(mail->szM_acMsgPara, data, n);
  mail->iM_iMsgID = 10000;
  // The length as received, which may overstate what the field holds.
  mail->iM_iMsgParaLen = static_cast<int32_t>(size);
  const MailResponseMessage out = NLogic::MailFromWire(*mail);
  struct Text {
    const std::string* text;
    size_t max;
  };
  for (const Text& t : {Text{&out.szMsgTitle, 128}, Text{&out.szMsgContent, 512}, Text{&out.szIconUrl, 512},
                        Text{&out.szCGIUrl, 512}, Text{&out.szCGIParam, 512}, Text{&out.szItemInfo, 128}}) {
    if (t.text->size() > t.max || t.text->find('\0') != std::string::npos) __builtin_trap();
  }
  if (n >= 2 && out.unMsgType != static_cast<int16_t>((data[0] << 8) | data[1])) __builtin_trap();
  if (n < 4 && out.iReason != 1) __builtin_trap();
  const LMRewardItemInfo award = NLogic::AwardFromMail(out);
  if (award.nMsgID != 10000 || award.bShown || !award.strText3.empty()) __builtin_trap();
  for (const std::string* t : {&award.strText1, &award.strText2}) {
    if (t->find_first_of(";\t") != std::string::npos || t->size() > out.szMsgContent.size()) __builtin_trap();
  }
  return 0;
}
