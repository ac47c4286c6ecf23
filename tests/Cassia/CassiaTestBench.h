// The bench of the operations bridge's tests: the loopback operations libraries built beside
// the test program (tests/peers/CassiaLoopback.cpp), reached by the test through the same loaded
// module the bridge loads, a recorder of the bridge's two UI events, the operations table, and
// the two set-ups the tests start from: the bridge alone on the engine with a logged-in player
// (BridgeBench), and the lobby's operating row with the bridge announcing its entries
// (LobbyBench).
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Cassia/LMCassiaController.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/CommonRecipient/RecipientOperating.h"
#include "FakeUrlHandler/LMFakeUrlHandler.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/Scene/Main/GameSceneSeams.h"
#include "engine/core/director/CCEGLView.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ComponentManager.h"
#include "platform/ProgramDir.h"
#include "support/EngineFixture.h"
#include "support/KelpTableWriter.h"
#include "support/LobbyScreen.h"
#include "support/OperatingRowFixture.h"
#include "support/ScopedTimeZone.h"
#include "support/SettableClock.h"
#include "support/TempProgramDir.h"
#include "framework/Base/LMComponentIds.h"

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

// One record of the operations table.
struct CassiaRow {
  int key;
  int open;
  int minLevel;
  std::string dialog;
  std::string keyName;
};

inline std::string CassiaTable(const std::vector<CassiaRow>& rows) {
  lmtest::KelpTableWriter table(28, static_cast<int>(rows.size()));
  for (const CassiaRow& row : rows) {
    const int dialog = table.addString(row.dialog);
    const int key = table.addString(row.keyName);
    table.addRecord(
        lmtest::RecordBytes().i32(0).i32(row.key).i32(row.open).i32(row.minLevel).i32(dialog).i32(key).i32(-1));
  }
  return table.build();
}

// The bridge over the library of that file on the engine, installed as the client's bridge, in a
// 1280 by 720 window, with the operations switch on and a player logged in: account 12345 of the
// "chirp" kind, open id "OPEN-1" with the bench's key and pay token, the servers' clock at the
// bench's second. The bridge, the account and the switch are put back afterwards.
class BridgeBench : public enginetest::EngineFixture {
protected:
  BridgeBench(const char* library, const char* openKey, const char* payToken, int now)
      : bridge(std::make_unique<LMCassiaController>(library)), m_openKey(openKey), m_payToken(payToken), m_now(now) {}
  void SetUp() override {
    EngineFixture::SetUp();
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1280, 720);
    info()->m_bCassiaOpen = true;
    login()->setLoginType(E_LOGIN_TYPE_CHIRP);
    login()->m_uUin = 12345;
    service.setOpenId("OPEN-1");
    service.setOpenKey(m_openKey);
    service.setPayToken(m_payToken);
    LMServersTime::getInstance()->setServersTime(m_now);
    savedBridge = ILMCassiaBridge::installed();
    ILMCassiaBridge::install(bridge.get());
  }
  void TearDown() override {
    ILMCassiaBridge::install(savedBridge);
    info()->m_bCassiaOpen = true;
    login()->setLoginType(E_LOGIN_TYPE_NONE);
    login()->m_uUin = 0;
    lm_common::ComponentManager::GetInstance()->ReleaseAllComponents();
    EngineFixture::TearDown();
  }

  static LMCommonInfoManager* info() { return LMCommonInfoManager::getInstance(); }
  static LMLoginInfoData* login() { return LMDataManager::GetInstancePtr()->getLoginInfoData(); }
  static void send(int id, LMFramework::LMEventParam* param = nullptr) {
    CEventManager::GetInstancePtr()->SendEvent(id, param);
  }
  static void loginReady(int result = 0) {
    LMFramework::LMEventParamBase param;
    param.nResult = result;
    send(LMCassiaController::kEvLoginReady, &param);
  }
  static std::string entryKey(const std::string& name) {
    return std::string(LMCassiaController::kEntryKeyPrefix) + name;
  }
  // The operations table, read again by the configuration manager.
  void writeTable(const std::vector<CassiaRow>& rows) {
    program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_CASSIA].fileName, CassiaTable(rows));
    configs = std::make_unique<LMConfigMgr>(100);
  }
  // The URL command component the library's links run through.
  static void addCommandComponent() {
    lm_common::IComponent* handler =
        lm_common::ComponentManager::GetInstance()->GenComponent(LMFakeUrlHandler::kClassName);
    ASSERT_NE(handler, nullptr);
    handler->setId(LM_ID_FAKE_URL);
  }

  lmtest::ScopedClock clock;
  lmtest::TempProgramDir program;
  NovaGameService service;
  std::unique_ptr<LMConfigMgr> configs = std::make_unique<LMConfigMgr>(100);
  UiEvents ui;
  std::unique_ptr<LMCassiaController> bridge;
  ILMCassiaBridge* savedBridge = nullptr;

private:
  const char* m_openKey;
  const char* m_payToken;
  int m_now;
};

// The lobby's operating table: the operations entry, the missions and, when asked for, the bean
// bank the library reports on (its icon goes when no report comes within a second of the lobby's
// entry).
constexpr char kRowEntry[] = "llcustom@cassia_ui~a1";
constexpr char kRowMission[] = "llcustom@mission_ui";
constexpr char kRowBank[] = "llcustom@cmd_string_2_cassia~showDialog,Storagetank";

inline std::string OperatingRowTable(bool withBank) {
  std::vector<lobbyscreen::OperatingIcon> row = {lobbyscreen::MakeOperatingIcon(kRowEntry, "youjian", 1),
                                                 lobbyscreen::MakeOperatingIcon(kRowMission, "renwu", 2)};
  if (withBank) {
    row.push_back(lobbyscreen::MakeOperatingIcon(kRowBank, "cunqianguan1", 3));
    row.back().aux = "Storagetank";
  }
  return lobbyscreen::OperatingTableText(1, 4, row, withBank ? "1,2,3" : "1,2");
}

// The lobby at a fresh entry with the operations switch on and its entries announced through
// the bridge over the library of that file, in the UTC zone on a settable clock. A case starts
// the bridge once its library can run; the switch and the entries' seam are put back
// afterwards.
class LobbyBench : public lobbyscreen::OperatingRowFixture {
protected:
  explicit LobbyBench(const char* library) : bridge(library) {}
  void SetUp() override {
    OperatingRowFixture::SetUp();
    LMCommonInfoManager::getInstance()->m_bCassiaOpen = true;
    GameSceneServices::activityEntries = &entries;
  }
  void TearDown() override {
    OperatingRowFixture::TearDown();
    CRemindWareData::getInstance()->clear();
    GameSceneServices::activityEntries = nullptr;
    LMCommonInfoManager::getInstance()->m_bCassiaOpen = true;
  }
  // The icons of the row, in order.
  std::vector<std::string> names() { return lobbyscreen::ChildWidgetNames(row()); }
  cocos2d::ui::Widget* row() { return control(NDisplay::CRecipientOperating::kRowMain); }
  cocos2d::ui::Widget* icon(const char* url) { return control(NDisplay::CRecipientOperating::kRowMain, url); }

  lmtest::ScopedClock clock;
  lmtest::ScopedTimeZone zone{"UTC0"};
  LMCassiaController bridge;
  BridgeEntries entries{&bridge};
};

}  // namespace cassiatest
