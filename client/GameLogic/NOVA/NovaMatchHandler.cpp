// The match handler.
#include "GameLogic/NOVA/NovaMatchHandler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/NOVA/GameMsgTranlateUitl.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMatchRecords.h"
#include "GameLogic/NOVA/NovaMatchSeams.h"
#include "gen/GameLogic/GameSvrMatchPara/GameSvrMatchPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"

namespace {

using namespace NovaMatch;

constexpr const char* kNovaMatchHandlerTag = "GAME";
// Room for one text form. LogTextForm and OnMatchGetPlayerRankInfo each put a buffer of this size
// on the stack, and a longer text is cut in the log only, not in the event.
constexpr int kTextFormRoom = 2048;
// The session answer's result that ends the player's session.
constexpr int32_t kSessionGone = 11815;
// Round states: out of the match (5, 7), the round over (10), the final begins (4).
constexpr int32_t kRoundFinal = 4;
// Both values are handled alike: the handler forgets its match session when the player's round
// status is either of them.
constexpr int32_t kRoundOut1 = 5;
constexpr int32_t kRoundOut2 = 7;
constexpr int32_t kRoundEnded = 10;

// A count or length of a decoded answer bounded to 0..room: a failed unpack may leave any value.
int MatchBounded(int value, int room) { return std::max(0, std::min(value, room)); }

// Sends the record's own bytes with their exact size, so T has to be a plain fixed layout that the
// event's reader knows. The template takes any type, so nothing here checks that the event id and
// the record belong together.
template <class T>
void Raise(int32_t eventId, int32_t result, const T& record) {
  GameMsgTranlateUitl::SendOtherMsg(eventId, result, &record, static_cast<int32_t>(sizeof record));
}

// The answer's text form, cut to the log's buffer.
template <class T>
void LogTextForm(const char* format, T& answer) {
  // The format has to hold one %.*s, fed by an int length and then the text. The length is capped
  // at the buffer's 2048 bytes, so the log call does not depend on a terminating zero.
  char text[kTextFormRoom];
  uint32_t used = 0;
  answer.visualize(text, sizeof text, &used, 0, '\n');
  const int length = static_cast<int>(std::min<uint32_t>(used, sizeof text));
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, format, length, text);
}

// Gives 0 when there is no facade yet or no account information, so callers need no null checks of
// their own but have to accept 0 as "not known".
uint32_t OwnUserNumber() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  NOVA::LoginResult* account = facade ? facade->GetAccountInfo() : nullptr;
  return account ? account->dwUin : 0;
}

// The round fields of either answer.
void FillRound(MatchInfoRecord& record, const GameSvr::RoundInfo& round) {
  record.nPlayerRoundStatus = round.nPlayerRoundStatus;
  record.nFixRoundIdx = round.nFixRoundIdx;
  record.nRoundIdx = round.nRoundIdx;
  record.nRoundPhase = round.nRoundPhase;
  record.nGameIdx = round.nGameIdx;
  record.nFixRoundNum = round.nFixRoundNum;
  // Provisional: FillRankAndLucky may replace this rank, so it has to run after FillRound. In the
  // other order the larger rank would be overwritten here.
  record.iRank = round.wRank;
  record.iDieOutPoint = round.iDieOutPoint;
  record.nTableInPlayNum = round.nTableInPlayNum;
  record.nPlayerRankInTable = static_cast<uint16_t>(round.nPlayerRankInTable);
  record.nDieOutPlayerThisTable = round.nDieOutPlayerThisTable;
  record.nInfoCtrlFlag = round.nInfoCtrlFlag;
  // Compared unsigned: a negative length is cut like a long one.
  const uint16_t descLen = static_cast<uint16_t>(round.nDescLen);
  // The cap is one less than the 128 bytes of szDesc, so the zero-filled record keeps a
  // terminator. A length of 40 stays 40, 300 becomes 127, and -1 reads as 65535 and also becomes
  // 127.
  record.iDescLen = std::min<int>(descLen, 127);
  std::memcpy(record.szDesc, round.szDesc, static_cast<size_t>(record.iDescLen));
  record.iPointRadix = round.iPointRadix;
  record.iCurrencyRadix = round.iCurrencyRadix;
  record.nRoundType = round.nRoundType;
  record.nFixRoundIdx2 = round.nFixRoundIdx;
  // Unlike the description, a negative length gives an empty name here. The bound is the full size
  // of the source array, so readers should go by nRoundNameLen and not look for a terminator.
  record.nRoundNameLen = static_cast<int16_t>(MatchBounded(round.nRoundNameLen, sizeof round.szRoundName));
  std::memcpy(record.szRoundName, round.szRoundName, static_cast<size_t>(record.nRoundNameLen));
}

// Rank and lucky-dog count: the round extension's 32-bit values when set.
void FillRankAndLucky(MatchInfoRecord& record, const GameSvr::RoundInfoExt& ext, int32_t luckyDogs) {
  // Values below 1 count as not set. With a wRank of 12, an iRank32 of 0 leaves 12 in place, while
  // an iRank32 of 70000 replaces it.
  if (ext.iRank32 >= 1) record.iRank = ext.iRank32;
  // The fallback is the count from the message body, which the two callers take from differently
  // named fields.
  record.iLuckyDogNum = ext.iLuckyPlayer32 >= 1 ? ext.iLuckyPlayer32 : luckyDogs;
}

// Player entries of a status notification.
void FillMatchPlayers(PlayerResultRecord& record, const GameSvr::CNotifyMatchPlayerStatusRZPara& n,
                      const char* scoreLog) {
  // Keeps the loop inside both the 32 record entries and the message arrays. Entries past the
  // count stay zero, and so do the nickname fields, which this message does not fill.
  const int count = MatchBounded(n.nPlayerNum, kMaxPlayers);
  record.iPlayerNum = count;
  for (int i = 0; i < count; ++i) {
    PlayerResultEntry& entry = record.astEntry[i];
    const GameSvr::PlayerRankInfo& info = n.astPlayerMatchRankInfo[i];
    // The separate rank list is used only if it covers every player. With 6 players and 4 ranks
    // all six take info.nRank; with 6 and 6 all take playerMatchRank. The raw counts are compared,
    // so one list never mixes the two sources.
    entry.iRank = n.nRankNum < n.nPlayerNum ? info.nRank : n.playerMatchRank[i];
    entry.iMatchScore = info.iMatchScore;
    entry.dwUin = info.dwUin;
    entry.iSmallScore = n.playerMatchSmallScore[i];
    // The caller's format must take exactly one int, the score.
    LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, scoreLog, entry.iMatchScore);
  }
}

// The offsets the table's behaviours read.
static_assert(offsetof(MatchInfoRecord, cRoundEnded) == 52 && offsetof(MatchInfoRecord, iDescLen) == 72 &&
                  offsetof(MatchInfoRecord, iServerTime) == 204 && offsetof(MatchInfoRecord, nRoundNameLen) == 240 &&
                  offsetof(MatchInfoRecord, stRoundInfoExt) == 500 && offsetof(MatchInfoRecord, iPlayerNum) == 4108 &&
                  offsetof(MatchInfoRecord, astMatchGameResult) == 4116 && offsetof(MatchInfoRecord, dwUin) == 5268 &&
                  offsetof(MatchInfoRecord, astSimpleRankInfo) == 5276 &&
                  offsetof(MatchInfoRecord, nFromSession) == 16028,
              "match information record layout");
// The offsets follow from the field sizes: 128 bytes of reward text and five 32-bit values put the
// name at 148, its 64 bytes and the list count put the list at 214. A field added or resized
// before one of these breaks the build instead of shifting what readers see.
static_assert(offsetof(MatchPlayerRecord, szMatchName) == 148 && offsetof(MatchPlayerRecord, anList1) == 214 &&
                  offsetof(MatchPlayerRecord, aiParams) == 232 && offsetof(MatchPlayerRecord, iValue3) == 808 &&
                  offsetof(MatchPlayerRecord, szText2) == 822,
              "match player record layout");

}  // namespace

// The pattern of all the forwarding methods below: look up the behaviour at the moment the answer
// arrives and hand it over. If none is found the answer is dropped, not queued. Neither the result
// nor a null answer is checked here, so the behaviour has to deal with both.
void NovaMatchHandler::OnRspFetchMatchList(int result, MarloOlympicSvr::CRspFetchMatchList* answer) {
  NLogic::IOuterMatchSeriesEvents* series = nullptr;
  if (getBehavior(&series)) series->OnRspFetchMatchList(result, answer);
}

void NovaMatchHandler::OnRspFetchSeriesList(int result, MarloOlympicSvr::CRspFetchSeriesList* answer) {
  NLogic::IOuterMatchSeriesEvents* series = nullptr;
  if (getBehavior(&series)) series->OnRspFetchSeriesList(result, answer);
}

void NovaMatchHandler::OnRspSeriesDetail(int result, MarloOlympicSvr::CRspSeriesDetail* answer) {
  NLogic::IOuterMatchSeriesEvents* series = nullptr;
  if (getBehavior(&series)) series->OnRspSeriesDetail(result, answer);
}

// Since the result goes no further, the behaviour can learn of a failure only from the answer
// itself.
void NovaMatchHandler::OnRspGameRank(int result, MarloOlympicSvr::CRspGameRank* answer) {
  (void)result;  // the behaviour takes the answer alone
  NLogic::IOuterMatchSeriesEvents* series = nullptr;
  if (getBehavior(&series)) series->OnRspGameRank(answer);
}

void NovaMatchHandler::OnRspJoinGame(int result, MarloOlympicSvr::CRspJoinGame* answer) {
  NLogic::IOuterMatchSeriesEvents* series = nullptr;
  if (getBehavior(&series)) series->OnRspJoinGame(result, answer);
}

void NovaMatchHandler::OnRspStartGame(int result, MarloOlympicSvr::CRspStartGame* answer) {
  NLogic::IOuterMatchSeriesEvents* series = nullptr;
  if (getBehavior(&series)) series->OnRspStartGame(result, answer);
}

void NovaMatchHandler::OnRspMarquee(int result, MarloOlympicSvr::CRspMarquee* answer) {
  NLogic::IOuterMatchSeriesEvents* series = nullptr;
  if (getBehavior(&series)) series->OnRspMarquee(result, answer);
}

// The behaviour's method has a different name, onRspActivateTicket, so a search for
// OnRspRegisterTicket does not lead to it.
void NovaMatchHandler::OnRspRegisterTicket(int result, LogicServiceCommonRegister::CRspRegisterTicket* answer) {
  NLogic::IOuterMatchSeriesEvents* series = nullptr;
  if (getBehavior(&series)) series->onRspActivateTicket(result, answer);
}

// Goes to a different interface from the methods above, and under a different name there,
// onMatchPersonalRecordRsp.
void NovaMatchHandler::OnRspChallengeHistoryInfo(int result,
                                                 LogicSvc_ChallengeHistoryInfo::CRspChallengeHistoryInfo* answer) {
  NLogic::IChallengeEvents* challenge = nullptr;
  if (getBehavior(&challenge)) challenge->onMatchPersonalRecordRsp(result, answer);
}

void NovaMatchHandler::OnMatchAddPointRsp(int result, GameSvr::CReponseAddMatchPointRZPara* answer) {
  (void)result, (void)answer;  // no match-point rebuys in this game
}

// Turns one answer into two events, first the message text and then the player counts. Both are
// raised whatever the outcome, with shResult as their result, so readers must check it. The match
// session is not set here; the later status, synchronisation and session answers bring it.
void NovaMatchHandler::OnMatchEnrollResult(int result, GameSvr::CResponseEnrollMatchRZPara* answer) {
  (void)result;
  if (answer == nullptr) return;
  LM_LOG(NOVA::LOG_EVENT, kNovaMatchHandlerTag, "[ChallengeMatch]::OnMatchEnrollResult: shResult:%d", answer->shResult);
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, "[ChallengeMatch]::SC_MATCH_ENROLL: ResultId:%d", answer->shResult);
  EnrollTextRecord text;
  // A message of 512 bytes or more fills szText completely, leaving no terminating zero, so
  // nTextLen is what marks its end. A negative length gives an empty text.
  text.nTextLen = static_cast<int16_t>(MatchBounded(answer->nMsgLen, sizeof text.szText));
  std::memcpy(text.szText, answer->szMsg, static_cast<size_t>(text.nTextLen));
  Raise(SC_MATCH_ENROLL, answer->shResult, text);

  SignUpRecord signUp;
  signUp.iCurPlayerNum = answer->nCurPlayerNum;
  signUp.iLeftPlayerNum = answer->nLeftPlayerNum;
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag,
         "[ChallengeMatch]::SC_MATCH_SIGNUP_INFO: nCurPlayerNum:%d, nLeftPlayerNum:%d", signUp.iCurPlayerNum,
         signUp.iLeftPlayerNum);
  Raise(SC_MATCH_SIGNUP_INFO, answer->shResult, signUp);
}

void NovaMatchHandler::OnMatchUnEnrollResult(int result, GameSvr::CResponseCancelEnrollMatchRZPara* answer) {
  (void)answer;  // the SDK's code says it all
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, "[ChallengeMatch]::OnMatchUnEnrollResult: shResultID:%d ", result);
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, "[ChallengeMatch]::SC_MATCH_QUIT");
  // This event carries a bare 32-bit user number instead of a record, and the number is 0 when no
  // account is known.
  const uint32_t uin = OwnUserNumber();
  Raise(SC_MATCH_QUIT, result, uin);
  // A refused cancellation leaves the player enrolled, so the session is kept unless the result is
  // 0.
  if (result == 0) m_iMatchSessionID = -1;
}

// Raises up to three events in a fixed order: the final's start if the round status is 4, the
// player results, and last the match information. The first two need at least one player; the last
// goes out for every valid notification.
void NovaMatchHandler::OnMatchNotifyPlayerStatus(int result, GameSvr::CNotifyMatchPlayerStatusRZPara* n) {
  if (result != 0 || n == nullptr) return;
  const GameSvr::RoundInfo& round = n->stRoundInfo;
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag,
         "OnMatchNotifyPlayerStatus: iMatchSessionID:%d, nPlayerStatus:%d, nDieOutPlayerThisTable:%d, "
         "nTableInPlayNum:%d, iDieOutPoint:%d, nGameIdx:%d, nFixRoundNum:%d,nRank:%d, nLockyDogNum:%d nRoundIdx:%d, "
         "nRoundPhase:%d, nPlayerRoundStatus:%d, nInfoCtrlFlag:%d, nPlayerRankInTable:%d , nSimplePlayerRankNum:%d",
         n->iMatchSessionID, n->nPlayerStatus, round.nDieOutPlayerThisTable, round.nTableInPlayNum, round.iDieOutPoint,
         round.nGameIdx, round.nFixRoundNum, static_cast<int>(round.wRank), n->nLockyDogNum, round.nRoundIdx,
         round.nRoundPhase, round.nPlayerRoundStatus, round.nInfoCtrlFlag, round.nPlayerRankInTable,
         n->nSimplePlayerRankNum);
  // Stored first for every notification; the switch below takes it back if the player is out of
  // the match.
  m_iMatchSessionID = n->iMatchSessionID;

  // The record is about 16 KB, so it lives on the heap. It is freed when this method returns.
  auto info = std::make_unique<MatchInfoRecord>();
  info->iMatchSessionID = n->iMatchSessionID;
  info->nPlayerStatus = n->nPlayerStatus;
  info->nSessionStatus = n->nSessionStatus;
  FillRound(*info, round);
  // Has to follow FillRound, whose rank it may replace.
  FillRankAndLucky(*info, n->stRoundInfoExt, n->nLockyDogNum);
  info->iValid = 1;
  info->cRoundEnded = round.nPlayerRoundStatus == kRoundEnded ? 1 : 0;
  info->stRoundInfoExt = n->stRoundInfoExt;
  info->dwUin = n->dwUin;
  const int simple = MatchBounded(n->nSimplePlayerRankNum, kMaxPlayers);
  info->nSimplePlayerRankNum = static_cast<uint16_t>(simple);
  // Copies all 32 slots whatever the count says. Only the first nSimplePlayerRankNum are
  // meaningful, and the rest hold whatever the notification had.
  std::copy(n->astSimpleRankInfo, n->astSimpleRankInfo + kMaxPlayers, info->astSimpleRankInfo);

  switch (round.nPlayerRoundStatus) {
    case kRoundFinal:
      // A final announced without players raises no start event, though the match information
      // below still goes out.
      if (n->nPlayerNum > 0) {
        auto finalists = std::make_unique<PlayerResultRecord>();
        LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, "[ChallengeMatch]::SC_MATCH_FINAL_BEGIN: iPlayerNum:%d ",
               n->nPlayerNum);
        FillMatchPlayers(*finalists, *n, "[ChallengeMatch]::iMatchScore:%d ");
        Raise(SC_MATCH_FINAL_BEGIN, 0, *finalists);
      }
      break;
    case kRoundOut1:
    // Only the handler forgets the session. The record was filled before this, so the event still
    // names the match the player has left.
    case kRoundOut2: m_iMatchSessionID = -1; break;
    case kRoundEnded: info->cRoundEnded = 1; break;
    default: break;
  }
  // Also runs for the final, so the same players then go out twice, under two event ids.
  if (n->nPlayerNum > 0) {
    auto players = std::make_unique<PlayerResultRecord>();
    LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, "[ChallengeMatch]::SC_MATCH_RESULT_PLAYERDATA: iPlayerNum:%d ",
           n->nPlayerNum);
    FillMatchPlayers(*players, *n, "iMatchScore:%d ");
    Raise(SC_MATCH_RESULT_PLAYERDATA, 0, *players);
  }
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, "[ChallengeMatch]::SC_MATCH_MATCH_INFO");
  LogTextForm("OnMatchNotifyPlayerStatus:CNotifyMatchPlayerStatusRZPara:%.*s", *n);
  Raise(SC_MATCH_MATCH_INFO, 0, *info);
}

// Copies the match's settings and texts into one record and raises it as a single event. Texts are
// cut to the record's room, and everything the answer leaves out stays zero.
void NovaMatchHandler::OnSynchronizeMatchPlayerInfoResult(int result, GameSvr::CResponseSynMatchPlayerInfoRZPara* a) {
  if (result != 0 || a == nullptr) return;
  // Taken over as it comes, so an answer carrying -1 clears the current session.
  m_iMatchSessionID = a->iMatchSessionID;
  const GameSvr::ChallengeMatchInfo& match = a->stMatchInfo;

  auto record = std::make_unique<MatchPlayerRecord>();
  // One byte less than the array, 127 of 128, so that the last zero survives as a terminator. The
  // match name (63 of 64) and the first text (511 of 512) are cut the same way.
  const int rewardLen = MatchBounded(match.nRewardStrLen, sizeof record->szRewardStr - 1);
  std::memcpy(record->szRewardStr, match.szRewardStr, static_cast<size_t>(rewardLen));
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag,
         "[ChallengeMatch]::OnSynchronizeMatchPlayerInfoResult: nRewardStrLen:%d, szRewardStr:%.*s, "
         "iQueryMatchSessionInterval:%d, iSecondsLimitToBuyBean:%d, iMatchSessionID:%d, iPlayerStatus:%d, "
         "nMatchNameStrLen:%d",
         match.nRewardStrLen, rewardLen, match.szRewardStr, a->iQueryMatchSessionInterval, match.iSecondsLimitToBuyBean,
         a->iMatchSessionID, a->iPlayerStatus, match.nMatchNameStrLen);
  record->iQueryMatchSessionInterval = a->iQueryMatchSessionInterval;
  record->iSecondsLimitToBuyBean = match.iSecondsLimitToBuyBean;
  record->iPlayerStatus = a->iPlayerStatus;
  record->iMatchNameLen = MatchBounded(match.nMatchNameStrLen, sizeof record->szMatchName - 1);
  record->iStartPoint = match.iStartPoint;
  std::memcpy(record->szMatchName, match.szMatchNameStr, static_cast<size_t>(record->iMatchNameLen));
  // Only the count is bounded; all five values are copied next, and readers stop at nListNum.
  record->nListNum = static_cast<int16_t>(MatchBounded(match.nListNum, 5));
  std::copy(match.anList1, match.anList1 + 5, record->anList1);
  // Mind the names: the reward value comes from the match's nValue3, while the record's iValue3 is
  // filled further down from the answer's own iValue3.
  record->iRewardValue = match.nValue3;
  record->iValue6 = match.iValue6;
  const GameSvr::ChallengeMatchParams& p = a->stMatchParams;
  // The message holds the parameters as sixteen single fields. Gathering them in order puts
  // iParam1 at index 0 and iParam16 at index 15 of aiParams.
  const int32_t params[16] = {p.iParam1,  p.iParam2,  p.iParam3,  p.iParam4,  p.iParam5,  p.iParam6,
                              p.iParam7,  p.iParam8,  p.iParam9,  p.iParam10, p.iParam11, p.iParam12,
                              p.iParam13, p.iParam14, p.iParam15, p.iParam16};
  std::copy(params, params + 16, record->aiParams);
  const int text1Len = MatchBounded(a->nText1Len, sizeof record->szText1 - 1);
  std::memcpy(record->szText1, a->szText1, static_cast<size_t>(text1Len));
  record->iValue3 = a->iValue3;
  record->iClientRefreshInterval = a->iClientRefreshInterval;
  record->iValue7 = match.iValue7;
  // With a zero or negative length both the count and the text stay zero. Otherwise the bound is
  // the source array's full size, so nText2Len marks the end of the text.
  if (a->nText2Len > 0) {
    record->nText2Len = static_cast<int16_t>(MatchBounded(a->nText2Len, sizeof a->szText2));
    std::memcpy(record->szText2, a->szText2, static_cast<size_t>(record->nText2Len));
  }
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, "[ChallengeMatch]::config.iClientRefreshInterval = %d",
         a->iClientRefreshInterval);
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, "[ChallengeMatch]::SC_MATCH_PLAYER_INFO");
  // The SDK's result is 0 by this point, so the event carries the server's own nResultID.
  Raise(SC_MATCH_PLAYER_INFO, a->nResultID, *record);
}

// Serves two phases. During sign-up it reports the player counts; once there is a session it also
// builds the same match information event as a status notification, with the times and game
// results added.
void NovaMatchHandler::OnMatchNotifySessionInfo(int result, GameSvr::CResponseMatchSessionRZPara* s) {
  if (result != 0 || s == nullptr) return;
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag,
         "[ChallengeMatch]::OnMatchNotifySessionInfo: iMatchSessionID:%d, iPlayerNum:%d", s->iMatchSessionID,
         s->iPlayerNum);
  // Comes before the session check below, so a player waiting in sign-up gets the counts even
  // while the session is still -1.
  if (s->nPlayerStatus == 1) {
    SignUpRecord signUp;
    signUp.iCurPlayerNum = s->iPlayerNum;
    signUp.iLeftPlayerNum = s->iPlayerLeft;
    LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag,
           "[ChallengeMatch]::SC_MATCH_SIGNUP_INFO: iPlayerNum:%d, iPlayerLeft:%d", s->iPlayerNum, s->iPlayerLeft);
    Raise(SC_MATCH_SIGNUP_INFO, s->nResultID, signUp);
  }
  // No session means no match information to raise, and the session stored earlier is left as it
  // was.
  if (s->iMatchSessionID == -1) return;
  m_iMatchSessionID = s->iMatchSessionID;

  auto info = std::make_unique<MatchInfoRecord>();
  info->iMatchSessionID = s->iMatchSessionID;
  info->nPlayerStatus = s->nPlayerStatus;
  info->nSessionStatus = s->nSessionStatus;
  // Only the first round entry is used. Without one the round fields stay zero, so the status is 0
  // and the checks for 5, 7 and 10 below do not match.
  if (s->nRoundInfoNum > 0) FillRound(*info, s->stRoundInfo[0]);
  FillRankAndLucky(*info, s->stRoundInfoExt, s->iLuckyDogNum);
  info->iValid = 1;
  info->cRoundEnded = info->nPlayerRoundStatus == kRoundEnded ? 1 : 0;
  info->iServerTime = s->iServerTime;
  info->iMatchBeginTime = s->iMatchBeginTime;
  info->iCurRoundBeginTime = s->iCurRoundBeginTime;
  info->iCurRoundCountdown = s->iCurRoundCountdown;
  info->iCurRoundDuaration = s->iCurRoundDuaration;
  info->stRoundInfoExt = s->stRoundInfoExt;
  // Hides the centre string from readers that go by its length; the status notification passes
  // that length on unchanged.
  info->stRoundInfoExt.nRoundCenterStringLen = 0;
  info->iPlayerNum = s->iPlayerNum;
  // Bounds the copy by the 32 results the record holds; the log below still prints the server's
  // unbounded count.
  const int results = MatchBounded(s->nMatchGameResultNum, kMaxGameResults);
  info->nMatchGameResultNum = static_cast<int16_t>(results);
  std::copy(s->astMatchGameResult, s->astMatchGameResult + results, info->astMatchGameResult);
  // Lets readers tell the two sources of this event apart; the times, the player count and the
  // game results are filled only on this path.
  info->nFromSession = 1;
  info->iCurRoundScoreCalcMode = s->iCurRoundScoreCalcMode;

  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, "OnMatchNotifySessionInfo:nMatchGameResultNum:%d",
         s->nMatchGameResultNum);
  LogTextForm("OnMatchNotifySessionInfo:CResponseMatchSessionRZPara:%.*s", *s);
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag,
         "OnMatchNotifySessionInfo:iServerTime:%d,iMatchBeginTime:%d,iCurRoundBeginTime:%d,iCurRoundCountdown:%d,"
         "iCurRoundDuaration:%d",
         s->iServerTime, s->iMatchBeginTime, s->iCurRoundBeginTime, s->iCurRoundCountdown, s->iCurRoundDuaration);
  // As with a status notification, the handler lets go of the session while the record keeps its
  // id. The log below prints the handler's value, so it shows -1 in this case.
  if (info->nPlayerRoundStatus == kRoundOut1 || info->nPlayerRoundStatus == kRoundOut2) {
    m_iMatchSessionID = -1;
  } else if (info->nPlayerRoundStatus == kRoundEnded) {
    info->cRoundEnded = 1;
  }
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag,
         "OnMatchNotifySessionInfo: nResultID:%d, m_iMatchSessionID:%d, nPlayerStatus:%d, nDieOutPlayerThisTable:%d, "
         "nTableInPlayNum:%d, iDieOutPoint:%d, nGameIdx:%d, nFixRoundNum:%d,nRank:%d, nRoundIdx:%d, nRoundPhase:%d, "
         "nPlayerRoundStatus:%d, nInfoCtrlFlag:%d, nPlayerRankInTable:%d ",
         s->nResultID, m_iMatchSessionID, info->nPlayerStatus, info->nDieOutPlayerThisTable, info->nTableInPlayNum,
         info->iDieOutPoint, info->nGameIdx, info->nFixRoundNum, info->iRank, info->nRoundIdx, info->nRoundPhase,
         info->nPlayerRoundStatus, info->nInfoCtrlFlag, info->nPlayerRankInTable);
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, "[ChallengeMatch]::SC_MATCH_MATCH_INFO");
  Raise(SC_MATCH_MATCH_INFO, s->nResultID, *info);
  // Done after the event is raised, so the behaviours still receive the result 11815 together with
  // the id of the session that ended.
  if (s->nResultID == kSessionGone) m_iMatchSessionID = -1;
}

// One answer feeds two events: the player results, in the layout the status notification uses but
// with nicknames, and then the full room ranking. The handler's own match session is neither read
// nor changed.
void NovaMatchHandler::OnMatchGetPlayerRankInfo(int result, GameSvr::CReponseGetPlayerRankInfoRZPara* r) {
  if (result != 0 || r == nullptr) return;
  const int count = MatchBounded(r->nPlayerNum, kMaxPlayers);
  // An empty list raises no player results, but the room ranking at the end is still sent with a
  // count of 0, so its reader learns the outcome.
  if (r->nPlayerNum > 0) {
    auto players = std::make_unique<PlayerResultRecord>();
    players->iPlayerNum = count;
    for (int i = 0; i < count; ++i) {
      PlayerResultEntry& entry = players->astEntry[i];
      const GameSvr::PlayerRankInfo& info = r->astPlayerRankInfo[i];
      const GameSvr::PlayerExtRankInfo& ext = r->astPlayerExtRankInfo[i];
      // The same all-or-nothing choice between the two rank sources as in FillMatchPlayers.
      entry.iRank = r->nRankNum < r->nPlayerNum ? info.nRank : r->playerMatchRank[i];
      entry.iMatchScore = info.iMatchScore;
      entry.dwUin = info.dwUin;
      entry.nNickLen = static_cast<int16_t>(MatchBounded(ext.nNickLen, sizeof ext.szNick));
      std::memcpy(entry.szNick, ext.szNick, static_cast<size_t>(entry.nNickLen));
      entry.iSmallScore = r->playerMatchSmallScore[i];
    }
    LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, "[ChallengeMatch]::SC_MATCH_ROOM_RANK: PlayerNum:%d ", r->nPlayerNum);
    Raise(SC_MATCH_RESULT_PLAYERDATA, r->nResultID, *players);
  }
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, "[ChallengeMatch]::OnMatchGetPlayerRankInfo");
  // LogTextForm does not fit here, because this line prints the player count ahead of the text.
  char text[kTextFormRoom];
  uint32_t used = 0;
  r->visualize(text, sizeof text, &used, 0, '\n');
  LM_LOG(NOVA::LOG_INFO, kNovaMatchHandlerTag, "[ChallengeMatch]::SC_MATCH_ROOM_RANK: PlayerNum:%d, result:%.*s ",
         r->nPlayerNum, static_cast<int>(std::min<uint32_t>(used, sizeof text)), text);

  auto rank = std::make_unique<RoomRankRecord>();
  rank->nResultID = r->nResultID;
  rank->iLuckyDogNum = r->iLuckyDogNum;
  rank->dwFinishFlag = r->dwFinishFlag;
  rank->nPlayerNum = static_cast<int16_t>(count);
  std::copy(r->astPlayerRankInfo, r->astPlayerRankInfo + count, rank->astPlayerRankInfo);
  std::copy(r->astPlayerExtRankInfo, r->astPlayerExtRankInfo + count, rank->astPlayerExtRankInfo);
  // The entries were copied whole, with the nickname lengths as received. They are bounded again
  // here so that a reader can trust nNickLen as a length within szNick.
  for (int i = 0; i < count; ++i) {
    GameSvr::PlayerExtRankInfo& ext = rank->astPlayerExtRankInfo[i];
    ext.nNickLen = static_cast<int16_t>(MatchBounded(ext.nNickLen, sizeof ext.szNick));
  }
  // The rank list has its own count, which may differ from the number of players, so it is bounded
  // and copied separately. The small scores go by the player count.
  const int ranks = MatchBounded(r->nRankNum, kMaxPlayers);
  rank->nRankNum = static_cast<int16_t>(ranks);
  std::copy(r->playerMatchRank, r->playerMatchRank + ranks, rank->playerMatchRank);
  rank->iMatchSessionID = r->iMatchSessionID;
  std::copy(r->playerMatchSmallScore, r->playerMatchSmallScore + count, rank->playerMatchSmallScore);
  Raise(SC_MATCH_ROOM_RANK, r->nResultID, *rank);
}
