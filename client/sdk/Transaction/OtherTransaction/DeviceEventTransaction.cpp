// Device events for the game side.
#include "sdk/Transaction/OtherTransaction/DeviceEventTransaction.h"

#include "sdk/Log/LMLog.h"
#include "sdk/NOVAService/NovaComEventHandler.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {
constexpr const char* kDeviceEventTransactionTag = "NOVA::DEVEVTTRANS_LOG";
}  // namespace

CDeviceEventTransaction::~CDeviceEventTransaction() {
  if (LMDeviceEventManager* manager = LMDeviceEventManager::PeekInstance()) manager->RemoveObserver(this);
}

void CDeviceEventTransaction::Register() { LMDeviceEventManager::GetInstance()->AddObserver(this); }

void CDeviceEventTransaction::OnBetteryChange(int level) {
  NOVA_LOG(LOG_EVENT, kDeviceEventTransactionTag, "OnBetteryChange(%d)", level);
  if (INovaComEventHandler* handler = CTransactionManager::GetInstance()->GetComEventHandler()) {
    handler->OnBatteryChange(level);
  }
}

}  // namespace NOVA
