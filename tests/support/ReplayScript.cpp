/*
 * Turns one TableState into the table messages that rebuild a running hand, one builder per
 * message. Each builder starts from MsgOf with its type number and fills the one body member that
 * belongs to that type. The plain and the wild replay share FillCommon, and Script puts the
 * messages into sending order. The builders only read the state and share nothing else, so a test
 * can also call one alone.
 */
#include "support/ReplayScript.h"

#include <algorithm>
#include <cstring>

namespace replayscript {

namespace {

// The type and the body member filled afterwards must stay paired, such as 18 with stReplay and 43
// with stWildReplay.
GameSvr::TableMsg MsgOf(int32_t type) {
  GameSvr::TableMsg msg;
  msg.iMsgType = type;
  msg.nEno = 0;
  return msg;
}

// Codes into a fixed list; the count says how many were meant, even past the room.
template <size_t N>
void Fill(const Codes& codes, uint8_t (&to)[N]) {
  // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
  // Codes beyond N are dropped.
  if (!codes.empty()) std::memcpy(to, codes.data(), std::min(codes.size(), N));
}

// What the plain and the wild replay share, field by field.
template <class Msg>
void FillCommon(const TableState& s, Msg& m) {
  // The chairs stay signed, so -1 for nobody arrives as -1.
  m.chMyChair = static_cast<int8_t>(s.myChair);
  m.bSection = static_cast<uint8_t>(s.section);
  m.chOnTurnChair = static_cast<int8_t>(s.onTurnChair);
  m.chLastChair = static_cast<int8_t>(s.lastChair);
  for (int c = 0; c < 3; ++c) {
    m.abOrder[c] = s.order[static_cast<size_t>(c)];
    m.abMultiType[c] = s.multiType[static_cast<size_t>(c)];
    m.abShare[c] = s.share[static_cast<size_t>(c)];
    const Codes& hand = s.hands[static_cast<size_t>(c)];
    m.astHandCards[c].nCardNum = static_cast<int16_t>(hand.size());
    Fill(hand, m.astHandCards[c].acCards);
    m.aiTrust[c] = s.trust[static_cast<size_t>(c)];
    m.aiMulti[c] = s.multi[static_cast<size_t>(c)];
    m.anPlayerValue[c] = s.playerValue[static_cast<size_t>(c)];
  }
  m.nLastCardNum = static_cast<int16_t>(s.lastPlay.size());
  Fill(s.lastPlay, m.acLastCards);
  m.nThisCardNum = static_cast<int16_t>(s.thisPlay.size());
  Fill(s.thisPlay, m.acThisCards);
  m.chThisChair = static_cast<int8_t>(s.thisChair);
  m.chThisGiveChair = static_cast<int8_t>(s.thisGiveChair);
  m.chLordChair = static_cast<int8_t>(s.lordChair);
  m.iRemainTime = s.remainTime;
  m.iSceneID = s.sceneId;
  // Unlike the card counts, this length is clipped to the room first, so it never exceeds the
  // bytes copied.
  const size_t idLength = std::min(s.roundId.size(), sizeof m.szRoundID);
  m.nRoundIDLen = static_cast<int16_t>(idLength);
  std::memcpy(m.szRoundID, s.roundId.data(), idLength);
  m.iTurnElapsed = s.turnElapsed;
  m.iTotalTimeOutLeft = s.totalTimeOutLeft;
}

}  // namespace

GameSvr::TableMsg Replay(const TableState& state) {
  GameSvr::TableMsg msg = MsgOf(18);
  FillCommon(state, msg.stBody.stReplay);
  return msg;
}

GameSvr::TableMsg WildReplay(const TableState& state) {
  GameSvr::TableMsg msg = MsgOf(43);
  GameSvr::TableMsgWildReplay& m = msg.stBody.stWildReplay;
  FillCommon(state, m);
  m.chWildNumber = state.wildNumber;
  // No separate count is set for these codes: they go by nLastCardNum and nThisCardNum from
  // FillCommon, so a non-empty list needs one code per card, in the cards' order.
  Fill(state.lastPlayAs.empty() ? state.lastPlay : state.lastPlayAs, m.acLastWildCards);
  Fill(state.thisPlayAs.empty() ? state.thisPlay : state.thisPlayAs, m.acThisWildCards);
  m.chExWildNumber = state.firstWild;
  m.chExBaseWildNumber = state.secondWild;
  return msg;
}

GameSvr::TableMsg BeneathReplay(const TableState& state) {
  GameSvr::TableMsg msg = MsgOf(25);
  GameSvr::TableMsgBeneath& m = msg.stBody.stBeneath;
  // The field is unsigned, so a lordChair of -1 would turn into 255; Script calls this only once
  // there is a landlord.
  m.bLordChair = static_cast<uint8_t>(state.lordChair);
  m.chBeneathCardNum = static_cast<int8_t>(state.bottom.size());
  Fill(state.bottom, m.acBeneathCards);
  m.bBottomMulti = static_cast<uint8_t>(state.bottomMulti);
  m.iBottomMultiDescLen = static_cast<int32_t>(state.bottomText.size());
  std::memcpy(m.szBottomMultiDesc, state.bottomText.data(),
              std::min(state.bottomText.size(), sizeof m.szBottomMultiDesc));
  return msg;
}

GameSvr::TableMsg OtherReplay(int chair) {
  GameSvr::TableMsg msg = MsgOf(24);
  msg.stBody.stOtherReplay.bReplayChair = static_cast<uint8_t>(chair);
  return msg;
}

GameSvr::TableMsg RememberCard(const TableState& state) {
  GameSvr::TableMsg msg = MsgOf(36);
  for (int c = 0; c < 3; ++c) {
    Codes stream;
    for (const Codes& play : state.plays[static_cast<size_t>(c)]) {
      stream.insert(stream.end(), play.begin(), play.end());
      // 255 closes each play and is counted in bCardNum: plays {3,3} and {5} become 3,3,255,5,255
      // with a count of 5. A chair that has not played sends a count of 0.
      stream.push_back(255);
    }
    GameSvr::RememberCardList& list = msg.stBody.stRememberCard.astPlayedCards[c];
    list.bCardNum = static_cast<uint8_t>(stream.size());
    Fill(stream, list.acCards);
  }
  return msg;
}

GameSvr::TableMsg ReplaySkill(const TableState& state) {
  GameSvr::TableMsg msg = MsgOf(32);
  for (int c = 0; c < 3; ++c) {
    const std::vector<int32_t>& ids = state.skills[static_cast<size_t>(c)];
    GameSvr::SkillRecordList& list = msg.stBody.stReplaySkill.astSkillRecordList[c];
    // The division gives the list's room in records; ids past it are left out of both the records
    // and the count.
    const size_t count = std::min(ids.size(), sizeof list.astSkillRecord / sizeof list.astSkillRecord[0]);
    list.iSkillCount = static_cast<int32_t>(count);
    for (size_t i = 0; i < count; ++i) list.astSkillRecord[i].iSkillID = ids[i];
  }
  return msg;
}

// ReplaySkill is not part of the sequence; a caller that needs the skills adds that message
// itself.
std::vector<GameSvr::TableMsg> Script(const TableState& state, bool wild) {
  std::vector<GameSvr::TableMsg> out;
  if (state.lordChair >= 0 && !state.bottom.empty()) out.push_back(BeneathReplay(state));
  out.push_back(wild ? WildReplay(state) : Replay(state));
  out.push_back(OtherReplay(state.myChair));
  out.push_back(RememberCard(state));
  return out;
}

}  // namespace replayscript
