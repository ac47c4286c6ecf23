// Frame dispatcher and UI event centre: the order of the frame's steps, what is made and
// released in which order, the first log line, and the UI event centre's routing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Frame/FrameNeighbours.h"
#include "framework/Frame/GameServiceFacade.h"
#include "framework/Frame/LMFrameDispatcher.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "platform/ComponentManager.h"
#include "support/LogCapture.h"

namespace {

using LMFramework::LMEventHandle;
using LMFramework::LMEventHandler;
using LMFramework::LMEventManager;
using LMFramework::LMEventParam;
using LMFramework::LMEventParamBase;
using LMFramework::LMUIEventCenter;
using Steps = std::vector<std::string>;

// One trace shared by the fakes below, so a single vector comparison checks both which calls were
// made and their order across objects. It is global because the facade and the component are
// created through factories and the tests hold no pointer to them.
Steps g_steps;

// Stands in for the game service. The dispatcher receives it as a unique_ptr from
// createGameService, so its whole life, from setup to deletion, can be read from g_steps.
class RecordingFacade : public LMFramework::IGameServiceFacade {
public:
  // Leaves a step of its own so that a test can tell shutdown() from the deletion that follows it.
  ~RecordingFacade() override { g_steps.push_back("facade deleted"); }
  void update() override { g_steps.push_back("facade"); }
  void setup() override {
    // The facade is made after both event objects.
    g_steps.push_back(std::string("setup manager=") + (LMEventManager::GetInstancePtr() ? "1" : "0") +
                      " centre=" + (LMUIEventCenter::GetInstancePtr() ? "1" : "0"));
  }
  // Looks at both singletons at the moment of the call. The expected text has 0 for both, so a
  // facade cannot count on the event manager or the UI event centre while it shuts down.
  void shutdown() override {
    g_steps.push_back(std::string("shutdown manager=") + (LMEventManager::GetInstancePtr() ? "1" : "0") +
                      " centre=" + (LMUIEventCenter::GetInstancePtr() ? "1" : "0"));
  }
  void setLaunchParam1(const std::string&) override {}
  void setLaunchParam2(const std::string&) override {}
  void setPlatformString(const std::string&) override {}
  void setPlatformId(unsigned int) override {}
};

// Plays the systems around the dispatcher. Both handled flags start as false, so an offered event
// passes through every scene step unless a test says otherwise.
class RecordingNeighbours : public LMFramework::IFrameNeighbours {
public:
  bool backHandles = false;
  bool sceneHandles = false;
  bool withFacade = true;

  std::unique_ptr<LMFramework::IGameServiceFacade> createGameService() override {
    // A null result is a valid answer here and means that there is no game service.
    if (!withFacade) return nullptr;
    return std::make_unique<RecordingFacade>();
  }
  void updateGameSound() override { g_steps.push_back("sound"); }
  // std::to_string prints six decimals, so 0.25f becomes "scene 0.250000". 0.25 is exact in
  // binary, which makes the float steps and the component's double step print the same digits.
  void updateCurrentScene(float dt) override { g_steps.push_back("scene " + std::to_string(dt)); }
  void tickCountDowns(float dt) override { g_steps.push_back("countdown " + std::to_string(dt)); }
  void updatePopupPanels(float dt) override { g_steps.push_back("popup " + std::to_string(dt)); }
  bool offerToBackScene(int, int nEventID, LMEventParam*, const LMEventHandle&) override {
    // The offer is recorded before the answer is given, so a scene that declines still shows up in
    // the trace.
    g_steps.push_back("back " + std::to_string(nEventID));
    return backHandles;
  }
  bool offerToRunningScene(int, int nEventID, LMEventParam*, const LMEventHandle&) override {
    g_steps.push_back("running " + std::to_string(nEventID));
    return sceneHandles;
  }
};

// A component whose only effect is a step in the trace, which shows where in the frame the
// component registry is updated.
class TickComponent : public lm_common::Component_impl<lm_common::IComponent, TickComponent> {
public:
  void update(double dt) override { g_steps.push_back("component " + std::to_string(dt)); }
};
// Has the plain function form that set_factory takes. Nothing in the tests deletes the object;
// TearDown asks the registry to release it.
lm_common::IComponent* MakeTickComponent() { return new TickComponent(); }

// Records the events it is sent, under its name.
class NamedRecorder : public LMEventHandler {
public:
  // The base constructor runs before the name is set, so the handler registers again to be found
  // under its name. Each test makes its recorders after the dispatcher, so the event manager
  // exists by then, and they are destroyed before it.
  explicit NamedRecorder(const std::string& name) : LMEventHandler(true) {
    setName(name);
    reRegister();
  }
  bool EventProc(int, int nEventID, LMEventParam*, LMEventHandle) override {
    g_steps.push_back(m_strName + " " + std::to_string(nEventID));
    // Claims every event. For the title bar this does not end the routing: the scenes are still
    // offered the event, and the result comes from them.
    return true;
  }
};

// The neighbours are a member while the dispatchers are locals of the tests, so the pointer a
// dispatcher is given stays valid until after its destructor.
class FrameDispatcherTest : public ::testing::Test {
protected:
  void SetUp() override { g_steps.clear(); }
  // The component registry is a singleton that outlives a test. A TickComponent left in it could
  // add "component" steps to a later test, such as the one that expects an empty trace.
  void TearDown() override { lm_common::ComponentManager::GetInstance()->ReleaseAllComponents(); }
  RecordingNeighbours neighbours;
};

// The component has to be generated before the first update, or the third step would be missing.
TEST_F(FrameDispatcherTest, EveryFrameRunsTheSevenStepsInOrder) {
  auto* registry = lm_common::ComponentManager::GetInstance();
  registry->set_factory("TickComponent", MakeTickComponent);
  registry->GenComponent("TickComponent");
  LMFrameDispatcher dispatcher(&neighbours);
  EXPECT_EQ(LMFrameDispatcher::GetInstancePtr(), &dispatcher);
  NamedRecorder queued("queued");

  // The second frame posts a different id, so an event left over from the first frame would appear
  // as an extra "queued 100000" step.
  for (int frame = 0; frame < 2; ++frame) {
    // Posted during a frame, delivered at the start of the next, before everything else.
    ASSERT_TRUE(dispatcher.getEventManager()->PostEventToHandler(LM_EV_TP_CLIENT_INNER, 100000 + frame, nullptr,
                                                                 queued.getHandle(), LMEventHandle::None()));
    // Drops the facade's setup step, and in the second round the steps of the first frame.
    g_steps.clear();
    dispatcher.update(0.25f);
    EXPECT_EQ(g_steps, (Steps{"queued " + std::to_string(100000 + frame), "sound", "component 0.250000",
                              "scene 0.250000", "countdown 0.250000", "facade", "popup 0.250000"}))
        << "frame " << frame;
  }
}

TEST_F(FrameDispatcherTest, MakesAndReleasesItsPartsInOrderAndLogsTheFirstLine) {
  // Opened before the dispatcher is made, so that a line logged during construction is captured.
  lmtest::LogCapture capture;
  {
    // The inner block ends the dispatcher's life before the checks below, which need the steps of
    // its destructor.
    LMFrameDispatcher dispatcher(&neighbours);
    EXPECT_NE(dispatcher.getEventManager(), nullptr);
    EXPECT_EQ(LMUIEventCenter::GetInstancePtr(), dispatcher.getUIEventCenter());
    EXPECT_EQ(dispatcher.getEventManager()->GetHandlerByName("lm_mainUI").pHandler,
              static_cast<LMEventHandler*>(dispatcher.getUIEventCenter()));
  }
  // Setup sees both event objects, while shutdown comes after both are gone and just before the
  // facade is deleted. Changing the order in which the dispatcher drops its parts changes this
  // text.
  EXPECT_EQ(g_steps, (Steps{"setup manager=1 centre=1", "shutdown manager=0 centre=0", "facade deleted"}));
  EXPECT_EQ(LMFrameDispatcher::GetInstancePtr(), nullptr);
  EXPECT_EQ(LMEventManager::GetInstancePtr(), nullptr);
  bool found = false;
  for (const auto& record : capture.records()) {
    // rfind with position 0 can match only at the start, so this is a prefix test. What stands
    // between this prefix and the closing stars is not checked.
    if (record.text.rfind("******************** Begin Log ", 0) == 0) {
      found = true;
      EXPECT_EQ(record.tag, "Logger");
      EXPECT_EQ(record.level, 2);
      EXPECT_NE(record.text.find(" *******************"), std::string::npos);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(FrameDispatcherTest, RunsWithoutNeighboursOrFacade) {
  neighbours.withFacade = false;
  // Without neighbours there is nobody to create a facade, and each step that would go through
  // them has to be skipped.
  LMFrameDispatcher bare(nullptr);
  bare.update(0.1f);
  EXPECT_EQ(bare.getGameService(), nullptr);
  // The trace is not cleared after construction, so this covers the constructor as well as the
  // update.
  EXPECT_TRUE(g_steps.empty());
}

// Each case calls the UI event centre once and compares the handlers reached, in order, with the
// result returned. Only the resize id together with the client-inner type goes to the resize
// manager alone; the same id under another type takes the normal route.
TEST_F(FrameDispatcherTest, UIEventCentreRoutesByTypeAndId) {
  struct Case {
    const char* name;
    int type;
    int id;
    bool titleBar;     // a title-bar controller is registered
    bool backHandles;  // the background scene handles the event
    bool sceneHandles;
    Steps expected;
    bool result;
  };
  const std::string other = std::to_string(LM_EV_UIE_PROGRAM_INIT);
  const Case kCases[] = {
      {"resize goes to the resize manager only",
       LM_EV_TP_CLIENT_INNER,
       LM_EV_LOCAL_UI_RESIZE,
       true,
       true,
       true,
       {"lm_ResizableManger " + std::to_string(LM_EV_LOCAL_UI_RESIZE)},
       true},
      {"the resize id of another type is no resize",
       LM_EV_TP_UI_EVENT,
       LM_EV_LOCAL_UI_RESIZE,
       true,
       false,
       false,
       {"lm_TitleBarController " + std::to_string(LM_EV_LOCAL_UI_RESIZE),
        "back " + std::to_string(LM_EV_LOCAL_UI_RESIZE), "running " + std::to_string(LM_EV_LOCAL_UI_RESIZE)},
       false},
      {"title bar, then the background scene which handles it",
       LM_EV_TP_UI_EVENT,
       LM_EV_UIE_PROGRAM_INIT,
       true,
       true,
       false,
       {"lm_TitleBarController " + other, "back " + other},
       true},
      {"title bar, background, then the running scene",
       LM_EV_TP_UI_EVENT,
       LM_EV_UIE_PROGRAM_INIT,
       true,
       false,
       true,
       {"lm_TitleBarController " + other, "back " + other, "running " + other},
       true},
      {"nobody handles it",
       LM_EV_TP_UI_EVENT,
       LM_EV_UIE_PROGRAM_INIT,
       true,
       false,
       false,
       {"lm_TitleBarController " + other, "back " + other, "running " + other},
       false},
      {"without a title bar the other steps still run",
       LM_EV_TP_UI_EVENT,
       LM_EV_UIE_PROGRAM_INIT,
       false,
       false,
       true,
       {"back " + other, "running " + other},
       true},
  };
  for (const auto& c : kCases) {
    // A new dispatcher for each case gives a new event manager, so no recorder registered for one
    // case is found in the next.
    LMFrameDispatcher dispatcher(&neighbours);
    NamedRecorder resize("lm_ResizableManger");
    // Left null when the case has no title bar, so that the lookup by name finds no such handler.
    std::unique_ptr<NamedRecorder> titleBar;
    if (c.titleBar) titleBar = std::make_unique<NamedRecorder>("lm_TitleBarController");
    neighbours.backHandles = c.backHandles;
    neighbours.sceneHandles = c.sceneHandles;
    // Making the dispatcher has already recorded the facade's setup.
    g_steps.clear();
    LMEventManager* manager = dispatcher.getEventManager();
    // Calls the handler directly instead of posting, so the routing happens at once without an
    // update and its return value can be checked.
    bool result =
        manager->GetHandlerByName("lm_mainUI").pHandler->EventProc(c.type, c.id, nullptr, LMEventHandle::None());
    EXPECT_EQ(g_steps, c.expected) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
  }
}

TEST_F(FrameDispatcherTest, UIEventCentreKeepsThePictureAddress) {
  LMFrameDispatcher dispatcher(&neighbours);
  LMUIEventCenter* centre = dispatcher.getUIEventCenter();
  // The address is static and not tied to one centre, so it is emptied first to keep an earlier
  // value from satisfying the check.
  LMUIEventCenter::SetPictureDownloadAddress("");
  LMEventParamBase param;
  param.strParam1 = "https://pictures.example/";
  EXPECT_TRUE(
      centre->EventProc(LM_EV_TP_LOGIC_EVENT, LM_EV_UI_RESET_MINIDOWNLOAD_ADDRESS, &param, LMEventHandle::None()));
  EXPECT_EQ(LMUIEventCenter::GetPictureDownloadAddress(), "https://pictures.example/");
  // The event counts as handled even without a parameter, and the address set before stays.
  EXPECT_TRUE(
      centre->EventProc(LM_EV_TP_LOGIC_EVENT, LM_EV_UI_RESET_MINIDOWNLOAD_ADDRESS, nullptr, LMEventHandle::None()));
  EXPECT_EQ(LMUIEventCenter::GetPictureDownloadAddress(), "https://pictures.example/");
  // Neither reaches the scenes.
  EXPECT_TRUE(g_steps.size() == 1 && g_steps[0].rfind("setup", 0) == 0);
}

}  // namespace
