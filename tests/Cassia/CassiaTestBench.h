// The bench of the operations bridge's tests: the loopback operations libraries built beside
// the test program (tests/peers/CassiaLoopback.cpp), reached by the test through the same loaded
// module the bridge loads, and a recorder of the bridge's two UI events.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Cassia/LMCassiaController.h"
#include "Source/Scene/Main/GameSceneSeams.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ProgramDir.h"

namespace cassiatest {

constexpr char kLoopback[] = "libcassia_loopback.so";
constexpr char kLoopbackInitOnly[] = "libcassia_loopback_init_only.so";
constexpr char kLoopbackNoInit[] = "libcassia_loopback_no_init.so";

// One loopback library as the test sees it: what it was handed, and what it sends back.
class Loopback {
public:
  explicit Loopback(const char* fileName) {
    m_pHandle = dlopen((lm::ExecutableDir() + fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_pHandle == nullptr) {
      ADD_FAILURE() << "the loopback library " << fileName << " is missing beside the test program";
      return;
    }
    m_take = reinterpret_cast<const char* (*)()>(dlsym(m_pHandle, "cassiaLoopbackTake"));
    m_script = reinterpret_cast<void (*)(const char*, const char*)>(dlsym(m_pHandle, "cassiaLoopbackScript"));
    m_emit = reinterpret_cast<int (*)(const char*, int)>(dlsym(m_pHandle, "cassiaLoopbackEmit"));
    m_results = reinterpret_cast<const char* (*)()>(dlsym(m_pHandle, "cassiaLoopbackReplyResults"));
    m_reset = reinterpret_cast<void (*)()>(dlsym(m_pHandle, "cassiaLoopbackReset"));
    m_sendResult = reinterpret_cast<void (*)(int)>(dlsym(m_pHandle, "cassiaLoopbackSetSendResult"));
    if (m_reset) m_reset();
  }
  ~Loopback() {
    if (m_reset) m_reset();
    // The bridge keeps its own reference: the module stays loaded.
    if (m_pHandle) dlclose(m_pHandle);
  }
  Loopback(const Loopback&) = delete;
  Loopback& operator=(const Loopback&) = delete;

  // The calls since the last take, one per element ("init 4 W H", "callback", "send <text>",
  // "fini").
  std::vector<std::string> take() {
    std::vector<std::string> out;
    const std::string all = m_take ? m_take() : "";
    size_t begin = 0;
    for (size_t end = all.find('\n'); end != std::string::npos; end = all.find('\n', begin)) {
      out.push_back(all.substr(begin, end - begin));
      begin = end + 1;
    }
    return out;
  }
  // The messages sent to the library since the last take (the other calls dropped).
  std::vector<std::string> sent() {
    std::vector<std::string> out;
    for (const std::string& call : take())
      if (call.rfind("send ", 0) == 0) out.push_back(call.substr(5));
    return out;
  }
  void script(const char* type, const std::string& reply) { m_script(type, reply.c_str()); }
  // The library sends a message on its own: the bridge's answer (0 handled, 1 rejected).
  int emit(const std::string& text) { return m_emit(text.data(), static_cast<int>(text.size())); }
  // The bridge's answers to the scripted replies ("0,1,").
  std::string replyResults() { return m_results(); }
  void setSendResult(int result) { m_sendResult(result); }

private:
  void* m_pHandle = nullptr;
  const char* (*m_take)() = nullptr;
  void (*m_script)(const char*, const char*) = nullptr;
  int (*m_emit)(const char*, int) = nullptr;
  const char* (*m_results)() = nullptr;
  void (*m_reset)() = nullptr;
  void (*m_sendResult)(int) = nullptr;
};

// The entry notifications (100666) and activity information (100674) the bridge posts:
//   "entry <key> open=<0|1> red=<0|1> t=<time>"
//   "info <name> result=<n> status=<n> icon=<path> red=<0|1>"
class UiEvents : public IEventHandler {
public:
  UiEvents() {
    subscribeEvent(LM_EV_LOCAL_UI_CASSIA_CONTROL, this, &UiEvents::onEvent);
    subscribeEvent(LM_EV_UI_CASSIA_INFO_DATA, this, &UiEvents::onEvent);
  }
  int onEvent(int id, LMFramework::LMEventParam* param) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    if (base == nullptr) {
      heard.push_back(std::to_string(id) + " without its parameter");
    } else if (id == LM_EV_LOCAL_UI_CASSIA_CONTROL) {
      heard.push_back("entry " + base->strParam1 + " open=" + std::to_string(base->bParam1) +
                      " red=" + std::to_string(base->bParam2) + " t=" + std::to_string(base->unParam1));
    } else {
      heard.push_back("info " + base->strParam1 + " result=" + std::to_string(base->nParam1) +
                      " status=" + std::to_string(base->nParam2) + " icon=" + base->strParam2 +
                      " red=" + std::to_string(base->bParam1));
    }
    return 0;
  }
  std::vector<std::string> take() { return std::exchange(heard, {}); }
  std::vector<std::string> heard;
};

// The lobby and the table announce the entries through the bridge, as the client wires them.
class BridgeEntries : public IActivityEntries {
public:
  explicit BridgeEntries(LMCassiaController* bridge) : m_pBridge(bridge) {}
  void announceEntries() override { m_pBridge->notifyEntryStates(); }

private:
  LMCassiaController* m_pBridge;
};

}  // namespace cassiatest
