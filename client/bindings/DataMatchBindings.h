// The data package's match records and their store: matches, series with their tickets, prizes
// and current game, series details, rank lists, the start-game server, reminder times, ticket
// texts, the offline ticket and the request records (`TMatchInfo` ... `TReqActiveTicket`), and
// the match store (`LMMatchDataManager`) that the match behaviours and views fill and read.
// Generated from LMDataMatchBindings.pkg at build time.
#pragma once

struct lua_State;

// Registers the part's type names and classes in the state's global table; returns 1. Opened
// by the data package.
int tolua_LMDataMatchBindings_open(lua_State* tolua_S);
