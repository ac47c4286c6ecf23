// Missions and mail from Lua scripts: the records made by each constructor with their defaults,
// their members with the conversions of their types, the mission item's reset and copies, the
// attached items of a mail, and the mail data (a script's own and the data store's): its mail
// lists, send records and their listeners, lazy players, daily limits and sample mails.
#include <gtest/gtest.h>

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/MailData.h"
#include "DataBindingsFixture.h"

namespace {

// Runs short Lua scripts against the bound classes and checks the outcome twice where it matters:
// through the globals a script leaves behind, and on the native objects those globals point to. A
// test makes its objects natively and shares them, or lets a script construct them and fetches
// their addresses afterwards. An empty result from run means that the script ran through; a
// refused call or assignment gives a non-empty error text. The tests with a store work on the data
// store's single mail data, which outlives each of them, so the teardown has to undo whatever a
// script or a test changed there.
class DataMissionBindingsTest : public bindingtest::DataBindingsFixture {
protected:
  // Runs after every test, also after one that stopped at a failed ASSERT, so a half-finished test
  // does not pass its mails, limits or listeners on to the next. A test that changes another
  // member of the store's mail data needs that member added here.
  void TearDown() override {
    // The store's mail data back to the state of a new one.
    LMMailData* mail = LMDataManager::GetInstancePtr()->getMailData();
    mail->resetMailMessage();
    mail->resetAllInfo();
    // Has to follow resetAllInfo, which sets this limit to 10, while newly made mail data starts
    // with 0.
    mail->m_nMaxDailyMsgNum = 0;
    // The listeners of a test capture its local counters by reference. One left registered would
    // write to dead stack memory as soon as a later test saves a matching send record.
    mail->m_mapSendInfoListener.clear();
    // Look-ups that find nothing hand out this shared mail, and scripts can write to it, so it is
    // replaced and not assumed to be untouched.
    mail->m_MailEmpty = MailResponseMessage();
    mail->m_vecMailEmpty.clear();
    mail->m_MailSendInfoEmpty = MailMessageSendInfo();
    mail->m_vecSendInfosEmpty.clear();
    // resetAllInfo leaves the members from here on as they are, so they are put back one by one.
    mail->m_nMaxPowerNum = 0;
    mail->m_nMaxDailySendBeanNum = 0;
    mail->m_nCanSendBeanToday = 0;
    mail->m_eMsgStatus = E_MESSAGE_LOADING;
    mail->m_iCurMaxID = 0;
    mail->SetLeftSummonCount(0);
    EngineFixture::TearDown();
  }
  // Hands a native object to the scripts as a global, owned by native code.
  void share(const char* name, void* object, const char* type) {
    // The push registers no collection for the object, so Lua does not free it, and the object has
    // to outlive each script that uses the name. The type text must match the registered name
    // exactly, spaces in templates included, because the bindings check arguments by that name.
    // lua_setglobal pops the value again, which leaves the Lua stack as it was.
    tolua_pushusertype(L, object, type);
    lua_setglobal(L, name);
  }
  // The title is derived from the id, so a look-up can be checked by its text alone: mailOf(5) has
  // the title "mail 5".
  static MailResponseMessage mailOf(int id) {
    MailResponseMessage mail;
    mail.unMsgID = id;
    mail.szMsgTitle = "mail " + std::to_string(id);
    return mail;
  }
  // Keeps the order and any duplicates, so one comparison of the result checks the sorting, the
  // length and the absence of double entries together.
  static std::vector<int> idsOf(const std::vector<MailResponseMessage>& list) {
    std::vector<int> ids;
    for (const MailResponseMessage& mail : list) ids.push_back(mail.unMsgID);
    return ids;
  }
};

// Makes the whole set of records once per constructor form and compares their members as one
// joined text per class. A changed default therefore shows up once for each form.
TEST_F(DataMissionBindingsTest, ConstructorsGiveTheDefaults) {
  // One row joins members with single spaces. An empty text still gets its separator, so three
  // zeros and two empty texts read "0 0 0" followed by two spaces, and eight empty texts read as
  // seven spaces. table.concat takes strings and numbers, which is why booleans go through
  // tostring and objects are shown by their tolua type.
  struct Case {
    const char* expression;
    const char* value;
  };
  // Each class made by new, new_local and a call of the class.
  const Case kCases[] = {
      {"{r.rewardID, r.nRewardValue, r.nItemID, r.strRewardDesc, r.strRewardUnit}", "0 0 0  "},
      {"{m.nMissionID, m.nMissionType, m.nMissionEnumType, m.nCount, m.nRewardValue, m.nLeftTime,"
       " m.nMissionSysState, m.nMissionState, m.nChainScheduleIndex, m.nMissionCurrProgress, m.nItemID,"
       " m.chReWardType, m.nSpecialID, m.nUpdateTime, tostring(m.bPCShow), tostring(m.bCanDoToday)}",
       "0 -1 0 0 0 0 -1 -1 0 0 0 0 0 0 false true"},
      {"{m.strTitle, m.strDesc, m.strRewardDesc, m.strRewardUnit, m.strPCGoto, m.strTime, m.strGoto,"
       " m.strGotoFuli}",
       "       "},
      {"{t.strName, t.nType, t.nChange, t.nValue, t.strDesc}", " 0 0 0 "},
      {"{tolua.type(i.vecMissionType), tolua.type(i.mapMissionSysInfo)}",
       "vector<MissionTypeInfo> std::map<int,MissionSysItem>"},
      {"{s.nStatusType, s.nMissionID, s.nProgress}", "0 0 0"},
      {"{si.Uin, si.SendTime, ii.ItemId, ii.ItemCurNum}", "0 0 0 0"},
      {"{q.m_nCmd, q.m_nMsgsType, q.m_unDstUin, q.m_nMsgID, q.m_nCurPowerNum, q.m_nFriendMailMaxID,"
       " q.m_nFriendMailMinID, q.m_nReqFetchFriendMailNum, tostring(q.m_bSendtomyself), tolua.type(q.m_strPf)}",
       "0 0 0 0 0 -1 -1 -1 false LMString"},
      {"{mr.unMsgID, mr.nIReserver, mr.unMsgType, mr.uiSenderUin, mr.nClientType, mr.nButtonType,"
       " mr.nButtonAction, mr.iReason, mr.itemId, mr.szMsgTitle, mr.szMsgContent, mr.szIconUrl, mr.szCGIUrl,"
       " mr.szCGIParam, mr.szItemInfo, tolua.type(mr.nDate)}",
       "-1 0 0 0 0 0 0 0 0       int64_t"},
      {"{d.m_nMaxDailyMsgNum, d.m_nCanRecvMsgNumToday, d.m_nCoolDownTime_Heart, d.m_nMaxDailyRecvBeanNum,"
       " d.m_nMaxDailySendBeanNum, d.m_nCanRecvFriendBeanNumToday, d.m_nCoolDownTime_Bean, d.m_nCanSendBeanToday,"
       " d.m_eMsgStatus, tostring(d.m_bFinish), d.m_iCurMaxID, d:GetLeftSummonCount(), d:getMsgStatus(),"
       " d:getMaxID(), d.m_MailEmpty.unMsgID, d.m_MailSendInfoEmpty.Uin, d.m_MailSendInfoEmpty.SendTime,"
       " d:findMailMessageMaxID(), tostring(d:GetIsLazyPlayerByUin(7)), d:getSendInfobyUin(1, 7)}",
       "0 -1 86400 0 0 -1 86400 0 1 false 0 0 1 0 -1 0 0 0 false 0"},
  };
  // The forms differ in ownership: an object from new belongs to whoever made it, while new_local
  // and the call leave it to the Lua collector. That decides who frees the records at the end of a
  // pass.
  const char* const kMakers[] = {":new()", ":new_local()", "()"};
  for (const char* maker : kMakers) {
    const std::string m(maker);
    // The same global names are assigned again in each pass. After the pass with new they still
    // hold addresses of freed records, so nothing may read them before this script has replaced
    // them.
    ASSERT_EQ(run("r = MissionRewardInfo" + m + "\nm = MissionSysItem" + m + "\nt = MissionTypeInfo" + m +
                  "\ni = MissionSystemInfo" + m + "\ns = MissionStatusInfo" + m + "\nsi = MailMessageSendInfo" + m +
                  "\nii = MailMessageItemInfo" + m + "\nq = MailRequestMessage" + m + "\nmr = MailResponseMessage" + m +
                  "\nd = LMMailData" + m),
              "")
        << maker;
    for (const Case& c : kCases) {
      ASSERT_EQ(run(std::string("v = table.concat(") + c.expression + ", ' ')"), "") << c.expression;
      EXPECT_EQ(globalString("v"), c.value) << maker << " " << c.expression;
    }
    // These texts are looked at natively, as the table above does not cover them. The pointers
    // stay valid while the globals hold the records.
    const MailRequestMessage* q = global<MailRequestMessage>("q");
    const MailResponseMessage* mr = global<MailResponseMessage>("mr");
    LMMailData* d = global<LMMailData>("d");
    ASSERT_TRUE(q && mr && d);
    EXPECT_TRUE(q->m_strHeadUrl.empty() && q->m_szNickname.empty() && q->m_strPayToken.empty() &&
                q->m_strCgiUri.empty() && q->m_strCgiParam.empty());
    // In the script the date is an int64_t object and no plain number, so the table can show its
    // type but its value is compared here.
    EXPECT_EQ(mr->nDate, 0);
    // A script's mail data is its own, not the data store's.
    EXPECT_NE(d, LMDataManager::GetInstancePtr()->getMailData());
    // Freeing here is right for new alone. With the other two forms the collector frees the
    // records, and a native delete would free them a second time.
    if (m == ":new()") {
      // Only the mail data has a delete; the records of new are native code's to free here.
      ASSERT_EQ(run("noDelete = tostring(r.delete == nil and m.delete == nil and mr.delete == nil"
                    " and q.delete == nil and si.delete == nil)\nd:delete()"),
                "");
      // The missing delete methods were read before d:delete() in the same script, while each
      // record was still alive.
      EXPECT_EQ(globalString("noDelete"), "true");
      // Each delete names the exact class the script constructed, so the matching destructor runs.
      // The mail data is not in this list because the script has already deleted it.
      delete global<MissionRewardInfo>("r");
      delete global<MissionSysItem>("m");
      delete global<MissionTypeInfo>("t");
      delete global<MissionSystemInfo>("i");
      delete global<MissionStatusInfo>("s");
      delete global<MailMessageSendInfo>("si");
      delete global<MailMessageItemInfo>("ii");
      delete global<MailRequestMessage>("q");
      delete global<MailResponseMessage>("mr");
    }
  }
  // Records scripts only receive have no constructors.
  EXPECT_NE(run("x = MissionInfoRsp()"), "");
  // The method form is refused just like the call of the class.
  EXPECT_NE(run("x = MissionRewardItem:new()"), "");
}

// Assigns a value in Lua, reads it back and compares it with what the member's C++ type makes of
// it. The expected numbers pin down how values that do not fit are cut.
TEST_F(DataMissionBindingsTest, MembersKeepTheirTypes) {
  // Scripts cannot construct these two classes, so they are made here and shared. They live until
  // the end of the test, longer than any script below uses them.
  MissionInfoRsp rsp;
  MissionRewardItem reward;
  share("rsp", &rsp, "MissionInfoRsp");
  share("reward", &reward, "MissionRewardItem");
  struct Case {
    const char* object;  // a script expression making or naming the record
    const char* member;
    // Lua source and not a finished value, so a row can hold an expression such as "4294967296 +
    // 5" or a quoted text such as "'8'", which is accepted as the number 8.
    const char* value;
    // A double holds each 32-bit value exactly, signed or unsigned, so 4294967295 and -2147483647
    // fit the same column.
    double read;
  };
  // Plain int members behave differently from the narrow and unsigned ones: a fraction is cut
  // towards zero, so -7.9 gives -7, and a number out of range stops at the limit, so 1e12 gives
  // 2147483647. The lower limit is -2147483647, one above the smallest int. The narrow types wrap
  // instead: 70000 - 65536 is 4464, and 200 - 256 is -56.
  const Case kCases[] = {
      {"rsp", "nResultID", "70000", 4464},  // short: the low 16 bits, signed
      {"rsp", "nResultID", "-2", -2},
      {"rsp", "nMissionType", "11", 11},
      {"rsp", "nSrcMissionID", "1e12", 2147483647},
      {"rsp", "nDestMissionID", "-7.9", -7},
      {"reward", "nRewardID", "301", 301},
      {"reward", "nRewardSelfValue", "-4", -4},
      {"MissionRewardInfo()", "chReWardType", "200", -56},  // char: the low 8 bits, signed
      {"MissionRewardInfo()", "rewardID", "9", 9},
      {"MissionSysItem()", "chReWardType", "255", -1},
      {"MissionSysItem()", "nUpdateTime", "123", 123},
      {"MissionStatusInfo()", "nProgress", "'8'", 8},
      {"MailMessageSendInfo()", "Uin", "-1", 4294967295.0},  // unsigned: the low 32 bits
      {"MailMessageSendInfo()", "SendTime", "4294967296 + 5", 5},
      {"MailMessageItemInfo()", "ItemCurNum", "3", 3},
      {"MailRequestMessage()", "m_unDstUin", "-2", 4294967294.0},
      {"MailRequestMessage()", "m_nReqFetchFriendMailNum", "20", 20},
      {"MailResponseMessage()", "uiSenderUin", "-1", 4294967295.0},
      {"MailResponseMessage()", "unMsgID", "-1e12", -2147483647},
      {"LMMailData()", "m_nCoolDownTime_Heart", "-1", 4294967295.0},
      {"LMMailData()", "m_nMaxPowerNum", "50", 50},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(readBack(c.object, c.member, c.value), c.read) << c.object << "." << c.member << " = " << c.value;
  }
  // Looks at the native fields themselves, since a value that only seems right when read back
  // through Lua could still have been stored wrongly.
  ASSERT_EQ(run("rsp.nResultID = 70000\nreward.nRewardSelfValue = 12"), "");
  EXPECT_EQ(rsp.nResultID, 4464);
  EXPECT_EQ(reward.nRewardSelfValue, 12);
  // Something that is no number, or a text of another type, is refused and changes nothing.
  for (const char* code : {"rsp.nResultID = {}", "o = MailResponseMessage()\no.szMsgTitle = {}",
                           "o = MailRequestMessage()\no.m_strPf = 'pf'", "o = MailResponseMessage()\no.nDate = 5",
                           "o = MissionSysItem()\no.bPCShow = 1"}) {
    // The refusal is strict in both directions: a date wants an int64_t object and not the number
    // 5, and a boolean member does not take the number 1.
    EXPECT_NE(run(code), "") << code;
  }
  // Still the value written before the refused table assignment, so the check of the type comes
  // before the write.
  EXPECT_EQ(rsp.nResultID, 4464);
}

// Moves values from one record to another through Lua and checks the receiving record natively.
// Texts with a zero byte and a number beyond 32 bits show whether anything is cut on the way.
TEST_F(DataMissionBindingsTest, TextsAndReferencesReachTheRecords) {
  ASSERT_EQ(run("a = MailRequestMessage()\nb = MailRequestMessage()\n"
                "m = MailResponseMessage()\nn = MailResponseMessage()\n"
                "r = MissionRewardInfo()\nm.szMsgTitle = 'Gift'\nm.szItemInfo = '1,2,3,4'\nr.strRewardUnit = 'beans'"),
            "");
  MailRequestMessage* a = global<MailRequestMessage>("a");
  MailRequestMessage* b = global<MailRequestMessage>("b");
  MailResponseMessage* m = global<MailResponseMessage>("m");
  MailResponseMessage* n = global<MailResponseMessage>("n");
  ASSERT_TRUE(a && b && m && n);
  EXPECT_EQ(m->szMsgTitle, "Gift");
  EXPECT_EQ(m->szItemInfo, "1,2,3,4");
  EXPECT_EQ(global<MissionRewardInfo>("r")->strRewardUnit, "beans");
  a->m_strHeadUrl = "http://head";
  a->m_strPayToken = "token";
  // The explicit length is needed, because a std::string built from the literal alone would end
  // before the zero byte and hold just "p".
  a->m_strCgiParam = std::string("p\0q", 3);
  // Larger than any 32-bit number, so a date squeezed through an int on its way would not compare
  // equal below.
  m->nDate = 5000000000LL;
  m->szCGIUrl = std::string("u\0v", 3);
  ASSERT_EQ(run("b.m_strHeadUrl = a.m_strHeadUrl\nb.m_strPayToken = a.m_strPayToken\n"
                "b.m_strCgiParam = a.m_strCgiParam\nn.nDate = m.nDate\nn.szCGIUrl = m.szCGIUrl\n"
                "length = #m.szCGIUrl\ntitle = m.szMsgTitle"),
            "");
  EXPECT_EQ(b->m_strHeadUrl, "http://head");
  EXPECT_EQ(b->m_strPayToken, "token");
  EXPECT_EQ(b->m_strCgiParam, std::string("p\0q", 3));
  EXPECT_EQ(n->nDate, 5000000000LL);
  EXPECT_EQ(n->szCGIUrl, std::string("u\0v", 3));
  // Counted by Lua itself, so the text arrives there with its zero byte as part of its three
  // characters.
  EXPECT_EQ(globalNumber("length"), 3);
  EXPECT_EQ(globalString("title"), "Gift");

  // The mission configuration's containers are references into it, assigned from another's.
  ASSERT_EQ(run("c = MissionSystemInfo()\nd = MissionSystemInfo()"), "");
  MissionSystemInfo* c = global<MissionSystemInfo>("c");
  MissionSystemInfo* d = global<MissionSystemInfo>("d");
  ASSERT_TRUE(c && d);
  // One marked entry in each container, at index 1 and under key 7, is enough to tell copied
  // contents from containers that merely have the right size.
  c->vecMissionType.resize(2);
  c->vecMissionType[1].nType = 13;
  c->mapMissionSysInfo[7].nMissionID = 7;
  // Assigning fills the containers that d already has; c and d remain separate records. The type
  // of c is taken after its list was pushed, which is the moment a mix-up of the two would show.
  ASSERT_EQ(run("d.vecMissionType = c.vecMissionType\nd.mapMissionSysInfo = c.mapMissionSysInfo\n"
                "kind = tolua.type(c)"),
            "");
  // The list shares the record's address; the record stays a record for the script.
  EXPECT_EQ(globalString("kind"), "MissionSystemInfo");
  ASSERT_EQ(d->vecMissionType.size(), 2u);
  EXPECT_EQ(d->vecMissionType[1].nType, 13);
  ASSERT_EQ(d->mapMissionSysInfo.count(7), 1u);
  EXPECT_EQ(d->mapMissionSysInfo[7].nMissionID, 7);
  EXPECT_NE(run("d.vecMissionType = c.mapMissionSysInfo"), "");
  // The refused assignment of a map to the list has not emptied it.
  EXPECT_EQ(d->vecMissionType.size(), 2u);
}

// Fills items with values that name their own origin, applies copy, copyConfig or reset in Lua,
// and compares the results natively with items built by hand.
TEST_F(DataMissionBindingsTest, MissionItemResetAndCopies) {
  // Every number is the base plus an offset of its own, so a value from the wrong member or the
  // wrong item is noticed: nCount is 104 in src and 4 in the targets. Texts are the member's name
  // plus the base, such as strTitle100. The two booleans depend on the base in opposite ways, so
  // src shows on PC but cannot be done today, and a filled target is the reverse.
  ASSERT_EQ(run("function fill(m, base)\n"
                "  m.nMissionID = base + 1; m.nMissionType = base + 2; m.nMissionEnumType = base + 3\n"
                "  m.nCount = base + 4; m.nRewardValue = base + 5; m.nLeftTime = base + 6\n"
                "  m.nMissionSysState = base + 7; m.nMissionState = base + 8; m.nChainScheduleIndex = base + 9\n"
                "  m.nMissionCurrProgress = base + 10; m.nItemID = base + 11; m.chReWardType = base + 12\n"
                "  m.nSpecialID = base + 13; m.nUpdateTime = base + 14; m.bPCShow = base > 50;"
                " m.bCanDoToday = base < 50\n"
                "  for _, f in ipairs({'strTitle', 'strDesc', 'strRewardDesc', 'strRewardUnit', 'strPCGoto',"
                " 'strTime', 'strGoto', 'strGotoFuli'}) do m[f] = f .. base end\n"
                "end\n"
                "src = MissionSysItem()\nfill(src, 100)\n"
                "a = MissionSysItem()\nfill(a, 0)\na:copy(src)\n"
                "b = MissionSysItem()\nfill(b, 0)\nb:copyConfig(src)\n"
                "noReward = MissionSysItem()\nnoReward.nRewardValue = 0\nnoReward.strRewardUnit = 'unit'\n"
                "noReward.strRewardDesc = 'desc'\nc = MissionSysItem()\nfill(c, 0)\nc:copyConfig(noReward)\n"
                "noUnit = MissionSysItem()\nnoUnit.nRewardValue = 3\nnoUnit.strRewardDesc = 'desc'\n"
                "e = MissionSysItem()\nfill(e, 0)\ne:copyConfig(noUnit)\n"
                "self = MissionSysItem()\nfill(self, 0)\nself:copy(self)\nself:copyConfig(self)\n"
                "r = MissionSysItem()\nfill(r, 100)\nr:reset()"),
            "");
  const MissionSysItem* src = global<MissionSysItem>("src");
  const MissionSysItem* a = global<MissionSysItem>("a");
  const MissionSysItem* b = global<MissionSysItem>("b");
  const MissionSysItem* c = global<MissionSysItem>("c");
  const MissionSysItem* e = global<MissionSysItem>("e");
  const MissionSysItem* self = global<MissionSysItem>("self");
  const MissionSysItem* r = global<MissionSysItem>("r");
  ASSERT_TRUE(src && a && b && c && e && self && r);
  // 100 + 12 still fits a signed char, whose limit is 127. A base above 115 would make this member
  // wrap and spoil the comparisons.
  EXPECT_EQ(src->chReWardType, 112);

  // copy: everything but whether it can be done today and the update time.
  MissionSysItem wanted = *src;
  // src has false here because its base of 100 is not below 50; the target keeps the true it was
  // filled with.
  wanted.bCanDoToday = true;
  // 14 is the target's own value, 0 + 14, where src has 114.
  wanted.nUpdateTime = 14;
  // Compares member by member, so a member added to the record later goes unnoticed by the checks
  // below until it is listed here too.
  const auto same = [](const MissionSysItem& x, const MissionSysItem& y) {
    return x.nMissionID == y.nMissionID && x.nMissionType == y.nMissionType &&
           x.nMissionEnumType == y.nMissionEnumType && x.nCount == y.nCount && x.nRewardValue == y.nRewardValue &&
           x.nLeftTime == y.nLeftTime && x.nMissionSysState == y.nMissionSysState &&
           x.nMissionState == y.nMissionState && x.nChainScheduleIndex == y.nChainScheduleIndex &&
           x.nMissionCurrProgress == y.nMissionCurrProgress && x.strTitle == y.strTitle && x.strDesc == y.strDesc &&
           x.strRewardDesc == y.strRewardDesc && x.strRewardUnit == y.strRewardUnit && x.nItemID == y.nItemID &&
           x.chReWardType == y.chReWardType && x.bPCShow == y.bPCShow && x.strPCGoto == y.strPCGoto &&
           x.strTime == y.strTime && x.strGoto == y.strGoto && x.strGotoFuli == y.strGotoFuli &&
           x.nSpecialID == y.nSpecialID && x.bCanDoToday == y.bCanDoToday && x.nUpdateTime == y.nUpdateTime;
  };
  EXPECT_TRUE(same(*a, wanted));

  // copyConfig: the configured members; ids, states, progress, reward type and times stay.
  MissionSysItem filled;
  filled.nMissionID = 1;
  filled.nMissionType = 2;
  filled.nLeftTime = 6;
  filled.nMissionSysState = 7;
  filled.nMissionState = 8;
  filled.nChainScheduleIndex = 9;
  filled.nMissionCurrProgress = 10;
  filled.chReWardType = 12;
  filled.nUpdateTime = 14;
  filled.bCanDoToday = true;
  // Starts from the values that stay and replaces those taken from src, so the lines below are
  // exactly the members copyConfig is expected to change.
  MissionSysItem config = filled;
  config.nMissionEnumType = 103;
  config.nCount = 104;
  config.nRewardValue = 105;
  config.nItemID = 111;
  config.nSpecialID = 113;
  config.bPCShow = true;
  config.strTitle = "strTitle100";
  config.strDesc = "strDesc100";
  config.strRewardDesc = "strRewardDesc100";
  config.strRewardUnit = "strRewardUnit100";
  config.strPCGoto = "strPCGoto100";
  config.strTime = "strTime100";
  config.strGoto = "strGoto100";
  config.strGotoFuli = "strGotoFuli100";
  EXPECT_TRUE(same(*b, config));
  // Without a reward value, or without a unit, the reward texts stay.
  EXPECT_EQ(c->strRewardDesc, "strRewardDesc0");
  // The source had both reward texts set, but with a reward value of 0 neither is taken over. The
  // value itself is copied all the same, as the next line shows for c and the 3 below shows for e.
  EXPECT_EQ(c->strRewardUnit, "strRewardUnit0");
  EXPECT_EQ(c->nRewardValue, 0);
  EXPECT_EQ(e->strRewardDesc, "strRewardDesc0");
  EXPECT_EQ(e->strRewardUnit, "strRewardUnit0");
  EXPECT_EQ(e->nRewardValue, 3);
  // Onto itself nothing changes.
  EXPECT_EQ(self->nMissionID, 1);
  // Source and target are the same object here, so a copy that cleared its target before reading
  // would leave empty texts.
  EXPECT_EQ(self->strGotoFuli, "strGotoFuli0");
  EXPECT_EQ(self->nUpdateTime, 14);
  // reset: the state of a new item.
  EXPECT_TRUE(same(*r, MissionSysItem()));
  // A missing or mistyped other is refused.
  EXPECT_NE(run("a:copy(nil)"), "");
  // A record of another class is refused by its type, before any member is read from it.
  EXPECT_NE(run("a:copyConfig(MailResponseMessage())"), "");
}

// Parses item texts through the script and compares the resulting nested list natively.
TEST_F(DataMissionBindingsTest, AttachedItemsOfAMail) {
  struct Case {
    const char* text;
    std::vector<std::vector<int>> items;
  };
  // Semicolons separate the items and commas their fields, and an item is kept if exactly four
  // fields remain once the empty ones are dropped. In the first row 5,6,7 has three fields and
  // disappears without disturbing its neighbours; in the last, five fields are refused as a whole
  // and not cut to four. Leading blanks and a sign are accepted in a field.
  const Case kCases[] = {
      {"1,2,3,4;5,6,7;8,9,10,11", {{1, 2, 3, 4}, {8, 9, 10, 11}}},
      {"", {}},
      {"1,x,3,4", {{1, 0, 3, 4}}},            // a field without digits reads 0
      {"1,,2,3,4", {{1, 2, 3, 4}}},           // empty fields are dropped
      {";;7,8,9,10;", {{7, 8, 9, 10}}},       // and empty pieces
      {" 12ab,-3,+4,\t5", {{12, -3, 4, 5}}},  // digits up to the first other character
      {"1,2,3,4,5", {}},
  };
  for (const Case& c : kCases) {
    // The text is pasted between single quotes in Lua source, so a new row must not contain a
    // quote, a backslash or a line break. The tab in the table is a real tab character by then and
    // passes.
    ASSERT_EQ(run("m = MailResponseMessage()\nm.szItemInfo = '" + std::string(c.text) +
                  "'\nitems = m:GetItemInfos()\nkind = tolua.type(items)"),
              "")
        << c.text;
    EXPECT_EQ(globalString("kind"), "vector<vector<int> >") << c.text;
    const auto* items = global<std::vector<std::vector<int>>>("items");
    // Also a text without usable items yields a list, an empty one, and not nil.
    ASSERT_NE(items, nullptr) << c.text;
    EXPECT_EQ(*items, c.items) << c.text;
  }
}

// Follows the two lists through sorting, saving, look-up, removal and replacement. The steps build
// on each other: each block starts from what the one before left in the store, so their order
// matters.
TEST_F(DataMissionBindingsTest, MailListsOfTheStore) {
  LMMailData* store = LMDataManager::GetInstancePtr()->getMailData();
  share("store", store, "LMMailData");
  // The ids go in unsorted and straight into the member, so a descending order seen later can only
  // come from the store's own methods.
  for (int id : {3, 9, 5}) store->m_vecMailFriList.push_back(mailOf(id));
  for (int id : {5, 2}) store->m_vecMailSysList.push_back(mailOf(id));
  // Type 1 is the friends' list and type 2 the system list. Asking for a list by type sorts it in
  // place, giving 9, 5, 3 before mail 7 is added. Saving and the look-ups by id do not sort, which
  // is why 7 is still last when the script ends. Types 3 and 4 belong to neither list.
  ASSERT_EQ(run("fri = store:getMailDataByType(1)\n"
                "sys = store:getMailDataByType(2)\n"
                "other = store:getMailDataByType(3)\n"
                "kinds = tolua.type(fri) .. ' ' .. tolua.type(other)\n"
                "m = MailResponseMessage()\nm.unMsgID = 7\nm.szMsgTitle = 'new'\n"
                "store:SaveMailRspList(1, m)\n"
                "store:SaveMailRspList(1, store:getMailDataByMsgID(9))\n"
                "store:SaveMailRspList(4, m)\n"
                "fiveTitle = store:getMailDataByMsgID(5).szMsgTitle\n"
                "found = store:getDataByID(9, 1).szMsgTitle\n"
                "missing = store:getDataByID(9, 2).unMsgID\n"
                "otherType = store:getDataByID(5, 3).unMsgID\n"
                "inList = store:findDataByID(sys, 2).szMsgTitle\n"
                "notInList = store:findDataByID(fri, 2).unMsgID\n"
                "max = store:findMailMessageMaxID()\n"
                "store:getMailDataByMsgID(3).szMsgContent = 'read'"),
            "");
  EXPECT_EQ(globalString("kinds"), "std::vector<MailResponseMessage> std::vector<MailResponseMessage>");
  // The friends' list newest first, the new mail at its end until the next sort; the same mail
  // is not stored twice, and other types change nothing.
  EXPECT_EQ(idsOf(store->m_vecMailFriList), (std::vector<int>{9, 5, 3, 7}));
  EXPECT_EQ(idsOf(store->m_vecMailSysList), (std::vector<int>{5, 2}));
  EXPECT_EQ(store->m_vecMailFriList[3].szMsgTitle, "new");
  // Comparing addresses shows that scripts get the store's own lists and no copies, so a change
  // made through them changes the store.
  EXPECT_EQ(global<std::vector<MailResponseMessage>>("fri"), &store->m_vecMailFriList);
  EXPECT_EQ(global<std::vector<MailResponseMessage>>("sys"), &store->m_vecMailSysList);
  EXPECT_EQ(global<std::vector<MailResponseMessage>>("other"), &store->m_vecMailEmpty);
  EXPECT_TRUE(store->m_vecMailEmpty.empty());
  EXPECT_EQ(globalString("fiveTitle"), "mail 5");
  EXPECT_EQ(globalString("found"), "mail 9");
  // Mail 9 exists, but among the friends' mails; a look-up with a type does not fall back to the
  // other list.
  EXPECT_EQ(globalNumber("missing"), -1);
  EXPECT_EQ(globalNumber("otherType"), -1);
  EXPECT_EQ(globalString("inList"), "mail 2");
  EXPECT_EQ(globalNumber("notInList"), -1);
  EXPECT_EQ(globalNumber("max"), 9);
  // Mails found are the store's own.
  EXPECT_EQ(store->m_vecMailFriList[2].szMsgContent, "read");
  // Asking again sorts mail 7 into its place between 9 and 5.
  ASSERT_EQ(run("sorted = store:getMailDataByType(1)"), "");
  EXPECT_EQ(idsOf(store->m_vecMailFriList), (std::vector<int>{9, 7, 5, 3}));

  // Removal: the system list first, then the friends' list.
  ASSERT_EQ(run("r1 = tostring(store:removeMailMessageByID(5))\n"
                "r2 = tostring(store:removeMailMessageByID(5))\n"
                "r3 = tostring(store:removeMailMessageByID(5))\n"
                "r4 = tostring(store:removeMailMessageByID(2))"),
            "");
  // Mail 5 is in both lists and each call removes one of them, so two calls succeed and the third
  // finds nothing.
  EXPECT_EQ(globalString("r1"), "true");
  EXPECT_EQ(globalString("r2"), "true");
  EXPECT_EQ(globalString("r3"), "false");
  EXPECT_EQ(globalString("r4"), "true");
  EXPECT_EQ(idsOf(store->m_vecMailFriList), (std::vector<int>{9, 7, 3}));
  EXPECT_TRUE(store->m_vecMailSysList.empty());

  // Only negative ids, then none: the largest id is 0.
  ASSERT_EQ(run("store:resetMailMessage()\nm.unMsgID = -4\nstore:SaveMailRspList(2, m)\n"
                "negative = store:findMailMessageMaxID()\nstore:resetMailMessage()\n"
                "none = store:findMailMessageMaxID()"),
            "");
  // The search starts from 0, so an id of -4 does not count as larger.
  EXPECT_EQ(globalNumber("negative"), 0);
  EXPECT_EQ(globalNumber("none"), 0);
  EXPECT_TRUE(store->m_vecMailFriList.empty() && store->m_vecMailSysList.empty());

  // A script's write to the shared empty mail does not spoil later look-ups, and a mail without
  // an id is kept once per list.
  ASSERT_EQ(run("store.m_MailEmpty.unMsgID = 5\nm.unMsgID = 8\nstore:SaveMailRspList(1, m)\n"
                "m.unMsgID = -1\nstore:SaveMailRspList(1, m)\nstore:SaveMailRspList(1, m)\n"
                "emptyId = store:getMailDataByMsgID(99).unMsgID"),
            "");
  // The same script object was saved with id 8 and then changed to -1, yet 8 is still in the list,
  // so saving stores a copy.
  EXPECT_EQ(idsOf(store->m_vecMailFriList), (std::vector<int>{8, -1}));
  // The look-up of the unknown id 99 returns a fresh empty mail. Had the script's 5 remained, a
  // miss would look like a found mail.
  EXPECT_EQ(globalNumber("emptyId"), -1);
  ASSERT_EQ(run("store:resetMailMessage()\nm.unMsgID = -4"), "");

  // The lists and the empty records as properties, assigned from others of their type.
  ASSERT_EQ(run("own = LMMailData()\nown:SaveMailRspList(2, m)\nstore.m_vecMailSysList = own.m_vecMailSysList\n"
                "store.m_vecMailFriList = own:getMailDataByType(2)\n"
                "info = MailMessageSendInfo()\ninfo.Uin = 4\ninfo.SendTime = 8\nstore.m_MailSendInfoEmpty = info\n"
                "emptyKind = tolua.type(store.m_MailEmpty)"),
            "");
  // Each list was filled from the other mail data's system list, once through the property and
  // once through the list returned by type, and both replaced whatever was there.
  EXPECT_EQ(idsOf(store->m_vecMailSysList), (std::vector<int>{-4}));
  EXPECT_EQ(idsOf(store->m_vecMailFriList), (std::vector<int>{-4}));
  EXPECT_EQ(store->m_MailSendInfoEmpty.Uin, 4u);
  EXPECT_EQ(store->m_MailSendInfoEmpty.SendTime, 8u);
  EXPECT_EQ(globalString("emptyKind"), "MailResponseMessage");
  // A container of another type is refused, as are nil in place of a list or of a mail in the
  // lines below.
  EXPECT_NE(run("store.m_vecMailSysList = own.m_mapSendInfoConf"), "");
  EXPECT_NE(run("store:findDataByID(nil, 2)"), "");
  EXPECT_NE(run("store:SaveMailRspList(1, nil)"), "");
}

// Saves send times through Lua, reads them by type and player, and counts the calls of native
// listeners registered for such pairs.
TEST_F(DataMissionBindingsTest, SendRecordsAndTheirListeners) {
  LMMailData* store = LMDataManager::GetInstancePtr()->getMailData();
  share("store", store, "LMMailData");
  int heard = 0;
  int other = 0;
  // Each listener has its own counter, so a notification that reaches the wrong key shows as well
  // as one that does not come at all.
  std::function<void()> onHeard = [&heard] { ++heard; };
  std::function<void()> onOther = [&other] { ++other; };
  // The first number is the type and the second the player, held as a signed int. Player
  // 4294967295 therefore has to be written as -1 to match the unsigned Uin of the record.
  std::pair<int, int> key(1, -1);  // the player 4294967295
  std::pair<int, int> otherKey(2, 7);
  share("onHeard", &onHeard, "std::function<void()>");
  share("onOther", &onOther, "std::function<void()>");
  share("key", &key, "std::pair<int,int>");
  share("otherKey", &otherKey, "std::pair<int,int>");
  ASSERT_EQ(run("store:addSendInfoListener(onOther, key)\n"
                "store:addSendInfoListener(onHeard, key)\n"  // replaces the earlier one
                "store:addSendInfoListener(onOther, otherKey)\n"
                "info = MailMessageSendInfo()\ninfo.Uin = -1\ninfo.SendTime = 100\n"
                "store:SaveSendInfo(1, info)\n"
                "info.SendTime = -5\n"
                "store:SaveSendInfo(1, info)\n"
                "info.Uin = 8\ninfo.SendTime = 30\n"
                "store:SaveSendInfo(1, info)\n"
                "late = store:getSendInfobyUin(1, -1)\n"
                "eight = store:getSendInfobyUin(1, 8)\n"
                "none = store:getSendInfobyUin(3, 8)\n"
                "kind = tolua.type(store.m_mapSendInfoConf)"),
            "");
  // One record per player, with the later time (read back as a signed number); the key's
  // listener heard both saves.
  ASSERT_EQ(store->m_mapSendInfoConf[1].size(), 2u);
  // Both saves for this player ended in one record. The time -5 is stored as 4294967296 - 5 =
  // 4294967291 and counts as later than 100; a signed comparison would have kept the 100.
  EXPECT_EQ(store->m_mapSendInfoConf[1][0].Uin, 4294967295u);
  EXPECT_EQ(store->m_mapSendInfoConf[1][0].SendTime, 4294967291u);
  EXPECT_EQ(globalNumber("late"), -5);
  EXPECT_EQ(globalNumber("eight"), 30);
  EXPECT_EQ(globalNumber("none"), 0);
  EXPECT_EQ(globalString("kind"), "std::map<int,std::vector<MailMessageSendInfo> >");
  // Reading a type makes its empty list.
  EXPECT_EQ(store->m_mapSendInfoConf.count(3), 1u);
  EXPECT_EQ(heard, 2);
  // Neither the replaced listener nor the one for type 2 was called, and player 8, saved under
  // type 1, has no listener.
  EXPECT_EQ(other, 0);

  // The removed listener must stay silent for a further save of its player, while the one for type
  // 2 and player 7 still hears its own. The map is copied to the script's mail data before the
  // store's is cleared, and info still carries the time 30.
  ASSERT_EQ(run("store:removeSendInfoListener(key)\ninfo.Uin = -1\nstore:SaveSendInfo(1, info)\n"
                "info.Uin = 7\nstore:SaveSendInfo(2, info)\n"
                "own = LMMailData()\nown.m_mapSendInfoConf = store.m_mapSendInfoConf\n"
                "copied = own:getSendInfobyUin(2, 7)\nstore:clearSendInfo()\nafter = store:getSendInfobyUin(2, 7)"),
            "");
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(globalNumber("copied"), 30);
  EXPECT_EQ(globalNumber("after"), 0);
  EXPECT_EQ(store->m_mapSendInfoConf.size(), 1u);  // only the list the read above made
  EXPECT_NE(run("store:addSendInfoListener(nil, key)"), "");
  // A send record is no key, so the call is refused by its type.
  EXPECT_NE(run("store:removeSendInfoListener(info)"), "");
}

// Sets the players, counters and limits from Lua, then checks natively what each kind of reset
// takes back and what it leaves.
TEST_F(DataMissionBindingsTest, PlayersLimitsAndSampleMails) {
  LMMailData* store = LMDataManager::GetInstancePtr()->getMailData();
  share("store", store, "LMMailData");
  // The largest unsigned id is included because the script asks for it as -1, and both must mean
  // the same player.
  std::vector<unsigned int> lazy{11, 4294967295u};
  share("lazy", &lazy, "std::vector<unsigned int>");
  // Each limit gets a value unlike its start value, so the reset further down cannot pass by
  // leaving a member alone.
  ASSERT_EQ(run("store:SaveLazyPlayerInfo(lazy)\n"
                "store:SetLazyPlayerCalled(11)\n"
                "store:SetLazyPlayerCalled(12)\n"
                "l11 = tostring(store:GetIsLazyPlayerByUin(11))\n"
                "lMax = tostring(store:GetIsLazyPlayerByUin(-1))\n"
                "l13 = tostring(store:GetIsLazyPlayerByUin(13))\n"
                "store:SetLeftSummonCount(3)\nsummon = store:GetLeftSummonCount()\n"
                "store:setMaxID(44)\nmaxId = store:getMaxID() .. ' ' .. store.m_iCurMaxID\n"
                "store:SetMsgStatus(2)\nstatus = store:getMsgStatus() .. ' ' .. store.m_eMsgStatus\n"
                "store.m_nMaxDailyMsgNum = 3\nstore.m_nCoolDownTime_Bean = 5\nstore.m_nCoolDownTime_Heart = 6\n"
                "store.m_nMaxDailyRecvBeanNum = 7\nstore.m_nCanRecvFriendBeanNumToday = 8\n"
                "store.m_nCanRecvMsgNumToday = 9\nstore.m_bFinish = true\nstore.m_nMaxPowerNum = 10\n"
                "store.m_nMaxDailySendBeanNum = 11\nstore.m_nCanSendBeanToday = 12\n"
                "info = MailMessageSendInfo()\ninfo.Uin = 1\nstore:SaveSendInfo(1, info)"),
            "");
  EXPECT_EQ(globalString("l11"), "false");
  EXPECT_EQ(globalString("lMax"), "true");
  EXPECT_EQ(globalString("l13"), "false");
  // Players 11 and 4294967295 came from the list. Marking the unknown player 12 as called made a
  // third entry, but merely asking about 13 did not.
  EXPECT_EQ(store->m_mapLazyPlayer.size(), 3u);
  EXPECT_EQ(globalNumber("summon"), 3);
  // The method and the property read the same number, as they do for the status below.
  EXPECT_EQ(globalString("maxId"), "44 44");
  EXPECT_EQ(globalString("status"), "2 2");
  EXPECT_TRUE(store->m_bFinish);

  // The daily limits back to their start; the mails, the other limits, status, ids and the
  // summon count stay.
  store->m_vecMailSysList.push_back(mailOf(1));
  ASSERT_EQ(run("store:resetAllInfo()"), "");
  // The reset puts 10 here and not the 0 of newly made mail data.
  EXPECT_EQ(store->m_nMaxDailyMsgNum, 10);
  EXPECT_EQ(store->m_nCoolDownTime_Bean, 86400u);
  EXPECT_EQ(store->m_nCoolDownTime_Heart, 86400u);
  EXPECT_EQ(store->m_nMaxDailyRecvBeanNum, 0);
  EXPECT_EQ(store->m_nCanRecvFriendBeanNumToday, -1);
  EXPECT_EQ(store->m_nCanRecvMsgNumToday, -1);
  EXPECT_FALSE(store->m_bFinish);
  // The send record saved by the script and the three player entries go with the limits.
  EXPECT_TRUE(store->m_mapSendInfoConf.empty());
  EXPECT_TRUE(store->m_mapLazyPlayer.empty());
  EXPECT_EQ(store->m_nMaxPowerNum, 10);
  EXPECT_EQ(store->m_nMaxDailySendBeanNum, 11);
  EXPECT_EQ(store->m_nCanSendBeanToday, 12);
  EXPECT_EQ(store->m_eMsgStatus, 2);
  EXPECT_EQ(store->m_iCurMaxID, 44);
  EXPECT_EQ(store->GetLeftSummonCount(), 3);
  EXPECT_EQ(store->m_vecMailSysList.size(), 1u);
  // Marking a player as called creates an entry even in an empty map, so the second call has
  // something to remove.
  ASSERT_EQ(run("store:SetLazyPlayerCalled(5)\nstore:ResetLazyPlayerInfo()"), "");
  EXPECT_TRUE(store->m_mapLazyPlayer.empty());

  // Twenty sample mails, 1020 down to 1001, in both lists.
  ASSERT_EQ(run("store:resetMailMessage()\nstore:TestData()\nfirst = store:getMailDataByMsgID(1020).uiSenderUin"), "");
  std::vector<int> ids;
  for (int id = 1020; id >= 1001; --id) ids.push_back(id);
  EXPECT_EQ(idsOf(store->m_vecMailFriList), ids);
  EXPECT_EQ(idsOf(store->m_vecMailSysList), ids);
  // Making the samples also sets this limit, which was -1 after the reset above.
  EXPECT_EQ(store->m_nCanRecvMsgNumToday, 5);
  // The sender of a mail that was not found would be 0, so this also proves that mail 1020 was
  // found.
  EXPECT_NE(globalNumber("first"), 0);
  // A send record in place of the list of players is refused.
  EXPECT_NE(run("store:SaveLazyPlayerInfo(info)"), "");
}

// Deletes mail data of both ownership forms from Lua, then tries the same on the store's, which
// has to fail with an error and leave the object usable.
TEST_F(DataMissionBindingsTest, OnlyAScriptsOwnMailDataIsDeleted) {
  LMMailData* store = LMDataManager::GetInstancePtr()->getMailData();
  share("store", store, "LMMailData");
  // The second object is deleted by hand although the collector owns it. Dropping the last
  // reference and forcing a collection brings out a second free here, inside the test, and not at
  // some later time.
  ASSERT_EQ(run("own = LMMailData:new()\nown:setMaxID(3)\nown:delete()\n"
                "collected = LMMailData:new_local()\ncollected:delete()\ncollected = nil\n"
                "collectgarbage('collect')"),
            "");
  // Searches for part of the message, because the error text may carry more around it, such as the
  // place in the script.
  EXPECT_NE(run("store:delete()").find("mail data is not the script's"), std::string::npos);
  // The store's mail data is still there and answers.
  store->setMaxID(9);
  ASSERT_EQ(run("id = store:getMaxID()"), "");
  EXPECT_EQ(globalNumber("id"), 9);
  store->setMaxID(0);
}

}  // namespace
