// The server's messages that rebuild a running hand on a client that comes back to the table,
// made from the table as the server holds it (everything by server chair). Shared by the tests
// that replay a hand through the table kit and over the wire against the game peer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"

namespace replayscript {

using Codes = std::vector<uint8_t>;

struct TableState {
  int myChair = 0;  // the chair of the player who comes back
  int section = 7;
  int onTurnChair = -1;  // negative: nobody is on turn
  int lastChair = -1;    // who acted before the latest action, with lastPlay (empty for a pass)
  Codes lastPlay;
  int thisChair = -1;  // who acted last, with thisPlay (empty for a pass)
  Codes thisPlay;
  int thisGiveChair = -1;  // who gave the play to beat
  int lordChair = -1;
  std::array<uint8_t, 3> order = {};      // bid per chair
  std::array<uint8_t, 3> multiType = {};  // doubling choice per chair: 0 none yet, 1 x2, 2 x4, 3 refused
  std::array<uint8_t, 3> share = {};      // open-hand kind per chair, 0 hidden
  std::array<Codes, 3> hands;             // every chair's cards; hidden ones travel too
  std::array<int16_t, 3> playerValue = {};
  std::array<int32_t, 3> trust = {};
  std::array<int32_t, 3> multi = {};
  int32_t sceneId = 0;
  std::string roundId;  // at most 64 bytes travel
  int32_t remainTime = 25;
  int32_t turnElapsed = 0;  // seconds of the current turn already gone
  int32_t totalTimeOutLeft = 0;
  // The bottom cards and their multiple (text only above 1).
  Codes bottom;
  int8_t bottomMulti = 1;
  std::string bottomText;
  // Every play with cards so far, per chair in order, for the card recorder.
  std::array<std::vector<Codes>, 3> plays;
  // Wild tables: the wild number, the represented codes of the two plays (same order as their
  // cards; empty means each card plays as itself) and, at two-wild tables, the two numbers in
  // the order they were announced.
  int8_t wildNumber = 0;
  Codes lastPlayAs;
  Codes thisPlayAs;
  int8_t firstWild = 0;
  int8_t secondWild = 0;
  // Competitive tables: the skills each chair holds, by id.
  std::array<std::vector<int32_t>, 3> skills;
};

GameSvr::TableMsg Replay(const TableState& state);         // 18
GameSvr::TableMsg WildReplay(const TableState& state);     // 43
GameSvr::TableMsg BeneathReplay(const TableState& state);  // 25
GameSvr::TableMsg OtherReplay(int chair);                  // 24
GameSvr::TableMsg RememberCard(const TableState& state);   // 36
GameSvr::TableMsg ReplaySkill(const TableState& state);    // 32, competitive tables

// The snapshot in the server's order: the bottom cards once there is a landlord (they set the
// landlord's turn, which the replay then corrects), the replay (43 at wild tables), the
// returning player's own seat as the others hear it, the card record.
std::vector<GameSvr::TableMsg> Script(const TableState& state, bool wild);

}  // namespace replayscript
