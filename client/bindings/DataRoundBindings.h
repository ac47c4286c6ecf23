// The data package's records of the table in play: the round (`LMRoundData`: turns, landlord,
// multiples, skills, wild ranks, the round id and the round's three card objects), the in-game
// user data (`LMInGameUserData`, with its UI flags `IGD_UI_DATA` nested in its class table) and
// one kind of multiple with its count (`MultiDetail_t`). The card objects and the bidding,
// doubling and card-rule kinds are opaque to scripts: they hold them and hand them back.
// Generated from LMDataRoundBindings.pkg at build time.
#pragma once

struct lua_State;

// Registers the part's type names and classes in the state's global table; returns 1. Opened
// by the data package.
int tolua_LMDataRoundBindings_open(lua_State* tolua_S);
