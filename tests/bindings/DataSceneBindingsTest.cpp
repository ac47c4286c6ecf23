// The lobby's configuration records from Lua scripts, opened with the data package: the session,
// mode and room buttons of the store's selection configuration with their opaque lists, the name,
// scene, level and voice records made by each constructor with their defaults and conversions,
// the scenes' 64-bit bounds and texts as references, the scene backgrounds with the copies the
// manager gives, and the avatar configuration with its look-ups, action tables and own copies.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <string>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/SceneUIData.h"
#include "DataBindingsFixture.h"

namespace {

// The tests write straight into program-wide objects, reached through GetInstancePtr() and
// getInstancePtr(), so a record left behind would be seen by the next test. Scripts go through the
// inherited run(), which gives an empty string on success and the error text on failure; native
// code then reads the script's globals by name.
class DataSceneBindingsTest : public bindingtest::DataBindingsFixture {
protected:
  // Native stores are emptied first, then the script values are collected, and the base fixture
  // ends last, because the collection still needs the Lua state L.
  void TearDown() override {
    // Assigning a newly made configuration drops the buttons, rooms and raw button pointers
    // together, so no pointer in vecSessionBtnCfgPtr outlives the buttons it points at.
    LMDataManager::GetInstancePtr()->getOuterGameData()->m_SessionCfg = SESSION_CFG();
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
    LMAvatarBaseData::GetInstancePtr()->m_strResourcePath.clear();
    // An empty list replaces the backgrounds while the manager object itself stays, so a pointer
    // to the manager remains good from test to test.
    SceneUIDataManager::getInstancePtr()->setSceneUIData({});
    // A full collection runs the finalizers of records that Lua owns, such as those made by a call
    // of the class or by new_local. The last argument has no effect for this request.
    lua_gc(L, LUA_GCCOLLECT, 0);
    EngineFixture::TearDown();
  }
  // Makes a native object a script global under its type name, as a bound getter gives it.
  void setGlobal(const char* name, void* object, const char* type) {
    // Pushing this way leaves ownership with native code: Lua will not free the object, so a local
    // variable or a vector element can be handed out, provided it outlives the script's use of it.
    // The type name selects the metatable and with it the members a script can reach.
    tolua_pushusertype(L, object, type);
    // Setting the global pops the pushed value, so the Lua stack is as high afterwards as before.
    lua_setglobal(L, name);
  }
};

// The store's own selection configuration: its numbers and buttons read and written in place,
// lists handed on between members of the same type and refused elsewhere.
TEST_F(DataSceneBindingsTest, SessionConfigurationInPlace) {
  // A reference, not a copy: the script's writes are checked through the very object the store
  // holds.
  SESSION_CFG& cfg = LMDataManager::GetInstancePtr()->getOuterGameData()->m_SessionCfg;
  cfg.nDefaultQuickStart = 3;
  // The lists get their final size before an element's address is taken. A later resize could move
  // the elements and leave the pointers below, and the script's globals a, b, mode and room,
  // dangling.
  cfg.vecSessionBtnCfg.resize(2);
  cfg.vecSessionBtnCfg[0].vecRoomCfg = {{true, 101}, {false, 102}};
  cfg.vecSessionBtnCfg[0].strResource = "session_a";
  cfg.vecModeBtnCfg.resize(1);
  cfg.vecModeBtnCfg[0].vecSessionBtnCfgIndex = {0, 1};
  // The pointer list refers to the second button by address and owns nothing; it is good only
  // while vecSessionBtnCfg keeps its elements where they are.
  cfg.vecModeBtnCfg[0].vecSessionBtnCfgPtr = {&cfg.vecSessionBtnCfg[1]};
  // A record outside the store, whose integer list is bound under another type name than the mode
  // button's index list. It is the partner for handing the list over in both directions.
  MATCH_SORT_CFG sort;
  sort.vecSortLevel = {5, 6, 7};
  setGlobal("cfg", &cfg, "SESSION_CFG");
  setGlobal("a", &cfg.vecSessionBtnCfg[0], "SESSION_BTN_CFG");
  setGlobal("b", &cfg.vecSessionBtnCfg[1], "SESSION_BTN_CFG");
  setGlobal("mode", &cfg.vecModeBtnCfg[0], "MODE_BTN_CFG");
  setGlobal("room", &cfg.vecSessionBtnCfg[0].vecRoomCfg[1], "ROOM_BTN_CFG");
  setGlobal("sort", &sort, "MATCH_SORT_CFG");
  // The order of the script matters. The starting values are read before the writes, and room,
  // which is the second entry of a.vecRoomCfg, is changed before that list is copied to b, so the
  // copy holds 205 (205.7 cut to an integer) and true. The index list then travels from sort to
  // mode and back.
  ASSERT_EQ(run("read = cfg.nDefaultQuickStart .. ' ' .. cfg.nDefaultGameType .. ' ' .. a.strResource .. ' ' .."
                " room.nSceneID .. ' ' .. tostring(room.bVisible)\n"
                "kinds = tolua.type(cfg.vecSessionBtnCfg) .. ' ' .. tolua.type(cfg.vecModeBtnCfg) .. ' ' .."
                " tolua.type(a.vecRoomCfg) .. ' ' .. tolua.type(mode.vecSessionBtnCfgIndex) .. ' ' .."
                " tolua.type(mode.vecSessionBtnCfgPtr) .. ' ' .. tolua.type(sort.vecSortLevel)\n"
                "cfg.nDefaultGameType = 21\n"
                "room.bVisible = true\nroom.nSceneID = 205.7\n"
                "b.vecRoomCfg = a.vecRoomCfg\n"
                "b.onlineNumber = -1\nb.bSelectEffect = true\nb.strBackColor = '#ff8800'\nb.nMatchId = 9\n"
                "mode.vecSessionBtnCfgIndex = sort.vecSortLevel\n"
                "sort.vecSortLevel = mode.vecSessionBtnCfgIndex\n"
                "mode.strCCBName = 'ModeButton.ccbi'\nmode.bShowQuickStart = true"),
            "");
  // The values from before the writes: quick start 3 set natively, game type 0 from the
  // constructor, then the second room with 102 and false.
  EXPECT_EQ(globalString("read"), "3 0 session_a 102 false");
  // Lists appear to scripts as opaque values with their own type names. The two integer lists are
  // called vector<int> and std::vector<int>, yet the assignments between them were accepted, so
  // the two spellings must stay interchangeable.
  EXPECT_EQ(globalString("kinds"),
            "VECTOR_SESSION_BTN_CFG VECTOR_MODE_BTN_CFG VECTOR_ROOM_BTN_CFG vector<int> VECTOR_SESSION_BTN_CFG_PTR "
            "std::vector<int>");
  EXPECT_EQ(cfg.nDefaultGameType, 21);
  ASSERT_EQ(cfg.vecSessionBtnCfg[1].vecRoomCfg.size(), 2u);
  // Seen through b's own list: the room was written through a's list, and the value arrived with
  // the copy.
  EXPECT_EQ(cfg.vecSessionBtnCfg[1].vecRoomCfg[1].nSceneID, 205);
  EXPECT_TRUE(cfg.vecSessionBtnCfg[1].vecRoomCfg[1].bVisible);
  // The member is unsigned with 32 bits, so -1 is stored as 4294967296 - 1 = 4294967295.
  EXPECT_EQ(cfg.vecSessionBtnCfg[1].onlineNumber, 4294967295u);
  EXPECT_TRUE(cfg.vecSessionBtnCfg[1].bSelectEffect);
  EXPECT_EQ(cfg.vecSessionBtnCfg[1].strBackColor, "#ff8800");
  EXPECT_EQ(cfg.vecSessionBtnCfg[1].nMatchId, 9);
  EXPECT_EQ(cfg.vecModeBtnCfg[0].vecSessionBtnCfgIndex, (std::vector<int32_t>{5, 6, 7}));
  EXPECT_EQ(sort.vecSortLevel, (std::vector<int32_t>{5, 6, 7}));
  EXPECT_EQ(cfg.vecModeBtnCfg[0].strCCBName, "ModeButton.ccbi");
  EXPECT_TRUE(cfg.vecModeBtnCfg[0].bShowQuickStart);
  // A list of another type, a number or nil is refused and changes nothing.
  for (const char* code : {"mode.vecSessionBtnCfgIndex = a.vecRoomCfg", "sort.vecSortLevel = 3", "a.vecRoomCfg = nil",
                           "cfg.vecModeBtnCfg = cfg.vecSessionBtnCfg",
                           "mode.vecSessionBtnCfgPtr = mode.vecSessionBtnCfgIndex", "room.nSceneID = {}"}) {
    // Each line runs as a script of its own, since an error ends a script and would keep the
    // following lines from being tried.
    EXPECT_NE(run(code), "") << code;
  }
  // The sizes show that no refused assignment took place even in part: the mode list would have
  // grown from 1 to 2 had it accepted the session list, and the room list would not still hold 2
  // had nil cleared it.
  EXPECT_EQ(cfg.vecModeBtnCfg[0].vecSessionBtnCfgIndex.size(), 3u);
  EXPECT_EQ(cfg.vecSessionBtnCfg[0].vecRoomCfg.size(), 2u);
  EXPECT_EQ(cfg.vecModeBtnCfg.size(), 1u);
  EXPECT_EQ(cfg.vecModeBtnCfg[0].vecSessionBtnCfgPtr.size(), 1u);
  EXPECT_EQ(cfg.vecSessionBtnCfg[0].vecRoomCfg[1].nSceneID, 205);
}

// The match sessions' records, reached only inside the program's objects: their members are
// read and written in place; the button and match classes have no constructor.
TEST_F(DataSceneBindingsTest, MatchSessionsAndClassesWithoutConstructors) {
  // Both records live on the test's stack and are lent to the script, which suits classes that a
  // script can neither make nor delete.
  MATCH_SESSION_CFG sessions;
  sessions.nMatchSessionCount = 2;
  // Sized before the address of the second entry goes to the script as one; growing the list later
  // could move that entry.
  sessions.vecMatchSessionCfg.resize(2);
  sessions.vecMatchSessionCfg[0].strSessionName = "Daily";
  MATCH_SESSION_CFG other;
  setGlobal("s", &sessions, "MATCH_SESSION_CFG");
  setGlobal("o", &other, "MATCH_SESSION_CFG");
  setGlobal("one", &sessions.vecMatchSessionCfg[1], "MATCH_ONE_SESSION_CFG");
  // one is the second entry of s, so its texts and flag are written before the list is copied to
  // o. The count -4.5 becomes -4, cut toward zero rather than rounded down to -5.
  ASSERT_EQ(run("count = s.nMatchSessionCount\n"
                "kind = tolua.type(s.vecMatchSessionCfg)\n"
                "one.strSessionName = 'Weekly'\none.strSessionIconFile = 'weekly.png'\n"
                "one.bSessionEnable = true\none.strDisable = 'Opens on Monday'\n"
                "o.vecMatchSessionCfg = s.vecMatchSessionCfg\no.nMatchSessionCount = -4.5"),
            "");
  EXPECT_EQ(globalNumber("count"), 2);
  EXPECT_EQ(globalString("kind"), "std::vector<MATCH_ONE_SESSION_CFG>");
  ASSERT_EQ(other.vecMatchSessionCfg.size(), 2u);
  // The first entry was named natively and the second by the script; both reach the other record
  // through the single list assignment.
  EXPECT_EQ(other.vecMatchSessionCfg[0].strSessionName, "Daily");
  EXPECT_EQ(other.vecMatchSessionCfg[1].strSessionName, "Weekly");
  EXPECT_EQ(other.vecMatchSessionCfg[1].strSessionIconFile, "weekly.png");
  EXPECT_TRUE(other.vecMatchSessionCfg[1].bSessionEnable);
  EXPECT_EQ(other.vecMatchSessionCfg[1].strDisable, "Opens on Monday");
  EXPECT_EQ(other.nMatchSessionCount, -4);

  for (const char* type : {"ROOM_BTN_CFG", "SESSION_BTN_CFG", "MODE_BTN_CFG", "SESSION_CFG", "MATCH_ONE_SESSION_CFG",
                           "MATCH_SESSION_CFG", "MATCH_SORT_CFG", "stAvatarConfigItem"}) {
    const std::string name(type);
    // A member that was not bound reads as nil from the class table, so one expression covers new,
    // new_local and delete for the type, for instance ROOM_BTN_CFG.new == nil.
    ASSERT_EQ(run("missing = tostring(" + name + ".new == nil and " + name + ".new_local == nil and " + name +
                  ".delete == nil)"),
              "")
        << type;
    EXPECT_EQ(globalString("missing"), "true") << type;
    // Calling the class itself is the remaining way to make a record. It has to end in an error,
    // recognised here by a fragment of its text.
    EXPECT_NE(run("x = " + name + "()").find("non-callable"), std::string::npos) << type;
  }
}

// Gives the delete of every record type the same signature, so that a table row can carry it as a
// plain function pointer. T must be the type the record was made with, because deleting through
// void* or another type is undefined.
template <class T>
void freeAs(void* record) {
  delete static_cast<T*>(record);
}

// Each constructor of the name, scene, level, voice and background records gives the record's
// defaults; none has a delete.
TEST_F(DataSceneBindingsTest, RecordConstructorsGiveTheDefaults) {
  struct Case {
    const char* type;
    const char* read;  // an expression of the record r
    const char* defaults;
    void (*freeOwned)(void*);
  };
  // Values are joined into one text per type. The unset ids read 4294967295, the unsigned form of
  // -1, and the brackets make an empty name visible. For LMOneSceneData, "0 2 false" is the sum of
  // eight numbers, then nTimeoutTrust with its default of 2, then the talk flag.
  const Case kCases[] = {
      {"LMPlayModeNameData", "r.unPlayModeID .. ' [' .. r.strPlayModeName .. ']'", "4294967295 []",
       freeAs<LMPlayModeNameData>},
      {"LMRoomTypeNameData", "r.unRoomTypeID .. ' [' .. r.strRoomTypeName .. ']'", "4294967295 []",
       freeAs<LMRoomTypeNameData>},
      {"LMOneSceneOnlineData", "r.unSceneID .. ' ' .. r.unOnlineNumber", "0 0", freeAs<LMOneSceneOnlineData>},
      {"LMOneSceneData",
       "r.unSceneID + r.unOnlineNumber + r.nPlayMode + r.nRoomType + r.nBaseScore + r.nBuyBeanIndex"
       " + r.nStandardMulti + r.nLoseTimes .. ' ' .. r.nTimeoutTrust .. ' ' .. tostring(r.bCanTalk)",
       "0 2 false", freeAs<LMOneSceneData>},
      {"LMOneGlobalLevelExpData", "r.nlevel .. r.unExp .. r.nPower .. r.unBeans .. r.unAddition", "00000",
       freeAs<LMOneGlobalLevelExpData>},
      {"LMOneSysVoiceData", "r.unId .. ' ' .. tolua.type(r.strValue) .. ' ' .. tolua.type(r.strVoice)",
       "0 LMString LMString", freeAs<LMOneSysVoiceData>},
      {"SceneUIData",
       "r.nID .. ' ' .. r.nValidTime .. ' ' .. r.nIndex .. ' ' .. tostring(r.bOwned) .. ' ' .. tostring(r.bValid)",
       "-1 0 0 false false", freeAs<SceneUIData>},
  };
  for (const Case& c : kCases) {
    const std::string type(c.type);
    // The three ways to make a record differ in ownership: new leaves freeing to whoever holds the
    // record, while new_local and the plain call give it to Lua's collector. The defaults have to
    // be the same for all three.
    for (const std::string& make : {type + ":new()", type + ":new_local()", type + "()"}) {
      // The global r is overwritten on each pass, which releases the previous collectable record.
      ASSERT_EQ(run("r = " + make + "\nv = " + c.read + "\nnoDelete = tostring(r.delete == nil)"), "") << make;
      EXPECT_EQ(globalString("v"), c.defaults) << make;
      EXPECT_EQ(globalString("noDelete"), "true") << make;
      // The record made by new belongs to the script and has no delete: native code frees it here.
      if (make.find(":new()") == std::string::npos) continue;
      // The address is fetched while r still refers to the record; once r is nil, nothing else
      // leads to it.
      void* owned = global<void>("r");
      // The script's handle is collected before the record is freed. tolua++ remembers handles by
      // address, so a new record at a reused address could otherwise be given the stale handle.
      // Collecting r must not free the record itself, or the delete below would be a second one.
      ASSERT_EQ(run("r = nil\ncollectgarbage()"), "");
      c.freeOwned(owned);
    }
  }
  // These records belong to Lua, so the native pointers below are good only while the globals s, u
  // and v keep them alive.
  ASSERT_EQ(run("s = LMOneSceneData()\nu = SceneUIData()\nv = LMOneSysVoiceData()"), "");
  const LMOneSceneData* s = global<LMOneSceneData>("s");
  const SceneUIData* u = global<SceneUIData>("u");
  const LMOneSysVoiceData* v = global<LMOneSysVoiceData>("v");
  ASSERT_TRUE(s && u && v);
  // Texts and 64-bit bounds reach a script as references, not as Lua strings and numbers, so their
  // defaults are checked on the native side instead of in the table above.
  EXPECT_TRUE(s->strShowIconName.empty() && s->strSceneName.empty());
  EXPECT_EQ(s->n64BeanLow + s->u64BeanUp + s->n64BeanStartLow + s->n64BeanStartUp + s->n64BeanShowLow +
                s->n64BeanShowUp + s->n64BeanPromoLow + s->n64BeanPromoUp,
            0);
  EXPECT_TRUE(u->sName.empty() && u->sPicUrl.empty() && u->sIconUrl.empty());
  EXPECT_TRUE(v->strValue.empty() && v->strVoice.empty());
}

// Numbers keep their member's type: unsigned ones take the low 32 bits, signed ones are clamped.
TEST_F(DataSceneBindingsTest, RecordNumbersKeepTheirTypes) {
  // The value is a piece of Lua source put after the equals sign, and the result is a double
  // because that is Lua's number type; it holds all 32-bit integers exactly.
  struct Case {
    const char* type;
    const char* member;
    const char* value;
    double read;
  };
  // Worked values: 4294967296 + 3 keeps its low 32 bits and reads 3, and -2 reads 4294967294. In
  // signed members 1e12 stops at 2147483647 and -1e12 at -2147483647, one above the type's lowest
  // value. Fractions are cut toward zero (12.9 to 12, -3.7 to -3), and the text '6' is converted
  // to a number.
  const Case kCases[] = {
      {"LMPlayModeNameData", "unPlayModeID", "-1", 4294967295.0},
      {"LMPlayModeNameData", "unPlayModeID", "21", 21},
      {"LMRoomTypeNameData", "unRoomTypeID", "4294967296 + 3", 3},
      {"LMOneSceneOnlineData", "unSceneID", "12.9", 12},
      {"LMOneSceneOnlineData", "unOnlineNumber", "-2", 4294967294.0},
      {"LMOneSceneData", "unSceneID", "1001", 1001},
      {"LMOneSceneData", "unOnlineNumber", "77", 77},
      {"LMOneSceneData", "nPlayMode", "-3.7", -3},
      {"LMOneSceneData", "nRoomType", "4", 4},
      {"LMOneSceneData", "nBaseScore", "1e12", 2147483647},
      {"LMOneSceneData", "nBuyBeanIndex", "'6'", 6},
      {"LMOneSceneData", "nTimeoutTrust", "3", 3},
      {"LMOneSceneData", "nStandardMulti", "-1e12", -2147483647},
      {"LMOneSceneData", "nLoseTimes", "8", 8},
      {"LMOneGlobalLevelExpData", "nlevel", "30", 30},
      {"LMOneGlobalLevelExpData", "unExp", "-1", 4294967295.0},
      {"LMOneGlobalLevelExpData", "nPower", "-5", -5},
      {"LMOneGlobalLevelExpData", "unBeans", "5000", 5000},
      {"LMOneGlobalLevelExpData", "unAddition", "15", 15},
      {"LMOneSysVoiceData", "unId", "-1", 4294967295.0},
      {"SceneUIData", "nID", "32000001", 32000001},
      {"SceneUIData", "nValidTime", "-1", -1},
      {"SceneUIData", "nIndex", "2.5", 2},
  };
  for (const Case& c : kCases) {
    // The constructor call is passed along as text, so each row is tried on a new record and no
    // earlier value can make it pass.
    EXPECT_EQ(readBack(std::string(c.type) + "()", c.member, c.value), c.read)
        << c.type << "." << c.member << " = " << c.value;
  }
  // Setting a text member to nil raises no error, unlike a number member, for which nil is among
  // the refused values below.
  ASSERT_EQ(run("m = LMPlayModeNameData()\nm.unPlayModeID = 21\nm.strPlayModeName = 'Double wild'\n"
                "t = LMRoomTypeNameData()\nt.strRoomTypeName = nil\n"
                "u = SceneUIData()\nu.bOwned = true\nu.bValid = true\n"
                "s = LMOneSceneData()\ns.bCanTalk = true"),
            "");
  // The pointers lead into the records the script owns; they stay good because m, u and s remain
  // set for the rest of the test.
  const LMPlayModeNameData* m = global<LMPlayModeNameData>("m");
  const SceneUIData* u = global<SceneUIData>("u");
  const LMOneSceneData* s = global<LMOneSceneData>("s");
  ASSERT_TRUE(m && u && s);
  EXPECT_EQ(m->unPlayModeID, 21u);
  EXPECT_EQ(m->strPlayModeName, "Double wild");
  EXPECT_TRUE(u->bOwned && u->bValid);
  EXPECT_TRUE(s->bCanTalk);
  // Something of another kind is refused and changes nothing.
  for (const char* code : {"m.unPlayModeID = {}", "m.unPlayModeID = nil", "m.strPlayModeName = {}", "u.bOwned = 1",
                           "s.bCanTalk = 'yes'"}) {
    // Flags are strict: 1 and 'yes' are refused although Lua would count both as true.
    EXPECT_NE(run(code), "") << code;
  }
  EXPECT_EQ(m->unPlayModeID, 21u);
  EXPECT_EQ(m->strPlayModeName, "Double wild");
  EXPECT_TRUE(u->bOwned && s->bCanTalk);
  // nil clears a flag.
  ASSERT_EQ(run("s.bCanTalk = nil"), "");
  // The flag was still true after the refusals, so false here can come only from the nil
  // assignment.
  EXPECT_FALSE(s->bCanTalk);
}

// The scenes' bean bounds and texts, the voices' texts and the backgrounds' texts are references
// into the record: handed on to a member of the same type, never taken from a Lua value.
TEST_F(DataSceneBindingsTest, SceneBoundsAndTextsAreReferences) {
  // The script makes the records and native code fills them, since a script cannot write a bound
  // or a text of these types from its own numbers and strings.
  ASSERT_EQ(run("a = LMOneSceneData()\nb = LMOneSceneData()\nv = LMOneSysVoiceData()\nu = SceneUIData()"), "");
  LMOneSceneData* a = global<LMOneSceneData>("a");
  LMOneSceneData* b = global<LMOneSceneData>("b");
  LMOneSysVoiceData* v = global<LMOneSysVoiceData>("v");
  SceneUIData* u = global<SceneUIData>("u");
  ASSERT_TRUE(a && b && v && u);
  // The eight bounds all differ, so a binding that reached the wrong member would show. 5000000000
  // does not fit in 32 bits and -5 needs the sign, which covers the full width of the type.
  a->n64BeanLow = 1000;
  a->u64BeanUp = 5000000000LL;
  a->n64BeanStartLow = 1;
  a->n64BeanStartUp = 2;
  a->n64BeanShowLow = 3;
  a->n64BeanShowUp = 4;
  a->n64BeanPromoLow = -5;
  a->n64BeanPromoUp = 6;
  a->strShowIconName = "icon_classic";
  // The explicit length of 6 counts the zero byte between "Room" and "A". Without it the text
  // would end at the zero, and the test could not tell whether a copy keeps the bytes after it.
  a->strSceneName = std::string("Room\0A", 6);
  const char* kBounds[] = {"n64BeanLow",     "u64BeanUp",     "n64BeanStartLow", "n64BeanStartUp",
                           "n64BeanShowLow", "n64BeanShowUp", "n64BeanPromoLow", "n64BeanPromoUp"};
  std::string code = "kinds = ''\n";
  for (const char* bound : kBounds) {
    // For n64BeanLow this adds the line b.n64BeanLow = a.n64BeanLow and appends the member's type
    // name and a space to kinds.
    code += std::string("b.") + bound + " = a." + bound + "\nkinds = kinds .. tolua.type(a." + bound + ") .. ' '\n";
  }
  // Texts cross between record types here. v.strVoice is set before u.sPicUrl takes it, so one
  // text passes through two records. The global held keeps a reference to a's upper bound for the
  // later check.
  code +=
      "b.strShowIconName = a.strShowIconName\nb.strSceneName = a.strSceneName\n"
      "v.strValue = a.strSceneName\nv.strVoice = a.strShowIconName\n"
      "u.sName = a.strSceneName\nu.sPicUrl = v.strVoice\nu.sIconUrl = a.strShowIconName\n"
      "texts = tolua.type(a.strSceneName) .. ' ' .. type(a.strSceneName) .. ' ' .. tolua.type(u.sPicUrl)\n"
      "held = a.u64BeanUp";
  ASSERT_EQ(run(code), "");
  std::string kinds;
  // Eight bounds, eight times the same type name: u64BeanUp is bound as the signed int64_t as
  // well.
  for (int i = 0; i < 8; ++i) kinds += "int64_t ";
  EXPECT_EQ(globalString("kinds"), kinds);
  // To Lua the text is userdata, so plain string operations do not apply to it; it has to be
  // handed to a member or function that takes an LMString.
  EXPECT_EQ(globalString("texts"), "LMString userdata LMString");
  EXPECT_EQ(b->n64BeanLow, 1000);
  EXPECT_EQ(b->u64BeanUp, 5000000000LL);
  // 1 + 2 + 3 + 4 = 10, each bound having gone to the member of its own name.
  EXPECT_EQ(b->n64BeanStartLow + b->n64BeanStartUp + b->n64BeanShowLow + b->n64BeanShowUp, 10);
  EXPECT_EQ(b->n64BeanPromoLow, -5);
  EXPECT_EQ(b->n64BeanPromoUp, 6);
  EXPECT_EQ(b->strShowIconName, "icon_classic");
  EXPECT_EQ(b->strSceneName, std::string("Room\0A", 6));
  EXPECT_EQ(v->strValue, std::string("Room\0A", 6));
  EXPECT_EQ(v->strVoice, "icon_classic");
  EXPECT_EQ(u->sName, std::string("Room\0A", 6));
  EXPECT_EQ(u->sPicUrl, "icon_classic");
  EXPECT_EQ(u->sIconUrl, "icon_classic");
  // A reference sees later changes of its record.
  a->u64BeanUp = -7;
  // held was taken when the bound was 5000000000, but it refers to the member inside a and so
  // delivers -7 now. It depends on a staying alive.
  ASSERT_EQ(run("b.u64BeanUp = held"), "");
  EXPECT_EQ(b->u64BeanUp, -7);
  // A Lua number, a Lua string, nil or a reference of the other type is refused.
  for (const char* refused : {"b.n64BeanLow = 3", "b.u64BeanUp = nil", "b.n64BeanPromoUp = a.strSceneName",
                              "b.strSceneName = 'text'", "v.strVoice = a.n64BeanLow", "u.sName = nil"}) {
    // The two reference types are kept apart as well: a text is no bound and a bound is no text,
    // though both are userdata.
    EXPECT_NE(run(refused), "") << refused;
  }
  EXPECT_EQ(b->n64BeanLow, 1000);
  EXPECT_EQ(b->u64BeanUp, -7);
  EXPECT_EQ(b->n64BeanPromoUp, 6);
  EXPECT_EQ(b->strSceneName, std::string("Room\0A", 6));
  EXPECT_EQ(v->strVoice, "icon_classic");
  EXPECT_EQ(u->sName, std::string("Room\0A", 6));
}

// The program's background manager gives copies of its list; a manager the script makes is a
// separate, empty one that it deletes, while the program's own cannot be deleted.
TEST_F(DataSceneBindingsTest, SceneBackgroundManager) {
  SceneUIDataManager* shared = SceneUIDataManager::getInstancePtr();
  SceneUIData first;
  first.nID = SceneUIDataManager::kDefaultSceneID;
  first.sName = "Default";
  SceneUIData second;
  second.nID = 32000007;
  // Replaces the manager's whole list; the two records are copied in, so the local ones may change
  // or go.
  shared->setSceneUIData({first, second});
  // ownList and localList must outlast the managers they came from: own is deleted explicitly, and
  // the one made by new_local is left to the collector. This works because the getter gives the
  // script a list of its own.
  ASSERT_EQ(run("m = SceneUIDataManager:getInstancePtr()\n"
                "same = tostring(rawequal(m, SceneUIDataManager:getInstancePtr()))\n"
                "list = m:getSceneUIData()\n"
                "kind = tolua.type(list)\n"
                "own = SceneUIDataManager:new()\n"
                "ownList = own:getSceneUIData()\n"
                "local collected = SceneUIDataManager()\n"
                "localList = SceneUIDataManager:new_local():getSceneUIData()\n"
                "own:delete()\n"
                "collected = nil\n"
                "collectgarbage()"),
            "");
  // rawequal skips metamethods, so true means that asking twice gives the very same handle for the
  // one manager.
  EXPECT_EQ(globalString("same"), "true");
  EXPECT_EQ(global<SceneUIDataManager>("m"), shared);
  EXPECT_EQ(globalString("kind"), "std::vector<SceneUIData>");
  // The list belongs to Lua and this pointer lasts only as long as the global does; the last
  // script of the test ends it.
  const auto* list = global<std::vector<SceneUIData>>("list");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 2u);
  // Native code gets the manager's own list from the same getter, which is why its address can be
  // compared with that of the script's copy.
  EXPECT_NE(list, &shared->getSceneUIData()) << "a copy, not the manager's list";
  EXPECT_EQ((*list)[0].sName, "Default");
  EXPECT_EQ((*list)[1].nID, 32000007);
  const auto* ownList = global<std::vector<SceneUIData>>("ownList");
  ASSERT_NE(ownList, nullptr);
  EXPECT_TRUE(ownList->empty()) << "the script's manager is not the program's";
  // Changing the manager's list leaves the copy as it was.
  shared->setSceneUIData({second});
  EXPECT_EQ(list->size(), 2u);
  // Deleting the program's manager ends in an error that names the type; the following lines show
  // that the object and its one remaining background are untouched.
  EXPECT_NE(run("SceneUIDataManager:getInstancePtr():delete()").find("SceneUIDataManager"), std::string::npos);
  EXPECT_EQ(SceneUIDataManager::getInstancePtr(), shared);
  EXPECT_EQ(shared->getSceneUIData().size(), 1u);
  // Drops the three copies and collects them at once. The native pointers list and ownList must
  // not be used after this line.
  ASSERT_EQ(run("list = nil\nownList = nil\nlocalList = nil\ncollectgarbage()"), "");
}

// The avatar configuration: look-ups by avatar id with their values for an avatar that is not
// configured, the copies of the name and description, the resource path given back, the map
// handed to a configuration the script made.
TEST_F(DataSceneBindingsTest, AvatarConfigurationLookups) {
  LMAvatarBaseData* shared = LMAvatarBaseData::GetInstancePtr();
  // Indexing the map creates the entry for id 3 and gives a reference to it, which is used further
  // down to change the configuration behind the script's back.
  stAvatarConfigItem& item = shared->m_mapAvatarConfig[3];
  item.nAvatarID = 3;
  item.strFileName = "avatar/girl.json";
  item.strAvatarName = "Lily";
  item.strAvatarDesc = "Plays fast";
  item.cAvatarSex = 'F';
  item.nAvatarMaxlevel = 30;
  struct Case {
    const char* id;
    const char* results;
  };
  // The columns are sex, file, configured or not, and highest level. 70 is the letter code of 'F'.
  // An id without an entry gives 77, the code of 'M', an empty file shown as [], false and 0; it
  // raises no error.
  const Case kCases[] = {
      {"3", "70 avatar/girl.json true 30"},
      {"3.9", "70 avatar/girl.json true 30"},  // the id is an integer
      {"4", "77 [] false 0"},
      {"-1", "77 [] false 0"},
  };
  for (const Case& c : kCases) {
    const std::string id(c.id);
    // The id is put into six calls. The file name comes back as a Lua string, so the script can
    // compare it with '' itself, while name and description are LMString values that are compared
    // natively below.
    ASSERT_EQ(run("a = LMAvatarBaseData:GetInstancePtr()\n"
                  "file = a:getFileName(" +
                  id +
                  ")\n"
                  "if file == '' then file = '[]' end\n"
                  "v = a:getAvartarSex(" +
                  id + ") .. ' ' .. file .. ' ' .. tostring(a:IsEffectiveAvatar(" + id +
                  ")) .. ' ' .. a:getAvatarMaxLevel(" + id +
                  ")\n"
                  "name = a:getAvartarName(" +
                  id +
                  ")\n"
                  "desc = a:getAvatarDesc(" +
                  id +
                  ")\n"
                  "kinds = tolua.type(name) .. ' ' .. tolua.type(desc) .. ' ' .. type(file)"),
              "")
        << c.id;
    EXPECT_EQ(globalString("v"), c.results) << c.id;
    // The kinds are the same for unknown avatars: a script gets an empty text there, not nil.
    EXPECT_EQ(globalString("kinds"), "LMString LMString string") << c.id;
    const auto* name = global<std::string>("name");
    const auto* desc = global<std::string>("desc");
    ASSERT_TRUE(name && desc) << c.id;
    // The expected text already says whether the avatar is configured, so "70 avatar/girl.json
    // true 30" gives true and "77 [] false 0" gives false without another column.
    const bool configured = std::string(c.results).find("true") != std::string::npos;
    EXPECT_EQ(*name, configured ? "Lily" : "") << c.id;
    EXPECT_EQ(*desc, configured ? "Plays fast" : "") << c.id;
  }
  // The copies are the script's: changing the configuration leaves them.
  ASSERT_EQ(run("name = LMAvatarBaseData:GetInstancePtr():getAvartarName(3)"), "");
  item.strAvatarName = "Rose";
  EXPECT_EQ(*global<std::string>("name"), "Lily");
  EXPECT_NE(run("LMAvatarBaseData:GetInstancePtr():getAvartarSex()"), "") << "the id is needed";

  // own starts out empty, which before records. Assigning the map then makes the same look-up
  // succeed. The path nil is taken as an empty text. own comes from new and needs its delete,
  // while c and d belong to the collector.
  ASSERT_EQ(run("a = LMAvatarBaseData:GetInstancePtr()\n"
                "path = a:setResourcePath('res/avatar/')\n"
                "own = LMAvatarBaseData:new()\n"
                "before = tostring(own:IsEffectiveAvatar(3)) .. ' ' .. own:getAvartarSex(3)\n"
                "own.m_mapAvatarConfig = a.m_mapAvatarConfig\n"
                "after = tostring(own:IsEffectiveAvatar(3)) .. ' ' .. own:getAvatarMaxLevel(3)\n"
                "ownPath = own:setResourcePath(nil)\n"
                "mapKind = tolua.type(a.m_mapAvatarConfig)\n"
                "local c = LMAvatarBaseData()\nlocal d = LMAvatarBaseData:new_local()\n"
                "own:delete()\ncollectgarbage()"),
            "");
  EXPECT_EQ(globalString("path"), "res/avatar/");
  // own was given an empty path after this one was set, so the two configurations keep separate
  // paths.
  EXPECT_EQ(shared->m_strResourcePath, "res/avatar/");
  EXPECT_EQ(globalString("before"), "false 77");
  EXPECT_EQ(globalString("after"), "true 30");
  EXPECT_EQ(globalString("ownPath"), "");
  EXPECT_EQ(globalString("mapKind"), "map<int,stAvatarConfigItem>");
  // own held a copy of the map: deleting own left the program's entry in place.
  EXPECT_EQ(shared->m_mapAvatarConfig.size(), 1u);
  // As with the background manager, the error names the type and the shared object survives with
  // its path.
  EXPECT_NE(run("LMAvatarBaseData:GetInstancePtr():delete()").find("LMAvatarBaseData"), std::string::npos);
  EXPECT_EQ(LMAvatarBaseData::GetInstancePtr(), shared);
  EXPECT_EQ(shared->m_strResourcePath, "res/avatar/");
  EXPECT_NE(run("m = LMAvatarBaseData:GetInstancePtr()\nm.m_mapAvatarConfig = 3"), "");
  EXPECT_EQ(shared->m_mapAvatarConfig.size(), 1u);
}

// One avatar's configuration in place: its members, the sex as a signed letter code and the two
// action tables of 37 entries, indexed from 0; an index outside them is refused.
TEST_F(DataSceneBindingsTest, AvatarItemAndActionTables) {
  // Creates the entry for id 5 in the shared configuration, so the script edits the same record
  // that the look-up by id reads later on.
  stAvatarConfigItem& item = LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[5];
  item.nAvatarID = 5;
  item.cAvatarSex = 'M';
  // Entry i gets 100 + i and "action" followed by i, so a value read back tells which index it
  // came from: 136 and action36 belong to the last one.
  for (int i = 0; i < stAvatarConfigItem::kActionCount; ++i) {
    item.nConfigActionTime[i] = 100 + i;
    item.nConfigActionName[i] = "action" + std::to_string(i);
  }
  setGlobal("item", &item, "stAvatarConfigItem");
  // Conversions on the way in: 2500.8 is cut to 2500, nil empties an action name, the number 12
  // becomes the text "12", and 200 goes into a member of 8 bits.
  ASSERT_EQ(run("read = item.nAvatarID .. ' ' .. item.cAvatarSex .. ' ' .. item.nConfigActionTime[0] .. ' ' .."
                " item.nConfigActionTime[36] .. ' ' .. item.nConfigActionName[0] .. ' ' .. item.nConfigActionName[36]\n"
                "item.nConfigActionTime[36] = 2500.8\n"
                "item.nConfigActionName[0] = 'win'\n"
                "item.nConfigActionName[1] = nil\n"
                "item.nConfigActionName[2] = 12\n"
                "item.cAvatarSex = 200\n"
                "sex = item.cAvatarSex\n"
                "item.strFileName = 'avatar/boy.json'\nitem.strAvatarName = 'Leo'\nitem.strAvatarDesc = 'Bold'\n"
                "item.nAvatarMaxlevel = 40\n"
                "same = tostring(rawequal(item.nConfigActionTime, item.nConfigActionTime))"),
            "");
  // 77 is the letter code of 'M': the sex reads as a number, not as a one-letter text.
  EXPECT_EQ(globalString("read"), "5 77 100 136 action0 action36");
  EXPECT_EQ(item.nConfigActionTime[36], 2500);
  EXPECT_EQ(item.nConfigActionName[0], "win");
  EXPECT_EQ(item.nConfigActionName[1], "");
  EXPECT_EQ(item.nConfigActionName[2], "12");
  // 200 does not fit a signed byte, so it reads back as 200 - 256 = -56.
  EXPECT_EQ(globalNumber("sex"), -56) << "the sex keeps the low 8 bits, signed";
  // The cast makes the comparison independent of whether plain char is signed on the platform.
  EXPECT_EQ(static_cast<signed char>(item.cAvatarSex), -56);
  EXPECT_EQ(item.strFileName, "avatar/boy.json");
  EXPECT_EQ(item.strAvatarName, "Leo");
  EXPECT_EQ(item.strAvatarDesc, "Bold");
  EXPECT_EQ(item.nAvatarMaxlevel, 40);
  // The look-up by id sees the level written through the item, so there is one record and not two.
  EXPECT_EQ(LMAvatarBaseData::GetInstancePtr()->getAvatarMaxLevel(5), 40);
  for (const char* code :
       {"x = item.nConfigActionTime[37]", "x = item.nConfigActionName[-1]", "item.nConfigActionTime[37] = 1",
        "item.nConfigActionName[-1] = 'x'", "x = item.nConfigActionTime['a']", "item.nConfigActionTime[3] = {}",
        "item.nConfigActionName[3] = {}", "item.cAvatarSex = nil"}) {
    // The valid indexes run from 0 to 36, so 37 and -1 fail on reading and on writing. A table is
    // refused as a value even at the valid index 3, and the sex does not accept nil although an
    // action name does.
    EXPECT_NE(run(code), "") << code;
  }
  // 100 + 3, as filled in at the start: the refused table left the entry alone.
  EXPECT_EQ(item.nConfigActionTime[3], 103);
  EXPECT_EQ(item.nConfigActionName[3], "action3");
  EXPECT_EQ(static_cast<signed char>(item.cAvatarSex), -56);
}

}  // namespace
