// The data package's match records and their store: matches, series with their tickets, prizes
// and current game, series details, rank lists, the start-game server, reminder times, ticket
// texts, the offline ticket and the request records (`TMatchInfo` ... `TReqActiveTicket`), and
// the match store (`LMMatchDataManager`) that the match behaviours and views fill and read.
#pragma once

struct lua_State;

namespace lmbindings {

// Registers the classes in the state's global table; returns 1. Opened by the data package.
int OpenDataMatchBindings(lua_State* L);

}  // namespace lmbindings
