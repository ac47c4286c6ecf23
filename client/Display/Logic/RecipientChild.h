// The base of child recipients: life cycle, local-event subscriptions, sound and backdrops,
// reaching the provider through the parent.
#pragma once

#include "Display/Logic/EnterExitChecker.h"
#include "Display/Logic/FrameFilterUtil.h"
#include "Display/Logic/IRecipientChild.h"
#include "Display/Logic/SoundRecipient.h"
#include "framework/Event/LocalEventHandler.h"

namespace NDisplay {

class IProvider;

class CRecipientChild : public EnterExitChecker,
                        public IRecipientChild,
                        public LMFramework::CLocalEventHandler,
                        public CSoundRecipient,
                        public LMFrameFilterUtil {
public:
  CRecipientChild() = default;
  ~CRecipientChild() override = default;

  // Keeps the parent and takes its provider.
  void setParentRecipient(CRecipient* pParent) override;
  // Logs, marks entered and subscribes the events.
  void onEnter() override;
  void onEnterFinish() override {}
  // Logs, marks exited, removes the backdrops, cleans up and unsubscribes.
  void onExit() override;
  void update(double) override {}
  void onAnimationStart(cocos2d::CCObject*) override {}
  void onAnimationFinish(cocos2d::CCObject*, cocos2d::CCObject*) override {}
  const char* getName() const override { return "class NDisplay::CRecipientChild"; }
  void onResourceReady(std::string) override {}
  cocos2d::ui::Widget* getRecipientRoot() override { return nullptr; }
  void LoadWidget() override {}
  void UnloadWidget() override {}
  using LMFramework::CLocalEventHandler::onEvent;
  void onEvent(cocos2d::CCObject*) override {}
  void onExitCleanup() override {}

  CRecipient* getParentRecipient() const { return m_pParent; }
  IProvider* getProvider() const { return m_pProvider; }

protected:
  CRecipient* m_pParent = nullptr;
  IProvider* m_pProvider = nullptr;
  // Left to the subclasses.
  cocos2d::ui::Widget* m_pWidget = nullptr;
};

}  // namespace NDisplay
