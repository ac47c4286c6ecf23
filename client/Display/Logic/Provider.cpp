// The provider base: recipient list, broadcasts, event dispatch and ready resources.
#include "Display/Logic/Provider.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Display/Logic/OwnedList.h"
#include "Display/Logic/Recipient.h"
#include "Display/Logic/ResizeManager.h"
#include "Display/Logic/WidgetCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// The part of a recipient's name that getRecipientByName compares: after "class NDisplay::".
constexpr size_t kNamePrefixLength = 16;

// Narrowed to fit the %d of the log lines. Where pointers are wider than int the upper bits are
// lost, so the number helps to match log lines but cannot be turned back into a pointer.
int Address(const void* p) { return static_cast<int>(reinterpret_cast<intptr_t>(p)); }

}  // namespace

// Logs the address because getName(), called from a base constructor or destructor, would give
// CProvider's name and not the derived class's.
CProvider::CProvider() { LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onProviderConstruct]: [[UICtrl]] %d", Address(this)); }

CProvider::~CProvider() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onProviderDestory]: [[UICtrl]] %d", Address(this));
  // Must run in the destructor's body: the forget step edits the listener set and the update
  // lists, which are destroyed after it.
  clearRecipientList();
}

cocos2d::ui::Layout* CProvider::getBody(int index) {
  char name[260];
  std::snprintf(name, sizeof name, "Panel_body_%d", index);
  cocos2d::ui::Widget* root = getWidget();
  // The base getWidget() returns null, so a provider that does not override it has no bodies. Only
  // direct children are searched, and a child of another type gives null as well.
  return root ? dynamic_cast<cocos2d::ui::Layout*>(root->getChildByName(name)) : nullptr;
}

void CProvider::registerUpdate(const std::string& strResource, IRecipient* pRecipient) {
  // The set is what onResourceReady walks for every resource. Both the set and the search below
  // keep a repeated registration from adding a second call.
  if (strResource.empty()) m_setAllResourceListeners.insert(pRecipient);
  std::vector<IRecipient*>& list = m_mapUpdateLists[strResource];
  if (std::find(list.begin(), list.end(), pRecipient) == list.end()) list.push_back(pRecipient);
}

IRecipient* CProvider::getRecipientByName(const std::string& strName) {
  for (IRecipient* recipient : m_vecRecipients) {
    const char* name = recipient->getName();
    // Only names in the form "class NDisplay::..." are compared.
    if (!name || std::strncmp(name, "class NDisplay::", kNamePrefixLength) != 0) continue;
    // Skips the 16 characters of the prefix: "class NDisplay::CFoo" is compared as "CFoo", so
    // callers pass the bare class name.
    if (strName == name + kNamePrefixLength) return recipient;
  }
  return nullptr;
}

bool CProvider::dispatchEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam, int nParam1, int nParam2) {
  (void)nParam1;
  (void)nParam2;
  // The result is ignored: the recipients are still offered the event afterwards.
  if (nType == LM_EV_TP_LOGIC_EVENT && nEventID == LM_EV_LGE_RESOURCE_READY) onResourceReady(pParam);
  bool result = true;
  // A handler returning false consumes the event and ends the loop: if the second of three does
  // so, the third is not asked and the caller gets false. Recipients that are no event handlers
  // are passed over. The size is read on each turn, so a recipient added meanwhile is offered the
  // event too.
  for (size_t i = 0; i < m_vecRecipients.size() && result; ++i) {
    if (auto* handler = dynamic_cast<LMFramework::CLocalEventHandler*>(m_vecRecipients[i]))
      result = handler->onEvent(nType, nEventID, pParam);
  }
  return result;
}

bool CProvider::onResourceReady(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // A parameter of another type carries no name to look up, so nobody is told.
  if (!param) return true;
  const std::string name = param->strParam1;
  // Told before the listeners, so that one which asks the cache for a widget in its callback finds
  // it already informed.
  if (CWidgetCache* cache = CWidgetCache::getInstance()) cache->resourceReady(name);
  auto it = m_mapUpdateLists.find(name);
  if (it != m_mapUpdateLists.end()) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "%s, %s", "NDisplay::CProvider::onResourceReady", name.c_str());
    // A copy: a recipient may register while it hears.
    const std::vector<IRecipient*> listeners = it->second;
    for (IRecipient* recipient : listeners) recipient->onResourceReady(name);
  }
  // Copied after the named listeners ran: one that has just registered for every resource hears
  // this one too, while a registration made during this loop waits for the next.
  const std::set<IRecipient*> everyResource = m_setAllResourceListeners;
  for (IRecipient* recipient : everyResource) recipient->onResourceReady(name);
  return true;
}

void CProvider::addRecipient(CRecipient* pRecipient) {
  if (!pRecipient) return;
  // From here on the provider owns the recipient and gives it up in clearRecipientList, so the
  // same one must not be added twice.
  pRecipient->setLocalEventSender(this);
  m_vecRecipients.push_back(pRecipient);
}

void CProvider::onProviderInit() { LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onProviderInit]: [[UICtrl]] %s", getName()); }

int CProvider::onProviderEnter() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onProviderEnter]: [[UICtrl]] %s", getName());
  // Indexed, not iterated, because an onEnter that adds a recipient may move the vector's storage;
  // the new one is entered in the same pass and is in the returned count.
  for (size_t i = 0; i < m_vecRecipients.size(); ++i) m_vecRecipients[i]->onEnter();
  return static_cast<int>(m_vecRecipients.size());
}

int CProvider::onProviderEnterFinish() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onProviderEnterFinish]: [[UICtrl]] %s", getName());
  for (size_t i = 0; i < m_vecRecipients.size(); ++i) m_vecRecipients[i]->onEnterFinish();
  return static_cast<int>(m_vecRecipients.size());
}

int CProvider::onProviderExit() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[onProviderExit]: [[UICtrl]] %s", getName());
  // All exits come before any widget is forgotten, so the exit hooks still run with the widgets
  // registered.
  for (size_t i = 0; i < m_vecRecipients.size(); ++i) m_vecRecipients[i]->onExit();
  // The resize manager and the panels keep widgets unretained; the scene that holds them is
  // leaving, so no later resize or enter may reach them.
  for (IRecipient* recipient : m_vecRecipients) {
    if (auto* resizable = dynamic_cast<CResizable*>(recipient)) resizable->clearFullScreenWidgets();
  }
  CResizeManager* manager = CResizeManager::peekInstance();
  cocos2d::ui::Widget* root = getWidget();
  // Cleared only while it is still this provider's root; one set by another provider stays.
  if (manager && root && manager->getRootWidget() == root) manager->setRootWidget(nullptr);
  return static_cast<int>(m_vecRecipients.size());
}

int CProvider::notifyAnimationStart(cocos2d::CCObject* pSender) {
  for (size_t i = 0; i < m_vecRecipients.size(); ++i) m_vecRecipients[i]->onAnimationStart(pSender);
  return static_cast<int>(m_vecRecipients.size());
}

int CProvider::notifyAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) {
  for (size_t i = 0; i < m_vecRecipients.size(); ++i) m_vecRecipients[i]->onAnimationFinish(pSender, pData);
  return static_cast<int>(m_vecRecipients.size());
}

void CProvider::clearRecipientList() {
  // The list helper has already taken the recipient out of m_vecRecipients when this runs. Names
  // stay in the map with empty lists.
  ReleaseOwnedList(m_vecRecipients, "clearRecipientList", [this](IRecipient* recipient) {
    // Forgotten before it goes, so that no later ready resource reaches it.
    m_setAllResourceListeners.erase(recipient);
    for (auto& entry : m_mapUpdateLists)
      entry.second.erase(std::remove(entry.second.begin(), entry.second.end(), recipient), entry.second.end());
  });
}

}  // namespace NDisplay
