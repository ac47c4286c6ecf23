// The missions and mail of the data package: the mission records (`MissionInfoRsp`,
// `MissionRewardItem`, `MissionRewardInfo`, `MissionSysItem`, `MissionTypeInfo`,
// `MissionSystemInfo`, `MissionStatusInfo`), the mail records (`MailMessageSendInfo`,
// `MailMessageItemInfo`, `MailRequestMessage`, `MailResponseMessage`) and the mail data of the
// data store (`LMMailData`), with the container types their members name.
#pragma once

struct lua_State;

namespace lmbindings {

// Registers the classes in the state's global table; returns 1. Opened by the data package.
int OpenDataMissionBindings(lua_State* L);

}  // namespace lmbindings
