// A layer's gate and context: the state that decides whether an object may be made, the making
// in order and the deletion in reverse.
#include "sdk/ObjectContext.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

#include "sdk/Log/LMLog.h"
#include "sdk/Log/LMLoggerService.h"

namespace NOVA {

namespace {

std::string Demangle(const char* mangled) {
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && plain) ? plain : mangled;
  std::free(plain);
  return name;
}

}  // namespace

bool CObjectGate::MayCreate(const std::type_info& type) {
  std::string name;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == EState::kOpen || m_state == EState::kRunning) return true;
    ++m_refusedCount;
    name = Demangle(type.name());
    if (!m_refusedNames.insert(name).second) return false;  // logged once per class
  }
  // Through the logger while it is still there (the SDK's goes late in its shut-down), else
  // to stderr.
  if (LMLoggerService* logger = LMLoggerService::PeekInstance()) {
    logger->LogFormat(LOG_ERROR, __FILE__, __LINE__, "NOVA::CONTEXT_LOG",
                      "%s asked for after the %s shut down; refused.", name.c_str(), m_layer);
  } else {
    std::fprintf(stderr, "%s asked for after the %s shut down; refused.\n", name.c_str(), m_layer);
  }
  return false;
}

size_t CObjectGate::RefusedCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_refusedCount;
}

CObjectContext* CObjectGate::Current() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_pCurrent;
}

std::vector<std::string> CObjectGate::Names() const {
  std::vector<std::string> names;
  for (size_t i = 0; i < m_count; ++i) names.emplace_back(m_pObjects[i].name);
  return names;
}

std::vector<std::string> CObjectGate::Alive() const {
  std::vector<std::string> names;
  for (size_t i = 0; i < m_count; ++i) {
    if (m_pObjects[i].alive()) names.emplace_back(m_pObjects[i].name);
  }
  return names;
}

CObjectContext::CObjectContext(CObjectGate& gate, void (*stopWorkers)()) : m_gate(gate), m_fnStopWorkers(stopWorkers) {
  std::lock_guard<std::mutex> lock(m_gate.m_mutex);
  if (m_gate.m_pCurrent) {
    std::fprintf(stderr, "A second %s context was made; it stays unused.\n", m_gate.m_layer);
    return;
  }
  m_gate.m_pCurrent = this;
  m_bOwner = true;
}

CObjectContext::~CObjectContext() {
  if (!m_bOwner) return;
  Stop();
  std::lock_guard<std::mutex> lock(m_gate.m_mutex);
  m_gate.m_pCurrent = nullptr;
  m_gate.m_state = CObjectGate::EState::kOpen;
}

bool CObjectContext::Start() {
  if (!m_bOwner || IsRunning()) return false;
  // Objects made before the start (outside any context) would otherwise outlive the order.
  SetState(CObjectGate::EState::kOpen);
  DestroyAll();
  SetState(CObjectGate::EState::kRunning);
  for (size_t i = 0; i < m_gate.m_count; ++i) m_gate.m_pObjects[i].make();
  return true;
}

void CObjectContext::Stop() {
  if (!IsRunning()) return;
  SetState(CObjectGate::EState::kStopping);
  // Every worker thread ends before the first object goes: the workers use the objects.
  if (m_fnStopWorkers) m_fnStopWorkers();
  DestroyAll();
  SetState(CObjectGate::EState::kStopped);
}

bool CObjectContext::IsRunning() const {
  std::lock_guard<std::mutex> lock(m_gate.m_mutex);
  return m_bOwner && m_gate.m_state == CObjectGate::EState::kRunning;
}

void CObjectContext::DestroyAll() {
  for (size_t i = m_gate.m_count; i-- > 0;) m_gate.m_pObjects[i].destroy();
}

void CObjectContext::SetState(CObjectGate::EState state) {
  std::lock_guard<std::mutex> lock(m_gate.m_mutex);
  m_gate.m_state = state;
}

}  // namespace NOVA
