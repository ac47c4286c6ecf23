// The base of every scene and layer that shows recipients: it owns them in an ordered list,
// drives their life cycle with its own, offers them window/server events until one consumes
// it, and tells them when a downloaded layout is ready.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Display/Logic/IProvider.h"
#include "framework/Event/LocalEventSender.h"

namespace NDisplay {

class CRecipient;

class CProvider : public IProvider, public LMFramework::ILocalEventSender {
public:
  CProvider();
  // Releases or deletes every recipient.
  ~CProvider() override;
  CProvider(const CProvider&) = delete;
  CProvider& operator=(const CProvider&) = delete;

  cocos2d::ui::Widget* getWidget() override { return nullptr; }
  cocos2d::ui::Layout* getBody(int index) override;
  void playAnimation(cocos2d::ui::Layout*, cocos2d::CCObject*) override {}
  void stopAnimation(cocos2d::ui::Layout*, cocos2d::CCObject*) override {}
  void sendEvent(int, LMFramework::LMEventParam*) override {}
  void registerUpdate(const std::string& strResource, IRecipient* pRecipient) override;
  void playAvatar(uint8_t, int, bool) override {}
  int getAnimCallback() override { return 0; }
  IRecipient* getRecipientByName(const std::string& strName) override;

  // The scenes raise events for their recipients; the base sends nothing.
  void sendLocalEvent(int, LMFramework::LMEventParam*) override {}
  void sendGlobalEvent(int, int, LMFramework::LMEventParam*, const std::string&) override {}

  // A resource-ready event (10, 100360) first goes to onResourceReady; then the recipients in
  // order until one consumes it. True when none did.
  virtual bool dispatchEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam, int nParam1, int nParam2);
  virtual const char* getName() const { return "class NDisplay::CProvider"; }
  virtual void createRecipients() {}
  virtual void onProviderHook() {}
  // The widget cache first, then the recipients registered for the name, then those of every
  // resource. The name is the parameter's first string.
  virtual bool onResourceReady(LMFramework::LMEventParam* pParam);

  // Takes the recipient (a null one is skipped) and gives it this provider as its sender.
  void addRecipient(CRecipient* pRecipient);
  void onProviderInit();
  int onProviderEnter();
  int onProviderEnterFinish();
  // The recipients exit; then their full-screen widgets and, when it is this provider's root,
  // the resize manager's root are forgotten.
  int onProviderExit();
  int notifyAnimationStart(cocos2d::CCObject* pSender);
  int notifyAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData);
  // Unsubscribes and releases (engine objects) or deletes (others) every recipient, first
  // to last.
  void clearRecipientList();

  const std::vector<IRecipient*>& getRecipients() const { return m_vecRecipients; }
  const std::map<std::string, std::vector<IRecipient*>>& getUpdateLists() const { return m_mapUpdateLists; }
  const std::set<IRecipient*>& getAllResourceListeners() const { return m_setAllResourceListeners; }

private:
  std::vector<IRecipient*> m_vecRecipients;
  std::map<std::string, std::vector<IRecipient*>> m_mapUpdateLists;
  std::set<IRecipient*> m_setAllResourceListeners;
};

}  // namespace NDisplay
