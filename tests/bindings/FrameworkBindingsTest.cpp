// The framework package from Lua scripts: a local event raised on the bus with the numbers of an
// event parameter the script built, parameters owned by the script or by the collector, and
// calls the package refuses.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <string>
#include <vector>

#include "bindings/FrameworkBindings.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "support/EngineFixture.h"
#include "support/ScriptProbe.h"

namespace {

// Notes "<id> <nParam1> <nParam2> <nParam3>" of each event heard ("<id> -" without a parameter).
class BusEar : public IEventHandler {
public:
  explicit BusEar(std::vector<int> ids) {
    for (int id : ids) subscribeEvent(id, this, &BusEar::onEvent);
  }
  int onEvent(int nEventID, LMFramework::LMEventParam* pParam) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    heard.push_back(std::to_string(nEventID) +
                    (base ? " " + std::to_string(base->nParam1) + " " + std::to_string(base->nParam2) + " " +
                                std::to_string(base->nParam3)
                          : std::string(" -")));
    return 0;
  }
  std::vector<std::string> heard;
};

class FrameworkBindingsTest : public enginetest::EngineFixture, protected lmtest::ScriptProbe {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    openScripts();
    lmbindings::OpenFrameworkBindings(L);
  }
};

TEST_F(FrameworkBindingsTest, AScriptRaisesALocalEventWithItsNumbers) {
  BusEar ear({100669, 100113});
  ASSERT_EQ(run("p = LMEventParamBase:new_local()\n"
                "p.nParam1 = 50130001\n"
                "p.nParam2 = -3.9\n"
                "p.nParam3 = 1e12\n"
                "bus = CEventManager:GetInstancePtr()\n"
                "bus:SendEvent(100669, p)\n"
                "bus:SendEvent(100113, nil)\n"
                "bus:SendEvent(0, p)\n"
                "back = p.nParam1"),
            "");
  EXPECT_EQ(ear.heard, (std::vector<std::string>{"100669 50130001 -3 2147483647", "100113 -"}));
  EXPECT_EQ(globalNumber("back"), 50130001) << "the sender keeps its parameter";
}

TEST_F(FrameworkBindingsTest, ParametersBelongToTheScriptOrTheCollector) {
  ASSERT_EQ(run("a = LMEventParamBase:new()\n"
                "b = LMEventParamBase()\n"
                "sum = a.nParam1 + a.nParam2 + a.nParam3 + b.nParam1\n"
                "a:delete()"),
            "");
  EXPECT_EQ(globalNumber("sum"), 0);
  // Refused: a parameter of another kind, a missing id, a number that is no number.
  EXPECT_NE(run("CEventManager:GetInstancePtr():SendEvent(100669, {})"), "");
  EXPECT_NE(run("CEventManager:GetInstancePtr():SendEvent()"), "");
  EXPECT_NE(run("b.nParam1 = 'x'"), "");
  EXPECT_NE(run("CEventManager.SendEvent(nil, 100669, b)"), "");
}

}  // namespace
