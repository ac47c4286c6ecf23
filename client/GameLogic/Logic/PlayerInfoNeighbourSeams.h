// What the player-information behaviour hands to lobby units built elsewhere: the avatar list,
// the welfare cards, the mail fetch, the ranked head frame, the picture notices and the
// bean-pool relief state. Each unit implements its interface under its unit name; a missing
// unit makes the step a no-op.
#pragma once

#include <cstdint>
#include <vector>

class ItemInfo;

namespace DBAssistSvr {
struct CRspGetAvatarInfo;
}  // namespace DBAssistSvr

namespace LogicSvc_PersonalInfo {
struct TLVRSPQueryTaoDouInfo;
}  // namespace LogicSvc_PersonalInfo

namespace NLogic {

// The avatar behaviour takes the avatar list of a bit-flag reply; nResult is the list's result,
// or the failure code when the list failed twice in a row.
class IAvatarListSink {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorAvatar";
  virtual void onRspAvatarList(int nResult, const DBAssistSvr::CRspGetAvatarInfo& rsp) = 0;

protected:
  ~IAvatarListSink() = default;
};

// The welfare-card behaviour takes the batches a reply listed (id, sequence, count and times);
// it answers how many it was given.
class IWelfareCardItems {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorFuka";
  virtual int updateFukaItems(const std::vector<ItemInfo>& items) = 0;

protected:
  ~IWelfareCardItems() = default;
};

// The mail behaviour fetches its messages after the server reported new mail.
class IMailMessageFetch {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorMailSystem";
  virtual void onMessageChange() = 0;

protected:
  ~IMailMessageFetch() = default;
};

// The item behaviour tells the fight service which head frame the player shows.
class IFightHeadFrameUpdate {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorItem";
  virtual void reqUpdateFightHeadFrame(int32_t nItemID) = 0;

protected:
  ~IFightHeadFrameUpdate() = default;
};

// The picture-notice behaviour asks for its configuration again.
class IPictureNoticeRefresh {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorPictureNotice";
  virtual void reqPictureNoticeConfig() = 0;

protected:
  ~IPictureNoticeRefresh() = default;
};

// The bankrupt-care behaviour reads the bean-pool relief state of a bit-flag reply: the record
// when it decoded, whatever its result; else null, with bFound telling a record that did not
// decode from a missing one. It answers 0 on success or a server error, 255 for a missing
// record and 254 for one that did not decode.
class IReliefStateReader {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorBankruptCare";
  virtual int DecodeTaoDouInfo(const LogicSvc_PersonalInfo::TLVRSPQueryTaoDouInfo* pRecord, bool bFound) = 0;

protected:
  ~IReliefStateReader() = default;
};

}  // namespace NLogic
