// Share offers and reports, the storage tank's notices and the mission treasure boxes, played
// through the real facade and registry of the table kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PingoShareData.h"
#include "Data/Sub/RemindWareData.h"
#include "GameLogic/Logic/BehaviorPingoShare.h"
#include "GameLogic/Logic/BehaviorStorageTank.h"
#include "GameLogic/Logic/BehaviorTreasurePackage.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LocalEventSender.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventShareReport.h"
#include "gen/GameLogic/MRMissionTreasureRewardPara/MRMissionTreasureRewardPara.h"
#include "gen/GameLogic/MRReactRtiMsgPara/MRReactRtiMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Transaction/GameSvrBytes.h"
#include "support/PackedBody.h"
#include "support/TableKit.h"

namespace {

using NLogic::CBehaviorPingoShare;
using NLogic::CBehaviorTreasurePackage;
namespace Rti = MRReactRtiMsgPara;
namespace Box = MRMissionTreasureRewardPara;

// Each byte goes through uint8_t before it is widened, so a byte of 0x80 or more isn't
// sign-extended over its neighbours. FF FF FF FF reads as -1. The caller must make sure that at +
// 3 is still inside the string.
int32_t ReadBe32(const std::string& s, size_t at) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8) |
                              static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])));
}

// Local events of these ids, with what their parameter said while it lived.
class ShareLocalTap : public IEventHandler {
public:
  // Subscribes at construction, so a tap has to exist before the message whose events it should
  // catch is injected.
  explicit ShareLocalTap(std::initializer_list<int> ids) {
    for (int id : ids) subscribeEvent(id, this, &ShareLocalTap::on);
  }
  std::vector<std::string> seen;

private:
  void on(int id, LMFramework::LMEventParam* param) {
    std::string line = std::to_string(id);
    // A parameter of another type, or none, leaves the bare id. The values are copied into text
    // here because the parameter need not outlive the dispatch.
    if (auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(param)) {
      line += " b" + std::to_string(p->bParam1) + " n" + std::to_string(p->nParam1) + "/" + std::to_string(p->nParam2);
    }
    seen.push_back(line);
  }
};

// The unit's owner: global events are described while their parameter lives.
class ShareSender : public LMFramework::ILocalEventSender {
public:
  void sendLocalEvent(int id, LMFramework::LMEventParam*) override { seen.push_back("local " + std::to_string(id)); }
  void sendGlobalEvent(int type, int id, LMFramework::LMEventParam* param, const std::string& target) override {
    std::string line = target + " " + std::to_string(type) + "/" + std::to_string(id);
    auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    if (p != nullptr) {
      line += " result " + std::to_string(p->m_nResultID);
      if (!p->strParam1.empty()) line += " text " + p->strParam1;
      // pParam carries no type of its own, so the event id decides how it is read. For this id it
      // is a std::map, which iterates in ascending item id whatever order the server used.
      if (p->pParam != nullptr && id == LM_EV_LGE_REWARD_DROP_ITEM) {
        for (const auto& [item, count] : *static_cast<std::map<int, int>*>(p->pParam))
          line += " " + std::to_string(item) + "x" + std::to_string(count);
      }
      // Under other ids a set pParam is read as a TreasurePackage. A unit that sends something
      // else there needs its own branch here, or the cast would read foreign memory.
      if (p->pParam != nullptr && id != LM_EV_LGE_REWARD_DROP_ITEM) {
        const auto* package = static_cast<TreasurePackage*>(p->pParam);
        // Logs the length of the description instead of its text, which keeps a 256-byte
        // description down to "package[256]" in the expected lines.
        line += " package[" + std::to_string(package->strDescribe.size()) + "]";
        for (const auto& reward : package->vecPackage)
          line += " " + std::to_string(reward.iItemID) + "x" + std::to_string(reward.iItemCount);
      }
    }
    seen.push_back(line);
  }
  std::vector<std::string> seen;
};

class ShareAndTreasureTest : public ::testing::Test {
protected:
  // Fills in the login and client values that the share report and the open-box request are later
  // checked against, such as account type 2 and client type 5. The share records sit in a
  // singleton that outlives a test, so they are reset here to let the record counts start at zero.
  ShareAndTreasureTest() {
    kit.sdk().loginResult.nAccountType = 2;
    kit.sdk().userInfo.dwClientType = 5;
    kit.facade().setOpenId("OPENID42");
    kit.facade().setOpenKey("KEY");
    kit.facade().setPf("desktop");
    kit.facade().setPayToken("PAY");
    LMDataManager::GetInstancePtr()->getPingoShareData()->reset();
  }

  // Makes the unit by name through the maker table and gives back null when the table yields a
  // different class. The sender is set before onEnter so that it is in place for whatever the unit
  // does on entering. The unit stays owned by the units list, and the returned pointer is just a
  // view of it.
  template <class Unit>
  Unit* make(const char* name) {
    units.emplace_back(NLogic::MakeLogicUnit(name));
    auto* unit = dynamic_cast<Unit*>(units.back().get());
    if (unit != nullptr) {
      unit->setLocalEventSender(&sender);
      unit->onEnter();
    }
    return unit;
  }

  // Counts exact matches in the SDK's call log. The log isn't cleared in these tests, so the
  // number is a running total: a unit entered twice counts 2.
  size_t registrations(int id) {
    const auto& calls = kit.sdk().log.calls;
    return static_cast<size_t>(
        std::count(calls.begin(), calls.end(), "RegisterTransparentNotifyMsgId(" + std::to_string(id) + ")"));
  }

  // Members are destroyed in reverse order: the units go first, then the sender they point to,
  // then the kit. Moving units above the other two would leave live units with a dead sender.
  tablekit::TableKit kit;
  ShareSender sender;
  std::vector<std::unique_ptr<LMFramework::CLogicUnit>> units;
};

// ---------------------------------------------------------------- sharing

Rti::CNotifyShareInfo ShareOffer(std::vector<int32_t> params, const std::string& rewardDesc) {
  Rti::CNotifyShareInfo offer;
  // Each text and list travels as a length plus a fixed array, and nothing here checks the bounds.
  // Callers must keep params and rewardDesc within the arrays of the message.
  offer.nTransparentParamLen = static_cast<int16_t>(params.size());
  std::copy(params.begin(), params.end(), offer.TransparentparamList);
  offer.iTemplateId = 77;
  offer.nCanReward = 1;
  offer.nShareToLanYardTitleLen = 5;
  std::memcpy(offer.szShareToLanYardTitle, "Title", 5);
  offer.nShareToLanYardInfoTextLen = 4;
  std::memcpy(offer.szShareToLanYardInfoText, "Desc", 4);
  offer.nRewardDescTextLen = static_cast<int16_t>(rewardDesc.size());
  std::memcpy(offer.szRewardDescText, rewardDesc.data(), rewardDesc.size());
  offer.nCardSetLen = 3;
  std::memcpy(offer.szCardSet, "\x01\x02\x35", 3);
  offer.nClientDisplayMetaLen = 2;
  offer.astClientDisplayMetaList[0].nPosition = 4;
  offer.astClientDisplayMetaList[0].nDisplayTextLen = 2;
  std::memcpy(offer.astClientDisplayMetaList[0].szDisplayText, "p4", 2);
  offer.astClientDisplayMetaList[1].nPosition = 9;
  // The second entry has position 9 and a zero length, to show that an empty text still makes a
  // map entry and isn't dropped.
  offer.astClientDisplayMetaList[1].nDisplayTextLen = 0;
  return offer;
}

TEST_F(ShareAndTreasureTest, ShareOffersBecomeRecordsAndTellTheUI) {
  auto* share = make<CBehaviorPingoShare>(CBehaviorPingoShare::kUnitName);
  ASSERT_NE(share, nullptr) << "the maker table makes the real unit";
  EXPECT_EQ(registrations(31902), 1u);
  // The tap listens to this one id, so each line it records starts with 100486 and its size is the
  // number of offers announced.
  ShareLocalTap tap{LM_EV_UI_SHARE_EMISSION};

  struct Case {
    std::vector<int32_t> params;
    std::string rewardDesc;
    bool emission;
  };
  // The flag is expected to be 1 without parameters or with a first parameter of 0, and 0 when the
  // first parameter is 5. The second values, 6 and 9, make no difference to it.
  const Case kCases[] = {{{}, "", true}, {{5, 6}, "Beans", false}, {{0, 9}, "x", true}};
  LMPingoShareData* shares = LMDataManager::GetInstancePtr()->getPingoShareData();
  for (const Case& c : kCases) {
    Rti::CNotifyShareInfo offer = ShareOffer(c.params, c.rewardDesc);
    kit.injectServerMsg(31902, lmtest::PackedChecked(offer));
    // Stops the test before back(), which is undefined on an empty vector.
    ASSERT_FALSE(tap.seen.empty());
    EXPECT_EQ(tap.seen.back(), std::string("100486 b") + (c.emission ? "1" : "0") + " n0/0");
    // Records pile up across the cases and the newest is at the back. That is why the count after
    // the loop is 3.
    const LMShareInfo& info = shares->m_queShareInfo.back();
    EXPECT_EQ(info.iTemplateId, 77);
    EXPECT_EQ(info.bCanReward, 1);
    EXPECT_EQ(info.strTitle, "Title");
    EXPECT_EQ(info.strDesc, "Desc");
    EXPECT_EQ(info.strRewardDesc, c.rewardDesc);
    EXPECT_EQ(info.nTransParamCount, static_cast<int>(c.params.size()));
    // Compares as many values as the case has, so it holds trivially for the empty list. The count
    // check before it covers a wrong length.
    EXPECT_TRUE(std::equal(c.params.begin(), c.params.end(), info.aiTransParam));
    // The string is built from the record's own card length, so a wrong length fails here as well
    // as a wrong byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.acCards), static_cast<size_t>(info.shCardLen)),
              "\x01\x02\x35");
    EXPECT_EQ(info.mapPosText, (std::map<int32_t, std::string>{{4, "p4"}, {9, ""}}));
  }
  EXPECT_EQ(shares->getShareInfoCount(), 3u);

  // No body: nothing.
  kit.injectServerFailure(31902, 3);
  // The count stays at the three from the loop, so the failure raised no event.
  EXPECT_EQ(tap.seen.size(), 3u);
}

TEST_F(ShareAndTreasureTest, AnUnknownExtensionIsSkippedAndTheOfferStillDecodes) {
  make<CBehaviorPingoShare>(CBehaviorPingoShare::kUnitName);
  ShareLocalTap tap{LM_EV_UI_SHARE_EMISSION};
  Rti::CNotifyShareInfo offer = ShareOffer({}, "R");
  std::string body = lmtest::PackedChecked(offer);
  // The packed extension (type 0, no value) replaced by a type 7 with ten bytes.
  body.resize(body.size() - 4);
  // Type and length are two bytes each, which makes the four bytes cut off above. The new
  // extension takes 2 + 2 + 10 = 14 bytes. Its length field must match the filler, since that is
  // what lets a reader step over an unknown type.
  body += gamebytes::Be16(7) + gamebytes::Be16(10) + std::string(10, '\x7f');
  kit.injectServerMsg(31902, body);
  ASSERT_EQ(tap.seen.size(), 1u);
  const LMShareInfo& info = LMDataManager::GetInstancePtr()->getPingoShareData()->m_queShareInfo.back();
  EXPECT_EQ(info.strRewardDesc, "R");
  // Both position texts are still present, so the foreign extension did not disturb the list
  // either.
  EXPECT_EQ(info.mapPosText.size(), 2u);
}

TEST_F(ShareAndTreasureTest, ShareReportsSendTheReportedValues) {
  auto* share = make<CBehaviorPingoShare>(CBehaviorPingoShare::kUnitName);
  ASSERT_NE(share, nullptr);
  NLogic::LMEventShareReport report;
  report.m_shCount = 3;
  report.m_auValues[0] = 11;
  report.m_auValues[1] = 22;
  // The largest unsigned value shows that the bits pass through unchanged: the unpacked field is
  // signed and reads -1.
  report.m_auValues[2] = 0xFFFFFFFFu;
  report.m_auValues[3] = 44;  // beyond the count: not sent
  report.m_cCanReward = 1;
  report.m_shShareKind = 1;
  // The report goes through the event manager and not straight to the unit, so this also covers
  // the subscription made on entering.
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LOGIC_REPORT_SHARE, &report);
  ASSERT_EQ(kit.sdk().msgs.size(), 1u);
  const auto& sent = kit.sdk().msgs[0];
  EXPECT_EQ(sent.id, 31901);
  EXPECT_EQ(sent.service, 160);
  EXPECT_EQ(sent.timeoutMs, 8000);

  Rti::CNotifyReportShareResult got;
  // Unpack expects a leading two-byte length that counts itself, and the sent body comes without
  // one. Hence the + 2 and the prefix; without them the first field would be taken for the length.
  const std::string framed = gamebytes::Be16(static_cast<int>(sent.body.size()) + 2) + sent.body;
  ASSERT_EQ(0, got.Unpack(framed.data(), static_cast<int16_t>(framed.size())));
  EXPECT_EQ(got.nTransparentParamLen, 3);
  EXPECT_EQ(got.TransparentparamList[0], 11);
  EXPECT_EQ(got.TransparentparamList[2], -1);
  EXPECT_EQ(got.nNeedReward, 1);
  EXPECT_EQ(got.nSharePlatform, 1);
  const auto& user = got.stUserInfo;
  EXPECT_EQ(user.iGameId, 260);
  EXPECT_EQ(user.iClientType, 5);
  EXPECT_EQ(user.iAccountType, 2);
  // The strings are compared by their length field, as the arrays aren't assumed to end in a zero
  // byte.
  EXPECT_EQ(std::string(user.szOpenID, static_cast<size_t>(user.nOpenIDLen)), "OPENID42");
  EXPECT_EQ(user.nNickLen, 0);
  EXPECT_EQ(user.nOpenKeyLen, 0) << "the open key stays out of the report";
  EXPECT_EQ(std::string(user.szPfKey, static_cast<size_t>(user.nPfKeyLen)), "pfkey");
  EXPECT_EQ(std::string(user.szPf, static_cast<size_t>(user.nPfLen)), "desktop");
  EXPECT_EQ(std::string(user.szPayToken, static_cast<size_t>(user.nPayTokenLen)), "PAY");
  // Exactly three values on the wire: the body ends with the three, then the two flags.
  EXPECT_EQ(ReadBe32(sent.body, sent.body.size() - 4 - 4), -1);
  // Going back from the flags, 14 bytes are the two-byte count plus three values of four bytes. A
  // fourth value on the wire would shift this position and the check would fail.
  EXPECT_EQ(sent.body.substr(sent.body.size() - 4 - 14, 2), gamebytes::Be16(3));

  // Another parameter, too many values, or an open id too long for its field: nothing or empty.
  LMFramework::LMEventParamBase other;
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LOGIC_REPORT_SHARE, &other);
  // The count is refused before anything is sent. The message total below is still 1, which covers
  // this report and the wrong parameter type together.
  report.m_shCount = 21;
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LOGIC_REPORT_SHARE, &report);
  EXPECT_EQ(kit.sdk().msgs.size(), 1u);
  // A report with no values is still valid and goes out. The overlong open id empties its own
  // field and doesn't stop the message.
  report.m_shCount = 0;
  kit.facade().setOpenId(std::string(129, 'o'));
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_LOGIC_REPORT_SHARE, &report);
  ASSERT_EQ(kit.sdk().msgs.size(), 2u);
  Rti::CNotifyReportShareResult empty;
  const std::string framed2 =
      gamebytes::Be16(static_cast<int>(kit.sdk().msgs[1].body.size()) + 2) + kit.sdk().msgs[1].body;
  ASSERT_EQ(0, empty.Unpack(framed2.data(), static_cast<int16_t>(framed2.size())));
  EXPECT_EQ(empty.stUserInfo.nOpenIDLen, 0);
  EXPECT_EQ(empty.nTransparentParamLen, 0);
}

// ---------------------------------------------------------------- storage tank

TEST_F(ShareAndTreasureTest, StorageTankNoticesReachTheUI) {
  auto* tank = make<CBehaviorStorageTank>(CBehaviorStorageTank::kUnitName);
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(registrations(31917), 1u);
  // Leaving and entering again must register the message a second time, so the running total goes
  // from 1 to 2.
  tank->onExit();
  tank->onEnter();
  EXPECT_EQ(registrations(31917), 2u) << "registered at every enter";
  ShareLocalTap tap{LM_EV_UI_STORAGE_TANK_ADD};
  Rti::CStorageTankAdd notice;
  notice.iAddNumber = 1200;
  notice.iIsFull = 1;
  kit.injectServerMsg(31917, lmtest::PackedChecked(notice));
  kit.injectServerFailure(31917, 4);
  // The added number arrives as the first parameter and the full flag as the second. One line in
  // all means that the failed message told the UI nothing.
  EXPECT_EQ(tap.seen, (std::vector<std::string>{"100675 b0 n1200/1"}));
}

// ---------------------------------------------------------------- treasure package

Box::CNtfMRGetMissionRewardPara TreasureNotice(int type, int items, const std::string& desc) {
  Box::CNtfMRGetMissionRewardPara notice;
  notice.nRewardCount = static_cast<int16_t>(items);
  for (int i = 0; i < items; ++i) notice.astRewardInfo[i] = {};
  for (int i = 0; i < items; ++i) {
    // Three items get the ids 300, 299, 298 with counts 1, 2, 3. This makes the two displays
    // differ: the map lists 298 first, the package keeps 300 first.
    notice.astRewardInfo[i].iItemID = 300 - i;  // server order is not id order
    notice.astRewardInfo[i].iItemCount = i + 1;
  }
  notice.nDescLen = static_cast<int16_t>(desc.size());
  // Copied without a terminator, so nDescLen alone marks the end. A description of 256 bytes fills
  // the field.
  std::memcpy(notice.szDesc, desc.data(), desc.size());
  notice.iMissionID = 8;
  notice.iRewardEventType = type;
  return notice;
}

TEST_F(ShareAndTreasureTest, RewardNoticesShowDroppedItemsOrThePackage) {
  auto* box = make<CBehaviorTreasurePackage>(CBehaviorTreasurePackage::kUnitName);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(registrations(17017), 1u);
  EXPECT_EQ(registrations(17018), 1u);
  Box::CNtfMRGetMissionRewardPara dropped = TreasureNotice(1, 3, "won");
  kit.injectServerMsg(17017, lmtest::PackedChecked(dropped));
  // Event type 2 takes the package road, here with a description that uses the whole field. Type 1
  // above takes the dropped-items road and passes its description on as text.
  Box::CNtfMRGetMissionRewardPara granted = TreasureNotice(2, 3, std::string(256, 'd'));
  kit.injectServerMsg(17017, lmtest::PackedChecked(granted));
  kit.injectServerFailure(17017, 6);
  // Two lines for three injections: the failed one shows nothing. The order of the items in each
  // line tells a sorted map from a list kept in server order.
  EXPECT_EQ(sender.seen, (std::vector<std::string>{
                             "lm_mainUI 10/100400 result 0 text won 298x3 299x2 300x1",
                             "lm_mainUI 10/100392 result 0 package[256] 300x1 299x2 298x3",
                         }));
}

TEST_F(ShareAndTreasureTest, OpeningABoxSendsTheRequestAndShowsTheReply) {
  auto* box = make<CBehaviorTreasurePackage>(CBehaviorTreasurePackage::kUnitName);
  ASSERT_NE(box, nullptr);
  LMFramework::LMEventParamBase open;
  open.nParam1 = 5001;
  open.nParam2 = 17;
  // False means consumed and true means passed on. Both the window type 9 and the event id have to
  // match; the two calls that differ in one of them return true.
  EXPECT_FALSE(box->onEvent(9, LM_EV_UTE_REQ_OPEN_TRESURE_PACKAGE, &open));
  EXPECT_FALSE(box->onEvent(9, LM_EV_UTE_REQ_OPEN_TRESURE_PACKAGE, nullptr)) << "consumed, nothing sent";
  EXPECT_TRUE(box->onEvent(1, LM_EV_UTE_REQ_OPEN_TRESURE_PACKAGE, &open));
  EXPECT_TRUE(box->onEvent(9, 100321, &open));
  // Four calls and one message: the null parameter and the two events passed on sent nothing.
  ASSERT_EQ(kit.sdk().msgs.size(), 1u);
  const auto& sent = kit.sdk().msgs[0];
  EXPECT_EQ(sent.id, 17018);
  EXPECT_EQ(sent.service, 160);
  EXPECT_EQ(sent.timeoutMs, 8000);
  Box::CReqMROpenTreasureBoxPara req;
  const std::string framed = gamebytes::Be16(static_cast<int>(sent.body.size()) + 2) + sent.body;
  ASSERT_EQ(0, req.Unpack(framed.data(), static_cast<int16_t>(framed.size())));
  EXPECT_EQ(req.iItemID, 5001);
  EXPECT_EQ(req.iItemSeq, 17);
  EXPECT_EQ(req.iAccountType, 2);
  EXPECT_EQ(req.iClientType, 5);
  EXPECT_EQ(std::string(req.szOpenID, static_cast<size_t>(req.nOpenIDLen)), "OPENID42");
  // Unlike the share report, this request does carry the open key.
  EXPECT_EQ(std::string(req.szOpenKey, static_cast<size_t>(req.nOpenKeyLen)), "KEY");
  EXPECT_EQ(std::string(req.szPfKey, static_cast<size_t>(req.nPfKeyLen)), "pfkey");

  // Strings outside their bounds go empty: a 40-byte open id, a 256-byte key.
  kit.facade().setOpenId(std::string(40, 'i'));
  kit.facade().setOpenKey(std::string(256, 'k'));
  kit.facade().setPayToken(std::string(128, 'p'));
  Box::CReqMROpenTreasureBoxPara bounded;
  // The request is filled directly, so the field bounds can be checked without sending a message.
  CBehaviorTreasurePackage::fillOpenRequest(1, 2, bounded);
  EXPECT_EQ(bounded.nOpenIDLen, 0);
  EXPECT_EQ(bounded.nOpenKeyLen, 0);
  EXPECT_EQ(bounded.nPayTokenLen, 128);
  // One byte shorter than the refused id, so 39 is the longest that is kept. The same request
  // object is filled again, which shows that the earlier empty length is overwritten.
  kit.facade().setOpenId(std::string(39, 'i'));
  CBehaviorTreasurePackage::fillOpenRequest(1, 2, bounded);
  EXPECT_EQ(bounded.nOpenIDLen, 39);
}

TEST_F(ShareAndTreasureTest, OpenRepliesClearTheBagRedDotsAndAskForTheReminderCheck) {
  auto* box = make<CBehaviorTreasurePackage>(CBehaviorTreasurePackage::kUnitName);
  ASSERT_NE(box, nullptr);
  CRemindWareData* reminders = CRemindWareData::getInstance();
  // The reminder tables keep a raw pointer to this local, and they live in a singleton. The
  // entries must be removed at the end of the test, before the item goes out of scope.
  TRemindWareItem bag;
  bag.bOperateShow = true;
  // The unit finds the red dot in two steps, from name to index and from index to item, so both
  // maps need an entry.
  reminders->m_mapNameToIndex["llcustom@bag_ui_RedDot_ForYunying"] = 812;
  reminders->m_mapIndexToItem[812] = &bag;
  reminders->m_vecChangedItems.clear();
  ShareLocalTap check{LM_EV_LGE_TIMEOUT_REMIND_CHECK};

  Box::CRspMROpenTreasureBoxPara ok;
  ok.iResultID = 0;
  ok.nRewardCount = 2;
  ok.astRewardInfo[0] = {};
  ok.astRewardInfo[1] = {};
  ok.astRewardInfo[0].iItemID = 9;
  ok.astRewardInfo[0].iItemCount = 1;
  ok.astRewardInfo[1].iItemID = 3;
  ok.astRewardInfo[1].iItemCount = 40;
  // A 300-byte text cannot be packed (the field holds 256); the reader's cut at a zero byte is
  // what a shorter text shows.
  ok.nDescLen = 6;
  // The embedded zero cuts the six bytes down to "ab", which the sender logs as package[2].
  std::memcpy(ok.szDesc, "ab\0cde", 6);
  kit.injectServerMsg(17018, lmtest::PackedChecked(ok));
  EXPECT_FALSE(bag.bOperateShow);
  EXPECT_EQ(reminders->m_vecChangedItems, (std::vector<TRemindWareItem*>{&bag}));

  // Shown again, so that the clearing by the second reply can be told from that of the first.
  bag.bOperateShow = true;
  Box::CRspMROpenTreasureBoxPara refused;
  refused.iResultID = 12;
  refused.nRewardCount = 0;
  refused.nDescLen = 0;
  kit.injectServerMsg(17018, lmtest::PackedChecked(refused));
  kit.injectServerFailure(17018, 2);
  EXPECT_FALSE(bag.bOperateShow) << "cleared after a refusal too";
  // The refusal is passed on with its result 12 and no package. The failed message adds no line,
  // and the items stay in server order, 9 before 3.
  EXPECT_EQ(sender.seen, (std::vector<std::string>{"lm_mainUI 10/100393 result 0 package[2] 9x1 3x40",
                                                   "lm_mainUI 10/100393 result 12"}));
  // One reminder check for each decoded reply, the refusal included, and none for the failure.
  EXPECT_EQ(check.seen.size(), 2u);

  // Takes the pointers to the local item out of the shared tables again; later tests would
  // otherwise reach a dead object through them.
  reminders->m_mapNameToIndex.erase("llcustom@bag_ui_RedDot_ForYunying");
  reminders->m_mapIndexToItem.erase(812);
  reminders->m_vecChangedItems.clear();
}

TEST(TreasureDescribeTest, CutAt256BytesAndAtTheFirstZero) {
  std::string text(300, 'x');
  EXPECT_EQ(CBehaviorTreasurePackage::describeText(text.data(), 300).size(), 256u);
  // The zero byte at index 2 ends the text although the given length is 5.
  EXPECT_EQ(CBehaviorTreasurePackage::describeText("ab\0cd", 5), "ab");
  EXPECT_EQ(CBehaviorTreasurePackage::describeText("abc", 0), "");
  // A negative length counts as empty. Converted to an unsigned size it would become a huge read.
  EXPECT_EQ(CBehaviorTreasurePackage::describeText("abc", -4), "");
}

}  // namespace
