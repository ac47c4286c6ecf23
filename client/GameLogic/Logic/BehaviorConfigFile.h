// NLogic::CBehaviorConfigFile, the lobby's first unit, turns the configuration tables into
// data-store content: the string and sound tables as soon as it is built, every table at
// program start (100240), the scene, level and voice tables after login, one table whenever
// the SDK finished downloading it (by stuff id) and whenever the directory server sends a new
// copy of a customised configuration (by configuration id, messages 16048 and 17025), whose
// online copy is checked and written first.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "framework/Logic/Behavior.h"

namespace LMFramework {
class LMEventParam;
}

namespace CustomizeConfigMsgPara {
struct RspConfigInfo;
}

namespace NLogic {

// One entry of a group request as its caller gives it: the id and the digest it holds.
struct GroupConfigEntry {
  int32_t iID = 0;
  int16_t nMd5Len = 0;
  unsigned char szMd5[16] = {};
};

// One entry of a group request by ids: the configuration id and up to 16 bytes of the caller's
// own data (its digest); without data the digest of the online copy goes.
struct ConfigIdData {
  int32_t nId = 0;
  int32_t nLen = 0;
  unsigned char data[16] = {};
};

class CBehaviorConfigFile : public LMFramework::CBehavior,
                            public IClientTestKeys,
                            public ICustomizedConfigRequest,
                            public IConfigFileEvents,
                            public IChineseNumbers {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorConfigFile";
  static constexpr int kCustomizedConfigMsgId = 16048;
  static constexpr int kGroupConfigMsgId = 17025;
  static constexpr int kTimeoutMs = 8000;
  // The most ids of one customised-configuration request, and of one group request.
  static constexpr size_t kMaxRequestIds = 8;
  static constexpr size_t kMaxGroupEntries = 32;
  // Ids whose dispatch does more than run the parser.
  static constexpr int kStringTableStuff = 635;
  static constexpr int kCommonInfoStuff = 633;
  static constexpr int kSceneTableStuff = 629;

  // A parser of one table; the argument is 1 when a download of its stuff id ran it, else 0.
  using Parser = void (CBehaviorConfigFile::*)(int32_t);
  using ParserMap = std::map<int32_t, Parser>;

  // The string and sound tables, before any other unit is built.
  void init() override;
  // Fills both parser maps, subscribes the program start and registers 16048 and 17025.
  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  // Every customised parser, then every stuff parser, each in ascending id order.
  int onProgramInit(int nEventID, LMFramework::LMEventParam* pParam);
  // A download of the stuff id ended: the record tables it feeds, its parser (argument 1), the
  // ranked-play lock event for 633 and 100426.
  void onTransformCfgDownloaded(uint16_t stuffId, bool newFile, const std::string& fileName);
  // The scene, level and voice tables, each only when the one before was read; the mission
  // configuration is reloaded in every case. True when all three were read.
  bool parseAfterLogin();

  // Request 16048 for the ids (at most 8), each with the digest of its online copy when present.
  void reqCustomizedConfig(const std::vector<int32_t>& ids);
  // The lobby's ids on entering: 60004, 60002, 60003, 60006, 60007.
  void reqOnlineConfigs();
  // Request 17025 of a group with the caller's entries (at most 32 go).
  void reqGroupCustomizedConfig(int32_t groupId, int32_t count, const GroupConfigEntry* entries);
  // Request 17025 of group 2: the caller's data, else the digest of the online copy, per id.
  void reqGroupCustomizedConfigByIds(const std::vector<ConfigIdData>& entries);
  // The online copy a configuration id is written to ("Config/Marquee_OL.ini" ...); "" for
  // other ids.
  static std::string getCustomizeCfgFileName(int32_t id);

  // The lobby's tables: modes, sessions and rooms (643), common information (633), the
  // mission library (136) and the mission tabs (60007).
  void parseSessionRoomCfg(int32_t nArg);
  void parseCommonInfo(int32_t nArg);
  void parseMissionSysCfgInfo(int32_t nArg);
  void parseMissionSystemTabConfig(int32_t nArg);
  // One text of the common-information table, read from disk again; "" when the table, the
  // section or the key is missing.
  static std::string getCommonInfoValue(const std::string& section, const std::string& key);

  // Whether the developer switch file "ClientTestKeys.txt" in the program folder lists the key.
  bool hasClientTestKey(const std::string& key) override;

  // Goods: the shop and bag layouts, items, exchange offers, the shop's goods, the welfare
  // exchange page and the avatar exchanges (each replaces what it owns; no table, no change).
  void parseShopUI(int32_t nArg);
  void parseBagUI(int32_t nArg);
  void parseItemInfo(int32_t nArg);
  void parseExchangeData(int32_t nArg);
  // After a download (argument 1) the item unit asks the server for the purchase limits.
  void parseShopData(int32_t nArg);
  void parseWelfareExchangeDetail(int32_t nArg);
  void parseAvatarExchangeConfigSvr(int32_t nArg);
  // The backgrounds (items of category 35) and head frames (category 38) of the item table.
  static void updateSceneUIItems();
  static void updateHeadFrameItems();

  // Ranked play: the common settings (632: power, relive prices, trusteeship times, winning
  // scores) and the newbie gift bag (636), both INI tables; the rank tiers (727), their rewards
  // (728), display texts (730, which accumulate) and strategies (743), binary record tables.
  // A missing or refused table changes nothing.
  void parseFightCommonConfig(int32_t nArg);
  void parseNewbieGiftBag(int32_t nArg);
  void parseFightDuan(int32_t nArg);
  void parseFightDuanReward(int32_t nArg);
  void parseFightDisplay(int32_t nArg);
  void parseFightStrategy(int32_t nArg);

  // Avatars: the avatar records (744, record table 13) and the level-up table (601). A table
  // that cannot be read keeps what was loaded.
  void parseAvatarConfig(int32_t nArg);
  void readAvatarLevelup(int32_t nArg);

  // Display tables: the version-update guides (708), the configured marquees (709) and the
  // explanations (699 and 700, one parser for both), binary record tables; the advertisement
  // table (60003) goes to the advertisement unit. A missing table keeps what was loaded.
  void parseVerUpdateIllustration(int32_t nArg);
  void parseMarqueeBin(int32_t nArg);
  void parseExplanation(int32_t nArg);
  void reloadAdvertisement(int32_t nArg);
  // The second column of the number's row of "Config/ChineserNumbe.ini", read again on every
  // call; "" without the file, the row or the column.
  std::string getChineseNumer(int nNumber) override;

  // The tables of this unit (the families of the other ids keep their parsers beside them).
  void parseStringInfo(int32_t nArg);
  void parseSoundInfo(int32_t nArg);
  // False when there is no table; phrases already known keep their entries.
  bool parseSysVoiceData();
  void parseMarquee(int32_t nArg);
  // The reminders re-read their configuration.
  void onRemindConfigUpdated(int32_t nArg);
  // False when there is no table; levels already known keep their entries.
  bool parseGlobalLevelExp(int32_t nArg);
  // The scene table with reload, as stuff id 629 runs it.
  void readCfgSceneInfo(int32_t nArg);

  const ParserMap& customizeCfgParsers() const { return m_mapCustomizeCfgFunc; }
  const ParserMap& transformCfgParsers() const { return m_mapTransformCfgFunc; }

  // The seams other layers call.
  void requestCustomizedConfig(const std::vector<int32_t>& entries) override { reqCustomizedConfig(entries); }
  void OnDownloadCfgEnd(uint16_t stuffId, bool saved, const std::string& fileName) override {
    onTransformCfgDownloaded(stuffId, saved, fileName);
  }

protected:
  // Runs one parser; the one place every dispatch goes through.
  virtual void runParser(int32_t id, Parser parser, int32_t nArg);

private:
  void onCustomizedConfigRsp(int nResult, const NOVA::CUnknowMsgPara* pMsg);
  void onGroupCustomizedConfigRsp(int nResult, const NOVA::CUnknowMsgPara* pMsg);
  void handleConfigEntry(const CustomizeConfigMsgPara::RspConfigInfo& entry);
  // Sets the parsers of the lobby's tables in both maps.
  void addLobbyTableParsers();
  // Sets the parsers of the ranked-play and newbie-gift tables.
  void addRankedTableParsers();
  // Sets the parsers of the avatar tables.
  void addAvatarTableParsers();
  // Sets the parsers of the display tables.
  void addDisplayTableParsers();

  ParserMap m_mapCustomizeCfgFunc;
  ParserMap m_mapTransformCfgFunc;
};

}  // namespace NLogic
