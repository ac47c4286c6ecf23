// The conventions every binding package shares, through scripts on the program's own state with
// the framework, widget and data packages open: how numbers, flags and texts reach the native
// side and come back, the in-out text, one userdata per object, and the constructors and delete
// of every kind of class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bindings/DataBindings.h"
#include "bindings/FrameworkBindings.h"
#include "support/EngineFixture.h"
#include "support/ScriptProbe.h"

namespace {

// Fixture for rules that hold across packages. It opens the framework and data packages on the
// probe's state, then runs small scripts, each of which leaves its answer in one global.
class BindingFrameTest : public enginetest::EngineFixture, protected lmtest::ScriptProbe {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    openScripts();
    // The scripts below name classes of these two packages, so both are opened on the state before
    // the first run.
    lmbindings::OpenFrameworkBindings(L);
    lmbindings::OpenDataBindings(L);
  }
  // One rule with the script that shows it. The rule text is printed on failure, which is how a
  // broken row is found.
  struct Case {
    const char* rule;
    const char* script;  // sets `got`
    const char* expected;
  };
  // Clears got before each script, so a script that sets nothing cannot pass on the previous row's
  // value. A script error ends the whole table through the ASSERT, while a wrong value is reported
  // and the next row still runs.
  void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      ASSERT_EQ(run(std::string("got = nil\n") + c.script), "") << c.rule;
      EXPECT_EQ(globalString("got"), c.expected) << c.rule;
    }
  }
};

TEST_F(BindingFrameTest, ArgumentsAndResultsConvertByTheirKind) {
  // Integers wrap to the width of the target: 258 - 256 is 2, 255 as a signed byte is -1, 65537 -
  // 65536 is 1 and 300 - 256 is 44. Unsigned values wrap at 4294967296, so 4294967301.7 loses its
  // fraction and becomes 5, and -2.5 becomes -2, then 4294967294. The flag rows set true first, so
  // that false cannot be a leftover start value. In the last row gsub strips the position Lua puts
  // before the message.
  runCases({
      {"an integer argument is truncated toward zero", "m = LMMailData()\nm:setMaxID(2.9)\ngot = m:getMaxID()", "2"},
      {"a negative one too", "m = LMMailData()\nm:setMaxID(-2.9)\ngot = m:getMaxID()", "-2"},
      {"a numeric string gives its value", "m = LMMailData()\nm:setMaxID('12')\ngot = m:getMaxID()", "12"},
      {"a one-byte parameter keeps the low 8 bits",
       "r = LMRoundData()\nr:SetViewChairOfLord(258)\n"
       "got = r:GetViewChairOfLord()",
       "2"},
      {"and their sign", "r = LMRoundData()\nr:SetViewChairOfLord(255)\ngot = r:GetViewChairOfLord()", "-1"},
      {"a short member keeps the low 16 bits", "u = LMInGameUserData()\nu.m_shSvrID = 65537\ngot = u.m_shSvrID", "1"},
      {"and their sign", "u = LMInGameUserData()\nu.m_shSvrID = 32768\ngot = u.m_shSvrID", "-32768"},
      {"a one-byte member likewise", "i = MissionRewardInfo()\ni.chReWardType = 300\ngot = i.chReWardType", "44"},
      {"an unsigned -1 arrives as 4294967295 and reads back unsigned",
       "s = ShopBuyRspParam()\ns.m_nIndex = -1\ngot = string.format('%.0f', s.m_nIndex)", "4294967295"},
      {"an unsigned number keeps the low 32 bits of its whole part",
       "s = ShopBuyRspParam()\ns.m_nIndex = 4294967301.7\ngot = s.m_nIndex", "5"},
      {"a negative fraction is truncated first",
       "s = ShopBuyRspParam()\ns.m_nIndex = -2.5\n"
       "got = string.format('%.0f', s.m_nIndex)",
       "4294967294"},
      {"a float is rounded to single precision",
       "g = GoodData()\ng.m_fDiscountNum = 0.1\n"
       "got = string.format('%.9g', g.m_fDiscountNum)\ng:delete()",
       "0.100000001"},
      {"a boolean argument", "r = LMRoundData()\nr:setIsPlaying(true)\ngot = tostring(r:getIsPlaying())", "true"},
      {"nil is false",
       "r = LMRoundData()\nr:setIsPlaying(true)\nr:setIsPlaying(nil)\n"
       "got = tostring(r:getIsPlaying())",
       "false"},
      {"an absent one too",
       "r = LMRoundData()\nr:setIsPlaying(true)\nr:setIsPlaying()\n"
       "got = tostring(r:getIsPlaying())",
       "false"},
      {"a string argument given a number gets its text; the in-out text comes back",
       "r = LMRoundData()\ngot = r:setRoundData(1, 12)", "12"},
      {"a method without a result gives the in-out text alone",
       "r = LMRoundData()\ngot = select('#', r:setRoundData(1, 'x'))", "1"},
      {"a string member given a number", "e = ExchangeInformationRsp()\ne.strDesc = 12\ngot = e.strDesc", "12"},
      {"one object gives one userdata",
       "got = tostring(rawequal(CEventManager:GetInstancePtr(), CEventManager:GetInstancePtr()))", "true"},
      {"a reference into a record likewise",
       "s = ShopBuyRspParam()\ngot = tostring(rawequal(s.m_strTips, s.m_strTips))", "true"},
      {"a class without constructors cannot be called",
       "local ok, message = pcall(function() return MoreGamesItem() end)\n"
       "got = tostring(ok) .. ' ' .. message:gsub('^.*: ', '')",
       "false Attempt to call a non-callable object."},
  });
}

// Every kind of class that scripts can make: the records of the data package, those with a
// delete, and the framework's parameters and recipients (the widget package's animation record
// is made by the program only).
TEST_F(BindingFrameTest, ConstructorsIgnoreArgumentsAndDeleteIgnoresNoSelf) {
  // A class that scripts can make, with what the test may ask of it.
  struct Maker {
    const char* type;
    // Decides whether new followed by delete is tried, and whether delete is called without an
    // object.
    bool hasDelete;
  };
  const Maker makers[] = {
      {"ShopBuyRspParam", false}, {"BtnTipsInfo", false}, {"TSeriesInfo", false},    {"MissionRewardInfo", false},
      {"SceneUIData", false},     {"GoodData", true},     {"LMRetentionData", true}, {"LMCompetitiveData", true},
      {"LMChallengeData", true},  {"LMPlayerData", true}, {"LMMailData", true},      {"LMRoundData", true},
      {"LMEventParamBase", true}, {"LMMusicParam", true}, {"CRecipient", true},
  };
  for (const Maker& m : makers) {
    const std::string t = m.type;
    // Two of the three ways to make an object, called with arguments of mixed type and number that
    // must be ignored rather than refused. Both objects are left to the collector.
    std::string script = "a = " + t + "(1, 'two', {})\nb = " + t + ":new_local(3)\n";
    // An object from new is not the collector's, so the script deletes it at once.
    if (m.hasDelete) script += "c = " + t + ":new(4)\nc:delete()\n";
    script += "got = tolua.type(a) .. ' ' .. tolua.type(b)\n";
    EXPECT_EQ(run("got = nil\n" + script), "") << t;
    EXPECT_EQ(globalString("got"), t + " " + t) << t;
  }
  for (const Maker& m : makers) {
    if (!m.hasDelete) continue;
    // The dot call passes self explicitly. Lua tells a nil argument from an absent one, so both
    // forms are tried, and neither may raise an error.
    EXPECT_EQ(run(std::string(m.type) + ".delete(nil)"), "") << m.type << ": a nil self";
    EXPECT_EQ(run(std::string(m.type) + ".delete()"), "") << m.type << ": no self";
  }
  // CCRect is an engine value class outside the table; its delete keeps the same rule.
  EXPECT_EQ(run("CCRect.delete(nil)\nCCRect.delete()"), "");
}

}  // namespace
