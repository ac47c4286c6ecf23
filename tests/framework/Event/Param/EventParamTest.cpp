// Event parameters: defaults, reset, texts by kind, and what each class's Clone copies.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Event/Param/LMEventParam.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMCheatReportParam.h"
#include "framework/Event/Param/LMEventParamBuff.h"
#include "framework/Event/Param/LMEventParamCountDown.h"
#include "framework/Event/Param/LMEventParamCountDownTimeUp.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "framework/Event/Param/LMEventParamUIChatMsgParamRsp.h"
#include "framework/Event/Param/LMEventParamUILocalMsg.h"
#include "framework/Event/Param/LMEventParamUIMissionCompletedRsp.h"
#include "framework/Event/Param/LMEventParamUIMissionNotRewardRsp.h"
#include "framework/Event/Param/LMEventParamUIMissionStatusRsp.h"
#include "framework/Event/Param/LMEventParamUIOtherMsgParamRsp.h"
#include "framework/Event/Param/LMEventShareMsg.h"
#include "framework/Event/Param/LMEventShareReport.h"

namespace {

using LMFramework::LMEventParam;
using LMFramework::LMEventParamBase;

// Checks the event parameter classes for what a new object holds, what reset and the setters leave
// behind, and which fields survive a copy. FillBase gives the base fields values that differ from
// the cleared state, so a field forgotten by reset or Clone shows up. The clones are covered by a
// table whose entries pair a function that builds a filled parameter with one that inspects the
// copy; a single test walks it and destroys the original before the check. What a clone carries
// differs from class to class, so an expected zero or empty string is as much a part of the
// contract as a copied value.
void FillBase(LMEventParamBase& p, void* pObject) {
  p.m_nResultID = 7;
  p.nParam1 = -1;
  p.nParam2 = 2;
  p.nParam3 = 3;
  p.unParam1 = 0xFFFFFFFFu;
  p.unParam2 = 5;
  // This value and the next need more than 32 bits, so a copy that passes through an int would
  // show.
  p.n64Param1 = INT64_C(-0x123456789A);
  p.n64Param2 = INT64_C(0x7FFFFFFFFFFF);
  p.fParam1 = 1.5f;
  p.fParam2 = -2.25f;
  p.bParam1 = true;
  // Set to true so that the false expected in the clone can only mean that Clone left this field
  // out.
  p.bParam2 = true;
  p.strParam1 = "one";
  p.strParam2 = "two";
  // Too long for the in-place buffer of the usual std::string, so the clone has to own heap memory
  // of its own.
  p.strParam3 = std::string(300, 'x');
  p.pParam = pObject;
  p.nReserved = 9;
}

// Covers the same 17 fields that FillBase sets. A field added to the class belongs in both
// helpers, or a reset that forgets it would still pass.
void ExpectCleared(const LMEventParamBase& p) {
  EXPECT_EQ(p.m_nResultID, 0);
  EXPECT_EQ(p.nParam1, 0);
  EXPECT_EQ(p.nParam2, 0);
  EXPECT_EQ(p.nParam3, 0);
  EXPECT_EQ(p.unParam1, 0u);
  EXPECT_EQ(p.unParam2, 0u);
  EXPECT_EQ(p.n64Param1, 0);
  EXPECT_EQ(p.n64Param2, 0);
  EXPECT_EQ(p.fParam1, 0.0f);
  EXPECT_EQ(p.fParam2, 0.0f);
  EXPECT_FALSE(p.bParam1);
  EXPECT_FALSE(p.bParam2);
  EXPECT_TRUE(p.strParam1.empty());
  EXPECT_TRUE(p.strParam2.empty());
  EXPECT_TRUE(p.strParam3.empty());
  EXPECT_EQ(p.pParam, nullptr);
  EXPECT_EQ(p.nReserved, 0);
}

TEST(EventParamBase, ConstructedAndResetAreCleared) {
  LMEventParamBase fresh;
  ExpectCleared(fresh);
  // Only its address matters: reset must drop the pointer, and object itself is never read.
  int object = 0;
  LMEventParamBase used;
  FillBase(used, &object);
  used.reset();
  ExpectCleared(used);
}

// Writes through each name and reads through the other. A value merely copied across at
// construction would fail both checks, so the two names have to share one storage.
TEST(EventParamBase, ResultSlotHasBothNames) {
  LMEventParamBase p;
  p.nResult = 42;
  EXPECT_EQ(p.m_nResultID, 42);
  p.m_nResultID = -3;
  EXPECT_EQ(p.nResult, -3);
}

TEST(EventParamBase, SetStringValueByKind) {
  // The three want fields are compared with strings that start as s1, s2 and s3, so each case
  // states which one changes and that the others do not.
  struct Case {
    int kind;
    const char* text;
    const char* want1;
    const char* want2;
    const char* want3;
  };
  // Kinds 1, 2 and 3 choose the string with that number; 4, 0 and -1 change nothing. A null text
  // clears the chosen string, as {1, nullptr} turns s1 into an empty one, and it must be caught
  // first because std::string cannot be built from a null pointer.
  const Case kCases[] = {
      {1, "a", "a", "s2", "s3"},  {2, "b", "s1", "b", "s3"},  {3, "c", "s1", "s2", "c"},   {2, "", "s1", "", "s3"},
      {4, "d", "s1", "s2", "s3"}, {0, "e", "s1", "s2", "s3"}, {-1, "f", "s1", "s2", "s3"}, {1, nullptr, "", "s2", "s3"},
  };
  for (const auto& c : kCases) {
    // A new object for each case keeps one case from hiding the effect of the one before.
    LMEventParamBase p;
    p.strParam1 = "s1";
    p.strParam2 = "s2";
    p.strParam3 = "s3";
    p.setStringValue(c.kind, c.text);
    EXPECT_EQ(p.strParam1, c.want1) << "kind " << c.kind;
    EXPECT_EQ(p.strParam2, c.want2) << "kind " << c.kind;
    EXPECT_EQ(p.strParam3, c.want3) << "kind " << c.kind;
  }
}

TEST(EventParamBase, CloneSharesThePointerAndNeverOwnsIt) {
  // The pointee is checked after the clone is gone: deleting the clone must not touch it.
  auto pObject = std::make_unique<std::string>("still here");
  LMEventParamBase p;
  FillBase(p, pObject.get());
  {
    std::unique_ptr<LMEventParam> pCopy(p.Clone());
    auto* pBase = dynamic_cast<LMEventParamBase*>(pCopy.get());
    ASSERT_NE(pBase, nullptr);
    EXPECT_EQ(pBase->pParam, pObject.get());
  }
  // Had the clone deleted pParam, this would read freed memory and pObject would delete the string
  // a second time.
  EXPECT_EQ(*pObject, "still here");
}

TEST(EventParamCheatReport, DefaultsAndADeepCloneOfTwoPlayers) {
  const LMCheatReportParam fresh{};
  EXPECT_EQ(fresh.sceneid, 0);
  // The one default among those checked here that is neither zero nor empty, so zeroing the object
  // would not be enough.
  EXPECT_EQ(fresh.reason1, -1);
  EXPECT_EQ(fresh.roundid, "");
  EXPECT_EQ(fresh.beportnum, 0);
  EXPECT_TRUE(fresh.zrnick.empty() && fresh.zruin.empty() && fresh.zropenid.empty() && fresh.zraccount.empty());

  auto source = std::make_unique<LMCheatReportParam>();
  source->sceneid = 1001;
  source->reason1 = 4;
  source->roundid = "R-9";
  // Set by hand to the number of entries in each of the four vectors; it is a field of its own
  // that has to be kept in step with them.
  source->beportnum = 2;
  source->zrnick = {"left", "right"};
  source->zruin = {10003, -5};
  source->zropenid = {"openLeft", "openRight"};
  source->zraccount = {2, 1};
  std::unique_ptr<LMEventParam> copy(source->Clone());
  // The source is changed and then destroyed, so the checks below pass only if the clone holds its
  // own vectors and strings.
  source->zrnick[0] = "changed";
  source.reset();
  const auto* clone = dynamic_cast<const LMCheatReportParam*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->sceneid, 1001);
  EXPECT_EQ(clone->reason1, 4);
  EXPECT_EQ(clone->roundid, "R-9");
  EXPECT_EQ(clone->beportnum, 2);
  EXPECT_EQ(clone->zrnick, (std::vector<std::string>{"left", "right"}));
  EXPECT_EQ(clone->zruin, (std::vector<int32_t>{10003, -5}));
  EXPECT_EQ(clone->zropenid, (std::vector<std::string>{"openLeft", "openRight"}));
  EXPECT_EQ(clone->zraccount, (std::vector<int32_t>{2, 1}));
}

TEST(EventParamGetReward, DefaultsAndReset) {
  LMFramework::LMEventParamGetReward p;
  EXPECT_EQ(p.fAutoCloseSec, -1.0f);
  EXPECT_EQ(p.nSourceID, nullptr);
  p.nItemCount = 2;
  // Lies beyond the nItemCount of 2, so a reset that clears only the counted entries would leave
  // the 5 behind.
  p.nItemID[3] = 5;
  p.strItemName[0] = "bean";
  p.fAutoCloseSec = 3.0f;
  p.strWelfareTips = "t";
  p.reset();
  EXPECT_EQ(p.nItemCount, 0);
  EXPECT_EQ(p.nItemID[3], 0);
  EXPECT_TRUE(p.strItemName[0].empty());
  // Goes back to -1 and not to 0: reset restores the constructed state, which is not all zeros.
  EXPECT_EQ(p.fAutoCloseSec, -1.0f);
  EXPECT_TRUE(p.strWelfareTips.empty());
}

TEST(EventParamBuff, Defaults) {
  auto p = std::make_unique<LMFramework::LMEventParamBuff>();
  // The clone case for this class relies on this -1 to tell a field that Clone left out from one
  // that was zeroed.
  EXPECT_EQ(p->m_nParam1, -1);
  EXPECT_EQ(p->m_nParam2, 0);
  EXPECT_EQ(p->m_nParam4, 0);
  // The last byte is checked because an initialisation that stops short of the end would miss it
  // first.
  EXPECT_EQ(p->m_szBuff[LMFramework::LMEventParamBuff::kBuffSize - 1], 0);
}

TEST(EventParamChat, Defaults) {
  NLogic::LMEventParamUIChatMsgParamRsp p;
  EXPECT_EQ(p.shHead1, -1);
  EXPECT_EQ(p.shHead2, -1);
  EXPECT_EQ(p.iSpeakerPlayerID, -1);
  EXPECT_EQ(p.iTargetValue, -1);
  EXPECT_EQ(p.shChatType, 0);
  EXPECT_EQ(p.shChatID, -1);
  // Has to start at 0, like shExtLen: Clone goes by these lengths to decide how many bytes of
  // acData and acExt to copy.
  EXPECT_EQ(p.shDataLen, 0);
  EXPECT_EQ(p.shExtLen, 0);
}

TEST(EventParamShareMsg, Defaults) {
  NLogic::LMEventShareMsg p;
  EXPECT_EQ(p.m_nShareKind, -1);
  EXPECT_EQ(p.m_nTemplateID, 0);
  // This count and m_ushCardLen tell Clone how much of the two arrays to copy, so a new message
  // has to start with both at 0.
  EXPECT_EQ(p.m_nTransparentCount, 0);
  EXPECT_EQ(p.m_ushCardLen, 0);
  EXPECT_TRUE(p.m_mapPosText.empty());
  EXPECT_TRUE(p.m_vecRecords.empty());
}

TEST(EventParamUILocalMsg, SetDataRefusesBadInput) {
  struct Case {
    const char* name;
    const void* data;
    int len;
    bool ok;
    int wantLen;
  };
  // The zero byte would end a C string, so a setData that measured the text instead of using len
  // would keep one byte and not two.
  const char kBytes[] = {1, 0};
  // A refused call leaves the earlier contents in place, hence the wanted length of 1. A null
  // pointer is accepted only together with length 0, which empties the object.
  const Case kCases[] = {
      {"two bytes", kBytes, 2, true, 2},
      {"negative", kBytes, -1, false, 1},
      {"null with length", nullptr, 3, false, 1},
      {"empty", nullptr, 0, true, 0},
  };
  for (const auto& c : kCases) {
    NLogic::LMEventParamUILocalMsg p;
    const char one = 9;
    // With one byte stored beforehand, getLength tells the outcomes apart: 1 for refused, 0 for
    // emptied, 2 for replaced.
    ASSERT_TRUE(p.setData(&one, 1));
    EXPECT_EQ(p.setData(c.data, c.len), c.ok) << c.name;
    EXPECT_EQ(p.getLength(), c.wantLen) << c.name;
    // Keeps the null pointer of the empty case away from memcmp, which does not allow one even for
    // zero bytes.
    if (c.ok && c.wantLen > 0) {
      EXPECT_EQ(std::memcmp(p.getData(), c.data, c.wantLen), 0) << c.name;
    }
  }
}

TEST(EventParamUIOtherMsg, SetDataIsBoundedByItsBlock) {
  auto p = std::make_unique<NLogic::LMEventParamUIOtherMsgParamRsp>();
  // One byte more than the block holds. The whole text must be refused, not cut short, while
  // exactly kMaxDataLen bytes still fit.
  std::string big(NLogic::LMEventParamUIOtherMsgParamRsp::kMaxDataLen + 1, 'z');
  EXPECT_FALSE(p->setData(big.data(), static_cast<int>(big.size())));
  // The object is new at this point, so 0 shows that the refused call stored nothing.
  EXPECT_EQ(p->m_nDataLen, 0);
  EXPECT_TRUE(p->setData(big.data(), NLogic::LMEventParamUIOtherMsgParamRsp::kMaxDataLen));
  EXPECT_EQ(p->m_nDataLen, NLogic::LMEventParamUIOtherMsgParamRsp::kMaxDataLen);
  EXPECT_FALSE(p->setData(big.data(), -4));
}

// The three ways of copying this class give different results. Clone leaves out the fourth and
// fifth text, the reserved bytes, the extras and the records; copy construction takes those fields
// but not the result slot; assignment takes the result slot as well. Replacing one with another
// therefore changes what a receiver sees.
TEST(EventParamShareMsg, CopyConstructionAndAssignment) {
  NLogic::LMEventShareMsg src;
  src.m_nResultID = 5;
  src.m_nTemplateID = 3;
  src.m_strText4 = "four";
  src.m_strExtra2 = "extra";
  src.m_acReserved[1] = 7;
  src.m_nExtra = 11;
  src.m_vecRecords = {1, 2};
  // The count is still 0, so this entry lies beyond it. Copy construction takes the whole array
  // all the same, where Clone stops at the count.
  src.m_aiTransparent[19] = 19;

  NLogic::LMEventShareMsg built(src);
  EXPECT_EQ(built.m_nResultID, 0);  // construction leaves the value slot
  EXPECT_EQ(built.m_strText4, "four");
  EXPECT_EQ(built.m_strExtra2, "extra");
  EXPECT_EQ(built.m_acReserved[1], 7);
  EXPECT_EQ(built.m_nExtra, 11);
  EXPECT_EQ(built.m_vecRecords.size(), 2u);
  EXPECT_EQ(built.m_aiTransparent[19], 19);

  NLogic::LMEventShareMsg assigned;
  assigned = src;
  EXPECT_EQ(assigned.m_nResultID, 5);  // assignment copies it
  EXPECT_EQ(assigned.m_strText4, "four");
  EXPECT_EQ(assigned.m_vecRecords.size(), 2u);
}

// Here copy construction does go by the count. The entries are 100 to 119 and m_shCount is 2, so
// built holds 100, 101 and then zeros, while assignment takes the array whole.
TEST(EventParamShareReport, CopyConstructionAndAssignment) {
  NLogic::LMEventShareReport src;
  src.m_nResultID = 4;
  src.m_shCount = 2;
  for (int i = 0; i < NLogic::LMEventShareReport::kMaxValues; ++i) src.m_auValues[i] = 100u + i;
  src.m_cCanReward = 1;
  src.m_shShareKind = 1;

  NLogic::LMEventShareReport built(src);
  EXPECT_EQ(built.m_nResultID, 0);
  EXPECT_EQ(built.m_shCount, 2);
  EXPECT_EQ(built.m_auValues[1], 101u);
  EXPECT_EQ(built.m_auValues[2], 0u);  // only the counted entries
  EXPECT_EQ(built.m_cCanReward, 1);
  EXPECT_EQ(built.m_shShareKind, 1);

  NLogic::LMEventShareReport assigned;
  assigned = src;
  EXPECT_EQ(assigned.m_nResultID, 4);
  EXPECT_EQ(assigned.m_auValues[19], 119u);  // all 20 entries
}

// One case per parameter class: fill it, clone it, and check what the copy holds.
struct CloneCase {
  // Shown with each failure through SCOPED_TRACE, since the check functions do not know which case
  // they serve.
  const char* name;
  // Hands the object over as its base class, so the test reaches Clone by a virtual call, as the
  // event queue does with what it is given.
  std::function<std::unique_ptr<LMEventParam>()> make;
  // Receives the base class only; where a derived field is wanted, As has to establish the real
  // class first.
  std::function<void(const LMEventParam& copy)> check;
};

// Turns the base reference into the class a case expects. The pointer form of dynamic_cast gives
// null on a mismatch, where the reference form would throw and end the test without naming the
// cause.
template <class T>
const T& As(const LMEventParam& p) {
  const T* pT = dynamic_cast<const T*>(&p);
  EXPECT_NE(pT, nullptr) << "clone has the wrong class";
  // EXPECT lets the function go on after a mismatch, so there must still be something to return. A
  // static object outlives the call; it also means T needs a default constructor. An ASSERT is not
  // possible here, because it works only in functions that return void.
  static T s_empty;
  return pT ? *pT : s_empty;
}

// Only its address is used, as a pointer that has to come through Clone unchanged. It stands
// outside the table because the lambdas there capture nothing.
int g_object = 0;

// The checks name fields that must be copied and also fields that must come back with their
// constructed value. When a class gains a field, its entry here should say which of the two
// applies.
const CloneCase kCloneCases[] = {
    {"LMEventParam",
     [] {
       auto p = std::make_unique<LMEventParam>();
       // The base class carries the result slot over. Several derived classes below do not, so
       // this cannot be taken for granted.
       p->m_nResultID = 12;
       return p;
     },
     [](const LMEventParam& c) { EXPECT_EQ(c.m_nResultID, 12); }},
    {"LMEventParamBase",
     [] {
       auto p = std::make_unique<LMEventParamBase>();
       FillBase(*p, &g_object);
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<LMEventParamBase>(c);
       EXPECT_EQ(p.m_nResultID, 7);
       EXPECT_EQ(p.nParam1, -1);
       EXPECT_EQ(p.nParam2, 2);
       EXPECT_EQ(p.nParam3, 3);
       EXPECT_EQ(p.unParam1, 0xFFFFFFFFu);
       EXPECT_EQ(p.unParam2, 5u);
       EXPECT_EQ(p.n64Param1, INT64_C(-0x123456789A));
       EXPECT_EQ(p.n64Param2, INT64_C(0x7FFFFFFFFFFF));
       EXPECT_EQ(p.fParam1, 1.5f);
       EXPECT_EQ(p.fParam2, -2.25f);
       EXPECT_TRUE(p.bParam1);
       EXPECT_FALSE(p.bParam2);  // never copied
       EXPECT_EQ(p.strParam1, "one");
       EXPECT_EQ(p.strParam2, "two");
       EXPECT_EQ(p.strParam3, std::string(300, 'x'));
       EXPECT_EQ(p.pParam, &g_object);
       EXPECT_EQ(p.nReserved, 9);
     }},
    {"LMEventParamGetReward",
     [] {
       auto p = std::make_unique<LMFramework::LMEventParamGetReward>();
       p->m_nResultID = 1;
       p->nSourceID = &g_object;
       p->nItemCount = 4;
       for (int i = 0; i < 4; ++i) {
         // The three values differ in every entry, for example 13, 40000004 and item3 for i = 3,
         // so swapped or repeated entries are caught.
         p->nItemNum[i] = 10 + i;
         p->nItemID[i] = 40000001 + i;
         p->strItemName[i] = "item" + std::to_string(i);
       }
       p->nBonusPercent = 20;
       p->strDesc = "desc";
       p->nShowType = 5;
       p->nShowParam = 6;
       p->fAutoCloseSec = 3.0f;
       p->strExtra = "x";
       p->bWelfareReward = 1;
       p->strWelfareIcon = "icon";
       p->strWelfareName = "name";
       p->strWelfareTips = "tips";
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<LMFramework::LMEventParamGetReward>(c);
       EXPECT_EQ(p.m_nResultID, 1);
       EXPECT_EQ(p.nSourceID, &g_object);
       EXPECT_EQ(p.nItemCount, 4);
       for (int i = 0; i < 4; ++i) {
         EXPECT_EQ(p.nItemNum[i], 10 + i);
         EXPECT_EQ(p.nItemID[i], 40000001 + i);
         EXPECT_EQ(p.strItemName[i], "item" + std::to_string(i));
       }
       EXPECT_EQ(p.nBonusPercent, 20);
       EXPECT_EQ(p.strDesc, "desc");
       EXPECT_EQ(p.nShowType, 5);
       EXPECT_EQ(p.nShowParam, 6);
       EXPECT_EQ(p.fAutoCloseSec, 3.0f);
       EXPECT_EQ(p.strExtra, "x");
       EXPECT_EQ(p.bWelfareReward, 1);
       EXPECT_EQ(p.strWelfareIcon, "icon");
       EXPECT_EQ(p.strWelfareName, "name");
       EXPECT_EQ(p.strWelfareTips, "tips");
     }},
    {"LMEventParamCountDown",
     [] {
       auto p = std::make_unique<LMFramework::LMEventParamCountDown>();
       // Filled in only to be lost: the clone has to come back with 0 here while it keeps the two
       // fields below.
       p->m_nResultID = 3;
       p->m_nRemainSeconds = 59;
       p->m_nCountDownID = 4;
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<LMFramework::LMEventParamCountDown>(c);
       EXPECT_EQ(p.m_nRemainSeconds, 59);
       EXPECT_EQ(p.m_nCountDownID, 4);
       EXPECT_EQ(p.m_nResultID, 0);
     }},
    {"LMEventParamCountDownTimeUp",
     [] {
       auto p = std::make_unique<LMFramework::LMEventParamCountDownTimeUp>();
       p->m_vecCountDownIDs = {1, 5, 9};
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<LMFramework::LMEventParamCountDownTimeUp>(c);
       EXPECT_EQ(p.m_vecCountDownIDs, (std::vector<int32_t>{1, 5, 9}));
     }},
    {"LMEventParamBuff",
     [] {
       auto p = std::make_unique<LMFramework::LMEventParamBuff>();
       p->m_nResultID = 2;
       // All four numbers are filled, but only m_nParam2 and the buffer reach the clone. This one
       // returns to -1, and the third and fourth return to 0.
       p->m_nParam1 = 11;
       p->m_nParam2 = 22;
       p->m_nParam3 = 33;
       p->m_nParam4 = 44;
       p->m_szBuff[16] = 0xAB;
       // The last byte catches a copy that ends one byte early.
       p->m_szBuff[LMFramework::LMEventParamBuff::kBuffSize - 1] = 0xCD;
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<LMFramework::LMEventParamBuff>(c);
       EXPECT_EQ(p.m_nParam1, -1);  // keeps the constructed value
       EXPECT_EQ(p.m_nParam2, 22);
       EXPECT_EQ(p.m_nParam3, 0);
       EXPECT_EQ(p.m_nParam4, 0);
       EXPECT_EQ(p.m_nResultID, 0);
       EXPECT_EQ(p.m_szBuff[16], 0xAB);
       EXPECT_EQ(p.m_szBuff[LMFramework::LMEventParamBuff::kBuffSize - 1], 0xCD);
     }},
    {"LMEventParamUILocalMsg",
     [] {
       auto p = std::make_unique<NLogic::LMEventParamUILocalMsg>();
       p->m_nResultID = 8;
       const unsigned char kTrust[] = {2, 1};
       p->setData(kTrust, 2);
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<NLogic::LMEventParamUILocalMsg>(c);
       EXPECT_EQ(p.m_nResultID, 8);
       // An ASSERT, because with a wrong length the two reads below could go past the end of the
       // data.
       ASSERT_EQ(p.getLength(), 2);
       EXPECT_EQ(p.getData()[0], 2);
       EXPECT_EQ(p.getData()[1], 1);
     }},
    {"LMEventParamUILocalMsg empty", [] { return std::make_unique<NLogic::LMEventParamUILocalMsg>(); },
     [](const LMEventParam& c) {
       const auto& p = As<NLogic::LMEventParamUILocalMsg>(c);
       EXPECT_EQ(p.getLength(), 0);
       // With nothing stored, the clone has no buffer at all, so readers must look at the length
       // before they use the pointer.
       EXPECT_EQ(p.getData(), nullptr);
     }},
    {"LMEventParamUIOtherMsgParamRsp",
     [] {
       auto p = std::make_unique<NLogic::LMEventParamUIOtherMsgParamRsp>();
       p->m_nResultID = -1;
       p->m_cFlag = 1;
       p->m_nValue = 77;
       // The length is given by hand since the text contains zero bytes; strlen would stop after
       // the first byte and answer 1.
       p->setData("\x03\x00\x00\x00", 4);
       p->m_szData[4] = 0x55;  // beyond the length: not copied
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<NLogic::LMEventParamUIOtherMsgParamRsp>(c);
       EXPECT_EQ(p.m_nResultID, -1);
       EXPECT_EQ(p.m_cFlag, 1);
       EXPECT_EQ(p.m_nValue, 77);
       EXPECT_EQ(p.m_nDataLen, 4);
       EXPECT_EQ(p.m_szData[0], 3);
       EXPECT_EQ(p.m_szData[4], 0);
     }},
    {"LMEventParamUIOtherMsgParamRsp corrupt length",
     [] {
       auto p = std::make_unique<NLogic::LMEventParamUIOtherMsgParamRsp>();
       // Written straight into the field, past the check in setData. Clone has to cut the length
       // to kMaxDataLen before using it, as a copy of 1 << 30 bytes would run far past the block.
       p->m_nDataLen = 1 << 30;
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<NLogic::LMEventParamUIOtherMsgParamRsp>(c);
       EXPECT_EQ(p.m_nDataLen, NLogic::LMEventParamUIOtherMsgParamRsp::kMaxDataLen);
     }},
    {"LMEventParamUIChatMsgParamRsp",
     [] {
       auto p = std::make_unique<NLogic::LMEventParamUIChatMsgParamRsp>();
       p->m_nResultID = 6;
       p->shHead1 = 1;
       p->shHead2 = 2;
       p->iSpeakerPlayerID = 1234;
       p->iTargetValue = 5678;
       p->shChatType = 7;
       p->shChatID = 9;
       // Both arrays are filled to the end and the lengths then set lower. In the clone, indices
       // 299 and 9 are the last copied bytes, and 300 and 10 must be zero.
       std::memset(p->acData, 'd', sizeof(p->acData));
       std::memset(p->acExt, 'e', sizeof(p->acExt));
       p->shDataLen = 300;
       p->shExtLen = 10;
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<NLogic::LMEventParamUIChatMsgParamRsp>(c);
       EXPECT_EQ(p.m_nResultID, 0);
       EXPECT_EQ(p.shHead1, 1);
       EXPECT_EQ(p.shHead2, 2);
       EXPECT_EQ(p.iSpeakerPlayerID, 1234);
       EXPECT_EQ(p.iTargetValue, 5678);
       EXPECT_EQ(p.shChatType, 7);
       EXPECT_EQ(p.shChatID, 9);
       EXPECT_EQ(p.shDataLen, 300);
       EXPECT_EQ(p.shExtLen, 10);
       EXPECT_EQ(p.acData[299], 'd');
       EXPECT_EQ(p.acData[300], 0);
       EXPECT_EQ(p.acExt[9], 'e');
       EXPECT_EQ(p.acExt[10], 0);
     }},
    {"LMEventParamUIChatMsgParamRsp corrupt lengths",
     [] {
       auto p = std::make_unique<NLogic::LMEventParamUIChatMsgParamRsp>();
       p->shDataLen = 30000;
       // A negative length becomes 0. Passed on to a byte copy as an unsigned size, -5 would turn
       // into an enormous number. The overlong one above is cut to kMaxDataLen instead.
       p->shExtLen = -5;
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<NLogic::LMEventParamUIChatMsgParamRsp>(c);
       EXPECT_EQ(p.shDataLen, NLogic::LMEventParamUIChatMsgParamRsp::kMaxDataLen);
       EXPECT_EQ(p.shExtLen, 0);
     }},
    {"LMEventParamUIMissionStatusRsp",
     [] {
       auto p = std::make_unique<NLogic::LMEventParamUIMissionStatusRsp>();
       p->m_nResultID = 3;
       p->m_nStatus = 2;
       // The low 32 bits are all zero, so a copy cut to 32 bits would arrive as 0.
       p->m_n64Value = INT64_C(1) << 40;
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<NLogic::LMEventParamUIMissionStatusRsp>(c);
       EXPECT_EQ(p.m_nResultID, 0);
       EXPECT_EQ(p.m_nStatus, 2);
       EXPECT_EQ(p.m_n64Value, INT64_C(1) << 40);
     }},
    {"LMEventParamUIMissionCompletedRsp",
     [] {
       auto p = std::make_unique<NLogic::LMEventParamUIMissionCompletedRsp>();
       // This class keeps the result slot, while the mission status class above drops it.
       p->m_nResultID = 3;
       p->m_nMissionID = 852;
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<NLogic::LMEventParamUIMissionCompletedRsp>(c);
       EXPECT_EQ(p.m_nResultID, 3);
       EXPECT_EQ(p.m_nMissionID, 852);
     }},
    {"LMEventParamUIMissionNotRewardRsp",
     [] {
       auto p = std::make_unique<NLogic::LMEventParamUIMissionNotRewardRsp>();
       p->m_nResultID = 1;
       // Not in ascending order, so the comparison also shows that the clone keeps the sequence.
       p->m_vecMissionIDs = {3, 1, 2};
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<NLogic::LMEventParamUIMissionNotRewardRsp>(c);
       EXPECT_EQ(p.m_nResultID, 1);
       EXPECT_EQ(p.m_vecMissionIDs, (std::vector<int32_t>{3, 1, 2}));
     }},
    {"LMEventShareMsg",
     [] {
       auto p = std::make_unique<NLogic::LMEventShareMsg>();
       p->m_nResultID = 9;
       p->m_nShareKind = 2;
       p->m_nTemplateID = 31;
       p->m_cCanReward = 1;
       p->m_strTitle = "title";
       p->m_strDesc = "desc";
       p->m_strRewardDesc = "reward";
       // From here on, some fields are filled only to show that Clone leaves them behind: this
       // text and the next, the reserved bytes, the extras and the records.
       p->m_strText4 = "four";
       p->m_strText5 = "five";
       p->m_nTransparentCount = 3;
       // Every entry gets its index plus one although the count is 3, so the clone must hold 1, 2,
       // 3 and then zeros.
       for (int i = 0; i < NLogic::LMEventShareMsg::kMaxTransparent; ++i) p->m_aiTransparent[i] = i + 1;
       p->m_acReserved[0] = 1;
       p->m_ushCardLen = 5;
       // Filled to the end with a length of 5, so index 4 is the last byte copied and index 5 must
       // be zero.
       std::memset(p->m_acCards, 0x33, sizeof(p->m_acCards));
       p->m_mapPosText = {{1, "a"}, {2, "b"}};
       p->m_nExtra = 4;
       p->m_strExtra1 = "e1";
       p->m_strExtra2 = "e2";
       p->m_vecRecords = {8};
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<NLogic::LMEventShareMsg>(c);
       EXPECT_EQ(p.m_nResultID, 0);
       EXPECT_EQ(p.m_nShareKind, 2);
       EXPECT_EQ(p.m_nTemplateID, 31);
       EXPECT_EQ(p.m_cCanReward, 1);
       EXPECT_EQ(p.m_strTitle, "title");
       EXPECT_EQ(p.m_strDesc, "desc");
       EXPECT_EQ(p.m_strRewardDesc, "reward");
       EXPECT_TRUE(p.m_strText4.empty());
       EXPECT_TRUE(p.m_strText5.empty());
       EXPECT_EQ(p.m_nTransparentCount, 3);
       EXPECT_EQ(p.m_aiTransparent[2], 3);
       EXPECT_EQ(p.m_aiTransparent[3], 0);  // only the counted entries
       EXPECT_EQ(p.m_acReserved[0], 0);
       EXPECT_EQ(p.m_ushCardLen, 5);
       EXPECT_EQ(p.m_acCards[4], 0x33);
       EXPECT_EQ(p.m_acCards[5], 0);
       EXPECT_EQ(p.m_mapPosText.size(), 2u);
       EXPECT_EQ(p.m_nExtra, 0);
       EXPECT_TRUE(p.m_strExtra1.empty());
       EXPECT_TRUE(p.m_strExtra2.empty());
       EXPECT_TRUE(p.m_vecRecords.empty());
     }},
    {"LMEventShareMsg corrupt counts",
     [] {
       auto p = std::make_unique<NLogic::LMEventShareMsg>();
       // Both counts are larger than their arrays. Clone has to limit the count it stores as well
       // as the amount it copies, or the next reader would run past the end in its place.
       p->m_nTransparentCount = 1000;
       p->m_ushCardLen = 60000;
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<NLogic::LMEventShareMsg>(c);
       EXPECT_EQ(p.m_nTransparentCount, NLogic::LMEventShareMsg::kMaxTransparent);
       EXPECT_EQ(p.m_ushCardLen, NLogic::LMEventShareMsg::kMaxCards);
     }},
    {"LMEventShareReport",
     [] {
       auto p = std::make_unique<NLogic::LMEventShareReport>();
       p->m_nResultID = 2;
       p->m_shCount = 2;
       // All entries are 7 but the count is 2, so a 7 at index 2 of the clone would mean that the
       // count was ignored.
       for (int i = 0; i < NLogic::LMEventShareReport::kMaxValues; ++i) p->m_auValues[i] = 7u;
       p->m_cCanReward = 1;
       p->m_shShareKind = 1;
       return p;
     },
     [](const LMEventParam& c) {
       const auto& p = As<NLogic::LMEventShareReport>(c);
       EXPECT_EQ(p.m_nResultID, 0);
       EXPECT_EQ(p.m_shCount, 2);
       EXPECT_EQ(p.m_auValues[1], 7u);
       EXPECT_EQ(p.m_auValues[2], 0u);
       EXPECT_EQ(p.m_cCanReward, 1);
       EXPECT_EQ(p.m_shShareKind, 1);
     }},
};

TEST(EventParamClone, EveryClassCopiesWhatItShould) {
  for (const auto& c : kCloneCases) {
    // Names the case in failures reported from As and from the check functions too.
    SCOPED_TRACE(c.name);
    std::unique_ptr<LMEventParam> pOriginal = c.make();
    std::unique_ptr<LMEventParam> pCopy(pOriginal->Clone());
    // The lines below dereference the copy, so a null one has to end the test here; the remaining
    // cases are then not run.
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy.get(), pOriginal.get());
    // The copy is checked after the original is gone: it must own everything it holds.
    pOriginal.reset();
    // An ASSERT that fails inside a check leaves only that function, and the loop goes on with the
    // next case.
    c.check(*pCopy);
  }
}

}  // namespace
