// The bridge to the operations-activity library: a run-time-loaded component beside the
// executable that shows the operator's activity dialogs over the game window and talks with the
// client in small JSON texts ({"type":...,"content":...}). The game runs without it.
//
// The bridge loads the library, hands it the account (login, token refresh, logout), reads the
// messages it sends back (entry states and red points of the lobby's operations icons, activity
// information, in-app URL commands, currency questions, share requests) and forwards the UI's
// web view and command events to it. Everything runs on the main thread; the library must call
// the receive callback there.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <rapidjson/fwd.h>

#include "Cassia/CassiaLibrary.h"
#include "FakeUrlHandler/CassiaBridge.h"
#include "engine/core/base/CCObject.h"
#include "framework/Event/EventHandler.h"

namespace LMFramework {
class LMEventParam;
}

class LMCassiaController : public IEventHandler, public cocos2d::CCObject, public ILMCassiaBridge {
public:
  using JsonValue = rapidjson::Value;

  // The library's file in the executable's folder (the Windows build's "cassia.dll").
  static constexpr const char* kLibraryFileName = CassiaLibrary::kDefaultFileName;
  // Entry keys of the activities the library names: an in-app command that opens the dialog.
  static constexpr const char* kEntryKeyPrefix = "llcustom@cassia_ui~";
  // The local event the login raises when it is ready (a generic parameter with result 0).
  static constexpr int kEvLoginReady = 4;
  // Personal-information query of the "economy" message.
  static constexpr int64_t kEconomyQueryFlags = 271;
  // The developer switch word that selects the library's test environment, and its tip.
  static constexpr const char* kTestEnvKey = "CassiaTest";
  static constexpr const char* kTestEnvTip = "!!!Cassia Test Env";
  static constexpr int kTestEnvTipSeconds = 5;

  // The process-wide bridge, made on the first call and never deleted; it installs itself as
  // the URL commands' bridge.
  static LMCassiaController* getInstance();

  // A bridge over the library file of that name in the executable's folder (a bare file name;
  // anything with a separator is never loaded). The process uses getInstance; tests make their
  // own over the loopback libraries.
  explicit LMCassiaController(const std::string& libraryFileName = kLibraryFileName);
  ~LMCassiaController() override;
  LMCassiaController(const LMCassiaController&) = delete;
  LMCassiaController& operator=(const LMCassiaController&) = delete;

  // Loads and starts the library; true when it can be used.
  bool init();
  // Stops the library (it stays loaded).
  void fini();

  // Hands one message to the library: its answer, or 0 when nothing was sent.
  int sendToCassia(const std::string& text) override;
  void sendLogin();
  void sendRefreshToken();

  // {"type":"<type>","content":<content>}, the content quoted or inserted as the caller's JSON.
  static std::string makeCassiaMessage(const std::string& type, const std::string& content, bool quoted);
  // The typed message whose content is the object of the pairs in byte order of the keys; ""
  // for no pairs.
  static std::string makeCassiaMapMessage(const std::string& type, const std::map<std::string, std::string>& pairs);

  // One message from the library: 0 handled, 1 rejected.
  int handleMessage(const std::string& text);
  // Announces every known entry (the lobby and the table call it once they have entered).
  void notifyEntryStates();
  // Asks the library to show or close the dialog configured for the key.
  void setDialogVisiable(const std::string& key, bool bVisible) override;

  bool canUseCassia() const { return m_bCanUseCassia; }
  bool isLibraryOpen() const { return m_bLibraryOpen; }
  bool isLoginPending() const { return m_bLoginPending; }
  bool isSharePending() const { return m_bSharePending; }
  bool isPlayerListAsked() const { return m_bPlayerListAsked; }
  const std::map<std::string, std::string>& getEntryStates() const { return m_mapEntryStates; }
  const std::map<std::string, bool>& getRedPoints() const { return m_mapRedPoints; }
  const std::map<std::string, int32_t>& getEntryTimes() const { return m_mapEntryTimes; }

  // The library's receive callback: (length, text that need not end in a zero byte).
  static int onRecvMessage(int length, const char* text);

private:
  int onLoginReady(int nEventID, LMFramework::LMEventParam* pParam);
  int onLogout(int nEventID, LMFramework::LMEventParam* pParam);
  int onShareCancelled(int nEventID, LMFramework::LMEventParam* pParam);
  int onRefreshToken(int nEventID, LMFramework::LMEventParam* pParam);
  int onOpenWebView(int nEventID, LMFramework::LMEventParam* pParam);
  int onCloseWebView(int nEventID, LMFramework::LMEventParam* pParam);
  int onWebViewResult(int nEventID, LMFramework::LMEventParam* pParam);
  int onSendCmd(int nEventID, LMFramework::LMEventParam* pParam);

  int receive(int length, const char* text);
  std::map<std::string, std::string> accountPairs() const;

  int handleCommand(const std::string& type, const std::string& content);
  // The structured handlers: true when the content was read without a format error.
  bool handleCassiaActivityEntry(const JsonValue& content);
  bool handleFakeLink(const JsonValue& content);
  void handleInfoData(const JsonValue& content);
  bool handleCassiaShare(const JsonValue& content);
  bool parseCassiaPlayerList(const JsonValue& content);
  void handleIconState(const std::string& key, const std::string& content);
  void postEntry(const std::string& key);
  void tryOpenEntry(const std::string& key);
  bool checkEntryLevel(const std::string& key);
  // Opening an entry by itself is left to the library: nothing happens here.
  void openEntryActivity(const std::string& key) { (void)key; }
  void sendShareResult(int platform, int flag, const std::string& desc, const std::string& extinfo);
  void sendBeanCount();
  void sendDiamondCount();

  std::string m_strLibraryFileName;
  std::unique_ptr<CassiaLibrary> m_pLibrary;
  CassiaLibrary::SendFn m_pSend = nullptr;  // found at the first send that finds it
  bool m_bCanUseCassia = false;
  bool m_bLoginPending = true;
  bool m_bLibraryOpen = true;
  bool m_bSharePending = false;
  bool m_bPlayerListAsked = false;
  std::map<std::string, bool> m_mapRedPoints;
  std::map<std::string, std::string> m_mapEntryStates;
  std::map<std::string, int32_t> m_mapEntryTimes;
};

// A record of the operations table (RES_TABLE_CASSIA, "Cassia_pc.bin"); texts are offsets into
// the table's own text store.
#pragma pack(push, 1)
struct CassiaConfigRecord {
  int32_t iMinClientVersion;
  int32_t iKey;
  int32_t iOpen;        // non-zero: the entry may open
  int32_t iMinLevel;    // the player level it needs
  int32_t iDialogName;  // the dialog the library shows
  int32_t iKeyName;     // the entry key
  int32_t iReserved;    // a text the bridge does not use
};
#pragma pack(pop)
static_assert(sizeof(CassiaConfigRecord) == 28, "the table's records are byte-packed");

// The operations switch of the common information (on unless the configuration or the old
// system turned it off).
bool CassiaSwitchOn();

// The first record whose key name, else whose dialog name, equals the text; null (logged)
// when none does.
const CassiaConfigRecord* findCassiaConfig(const std::string& name);
// A text of the operations table; "" when missing.
std::string cassiaConfigText(int32_t offset);
