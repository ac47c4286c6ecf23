// Fuzz target: the configuration download's answer element (a packed stuff record, its body
// stored or deflated) takes any bytes; what it keeps is whole and never over the size cap.
#include <algorithm>
#include <cstring>
#include <memory>

#include "FuzzTarget.h"
#include "gen/sdk/AppDir/AppDirStuffMsgPara.h"
#include "sdk/Transaction/Command/DownloadCfgCommand.h"
#include "sdk/Transaction/Msg.h"

LM_FUZZ_TARGET(stuff_answer) {
  auto answer = std::make_unique<AppDir::CRspAppDirStuffPara>();
  AppDir::TStuffTLV& tlv = answer->astStuffTLV[0];
  answer->wStuffTLVNum = 1;
  tlv.iTLVType = NOVA::CDownloadCfgCommand::kAnswerTag;
  const size_t used = std::min(size, sizeof tlv.szTLVBuffer);
  if (used) std::memcpy(tlv.szTLVBuffer, data, used);
  tlv.dwTLVLen = static_cast<uint32_t>(size);  // the stated length may exceed the buffer
  NOVA::CMsg msg;
  msg.m_stHead.shMsgID = NOVA::CDownloadCfgCommand::kStuffMsgId;
  msg.SetPara(answer.get());
  NOVA::CfgStuffItem item;
  if (NOVA::CDownloadCfgCommand::DecodeStuffAnswer(&msg, item) == 0) {
    if (!item.pData || item.dwSize > NOVA::CDownloadCfgCommand::kMaxStuffSize) __builtin_trap();
    if (item.pData[item.dwSize] != '\0') __builtin_trap();
  }
  return 0;
}
