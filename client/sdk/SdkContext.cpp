// The SDK context: the order its objects are made in, their shut-down, and the gate that
// GetInstance asks before making one.
#include "sdk/SdkContext.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include "sdk/Data/NovaDataMgr.h"
#include "sdk/INIConfig.h"
#include "sdk/LMAdapterFactory.h"
#include "sdk/LMConsole.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/LMRunLoop.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"
#include "sdk/NOVAService/NOVAService.h"
#include "sdk/Network/CurlHttp/CurlHttpManager.h"
#include "sdk/Network/Socket/IPChoiceMgr.h"
#include "sdk/Network/Socket/LMApnManager.h"
#include "sdk/Network/Svr/NOVANetManager.h"
#include "sdk/Network/SvrConfigParse/GameSvrConfigParser.h"
#include "sdk/Network/SvrConfigParse/HeronSvrConfigParser.h"
#include "sdk/Transaction/Command/PlatRealNameStateCommand.h"
#include "sdk/Transaction/Command/VireoConfigParser.h"
#include "sdk/Transaction/LookoutEyeTransaction.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/Transaction/OtherTransaction/NetTransaction.h"
#include "sdk/Transaction/TransactionManager.h"

namespace NOVA {

namespace {

enum class EState {
  kOpen,      // no context runs: objects are made on first use, as before any context
  kRunning,   // a context runs: objects are made on first use and belong to it
  kStopping,  // Stop is under way: nothing new is made
  kStopped,   // the context shut down: nothing is made until it starts again or ends
};

std::mutex gStateMutex;  // guards the four below
EState gState = EState::kOpen;
CSdkContext* gCurrent = nullptr;
std::set<std::string>* gRefusedNames = nullptr;  // kept for the process: a late caller may come at exit
size_t gRefusedCount = 0;

struct Slot {
  const char* name;
  bool (*make)();
  void (*destroy)();
  bool (*alive)();
};

template <class T>
bool Make() {
  return NOVASingleton<T>::GetInstance() != nullptr;
}
template <class T>
void Destroy() {
  NOVASingleton<T>::DestroyInstance();
}
template <class T>
bool Alive() {
  return NOVASingleton<T>::PeekInstance() != nullptr;
}
template <class T>
constexpr Slot SlotOf(const char* name) {
  return Slot{name, &Make<T>, &Destroy<T>, &Alive<T>};
}

// Each constructor uses only objects above it (the adapter factory, the run loop that keeps
// timers, the data store that publishes the log configuration, the logger, the transaction
// manager the report transaction registers with), and each destructor only objects above it,
// so deleting from the bottom up never reaches a deleted object.
const Slot kSlots[] = {
    SlotOf<LMAdapterFactory>("LMAdapterFactory"),
    SlotOf<LMDeviceInfo>("LMDeviceInfo"),
    SlotOf<INIConfig>("INIConfig"),
    SlotOf<LMRunLoop>("LMRunLoop"),
    SlotOf<CNovaDataMgr>("CNovaDataMgr"),
    SlotOf<LMLoggerService>("LMLoggerService"),
    SlotOf<LMConsole>("LMConsole"),
    SlotOf<LMApnManager>("LMApnManager"),
    SlotOf<CIPChoiceMgr>("CIPChoiceMgr"),
    SlotOf<CCurlHttpManager>("CCurlHttpManager"),
    SlotOf<CNOVANetManager>("CNOVANetManager"),
    SlotOf<CMsgParaCenter>("CMsgParaCenter"),
    SlotOf<CGameSvrConfigParser>("CGameSvrConfigParser"),
    SlotOf<CHeronSvrConfigParser>("CHeronSvrConfigParser"),
    SlotOf<CVireoConfigParser>("CVireoConfigParser"),
    SlotOf<CTransactionManager>("CTransactionManager"),
    SlotOf<CNetTransaction>("CNetTransaction"),
    SlotOf<CPlatRealNameStateCommand>("CPlatRealNameStateCommand"),
    SlotOf<CLookoutEyeTransaction>("CLookoutEyeTransaction"),
    SlotOf<NOVAService>("NOVAService"),
};

std::string Demangle(const char* mangled) {
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && plain) ? plain : mangled;
  std::free(plain);
  return name;
}

void SetState(EState state) {
  std::lock_guard<std::mutex> lock(gStateMutex);
  gState = state;
}

}  // namespace

bool SdkContextMayCreate(const std::type_info& type) {
  std::string name;
  {
    std::lock_guard<std::mutex> lock(gStateMutex);
    if (gState == EState::kOpen || gState == EState::kRunning) return true;
    ++gRefusedCount;
    if (!gRefusedNames) gRefusedNames = new std::set<std::string>();
    name = Demangle(type.name());
    if (!gRefusedNames->insert(name).second) return false;  // logged once per class
  }
  // Through the logger while it is still there (it goes late in the shut-down), else stderr.
  if (LMLoggerService* logger = LMLoggerService::PeekInstance()) {
    logger->LogFormat(LOG_ERROR, __FILE__, __LINE__, "NOVA::CONTEXT_LOG",
                      "%s asked for after the SDK shut down; refused.", name.c_str());
  } else {
    std::fprintf(stderr, "NOVA: %s asked for after the SDK shut down; refused.\n", name.c_str());
  }
  return false;
}

CSdkContext::CSdkContext() {
  std::lock_guard<std::mutex> lock(gStateMutex);
  if (gCurrent) {
    std::fprintf(stderr, "NOVA: a second SDK context was made; it stays unused.\n");
    return;
  }
  gCurrent = this;
  m_bOwner = true;
}

CSdkContext::~CSdkContext() {
  if (!m_bOwner) return;
  Stop();
  std::lock_guard<std::mutex> lock(gStateMutex);
  gCurrent = nullptr;
  gState = EState::kOpen;
}

bool CSdkContext::Start() {
  if (!m_bOwner || IsRunning()) return false;
  // Objects made before the start (outside any context) would otherwise outlive the order.
  SetState(EState::kOpen);
  DestroyAll();
  SetState(EState::kRunning);
  for (const Slot& slot : kSlots) slot.make();
  return true;
}

void CSdkContext::Stop() {
  if (!IsRunning()) return;
  SetState(EState::kStopping);
  // Every worker thread ends before the first object goes: the workers use the objects.
  NOVAService::StopWorkers();
  if (LMLoggerService* logger = LMLoggerService::PeekInstance()) logger->StopWriter();
  DestroyAll();
  SetState(EState::kStopped);
}

bool CSdkContext::IsRunning() const {
  std::lock_guard<std::mutex> lock(gStateMutex);
  return m_bOwner && gState == EState::kRunning;
}

CSdkContext* CSdkContext::Current() {
  std::lock_guard<std::mutex> lock(gStateMutex);
  return gCurrent;
}

void CSdkContext::DestroyAll() {
  for (size_t i = sizeof(kSlots) / sizeof(kSlots[0]); i-- > 0;) kSlots[i].destroy();
}

std::vector<std::string> CSdkContext::ObjectNames() {
  std::vector<std::string> names;
  for (const Slot& slot : kSlots) names.emplace_back(slot.name);
  return names;
}

std::vector<std::string> CSdkContext::AliveObjects() {
  std::vector<std::string> names;
  for (const Slot& slot : kSlots) {
    if (slot.alive()) names.emplace_back(slot.name);
  }
  return names;
}

size_t CSdkContext::RefusedCount() {
  std::lock_guard<std::mutex> lock(gStateMutex);
  return gRefusedCount;
}

}  // namespace NOVA
