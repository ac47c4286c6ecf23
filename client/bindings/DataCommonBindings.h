// The data package's lobby common information and item exchange for scripts: the common
// information (`LMCommonInfoManager`: score caps, shortened play times, rolling subtitles and
// button tips with their show windows, the more-games list, unlock levels, the cheat-report
// scenes) with its tip records (`BtnTipsInfo`, `RoleTipsInfo`, `MoreGamesItem`); the exchange
// request records (`ExchangeInformationReq`, `ExchangeRecordReq`), the offers (`ExchangeItem`,
// with its kinds `EX_TYPE_...` in its class table), the delivery contact details
// (`PersonInformation`) and the exchange data (`LMExchangeDataManager`).
#pragma once

struct lua_State;

namespace lmbindings {

// Registers the classes in the state's global table; returns 1. Opened by the data package.
int OpenDataCommonBindings(lua_State* L);

}  // namespace lmbindings
