// The scene online counts.
#include "sdk/Transaction/OtherTransaction/SceneOnlineTransaction.h"

#include "gen/sdk/AppDir/AppDirStuffMsgPara.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/NewMsgPara/CSResult.h"
#include "sdk/NewMsgPara/StreamReader.h"
#include "sdk/Transaction/Command/DownloadCfgCommand.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

constexpr const char* kSceneOnlineTransactionTag = "NOVA::SCENE_ONLINE";

}  // namespace

int CSceneOnlineTransaction::ReqSceneOnline(int interval, uint32_t* sequenceOut) {
  NOVA_LOG(LOG_EVENT, kSceneOnlineTransactionTag, "ReqSceneOnline. unInterval=%u", static_cast<unsigned>(interval));
  if (interval == 0) return kZeroInterval;
  // -1 is the stuff request's own mark for the directory-server protocol time-out.
  return CDownloadCfgCommand::SendStuffRequest(kStuffId, nullptr, this, interval, sequenceOut, true, false);
}

bool CSceneOnlineTransaction::OnRecvMsg(int result, CMsg* msg) {
  if (msg == nullptr || result != 0) return true;
  CfgStuffItem item;
  if (CDownloadCfgCommand::DecodeStuffAnswer(msg, item) != 0 || item.wStuffId != kStuffId) return true;
  NOVA_LOG(LOG_EVENT, kSceneOnlineTransactionTag, "OnRecvMsg bufferSize: %d.", static_cast<int>(item.dwSize));

  SceneOnlineList scenes;
  int count = 0;
  const int opened = DecodeSceneOnline(item.pData.get(), static_cast<int>(item.dwSize), &scenes, &count);
  NOVA_LOG(LOG_EVENT, kSceneOnlineTransactionTag, "OnRecvMsg nRet: %d.", opened);
  if (opened == 0) NOVA_LOG(LOG_EVENT, kSceneOnlineTransactionTag, "OnRecvMsg nOnlineNodeNum: %d.", count);
  if (INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler()) {
    handler->OnSceneOnline(scenes, msg->m_stHead.unSequence);
  }
  return true;
}

std::unique_ptr<CMsgPara> CSceneOnlineTransaction::CreateMsgPara(uint16_t msgId) {
  if (msgId != CDownloadCfgCommand::kStuffMsgId) return nullptr;
  return std::make_unique<AppDir::CRspAppDirStuffPara>();
}

int CSceneOnlineTransaction::DecodeSceneOnline(const char* data, int size, SceneOnlineList* out, int* count) {
  if (count) *count = 0;
  if (data == nullptr || size <= 0) return CS_DECODE_NULL;
  CStreamReader reader(data, size);
  uint16_t raw = 0;
  if (reader.Read16(&raw) != CS_OK) return CS_OK;  // opened, but not even the count is there
  const int n = static_cast<int16_t>(raw);
  if (count) *count = n;
  for (int i = 0; i < n; ++i) {
    uint32_t scene = 0;
    uint32_t online = 0;
    // The data ends early: the pairs read so far are all there is.
    if (reader.Read32(&scene) != CS_OK || reader.Read32(&online) != CS_OK) break;
    if (out) out->emplace_back(scene, online);
  }
  return CS_OK;
}

}  // namespace NOVA
