// The goods tables of the configuration unit: shop and bag layouts, items with the backgrounds
// and head frames they feed, exchange offers by login kind, the shop's goods by shop type, the
// welfare exchange page and the avatar exchanges; each read at program start and after its
// download, each keeping its data when its table is missing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/AvatarExchangeConfig.h"
#include "Data/Sub/BagUIDataManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/HeadFrameData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/SceneUIData.h"
#include "Data/Sub/ServersTime.h"
#include "Data/Sub/ShopData.h"
#include "GameLogic/Logic/BehaviorConfigFile.h"
#include "GameLogic/NOVA/LogicUnits.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ProgramDir.h"
#include "support/TableKit.h"
#include "support/TempDir.h"

namespace {

using NLogic::CBehaviorConfigFile;

// The item unit as the shop table reaches it.
class BuyLimitAsker : public LMFramework::CLogicUnit, public NLogic::IItemEvents {
public:
  // Counts the calls, so a test can tell whether reading the shop table asked for purchase limits
  // and how often.
  void reqGetBuyLimitInfo() override { ++asked; }
  int asked = 0;
};

// The stores are singletons shared by the whole test program, so the fixture empties them both
// before and after each test. The login kind is reset too, because it decides which exchange
// offers are kept.
void ResetGoodsStore() {
  LMItemInfoConfig::getInstance()->clear();
  ShopDataManager::getInstancePtr()->clearGoods();
  ShopUIDataManager* shopUi = ShopUIDataManager::getInstancePtr();
  *shopUi = ShopUIDataManager();
  BagUIDataManager* bag = BagUIDataManager::getInstancePtr();
  bag->m_vecColumnData.clear();
  bag->m_nDefaultIndex = 0;
  SceneUIDataManager::getInstancePtr()->setSceneUIData({});
  LMHeadFrameData::getInstance()->m_vecHeadFrames.clear();
  LMExchangeDataManager* exchange = LMExchangeDataManager::getInstancePtr();
  exchange->m_vecExchangeItem.clear();
  exchange->m_vecWelfareExchangeCategory.clear();
  exchange->m_mapWelfareExchangeDetail.clear();
  LMAvatarExchangeConfig::getInstance()->getList().clear();
  LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(E_LOGIN_TYPE_NONE);
}

// Cells joined by tabs, one row.
std::string TableLine(const std::vector<std::string>& cells) {
  std::string line;
  // The tab depends on whether anything has been written yet, so the first cell of a row must not
  // be empty: {"", "a"} would give one column instead of two.
  for (const std::string& cell : cells) line += (line.empty() ? "" : "\t") + cell;
  return line + "\n";
}

// An item row of the 22 columns, with id, category and the texts of its pictures.
std::string ItemRow(const std::string& id, int type, const std::string& icon = "icon.png",
                    const std::string& useGet = "7", const std::string& extraPic = "0") {
  // Counted from 0, the arguments land in cells 0 (id), 1 (icon), 3 (type), 7 (useGet) and 20
  // (extraPic). For a background these give the icon, the picture and the animation. The lone "0"
  // used as default for extraPic stands for no text.
  return TableLine({id,       icon, "Name" + id, std::to_string(type),
                    "1",      "2",  "3",         useGet,
                    "9",      "10", "desc",      "12",
                    "13",     "14", "1",         "5",
                    "16",     "ge", "2",         "lm://bag",
                    extraPic, "0"});
}

// Every test writes tables into its own temporary folder, has the unit read them through a direct
// parse call, a download notice or the program start, and then looks at the shared stores.
class GoodsConfigTest : public ::testing::Test {
protected:
  // The program folder is set first because the tables are looked up under it. The stores are
  // emptied and both units registered before onEnter, so the unit starts with its neighbour in
  // place.
  GoodsConfigTest() {
    lm::SetProgramDir(dir.path());
    ResetGoodsStore();
    component.add(CBehaviorConfigFile::kUnitName, &unit);
    component.add(NLogic::IItemEvents::kUnitName, &itemUnit);
    unit.onEnter();
  }
  // Undone from the unit outwards: it leaves and the message handlers are cleared while the folder
  // and the stores are still there, then the stores are emptied and the folder setting is dropped.
  ~GoodsConfigTest() override {
    unit.onExit();
    NovaMsgManager::GetInstance()->clearHandlers();
    ResetGoodsStore();
    lm::SetProgramDir("");
  }

  // The full path of a file in the temporary folder, needed by std::remove and for the picture
  // paths that the unit joins to the program folder.
  std::string res(const std::string& relative) const { return dir.path() + "/" + relative; }

  lmtest::TempDir dir;
  tablekit::TableKit kit;
  CBehaviorConfigFile unit;
  BuyLimitAsker itemUnit;
  novatest::ScopedUnitComponent component;  // last: released before the units go
};

// ---- layouts ----

TEST_F(GoodsConfigTest, ShopLayoutTakesWholeSizesWithTheirDefaults) {
  ShopUIDataManager* shop = ShopUIDataManager::getInstancePtr();
  unit.parseShopUI(0);  // no table yet: the values of construction stay
  EXPECT_EQ(shop->getWebBuyWidth(), 700.0f);

  struct Case {
    const char* table;
    int index;
    float width;
    float height;
  };
  // The cases run one after another on the same store, so a key left out must give the default and
  // not the value of the case before. The second case has no Index and expects 0, not the 2 just
  // read. Its width of 700.5 comes out as 700, which is also the default.
  const Case kCases[] = {
      {"[shop]\nIndex=2\n", 2, 700.0f, 550.0f},
      {"[shop]\nDiamondWidth=700.5\nDiamondHeight=480\n", 0, 700.0f, 480.0f},
      {"[shop]\nIndex=3\nDiamondWidth=820\nDiamondHeight=610\n", 3, 820.0f, 610.0f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.table);
    dir.write("Config/ShopUI.ini", c.table);
    // 621 is the number under which the shop layout is downloaded; the notice makes the unit read
    // the file again. The other tests use the numbers of their own tables in the same way.
    unit.onTransformCfgDownloaded(621, true, "");
    EXPECT_EQ(shop->getDefaultIndex(), c.index);
    EXPECT_EQ(shop->getWebBuyWidth(), c.width);
    EXPECT_EQ(shop->getWebBuyHeight(), c.height);
  }
  // The table gone, the last values stay.
  std::remove(res("Config/ShopUI.ini").c_str());
  // With the file gone the values of the third case remain: index 3 and width 820. A read that
  // fell back to the defaults would give 0 and 700.
  unit.parseShopUI(0);
  EXPECT_EQ(shop->getDefaultIndex(), 3);
  EXPECT_EQ(shop->getWebBuyWidth(), 820.0f);
}

TEST_F(GoodsConfigTest, BagLayoutReadsItsColumnsFromZeroAndCountZeroEmptiesThem) {
  // Count is 2, so col0 and col1 are read. The col2 section is there to show that the count sets
  // the end, not the sections found in the file.
  dir.write("Config/BagUI.ini",
            "[bag]\nCount=2\nIndex=1\n"
            "[col0]\nBagType=0\nBagString=~All~\nEmptyIcon=~.png\nEmptyWords=Nothing~here\n"
            "EmptyButton=Go~shop\nFakeUrl=lm://shop?tab=2&x=~\nEmptyGoto=4\n"
            "[col1]\nBagType=2\nBagString=Tickets\n"
            "[col2]\nBagType=9\nBagString=Never\n");
  unit.onTransformCfgDownloaded(624, true, "");
  BagUIDataManager* bag = BagUIDataManager::getInstancePtr();
  EXPECT_EQ(bag->getDefaultIndex(), 1);
  ASSERT_EQ(bag->getColumnData().size(), 2u) << "col0 and col1 only";
  const BagUIColumnData& all = bag->getColumnData()[0];
  // A tilde becomes a space in BagString alone. The icon, words, button and address below keep
  // theirs, which matters for addresses that contain one.
  EXPECT_EQ(all.m_strName, " All ");
  EXPECT_EQ(all.m_BagType, 0);
  EXPECT_EQ(all.m_strEmptyIcon, "~.png");
  EXPECT_EQ(all.m_strEmptyWords, "Nothing~here");
  EXPECT_EQ(all.m_strEmptyButton, "Go~shop");
  EXPECT_EQ(all.m_strFakeUrl, "lm://shop?tab=2&x=~");
  EXPECT_EQ(all.m_GotoType, 4);
  const BagUIColumnData& tickets = bag->getColumnData()[1];
  EXPECT_EQ(tickets.m_strName, "Tickets");
  EXPECT_EQ(tickets.m_BagType, 2);
  // col1 gives just a type and a name; its missing keys read as empty text and 0.
  EXPECT_EQ(tickets.m_strFakeUrl, "");
  EXPECT_EQ(tickets.m_GotoType, 0);

  std::remove(res("Config/BagUI.ini").c_str());
  unit.parseBagUI(0);
  EXPECT_EQ(bag->getColumnData().size(), 2u) << "no table, no change";

  // The count decides here too: it is 0, so the columns are emptied although a col0 section
  // follows. The missing Index falls back to 0.
  dir.write("Config/BagUI_OL.ini", "[bag]\nCount=0\n[col0]\nBagString=Old\n");
  unit.parseBagUI(0);
  EXPECT_TRUE(bag->getColumnData().empty());
  EXPECT_EQ(bag->getDefaultIndex(), 0);
}

// ---- items ----

TEST_F(GoodsConfigTest, ItemRowsFillEveryColumnAndShortRowsKeepTheDefaults) {
  // This row has 25 cells, three more than the table's 22, and a different value in nearly every
  // column, so that a shifted column would show up.
  std::vector<std::string> full = {"10001", "bean.png",  "Beans",     "33",   "4", "500", "6", "77useget", "99",
                                   "12",    "Some^text", "3600",      "-2",   "5", "1",   "4", "1",        "pcs",
                                   "3",     "lm://shop", "extra.png", "more", "x", "y",   "z"};
  std::string table = "# id icon name ...\n" + TableLine(full);
  // Five cells with an id that is no number. The row is still taken, which tests both the id of 0
  // and the values of the columns it lacks.
  table += TableLine({"abc", "i.png", "Bad", "1", "2"});
  // A row ending at its command with a Windows line end.
  table += TableLine({"10004", "i.png", "Mail", "1", "0", "0", "0", "0", "0", "0",
                      "0",     "0",     "0",    "0", "0", "0", "0", "0", "0", "lm://mail\r"});
  // Every cell after the type is a lone "0" except the description, which is "00". This separates
  // the mark for no text from a text that merely looks like zero.
  table += TableLine({"10003", "i.png", "Zeros", "1", "0", "0", "0", "0", "0", "0", "00",
                      "0",     "0",     "0",     "0", "0", "0", "0", "0", "0", "0", "0"});
  dir.write("Config/Items", table);
  unit.parseItemInfo(0);

  LMItemInfoConfig* items = LMItemInfoConfig::getInstance();
  // Five lines were written and four items came out: the line starting with # is skipped, and no
  // row is refused for being short, long or without a valid id.
  ASSERT_EQ(items->size(), 4u);
  const ItemInfo* beans = items->find(10001);
  ASSERT_NE(beans, nullptr);
  EXPECT_EQ(beans->m_sIconName, "bean.png");
  EXPECT_EQ(beans->m_sName, "Beans");
  EXPECT_EQ(beans->m_nType, 33);
  EXPECT_EQ(beans->m_nQuality, 4u);
  EXPECT_EQ(beans->m_nValue, 500u);
  EXPECT_EQ(beans->m_nEffect, 6u);
  EXPECT_EQ(beans->m_nUseGet, 77u) << "the number of the cell";
  EXPECT_EQ(beans->m_sUseGet, "77useget") << "and its text";
  EXPECT_EQ(beans->m_nUpperLimit, 99u);
  EXPECT_EQ(beans->m_nLevelLimit, 12u);
  EXPECT_EQ(beans->m_sDescribe, "Some^text");
  EXPECT_EQ(beans->m_nTime, 3600u);
  // The use mode is a signed value, so -2 must survive the read, unlike the unsigned columns
  // around it.
  EXPECT_EQ(beans->m_nUseMode, -2);
  EXPECT_EQ(beans->m_nItemOrder, 5);
  EXPECT_EQ(beans->m_nBagTab, 1u);
  EXPECT_EQ(beans->m_nGotoView, 4u);
  EXPECT_EQ(beans->m_nGotoShowCondition, 1u);
  EXPECT_EQ(beans->m_sQuantifier, "pcs");
  EXPECT_EQ(beans->m_nUnitType, 3);
  EXPECT_EQ(beans->m_sFakeUrl, "lm://shop");
  EXPECT_EQ(beans->m_sFakeUrl2, "extra.png");
  EXPECT_EQ(beans->m_sExtraText, "more") << "cells past the 22nd are not read";
  EXPECT_EQ(beans->m_nCount, 0) << "owned-item fields are not the table's";

  // The item is fetched by category because its id could not be read. Three rows have category 1,
  // and this one comes first.
  const ItemInfo* bad = items->getItemInfosByType(1).front();
  EXPECT_EQ(bad->m_nID, 0u) << "a non-numeric id";
  EXPECT_EQ(bad->m_sName, "Bad");
  EXPECT_EQ(bad->m_nQuality, 2u);
  EXPECT_EQ(bad->m_nValue, 0u);
  // A new item starts with "old" as its first address, so a row that ends early keeps that text. A
  // row that gives the cell as "0" gets an empty text instead, as item 10003 shows below.
  EXPECT_EQ(bad->m_sFakeUrl, "old") << "cells the row lacks keep a new item's values";
  EXPECT_EQ(bad->m_nUnitType, 1);

  ASSERT_NE(items->find(10004), nullptr);
  EXPECT_EQ(items->find(10004)->m_sFakeUrl, "lm://mail") << "no carriage return";
  EXPECT_EQ(items->find(10004)->m_sFakeUrl2, "") << "a 20-cell row";

  const ItemInfo* zeros = items->find(10003);
  ASSERT_NE(zeros, nullptr);
  EXPECT_EQ(zeros->m_sDescribe, "00") << "only a lone 0 stands for no text";
  EXPECT_EQ(zeros->m_sQuantifier, "");
  EXPECT_EQ(zeros->m_sFakeUrl, "");
  EXPECT_EQ(zeros->m_sFakeUrl2, "");
  EXPECT_EQ(zeros->m_sExtraText, "");
  // The use text is exempt from the rule for a lone 0: it keeps "0", while the other text columns
  // of this row become empty.
  EXPECT_EQ(zeros->m_sUseGet, "0");
}

TEST_F(GoodsConfigTest, ItemTableFeedsBackgroundsAndHeadFramesAndKeepsItsItemsWhenUnreadable) {
  LMHeadFrameData* frames = LMHeadFrameData::getInstance();
  SceneUIDataManager* scenes = SceneUIDataManager::getInstancePtr();
  LMHeadFrameInfo kept;
  kept.nFrameID = 1;
  // A frame with an id that no row has. It must be gone once a table with frames has been read,
  // which shows the list is replaced and not added to.
  frames->m_vecHeadFrames = {kept};

  dir.write("Config/Items", ItemRow("5", 1));  // the online copy below wins
  // Category 35 rows become backgrounds and category 38 rows become head frames. The second
  // background gives an icon path that climbs out of the folder and an absolute picture path, and
  // leaves the animation at "0".
  dir.write("Config/Items_OL", ItemRow("32000000", 35, "bg/sea_icon.png", "bg/sea.png", "bg/sea_anim") +
                                   ItemRow("32000001", 35, "bg/../../../etc/passwd", "/abs/pic.png") +
                                   ItemRow("32010000", 38, "frame.png", "0", "frame2.png") + ItemRow("32010001", 38));
  // Sent through the event manager and not by calling the unit, so this also checks that the unit
  // listens for the program start.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PROGRAM_INIT, nullptr);
  EXPECT_EQ(LMItemInfoConfig::getInstance()->find(5), nullptr) << "the online copy is read";

  ASSERT_EQ(scenes->getSceneUIData().size(), 2u);
  const SceneUIData& sea = scenes->getSceneUIData()[0];
  EXPECT_EQ(sea.nID, 32000000);
  EXPECT_EQ(sea.sName, "Name32000000");
  // Each path is the program folder joined with a cell: the picture from cell 7, the icon from
  // cell 1 and the animation from cell 20.
  EXPECT_EQ(sea.sPicUrl, res("bg/sea.png"));
  EXPECT_EQ(sea.sIconUrl, res("bg/sea_icon.png"));
  EXPECT_EQ(sea.sAnimUrl, res("bg/sea_anim"));
  EXPECT_TRUE(sea.bOwned) << "the default background";
  // A refused path leaves its field empty but does not drop the background, so the list still has
  // two entries.
  const SceneUIData& refused = scenes->getSceneUIData()[1];
  EXPECT_EQ(refused.sIconUrl, "") << "a path climbing out of the resource folder";
  EXPECT_EQ(refused.sPicUrl, "") << "an absolute path";
  EXPECT_EQ(refused.sAnimUrl, "") << "no text, no path";

  ASSERT_EQ(frames->m_vecHeadFrames.size(), 2u);
  const LMHeadFrameInfo& standard = frames->m_vecHeadFrames[0];
  EXPECT_EQ(standard.nFrameID, 32010000);
  EXPECT_EQ(standard.sFrameIcon, "frame.png");
  EXPECT_EQ(standard.sFrameFakeUrl2, "frame2.png");
  // Frame 32010000 is the default one and is owned and valid without any word from the server. The
  // next frame starts with both flags off.
  EXPECT_TRUE(standard.bFrameOwned && standard.bFrameValid);
  EXPECT_FALSE(frames->m_vecHeadFrames[1].bFrameOwned || frames->m_vecHeadFrames[1].bFrameValid);

  // No category 38: the frames stay; no category 35: the backgrounds go.
  dir.write("Config/Items_OL", ItemRow("7", 1));
  // The two lists differ on purpose when a table has no rows for them: the two frames read before
  // remain, while the background list becomes empty.
  unit.onTransformCfgDownloaded(628, true, "");
  EXPECT_EQ(LMItemInfoConfig::getInstance()->size(), 1u);
  EXPECT_EQ(frames->m_vecHeadFrames.size(), 2u);
  EXPECT_TRUE(scenes->getSceneUIData().empty());

  // An empty file does not load: the items stay.
  dir.write("Config/Items_OL", "");
  unit.parseItemInfo(0);
  ASSERT_NE(LMItemInfoConfig::getInstance()->find(7), nullptr);
}

TEST_F(GoodsConfigTest, ANewItemTableKeepsTheOwnershipOfTheFramesTheItemListMarked) {
  LMHeadFrameData* frames = LMHeadFrameData::getInstance();
  dir.write("Config/Items", ItemRow("32010000", 38) + ItemRow("32010001", 38) + ItemRow("32010002", 38));
  unit.onProgramInit(0, nullptr);
  // The player's item list: frame 32010001 held until a time, frame 32010002 for good.
  const int32_t until = LMServersTime::getInstance()->getCurServersTime() + 3600;
  for (const auto& [id, validTime] : {std::make_pair(32010001, until), std::make_pair(32010002, 0)}) {
    // The reference points at the stored frame, so the flags are written into the list itself. It
    // must not be kept past the next table read, which builds the list anew; the frames are looked
    // up again below.
    LMHeadFrameInfo& frame = frames->findHeadFrame(id);
    frame.bFrameOwned = frame.bFrameValid = true;
    frame.nFrameValidTime = validTime;
  }
  // Confirms that the frame is usable before the new table arrives, so the same check afterwards
  // really tests what was carried over.
  ASSERT_TRUE(frames->isHeadFrameUsable(32010001));

  // A new copy renames frame 32010001, drops 32010002 and adds 32010003.
  dir.write("Config/Items_OL",
            ItemRow("32010000", 38) + ItemRow("32010001", 38, "new-frame.png") + ItemRow("32010003", 38));
  unit.onTransformCfgDownloaded(628, true, "");
  ASSERT_EQ(frames->m_vecHeadFrames.size(), 3u);
  // The two sources meet in one entry: the icon comes from the new table, while the flags and the
  // valid time are carried over from the old entry with the same id.
  const LMHeadFrameInfo& held = frames->findHeadFrame(32010001);
  EXPECT_EQ(held.sFrameIcon, "new-frame.png");
  EXPECT_TRUE(held.bFrameOwned && held.bFrameValid);
  EXPECT_EQ(held.nFrameValidTime, until);
  EXPECT_TRUE(frames->isHeadFrameUsable(32010001));
  EXPECT_TRUE(frames->isHeadFrameUsable(32010000)) << "the default frame";
  EXPECT_FALSE(frames->isHeadFrameUsable(32010003)) << "a new frame is not held";
  // A lookup for an unknown id gives a frame with id -1, so callers have to compare the id. The
  // ownership marked for the dropped frame does not keep it in the list.
  EXPECT_EQ(frames->findHeadFrame(32010002).nFrameID, -1) << "a dropped frame is gone";
}

// ---- exchange offers ----

std::string OfferRow(int id, const std::string& flags, const std::string& login, size_t cells = 20) {
  // Counted from 0, the flags are in cell 9 and the login kind in cell 19, the last of the 20
  // cells an offer needs.
  std::vector<std::string> row = {
      std::to_string(id), "1",  "30",  "2001", "Coupons", "1", "3001", "Phone", "phone.png", flags, "100",
      "4294967295",       "-1", "200", "25",   "-3",      "1", "8",    "skip",  login};
  // Cuts or pads the row: 19 cells drop the login kind, and 23 cells add three more "0" cells at
  // the end.
  row.resize(cells, "0");
  return TableLine(row);
}

TEST_F(GoodsConfigTest, ExchangeOffersAreTakenByFlagAndLoginKind) {
  // Flags 3, 2 and 6 all contain the bit of value 2 and are taken; offer 4 has flag 1 and never
  // appears. Offer 5 is like offer 2 but one cell short, and is refused. Login kind 0 suits every
  // login tried here, and so does 7.
  dir.write("Config/ExchangeConfigSvr.260", OfferRow(1, "3", "1") + OfferRow(2, "3", "0") + OfferRow(3, "2", "2") +
                                                OfferRow(4, "1", "0") + OfferRow(5, "3", "0", 19) +
                                                OfferRow(6, "6", "7", 23));
  struct Case {
    int loginKind;
    std::vector<uint32_t> ids;
  };
  // An offer of kind 1 shows for the first two logins and one of kind 2 for the third. The PC case
  // comes last on purpose: it leaves offers 2 and 6, the two that the checks after the loop count
  // on.
  const Case kCases[] = {
      {E_LOGIN_TYPE_MOBILE_PINGO, {1, 2, 6}},
      {E_LOGIN_TYPE_LOBBY, {1, 2, 6}},
      {E_LOGIN_TYPE_CHIRP, {2, 3, 6}},
      {E_LOGIN_TYPE_PC, {2, 6}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.loginKind);
    LMDataManager::GetInstancePtr()->getLoginInfoData()->setLoginType(c.loginKind);
    // The login kind is applied while the table is read, not when the list is fetched, so the
    // table has to be read again after each change of login.
    unit.onTransformCfgDownloaded(703, true, "");
    std::vector<uint32_t> ids;
    for (const ExchangeItem& offer : LMExchangeDataManager::getInstancePtr()->getExchangeItemList())
      ids.push_back(offer.exID);
    EXPECT_EQ(ids, c.ids);
  }

  // A copy, not a reference, so it stays valid whatever later reads do to the list.
  const ExchangeItem offer = LMExchangeDataManager::getInstancePtr()->getExchangeItemByID(2);
  EXPECT_EQ(offer.exType, 1u);
  EXPECT_EQ(offer.exSrcNum, 30u);
  EXPECT_EQ(offer.exSrcID, 2001u);
  EXPECT_EQ(offer.exSrcName, "Coupons");
  EXPECT_EQ(offer.exTargetNum, 1u);
  EXPECT_EQ(offer.exTargetID, 3001u);
  EXPECT_EQ(offer.exTargetName, "Phone");
  EXPECT_EQ(offer.exTargetIcon, "phone.png");
  EXPECT_EQ(offer.exBeginTime, 100u);
  EXPECT_EQ(offer.exEndTime, 0xFFFFFFFFull);
  EXPECT_EQ(offer.exDiscountBeginTime, 0xFFFFFFFFull) << "-1 read as 32 bits with a zero high word";
  EXPECT_EQ(offer.exDiscountEndTime, 200u);
  EXPECT_EQ(offer.exDiscountSrcNum, 25u);
  EXPECT_EQ(offer.exExtra1, -3);
  EXPECT_TRUE(offer.exExtraFlag);
  EXPECT_EQ(offer.exExtra2, 8);

  // A table without rows, or none at all, keeps the offers.
  dir.write("Config/ExchangeConfigSvr.260_OL", "# nothing on offer\n");
  unit.parseExchangeData(0);
  EXPECT_EQ(LMExchangeDataManager::getInstancePtr()->getExchangeItemList().size(), 2u);
  // Both copies have to go to reach the case of no table at all.
  std::remove(res("Config/ExchangeConfigSvr.260_OL").c_str());
  std::remove(res("Config/ExchangeConfigSvr.260").c_str());
  unit.parseExchangeData(0);
  EXPECT_EQ(LMExchangeDataManager::getInstancePtr()->getExchangeItemList().size(), 2u);
}

// ---- shop ----

std::string GoodsRow(const std::string& seq, const std::string& types, const std::string& discount,
                     const std::string& showOrigin, const std::string& start) {
  // The arguments fill cells 0 (number), 5 (shop types), 8 (discount), 18 (start time) and 21
  // (original price), counted from 0. The last cell lies past the 25 that are read.
  return TableLine({seq,      "20001",    "Bean^pack", "5000",   "500",
                    types,    "6.5",      "1",         discount, "pack",
                    "3",      "Hot",      "a;b;;c",    "7",      "1",
                    "10",     "1",        "pcs",       start,    "2024.12.31/23:59:59",
                    "4.5",    showOrigin, "88",        "1",      "lm://pay?id=1",
                    "ignored"});
}

TEST_F(GoodsConfigTest, ShopGoodsAreCopiedIntoEveryKeptShopTypeAndTypeZero) {
  // Goods 11 name the types 3, 0, 15 and 3. The 0 and the 15 are dropped and both 3s are kept,
  // which gives two copies in shop 3 and one in the list of all goods. Goods 12 name no usable
  // type and are found just in the list of all goods, as is the row with three cells.
  dir.write("Config/Shop", GoodsRow("11", "3,0,15,3", "85", "0", "2024.1.5/10:30:0") +
                               GoodsRow("12", "0", "8.5", "1", "2024.1") + TableLine({"13", "20003", "Short"}));
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PROGRAM_INIT, nullptr);
  EXPECT_EQ(itemUnit.asked, 0) << "program start asks no purchase limits";

  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  const std::vector<GoodData>& all = shop->getGoodDataByType(E_ALL_SHOP);
  ASSERT_EQ(all.size(), 3u);
  const std::vector<GoodData>& diamonds = shop->getGoodDataByType(3);
  ASSERT_EQ(diamonds.size(), 2u);
  EXPECT_EQ(diamonds[0].m_curCfgShopType, 3);
  EXPECT_EQ(diamonds[1].m_nGoodSeq, 11);
  EXPECT_EQ(shop->m_mapGoodData.size(), 2u) << "types 0 and 3 only: 0 and 15 are not shop tabs";

  const GoodData& pack = all[0];
  // The copy in the list of all goods takes its current type from the first kept one, here 3. The
  // goods without a kept type show -1 further down.
  EXPECT_EQ(pack.m_curCfgShopType, 3);
  EXPECT_EQ(pack.m_vecOriginalShopType, (std::vector<EShopType>{E_DIAMOND_SHOP, E_DIAMOND_SHOP}));
  EXPECT_EQ(pack.m_nGoodID, 20001u);
  EXPECT_EQ(pack.m_strFoodName, "Bean^pack");
  EXPECT_EQ(pack.m_nSaleNum, 5000);
  EXPECT_EQ(pack.m_presentationNum, 500);
  EXPECT_FLOAT_EQ(pack.m_fPrice, 6.5f);
  EXPECT_EQ(pack.m_nMoneytype, 1);
  EXPECT_EQ(pack.m_fDiscountNum, 85.0f);
  EXPECT_EQ(pack.m_strPresentationGoods, "pack");
  EXPECT_EQ(pack.m_nTag, ShopTagEnum_TimeLimit);
  EXPECT_EQ(pack.m_strTips, "Hot");
  // An empty part between two semicolons is left out, so "a;b;;c" gives three texts and not four.
  EXPECT_EQ(pack.m_skillDec, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(pack.m_nPicture, 7);
  EXPECT_TRUE(pack.m_bShowTextfield);
  EXPECT_EQ(pack.m_nMaxNum, 10);
  EXPECT_EQ(pack.m_nMinNum, 1);
  EXPECT_EQ(pack.m_strQuantifier, "pcs");
  const DateTime& start = pack.m_dtStartTime;
  EXPECT_EQ(std::vector<int>({start.m_nYear, start.m_nMonth, start.m_nDay, start.m_nHour, start.m_nMinute,
                              start.m_nSecond, start.m_nMillisecond}),
            (std::vector<int>{2024, 1, 5, 10, 30, 0, 0}));
  EXPECT_EQ(pack.m_dtEndTime.m_nSecond, 59);
  EXPECT_FLOAT_EQ(pack.m_fLimitPrice, 4.5f);
  // The cell works the other way round from the field: 0 sets it to true and 1, as in the next
  // goods, to false.
  EXPECT_TRUE(pack.m_bShowOriginPriceDuringNonLimit) << "a 0 shows the original price";
  EXPECT_EQ(pack.m_nCountLimitReqId, 88);
  EXPECT_TRUE(pack.m_bShowOnSaleButton);
  EXPECT_EQ(pack.m_strFakeUrl, "lm://pay?id=1");

  const GoodData& plain = all[1];
  EXPECT_EQ(plain.m_curCfgShopType, -1) << "no kept type";
  EXPECT_TRUE(plain.m_vecOriginalShopType.empty());
  // The cell says 8.5 and 8 is stored. The price columns do keep their fraction, as 6.5 and 4.5
  // show.
  EXPECT_EQ(plain.m_fDiscountNum, 8.0f) << "whole numbers only";
  EXPECT_FALSE(plain.m_bShowOriginPriceDuringNonLimit);
  // The start was given as "2024.1", so the year and month are set and the day and hour remain 0.
  // A partial date is accepted, not refused.
  const DateTime& partial = plain.m_dtStartTime;
  EXPECT_EQ(std::vector<int>({partial.m_nYear, partial.m_nMonth, partial.m_nDay, partial.m_nHour}),
            (std::vector<int>{2024, 1, 0, 0}))
      << "parts the text does not give are 0";

  const GoodData& shortRow = all[2];
  EXPECT_EQ(shortRow.m_strFoodName, "Short");
  EXPECT_EQ(shortRow.m_nSaleNum, 0);
  EXPECT_EQ(shortRow.m_nCurrentLevel, 1) << "a new goods' values";

  // A download re-reads and asks the limits once; a table without rows keeps the goods.
  dir.write("Config/Shop_OL", GoodsRow("21", "2", "0", "0", "0"));
  unit.onTransformCfgDownloaded(630, true, "");
  EXPECT_EQ(itemUnit.asked, 1);
  ASSERT_EQ(shop->getGoodDataByType(E_ALL_SHOP).size(), 1u);
  EXPECT_EQ(shop->getGoodDataByType(2).front().m_nGoodSeq, 21);
  EXPECT_TRUE(shop->getGoodDataByType(3).empty());
  dir.write("Config/Shop_OL", "\n# no goods today\n");
  // The limits are asked for after a download that gave goods. This copy has no rows, so the
  // earlier goods stay and the count of requests stays at 1.
  unit.onTransformCfgDownloaded(630, true, "");
  EXPECT_EQ(shop->getGoodDataByType(E_ALL_SHOP).size(), 1u);
  EXPECT_EQ(itemUnit.asked, 1) << "nothing read, nothing asked";
}

// ---- exchange tables ----

TEST_F(GoodsConfigTest, ANewShopTableKeepsWhatTheServerFilledIntoTheSameGoods) {
  // The sixth cell puts each role in shop type 1, the role shop, so every row is stored twice:
  // there and in the list of all goods. The price is the seventh cell, and the rest is left to the
  // defaults.
  const auto role = [](const std::string& seq, const std::string& id, const std::string& price) {
    return TableLine({seq, id, "Role" + id, "1", "0", "1", price});
  };
  dir.write("Config/Shop", role("1", "10000001", "30") + role("2", "10000002", "40"));
  unit.onProgramInit(0, nullptr);
  // The role list and the purchase limits of the server, as their units write them.
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  // The stored copies are independent, so the server's values have to be written to both. The
  // checks at the end then prove that each list carries over its own.
  for (const int type : {E_ALL_SHOP, E_ROLE_SHOP}) {
    GoodData& bought = shop->getDataByID(10000001, type);
    bought.m_bHasBuy = true;
    bought.m_bUse = true;
    bought.m_nCurrentLevel = 3;
    bought.m_nExperience = 120;
    bought.m_nSkillIDCount = 1;
    bought.m_arrSkillID[0] = 501;
    bought.m_nSeqNo = 9;
    bought.m_nLastCountOfLimit = 2;
  }
  // A role the player holds that the shop does not sell, as the role list adds it.
  GoodData held;
  // The number 1 is shared with the role 10000001, but the goods id is different. Matching old and
  // new goods by the number alone would confuse the two.
  held.m_nGoodSeq = 1;
  held.m_nGoodID = 10000009;
  held.m_bHasBuy = true;
  held.m_nCurrentLevel = 2;
  shop->m_mapGoodData[E_ROLE_SHOP].push_back(held);

  // A new copy changes the price of the bought role and lists a third one.
  dir.write("Config/Shop_OL", role("1", "10000001", "35") + role("2", "10000002", "40") + role("3", "10000003", "50"));
  unit.onTransformCfgDownloaded(630, true, "");
  EXPECT_EQ(itemUnit.asked, 1);
  // Three rows of the new table plus the role that is held but not sold. That role comes after the
  // table's rows, hence index 3 below.
  ASSERT_EQ(shop->getGoodDataByType(E_ROLE_SHOP).size(), 4u);
  const GoodData& kept = shop->getGoodDataByType(E_ROLE_SHOP)[3];
  EXPECT_EQ(kept.m_nGoodID, 10000009u);
  EXPECT_TRUE(kept.m_bHasBuy);
  EXPECT_EQ(kept.m_nCurrentLevel, 2);
  for (const int type : {E_ALL_SHOP, E_ROLE_SHOP}) {
    SCOPED_TRACE(type);
    // Guards the fixed indexes used below; without it a short list would be read past its end.
    ASSERT_GE(shop->getGoodDataByType(type).size(), 3u);
    const GoodData& bought = shop->getGoodDataByType(type)[0];
    EXPECT_FLOAT_EQ(bought.m_fPrice, 35.0f) << "the table's own values are the new copy's";
    EXPECT_TRUE(bought.m_bHasBuy && bought.m_bUse);
    EXPECT_EQ(bought.m_nCurrentLevel, 3);
    EXPECT_EQ(bought.m_nExperience, 120);
    EXPECT_EQ(bought.m_nSkillIDCount, 1);
    EXPECT_EQ(bought.m_arrSkillID[0], 501);
    EXPECT_EQ(bought.m_nSeqNo, 9);
    EXPECT_EQ(bought.m_nLastCountOfLimit, 2);
    for (size_t i = 1; i < 3; ++i) {
      const GoodData& other = shop->getGoodDataByType(type)[i];
      EXPECT_FALSE(other.m_bHasBuy) << other.m_nGoodID;
      // Goods that the server had not touched must look new, so the level is compared with that of
      // freshly made goods and not with a fixed number.
      EXPECT_EQ(other.m_nCurrentLevel, GoodData().m_nCurrentLevel) << other.m_nGoodID;
    }
  }
}

TEST_F(GoodsConfigTest, WelfareExchangeCategoriesAndDetailsAreReplacedWhole) {
  // Category sections count from 1 to CategoryNums, so sections 0 and 3 are there to be ignored.
  // Details also count from 1 and are stored by their id, and two of the three share the id 7.
  dir.write("Config/WelfareExchange_Detail.ini",
            "[Welfare_Exchange]\nCategoryNums=2\n"
            "[Welfare_Exchange_Category_0]\nindex=99\ntitle=Never\n"
            "[Welfare_Exchange_Category_1]\nindex=1\ntitle=Phones\nicon=phone.png\nsepcialIcon=2\n"
            "BeginTime=-1\nEndTime=2000000000\n"
            "[Welfare_Exchange_Category_2]\nindex=2\ntitle=Cards\n"
            "[Welfare_Exchange_Category_3]\nindex=3\ntitle=Past the count\n"
            "[Welfare_Exchange_Detail]\nnums=3\n"
            "[Welfare_Exchange_Detail_1]\nid=7\nname=First\ndesc=old\n"
            "[Welfare_Exchange_Detail_2]\nid=8\nname=Card\ndesc=a$$b\n"
            "[Welfare_Exchange_Detail_3]\nid=7\nname=Later\ndesc=x$y$z\n");
  unit.onTransformCfgDownloaded(701, true, "");
  LMExchangeDataManager* exchange = LMExchangeDataManager::getInstancePtr();
  ASSERT_EQ(exchange->m_vecWelfareExchangeCategory.size(), 2u);
  const WelfareExchangeCategory& phones = exchange->m_vecWelfareExchangeCategory[0];
  EXPECT_EQ(phones.nIndex, 1);
  EXPECT_EQ(phones.strTitle, "Phones");
  EXPECT_EQ(phones.strIcon, "phone.png");
  // The value comes from the key spelled sepcialIcon in the table. The spelling is part of the
  // format, and a table with another one would read as 0.
  EXPECT_EQ(phones.nSpecialIcon, 2);
  // These times are signed 64-bit values, so -1 stays -1. In the exchange offers the same text
  // becomes 0xFFFFFFFF.
  EXPECT_EQ(phones.n64BeginTime, int64_t{-1});
  EXPECT_EQ(phones.n64EndTime, int64_t{2000000000});
  const WelfareExchangeCategory& cards = exchange->m_vecWelfareExchangeCategory[1];
  EXPECT_EQ(cards.strTitle, "Cards");
  EXPECT_EQ(cards.nSpecialIcon, 0) << "a missing key reads 0";
  EXPECT_EQ(cards.n64BeginTime, 0);

  // Three detail sections give two entries, because a later section with the same id replaces the
  // earlier one: id 7 ends up as "Later" with none of the old text.
  ASSERT_EQ(exchange->m_mapWelfareExchangeDetail.size(), 2u);
  EXPECT_EQ(exchange->m_mapWelfareExchangeDetail[7].strName, "Later");
  EXPECT_EQ(exchange->m_mapWelfareExchangeDetail[7].vecDesc, (std::vector<std::string>{"x", "y", "z"}));
  // The description is split at each dollar sign and empty parts are dropped, so "a$$b" gives two
  // lines.
  EXPECT_EQ(exchange->m_mapWelfareExchangeDetail[8].vecDesc, (std::vector<std::string>{"a", "b"}));

  // A table gone changes nothing; an online copy with no categories empties them.
  std::remove(res("Config/WelfareExchange_Detail.ini").c_str());
  unit.parseWelfareExchangeDetail(0);
  EXPECT_EQ(exchange->m_vecWelfareExchangeCategory.size(), 2u);
  // This copy lacks the section with the category count, which then reads as 0 and empties the
  // list. The details are replaced as well: 7 and 8 go and 9 is the one left.
  dir.write("Config/WelfareExchange_Detail_OL.ini",
            "[Welfare_Exchange_Detail]\nnums=1\n"
            "[Welfare_Exchange_Detail_1]\nid=9\nname=Only\n");
  unit.parseWelfareExchangeDetail(0);
  EXPECT_TRUE(exchange->m_vecWelfareExchangeCategory.empty());
  // The size is checked before the lookup by id, because the map's [] operator would add an empty
  // entry 9 if it were missing and hide the error.
  ASSERT_EQ(exchange->m_mapWelfareExchangeDetail.size(), 1u);
  EXPECT_TRUE(exchange->m_mapWelfareExchangeDetail[9].vecDesc.empty());
}

TEST_F(GoodsConfigTest, AvatarExchangeLinesGiveSevenValuesAndAMissingTableKeepsThem) {
  // A reference to the store's own list, used again after the reads below, so the checks see
  // whatever the unit puts into it.
  std::vector<LMAvatarExchangeItem>& list = LMAvatarExchangeConfig::getInstance()->getList();
  // Gives the list something to lose, so that a read without any file can be seen to leave it
  // alone.
  list.push_back(LMAvatarExchangeItem{1, 2, 3, 4, 5, 6, 7});
  unit.parseAvatarExchangeConfigSvr(0);  // neither file
  ASSERT_EQ(list.size(), 1u);

  dir.write("Config/AvatarExchangeConfigSvr", "40001 10000001 5\n");
  // Cells may be parted by spaces or by tabs. The second row has nine values, of which seven are
  // used, and the third starts with a text that is no number. The shipped copy has a single row,
  // so a list of three shows that this one was read.
  dir.write("Config/AvatarExchangeConfigSvr_OL",
            "# card avatar value kind ...\n"
            "40001 10000001 5\n"
            "40002\t10000002\t30\t2\t1\t2\t3\t8\t9\n"
            "x40003 10000003 -1\n");
  unit.onTransformCfgDownloaded(740, true, "");
  ASSERT_EQ(list.size(), 3u);
  const LMAvatarExchangeItem& three = list[0];
  // A row of three values is enough; the four it does not give are 0.
  EXPECT_EQ(std::vector<uint32_t>({three.dwCardItemID, three.dwAvatarID, three.dwValue, three.dwKind, three.dwParam1,
                                   three.dwParam2, three.dwParam3}),
            (std::vector<uint32_t>{40001, 10000001, 5, 0, 0, 0, 0}));
  const LMAvatarExchangeItem& nine = list[1];
  EXPECT_EQ(std::vector<uint32_t>({nine.dwCardItemID, nine.dwAvatarID, nine.dwValue, nine.dwKind, nine.dwParam1,
                                   nine.dwParam2, nine.dwParam3}),
            (std::vector<uint32_t>{40002, 10000002, 30, 2, 1, 2, 3}));
  // An unreadable card number becomes 0 and the row is kept. Its value of -1 is stored in an
  // unsigned field and so turns into 4294967295.
  EXPECT_EQ(list[2].dwCardItemID, 0u) << "not a number";
  EXPECT_EQ(list[2].dwValue, 0xFFFFFFFFu);
  ASSERT_NE(LMAvatarExchangeConfig::getInstance()->find(40002), nullptr);
  EXPECT_EQ(LMAvatarExchangeConfig::getInstance()->find(40002)->dwAvatarID, 10000002u);
}

}  // namespace
