// The data package's challenge-match record (`LMChallengeData`), the parts of the ranked data a
// script reads (`FightInfo_Competitive`, `DropItem_competitve`), the entries of the friends'
// rank list (`CPlayerRankInfo`) and their manager (`PlayerInfoManager`).
#pragma once

struct lua_State;

namespace lmbindings {

// Registers the classes in the state's global table; returns 1. Opened by the data package.
int OpenDataRankedBindings(lua_State* L);

}  // namespace lmbindings
