// Checking and writing the online copy of a customised configuration.
#include "GameLogic/Logic/CustomizedConfigCopy.h"

#include <zlib.h>

#include <cstring>

#include "ConfigTables/Config/Md5.h"
#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"
#include "sdk/FileReplace.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

constexpr const char* kConfigCopyTag = "GAME";
constexpr uint32_t kZlibFlag = 1;
constexpr int kCopyDigestBytes = 16;

}  // namespace

ConfigCopyResult ExtractConfigContent(const CustomizeConfigMsgPara::RspConfigInfo& entry, std::string* content) {
  content->clear();
  // iCfgLen arrives with the entry and becomes the read length of both uncompress and assign
  // below, so it is held to the size of szCfg before either runs; a completely full field is still
  // accepted.
  if (entry.iCfgLen < 0 || static_cast<size_t>(entry.iCfgLen) > sizeof entry.szCfg) return ConfigCopyResult::kBadLength;
  const auto* packed = reinterpret_cast<const Bytef*>(entry.szCfg);
  const auto packedLength = static_cast<uLong>(entry.iCfgLen);
  if (entry.dwCfgFlag == kZlibFlag) {
    // The stated length sizes the buffer, so it is capped before the allocation. 0 passes and
    // gives a one-byte buffer whose data must inflate to nothing.
    if (entry.iOriLen < 0 || entry.iOriLen > kMaxConfigCopyBytes) return ConfigCopyResult::kBadLength;
    // One byte more than stated: content that inflates longer than its length is refused too.
    std::string inflated(static_cast<size_t>(entry.iOriLen) + 1, '\0');
    uLongf inflatedLength = static_cast<uLongf>(inflated.size());
    // uncompress takes the buffer size in inflatedLength and leaves the real size there. With
    // iOriLen 10 the buffer has 11 bytes: data of 9 or 11 bytes inflates but differs from 10, and
    // data of 12 no longer fits and fails.
    if (uncompress(reinterpret_cast<Bytef*>(&inflated[0]), &inflatedLength, packed, packedLength) != Z_OK ||
        inflatedLength != static_cast<uLongf>(entry.iOriLen)) {
      return ConfigCopyResult::kInflateFailed;
    }
    // Drops the spare byte, which would otherwise enter the digest and the file.
    inflated.resize(inflatedLength);
    content->swap(inflated);
  } else {
    content->assign(entry.szCfg, static_cast<size_t>(entry.iCfgLen));
  }
  if (entry.nMd5Len == kCopyDigestBytes) {
    Md5 md5;
    md5.update(content->data(), content->size());
    unsigned char digest[kCopyDigestBytes];
    md5.finish(digest);
    if (std::memcmp(digest, entry.szMd5, kCopyDigestBytes) != 0) {
      // The content was already handed over above; clearing it leaves the caller an empty string,
      // as the other refusals do.
      content->clear();
      return ConfigCopyResult::kDigestMismatch;
    }
  }
  return ConfigCopyResult::kWritten;
}

ConfigCopyResult WriteConfigCopy(const CustomizeConfigMsgPara::RspConfigInfo& entry, const std::string& path) {
  std::string content;
  ConfigCopyResult result = ExtractConfigContent(entry, &content);
  // At this point kWritten means only that the extraction succeeded. The && keeps a refused entry
  // away from the file, so the old copy stays and the entry's own reason is logged and returned.
  if (result == ConfigCopyResult::kWritten &&
      NOVA::ReplaceFileContents(path, content.data(), content.size()) != NOVA::FileReplaceResult::kOk) {
    result = ConfigCopyResult::kWriteFailed;
  }
  if (result != ConfigCopyResult::kWritten) {
    LM_LOG(NOVA::LOG_ERROR, kConfigCopyTag,
           "customised config id=%d not written (%s): cfgLen=%d flag=%u oriLen=%d md5Len=%d, the old copy is kept",
           entry.iID, ConfigCopyResultText(result), entry.iCfgLen, entry.dwCfgFlag, entry.iOriLen, entry.nMd5Len);
  }
  return result;
}

const char* ConfigCopyResultText(ConfigCopyResult result) {
  switch (result) {
    case ConfigCopyResult::kWritten: return "written";
    case ConfigCopyResult::kBadLength: return "length out of range";
    case ConfigCopyResult::kInflateFailed: return "inflation failed";
    case ConfigCopyResult::kDigestMismatch: return "digest mismatch";
    case ConfigCopyResult::kWriteFailed: return "write failed";
  }
  return "?";
}

}  // namespace NLogic
