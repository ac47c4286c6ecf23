// The statistics report's record, its sending and the first game's frame rate.
#include "GameLogic/Logic/BehaviorStatistic.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RoundData.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "gen/sdk/AppStatus/AppStatusMsgPara.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/Log/LMLog.h"
#include "sdk/NewMsgPara/CSWriteStream.h"

namespace NLogic {

namespace {

// Longest open id, in bytes, that goes into the record and the TLV block. Raising it needs
// matching room in szOpenID and szTlvBuff, because buildReport cuts to this value and to nothing
// else.
constexpr size_t kOpenIdMax = 128;
constexpr size_t kTextMax = 64;
constexpr int kNoTlvClientType = 13;

// Both bounds are inclusive, so neighbouring rows share a value, and the order of the rows decides
// which one gets it.
struct FpsBucket {
  int lower;
  int upper;
};
constexpr FpsBucket kFpsBuckets[] = {{9000, 9010}, {9010, 9015}, {9015, 9020},      {9020, 9025}, {9025, 9030},
                                     {9030, 9035}, {9035, 9040}, {9040, 9045},      {9045, 9050}, {9050, 9055},
                                     {9055, 9060}, {9060, 9065}, {9065, 2147483647}};

// Running sum of the first game's samples. Once reported is set, reportFrameRate returns at its
// first check until the state is reset.
struct FrameRateState {
  int count = 0;
  double sum = 0.0;
  bool reported = false;
};
// A function-local static, so all instances of the unit share one state, and one report is made
// however often the unit is created.
FrameRateState& FrameRate() {
  static FrameRateState s_state;
  return s_state;
}

// Value sent for a report without texts. The frame-rate report goes through here with type 9000
// and so carries 0; its result travels in the subtype.
int ValueOfType(int nType) {
  if (nType == 0 || nType == 1) return 1;
  if (nType == 2) return 1000;
  return 0;
}

// False when the entry could not be written (the writer refuses an empty value).
bool WriteEntry(NOVA::CSWriteStream& s, uint16_t tag, const void* value, int length) {
  // An entry is a 16-bit tag, a 16-bit length and then the bytes, so the length must be written
  // before the value.
  s.Write16(tag);
  s.Write16(static_cast<uint16_t>(length));
  return s.WriteBytes(value, length) == 0 && s.Error() == 0;
}

// A fixed eight bytes: tag, the length 4 and the value. Errors are not returned here; the writer
// keeps them, and buildReport asks once after the last entry.
void WriteInt(NOVA::CSWriteStream& s, uint16_t tag, int32_t value) {
  s.Write16(tag);
  s.Write16(4);
  s.Write32(static_cast<uint32_t>(value));
}

}  // namespace

void CBehaviorStatistic::registerEvents() {
  NovaMsgManager::GetInstance()->registerMsgHandler(kMsgId, this);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(kMsgId);
}

// Fills the caller's record in place. On false it may be partly filled and must not be sent.
bool CBehaviorStatistic::buildReport(AppStatus::CReportClientInfo& report, int nType, int nSubType,
                                     const std::vector<std::string>& texts, int nValue) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return false;
  report.dwUin = facade->getUserNumber();
  report.iAccountType = facade->getAccountType();
  const int clientType = facade->getClientType();
  report.nClientType = static_cast<int16_t>(clientType);
  report.nGameID = static_cast<int16_t>(LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID);
  std::string openId = facade->getOpenId();
  // Cut before both uses, so the record's field and TLV entry 2 carry the same id.
  if (openId.size() > kOpenIdMax) openId.resize(kOpenIdMax);
  report.set_szOpenID(openId.data(), openId.size());

  NOVA::CSWriteStream tlv(report.szTlvBuff, static_cast<int>(sizeof report.szTlvBuff));
  // An open id that could not be written (none yet: before the login) sends nothing.
  if (!WriteEntry(tlv, 2, openId.data(), static_cast<int>(openId.size()))) return false;
  // Client type 13 writes 0 here and every other type writes 1, while nClientType above keeps the
  // real number.
  WriteInt(tlv, 1, clientType == kNoTlvClientType ? 0 : 1);
  WriteInt(tlv, 21, nType);
  WriteInt(tlv, 22, nSubType);
  WriteInt(tlv, 23, 1);
  WriteInt(tlv, 24, nValue);
  if (tlv.Error() != 0) return false;
  report.dwTlvType = 1;
  // Must equal the number of entries written above: tags 2, 1, 21, 22, 23 and 24. An open id of 28
  // bytes gives 32 bytes for its entry and 5 * 8 for the integers, 72 in all.
  report.iTlvNum = 6;
  report.iTlvBuffLen = tlv.Written();

  // Texts past the tenth are dropped without an error; twelve texts send the first ten.
  const size_t count = std::min(texts.size(), static_cast<size_t>(kMaxTexts));
  report.nSNSFLowReportStrNum = static_cast<int16_t>(count);
  for (size_t i = 0; i < count; ++i) {
    // A longer text is cut to 64 bytes. No terminator is written, so the length field beside it
    // tells where the text ends.
    const size_t length = std::min(texts[i].size(), kTextMax);
    std::memcpy(report.astSNSFLowReportStr[i].szReportStr, texts[i].data(), length);
    report.astSNSFLowReportStr[i].nReportStrLen = static_cast<int16_t>(length);
  }
  return true;
}

// True means the record was built and handed to the service, not that the server took it, since
// the send result is not looked at.
bool CBehaviorStatistic::sendReport(int nType, int nSubType, const std::vector<std::string>& texts, int nValue) {
  auto report = std::make_unique<AppStatus::CReportClientInfo>();
  if (!buildReport(*report, nType, nSubType, texts, nValue)) return false;
  // Needs no null check: buildReport has already answered false when there is no service.
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // The record is freed when this method returns, so the call must be done with the pointer by
  // then.
  facade->SendMsgPara(kMsgId, kHeadWord, 0, kServiceFlag, report.get(), kTimeoutMs, nullptr);
  return true;
}

void CBehaviorStatistic::oWrenClientStatistic(int nType, int nSubType) {
  LM_LOG(NOVA::LOG_INFO, kGame, "oWrenClientStatistic++++++++++++++++++++nSNSType:%d, nSNSSubType:%d", nType, nSubType);
  sendReport(nType, nSubType, {}, ValueOfType(nType));
}

void CBehaviorStatistic::oWrenClientStatistic_int_int(int nType, int nSubType, int nValue1, int nValue2) {
  if (!sendReport(nType, nSubType, {std::to_string(nValue1), std::to_string(nValue2)}, 1)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA",
           "LMSceneBase::oWrenClientStatistic_int_int report failed! nSNSType:%d nSNSSubType:%d customVal1:%d "
           "customVal2:%d",
           nType, nSubType, nValue1, nValue2);
  }
}

bool CBehaviorStatistic::oWrenClientStatistic_VecStr(int nType, int nSubType, const std::vector<std::string>& texts) {
  if (sendReport(nType, nSubType, texts, 1)) return true;
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMSceneBase::oWrenClientStatistic_VecStr report failed! nSNSType:%d nSNSSubType:%d",
         nType, nSubType);
  return false;
}

bool CBehaviorStatistic::oWrenClientStatistic_VecVal(int nType, int nSubType, const std::vector<uint32_t>& values) {
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (uint32_t value : values) texts.push_back(std::to_string(value));
  if (sendReport(nType, nSubType, texts, 1)) return true;
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMSceneBase::oWrenClientStatistic_VecVal report failed! nSNSType:%d nSNSSubType:%d",
         nType, nSubType);
  return false;
}

// The first matching row wins: 9060 matches 9055 to 9060 and gives 9060, while 9061 gives 9065.
// Anything under 9000 matches no row and gives 0.
int CBehaviorStatistic::frameRateBucket(int average) {
  for (const FpsBucket& bucket : kFpsBuckets) {
    if (bucket.lower <= average && average <= bucket.upper) return bucket.upper;
  }
  return 0;
}

void CBehaviorStatistic::resetFrameRateState() { FrameRate() = FrameRateState(); }

void CBehaviorStatistic::reportFrameRate(float fps) {
  FrameRateState& state = FrameRate();
  if (state.reported) return;
  const LMRoundData* round = LMDataManager::GetInstancePtr()->getRoundData();
  if (round->m_bFirstGame) {
    if (round->getIsPlaying()) {
      ++state.count;
      state.sum += static_cast<double>(fps);
    } else {
      // A sample taken while no game is being played throws the sum away, so the average covers
      // one unbroken stretch of play.
      state.count = 0;
      state.sum = 0.0;
    }
    return;
  }
  // Set before the checks below, so a process whose first game gave no samples also stops here and
  // does not try again on each later frame.
  state.reported = true;
  // Without a sample there is no average to report.
  if (state.count == 0) return;
  // The mean cut toward zero, kept where the sum with 9000 fits an int.
  const double mean = std::clamp(state.sum / state.count, -1.0e9, 2147483647.0 - kFpsType);
  // A mean of 61.7 is cut to 61, becomes 9061 and is reported as type 9000, subtype 9065.
  const int bucket = frameRateBucket(static_cast<int>(mean) + kFpsType);
  if (bucket != 0) oWrenClientStatistic(kFpsType, bucket);
}

}  // namespace NLogic
