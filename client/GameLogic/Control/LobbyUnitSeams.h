// What the UI asks of lobby units built elsewhere, each a small interface that the unit
// implements and that the behaviour look-up (getBehavior, fetchLogicBehavior) finds under the
// unit's name. A unit that is missing answers nothing: the caller takes the plain case.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace NLogic {

// The developer switch file's keys ("CheckNoFile" skips the resource checks of layouts).
class IClientTestKeys {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorConfigFile";
  virtual bool hasClientTestKey(const std::string& key) = 0;

protected:
  ~IClientTestKeys() = default;
};

// The local records: the current user's, or the machine-wide ones (window and cursor settings).
class ILocalRecordSettings {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorLocalRecord";
  // The integer value, the default when missing.
  virtual int getLocalRecordInt(const std::string& section, const std::string& key, int defaultValue,
                                bool bMachineWide) = 0;
  virtual void setLocalRecordInt(const std::string& section, const std::string& key, int value, bool bMachineWide) = 0;

protected:
  ~ILocalRecordSettings() = default;
};

// The match reminders kept in the player's local record, section "MatchRemindInfo": key
// "series|game|countdown", value "start|name".
class IMatchRemindRecords {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorLocalRecord";
  // Every pair of the section, when the player's record is known.
  virtual void getMatchRemindInfo(std::map<std::string, std::string>* pairs) = 0;
  virtual void saveMatchRemindInfo(int32_t nSeriesId, int32_t nGameId, uint32_t nStartTime, int32_t nCountdown,
                                   const std::string& name) = 0;
  // Drops the pair of that reminder (its start has passed).
  virtual void removeMatchRemindInfo(int32_t nSeriesId, int32_t nGameId, int32_t nCountdown) = 0;

protected:
  ~IMatchRemindRecords() = default;
};

// The statistics behaviour's report with a list of values (the shop's purchase clicks).
class IClientStatisticValues {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorStatistic";
  // One report of the values in decimal; false (logged) when it could not be sent.
  virtual bool oWrenClientStatistic_VecVal(int nType, int nSubType, const std::vector<uint32_t>& values) = 0;

protected:
  ~IClientStatisticValues() = default;
};

// The statistics behaviour's report with a list of texts (the command a reward popup ran).
class IClientStatisticTexts {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorStatistic";
  // One report of the texts; false when it could not be sent.
  virtual bool oWrenClientStatistic_VecStr(int nType, int nSubType, const std::vector<std::string>& texts) = 0;

protected:
  ~IClientStatisticTexts() = default;
};

// The statistics behaviour's report of a module, an action and two values (an avatar's try
// phrase: avatar id and phrase id).
class IClientStatisticInts {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorStatistic";
  virtual void oWrenClientStatistic_int_int(int nModule, int nAction, int nValue1, int nValue2) = 0;

protected:
  ~IClientStatisticInts() = default;
};

// The retention behaviour takes over the window's close button outside the login scene.
class IRetentionCloseRequest {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorRetention";
  // Refreshes its mission flags and raises the retention offer's event (100557).
  virtual void onCloseRequest() = 0;

protected:
  ~IRetentionCloseRequest() = default;
};

// The unit texts of the configuration tables: the second column of a number's row in
// "Config/ChineserNumbe.ini" (the units of 10000 and 100000000), "" when missing.
class IChineseNumbers {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorConfigFile";
  virtual std::string getChineseNumer(int nNumber) = 0;

protected:
  ~IChineseNumbers() = default;
};

// The newbie behaviour: the end of the newbie guide with its reward, and the avatar choice.
class INewbieRequests {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorNewbie";
  // The guide-finish request with (step, guide value, value, data).
  virtual void onReqGuideFinish(int nStep, uint8_t cGuideValue, int nValue, const void* pData) = 0;
  // The avatar choice: 2 male, 1 female, 0 unknown.
  virtual void onReqChooseAvatar(int nAvatar) = 0;

protected:
  ~INewbieRequests() = default;
};

// The player-information behaviour as the lobby uses it.
class ILobbyPlayerInfo {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorPlayerInfo";
  // Asks the database assistance service for the relief funds.
  virtual void requestReliefFunds() = 0;
  // Clears the one-byte flag of every cached player record.
  virtual void clearCachedRecordFlags() = 0;

protected:
  ~ILobbyPlayerInfo() = default;
};

// The retention behaviour on the lobby's entry.
class ILobbyRetention {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorRetention";
  // The shop-system information, asked only while the retention data is enabled.
  virtual void requestEcSysInfo() = 0;
  virtual void checkRetentionTips(bool bFlag) = 0;

protected:
  ~ILobbyRetention() = default;
};

// The configuration-file behaviour's customised-configuration request.
class ICustomizedConfigRequest {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorConfigFile";
  // One request for the entries, in their order.
  virtual void requestCustomizedConfig(const std::vector<int32_t>& entries) = 0;

protected:
  ~ICustomizedConfigRequest() = default;
};

// The room-entry behaviour as the table asks it when the player switches rooms from the table.
class IEnterRoomScene {
public:
  static constexpr const char* kUnitName = "class CBehaviorEnterRoom";
  // 0 when the scene may be entered, 1 when the beans are too few, another value with *text
  // filled when refused for another reason.
  virtual int checkCanEnterScene(uint32_t unSceneId, std::string* text) = 0;
  virtual void enterScene(uint32_t unSceneId) = 0;

protected:
  ~IEnterRoomScene() = default;
};

// The marquee behaviour as the scenes and marquee panels use it.
class IMarqueeBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorMarquee";
  // Takes the scene type (10000 lobby, 10001 welfare centre, 10002 to 10004 or 0 at the
  // table), sends its request at once and (re)starts the repeating request.
  virtual void startSceneMarquee(int nSceneType) = 0;

protected:
  ~IMarqueeBehavior() = default;
};

}  // namespace NLogic
