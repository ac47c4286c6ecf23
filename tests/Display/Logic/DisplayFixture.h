// The display framework's test bench: a running scene over the engine's UI fixture, the real
// window/server event manager, the UI event centre ("lm_mainUI") whose running-scene offer
// feeds a provider, and a fresh display context (resize manager, widget cache). A provider's
// screen is a fixture layout with only "Panel_title", "Panel_body_N" and the widgets a test
// looks up. Recording recipients write what reaches them into one shared log.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/Provider.h"
#include "Display/Logic/Recipient.h"
#include "Display/Logic/WidgetCache.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Frame/GameServiceFacade.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "support/RecordingFrameNeighbours.h"
#include "support/LayoutBuilder.h"
#include "support/UIFixture.h"

namespace displaytest {

using Log = std::vector<std::string>;

// A scene's provider: its root is a loaded layout; its events go out through the real buses.
class TestProvider : public NDisplay::CProvider {
public:
  cocos2d::ui::Widget* getWidget() override { return m_pRoot; }
  void sendLocalEvent(int nEventID, LMFramework::LMEventParam* pParam) override {
    CEventManager::GetInstancePtr()->SendEvent(nEventID, pParam);
  }
  void sendGlobalEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam, const std::string& target) override {
    LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
    manager->SendEventToHandler(nType, nEventID, pParam, manager->GetHandlerByName(target),
                                LMFramework::LMEventHandle());
  }
  const char* getName() const override { return "class NDisplay::CTestProvider"; }
  cocos2d::ui::Widget* m_pRoot = nullptr;
};

// A recipient that records its life cycle, the events it hears and consumes those listed.
class TestRecipient : public NDisplay::CRecipient {
public:
  TestRecipient(Log* log, std::string name, int localEvent = 0)
      : m_log(log), m_name(std::move(name)), m_localEvent(localEvent) {}
  ~TestRecipient() override { m_log->push_back(shortName() + " destroyed"); }

  const char* getName() const override { return m_name.c_str(); }
  void onEnter() override {
    CRecipient::onEnter();
    m_log->push_back(shortName() + " enter");
  }
  void onEnterFinish() override { m_log->push_back(shortName() + " enterFinish"); }
  void onExit() override {
    m_log->push_back(shortName() + " exit");
    CRecipient::onExit();
  }
  void registerEvents() override {
    if (m_localEvent) subscribeEvent(m_localEvent, this, &TestRecipient::onLocal);
  }
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam*) override {
    m_log->push_back(shortName() + " event " + std::to_string(nType) + "," + std::to_string(nEventID));
    return m_consumes.count(nEventID) == 0;
  }
  void onResourceReady(std::string name) override { m_log->push_back(shortName() + " ready " + name); }
  bool onWindowResize(LMFramework::LMEventParam* pParam) override {
    m_log->push_back(shortName() + " resize");
    return CRecipient::onWindowResize(pParam);
  }
  void onAnimationStart(cocos2d::CCObject*) override { m_log->push_back(shortName() + " animStart"); }
  int onLocal(int nEventID, LMFramework::LMEventParam*) {
    m_log->push_back(shortName() + " local " + std::to_string(nEventID));
    return 0;
  }
  // The name after "class ...::".
  std::string shortName() const { return m_name.substr(m_name.rfind(':') + 1); }

  std::set<int> m_consumes;

private:
  Log* m_log;
  std::string m_name;
  int m_localEvent;
};

// The same as an engine object: its provider releases it.
class TestObjectRecipient : public cocos2d::CCObject, public TestRecipient {
public:
  using TestRecipient::TestRecipient;
};

// The frame's neighbours as the running client has them, with the provider as running scene:
// handled when a recipient consumed it.
class FixtureFrameNeighbours : public lmtest::RecordingFrameNeighbours {
public:
  bool offerOn(int nType, int nEventID, LMFramework::LMEventParam* pParam, const LMFramework::LMEventHandle&) override {
    return provider && !provider->dispatchEvent(nType, nEventID, pParam, 0, 0);
  }
  NDisplay::CProvider* provider = nullptr;
};

class DisplayFixture : public enginetest::UIFixture {
protected:
  void SetUp() override {
    UIFixture::SetUp();
    m_events = std::make_unique<LMFramework::LMEventManager>();
    m_centre = std::make_unique<LMFramework::LMUIEventCenter>(&m_neighbours);
    m_context = std::make_unique<CDisplayContext>();
    ASSERT_TRUE(m_context->Start());
  }
  void TearDown() override {
    m_context.reset();
    m_centre.reset();
    m_events.reset();
    UIFixture::TearDown();
  }

  // A screen with "Panel_title" and the body panels 1 ... bodies, written to the resource root
  // and loaded; the caller adds widgets with `extra`.
  cocos2d::ui::Widget* loadScreen(int bodies, const std::string& file = "ui/screen.json",
                                  void (*extra)(lmtest::LayoutBuilder::Widget&) = nullptr) {
    lmtest::LayoutBuilder layout(1680, 810);
    auto& root = layout.root("Layout", "Panel_root").size(1680, 810);
    root.child("Layout", "Panel_title").size(1680, 40);
    for (int i = 1; i <= bodies; ++i) root.child("Layout", "Panel_body_" + std::to_string(i)).size(100, 100);
    if (extra) extra(root);
    m_dir.write(file, layout.json());
    return CWidgetCache::getInstance()->createWidgetFromJsonFile(file.c_str());
  }

  // Sends a window/server event to "lm_mainUI" as the application does.
  bool sendToMainUI(int nType, int nEventID, LMFramework::LMEventParam* pParam = nullptr) {
    return m_events->SendEventToHandler(nType, nEventID, pParam, m_events->GetHandlerByName("lm_mainUI"),
                                        LMFramework::LMEventHandle());
  }

  Log log;
  FixtureFrameNeighbours m_neighbours;
  std::unique_ptr<LMFramework::LMEventManager> m_events;
  std::unique_ptr<LMFramework::LMUIEventCenter> m_centre;
  std::unique_ptr<CDisplayContext> m_context;
};

}  // namespace displaytest
