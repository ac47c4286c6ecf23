// The online copy of a customised configuration: the bytes a directory-server reply entry
// carries (plain, or zlib data with its inflated length) checked against the entry's digest and
// written over the copy in one step, so a bad entry or a failed write keeps the old copy.
#pragma once

#include <cstdint>
#include <string>

namespace CustomizeConfigMsgPara {
struct RspConfigInfo;
}

namespace NLogic {

enum class ConfigCopyResult {
  kWritten,
  kBadLength,       // a content length outside its field, or an inflated length outside 0 to 4 MiB
  kInflateFailed,   // the zlib data is damaged or does not inflate to exactly the stated length
  kDigestMismatch,  // the entry's 16-byte digest is not the MD5 of the content
  kWriteFailed,     // the file could not be replaced (the old one is kept)
};

// Largest inflated content taken from a reply entry.
constexpr int32_t kMaxConfigCopyBytes = 4 << 20;

// The bytes the entry stands for: szCfg as it is, or inflated when dwCfgFlag is 1. kWritten
// with *content filled, or the reason it is refused.
ConfigCopyResult ExtractConfigContent(const CustomizeConfigMsgPara::RspConfigInfo& entry, std::string* content);

// ExtractConfigContent, then the content replaces the file at `path` (a temporary file beside
// it, synced and renamed). Every refusal and failure is logged.
ConfigCopyResult WriteConfigCopy(const CustomizeConfigMsgPara::RspConfigInfo& entry, const std::string& path);

const char* ConfigCopyResultText(ConfigCopyResult result);

}  // namespace NLogic
