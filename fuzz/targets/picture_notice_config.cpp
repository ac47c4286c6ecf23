// Fuzz target: the picture notices' cached list file (any bytes) and their notice records: the
// bytes as one record (when long enough) with its window texts read against a fixed time.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorPictureNotice.h"

LM_FUZZ_TARGET(picture_notice_config) {
  using NLogic::CBehaviorPictureNotice;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const NLogic::PictureNoticeConfigList list = CBehaviorPictureNotice::readConfigList(bytes);
  CBehaviorPictureNotice::writeConfigList(list);
  std::vector<char> record(CBehaviorPictureNotice::kRecordSize, '\0');
  std::memcpy(record.data(), data, size < record.size() ? size : record.size());
  const NLogic::PictureNotice notice = CBehaviorPictureNotice::readNotice(record.data());
  CBehaviorPictureNotice::isInWindow(1767225600, notice.beginTime, notice.endTime);
  CBehaviorPictureNotice::isPlainName(notice.texture);
  return 0;
}
