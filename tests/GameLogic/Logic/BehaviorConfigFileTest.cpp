// The configuration-table unit: what it reads when it is built, at program start, after login,
// after a download and on a customised-configuration reply (the online copy checked and written
// in one step first), the requests it sends, and its own tables and test keys.
#include "GameLogic/Logic/BehaviorConfigFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ConfigTables/Config/Md5.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "Data/Sub/AdvertInfo.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/Marquee/MarqueeDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/ServersTime.h"
#include "GameLogic/Logic/ConfigFileSeams.h"
#include "GameLogic/Logic/LogicUnitMakers.h"
#include "GameLogic/Logic/OuterBaseSection.h"
#include "GameLogic/Logic/UnitManagers.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorOuterAdvertisement.h"
#include "GameLogic/NOVA/NovaEventHandler.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/LobbyTables.h"
#include "platform/ProgramDir.h"
#include "support/LogCapture.h"
#include "support/PackedBody.h"
#include "support/TableKit.h"
#include "support/TempDir.h"

namespace {

using NLogic::CBehaviorConfigFile;
using namespace CustomizeConfigMsgPara;
using Runs = std::vector<std::pair<int, int>>;
using Calls = std::vector<std::string>;

// The real unit, noting every parser it runs (id, argument) before running it.
class NotingConfigFile : public CBehaviorConfigFile {
public:
  Runs runs;

protected:
  // The unit starts its registered parsers through this hook, so runs holds their order and
  // argument: 0 at program start and for a reply, 1 after a download. The note is made first, so
  // it stands even when the parser finds no table.
  void runParser(int32_t id, Parser parser, int32_t nArg) override {
    runs.emplace_back(id, nArg);
    CBehaviorConfigFile::runParser(id, parser, nArg);
  }
};

// The reminder and mission units as the configuration unit reaches them.
class ReloadNeighbours : public LMFramework::CLogicUnit,
                         public NLogic::IRemindConfigReload,
                         public NLogic::IMissionConfigReload {
public:
  // All three calls go into one list, so the tests also see their order: the reminder
  // configuration first, then the local data.
  void loadRemindConfigData() override { calls.push_back("remind config"); }
  void loadLocalData() override { calls.push_back("remind local"); }
  void reloadMissionConfig() override { calls.push_back("mission config"); }
  Calls calls;
};

// Notes the configuration events with their numbers, and what a group reply carried.
class ConfigEventTap : public IEventHandler {
public:
  ConfigEventTap() {
    // One handler takes the four events, so seen keeps the order in which they were raised across
    // the ids; the check that the lock event comes before the download event depends on that.
    for (int id : {LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, LM_EV_NTE_CUSTOMCFG_NOTIFY_DOWNLOAD_COMPLETE,
                   LM_EV_NTE_HALL_CUSTOM_CONFIG_RSP, LM_EV_UIE_UPDATE_MODE_COMPETITIVE_LOCK}) {
      subscribeEvent(id, this, &ConfigEventTap::on);
    }
  }
  Calls seen;

private:
  void on(int id, LMFramework::LMEventParam* param) {
    auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(param);
    if (id == LM_EV_UIE_UPDATE_MODE_COMPETITIVE_LOCK) {
      // This event is expected without a parameter; one that comes with it leaves a different text
      // and fails the comparison.
      seen.push_back(std::to_string(id) + (param == nullptr ? "" : " with parameter"));
    } else if (id == LM_EV_NTE_HALL_CUSTOM_CONFIG_RSP) {
      // The reply lives only while it is delivered: read it now.
      const auto* rsp = p != nullptr ? static_cast<const CRspGroupCustomizedConfig*>(p->pParam) : nullptr;
      seen.push_back(std::to_string(id) + (rsp != nullptr ? " group " + std::to_string(rsp->iRspGroupID) : " null"));
    } else {
      // nParam1 carries the table's id, as in "100426 635".
      seen.push_back(std::to_string(id) + " " + (p != nullptr ? std::to_string(p->nParam1) : "null"));
    }
  }
};

// The digest as its 16 raw bytes, not as hex. They may contain a zero byte, so the string is built
// with an explicit length.
std::string Digest(const std::string& bytes) {
  Md5 md5;
  md5.update(bytes.data(), bytes.size());
  unsigned char digest[16];
  md5.finish(digest);
  return std::string(reinterpret_cast<const char*>(digest), 16);
}

// compressBound gives the largest size the result can have; compress then sets length to the size
// really used, and the string is cut to it. Without the cut the entry would travel with trailing
// zero bytes.
std::string Deflated(const std::string& bytes) {
  uLongf length = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(length, '\0');
  EXPECT_EQ(compress(reinterpret_cast<Bytef*>(&out[0]), &length, reinterpret_cast<const Bytef*>(bytes.data()),
                     static_cast<uLong>(bytes.size())),
            Z_OK);
  out.resize(length);
  return out;
}

// One entry of a customised-configuration reply.
struct Entry {
  int32_t id = 0;
  std::string content;  // as it travels (deflated already when flag is 1)
  // 0 brings content to write, 1 means there is nothing to do, and another value such as 2 runs
  // the parser without writing.
  int32_t ret = 0;
  uint32_t flag = 0;
  // Length after inflation, checked when flag is 1; the plain entries leave it 0.
  int32_t oriLen = 0;
  std::string digest;  // 16 bytes, or none
  // Selects the member of the value union: 5 is stRspConfigInfo, the one an entry is filled into.
  int16_t type = 5;
};

Entry E(int32_t id, std::string content, int32_t ret = 0, uint32_t flag = 0, int32_t oriLen = 0,
        std::string digest = std::string(), int16_t type = 5) {
  Entry e;
  e.id = id;
  e.content = std::move(content);
  e.ret = ret;
  e.flag = flag;
  e.oriLen = oriLen;
  e.digest = std::move(digest);
  e.type = type;
  return e;
}

// Packs the entries as the body of a reply. The caller keeps the contents and the number of
// entries within the message's fixed arrays, because the copies here have no bound of their own.
std::string ReplyBody(const std::vector<Entry>& entries) {
  auto rsp = std::make_unique<CRspCustomizedConfig>();
  rsp->iRet = 0;
  rsp->nRspConfigNum = static_cast<int16_t>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    ConfigTLV& value = rsp->astRspConfigInfo[i];
    value.nType = e.type;
    // construct has to choose the union member before its fields are filled. A type other than 5
    // ends here, which gives the reply an entry that is no configuration value.
    value.stValue.construct(e.type);
    if (e.type != 5) continue;
    RspConfigInfo& info = value.stValue.stRspConfigInfo;
    info.iRet = e.ret;
    info.iID = e.id;
    info.nMd5Len = static_cast<int16_t>(e.digest.size());
    std::memcpy(info.szMd5, e.digest.data(), e.digest.size());
    info.iCfgLen = static_cast<int32_t>(e.content.size());
    std::memcpy(info.szCfg, e.content.data(), e.content.size());
    info.dwCfgFlag = e.flag;
    info.iOriLen = e.oriLen;
  }
  return lmtest::PackedChecked(*rsp);
}

template <class Message>
std::unique_ptr<Message> Decoded(const std::string& body) {
  auto message = std::make_unique<Message>();
  // The length word the sender wrote before the body.
  const size_t total = body.size() + 2;
  // High byte first, and the length counts its own two bytes: a body of 300 bytes gets 302, that
  // is 0x01 0x2E. The total has to fit int16_t for Unpack.
  const std::string whole = std::string{static_cast<char>(total >> 8), static_cast<char>(total & 0xFF)} + body;
  EXPECT_EQ(message->Unpack(whole.data(), static_cast<int16_t>(whole.size())), 0);
  return message;
}

LMOuterGameData& Store() { return *LMDataManager::GetInstancePtr()->getOuterGameData(); }

// The store and the marquee data are process-wide. The fixture empties them on both sides of a
// test, and a test that loads several sets of tables calls this between them.
void ClearStore() {
  LMOuterGameData& store = Store();
  store.m_mapStringInfo.clear();
  store.m_mapSoundInfo.clear();
  store.m_mapSysVoiceData.clear();
  store.m_mapLevelExpData.clear();
  store.m_vecSceneData.clear();
  store.m_mapSceneData.clear();
  store.m_vecPlayModeData.clear();
  store.m_vecRoomTypeData.clear();
  store.m_mapSceneOnlineData.clear();
  LMMarqueeDataManager::getInstance()->reset();
}

// The speed and the interval differ from what a table without them gives (0 and 20), so a test can
// tell that this table was really read.
constexpr const char* kMarqueeTable = "[GameMarquee]\nSpeed=70\nStayTime=3.5\nReqIntervalTime=45\n";

class ConfigFileTest : public ::testing::Test {
protected:
  // The member unit exists before this body runs, so the new program folder counts for what it
  // reads from onEnter on; ClearStore drops anything read earlier. The neighbours are registered
  // before onEnter as well.
  ConfigFileTest() {
    lm::SetProgramDir(dir.path());
    ClearStore();
    // Each identity field gets its own value, so that two swapped fields would show in the decoded
    // requests.
    kit.sdk().loginResult.dwUin = 4242;
    kit.sdk().loginResult.nAccountType = 3;
    kit.sdk().userInfo.dwClientType = 32;
    kit.facade().setOpenId("open-id");
    kit.facade().setOpenKey("open-key");
    kit.facade().setPf("pf-text");
    kit.facade().setPayToken("pay-token");
    kit.facade().setPlatformId(10001);
    dir.write("Config/Shipped.ini", "[all]\n");  // the resource folder holds its tables
    component.add(CBehaviorConfigFile::kUnitName, &unit);
    component.add(NLogic::IRemindConfigReload::kUnitName, &neighbours);
    component.add(NLogic::IMissionConfigReload::kUnitName, &neighbours);
    unit.onEnter();
  }
  // onExit comes first, while the kit and the neighbours still exist; the message handlers are
  // cleared next, as the manager was given a pointer to unit, which is destroyed after this body.
  ~ConfigFileTest() override {
    unit.onExit();
    NovaMsgManager::GetInstance()->clearHandlers();
    ClearStore();
    lm::SetProgramDir("");
  }

  // What the facade sent under that message id, decoded.
  std::vector<std::string> sentBodies(uint16_t id) {
    std::vector<std::string> bodies;
    for (const auto& msg : kit.sdk().msgs) {
      if (msg.id == id) bodies.push_back(msg.body);
    }
    return bodies;
  }

  lmtest::TempDir dir;
  tablekit::TableKit kit;
  NotingConfigFile unit;
  ReloadNeighbours neighbours;
  ConfigEventTap tap;
  novatest::ScopedUnitComponent component;  // last: released before the units go
};

// ---- start ----

TEST(ConfigFileStart, StringsAndSoundsExistBeforeAnyOtherUnitIsBuilt) {
  // No fixture here: its own unit could fill the store and hide whether the lobby did.
  lmtest::TempDir dir;
  lm::SetProgramDir(dir.path());
  ClearStore();
  dir.write("Config/StringInfo.ini", "[all]\nStrCount=1\n[str0]\nstrValue=Hello^there\n");
  dir.write("Config/SoundInfo.ini", "[all]\nSoundCount=1\n[sound0]\nnID=7\nstrValue=deal.ogg\n");
  Calls seenByNext;
  // The purchase unit's maker serves as a probe: it runs when that unit is about to be built and
  // notes what the store holds at that moment. It builds nothing.
  NLogic::SetLogicUnitMaker("class NLogic::CBehaviorPurchase", [&]() -> LMFramework::CLogicUnit* {
    seenByNext.push_back(Store().getStringByID(0) + "|" + Store().getSoundByID(7));
    return nullptr;
  });
  {
    NLogic::COuterUnitManagerNormal lobby;
    lobby.createCommonUnits();
    // One element only, so the probe ran once; the caret of the table has become a blank.
    EXPECT_EQ(seenByNext, Calls{"Hello there|deal.ogg"});
  }
  std::unique_ptr<LMFramework::CLogicUnit> made(NLogic::MakeLogicUnit(CBehaviorConfigFile::kUnitName));
  EXPECT_NE(dynamic_cast<CBehaviorConfigFile*>(made.get()), nullptr) << "the maker table makes the real unit";
  // The probe refers to a local variable, so it is taken out of the maker table before that
  // variable ends.
  NLogic::SetLogicUnitMaker("class NLogic::CBehaviorPurchase", nullptr);
  ClearStore();
  lm::SetProgramDir("");
}

TEST_F(ConfigFileTest, EnteringFillsBothMapsAndRegistersTheTwoReplies) {
  std::vector<int> stuff;
  for (const auto& entry : unit.transformCfgParsers()) stuff.push_back(entry.first);
  // The program start runs the parsers in the order of this map, so the list is also the expected
  // order there: 24 download ids after the 4 customised ones.
  EXPECT_EQ(stuff, (std::vector<int>{136, 601, 621, 624, 628, 629, 630, 632, 633, 635, 636, 643,
                                     699, 700, 701, 703, 708, 709, 727, 728, 730, 740, 743, 744}));
  std::vector<int> customized;
  for (const auto& entry : unit.customizeCfgParsers()) customized.push_back(entry.first);
  EXPECT_EQ(customized, (std::vector<int>{60002, 60003, 60004, 60007}));

  Calls registrations;
  for (const std::string& call : kit.sdk().log.calls) {
    if (call.rfind("RegisterTransparentNotifyMsgId", 0) == 0) registrations.push_back(call);
  }
  EXPECT_EQ(registrations, (Calls{"RegisterTransparentNotifyMsgId(16048)", "RegisterTransparentNotifyMsgId(17025)"}));
  EXPECT_EQ(NovaMsgManager::GetInstance()->findMsgHandler(16048), &unit);
  EXPECT_EQ(NovaMsgManager::GetInstance()->findMsgHandler(17025), &unit);

  // A second entry fills the maps afresh, not twice.
  unit.onExit();
  unit.onEnter();
  EXPECT_EQ(unit.transformCfgParsers().size(), 24u);
  EXPECT_EQ(unit.customizeCfgParsers().size(), 4u);
}

TEST_F(ConfigFileTest, ProgramStartRunsTheCustomisedParsersThenTheStuffParsersInAscendingOrder) {
  dir.write("Config/Marquee.ini", kMarqueeTable);
  dir.write("Config/StringInfo.ini", "[all]\nStrCount=1\n[str0]\nstrValue=ready\n");
  dir.write("Config/SceneInfo.ini", "[all]\nSceneCount=1\n[Scene0]\nSceneID=11\n");
  // Sent through the event manager and not called directly, so the unit's subscription is tested
  // too.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PROGRAM_INIT, nullptr);
  EXPECT_EQ(unit.runs, (Runs{{60002, 0}, {60003, 0}, {60004, 0}, {60007, 0}, {136, 0}, {601, 0}, {621, 0},
                             {624, 0},   {628, 0},   {629, 0},   {630, 0},   {632, 0}, {633, 0}, {635, 0},
                             {636, 0},   {643, 0},   {699, 0},   {700, 0},   {701, 0}, {703, 0}, {708, 0},
                             {709, 0},   {727, 0},   {728, 0},   {730, 0},   {740, 0}, {743, 0}, {744, 0}}));
  EXPECT_EQ(LMMarqueeDataManager::getInstance()->m_nSpeed, 70);
  // These come from the parser of 60004, which hands the work to the reminder unit.
  EXPECT_EQ(neighbours.calls, (Calls{"remind config", "remind local"}));
  EXPECT_EQ(Store().getStringByID(0), "ready");
  ASSERT_NE(Store().getSceneDataBySceneID(11), nullptr);
  EXPECT_TRUE(tap.seen.empty()) << "program start raises no configuration event";

  // After the exit the unit no longer answers the program start.
  unit.onExit();
  unit.runs.clear();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PROGRAM_INIT, nullptr);
  EXPECT_TRUE(unit.runs.empty());
}

// ---- customised configuration: requests ----

TEST_F(ConfigFileTest, TheLobbyRequestCarriesItsIdsInOrderWithTheDigestsOfTheOnlineCopies) {
  const std::string remind = "[RemindConfig]\nVersion=3\n";
  const std::string tabs = "[Tabs]\nCount=0\n";
  dir.write("Config/RemindConfig_OL.ini", remind);
  dir.write("Config/MissionSystemTabConfig_OL.ini", tabs);
  dir.write("Config/Marquee.ini", kMarqueeTable);  // a shipped copy is no online copy
  // Two of the five ids have an online copy, so only 60004 and 60007 carry a digest; 60002 has
  // just the shipped table and goes out with length 0, like the ids without a copy.
  unit.reqOnlineConfigs();
  unit.reqCustomizedConfig({60001});

  ASSERT_EQ(kit.sdk().msgs.size(), 2u);
  EXPECT_EQ(kit.sdk().msgs[0].id, 16048);
  EXPECT_EQ(kit.sdk().msgs[0].timeoutMs, 8000);
  EXPECT_EQ(kit.sdk().msgs[0].service, 0xA0);
  EXPECT_EQ(kit.sdk().lastHead.chFlag1, 0);
  EXPECT_EQ(kit.sdk().lastHead.shMsgType, 0xFFFF);
  EXPECT_EQ(kit.sdk().lastHead.shReserved, 0xFFFF);
  EXPECT_FALSE(kit.sdk().lastOwned) << "the request is the sender's";

  auto req = Decoded<CReqCustomizedConfig>(kit.sdk().msgs[0].body);
  ASSERT_EQ(req->nReqConfigNum, 5);
  struct Expected {
    int id;
    std::string digest;
  };
  // The order is that of the lobby's request and not ascending: 60004 comes first.
  const Expected kExpected[] = {{60004, Digest(remind)}, {60002, ""}, {60003, ""}, {60006, ""}, {60007, Digest(tabs)}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kExpected[i].id);
    const ConfigTLV& value = req->astReqConfigInfo[i];
    EXPECT_EQ(value.nType, 2);
    EXPECT_EQ(value.stValue.stReqConfigInfo.iID, kExpected[i].id);
    // ASSERT, because the next line reads that many bytes of szMd5.
    ASSERT_EQ(value.stValue.stReqConfigInfo.nMd5Len, static_cast<int>(kExpected[i].digest.size()));
    EXPECT_EQ(std::string(value.stValue.stReqConfigInfo.szMd5, kExpected[i].digest.size()), kExpected[i].digest);
  }
  unsigned char fileDigest[16];
  // getFileMd5 returns 1 when it could read the file; its digest has to agree with the one
  // computed here in memory.
  ASSERT_EQ(getFileMd5(dir.file("Config/RemindConfig_OL.ini"), fileDigest), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(fileDigest), 16), Digest(remind));

  EXPECT_EQ(req->stReqPlayerInfo.nType, 1);
  const ReqPlayerInfoWithChannel& player = req->stReqPlayerInfo.stValue.stReqPlayerInfo;
  EXPECT_EQ(player.dwUin, 4242u);
  EXPECT_EQ(std::string(player.szOpenID, player.nOpenIDLen), "open-id");
  EXPECT_EQ(player.iAccountType, 3);
  EXPECT_EQ(player.iClieneType, 32);
  EXPECT_EQ(player.iGameID, 260);
  EXPECT_EQ(std::string(player.szOpenKey, player.nOpenKeyLen), "open-key");
  // The only text of the player block that the fixture does not set itself.
  EXPECT_EQ(std::string(player.szPfKey, player.nPfKeyLen), "pfkey");
  EXPECT_EQ(std::string(player.szPf, player.nPfLen), "pf-text");
  EXPECT_EQ(std::string(player.szPayToken, player.nPayTokenLen), "pay-token");
  EXPECT_EQ(player.dwChannelID, 10001u);
  EXPECT_EQ(req->stReqReserve.nType, 3);

  auto other = Decoded<CReqCustomizedConfig>(kit.sdk().msgs[1].body);
  ASSERT_EQ(other->nReqConfigNum, 1);
  EXPECT_EQ(other->astReqConfigInfo[0].stValue.stReqConfigInfo.iID, 60001);
  EXPECT_EQ(other->astReqConfigInfo[0].stValue.stReqConfigInfo.nMd5Len, 0) << "an id without file";
}

TEST_F(ConfigFileTest, ARequestTakesAtMostEightIdsAndTheLobbySeamSendsTheSame) {
  // Ten ids go in, and the last two are dropped: index 7 holds 60009, the eighth.
  unit.reqCustomizedConfig({60002, 60003, 60004, 60005, 60006, 60007, 60008, 60009, 60010, 60011});
  NLogic::ICustomizedConfigRequest* seam = nullptr;
  // The lobby reaches the unit by this interface; getBehavior finds it through the registered
  // component.
  ASSERT_TRUE(getBehavior(&seam));
  seam->requestCustomizedConfig({60006});
  const auto bodies = sentBodies(16048);
  ASSERT_EQ(bodies.size(), 2u);
  auto first = Decoded<CReqCustomizedConfig>(bodies[0]);
  EXPECT_EQ(first->nReqConfigNum, 8);
  EXPECT_EQ(first->astReqConfigInfo[7].stValue.stReqConfigInfo.iID, 60009);
  auto second = Decoded<CReqCustomizedConfig>(bodies[1]);
  ASSERT_EQ(second->nReqConfigNum, 1);
  EXPECT_EQ(second->astReqConfigInfo[0].stValue.stReqConfigInfo.iID, 60006);
}

TEST_F(ConfigFileTest, GroupRequestsSendAtMostThirtyTwoEntriesAndTheCallersDataWins) {
  // 33 is one more than a request takes; the entry with id 70032 is the one left out.
  std::vector<NLogic::GroupConfigEntry> entries(33);
  for (size_t i = 0; i < entries.size(); ++i) {
    entries[i].iID = 70000 + static_cast<int>(i);
    entries[i].nMd5Len = i == 0 ? 16 : (i == 1 ? 40 : 0);  // a length beyond the field is cut to it
    // Each entry gets its own fill byte, 0x30 + i, so entry 0 reads as sixteen '0' characters and
    // a digest from a wrong entry would show.
    std::memset(entries[i].szMd5, 0x30 + static_cast<int>(i), sizeof entries[i].szMd5);
  }
  unit.reqGroupCustomizedConfig(9, 33, entries.data());

  const std::string marquee = kMarqueeTable;
  dir.write("Config/Marquee_OL.ini", marquee);
  std::vector<NLogic::ConfigIdData> byIds(3);
  byIds[0].nId = 60002;  // its file's digest
  byIds[1].nId = 60002;  // the caller's own data instead
  byIds[1].nLen = 4;
  std::memcpy(byIds[1].data, "abcd", 4);
  byIds[2].nId = 60005;  // no copy
  unit.reqGroupCustomizedConfigByIds(byIds);

  const auto bodies = sentBodies(17025);
  ASSERT_EQ(bodies.size(), 2u);
  auto group = Decoded<CReqGroupCustomizedConfig>(bodies[0]);
  EXPECT_EQ(group->iReqGroupID, 9);
  ASSERT_EQ(group->nReqGroupConfigNum, 32);
  EXPECT_EQ(group->astReqGroupConfigInfo[31].iID, 70031);
  EXPECT_EQ(std::string(group->astReqGroupConfigInfo[0].szMd5, 16), std::string(16, '0'));
  EXPECT_EQ(group->astReqGroupConfigInfo[1].nMd5Len, 16);
  EXPECT_EQ(group->astReqGroupConfigInfo[2].nMd5Len, 0);
  EXPECT_EQ(group->dwChannelID, 10001u);
  EXPECT_EQ(group->stReqPlayerInfo.dwUin, 4242u);

  auto ids = Decoded<CReqGroupCustomizedConfig>(bodies[1]);
  // The caller gave no group id here; the request by ids puts in 2 itself.
  EXPECT_EQ(ids->iReqGroupID, 2);
  ASSERT_EQ(ids->nReqGroupConfigNum, 3);
  EXPECT_EQ(std::string(ids->astReqGroupConfigInfo[0].szMd5, ids->astReqGroupConfigInfo[0].nMd5Len), Digest(marquee));
  EXPECT_EQ(std::string(ids->astReqGroupConfigInfo[1].szMd5, ids->astReqGroupConfigInfo[1].nMd5Len), "abcd");
  EXPECT_EQ(ids->astReqGroupConfigInfo[2].nMd5Len, 0);
  EXPECT_EQ(ids->dwChannelID, 0u) << "the request by ids carries no channel";
}

// ---- customised configuration: replies ----

TEST_F(ConfigFileTest, ReplyEntriesWriteTheOnlineCopyRunTheParserAndPostTheirId) {
  const std::string oldCopy = "[GameMarquee]\nSpeed=10\n";
  const std::string fresh = kMarqueeTable;
  const std::string other = "[GameMarquee]\nSpeed=99\n";
  struct Case {
    const char* what;
    Entry entry;
    bool written;  // the online copy holds the new content afterwards
    bool ran;      // the marquee parser ran
    bool posted;   // 100427 with the id
    const char* logged;
  };
  // A refused entry has three signs at once: old copy kept, no parser run, no event. The stated
  // length has to match exactly (one less and 3 both fail), and a length outside the range is
  // refused under its own reason: 5 << 20 is 5242880, above 4194304. Result 2 leaves the file
  // alone but still parses and posts.
  const Case kCases[] = {
      {"plain content", E(60002, fresh), true, true, true, nullptr},
      {"zlib content", E(60002, Deflated(fresh), 0, 1, static_cast<int32_t>(fresh.size())), true, true, true, nullptr},
      {"plain content with its digest", E(60002, fresh, 0, 0, 0, Digest(fresh)), true, true, true, nullptr},
      {"damaged zlib", E(60002, "not zlib at all", 0, 1, 40), false, false, false, "inflation failed"},
      {"zlib with a wrong length", E(60002, Deflated(fresh), 0, 1, static_cast<int32_t>(fresh.size()) - 1), false,
       false, false, "inflation failed"},
      {"zlib longer than stated", E(60002, Deflated(fresh), 0, 1, 3), false, false, false, "inflation failed"},
      {"zlib above 4 MiB", E(60002, Deflated(std::string(5 << 20, 'a')), 0, 1, 5 << 20), false, false, false,
       "length out of range"},
      {"a negative stated length", E(60002, Deflated(fresh), 0, 1, -1), false, false, false, "length out of range"},
      {"a digest of other bytes", E(60002, fresh, 0, 0, 0, Digest(other)), false, false, false, "digest mismatch"},
      {"nothing to do", E(60002, fresh, 1), false, false, false, nullptr},
      {"any other result", E(60002, fresh, 2), false, true, true, nullptr},
      {"not a configuration value", E(60002, fresh, 0, 0, 0, "", 6), false, false, false, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The old copy is put back for each case, so an unchanged file can be told from one written by
    // the case before.
    dir.write("Config/Marquee_OL.ini", oldCopy);
    unit.runs.clear();
    tap.seen.clear();
    lmtest::LogCapture log;
    // The reply is handled inside this call: file, parser and event are checked right after it.
    kit.injectServerMsg(16048, ReplyBody({c.entry}));
    EXPECT_EQ(dir.read("Config/Marquee_OL.ini"), c.written ? fresh : oldCopy);
    EXPECT_FALSE(lmtest::Exists(dir.file("Config/Marquee_OL.ini.tmp"))) << "no temporary file is left";
    EXPECT_EQ(unit.runs, (c.ran ? Runs{{60002, 0}} : Runs()));
    EXPECT_EQ(tap.seen, c.posted ? Calls{"100427 60002"} : Calls{});
    if (c.logged != nullptr) {
      EXPECT_TRUE(log.contains(std::string("customised config id=60002 not written (") + c.logged)) << log.allText();
    }
  }
  // A parsed copy reaches the marquee data.
  kit.injectServerMsg(16048, ReplyBody({E(60002, fresh)}));
  EXPECT_EQ(LMMarqueeDataManager::getInstance()->m_nReqIntervalTime, 45);
}

TEST_F(ConfigFileTest, AnUnwritableCopyKeepsTheOldOneAndChangesNothing) {
  const std::string oldCopy = "[GameMarquee]\nSpeed=10\n";
  dir.write("Config/Marquee_OL.ini", oldCopy);
  // The temporary file's place is taken by a folder that cannot be removed.
  dir.write("Config/Marquee_OL.ini.tmp/keep", "x");
  lmtest::LogCapture log;
  // The failed write stops the entry: with the old copy still in place there is nothing new to
  // parse or announce.
  kit.injectServerMsg(16048, ReplyBody({E(60002, kMarqueeTable)}));
  EXPECT_EQ(dir.read("Config/Marquee_OL.ini"), oldCopy);
  EXPECT_TRUE(unit.runs.empty());
  EXPECT_TRUE(tap.seen.empty());
  EXPECT_TRUE(log.contains("customised config id=60002 not written (write failed)")) << log.allText();
}

TEST_F(ConfigFileTest, IdsWithoutParserAreWrittenAndPostedAndIdsWithoutFileOnlyPosted) {
  lmtest::LogCapture log;
  // 60005 and 60006 have a file name but no parser, 60001 has neither. All three are announced and
  // all three log the missing parser.
  kit.injectServerMsg(16048, ReplyBody({E(60005, "[A]\nx=1\n"), E(60006, "[B]\ny=2\n"), E(60001, "[C]\n")}));
  EXPECT_EQ(dir.read("Config/Yunying_OL.ini"), "[A]\nx=1\n");
  EXPECT_EQ(dir.read("Config/YunyingNew_OL.ini"), "[B]\ny=2\n");
  EXPECT_TRUE(unit.runs.empty());
  EXPECT_EQ(tap.seen, (Calls{"100427 60005", "100427 60006", "100427 60001"}));
  EXPECT_EQ(log.count("no such cfg in CustomizeConfig id!"), 3u);

  // A failed transport or a reply without body does nothing.
  tap.seen.clear();
  // The body is complete, yet the transport result 5 keeps it from being used; the next call
  // brings a result and no body.
  kit.injectServerMsg(16048, ReplyBody({E(60005, "[A]\nx=2\n")}), 5);
  kit.injectServerFailure(16048, 7);
  EXPECT_EQ(dir.read("Config/Yunying_OL.ini"), "[A]\nx=1\n");
  EXPECT_TRUE(tap.seen.empty());
}

TEST_F(ConfigFileTest, TheRemindHookReloadsTheRemindersOnlyWhenTheyExist) {
  kit.injectServerMsg(16048, ReplyBody({E(60004, "[RemindConfig]\n")}));
  EXPECT_EQ(neighbours.calls, (Calls{"remind config", "remind local"}));
  EXPECT_EQ(tap.seen, Calls{"100427 60004"});
  component.remove(NLogic::IRemindConfigReload::kUnitName);
  neighbours.calls.clear();
  // Without the reminder unit the reload calls are skipped; the event still comes, as the second
  // entry of seen, which was not cleared.
  kit.injectServerMsg(16048, ReplyBody({E(60004, "[RemindConfig]\nA=1\n")}));
  EXPECT_TRUE(neighbours.calls.empty());
  EXPECT_EQ(tap.seen, (Calls{"100427 60004", "100427 60004"}));
}

TEST_F(ConfigFileTest, EveryNewAdvertisementCopyReachesTheLobbysAdverts) {
  // An advertisement that is due at any time of the test: all seven days, the years 2000 to 2100
  // and the whole day. Only the picture differs, so the picture names the copy that was read.
  const auto table = [](const char* picture) {
    return std::string(
               "[Advertisement]\nCount=1\n[Adverst1]\nDay=0123456\nStartDate=2000.1.1\nEndDate=2100.1.1\n"
               "Time=(00:00:00-23:59:59)\nResUrl=") +
           picture + "\nActionURL=open:advert\n";
  };
  const auto shown = [] {
    std::vector<std::string> pictures;
    for (const LMAdvertInfo& advert : *LMDataManager::GetInstancePtr()->getAdvertList()) {
      pictures.push_back(advert.strResUrl);
    }
    return pictures;
  };
  // The clock is fixed inside the table's dates, in seconds, hence the division by 1000.
  LMServersTime::getInstance()->setServersTime(
      static_cast<int>(DateTime(2026, 1, 3, 10, 0, 0, 0).toMilliseconds() / 1000));
  std::unique_ptr<LMFramework::CLogicUnit> adverts(
      NLogic::MakeLogicUnit(NLogic::CBehaviorOuterAdvertisement::kUnitName));
  ASSERT_NE(adverts, nullptr);
  // The configuration unit reaches the adverts through the component, so the unit has to be
  // registered before the program start is run.
  component.add(NLogic::CBehaviorOuterAdvertisement::kUnitName, adverts.get());
  // The copy of the last run is read at program start; each reply of the lobby brings a new one.
  dir.write("Config/Advert_OL.ini", table("last-run.png"));
  unit.onProgramInit(0, nullptr);
  EXPECT_EQ(shown(), std::vector<std::string>{"last-run.png"});
  for (const char* picture : {"first-reply.png", "second-reply.png"}) {
    kit.injectServerMsg(16048, ReplyBody({E(60003, table(picture))}));
    // One picture and not two: a new copy replaces the list.
    EXPECT_EQ(shown(), std::vector<std::string>{picture});
  }
  // adverts is destroyed at the end of this test, earlier than the component, so its entry is
  // removed first. The list and the clock are process-wide and are reset as well.
  component.remove(NLogic::CBehaviorOuterAdvertisement::kUnitName);
  LMDataManager::GetInstancePtr()->getAdvertList()->clear();
  LMServersTime::getInstance()->setServersTime(0);
}

TEST_F(ConfigFileTest, AGroupReplyIsHandedOnDuringItsDispatchOnlyWhenItSucceeded) {
  const auto body = [](int ret) {
    auto rsp = std::make_unique<CRspGroupCustomizedConfig>();
    rsp->iRet = ret;
    rsp->iRspGroupID = 7;
    rsp->nRspGroupConfigNum = 0;
    return lmtest::PackedChecked(*rsp);
  };
  lmtest::LogCapture log;
  kit.injectServerMsg(17025, body(0));
  kit.injectServerMsg(17025, body(3));
  kit.injectServerFailure(17025, 9);
  // Only the first of the three replies is handed on: the second carries a result of 3 in its body
  // and the last failed in transport. Each failure is logged in its own form.
  EXPECT_EQ(tap.seen, Calls{"100435 group 7"});
  EXPECT_TRUE(log.contains("ID_C2S_GET_CUSTOM_CONFIG_BY_GROUP result = 9"));
  EXPECT_TRUE(log.contains("ID_C2S_GET_CUSTOM_CONFIG_BY_GROUP rspConfig->iRet = 3"));
}

// ---- downloads ----

TEST_F(ConfigFileTest, AFinishedDownloadRerunsItsParserThenRaisesItsEvents) {
  NovaEventHandler sdkEvents;  // the facade's receiver of the SDK's events
  // Two tables of the same name: the one in Config fills the unit's store, the one in the program
  // folder the record manager. Their texts differ to show which reader took which.
  dir.write("Config/StringInfo.ini", "[all]\nStrCount=1\n[str0]\nstrValue=first\n");
  dir.write("StringInfo.ini", "[all]\nStrCount=1\n[str0]\nstrValue=record text\n");
  lmtest::LogCapture log;
  sdkEvents.OnResponseDownloadCfgEnd(0, 635, "StringInfo", true);
  EXPECT_EQ(unit.runs, (Runs{{635, 1}}));
  EXPECT_EQ(Store().getStringByID(0), "first");
  EXPECT_EQ(LMConfigMgr::GetInstance()->GetString(0), "record text") << "the record manager's strings too";
  EXPECT_EQ(tap.seen, Calls{"100426 635"});

  struct Case {
    int stuff;
    Runs runs;
    Calls events;
    bool noParser;
  };
  // 629 has a parser and one event; 633 raises the lock event as well; 4321 has no parser, which
  // is logged, and is still announced.
  const Case kCases[] = {
      {629, {{629, 1}}, {"100426 629"}, false},
      {633, {{633, 1}}, {"100461", "100426 633"}, false},  // the ranked-play lock before the generic event
      {4321, {}, {"100426 4321"}, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.stuff);
    unit.runs.clear();
    tap.seen.clear();
    log.clear();
    sdkEvents.OnResponseDownloadCfgEnd(0, static_cast<uint16_t>(c.stuff), "any", true);
    EXPECT_EQ(unit.runs, c.runs);
    EXPECT_EQ(tap.seen, c.events);
    EXPECT_EQ(log.contains("no such cfg in Transform id! id=" + std::to_string(c.stuff)), c.noParser);
  }
  // A failed download reaches nothing.
  tap.seen.clear();
  // The first argument is the download's result; 3 stops everything although the last argument is
  // still true.
  sdkEvents.OnResponseDownloadCfgEnd(3, 635, "StringInfo", true);
  EXPECT_TRUE(tap.seen.empty());
}

// ---- after login ----

TEST_F(ConfigFileTest, AfterLoginEachTableOnlyAfterThePreviousOneAndTheMissionsInEveryCase) {
  const std::string levels = "[base]\nnum=1\n[0]\nlevel=1\nexp=100\n";
  const std::string voices = "[all]\nStrCount=1\n[str0]\nstrValue=Hurry up\n";
  struct Case {
    const char* what;
    bool scenes, levelTable, voiceTable;
    bool result;
    size_t levelsRead, voicesRead;
  };
  // The tables form a chain of scenes, levels and voices: the first one missing ends it. Without
  // levels the voices are not read although their table is there. Without voices the level stays
  // loaded while the result is false.
  const Case kCases[] = {
      {"all three", true, true, true, true, 1, 1},
      {"no scene table", false, true, true, false, 0, 0},
      {"no level table", true, false, true, false, 0, 0},
      {"no voice table", true, true, false, false, 1, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // A folder of its own for each case, so no table of the last case is left to be found. It ends
    // with the loop body, which is why the program folder is set back below.
    lmtest::TempDir tables;
    lm::SetProgramDir(tables.path());
    ClearStore();
    neighbours.calls.clear();
    if (c.scenes) tables.write("Config/SceneInfo.ini", "[all]\nSceneCount=1\n[Scene0]\nSceneID=5\n");
    if (c.levelTable) tables.write("Config/GlobalLevelExp.ini", levels);
    if (c.voiceTable) tables.write("Config/SysVoiceData.ini", voices);
    EXPECT_EQ(unit.parseAfterLogin(), c.result);
    EXPECT_EQ(Store().m_vecSceneData.size(), c.scenes ? 1u : 0u);
    EXPECT_EQ(Store().m_mapLevelExpData.size(), c.levelsRead);
    EXPECT_EQ(Store().m_mapSysVoiceData.size(), c.voicesRead);
    // The missions are reloaded once in each case, even when the chain ended early.
    EXPECT_EQ(neighbours.calls, Calls{"mission config"});
  }
  lm::SetProgramDir(dir.path());
  component.remove(NLogic::IMissionConfigReload::kUnitName);
  neighbours.calls.clear();
  unit.parseAfterLogin();
  EXPECT_TRUE(neighbours.calls.empty()) << "a missing mission unit is skipped";
}

// ---- the unit's own tables ----

TEST_F(ConfigFileTest, TheStringTableReplacesItsTextsWithBlanksForCarets) {
  // An id above the table's count; it is gone afterwards, as a read replaces the whole map.
  Store().m_mapStringInfo[40] = "stale";
  dir.write("Config/StringInfo.ini",
            "[all]\nStrCount=3\n[str0]\nstrValue=a^^b\n[str2]\nstrValue=^^^\n[str3]\nstrValue=beyond\n");
  unit.parseStringInfo(0);
  // Ids follow the section numbers up to StrCount: str1 is absent and becomes an empty text, str3
  // lies past the count of 3 and is not read. Each caret gives one blank.
  const std::map<uint32_t, std::string> expected = {{0, "a  b"}, {1, ""}, {2, "   "}};
  EXPECT_EQ(Store().m_mapStringInfo, expected);
  // The online copy wins over the shipped one.
  dir.write("Config/StringInfo_OL.ini", "[all]\nStrCount=1\n[str0]\nstrValue=online\n");
  unit.parseStringInfo(0);
  EXPECT_EQ(Store().m_mapStringInfo, (std::map<uint32_t, std::string>{{0, "online"}}));
}

// The loopback world's sparse string table (the newbie guides' texts among the highest ids):
// every text reaches the store under its id, the ids between read empty.
TEST_F(ConfigFileTest, TheLoopbackWorldsStringTableReachesTheStoreWhole) {
  dir.write("Config/StringInfo.ini", peers::StringTable());
  unit.parseStringInfo(0);
  const std::map<int, const char*>& texts = peers::StringTexts();
  ASSERT_FALSE(texts.empty());
  // Ids without text are stored too, so the size is the highest id plus one. It is checked before
  // the loops, because operator[] would add an id that is missing.
  EXPECT_EQ(Store().m_mapStringInfo.size(), static_cast<size_t>(texts.rbegin()->first) + 1);
  for (const auto& [id, text] : texts) EXPECT_EQ(Store().m_mapStringInfo[static_cast<uint32_t>(id)], text) << id;
  for (uint32_t id = 403; id <= 410; ++id) EXPECT_FALSE(Store().m_mapStringInfo[id].empty()) << "guide text " << id;
}

TEST_F(ConfigFileTest, TheSoundTableKeysByIdAndTheLaterSectionWins) {
  Store().m_mapSoundInfo[3] = "stale.ogg";
  // sound0 and sound1 have no nID and so share id 0; sound2 and sound3 share 9. In both pairs the
  // later section stays.
  dir.write("Config/SoundInfo.ini",
            "[all]\nSoundCount=4\n[sound0]\nstrValue=first.ogg\n[sound1]\nstrValue=second^one.ogg\n"
            "[sound2]\nnID=9\nstrValue=a.ogg\n[sound3]\nnID=9\nstrValue=b.ogg\n");
  unit.parseSoundInfo(0);
  const std::map<uint32_t, std::string> expected = {{0, "second one.ogg"}, {9, "b.ogg"}};
  EXPECT_EQ(Store().m_mapSoundInfo, expected);
}

TEST_F(ConfigFileTest, VoicesOnlyGrow) {
  dir.write("Config/SysVoiceData.ini", "[all]\nStrCount=2\n[str0]\nstrValue=Hi^there\n[str1]\nstrValue=Bye\n");
  ASSERT_TRUE(unit.parseSysVoiceData());
  // The second table changes str0, leaves out str1 and adds str2. Only the addition arrives: ids
  // already known keep their text.
  dir.write("Config/SysVoiceData.ini", "[all]\nStrCount=3\n[str0]\nstrValue=Changed\n[str2]\nstrValue=New\n");
  ASSERT_TRUE(unit.parseSysVoiceData());
  Calls voices;
  for (const auto& [id, v] : Store().m_mapSysVoiceData) {
    voices.push_back(std::to_string(id) + " " + std::to_string(v.unId) + " " + v.strValue + " " + v.strVoice);
  }
  // Unlike the strings and sounds, voices keep their caret; the voice name is "Chat_" and the id.
  EXPECT_EQ(voices, (Calls{"0 0 Hi^there Chat_0", "1 1 Bye Chat_1", "2 2 New Chat_2"}));
}

TEST_F(ConfigFileTest, SceneTableMergesScenesAndRebuildsTheNameLists) {
  // The count for scene 12 is in place before the read, which copies it into the scene.
  Store().m_mapSceneOnlineData[12] = LMOneSceneOnlineData{12, 345};
  // Made of special cases: RoomType1 has no name, which ends the list before Senior; BeanUp is too
  // large for 32 bits; scene 13 is listed twice, so the three sections give two scenes.
  const std::string table =
      "[all]\nShowScenesInfoCount=2\nSceneCount=3\n"
      "[ShowScenesInfo0]\nPlayMode=1\nPlayModeName=Classic\n[ShowScenesInfo1]\nPlayMode=2\nPlayModeName=Wild\n"
      "[ShowRoomType]\nRoomTypeCount=3\nRoomType0=0\nRoomType0Name=Novice\nRoomType1=1\nRoomType2=2\n"
      "RoomType2Name=Senior\n"
      "[Scene0]\nSceneID=12\nPlayMode=1\nRoomType=0\nShowIcon=a.png\nBaseScore=50\nBeanLow=1000\n"
      "BeanUp=9000000000\nBeanStartLow=2000\nBeanStartUp=3000\nBeanShowLow=4000\nBeanShowUp=5000\n"
      "BeanPromoLow=6000\nBeanPromoUp=7000\nCanTalk=3\nSceneName=Hall^A\nBuyBeanIndex=4\nStandardMulti=6\n"
      "LoseTimes=7\nRoomTypeScoreUp=8\n"
      "[Scene1]\nSceneID=13\nTimeoutTrust=0\nRoomTypeScoreUp=1\n"
      "[Scene2]\nSceneID=13\nSceneName=Second\nTimeoutTrust=\nRoomTypeScoreUp=2\n";
  dir.write("Config/SceneInfo.ini", table);
  lmtest::LogCapture log;
  ASSERT_TRUE(LMOuterBaseSection::readCfgSceneInfo(true));
  EXPECT_TRUE(log.contains("RoomType error in config:SceneInfo"));

  LMOuterGameData& store = Store();
  ASSERT_EQ(store.m_vecSceneData.size(), 2u);
  const LMOneSceneData& first = store.m_vecSceneData[0];
  EXPECT_EQ(first.unSceneID, 12u);
  EXPECT_EQ(first.unOnlineNumber, 345u) << "online counts recomputed";
  EXPECT_EQ(first.nPlayMode, 1);
  EXPECT_EQ(first.strShowIconName, "a.png");
  EXPECT_EQ(first.nBaseScore, 50);
  EXPECT_EQ(first.n64BeanLow, 1000);
  EXPECT_EQ(first.u64BeanUp, 9000000000LL);
  EXPECT_EQ(first.n64BeanStartLow, 2000);
  EXPECT_EQ(first.n64BeanStartUp, 3000);
  EXPECT_EQ(first.n64BeanShowLow, 4000);
  EXPECT_EQ(first.n64BeanShowUp, 5000);
  EXPECT_EQ(first.n64BeanPromoLow, 6000);
  EXPECT_EQ(first.n64BeanPromoUp, 7000);
  // The table says 3; a value other than 1 counts as true too.
  EXPECT_TRUE(first.bCanTalk);
  EXPECT_EQ(first.strSceneName, "Hall^A");
  EXPECT_EQ(first.nBuyBeanIndex, 4);
  EXPECT_EQ(first.nTimeoutTrust, 2) << "absent";
  EXPECT_EQ(first.nStandardMulti, 6);
  EXPECT_EQ(first.nLoseTimes, 7);
  EXPECT_EQ(first.nRoomTypeScoreUp, 8);
  // Listed twice: the second occurrence updates the first, except its room-type score bound;
  // the map keeps the first insertion.
  const LMOneSceneData& twice = store.m_vecSceneData[1];
  EXPECT_EQ(twice.strSceneName, "Second");
  EXPECT_EQ(twice.nTimeoutTrust, 2) << "empty";
  EXPECT_EQ(twice.nRoomTypeScoreUp, 1);
  // The map entry was made from Scene1 and does not see the later merge into the list, so the two
  // differ for a scene listed twice.
  ASSERT_EQ(store.m_mapSceneData.count(13), 1u);
  EXPECT_EQ(store.m_mapSceneData[13].nTimeoutTrust, 0) << "present as 0";
  EXPECT_EQ(store.m_mapSceneData[13].strSceneName, "");

  // Joins id and name, modes first and then room types, so one comparison covers both lists.
  const auto names = [&] {
    Calls out;
    for (const auto& m : store.m_vecPlayModeData) out.push_back(std::to_string(m.unPlayModeID) + m.strPlayModeName);
    for (const auto& r : store.m_vecRoomTypeData) out.push_back(std::to_string(r.unRoomTypeID) + r.strRoomTypeName);
    return out;
  };
  EXPECT_EQ(names(), (Calls{"1Classic", "2Wild", "0Novice"}));
  // A second read lists every name once, and the scenes stay as merged.
  store.m_vecSceneData[0].unOnlineNumber = 0;
  ASSERT_TRUE(LMOuterBaseSection::readCfgSceneInfo(false));
  EXPECT_EQ(names(), (Calls{"1Classic", "2Wild", "0Novice"}));
  EXPECT_EQ(store.m_vecSceneData.size(), 2u);
  // The count was set to 0 above, so 345 shows that the read worked it out again, with the
  // argument false as well.
  EXPECT_EQ(store.m_vecSceneData[0].unOnlineNumber, 345u);
}

TEST_F(ConfigFileTest, TheFirstLevelOfANumberWinsAndZeroLevelsChangeNothing) {
  // Level 1 is known with exp 5 before the read; the 100 of the table must not replace it. Within
  // the table the first section of level 2 wins in the same way, so exp is 200 and not 999.
  Store().m_mapLevelExpData[1] = LMOneGlobalLevelExpData{1, 5, 0, 0, 0};
  dir.write("Config/GlobalLevelExp.ini",
            "[base]\nnum=3\n[0]\nlevel=1\nexp=100\n[1]\nlevel=2\nexp=200\nbeans=30\npower=4\naddition=5\n"
            "[2]\nlevel=2\nexp=999\n");
  ASSERT_TRUE(unit.parseGlobalLevelExp(0));
  ASSERT_EQ(Store().m_mapLevelExpData.size(), 2u);
  EXPECT_EQ(Store().m_mapLevelExpData[1].unExp, 5u) << "a level already known keeps its entry";
  const LMOneGlobalLevelExpData& two = Store().m_mapLevelExpData[2];
  EXPECT_EQ(two.unExp, 200u);
  EXPECT_EQ(two.unBeans, 30u);
  EXPECT_EQ(two.nPower, 4);
  EXPECT_EQ(two.unAddition, 5u);
  // A count of 0 is a valid table without levels: the call returns true and the two known levels
  // stay.
  dir.write("Config/GlobalLevelExp.ini", "[base]\nnum=0\n[0]\nlevel=8\n");
  EXPECT_TRUE(unit.parseGlobalLevelExp(0));
  EXPECT_EQ(Store().m_mapLevelExpData.size(), 2u);
}

TEST_F(ConfigFileTest, MarqueeSettingsWithTheirDefaults) {
  struct Case {
    const char* table;
    int speed;
    float stay;
    int interval;
  };
  // The rows share the marquee data, so their order matters: the second sets the stay time to 2.5,
  // and the later two keep it, one with an empty value and one with a text that is no number. A
  // missing speed becomes 0 and a missing interval 20.
  const Case kCases[] = {
      {kMarqueeTable, 70, 3.5f, 45},
      {"[GameMarquee]\nSpeed=30\nStayTime=2.5\n", 30, 2.5f, 20},
      {"[GameMarquee]\nStayTime=\nReqIntervalTime=9\n", 0, 2.5f, 9},  // empty keeps the earlier value
      {"[GameMarquee]\nStayTime=soon\n", 0, 2.5f, 20},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.table);
    dir.write("Config/Marquee.ini", c.table);
    unit.parseMarquee(0);
    EXPECT_EQ(LMMarqueeDataManager::getInstance()->m_nSpeed, c.speed);
    EXPECT_FLOAT_EQ(LMMarqueeDataManager::getInstance()->m_fStayTime, c.stay);
    EXPECT_EQ(LMMarqueeDataManager::getInstance()->m_nReqIntervalTime, c.interval);
  }
}

TEST_F(ConfigFileTest, AMissingTableLeavesTheStoreAsItWas) {
  LMOuterGameData& store = Store();
  // One entry per kind of table, so a parser that empties its container before it knows whether
  // the table exists would be caught.
  store.m_mapStringInfo[1] = "kept";
  store.m_mapSoundInfo[2] = "kept.ogg";
  store.m_mapSysVoiceData[3] = LMOneSysVoiceData{3, "kept", "Chat_3"};
  store.m_mapLevelExpData[4] = LMOneGlobalLevelExpData{4, 1, 2, 3, 4};
  store.m_vecPlayModeData.push_back(LMPlayModeNameData{1, "kept"});
  LMOneSceneData scene;
  scene.unSceneID = 5;
  LMOuterBaseSection::SetSceneData(scene);
  LMMarqueeDataManager::getInstance()->m_nSpeed = 77;

  unit.parseStringInfo(0);
  unit.parseSoundInfo(0);
  unit.parseMarquee(0);
  // The parsers with a result report the missing table as false; the others just return.
  EXPECT_FALSE(unit.parseSysVoiceData());
  EXPECT_FALSE(unit.parseGlobalLevelExp(0));
  EXPECT_FALSE(LMOuterBaseSection::readCfgSceneInfo(true));

  EXPECT_EQ(store.getStringByID(1), "kept");
  EXPECT_EQ(store.getSoundByID(2), "kept.ogg");
  EXPECT_EQ(store.m_mapSysVoiceData.size(), 1u);
  EXPECT_EQ(store.m_mapLevelExpData.size(), 1u);
  EXPECT_EQ(store.m_vecPlayModeData.size(), 1u);
  EXPECT_EQ(store.m_vecSceneData.size(), 1u);
  EXPECT_EQ(LMMarqueeDataManager::getInstance()->m_nSpeed, 77);
}

// A count is cut to the entries whose names the table's text (section names, keys and values)
// could hold: a huge one in a small table reads a few entries, not millions; entries the table
// leaves out still count, so a sparse table keeps its last one.
TEST_F(ConfigFileTest, HugeCountsEndAtTheTablesSize) {
  // How many names fit is the table's bytes divided by the length of the shortest name: 36 / 4 = 9
  // for "str0", 23 / 6 = 3 for "sound0", 21 / 4 = 5 for the voices, 87 / 6 = 14 for "Scene0" and
  // 87 / 15 = 5 for "ShowScenesInfo0".
  const std::string huge = "2000000000";
  // "all" + "StrCount" + "2000000000" + "str1" + "strValue" + "one": 36 bytes, room for nine names
  // "str<n>".
  dir.write("Config/StringInfo.ini", "[all]\nStrCount=" + huge + "\n[str1]\nstrValue=one\n");
  dir.write("Config/SoundInfo.ini", "[all]\nSoundCount=" + huge + "\n");
  dir.write("Config/SysVoiceData.ini", "[all]\nStrCount=" + huge + "\n");
  // -1 is read as unsigned, 4294967295, and then cut like the other counts to nine entries; as
  // none of them has a level, they all end up in one entry of the map.
  dir.write("Config/GlobalLevelExp.ini", "[base]\nnum=-1\n");
  dir.write("Config/SceneInfo.ini", "[all]\nSceneCount=" + huge + "\nShowScenesInfoCount=" + huge +
                                        "\n[ShowRoomType]\nRoomTypeCount=" + huge + "\n");
  lmtest::LogCapture log;
  unit.parseStringInfo(0);
  EXPECT_EQ(Store().m_mapStringInfo.size(), 9u);
  EXPECT_EQ(Store().getStringByID(1), "one");
  unit.parseSoundInfo(0);
  EXPECT_EQ(Store().m_mapSoundInfo.size(), 1u) << "every section without id is id 0";
  EXPECT_TRUE(unit.parseSysVoiceData());
  EXPECT_EQ(Store().m_mapSysVoiceData.size(), 5u);
  EXPECT_TRUE(unit.parseGlobalLevelExp(0));
  EXPECT_EQ(Store().m_mapLevelExpData.size(), 1u);
  EXPECT_TRUE(LMOuterBaseSection::readCfgSceneInfo(true));
  EXPECT_EQ(Store().m_vecPlayModeData.size(), 5u) << "87 bytes: five names \"ShowScenesInfo<n>\"";
  EXPECT_EQ(Store().m_vecRoomTypeData.size(), 0u) << "the first room type without name ends the list";
  EXPECT_EQ(Store().m_vecSceneData.size(), 1u) << "every section without id is scene 0";
  for (const char* line :
       {"StringInfo: StrCount=2000000000 but the table's 36 bytes hold at most 9 entries \"str<n>\", only the first 9",
        "SoundCount=2000000000 but the table's 23 bytes hold at most 3 entries \"sound<n>\"",
        "num=4294967295 but the table's 9 bytes hold at most 9 entries \"<n>\"",
        "SceneCount=2000000000 but the table's 87 bytes hold at most 14 entries \"Scene<n>\"",
        "ShowScenesInfoCount=2000000000 but the table's 87 bytes hold at most 5"}) {
    EXPECT_TRUE(log.contains(line)) << line;
  }

  // These texts come to 40 bytes, room for ten names, so the count of 5 is not cut and str4 is
  // reached although str0 to str3 are missing.
  dir.write("Config/StringInfo.ini", "[all]\nStrCount=5\n[str4]\nstrValue=the fifth string\n");
  unit.parseStringInfo(0);
  EXPECT_EQ(Store().m_mapStringInfo.size(), 5u);
  EXPECT_EQ(Store().getStringByID(4), "the fifth string");
}

// However large a table, no count reads more than 65,536 entries.
TEST_F(ConfigFileTest, NoCountReadsMoreThanTheBound) {
  // 75,000 names are more than the 70,000 the table states, so its size does not cut the count and
  // the fixed bound of 65536 is what ends the read.
  const std::string padding = "[padding]\nfill=" + std::string(300000, 'x') + "\n";  // room for 75,000 names
  dir.write("Config/StringInfo.ini",
            "[all]\nStrCount=70000\n" + padding + "[str65535]\nstrValue=last\n[str65536]\nstrValue=beyond\n");
  lmtest::LogCapture log;
  unit.parseStringInfo(0);
  EXPECT_EQ(Store().m_mapStringInfo.size(), 65536u);
  EXPECT_EQ(Store().getStringByID(65535), "last");
  EXPECT_EQ(Store().m_mapStringInfo.count(65536), 0u);
  EXPECT_TRUE(log.contains("StringInfo: StrCount=70000 above 65536, only the first 65536 entries are read"));
}

// ---- test keys ----

TEST_F(ConfigFileTest, TestKeysAreWholePiecesOfTheFirstWord) {
  struct Case {
    const char* file;  // null: no file
    const char* key;
    bool listed;
  };
  // The key starts after 301 characters here, past the 259 that are read. In cutWord the whole
  // word has 250 + 1 + 6 = 257 and just fits. Both strings have to outlive kCases, which keeps
  // pointers to their text.
  const std::string longWord = std::string(300, 'k') + ",TestUI";
  const std::string cutWord = std::string(250, 'k') + ",TestUI";
  // The word ends at the first blank and is split at commas. A piece has to match whole and in the
  // same case, and the empty piece between two commas does not make the empty key listed.
  const Case kCases[] = {
      {"TestUI, CheckNoFile", "TestUI", true},
      {"TestUI, CheckNoFile", "CheckNoFile", false},  // the word ends at the blank
      {"TestUI", "Test", false},
      {"testui", "TestUI", false},
      {"CompetitiveNewbie,,TestUI", "TestUI", true},
      {"CompetitiveNewbie,,TestUI", "", false},
      {nullptr, "TestUI", false},
      {"", "TestUI", false},
      {longWord.c_str(), "TestUI", false},  // beyond the 259 characters read
      {cutWord.c_str(), "TestUI", true},
  };
  NLogic::IClientTestKeys* keys = nullptr;
  ASSERT_TRUE(getBehavior(&keys));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    // Removed first, as the null row needs the folder without the file of the row before.
    std::remove(dir.file("ClientTestKeys.txt").c_str());
    if (c.file != nullptr) dir.write("ClientTestKeys.txt", c.file);
    // The file changes between calls and the answers follow it on the same unit, so the keys have
    // to be read anew for each question.
    EXPECT_EQ(keys->hasClientTestKey(c.key), c.listed) << c.key;
  }
}

}  // namespace
